/*
 * Resizes an image by listing, for each axis, the source samples and weights behind every output
 * sample, then applying the two lists in turn. A reduced axis averages by covered area and an
 * enlarged one interpolates between neighbours, so one call may mix both. Rows are decoded to
 * 16-bit B, G, R, resampled horizontally into a small cache, summed vertically as floats, then
 * rounded and encoded. Sizes CanHalve accepts go to Halve instead. A separate entry takes images
 * already averaged in boxes.
 */
#include "hostlib/image/resample.h"

#include "hostlib/image/halve.h"
#include "hostlib/image/pixelrow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace viz::img {

namespace {

// The source samples that make one output sample, with their weights (summing to 1).
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// Each output sample spans src / dst source samples, and a sample cut by the edge of the span
// counts by the part inside. From 5 to 2 the span is 2.5: output 0 takes samples 0 to 2 with
// weights 0.4, 0.4, 0.2, and output 1 takes samples 2 to 4 with 0.2, 0.4, 0.4.
std::vector<Taps> AreaTaps(int src, int dst) {
    std::vector<Taps> taps(static_cast<size_t>(dst));
    double scale = double(src) / dst;
    for (int i = 0; i < dst; ++i) {
        double begin = i * scale, end = std::min((i + 1) * scale, double(src));
        // The end is exclusive, hence ceil minus 1: an end of exactly 3 stops at sample 2. The cap
        // at src - 1 guards against rounding in the last span.
        int first = int(begin), last = std::min(int(std::ceil(end)) - 1, src - 1);
        taps[i].first = first;
        for (int j = first; j <= last; ++j) {
            double cover = std::min(end, j + 1.0) - std::max(begin, double(j));
            taps[i].weights.push_back(float(cover / scale));
        }
    }
    return taps;
}

// Area taps over an image already averaged in boxes of `box` pixels: box k covers source pixels
// [k * box, min((k + 1) * box, full)), so a short last box weighs only what it covers.
std::vector<Taps> BoxTaps(int boxes, int box, int full, int dst) {
    // Spans are measured in full-size pixels, not boxes. With 10 pixels in boxes of 4 there are 3
    // boxes, the last covering 2 pixels; reduced to 2 outputs, the first weighs boxes 0 and 1 by
    // 0.8 and 0.2, the second weighs boxes 1 and 2 by 0.6 and 0.4.
    std::vector<Taps> taps(static_cast<size_t>(dst));
    double scale = double(full) / dst;
    for (int i = 0; i < dst; ++i) {
        double begin = i * scale, end = std::min((i + 1) * scale, double(full));
        int first = std::min(int(begin / box), boxes - 1),
            last = std::min(int(std::ceil(end / box)) - 1, boxes - 1);
        taps[i].first = first;
        for (int j = first; j <= last; ++j) {
            double cover =
                std::min({end, double(j + 1) * box, double(full)}) - std::max(begin, double(j) * box);
            // Clamping the box indices or floating-point rounding could leave a box with slightly
            // negative cover, which counts as none.
            taps[i].weights.push_back(float(std::max(cover, 0.0) / scale));
        }
    }
    return taps;
}

std::vector<Taps> BilinearTaps(int src, int dst) {
    std::vector<Taps> taps(static_cast<size_t>(dst));
    double scale = double(src) / dst;
    for (int i = 0; i < dst; ++i) {
        // Output centres are mapped to source centres and held inside the outermost ones, so edges
        // repeat rather than read outside. From 2 to 4 the positions are 0, 0.25, 0.75 and 1.
        double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(src - 1));
        int first = std::min(int(centre), src - 1);
        float f = float(centre - first);
        taps[i].first = first;
        // A position exactly on a sample takes that sample alone, so an axis of unchanged size
        // passes through unaltered and the last sample never asks for a neighbour.
        if (first + 1 < src && f > 0)
            taps[i].weights = {1.0f - f, f};
        else
            taps[i].weights = {1.0f};
    }
    return taps;
}

