// How a PNG's colour type and depth become a block type, and what each row needs after libpng.
#pragma once

#include "hostlib/image/codec/dib.h"

#include <cstdint>

namespace viz::detail {

// What is done to a row libpng hands over before it is the block's row.
enum class PngRowStep {
    Copy,          // libpng's row is the block's row
    WidenTwoBits,  // 2-bit palette or grey widened to 4 bits
    GreyKey,       // grey below 8 bits with a transparent value, which becomes white
    GreyKey8,      // 8-bit grey with a transparent value
    GreyKey16,     // 16-bit grey (little-endian) with a transparent value
    ColourKey8,    // B, G, R with a transparent colour
    ColourKey16,   // 16-bit B, G, R (little-endian) with a transparent colour
    GreyAlpha8,    // grey + alpha composited on white
    GreyAlpha16,   // 16-bit big-endian grey + alpha composited on white, written little-endian
    ColourAlpha8,  // B, G, R, A composited on white
    ColourAlpha16, // 16-bit big-endian B, G, R, A composited on white, written little-endian
};

struct PngPlan {
    int width = 0;
    int height = 0;
    int colorType = 0;
    int bitDepth = 0;
    bool interlaced = false;
    int type = -1;
    PngRowStep step = PngRowStep::Copy;
    bool swapToLittleEndian = false; // ask libpng for little-endian 16-bit samples
    bool bgr = false;                // ask libpng for B, G, R order
    Palette palette;
    uint16_t key[3] = {0, 0, 0}; // transparent grey or B, G, R value
    LONG dpmX = 0;
    LONG dpmY = 0;
};

struct PngHeaderInfo {
    int colorType = 0;
    int bitDepth = 0;
    bool interlaced = false;
    const uint8_t* paletteRgb = nullptr; // PLTE entries, 3 bytes each
    int paletteCount = 0;
    const uint8_t* paletteAlpha = nullptr; // tRNS for palette images
    int alphaCount = 0;
    bool hasKey = false; // tRNS for grey and colour images
    uint16_t keyGrey = 0, keyRed = 0, keyGreen = 0, keyBlue = 0;
};

// Fills everything but size and resolution; false for a combination PNG does not allow.
bool PlanPng(const PngHeaderInfo& info, PngPlan* plan);

// Bytes per row as libpng delivers it under the plan's transforms.
size_t PngRowBytes(const PngPlan& plan);

// Turns libpng's row into the block's row (src and dst never overlap).
void FinishPngRow(const PngPlan& plan, const BYTE* src, BYTE* dst);

} // namespace viz::detail
