// The page's menus on the main window: File (New, Open, Save, Save As, Export), Edit (Undo, Redo,
// Delete) and Help. The commands act on the page
// view's document; their items are greyed while they have nothing to act on.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Adds File and Edit first on the window's bar; false when they could not be made.
bool InstallPageMenus(HWND mainWindow);
// Adds Help at the end of the bar, once every other menu is there.
bool InstallHelpMenu(HWND mainWindow);
// Greys or enables the items for the page as it is now; called as a menu opens.
void UpdatePageMenus(HWND mainWindow, HWND pageView);
// Carries out a page command; false for any other command.
bool OnPageCommand(HWND mainWindow, HWND pageView, UINT id);

} // namespace host
