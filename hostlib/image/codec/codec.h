// The codecs behind the image library: each format decodes into a packed device-independent bitmap
// in global memory whose layout gives the image type code directly.
//
// Packed DIB layouts by type code (rows bottom-up, each row padded to 4 bytes, BITMAPINFOHEADER first):
//   0  1-bit, 2-entry palette              5  8-bit, palette of the 256 greys i*0x010101
//   1  24-bit B,G,R                         6  16-bit BI_RGB, 5-5-5
//   2  4-bit, 16-entry palette              7  16-bit BI_BITFIELDS, masks F800 07E0 001F after the header
//   3  8-bit, up to 256-entry palette       8  32-bit BI_RGB, B,G,R,0
//   4  4-bit, palette of the 16 greys i*0x111111
//   9  48-bit BI_RGB: B,G,R as 16-bit little-endian samples (biBitCount 48)
//  10  16-bit grey: biCompression kDibGray16, one 16-bit little-endian sample per pixel, no palette
#pragma once

#include "platform/kernel/memory/globalmem.h"

#include <string>

namespace viz {

// The image type codes, as PViz::GetImageType reports them; the values are fixed by the host.
enum ImageType : int {
    kImageBlackWhite = 0, // 1-bit, 2-entry palette
    kImageTrueColor = 1,  // 24-bit
    kImage16Colors = 2,   // 4-bit palette
    kImage256Colors = 3,  // 8-bit palette
    kImage16Greys = 4,    // 4-bit grey ramp
    kImage256Greys = 5,   // 8-bit grey ramp
    kImage32KColors = 6,  // 16-bit 5-5-5
    kImage64KColors = 7,  // 16-bit 5-6-5
    kImage32Bit = 8,      // 32-bit B,G,R,0
    kImage48Bit = 9,      // 16-bit samples B,G,R
    kImage16BitGrey = 10, // one 16-bit sample
};
inline constexpr int kImageTypeCount = 11;

constexpr DWORD kDibGray16 = 0x36315247; // 'G','R','1','6'

enum class FileFormat { Unknown, Bmp, Png, Jpeg, Tiff, Gif };

// What a file says about its image, read from its header without decoding the pixels.
struct ImageFacts {
    FileFormat format = FileFormat::Unknown;
    int width = 0;
    int height = 0;
    int typeCode = -1;    // the type code the decoder produces for this file
    int bitsPerPixel = 0; // as stored in the file
    LONG dpmX = 0;        // dots per metre, 0 when the file gives none
    LONG dpmY = 0;
    int pageCount = 1;
};

// Images larger than this in either dimension, or in total pixels, are refused before allocation.
constexpr int kMaxDimension = 65500;
constexpr long long kMaxPixels = 400LL * 1000 * 1000;

// The decode budget: the largest buffer one decode may allocate (the returned block or a working
// buffer; a JPEG's own buffers share it with the block). An image that would need more is refused
// before anything is allocated, with the last error ERROR_NOT_ENOUGH_MEMORY; any other failure to
// decode sets ERROR_INVALID_DATA. A thumbnail decode needs far less. The default keeps a decode out of
// swap on a modest machine; a caller with the memory raises it.
constexpr size_t kDefaultMaxDecodeBytes = size_t(1) << 30;
void SetMaxDecodeBytes(size_t bytes);
size_t MaxDecodeBytes();

FileFormat SniffFormat(const unsigned char* bytes, size_t count);

bool ReadFacts(const std::wstring& path, ImageFacts* facts);

// Decodes the file's first image. With minWidth and minHeight above 0 the decoder may return a
// smaller image (never smaller than those in both dimensions unless the image itself is), for
// thumbnails. Returns NULL on any failure, with nothing allocated; a file that another process
// shortens while it is read is a failure too, never a crash.
HGLOBAL Decode(const std::wstring& path, ImageFacts* facts, int minWidth = 0, int minHeight = 0);
HGLOBAL DecodeMemory(const unsigned char* bytes, size_t count, ImageFacts* facts, int minWidth = 0,
                     int minHeight = 0);

// The type code of a packed DIB in one of the layouts above, -1 when it is none of them.
int DibTypeCode(HGLOBAL dib);

// Writes a packed DIB as a BMP file (24-bit, 8-bit or 1-bit as the DIB is; other types as 24-bit).
bool WriteBmp(const std::wstring& path, HGLOBAL dib);

} // namespace viz
