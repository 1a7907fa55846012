#include "hostlib/image/histogram.h"

#include "hostlib/image/pixelrow.h"

#include <algorithm>
#include <memory>

namespace viz::img {

namespace {

// Pixel i counts into copy i % kCopies: smooth images repeat values, and one counter bumped by
// consecutive pixels would wait on its own previous store every time.
constexpr int kCopies = 4;

struct Counters {
    uint32_t counts[kCopies][3][256] = {};

    // A row of 24-bit or 32-bit pixels (`step` bytes each), or of 8-bit grey with step 1 counted once.
    void AddRow(const BYTE* p, int width, int step) {
        int x = 0;
        if (step == 1) {
            for (; x + kCopies <= width; x += kCopies, p += kCopies)
                for (int k = 0; k < kCopies; ++k)
                    ++counts[k][0][p[k]];
            for (; x < width; ++x)
                ++counts[0][0][*p++];
            return;
        }
        for (; x + kCopies <= width; x += kCopies)
            for (int k = 0; k < kCopies; ++k, p += step)
                ++counts[k][0][p[0]], ++counts[k][1][p[1]], ++counts[k][2][p[2]];
        for (; x < width; ++x, p += step)
            ++counts[0][0][p[0]], ++counts[0][1][p[1]], ++counts[0][2][p[2]];
    }

    void AddTo(int from, std::vector<uint64_t>* bins) {
        for (int v = 0; v < 256; ++v)
            for (int k = 0; k < kCopies; ++k)
                (*bins)[size_t(v)] += counts[k][from][v];
    }
};

// Other types, and luma, through decoded rows.
void MeasureDecoded(const DibView& view, bool withLuma, Histograms* h) {
    std::vector<uint8_t> row(size_t(view.width) * 3);
    for (int y = 0; y < view.height; ++y) {
        DecodeRow8(view, y, 0, view.width, row.data());
        for (const uint8_t* p = row.data(); p < row.data() + row.size(); p += 3) {
            ++h->bins[0][p[0]], ++h->bins[1][p[1]], ++h->bins[2][p[2]];
            if (withLuma)
                ++h->bins[3][Luma8(p[0], p[1], p[2])];
        }
    }
}

} // namespace

Histograms MeasureHistograms(const DibView& view, bool withLuma) {
    Histograms h;
    for (auto& b : h.bins)
        b.assign(256, 0);
    h.total = uint64_t(view.width) * uint64_t(view.height);
    bool grey = view.type == kImage256Greys;
    if (!(view.type == kImageTrueColor || view.type == kImage32Bit || grey) || (withLuma && !grey)) {
        MeasureDecoded(view, withLuma, &h);
        return h;
    }
    // Counters of 32 bits: flushed every few million pixels.
    auto counters = std::make_unique<Counters>();
    int step = view.type == kImageTrueColor ? 3 : view.type == kImage32Bit ? 4 : 1;
    int rowsPerFlush = std::max(1, (1 << 30) / std::max(view.width, 1));
    for (int y = 0; y < view.height; ++y) {
        counters->AddRow(view.Row(y), view.width, step);
        if ((y + 1) % rowsPerFlush == 0 || y + 1 == view.height) {
            for (int c = 0; c < 3; ++c)
                counters->AddTo(grey ? 0 : c, &h.bins[c]);
            *counters = Counters{};
        }
    }
    if (grey && withLuma)
        h.bins[3] = h.bins[0]; // the luma of a grey is the grey
    return h;
}

} // namespace viz::img
