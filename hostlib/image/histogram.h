// 256-bin histograms of an image's blue, green and red samples and of its luma, from one pass.
#pragma once

#include "hostlib/image/dibview.h"

#include <cstdint>
#include <vector>

namespace viz::img {

struct Histograms {
    std::vector<uint64_t> bins[4]; // blue, green, red, luma (luma only when asked for)
    uint64_t total = 0;
};

Histograms MeasureHistograms(const DibView& view, bool withLuma);

} // namespace viz::img
