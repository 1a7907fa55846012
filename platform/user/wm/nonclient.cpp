// The non-client layout of a window: border by style (thick frame 4, dialog frame 3, plain border 1),
// caption, the menu bar (through the menu hooks), client edges and scroll bars. WM_NCCALCSIZE,
// WM_NCHITTEST and the frame painter all read it from here.
#include "platform/user/wm/nonclient.h"
#include "platform/user/hooks.h"
#include "platform/user/wm/internal.h"

using namespace user::detail;

namespace {

// Works out the frame parts of a window from its style bits each time they are asked for, with no
// stored layout. LayoutFrame gives the thicknesses, and the caption, button, menu and client
// rectangles and HitTestFrame are built from it, so painting and hit testing agree. The menu bar's
// height, painting, tracking and cleanup go through one shared set of hooks that SetMenuBarHooks
// replaces as a whole; a hook that is not set is skipped. The rectangle helpers for parts work
// from the window's own corner, while HitTestFrame takes a screen point and converts it.
user::MenuBarHooks& menuHooks() {
    static user::MenuBarHooks h;
    return h;
}

// Right and bottom are outside, so two rectangles that touch do not both claim a point and an
// empty one contains nothing.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

LRESULT SizingEdge(const RECT& wr, POINT p, int border) {
    // A corner reaches one caption height along both edges, though the pointer must still be
    // within the border. With border 4, corner 19 and the window at 0,0, the point (10, 2) gives
    // HTTOPLEFT and (30, 2) gives HTTOP.
    int corner = GetSystemMetrics(SM_CYCAPTION);
    bool left = p.x < wr.left + border, right = p.x >= wr.right - border;
    bool top = p.y < wr.top + border, bottom = p.y >= wr.bottom - border;
    bool nearLeft = p.x < wr.left + corner, nearRight = p.x >= wr.right - corner;
    bool nearTop = p.y < wr.top + corner, nearBottom = p.y >= wr.bottom - corner;
    // Corners come before plain edges, because a point in a corner also satisfies one of the edge
    // tests below.
    if ((top && nearLeft) || (left && nearTop))
        return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop))
        return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom))
        return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom))
        return HTBOTTOMRIGHT;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    if (top)
        return HTTOP;
    if (bottom)
        return HTBOTTOM;
    // HTNOWHERE is zero, which lets HitTestFrame use the result as a condition and go on to the
    // caption.
    return HTNOWHERE;
}

} // namespace

namespace user {
void SetMenuBarHooks(MenuBarHooks hooks) {
    menuHooks() = std::move(hooks);
}
} // namespace user

