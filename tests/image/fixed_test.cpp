// Straight-line tables in 16-bit fixed point: every byte equals the table's at every row length,
// alignment and pixel size, in place or not, with the widest and the baseline vectors; the lines
// brightness and contrast make are nearly all taken; tables that are no line are refused.
#include "hostlib/image/affine8.h"
#include "hostlib/image/fixed8.h"
#include "tests/image/line_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using imagetest::ExpectRowsFollowTables;
using imagetest::LineTable;

class FixedKernel : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { viz::img::LimitToBaselineVectors(GetParam()); }
    void TearDown() override { viz::img::LimitToBaselineVectors(false); }
};

TEST_P(FixedKernel, RowsEqualTheirTablesAtEveryLengthAndAlignment) {
    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> offsets(-300, 300);
    const double slopes[] = {0, 0.3, 0.5, 0.8, 1, 1.25, 1.6667, 2, 3.7, 7.9};
    const std::vector<size_t> lengths = {0, 1, 5, 31, 32, 33, 95, 96, 97, 250, 1001};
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
            ASSERT_NO_FATAL_FAILURE(ExpectRowsFollowTables(
                tables,
                [&](const uint8_t* src, uint8_t* dst, size_t count, int step) {
                    viz::img::ApplyFixedRow(src, dst, count, step, lines);
                },
                lengths, {0, 1, 7}, random, slope));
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
