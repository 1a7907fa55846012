// Opening a file from outside the host's own dialogs: named on the command line, dropped on the
// main window. A page file (known by its magic number) opens as the page, after asking whether to
// save a changed one; any other file is put on the page as its image, undoably.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>
#include <vector>

namespace host {

// Opens one file; a file that cannot be opened is told in a message box owned by mainWindow.
bool OpenFileOnPage(HWND mainWindow, HWND pageView, const std::wstring& path);
// The command line: each file in turn, each failure told; the last that opens stays on the page.
void OpenEachFile(HWND mainWindow, HWND pageView, const std::vector<std::wstring>& paths);
// A drop of several files: the first that opens, told once when none does.
bool OpenFirstFile(HWND mainWindow, HWND pageView, const std::vector<std::wstring>& paths);

} // namespace host
