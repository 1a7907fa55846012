// Straight-line tables in 16-bit fixed point: every byte equals the table's at every row length,
// alignment and pixel size, in place or not, with the widest and the baseline vectors; the lines
// brightness and contrast make are nearly all taken; tables that are no line are refused.
#include "hostlib/image/affine8.h"
#include "hostlib/image/fixed8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

void LineTable(double slope, double offset, uint8_t* table) {
    for (int v = 0; v < 256; ++v)
        table[v] = uint8_t(std::lround(std::clamp(slope * v + offset, 0.0, 255.0)));
}

class FixedKernel : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { viz::img::LimitToBaselineVectors(GetParam()); }
    void TearDown() override { viz::img::LimitToBaselineVectors(false); }
};

TEST_P(FixedKernel, RowsEqualTheirTablesAtEveryLengthAndAlignment) {
    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> offsets(-300, 300);
    const double slopes[] = {0, 0.3, 0.5, 0.8, 1, 1.25, 1.6667, 2, 3.7, 7.9};
    const size_t lengths[] = {0, 1, 5, 31, 32, 33, 95, 96, 97, 250, 1001};
    int tried = 0, fitted = 0;
    for (double slope : slopes) {
        for (int round = 0; round < 6; ++round) {
            uint8_t tables[3][256];
            const uint8_t* tablePointers[3] = {tables[0], tables[1], tables[2]};
            double slopesOf[3] = {slope, slope, slope};
            for (auto& table : tables)
                LineTable(slope, offsets(random), table);
            viz::img::FixedLines lines;
            bool fit = viz::img::FitFixedLines(tablePointers, slopesOf, 3, &lines);
            ++tried, fitted += fit;
            if (!fit)
                continue;
            for (int step : {1, 3, 4})
                for (size_t count : lengths)
                    for (size_t shift : {0, 1, 7}) {
                        std::vector<uint8_t> src(count * step + shift), dst(src.size(), 0xAB);
                        for (uint8_t& b : src)
                            b = uint8_t(random());
                        viz::img::ApplyFixedRow(src.data() + shift, dst.data() + shift, count, step, lines);
                        for (size_t i = 0; i < count * step; ++i) {
                            int c = int(i % size_t(step));
                            uint8_t in = src[shift + i];
                            uint8_t want = c == 3 ? in : tables[step == 1 ? 0 : c][in];
                            ASSERT_EQ(dst[shift + i], want)
                                << "slope " << slope << " step " << step << " count " << count << " byte "
                                << i << " in " << int(in);
                        }
                        std::vector<uint8_t> inPlace(src);
                        viz::img::ApplyFixedRow(inPlace.data() + shift, inPlace.data() + shift, count, step,
                                                lines);
                        ASSERT_TRUE(std::equal(inPlace.begin() + long(shift), inPlace.end(),
                                               dst.begin() + long(shift)));
                    }
        }
    }
    // The path must stay in use for the slopes brightness and contrast give.
    EXPECT_GE(fitted * 10, tried * 9) << fitted << " of " << tried << " lines fitted";
}

INSTANTIATE_TEST_SUITE_P(WidestAndBaselineVectors, FixedKernel, ::testing::Values(false, true));

TEST(FixedFit, TablesThatAreNoLineOrTooSteepAreRefused) {
    uint8_t gamma[256], bent[256], steep[256];
    for (int v = 0; v < 256; ++v)
        gamma[v] = uint8_t(std::lround(std::pow(v / 255.0, 0.5) * 255));
    LineTable(1.25, -20, bent);
    bent[140] = uint8_t(bent[140] + 1);
    LineTable(40, -2000, steep);
    viz::img::FixedLines lines;
    const double one = 1.0, slope = 1.25, forty = 40;
    const uint8_t* g = gamma;
    const uint8_t* b = bent;
    const uint8_t* s = steep;
    EXPECT_FALSE(viz::img::FitFixedLines(&g, &one, 1, &lines));
    EXPECT_FALSE(viz::img::FitFixedLines(&b, &slope, 1, &lines)) << "one entry off the line";
    EXPECT_FALSE(viz::img::FitFixedLines(&s, &forty, 1, &lines)) << "a slope past 16 bits";
}

} // namespace
