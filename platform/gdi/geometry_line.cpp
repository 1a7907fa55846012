// Lines (thin ones are walked by ForEachLinePixel in geometry.h). A thin line steps one pixel along its major
// axis per step, from its start to just before its end (the end point is excluded, so polylines join without
// doubling a pixel). The minor coordinate at step k is the exact value rounded to nearest, a tie going to the
// smaller coordinate:
//     minor = minor0 + ceil((2 k dMinor - dMajor) / (2 dMajor)).
// Every octant uses the same rule. A wide pen (width > 1) strokes the segment between the pixel
// centres of its ends as a rectangle of the pen's width with round caps of the same diameter.
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/geometry.h"

#include <cmath>
#include <cstdlib>

namespace gdi {

Region WideLineRegion(POINT from, POINT to, int width) {
    double r = width / 2.0;
    PointF a{from.x + 0.5, from.y + 0.5}, b{to.x + 0.5, to.y + 0.5};
    Region caps = Region::FromSpans(EllipseSpans(a.x, a.y, r, r));
    caps = Region::Union(caps, Region::FromSpans(EllipseSpans(b.x, b.y, r, r)));
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len == 0)
        return caps;
    double nx = -dy / len * r, ny = dx / len * r;
    std::vector<PointF> side{
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    return Region::Union(caps, Region::FromSpans(PolygonSpansF(side, ALTERNATE)));
}

} // namespace gdi
