// Caption dragging, border sizing and the caption buttons' press. The platform runs these as modal
// loops inside DefWindowProc; here they are a small state machine fed by the mouse input, so a test
// that queues a press, moves and a release drives them without a nested loop that would wait for
// input forever. The window menu's Move and Size run the same machine from the keyboard: each arrow
// moves a pointer of its own by a step, Enter keeps the result, Escape puts the window back and a
// click ends it where it is. Sizing starts with no edge; the first arrow chooses the edge it points
// to, and an arrow across it adds the corner.
#include "platform/user/wm/internal.h"
#include "platform/user/wm/nonclient.h"

using namespace user::detail;

namespace {

struct Tracking {
    HWND hwnd = nullptr;
    LRESULT hit = HTNOWHERE;
    POINT start{0, 0};
    RECT startRect{0, 0, 0, 0}; // window rectangle in its parent's coordinates
    int button = -1;            // the caption button being pressed: 0 close, 1 maximize, 2 minimize
    bool pressed = false;       // the pointer is over that button
    MINMAXINFO limits{};        // while sizing
    bool keyboard = false;      // moved by the arrow keys
    POINT pointer{0, 0};        // the keyboard's pointer
};

constexpr int kKeyStep = 8; // pixels an arrow key moves a window or an edge

Tracking& tracking() {
    static Tracking t;
    return t;
}

int ButtonOfHit(LRESULT hit) {
    return hit == HTCLOSE ? 0 : hit == HTMAXBUTTON ? 1 : hit == HTMINBUTTON ? 2 : -1;
}

bool IsSizingEdge(LRESULT hit) {
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

bool OverButton(const Window& w, int button, POINT screen) {
    RECT wr;
    GetWindowRect(w.handle, &wr);
    RECT box = CaptionButtonRect(w, button);
    OffsetRect(&box, wr.left, wr.top);
    return PtInRect(&box, screen);
}

// The command a caption button gives when released over it; the box that shows the restore face
// restores.
WPARAM ButtonCommand(const Window& w, int button) {
    bool minimized = (w.style & WS_MINIMIZE) != 0, maximized = (w.style & WS_MAXIMIZE) != 0;
    if (button == 0)
        return SC_CLOSE;
    if (button == 1)
        return maximized && !minimized ? SC_RESTORE : SC_MAXIMIZE;
    return minimized ? SC_RESTORE : SC_MINIMIZE;
}

void EndTracking(Tracking& t) {
    HWND h = std::exchange(t.hwnd, nullptr);
    SendIfAlive(h, WM_EXITSIZEMOVE, 0, 0);
}

void TrackMove(Tracking& t, const WindowRef& w, POINT screen, bool buttonUp) {
    RECT r = t.startRect;
    OffsetRect(&r, screen.x - t.start.x, screen.y - t.start.y);
    Send(w, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    if (Alive(t.hwnd))
        SetWindowPos(t.hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (buttonUp)
        EndTracking(t);
}

// Moves the edges the hit names by the pointer's travel; an edge stops where the window would get
// smaller or larger than its limits allow, and the opposite edge stays where it is.
RECT SizedRect(const Tracking& t, POINT screen) {
    RECT r = t.startRect;
    int dx = screen.x - t.start.x, dy = screen.y - t.start.y;
    LRESULT h = t.hit;
    bool left = h == HTLEFT || h == HTTOPLEFT || h == HTBOTTOMLEFT;
    bool right = h == HTRIGHT || h == HTTOPRIGHT || h == HTBOTTOMRIGHT;
    bool top = h == HTTOP || h == HTTOPLEFT || h == HTTOPRIGHT;
    bool bottom = h == HTBOTTOM || h == HTBOTTOMLEFT || h == HTBOTTOMRIGHT;
    const MINMAXINFO& m = t.limits;
    auto clampWidth = [&](int cx) { return std::clamp<int>(cx, m.ptMinTrackSize.x, m.ptMaxTrackSize.x); };
    auto clampHeight = [&](int cy) { return std::clamp<int>(cy, m.ptMinTrackSize.y, m.ptMaxTrackSize.y); };
    if (left)
        r.left = r.right - clampWidth(Width(r) - dx);
    if (right)
        r.right = r.left + clampWidth(Width(r) + dx);
    if (top)
        r.top = r.bottom - clampHeight(Height(r) - dy);
    if (bottom)
        r.bottom = r.top + clampHeight(Height(r) + dy);
    return r;
}

void TrackSize(Tracking& t, const WindowRef& w, POINT screen, bool buttonUp) {
    RECT r = SizedRect(t, screen);
    Send(w, WM_SIZING, WPARAM(t.hit - HTLEFT + WMSZ_LEFT), reinterpret_cast<LPARAM>(&r));
    if (Alive(t.hwnd))
        SetWindowPos(t.hwnd, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
    if (buttonUp)
        EndTracking(t);
}

void TrackButton(Tracking& t, const WindowRef& w, POINT screen, bool buttonUp) {
    bool inside = OverButton(*w, t.button, screen);
    if (buttonUp) {
        HWND h = std::exchange(t.hwnd, nullptr);
        t.pressed = false;
        PaintFrame(w);
        if (inside && Alive(h))
            Send(w, WM_SYSCOMMAND, ButtonCommand(*w, t.button), MAKELPARAM(screen.x, screen.y));
    } else if (inside != t.pressed) {
        t.pressed = inside;
        PaintFrame(w);
    }
}

MINMAXINFO TrackLimits(const WindowRef& w) {
    MINMAXINFO m{};
    m.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    m.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    m.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m));
    m.ptMaxTrackSize.x = std::max(m.ptMaxTrackSize.x, m.ptMinTrackSize.x);
    m.ptMaxTrackSize.y = std::max(m.ptMaxTrackSize.y, m.ptMinTrackSize.y);
    return m;
}

// The edge (or corner) an arrow chooses while no edge, or one edge across it, is chosen.
LRESULT EdgeFor(LRESULT hit, UINT vk) {
    bool horizontal = vk == VK_LEFT || vk == VK_RIGHT;
    LRESULT edge = vk == VK_LEFT ? HTLEFT : vk == VK_RIGHT ? HTRIGHT : vk == VK_UP ? HTTOP : HTBOTTOM;
    if (hit == HTNOWHERE)
        return edge;
    if (horizontal && (hit == HTTOP || hit == HTBOTTOM))
        return hit == HTTOP ? (edge == HTLEFT ? HTTOPLEFT : HTTOPRIGHT)
                            : (edge == HTLEFT ? HTBOTTOMLEFT : HTBOTTOMRIGHT);
    if (!horizontal && (hit == HTLEFT || hit == HTRIGHT))
        return hit == HTLEFT ? (edge == HTTOP ? HTTOPLEFT : HTBOTTOMLEFT)
                             : (edge == HTTOP ? HTTOPRIGHT : HTBOTTOMRIGHT);
    return hit;
}

void StepPointer(Tracking& t, const WindowRef& w, UINT vk) {
    if (t.hit != HTCAPTION)
        t.hit = EdgeFor(t.hit, vk);
    t.pointer.x += vk == VK_LEFT ? -kKeyStep : vk == VK_RIGHT ? kKeyStep : 0;
    t.pointer.y += vk == VK_UP ? -kKeyStep : vk == VK_DOWN ? kKeyStep : 0;
    if (t.hit == HTCAPTION)
        TrackMove(t, w, t.pointer, false);
    else
        TrackSize(t, w, t.pointer, false);
}

} // namespace

namespace user::detail {

void StartKeyboardTracking(HWND hwnd, bool size) {
    WindowRef w = Find(hwnd);
    if (!w || w->parent)
        return;
    Tracking& t = tracking();
    t = Tracking{hwnd,       size ? HTNOWHERE : HTCAPTION, POINT{0, 0}, w->window, -1, false, {}, true,
                 POINT{0, 0}};
    if (size)
        t.limits = TrackLimits(w);
    Send(w, WM_ENTERSIZEMOVE, 0, 0);
}

bool KeyboardTrackingActive() {
    return TrackingActive() && tracking().keyboard;
}

void TrackKey(UINT vk) {
    Tracking& t = tracking();
    WindowRef w = Find(t.hwnd);
    if (!w || !t.keyboard) {
        t.hwnd = nullptr;
        return;
    }
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return StepPointer(t, w, vk);
    case VK_ESCAPE: {
        const RECT& r = t.startRect;
        SetWindowPos(t.hwnd, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
        return EndTracking(t);
    }
    case VK_RETURN:
        return EndTracking(t);
    }
}

void StartCaptionTracking(HWND hwnd, LRESULT hit, POINT screen) {
    WindowRef w = Find(hwnd);
    int button = ButtonOfHit(hit);
    if (!w || (hit != HTCAPTION && button < 0 && !IsSizingEdge(hit)))
        return;
    Tracking& t = tracking();
    t = Tracking{hwnd, hit, screen, w->window, button, button >= 0, {}, false, screen};
    if (button >= 0)
        return PaintFrame(w);
    if (IsSizingEdge(hit))
        t.limits = TrackLimits(w);
    if (Alive(hwnd))
        Send(w, WM_ENTERSIZEMOVE, 0, 0);
}

bool TrackingActive() {
    Tracking& t = tracking();
    if (t.hwnd && !Alive(t.hwnd))
        t.hwnd = nullptr;
    return t.hwnd != nullptr;
}

void TrackMouse(POINT screen, bool buttonUp) {
    Tracking& t = tracking();
    WindowRef w = Find(t.hwnd);
    if (!w) {
        t.hwnd = nullptr;
        return;
    }
    if (t.keyboard) { // the mouse leaves the window where the keys put it
        if (buttonUp)
            EndTracking(t);
        return;
    }
    if (t.hit == HTCAPTION)
        TrackMove(t, w, screen, buttonUp);
    else if (IsSizingEdge(t.hit))
        TrackSize(t, w, screen, buttonUp);
    else
        TrackButton(t, w, screen, buttonUp);
}

int PressedCaptionButton(HWND hwnd) {
    const Tracking& t = tracking();
    return t.hwnd == hwnd && t.pressed ? t.button : -1;
}

} // namespace user::detail
