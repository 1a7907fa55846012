// File > Export: the page as shown, without the selection or the insertion mark, as a PNG file.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/wintypes.h"

#include <string>

namespace host {

// The sheet's pixels at the size the page view shows it.
gdi::Surface RenderPage(HWND pageView);
// Writes the PNG atomically; false when the page has no sheet or the file cannot be written.
bool ExportPage(HWND pageView, const std::wstring& path);

} // namespace host
