// The one way into the stamps dialog from the host's own menus, so that every "Manage Stamps..."
// item opens it alike.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Lets the user manage the stamp library, then rebuilds the Stamps menu from the stamp file as the
// dialog left it. Whether the dialog was shown.
bool OpenStampsManager(HWND mainWindow);

} // namespace host
