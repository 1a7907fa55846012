// Polygon scan conversion. Row y samples the horizontal line through the pixel centres, y + 0.5; an
// edge counts on a row when the sample lies in [min(y0, y1), max(y0, y1)), so shared vertices count
// once and horizontal edges never. A crossing at x fills the pixels whose centres lie at or right of
// it, up to (not including) the next crossing: pixel x is inside when x + 0.5 is in [xa, xb).
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/geometry.h"

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

struct Crossing {
    long long num, den; // the first pixel at or right of the crossing is ceil((num - den) / (2 den))
    int dir;
    int Pixel() const {
        long long n = num - den, d = 2 * den;
        long long q = n / d;
        return int((n % d != 0 && n > 0) ? q + 1 : q);
    }
};

struct Edge {
    POINT a, b;
};

std::vector<Edge> EdgesOf(const POINT* points, const int* counts, int polygons) {
    std::vector<Edge> edges;
    int start = 0;
    for (int p = 0; p < polygons; ++p) {
        int n = counts[p];
        for (int i = 0; i < n; ++i)
            edges.push_back(Edge{points[start + i], points[start + (i + 1) % n]});
        start += n;
    }
    return edges;
}

// Adds the spans of one row from crossings sorted by position.
template <class C> void EmitRow(int y, std::vector<C>& cs, int fillMode, Spans& out) {
    std::sort(cs.begin(), cs.end(), [](const C& a, const C& b) { return a.Pixel() < b.Pixel(); });
    int winding = 0;
    for (size_t i = 0; i + 1 < cs.size(); ++i) {
        winding += cs[i].dir;
        bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
        int x0 = cs[i].Pixel(), x1 = cs[i + 1].Pixel();
        if (inside && x1 > x0)
            out.push_back(Region::Span{y, x0, x1});
    }
}

} // namespace

Spans PolygonSpans(const POINT* points, const int* counts, int polygons, int fillMode) {
    Spans out;
    std::vector<Edge> edges = EdgesOf(points, counts, polygons);
    if (edges.empty())
        return out;
    int top = edges[0].a.y, bottom = top;
    for (const Edge& e : edges) {
        top = std::min(top, int(e.a.y));
        bottom = std::max(bottom, int(e.a.y));
    }
    std::vector<Crossing> cs;
    for (int y = top; y < bottom; ++y) {
        cs.clear();
        for (const Edge& e : edges) {
            long long y0 = e.a.y, y1 = e.b.y;
            if (y0 == y1 || 2 * y + 1 < 2 * std::min(y0, y1) || 2 * y + 1 >= 2 * std::max(y0, y1))
                continue;
            // 2 x = 2 x0 + (2 y + 1 - 2 y0) (x1 - x0) / (y1 - y0), kept as a fraction over dy > 0.
            long long dy = y1 - y0, dx = e.b.x - e.a.x;
            long long num = 2 * e.a.x * dy + (2LL * y + 1 - 2 * y0) * dx;
            if (dy < 0) {
                num = -num;
                dy = -dy;
            }
            cs.push_back(Crossing{num, dy, y1 > y0 ? 1 : -1});
        }
        EmitRow(y, cs, fillMode, out);
    }
    return out;
}

namespace {
struct CrossingF {
    double x;
    int dir;
    int Pixel() const { return int(std::ceil(x - 0.5)); }
};
} // namespace

Spans PolygonSpansF(const std::vector<PointF>& points, int fillMode) {
    Spans out;
    if (points.size() < 3)
        return out;
    double top = points[0].y, bottom = top;
    for (const PointF& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<CrossingF> cs;
    for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
        double yc = y + 0.5;
        cs.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            PointF a = points[i], b = points[(i + 1) % points.size()];
            if (a.y == b.y || yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y))
                continue;
            cs.push_back(CrossingF{a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
        }
        EmitRow(y, cs, fillMode, out);
    }
    return out;
}

} // namespace gdi
