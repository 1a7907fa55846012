// Window device contexts. A window DC paints into its top-level window's surface: its origin is the
// window's client (or window) origin there, and its visible region is the part of the window not
// hidden by its ancestors' edges, by siblings above it when it has WS_CLIPSIBLINGS, and by its own
// children when it has WS_CLIPCHILDREN. Every DC handed out is recorded, so releasing one twice is
// refused, and the presenter hears which part of the surface may have changed when it is released.
#include "platform/user/presenter.h"
#include "platform/user/testing.h"
#include "platform/user/wm/internal.h"

#include <map>

using namespace user::detail;

namespace {

// The record keeps handles rather than references, so a DC does not keep its window alive;
// ReleaseDC looks the root up again.
struct DcRecord {
    HWND hwnd;
    HWND root;
    // Bounding box of the visible region in the root's coordinates, fixed when the DC is made.
    // ReleaseDC reports this rectangle even if the window has moved since.
    RECT boundsInRoot;
    HRGN ownedClip;             // a region given to GetDCEx, which the DC owns
    gdi::DcPicture handedOut{}; // the DC as painting code received it, checked by EndPaint
};

std::map<HDC, DcRecord>& records() {
    static std::map<HDC, DcRecord> r;
    return r;
}

// Relies on SiblingsOf listing windows from front to back: the walk stops at w, so only those
// ahead of it count. The result is in root coordinates, like the region it is subtracted from.
gdi::Region SiblingsAbove(const Window& w) {
    gdi::Region covered;
    for (HWND h : SiblingsOf(w)) {
        if (h == w.handle)
            break;
        WindowRef s = Find(h);
        if (s && (s->style & WS_VISIBLE))
            covered = gdi::Region::Union(covered, gdi::Region(WindowRectInRoot(*s)));
    }
    return covered;
}

gdi::Region Children(const Window& w) {
    gdi::Region covered;
    for (HWND h : w.children) {
        WindowRef c = Find(h);
        if (c && (c->style & WS_VISIBLE))
            covered = gdi::Region::Union(covered, gdi::Region(WindowRectInRoot(*c)));
    }
    return covered;
}

gdi::Surface& ScreenSurface() {
    static gdi::Surface s(1, 1);
    return s;
}

// Takes over ownedClip in either case: the record keeps it, or it is deleted at once when no DC
// was made.
HDC Register(HDC dc, HWND hwnd, HWND root, const RECT& bounds, HRGN ownedClip) {
    if (dc)
        records()[dc] = DcRecord{hwnd, root, bounds, ownedClip, gdi::PictureOfDc(dc)};
    else if (ownedClip)
        DeleteObject(ownedClip);
    return dc;
}

// The visible region is empty, and the empty bounds make ReportSurfaceChange return early when
// this DC is released.
HDC ScreenDC() {
    gdi::Region nothing;
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    HDC dc = gdi::CreateSurfaceDC(&ScreenSurface(), POINT{0, 0}, empty);
    DeleteObject(empty);
    return Register(dc, nullptr, nullptr, RECT{0, 0, 0, 0}, nullptr);
}

} // namespace

