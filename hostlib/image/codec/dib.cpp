/*
 * Defines the packed DIB layout for each image type code, in both directions. AllocateDib goes
 * from a type to a block, with sizes from DibBlockSize and header, palette and masks filled in;
 * ViewDib goes from a block back to a type, checking the header and sizes before it fills in a
 * DibImage. Both rest on the same depth, palette size and stride helpers, so a change to a layout
 * has to hold for writing and reading alike.
 */
#include "hostlib/image/codec/dib.h"

#include <cstring>

namespace viz::detail {

namespace {
constexpr DWORD kMask565[3] = {0xF800, 0x07E0, 0x001F};
constexpr DWORD kMask555[3] = {0x7C00, 0x03E0, 0x001F};

bool HasMasks(const BYTE* afterHeader, size_t room, const DWORD (&masks)[3]) {
    return room >= sizeof masks && std::memcmp(afterHeader, masks, sizeof masks) == 0;
}

// The type from the header alone; palette images are refined by their palettes afterwards.
int TypeFromHeader(const BITMAPINFOHEADER& h, const BYTE* afterHeader, size_t room) {
    if (h.biBitCount == 16) {
        if (h.biCompression == kDibGray16)
            return kImage16BitGrey;
        if (h.biCompression == BI_RGB)
            return kImage32KColors;
        if (h.biCompression != BI_BITFIELDS)
            return -1;
        if (HasMasks(afterHeader, room, kMask555))
            return kImage32KColors;
        return HasMasks(afterHeader, room, kMask565) ? kImage64KColors : -1;
    }
    if (h.biCompression != BI_RGB)
        return -1;
    switch (h.biBitCount) {
    case 1:
        return kImageBlackWhite;
    case 4:
        return kImage16Colors;
    case 8:
        return kImage256Colors;
    case 24:
        return kImageTrueColor;
    case 32:
        return kImage32Bit;
    case 48:
        return kImage48Bit;
    }
    return -1;
}
} // namespace

int BitsForType(int type) {
    // Indexed by ImageType value, so the order must follow that enum. A result of 0 marks an
    // unknown type, which DibBlockSize relies on.
    static const int bits[kImageTypeCount] = {1, 24, 4, 8, 4, 8, 16, 16, 32, 48, 16};
    return type >= 0 && type < kImageTypeCount ? bits[type] : 0;
}

int PaletteSizeForType(int type) {
    int bits = BitsForType(type);
    // Without the test for bits above 0, an unknown type would get a palette of one entry.
    return bits <= 8 && bits > 0 ? 1 << bits : 0;
}

size_t RowStride(int bitsPerPixel, int width) {
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is 4, so
    // the stride is 16 bytes.
    return (size_t(width) * bitsPerPixel + 31) / 32 * 4;
}

size_t DibHeaderSize(int type) {
    return sizeof(BITMAPINFOHEADER) + PaletteSizeForType(type) * sizeof(RGBQUAD) +
           (type == kImage64KColors ? sizeof kMask565 : 0);
}

// Fails in two ways: an unknown type or unacceptable size returns false without touching the last
// error, while a block over the budget sets ERROR_NOT_ENOUGH_MEMORY, which Run passes on. The
// budget counts header and palette as well as rows.
bool DibBlockSize(int type, int width, int height, size_t* bytes, size_t maxBytes) {
    if (BitsForType(type) == 0 || !AcceptableSize(width, height))
        return false;
    *bytes = DibHeaderSize(type) + RowStride(BitsForType(type), width) * size_t(height);
    if (*bytes <= maxBytes && *bytes <= kernel::kMaxGlobalBlock)
        return true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY); // beyond the budget: refused before allocation
    return false;
}

Palette GreyRamp(int entries) {
    Palette palette;
    palette.count = entries;
    // The step is 255 for 2 entries, 17 for 16 and 1 for 256, so the ramp ends exactly at white.
    // Fewer than 2 entries would divide by zero.
    int step = 255 / (entries - 1);
    for (int i = 0; i < entries; ++i)
        palette.colors[i] = RGBQUAD{BYTE(i * step), BYTE(i * step), BYTE(i * step), 0};
    return palette;
}

// The count must match too, so a shortened grey palette is classed as colour. The reserved byte is
// ignored.
bool IsGreyRamp(const RGBQUAD* colors, int count, int entries) {
    if (count != entries)
        return false;
    int step = 255 / (entries - 1);
    for (int i = 0; i < entries; ++i) {
        const RGBQUAD& c = colors[i];
        if (c.rgbRed != i * step || c.rgbGreen != i * step || c.rgbBlue != i * step)
            return false;
    }
    return true;
}

