// Straight-line 8-bit tables, and the check every row kernel that stands in for them must pass:
// each byte as its table gives it, at every row length, pixel size and alignment, into another
// block and in place, a fourth byte unchanged.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace imagetest {

inline void LineTable(double slope, double offset, uint8_t* table) {
    for (int v = 0; v < 256; ++v)
        table[v] = uint8_t(std::lround(std::clamp(slope * v + offset, 0.0, 255.0)));
}

// One row of `count` pixels of `step` bytes from src to dst through the kernel under test.
using RowKernel = std::function<void(const uint8_t* src, uint8_t* dst, size_t count, int step)>;

// Grey rows go through the first table, colour rows through one table a channel, and the bytes after
// a row stay as they were. The rows' bytes come from `random`; `slope` only names the case in a
// failure.
inline void ExpectRowsFollowTables(const uint8_t (&tables)[3][256], const RowKernel& apply,
                                   const std::vector<size_t>& lengths, const std::vector<size_t>& shifts,
                                   std::mt19937& random, double slope) {
    for (int step : {1, 3, 4})
        for (size_t count : lengths)
            for (size_t shift : shifts) {
                constexpr size_t kAfter = 64;
                const size_t end = shift + count * step;
                std::vector<uint8_t> src(end + kAfter), dst(src.size(), 0xAB);
                for (uint8_t& b : src)
                    b = uint8_t(random());
                apply(src.data() + shift, dst.data() + shift, count, step);
                ASSERT_TRUE(
                    std::all_of(dst.begin() + long(end), dst.end(), [](uint8_t b) { return b == 0xAB; }))
                    << "slope " << slope << " step " << step << " count " << count
                    << ": a byte after the row";
                for (size_t i = 0; i < count * step; ++i) {
                    int c = int(i % size_t(step));
                    uint8_t in = src[shift + i];
                    uint8_t want = c == 3 ? in : tables[step == 1 ? 0 : c][in];
                    ASSERT_EQ(dst[shift + i], want) << "slope " << slope << " step " << step << " count "
                                                    << count << " byte " << i << " in " << int(in);
                }
                std::vector<uint8_t> inPlace(src);
                apply(inPlace.data() + shift, inPlace.data() + shift, count, step);
                ASSERT_TRUE(std::equal(inPlace.begin() + long(shift), inPlace.begin() + long(end),
                                       dst.begin() + long(shift)));
                ASSERT_TRUE(std::equal(inPlace.begin() + long(end), inPlace.end(), src.begin() + long(end)));
            }
}

} // namespace imagetest
