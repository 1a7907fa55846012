// Clipping. The application's clip region is kept in device coordinates, as SelectClipRgn takes it;
// the rectangle calls take logical coordinates and map them first. Painting is limited to the clip
// region, the window layer's visible region and the target's bounds together.
#include "platform/gdi/raster.h"

namespace gdi {
namespace {

// What "no clip region" stands for when an operation needs one to combine with.
const RECT kEverything{-(1 << 27), -(1 << 27), 1 << 27, 1 << 27};

// A region in logical coordinates mapped to the device, rectangle by rectangle.
Region ToDeviceRegion(const DcState& s, const Region& r) {
    if (s.mapMode == MM_TEXT) {
        Region moved = r;
        moved.Offset(s.viewportOrg.x - s.windowOrg.x, s.viewportOrg.y - s.windowOrg.y);
        return moved;
    }
    Region out;
    for (const RECT& rc : r.Rects())
        out = Region::Union(out, Region(ToDeviceRect(s, rc)));
    return out;
}

int VisibleKind(Dc& dc) {
    Region r = dc.state.clip ? *dc.state.clip : Region(kEverything);
    return r.Kind();
}

int CombineClip(Dc& dc, const Region& with, int mode) {
    if (mode == RGN_COPY)
        dc.state.clip = with;
    else
        dc.state.clip = Region::Combine(dc.state.clip ? *dc.state.clip : Region(kEverything), with, mode);
    return VisibleKind(dc);
}

} // namespace

// Shared by FillRgn, PaintRgn and InvertRgn: paints a logical-coordinate region with a paint.
BOOL PaintRegion(HDC hdc, HRGN region, HBRUSH brush, int rop2, bool invert) {
    Dc* dc = FindDc(hdc);
    Region* r = RegionOfHandle(region);
    if (!dc || !r || (!invert && !FindBrush(brush)))
        return FALSE;
    Sink sink(*dc, rop2);
    Paint paint = invert ? Paint{} : BrushPaint(*dc, brush);
    sink.FillRegion(ToDeviceRegion(dc->state, *r), paint);
    return TRUE;
}

} // namespace gdi

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    return gdi::PaintRegion(hdc, region, brush, R2_COPYPEN, false);
}

BOOL PaintRgn(HDC hdc, HRGN region) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    return dc ? gdi::PaintRegion(hdc, region, dc->state.brush, dc->state.rop2, false) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN region) {
    return gdi::PaintRegion(hdc, region, nullptr, R2_NOT, true);
}

// The frame is the region less its erosion by `width` pixels across and `height` down.
BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
    gdi::Region* r = gdi::RegionOfHandle(region);
    if (!r || width < 0 || height < 0)
        return FALSE;
    gdi::Region eroded = *r;
    for (int dx = -width; dx <= width; ++dx)
        for (int dy = -height; dy <= height; ++dy) {
            if ((dx != 0 && dy != 0) || (dx == 0 && dy == 0))
                continue;
            gdi::Region moved = *r;
            moved.Offset(dx, dy);
            eroded = gdi::Region::Intersect(eroded, moved);
        }
    HRGN frame = CreateRectRgn(0, 0, 0, 0);
    *gdi::RegionOfHandle(frame) = gdi::Region::Subtract(*r, eroded);
    BOOL ok = FillRgn(hdc, frame, brush);
    DeleteObject(frame);
    return ok;
}

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    gdi::Region* r = gdi::RegionOfHandle(region);
    if (!r) {
        if (region || mode != RGN_COPY)
            return ERROR;
        dc->state.clip.reset();
        return SIMPLEREGION;
    }
    return gdi::CombineClip(*dc, *r, mode);
}

int SelectClipRgn(HDC hdc, HRGN region) {
    return ExtSelectClipRgn(hdc, region, RGN_COPY);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return ERROR;
    return gdi::CombineClip(*dc, gdi::Region(gdi::ToDeviceRect(dc->state, RECT{left, top, right, bottom})),
                            RGN_AND);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return ERROR;
    return gdi::CombineClip(*dc, gdi::Region(gdi::ToDeviceRect(dc->state, RECT{left, top, right, bottom})),
                            RGN_DIFF);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return ERROR;
    if (dc->state.clip)
        dc->state.clip->Offset(dx, dy);
    return gdi::VisibleKind(*dc);
}

// The bounding box of what may be painted, in logical coordinates.
int GetClipBox(HDC hdc, LPRECT rect) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || !rect)
        return ERROR;
    gdi::Region r = gdi::PaintableRegion(*dc);
    if (!gdi::TargetOf(*dc))
        r = gdi::Region(RECT{0, 0, 1920, 1080});
    r.Offset(-dc->origin.x, -dc->origin.y);
    const RECT& b = r.Bounds();
    POINT a = gdi::ToLogical(dc->state, POINT{b.left, b.top});
    POINT e = gdi::ToLogical(dc->state, POINT{b.right, b.bottom});
    *rect = RECT{std::min(a.x, e.x), std::min(a.y, e.y), std::max(a.x, e.x), std::max(a.y, e.y)};
    return r.Kind();
}

int GetClipRgn(HDC hdc, HRGN region) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    gdi::Region* r = gdi::RegionOfHandle(region);
    if (!dc || !r)
        return -1;
    if (!dc->state.clip)
        return 0;
    *r = *dc->state.clip;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return -1;
    POINT p = gdi::ToDevice(dc->state, POINT{x, y});
    return gdi::PaintableRegion(*dc).Contains(p.x + dc->origin.x, p.y + dc->origin.y);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || !rect)
        return FALSE;
    RECT r = gdi::ToDeviceRect(dc->state, *rect);
    OffsetRect(&r, dc->origin.x, dc->origin.y);
    return gdi::PaintableRegion(*dc).Overlaps(r);
}
