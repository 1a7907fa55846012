// Ellipses and rounded rectangles (conventions in raster.h and geometry_ellipse.cpp).
#include "platform/gdi/raster.h"

#include <algorithm>

namespace {

// Draws ellipses and rounded rectangles through one routine, since an ellipse is a round box whose
// corners are as wide and high as the box. The corners are sorted, mapped to device space, turned
// into a shape region and an outline region of the pen's width, and handed to PaintShape.
BOOL DrawRoundBox(HDC hdc, RECT logical, int cornerWidth, int cornerHeight, bool ellipse) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return FALSE;
    RECT n{std::min(logical.left, logical.right), std::min(logical.top, logical.bottom),
           std::max(logical.left, logical.right), std::max(logical.top, logical.bottom)};
    RECT box = gdi::ToDeviceRect(dc->state, n);
    int cw = ellipse ? box.right - box.left : gdi::ToDeviceWidth(dc->state, cornerWidth);
    // Measuring between two mapped points cancels the origin, and abs keeps the height positive
    // when the y axis is flipped.
    int ch = ellipse ? box.bottom - box.top
                     : std::abs(gdi::ToDevice(dc->state, POINT{0, cornerHeight}).y -
                                gdi::ToDevice(dc->state, POINT{0, 0}).y);
    gdi::Region shape = gdi::RoundBoxRegion(box, cw, ch);
    gdi::Paint pen = gdi::PenPaint(*dc);
    int w = pen.none ? 0 : std::max(1, gdi::PenWidth(*dc));
    gdi::PaintShape(*dc, shape, gdi::InnerOutline(shape, box, cw, ch, w));
    return TRUE;
}

} // namespace

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return DrawRoundBox(hdc, RECT{left, top, right, bottom}, 0, 0, true);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    return DrawRoundBox(hdc, RECT{left, top, right, bottom}, width, height, false);
}
