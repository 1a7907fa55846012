// SetWindowPos and MoveWindow: WM_WINDOWPOSCHANGING (which may change the request), WM_NCCALCSIZE
// when the size or frame changes, the new rectangles, z-order and visibility, invalidation of what
// became exposed, activation, then WM_WINDOWPOSCHANGED (whose default sends WM_MOVE and WM_SIZE).
#include "platform/user/presenter.h"
#include "platform/user/wm/internal.h"

#include <algorithm>

using namespace user::detail;

namespace {

// Carries out a position request in stages: the window may edit it, the new rectangles are worked
// out and stored, and then old and new are compared to decide what to repaint. SetWindowPos drives
// the helpers and holds a reference to the record throughout. Messages and activation run handlers
// that may destroy the window, so it checks that the handle is alive before going on. Sibling
// lists run from front to back, with topmost windows kept ahead when a top-level window is raised.
// A top-level window owns a surface, which its children share.
bool IsTopmost(HWND h) {
    WindowRef w = Find(h);
    return w && (w->exStyle & WS_EX_TOPMOST);
}

// Returns true when the window's place among its siblings changed.
bool Reorder(Window& w, HWND after) {
    std::vector<HWND>& siblings = SiblingsOf(w);
    std::vector<HWND> before = siblings;
    // The window is taken out first, so the position below is counted among the others; the copy
    // made before shows whether the order really changed.
    std::erase(siblings, w.handle);
    bool topLevel = !w.parent;
    // The style bit is settled before the position is chosen, because the search below depends on
    // it.
    if (topLevel && after == HWND_TOPMOST)
        w.exStyle |= WS_EX_TOPMOST;
    if (topLevel && after == HWND_NOTOPMOST)
        w.exStyle &= ~WS_EX_TOPMOST;
    auto pos = siblings.begin();
    if (after == HWND_BOTTOM) {
        pos = siblings.end();
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        // A window that is not topmost goes in front of its equals but behind the topmost ones.
        // With A and B topmost, raising D in A, B, C, D gives A, B, D, C.
        if (topLevel && !(w.exStyle & WS_EX_TOPMOST))
            while (pos != siblings.end() && IsTopmost(*pos))
                ++pos;
    } else {
        auto it = std::find(siblings.begin(), siblings.end(), after);
        // The window lands just behind the one named. If that is not a sibling, or is the window
        // itself, it goes to the front.
        pos = it == siblings.end() ? siblings.begin() : it + 1;
    }
    siblings.insert(pos, w.handle);
    return siblings != before;
}

void ClampToTrackSize(const WindowRef& w, WINDOWPOS& wp) {
    (void)w;
    // A caller or a WM_WINDOWPOSCHANGING handler can leave a negative size, which would give an
    // inverted rectangle.
    wp.cx = std::max(wp.cx, 0);
    wp.cy = std::max(wp.cy, 0);
}

RECT RequestedRect(const Window& w, const WINDOWPOS& wp) {
    // The flags are read from the request as the handler left them, so it can cancel a move or a
    // resize.
    int x = (wp.flags & SWP_NOMOVE) ? w.window.left : wp.x;
    int y = (wp.flags & SWP_NOMOVE) ? w.window.top : wp.y;
    int cx = (wp.flags & SWP_NOSIZE) ? Width(w.window) : wp.cx;
    int cy = (wp.flags & SWP_NOSIZE) ? Height(w.window) : wp.cy;
    return RECT{x, y, x + cx, y + cy};
}

RECT NewClientRect(const WindowRef& w, WINDOWPOS& wp, const RECT& newWindow, bool recalc) {
    // With the same size and frame the client just travels with the window, and no WM_NCCALCSIZE
    // is sent.
    if (!recalc) {
        RECT c = w->client;
        OffsetRect(&c, newWindow.left - w->window.left, newWindow.top - w->window.top);
        return c;
    }
    // The handler gets the new window, old window and old client rectangles, and overwrites the
    // first with the new client rectangle.
    NCCALCSIZE_PARAMS p{{newWindow, w->window, w->client}, &wp};
    Send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    return p.rgrc[0];
}

// The part of the client area that needs painting after a size change alone: all of it for a class
// that asks for redraws in the changed direction, else only what was uncovered.
void InvalidateResized(Window& w, const RECT& oldClient, bool clientShifted) {
    UINT style = w.cls->style;
    bool widthChanged = Width(oldClient) != Width(w.client);
    bool heightChanged = Height(oldClient) != Height(w.client);
    UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME;
    // If the client moved inside the window, its old pixels no longer line up, so all of it is
    // painted whatever the class asks.
    if (clientShifted || (widthChanged && (style & CS_HREDRAW)) || (heightChanged && (style & CS_VREDRAW))) {
        InvalidateWhole(w, true);
        return;
    }
    // Both rectangles start at 0,0 because the client origin did not shift. Growing from 100 to
    // 120 wide uncovers columns 100 to 120; shrinking uncovers nothing, yet the frame is still
    // painted.
    gdi::Region uncovered = gdi::Region::Subtract(
        gdi::Region(LocalClientRect(w)), gdi::Region(RECT{0, 0, Width(oldClient), Height(oldClient)}));
    w.ncPaint = true;
    Invalidate(w, uncovered, flags);
}

void Repaint(Window& w, const RECT& oldWindow, const RECT& oldClient, bool wasVisible, bool zChanged,
             UINT flags) {
    bool visible = IsVisibleTree(w);
    bool moved = oldWindow.left != w.window.left || oldWindow.top != w.window.top;
    bool sized = Width(oldWindow) != Width(w.window) || Height(oldWindow) != Height(w.window);
    // Compares offsets within the window, so a plain move does not count as a shift.
    bool clientShifted = oldClient.left - oldWindow.left != w.client.left - w.window.left ||
                         oldClient.top - oldWindow.top != w.client.top - w.window.top;
    bool topLevel = !w.parent;
    // A child's old place shows its parent again, so that area is exposed even when the child is
    // now hidden. A top-level window has nothing behind it on its own surface.
    if (!topLevel && wasVisible && (!visible || moved || sized))
        ExposeParentArea(w, oldWindow);
    if (!visible)
        return;
    // A moved child has no pixels at its new place in the shared surface, while a moved top-level
    // window keeps its own.
    if (!wasVisible || (!topLevel && (moved || zChanged)))
        InvalidateWhole(w, true);
    else if (sized || clientShifted)
        InvalidateResized(w, oldClient, clientShifted);
    if (flags & SWP_FRAMECHANGED)
        w.ncPaint = true;
}

void FinishFlags(WINDOWPOS& wp, const RECT& oldClient, const RECT& newClient) {
    if (oldClient.left == newClient.left && oldClient.top == newClient.top)
        wp.flags |= SWP_NOCLIENTMOVE;
    if (Width(oldClient) == Width(newClient) && Height(oldClient) == Height(newClient))
        wp.flags |= SWP_NOCLIENTSIZE;
}

void UpdateActivation(const WindowRef& w, UINT flags) {
    if (w->parent)
        return;
    // The visible bit has already been cleared when hiding, so hiding an inactive window does not
    // activate it through the second branch.
    if ((flags & SWP_HIDEWINDOW) && GetActiveWindow() == w->handle)
        ActivateOtherThan(w->handle);
    else if (!(flags & SWP_NOACTIVATE) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
        Activate(w->handle, WA_ACTIVE);
}

} // namespace

namespace user::detail {

void ResizeSurface(Window& w) {
    int width = Width(w.window), height = Height(w.window);
    if (w.surface && w.surface->width == width && w.surface->height == height)
        return;
    auto next =
        std::make_unique<gdi::Surface>(width, height, gdi::PixelFromColorref(GetSysColor(COLOR_3DFACE)));
    // Keeps the overlapping pixels, since InvalidateResized may ask only for the uncovered part.
    // Going from 200 by 100 to 250 by 80 keeps 200 by 80.
    if (w.surface)
        for (int y = 0; y < std::min(height, w.surface->height); ++y)
            std::copy_n(w.surface->Row(y), std::min(width, w.surface->width), next->Row(y));
    w.surface = std::move(next);
}

} // namespace user::detail

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    // Has to be read before the style bits change below, as Repaint compares it with the new
    // state.
    bool wasVisible = IsVisibleTree(*w);
    // Showing a visible window or hiding a hidden one is dropped, so handlers and later steps see
    // only real changes.
    if ((flags & SWP_SHOWWINDOW) && (w->style & WS_VISIBLE))
        flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !(w->style & WS_VISIBLE))
        flags &= ~SWP_HIDEWINDOW;
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    // Fills in the current values, so the handler sees real numbers for parts that stay the same.
    if (flags & SWP_NOMOVE)
        wp.x = w->window.left, wp.y = w->window.top;
    if (flags & SWP_NOSIZE)
        wp.cx = Width(w->window), wp.cy = Height(w->window);
    if (!(flags & SWP_NOSENDCHANGING))
        Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!Alive(hwnd))
        return FALSE;
    ClampToTrackSize(w, wp);
    // Taken after the message, because its handler may itself have moved the window.
    RECT oldWindow = w->window, oldClient = w->client;
    RECT newWindow = RequestedRect(*w, wp);
    bool sized = Width(newWindow) != Width(oldWindow) || Height(newWindow) != Height(oldWindow);
    RECT newClient = NewClientRect(w, wp, newWindow, sized || (wp.flags & SWP_FRAMECHANGED));
    if (!Alive(hwnd))
        return FALSE;
    // Stored only now, since NewClientRect needs the old rectangles in the record.
    w->window = newWindow;
    w->client = newClient;
    bool zChanged = !(wp.flags & SWP_NOZORDER) && Reorder(*w, wp.hwndInsertAfter);
    if (wp.flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;
    // The surface must have its new size before Repaint marks areas on it.
    if (!w->parent)
        ResizeSurface(*w);
    if (!(wp.flags & SWP_NOREDRAW))
        Repaint(*w, oldWindow, oldClient, wasVisible, zChanged, wp.flags);
    UpdateActivation(w, wp.flags);
    // Activation may have destroyed the window, but the request was already applied, so this still
    // succeeds, unlike the earlier exits.
    if (!Alive(hwnd))
        return TRUE;
    // Handlers had a pointer to the request during WM_NCCALCSIZE, so the final numbers are written
    // back before the closing message.
    wp.x = newWindow.left, wp.y = newWindow.top, wp.cx = Width(newWindow), wp.cy = Height(newWindow);
    FinishFlags(wp, oldClient, newClient);
    Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    if (Alive(hwnd) && !w->parent)
        if (user::Presenter* presenter = user::GetPresenter())
            presenter->TopLevelChanged(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    // Activation is not suppressed, so a visible, enabled top-level window also becomes active; a
    // child only changes its order.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
