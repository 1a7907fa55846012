// Polygons: the interior under the DC's fill mode with the brush, then the closed outline with the
// pen (conventions in raster.h and geometry_polygon.cpp).
#include "platform/gdi/raster.h"

// Fills one or more polygons with the brush and then strokes each outline through the same sink.
// The points lie end to end in one array that counts divides up, so counts {3, 4} start at 0 and
// 3. Polygon is the case of a single ring.
BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || !points || !counts || polygons <= 0)
        return FALSE;
    std::vector<POINT> device;
    for (int p = 0, start = 0; p < polygons; start += counts[p++]) {
        // A bad count ends the call here, before anything is painted.
        if (counts[p] < 2)
            return FALSE;
        for (int i = 0; i < counts[p]; ++i)
            device.push_back(gdi::ToDevice(dc->state, points[start + i]));
    }
    gdi::Sink sink(*dc, dc->state.rop2);
    if (!sink.Ready())
        return TRUE;
    gdi::Region interior =
        gdi::Region::FromSpans(gdi::PolygonSpans(device.data(), counts, polygons, dc->state.polyFillMode));
    sink.FillRegion(interior, gdi::BrushPaint(*dc, dc->state.brush));
    for (int p = 0, start = 0; p < polygons; start += counts[p++]) {
        // StrokePath joins the last point of its vector to the first, so each polygon needs a
        // vector of its own.
        std::vector<POINT> ring(device.begin() + start, device.begin() + start + counts[p]);
        gdi::StrokePath(*dc, sink, ring, true);
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    INT counts[1] = {count};
    return PolyPolygon(hdc, points, counts, 1);
}
