/*
 * Converts single rows between the packed layouts of the image types and plain samples or one-byte
 * indices. RowToSamples spreads a row into 16-bit slots, SamplesToRow writes such samples back for
 * the types ReducedType yields, and RowToBgr builds on the first to give 24-bit output. Callers
 * supply buffers long enough for width pixels.
 */
#include "hostlib/image/codec/pixelrows.h"

#include <cstring>
#include <vector>

namespace viz::detail {

namespace {
// Channels of fewer than 8 bits scale by rounding v * 255 / max, as the bit-field decoder does.
inline uint16_t Expand5(unsigned v) {
    // Adding half the divisor rounds to the nearest value: 16 gives (4080 + 15) / 31 = 132, and 31
    // gives 255.
    return uint16_t((v * 255 + 15) / 31);
}
inline uint16_t Expand6(unsigned v) {
    return uint16_t((v * 255 + 31) / 63);
}
inline uint16_t Le16(const BYTE* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

void PaletteRowToSamples(int bits, const RGBQUAD* colors, const BYTE* row, int width, uint16_t* out) {
    for (int x = 0; x < width; ++x) {
        // At 4 bits, pixel 3 starts at bit 12, so byte 1 is shifted by 0. The palette needs an
        // entry for every index the row holds.
        int shift = 8 - bits - (x * bits) % 8;
        int index = (row[x * bits / 8] >> shift) & ((1 << bits) - 1);
        const RGBQUAD& c = colors[index];
        out[0] = c.rgbBlue;
        out[1] = c.rgbGreen;
        out[2] = c.rgbRed;
        out += 3;
    }
}

void PackedRowToSamples(bool is565, const BYTE* row, int width, uint16_t* out) {
    for (int x = 0; x < width; ++x, out += 3) {
        unsigned v = Le16(row + 2 * x);
        out[0] = Expand5(v & 0x1F);
        out[1] = is565 ? Expand6((v >> 5) & 0x3F) : Expand5((v >> 5) & 0x1F);
        // In the 565 layout red is the top five bits, so the shift alone isolates it; in the other
        // layout the mask drops bit 15.
        out[2] = Expand5(is565 ? v >> 11 : (v >> 10) & 0x1F);
    }
}

void WideRowToSamples(int bytesPerPixel, const BYTE* row, int width, uint16_t* out) {
    for (int x = 0; x < width; ++x, out += 3, row += bytesPerPixel) {
        out[0] = row[0];
        out[1] = row[1];
        out[2] = row[2];
    }
}
} // namespace

void UnpackIndices(const BYTE* src, int bits, int width, BYTE* dst) {
    if (bits == 8) {
        std::memcpy(dst, src, size_t(width));
        return;
    }
    int perByte = 8 / bits, mask = (1 << bits) - 1;
    for (int x = 0; x < width; ++x)
        dst[x] = BYTE((src[x / perByte] >> (8 - bits - (x % perByte) * bits)) & mask);
}

void PackIndices(const BYTE* src, int bits, int width, BYTE* dst) {
    if (bits == 8) {
        std::memcpy(dst, src, size_t(width));
        return;
    }
    int perByte = 8 / bits, mask = (1 << bits) - 1;
    // The loop only ORs bits in, so old contents must go first. Five pixels at 4 bits clear (5 +
    // 1) / 2 = 3 bytes, and the padding bits of the last one stay 0.
    std::memset(dst, 0, size_t((width + perByte - 1) / perByte));
    for (int x = 0; x < width; ++x)
        dst[x / perByte] |= BYTE((src[x] & mask) << (8 - bits - (x % perByte) * bits));
}

void WidenTwoBits(const BYTE* src, int width, bool greyRamp, BYTE* dst) {
    int scale = greyRamp ? 5 : 1;
    for (int x = 0; x < width; x += 2) {
        // x is even, so both pixels of a pair lie in one source byte. Values 3 and 1 become 0xF5
        // on the grey ramp and 0x31 as plain indices; an odd width leaves the last low half 0.
        int hi = (src[x / 4] >> (6 - (x % 4) * 2)) & 3;
        int lo = x + 1 < width ? (src[x / 4] >> (4 - (x % 4) * 2)) & 3 : 0;
        dst[x / 2] = BYTE((hi * scale) << 4 | (lo * scale));
    }
}

int SampleChannels(int type) {
    return type == kImage16Greys || type == kImage256Greys || type == kImage16BitGrey ? 1 : 3;
}

bool SamplesAre16Bit(int type) {
    return type == kImage48Bit || type == kImage16BitGrey;
}

int ReducedType(int type) {
    switch (type) {
    case kImage16Greys:
    case kImage256Greys:
        return kImage256Greys;
    case kImage32Bit:
    case kImage48Bit:
    case kImage16BitGrey:
        return type;
    }
    // Palette types end here too, since blended colours need not be in the palette.
    return kImageTrueColor;
}

void RowToSamples(int type, const RGBQUAD* colors, const BYTE* row, int width, uint16_t* out) {
    switch (type) {
    case kImageBlackWhite:
    case kImage16Colors:
    case kImage256Colors:
        PaletteRowToSamples(BitsForType(type), colors, row, width, out);
        break;
    case kImage16Greys:
        // The left pixel of a pair is in the high half; times 17 stretches 0..15 to exactly
        // 0..255.
        for (int x = 0; x < width; ++x)
            out[x] = uint16_t(((row[x / 2] >> (x % 2 ? 0 : 4)) & 15) * 17);
        break;
    case kImage256Greys:
        for (int x = 0; x < width; ++x)
            out[x] = row[x];
        break;
    case kImage32KColors:
    case kImage64KColors:
        PackedRowToSamples(type == kImage64KColors, row, width, out);
        break;
    case kImageTrueColor:
    case kImage32Bit:
        WideRowToSamples(type == kImageTrueColor ? 3 : 4, row, width, out);
        break;
    case kImage48Bit:
    case kImage16BitGrey: {
        const int count = width * (type == kImage48Bit ? 3 : 1);
        for (int i = 0; i < count; ++i)
            out[i] = Le16(row + 2 * i);
        break;
    }
    }
}

void SamplesToRow(int type, const uint16_t* samples, int width, BYTE* row) {
    int channels = SampleChannels(type);
    if (SamplesAre16Bit(type)) {
        for (int i = 0; i < width * channels; ++i) {
            row[2 * i] = BYTE(samples[i]);
            row[2 * i + 1] = BYTE(samples[i] >> 8);
        }
        return;
    }
    // In 32-bit rows the fourth byte is stepped over and keeps what the row held before. Samples
    // of 8-bit channels must not exceed 255, as only their low byte is written.
    int step = type == kImage32Bit ? 4 : channels;
    for (int x = 0; x < width; ++x, row += step, samples += channels)
        for (int c = 0; c < channels; ++c)
            row[c] = BYTE(samples[c]);
}

void RowToBgr(int type, const RGBQUAD* colors, const BYTE* row, int width, BYTE* bgr) {
    int channels = SampleChannels(type);
    std::vector<uint16_t> samples(size_t(width) * channels);
    RowToSamples(type, colors, row, width, samples.data());
    int shift = SamplesAre16Bit(type) ? 8 : 0;
    // A grey type has one sample per pixel, which is repeated into B, G and R.
    for (int x = 0; x < width; ++x, bgr += 3)
        for (int c = 0; c < 3; ++c)
            bgr[c] = BYTE(samples[size_t(x) * channels + (channels == 3 ? c : 0)] >> shift);
}

} // namespace viz::detail
