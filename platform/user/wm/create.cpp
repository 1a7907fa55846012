// CreateWindowExW, with the platform's message order: WM_GETMINMAXINFO (top-level), WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY to the parent, then ShowWindow for
// WS_VISIBLE. A window whose WM_NCCREATE fails or whose WM_CREATE returns -1 is destroyed again and
// NULL returned.
#include "platform/user/presenter.h"
#include "platform/user/wm/internal.h"

using namespace user::detail;

namespace {

// Builds a window step by step and sends the messages that let its procedure take part. The parent
// is resolved and defaults are filled in first, then a record is linked into its sibling list, and
// only then do messages flow. Handlers may destroy the window while it is being built, so liveness
// is checked again at several points before the work goes on. The caller gets the handle, or null
// once creation has failed or the window has gone.
struct Placement {
    int x, y, cx, cy;
};

void PlaceDefault(Placement& p, DWORD style, bool child) {
    static int cascade = 0;
    bool overlapped = !child && !(style & WS_POPUP);
    // CW_USEDEFAULT in x decides y as well. Overlapped windows step 26 pixels each time and start
    // over after ten: 24, 50, up to 258, then 24 again.
    if (p.x == CW_USEDEFAULT) {
        if (overlapped) {
            p.x = 24 + (cascade % 10) * 26;
            p.y = 24 + (cascade % 10) * 26;
            ++cascade;
        } else {
            p.x = p.y = 0;
        }
    }
    // Width decides height too: on a 1920 by 1080 screen the default is 1440 by 810. Negative
    // sizes are raised to zero below.
    if (p.cx == CW_USEDEFAULT) {
        p.cx = overlapped ? GetSystemMetrics(SM_CXSCREEN) * 3 / 4 : 0;
        p.cy = overlapped ? GetSystemMetrics(SM_CYSCREEN) * 3 / 4 : 0;
    }
    p.cx = std::max(p.cx, 0);
    p.cy = std::max(p.cy, 0);
}

void ApplyMinMax(const WindowRef& w, Placement& p) {
    MINMAXINFO mmi{};
    int cxScreen = GetSystemMetrics(SM_CXSCREEN), cyScreen = GetSystemMetrics(SM_CYSCREEN);
    mmi.ptMaxSize = POINT{cxScreen, cyScreen};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if ((w->style & WS_THICKFRAME) || !(w->style & WS_POPUP)) {
        // std::clamp needs its upper bound to be no smaller than the lower. If a handler returns
        // minimum 112 and maximum 50, the bound becomes 112 and the width with it.
        p.cx =
            std::clamp<int>(p.cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        p.cy =
            std::clamp<int>(p.cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    }
}

DWORD NormaliseStyle(DWORD style, bool child) {
    if (!child && !(style & WS_POPUP))
        style |= WS_CAPTION | WS_CLIPSIBLINGS; // overlapped windows always have a caption
    // Held back so the window doesn't count as visible until ShowWindow runs near the end of
    // creation.
    return style & ~WS_VISIBLE;
}

DWORD NormaliseExStyle(DWORD exStyle, DWORD style) {
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & (WS_DLGFRAME | WS_THICKFRAME)))
        exStyle |= WS_EX_WINDOWEDGE;
    return exStyle;
}

WindowRef Allocate(const std::shared_ptr<WindowClass>& cls, DWORD exStyle, DWORD style, HWND parent,
                   HWND owner, HMENU menu, HINSTANCE instance) {
    WindowRef w = AllocateWindow();
    if (!w)
        return nullptr;
    bool child = IsChildStyle(style);
    w->cls = cls;
    w->proc = cls->proc;
    w->style = NormaliseStyle(style, child);
    w->exStyle = NormaliseExStyle(exStyle, style);
    w->id = reinterpret_cast<LONG_PTR>(menu);
    w->instance = instance;
    w->parent = child ? parent : nullptr;
    w->owner = child ? nullptr : owner;
    w->extra.assign(size_t(cls->windowExtraBytes), 0);
    cls->liveWindows++;
    // Relies on ResolveParent having checked the parent just before, with no messages sent in
    // between.
    if (child)
        Find(parent)->children.push_back(w->handle); // new children go to the bottom: tab order
    else
        TopLevelOrder().insert(TopLevelOrder().begin(), w->handle);
    return w;
}

// Creation failed after the record existed: only WM_NCDESTROY was due, or nothing at all.
HWND Abandon(const WindowRef& w, bool sendNcDestroy) {
    if (sendNcDestroy && Alive(w->handle))
        Send(w, WM_NCDESTROY, 0, 0);
    // Asked again because the WM_NCDESTROY handler may have removed the window, and the count and
    // list must not be adjusted twice.
    if (Alive(w->handle)) {
        std::erase(SiblingsOf(*w), w->handle);
        w->cls->liveWindows--;
        ReleaseHandle(w->handle);
    }
    return nullptr;
}

void SendSizeAndMove(const WindowRef& w) {
    Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(w->client), Height(w->client)));
    if (Alive(w->handle))
        Send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
}

