// DIB sections and the conversions between DIBs and bitmaps.
#include "platform/gdi/dib.h"

#include <cstring>

namespace {

// Creates bitmaps from DIBs and copies scan lines between a DIB and a bitmap's surface. Each
// conversion goes through ParseDib, then moves one row at a time through a buffer of surface
// pixels. A DIB section also carries its own bits beside the surface, so GetDIBits calls
// PullDibSection before it reads the surface and SetDIBits calls PushDibSection after it has
// written it.
HPALETTE PaletteOf(HDC hdc) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    return dc ? dc->state.palette : nullptr;
}

// Writes the colour table (or masks) GetDIBits reports for a layout.
void WriteColorTable(LPBITMAPINFO info) {
    BITMAPINFOHEADER& h = info->bmiHeader;
    auto* table = reinterpret_cast<uint8_t*>(info) + h.biSize;
    // Entry 0 is black and entry 1 white, matching the bits WriteDibRow sets. The caller's buffer
    // needs room after the header for these 8 bytes, or for 12 bytes of masks; other layouts get
    // nothing written.
    if (h.biBitCount == 1) {
        const RGBQUAD bw[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        std::memcpy(table, bw, sizeof(bw));
    } else if (h.biCompression == BI_BITFIELDS) {
        const DWORD masks16[3] = {0xF800, 0x07E0, 0x001F}, masks32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        std::memcpy(table, h.biBitCount == 16 ? masks16 : masks32, sizeof(masks16));
    }
}

} // namespace

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    gdi::DibLayout d;
    // Cleared first so that every failure below leaves the caller a null pointer.
    if (bits)
        *bits = nullptr;
    if (!gdi::ParseDib(info, usage, PaletteOf(hdc), &d))
        return nullptr;
    // The surface has 32 bits per pixel whatever the DIB's depth; the DIB's own layout lives in
    // dibHeader, dibColors and dibBits.
    HBITMAP handle = gdi::NewBitmap(d.width, d.height, 32);
    gdi::BitmapObject* b = gdi::FindBitmap(handle);
    if (!b)
        return nullptr;
    b->dibSection = true;
    b->dibHeader = info->bmiHeader;
    b->dibHeader.biSizeImage = DWORD(d.imageSize);
    // A larger header is cut to its first part here, so its size must say so for the colours to
    // follow it directly.
    b->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
    // The colour table is kept as RGB quads (or the three masks) so the layout can be parsed again.
    for (uint32_t p : d.palette)
        b->dibColors.push_back(RGBQUAD{BYTE(p), BYTE(p >> 8), BYTE(p >> 16), 0});
    // RGBQUAD stores blue first, so the low byte of the mask leads and the quad has the bytes of
    // the DWORD: 0x07E0 becomes E0 07 00 00.
    if (d.compression == BI_BITFIELDS)
        for (DWORD m : d.masks)
            b->dibColors.push_back(RGBQUAD{BYTE(m), BYTE(m >> 8), BYTE(m >> 16), BYTE(m >> 24)});
    // ParseDib has padded the table, so an 8-bit DIB that declared 16 colours is recorded with
    // 256.
    b->dibHeader.biClrUsed = d.bitsPerPixel <= 8 ? DWORD(d.palette.size()) : 0;
    b->dibBits.assign(d.imageSize, 0);
    gdi::PullDibSection(*b);
    // The caller draws through this pointer, so dibBits must not be resized while the section is
    // in use.
    if (bits)
        *bits = b->dibBits.data();
    return handle;
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    gdi::BitmapObject* b = gdi::FindBitmap(bitmap);
    gdi::DibLayout d;
    if (!b || b->stock || !bits || !gdi::ParseDib(info, usage, PaletteOf(hdc), &d))
        return 0;
    std::vector<uint32_t> row(size_t(d.width));
    int done = 0;
    // Scan lines count from the bottom of the DIB, whatever its orientation.
    for (UINT k = start; k < start + lines && k < UINT(d.height); ++k, ++done) {
        int dibRow = d.height - 1 - int(k);
        int y = dibRow;
        // Rows are matched from the top edge. A DIB row below the bitmap's last row is skipped,
        // yet still counted in the result.
        if (y >= b->surface.height)
            continue;
        gdi::ReadDibRow(d, static_cast<const uint8_t*>(bits), dibRow, row.data());
        uint32_t* out = b->surface.Row(y);
        for (int x = 0; x < d.width && x < b->surface.width; ++x)
            out[x] =
                b->bitsPixel == 1
                    ? (((row[x] >> 16 & 255) + (row[x] >> 8 & 255) + (row[x] & 255)) >= 384 ? 0xFFFFFF : 0)
                    : row[x];
    }
    gdi::PushDibSection(*b);
    return done;
}

// With bits NULL only the header is completed (size, image size, colour table); otherwise the
// requested scan lines are converted into the caller's layout.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
    gdi::BitmapObject* b = gdi::FindBitmap(bitmap);
    if (!b || !info || !gdi::FindDc(hdc) || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // A zero depth asks for the bitmap's own format. The positive height describes a bottom-up
    // DIB, and a 1-bit row 33 pixels wide takes 8 bytes.
    if (h.biBitCount == 0) {
        h.biWidth = b->surface.width;
        h.biHeight = b->surface.height;
        h.biPlanes = 1;
        h.biBitCount = WORD(b->bitsPixel == 1 ? 1 : 32);
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4 * size_t(h.biHeight));
        return 1;
    }
    // Must run before ParseDib, which reads the masks back from the caller's buffer.
    WriteColorTable(info);
    gdi::DibLayout d;
    // No palette is needed, since the depths that pass CanWriteDib are written without looking at
    // the colour table.
    if (!gdi::ParseDib(info, usage, nullptr, &d) || !gdi::CanWriteDib(d))
        return 0;
    h.biSizeImage = DWORD(d.imageSize);
    if (!bits)
        return int(d.height);
    gdi::PullDibSection(*b);
    std::vector<uint32_t> row(size_t(d.width), 0);
    int done = 0;
    for (UINT k = start; k < start + lines && k < UINT(d.height); ++k, ++done) {
        int y = d.height - 1 - int(k); // scan line k counts from the bottom
        // The buffer is reused, so clearing it makes the area outside the bitmap black instead of
        // repeating the previous row.
        std::fill(row.begin(), row.end(), 0);
        if (y < b->surface.height)
            for (int x = 0; x < d.width && x < b->surface.width; ++x)
                row[size_t(x)] = b->surface.At(x, y);
        gdi::WriteDibRow(d, static_cast<uint8_t*>(bits), y, row.data());
    }
    return done;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header || !gdi::FindDc(hdc))
        return nullptr;
    int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, header->biWidth, height);
    // `header` sizes the bitmap while `info` describes the bits, and SetDIBits clips where they
    // differ. Its result is ignored, so the bitmap is returned even if no line was copied.
    if (bitmap && (init & CBM_INIT) && bits && info)
        SetDIBits(hdc, bitmap, 0, UINT(height), bits, info, usage);
    return bitmap;
}
