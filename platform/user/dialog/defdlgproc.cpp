// The dialog class and its default procedure. The dialog procedure (DWLP_DLGPROC) sees each message
// first; a TRUE result means handled, and the answer is then DWLP_MSGRESULT, except for the messages
// whose answer is the procedure's result itself.
#include "platform/user/controls.h"
#include "platform/user/dialog/dialog_state.h"
#include "platform/user/user.h"

namespace user::dialog {
namespace {

// Gives the dialog procedure first call on each message and supplies the dialog manager's
// behaviour for what it declines. EnsureDialogClass registers DefDlgProcW as the class's window
// procedure; that clears DWLP_MSGRESULT, calls the dialog procedure and, unless the message is
// answered there, goes on to DefaultHandling, which picks a handler or DefWindowProcW. The
// handlers share the window's DialogState, which carries the default button and the saved focus
// between messages until WM_NCDESTROY drops it.
bool AnswersDirectly(UINT msg) {
    switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    }
    return false;
}

// WM_CLOSE presses Cancel, unless there is a Cancel button and it is disabled.
LRESULT OnClose(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
    }
    // Posted, not sent, so the command is handled after WM_CLOSE has returned. Without a Cancel
    // button it still goes out, with a NULL control handle.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return 0;
}

LRESULT OnNextDlgCtl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target;
    // A nonzero low word of lParam means wParam is the control's handle; otherwise wParam is a
    // direction, nonzero for the previous tab stop. Text is selected only for the relative move.
    if (LOWORD(lParam))
        target = reinterpret_cast<HWND>(wParam);
    else
        target = NextTabStop(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target))
        FocusControl(dialog, target, !LOWORD(lParam));
    return 0;
}

LRESULT OnSetDefId(HWND dialog, DialogState& state, int id) {
    // Read before defId is overwritten, because DefaultButtonId looks at that field. On the first
    // DM_SETDEFID with 5, old is IDOK, so the OK button loses the default border and control 5
    // gains it. The WM_GETDLGCODE tests keep BM_SETSTYLE away from controls that are not push
    // buttons.
    int old = DefaultButtonId(dialog);
    state.defId = id;
    if (HWND oldButton = GetDlgItem(dialog, old); oldButton && old != id)
        if (SendMessageW(oldButton, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            SendMessageW(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (HWND button = GetDlgItem(dialog, id))
        if (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)
            SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return TRUE;
}

LRESULT OnActivate(HWND dialog, DialogState& state, WPARAM wParam) {
    // On deactivation the focus is remembered only if it is on a control of this dialog; otherwise
    // the earlier saved control stays.
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus))
            state.savedFocus = focus;
        return 0;
    }
    if (HWND focus = GetFocus(); focus && IsChild(dialog, focus))
        return 0;
    HWND target = state.savedFocus;
    // The saved control may have been destroyed or moved to another parent since, so the handle is
    // checked again before the first tab stop replaces it.
    if (!target || !IsWindow(target) || !IsChild(dialog, target))
        target = NextTabStop(dialog, nullptr, false);
    if (target && target != dialog)
        SetFocus(target);
    else
        SetFocus(dialog);
    return 0;
}

// The background brush comes from WM_CTLCOLORDLG, so a dialog procedure can choose it.
// The colours that handler sets on the DC serve only this fill, so the DC goes back as it came.
LRESULT OnEraseBackground(HWND dialog, HDC dc) {
    const int saved = SaveDC(dc);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    RECT r;
    GetClientRect(dialog, &r);
    // A zero answer to WM_CTLCOLORDLG still has to paint something, so the system face colour
    // stands in.
    FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
    RestoreDC(dc, saved);
    return 1;
}

LRESULT DefaultHandling(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // NULL for a window without dialog manager state, so the cases below that use it need a
    // fallback.
    DialogState* state = StateOf(dialog);
    switch (msg) {
    case WM_CLOSE:
        return OnClose(dialog);
    case WM_ERASEBKGND:
        return OnEraseBackground(dialog, reinterpret_cast<HDC>(wParam));
    case WM_NEXTDLGCTL:
        return OnNextDlgCtl(dialog, wParam, lParam);
    case DM_GETDEFID:
        // The high word marks the low word as an identifier; PressDefault tests it before using
        // the low word. Only 16 bits of the identifier survive.
        return MAKELRESULT(DefaultButtonId(dialog), DC_HASDEFID);
    case DM_SETDEFID:
        return state ? OnSetDefId(dialog, *state, int(wParam)) : FALSE;
    case WM_ACTIVATE:
        return state ? OnActivate(dialog, *state, wParam) : DefWindowProcW(dialog, msg, wParam, lParam);
    case WM_SETFOCUS:
        // Focus that lands on the dialog itself is passed on to the first tab stop. If there is
        // none, it stays on the dialog.
        if (HWND first = NextTabStop(dialog, nullptr, false))
            FocusControl(dialog, first, true);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state ? state->font : nullptr);
    case WM_NCDESTROY:
        // The state goes with the window's last message, so earlier teardown messages can still
        // use it and its font. The local state pointer must not be used after this call.
        DropState(dialog);
        return DefWindowProcW(dialog, msg, wParam, lParam);
    }
    return DefWindowProcW(dialog, msg, wParam, lParam);
}

} // namespace

void EnsureDialogClass() {
    // The static initialiser runs once per process, on the first call; a failed registration is
    // not tried again.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
        wc.lpfnWndProc = DefDlgProcW;
        // Reserves the window's extra bytes that hold DWLP_DLGPROC, DWLP_MSGRESULT and DWLP_USER.
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        wc.lpszClassName = WC_DIALOG;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

} // namespace user::dialog

LRESULT DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    if (proc) {
        // Cleared for each message, so a procedure that returns TRUE without setting an answer
        // yields 0 and not a leftover value.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, msg, wParam, lParam);
        // FALSE from WM_INITDIALOG is an answer in itself and is returned. For the other direct
        // messages zero means declined: a WM_CTLCOLORDLG brush goes straight back, while 0 falls
        // through to the default handling.
        if (user::dialog::AnswersDirectly(msg) && (handled || msg == WM_INITDIALOG))
            return handled;
        // The procedure may have destroyed the dialog, and then its window slot can no longer be
        // read.
        if (handled && !user::dialog::AnswersDirectly(msg))
            return IsWindow(dialog) ? GetWindowLongPtrW(dialog, DWLP_MSGRESULT) : 0;
        if (!IsWindow(dialog))
            return 0;
    }
    return user::dialog::DefaultHandling(dialog, msg, wParam, lParam);
}
