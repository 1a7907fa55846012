// The block computations the adjustment previews rest on: a block taken out of the image and
// processed equals the same region of the whole image processed alike, for every image type, at
// the corners and edges; and the eight variants come out the same on one core and on many.
#include "adjust/samples.h"
#include "hostlib/image/vizfuncs.h"
#include "tests/adjust/adjust_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using adjusttest::FirstDifference;
using adjusttest::PhotoOfType;

// The rectangles in kBlocks are written out for this size, with 97 and 61 as their right and
// bottom edges, so a change here has to be carried over to them.
constexpr int kWidth = 97, kHeight = 61;

// Blocks at the corners, on the edges, inside, one pixel wide, and reaching past the image.
const RECT kBlocks[] = {
    {0, 0, 20, 15},  {77, 0, 97, 15},  {0, 46, 20, 61},  {77, 46, 97, 61}, {30, 0, 60, 61},
    {0, 20, 97, 30}, {40, 25, 41, 26}, {10, 10, 90, 50}, {90, 55, 98, 62}, {0, 0, 97, 61},
};

using Effect = std::function<BOOL(const PViz& whole, PViz* image)>;
// The sample's block as the dialog makes it; NULL for the brightness and contrast dialog, which
// makes its own.
using SampleBlock = std::function<std::unique_ptr<PViz>(const PViz& whole, const RECT* r)>;

// One adjustment in the two forms the tests compare. apply changes image in place and also
// receives the unadjusted whole image, which the enhancement effects use as their source even when
// image is only a block; the others ignore it. sample returns a new image for a rectangle, or for
// the whole image when the rectangle is null.
struct NamedEffect {
    const char* name;
    Effect apply;
    SampleBlock sample;
};

// Contrast comes before brightness here, the reverse of the order in the effect's name. The same
// amount goes into all four array entries.
BOOL BrightContrast(PViz* image, int contrast, int bright) {
    int c[4] = {contrast, contrast, contrast, contrast}, b[4] = {bright, bright, bright, bright};
    PViz result;
    // The enhancement writes to a separate result, so on failure the function returns before image
    // has been touched. On success the result is detached and handed to image, which takes it
    // over.
    if (!VIZ_CBEnhancement(image, &result, c, b, 0, 0, 0))
        return FALSE;
    return image->Attach(result.Detach());
}

// The enhancement entries pass a variant index, not the level itself. The level is 0.125 * (index
// + 1), so 0, 3 and 7 give 0.125, 0.5 and 1.0.
const NamedEffect kEffects[] = {
    {"brightness +35 contrast -20", [](const PViz&, PViz* i) { return BrightContrast(i, -20, 35); }, nullptr},
    {"contrast +60", [](const PViz&, PViz* i) { return BrightContrast(i, 60, 0); }, nullptr},
    {"tint (100, -50, -50)", [](const PViz&, PViz* i) { return ApplyTint(i, 100, -50, -50); },
     [](const PViz& w, const RECT* r) { return TintedBlock(&w, r, 100, -50, -50); }},
    {"tint (0, 0, 0)", [](const PViz&, PViz* i) { return ApplyTint(i, 0, 0, 0); },
     [](const PViz& w, const RECT* r) { return TintedBlock(&w, r, 0, 0, 0); }},
    {"tint (-30, -30, -30)", [](const PViz&, PViz* i) { return ApplyTint(i, -30, -30, -30); },
     [](const PViz& w, const RECT* r) { return TintedBlock(&w, r, -30, -30, -30); }},
    {"enhancement 0.125", [](const PViz& w, PViz* i) { return ApplyEnhancement(&w, i, 0); },
     [](const PViz& w, const RECT* r) { return EnhancedBlock(&w, r, 0); }},
    {"enhancement 0.5", [](const PViz& w, PViz* i) { return ApplyEnhancement(&w, i, 3); },
     [](const PViz& w, const RECT* r) { return EnhancedBlock(&w, r, 3); }},
    {"enhancement 1.0", [](const PViz& w, PViz* i) { return ApplyEnhancement(&w, i, 7); },
     [](const PViz& w, const RECT* r) { return EnhancedBlock(&w, r, 7); }},
};

// Compares two orders of work: adjust the whole and look at a region, or cut the region out first
// and adjust only that. The previews can work on a block only as long as both give the same
// pixels.
TEST(AdjustSamples, BlockEqualsTheSameRegionOfTheWholeImageAdjusted) {
    for (int type = 0; type <= 10; ++type) {
        std::unique_ptr<PViz> source = PhotoOfType(type, kWidth, kHeight);
        ASSERT_TRUE(source) << "type " << type;
        for (const NamedEffect& effect : kEffects) {
            // The effect is applied to a copy because source must stay unadjusted: every block
            // below is cut from it and every later effect starts from it.
            PViz whole(*source);
            ASSERT_TRUE(effect.apply(*source, &whole)) << effect.name << ", type " << type;
            for (const RECT& r : kBlocks) {
                std::unique_ptr<PViz> block = CopyImageBlock(source.get(), &r);
                ASSERT_TRUE(block);
                // The unadjusted whole is passed along with the block, so an effect that depends
                // on the entire picture has the same input as in the run above. Passing the block
                // twice would base it on the block alone.
                ASSERT_TRUE(effect.apply(*source, block.get()));
                // The block keeps the width asked for even where it reaches past the image: (90,
                // 55, 98, 62) is 8 wide, though only the seven columns 90 to 96 exist.
                EXPECT_EQ(block->GetImageWidth(), r.right - r.left);
                EXPECT_EQ(FirstDifference(*block, whole, r.left, r.top), "")
                    << effect.name << ", type " << type << ", block (" << r.left << ", " << r.top << ", "
                    << r.right << ", " << r.bottom << ")";
            }
        }
    }
}

