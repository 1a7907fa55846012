// Update regions. Each window keeps the invalid part of its client area, whether the background
// needs erasing, and whether its frame needs painting. Invalidation reaches child windows under the
// area unless the parent clips its children (or the caller says otherwise); hidden windows keep
// nothing, because showing a window invalidates it whole.
#include "platform/user/wm/internal.h"

using namespace user::detail;

namespace {

// RDW_ALLCHILDREN outranks both RDW_NOCHILDREN and the parent's WS_CLIPCHILDREN.
bool RecurseIntoChildren(const Window& w, UINT flags) {
    if (flags & RDW_ALLCHILDREN)
        return true;
    return !(flags & RDW_NOCHILDREN) && !(w.style & WS_CLIPCHILDREN);
}

// `area` is in the window's client coordinates. Validation runs after invalidation, so it wins
// where both flags are given.
void ApplyFlags(Window& w, const gdi::Region& area, UINT flags) {
    if (flags & RDW_INVALIDATE) {
        w.update = gdi::Region::Union(w.update, area);
        if ((flags & RDW_ERASE) && !area.IsEmpty())
            w.erase = true;
        if (flags & RDW_FRAME)
            w.ncPaint = true;
    }
    if (flags & RDW_VALIDATE) {
        w.update = gdi::Region::Subtract(w.update, area);
        // A pending erase is dropped only once nothing is left invalid; validating part of the
        // region keeps it.
        if (w.update.IsEmpty())
            w.erase = false;
        if (flags & RDW_NOFRAME)
            w.ncPaint = false;
    }
    if (flags & RDW_NOERASE)
        w.erase = false;
    if (flags & RDW_INTERNALPAINT)
        w.internalPaint = true;
    if (flags & RDW_NOINTERNALPAINT)
        w.internalPaint = false;
}

void SendNcPaint(const WindowRef& w) {
    // Cleared before the send, so a frame repaint requested by the handler is not lost.
    w->ncPaint = false;
    Send(w, WM_NCPAINT, 1, 0);
}

// Depth-first search for a window to paint, parent before children. A hidden window rules out its
// whole subtree. It can send WM_NCPAINT on the way, so handlers may run during the search.
HWND Search(const WindowRef& w, HWND filter, bool inFilter) {
    if (!(w->style & WS_VISIBLE))
        return nullptr;
    // Once the filter window is reached, all its descendants count as inside; a null filter admits
    // every window.
    inFilter = inFilter || !filter || w->handle == filter;
    if (inFilter && w->ncPaint && w->update.IsEmpty() && !w->internalPaint)
        SendNcPaint(w); // a frame-only repaint needs no WM_PAINT
    // The WM_NCPAINT handler may have destroyed the window.
    if (!Alive(w->handle))
        return nullptr;
    if (inFilter && NeedsPaint(*w))
        return w->handle;
    std::vector<HWND> children = w->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) // bottom sibling first
        if (WindowRef c = Find(*it))
            if (HWND h = Search(c, filter, inFilter))
                return h;
    return nullptr;
}

} // namespace

