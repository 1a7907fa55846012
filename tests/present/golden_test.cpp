/*
 * Tests the comparison of a rendered surface with a reference PNG, using files in a temporary
 * folder. A mismatch must describe the difference and leave the actual image beside the reference,
 * while a match removes such an image. Setting an environment variable to 1 makes the comparison
 * rewrite the reference, so the fixture clears that variable around each of its tests.
 */
#include "platform/present/golden.h"
#include "platform/present/png_io.h"
#include "tests/present/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Golden : public testing::Test {
protected:
    // A value inherited from the shell would turn the comparisons into updates and hide
    // mismatches.
    void SetUp() override { unsetenv("DOD_UPDATE_GOLDEN"); }
    void TearDown() override { unsetenv("DOD_UPDATE_GOLDEN"); }

    // Pixels with an odd x + y are white and the others 0x000080. At (3,1) the sum is 4, which is
    // why the mismatch test expects 0x000080 there.
    static gdi::Surface Checker() {
        gdi::Surface s(4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                s.Row(y)[x] = (x + y) % 2 ? 0xffffff : 0x000080;
        return s;
    }

    // Must be declared before the path below, which is initialized from it; members are
    // initialized in declaration order.
    TempFolder folder;
    std::string golden = folder.File("look.png");
};

TEST_F(Golden, EqualImagesMatchAndClearAStaleErrorImage) {
    ASSERT_TRUE(present::WritePng(Checker(), golden));
    // Not a PNG at all, so the removal cannot depend on the old file being readable.
    WriteText(folder.File("look_err.png"), "left over from an earlier run");
    present::GoldenResult r = present::CompareWithGolden(Checker(), golden);
    EXPECT_TRUE(r.matches) << r.message;
    EXPECT_FALSE(r.updated);
    EXPECT_FALSE(FileExists(folder.File("look_err.png")));
}

TEST_F(Golden, MismatchReportsTheFirstDifferenceInRowOrderAndWritesTheActualImage) {
    ASSERT_TRUE(present::WritePng(Checker(), golden));
    gdi::Surface actual = Checker();
    actual.Row(2)[0] = 0x010203; // later in row order than the next one
    // Row 1 comes before row 2, so this pixel is the one to report, although its column is further
    // right and it was changed second.
    actual.Row(1)[3] = 0xabcdef;
    present::GoldenResult r = present::CompareWithGolden(actual, golden);
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("(3,1): expected 0x000080, got 0xabcdef"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("look_err.png"), std::string::npos) << r.message;
    gdi::Surface written;
    ASSERT_TRUE(present::ReadPng(folder.File("look_err.png"), written));
    EXPECT_EQ(written.pixels, actual.pixels);
    gdi::Surface reference;
    ASSERT_TRUE(present::ReadPng(golden, reference));
    EXPECT_EQ(reference.pixels, Checker().pixels) << "a failed comparison must not touch the reference";
}

TEST_F(Golden, SizeMismatchIsReportedAsSizes) {
    ASSERT_TRUE(present::WritePng(Checker(), golden));
    // Same width but one row fewer, so no pixel comparison can apply and the message gives both
    // sizes.
    present::GoldenResult r = present::CompareWithGolden(gdi::Surface(4, 2), golden);
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("expected 4x3, got 4x2"), std::string::npos) << r.message;
}

TEST_F(Golden, MissingReferenceFailsAndNamesTheSwitch) {
    present::GoldenResult r = present::CompareWithGolden(Checker(), golden);
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("DOD_UPDATE_GOLDEN=1"), std::string::npos) << r.message;
    // A missing reference must not be created silently, or the next run would pass against an
    // unchecked image.
    EXPECT_FALSE(FileExists(golden));
}

TEST_F(Golden, OnlyTheValueOneRegeneratesTheReference) {
    ASSERT_TRUE(present::WritePng(Checker(), golden));
    gdi::Surface changed(4, 3, 0x00ff00);
    // A variable that is set but holds anything other than 1, even nothing, must leave the
    // comparison in force.
    for (const char* value : {"0", "yes", ""}) {
        SCOPED_TRACE(value);
        setenv("DOD_UPDATE_GOLDEN", value, 1);
        EXPECT_FALSE(present::CompareWithGolden(changed, golden).matches);
    }
    setenv("DOD_UPDATE_GOLDEN", "1", 1);
    present::GoldenResult r = present::CompareWithGolden(changed, golden);
    EXPECT_TRUE(r.matches && r.updated) << r.message;
    unsetenv("DOD_UPDATE_GOLDEN");
    // With the variable gone, a match proves that the file itself was rewritten.
    EXPECT_TRUE(present::CompareWithGolden(changed, golden).matches);
}

TEST(GoldenPaths, ErrorImageSitsBesideTheReference) {
    EXPECT_EQ(present::ErrorImagePath("a/b/look.png"), "a/b/look_err.png");
    // Without an extension the suffix goes at the end of the name.
    EXPECT_EQ(present::ErrorImagePath("noext"), "noext_err.png");
}

} // namespace
