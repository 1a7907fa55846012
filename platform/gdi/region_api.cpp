// The HRGN calls over the region engine.
#include "platform/gdi/dc.h"
#include "platform/gdi/geometry.h"

#include <algorithm>
#include <cstring>

namespace gdi {

// Wraps the region engine in handle calls. The creators build a Region, which NewRegion moves into
// a RegionObject whose handle goes to the caller; the other calls turn a handle back into a
// pointer with RegionOfHandle. That pointer leads into the object itself, so a write through it
// changes the region behind the handle. A handle that isn't a region ends in a failure value.
Region* RegionOfHandle(HRGN region) {
    RegionObject* r = FindRegion(region);
    return r ? &r->region : nullptr;
}

namespace {

HRGN NewRegion(Region region) {
    auto o = std::make_unique<RegionObject>();
    o->region = std::move(region);
    return reinterpret_cast<HRGN>(AddObject(std::move(o)));
}

RECT Normalised(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

} // namespace
} // namespace gdi

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return gdi::NewRegion(gdi::Region(gdi::Normalised(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    RECT box = gdi::Normalised(left, top, right, bottom);
    // Corners as large as the box itself make the round box an ellipse.
    return gdi::NewRegion(gdi::RoundBoxRegion(box, box.right - box.left, box.bottom - box.top));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    return gdi::NewRegion(gdi::RoundBoxRegion(gdi::Normalised(left, top, right, bottom), width, height));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode) {
    if (!points || !counts || polygons <= 0 || (fillMode != ALTERNATE && fillMode != WINDING))
        return nullptr;
    // Every count is checked before PolygonSpans uses them to divide up the points.
    for (int p = 0; p < polygons; ++p)
        if (counts[p] < 2)
            return nullptr;
    return gdi::NewRegion(gdi::Region::FromSpans(gdi::PolygonSpans(points, counts, polygons, fillMode)));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    INT counts[1] = {count};
    return CreatePolyPolygonRgn(points, counts, 1, fillMode);
}

// dst must already be a region. It may be the same handle as a or b, because Combine returns a
// separate Region before the assignment replaces the old one.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    gdi::Region* d = gdi::RegionOfHandle(dst);
    gdi::Region* ra = gdi::RegionOfHandle(a);
    // RGN_COPY has no use for b, so a stands in for it and a null b doesn't fail the call.
    gdi::Region* rb = mode == RGN_COPY ? ra : gdi::RegionOfHandle(b);
    if (!d || !ra || !rb || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    *d = gdi::Region::Combine(*ra, *rb, mode);
    return d->Kind();
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    gdi::Region* r = gdi::RegionOfHandle(region);
    if (!r)
        return FALSE;
    r->SetRect(gdi::Normalised(left, top, right, bottom));
    return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
    gdi::Region* r = gdi::RegionOfHandle(region);
    if (!r)
        return ERROR;
    r->Offset(dx, dy);
    return r->Kind();
}

int GetRgnBox(HRGN region, LPRECT box) {
    gdi::Region* r = gdi::RegionOfHandle(region);
    if (!r || !box)
        return ERROR;
    *box = r->Bounds();
    return r->Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    gdi::Region* r = gdi::RegionOfHandle(region);
    return r && r->Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    gdi::Region* r = gdi::RegionOfHandle(region);
    // The corners are sorted first, because Overlaps compares edges as left < right and top <
    // bottom.
    return r && rect && r->Overlaps(gdi::Normalised(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b) {
    gdi::Region* ra = gdi::RegionOfHandle(a);
    gdi::Region* rb = gdi::RegionOfHandle(b);
    // ERROR is 0, so a bad handle reads as "not equal" to a caller that tests for TRUE or FALSE.
    if (!ra || !rb)
        return ERROR;
    return *ra == *rb;
}

// The size needed when `data` is NULL or too small; otherwise the size written.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
    gdi::Region* r = gdi::RegionOfHandle(region);
    if (!r)
        return 0;
    DWORD count = DWORD(r->Rects().size());
    // With a 32-byte header and 16-byte RECTs, three rectangles need 80 bytes.
    DWORD needed = DWORD(sizeof(RGNDATAHEADER) + count * sizeof(RECT));
    // A null data returns the size needed; a buffer that is too small gets 0 and nothing is
    // written to it.
    if (!data || size < needed)
        return data ? 0 : needed;
    data->rdh =
        RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, count, count * DWORD(sizeof(RECT)), r->Bounds()};
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (count)
        std::memcpy(data->Buffer, r->Rects().data(), count * sizeof(RECT));
    return needed;
}
