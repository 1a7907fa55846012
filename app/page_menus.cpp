/*
 * Builds the Edit popup from a table, puts it on the main window's bar, and carries out its
 * commands on the page document. The document holds the undo history and the selection, so both
 * the greying of items and the commands start by looking it up. UpdatePageMenus finds the popup
 * again by its caption, which must therefore stay the same as the one it was installed under.
 */
#include "app/page_menus.h"

#include "app/commands.h"
#include "app/menu_bar.h"
#include "app/page_document.h"
#include "app/page_view.h"
#include "platform/windows.h"

namespace host {
namespace {

// The Edit menu's place on the bar: after File, before the stamp library's menus.
constexpr int kEditBarPosition = 1;

struct Item {
    UINT id;
    const wchar_t* text;
};

constexpr Item kEditItems[] = {
    {ID_PAGE_UNDO, L"&Undo\tCtrl+Z"},
    {ID_PAGE_REDO, L"&Redo\tCtrl+Y"},
    {0, nullptr},
    {ID_PAGE_DELETE, L"&Delete\tDel"},
};

// An entry with null text becomes a separator. If the popup cannot be created the loop does not
// run and the caller gets null.
HMENU MakePopup(const Item* items, size_t count) {
    HMENU popup = CreatePopupMenu();
    for (size_t i = 0; popup && i < count; ++i) {
        if (items[i].text)
            AppendMenuW(popup, MF_STRING, items[i].id, items[i].text);
        else
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    }
    return popup;
}

void Enable(HMENU menu, UINT id, bool enabled) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

bool InstallPageMenus(HWND mainWindow) {
    HMENU edit = MakePopup(kEditItems, std::size(kEditItems));
    if (!edit)
        return false;
    if (!AddBarPopup(mainWindow, edit, L"&Edit", kEditBarPosition)) {
        // The popup is not on the bar, so nothing else would destroy it.
        DestroyMenu(edit);
        return false;
    }
    return true;
}

void UpdatePageMenus(HWND mainWindow, HWND pageView) {
    HMENU edit = FindBarPopup(mainWindow, L"&Edit");
    CPageDocument* document = PageDocumentOf(pageView);
    // Without the menu or a document, the items keep the state they last had.
    if (!edit || !document)
        return;
    Enable(edit, ID_PAGE_UNDO, document->History().CanUndo());
    Enable(edit, ID_PAGE_REDO, document->History().CanRedo());
    Enable(edit, ID_PAGE_DELETE, document->Selected() != CPageDocument::kNone);
}

// True means the command belongs to the page, not that something changed: Undo with an empty
// history still returns true. Other ids return false, as does every id when the view has no
// document.
bool OnPageCommand(HWND, HWND pageView, UINT id) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document)
        return false;
    switch (id) {
    case ID_PAGE_UNDO:
        document->History().Undo();
        return true;
    case ID_PAGE_REDO:
        document->History().Redo();
        return true;
    case ID_PAGE_DELETE:
        document->Remove(document->Selected());
        return true;
    }
    return false;
}

} // namespace host
