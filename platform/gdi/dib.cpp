// DIB rows. Channels narrower than 8 bits (16-bit layouts) scale to 0..255 with rounding, so the
// full value of a channel is 255; 8-bit channels are taken as they are.
#include "platform/gdi/dib.h"

#include <bit>
#include <cstring>

namespace gdi {
namespace {

// Converts between the packed rows of a DIB and 0x00RRGGBB surface pixels. ParseDib comes first:
// it checks the header and fills a DibLayout with the stride, the channel masks and a colour table
// padded to the full index range, and the row functions use these values without checking them
// again. Rows are numbered from the top, and the row functions do the flip for bottom-up images.
// For 16 and 32 bits each mask becomes a Channel, through which Extract and Insert move one colour
// part.
struct Channel {
    int shift = 0;
    uint32_t max = 0;
};

// The mask 0x07E0 gives shift 5 and max 63. A zero mask returns early, because countr_zero would
// give 32 and shifting a 32-bit value that far is undefined.
Channel ChannelOf(DWORD mask) {
    Channel c;
    if (!mask)
        return c;
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
    return c;
}

// Adding half of max before dividing rounds to nearest: 16 in a 5-bit channel gives (16 * 255 +
// 15) / 31 = 132. The early return for max 0 also prevents a division by zero.
uint32_t Extract(uint32_t v, const Channel& c) {
    if (!c.max)
        return 0;
    uint32_t x = (v >> c.shift) & c.max;
    return c.max == 255 ? x : (x * 255 + c.max / 2) / c.max;
}

// Undoes Extract: 132 in a 5-bit channel gives (132 * 31 + 127) / 255 = 16, so a 5-bit value
// survives the round trip.
uint32_t Insert(uint32_t v8, const Channel& c) {
    return ((v8 * c.max + 127) / 255) << c.shift;
}

void DefaultMasks(DibLayout& d) {
    if (d.bitsPerPixel == 16) {
        d.masks[0] = 0x7C00, d.masks[1] = 0x03E0, d.masks[2] = 0x001F;
    } else {
        d.masks[0] = 0xFF0000, d.masks[1] = 0x00FF00, d.masks[2] = 0x0000FF;
    }
}

bool ReadMasks(const BITMAPINFO* info, DibLayout& d) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(info);
    // A BITMAPINFOHEADER is followed by the masks; the larger headers hold them at the same offset.
    std::memcpy(d.masks, base + sizeof(BITMAPINFOHEADER), sizeof(d.masks));
    (void)h;
    // With its trailing zeros shifted out, a contiguous mask plus one shares no bit with itself:
    // 0x07E0 gives 63 & 64 = 0, while 0x0500 gives 5 & 6 = 4 and fails.
    for (DWORD m : d.masks)
        if (m == 0 || (m >> std::countr_zero(m) & ((m >> std::countr_zero(m)) + 1)) != 0)
            return false; // each mask must be one contiguous run of bits
    return true;
}

bool ReadPalette(const BITMAPINFO* info, UINT usage, HPALETTE palette, DibLayout& d) {
    int count = DibColorCount(info->bmiHeader);
    const uint8_t* table = reinterpret_cast<const uint8_t*>(info) + info->bmiHeader.biSize;
    PaletteObject* pal = usage == DIB_PAL_COLORS ? FindPalette(palette) : nullptr;
    for (int i = 0; i < count; ++i) {
        // In this mode the table holds 16-bit palette indices instead of RGB quads. An index the
        // palette lacks, or a missing palette, gives black.
        if (usage == DIB_PAL_COLORS) {
            WORD index;
            std::memcpy(&index, table + 2 * i, 2);
            PALETTEENTRY e =
                pal && index < pal->entries.size() ? pal->entries[index] : PALETTEENTRY{0, 0, 0, 0};
            d.palette.push_back(PixelFromColorref(RGB(e.peRed, e.peGreen, e.peBlue)));
        } else {
            RGBQUAD q;
            std::memcpy(&q, table + 4 * i, 4);
            d.palette.push_back(uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue);
        }
    }
    d.palette.resize(size_t(1) << d.bitsPerPixel, 0); // indices past the table read black
    return true;
}

} // namespace

int DibColorCount(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8)
        return 0;
    // A biClrUsed of zero, or one not below the full count, means a full table: at 8 bits, 16
    // gives 16 entries and 0 gives 256.
    int full = 1 << h.biBitCount;
    return h.biClrUsed && int(h.biClrUsed) < full ? int(h.biClrUsed) : full;
}

