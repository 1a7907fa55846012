// Geometry walkers: figures turned into pixel spans or regions in device coordinates, for the sink
// (drawing) and for the region constructors alike.
#pragma once

#include "platform/gdi/region.h"

#include <vector>

namespace gdi {

struct PointF {
    double x, y;
};

using Spans = std::vector<Region::Span>;

// Pixels whose centres lie inside the polygons under the fill rule (ALTERNATE or WINDING). Integer
// vertices are scanned exactly, so a rectangle-shaped polygon covers the same pixels as the rectangle.
Spans PolygonSpans(const POINT* points, const int* counts, int polygons, int fillMode);
// The same for real vertices (strokes of wide pens).
Spans PolygonSpansF(const std::vector<PointF>& points, int fillMode);
// Pixels whose centres lie strictly inside the ellipse with centre (cx, cy) and radii rx, ry.
Spans EllipseSpans(double cx, double cy, double rx, double ry);
// A box with rounded corners of size (cornerWidth, cornerHeight); the full box size gives an ellipse.
Region RoundBoxRegion(const RECT& box, int cornerWidth, int cornerHeight);
// The outline of a filled shape that is `width` pixels thick inside it.
Region InnerOutline(const Region& shape, const RECT& box, int cornerWidth, int cornerHeight, int width);

// Calls fn(POINT) for each pixel of a thin line in order, end point excluded (rule in geometry_line.cpp).
template <class F> void ForEachLinePixel(POINT from, POINT to, F fn);
// A line of a wide pen: its two sides and round caps, as a region.
Region WideLineRegion(POINT from, POINT to, int width);

namespace detail {
// The quotient and remainder of n / d rounded down (d > 0), so the remainder is in [0, d).
struct FloorDivision {
    long long quotient, remainder;
};
inline FloorDivision FloorDiv(long long n, long long d) {
    long long q = n / d, r = n % d;
    if (r < 0)
        --q, r += d;
    return FloorDivision{q, r};
}
} // namespace detail

// The numerator 2 k dMinor - dMajor grows by 2 dMinor per step; its quotient and remainder by the
// denominator 2 dMajor are carried from step to step instead of dividing at every pixel.
template <class F> void ForEachLinePixel(POINT from, POINT to, F fn) {
    long long dx = (long long)to.x - from.x, dy = (long long)to.y - from.y;
    bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    long long steps = major < 0 ? -major : major, denominator = 2 * steps;
    if (steps == 0)
        return;
    int step = major < 0 ? -1 : 1;
    detail::FloorDivision at = detail::FloorDiv(-steps, denominator),
                          increment = detail::FloorDiv(2 * minor, denominator);
    for (long long k = 0; k < steps; ++k) {
        long long m = at.quotient + (at.remainder != 0 ? 1 : 0); // the ceiling
        long long a = k * step;
        fn(xMajor ? POINT{LONG(from.x + a), LONG(from.y + m)} : POINT{LONG(from.x + m), LONG(from.y + a)});
        at.quotient += increment.quotient;
        at.remainder += increment.remainder;
        if (at.remainder >= denominator)
            ++at.quotient, at.remainder -= denominator;
    }
}

} // namespace gdi