void NotifyParentOfCreate(const WindowRef& w) {
    if (!(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY))
        return;
    WPARAM wp = MAKEWPARAM(WM_CREATE, WORD(w->id));
    // Climbs while each ancestor is itself a child that allows notifications. For a button in a
    // panel in a main window, the panel is told first, then the main window, where the climb
    // stops.
    for (WindowRef p = Find(w->parent); p; p = Find(p->parent)) {
        Send(p, WM_PARENTNOTIFY, wp, reinterpret_cast<LPARAM>(w->handle));
        if (!(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY))
            break;
    }
}

bool ResolveParent(DWORD style, HWND* parent, HWND* owner) {
    if (IsDesktop(*parent))
        *parent = nullptr;
    if (IsChildStyle(style)) {
        if (!*parent || !Lookup(*parent)) {
            SetLastError(*parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
            return false;
        }
        *owner = nullptr;
        return true;
    }
    *owner = nullptr;
    // An owner is a top-level window, so naming a button as parent makes the window at the top of
    // its chain the owner.
    if (*parent) {
        WindowRef p = Lookup(*parent);
        if (!p)
            return false;
        *owner = RootOf(p)->handle;
    }
    return true;
}

} // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    auto cls = FindClass(className, instance);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    HWND owner = nullptr;
    if (!ResolveParent(style, &parent, &owner))
        return nullptr;
    bool child = IsChildStyle(style);
    Placement p{x, y, width, height};
    PlaceDefault(p, style, child);
    WindowRef w = Allocate(cls, exStyle, style, parent, owner, menu, instance);
    if (!w)
        return nullptr;
    HWND hwnd = w->handle;
    if (!child)
        ApplyMinMax(w, p);
    if (!Alive(hwnd))
        return nullptr;
    w->window = w->client = RECT{p.x, p.y, p.x + p.cx, p.y + p.cy};
    if (!child)
        ResizeSurface(*w);

    CREATESTRUCTW cs{param, instance, menu,        parent,     p.cy,      p.cx,
                     p.y,   p.x,      LONG(style), windowName, className, exStyle};
    // WM_CREATE hasn't been sent at this point, so failure ends with WM_NCDESTROY through Abandon
    // and not with DestroyWindow. Abandon copes with a window that is already gone.
    if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !Alive(hwnd))
        return Abandon(w, true);
    w->created = true;
    RECT rc = w->window;
    Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    if (!Alive(hwnd))
        return nullptr;
    w->client = rc;
    if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!Alive(hwnd))
        return nullptr;
    SendSizeAndMove(w);
    NotifyParentOfCreate(w);
    // Tests the caller's style, since the window's own had WS_VISIBLE removed.
    if (Alive(hwnd) && (style & WS_VISIBLE))
        ShowWindow(hwnd, SW_SHOW);
    if (!Alive(hwnd))
        return nullptr;
    // Told last, after any ShowWindow, and only about top-level windows; there may be no
    // presenter.
    if (!child)
        if (user::Presenter* presenter = user::GetPresenter())
            presenter->TopLevelChanged(hwnd);
    return hwnd;
}
