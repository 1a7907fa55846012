// Packed DIB layouts by type code (see codec.h): sizes, palettes, allocation and a view of a block.
#pragma once

#include "hostlib/image/codec/decoders.h"

namespace viz::detail {

struct Palette {
    RGBQUAD colors[256] = {};
    int count = 0; // entries the file defines; a block always carries all 2^bits, the rest black
};

int BitsForType(int type);
int PaletteSizeForType(int type); // 2, 16 or 256 for palette types, else 0
size_t RowStride(int bitsPerPixel, int width);
size_t DibHeaderSize(int type); // header, palette and masks before the pixels

// The block's size in bytes; false when it exceeds MaxDecodeBytes or the global block limit.
bool DibBlockSize(int type, int width, int height, size_t* bytes);

Palette GreyRamp(int entries);
// The type for a palette image of 1, 4 or 8 bits per pixel; a full grey ramp has a code of its own.
int PaletteType(int bits, const Palette& palette);

// A locked block seen through its layout.
struct DibImage {
    BITMAPINFOHEADER* header = nullptr;
    RGBQUAD* colors = nullptr; // palette, NULL for types without one
    int colorCount = 0;
    BYTE* bits = nullptr;
    int type = -1;
    int width = 0;
    int height = 0;
    size_t stride = 0;
    bool topDown = false;

    // Row y counted from the top of the image.
    BYTE* Row(int y) const { return bits + stride * size_t(topDown ? y : height - 1 - y); }
    bool Valid() const { return type >= 0; }
};

// A zeroed block with header and palette (padded to 2^bits with black) filled in; NULL when refused.
HGLOBAL AllocateDib(int type, int width, int height, LONG dpmX, LONG dpmY, const Palette* palette);

// Parses a block in one of the codec.h layouts (any palette length, either row order).
bool ViewDib(void* data, size_t size, DibImage* image);

} // namespace viz::detail
