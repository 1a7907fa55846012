// The file dialogs of the page's commands: the platform's open and save dialogs over the main window,
// with the file type and its default extension, starting in the folder last used for pages, and when
// saving the question before an existing file is replaced.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace host {

enum class PageFileKind {
    Page, // the host's page file
    Png,  // an exported picture of the page
    Pdf,  // the page exported as a document
};

// Asks for a page file to open; false after Cancel.
bool ChooseFileToOpen(HWND owner, std::wstring* path);
// Asks where to write a file of that kind, offering the name of *path (a name or a full path; a full
// path also gives the folder to start in); false after Cancel.
bool ChooseFileToSave(HWND owner, PageFileKind kind, const wchar_t* title, std::wstring* path);

} // namespace host
