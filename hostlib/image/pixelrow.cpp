/*
 * Converts stretches of a row between the stored pixel formats and plain B, G, R samples of 8 or
 * 16 bits. The 16-bit functions handle the two deep formats themselves and pass the rest through
 * the 8-bit ones. Formats with a colour table are read through that table and written through a
 * mapper, which the caller obtains once and passes to each row so that its cache of earlier
 * searches is kept. The functions do not check x0 and count against the width, so the caller must
 * keep them inside the row.
 */
#include "hostlib/image/pixelrow.h"

#include <cstring>

namespace viz::img {

namespace {

// Reads low byte first, one byte at a time, so the address needs no alignment and the host's byte
// order does not matter.
inline unsigned Load16(const BYTE* p) {
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}
inline void Store16(BYTE* p, unsigned v) {
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

// Serves the grey types of up to 8 bits too, whose values are looked up in the colour table like
// any other index. An index past the end of the table decodes to black instead of reading beyond
// it.
void DecodeIndexed(const DibView& view, const BYTE* row, int x0, int count, uint8_t* bgr) {
    int bits = BitsForType(view.type);
    for (int i = 0; i < count; ++i, bgr += 3) {
        BYTE index = GetIndex(row, bits, x0 + i);
        RGBQUAD c = index < view.colorCount ? view.colors[index] : RGBQUAD{0, 0, 0, 0};
        bgr[0] = c.rgbBlue;
        bgr[1] = c.rgbGreen;
        bgr[2] = c.rgbRed;
    }
}

// The sixth green bit moves red up by one: full red is 0xF800 in 565 and 0x7C00 in the other
// layout, whose top bit is ignored.
void Decode16Bit(bool is565, const BYTE* row, int x0, int count, uint8_t* bgr) {
    const BYTE* p = row + size_t(x0) * 2;
    for (int i = 0; i < count; ++i, p += 2, bgr += 3) {
        unsigned v = Load16(p);
        if (is565) {
            bgr[0] = Expand5(v & 31);
            bgr[1] = Expand6((v >> 5) & 63);
            bgr[2] = Expand5((v >> 11) & 31);
        } else {
            bgr[0] = Expand5(v & 31);
            bgr[1] = Expand5((v >> 5) & 31);
            bgr[2] = Expand5((v >> 10) & 31);
        }
    }
}

void Encode16Bit(bool is565, BYTE* row, int x0, int count, const uint8_t* bgr) {
    BYTE* p = row + size_t(x0) * 2;
    for (int i = 0; i < count; ++i, p += 2, bgr += 3) {
        unsigned v = is565 ? (Pack5(bgr[2]) << 11) | (Pack6(bgr[1]) << 5) | Pack5(bgr[0])
                           : (Pack5(bgr[2]) << 10) | (Pack5(bgr[1]) << 5) | Pack5(bgr[0]);
        Store16(p, v);
    }
}

} // namespace

// The colours are copied, so later changes to the caller's table do not reach the mapper. Zero
// keys mark empty slots.
PaletteMapper::PaletteMapper(const RGBQUAD* colors, int count)
    : m_colors(colors, colors + count), m_keys(4096, 0), m_values(4096, 0) {}

// Compares squared distances over the whole table. The strict comparison lets the lowest index win
// a tie, and an empty table gives 0.
BYTE PaletteMapper::Search(unsigned b, unsigned g, unsigned r) const {
    int best = 0;
    unsigned bestDistance = ~0u;
    for (size_t i = 0; i < m_colors.size(); ++i) {
        int db = int(b) - m_colors[i].rgbBlue, dg = int(g) - m_colors[i].rgbGreen,
            dr = int(r) - m_colors[i].rgbRed;
        unsigned d = unsigned(db * db + dg * dg + dr * dr);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return BYTE(best);
}

// A cache with one place per slot stands in front of Search: the top 12 bits of the hash pick one
// of 4096 slots, and a colour that lands on an occupied slot replaces what was there. The
// arguments must be 0 to 255 or they would run into each other in the key. Since a call may write
// the cache, threads must not share a mapper without a lock.
BYTE PaletteMapper::Nearest(unsigned b, unsigned g, unsigned r) {
    uint32_t colour = (r << 16) | (g << 8) | b;
    uint32_t slot = ((colour * 2654435761u) >> 20) & 4095u;
    // The extra bit sets black apart from an empty slot, as both would otherwise be 0. Comparing
    // the whole colour means that a collision costs a new search but never gives a wrong index.
    uint32_t key = colour | (1u << 24);
    if (m_keys[slot] != key) {
        m_keys[slot] = key;
        m_values[slot] = Search(b, g, r);
    }
    return m_values[slot];
}

// NULL for the greys and the direct colour formats, whose encoders compute the stored value
// without a search.
std::unique_ptr<PaletteMapper> MapperFor(const DibView& view) {
    if (view.type == kImageBlackWhite || view.type == kImage16Colors || view.type == kImage256Colors)
        return std::make_unique<PaletteMapper>(view.colors, view.colorCount);
    return nullptr;
}

// The leftmost pixel sits in the highest bits. At 1 bit, x = 10 is in byte 1 and is shifted down
// by 5; at 4 bits, an even x is the high half of its byte. Any depth other than 8 or 4 is read as
// 1 bit.
BYTE GetIndex(const BYTE* row, int bits, int x) {
    if (bits == 8)
        return row[x];
    if (bits == 4)
        return BYTE((x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4);
    return BYTE((row[x >> 3] >> (7 - (x & 7))) & 1);
}

// Below 8 bits the byte is read, changed and written back to preserve its other pixels, so two
// threads must not write neighbouring pixels of one byte at once.
void SetIndex(BYTE* row, int bits, int x, BYTE index) {
    if (bits == 8) {
        row[x] = index;
    } else if (bits == 4) {
        BYTE& b = row[x >> 1];
        b = (x & 1) ? BYTE((b & 0xF0) | (index & 15)) : BYTE((b & 0x0F) | (index << 4));
    } else {
        BYTE bit = BYTE(0x80 >> (x & 7));
        BYTE& b = row[x >> 3];
        b = (index & 1) ? BYTE(b | bit) : BYTE(b & ~bit);
    }
}

// Writes count * 3 bytes to `bgr`. The fourth byte of 32-bit pixels is dropped, and 16-bit samples
// are narrowed.
void DecodeRow8(const DibView& view, int y, int x0, int count, uint8_t* bgr) {
    const BYTE* row = view.Row(y);
    switch (view.type) {
    case kImageTrueColor:
        std::memcpy(bgr, row + size_t(x0) * 3, size_t(count) * 3);
        return;
    case kImage32KColors:
    case kImage64KColors:
        Decode16Bit(view.type == kImage64KColors, row, x0, count, bgr);
        return;
    case kImage32Bit:
        for (const BYTE* p = row + size_t(x0) * 4; count-- > 0; p += 4, bgr += 3)
            bgr[0] = p[0], bgr[1] = p[1], bgr[2] = p[2];
        return;
    case kImage48Bit:
        for (const BYTE* p = row + size_t(x0) * 6; count-- > 0; p += 6, bgr += 3)
            bgr[0] = To8(Load16(p)), bgr[1] = To8(Load16(p + 2)), bgr[2] = To8(Load16(p + 4));
        return;
    case kImage16BitGrey:
        for (const BYTE* p = row + size_t(x0) * 2; count-- > 0; p += 2, bgr += 3)
            bgr[0] = bgr[1] = bgr[2] = To8(Load16(p));
        return;
    default:
        DecodeIndexed(view, row, x0, count, bgr);
    }
}

// The deep formats are read directly, because a detour through 8 bits would lose their low bits.
void DecodeRow16(const DibView& view, int y, int x0, int count, uint16_t* bgr) {
    const BYTE* row = view.Row(y);
    if (view.type == kImage48Bit) {
        for (const BYTE* p = row + size_t(x0) * 6; count-- > 0; p += 6, bgr += 3)
            bgr[0] = uint16_t(Load16(p)), bgr[1] = uint16_t(Load16(p + 2)), bgr[2] = uint16_t(Load16(p + 4));
        return;
    }
    if (view.type == kImage16BitGrey) {
        for (const BYTE* p = row + size_t(x0) * 2; count-- > 0; p += 2, bgr += 3)
            bgr[0] = bgr[1] = bgr[2] = uint16_t(Load16(p));
        return;
    }
    // The other formats go through 8 bits and are then widened, at the price of an allocation on
    // each call.
    std::vector<uint8_t> narrow(size_t(count) * 3);
    DecodeRow8(view, y, x0, count, narrow.data());
    for (size_t i = 0; i < narrow.size(); ++i)
        bgr[i] = To16(narrow[i]);
}

void EncodeRow8(const DibView& view, int y, int x0, int count, const uint8_t* bgr, PaletteMapper* mapper) {
    BYTE* row = view.Row(y);
    switch (view.type) {
    case kImageTrueColor:
        std::memcpy(row + size_t(x0) * 3, bgr, size_t(count) * 3);
        return;
    case kImage16Greys:
        // Rounds the luma to the nearest of 16 levels that lie 17 apart: 25 gives 1, 26 gives 2
        // and 255 gives 15.
        for (int i = 0; i < count; ++i, bgr += 3)
            SetIndex(row, 4, x0 + i, BYTE((Luma8(bgr[0], bgr[1], bgr[2]) + 8) / 17));
        return;
    case kImage256Greys:
        // The luma is stored as the index without a look at the colour table. Decoding does go
        // through that table, so a grey comes back unchanged only if entry i is grey i.
        for (int i = 0; i < count; ++i, bgr += 3)
            row[x0 + i] = Luma8(bgr[0], bgr[1], bgr[2]);
        return;
    case kImage32KColors:
    case kImage64KColors:
        Encode16Bit(view.type == kImage64KColors, row, x0, count, bgr);
        return;
    case kImage32Bit:
        // The fourth byte is set to zero, so whatever it held before is lost.
        for (BYTE* p = row + size_t(x0) * 4; count-- > 0; p += 4, bgr += 3)
            p[0] = bgr[0], p[1] = bgr[1], p[2] = bgr[2], p[3] = 0;
        return;
    case kImage48Bit:
        for (BYTE* p = row + size_t(x0) * 6; count-- > 0; p += 6, bgr += 3)
            Store16(p, To16(bgr[0])), Store16(p + 2, To16(bgr[1])), Store16(p + 4, To16(bgr[2]));
        return;
    case kImage16BitGrey:
        for (BYTE* p = row + size_t(x0) * 2; count-- > 0; p += 2, bgr += 3)
            Store16(p, To16(Luma8(bgr[0], bgr[1], bgr[2])));
        return;
    default: {
        int bits = BitsForType(view.type);
        // Without a mapper every pixel gets index 0, so callers writing to a colour table need the
        // one from MapperFor.
        for (int i = 0; i < count; ++i, bgr += 3)
            SetIndex(row, bits, x0 + i, mapper ? mapper->Nearest(bgr[0], bgr[1], bgr[2]) : 0);
    }
    }
}

// Only the two deep formats keep 16-bit precision. The rest are narrowed first and handed to
// EncodeRow8, so the mapper still searches with 8-bit colours.
void EncodeRow16(const DibView& view, int y, int x0, int count, const uint16_t* bgr, PaletteMapper* mapper) {
    BYTE* row = view.Row(y);
    if (view.type == kImage48Bit) {
        for (BYTE* p = row + size_t(x0) * 6; count-- > 0; p += 6, bgr += 3)
            Store16(p, bgr[0]), Store16(p + 2, bgr[1]), Store16(p + 4, bgr[2]);
        return;
    }
    if (view.type == kImage16BitGrey) {
        for (BYTE* p = row + size_t(x0) * 2; count-- > 0; p += 2, bgr += 3)
            Store16(p, Luma16(bgr[0], bgr[1], bgr[2]));
        return;
    }
    std::vector<uint8_t> narrow(size_t(count) * 3);
    for (size_t i = 0; i < narrow.size(); ++i)
        narrow[i] = To8(bgr[i]);
    EncodeRow8(view, y, x0, count, narrow.data(), mapper);
}

} // namespace viz::img
