/*
 * Reads the headers of a BMP file into a layout that tells where the pixels start, how they are
 * packed and which image type they become. The steps build on each other: the bit depth decides
 * which compressions and masks are allowed, the end of the masks is where the palette starts, and
 * the palette's length can decide the pixel offset. The layout is filled along the way, so after a
 * failure it holds a partial result.
 */
#include "hostlib/image/codec/bmpheader.h"

#include <algorithm>
#include <bit>

namespace viz::detail {

namespace {
constexpr size_t kFileHeader = 14;

bool KnownHeaderSize(DWORD size) {
    switch (size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
        return true;
    }
    return false;
}

// A mask must be one run of bits inside the pixel; an empty mask gives a channel of zeros.
bool MakeField(DWORD mask, int pixelBits, BitField* field) {
    field->mask = mask;
    if (mask == 0)
        return true;
    // The depth is tested first because shifting a 32-bit value by 32 is undefined.
    if (pixelBits < 32 && (mask >> pixelBits) != 0)
        return false;
    field->shift = std::countr_zero(mask);
    field->bits = std::popcount(mask);
    // The run is unbroken when the trailing ones equal all the ones: 0x7C00 shifts down to 0x1F,
    // five of five, while 0x5000 shifts down to 5, which has two ones but only one trailing, and
    // is refused.
    return std::countr_one(mask >> field->shift) == field->bits;
}

bool ReadMasks(const unsigned char* p, BmpLayout* layout) {
    DWORD r = ReadLe32(p), g = ReadLe32(p + 4), b = ReadLe32(p + 8);
    if ((r & g) || (r & b) || (g & b))
        return false;
    return MakeField(r, layout->bits, &layout->red) && MakeField(g, layout->bits, &layout->green) &&
           MakeField(b, layout->bits, &layout->blue);
}

// The alpha mask: the fourth mask after a 40-byte header with alpha bit fields, or the field of the
// 56-byte and version 4 and 5 headers. It must not share bits with a colour.
bool ReadAlphaMask(const unsigned char* p, BmpLayout* layout) {
    DWORD a = ReadLe32(p);
    if (a & (layout->red.mask | layout->green.mask | layout->blue.mask))
        return false;
    return MakeField(a, layout->bits, &layout->alpha);
}

void DefaultMasks(BmpLayout* layout) {
    if (layout->bits == 16)
        ReadMasks(reinterpret_cast<const unsigned char*>("\x00\x7c\0\0\xe0\x03\0\0\x1f\0\0\0"), layout);
    else
        ReadMasks(reinterpret_cast<const unsigned char*>("\0\0\xff\0\0\xff\0\0\xff\0\0\0"), layout);
}

bool FieldsAre(const BmpLayout& l, DWORD r, DWORD g, DWORD b) {
    return l.red.mask == r && l.green.mask == g && l.blue.mask == b;
}

// Reads the palette between the headers and the pixels. A palette longer than the depth allows is
// cut to 2^bits; one that runs past the pixel offset is cut there (OS/2 files with short palettes).
bool ReadPalette(Bytes in, size_t start, size_t entrySize, DWORD declared, BmpLayout* layout) {
    size_t limit = size_t(1) << layout->bits;
    size_t inFile = start < in.size ? (in.size - start) / entrySize : 0;
    // A declared count larger than the whole file is forged, not merely long.
    if (declared > inFile)
        return false;
    // A declared count of zero stands for the full table of the depth.
    size_t count = declared ? declared : limit;
    // With a palette of 3-byte entries starting at 26 and pixels at 74, (74 - 26) / 3 leaves 16
    // entries, whatever the depth would allow. An offset at or before the palette's start cuts
    // nothing here; ParseBmp replaces it afterwards.
    if (layout->pixelOffset > start && count > (layout->pixelOffset - start) / entrySize)
        count = (layout->pixelOffset - start) / entrySize;
    count = std::min({count, limit, inFile});
    const unsigned char* p = in.data + start;
    for (size_t i = 0; i < count; ++i, p += entrySize)
        layout->palette.colors[i] = RGBQUAD{p[0], p[1], p[2], 0};
    layout->palette.count = int(count);
    return count > 0;
}

int ChooseType(const BmpLayout& l) {
    switch (l.bits) {
    case 1:
        return kImageBlackWhite;
    case 2:
        return kImage16Colors;
    case 4:
    case 8:
        return PaletteType(l.bits, l.palette);
    case 16:
        if (l.alpha.mask)
            return kImageTrueColor; // composited on white, which the 16-bit types cannot hold
        // Only these two exact mask sets keep a 16-bit type; other 16-bit layouts become true
        // colour.
        return FieldsAre(l, 0x7C00, 0x03E0, 0x001F)   ? kImage32KColors
               : FieldsAre(l, 0xF800, 0x07E0, 0x001F) ? kImage64KColors
                                                      : kImageTrueColor;
    case 24:
        return kImageTrueColor;
    }
    return kImage32Bit;
}

// Run-length data is accepted only at its own depth and stored bottom-up. Bit fields need 16 or 32
// bits, and embedded JPEG or PNG data passes at whatever depth the header gives.
bool CompressionFits(const BmpLayout& l) {
    switch (l.compression) {
    case BI_RGB:
        return l.bits == 1 || l.bits == 2 || l.bits == 4 || l.bits == 8 || l.bits == 16 || l.bits == 24 ||
               l.bits == 32;
    case BI_RLE8:
        return l.bits == 8 && !l.topDown;
    case BI_RLE4:
        return l.bits == 4 && !l.topDown;
    case kBmpRle24:
        return l.bits == 24 && !l.topDown;
    case BI_BITFIELDS:
    case kBmpAlphaBitfields:
        return l.bits == 16 || l.bits == 32;
    case kBmpJpeg:
    case kBmpPng:
        return true;
    }
    return false;
}
} // namespace

bool ParseBmp(Bytes in, BmpLayout* layout) {
    // An OS/2 bitmap array puts a 14-byte header of its own before the first bitmap, so the
    // reading starts behind it.
    size_t base = in.size >= 2 && in.data[0] == 'B' && in.data[1] == 'A' ? kFileHeader : 0;
    // The 16 bytes beyond the file header cover the fields read up to the bit depth; they also
    // keep the subtraction in the next size check from wrapping.
    if (in.size < base + kFileHeader + 16 || in.data[base] != 'B' || in.data[base + 1] != 'M')
        return false;
    size_t info = base + kFileHeader;
    const unsigned char* h = in.data + info;
    DWORD headerSize = ReadLe32(h);
    if (!KnownHeaderSize(headerSize) || in.size - info < headerSize)
        return false;
    bool core = headerSize == 12;
    bool os2 = headerSize == 16 || headerSize == 64;
    // The 12-byte header has unsigned 16-bit sizes, the others signed 32-bit ones. The wider type
    // lets a height of -2147483648 be negated below without overflow, before AcceptableSize judges
    // it.
    long long width = core ? ReadLe16(h + 4) : LONG(ReadLe32(h + 4));
    long long height = core ? ReadLe16(h + 6) : LONG(ReadLe32(h + 8));
    WORD planes = core ? ReadLe16(h + 8) : ReadLe16(h + 12);
    layout->bits = core ? ReadLe16(h + 10) : ReadLe16(h + 14);
    layout->topDown = height < 0;
    height = height < 0 ? -height : height;
    if (planes != 1 || !AcceptableSize(width, height))
        return false;
    layout->width = int(width);
    layout->height = int(height);
    DWORD clrUsed = 0;
    // Shorter headers end before these fields, which then keep the values the caller's layout came
    // with.
    if (headerSize >= 40) {
        layout->compression = ReadLe32(h + 16);
        layout->dpmX = LONG(ReadLe32(h + 24)) > 0 ? LONG(ReadLe32(h + 24)) : 0;
        layout->dpmY = LONG(ReadLe32(h + 28)) > 0 ? LONG(ReadLe32(h + 28)) : 0;
        clrUsed = ReadLe32(h + 32);
    }
    // OS/2 2.x gives compression 3 and 4 other meanings: Huffman 1-D, which is not read, and RLE24.
    if (os2 && layout->compression == kBmpJpeg)
        layout->compression = kBmpRle24;
    else if (os2 && layout->compression > BI_RLE4)
        return false;
    if (!CompressionFits(*layout))
        return false;
    size_t afterHeader = info + headerSize;
    bool masks = layout->compression == BI_BITFIELDS || layout->compression == kBmpAlphaBitfields;
    // Only a 40-byte header has its masks behind it, 12 bytes for three colours or 16 with alpha;
    // longer headers hold them inside, from byte 40, and add nothing to the palette's start.
    size_t maskBytes = masks && headerSize == 40 ? (layout->compression == BI_BITFIELDS ? 12 : 16) : 0;
    if (in.size - afterHeader < maskBytes)
        return false;
    if (masks && !ReadMasks(headerSize == 40 ? in.data + afterHeader : h + 40, layout))
        return false;
    bool alphaMask = headerSize >= 56 || layout->compression == kBmpAlphaBitfields;
    if (masks && alphaMask && !ReadAlphaMask(headerSize == 40 ? in.data + afterHeader + 12 : h + 52, layout))
        return false;
    if (!masks)
        DefaultMasks(layout);
    DWORD offBits = ReadLe32(in.data + base + 10);
    // Set before the palette is read, because ReadPalette cuts the table at this offset.
    layout->pixelOffset = offBits;
    if (layout->bits <= 8 &&
        !ReadPalette(in, afterHeader + maskBytes, core ? 3 : 4, core ? 0 : clrUsed, layout))
        return false;
    // An offset of zero or one that points into the headers is replaced by the end of the palette:
    // a 40-byte header without masks and with 256 entries gives 14 + 40 + 1024 = 1078.
    if (offBits == 0 || offBits < afterHeader + maskBytes)
        layout->pixelOffset = afterHeader + maskBytes + size_t(layout->palette.count) * (core ? 3 : 4);
    if (layout->pixelOffset >= in.size)
        return false;
    layout->pixelBytes = in.size - layout->pixelOffset;
    if (layout->compression == BI_RGB || masks) {
        // Counts whole rows by division, so no product can overflow: with a stride of 300 and 50
        // rows, 15000 bytes pass and 14999 give 49 and fail. Compressed data has no size that
        // could be checked this way.
        if (layout->pixelBytes / BmpStride(*layout) < size_t(layout->height))
            return false;
    }
    // Comes last because the choice depends on the masks and the palette.
    layout->type = ChooseType(*layout);
    return true;
}

} // namespace viz::detail
