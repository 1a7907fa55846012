// CopyRect, FillRect, mask generation and combining through a mask.
#include "hostlib/image/pviz.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// A 4 x 4 image whose pixel (x, y) has red x * 16 and green y * 16, so every pixel tells its origin.
std::unique_ptr<PViz> Numbered(int type = 1, int size = 4) {
    // Keep size at 16 or below: 15 * 16 = 240 fits a channel, but 16 * 16 = 256 would carry green
    // into red.
    auto image = Make(type, size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            Put(*image, x, y, (uint32_t(x * 16) << 16) | (uint32_t(y * 16) << 8) | 0x01);
    return image;
}

// Must stay in step with the formula in Numbered; Origin(3, 1) is 0x301001.
uint32_t Origin(int x, int y) {
    return (uint32_t(x * 16) << 16) | (uint32_t(y * 16) << 8) | 0x01;
}

TEST(PVizCopyRect, CopiesOnlyThePartInsideTheSource) {
    // The enhancement preview asks for one pixel beyond the right and bottom edges.
    auto source = Numbered();
    auto block = Make(1, 3, 3, 0xABCDEF);
    // The source ends at column and row 3, so of this 3 x 3 rectangle a 2 x 2 part is copied and
    // the call still succeeds.
    RECT r{2, 2, 5, 5};
    ASSERT_TRUE(block->CopyRect(source.get(), nullptr, &r, 0));
    EXPECT_EQ(At(*block, 0, 0), Origin(2, 2));
    EXPECT_EQ(At(*block, 1, 1), Origin(3, 3));
    EXPECT_EQ(At(*block, 2, 0), 0xABCDEFu) << "outside the source: untouched";
    EXPECT_EQ(At(*block, 0, 2), 0xABCDEFu);
}

TEST(PVizCopyRect, NegativeCornerAndDestinationPoint) {
    auto source = Numbered();
    auto target = Make(1, 4, 4, 0xABCDEF);
    // Clipping must not shift the picture: corner (-1, -1) belongs to target (0, 0), so source (0,
    // 0) lands on (1, 1).
    RECT r{-1, -1, 2, 2};
    ASSERT_TRUE(target->CopyRect(source.get(), nullptr, &r, 0));
    EXPECT_EQ(At(*target, 0, 0), 0xABCDEFu) << "the rectangle's corner lies outside the source";
    EXPECT_EQ(At(*target, 1, 1), Origin(0, 0));
    EXPECT_EQ(At(*target, 2, 2), Origin(1, 1));
    // A null rectangle means the whole source; from (3, 2) the target has room for one column and
    // two rows of it.
    POINT at{3, 2};
    ASSERT_TRUE(target->CopyRect(source.get(), &at, nullptr, 0));
    EXPECT_EQ(At(*target, 3, 2), Origin(0, 0));
    EXPECT_EQ(At(*target, 3, 3), Origin(0, 1));
}

TEST(PVizCopyRect, AcrossTypesAndWithinOneImage) {
    auto source = Numbered();
    // Type 6 may be off by 4, about half a five-bit step of 255 / 31, and type 3 by 26, about half
    // a palette step of 51.
    for (int type : {8, 9, 6, 3}) {
        auto target = Make(type, 4, 4);
        ASSERT_TRUE(target->CopyRect(source.get(), nullptr, nullptr, 0));
        EXPECT_LE(MaxChannelDifference(At(*target, 3, 1), Origin(3, 1)), type == 6   ? 4
                                                                         : type == 3 ? 26
                                                                                     : 0)
            << type;
    }
    auto self = Numbered();
    POINT at{1, 0};
    // A plain left-to-right copy would overwrite pixel 1 before reading it and smear pixel 0 over
    // the row, leaving Origin(0, 0) in pixel 3.
    RECT r{0, 0, 3, 1};
    ASSERT_TRUE(self->CopyRect(self.get(), &at, &r, 0));
    EXPECT_EQ(At(*self, 1, 0), Origin(0, 0)) << "an overlapping copy reads the pixels before the copy";
    EXPECT_EQ(At(*self, 3, 0), Origin(2, 0));
}

TEST(PVizCopyRect, SubBytePixelsLandInPlace) {
    auto source = Make(0, 12, 1);
    for (int x : {0, 3, 9, 11})
        Put(*source, x, 0, 0xFFFFFF);
    auto target = Make(0, 12, 1);
    POINT at{2, 0};
    // Source x lands at x - 1, so bits cross the byte border: 3, 9 and 11 go to 2, 8 and 10. White
    // pixel 0 lies left of the rectangle.
    RECT r{3, 0, 12, 1};
    ASSERT_TRUE(target->CopyRect(source.get(), &at, &r, 0));
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(At(*target, x, 0), (x == 2 || x == 8 || x == 10) ? 0xFFFFFFu : 0u) << x;
}

TEST(PVizFillRect, PaletteImagesTakeTheNearestEntry) {
    struct Case {
        int type;
        uint32_t rgb;
        // 0x7F is 127, 8 from grey level 119 and 9 from 136, so it becomes 0x77. Type 5 stores red
        // as its luminance, 0.299 * 255 = 76 or 0x4C.
        uint32_t expected;
    } cases[] = {
        {0, 0xC0C0C0, 0xFFFFFF}, {0, 0x303030, 0x000000}, {2, 0xFA0505, 0xFF0000}, {2, 0xC8C8C8, 0xC0C0C0},
        {3, 0x340067, 0x330066}, {4, 0x7F7F7F, 0x777777}, {5, 0xFF0000, 0x4C4C4C}, {6, 0x102030, 0x102131},
    };
    for (const Case& c : cases) {
        auto image = Make(c.type, 3, 3);
        RECT r{1, 1, 9, 9}; // clipped to the image
        ASSERT_TRUE(image->FillRect(&r, c.rgb));
        EXPECT_EQ(At(*image, 2, 2), c.expected) << "type " << c.type << std::hex << " colour " << c.rgb;
        EXPECT_EQ(At(*image, 0, 0), 0u) << "outside the rectangle";
    }
}

// The colour wheel: its grey background marked, then the wheel combined onto the face colour.
TEST(PVizMask, WheelBackgroundBecomesFaceColour) {
    const uint32_t kBackground = 0xC0C0C0, kFace = 0xD4D0C8;
    auto wheel = Make(1, 3, 2, kBackground);
    Put(*wheel, 1, 0, 0xFF0000);
    Put(*wheel, 1, 1, 0xC0C0C1); // close to the background but not it
    PViz mask;
    ASSERT_TRUE(wheel->GenerateImageMask(&mask, 0, kBackground));
    EXPECT_EQ(mask.GetImageType(), viz::kImage256Greys);
    EXPECT_EQ(At(mask, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(mask, 1, 0), 0u);
    EXPECT_EQ(At(mask, 1, 1), 0u);
    auto result = Make(1, 3, 2, kFace);
    // White in the mask keeps the pixel of the image combined into, and black takes the source
    // pixel.
    ASSERT_TRUE(result->CombineImage(wheel.get(), &mask, nullptr, nullptr, nullptr, 0, 100));
    EXPECT_EQ(At(*result, 0, 0), kFace);
    EXPECT_EQ(At(*result, 2, 1), kFace);
    EXPECT_EQ(At(*result, 1, 0), 0xFF0000u);
    EXPECT_EQ(At(*result, 1, 1), 0xC0C0C1u);
    PViz tolerant;
    ASSERT_TRUE(wheel->GenerateImageMask(&tolerant, 1, kBackground));
    EXPECT_EQ(At(tolerant, 1, 1), 0xFFFFFFu) << "within the tolerance";
}

// A masked stamp: white in the stamp's mask lets the stamp show over the face colour.
TEST(PVizMask, StampShowsWhereItsMaskIsWhite) {
    auto stamp = Make(1, 3, 1, 0x0000FF);
    auto canvas = Make(1, 3, 1, 0x808080);
    auto stampMask = Make(0, 3, 1); // a black-and-white mask file, as the stamp set ships them
    Put(*stampMask, 0, 0, 0xFFFFFF);
    // A two-colour image cannot hold the half value written next, so the conversion comes first.
    ASSERT_TRUE(stampMask->ConvertTo256Gray(nullptr, 0, 100));
    Put(*stampMask, 1, 0, 0x808080); // half
    // The roles are reversed from the wheel: the stamp is the image combined into, so white keeps
    // the stamp and black lets the canvas in. At 128 of 255, blue is about (255 + 128) / 2 = 192
    // or 0xC0.
    ASSERT_TRUE(stamp->CombineImage(canvas.get(), stampMask.get(), nullptr, nullptr, nullptr, 0, 100));
    EXPECT_EQ(At(*stamp, 0, 0), 0x0000FFu);
    EXPECT_EQ(At(*stamp, 2, 0), 0x808080u);
    EXPECT_LE(MaxChannelDifference(At(*stamp, 1, 0), 0x4040C0), 2) << "half way";
}

TEST(PVizMask, StrengthOffsetAndRectangleLimitTheMix) {
    auto image = Make(1, 4, 1, 0x000000);
    auto source = Make(1, 2, 1, 0xC8C8C8);
    POINT at{1, 0};
    // Half of 0xC8 = 200 over black is 100 or 0x64. The point moves the two source pixels to 1 and
    // 2.
    ASSERT_TRUE(image->CombineImage(source.get(), nullptr, &at, nullptr, nullptr, 0, 50));
    EXPECT_EQ(At(*image, 0, 0), 0u);
    EXPECT_EQ(At(*image, 1, 0), 0x646464u) << "no mask: everything clear, at half strength";
    EXPECT_EQ(At(*image, 2, 0), 0x646464u);
    EXPECT_EQ(At(*image, 3, 0), 0u) << "beyond the source";
    // The rectangle counts in the target's pixels, so of the source's reach it leaves pixel 1.
    RECT only{0, 0, 2, 1};
    ASSERT_TRUE(image->CombineImage(source.get(), nullptr, &at, &only, nullptr, 0, 100));
    EXPECT_EQ(At(*image, 1, 0), 0xC8C8C8u);
    EXPECT_EQ(At(*image, 2, 0), 0x646464u) << "outside the rectangle";
}

TEST(PVizMask, FailsWithoutImages) {
    PViz empty, mask;
    auto image = Make(1, 2, 2);
    // An empty image must give false both as the source of a call and as its target.
    EXPECT_FALSE(empty.GenerateImageMask(&mask, 0, 0));
    EXPECT_FALSE(image->GenerateImageMask(nullptr, 0, 0));
    EXPECT_FALSE(image->CombineImage(&empty, nullptr, nullptr, nullptr, nullptr, 0, 100));
    EXPECT_FALSE(empty.CombineImage(image.get(), nullptr, nullptr, nullptr, nullptr, 0, 100));
}

} // namespace
