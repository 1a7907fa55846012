#include "hostlib/image/codec/dib.h"

#include <cstring>

namespace viz::detail {

namespace {
constexpr DWORD kMask565[3] = {0xF800, 0x07E0, 0x001F};

bool IsGreyRamp(const Palette& palette, int entries) {
    int step = 255 / (entries - 1);
    for (int i = 0; i < entries; ++i) {
        const RGBQUAD& c = palette.colors[i];
        if (c.rgbRed != i * step || c.rgbGreen != i * step || c.rgbBlue != i * step)
            return false;
    }
    return true;
}

int TypeFromHeader(const BITMAPINFOHEADER& h, const BYTE* afterHeader, size_t room) {
    switch (h.biBitCount) {
    case 1:
        return 0;
    case 4:
        return 2;
    case 8:
        return 3;
    case 16:
        if (h.biCompression == kDibGray16)
            return 10;
        if (h.biCompression == BI_RGB)
            return 6;
        if (h.biCompression == BI_BITFIELDS && room >= sizeof kMask565 &&
            std::memcmp(afterHeader, kMask565, sizeof kMask565) == 0)
            return 7;
        return -1;
    case 24:
        return 1;
    case 32:
        return h.biCompression == BI_RGB ? 8 : -1;
    case 48:
        return h.biCompression == BI_RGB ? 9 : -1;
    }
    return -1;
}
} // namespace

int BitsForType(int type) {
    static const int bits[] = {1, 24, 4, 8, 4, 8, 16, 16, 32, 48, 16};
    return type >= 0 && type <= 10 ? bits[type] : 0;
}

int PaletteSizeForType(int type) {
    int bits = BitsForType(type);
    return bits <= 8 && bits > 0 ? 1 << bits : 0;
}

size_t RowStride(int bitsPerPixel, int width) {
    return (size_t(width) * bitsPerPixel + 31) / 32 * 4;
}

size_t DibHeaderSize(int type) {
    return sizeof(BITMAPINFOHEADER) + PaletteSizeForType(type) * sizeof(RGBQUAD) + (type == 7 ? 12 : 0);
}

bool DibBlockSize(int type, int width, int height, size_t* bytes) {
    if (BitsForType(type) == 0 || !AcceptableSize(width, height))
        return false;
    *bytes = DibHeaderSize(type) + RowStride(BitsForType(type), width) * size_t(height);
    if (*bytes <= MaxDecodeBytes() && *bytes <= kernel::kMaxGlobalBlock)
        return true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY); // beyond the decode budget: refused before allocation
    return false;
}

Palette GreyRamp(int entries) {
    Palette palette;
    palette.count = entries;
    int step = 255 / (entries - 1);
    for (int i = 0; i < entries; ++i)
        palette.colors[i] = RGBQUAD{BYTE(i * step), BYTE(i * step), BYTE(i * step), 0};
    return palette;
}

int PaletteType(int bits, const Palette& palette) {
    if (bits == 1)
        return 0;
    if (bits == 4)
        return IsGreyRamp(palette, 16) ? 4 : 2;
    return IsGreyRamp(palette, 256) ? 5 : 3;
}

HGLOBAL AllocateDib(int type, int width, int height, LONG dpmX, LONG dpmY, const Palette* palette) {
    size_t bytes = 0;
    if (!DibBlockSize(type, width, height, &bytes))
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    auto* base = static_cast<BYTE*>(GlobalLock(block));
    if (!base)
        return nullptr;
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(base);
    int entries = PaletteSizeForType(type);
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = width;
    h->biHeight = height;
    h->biPlanes = 1;
    h->biBitCount = WORD(BitsForType(type));
    h->biCompression = type == 7 ? BI_BITFIELDS : type == 10 ? kDibGray16 : BI_RGB;
    h->biSizeImage = DWORD(RowStride(h->biBitCount, width) * size_t(height));
    h->biXPelsPerMeter = dpmX;
    h->biYPelsPerMeter = dpmY;
    h->biClrUsed = DWORD(entries);
    BYTE* after = base + sizeof(BITMAPINFOHEADER);
    Palette ramp;
    if (!palette && (type == 0 || type == 4 || type == 5)) {
        ramp = GreyRamp(entries);
        palette = &ramp;
    }
    if (entries && palette) {
        int defined = palette->count < entries ? palette->count : entries;
        std::memcpy(after, palette->colors, size_t(defined) * sizeof(RGBQUAD));
    }
    if (type == 7)
        std::memcpy(after, kMask565, sizeof kMask565);
    GlobalUnlock(block);
    return block;
}

bool ViewDib(void* data, size_t size, DibImage* image) {
    auto* base = static_cast<BYTE*>(data);
    if (!base || size < sizeof(BITMAPINFOHEADER))
        return false;
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(base);
    if (h->biSize != sizeof(BITMAPINFOHEADER) || h->biPlanes != 1 || h->biHeight == 0 ||
        !AcceptableSize(h->biWidth, h->biHeight < 0 ? -(long long)h->biHeight : h->biHeight))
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
    size_t offset = sizeof(BITMAPINFOHEADER) + size_t(used) * sizeof(RGBQUAD) + (type == 7 ? 12 : 0);
    image->height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    image->width = h->biWidth;
    image->stride = RowStride(h->biBitCount, h->biWidth);
    if (offset > size || (size - offset) / image->stride < size_t(image->height))
        return false;
    image->header = h;
    image->colors = entries ? reinterpret_cast<RGBQUAD*>(after) : nullptr;
    image->colorCount = entries ? used : 0;
    image->bits = base + offset;
    image->topDown = h->biHeight < 0;
    Palette palette;
    palette.count = used;
    if (entries)
        std::memcpy(palette.colors, after, size_t(used) * sizeof(RGBQUAD));
    image->type = entries && used == entries ? PaletteType(h->biBitCount, palette) : type;
    return true;
}

} // namespace viz::detail
