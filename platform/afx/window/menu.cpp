// CMenu: ownership, the handle map and the menu calls.
#include "platform/afx/window/menu.h"

#include "platform/afx/window/handlemap.h"
#include "platform/afx/window/wnd.h"

// Wraps a menu handle in an object that destroys the menu when it goes, unless Detach has taken
// the handle away. Attach enters the object in a shared map as the handle's permanent owner, and
// FromHandle returns that owner or makes a temporary wrapper. Temporary wrappers own nothing and
// last until the next clean-up, so their pointers shouldn't be stored.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

CHandleMap<HMENU, CMenu>& MenuMap() {
    static CHandleMap<HMENU, CMenu> map(
        [](HMENU h) {
            CMenu* menu = new CMenu;
            // Set directly rather than through Attach, which would list the wrapper as a permanent
            // owner. The release function below clears it again before deletion, or the destructor
            // would destroy a menu that belongs to someone else.
            menu->m_hMenu = h;
            return menu;
        },
        [](CMenu* menu) { menu->m_hMenu = nullptr; });
    // The static initialiser runs once, so the cleaner is registered a single time, on the map's
    // first use.
    static bool registered = (AfxRegisterTempMapCleaner(&CMenu::DeleteTempMap), true);
    (void)registered;
    return map;
}

} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    return MenuMap().FromHandle(hMenu);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    return hMenu ? MenuMap().LookupPermanent(hMenu) : nullptr;
}

void CMenu::DeleteTempMap() {
    MenuMap().DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu) {
    // Refusing null lets CreateMenu and CreatePopupMenu report a failed system call as FALSE.
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    MenuMap().SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h)
        MenuMap().RemovePermanent(h);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu)
        return FALSE;
    // Detach runs first, so the map has no entry for the handle by the time it is destroyed;
    // Windows may reuse the value for another menu.
    return ::DestroyMenu(Detach());
}

// With MF_POPUP, nIDNewItem is a submenu's handle, which then belongs to this menu. A CMenu
// holding that handle has to Detach it, or its destructor destroys the submenu while it is still
// in use.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

// Takes a submenu out without destroying it, whereas DeleteMenu destroys it as well.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

// The system call's -1 for failure comes back as UINT_MAX, so test for that before looping to the
// count.
UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    int length = GetMenuString(nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    // The first call only measured the text. The count passed here includes the terminator, so a
    // 4-character item needs 5, and ReleaseBuffer then sets the string's length from what was
    // copied.
    GetMenuString(nIDItem, rString.GetBuffer(length), length + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}

// The base class draws and measures nothing: owner-drawn menus override these.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
