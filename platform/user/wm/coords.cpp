// Coordinates: window and client rectangles, conversions between screen and client points, and
// finding the window under a point.
#include "platform/user/wm/internal.h"

namespace user::detail {

// Works out where windows lie and which one is under a point. Each window stores its outer and
// client rectangles in its parent's client coordinates, or in screen coordinates when it has no
// parent, so conversions climb the parent chain and add client origins. The public calls resolve
// handles first, treat the desktop as the screen itself, and then use these helpers. Hit-testing
// goes the other way, from the top-level list down through the children, and can run window
// procedures as it goes.
HWND DesktopHandle() {
    return reinterpret_cast<HWND>(uintptr_t(8));
}

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

RECT LocalClientRect(const Window& w) {
    return RECT{0, 0, Width(w.client), Height(w.client)};
}

// Sums client corners up to the top-level window. A button at (10, 20) in a panel at (5, 30),
// inside a window whose client area starts at (104, 150) on screen, comes out at (119, 200).
POINT ClientOriginOnScreen(const Window& w) {
    POINT p{w.client.left, w.client.top};
    for (WindowRef parent = Find(w.parent); parent; parent = Find(parent->parent)) {
        p.x += parent->client.left;
        p.y += parent->client.top;
    }
    return p;
}

POINT WindowOriginOnScreen(const Window& w) {
    POINT p = ClientOriginOnScreen(w);
    // Both rectangles of a window share one coordinate frame, so their difference is the frame's
    // offset: with window.left 100 and client.left 104 this moves the origin 4 to the left.
    p.x += w.window.left - w.client.left;
    p.y += w.window.top - w.client.top;
    return p;
}

WindowRef RootOf(const WindowRef& w) {
    WindowRef r = w;
    while (r && r->parent) {
        WindowRef p = Find(r->parent);
        if (!p)
            break;
        r = p;
    }
    return r;
}

static POINT RootOriginOnScreen(const Window& w) {
    const Window* r = &w;
    WindowRef keep;
    while (r->parent) {
        keep = Find(r->parent);
        if (!keep)
            break;
        r = keep.get();
    }
    return POINT{r->window.left, r->window.top};
}

// Measured from the root's outer corner, not its client area. With the root at (100, 100) and this
// window at (114, 150) on screen, left and top become 14 and 50.
RECT WindowRectInRoot(const Window& w) {
    POINT s = WindowOriginOnScreen(w), r = RootOriginOnScreen(w);
    return RECT{s.x - r.x, s.y - r.y, s.x - r.x + Width(w.window), s.y - r.y + Height(w.window)};
}

RECT ClientRectInRoot(const Window& w) {
    POINT s = ClientOriginOnScreen(w), r = RootOriginOnScreen(w);
    return RECT{s.x - r.x, s.y - r.y, s.x - r.x + Width(w.client), s.y - r.y + Height(w.client)};
}

bool IsVisibleTree(const Window& w) {
    if (!(w.style & WS_VISIBLE))
        return false;
    for (WindowRef p = Find(w.parent); p; p = Find(p->parent))
        if (!(p->style & WS_VISIBLE))
            return false;
    return true;
}

std::vector<HWND>& SiblingsOf(const Window& w) {
    if (WindowRef p = Find(w.parent))
        return p->children;
    return TopLevelOrder();
}

// Right and bottom edges are outside, so two windows that touch can't both claim the pixel on the
// border.
static bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The deepest visible, enabled child of `w` under `screen`; `w` itself when none. A child that
// answers WM_NCHITTEST with HTTRANSPARENT (a group box, a static) lets the point through to the
// siblings beneath it.
static HWND DeepestChildAt(const WindowRef& w, POINT screen) {
    POINT origin = ClientOriginOnScreen(*w);
    POINT local{screen.x - origin.x, screen.y - origin.y};
    if (!Contains(LocalClientRect(*w), local))
        return w->handle;
    const std::vector<HWND> children = w->children; // a hit-test handler may change the list
    for (HWND h : children) {
        // Looked up again each time, because a handler run for an earlier sibling may have
        // destroyed this one.
        WindowRef c = Find(h);
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || !Contains(c->window, local))
            continue;
        if (Send(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT)
            continue;
        // First match wins: once a child takes the point, the siblings behind it are not tried,
        // even if nothing deeper is hit.
        return DeepestChildAt(c, screen);
    }
    return w->handle;
}

} // namespace user::detail

using namespace user::detail;

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (!rect)
        return FALSE;
    if (IsDesktop(hwnd)) {
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    *rect = LocalClientRect(*w);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    if (!rect)
        return FALSE;
    if (IsDesktop(hwnd))
        return GetClientRect(hwnd, rect);
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    POINT o = WindowOriginOnScreen(*w);
    *rect = RECT{o.x, o.y, o.x + Width(w->window), o.y + Height(w->window)};
    return TRUE;
}

static bool ClientOrigin(HWND hwnd, POINT* origin) {
    if (!hwnd || IsDesktop(hwnd)) {
        *origin = POINT{0, 0};
        return true;
    }
    WindowRef w = Lookup(hwnd);
    if (!w)
        return false;
    *origin = ClientOriginOnScreen(*w);
    return true;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    POINT o;
    if (!point || !ClientOrigin(hwnd, &o))
        return FALSE;
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    POINT o;
    if (!point || !ClientOrigin(hwnd, &o))
        return FALSE;
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a, b;
    // Zero is also the result when both origins coincide, so an error left by an earlier call is
    // cleared before it can look like a failure of this one.
    SetLastError(ERROR_SUCCESS);
    if (!ClientOrigin(from, &a) || !ClientOrigin(to, &b))
        return 0;
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(dx & 0xffff, dy & 0xffff);
}

HWND WindowFromPoint(POINT point) {
    for (HWND h : TopLevelOrder()) {
        WindowRef w = Find(h);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        RECT r;
        GetWindowRect(h, &r);
        // A disabled top-level window takes the point itself and its children aren't searched.
        // Either way the loop ends here, so a hit-test handler that changes the top-level order
        // can't disturb it.
        if (Contains(r, point))
            return (w->style & WS_DISABLED) ? h : DeepestChildAt(w, point);
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    WindowRef p = Lookup(parent);
    if (!p)
        return nullptr;
    if (!Contains(LocalClientRect(*p), point))
        return nullptr;
    for (HWND h : p->children) {
        WindowRef c = Find(h);
        if (!c || !Contains(c->window, point))
            continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        return h;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    // A throwaway window that carries only styles, so that CalcClientRect can measure the frame
    // without a real one. Only the margins matter; the 1000 by 1000 size cancels out. An inner
    // rectangle of {4, 23, 996, 996} would push left out by 4, top by 23 plus the menu height, and
    // right and bottom by 4.
    Window probe;
    probe.style = style & ~(WS_VSCROLL | WS_HSCROLL);
    probe.exStyle = exStyle;
    RECT outer{0, 0, 1000, 1000};
    RECT inner = CalcClientRect(probe, outer);
    int menuHeight = menu ? GetSystemMetrics(SM_CYMENU) : 0;
    rect->left -= inner.left - outer.left;
    rect->top -= inner.top - outer.top + menuHeight;
    rect->right += outer.right - inner.right;
    rect->bottom += outer.bottom - inner.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}
