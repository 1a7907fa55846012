// The Stamps menu's "Manage Stamps..." item: it opens the module's stamps dialog on the user's
// library, and rebuilds the Stamps menu from the stamp file once the dialog has closed, so that a
// stamp added there can be placed at once.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

constexpr UINT ID_MANAGE_STAMPS = 40200;

// Appends a separator and the item to the Stamps pop-up.
void AppendManageStampsItem(HMENU stampsPopup);
// Answers the item's command; false for any other command.
bool OnManageStampsCommand(HWND mainWindow, UINT id);

} // namespace host