namespace user::detail {

void Invalidate(Window& w, const gdi::Region& area, UINT flags) {
    if (!IsVisibleTree(w))
        return;
    gdi::Region clipped = gdi::Region::Intersect(area, gdi::Region(LocalClientRect(w)));
    ApplyFlags(w, clipped, flags);
    if (!RecurseIntoChildren(w, flags))
        return;
    for (HWND h : std::vector<HWND>(w.children)) {
        WindowRef c = Find(h);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        // The child's window rectangle is already in this window's client coordinates, so the two
        // can be intersected directly.
        gdi::Region under = gdi::Region::Intersect(area, gdi::Region(c->window));
        if (under.IsEmpty())
            continue;
        // Only a child whose window and client rectangles differ has a frame to repaint.
        if ((flags & RDW_INVALIDATE) && !EqualRect(&c->window, &c->client))
            c->ncPaint = true;
        // Moves the area to the child's client origin. With child window (20,20,80,80), client
        // (22,40,78,78) and a larger area, the overlap becomes (-2,-20,58,40), which the recursive
        // call clips to (0,0,56,38).
        under.Offset(-c->client.left, -c->client.top);
        // RDW_FRAME is dropped because the overlap test above has already decided about the
        // child's frame.
        Invalidate(*c, under, flags & ~RDW_FRAME);
    }
}

void InvalidateWhole(Window& w, bool erase) {
    if (!IsVisibleTree(w))
        return;
    w.ncPaint = true;
    Invalidate(w, gdi::Region(LocalClientRect(w)),
               RDW_INVALIDATE | RDW_ALLCHILDREN | (erase ? RDW_ERASE : 0));
    // Invalidate flags frames only for visible children that have one; here each direct child is
    // flagged regardless.
    for (HWND h : w.children)
        if (WindowRef c = Find(h))
            c->ncPaint = true;
}

bool NeedsPaint(const Window& w) {
    return !w.update.IsEmpty() || w.ncPaint || w.internalPaint;
}

HWND FindWindowToPaint(HWND filter) {
    // A copy, since Search may run handlers that change the z-order. The walk goes from the bottom
    // window up.
    std::vector<HWND> tops = TopLevelOrder();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (WindowRef w = Find(*it))
            if (HWND h = Search(w, filter, false))
                return h;
    return nullptr;
}

// The rectangle is in the parent's client coordinates. RDW_ALLCHILDREN lets it reach siblings even
// if the parent clips its children. A top-level window has no parent, so nothing happens.
void ExposeParentArea(const Window& child, const RECT& oldWindowRect) {
    WindowRef parent = Find(child.parent);
    if (parent)
        Invalidate(*parent, gdi::Region(oldWindowRect), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace user::detail

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
    // Without a window, every top-level window is redrawn whole, and `rect` and `rgn` are ignored.
    if (!hwnd || IsDesktop(hwnd)) {
        for (HWND h : std::vector<HWND>(TopLevelOrder()))
            RedrawWindow(h, nullptr, nullptr, flags);
        return TRUE;
    }
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    gdi::Region area(LocalClientRect(*w));
    // A region takes precedence over a rectangle; with neither, the whole client area is used. A
    // bad region handle fails before any state changes.
    if (rgn) {
        gdi::Region* r = gdi::RegionOfHandle(rgn);
        if (!r)
            return FALSE;
        area = *r;
    } else if (rect) {
        area = gdi::Region(*rect);
    }
    Invalidate(*w, area, flags);
    // Either flag runs the full UpdateWindow, so RDW_ERASENOW sends WM_PAINT as well.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr,
                        RDW_INVALIDATE | (erase ? RDW_ERASE : 0) | (hwnd ? 0 : RDW_FRAME));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
    return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE);
}

BOOL UpdateWindow(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    // Searches afresh each round, because a paint handler may invalidate, validate or destroy
    // other windows. The filter also takes in the descendants of `hwnd`.
    while (HWND h = FindWindowToPaint(hwnd)) {
        WindowRef target = Find(h);
        Send(target, WM_PAINT, 0, 0);
        if (Alive(h) && NeedsPaint(*target))
            break; // a handler that does not validate would repaint forever
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    // Clips again, since the client area may have shrunk after the region was recorded.
    gdi::Region r = gdi::Region::Intersect(w->update, gdi::Region(LocalClientRect(*w)));
    if (rect)
        *rect = r.Bounds();
    if (erase && w->erase && !r.IsEmpty()) {
        // Cleared before the send, so a nested query from the handler does not erase twice and a
        // new request made there survives.
        w->erase = false;
        if (HDC dc = GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_INTERSECTUPDATE)) {
            Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseDC(hwnd, dc);
        }
    }
    return !r.IsEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    WindowRef w = Lookup(hwnd);
    gdi::Region* out = gdi::RegionOfHandle(rgn);
    if (!w || !out)
        return ERROR;
    // Called for its erase step alone. It comes before the region is copied, because the erase
    // handler may change the update region.
    GetUpdateRect(hwnd, nullptr, erase);
    *out = gdi::Region::Intersect(w->update, gdi::Region(LocalClientRect(*w)));
    return out->Kind();
}
