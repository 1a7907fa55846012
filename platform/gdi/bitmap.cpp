// Device-dependent bitmaps: 32-bit colour or 1-bit monochrome (pixels 0 or 0xFFFFFF), kept as
// surfaces. GetBitmapBits and SetBitmapBits use the platform's layout: rows top-down, padded to 16
// bits, 1 bit per pixel (set = white) or 4 bytes B, G, R, 0.
#include "platform/gdi/dib.h"

#include <cstring>

namespace gdi {

// Bytes per row in the GetBitmapBits layout. Monochrome rows round up to 16 bits: a width of 17
// gives (17 + 15) / 16 = 2 words, so 4 bytes. Colour rows take 4 bytes a pixel and need no
// padding.
size_t DdbStride(const BitmapObject& b) {
    return b.bitsPixel == 1 ? ((size_t(b.surface.width) + 15) / 16) * 2 : size_t(b.surface.width) * 4;
}

HBITMAP NewBitmap(int width, int height, int bitsPixel) {
    // The product is formed in 64 bits so that large sides cannot overflow before the limit of
    // 2^28 pixels is tested.
    if (width <= 0 || height <= 0 || (long long)width * height > (1LL << 28))
        return nullptr;
    auto b = std::make_unique<BitmapObject>();
    // Just two depths are stored: a request for 24 bits, for example, yields a 32-bit bitmap. The
    // object then passes to the object table and the caller holds its handle.
    b->bitsPixel = bitsPixel == 1 ? 1 : 32;
    b->surface.Resize(width, height, 0);
    return reinterpret_cast<HBITMAP>(AddObject(std::move(b)));
}

// The layout of a DIB section's bits, false for a bitmap without them. `info` holds the header
// and colours the layout was parsed from.
static bool SectionLayout(const BitmapObject& b, std::vector<uint8_t>& info, DibLayout* d) {
    if (!b.dibSection || b.dibBits.empty())
        return false;
    // ParseDib expects the colours directly behind the header, while the object keeps them apart,
    // so both are packed into one block. The caller owns that block and keeps it as long as the
    // layout.
    info.resize(sizeof(BITMAPINFOHEADER) + b.dibColors.size() * 4);
    std::memcpy(info.data(), &b.dibHeader, sizeof(BITMAPINFOHEADER));
    if (!b.dibColors.empty())
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), b.dibColors.data(), b.dibColors.size() * 4);
    return ParseDib(reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, nullptr, d);
}

// Carries the section's own bits into the surface. PushDibSection is the opposite direction. Both
// do nothing for a bitmap without section bits.
void PullDibSection(BitmapObject& b) {
    DibLayout d;
    std::vector<uint8_t> info;
    if (!SectionLayout(b, info, &d))
        return;
    for (int y = 0; y < d.height; ++y)
        ReadDibRow(d, b.dibBits.data(), y, b.surface.Row(y));
}

void PushDibSection(BitmapObject& b) {
    DibLayout d;
    std::vector<uint8_t> info;
    // A format that CanWriteDib rejects leaves the section's bits as they were.
    if (!SectionLayout(b, info, &d) || !CanWriteDib(d))
        return;
    for (int y = 0; y < d.height; ++y)
        WriteDibRow(d, b.dibBits.data(), y, b.surface.Row(y));
}

} // namespace gdi

int GetBitmapObject(const gdi::BitmapObject& b, int size, LPVOID buffer) {
    BITMAP bm{0, b.surface.width, b.surface.height, LONG(gdi::DdbStride(b)), 1, WORD(b.bitsPixel), nullptr};
    if (b.dibSection) {
        bm.bmBitsPixel = b.dibHeader.biBitCount;
        // Section rows are padded to 32 bits, unlike those of DdbStride. A width of 17 at 24 bits
        // is 408 bits, rounded up to 13 units of 4 bytes, so 52.
        bm.bmWidthBytes = LONG(((size_t(bm.bmWidth) * bm.bmBitsPixel + 31) / 32) * 4);
        bm.bmBits = b.dibBits.empty() ? (void*)b.surface.pixels.data() : (void*)b.dibBits.data();
    }
    // The longer structure goes out only when the buffer can hold it; a section asked for with a
    // smaller size gets the plain BITMAP part.
    if (b.dibSection && size >= int(sizeof(DIBSECTION)) && buffer) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih = b.dibHeader;
        std::memcpy(buffer, &ds, sizeof(ds));
        return int(sizeof(DIBSECTION));
    }
    // Without a buffer the result is the size needed for a BITMAP, for a section as well.
    if (!buffer)
        return int(sizeof(BITMAP));
    if (size < int(sizeof(BITMAP)))
        return 0;
    std::memcpy(buffer, &bm, sizeof(bm));
    return int(sizeof(BITMAP));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || bitsPerPixel == 0 || bitsPerPixel > 32)
        return nullptr;
    if (width == 0 || height == 0)
        return reinterpret_cast<HBITMAP>(gdi::DefaultBitmap());
    HBITMAP bitmap = gdi::NewBitmap(width, height, int(bitsPerPixel));
    if (bitmap && bits) {
        gdi::BitmapObject* b = gdi::FindBitmap(bitmap);
        SetBitmapBits(bitmap, DWORD(gdi::DdbStride(*b) * size_t(height)), bits);
    }
    return bitmap;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
    return bm ? CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits) : nullptr;
}

