// The main window's menu bar as several parts of the host fill it: each adds its own pop-up, and
// the bar is made by whichever comes first.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Puts the pop-up on the window's bar at `position` (-1, or past the end: at the end), making the
// bar when the window has none; false when no bar could be made. The bar then owns the pop-up.
bool AddBarPopup(HWND mainWindow, HMENU popup, const wchar_t* title, int position);
// The pop-up on the bar whose title is exactly `title` (mnemonic ampersand included), or NULL.
HMENU FindBarPopup(HWND mainWindow, const wchar_t* title);

} // namespace host
