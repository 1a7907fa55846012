// BitBlt, StretchBlt, StretchDIBits, SetDIBitsToDevice, TransparentBlt and AlphaBlend over the blit
// engine. Destination coordinates are logical; a DC source is read in its own device coordinates
// after its mapping.
#include "platform/gdi/blit.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/rop.h"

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

RECT DeviceBox(gdi::DcState& s, int x, int y, int w, int h) {
    POINT a = gdi::ToDevice(s, POINT{x, y}), b = gdi::ToDevice(s, POINT{x + w, y + h});
    return RECT{a.x, a.y, b.x, b.y}; // kept signed: a negative extent mirrors
}

} // namespace

BOOL StretchBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
    gdi::Dc* dst = gdi::FindDc(hdst);
    if (!dst)
        return FALSE;
    RECT d = DeviceBox(dst->state, x, y, width, height);
    if (!gdi::Rop3UsesSource(gdi::Rop3Table(rop)))
        return gdi::Blit(*dst, d.left, d.top, d.right - d.left, d.bottom - d.top, nullptr, 0, 0, 0, 0, rop);
    gdi::Dc* src = gdi::FindDc(hsrc);
    DcSource source;
    if (!src || !source.Init(*src, gdi::TargetOf(*dst)))
        return FALSE;
    RECT s = DeviceBox(src->state, srcX, srcY, srcWidth, srcHeight);
    return gdi::Blit(*dst, d.left, d.top, d.right - d.left, d.bottom - d.top, &source.src, s.left, s.top,
                     s.right - s.left, s.bottom - s.top, rop);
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
    int top = source.layout.topDown ? srcY : source.layout.height - srcY - srcHeight;
    RECT d = DeviceBox(dc->state, x, y, width, height);
    if (!gdi::Blit(*dc, d.left, d.top, d.right - d.left, d.bottom - d.top, &source.src, srcX, top, srcWidth,
                   srcHeight, rop))
        return 0;
    return srcHeight < 0 ? -srcHeight : srcHeight;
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
    int imageTop = topDown ? srcY : fullHeight - srcY - int(height);
    int bandTop = topDown ? int(startScan) : fullHeight - int(startScan) - int(scanLines);
    RECT d = DeviceBox(dc->state, x, y, int(width), int(height));
    gdi::Blit(*dc, d.left, d.top, d.right - d.left, d.bottom - d.top, &source.src, srcX, imageTop - bandTop,
              int(width), int(height), SRCCOPY);
    return int(scanLines);
}

// Pixels of the source equal to `transparent` leave the destination alone.
BOOL TransparentBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent) {
    gdi::Dc* dst = gdi::FindDc(hdst);
    gdi::Dc* src = gdi::FindDc(hsrc);
    gdi::Surface* s = src ? gdi::TargetOf(*src) : nullptr;
    if (!dst || !s || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    HDC maskDc = CreateCompatibleDC(hsrc);
    HBITMAP mask = CreateBitmap(srcWidth, srcHeight, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDc, mask);
    COLORREF oldBk = SetBkColor(hsrc, transparent);
    BitBlt(maskDc, 0, 0, srcWidth, srcHeight, hsrc, srcX, srcY, SRCCOPY); // transparent -> white
    SetBkColor(hsrc, oldBk);
    COLORREF oldText = SetTextColor(hdst, RGB(0, 0, 0)), oldDstBk = SetBkColor(hdst, RGB(255, 255, 255));
    // Keep destination where the mask is white, take the source where it is black.
    HDC tmpDc = CreateCompatibleDC(hsrc);
    HBITMAP tmp = CreateBitmap(srcWidth, srcHeight, 1, 32, nullptr);
    HGDIOBJ oldTmp = SelectObject(tmpDc, tmp);
    BitBlt(tmpDc, 0, 0, srcWidth, srcHeight, hsrc, srcX, srcY, SRCCOPY);
    SetTextColor(tmpDc, RGB(255, 255, 255));
    SetBkColor(tmpDc, RGB(0, 0, 0));
    BitBlt(tmpDc, 0, 0, srcWidth, srcHeight, maskDc, 0, 0, SRCAND); // source, black where transparent
    StretchBlt(hdst, x, y, width, height, maskDc, 0, 0, srcWidth, srcHeight, SRCAND);
    StretchBlt(hdst, x, y, width, height, tmpDc, 0, 0, srcWidth, srcHeight, SRCPAINT);
    SetTextColor(hdst, oldText);
    SetBkColor(hdst, oldDstBk);
    SelectObject(tmpDc, oldTmp);
    DeleteObject(tmp);
    DeleteDC(tmpDc);
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
    return TRUE;
}

// Constant alpha only (the surfaces keep no per-pixel alpha): dst = src * a + dst * (1 - a).
BOOL AlphaBlend(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
    gdi::Dc* dst = gdi::FindDc(hdst);
    gdi::Dc* src = gdi::FindDc(hsrc);
    if (!dst || !src || width <= 0 || height <= 0 || blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    HDC tmpDc = CreateCompatibleDC(hsrc);
    HBITMAP tmp = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(tmpDc, tmp);
    StretchBlt(tmpDc, 0, 0, width, height, hsrc, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
    gdi::Surface* t = gdi::SurfaceOfBitmap(tmp);
    gdi::Sink sink(*dst, R2_COPYPEN);
    std::vector<uint8_t> cover(size_t(width), blend.SourceConstantAlpha);
    POINT p = gdi::ToDevice(dst->state, POINT{x, y});
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            sink.BlendSpan(p.y + j, p.x + i, p.x + i + 1, cover.data(), t->At(i, j));
    SelectObject(tmpDc, old);
    DeleteObject(tmp);
    DeleteDC(tmpDc);
    return TRUE;
}

BOOL GdiFlush() {
    return TRUE;
}
