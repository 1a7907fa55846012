// Block transfers: a source of pixel rows copied, stretched and combined through a ternary raster
// operation into a DC. BitBlt, StretchBlt, StretchDIBits and SetDIBitsToDevice all end here.
#pragma once

#include "platform/gdi/sink.h"

#include <functional>

namespace gdi {

struct BlitSource {
    int width = 0, height = 0;
    // Row y (0 at the top) as surface pixels; valid until the next call.
    std::function<const uint32_t*(int y)> row;
    bool mono = false;      // a monochrome DDB: black takes the text colour, white the background
    uint32_t monoKey = 0;   // for a colour source into a monochrome target: this pixel becomes white
    bool keyFromDc = false; // monoKey is the source DC's background colour (DDB rules)
};

// Copies source rectangle (sx, sy, sw, sh) onto device rectangle (dx, dy, dw, dh); a negative
// width or height on one side only mirrors. Source pixels outside the source leave the destination
// as it is. Without a source (rop uses none) only pattern and destination take part.
bool Blit(Dc& dst, int dx, int dy, int dw, int dh, const BlitSource* src, int sx, int sy, int sw, int sh,
          DWORD rop);

} // namespace gdi
