// The host's main window: a captioned, resizable frame whose client area is the page view.
#pragma once

#include "app/page/page_view.h"
#include "platform/kernel/wintypes.h"

#include <string>
#include <vector>

namespace host {

extern const wchar_t kMainWindowClass[];

// Registers the main window's class and the classes of its children.
bool RegisterMainWindow(HINSTANCE instance);
// Files to open once the session has started (after the last page is back), as the command line
// names them.
void OpenAtStart(std::vector<std::wstring> files);
// Creates the window, hidden, with its page view; destroying it ends the message loop.
HWND CreateMainWindow(HINSTANCE instance);

} // namespace host