std::vector<Taps> MakeTaps(int src, int dst) {
    if (dst < src)
        return AreaTaps(src, dst);
    return BilinearTaps(src, dst);
}

// The float kernels are built twice, with VEX encoding where the processor has AVX: then a library
// that leaves the upper halves of the vector registers in use costs them nothing, whoever forgot to
// clear that state. The operations and their order are the same in both, so are the results.
#if defined(__x86_64__)
#define DOD_FLOAT_KERNEL __attribute__((target_clones("avx", "default")))
#else
#define DOD_FLOAT_KERNEL
#endif

// Source and output are interleaved B, G, R, hence the factor 3; taps of one output are
// consecutive source pixels, so one start index is enough.
DOD_FLOAT_KERNEL void ApplyTaps(const uint16_t* source, const Taps* taps, size_t count, float* out) {
    for (size_t x = 0; x < count; ++x) {
        const Taps& t = taps[x];
        const uint16_t* p = &source[size_t(t.first) * 3];
        float b = 0, g = 0, r = 0;
        for (float w : t.weights) {
            b += w * p[0], g += w * p[1], r += w * p[2];
            p += 3;
        }
        out[x * 3] = b, out[x * 3 + 1] = g, out[x * 3 + 2] = r;
    }
}

DOD_FLOAT_KERNEL void AddWeighted(float* sum, const float* src, float w, size_t n) {
    for (size_t i = 0; i < n; ++i)
        sum[i] += w * src[i];
}

DOD_FLOAT_KERNEL void RoundToSamples(const float* sum, uint16_t* row, size_t n) {
    // Adding 0.5 before the truncating cast rounds to nearest, and the clamp keeps small float
    // excess in the weights from overflowing 16 bits.
    for (size_t i = 0; i < n; ++i)
        row[i] = uint16_t(std::clamp(sum[i] + 0.5f, 0.0f, 65535.0f));
}

// Horizontally resampled source rows, computed once each and kept while output rows need them.
class RowCache {
public:
    // The view and the taps are held by reference and must outlive the cache. Tags start at -1,
    // which is no row number, so each slot is computed at first use.
    RowCache(const DibView& view, const std::vector<Taps>& xTaps, size_t slots)
        : m_view(view), m_xTaps(xTaps), m_rows(slots), m_tags(slots, -1), m_source(size_t(view.width) * 3) {}

    const float* Get(int y) {
        // Consecutive rows fall into different slots as long as there are at least as many slots
        // as rows wanted together. The pointer returned holds until another row claims its slot.
        size_t slot = size_t(y) % m_rows.size();
        if (m_tags[slot] != y) {
            Compute(y, &m_rows[slot]);
            m_tags[slot] = y;
        }
        return m_rows[slot].data();
    }

private:
    void Compute(int y, std::vector<float>* out) {
        DecodeRow16(m_view, y, 0, m_view.width, m_source.data());
        out->assign(m_xTaps.size() * 3, 0.0f);
        ApplyTaps(m_source.data(), m_xTaps.data(), m_xTaps.size(), out->data());
    }

    const DibView& m_view;
    const std::vector<Taps>& m_xTaps;
    std::vector<std::vector<float>> m_rows;
    std::vector<int> m_tags;
    std::vector<uint16_t> m_source;
};

size_t MaxTaps(const std::vector<Taps>& taps) {
    size_t most = 1;
    for (const Taps& t : taps)
        most = std::max(most, t.weights.size());
    return most;
}

bool PaletteIsGrey(const DibView& view) {
    for (int i = 0; i < view.colorCount; ++i) {
        const RGBQUAD& c = view.colors[i];
        if (c.rgbRed != c.rgbGreen || c.rgbGreen != c.rgbBlue)
            return false;
    }
    return true;
}

} // namespace

