// Conversions between every pair of type codes, the exact round trips, rounding of deep samples,
// grey weights and reduction to palettes with and without error diffusion.
#include "hostlib/image/pviz.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace imagetest;

namespace {

// Eight colours that every palette type can hold once it chooses its own palette.
const uint32_t kFixtureColours[8] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                     0x0000FF, 0x808080, 0xFF8000, 0x3366CC};

// The colour with index i goes to (i % 4, i / 4), so index 5 lands at (1, 1). The tests below
// repeat this mapping when they read pixels back, so a new layout has to change there too.
std::unique_ptr<PViz> Fixture(int type) {
    auto image = Make(type, 4, 2);
    for (int i = 0; i < 8; ++i)
        Put(*image, i % 4, i / 4, kFixtureColours[i]);
    return image;
}

// The weights add up to 1, so a grey keeps its own level, and lround goes to the nearest step:
// pure green gives 0.587 * 255 = 149.685, hence 150.
int Luma(uint32_t rgb) {
    return int(std::lround(0.299 * Channel(rgb, 16) + 0.587 * Channel(rgb, 8) + 0.114 * Channel(rgb, 0)));
}

// Multiplying by 0x010101 copies one byte into all three channels, 0x80 becoming 0x808080. The
// value must lie in 0 to 255, or it carries into the next channel.
uint32_t Grey(int v) {
    return uint32_t(v) * 0x010101u;
}

// Checks a converted pixel against the source colour, with each target's own precision.
void ExpectConverted(int target, uint32_t from, uint32_t got, const std::string& where) {
    switch (target) {
    case 0:
        EXPECT_EQ(got, Luma(from) >= 128 ? 0xFFFFFFu : 0u) << where;
        break;
    // Grey levels here are multiples of 17. Adding 8 before the division picks the nearest one:
    // luma 76 gives 84 / 17 = 4, hence 68. The first check allows one step either way, the second
    // insists that the result is a real level.
    case 4:
        EXPECT_LE(MaxChannelDifference(got, Grey((Luma(from) + 8) / 17 * 17)), 17) << where;
        EXPECT_EQ(Channel(got, 0) % 17, 0) << where;
        break;
    case 5:
    case 10:
        EXPECT_LE(MaxChannelDifference(got, Grey(Luma(from))), 1) << where;
        break;
    // Each channel may move by up to 4 levels here, so 0x33 (51) may come back as anything from 47
    // to 55.
    case 6:
    case 7:
        EXPECT_LE(MaxChannelDifference(got, from), 4) << where;
        break;
    default: // 24, 32, 48-bit and palettes chosen from the image's own colours
        EXPECT_EQ(got, from) << where;
    }
}

// Runs all 121 pairs. The expected colour is read back from the source image and not taken from
// the colour table, so what a narrow source type already lost when it was filled is not blamed on
// the conversion.
TEST(PVizConvert, EveryTypeToEveryType) {
    for (int source = 0; source <= 10; ++source) {
        auto image = Fixture(source);
        for (int target = 0; target <= 10; ++target) {
            // The target object only carries the wanted type. Its 1 by 1 size differs from the
            // fixture's, so the size checks below prove that the conversion replaced it.
            auto converted = Make(target, 1, 1);
            ASSERT_TRUE(converted->ConvertImage(image.get(), 0, 0, 0, nullptr, 0, 100));
            ASSERT_EQ(converted->GetImageType(), target);
            ASSERT_EQ(converted->GetImageWidth(), 4);
            ASSERT_EQ(converted->GetImageHeight(), 2);
            for (int i = 0; i < 8; ++i) {
                std::string where =
                    std::to_string(source) + " -> " + std::to_string(target) + " pixel " + std::to_string(i);
                ExpectConverted(target, At(*image, i % 4, i / 4), At(*converted, i % 4, i / 4), where);
            }
        }
    }
}