namespace user::detail {

// Works in root coordinates. It starts from the window's own rectangle and climbs to the top
// level, at each step removing what lies above and cutting to the parent's client area.
gdi::Region VisibleRegion(const Window& w, bool clientArea, bool clipChildren, bool clipSiblings) {
    if (!IsVisibleTree(w))
        return gdi::Region();
    gdi::Region rgn(clientArea ? ClientRectInRoot(w) : WindowRectInRoot(w));
    const Window* cur = &w;
    // Holds the parent that cur points into; without it the raw pointer could outlive its window
    // object during the climb.
    WindowRef keep;
    while (cur->parent) {
        // The clipSiblings argument adds to the style for w only. Ancestors follow their own
        // WS_CLIPSIBLINGS.
        if ((cur->style & WS_CLIPSIBLINGS) || (cur == &w && clipSiblings))
            rgn = gdi::Region::Subtract(rgn, SiblingsAbove(*cur));
        keep = Find(cur->parent);
        if (!keep)
            break;
        rgn = gdi::Region::Intersect(rgn, gdi::Region(ClientRectInRoot(*keep)));
        cur = keep.get();
    }
    rgn = gdi::Region::Intersect(rgn, gdi::Region(WindowRectInRoot(*cur)));
    if (clipChildren)
        rgn = gdi::Region::Subtract(rgn, Children(w));
    return rgn;
}

// The limit is in root coordinates and can only narrow the region. The finished region is moved so
// that the window's or client's corner is (0, 0), the origin painting code expects.
HDC MakeWindowDC(const WindowRef& w, bool windowArea, const gdi::Region* limitInRoot, bool clipChildren) {
    WindowRef root = RootOf(w);
    // The surface is made on demand, the first time a DC is needed for this top-level window.
    if (!root->surface)
        ResizeSurface(*root);
    gdi::Region vis = VisibleRegion(*w, !windowArea, clipChildren, false);
    // This replaces the region computed above, so neither visibility nor children narrow it;
    // limitInRoot still does.
    if (windowArea && !w->parent)
        vis = gdi::Region(WindowRectInRoot(*w)); // the frame of a top-level window is always its own
    if (limitInRoot)
        vis = gdi::Region::Intersect(vis, *limitInRoot);
    RECT frame = windowArea ? WindowRectInRoot(*w) : ClientRectInRoot(*w);
    POINT origin{frame.left, frame.top};
    // The bounds must be read before the Offset, since the record wants root coordinates. With a
    // client origin of (4, 23), a region from (4, 23) to (104, 73) is recorded as such, while the
    // DC gets (0, 0) to (100, 50).
    RECT bounds = vis.Bounds();
    vis.Offset(-origin.x, -origin.y);
    HRGN h = CreateRectRgn(0, 0, 0, 0);
    *gdi::RegionOfHandle(h) = vis;
    HDC dc = gdi::CreateSurfaceDC(root->surface.get(), origin, h);
    DeleteObject(h);
    return Register(dc, w->handle, root->handle, bounds, nullptr);
}

void ReportSurfaceChange(const Window& root, const RECT& rect) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (user::Presenter* presenter = user::GetPresenter())
        presenter->SurfaceUpdated(root.handle, rect);
}

// Used when a window is freed. Unlike ReleaseDC it reports no surface change.
void ReleaseDCsOf(HWND hwnd) {
    auto& r = records();
    for (auto it = r.begin(); it != r.end();) {
        if (it->second.hwnd == hwnd) {
            if (it->second.ownedClip)
                DeleteObject(it->second.ownedClip);
            DeleteDC(it->first);
            it = r.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace user::detail

namespace user {
// Screen DCs are recorded too and count here.
size_t LiveWindowDCCount() {
    return records().size();
}
} // namespace user

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    if (!hwnd || IsDesktop(hwnd)) {
        // With either of these flags the caller has given the region away. A screen DC does not
        // use it, so it is deleted here.
        if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)))
            DeleteObject(clip);
        return ScreenDC();
    }
    WindowRef w = Lookup(hwnd);
    if (!w)
        return nullptr;
    WindowRef target = w;
    if ((flags & DCX_PARENTCLIP) && w->parent)
        target = Find(w->parent);
    bool windowArea = (flags & DCX_WINDOW) != 0;
    // WS_CLIPCHILDREN counts only for a client DC; a window DC leaves children out only when the
    // flag asks for it.
    bool clipChildren = (flags & DCX_CLIPCHILDREN) || (!windowArea && (w->style & WS_CLIPCHILDREN));
    gdi::Region limit =
        VisibleRegion(*target, !windowArea, clipChildren && target == w, (flags & DCX_CLIPSIBLINGS));
    if (!w->parent && windowArea)
        limit = gdi::Region(WindowRectInRoot(*w));
    RECT rootOnScreen;
    // The clip region arrives in screen coordinates and is shifted into the root's: with the root
    // at (100, 50), a clip corner at (130, 70) becomes (30, 20).
    GetWindowRect(RootOf(w)->handle, &rootOnScreen);
    if (gdi::Region* r = clip ? gdi::RegionOfHandle(clip) : nullptr) {
        gdi::Region inRoot = *r;
        inRoot.Offset(-rootOnScreen.left, -rootOnScreen.top);
        if (flags & DCX_INTERSECTRGN)
            limit = gdi::Region::Intersect(limit, inRoot);
        if (flags & DCX_EXCLUDERGN)
            limit = gdi::Region::Subtract(limit, inRoot);
    }
    // The update region is kept in client coordinates, so it is moved by the client origin before
    // it meets the limit.
    if (flags & DCX_INTERSECTUPDATE) {
        gdi::Region update = w->update;
        RECT c = ClientRectInRoot(*w);
        update.Offset(c.left, c.top);
        limit = gdi::Region::Intersect(limit, update);
    }
    // MakeWindowDC works out its own visible region without DCX_CLIPSIBLINGS, so the effect of
    // that flag reaches the DC through the limit.
    HDC dc = MakeWindowDC(w, windowArea, &limit, clipChildren);
    // From here on the record owns the region, and ReleaseDC or ReleaseDCsOf deletes it.
    if (dc && clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)))
        records()[dc].ownedClip = clip;
    return dc;
}

