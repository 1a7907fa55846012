// Mouse and keyboard input. Input* calls queue raw events; an event becomes a window message only when
// it is retrieved, so it goes to the window that has the capture or focus at that moment (a press
// that sets the capture routes the moves queued behind it), as on the platform. Retrieving a mouse
// event hit-tests with WM_NCHITTEST, sends WM_SETCURSOR and WM_MOUSEACTIVATE, and detects double clicks.
#include "platform/user/presenter.h"
#include "platform/user/testing.h"
#include "platform/user/wm/internal.h"

#include <deque>
#include <optional>

using namespace user::detail;

namespace {

enum class Kind { Move, Button, Key, Char, KeptElsewhere };

struct RawInput {
    Kind kind = Kind::Move;
    user::MouseButton button = user::MouseButton::Left;
    bool down = false;
    bool repeat = false;
    POINT pt{0, 0};
    UINT vk = 0;
    wchar_t ch = 0;
    DWORD time = 0;
    std::optional<MSG> cooked; // set once retrieved; nullopt message means "swallowed"
    bool swallowed = false;
};

// The last press that did not complete a double click. It is invalid before the first press and
// again after a double click, so a third quick press starts a new pair instead of making a second
// double click.
struct LastClick {
    HWND hwnd = nullptr;
    user::MouseButton button = user::MouseButton::Left;
    DWORD time = 0;
    POINT pt{0, 0};
    bool valid = false;
};

struct InputState {
    std::deque<RawInput> events;
    POINT cursor{0, 0};
    LastClick lastClick;
    bool altAlone = false;         // Alt is down and nothing else was pressed since
    bool altReleasedAlone = false; // the last key retrieved was such an Alt's release
};

InputState& input() {
    static InputState s;
    return s;
}

int ButtonVk(user::MouseButton b) {
    return b == user::MouseButton::Left    ? VK_LBUTTON
           : b == user::MouseButton::Right ? VK_RBUTTON
                                           : VK_MBUTTON;
}

UINT ButtonMessage(user::MouseButton b, bool down, bool dbl) {
    UINT base = b == user::MouseButton::Left    ? WM_LBUTTONDOWN
                : b == user::MouseButton::Right ? WM_RBUTTONDOWN
                                                : WM_MBUTTONDOWN;
    // A button's messages are consecutive: down, up, double click. For the left button they are
    // 0x201, 0x202 and 0x203.
    return dbl ? base + 2 : down ? base : base + 1;
}

// The window under `screen` and its hit-test code; HTERROR for a disabled top-level window.
HWND HitTest(POINT screen, LRESULT* hit) {
    HWND h = WindowFromPoint(screen);
    *hit = HTNOWHERE;
    while (h) {
        WindowRef w = Find(h);
        if (!w)
            return nullptr;
        // A disabled top-level window is not sent WM_NCHITTEST; CookMouse sees HTERROR, drops the
        // event and, for a press, calls RefuseDisabledClick.
        if (!w->parent && (w->style & WS_DISABLED)) {
            *hit = HTERROR;
            return h;
        }
        *hit = Send(w, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        if (*hit != HTTRANSPARENT || !w->parent)
            return h;
        h = w->parent; // a transparent child lets its parent take the point
    }
    return nullptr;
}

bool IsDoubleClick(const LastClick& last, HWND hwnd, user::MouseButton b, POINT pt, DWORD time) {
    int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Both limits are inclusive, and the unsigned subtraction stays right when the clock wraps
    // past zero. With the metric 4 halved to 2 and a time of 500, a press at (10, 10) and time
    // 1000 pairs with one at (12, 8) and time 1500, but not with one at x = 13 or time 1501.
    return last.valid && last.hwnd == hwnd && last.button == b && time - last.time <= GetDoubleClickTime() &&
           std::abs(pt.x - last.pt.x) <= cx && std::abs(pt.y - last.pt.y) <= cy;
}

// WM_MOUSEACTIVATE on a press into an inactive top-level window; returns false when the click is eaten.
bool MouseActivate(HWND target, LRESULT hit, UINT mouseMsg) {
    WindowRef w = Find(target);
    WindowRef root = w ? RootOf(w) : nullptr;
    // With no root, or one that is active or disabled, nothing is asked and the press goes
    // through.
    if (!root || root->handle == GetActiveWindow() || (root->style & WS_DISABLED))
        return true;
    LRESULT r = Send(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root->handle), MAKELPARAM(hit, mouseMsg));
    // The WM_MOUSEACTIVATE handler may have destroyed the root, so its handle is looked up again
    // first.
    if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && Alive(root->handle))
        Activate(root->handle, WA_CLICKACTIVE);
    return r != MA_ACTIVATEANDEAT && r != MA_NOACTIVATEANDEAT;
}

