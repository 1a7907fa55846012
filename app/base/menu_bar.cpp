/*
 * Adds pop-ups to a window's menu bar and finds them again by title. The bar is created on the
 * first addition and attached to the window, so later calls get it from GetMenu.
 */
#include "app/base/menu_bar.h"

#include "platform/windows.h"

#include <cwchar>

namespace host {

bool AddBarPopup(HWND mainWindow, HMENU popup, const wchar_t* title, int position) {
    HMENU bar = GetMenu(mainWindow);
    const bool made = bar == nullptr;
    if (made && !(bar = CreateMenu()))
        return false;
    const int count = GetMenuItemCount(bar);
    const UINT_PTR item = reinterpret_cast<UINT_PTR>(popup);
    // With two pop-ups on the bar, position 1 inserts between them, while -1, 2 or more appends.
    const BOOL added = position < 0 || position >= count ? AppendMenuW(bar, MF_POPUP, item, title)
                                                         : InsertMenuW(bar, static_cast<UINT>(position),
                                                                       MF_BYPOSITION | MF_POPUP, item, title);
    if (made)
        SetMenu(mainWindow, bar);
    // Changing a menu that is already attached does not repaint the bar by itself.
    DrawMenuBar(mainWindow);
    return added != FALSE;
}

HMENU FindBarPopup(HWND mainWindow, const wchar_t* title) {
    HMENU bar = GetMenu(mainWindow);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        // The buffer holds 63 characters and the terminator, so a longer title is cut and matches
        // nothing but its cut form.
        wchar_t text[64] = {};
        GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        if (std::wcscmp(text, title) == 0)
            return GetSubMenu(bar, i);
    }
    return nullptr;
}

} // namespace host