// Pairs whose target holds every pixel of the fixture exactly: there and back gives the same bytes.
const std::pair<int, int> kLosslessPairs[] = {
    {0, 1},  {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7},  {0, 8}, {0, 9}, {0, 10}, {1, 2},
    {1, 3},  {1, 8}, {1, 9}, {2, 1}, {2, 3}, {2, 8}, {2, 9},  {3, 1}, {3, 2}, {3, 8},  {3, 9},
    {4, 1},  {4, 2}, {4, 3}, {4, 5}, {4, 8}, {4, 9}, {4, 10}, {5, 1}, {5, 3}, {5, 8},  {5, 9},
    {5, 10}, {6, 1}, {6, 8}, {6, 9}, {7, 1}, {7, 8}, {7, 9},  {8, 1}, {8, 9}, {10, 9},
};

// Compares 16-bit samples, so a loss too small to show in 8 bits still fails. The reference is the
// source image as stored, which lets low-precision types such as 0 take part.
TEST(PVizConvert, LosslessRoundTripsKeepExactPixels) {
    for (auto [source, target] : kLosslessPairs) {
        auto image = Fixture(source);
        auto there = Make(target, 1, 1);
        auto back = Make(source, 1, 1);
        ASSERT_TRUE(there->ConvertImage(image.get(), 0, 0, 0, nullptr, 0, 100));
        ASSERT_TRUE(back->ConvertImage(there.get(), 0, 0, 0, nullptr, 0, 100));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(At16(*back, i % 4, i / 4), At16(*image, i % 4, i / 4))
                << source << " -> " << target << " -> " << source << " pixel " << i;
    }
}

TEST(PVizConvert, DeepSamplesRoundToNearestStep) {
    // (v * 255 + 32767) / 65535: 32767 is just below the half step between 127 and 128.
    const std::pair<uint16_t, int> cases[] = {{0, 0},       {65535, 255}, {25700, 100}, {32767, 127},
                                              {32768, 128}, {128, 0},     {129, 1},     {65406, 254}};
    // Traced: 32767 * 255 + 32767 = 8388352, just short of 128 * 65535 = 8388480, so the result is
    // 127; 32768 gives 8388607 and reaches 128.
    for (auto [sample, expected] : cases) {
        auto deep = Make(9, 1, 1), grey = Make(10, 1, 1);
        Put16(*deep, 0, 0, {sample, uint16_t(65535 - sample), sample});
        Put16(*grey, 0, 0, {sample, sample, sample});
        auto colour = Make(1, 1, 1), grey8 = Make(5, 1, 1);
        ASSERT_TRUE(colour->ConvertImage(deep.get(), 0, 0, 0, nullptr, 0, 100));
        ASSERT_TRUE(grey8->ConvertImage(grey.get(), 0, 0, 0, nullptr, 0, 100));
        uint32_t rgb = At(*colour, 0, 0);
        EXPECT_EQ(Channel(rgb, 0), expected) << sample;
        // Green carries the complement of the sample and must round to the complement of the
        // result. That holds because the scale is a division by 257, an odd number, so no sample
        // falls exactly on a half: 129 gives 1, and 65406 gives 254.
        EXPECT_EQ(Channel(rgb, 8), 255 - expected) << sample;
        EXPECT_EQ(Channel(At(*grey8, 0, 0), 0), expected) << sample;
    }
}

TEST(PVizConvert, GreyUsesLumaWeights) {
    // Each primary is its weight times 255, rounded: 76.245, 149.685 and 29.07. The grey and the
    // white show that the weights add up to the full range.
    const std::pair<uint32_t, int> cases[] = {
        {0xFF0000, 76}, {0x00FF00, 150}, {0x0000FF, 29}, {0x808080, 128}, {0xFFFFFF, 255}};
    for (auto [rgb, grey] : cases) {
        auto image = Make(1, 1, 1, rgb);
        // Converts in place, so the new type and the new pixel are both read from the same object.
        ASSERT_TRUE(image->ConvertTo256Gray(nullptr, 0, 100));
        EXPECT_EQ(image->GetImageType(), viz::kImage256Greys);
        EXPECT_EQ(At(*image, 0, 0), Grey(grey)) << std::hex << rgb;
    }
}

