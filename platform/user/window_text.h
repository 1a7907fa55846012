// A window's whole text as a string, however long: the one place the window layer, the presenters
// and the common dialogs read a caption or a control's text.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace user {

// Empty for no window.
std::wstring WindowText(HWND hwnd);

} // namespace user
