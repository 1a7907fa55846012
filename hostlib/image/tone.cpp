/*
 * Samples a tone curve into lookup tables and runs them over pixels, with the method picked by
 * image type. ApplyTone sends 16-bit samples to their own large tables and builds Tables8 for the
 * rest. For byte pixels the tables are also the reference that the faster line kernels are fitted
 * against: fixed point is tried first, then the affine kernel, then plain look-ups. ApplyToneInto
 * and BgrToneRows make the same choice, so their bytes agree with ApplyTone's.
 */
#include "hostlib/image/tone.h"

#include "hostlib/image/affine8.h"
#include "hostlib/image/fixed8.h"
#include "hostlib/image/lookup8.h"
#include "hostlib/image/pixelrow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace viz::img {

namespace {

// Holds all four channels whatever the image type, so a curve must answer for kGrey even when only
// colour is mapped. A slope is the same on the 0 to 1 and 0 to 255 scales, so it can be used on
// bytes directly.
struct Tables8 {
    uint8_t channel[4][256];
    double slope[4]; // of the line a channel's curve is, else NaN
    explicit Tables8(const ToneCurve& curve) {
        for (int c = 0; c < 4; ++c) {
            BuildTable8(curve, c, channel[c]);
            double offset = 0;
            if (!curve.Line(c, &slope[c], &offset))
                slope[c] = std::nan("");
        }
    }
};

// Clamping comes before rounding, so the cast cannot wrap. With a curve adding 0.2, sample 0
// becomes 13107 and sample 60000 stops at 65535.
std::vector<uint16_t> Table16(const ToneCurve& curve, int channel) {
    std::vector<uint16_t> table(65536);
    for (int v = 0; v < 65536; ++v)
        table[size_t(v)] =
            uint16_t(std::lround(std::clamp(curve.Map(channel, v / 65535.0), 0.0, 1.0) * 65535.0));
    return table;
}

// The tables a pixel of `step` bytes looks up, grey alone or one a colour channel.
TableRowKernel LookUps(const Tables8& t, int step) {
    const uint8_t* grey[1] = {t.channel[kGrey]};
    const uint8_t* colour[3] = {t.channel[kBlue], t.channel[kGreen], t.channel[kRed]};
    return TableRowKernel(step, step == 1 ? grey : colour);
}

// Tables that are straight lines go through the vector kernel, which gives the same bytes.
bool FitLines(const Tables8& t, int first, int count, AffineMap* maps) {
    // Channels are read from `first` on, but maps fill from 0. One channel that does not fit
    // rejects the whole set.
    for (int c = 0; c < count; ++c)
        if (std::isnan(t.slope[first + c]) || !FitAffine(t.channel[first + c], t.slope[first + c], &maps[c]))
            return false;
    return true;
}

// The vector kernel takes 32 pixels at a time and evaluates its tail byte by byte; the tables give
// the same bytes (the lines were fitted to them) at a fraction of the cost.
void ApplyFixedThenTables(const BYTE* p, BYTE* q, size_t count, int step, const FixedRowKernel& fixed,
                          const TableRowKernel& tables) {
    // A row of 70 pixels gives 64 to the kernel and the last 6 to the tables.
    const size_t whole = count / 32 * 32;
    fixed.Apply(p, q, whole);
    tables.Apply(p + whole * size_t(step), q + whole * size_t(step), count - whole);
}

// 24 and 32-bit colour (step 3 or 4) and 8-bit grey (step 1) from `from` into `to`.
// Lines in 16-bit fixed point first: they take twice the bytes per vector operation.
bool FitFixed(const Tables8& t, int first, int count, FixedLines* lines) {
    const uint8_t* tables[3] = {};
    for (int c = 0; c < count; ++c) {
        if (std::isnan(t.slope[first + c]))
            return false;
        tables[c] = t.channel[first + c];
    }
    return FitFixedLines(tables, t.slope + first, count, lines);
}

void ApplyByteRows(const DibView& from, const DibView& to, const Tables8& t, int step) {
    FixedLines fixed;
    bool fixedLines = step == 1 ? FitFixed(t, kGrey, 1, &fixed) : FitFixed(t, kBlue, 3, &fixed);
    // Built even when the fit failed, but applied only if fixedLines is set.
    const FixedRowKernel kernel(step, fixed);
    AffineMap maps[3];
    bool lines = !fixedLines && (step == 1 ? FitLines(t, kGrey, 1, maps) : FitLines(t, kBlue, 3, maps));
    // Needed in the fixed-point case too, for the pixels left after the last group of 32.
    const TableRowKernel lookUps = LookUps(t, step);
    // Rows in the order they lie in memory, which the prefetcher follows; a bottom-up block walked
    // from the top goes backwards a row at a time.
    for (int i = 0; i < from.height; ++i) {
        // The same y addresses both views, so only the visiting order changes: a bottom-up image
        // of 4 rows is walked 3, 2, 1, 0.
        const int y = from.topDown ? i : from.height - 1 - i;
        const BYTE* p = from.Row(y);
        BYTE* q = to.Row(y);
        if (fixedLines)
            ApplyFixedThenTables(p, q, size_t(from.width), step, kernel, lookUps);
        else if (lines)
            ApplyAffineRow(p, q, size_t(from.width), step, maps);
        else
            lookUps.Apply(p, q, size_t(from.width));
    }
}

// bytesPerRow counts pixel bytes only, so padding at the end of a row is not touched.
void ApplyBytes(const DibView& view, const uint8_t* table, size_t bytesPerRow) {
    for (int y = 0; y < view.height; ++y) {
        BYTE* p = view.Row(y);
        for (size_t i = 0; i < bytesPerRow; ++i)
            p[i] = table[p[i]];
    }
}

// Pixel indices stay as they are; only the colours they point to change, so the cost does not
// depend on the image size.
void ApplyPalette(const DibView& view, const Tables8& t) {
    for (int i = 0; i < view.colorCount; ++i) {
        RGBQUAD& c = view.colors[i];
        c.rgbBlue = t.channel[kBlue][c.rgbBlue];
        c.rgbGreen = t.channel[kGreen][c.rgbGreen];
        c.rgbRed = t.channel[kRed][c.rgbRed];
    }
}

// Both nibbles of a byte of 16-grey indices at once.
void ApplyGrey16Levels(const DibView& view, const Tables8& t) {
    // Index i stands for grey i * 17, which spreads 0 to 15 over 0 to 255. Adding 8 before
    // dividing rounds to the nearest level: a mapped grey of 100 gives 108 / 17 = 6, and 255 gives
    // 15.
    uint8_t level[16], pair[256];
    for (int i = 0; i < 16; ++i)
        level[i] = uint8_t((t.channel[kGrey][i * 17] + 8) / 17);
    for (int b = 0; b < 256; ++b)
        pair[b] = uint8_t((level[b >> 4] << 4) | level[b & 15]);
    // An odd width rounds up, so 5 pixels take 3 bytes.
    ApplyBytes(view, pair, (size_t(view.width) + 1) / 2);
}

// Every 16-bit pixel value decoded, mapped and encoded again once, then looked up.
void ApplyPacked16(const DibView& view, const Tables8& t) {
    std::vector<uint16_t> table(65536);
    // A one-pixel view that keeps the image's format description, so the ordinary row decoder and
    // encoder can be used. Pointing its bits at a local buffer leaves the real view alone.
    DibView one = view;
    for (unsigned v = 0; v < 65536; ++v) {
        uint16_t pixel = uint16_t(v);
        BYTE bytes[2] = {BYTE(pixel), BYTE(pixel >> 8)};
        uint8_t bgr[3];
        one.bits = bytes, one.height = 1, one.topDown = true;
        DecodeRow8(one, 0, 0, 1, bgr);
        // The decoded order B, G, R matches channel numbers 0 to 2, so c serves as both indices.
        for (int c = 0; c < 3; ++c)
            bgr[c] = t.channel[c][bgr[c]];
        EncodeRow8(one, 0, 0, 1, bgr, nullptr);
        table[v] = uint16_t(bytes[0] | (bytes[1] << 8));
    }
    for (int y = 0; y < view.height; ++y) {
        BYTE* p = view.Row(y);
        for (int x = 0; x < view.width; ++x, p += 2) {
            uint16_t mapped = table[unsigned(p[0]) | (unsigned(p[1]) << 8)];
            p[0] = BYTE(mapped), p[1] = BYTE(mapped >> 8);
        }
    }
}

void ApplyDeep(const DibView& view, const ToneCurve& curve) {
    bool grey = view.type == kImage16BitGrey;
    std::vector<uint16_t> tables[3];
    // Grey fills only tables[0], from the kGrey curve; colour fills three in the B, G, R order of
    // the samples in memory.
    for (int c = 0; c < (grey ? 1 : 3); ++c)
        tables[c] = Table16(curve, grey ? kGrey : c);
    int channels = grey ? 1 : 3;
    for (int y = 0; y < view.height; ++y) {
        BYTE* p = view.Row(y);
        for (int x = 0; x < view.width; ++x) {
            for (int c = 0; c < channels; ++c, p += 2) {
                uint16_t mapped = tables[c][unsigned(p[0]) | (unsigned(p[1]) << 8)];
                p[0] = BYTE(mapped), p[1] = BYTE(mapped >> 8);
            }
        }
    }
}

} // namespace

