// Keeping the page: File > Open, Save, Save As and Export, each asking for a file name where it
// needs one and telling the user when it fails; and the page of the last session, written when the
// main window closes and opened again when the host starts.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace host {

// "lastpage.dodpage" in the per-user data folder; empty when there is none.
std::wstring LastPagePath();

// A name to offer in the file name dialog: the page's own with `extension`, else one in the user's
// home folder.
std::wstring OfferedName(HWND pageView, const wchar_t* extension);

// The commands. Save writes to the page's own file and asks for one when the page has none.
// Each returns whether it did what it was asked.
bool OpenPageCommand(HWND owner, HWND pageView);
bool SavePageCommand(HWND owner, HWND pageView, bool askName);
bool ExportPageCommand(HWND owner, HWND pageView);

// Opens or saves the page at path, telling the user (owned by `owner`) when it cannot.
bool OpenPageFrom(HWND owner, HWND pageView, const std::wstring& path);
bool SavePageTo(HWND owner, HWND pageView, const std::wstring& path);

// The last session's page, with the name of the file it came from (settings "Page", "File").
// Closing: keeps the page for the next session; when it cannot, asks the user whether to close all
// the same. Whether the window may close.
void RestoreLastPage(HWND owner, HWND pageView);
bool KeepLastPage(HWND pageView);
bool MayCloseAfterKeeping(HWND owner, HWND pageView);

} // namespace host
