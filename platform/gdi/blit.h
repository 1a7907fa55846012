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

// A rectangle as a corner and a signed extent, in 64 bits: extents from outside reach past int.
struct BlitBox {
    long long x = 0, y = 0, w = 0, h = 0;
};

// How a copied source pixel meets the destination besides the raster operation (TransparentBlt,
// AlphaBlend): a source pixel equal to the key leaves the destination alone, and a constant alpha
// below 255 mixes the source over the destination.
struct BlitBlend {
    bool keyed = false;
    uint32_t key = 0;
    int alpha = 255;
};

// Copies source rectangle `s` onto device rectangle `d`; a negative width or height on one side only
// mirrors. Source pixels outside the source leave the destination as it is. Without a source (rop
// uses none) only pattern and destination take part. The work and memory follow the part of `d` the
// DC may paint, never the extents asked for.
bool Blit(Dc& dst, const BlitBox& d, const BlitSource* src, const BlitBox& s, DWORD rop,
          const BlitBlend& blend = BlitBlend{});

} // namespace gdi
