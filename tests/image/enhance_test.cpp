// Brightness and contrast, the colour tint and the automatic enhancement.
#include "hostlib/image/vizfuncs.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using namespace imagetest;

namespace {

// A grey ramp 0, 1, ... along x, in the given type (values the type cannot hold are rounded).
std::unique_ptr<PViz> Ramp(int type, int width = 256) {
    // Width may be at most 256: at x = 256 the product would carry from each channel into the
    // next.
    auto image = Make(type, width, 1);
    for (int x = 0; x < width; ++x)
        Put(*image, x, 0, uint32_t(x) * 0x010101u);
    return image;
}

// The fourth byte of each pixel of a one-row 32-bit image, which holds no colour.
BYTE* FourthBytes(const PViz& image) {
    // The pixels must follow the header directly, with no palette or masks between. Index 4 * x
    // reaches pixel x, and the pointer is good while the image keeps this block.
    BITMAPINFOHEADER* header = image.GetBIH();
    return reinterpret_cast<BYTE*>(header) + header->biSize + 3;
}

int GreenAt(const PViz& image, int x) {
    return Channel(At(image, x, 0), 8);
}

struct Adjustment {
    int contrast, bright;
};

std::unique_ptr<PViz> Adjusted(const PViz& source, Adjustment a) {
    // The same value goes into the channel entries and the master, so one helper serves colour and
    // grey types alike.
    int contrast[4] = {a.contrast, a.contrast, a.contrast, a.contrast};
    int bright[4] = {a.bright, a.bright, a.bright, a.bright};
    auto result = std::make_unique<PViz>();
    EXPECT_TRUE(VIZ_CBEnhancement(&source, result.get(), contrast, bright, 0, 0, 0));
    return result;
}

TEST(BrightnessContrast, ZeroIsIdentityForEveryType) {
    for (int type = 0; type <= 10; ++type) {
        auto ramp = Ramp(type);
        auto result = Adjusted(*ramp, {0, 0});
        ASSERT_EQ(result->GetImageType(), type);
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(At16(*result, x, 0), At16(*ramp, x, 0)) << "type " << type << " x " << x;
    }
}

// Brightness adds its percentage of 255, so 50 takes 100 to 228 and -20 takes 51 to 0. Contrast
// turns the line about the middle, 127.5: at 50 the slope is 2, so 64 gives about 0 and 192 is cut
// at 255; at -50 it is 1/2, so 0 gives 64; at -100 it is flat at 128; at 100 it is a step between
// 127 and 128.
TEST(BrightnessContrast, TableCases) {
    struct Case {
        Adjustment adjustment;
        int in, out;
        int type = 1, width = 256; // a ramp of this type and width; `in` is the position and value
    } cases[] = {
        {{0, 100}, 0, 255},
        {{0, 100}, 200, 255},
        {{0, -100}, 255, 0},
        {{0, 50}, 0, 128},
        {{0, 50}, 100, 228},
        {{0, -20}, 51, 0},
        {{50, 0}, 64, 0},
        {{50, 0}, 192, 256 - 1},
        {{50, 0}, 127, 127},
        {{50, 0}, 128, 128},
        {{-100, 0}, 0, 128},
        {{-100, 0}, 255, 128},
        {{-50, 0}, 0, 64},
        {{-50, 0}, 255, 191},
        {{100, 0}, 127, 0},
        {{100, 0}, 128, 255},
        // 16 greys: 34 + 128 = 162 lies nearer level 170 than 153; in an odd width the last pixel
        // sits alone in the high half of its byte.
        {{0, 50}, 34, 170, 4},
        {{0, 50}, 34, 170, 4, 35},
        // A steep curve on 32-bit colour takes the lookup path.
        {{100, 0}, 127, 0, 8},
        {{100, 0}, 128, 255, 8},
    };
    for (const Case& c : cases) {
        auto ramp = Ramp(c.type, c.width);
        if (c.type == 8) {
            // The pattern gives a different byte for each of the 256 pixels, so fourth bytes that
            // were cleared, adjusted or moved by a pixel show below.
            for (int x = 0; x < c.width; ++x)
                FourthBytes(*ramp)[4 * x] = BYTE(x ^ 0x5A);
        }
        auto result = Adjusted(*ramp, c.adjustment);
        // One unit covers rounding at half values such as 127.5. It cannot hide a wrong grey in
        // the 16-level cases, where levels lie 17 apart.
        EXPECT_NEAR(GreenAt(*result, c.in), c.out, 1)
            << "type " << c.type << " contrast " << c.adjustment.contrast << " brightness "
            << c.adjustment.bright << " at " << c.in;
        if (c.type == 8) {
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(FourthBytes(*result)[4 * x], BYTE(x ^ 0x5A)) << "the fourth byte is kept at " << x;
        }
    }
}

TEST(BrightnessContrast, ChannelEntriesAreRedGreenBlueThenMaster) {
    auto colour = Make(1, 1, 1, 0x808080);
    auto grey = Make(5, 1, 1, 0x808080);
    int contrast[4] = {0, 0, 0, 0};
    // On 0x80, 50 percent gives 128 + 127.5, cut to 0xFF, while an entry of 0 leaves its channel
    // at 0x80, so the changed byte tells which entry was read.
    int redOnly[4] = {50, 0, 0, 0}, blueOnly[4] = {0, 0, 50, 0}, masterOnly[4] = {0, 0, 0, 50};
    PViz result;
    ASSERT_TRUE(VIZ_CBEnhancement(colour.get(), &result, contrast, redOnly, 0, 0, 0));
    EXPECT_EQ(At(result, 0, 0), 0xFF8080u);
    ASSERT_TRUE(VIZ_CBEnhancement(colour.get(), &result, contrast, blueOnly, 0, 0, 0));
    EXPECT_EQ(At(result, 0, 0), 0x8080FFu);
    ASSERT_TRUE(VIZ_CBEnhancement(colour.get(), &result, contrast, masterOnly, 0, 0, 0));
    EXPECT_EQ(At(result, 0, 0), 0x808080u) << "colour images use the channel entries";
    ASSERT_TRUE(VIZ_CBEnhancement(grey.get(), &result, contrast, masterOnly, 0, 0, 0));
    EXPECT_EQ(At(result, 0, 0), 0xFFFFFFu) << "grey images use the master";
    EXPECT_EQ(At(*colour, 0, 0), 0x808080u) << "the source is untouched";
    EXPECT_FALSE(VIZ_CBEnhancement(nullptr, &result, contrast, masterOnly, 0, 0, 0));
}

// A described block reads its source when it is made: a source changed since then must not give
// pixels that disagree with the description, so making the block fails.
TEST(BrightnessContrast, DescribedBlockFailsOnceItsSourceHasChanged) {
    auto source = Ramp(1);
    int contrast[4] = {20, 20, 20, 20}, bright[4] = {-10, -10, -10, -10};
    RECT r{10, 0, 20, 1}, empty{10, 0, 10, 1};
    PViz kept, stale, refused;
    // The two blocks are described alike from the same pixels, and differ in when GetHandle asks
    // for them: kept before the source changes, stale after.
    ASSERT_TRUE(VIZ_CBEnhancementBlock(source.get(), &r, &kept, contrast, bright));
    ASSERT_TRUE(VIZ_CBEnhancementBlock(source.get(), &r, &stale, contrast, bright));
    EXPECT_EQ(kept.GetImageWidth(), 10);
    // This call makes the block and must come before the Put below, or kept would fail as stale
    // does.
    EXPECT_NE(kept.GetHandle(), nullptr) << "made while the source is as described";
    Put(*source, 12, 0, 0xFFFFFF);
    EXPECT_EQ(stale.GetHandle(), nullptr);
    EXPECT_TRUE(stale.IsEmpty());
    EXPECT_FALSE(VIZ_CBEnhancementBlock(source.get(), &empty, &refused, contrast, bright));
    EXPECT_FALSE(VIZ_CBEnhancementBlock(source.get(), &r, source.get(), contrast, bright));
}

TEST(ColourTint, AddsAndClamps) {
    struct Case {
        uint32_t in;
        short r, g, b;
        int strength;
        // The amounts are scaled by the strength, added and clamped: 0x80 + 100 = 228 or 0xE4,
        // while 240 + 100 stops at 0xFF. At strength 50, 100 counts as 50 and gives 178 or 0xB2.
        // The last case would wrap to 0xFF without the clamp.
        uint32_t out;
    } cases[] = {
        {0x808080, 100, 0, -100, 100, 0xE4801C},
        {0xF00A80, 100, -100, 0, 100, 0xFF0080},
        {0x808080, 100, 50, -100, 50, 0xB2994E},
        {0x000000, -1, -1, -1, 100, 0x000000},
    };
    for (const Case& c : cases) {
        for (int type : {1, 8, 9}) {
            auto image = Make(type, 2, 1, c.in);
            // The input handle stays with image, which is read again below. The output block goes
            // to result through Attach, so the test does not free it.
            HGLOBAL in = image->GetHandle(), out = nullptr;
            ASSERT_TRUE(VIZ_ColorTintAddByRGB(&in, &out, c.r, c.g, c.b, 0, 0, c.strength));
            PViz result;
            ASSERT_TRUE(result.Attach(out));
            EXPECT_EQ(result.GetImageType(), type);
            EXPECT_EQ(At(result, 1, 0), c.out) << std::hex << c.in << " type " << std::dec << type;
            EXPECT_EQ(At(*image, 1, 0), c.in) << "the input stays";
        }
    }
}

TEST(ColourTint, GreyImagesBecomeColourAndPalettesShift) {
    auto grey = Make(5, 1, 1, 0x404040);
    HGLOBAL in = grey->GetHandle(), out = nullptr;
    // A grey pixel cannot hold unequal channels, so the output changes type: 0x40 + 20 = 0x54 in
    // red alone.
    ASSERT_TRUE(VIZ_ColorTintAddByRGB(&in, &out, 20, 0, 0, 0, 0, 100));
    PViz tinted;
    ASSERT_TRUE(tinted.Attach(out));
    EXPECT_EQ(tinted.GetImageType(), viz::kImageTrueColor);
    EXPECT_EQ(At(tinted, 0, 0), 0x544040u);
    auto palette = Make(2, 1, 1, 0x808080);
    in = palette->GetHandle(), out = nullptr;
    // 128 - 28 = 100 or 0x64 is not in the standard sixteen colours, so the palette entry itself
    // is shifted and the type can stay.
    ASSERT_TRUE(VIZ_ColorTintAddByRGB(&in, &out, -28, 0, 0, 0, 0, 100));
    ASSERT_TRUE(tinted.Attach(out));
    EXPECT_EQ(tinted.GetImageType(), viz::kImage16Colors);
    EXPECT_EQ(At(tinted, 0, 0), 0x648080u);
}

// Per-channel statistics of an image: spread (standard deviation) and mean.
struct Stats {
    // Index 0 is blue, 1 green and 2 red, following the shift of 8 * c in Measure.
    double mean[3] = {0, 0, 0}, spread[3] = {0, 0, 0};
};

Stats Measure(const PViz& image) {
    Stats s;
    int n = image.GetImageWidth() * image.GetImageHeight();
    double sq[3] = {0, 0, 0};
    for (int y = 0; y < image.GetImageHeight(); ++y)
        for (int x = 0; x < image.GetImageWidth(); ++x)
            for (int c = 0; c < 3; ++c) {
                int v = Channel(At(image, x, y), 8 * c);
                s.mean[c] += v, sq[c] += double(v) * v;
            }
    for (int c = 0; c < 3; ++c) {
        s.mean[c] /= n;
        // Variance is the mean of the squares less the square of the mean: values 100 and 150 give
        // 16250 - 15625 = 625, a spread of 25.
        s.spread[c] = std::sqrt(sq[c] / n - s.mean[c] * s.mean[c]);
    }
    return s;
}

// A dull image: values from 100 to 150 only.
std::unique_ptr<PViz> LowContrast(int type = 1) {
    // x + y runs from 0 to 62, so the darkest value is at (0, 0) and the brightest at (31, 31);
    // the tests below rely on these corners.
    auto image = Make(type, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            Put(*image, x, y, uint32_t(100 + (x + y) * 50 / 62) * 0x010101u);
    return image;
}

TEST(AutoEnhancement, EachLevelSpreadsContrastFurther) {
    auto reference = LowContrast();
    double previous = Measure(*reference).spread[1];
    for (int level = 1; level <= 8; ++level) {
        // A new copy for each level, so the levels do not add up on one another.
        PViz image(*reference);
        ASSERT_TRUE(VIZ_AutoEnhancement(reference.get(), &image, float(level * 0.125), 0, 0, 0, 0));
        double spread = Measure(image).spread[1];
        EXPECT_GT(spread, previous + 2) << "level " << level * 0.125;
        previous = spread;
        if (level == 8) {
            EXPECT_LE(GreenAt(image, 0), 2) << "level 1.0 uses the whole range";
            EXPECT_GE(Channel(At(image, 31, 31), 8), 253);
        }
    }
}

TEST(AutoEnhancement, FullLevelStretchesEveryType) {
    for (int type : {3, 4, 5, 6, 8, 9, 10}) {
        auto image = LowContrast(type);
        // The statistics come from an untouched copy while image is changed in place. The bounds
        // of 8 below leave room for types with coarse levels.
        PViz reference(*image);
        ASSERT_TRUE(VIZ_AutoEnhancement(&reference, image.get(), 1.0f, 0, 0, 0, 0));
        EXPECT_EQ(image->GetImageType(), type);
        EXPECT_LE(Channel(At(*image, 0, 0), 8), 8) << type;
        EXPECT_GE(Channel(At(*image, 31, 31), 8), 247) << type;
    }
}

TEST(AutoEnhancement, ColourCastIsReducedAtFullLevel) {
    auto image = Make(1, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // v runs from 0 to 200, so red reaches 255 at most and nothing is cut. The channels
            // spread alike, but red lies 55 above blue, which is the cast to be reduced.
            int v = (x + 32 * y) * 200 / 1023;
            Put(*image, x, y, (uint32_t(v + 55) << 16) | (uint32_t(v + 20) << 8) | uint32_t(v));
        }
    Stats before = Measure(*image);
    PViz reference(*image);
    ASSERT_TRUE(VIZ_AutoEnhancement(&reference, image.get(), 1.0f, 0, 0, 0, 0));
    Stats after = Measure(*image);
    double castBefore = before.mean[2] - before.mean[0], castAfter = std::abs(after.mean[2] - after.mean[0]);
    EXPECT_GT(castBefore, 50);
    EXPECT_LT(castAfter, 3) << "red and blue means meet";
    EXPECT_LT(std::abs(after.mean[1] - after.mean[0]), 3);
    EXPECT_EQ(Measure(reference).mean[2], before.mean[2]) << "the reference is not changed";
}

TEST(AutoEnhancement, ColourRowsEqualThePaletteTablePath) {
    // Curved tables go through the rows eight pixels at a time: a palette holding the same colours
    // is looked up entry by entry and must come out alike, tail pixels included. The reference's
    // channels spread differently, so each channel gets a table of its own.
    auto reference = Make(1, 16, 16);
    // Red spans 10 to 100, green 100 to 160 and blue 20 to 140.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            Put(*reference, x, y,
                (uint32_t(10 + 3 * (x + y)) << 16) | (uint32_t(100 + 4 * y) << 8) | (20 + 8 * x));
    // 259 is 32 * 8 + 3, so three pixels are left over after the groups of eight.
    const int width = 259;
    auto colour = Make(1, width, 2);
    std::vector<RGBQUAD> palette(256);
    // Each channel takes all 256 values, so its whole table is compared: green moves in steps of
    // 5, which is odd and so repeats no value modulo 256. The entries are distinct, so a colour
    // put into the image has one exact match.
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = RGBQUAD{BYTE(i), BYTE((i * 5 + 40) & 255), BYTE(255 - i), 0};
    PViz indexed;
    ASSERT_TRUE(indexed.CreateImage(viz::kImage256Colors, width, 1, 0, palette.data(), 256, 0, 15, 0, 0));
    for (int x = 0; x < width; ++x) {
        const RGBQUAD& c = palette[size_t(x % 256)];
        uint32_t rgb = (uint32_t(c.rgbRed) << 16) | (uint32_t(c.rgbGreen) << 8) | c.rgbBlue;
        Put(*colour, x, 1, rgb);
        Put(indexed, x, 0, rgb);
    }
    ASSERT_TRUE(VIZ_AutoEnhancement(reference.get(), colour.get(), 0.75f, 0, 0, 0, 0));
    ASSERT_TRUE(VIZ_AutoEnhancement(reference.get(), &indexed, 0.75f, 0, 0, 0, 0));
    for (int x = 0; x < width; ++x)
        ASSERT_EQ(At(*colour, x, 1), At(indexed, x, 0)) << "x " << x;
}

TEST(AutoEnhancement, ReferenceStatisticsApplyToABlock) {
    auto reference = LowContrast();
    auto block = Make(1, 4, 4);
    RECT r{10, 10, 14, 14};
    // The cut-out holds values from 116 to 120. Measured by itself it would be stretched
    // differently from the same pixels in the whole image.
    ASSERT_TRUE(block->CopyRect(reference.get(), nullptr, &r, 0));
    PViz whole(*reference);
    ASSERT_TRUE(VIZ_AutoEnhancement(reference.get(), block.get(), 0.5f, 0, 0, 0, 0));
    ASSERT_TRUE(VIZ_AutoEnhancement(reference.get(), &whole, 0.5f, 0, 0, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(*block, x, y), At(whole, x + 10, y + 10));
}

// The statistics of a reference are kept under its revision. Each way of changing its pixels must
// make the next enhancement measure them again: the result equals the one from a fresh copy, whose
// statistics cannot have been kept.
TEST(AutoEnhancement, KeptStatisticsFollowEveryChangeOfTheReference) {
    struct Case {
        const char* how;
        void (*change)(PViz& reference);
    } cases[] = {
        {"unchanged", [](PViz&) {}},
        {"FillRect",
         [](PViz& r) {
             RECT top{0, 0, 32, 8};
             r.FillRect(&top, 0xF0F0F0);
         }},
        {"CopyRect into it",
         [](PViz& r) {
             auto dark = Make(1, 8, 8, 0x101010);
             r.CopyRect(dark.get(), nullptr, nullptr, 0);
         }},
        {"written through its block",
         [](PViz& r) {
             Put16(r, 0, 0, {65535, 0, 65535});
         }},
        {"enhanced as its own reference", [](PViz& r) { VIZ_AutoEnhancement(&r, &r, 1.0f, 0, 0, 0, 0); }},
        {"another block attached",
         [](PViz& r) {
             // The attached block holds the same pixels as the old one, so old statistics would
             // still fit it; the white pixel added afterwards makes a stale result visible.
             r.Attach(LowContrast()->Detach());
             Put(r, 5, 5, 0xFFFFFF);
         }},
        {"assigned",
         [](PViz& r) {
             auto bright = Make(1, 32, 32, 0xC0C0C0);
             r = *bright;
         }},
    };
    for (const Case& c : cases) {
        auto reference = LowContrast();
        auto before = LowContrast();
        // This first run has the reference measured and its statistics kept; without it nothing
        // old could be used later. Its output is not looked at.
        ASSERT_TRUE(VIZ_AutoEnhancement(reference.get(), before.get(), 0.625f, 0, 0, 0, 0)) << c.how;
        c.change(*reference);
        PViz fresh(*reference);
        auto kept = LowContrast(), measured = LowContrast();
        ASSERT_TRUE(VIZ_AutoEnhancement(reference.get(), kept.get(), 0.625f, 0, 0, 0, 0)) << c.how;
        ASSERT_TRUE(VIZ_AutoEnhancement(&fresh, measured.get(), 0.625f, 0, 0, 0, 0)) << c.how;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(At(*kept, x, y), At(*measured, x, y)) << c.how << " at " << x << ", " << y;
    }
}

// The eight variants enhance their copies at once from one shared thumbnail.
TEST(AutoEnhancement, ThreadsSharingAReferenceGetTheSerialResult) {
    auto reference = LowContrast();
    reference->GetHandle();
    std::vector<std::unique_ptr<PViz>> serial, parallel;
    for (int i = 0; i < 8; ++i) {
        serial.push_back(LowContrast());
        parallel.push_back(LowContrast());
        ASSERT_TRUE(VIZ_AutoEnhancement(reference.get(), serial.back().get(), float(i + 1) / 8, 0, 0, 0, 0));
    }
    // A new copy, which the serial runs have not measured, so the threads meet it without kept
    // statistics.
    PViz shared(*reference);
    // GetHandle may have to make the block, as the described blocks above show, so it is called
    // before the threads start.
    shared.GetHandle();
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // i is captured by value because the loop goes on changing it, and each thread writes
            // to its own image.
            VIZ_AutoEnhancement(&shared, parallel[size_t(i)].get(), float(i + 1) / 8, 0, 0, 0, 0);
        });
    for (std::thread& t : threads)
        t.join();
    // On the diagonal x + y runs through the even sums from 0 to 62, so values from darkest to
    // brightest are compared.
    for (int i = 0; i < 8; ++i)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(At(*parallel[size_t(i)], x, x), At(*serial[size_t(i)], x, x)) << "variant " << i;
}

TEST(AutoEnhancement, LevelZeroChangesNothingAndEmptyImagesFail) {
    auto image = LowContrast();
    PViz copy(*image), empty;
    // Level 0 counts as success. Pixel (31, 31) is the brightest, which the full level would raise
    // from 150 to near 255.
    ASSERT_TRUE(VIZ_AutoEnhancement(image.get(), &copy, 0.0f, 0, 0, 0, 0));
    EXPECT_EQ(At(copy, 31, 31), At(*image, 31, 31));
    EXPECT_FALSE(VIZ_AutoEnhancement(&empty, &copy, 1.0f, 0, 0, 0, 0));
    EXPECT_FALSE(VIZ_AutoEnhancement(image.get(), &empty, 1.0f, 0, 0, 0, 0));
}

} // namespace
