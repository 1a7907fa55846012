// Activation, keyboard focus, mouse capture and enabling. The active window is a top-level window;
// the focus lies in it or nowhere. WM_KILLFOCUS and WM_SETFOCUS carry the other window's handle.
#include "platform/user/wm/internal.h"

using namespace user::detail;

namespace {

// These are bare handles and can outlive their windows, so the getters pass them through Find and
// report null for a window that is gone.
struct FocusState {
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
};

FocusState& state() {
    static FocusState s;
    return s;
}

bool IsWithin(HWND ancestor, HWND hwnd) {
    return hwnd && (hwnd == ancestor || IsChild(ancestor, hwnd));
}

HWND RootHandle(HWND hwnd) {
    WindowRef w = Find(hwnd);
    return w ? RootOf(w)->handle : nullptr;
}

// The WM_NCACTIVATE handler may destroy the window, so its life is checked again before
// WM_ACTIVATE is sent.
void Deactivate(HWND old, HWND next) {
    WindowRef w = Find(old);
    if (!w)
        return;
    Send(w, WM_NCACTIVATE, FALSE, 0);
    if (Alive(old))
        Send(w, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (w->style & WS_MINIMIZE) ? 1 : 0),
             reinterpret_cast<LPARAM>(next));
}

void BringToTop(HWND hwnd) {
    auto& order = TopLevelOrder();
    WindowRef w = Find(hwnd);
    if (!w || (!order.empty() && order.front() == hwnd))
        return;
    std::erase(order, hwnd);
    // The front of the list is the top of the screen, and topmost windows stay ahead of the
    // others. With T1 and T2 topmost, raising B in T1, T2, A, B gives T1, T2, B, A; raising T2
    // puts it at the very front.
    auto pos = order.begin();
    if (!(w->exStyle & WS_EX_TOPMOST))
        while (pos != order.end() && Find(*pos) && (Find(*pos)->exStyle & WS_EX_TOPMOST))
            ++pos;
    order.insert(pos, hwnd);
}

// The window to activate when `leaving` stops being active: its owner when usable, else the topmost
// visible, enabled top-level window.
HWND Successor(HWND leaving) {
    WindowRef w = Find(leaving);
    if (WindowRef owner = w ? Find(w->owner) : nullptr)
        if ((owner->style & WS_VISIBLE) && !(owner->style & WS_DISABLED) && !owner->destroying)
            return owner->handle;
    for (HWND h : TopLevelOrder()) {
        WindowRef c = Find(h);
        if (h != leaving && c && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && !c->destroying)
            return h;
    }
    return nullptr;
}

} // namespace

namespace user::detail {

void Activate(HWND hwnd, WORD how) {
    FocusState& s = state();
    HWND old = s.active;
    if (old == hwnd)
        return;
    // The new value is stored before any message goes out, so handlers already see the new active
    // window and a nested activation can be detected by comparing afterwards.
    s.active = hwnd;
    Deactivate(old, hwnd);
    WindowRef w = Find(hwnd);
    // Reached for a null hwnd, for a window destroyed by a deactivation handler, or when such a
    // handler activated something else. In the last case the nested call's choice stands and the
    // remaining messages for hwnd are skipped.
    if (!w || s.active != hwnd) {
        if (!w && s.active == hwnd)
            s.active = nullptr;
        if (!s.active && s.focus)
            SetFocus(nullptr);
        return;
    }
    BringToTop(hwnd);
    if (WindowRef owner = Find(w->owner))
        owner->lastActivePopup = hwnd;
    Send(w, WM_NCACTIVATE, TRUE, 0);
    if (Alive(hwnd))
        Send(w, WM_ACTIVATE, MAKEWPARAM(how, (w->style & WS_MINIMIZE) ? 1 : 0),
             reinterpret_cast<LPARAM>(old));
    // The focus may still be in the window that was left. It is cleared only if hwnd is still
    // active and no handler has already moved the focus inside it.
    if (s.focus && s.active == hwnd && !IsWithin(hwnd, s.focus))
        SetFocus(nullptr);
}

void ActivateOtherThan(HWND leaving) {
    if (state().active == leaving)
        Activate(Successor(leaving), WA_ACTIVE);
}

void ActivateOtherThanMinimized(HWND minimized) {
    if (state().active != minimized)
        return;
    if (HWND next = Successor(minimized))
        Activate(next, WA_ACTIVE);
    else if (state().focus)
        SetFocus(nullptr); // a minimized window takes its keys without a focus
}

// Each field is emptied before its message is sent, so a handler that asks for the focus or
// capture no longer finds the dying window. A child's focus or capture goes with its dying
// ancestor. No successor is chosen here, and ActivateOtherThan does nothing once the active handle
// is cleared, so it has to run earlier.
void ForgetFocusAndCapture(HWND dying, bool notify) {
    FocusState& s = state();
    if (IsWithin(dying, s.focus)) {
        HWND old = std::exchange(s.focus, nullptr);
        if (notify)
            SendIfAlive(old, WM_KILLFOCUS, 0, 0);
    }
    if (IsWithin(dying, s.capture)) {
        HWND old = std::exchange(s.capture, nullptr);
        if (notify)
            SendIfAlive(old, WM_CAPTURECHANGED, 0, 0);
    }
    if (s.active == dying)
        s.active = nullptr;
}

} // namespace user::detail

