// Drawing into a small surface: exact pixels at zoom 1, magnified, reduced, tiled, stretched and
// for the deep types.
#include "hostlib/image/vizfuncs.h"
#include "platform/gdi/gdi.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// No pixel of the numbered image can have this colour, as its blue is 0xEE and theirs is 8, so
// painted and untouched places can be told apart.
constexpr uint32_t kPaper = 0xEEEEEE;

// Pixel (x, y) of the numbered image: red 40 * x, green 40 * y, blue 8.
uint32_t Number(int x, int y) {
    // Coordinates may go up to 6, where 40 * 6 = 240; 7 would give 280 and spill into the next
    // channel. Pixel (3, 2) is 0x785008.
    return (uint32_t(40 * x) << 16) | (uint32_t(40 * y) << 8) | 8u;
}

std::unique_ptr<PViz> Numbered(int width, int height, int type = 1) {
    auto image = Make(type, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Put(*image, x, y, Number(x, y));
    return image;
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, nullptr); }
    // Runs before the surface member is destroyed, so the device context never outlives the
    // surface it draws on.
    void TearDown() override { DeleteDC(dc); }

    // The surface, each pixel given by `expected(x, y)`, reported at the first difference.
    template <class F> void ExpectSurface(F expected) {
        // ASSERT_EQ leaves only this helper, so the calling test goes on after a difference, with
        // the failure recorded.
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                ASSERT_EQ(surface.At(x, y), expected(x, y)) << "first difference at " << x << "," << y;
    }

    gdi::Surface surface{8, 6, kPaper};
    HDC dc = nullptr;
};

TEST_F(DrawTest, ActualSizeFromAScrollOriginPaintsOnlyWhatTheImageCovers) {
    auto image = Numbered(3, 2);
    RECT dest{1, 1, 7, 5};
    ASSERT_TRUE(VIZ_DrawImage(dc, image.get(), POINT{1, 0}, nullptr, &dest, 1));
    // The origin skips image column 0, leaving two columns and two rows. Screen (1, 1) shows image
    // pixel (1, 0), and the rest of the rectangle keeps the paper.
    ExpectSurface([](int x, int y) {
        bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
        return inside ? Number(x - 1 + 1, y - 1) : kPaper;
    });
}

TEST_F(DrawTest, MagnifiedEachPixelBecomesABlock) {
    auto image = Numbered(3, 3);
    RECT dest{0, 0, 8, 6};
    ASSERT_TRUE(VIZ_DrawImage(dc, image.get(), POINT{1, 1}, nullptr, &dest, 2));
    // From origin (1, 1) two pixels remain each way, covering 4 by 4 screen pixels; screen (3, 0)
    // shows image pixel (2, 1).
    ExpectSurface([](int x, int y) { return x < 4 && y < 4 ? Number(1 + x / 2, 1 + y / 2) : kPaper; });
}

TEST_F(DrawTest, ReducedEachScreenPixelAveragesItsBlock) {
    auto image = Numbered(5, 4);
    RECT dest{0, 0, 8, 6};
    ASSERT_TRUE(VIZ_DrawImage(dc, image.get(), POINT{2, 0}, nullptr, &dest, -2));
    // Columns 2-3 and 4 (the last block is cut by the image edge), rows 0-1 and 2-3.
    ExpectSurface([](int x, int y) {
        if (y >= 2 || x >= 2)
            return kPaper;
        // Columns 2 and 3 average to red (80 + 120) / 2 = 100. Column 4 stands alone and keeps its
        // 160, so a cut block is divided by the pixels it has. Rows 0 and 1 give green 20, rows 2
        // and 3 give 100.
        uint32_t red = x == 0 ? 40 * 2 + 20 : 40 * 4, green = y == 0 ? 20 : 100;
        return (red << 16) | (green << 8) | 8u;
    });
}

TEST_F(DrawTest, RepeatTilesTheWholeRectangleOnce) {
    auto image = Numbered(3, 2);
    RECT dest{0, 0, 8, 6};
    image->EnableRepeat(TRUE);
    ASSERT_TRUE(VIZ_DrawImage(dc, image.get(), POINT{1, 0}, nullptr, &dest, 1));
    ExpectSurface([](int x, int y) { return Number((x + 1) % 3, y % 2); });
    EXPECT_FALSE(image->IsRepeatEnabled()) << "the drawing consumes the repeat";
    // Wipes the tiles; otherwise the check of (3, 0) would see the first drawing.
    surface.Resize(8, 6, kPaper);
    ASSERT_TRUE(VIZ_DrawImage(dc, image.get(), POINT{0, 0}, nullptr, &dest, 1));
    EXPECT_EQ(surface.At(3, 0), kPaper);
}

TEST_F(DrawTest, DeepTypesAndPalettesDrawTheirColours) {
    for (int type : {9, 10, 3, 0}) {
        auto image = Make(type, 2, 2, 0xFFFFFF);
        Put(*image, 1, 1, 0x336699);
        surface.Resize(8, 6, kPaper);
        RECT dest{2, 2, 4, 4};
        ASSERT_TRUE(VIZ_DrawImage(dc, image.get(), POINT{0, 0}, nullptr, &dest, 1)) << type;
        EXPECT_EQ(surface.At(2, 2), 0xFFFFFFu) << type;
        // Compares with the pixel as stored, since type 0 cannot hold 0x336699.
        EXPECT_EQ(surface.At(3, 3), At(*image, 1, 1)) << type;
    }
}

TEST_F(DrawTest, ZoomZeroStretchesOverTheRectangleAndDibsDrawAsImages) {
    // A single colour keeps the check independent of how the stretch picks or blends pixels; only
    // the covered area of 5 by 3 counts.
    auto image = Make(1, 2, 2, 0x123456);
    RECT dest{1, 1, 6, 4};
    ASSERT_TRUE(VIZ_DrawImage(dc, image.get(), POINT{0, 0}, nullptr, &dest, 0));
    ExpectSurface([](int x, int y) { return x >= 1 && x < 6 && y >= 1 && y < 4 ? 0x123456u : kPaper; });
    auto numbered = Numbered(3, 2);
    // The handle is only borrowed: the image still owns the block and must outlive the drawing.
    HGLOBAL dib = numbered->GetHandle();
    surface.Resize(8, 6, kPaper);
    RECT whole{0, 0, 3, 2};
    ASSERT_TRUE(VIZ_DrawDib(dc, &dib, POINT{0, 0}, nullptr, &whole, 1));
    ExpectSurface([](int x, int y) { return x < 3 && y < 2 ? Number(x, y) : kPaper; });
}

TEST_F(DrawTest, NothingToDrawFailsOrPaintsNothing) {
    PViz empty;
    RECT dest{0, 0, 8, 6};
    EXPECT_FALSE(VIZ_DrawImage(dc, &empty, POINT{0, 0}, nullptr, &dest, 1));
    auto image = Numbered(3, 2);
    EXPECT_TRUE(VIZ_DrawImage(dc, image.get(), POINT{5, 0}, nullptr, &dest, 1)) << "scrolled past the image";
    HGLOBAL none = nullptr;
    EXPECT_FALSE(VIZ_DrawDib(dc, &none, POINT{0, 0}, nullptr, &dest, 1));
    // One check covers all three calls, as nothing repaints the surface between them.
    ExpectSurface([](int, int) { return kPaper; });
}

} // namespace
