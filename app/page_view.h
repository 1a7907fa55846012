// The page view: the child window that fills the main window's client area and shows the page on
// its workspace. A left click on the sheet sets the insertion point, where placed objects go.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

extern const wchar_t kPageViewClass[];

bool RegisterPageView(HINSTANCE instance);
HWND CreatePageView(HWND parent, int id);

// The insertion point in client coordinates; false while the user has not clicked on the sheet.
bool PageInsertionPoint(HWND pageView, POINT* point);

} // namespace host
