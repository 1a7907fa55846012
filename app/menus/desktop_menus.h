// The page's commands that reach out to the desktop: File > Export as PDF, and Edit > Copy and
// Paste through the desktop's clipboard.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Adds the items to the File and Edit menus that InstallPageMenus made; false when they are missing.
bool InstallDesktopMenus(HWND mainWindow);
// Greys or enables the items for the page and the clipboard as they are now; called as a menu opens.
void UpdateDesktopMenus(HWND mainWindow, HWND pageView);
// Carries out one of these commands; false for any other.
bool OnDesktopCommand(HWND mainWindow, HWND pageView, UINT id);

// Asks for a file name and writes the page there as PDF, telling the user when it cannot.
bool ExportPdfCommand(HWND owner, HWND pageView);

} // namespace host
