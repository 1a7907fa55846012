// Pixel conventions shared by every raster primitive of this layer:
//  - A line from MoveToEx to LineTo covers its start pixel and stops before its end pixel, so that
//    consecutive segments of a polyline or polygon outline never paint a pixel twice (R2_XORPEN and
//    R2_NOT figures are restored exactly by drawing them again).
//  - Rectangles are half-open: FillRect(l, t, r, b) paints [l, r) x [t, b).
//  - Rectangle, RoundRect and Ellipse keep the whole figure, pen included, inside [l, r) x [t, b):
//    the pen (of any width w) takes the outermost w pixels of the shape and the brush fills the
//    rest. Rectangle(0, 0, 4, 3) with a 1-pixel pen frames exactly the pixels FrameRect would.
//  - Polygons fill the pixels whose centres are inside (ALTERNATE: odd crossings; WINDING: non-zero
//    winding number), then the pen strokes the closed outline along the vertices.
//  - Every figure is painted once through one Sink, which applies clip and raster operation.
#pragma once

#include "platform/gdi/geometry.h"
#include "platform/gdi/sink.h"

namespace gdi {

// Strokes a path in device coordinates with the DC's pen: thin pens pixel by pixel (with dash
// styles), wide pens as one region so that overlapping joints are painted once.
void StrokePath(Dc& dc, Sink& sink, const std::vector<POINT>& points, bool closed);
// Pen width in device pixels (0 and 1 both mean a thin pen).
int PenWidth(Dc& dc);
// Fills a region given in device coordinates with the brush and then frames it with the pen's
// outline region: the common end of Rectangle, RoundRect and Ellipse.
void PaintShape(Dc& dc, const Region& shape, const Region& outline);

} // namespace gdi
