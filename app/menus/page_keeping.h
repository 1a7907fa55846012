// Keeping the page: File > New, Open, Save, Save As and Export, each choosing its file in the
// platform's file dialogs and telling the user when it fails; the question before a changed page is
// replaced; the caption that names the page's file and marks unsaved changes; and the page of the
// last session, written when the main window closes and opened again when the host starts.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace host {

// "lastpage.dodpage" in the per-user data folder; empty when there is none.
std::wstring LastPagePath();

// The name to offer when saving: the page's own file with `extension`, else "page" with it.
std::wstring OfferedName(HWND pageView, const wchar_t* extension);

// The commands. Save writes to the page's own file and asks for one when the page has none. New and
// Open ask first whether to save a changed page. Each returns whether it did what it was asked.
bool NewPageCommand(HWND owner, HWND pageView);
bool OpenPageCommand(HWND owner, HWND pageView);
bool SavePageCommand(HWND owner, HWND pageView, bool askName);
bool ExportPageCommand(HWND owner, HWND pageView);

// Before anything replaces a changed page: "Save changes?" with Yes (the page is saved, and false
// when that does not happen), No (true, and *discarded set) and Cancel (false). True at once for an
// unchanged page.
bool MayReplacePage(HWND owner, HWND pageView, bool* discarded = nullptr);

// Opens or saves the page at path, telling the user (owned by `owner`) when it cannot.
bool OpenPageFrom(HWND owner, HWND pageView, const std::wstring& path);
bool SavePageTo(HWND owner, HWND pageView, const std::wstring& path);

// The caption: the page's file name, marked while changes are not saved ("*kept.dodpage - ...").
void ShowPageTitle(HWND owner, HWND pageView);

// The last session's page, with the name of the file it came from (settings "Page", "File").
// Closing: a changed page asks first; a page whose changes the user turned down is kept as last
// saved (or not at all); otherwise the page is kept for the next session, and when it cannot be,
// the user is asked whether to close all the same. Whether the window may close.
void RestoreLastPage(HWND owner, HWND pageView);
bool KeepLastPage(HWND pageView);
bool MayCloseAfterKeeping(HWND owner, HWND pageView);

} // namespace host
