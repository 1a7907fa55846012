// The host's File menu: "Open Image..." chooses an image file with the module's image file dialog,
// as the module's own callers run it, and shows the image on the page.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

constexpr UINT kOpenImageCommand = 40101;

// Puts the File pop-up first on the window's menu bar (making the bar when there is none).
bool InstallFileMenu(HWND mainWindow);
// Answers a command of the File menu; false for any other command.
bool OnFileCommand(HWND mainWindow, HWND pageView, UINT id);
// Runs the image file dialog over the main window and shows the image chosen; false after Cancel or
// when the file cannot be shown.
bool OpenImage(HWND mainWindow, HWND pageView);

} // namespace host
