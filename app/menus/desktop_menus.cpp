/*
 * Finds the menus by caption and the insertion points by command ID, so no handle or other state
 * is kept between calls. Installing needs the File and Edit pop-ups to be in the bar already, and
 * updating greys Copy and Paste by the state of the clipboard. A command is matched by ID and
 * handed to a helper that reports its own failures, so the dispatcher's result tells whether the
 * ID was known, not whether the work succeeded.
 */
#include "app/menus/desktop_menus.h"

#include "app/base/commands.h"
#include "app/base/host_texts.h"
#include "app/base/menu_bar.h"
#include "app/menus/page_file_dialogs.h"
#include "app/menus/page_keeping.h"
#include "app/page/page_clipboard.h"
#include "app/page/page_pdf.h"
#include "platform/present/desktop_clipboard.h"
#include "platform/windows.h"

namespace host {
namespace {

// Puts the item just after the one with `after` in the popup, or at its end.
int PositionAfter(HMENU popup, UINT after) {
    // With Undo at 0 and Redo at 1, asking for Redo gives 2. An ID that is not found gives the
    // item count, so the new item is appended.
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i)
        if (GetMenuItemID(popup, i) == after)
            return i + 1;
    return count;
}

bool InsertAfter(HMENU popup, UINT after, UINT id, const wchar_t* text) {
    return InsertMenuW(popup, UINT(PositionAfter(popup, after)), MF_BYPOSITION | MF_STRING, id, text);
}

void Enable(HMENU menu, UINT id, bool enabled) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void Copy(HWND mainWindow, HWND pageView) {
    present::DesktopClipboard* clipboard = present::GetDesktopClipboard();
    // A missing clipboard is told to the user here, while Paste stays silent about it.
    if (!clipboard || !CopyToClipboard(pageView, *clipboard))
        TellUser(mainWindow, L"IDS_COPY_FAILED", MB_OK | MB_ICONWARNING);
}

// Ctrl+V comes here whether or not the menu item is enabled: a clipboard without a picture does
// nothing, as the greyed item would.
void Paste(HWND mainWindow, HWND pageView) {
    present::DesktopClipboard* clipboard = present::GetDesktopClipboard();
    if (!clipboard || !ClipboardHasPicture(*clipboard))
        return;
    std::wstring what;
    if (!PasteFromClipboard(pageView, *clipboard, &what))
        TellUser(mainWindow, L"IDS_PASTE_FAILED", MB_OK | MB_ICONWARNING, what.c_str());
}

} // namespace

bool InstallDesktopMenus(HWND mainWindow) {
    HMENU file = FindBarPopup(mainWindow, L"&File");
    HMENU edit = FindBarPopup(mainWindow, L"&Edit");
    // The tests run left to right, so nothing is inserted unless both pop-ups exist.
    if (!file || !edit || !InsertAfter(file, ID_PAGE_EXPORT, ID_PAGE_EXPORT_PDF, L"Export as P&DF..."))
        return false;
    // Undo, Redo | Copy, Paste | Delete.
    const UINT at = UINT(PositionAfter(edit, ID_PAGE_REDO));
    // Each position allows for the items just inserted: with Redo at 1, the separator goes to 2,
    // Copy to 3 and Paste to 4. The first failure ends the chain and leaves the earlier insertions
    // in place.
    return InsertMenuW(edit, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr) &&
           InsertMenuW(edit, at + 1, MF_BYPOSITION | MF_STRING, ID_PAGE_COPY, L"&Copy\tCtrl+C") &&
           InsertMenuW(edit, at + 2, MF_BYPOSITION | MF_STRING, ID_PAGE_PASTE, L"&Paste\tCtrl+V");
}

void UpdateDesktopMenus(HWND mainWindow, HWND) {
    HMENU edit = FindBarPopup(mainWindow, L"&Edit");
    if (!edit)
        return;
    present::DesktopClipboard* clipboard = present::GetDesktopClipboard();
    Enable(edit, ID_PAGE_COPY, clipboard != nullptr);
    // The pointer is tested first because the picture test dereferences it.
    Enable(edit, ID_PAGE_PASTE, clipboard && ClipboardHasPicture(*clipboard));
}

bool OnDesktopCommand(HWND mainWindow, HWND pageView, UINT id) {
    switch (id) {
    case ID_PAGE_EXPORT_PDF:
        ExportPdfCommand(mainWindow, pageView);
        return true;
    case ID_PAGE_COPY:
        Copy(mainWindow, pageView);
        return true;
    case ID_PAGE_PASTE:
        Paste(mainWindow, pageView);
        return true;
    }
    return false;
}

bool ExportPdfCommand(HWND owner, HWND pageView) {
    std::wstring path = OfferedName(pageView, L".pdf");
    // Cancel returns false without a message; after this call path holds the user's choice in
    // place of the offered name.
    if (!ChooseFileToSave(owner, PageFileKind::Pdf, L"Export Page as PDF", &path))
        return false;
    if (ExportPagePdf(pageView, path))
        return true;
    TellUser(owner, L"IDS_PAGE_EXPORT_FAILED", MB_OK | MB_ICONWARNING, path.c_str());
    return false;
}

} // namespace host