// Compatible with the DC's current bitmap: a fresh memory DC holds a monochrome one, so its
// compatible bitmaps are monochrome too, as on the platform.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return nullptr;
    if (width == 0 || height == 0)
        return gdi::DefaultBitmap();
    return gdi::NewBitmap(width, height, gdi::IsMonochromeTarget(*dc) ? 1 : 32);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    gdi::BitmapObject* b = gdi::FindBitmap(bitmap);
    if (!b || size < 0)
        return 0;
    size_t stride = gdi::DdbStride(*b), total = stride * size_t(b->surface.height);
    // A null buffer asks for the size of the whole bitmap.
    if (!bits)
        return LONG(total);
    size_t n = std::min(total, size_t(size));
    auto* out = static_cast<uint8_t*>(bits);
    // The monochrome branch only ORs bits in, so the bytes must start at zero. This also leaves
    // the padding bits clear.
    std::memset(out, 0, n);
    for (size_t i = 0; i < n; ++i) {
        // Each byte is placed on its own, so a size that ends in mid-row or mid-pixel works. At 32
        // bits and width 10 the stride is 40, and byte 45 is row 1, offset 5: the green of pixel
        // 1.
        int y = int(i / stride), off = int(i % stride);
        if (b->bitsPixel == 1) {
            for (int bit = 0; bit < 8; ++bit) {
                // The leftmost pixel is the highest bit: offset 1, bit 2 is x = 10 with mask 0x20.
                int x = off * 8 + bit;
                if (x < b->surface.width && b->surface.At(x, y))
                    out[i] |= uint8_t(0x80 >> bit);
            }
        } else {
            out[i] = uint8_t(b->surface.At(off / 4, y) >> (8 * (off % 4)));
        }
    }
    return LONG(n);
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
    gdi::BitmapObject* b = gdi::FindBitmap(bitmap);
    // Stock bitmaps are refused, so their pixels cannot be changed through this call.
    if (!b || !bits || b->stock)
        return 0;
    size_t stride = gdi::DdbStride(*b), total = stride * size_t(b->surface.height);
    size_t n = std::min(total, size_t(size));
    const auto* in = static_cast<const uint8_t*>(bits);
    for (size_t i = 0; i < n; ++i) {
        int y = int(i / stride), off = int(i % stride);
        uint32_t* row = b->surface.Row(y);
        if (b->bitsPixel == 1) {
            for (int bit = 0; bit < 8; ++bit)
                if (int x = off * 8 + bit; x < b->surface.width)
                    row[x] = (in[i] & (0x80 >> bit)) ? 0xFFFFFF : 0;
        } else if (off % 4 < 3) {
            int shift = 8 * (off % 4);
            // Replaces one channel and keeps the others, so a size ending inside a pixel changes
            // only the channels supplied. Offset 6 gives shift 16, the red of pixel 1. The fourth
            // byte of each pixel is skipped.
            row[off / 4] = (row[off / 4] & ~(0xFFu << shift)) | uint32_t(in[i]) << shift;
        }
    }
    // The loop wrote to the surface alone; this brings a section's own bits into step.
    gdi::PushDibSection(*b);
    return LONG(n);
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size) {
    if (!gdi::FindBitmap(bitmap) || !size)
        return FALSE;
    *size = SIZE{0, 0}; // no physical dimension is ever set here
    return TRUE;
}
