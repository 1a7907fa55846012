// Single pixels. SetPixel paints regardless of the raster operation, as on the platform, and returns
// the colour actually stored.
#include "platform/gdi/sink.h"

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    POINT p = gdi::ToDevice(dc->state, POINT{x, y});
    gdi::Paint paint;
    paint.color = gdi::TargetPixel(*dc, color);
    gdi::Sink sink(*dc, R2_COPYPEN);
    bool painted = false;
    sink.ForEachVisible(p.y, p.x, p.x + 1, [&](uint32_t* row, int, int a, int) {
        row[a] = paint.color;
        painted = true;
    });
    return painted ? gdi::ColorrefFromPixel(paint.color) : CLR_INVALID;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
    return SetPixel(hdc, x, y, color) != CLR_INVALID;
}

// CLR_INVALID outside the clip region or the target.
COLORREF GetPixel(HDC hdc, int x, int y) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    POINT p = gdi::ToDevice(dc->state, POINT{x, y});
    gdi::Sink sink(*dc, R2_NOP);
    COLORREF result = CLR_INVALID;
    sink.ForEachVisible(p.y, p.x, p.x + 1,
                        [&](uint32_t* row, int, int a, int) { result = gdi::ColorrefFromPixel(row[a]); });
    return result;
}