// Red grows to the right, green downwards and blue along the diagonal, each reaching 255 at the
// far end. Both sides must be at least 2, or a divisor becomes zero. At 64 by 64 neighbouring
// columns differ by at least 4 in red and rows likewise in green, so no two pixels share a colour.
std::unique_ptr<PViz> Gradient(int width, int height) {
    auto image = Make(1, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Put(*image, x, y,
                (uint32_t(x * 255 / (width - 1)) << 16) | (uint32_t(y * 255 / (height - 1)) << 8) |
                    uint32_t((x + y) * 255 / (width + height - 2)));
    return image;
}

TEST(PVizConvert, ManyColoursReduceToAMedianCutPalette) {
    auto image = Gradient(64, 64); // 4096 colours
    for (int target : {2, 3}) {
        auto reduced = Make(target, 1, 1);
        ASSERT_TRUE(reduced->ConvertImage(image.get(), 0, 0, 0, nullptr, 0, 100));
        std::set<uint32_t> used;
        double error = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                used.insert(At(*reduced, x, y));
                error += MaxChannelDifference(At(*reduced, x, y), At(*image, x, y));
            }
        error /= 64 * 64;
        // The two limits catch different failures: the count fails when few palette entries are
        // used, the mean error when the entries are used but lie far from the picture's colours.
        EXPECT_GT(used.size(), size_t(target == 2 ? 12 : 200)) << "the palette is spent on the image";
        EXPECT_LT(error, target == 2 ? 40.0 : 10.0) << target;
    }
}

// Reads the green channel alone, which is enough because the images measured here are black and
// white or grey. The image must have pixels, since the sum is divided by their number.
double MeanBrightness(const PViz& image) {
    double sum = 0;
    for (int y = 0; y < image.GetImageHeight(); ++y)
        for (int x = 0; x < image.GetImageWidth(); ++x)
            sum += Channel(At(image, x, y), 8);
    return sum / (image.GetImageWidth() * image.GetImageHeight());
}

TEST(PVizConvert, DiffusionKeepsAverageBrightnessThresholdDoesNot) {
    auto grey = Make(1, 64, 64, 0x404040); // a quarter of full brightness
    for (int target : {0, 4}) {
        auto plain = Make(target, 1, 1), diffused = Make(target, 1, 1);
        ASSERT_TRUE(plain->ConvertImage(grey.get(), 0, 0, 0, nullptr, 0, 100));
        ASSERT_TRUE(diffused->ConvertImage(grey.get(), 1, 0, 0, nullptr, 0, 100));
        // Level 64 lies between the 4-bit steps 51 and 68. Plain rounding gives 68, which is 4 off
        // and outside the tolerance of 3, so only a mix of levels can pass. For type 0 about a
        // quarter of the pixels must turn white.
        EXPECT_NEAR(MeanBrightness(*diffused), 64.0, 3.0) << target;
    }
    auto threshold = Make(0, 1, 1);
    ASSERT_TRUE(threshold->ConvertImage(grey.get(), 0, 0, 0, nullptr, 0, 100));
    // Level 64 is below the threshold of 128, so without diffusion each pixel turns black and the
    // mean is exactly zero.
    EXPECT_EQ(MeanBrightness(*threshold), 0.0);
}

// The target supplies the type to convert to, so an empty target fails even with a good source. An
// empty source and a null one are refused as well.
TEST(PVizConvert, FailsWithoutSourceOrTarget) {
    PViz empty;
    auto image = Make(1, 2, 2);
    EXPECT_FALSE(empty.ConvertImage(image.get(), 0, 0, 0, nullptr, 0, 100)) << "no target type";
    EXPECT_FALSE(image->ConvertImage(&empty, 0, 0, 0, nullptr, 0, 100));
    EXPECT_FALSE(image->ConvertImage(nullptr, 0, 0, 0, nullptr, 0, 100));
    EXPECT_FALSE(empty.ConvertTo256Gray(nullptr, 0, 100));
}

} // namespace