// Member order matters: tables must be built before the fits read them, and fixed and maps must
// exist before the fits write to them. rows and lookUps come last because they are made from those
// results.
struct BgrToneRows::Kernel {
    Tables8 tables;
    FixedLines fixed;
    AffineMap maps[3];
    bool fixedLines, lines;
    FixedRowKernel rows;
    TableRowKernel lookUps;
    explicit Kernel(const ToneCurve& curve)
        : tables(curve), fixedLines(FitFixed(tables, kBlue, 3, &fixed)),
          lines(!fixedLines && FitLines(tables, kBlue, 3, maps)), rows(3, fixed),
          lookUps(LookUps(tables, 3)) {}
};

BgrToneRows::BgrToneRows(const ToneCurve& curve) : m_kernel(std::make_unique<Kernel>(curve)) {}

// Defined here because destroying the unique_ptr needs the complete Kernel type, which the header
// only declares.
BgrToneRows::~BgrToneRows() = default;

// The order of tests must stay as in ApplyByteRows, or the two could take different paths.
void BgrToneRows::Apply(const uint8_t* from, uint8_t* to, size_t count) const {
    const Kernel& k = *m_kernel;
    if (k.fixedLines)
        ApplyFixedThenTables(from, to, count, 3, k.rows, k.lookUps);
    else if (k.lines)
        ApplyAffineRow(from, to, count, 3, k.maps);
    else
        k.lookUps.Apply(from, to, count);
}

