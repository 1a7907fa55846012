// A 32-bit pixel surface and the device contexts that paint into part of one. The window layer
// gives each top-level window a surface and hands out window DCs through CreateSurfaceDC.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstdint>
#include <vector>

namespace gdi {

// Rows top-down; each pixel is 0x00RRGGBB, so its bytes in memory are B, G, R, 0 as in a 32-bit DIB.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0) { Resize(w, h, fill); }
    void Resize(int w, int h, uint32_t fill = 0) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        pixels.assign(size_t(width) * size_t(height), fill);
    }
    uint32_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const uint32_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
};

// COLORREF 0x00BBGGRR <-> surface pixel 0x00RRGGBB.
inline uint32_t PixelFromColorref(COLORREF c) {
    return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff);
}
inline COLORREF ColorrefFromPixel(uint32_t p) {
    return ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
}

// A DC painting into `surface`: its device point (0,0) lies at `origin` in the surface, and nothing is
// painted outside `visible` (in the DC's device coordinates; copied, may be NULL for the whole
// surface). The application's own clip region (SelectClipRgn) is intersected with it. The surface
// must outlive the DC. Released with DeleteDC.
HDC CreateSurfaceDC(Surface* surface, POINT origin, HRGN visible);
// The pixels of a bitmap object (CreateCompatibleBitmap, CreateBitmap, CreateDIBSection ...).
Surface* SurfaceOfBitmap(HBITMAP bitmap);

// Live GDI objects (pens, brushes, fonts, bitmaps, regions, palettes) and device contexts.
size_t LiveObjectCount();
size_t LiveDCCount();

} // namespace gdi
