// Caption dragging and the close box press. The platform runs these as modal loops inside
// DefWindowProc; here they are a small state machine fed by the mouse input, so a test that queues
// a press, moves and a release drives them without a nested loop that would wait for input forever.
#include "platform/user/wm/internal.h"
#include "platform/user/wm/nonclient.h"

using namespace user::detail;

namespace {

struct Tracking {
    HWND hwnd = nullptr;
    LRESULT hit = HTNOWHERE;
    POINT start{0, 0};
    RECT startRect{0, 0, 0, 0}; // window rectangle in its parent's coordinates
    bool closePressed = false;
};

Tracking& tracking() {
    static Tracking t;
    return t;
}

bool OverCloseBox(const Window& w, POINT screen) {
    RECT wr;
    GetWindowRect(w.handle, &wr);
    RECT box = CloseBoxRect(w);
    OffsetRect(&box, wr.left, wr.top);
    return PtInRect(&box, screen);
}

void TrackMove(Tracking& t, const WindowRef& w, POINT screen, bool buttonUp) {
    RECT r = t.startRect;
    OffsetRect(&r, screen.x - t.start.x, screen.y - t.start.y);
    Send(w, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    if (Alive(t.hwnd))
        SetWindowPos(t.hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (buttonUp) {
        HWND h = std::exchange(t.hwnd, nullptr);
        SendIfAlive(h, WM_EXITSIZEMOVE, 0, 0);
    }
}

void TrackClose(Tracking& t, const WindowRef& w, POINT screen, bool buttonUp) {
    bool inside = OverCloseBox(*w, screen);
    if (buttonUp) {
        HWND h = std::exchange(t.hwnd, nullptr);
        SetClosePressed(h, false);
        if (inside)
            SendIfAlive(h, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(screen.x, screen.y));
    } else if (inside != t.closePressed) {
        SetClosePressed(t.hwnd, inside);
    }
}

} // namespace

namespace user::detail {

void StartCaptionTracking(HWND hwnd, LRESULT hit, POINT screen) {
    WindowRef w = Find(hwnd);
    if (!w || (hit != HTCAPTION && hit != HTCLOSE))
        return;
    Tracking& t = tracking();
    t = Tracking{hwnd, hit, screen, w->window, false};
    if (hit == HTCAPTION)
        Send(w, WM_ENTERSIZEMOVE, 0, 0);
    else
        SetClosePressed(hwnd, true);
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
    if (t.hit == HTCAPTION)
        TrackMove(t, w, screen, buttonUp);
    else
        TrackClose(t, w, screen, buttonUp);
}

bool IsClosePressed(HWND hwnd) {
    return tracking().closePressed && tracking().hwnd == hwnd;
}

void SetClosePressed(HWND hwnd, bool pressed) {
    tracking().closePressed = pressed;
    if (WindowRef w = Find(hwnd))
        PaintFrame(w);
}

} // namespace user::detail
