// Raster operations, bitwise on the 24 colour bits of a pixel. A binary operation R2_x is the truth
// table x - 1 indexed by (pen bit << 1 | destination bit); a ternary one is the byte 2 of its code
// indexed by (pattern bit << 2 | source bit << 1 | destination bit).
#pragma once

#include <cstdint>

namespace gdi {

constexpr uint32_t kColorBits = 0xFFFFFF;

inline uint32_t Rop2(int code, uint32_t pen, uint32_t dst) {
    switch (code) {
    case 1:
        return 0; // R2_BLACK
    case 2:
        return ~(pen | dst) & kColorBits; // R2_NOTMERGEPEN
    case 3:
        return ~pen & dst & kColorBits; // R2_MASKNOTPEN
    case 4:
        return ~pen & kColorBits; // R2_NOTCOPYPEN
    case 5:
        return pen & ~dst & kColorBits; // R2_MASKPENNOT
    case 6:
        return ~dst & kColorBits; // R2_NOT
    case 7:
        return (pen ^ dst) & kColorBits; // R2_XORPEN
    case 8:
        return ~(pen & dst) & kColorBits; // R2_NOTMASKPEN
    case 9:
        return pen & dst & kColorBits; // R2_MASKPEN
    case 10:
        return ~(pen ^ dst) & kColorBits; // R2_NOTXORPEN
    case 11:
        return dst; // R2_NOP
    case 12:
        return (~pen | dst) & kColorBits; // R2_MERGENOTPEN
    case 13:
        return pen; // R2_COPYPEN
    case 14:
        return (pen | ~dst) & kColorBits; // R2_MERGEPENNOT
    case 15:
        return (pen | dst) & kColorBits; // R2_MERGEPEN
    default:
        return kColorBits; // R2_WHITE
    }
}

inline uint32_t Rop3(uint8_t table, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(table >> i & 1))
            continue;
        out |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    }
    return out & kColorBits;
}

inline uint8_t Rop3Table(uint32_t rop) {
    return uint8_t(rop >> 16);
}
inline bool Rop3UsesSource(uint8_t t) {
    return ((t >> 2) & 0x33) != (t & 0x33);
}
inline bool Rop3UsesPattern(uint8_t t) {
    return (t >> 4) != (t & 0x0F);
}
// The binary operation that a source-free ternary one equals.
inline int Rop2FromRop3(uint8_t t) {
    int r = 0;
    for (int p = 0; p < 2; ++p)
        for (int d = 0; d < 2; ++d)
            r |= ((t >> (p * 4 + d)) & 1) << (p * 2 + d);
    return r + 1;
}

} // namespace gdi
