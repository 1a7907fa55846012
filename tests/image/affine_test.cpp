// Straight-line tables run as vector code: every byte equals the table's, whatever the row length,
// alignment, pixel size or place (in place or into another block); tables that are no line are
// refused; and brightness and contrast give the same pixels through every row kernel as through a
// palette, which always goes through the table.
#include "hostlib/image/affine8.h"
#include "hostlib/image/vizfuncs.h"
#include "tests/image/image_fixture.h"
#include "tests/image/line_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using namespace imagetest;
using viz::img::AffineMap;

namespace {

class AffineKernel : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { viz::img::LimitToBaselineVectors(GetParam()); }
    void TearDown() override { viz::img::LimitToBaselineVectors(false); }
};

TEST_P(AffineKernel, VectorRowsEqualTheirTablesAtEveryLengthAndAlignment) {
    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> offsets(-300, 300);
    const double slopes[] = {0, 0.3, 0.5, 0.8, 1, 1.25, 1.6667, 2, 3.7, 20};
    const std::vector<size_t> lengths = {0, 1, 5, 15, 16, 17, 47, 48, 49, 100, 1001};
    int tried = 0, fitted = 0;
    for (double slope : slopes) {
        for (int round = 0; round < 6; ++round) {
            uint8_t tables[3][256];
            AffineMap maps[3];
            bool all = true;
            for (int c = 0; c < 3; ++c) {
                LineTable(slope, offsets(random), tables[c]);
                all = viz::img::FitAffine(tables[c], slope, &maps[c]) && all;
            }
            ++tried, fitted += all;
            if (!all)
                continue;
            ASSERT_NO_FATAL_FAILURE(ExpectRowsFollowTables(
                tables,
                [&](const uint8_t* src, uint8_t* dst, size_t count, int step) {
                    viz::img::ApplyAffineRow(src, dst, count, step, maps);
                },
                lengths, {0, 1, 3}, random, slope));
        }
    }
    // The fast path must stay in use: single precision places nearly every such line exactly.
    EXPECT_GE(fitted * 10, tried * 9) << fitted << " of " << tried << " lines fitted";
}

INSTANTIATE_TEST_SUITE_P(WidestAndBaselineVectors, AffineKernel, ::testing::Values(false, true));

TEST(AffineFit, TablesThatAreNoLineAreRefused) {
    uint8_t gamma[256], bent[256], falling[256];
    for (int v = 0; v < 256; ++v)
        gamma[v] = uint8_t(std::lround(std::pow(v / 255.0, 0.5) * 255));
    LineTable(1.25, -20, bent);
    bent[140] = uint8_t(bent[140] + 1);
    LineTable(1, 0, falling);
    std::reverse(falling, falling + 256);
    AffineMap map;
    EXPECT_FALSE(viz::img::FitAffine(gamma, 1.0, &map));
    EXPECT_FALSE(viz::img::FitAffine(bent, 1.25, &map)) << "one entry off the line";
    EXPECT_FALSE(viz::img::FitAffine(falling, -1.0, &map));
    EXPECT_FALSE(viz::img::FitAffine(bent, 2.0, &map)) << "a slope the table does not have";
}

// Row 0 holds 256 distinct colours; the palette image holds the same colours as its palette.
uint32_t Colour(int x) {
    return (uint32_t(x) << 16) | (uint32_t((x + 85) & 255) << 8) | uint32_t((x * 7 + 3) & 255);
}

// A palette always goes through the tables, one entry a colour: the reference for rows.
PViz AdjustedPalette(bool grey, const int* contrast, const int* bright) {
    std::vector<RGBQUAD> palette(256);
    for (int x = 0; x < 256; ++x) {
        uint32_t c = grey ? uint32_t(x) * 0x010101u : Colour(x);
        palette[size_t(x)] = RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
    }
    PViz indexed, adjusted;
    EXPECT_TRUE(indexed.CreateImage(viz::kImage256Colors, 256, 1, 0, palette.data(), 256, 0, 15, 0, 0));
    for (int x = 0; x < 256; ++x)
        Put(indexed, x, 0, grey ? uint32_t(x) * 0x010101u : Colour(x));
    EXPECT_TRUE(VIZ_CBEnhancement(&indexed, &adjusted, contrast, bright, 0, 0, 0));
    return adjusted;
}

