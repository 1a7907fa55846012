// Small encoders on the reference libraries, for fixtures the corpus does not have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace codectest {

using Bytes = std::vector<unsigned char>;

struct PngEncoding {
    int width = 1, height = 1;
    int colorType = 2; // PNG colour type
    int bitDepth = 8;
    bool interlaced = false;
    Bytes rows;        // packed PNG rows, top first, 16-bit samples big-endian
    Bytes palette;     // R, G, B triples for colour type 3
    int physUnit = -1; // pHYs written when 0 (unknown) or 1 (metre)
    uint32_t physX = 0, physY = 0;
};
Bytes EncodePng(const PngEncoding& encoding);

struct JpegEncoding {
    int width = 8, height = 8;
    int components = 3; // 1 grey, 3 RGB, 4 CMYK
    bool ycck = false;  // store four components as YCCK
    Bytes samples;      // interleaved, top row first
    bool jfif = true;
    int densityUnit = 0;
    int densityX = 1, densityY = 1;
    Bytes exif; // APP1 payload, starting "Exif\0\0", written when not empty
    bool progressive = false;
    int quality = 95;
};
Bytes EncodeJpeg(const JpegEncoding& encoding);

struct TiffEncoding {
    int width = 1, height = 1;
    int samples = 1, bitsPerSample = 8;
    int photometric = 1; // BlackIsZero
    int compression = 1;
    int rowsPerStrip = 0;        // 0: the whole image in one strip
    int tileSize = 0;            // above 0: square tiles of this side (a multiple of 16) instead of strips
    bool separatePlanes = false; // each sample in a plane of its own (8 and 16-bit samples)
    Bytes data;                  // contiguous samples, rows packed, native byte order for 16-bit
    int resolutionUnit = 0;      // 0: no resolution tags
    float xResolution = 0, yResolution = 0;
    std::vector<uint16_t> colourMap; // 3 x 2^bits entries for palette images
    int extraSample = -1;            // ExtraSamples value for one extra sample, -1 for none
    int orientation = 0;             // Orientation tag, written when above 0
};
Bytes EncodeTiff(const TiffEncoding& encoding);

struct GifEncoding {
    int width = 1, height = 1;
    std::vector<uint8_t> rgb; // palette, 2^bits entries x 3
    int bits = 8;
    std::vector<uint8_t> indices; // top row first
    bool interlaced = false;
    int transparent = -1;
};
Bytes EncodeGif(const GifEncoding& encoding);

// A scratch file path, removed by the caller.
std::string TempPath(const std::string& suffix);

} // namespace codectest
