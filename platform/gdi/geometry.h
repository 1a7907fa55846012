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

// The pixels of a thin line, end point excluded (see raster_line.cpp).
std::vector<POINT> LinePixels(POINT from, POINT to);
// A line of a wide pen: its two sides and round caps, as a region.
Region WideLineRegion(POINT from, POINT to, int width);

} // namespace gdi
