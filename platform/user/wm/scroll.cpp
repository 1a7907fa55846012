// ScrollWindowEx: moves the pixels of the scrolled area that are visible both before and after,
// moves the part of the update region inside the area along with them, and reports (or
// invalidates) what was uncovered or had no visible source.
#include "platform/user/wm/internal.h"

using namespace user::detail;

namespace {

// Scrolls part of a client area by copying pixels inside the root window's surface, then works out
// what must be painted again. ScrollWindowEx keeps its regions in client coordinates and adds the
// client origin only to touch the surface. Destinations with a visible source are copied, and the
// rest of the scrolled area counts as uncovered. MovePixels reads from a copy of the surface, so
// overlapping source and destination do not smear, and skips pixels outside it. Older damage,
// child windows and new damage are handled after the copy, in that order.
void MovePixels(gdi::Surface& surface, const gdi::Region& dest, POINT originInRoot, int dx, int dy) {
    if (dest.IsEmpty())
        return;
    gdi::Surface before = surface;
    for (const RECT& r : dest.Rects())
        for (int y = r.top; y < r.bottom; ++y) {
            int sy = y - dy + originInRoot.y, ty = y + originInRoot.y;
            if (ty < 0 || ty >= surface.height || sy < 0 || sy >= surface.height)
                continue;
            for (int x = r.left; x < r.right; ++x) {
                int sx = x - dx + originInRoot.x, tx = x + originInRoot.x;
                if (tx >= 0 && tx < surface.width && sx >= 0 && sx < surface.width)
                    surface.Row(ty)[tx] = before.Row(sy)[sx];
            }
        }
}

void ScrollUpdateRegion(Window& w, const gdi::Region& area, int dx, int dy) {
    // Damage moves with the pixels it describes, and what leaves the area is dropped. With rows 0
    // to 100 scrolled by dy = -15, damage on rows 10 to 20 becomes rows 0 to 5.
    gdi::Region inside = gdi::Region::Intersect(w.update, area);
    inside.Offset(dx, dy);
    w.update =
        gdi::Region::Union(gdi::Region::Subtract(w.update, area), gdi::Region::Intersect(inside, area));
}

void ScrollChildren(Window& w, const RECT* scroll, int dx, int dy) {
    // Works on a copy of the list, because SetWindowPos sends messages whose handlers may create,
    // destroy or reorder children.
    for (HWND h : std::vector<HWND>(w.children)) {
        WindowRef c = Find(h);
        RECT overlap;
        // Without a scroll rectangle every living child moves; with one, only those that touch it.
        if (!c || (scroll && !IntersectRect(&overlap, scroll, &c->window)))
            continue;
        SetWindowPos(h, nullptr, c->window.left + dx, c->window.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // The move above ran without redraw, so the child is invalidated here at its new place, if
        // its handlers left it alive.
        if (WindowRef moved = Find(h))
            InvalidateWhole(*moved, true);
    }
}

// Children under the scrolled area keep their place, so their pixels were scrolled away.
void RepaintChildrenUnder(Window& w, const RECT& area) {
    for (HWND h : w.children) {
        WindowRef c = Find(h);
        RECT overlap;
        if (c && (c->style & WS_VISIBLE) && IntersectRect(&overlap, &area, &c->window))
            InvalidateWhole(*c, true);
    }
}

} // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   LPRECT updateRect, UINT flags) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return ERROR;
    // A scroll or clip rectangle wholly outside the client leaves an empty area, and then nothing
    // is copied or uncovered.
    RECT client = LocalClientRect(*w), area = client, clipRect = client;
    if (scroll)
        IntersectRect(&area, scroll, &client);
    if (clip)
        IntersectRect(&clipRect, clip, &client);
    RECT c = ClientRectInRoot(*w);
    gdi::Region visible = VisibleRegion(*w, true, (w->style & WS_CLIPCHILDREN) != 0, false);
    visible.Offset(-c.left, -c.top);
    gdi::Region bounded = gdi::Region::Intersect(gdi::Region(area), gdi::Region(clipRect));
    gdi::Region source = gdi::Region::Intersect(bounded, visible);
    // With client rows 0 to 100 all visible and dy = -10, the shifted region is -10 to 90, moved
    // becomes 0 to 90 and rows 90 to 100 are uncovered.
    gdi::Region moved = source;
    moved.Offset(dx, dy);
    moved = gdi::Region::Intersect(moved, source); // destinations whose source pixel was visible
    WindowRef root = RootOf(w);
    if (root->surface)
        MovePixels(*root->surface, moved, POINT{c.left, c.top}, dx, dy);
    // Subtracted from the bounded area, not from the visible source, so covered parts are reported
    // too.
    gdi::Region uncovered = gdi::Region::Subtract(bounded, moved);
    // Must come before the new damage is added, or the uncovered strip would be shifted as well.
    ScrollUpdateRegion(*w, bounded, dx, dy);
    if (flags & SW_SCROLLCHILDREN)
        ScrollChildren(*w, scroll, dx, dy);
    else
        RepaintChildrenUnder(*w, area);
    // Without SW_INVALIDATE the caller has to paint from the region or rectangle it gets back.
    if (flags & SW_INVALIDATE)
        Invalidate(*w, uncovered, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0));
    RECT changed = moved.Bounds();
    OffsetRect(&changed, c.left, c.top);
    ReportSurfaceChange(*root, changed);
    if (gdi::Region* out = update ? gdi::RegionOfHandle(update) : nullptr)
        *out = uncovered;
    if (updateRect)
        *updateRect = uncovered.Bounds();
    return uncovered.Kind();
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    // Children move along only when the whole client area is scrolled.
    UINT flags = (scroll ? 0 : SW_SCROLLCHILDREN) | SW_INVALIDATE | SW_ERASE;
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}
