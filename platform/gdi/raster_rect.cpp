// Rectangles: FillRect, FrameRect, InvertRect, Rectangle and PatBlt (conventions in raster.h).
#include "platform/gdi/raster.h"
#include "platform/gdi/rop.h"
#include "platform/kernel/saturate.h"

namespace gdi {

// A brush argument may also be a system colour index plus one, as window classes use them.
HBRUSH ResolveBrush(HBRUSH brush) {
    // Values 1 to COLOR_MENUBAR + 1 are read as an index plus one, so 1 means index 0. NULL passes
    // through unchanged, as does a real handle.
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    if (v >= 1 && v <= COLOR_MENUBAR + 1)
        return GetSysColorBrush(int(v - 1));
    return brush;
}

void PaintShape(Dc& dc, const Region& shape, const Region& outline) {
    Sink sink(dc, dc.state.rop2);
    if (!sink.Ready())
        return;
    // The outline is cut out of the shape first, so no pixel receives both brush and pen. Under
    // R2_XORPEN a pixel painted twice would show a mix of the two.
    sink.FillRegion(Region::Subtract(shape, outline), BrushPaint(dc, dc.state.brush));
    sink.FillRegion(outline, PenPaint(dc));
}

namespace {

bool FillDeviceRect(Dc& dc, const RECT& rect, HBRUSH brush, int rop2) {
    Paint paint = BrushPaint(dc, ResolveBrush(brush));
    Sink sink(dc, rop2);
    // Cutting to the visible bounds first keeps a huge rectangle from looping over rows that
    // cannot be painted.
    const RECT r = sink.Visible(rect);
    for (int y = r.top; y < r.bottom; ++y)
        sink.FillSpan(y, r.left, r.right, paint);
    return true;
}

RECT Normalised(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

} // namespace
} // namespace gdi

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || !rect || !gdi::FindBrush(gdi::ResolveBrush(brush)))
        return 0;
    return gdi::FillDeviceRect(*dc, gdi::ToDeviceRect(dc->state, *rect), brush, R2_COPYPEN);
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || !rect || !gdi::FindBrush(gdi::ResolveBrush(brush)))
        return 0;
    // Emptiness is judged on the logical rectangle, before mapping can swap its edges; an empty
    // one succeeds without painting.
    if (rect->right <= rect->left || rect->bottom <= rect->top)
        return 1;
    RECT r = gdi::ToDeviceRect(dc->state, *rect);
    // The frame is one device pixel thick whatever the mapping scale, since the inset is applied
    // after conversion. A 4 x 3 rectangle loses its 2 x 1 inside and leaves 10 pixels.
    gdi::Region frame = gdi::Region::Subtract(
        gdi::Region(r), gdi::Region(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}));
    gdi::Sink sink(*dc, R2_COPYPEN);
    sink.FillRegion(frame, gdi::BrushPaint(*dc, gdi::ResolveBrush(brush)));
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || !rect)
        return FALSE;
    gdi::Paint white; // R2_NOT ignores the paint
    // Inverting the same rectangle twice restores its colours.
    gdi::Sink sink(*dc, R2_NOT);
    RECT r = sink.Visible(gdi::ToDeviceRect(dc->state, *rect));
    for (int y = r.top; y < r.bottom; ++y)
        sink.FillSpan(y, r.left, r.right, white);
    return TRUE;
}

// With a NULL pen the platform fills one pixel less to the right and bottom, as if the invisible
// pen still took its place there.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return FALSE;
    RECT box = gdi::ToDeviceRect(dc->state, gdi::Normalised(left, top, right, bottom));
    gdi::Paint pen = gdi::PenPaint(*dc);
    if (pen.none) {
        box.right -= 1;
        box.bottom -= 1;
    }
    gdi::Region shape(box);
    // With no pen the width is 0, so inner equals the shape and the outline is empty. A visible
    // pen takes at least one pixel.
    int w = pen.none ? 0 : std::max(1, gdi::PenWidth(*dc));
    // For a box of 10 x 8 at (0, 0) and w = 2, inner is [2, 8) x [2, 6); the ring around it goes
    // to the pen and inner to the brush.
    gdi::Region inner(RECT{box.left + w, box.top + w, box.right - w, box.bottom - w});
    gdi::PaintShape(*dc, shape, gdi::Region::Subtract(shape, inner));
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    uint8_t table = gdi::Rop3Table(rop);
    // There is no source bitmap here, so an operation whose result depends on one is refused.
    if (!dc || gdi::Rop3UsesSource(table))
        return FALSE;
    // The far corner is summed in 64 bits to avoid int overflow. A negative size extends the other
    // way: x = 10 with width -4 covers [6, 10).
    RECT r = gdi::ToDeviceRect(dc->state, gdi::Normalised(x, y, SaturateInt((long long)x + width),
                                                          SaturateInt((long long)y + height)));
    // PATCOPY, for example, has table 0xF0, which becomes 12 + 1 = 13, R2_COPYPEN.
    return gdi::FillDeviceRect(*dc, r, dc->state.brush, gdi::Rop2FromRop3(table)) ? TRUE : FALSE;
}
