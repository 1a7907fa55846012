/*
 * Builds the File, Edit and Help pop-ups from tables and carries out the commands their items
 * send. AddPopup turns a table into a menu and hands it to the bar. As a menu opens,
 * UpdatePageMenus greys the Edit items by the state of the page's document, and a chosen item
 * comes back to OnPageCommand as its id. No state is kept here between calls: the Edit menu is
 * found again by its title, the document through the page view.
 */
#include "app/menus/page_menus.h"

#include "app/base/commands.h"
#include "app/base/help_window.h"
#include "app/base/menu_bar.h"
#include "app/menus/page_keeping.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "platform/afx/afx.h"
#include "platform/windows.h"

namespace host {
namespace {

// File and Edit come first on the bar, before the stamp library's menus.
constexpr int kFileBarPosition = 0;
constexpr int kEditBarPosition = 1;

// A null text makes a separator, whose id is not used. The part of a text after the tab only shows
// the key; the key itself works through the table in shortcuts.cpp, so the two must agree.
struct Item {
    UINT id;
    const wchar_t* text;
};

constexpr Item kFileItems[] = {
    {ID_PAGE_NEW, L"&New Page\tCtrl+N"},
    {ID_PAGE_OPEN, L"&Open Page...\tCtrl+O"},
    {ID_OPEN_IMAGE, L"Open &Image..."},
    {ID_PAGE_SAVE, L"&Save Page\tCtrl+S"},
    {ID_PAGE_SAVE_AS, L"Save Page &As..."},
    {0, nullptr},
    {ID_PAGE_EXPORT, L"&Export as PNG...\tCtrl+E"},
    {0, nullptr},
    {ID_HOST_EXIT, L"E&xit"},
};

constexpr Item kHelpItems[] = {
    {ID_HOST_HELP, L"&Help Topics\tF1"},
};

constexpr Item kEditItems[] = {
    {ID_PAGE_UNDO, L"&Undo\tCtrl+Z"},
    {ID_PAGE_REDO, L"&Redo\tCtrl+Y"},
    {0, nullptr},
    {ID_PAGE_DELETE, L"&Delete\tDel"},
};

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

// The pop-up belongs to the bar once AddBarPopup succeeds; until then it is this function's to
// destroy.
bool AddPopup(HWND mainWindow, const Item* items, size_t count, const wchar_t* title, int position) {
    HMENU popup = MakePopup(items, count);
    if (popup && AddBarPopup(mainWindow, popup, title, position))
        return true;
    if (popup)
        DestroyMenu(popup);
    return false;
}

} // namespace

// File goes in first because Edit's position 1 counts File at 0; when File fails, Edit is not
// tried.
bool InstallPageMenus(HWND mainWindow) {
    return AddPopup(mainWindow, kFileItems, std::size(kFileItems), L"&File", kFileBarPosition) &&
           AddPopup(mainWindow, kEditItems, std::size(kEditItems), L"&Edit", kEditBarPosition);
}

bool InstallHelpMenu(HWND mainWindow) {
    return AddPopup(mainWindow, kHelpItems, std::size(kHelpItems), L"&Help", -1);
}

void UpdatePageMenus(HWND mainWindow, HWND pageView) {
    // The title is the search key, so it must stay the same as in InstallPageMenus, ampersand
    // included.
    HMENU edit = FindBarPopup(mainWindow, L"&Edit");
    CPageDocument* document = PageDocumentOf(pageView);
    if (!edit || !document)
        return;
    Enable(edit, ID_PAGE_UNDO, document->History().CanUndo());
    Enable(edit, ID_PAGE_REDO, document->History().CanRedo());
    Enable(edit, ID_PAGE_DELETE, document->Selected() != CPageDocument::kNone);
}

// True means the id was recognised, not that the command succeeded: a cancelled Save still gives
// true. Without a document no id is answered, Exit and Help included.
bool OnPageCommand(HWND mainWindow, HWND pageView, UINT id) {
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
    case ID_PAGE_NEW:
        NewPageCommand(mainWindow, pageView);
        return true;
    case ID_PAGE_OPEN:
        OpenPageCommand(mainWindow, pageView);
        return true;
    case ID_PAGE_SAVE:
    case ID_PAGE_SAVE_AS:
        SavePageCommand(mainWindow, pageView, id == ID_PAGE_SAVE_AS);
        return true;
    case ID_PAGE_EXPORT:
        ExportPageCommand(mainWindow, pageView);
        return true;
    // Posted rather than sent, so this call returns before the window starts to close.
    case ID_HOST_EXIT:
        // As the close box does, so the page is kept first.
        PostMessageW(mainWindow, WM_CLOSE, 0, 0);
        return true;
    case ID_HOST_HELP:
        // Through the application object, which answers every help request of the process.
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(kHostHelpContext, HELP_CONTEXT);
        else
            ShowHelp(kHostHelpContext);
        return true;
    }
    return false;
}

} // namespace host