bool ParseDib(const BITMAPINFO* info, UINT usage, HPALETTE palette, DibLayout* out) {
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    DibLayout d;
    d.width = h.biWidth;
    d.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    d.topDown = h.biHeight < 0;
    d.bitsPerPixel = h.biBitCount;
    d.compression = h.biCompression;
    int bpp = d.bitsPerPixel;
    // This must precede the stride arithmetic and ReadPalette, which cast the sizes to unsigned
    // and shift by the depth.
    if (d.width <= 0 || d.height <= 0 ||
        (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
        return false;
    if (d.compression != BI_RGB && !(d.compression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return false;
    // Rounds the row's bits up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, so 8
    // words or 32 bytes.
    d.stride = ((size_t(d.width) * size_t(bpp) + 31) / 32) * 4;
    d.imageSize = d.stride * size_t(d.height);
    if (d.imageSize > (size_t(1) << 31))
        return false;
    if (bpp <= 8 && !ReadPalette(info, usage, palette, d))
        return false;
    // The comma expression fills in default masks and yields false, so only a failed ReadMasks
    // rejects the DIB. `out` is written after this last check and stays untouched on failure.
    if (d.compression == BI_BITFIELDS ? !ReadMasks(info, d) : (DefaultMasks(d), false))
        return false;
    *out = std::move(d);
    return true;
}

void ReadDibRow(const DibLayout& d, const uint8_t* bits, int row, uint32_t* out) {
    const uint8_t* p = bits + size_t(d.topDown ? row : d.height - 1 - row) * d.stride;
    switch (d.bitsPerPixel) {
    case 1:
    case 4:
    case 8: {
        int bpp = d.bitsPerPixel, perByte = 8 / bpp, mask = (1 << bpp) - 1;
        for (int x = 0; x < d.width; ++x) {
            // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1
            // by 0.
            int shift = 8 - bpp * (x % perByte + 1);
            out[x] = d.palette[(p[x / perByte] >> shift) & mask];
        }
        return;
    }
    case 24: {
        // Blue, green, red in memory are the low three bytes of a little-endian word; the last pixel
        // is read by bytes so the row's end is never passed.
        static_assert(std::endian::native == std::endian::little);
        int x = 0;
        for (; x + 1 < d.width; ++x, p += 3) {
            uint32_t v;
            std::memcpy(&v, p, sizeof v);
            out[x] = v & 0xFFFFFF;
        }
        if (x < d.width)
            out[x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        return;
    }
    default: {
        Channel r = ChannelOf(d.masks[0]), g = ChannelOf(d.masks[1]), b = ChannelOf(d.masks[2]);
        int bytes = d.bitsPerPixel / 8;
        for (int x = 0; x < d.width; ++x, p += bytes) {
            // The fourth byte is widened to unsigned before its shift, since a value of 128 or
            // more would not fit a signed int.
            uint32_t v = bytes == 2 ? uint32_t(p[0] | p[1] << 8)
                                    : uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
            out[x] = Extract(v, r) << 16 | Extract(v, g) << 8 | Extract(v, b);
        }
    }
    }
}

// Depths 4 and 8 are left out because WriteDibRow has no search for the nearest table colour.
// Check this before calling it.
bool CanWriteDib(const DibLayout& d) {
    return d.bitsPerPixel == 1 || d.bitsPerPixel >= 16;
}

void WriteDibRow(const DibLayout& d, uint8_t* bits, int row, const uint32_t* in) {
    uint8_t* p = bits + size_t(d.topDown ? row : d.height - 1 - row) * d.stride;
    if (d.bitsPerPixel == 1) {
        // Pixels below only set bits, so the row has to start as zeros, padding included.
        std::memset(p, 0, d.stride);
        for (int x = 0; x < d.width; ++x) {
            uint32_t c = in[x];
            // A sum of 384 is an average of 128 per channel. The layout's own colour table is not
            // consulted: a set bit stands for white.
            bool white = ((c >> 16 & 255) + (c >> 8 & 255) + (c & 255)) >= 384;
            if (white)
                p[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
        return;
    }
    if (d.bitsPerPixel == 24) {
        for (int x = 0; x < d.width; ++x, p += 3) {
            p[0] = uint8_t(in[x]);
            p[1] = uint8_t(in[x] >> 8);
            p[2] = uint8_t(in[x] >> 16);
        }
        return;
    }
    Channel r = ChannelOf(d.masks[0]), g = ChannelOf(d.masks[1]), b = ChannelOf(d.masks[2]);
    int bytes = d.bitsPerPixel / 8;
    for (int x = 0; x < d.width; ++x, p += bytes) {
        uint32_t c = in[x];
        // With the default 16-bit masks 0xFF8000 becomes 0x7C00 | 0x0200 = 0x7E00, stored low byte
        // first as 00 7E.
        uint32_t v = Insert(c >> 16 & 255, r) | Insert(c >> 8 & 255, g) | Insert(c & 255, b);
        for (int k = 0; k < bytes; ++k)
            p[k] = uint8_t(v >> (8 * k));
    }
}

} // namespace gdi
