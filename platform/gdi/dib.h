// Device-independent bitmap layouts: reading any supported layout into surface pixels and writing
// surface pixels back out.
#pragma once

#include "platform/gdi/dc.h"

#include <vector>

namespace gdi {

struct DibLayout {
    int width = 0;
    int height = 0; // rows, always positive
    bool topDown = false;
    int bitsPerPixel = 0;
    DWORD compression = BI_RGB;
    DWORD masks[3] = {0, 0, 0};    // red, green, blue for 16 and 32 bits
    std::vector<uint32_t> palette; // surface pixels for 1, 4 and 8 bits
    size_t stride = 0;             // bytes per row, padded to 4
    size_t imageSize = 0;          // stride * height
};

// Validates the header and colour table (DIB_PAL_COLORS looks colours up in `palette`). Fails for
// compressed layouts other than BI_BITFIELDS, bad depths, zero sizes and images over 2 GiB.
bool ParseDib(const BITMAPINFO* info, UINT usage, HPALETTE palette, DibLayout* out);
// Row `row` counted from the top of the image, converted to 0x00RRGGBB pixels.
void ReadDibRow(const DibLayout& layout, const uint8_t* bits, int row, uint32_t* out);
// The opposite, for 1 (black or white), 16, 24 and 32 bits per pixel.
bool CanWriteDib(const DibLayout& layout);
void WriteDibRow(const DibLayout& layout, uint8_t* bits, int row, const uint32_t* in);
// The number of colour-table entries that follow the header.
int DibColorCount(const BITMAPINFOHEADER& h);

} // namespace gdi