// Averages need a type that can hold new colours, so palette types other than 256 greys move up.
// Black and white or 16 greys become 8-bit grey only if every palette entry is grey; a coloured
// palette gives 24-bit.
int ResampledType(const DibView& view) {
    switch (view.type) {
    case kImage256Greys:
    case kImage32Bit:
    case kImage48Bit:
    case kImage16BitGrey:
        return view.type;
    case kImageBlackWhite:
    case kImage16Greys:
        return PaletteIsGrey(view) ? kImage256Greys : kImageTrueColor;
    default:
        return kImageTrueColor;
    }
}

namespace {

HGLOBAL ResampleWithTaps(const DibView& view, int width, int height, const std::vector<Taps>& xTaps,
                         const std::vector<Taps>& yTaps) {
    HGLOBAL block = AllocateDib(ResampledType(view), width, height, nullptr, 0, view.header->biXPelsPerMeter,
                                view.header->biYPelsPerMeter);
    DibView out;
    if (!ViewBlock(block, &out))
        return nullptr;
    // One slot more than the most rows any output row needs. Neighbouring output rows can share a
    // source row, as row 2 in a 5 to 2 reduction, which is then not decoded twice.
    RowCache cache(view, xTaps, MaxTaps(yTaps) + 1);
    std::vector<float> sum(size_t(width) * 3);
    std::vector<uint16_t> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        const Taps& t = yTaps[y];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t k = 0; k < t.weights.size(); ++k)
            AddWeighted(sum.data(), cache.Get(t.first + int(k)), t.weights[k], sum.size());
        RoundToSamples(sum.data(), row.data(), sum.size());
        // No palette mapper is needed, since ResampledType yields only 256 greys or types without
        // a palette.
        EncodeRow16(out, y, 0, width, row.data(), nullptr);
    }
    return block;
}

} // namespace

HGLOBAL ResampleBlock(const DibView& view, int width, int height) {
    if (!view.Valid() || width <= 0 || height <= 0)
        return nullptr;
    if (CanHalve(view, width, height)) {
        // The halving path keeps the view's own type, while the general path asks ResampledType.
        HGLOBAL block = AllocateDib(view.type, width, height, nullptr, 0, view.header->biXPelsPerMeter,
                                    view.header->biYPelsPerMeter);
        DibView out;
        if (!ViewBlock(block, &out))
            return nullptr;
        Halve(view, out);
        return block;
    }
    return ResampleWithTaps(view, width, height, MakeTaps(view.width, width), MakeTaps(view.height, height));
}

// The view must hold exactly the boxes that cover the full size, the division rounding up for a
// partial last box. Enlarging beyond the box image is refused, because these taps only average.
HGLOBAL ResampleBoxes(const DibView& view, int box, int fullWidth, int fullHeight, int width, int height) {
    if (!view.Valid() || box < 1 || width <= 0 || height <= 0 || width > view.width || height > view.height ||
        view.width != (fullWidth + box - 1) / box || view.height != (fullHeight + box - 1) / box)
        return nullptr;
    return ResampleWithTaps(view, width, height, BoxTaps(view.width, box, fullWidth, width),
                            BoxTaps(view.height, box, fullHeight, height));
}

// Scales down to fit while keeping proportions and never enlarges. For 4000 x 3000 in 160 x 160,
// 160 * 3000 is below 160 * 4000, so the width limits and the result is 160 x 120.
void FitInBox(int width, int height, int boxWidth, int boxHeight, int* fitWidth, int* fitHeight) {
    if (width <= boxWidth && height <= boxHeight) {
        *fitWidth = width, *fitHeight = height;
        return;
    }
    // Products are taken in 64 bits because two int sizes multiplied can exceed 32. Box sides
    // below 1 count as 1, and the scaled side is also at least 1, so a very thin image does not
    // vanish.
    long long w = width, h = height, bw = std::max(boxWidth, 1), bh = std::max(boxHeight, 1);
    if (bw * h <= bh * w) { // the width limits
        *fitWidth = int(bw);
        *fitHeight = int(std::max(1LL, (h * bw + w / 2) / w));
    } else {
        *fitHeight = int(bh);
        *fitWidth = int(std::max(1LL, (w * bh + h / 2) / h));
    }
}

} // namespace viz::img
