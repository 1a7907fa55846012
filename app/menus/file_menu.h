// The File menu's "Open Image...": it chooses an image file with the module's image file dialog, as
// the module's own callers run it, and puts the image on the page (undoably).
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Answers a command of the File menu; false for any other command.
bool OnFileCommand(HWND mainWindow, HWND pageView, UINT id);
// Runs the image file dialog over the main window and shows the image chosen; false after Cancel or
// when the file cannot be shown.
bool OpenImage(HWND mainWindow, HWND pageView);

} // namespace host
