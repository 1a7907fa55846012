// Row conversions shared by the decoders, the thumbnail reducer and the BMP writer.
#pragma once

#include "hostlib/image/codec/dib.h"

#include <cstdint>

namespace viz::detail {

// 1, 2, 4 or 8-bit indices, most significant bits first, to one byte per pixel, and back.
void UnpackIndices(const BYTE* src, int bits, int width, BYTE* dst);
void PackIndices(const BYTE* src, int bits, int width, BYTE* dst);

// A 2-bit row widened to 4 bits per pixel; grey values 0..3 land on the 16-grey ramp (0, 5, 10, 15).
void WidenTwoBits(const BYTE* src, int width, bool greyRamp, BYTE* dst);

// Alpha composited on white.
inline BYTE OverWhite(BYTE value, BYTE alpha) {
    return BYTE((unsigned(value) * alpha + 255u * (255u - alpha) + 127u) / 255u);
}
inline uint16_t OverWhite16(uint16_t value, uint16_t alpha) {
    uint64_t mixed = uint64_t(value) * alpha + 65535ull * (65535u - alpha);
    return uint16_t((mixed + 32767u) / 65535u);
}

// The samples a type reduces in: 1 (grey) or 3 (B, G, R) channels of 8 or 16 bits.
int SampleChannels(int type);
bool SamplesAre16Bit(int type);
// The type a reduced image of `type` has: colour types become 24-bit, grey types 8-bit grey,
// deep types keep their depth.
int ReducedType(int type);

// One row of `type` (palette from `colors`) as samples of SampleChannels(type) per pixel.
void RowToSamples(int type, const RGBQUAD* colors, const BYTE* row, int width, uint16_t* samples);
// Samples of a reduced type (1, 5, 8, 9 or 10) written as its row.
void SamplesToRow(int type, const uint16_t* samples, int width, BYTE* row);

// Any row as 24-bit B, G, R (deep samples keep their high byte).
void RowToBgr(int type, const RGBQUAD* colors, const BYTE* row, int width, BYTE* bgr);

} // namespace viz::detail
