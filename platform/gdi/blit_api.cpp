// BitBlt, StretchBlt, StretchDIBits, SetDIBitsToDevice, TransparentBlt and AlphaBlend over the blit
// engine. Destination coordinates are logical; a DC source is read in its own device coordinates
// after its mapping.
#include "platform/gdi/blit.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/rop.h"
#include "platform/kernel/saturate.h"

#include <cstdlib>
#include <cstring>

namespace {

// A source DC's pixels. A DC that paints into the destination's surface is read from a snapshot, so
// overlapping copies (scrolling) see the pixels as they were before the copy.
struct DcSource {
    gdi::BlitSource src;
    gdi::Surface snapshot;
    bool Init(gdi::Dc& dc, gdi::Surface* dstSurface) {
        gdi::Surface* s = gdi::TargetOf(dc);
        if (!s)
            return false;
        if (gdi::BitmapObject* b =
                dc.type == gdi::DcType::Memory ? gdi::FindBitmap(dc.state.bitmap) : nullptr) {
            gdi::PullDibSection(*b);
            src.mono = b->bitsPixel == 1;
        }
        if (s == dstSurface) {
            snapshot = *s;
            s = &snapshot;
        }
        POINT o = dc.origin;
        src.width = s->width - o.x;
        src.height = s->height - o.y;
        src.row = [s, o](int y) { return s->Row(y + o.y) + o.x; };
        src.keyFromDc = true;
        src.monoKey = gdi::PixelFromColorref(dc.state.bkColor & 0xFFFFFF);
        return true;
    }
};

struct DibSource {
    gdi::BlitSource src;
    gdi::DibLayout layout;
    std::vector<uint32_t> row;
    bool Init(HDC hdc, const void* bits, const BITMAPINFO* info, UINT usage) {
        gdi::Dc* dc = gdi::FindDc(hdc);
        if (!bits || !gdi::ParseDib(info, usage, dc ? dc->state.palette : nullptr, &layout))
            return false;
        row.resize(size_t(layout.width));
        src.width = layout.width;
        src.height = layout.height;
        src.row = [this, bits](int y) {
            gdi::ReadDibRow(layout, static_cast<const uint8_t*>(bits), y, row.data());
            return row.data();
        };
        return true;
    }
};

// Kept signed (a negative extent mirrors) and in 64 bits: x + w need not fit in an int.
gdi::BlitBox DeviceBox(const gdi::DcState& s, long long x, long long y, long long w, long long h) {
    long long left = gdi::ToDeviceX(s, x), top = gdi::ToDeviceY(s, y);
    return gdi::BlitBox{left, top, gdi::ToDeviceX(s, x + w) - left, gdi::ToDeviceY(s, y + h) - top};
}

} // namespace

BOOL StretchBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
    gdi::Dc* dst = gdi::FindDc(hdst);
    if (!dst)
        return FALSE;
    gdi::BlitBox d = DeviceBox(dst->state, x, y, width, height);
    if (!gdi::Rop3UsesSource(gdi::Rop3Table(rop)))
        return gdi::Blit(*dst, d, nullptr, gdi::BlitBox{}, rop);
    gdi::Dc* src = gdi::FindDc(hsrc);
    DcSource source;
    if (!src || !source.Init(*src, gdi::TargetOf(*dst)))
        return FALSE;
    return gdi::Blit(*dst, d, &source.src, DeviceBox(src->state, srcX, srcY, srcWidth, srcHeight), rop);
}

BOOL BitBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, DWORD rop) {
    return StretchBlt(hdst, x, y, width, height, hsrc, srcX, srcY, width, height, rop);
}

// Source coordinates count from the top-left of the image for top-down DIBs and from the bottom-left
// for bottom-up ones, as on the platform; returns the number of scan lines copied.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    DibSource source;
    if (!dc || !source.Init(hdc, bits, info, usage))
        return 0;
    long long top = source.layout.topDown ? srcY : (long long)source.layout.height - srcY - srcHeight;
    if (!gdi::Blit(*dc, DeviceBox(dc->state, x, y, width, height), &source.src,
                   gdi::BlitBox{srcX, top, srcWidth, srcHeight}, rop))
        return 0;
    return SaturateInt(std::llabs((long long)srcHeight));
}

// Copies scan lines [startScan, startScan + scanLines) of a DIB whose `bits` hold only those lines.
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || !info || scanLines == 0 || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    // The band of lines given is a DIB of its own, with the full image's width. Its copy of the
    // header is as long as the caller's, which may be one of the longer header versions.
    size_t tableBytes = size_t(gdi::DibColorCount(info->bmiHeader)) * (usage == DIB_PAL_COLORS ? 2 : 4);
    if (info->bmiHeader.biCompression == BI_BITFIELDS)
        tableBytes = 12;
    std::vector<uint8_t> header(info->bmiHeader.biSize + tableBytes);
    std::memcpy(header.data(), info, info->bmiHeader.biSize + tableBytes);
    auto* band = reinterpret_cast<BITMAPINFO*>(header.data());
    bool topDown = info->bmiHeader.biHeight < 0;
    band->bmiHeader.biHeight = topDown ? -LONG(scanLines) : LONG(scanLines);
    DibSource source;
    if (!source.Init(hdc, bits, band, usage))
        return 0;
    int fullHeight = topDown ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    // Image row (from the top) of source line srcY, then its row within the band.
    long long imageTop = topDown ? srcY : (long long)fullHeight - srcY - height;
    long long bandTop = topDown ? (long long)startScan : (long long)fullHeight - startScan - scanLines;
    gdi::Blit(*dc, DeviceBox(dc->state, x, y, width, height), &source.src,
              gdi::BlitBox{srcX, imageTop - bandTop, width, height}, SRCCOPY);
    return int(scanLines);
}

namespace {

// TransparentBlt and AlphaBlend blend in the engine, so they too clip before anything is allocated.
BOOL BlendBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
              int srcHeight, const gdi::BlitBlend& blend) {
    gdi::Dc* dst = gdi::FindDc(hdst);
    gdi::Dc* src = gdi::FindDc(hsrc);
    DcSource source;
    if (!dst || !src || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0 ||
        !source.Init(*src, gdi::TargetOf(*dst)))
        return FALSE;
    return gdi::Blit(*dst, DeviceBox(dst->state, x, y, width, height), &source.src,
                     DeviceBox(src->state, srcX, srcY, srcWidth, srcHeight), SRCCOPY, blend);
}

} // namespace

// Pixels of the source equal to `transparent` leave the destination alone.
BOOL TransparentBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent) {
    gdi::BlitBlend keyed{.keyed = true, .key = gdi::PixelFromColorref(transparent & 0xFFFFFF)};
    return BlendBlt(hdst, x, y, width, height, hsrc, srcX, srcY, srcWidth, srcHeight, keyed);
}

// Constant alpha only (the surfaces keep no per-pixel alpha): dst = src * a + dst * (1 - a).
BOOL AlphaBlend(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
    if (blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    return BlendBlt(hdst, x, y, width, height, hsrc, srcX, srcY, srcWidth, srcHeight,
                    gdi::BlitBlend{.alpha = blend.SourceConstantAlpha});
}

BOOL GdiFlush() {
    return TRUE;
}