HWND SetActiveWindow(HWND hwnd) {
    HWND old = state().active;
    if (!hwnd) {
        Activate(nullptr, WA_INACTIVE);
        return old;
    }
    WindowRef w = Lookup(hwnd);
    if (!w || (w->style & WS_CHILD))
        return nullptr;
    Activate(hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    return Find(state().active) ? state().active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    SetActiveWindow(RootOf(w)->handle);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetFocus(HWND hwnd) {
    FocusState& s = state();
    HWND old = Find(s.focus) ? s.focus : nullptr;
    if (!hwnd) {
        s.focus = nullptr;
        if (old)
            SendIfAlive(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    WindowRef w = Lookup(hwnd);
    if (!w)
        return nullptr;
    HWND root = RootHandle(hwnd);
    // The state of the top-level window decides: a disabled or minimized root refuses the focus
    // for its whole tree.
    if (WindowRef r = Find(root); r && (r->style & (WS_DISABLED | WS_MINIMIZE)))
        return nullptr;
    // The focus must lie in the active window, so the root is activated first. Handlers run
    // meanwhile and may activate another window or destroy hwnd, which ends the attempt.
    if (root != s.active) {
        Activate(root, WA_ACTIVE);
        if (s.active != root || !Alive(hwnd))
            return nullptr;
        // A WM_ACTIVATE handler may have set the focus itself, even to hwnd, so the earlier value
        // is out of date.
        old = Find(s.focus) ? s.focus : nullptr;
    }
    if (old == hwnd)
        return old;
    s.focus = hwnd;
    if (old)
        SendIfAlive(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on; hwnd is then not told that it has it.
    if (s.focus == hwnd)
        SendIfAlive(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    return Find(state().focus) ? state().focus : nullptr;
}

HWND SetCapture(HWND hwnd) {
    FocusState& s = state();
    HWND old = Find(s.capture) ? s.capture : nullptr;
    if (hwnd && !Lookup(hwnd))
        return nullptr;
    s.capture = hwnd;
    // Setting the capture to the window that already holds it sends nothing.
    if (old && old != hwnd)
        SendIfAlive(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    FocusState& s = state();
    HWND old = std::exchange(s.capture, nullptr);
    if (old)
        SendIfAlive(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return Find(state().capture) ? state().capture : nullptr;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        Send(w, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // Capture is released before the style bit changes, while the focus is dropped after it,
        // so the WM_KILLFOCUS handler already finds the window disabled.
        if (IsWithin(hwnd, state().capture))
            ReleaseCapture();
        w->style |= WS_DISABLED;
        if (IsWithin(hwnd, state().focus))
            SetFocus(nullptr);
        if (Alive(hwnd))
            Send(w, WM_ENABLE, FALSE, 0);
    }
    // Reports the earlier state, not success: enabling a disabled window returns TRUE, and
    // enabling it again returns FALSE.
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    return w && !(w->style & WS_DISABLED);
}