int PaletteType(int bits, const Palette& palette) {
    if (bits == 1)
        return kImageBlackWhite;
    if (bits == 4)
        return IsGreyRamp(palette.colors, palette.count, 16) ? kImage16Greys : kImage16Colors;
    return IsGreyRamp(palette.colors, palette.count, 256) ? kImage256Greys : kImage256Colors;
}

HGLOBAL AllocateDib(int type, int width, int height, LONG dpmX, LONG dpmY, const Palette* palette,
                    size_t maxBytes) {
    size_t bytes = 0;
    if (!DibBlockSize(type, width, height, &bytes, maxBytes))
        return nullptr;
    // GHND zeroes the block, so palette entries the caller does not define stay black and row
    // padding starts at 0.
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    auto* base = static_cast<BYTE*>(block ? GlobalLock(block) : nullptr);
    if (!base)
        return nullptr;
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(base);
    int entries = PaletteSizeForType(type);
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = width;
    h->biHeight = height;
    h->biPlanes = 1;
    h->biBitCount = WORD(BitsForType(type));
    h->biCompression = type == kImage64KColors ? BI_BITFIELDS : type == kImage16BitGrey ? kDibGray16 : BI_RGB;
    h->biSizeImage = DWORD(RowStride(h->biBitCount, width) * size_t(height));
    h->biXPelsPerMeter = dpmX;
    h->biYPelsPerMeter = dpmY;
    h->biClrUsed = DWORD(entries);
    BYTE* after = base + sizeof(BITMAPINFOHEADER);
    // Declared outside the branch because palette may point to it until the copy below.
    Palette ramp;
    if (!palette && (type == kImageBlackWhite || type == kImage16Greys || type == kImage256Greys)) {
        ramp = GreyRamp(entries);
        palette = &ramp;
    }
    if (entries && palette) {
        int defined = palette->count < entries ? palette->count : entries;
        std::memcpy(after, palette->colors, size_t(defined) * sizeof(RGBQUAD));
    }
    // The masks sit directly after the header; this type has no palette to share that place with.
    if (type == kImage64KColors)
        std::memcpy(after, kMask565, sizeof kMask565);
    GlobalUnlock(block);
    return block;
}

bool ViewDib(void* data, size_t size, DibImage* image) {
    auto* base = static_cast<BYTE*>(data);
    if (!base || size < sizeof(BITMAPINFOHEADER))
        return false;
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(base);
    // Widened before negation, since the lowest 32-bit value has no positive counterpart.
    const long long height = h->biHeight < 0 ? -(long long)h->biHeight : h->biHeight;
    if (h->biSize != sizeof(BITMAPINFOHEADER) || h->biPlanes != 1 || height == 0 ||
        !AcceptableSize(h->biWidth, height))
        return false;
    BYTE* after = base + sizeof(BITMAPINFOHEADER);
    int type = TypeFromHeader(*h, after, size - sizeof(BITMAPINFOHEADER));
    if (type < 0)
        return false;
    int entries = PaletteSizeForType(type);
    // Compared unsigned first: a count above INT_MAX would turn negative as an int.
    if (h->biClrUsed > DWORD(entries))
        return false;
    int used = h->biClrUsed == 0 ? entries : int(h->biClrUsed);
    // Decided by compression, not type: a 5-5-5 block may carry masks as well, which moves its
    // pixels from offset 40 to 52.
    const size_t masks = h->biCompression == BI_BITFIELDS ? sizeof kMask565 : 0;
    size_t offset = sizeof(BITMAPINFOHEADER) + size_t(used) * sizeof(RGBQUAD) + masks;
    size_t stride = RowStride(h->biBitCount, h->biWidth);
    // The first test keeps the subtraction from wrapping, and dividing avoids multiplying stride
    // by height. Nothing is stored in the image until this check has passed.
    if (offset > size || (size - offset) / stride < size_t(height))
        return false;
    // These pointers refer to the caller's memory, so the view is usable only while the block
    // stays locked.
    image->header = h;
    image->colors = entries ? reinterpret_cast<RGBQUAD*>(after) : nullptr;
    image->colorCount = entries ? used : 0;
    image->bits = base + offset;
    image->width = h->biWidth;
    image->height = int(height);
    image->stride = stride;
    image->topDown = h->biHeight < 0;
    image->type = type;
    // The header cannot tell a grey ramp from other colours, so 4-bit and 8-bit types are settled
    // by their palette.
    if (entries && type != kImageBlackWhite) {
        Palette palette;
        palette.count = used;
        std::memcpy(palette.colors, after, size_t(used) * sizeof(RGBQUAD));
        image->type = PaletteType(h->biBitCount, palette);
    }
    return true;
}

} // namespace viz::detail
