// Thumbnails and fitted copies: the box is kept, the aspect ratio too, small images never grow.
#include "hostlib/image/vizfuncs.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// One source size, the box offered and the size the copy must come out at; the call has to
// overwrite the box with the last two.
struct FitCase {
    int width, height, boxWidth, boxHeight, fitWidth, fitHeight;
};

const FitCase kFits[] = {
    {100, 50, 50, 50, 50, 25},  {50, 100, 50, 50, 25, 50},   {30, 20, 69, 54, 30, 20},
    {690, 270, 69, 54, 69, 27}, {1000, 3, 100, 100, 100, 1}, {3, 1000, 100, 100, 1, 100},
    {81, 81, 80, 80, 80, 80},   {200, 150, 80, 80, 80, 60},  {7, 5, 7, 5, 7, 5},
};

TEST(Thumbnail, FitsTheBoxKeepingAspectNeverEnlarging) {
    size_t before = kernel::LiveGlobalBlocks();
    for (const FitCase& c : kFits) {
        auto image = Make(1, c.width, c.height, 0x204060);
        HGLOBAL thumb = nullptr;
        // Both are in-out arguments, the box going in and the fitted size coming out, so the
        // table's values are copied first.
        int w = c.boxWidth, h = c.boxHeight;
        ASSERT_TRUE(VIZ_CreateThumbnailFromVIZ(image.get(), &thumb, &w, &h));
        EXPECT_EQ(w, c.fitWidth) << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight;
        EXPECT_EQ(h, c.fitHeight) << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight;
        // The result takes over the thumbnail's block and frees it at the end of each pass; the
        // final block count depends on that.
        PViz result;
        ASSERT_TRUE(result.Attach(thumb));
        EXPECT_EQ(result.GetImageWidth(), w);
        EXPECT_EQ(result.GetImageHeight(), h);
        EXPECT_EQ(At(result, w - 1, h - 1), 0x204060u);
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

TEST(Thumbnail, ReplacesTheBlockItIsGiven) {
    // The enhancement dialog hands over the block of a blank image of the thumbnail size.
    auto image = Make(3, 300, 200);
    auto blank = Make(3, 55, 55);
    // Detach takes the block away from the blank image, whose destructor would otherwise free what
    // the call already released.
    HGLOBAL handle = blank->Detach();
    size_t before = kernel::LiveGlobalBlocks();
    int w = 55, h = 55;
    ASSERT_TRUE(VIZ_CreateThumbnailFromVIZ(image.get(), &handle, &w, &h));
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before) << "the old block is released";
    EXPECT_EQ(w, 55);
    // 200 * 55 / 300 is 36.67, which rounds to 37.
    EXPECT_EQ(h, 37);
    // GlobalFree returns null on success, so this also shows that the handle names a live block.
    EXPECT_EQ(GlobalFree(handle), nullptr);
}

TEST(Thumbnail, FailuresLeaveTheSizes) {
    PViz empty;
    HGLOBAL thumb = nullptr;
    int w = 50, h = 40;
    EXPECT_FALSE(VIZ_CreateThumbnailFromVIZ(&empty, &thumb, &w, &h));
    auto image = Make(1, 10, 10);
    int zero = 0;
    EXPECT_FALSE(VIZ_CreateThumbnailFromVIZ(image.get(), &thumb, &zero, &h));
    EXPECT_EQ(thumb, nullptr);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 40);
}

TEST(Rescale, FromImageAndFromBlockTheSourceStays) {
    auto image = Make(1, 200, 100, 0x102030);
    PViz out;
    int w = 50, h = 50;
    ASSERT_TRUE(VIZ_RescaleFromVIZ2VIZ(image.get(), &out, &w, &h));
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 25);
    EXPECT_EQ(out.GetImageWidth(), 50);
    EXPECT_EQ(image->GetImageWidth(), 200);
    HGLOBAL dib = image->GetHandle();
    int bw = 400, bh = 400;
    // The output still holds the 50x25 copy from above, so this call also covers replacing an
    // earlier result.
    ASSERT_TRUE(VIZ_RescaleFromDIB2VIZ(&dib, &out, &bw, &bh));
    EXPECT_EQ(bw, 200) << "a source that fits is not enlarged";
    EXPECT_EQ(bh, 100);
    EXPECT_NE(out.GetHandle(), dib) << "the output has its own block";
    EXPECT_EQ(At(out, 199, 99), 0x102030u);
    HGLOBAL none = nullptr;
    EXPECT_FALSE(VIZ_RescaleFromDIB2VIZ(&none, &out, &bw, &bh));
}

} // namespace
