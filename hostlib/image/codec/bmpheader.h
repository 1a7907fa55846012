// The headers of a BMP file, in every variant a user meets: OS/2 1.x (12 bytes) and 2.x (16 or 64
// bytes), Windows 3 (40, with masks after it), the 52- and 56-byte mask headers, version 4 (108) and
// version 5 (124), optionally inside an OS/2 bitmap array.
#pragma once

#include "hostlib/image/codec/decoders.h"
#include "hostlib/image/codec/dib.h"

namespace viz::detail {

inline DWORD ReadLe32(const unsigned char* p) {
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}
inline WORD ReadLe16(const unsigned char* p) {
    return WORD(p[0] | p[1] << 8);
}

constexpr DWORD kBmpJpeg = 4;
constexpr DWORD kBmpPng = 5;
constexpr DWORD kBmpAlphaBitfields = 6;
// OS/2 2.x headers give compression 4 to 24-bit run-length encoding; it is kept apart as this value.
constexpr DWORD kBmpRle24 = 0x80000004;

// One colour channel of a bit-field pixel.
struct BitField {
    DWORD mask = 0;
    int shift = 0;
    int bits = 0;
};

struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    DWORD compression = BI_RGB;
    BitField red, green, blue; // meaningful for 16 and 32 bits
    BitField alpha;            // from the headers that carry an alpha mask with bit fields; else empty
    Palette palette;
    size_t pixelOffset = 0; // from the start of the input
    size_t pixelBytes = 0;  // what the input holds from there (for embedded JPEG and PNG)
    LONG dpmX = 0;
    LONG dpmY = 0;
    int type = -1; // the type code the pixels decode to
};

// Parses and checks the headers; false for anything that is not a sound BMP this decoder reads.
bool ParseBmp(Bytes in, BmpLayout* layout);

// Row stride of the stored pixels.
inline size_t BmpStride(const BmpLayout& layout) {
    return RowStride(layout.bits, layout.width);
}

} // namespace viz::detail
