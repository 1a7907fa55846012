// Tables of any shape applied to rows: every byte equals its table entry at every row length and
// alignment, in place or not, a fourth byte unchanged and nothing after the row touched, through the
// byte permutes and through the scalar path, for three distinct tables and for one shared by all.
#include "hostlib/image/affine8.h"
#include "hostlib/image/lookup8.h"
#include "tests/image/line_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using imagetest::ExpectRowsFollowTables;

class TableRows : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { viz::img::LimitToBaselineVectors(GetParam()); }
    void TearDown() override { viz::img::LimitToBaselineVectors(false); }
};

TEST_P(TableRows, EveryByteIsItsTableEntry) {
    std::mt19937 random(20270104);
    // Lengths around the 64-byte vector and the 192-byte stretch of 3-byte pixels, so that rows end
    // at every kind of partial vector.
    const std::vector<size_t> lengths = {0, 1, 2, 15, 16, 21, 22, 63, 64, 65, 85, 127, 128, 129, 250, 1001};
    for (bool shared : {false, true}) {
        uint8_t tables[3][256];
        for (auto& table : tables)
            for (uint8_t& entry : table)
                entry = uint8_t(random());
        if (shared)
            std::memcpy(tables[1], tables[0], 256), std::memcpy(tables[2], tables[0], 256);
        const uint8_t* pointers[3] = {tables[0], tables[1], tables[2]};
        ASSERT_NO_FATAL_FAILURE(ExpectRowsFollowTables(
            tables,
            [&](const uint8_t* src, uint8_t* dst, size_t count, int step) {
                viz::img::TableRowKernel(step, pointers).Apply(src, dst, count);
            },
            lengths, {0, 1, 7}, random, shared ? 1 : 3));
    }
}

INSTANTIATE_TEST_SUITE_P(WidestAndBaselineVectors, TableRows, ::testing::Values(false, true));

TEST(TablePermutes, BaselineLimitTurnsThemOff) {
    viz::img::LimitToBaselineVectors(true);
    EXPECT_FALSE(viz::img::TableRowKernel::PermutesInUse());
    viz::img::LimitToBaselineVectors(false);
    EXPECT_EQ(viz::img::TableRowKernel::PermutesInUse(), __builtin_cpu_supports("avx512vbmi") != 0);
}

} // namespace
