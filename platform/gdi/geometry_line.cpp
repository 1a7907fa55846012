// Lines. A thin line steps one pixel along its major axis per step, from its start to just before its
// end (the end point is excluded, so polylines join without doubling a pixel). The minor coordinate at
// step k is the exact value rounded to nearest, a tie going to the smaller coordinate:
//     minor = minor0 + ceil((2 k dMinor - dMajor) / (2 dMajor)).
// Every octant uses the same rule. A wide pen (width > 1) strokes the segment between the pixel
// centres of its ends as a rectangle of the pen's width with round caps of the same diameter.
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/geometry.h"

#include <cmath>
#include <cstdlib>

namespace gdi {
namespace {

// The quotient and remainder of n / d rounded down (d > 0), so the remainder is in [0, d).
struct FloorDivision {
    long long quotient, remainder;
};

FloorDivision FloorDiv(long long n, long long d) {
    long long q = n / d, r = n % d;
    if (r < 0)
        --q, r += d;
    return FloorDivision{q, r};
}

} // namespace

// The numerator 2 k dMinor - dMajor grows by 2 dMinor per step; its quotient and remainder by the
// denominator 2 dMajor are carried from step to step instead of dividing at every pixel.
std::vector<POINT> LinePixels(POINT from, POINT to) {
    long long dx = (long long)to.x - from.x, dy = (long long)to.y - from.y;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    long long steps = std::llabs(major), denominator = 2 * steps;
    int step = major < 0 ? -1 : 1;
    std::vector<POINT> pixels;
    pixels.reserve(size_t(steps));
    if (steps == 0)
        return pixels;
    FloorDivision at = FloorDiv(-steps, denominator), increment = FloorDiv(2 * minor, denominator);
    for (long long k = 0; k < steps; ++k) {
        long long m = at.quotient + (at.remainder != 0 ? 1 : 0); // the ceiling
        long long a = k * step;
        if (xMajor)
            pixels.push_back(POINT{LONG(from.x + a), LONG(from.y + m)});
        else
            pixels.push_back(POINT{LONG(from.x + m), LONG(from.y + a)});
        at.quotient += increment.quotient;
        at.remainder += increment.remainder;
        if (at.remainder >= denominator)
            ++at.quotient, at.remainder -= denominator;
    }
    return pixels;
}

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