void BuildTable8(const ToneCurve& curve, int channel, uint8_t* table) {
    double scale = 0, offset = 0;
    if (curve.Line(channel, &scale, &offset)) {
        // The offset is on the unit scale and is multiplied by 255, while the slope applies to v
        // directly: slope 1 and offset 0.2 map 100 to 151, and 250 to 255 after clamping.
        for (int v = 0; v < 256; ++v)
            table[v] = uint8_t(std::lround(std::clamp(scale * v + offset * 255.0, 0.0, 255.0)));
        return;
    }
    for (int v = 0; v < 256; ++v)
        table[v] = uint8_t(std::lround(std::clamp(curve.Map(channel, v / 255.0), 0.0, 1.0) * 255.0));
}

bool IsByteType(int type) {
    return type == kImageTrueColor || type == kImage256Greys || type == kImage32Bit;
}

// Other types also give 1, so callers check the type first.
int ByteStep(int type) {
    return type == kImageTrueColor ? 3 : type == kImage32Bit ? 4 : 1;
}

bool ApplyToneInto(const DibView& source, const DibView& target, const ToneCurve& curve) {
    if (!source.Valid() || !IsByteType(source.type) || target.type != source.type ||
        target.width != source.width || target.height != source.height)
        return false;
    ApplyByteRows(source, target, Tables8(curve), ByteStep(source.type));
    return true;
}

bool ApplyTone(const DibView& view, const ToneCurve& curve) {
    if (!view.Valid())
        return false;
    // Deep types leave before Tables8 is built, as 256 entries cannot serve 16-bit samples.
    if (IsDeepType(view.type)) {
        ApplyDeep(view, curve);
        return true;
    }
    Tables8 tables(curve);
    switch (view.type) {
    case kImageTrueColor:
    case kImage256Greys:
    case kImage32Bit:
        ApplyByteRows(view, view, tables, ByteStep(view.type));
        break;
    case kImage16Greys:
        ApplyGrey16Levels(view, tables);
        break;
    case kImage32KColors:
    case kImage64KColors:
        ApplyPacked16(view, tables);
        break;
    // The remaining types are treated as palette images.
    default:
        ApplyPalette(view, tables);
    }
    return true;
}

} // namespace viz::img
