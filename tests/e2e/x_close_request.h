// Asks the window manager to close a window, as a taskbar or pager does (_NET_CLOSE_WINDOW to the
// root window): the manager sends the window's client the close request of its protocol, as when the
// user clicks the close button of a frame it draws.
#pragma once

#include <string>

// False when the display cannot be opened or the window is no number.
bool AskWindowManagerToClose(const std::string& display, const std::string& window);