namespace user::detail {

// The width is a parameter because CalcClientRect lays out a proposed window whose width may
// differ from the recorded one, and the menu hook needs that width to give its height.
FrameLayout LayoutFrame(const Window& w, int windowWidth) {
    FrameLayout f;
    // The first match wins. WS_CAPTION contains the WS_DLGFRAME bit, so a captioned window without
    // a thick frame gets the dialog frame.
    if (w.style & WS_THICKFRAME)
        f.border = GetSystemMetrics(SM_CXFRAME), f.kind = FrameKind::Thick;
    else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME))
        f.border = GetSystemMetrics(SM_CXDLGFRAME), f.kind = FrameKind::Dialog;
    else if (w.style & WS_BORDER)
        f.border = GetSystemMetrics(SM_CXBORDER), f.kind = FrameKind::Thin;
    // WS_CAPTION is two bits, so the whole mask is compared; a border or dialog frame alone gives
    // no caption.
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        f.caption = GetSystemMetrics((w.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    // Child windows are left out because their id is a control id, not a menu.
    if (!(w.style & (WS_CHILD | WS_MINIMIZE)) && w.id && w.handle && menuHooks().height)
        f.menu = std::max(0, menuHooks().height(w.handle, windowWidth));
    f.edge = (w.exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0;
    f.edge += (w.exStyle & WS_EX_STATICEDGE) ? GetSystemMetrics(SM_CXBORDER) : 0;
    f.vscroll = (w.style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    f.hscroll = (w.style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    return f;
}

RECT CaptionRect(const Window& w) {
    FrameLayout f = LayoutFrame(w, Width(w.window));
    if (!f.caption)
        return RECT{0, 0, 0, 0};
    // The last caption row is the line under the bar and is left out. With border 4, caption 19
    // and width 200 this is {4, 4, 196, 22}.
    return RECT{f.border, f.border, Width(w.window) - f.border, f.border + f.caption - 1};
}

RECT CaptionButtonRect(const Window& w, int index) {
    RECT bar = CaptionRect(w);
    if (bar.right <= bar.left || !(w.style & WS_SYSMENU))
        return RECT{0, 0, 0, 0};
    bool small = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
    int height = Height(bar) - 4, width = small ? height + 2 : height + 2;
    bool hasBoxes = !small && (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // Either box style gives both boxes a rectangle; a tool window has the close box alone.
    if (index > 0 && !hasBoxes)
        return RECT{0, 0, 0, 0};
    int right = bar.right - 2;
    // Boxes are placed from the right, with a gap of 2 after the close box and none between the
    // other two. For a bar ending at 196 and width 16, close spans 178 to 194, maximize 160 to 176
    // and minimize 144 to 160.
    if (index >= 1)
        right -= width + 2;
    if (index >= 2)
        right -= width;
    return RECT{right - width, bar.top + 2, right, bar.top + 2 + height};
}

RECT CloseBoxRect(const Window& w) {
    return CaptionButtonRect(w, 0);
}

RECT MenuBarRect(const Window& w) {
    FrameLayout f = LayoutFrame(w, Width(w.window));
    int top = f.border + f.caption;
    return RECT{f.border, top, Width(w.window) - f.border, top + f.menu};
}

void PaintMenuBar(HWND hwnd, HDC dc, const RECT& bar) {
    if (menuHooks().paint && bar.bottom > bar.top)
        menuHooks().paint(hwnd, dc, bar);
}

bool TrackMenuBar(HWND hwnd, POINT screen, wchar_t key, bool keyboard) {
    return menuHooks().track && menuHooks().track(hwnd, screen, key, keyboard);
}

void ForgetMenuBar(HWND hwnd) {
    if (menuHooks().destroyed)
        menuHooks().destroyed(hwnd);
}

// The result stays in the coordinates of the rectangle passed in. A 200 by 100 window at 0,0 with
// border 4, caption 19, edge 2 and a 16 wide vertical bar gives {6, 25, 178, 94}.
RECT CalcClientRect(const Window& w, const RECT& window) {
    FrameLayout f = LayoutFrame(w, Width(window));
    RECT r = window;
    InflateRect(&r, -f.border, -f.border);
    r.top += f.caption + f.menu;
    InflateRect(&r, -f.edge, -f.edge);
    r.right -= f.vscroll;
    r.bottom -= f.hscroll;
    // A window smaller than its frame gets an empty client area instead of an inverted one.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

LRESULT HitTestFrame(const Window& w, POINT screen) {
    RECT wr;
    GetWindowRect(w.handle, &wr);
    if (!Contains(wr, screen))
        return HTNOWHERE;
    POINT c = ClientOriginOnScreen(w);
    RECT client{c.x, c.y, c.x + Width(w.client), c.y + Height(w.client)};
    if (Contains(client, screen))
        return HTCLIENT;
    FrameLayout f = LayoutFrame(w, Width(wr));
    // A maximized window has no sizing edges, so its thick border ends as HTBORDER.
    if (f.kind == FrameKind::Thick && !(w.style & WS_MAXIMIZE))
        if (LRESULT edge = SizingEdge(wr, screen, f.border))
            return edge;
    POINT local{screen.x - wr.left, screen.y - wr.top};
    if (Contains(CaptionRect(w), local)) {
        if (Contains(CaptionButtonRect(w, 0), local))
            return HTCLOSE;
        if (Contains(CaptionButtonRect(w, 1), local))
            return HTMAXBUTTON;
        if (Contains(CaptionButtonRect(w, 2), local))
            return HTMINBUTTON;
        return HTCAPTION;
    }
    if (Contains(MenuBarRect(w), local))
        return HTMENU;
    // The scroll bars lie just outside the client's right and bottom, where CalcClientRect took
    // their space. The square where both bars meet belongs to neither.
    RECT clientLocal{client.left - wr.left, client.top - wr.top, client.right - wr.left,
                     client.bottom - wr.top};
    if (f.vscroll && local.x >= clientLocal.right && local.x < clientLocal.right + f.vscroll &&
        local.y >= clientLocal.top && local.y < clientLocal.bottom)
        return HTVSCROLL;
    if (f.hscroll && local.y >= clientLocal.bottom && local.y < clientLocal.bottom + f.hscroll &&
        local.x >= clientLocal.left && local.x < clientLocal.right)
        return HTHSCROLL;
    // What is left is a border that does not size, the client edge, the line under the caption or
    // the scroll bar corner.
    return HTBORDER;
}

} // namespace user::detail
