// The host's main window: a captioned, resizable frame whose client area is the page view.
#pragma once

#include "app/page/page_view.h"
#include "platform/kernel/wintypes.h"

namespace host {

extern const wchar_t kMainWindowClass[];

// Registers the main window's class and the classes of its children.
bool RegisterMainWindow(HINSTANCE instance);
// Creates the window, hidden, with its page view; destroying it ends the message loop.
HWND CreateMainWindow(HINSTANCE instance);

} // namespace host