class BrightnessContrastRows : public AffineKernel {};

// Every row kernel (fixed point, single precision, the tables through permutes or byte by byte)
// gives the bytes of the palette's tables, with the widest and with the baseline vectors.
TEST_P(BrightnessContrastRows, EqualThePaletteTablePath) {
    // Exact halves (brightness 10 and 30 at contrast 0) and a mild contrast take the fixed-point
    // lines; contrast -70 brightness -25 and the threshold take one shared table, the uneven mixes
    // single precision and three tables.
    struct Setting {
        int contrast[4], bright[4];
    } settings[] = {
        {{0, 0, 0, 0}, {10, 10, 10, 10}},      {{0, 0, 0, 0}, {30, 30, 30, 30}},
        {{20, 20, 20, 20}, {10, 10, 10, 10}},  {{-70, -70, -70, -70}, {-25, -25, -25, -25}},
        {{100, 100, 100, 100}, {0, 0, 0, 0}},  {{-100, 50, 99, 0}, {100, -100, 37, 5}},
        {{33, -33, 66, 12}, {-7, 13, 0, -41}},
    };
    for (const Setting& s : settings) {
        // Grey images take the master entry alone, which a grey palette takes in every channel.
        const int masterContrast[4] = {s.contrast[3], s.contrast[3], s.contrast[3], s.contrast[3]};
        const int masterBright[4] = {s.bright[3], s.bright[3], s.bright[3], s.bright[3]};
        const PViz fromPalette = AdjustedPalette(false, s.contrast, s.bright);
        const PViz fromGreys = AdjustedPalette(true, masterContrast, masterBright);
        // Every row, whose end falls inside the vector kernels' stretch, each starting elsewhere in
        // the colours.
        for (int type : {1, 5, 8}) {
            const bool grey = type == 5;
            auto image = Make(type, 260, 3);
            auto shade = [](int x, int y) { return (x + 17 * y) & 255; };
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 260; ++x)
                    Put(*image, x, y, grey ? uint32_t(shade(x, y)) * 0x010101u : Colour(shade(x, y)));
            PViz copied, inPlace(*image);
            ASSERT_TRUE(VIZ_CBEnhancement(image.get(), &copied, s.contrast, s.bright, 0, 0, 0));
            ASSERT_TRUE(VIZ_CBEnhancement(&inPlace, &inPlace, s.contrast, s.bright, 0, 0, 0));
            const PViz& reference = grey ? fromGreys : fromPalette;
            for (const PViz* result : {&copied, &inPlace})
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 260; ++x)
                        ASSERT_EQ(At(*result, x, y), At(reference, shade(x, y), 0))
                            << "type " << type << (result == &copied ? " copied" : " in place") << " at " << x
                            << ", " << y << " contrast " << s.contrast[0] << " bright " << s.bright[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WidestAndBaselineVectors, BrightnessContrastRows, ::testing::Values(false, true));

TEST(BrightnessContrast, OnePassCopyEqualsAdjustingACopyInPlace) {
    int contrast[4] = {25, -10, 40, 15}, bright[4] = {-5, 20, 3, 8};
    for (int type : {1, 5, 8}) {
        auto source = Make(type, 203, 7); // 203 * 3 bytes leave row padding
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 203; ++x)
                Put(*source, x, y, Colour((x * 3 + y * 11) & 255));
        PViz copied, inPlace(*source);
        ASSERT_TRUE(VIZ_CBEnhancement(source.get(), &copied, contrast, bright, 0, 0, 0));
        ASSERT_TRUE(VIZ_CBEnhancement(&inPlace, &inPlace, contrast, bright, 0, 0, 0));
        ASSERT_EQ(GlobalSize(copied.GetHandle()), GlobalSize(inPlace.GetHandle()));
        EXPECT_EQ(std::memcmp(copied.GetBIH(), inPlace.GetBIH(), GlobalSize(copied.GetHandle())), 0) << type;
    }
}

} // namespace
