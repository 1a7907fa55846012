// Rows of any type code read as B, G, R samples and written back from them: the one place that knows
// how each layout stores a pixel. Everything that mixes types (conversion, copying, combining,
// resampling, drawing) goes through these.
#pragma once

#include "hostlib/image/dibview.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace viz::img {

inline uint8_t Luma8(unsigned b, unsigned g, unsigned r) {
    return uint8_t((r * 19595u + g * 38470u + b * 7471u + 32768u) >> 16);
}
inline uint16_t Luma16(uint64_t b, uint64_t g, uint64_t r) {
    return uint16_t((r * 19595u + g * 38470u + b * 7471u + 32768u) >> 16);
}
// 16-bit samples to 8 bits, rounding to the nearest step.
inline uint8_t To8(unsigned v) {
    return uint8_t((v * 255u + 32767u) / 65535u);
}
inline uint16_t To16(unsigned v) {
    return uint16_t(v * 257u);
}
inline uint8_t Expand5(unsigned q) {
    return uint8_t((q << 3) | (q >> 2));
}
inline uint8_t Expand6(unsigned q) {
    return uint8_t((q << 2) | (q >> 4));
}
inline unsigned Pack5(unsigned v) {
    return (v * 31u + 127u) / 255u;
}
inline unsigned Pack6(unsigned v) {
    return (v * 63u + 127u) / 255u;
}

// The nearest palette entry by squared RGB distance; exact colours of the palette map to
// themselves. Results are cached per colour, so images with few colours stay fast.
class PaletteMapper {
public:
    PaletteMapper(const RGBQUAD* colors, int count);
    BYTE Nearest(unsigned b, unsigned g, unsigned r);

private:
    BYTE Search(unsigned b, unsigned g, unsigned r) const;
    std::vector<RGBQUAD> m_colors;
    std::vector<uint32_t> m_keys; // colour + 1 << 24 when filled
    std::vector<BYTE> m_values;
};

// Palette index of pixel x in a 1, 4 or 8-bit row, and its replacement.
BYTE GetIndex(const BYTE* row, int bits, int x);
void SetIndex(BYTE* row, int bits, int x, BYTE index);

// `count` pixels from column x0 of row y (from the top).
void DecodeRow8(const DibView& view, int y, int x0, int count, uint8_t* bgr);
void DecodeRow16(const DibView& view, int y, int x0, int count, uint16_t* bgr);
// Writes `count` pixels at column x0; palette types need a mapper for their own palette (the grey
// ramps of types 4 and 5 are computed directly and accept NULL).
void EncodeRow8(const DibView& view, int y, int x0, int count, const uint8_t* bgr, PaletteMapper* mapper);
void EncodeRow16(const DibView& view, int y, int x0, int count, const uint16_t* bgr, PaletteMapper* mapper);

// A mapper for the view's palette when its type needs one, else NULL.
std::unique_ptr<PaletteMapper> MapperFor(const DibView& view);

} // namespace viz::img
