/*
 * Carries the traffic between a control and its parent, and lends a control a window DC set up
 * with its font. Notifications are sent, not posted, so the parent's handler has finished when
 * these functions return and may even have destroyed the control. Without a parent, notifications
 * are dropped.
 */
#include "platform/user/controls/control_util.h"

namespace user::controls {

HFONT ControlFont(HWND hwnd) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

DWORD StyleOf(HWND hwnd) {
    return DWORD(GetWindowLongW(hwnd, GWL_STYLE));
}

void NotifyCommand(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(control)), code),
                     reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, NMHDR* header, UINT code) {
    header->hwndFrom = control;
    header->idFrom = UINT_PTR(GetDlgCtrlID(control));
    header->code = code;
    HWND parent = GetParent(control);
    return parent ? SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header)) : 0;
}

HBRUSH AskColors(HWND control, UINT ctlColorMsg, HDC dc) {
    HWND parent = GetParent(control);
    auto wp = reinterpret_cast<WPARAM>(dc);
    auto lp = reinterpret_cast<LPARAM>(control);
    LRESULT brush = parent ? SendMessageW(parent, ctlColorMsg, wp, lp) : 0;
    // A parent that answers zero has chosen no brush, so the default procedure supplies the
    // colours.
    if (!brush)
        brush = DefWindowProcW(control, ctlColorMsg, wp, lp);
    return reinterpret_cast<HBRUSH>(brush);
}

ControlDC::ControlDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)), m_saved(SaveDC(m_dc)) {
    SelectObject(m_dc, ControlFont(hwnd));
}

ControlDC::~ControlDC() {
    // The saved state goes back first, which deselects the font while the DC is still held.
    RestoreDC(m_dc, m_saved);
    ReleaseDC(m_hwnd, m_dc);
}

} // namespace user::controls
