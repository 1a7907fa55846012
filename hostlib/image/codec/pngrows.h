// The image data of a non-interlaced PNG of whole-byte pixels, read after libpng has read and
// checked everything before it: each IDAT chunk's length and CRC checked as libpng checks them, the
// zlib stream inflated with ISA-L a block of rows at a time (its inflate is about twice zlib's), and
// each row unfiltered. Rows come out exactly as libpng's own row reading gives them without
// transforms: samples as stored, big-endian at 16 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace viz::detail {

struct PngRowsSource {
    const uint8_t* data = nullptr; // the whole file
    size_t size = 0;
    size_t idatData = 0; // offset of the first IDAT chunk's data
    uint32_t idatLength = 0;
    bool mapped = false; // data maps the file: pages the reader has passed go back
};

// Calls `row(y, bytes)` for each row from the top; false when a chunk, the stream or a filter is
// broken, or the data ends before the last row (what libpng refuses), or `row` returns false.
bool ReadPngRows(const PngRowsSource& source, int height, size_t rowBytes, int bytesPerPixel,
                 const std::function<bool(int, const uint8_t*)>& row);

// One row unfiltered in place; `previous` is the row above (unfiltered) or NULL for the first row.
bool UnfilterPngRow(int filter, uint8_t* row, const uint8_t* previous, size_t rowBytes, int bytesPerPixel);

// Sends every file's rows through libpng instead, so that tests hold the two readers to each other.
void ReadPngRowsThroughLibpng(bool libpngOnly);
bool PngRowsThroughLibpng();

// Pixels of 3 or 4 bytes from R, G, B (A) to B, G, R (A) order; raw and out do not overlap.
void SwapRedAndBlue(const uint8_t* raw, uint8_t* out, size_t rowBytes, int bpp);

} // namespace viz::detail
