// File > Export: the page without the selection or the insertion mark, as a PNG file of the sheet at
// its own size (one pixel a sheet unit), the same at every size of the window.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/wintypes.h"

#include <string>

namespace host {

// The sheet's pixels, one a sheet unit; empty for a window that is no page view.
gdi::Surface RenderPage(HWND pageView);
// Writes the PNG atomically; false when the window is no page view or the file cannot be written.
bool ExportPage(HWND pageView, const std::wstring& path);

} // namespace host
