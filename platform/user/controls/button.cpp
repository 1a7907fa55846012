// Button behaviour: the mouse presses a button while it holds the capture and clicks it on release
// inside; Space does the same from the keyboard. A click toggles automatic check boxes and radio
// buttons, then tells the parent BN_CLICKED. Every change of pushed or focus state repaints at
// once, so an owner-drawn button's parent sees WM_DRAWITEM in the order of the user's actions.
#include "platform/user/controls/button.h"

namespace user::controls {
namespace {

// Turns window messages into changes of a ButtonState kept per window in this table, which
// ButtonProc uses to route each message to Dispatch. SetPushed and SetCheck ignore a value that
// stays the same and otherwise paint before they return. `tracking` marks a mouse press and
// `spaceDown` a keyboard press, so the two cannot both click for one action. The handlers settle
// the state first and call Click last, because the parent's reaction to BN_CLICKED can be
// anything.
StateTable<ButtonState>& states() {
    static StateTable<ButtonState> t;
    return t;
}

bool IsCheckType(UINT type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
           type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Paints inside this call instead of invalidating, so for an owner-drawn button the parent's
// WM_DRAWITEM handler has run by the time it returns. A hidden window, or one without state, draws
// nothing.
void Repaint(HWND hwnd, UINT odaAction) {
    ButtonState* s = ButtonOf(hwnd);
    if (!s || !IsWindowVisible(hwnd))
        return;
    ControlDC dc(hwnd);
    PaintButton(hwnd, dc.dc(), *s, odaAction);
}

void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
    if (s.pushed == pushed)
        return;
    s.pushed = pushed;
    Repaint(hwnd, ODA_SELECT);
}

void SetCheck(HWND hwnd, ButtonState& s, UINT check) {
    UINT type = ButtonType(hwnd);
    if (!IsCheckType(type))
        return;
    // Types with two states store BST_INDETERMINATE as checked, and a value above it becomes
    // checked for three-state types too: BM_SETCHECK with 5 stores 1.
    if (check > BST_INDETERMINATE ||
        (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE))
        check = BST_CHECKED;
    if (s.check == check)
        return;
    s.check = check;
    Repaint(hwnd, ODA_SELECT);
}

// Unchecks the other automatic radio buttons of the group this button belongs to.
void UncheckGroupPeers(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent)
        return;
    // GetNextDlgGroupItem wraps round inside the group, so the walk ends when it comes back to
    // `hwnd`. BM_SETCHECK lets each peer update and repaint itself without sending BN_CLICKED.
    for (HWND peer = GetNextDlgGroupItem(parent, hwnd, FALSE); peer && peer != hwnd;
         peer = GetNextDlgGroupItem(parent, peer, FALSE)) {
        if ((StyleOf(peer) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageW(peer, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The check changes before BN_CLICKED goes out, so a parent that asks BM_GETCHECK in its handler
// reads the new value. BS_CHECKBOX, BS_3STATE and BS_RADIOBUTTON have no case here: they just
// notify and leave the check to the parent.
void Click(HWND hwnd, ButtonState& s) {
    switch (ButtonType(hwnd)) {
    case BS_AUTOCHECKBOX:
        SetCheck(hwnd, s, s.check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles through unchecked, checked and indeterminate: 0, 1, 2, then (2 + 1) % 3 = 0
        // again.
        SetCheck(hwnd, s, (s.check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheck(hwnd, s, BST_CHECKED);
        UncheckGroupPeers(hwnd);
        break;
    }
    NotifyCommand(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT p = PointFromLParam(lParam);
    return PtInRect(&client, p) != 0;
}

LRESULT OnButtonDown(HWND hwnd, ButtonState& s) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // SetFocus runs other windows' focus handlers before it returns, and one of them may destroy
    // this button. The capture and `s` are touched only if the window and its state are still
    // there.
    if (!IsWindow(hwnd) || !ButtonOf(hwnd))
        return 0;
    SetCapture(hwnd);
    s.tracking = true;
    SetPushed(hwnd, s, true);
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, ButtonState& s, LPARAM lParam) {
    if (!s.tracking)
        return 0;
    bool clicked = s.pushed && Inside(hwnd, lParam);
    // Cleared before the capture is released, so a WM_CAPTURECHANGED that arrives during the
    // release finds no press to cancel.
    s.tracking = false;
    ReleaseCapture();
    SetPushed(hwnd, s, false);
    if (clicked)
        Click(hwnd, s);
    return 0;
}

LRESULT OnKey(HWND hwnd, ButtonState& s, WPARAM key, bool down) {
    if (key != VK_SPACE || s.tracking)
        return 0;
    // A held key repeats WM_KEYDOWN; `spaceDown` lets the first one press the button and ignores
    // the rest.
    if (down && !s.spaceDown) {
        s.spaceDown = true;
        SetPushed(hwnd, s, true);
    } else if (!down && s.spaceDown) {
        s.spaceDown = false;
        bool clicked = s.pushed;
        SetPushed(hwnd, s, false);
        if (clicked)
            Click(hwnd, s);
    }
    return 0;
}

void OnFocus(HWND hwnd, ButtonState& s, bool focused) {
    s.focused = focused;
    if (!focused) {
        s.spaceDown = false;
        if (s.tracking)
            ReleaseCapture();
        s.tracking = false;
        // A lost focus ends the press without a click. The release is drawn before ODA_FOCUS, so
        // an owner-drawing parent gets two separate draws in that order.
        if (s.pushed) {
            s.pushed = false;
            Repaint(hwnd, ODA_SELECT);
        }
    }
    Repaint(hwnd, ODA_FOCUS);
    if (StyleOf(hwnd) & BS_NOTIFY)
        NotifyCommand(hwnd, focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

LRESULT DialogCode(HWND hwnd) {
    switch (ButtonType(hwnd)) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    }
    return DLGC_BUTTON;
}

LRESULT OnSetStyle(HWND hwnd, WPARAM style, LPARAM redraw) {
    DWORD current = StyleOf(hwnd);
    // The upper 16 bits hold window styles such as WS_VISIBLE and must survive; the lower 16 are
    // replaced. 0x50010000 with style 1 becomes 0x50010001.
    SetWindowLongW(hwnd, GWL_STYLE, LONG((current & 0xFFFF0000) | (DWORD(style) & 0xFFFF)));
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnSetImage(HWND hwnd, ButtonState& s, WPARAM type, LPARAM image) {
    HANDLE old = s.image;
    s.imageType = UINT(type);
    s.image = reinterpret_cast<HANDLE>(image);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT OnPaint(HWND hwnd, ButtonState& s) {
    return PaintCycle(hwnd, [&](HDC dc) {
        SelectObject(dc, ControlFont(hwnd));
        PaintButton(hwnd, dc, s, ODA_DRAWENTIRE);
    });
}

// Sends a press and a release at the centre through the normal handlers, so BM_CLICK also takes
// the focus, toggles and notifies. A client area of 75 by 23 gives the point (37, 11).
LRESULT OnClickMessage(HWND hwnd) {
    if (!IsWindowEnabled(hwnd))
        return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, centre);
    return 0;
}

LRESULT Dispatch(HWND hwnd, ButtonState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool groupBox = ButtonType(hwnd) == BS_GROUPBOX;
    switch (msg) {
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_PAINT:
        return OnPaint(hwnd, s);
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        // HTTRANSPARENT passes the mouse on to the window underneath, so controls framed by a
        // group box stay clickable.
        return groupBox ? HTTRANSPARENT : HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return groupBox ? 0 : OnButtonDown(hwnd, s);
    case WM_MOUSEMOVE:
        if (s.tracking)
            SetPushed(hwnd, s, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        return OnButtonUp(hwnd, s, lParam);
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. Losing it to another window, or to none,
        // ends the press without a click.
        if (s.tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
            s.tracking = false;
            SetPushed(hwnd, s, false);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        return groupBox ? 0 : OnKey(hwnd, s, wParam, msg == WM_KEYDOWN);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(hwnd, s, msg == WM_SETFOCUS);
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFONT: {
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case BM_GETCHECK:
        return s.check;
    case BM_SETCHECK:
        SetCheck(hwnd, s, UINT(wParam));
        return 0;
    case BM_GETSTATE:
        // The check value shares the result with the flag bits: checked, pushed and focused gives
        // 1 | 4 | 8 = 13.
        return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(hwnd, s, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        return OnSetStyle(hwnd, wParam, lParam);
    case BM_CLICK:
        return OnClickMessage(hwnd);
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s.image);
    case BM_SETIMAGE:
        return OnSetImage(hwnd, s, wParam, lParam);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

ButtonState* ButtonOf(HWND hwnd) {
    return states().Get(hwnd);
}

UINT ButtonType(HWND hwnd) {
    return UINT(StyleOf(hwnd) & BS_TYPEMASK);
}

UINT ButtonDrawState(HWND hwnd, const ButtonState& s) {
    UINT state = 0;
    if (s.pushed)
        state |= ODS_SELECTED;
    if (s.focused)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    return state;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return states().Route(hwnd, msg, wParam, lParam, Dispatch);
}

} // namespace user::controls
