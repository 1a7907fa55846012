// The host's Image menu: the module's three adjustment dialogs opened on the page's image, greyed
// while the page has none. After OK the host applies what the dialog's preview
// showed to the whole image and makes the result the page's image, a change Edit > Undo takes back.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

enum ImageCommand : UINT {
    ID_IMAGE_AUTO_ENHANCE = 40300,
    ID_IMAGE_BRIGHT_CONTRAST,
    ID_IMAGE_COLOUR_ADJUST,
};

// Adds the Image pop-up to the window's bar; false when it could not be made.
bool InstallImageMenu(HWND mainWindow);
// Greys the items while the page has no image; called as a menu opens.
void UpdateImageMenu(HWND mainWindow, HWND pageView);
// Runs an Image command; false for any other command.
bool OnImageCommand(HWND mainWindow, HWND pageView, UINT id);

} // namespace host