// A press on a disabled owner beeps and brings its enabled popup (the modal dialog) forward.
void RefuseDisabledClick(HWND hwnd) {
    MessageBeep(0);
    if (HWND popup = GetWindow(hwnd, GW_ENABLEDPOPUP))
        Activate(popup, WA_ACTIVE);
}

std::optional<MSG> MouseMessage(const RawInput& e, HWND target, LRESULT hit, bool captured) {
    bool press = e.kind == Kind::Button && e.down;
    UINT msg = e.kind == Kind::Move ? WM_MOUSEMOVE : ButtonMessage(e.button, e.down, false);
    if (press) {
        WindowRef w = Find(target);
        bool client = captured || hit == HTCLIENT;
        // CS_DBLCLKS matters only for client presses; on the frame, a double click is reported for
        // any class.
        bool allowed = !client || (w && (w->cls->style & CS_DBLCLKS));
        LastClick& last = input().lastClick;
        if (allowed && IsDoubleClick(last, target, e.button, e.pt, e.time)) {
            msg = ButtonMessage(e.button, true, true);
            last.valid = false;
        } else {
            last = LastClick{target, e.button, e.time, e.pt, true};
        }
    }
    MSG m{target, msg, 0, 0, e.time, e.pt};
    if (captured || hit == HTCLIENT) {
        POINT c = e.pt;
        // Under capture the point can lie outside the client area, so the result may be negative.
        ScreenToClient(target, &c);
        m.wParam = MouseKeyFlags();
        m.lParam = MAKELPARAM(c.x, c.y);
    } else {
        // The non-client mouse messages follow the same order as the client ones, so a fixed shift
        // converts them: WM_LBUTTONDBLCLK, 0x203 - 0x200 + 0xA0, gives 0xA3, WM_NCLBUTTONDBLCLK.
        m.message = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        m.wParam = WPARAM(hit);
        m.lParam = MAKELPARAM(e.pt.x, e.pt.y);
    }
    return m;
}

// Follows whether Alt goes down and up on its own, as the keys and buttons are retrieved.
void FollowAlt(const RawInput& e) {
    InputState& s = input();
    s.altReleasedAlone = false;
    if ((e.kind == Kind::Button && e.down) || e.kind == Kind::KeptElsewhere)
        s.altAlone = false;
    if (e.kind != Kind::Key)
        return;
    if (e.vk == VK_MENU && e.down)
        s.altAlone = s.altAlone || !e.repeat;
    else if (e.vk == VK_MENU)
        s.altReleasedAlone = std::exchange(s.altAlone, false);
    else if (e.down)
        s.altAlone = false;
}

std::optional<MSG> CookMouse(const RawInput& e) {
    // Done before any exit below, so the key state stays right for events that are swallowed, and
    // MouseKeyFlags includes the button of the press being built.
    if (e.kind == Kind::Button)
        SetSyncKeyDown(ButtonVk(e.button), e.down);
    // While a caption or border is being tracked, mouse events drive the tracking and produce no
    // message; the left button's release is passed on as the end.
    if (TrackingActive()) {
        TrackMouse(e.pt, e.kind == Kind::Button && !e.down && e.button == user::MouseButton::Left);
        return std::nullopt;
    }
    UINT mouseMsg = e.kind == Kind::Move ? WM_MOUSEMOVE : ButtonMessage(e.button, e.down, false);
    if (HWND capture = GetCapture())
        return MouseMessage(e, capture, HTCLIENT, true);
    LRESULT hit;
    HWND target = HitTest(e.pt, &hit);
    if (!target)
        return std::nullopt;
    SendIfAlive(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, mouseMsg));
    if (hit == HTERROR) {
        if (e.kind == Kind::Button && e.down)
            RefuseDisabledClick(target);
        return std::nullopt;
    }
    // Each send above can destroy the target, so it is checked after WM_SETCURSOR and again after
    // MouseActivate.
    if (!Alive(target) || (e.kind == Kind::Button && e.down && !MouseActivate(target, hit, mouseMsg)))
        return std::nullopt;
    return Alive(target) ? MouseMessage(e, target, hit, false) : std::nullopt;
}

LPARAM KeyLParam(const RawInput& e, bool alt) {
    // Packs repeat count 1, the scan code from bit 16, and the extended, Alt, was-down and release
    // bits (24, 29, 30, 31). Releasing A, scan code 0x1E, without Alt gives 0xC01E0001.
    LPARAM lp = 1 | LPARAM(ScanCodeOf(e.vk) << 16);
    if (IsExtendedKey(e.vk))
        lp |= 1 << 24;
    if (alt)
        lp |= 1 << 29;
    if (!e.down || e.repeat)
        lp |= 1 << 30;
    if (!e.down)
        lp |= LPARAM(1u << 31);
    return LPARAM(DWORD(lp));
}