// The dialogs' samples, described where the image library can describe them (a grey image tinted
// in colour cannot be: its block turns to colour), and whole for no rectangle.
TEST(AdjustSamples, SampleBlockEqualsTheSameRegionOfTheWholeImageAdjusted) {
    for (int type = 0; type <= 10; ++type) {
        std::unique_ptr<PViz> source = PhotoOfType(type, kWidth, kHeight);
        ASSERT_TRUE(source) << "type " << type;
        for (const NamedEffect& effect : kEffects) {
            // The brightness and contrast effects have no sample function, so calling it would
            // throw std::bad_function_call.
            if (!effect.sample)
                continue;
            PViz whole(*source);
            ASSERT_TRUE(effect.apply(*source, &whole)) << effect.name << ", type " << type;
            std::unique_ptr<PViz> all = effect.sample(*source, nullptr);
            ASSERT_TRUE(all) << effect.name << ", type " << type;
            // Types are compared as well as pixels, because an effect may change the type, and the
            // sample has to change in the same way whether it covers the whole image or a block.
            EXPECT_EQ(all->GetImageType(), whole.GetImageType()) << effect.name << ", type " << type;
            EXPECT_EQ(FirstDifference(*all, whole, 0, 0), "")
                << effect.name << ", type " << type << ", whole";
            for (const RECT& r : kBlocks) {
                std::unique_ptr<PViz> block = effect.sample(*source, &r);
                ASSERT_TRUE(block) << effect.name << ", type " << type;
                EXPECT_EQ(block->GetImageType(), whole.GetImageType()) << effect.name << ", type " << type;
                EXPECT_EQ(block->GetImageWidth(), r.right - r.left);
                EXPECT_EQ(FirstDifference(*block, whole, r.left, r.top), "")
                    << effect.name << ", type " << type << ", block (" << r.left << ", " << r.top << ", "
                    << r.right << ", " << r.bottom << ")";
            }
            // Left equals right, so the rectangle is 0 wide although it is 10 high. No sample may
            // come back for it.
            RECT empty{10, 10, 10, 20};
            EXPECT_FALSE(effect.sample(*source, &empty)) << effect.name << ", type " << type;
        }
    }
}

TEST(AdjustSamples, BlockCopyRefusesEmptyRectanglesAndCopiesWholeImagesExactly) {
    std::unique_ptr<PViz> source = PhotoOfType(1, kWidth, kHeight);
    // The first is 0 wide, the second has its right edge 10 pixels to the left of its left edge.
    // Both must give null, not an image of zero or negative width.
    RECT empty{10, 10, 10, 20}, inverted{20, 20, 10, 30};
    EXPECT_FALSE(CopyImageBlock(source.get(), &empty));
    EXPECT_FALSE(CopyImageBlock(source.get(), &inverted));
    EXPECT_FALSE(CopyImageBlock(nullptr, nullptr));
    // An image object that holds no picture is a different case from the null pointer above, and
    // both are refused.
    PViz nothing;
    EXPECT_FALSE(CopyImageBlock(&nothing, nullptr));
    std::unique_ptr<PViz> copy = CopyImageBlock(source.get(), nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(FirstDifference(*copy, *source, 0, 0), "");
}

TEST(AdjustSamples, TintOfAnEmptyImageFailsAndKeepsIt) {
    PViz nothing;
    EXPECT_FALSE(ApplyTint(&nothing, 10, 10, 10));
    // Checked after the failed call, so that a tint which reports failure but leaves something in
    // the image is caught.
    EXPECT_TRUE(nothing.IsEmpty());
    EXPECT_FALSE(ApplyTint(nullptr, 10, 10, 10));
}

TEST(AdjustVariants, LevelsStepByAnEighth) {
    for (int i = 0; i < kVariantCount; ++i)
        EXPECT_FLOAT_EQ(EnhancementLevel(i), 0.125f * float(i + 1));
}

// Each variant is made in three ways, by the parallel run, by the serial run and by a direct
// ApplyEnhancement, and all three must agree. Comparing the two runs alone would miss a mistake
// they share, such as levels in the wrong order.
TEST(AdjustVariants, ParallelRunGivesTheSerialPixelsAndDiffersByLevel) {
    for (int type : {1, 3, 5, 8, 9}) {
        std::unique_ptr<PViz> thumb = PhotoOfType(type, 83, 55);
        VariantImages serial = ComputeVariants(thumb.get(), VariantRun::Serial);
        VariantImages parallel = ComputeVariants(thumb.get(), VariantRun::Parallel);
        for (int i = 0; i < kVariantCount; ++i) {
            // Both pointers are dereferenced in the comparisons that follow, so a missing variant
            // has to end the test here.
            ASSERT_TRUE(serial[size_t(i)] && parallel[size_t(i)]) << "type " << type << " variant " << i;
            EXPECT_EQ(FirstDifference(*parallel[size_t(i)], *serial[size_t(i)], 0, 0), "")
                << "type " << type << " variant " << i;
            PViz expected(*thumb);
            ApplyEnhancement(thumb.get(), &expected, i);
            EXPECT_EQ(FirstDifference(*serial[size_t(i)], expected, 0, 0), "") << "variant " << i;
        }
        // Equal results would also come from a computation that ignored the level. The two ends of
        // the range, 0.125 and 1.0, therefore have to differ for this type.
        if (type == 1) {
            EXPECT_NE(FirstDifference(*serial[0], *serial[7], 0, 0), "") << "the levels must differ";
        }
    }
    // Without a thumbnail there is still an array to index, but its first entry holds no image.
    EXPECT_FALSE(ComputeVariants(nullptr, VariantRun::Parallel)[0]);
}

} // namespace
