// Ellipses and rounded boxes. A pixel belongs to an ellipse when its centre lies strictly inside it,
// which keeps the shape symmetric about both axes of its box. Ellipse(l, t, r, b) uses the box
// [l, r) x [t, b), so its centre is ((l + r) / 2, (t + b) / 2) and its radii half the box size.
#include "platform/gdi/geometry.h"

#include <algorithm>
#include <cmath>

namespace gdi {

Spans EllipseSpans(double cx, double cy, double rx, double ry) {
    Spans out;
    if (rx <= 0 || ry <= 0)
        return out;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
        double dy = (y + 0.5 - cy) / ry;
        if (dy * dy >= 1)
            continue;
        double hx = rx * std::sqrt(1 - dy * dy);
        int x0 = int(std::floor(cx - hx - 0.5)) + 1; // first x with x + 0.5 > cx - hx
        int x1 = int(std::ceil(cx + hx - 0.5));      // first x with x + 0.5 >= cx + hx
        if (x1 > x0)
            out.push_back(Region::Span{y, x0, x1});
    }
    return out;
}

// The corners are the four quarters of the corner ellipse; the rows between them run straight.
Region RoundBoxRegion(const RECT& box, int cornerWidth, int cornerHeight) {
    int w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0)
        return Region();
    int cw = std::clamp(cornerWidth, 0, w), ch = std::clamp(cornerHeight, 0, h);
    if (cw < 2 || ch < 2)
        return Region(box);
    Spans corner = EllipseSpans(box.left + cw / 2.0, box.top + ch / 2.0, cw / 2.0, ch / 2.0);
    Spans out;
    int stretchX = w - cw, stretchY = h - ch;
    int midY = box.top + ch / 2;
    for (const Region::Span& s : corner) {
        int y = s.y < midY ? s.y : s.y + stretchY;
        out.push_back(Region::Span{y, s.x0, s.x1 + stretchX});
    }
    for (int y = box.top + ch / 2; y < box.top + ch / 2 + stretchY; ++y)
        out.push_back(Region::Span{y, box.left, box.right});
    return Region::FromSpans(std::move(out));
}

// A one-pixel outline is the shape less the pixels whose four neighbours are all inside: a thin,
// connected border. Thicker outlines subtract the shape of the box shrunk by the pen width.
Region InnerOutline(const Region& shape, const RECT& box, int cornerWidth, int cornerHeight, int width) {
    if (width <= 0)
        return Region();
    if (width == 1) {
        Region interior = shape;
        const int offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& o : offsets) {
            Region moved = shape;
            moved.Offset(o[0], o[1]);
            interior = Region::Intersect(interior, moved);
        }
        return Region::Subtract(shape, interior);
    }
    RECT inner{box.left + width, box.top + width, box.right - width, box.bottom - width};
    if (inner.right <= inner.left || inner.bottom <= inner.top)
        return shape;
    bool ellipse = cornerWidth >= box.right - box.left && cornerHeight >= box.bottom - box.top;
    int icw = ellipse ? inner.right - inner.left : std::max(0, cornerWidth - 2 * width);
    int ich = ellipse ? inner.bottom - inner.top : std::max(0, cornerHeight - 2 * width);
    return Region::Subtract(shape, RoundBoxRegion(inner, icw, ich));
}

} // namespace gdi
