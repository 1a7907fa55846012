// Resampled copies: area averaging when reducing, bilinear when enlarging, and the result types.
#include "hostlib/image/pviz.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

TEST(PVizResample, HalvingAveragesEachTwoByTwoBlock) {
    auto image = Make(1, 4, 2);
    // Colours are listed row by row, four to a row, so the left 2 x 2 block is entries 0, 1, 4 and
    // 5 and the right one 2, 3, 6 and 7.
    const uint32_t block[8] = {0x000000, 0x640000, 0x0000C8, 0x000004,
                               0x00C800, 0x646464, 0x000000, 0x00000C};
    for (int i = 0; i < 8; ++i)
        Put(*image, i % 4, i / 4, block[i]);
    PViz half;
    ASSERT_TRUE(half.GenerateImageW(image.get(), 7, 2, 1));
    EXPECT_EQ(half.GetImageWidth(), 2);
    EXPECT_EQ(half.GetImageHeight(), 1);
    EXPECT_EQ(At(half, 0, 0), 0x324B19u) << "(0+100+0+100)/4, (0+0+200+100)/4, (0+0+0+100)/4";
    EXPECT_EQ(At(half, 1, 0), 0x000036u) << "(200+4+0+12)/4 in blue";
    // Deep samples round too: a mean ending in .5 goes up, one below it down.
    for (int type : {9, 10}) {
        auto deep = Make(type, 4, 2);
        // The left samples add up to 6, whose quarter 1.5 rounds to 2; the right ones add up to
        // 4001, whose quarter 1000.25 rounds to 1000.
        const uint16_t left[4] = {1, 2, 1, 2}, right[4] = {1000, 1001, 1000, 1000}; // means 1.5, 1000.25
        for (int i = 0; i < 4; ++i) {
            Put16(*deep, i % 2, i / 2, {left[i], left[i], left[i]});
            Put16(*deep, 2 + i % 2, i / 2, {right[i], right[i], right[i]});
        }
        PViz reduced;
        ASSERT_TRUE(reduced.GenerateImageW(deep.get(), 7, 2, 1)) << type;
        EXPECT_EQ(At16(reduced, 0, 0)[0], 2) << "type " << type << ": (1+2+1+2)/4";
        EXPECT_EQ(At16(reduced, 1, 0)[0], 1000) << "type " << type << ": (1000+1001+1000+1000)/4";
    }
}

TEST(PVizResample, ConstantImageStaysConstantAtAnySize) {
    // The sizes reduce, enlarge, keep the size, and in 17 x 5 widen while shortening, so both
    // filters run, also together in one call.
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 7}, {10, 10}, {17, 5}, {40, 33}, {97, 61}};
    for (int type : {1, 5, 9, 10, 3}) {
        auto image = Make(type, 10, 10, 0x336699);
        // The expected colour is what the source reads back, as grey and palette types may not
        // hold 0x336699 itself. An exact match then needs filter weights that add up to one, with
        // no drift from rounding.
        uint32_t colour = At(*image, 0, 0);
        for (auto [w, h] : sizes) {
            PViz scaled;
            ASSERT_TRUE(scaled.GenerateImageW(image.get(), 7, w, h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(At(scaled, x, y), colour)
                        << "type " << type << " " << w << "x" << h << " at " << x << "," << y;
        }
    }
}

TEST(PVizResample, EnlargedGradientIsMonotonicAndSmooth) {
    auto ramp = Make(9, 5, 2);
    // Five columns from 0 to 64000 in steps of 16000, within 16 bits, with both rows alike so that
    // the values change along x only.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 2; ++y)
            Put16(*ramp, x, y, {uint16_t(x * 16000), uint16_t(x * 16000), uint16_t(x * 16000)});
    PViz big;
    ASSERT_TRUE(big.GenerateImageW(ramp.get(), 7, 23, 7));
    EXPECT_EQ(big.GetImageType(), viz::kImage48Bit);
    int steps = 0;
    for (int x = 1; x < 23; ++x) {
        uint16_t left = At16(big, x - 1, 3)[1], here = At16(big, x, 3)[1];
        ASSERT_GE(here, left) << x;
        // Repeating the five source pixels would give just 4 changes along the row, so more than
        // 15 of the 22 possible ones proves blending.
        steps += here != left;
        EXPECT_LE(here - left, 16000) << "no jump bigger than one source step";
    }
    EXPECT_GT(steps, 15) << "interpolated, not repeated pixels";
    // Opposite corners must keep the exact end values: nothing from outside the picture may be
    // mixed in at the border.
    EXPECT_EQ(At16(big, 0, 0)[1], 0);
    EXPECT_EQ(At16(big, 22, 6)[1], 64000);
}

TEST(PVizResample, ResultTypes) {
    // Pairs of source type and result type. Blended colours need not exist in a palette, so colour
    // palettes become 24-bit and types 0 and 4 become 8-bit grey; 16-bit colour becomes 24-bit as
    // well, and the rest keep their type.
    const std::pair<int, int> cases[] = {{0, 5}, {1, 1}, {2, 1}, {3, 1}, {4, 5},  {5, 5},
                                         {6, 1}, {7, 1}, {8, 8}, {9, 9}, {10, 10}};
    for (auto [type, resampled] : cases) {
        auto image = Make(type, 6, 6, 0xFFFFFF);
        PViz scaled;
        ASSERT_TRUE(scaled.GenerateImageW(image.get(), 7, 3, 3));
        EXPECT_EQ(scaled.GetImageType(), resampled) << type;
    }
}

TEST(PVizResample, OneBitReducesToGreyLevels) {
    auto checker = Make(0, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2)
                Put(*checker, x, y, 0xFFFFFF);
    PViz half;
    ASSERT_TRUE(half.GenerateImageW(checker.get(), 7, 2, 2));
    // Each 2 x 2 block holds two white and two black pixels, a mean of 127.5, so 127 and 128 are
    // both accepted.
    EXPECT_LE(MaxChannelDifference(At(half, 1, 1), 0x808080), 1);
}

// A zero width, an empty source and a null source are each refused, and the target stays empty
// throughout.
TEST(PVizResample, RefusesEmptySizesAndSources) {
    auto image = Make(1, 4, 4);
    PViz out, empty;
    EXPECT_FALSE(out.GenerateImageW(image.get(), 7, 0, 5));
    EXPECT_FALSE(out.GenerateImageW(&empty, 7, 5, 5));
    EXPECT_FALSE(out.GenerateImageW(nullptr, 15, 0, 0));
    EXPECT_TRUE(out.IsEmpty());
}

} // namespace
