// Packed DIB layouts by type code (see codec.h): sizes, palettes, allocation and the one parser of a
// block, shared by the codecs and the image library.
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

// The block's size in bytes; false when it exceeds maxBytes or the global block limit.
bool DibBlockSize(int type, int width, int height, size_t* bytes, size_t maxBytes = MaxDecodeBytes());

Palette GreyRamp(int entries);
// True when the first `entries` colours are the grey ramp of that many steps.
bool IsGreyRamp(const RGBQUAD* colors, int count, int entries);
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

// A zeroed block with header and palette (padded to 2^bits with black) filled in; the grey types get
// their ramps when no palette is given. NULL when the block would exceed maxBytes.
HGLOBAL AllocateDib(int type, int width, int height, LONG dpmX, LONG dpmY, const Palette* palette,
                    size_t maxBytes = MaxDecodeBytes());

// The one parser of a block in the codec.h layouts (any palette length, either row order). Only
// uncompressed pixels are accepted: BI_RGB, kDibGray16, or BI_BITFIELDS with the 5-5-5 or 5-6-5
// masks; a compressed block (run-length, JPEG, PNG) is none of the layouts, whatever its depth.
bool ViewDib(void* data, size_t size, DibImage* image);

} // namespace viz::detail
