// The handlers every window has: most pass the message on; the ones for owner-drawn items, control
// colours and scroll bars first offer the message to the control it concerns.
#include "platform/afx/controls/ctrl_basic.h"

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()
// clang-format on

namespace {

LRESULT DefaultOf(CWnd* wnd) {
    return wnd->Default();
}

// The current message, offered to `child` as a reflected notification.
BOOL ReflectCurrent(HWND child, LRESULT* pResult) {
    // A NULL child counts as not handled, so the callers fall through to Default().
    return child && CWnd::ReflectLastMsg(child, pResult);
}

} // namespace

// The default's result is narrowed to the int that WM_CREATE expects. A result of -1 makes the
// platform abandon the window, so an override should return early when it gets -1 from here.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(DefaultOf(this));
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
// Nonzero tells the platform that the background is erased. A window of the AfxDefaultWndClass
// class has no background brush, so the platform's default paints nothing for it and returns 0.
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
// The arguments go unused, here as in the other pass-through handlers, because Default() resends
// the current message. An override that passes changed arguments to this base therefore doesn't
// alter what DefWindowProc gets.
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    // A NULL pScrollBar means one of the window's own bars, which has no control to reflect to.
    if (pScrollBar && ReflectCurrent(pScrollBar->m_hWnd, nullptr))
        return;
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
    if (pScrollBar && ReflectCurrent(pScrollBar->m_hWnd, nullptr))
        return;
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // For a menu item hwndItem holds the menu's handle, not a window's. A menu without a
        // permanent CMenu object goes on to Default().
        if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem))) {
            menu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectCurrent(lpDrawItemStruct->hwndItem, nullptr)) {
        return;
    }
    Default();
}
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    // MEASUREITEMSTRUCT carries no window handle, unlike DRAWITEMSTRUCT, so the control is found
    // by its ID.
    if (lpMeasureItemStruct->CtlType != ODT_MENU && ReflectCurrent(::GetDlgItem(m_hWnd, nIDCtl), nullptr))
        return;
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT brush = 0;
    // When the control handles the message, its answer comes back through `brush` and is returned
    // even if it is NULL. Default() then isn't called.
    if (pWnd && ReflectCurrent(pWnd->m_hWnd, &brush))
        return reinterpret_cast<HBRUSH>(brush);
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