HDC GetDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_CACHE);
}

HDC GetWindowDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE);
}

// The window argument is ignored; the record says where the DC belongs. It is copied first because
// erasing it invalidates the iterator.
int ReleaseDC(HWND, HDC dc) {
    auto& r = records();
    auto it = r.find(dc);
    if (it == r.end()) {
        SetLastError(ERROR_DC_NOT_FOUND);
        return 0;
    }
    DcRecord rec = it->second;
    r.erase(it);
    DeleteDC(dc);
    if (rec.ownedClip)
        DeleteObject(rec.ownedClip);
    if (WindowRef root = Find(rec.root))
        ReportSurfaceChange(*root, rec.boundsInRoot);
    return 1;
}

// Gives null for a screen DC as well as for an unknown one.
HWND WindowFromDC(HDC dc) {
    auto it = records().find(dc);
    return it == records().end() ? nullptr : it->second.hwnd;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    WindowRef w = Lookup(hwnd);
    if (!w || !ps)
        return nullptr;
    *ps = PAINTSTRUCT{};
    // The flag is cleared before sending, so a nested BeginPaint does not send WM_NCPAINT again.
    // The handler may destroy the window, hence the check after it.
    if (w->ncPaint) {
        w->ncPaint = false;
        Send(w, WM_NCPAINT, 1, 0);
        if (!Alive(hwnd))
            return nullptr;
    }
    gdi::Region update = gdi::Region::Intersect(w->update, gdi::Region(LocalClientRect(*w)));
    bool erase = w->erase;
    // The update state is cleared before WM_ERASEBKGND is sent and before the caller paints, so
    // anything invalidated meanwhile is kept for the next paint.
    w->update.Clear();
    w->erase = w->internalPaint = false;
    RECT c = ClientRectInRoot(*w);
    gdi::Region limit = update;
    limit.Offset(c.left, c.top);
    HDC dc = MakeWindowDC(w, false, &limit, (w->style & WS_CLIPCHILDREN) != 0);
    ps->hdc = dc;
    // Taken from update, not limit, because callers expect client coordinates.
    ps->rcPaint = update.Bounds();
    // A zero answer means nobody erased the background, and fErase then leaves that to the caller.
    if (dc && erase)
        ps->fErase = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps)
        return FALSE;
#ifdef DOD_CHECKED
    // The comparison has to come before ReleaseDC, which erases the record and deletes the DC.
    auto it = records().find(ps->hdc);
    if (it != records().end())
        CheckDcRestored(ps->hdc, it->second.handedOut, hwnd, "WM_PAINT (BeginPaint to EndPaint)");
#endif
    return ReleaseDC(hwnd, ps->hdc) != 0;
}
