// ShowWindow and the visibility queries. Showing a window sends WM_SHOWWINDOW and then positions it
// with SWP_SHOWWINDOW; a top-level window is activated unless the command says otherwise.
#include "platform/user/wm/internal.h"
#include "platform/user/wm/nonclient.h"

using namespace user::detail;

namespace {

constexpr int kIconicWidth = 160;

bool ActivatesOnShow(int cmd) {
    return cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE && cmd != SW_MINIMIZE &&
           cmd != SW_FORCEMINIMIZE;
}

void Hide(const WindowRef& w) {
    HWND hwnd = w->handle;
    Send(w, WM_SHOWWINDOW, FALSE, 0);
    if (Alive(hwnd))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Place(const WindowRef& w, const RECT& r) {
    SetWindowPos(w->handle, nullptr, r.left, r.top, Width(r), Height(r),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

RECT ScreenRect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// A minimized top-level window keeps only its caption, at the bottom left of the screen, where it is
// restored from (a window manager, where one runs, iconifies the real window as well).
RECT IconicRect(const Window& w) {
    FrameLayout f = LayoutFrame(w, kIconicWidth);
    int height = 2 * f.border + f.caption, bottom = GetSystemMetrics(SM_CYSCREEN);
    return RECT{0, bottom - height, kIconicWidth, bottom};
}

// The normal rectangle is kept while the window is maximized or minimized, to come back to.
void KeepRestoreRect(const WindowRef& w) {
    if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE)))
        w->restore = w->window;
}

void Maximize(const WindowRef& w) {
    if ((w->style & WS_MAXIMIZE) && !(w->style & WS_MINIMIZE))
        return;
    KeepRestoreRect(w);
    w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
    Place(w, ScreenRect());
}

void Minimize(const WindowRef& w) {
    if (w->style & WS_MINIMIZE)
        return;
    KeepRestoreRect(w);
    w->style |= WS_MINIMIZE;
    if (!w->parent)
        Place(w, IconicRect(*w));
}

// From minimized back to what the window was before (maximized or normal); from maximized to normal.
void Restore(const WindowRef& w) {
    if (w->style & WS_MINIMIZE) {
        w->style &= ~WS_MINIMIZE;
        if (!w->parent)
            Place(w, (w->style & WS_MAXIMIZE) ? ScreenRect() : w->restore);
        return;
    }
    if (!(w->style & WS_MAXIMIZE))
        return;
    w->style &= ~WS_MAXIMIZE;
    Place(w, w->restore);
}

void ApplyState(const WindowRef& w, int cmd) {
    switch (cmd) {
    case SW_SHOWMAXIMIZED:
        Maximize(w);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        Restore(w);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        Minimize(w);
        break;
    }
}

} // namespace

BOOL ShowWindow(HWND hwnd, int cmd) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (cmd == SW_HIDE) {
        if (wasVisible)
            Hide(w);
        return wasVisible;
    }
    if (!wasVisible)
        Send(w, WM_SHOWWINDOW, TRUE, 0);
    if (!Alive(hwnd))
        return wasVisible;
    bool wasMinimized = (w->style & WS_MINIMIZE) != 0;
    ApplyState(w, cmd);
    UINT flags = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
    if (w->parent || !ActivatesOnShow(cmd))
        flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (Alive(hwnd))
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    if (Alive(hwnd) && (w->style & WS_MINIMIZE))
        ActivateOtherThanMinimized(hwnd);
    // A window that kept the activation while minimized takes its focus back as it is restored.
    if (Alive(hwnd) && wasMinimized && !(w->style & WS_MINIMIZE) && !w->parent && GetActiveWindow() == hwnd &&
        !GetFocus())
        Send(w, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    WindowRef w = Find(hwnd);
    return w && IsVisibleTree(*w);
}

BOOL IsIconic(HWND hwnd) {
    WindowRef w = Find(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
    WindowRef w = Find(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}