std::optional<MSG> CookKeyboard(const RawInput& e) {
    HWND focus = GetFocus();
    HWND target = focus ? focus : GetActiveWindow();
    bool alt = SyncKeyDown(VK_MENU) && !SyncKeyDown(VK_CONTROL);
    if (e.kind == Kind::Key)
        SetSyncKeyDown(int(e.vk), e.down);
    if (e.kind == Kind::Key && KeyboardTrackingActive()) { // a keyboard move or size takes every key
        if (e.down)
            TrackKey(e.vk);
        return std::nullopt;
    }
    WindowRef w = Find(target);
    if (!w || (w->style & WS_DISABLED))
        return std::nullopt;
    if (e.kind == Kind::Char)
        return MSG{target, WM_CHAR, WPARAM(e.ch), 1, e.time, input().cursor};
    bool sys = alt || e.vk == VK_MENU || e.vk == VK_F10 || !focus;
    UINT msg = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    return MSG{target, msg, WPARAM(e.vk), KeyLParam(e, alt || e.vk == VK_MENU), e.time, input().cursor};
}

void Cook(RawInput& e) {
    if (e.cooked || e.swallowed)
        return;
    FollowAlt(e);
    if (e.kind == Kind::KeptElsewhere) {
        e.swallowed = true;
        return;
    }
    std::optional<MSG> m = (e.kind == Kind::Move || e.kind == Kind::Button) ? CookMouse(e) : CookKeyboard(e);
    if (m)
        e.cooked = m;
    else
        e.swallowed = true;
}

void Push(RawInput e) {
    e.time = user::CurrentTime();
    input().events.push_back(e);
}

} // namespace

namespace user::detail {

bool AltReleasedAlone() {
    return input().altReleasedAlone;
}

bool TakeInput(HWND filter, UINT first, UINT last, bool remove, MSG* msg) {
    auto& events = input().events;
    while (!events.empty()) {
        if (!events.front().cooked && !events.front().swallowed) {
            // Cooking sends messages (hit tests, activation, a caption box's command) whose handlers
            // may run a modal loop that takes the input after this event; the event stays out of the
            // queue while it cooks, so that loop neither cooks it again nor frees it under us.
            RawInput cooking = events.front();
            events.pop_front();
            Cook(cooking);
            if (cooking.swallowed)
                continue;
            events.push_front(cooking);
        }
        RawInput& e = events.front();
        if (e.swallowed) {
            events.pop_front();
            continue;
        }
        if (!MessageMatches(*e.cooked, filter, first, last))
            return false;
        *msg = *e.cooked;
        if (remove)
            events.pop_front();
        return true;
    }
    return false;
}

} // namespace user::detail

namespace user {

void InputMouseMove(POINT screen) {
    InputState& s = input();
    s.cursor = screen;
    // Only a move still waiting to be cooked can take the new point; a cooked one already has its
    // message and target.
    if (!s.events.empty() && s.events.back().kind == Kind::Move && !s.events.back().cooked &&
        !s.events.back().swallowed) {
        s.events.back().pt = screen; // moves coalesce, as on the platform
        return;
    }
    RawInput e;
    e.pt = screen;
    Push(e);
}

void InputMouseButton(MouseButton button, bool down, POINT screen) {
    input().cursor = screen;
    SetAsyncKeyDown(ButtonVk(button), down);
    RawInput e;
    e.kind = Kind::Button;
    e.button = button;
    e.down = down;
    e.pt = screen;
    Push(e);
}

void InputKey(UINT virtualKey, bool down) {
    // Must be read before the next line marks the key as down, or every press would look like a
    // repeat.
    bool repeat = down && AsyncKeyDown(int(virtualKey));
    SetAsyncKeyDown(int(virtualKey), down);
    RawInput e;
    e.kind = Kind::Key;
    e.down = down;
    e.repeat = repeat;
    e.pt = input().cursor;
    e.vk = virtualKey & 0xff;
    Push(e);
}

void InputKeptByWindowSystem() {
    RawInput e;
    e.kind = Kind::KeptElsewhere;
    e.pt = input().cursor;
    Push(e);
}

void InputText(const wchar_t* text) {
    // Null text queues nothing. Each wchar_t becomes its own WM_CHAR, without a key press or
    // TranslateMessage.
    for (const wchar_t* p = text; p && *p; ++p) {
        RawInput e;
        e.kind = Kind::Char;
        e.down = true;
        e.pt = input().cursor;
        e.ch = *p;
        Push(e);
    }
}

} // namespace user

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    *point = input().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // Goes through the queue like a real move, so the window under the new position gets its mouse
    // messages.
    user::InputMouseMove(POINT{x, y});
    return TRUE;
}

UINT GetDoubleClickTime() {
    return 500;
}
