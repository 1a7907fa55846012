/*
 * Decides once per image how a PNG becomes a block, then applies that decision row by row. PlanPng
 * turns the header facts into a block type, a palette, the transforms to ask libpng for and one
 * row step; FinishPngRow runs that step on each row, and PngRowBytes gives the length of libpng's
 * row. The plan is all they share. PlanPng leaves the width alone, so the caller must set it
 * before using the row functions, which rely on a colour type and depth that PlanPng accepted.
 */
#include "hostlib/image/codec/pngplan.h"

#include "hostlib/image/codec/pixelrows.h"

#include <cstring>
#include <vector>

namespace viz::detail {

namespace {
constexpr int kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

inline uint16_t Be16(const BYTE* p) {
    return uint16_t(p[0] << 8 | p[1]);
}
inline void PutLe16(BYTE* p, uint16_t v) {
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

bool PlanPalette(const PngHeaderInfo& info, PngPlan* plan) {
    if (info.bitDepth > 8 || !info.paletteRgb || info.paletteCount < 1)
        return false;
    Palette& p = plan->palette;
    p.count = info.paletteCount > 256 ? 256 : info.paletteCount;
    for (int i = 0; i < p.count; ++i) {
        const uint8_t* c = info.paletteRgb + 3 * i;
        // There may be fewer alpha entries than colours, and the rest are opaque: with 2 alphas
        // for 4 colours, entries 2 and 3 get 255.
        BYTE a = i < info.alphaCount ? info.paletteAlpha[i] : 255;
        // Transparency is settled here in the palette, so the rows stay plain indices. RGBQUAD
        // starts with blue, hence c[2] first.
        p.colors[i] = RGBQUAD{OverWhite(c[2], a), OverWhite(c[1], a), OverWhite(c[0], a), 0};
    }
    // Two-bit indices go into a 4-bit block, so the type is chosen for 4 bits and the row step
    // widens the indices to match.
    int bits = info.bitDepth == 2 ? 4 : info.bitDepth;
    plan->type = PaletteType(bits, p);
    plan->step = info.bitDepth == 2 ? PngRowStep::WidenTwoBits : PngRowStep::Copy;
    return true;
}

void PlanGrey(const PngHeaderInfo& info, PngPlan* plan) {
    int depth = info.bitDepth;
    plan->key[0] = info.keyGrey;
    if (depth == 1) {
        plan->type = kImageBlackWhite;
        plan->palette = GreyRamp(2);
        if (info.hasKey) // the transparent value shows the white behind it
            plan->palette.colors[info.keyGrey & 1] = RGBQUAD{255, 255, 255, 0};
        return;
    }
    // Depths 2 and 4 share the 16-grey type, which is why 2-bit rows are widened or rescaled by
    // their step.
    plan->type = depth == 16 ? kImage16BitGrey : depth == 8 ? kImage256Greys : kImage16Greys;
    plan->palette = GreyRamp(depth == 8 ? 256 : 16);
    plan->swapToLittleEndian = depth == 16;
    if (depth == 16)
        plan->step = info.hasKey ? PngRowStep::GreyKey16 : PngRowStep::Copy;
    else if (depth == 8)
        plan->step = info.hasKey ? PngRowStep::GreyKey8 : PngRowStep::Copy;
    else if (info.hasKey)
        plan->step = PngRowStep::GreyKey;
    else
        plan->step = depth == 2 ? PngRowStep::WidenTwoBits : PngRowStep::Copy;
}

void PlanColour(const PngHeaderInfo& info, PngPlan* plan) {
    bool deep = info.bitDepth == 16;
    plan->type = deep ? kImage48Bit : kImageTrueColor;
    plan->bgr = true;
    // Stored blue first, because bgr asks libpng for that order and KeyRow compares channel c with
    // key[c].
    plan->key[0] = info.keyBlue;
    plan->key[1] = info.keyGreen;
    plan->key[2] = info.keyRed;
    if (info.colorType == kRgba) {
        plan->step = deep ? PngRowStep::ColourAlpha16 : PngRowStep::ColourAlpha8;
        return;
    }
    // RGBA has returned by now without asking for the swap, since AlphaRow reads big-endian
    // samples itself; KeyRow and plain copying need little-endian ones.
    plan->swapToLittleEndian = deep;
    if (info.hasKey)
        plan->step = deep ? PngRowStep::ColourKey16 : PngRowStep::ColourKey8;
}

void GreyKeyRow(const PngPlan& plan, const BYTE* src, BYTE* dst) {
    std::vector<BYTE> values(size_t(plan.width));
    UnpackIndices(src, plan.bitDepth, plan.width, values.data());
    // Spreads 0..3 over 0..15, so 2 becomes 10 and 3 becomes 15. The key is compared before
    // scaling because it is given in the file's own depth.
    int scale = plan.bitDepth == 2 ? 5 : 1;
    for (BYTE& v : values)
        v = v == plan.key[0] ? 15 : BYTE(v * scale);
    PackIndices(values.data(), 4, plan.width, dst);
}

void KeyRow(const PngPlan& plan, const BYTE* src, BYTE* dst, int channels, bool deep) {
    size_t bytes = size_t(plan.width) * channels * (deep ? 2 : 1);
    // The whole row is copied first; pixels equal to the key are then filled with 0xFF bytes,
    // which is white at either depth.
    std::memcpy(dst, src, bytes);
    for (int x = 0; x < plan.width; ++x) {
        BYTE* px = dst + size_t(x) * channels * (deep ? 2 : 1);
        bool match = true;
        for (int c = 0; c < channels && match; ++c)
            match = (deep ? uint16_t(px[2 * c] | px[2 * c + 1] << 8) : px[c]) == plan.key[c];
        if (match)
            std::memset(px, 0xFF, size_t(channels) * (deep ? 2 : 1));
    }
}

void AlphaRow(const PngPlan& plan, const BYTE* src, BYTE* dst, int channels, bool deep) {
    for (int x = 0; x < plan.width; ++x) {
        if (deep) {
            // Alpha follows the colour channels, so a source pixel is one sample longer than a
            // written one: for 16-bit colour src moves 8 bytes and dst 6.
            uint16_t a = Be16(src + 2 * channels);
            for (int c = 0; c < channels; ++c)
                PutLe16(dst + 2 * c, OverWhite16(Be16(src + 2 * c), a));
            src += 2 * (channels + 1);
            dst += 2 * channels;
        } else {
            for (int c = 0; c < channels; ++c)
                dst[c] = OverWhite(src[c], src[channels]);
            src += channels + 1;
            dst += channels;
        }
    }
}
} // namespace

// The step, bgr and byte order are written only where a case needs them, so the plan should be
// freshly constructed. After false it may be partly filled and is not to be used.
bool PlanPng(const PngHeaderInfo& info, PngPlan* plan) {
    plan->colorType = info.colorType;
    plan->bitDepth = info.bitDepth;
    plan->interlaced = info.interlaced;
    switch (info.colorType) {
    case kPalette:
        return PlanPalette(info, plan);
    case kGrey:
        PlanGrey(info, plan);
        return true;
    case kGreyAlpha:
        plan->type = info.bitDepth == 16 ? kImage16BitGrey : kImage256Greys;
        plan->step = info.bitDepth == 16 ? PngRowStep::GreyAlpha16 : PngRowStep::GreyAlpha8;
        plan->palette = GreyRamp(256);
        return info.bitDepth >= 8;
    case kRgb:
    case kRgba:
        PlanColour(info, plan);
        return info.bitDepth >= 8;
    }
    return false;
}

size_t PngRowBytes(const PngPlan& plan) {
    // Indexed by PNG colour type; the zeros sit at 1 and 5, which PlanPng rejects.
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    int bits = plan.bitDepth * channels[plan.colorType];
    // Rounds up to whole bytes: 5 pixels of 2 bits are 10 bits, and (10 + 7) / 8 gives 2.
    return (size_t(plan.width) * bits + 7) / 8;
}

void FinishPngRow(const PngPlan& plan, const BYTE* src, BYTE* dst) {
    switch (plan.step) {
    case PngRowStep::Copy:
        std::memcpy(dst, src, PngRowBytes(plan));
        break;
    case PngRowStep::WidenTwoBits:
        WidenTwoBits(src, plan.width, plan.colorType == kGrey, dst);
        break;
    case PngRowStep::GreyKey:
        GreyKeyRow(plan, src, dst);
        break;
    case PngRowStep::GreyKey8:
    case PngRowStep::GreyKey16:
        KeyRow(plan, src, dst, 1, plan.step == PngRowStep::GreyKey16);
        break;
    case PngRowStep::ColourKey8:
    case PngRowStep::ColourKey16:
        KeyRow(plan, src, dst, 3, plan.step == PngRowStep::ColourKey16);
        break;
    case PngRowStep::GreyAlpha8:
    case PngRowStep::GreyAlpha16:
        AlphaRow(plan, src, dst, 1, plan.step == PngRowStep::GreyAlpha16);
        break;
    case PngRowStep::ColourAlpha8:
    case PngRowStep::ColourAlpha16:
        AlphaRow(plan, src, dst, 3, plan.step == PngRowStep::ColourAlpha16);
        break;
    }
}

} // namespace viz::detail
