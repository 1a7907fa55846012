// Image lists: adding strips with a mask bitmap or a mask colour, icons, and drawing each style with
// exact pixels on a tiny surface.
#include "tests/dialogs/pixel_canvas.h"

#include <gtest/gtest.h>

namespace dlgtest {
namespace {

// Draws single images from a small list onto a 4 x 2 canvas and compares every pixel under
// different styles, background colours and masks. The fixture fills the list with a red image
// whose right column is transparent and a whole green one, and checks on the way out that no list
// is left alive. Tests that add, replace or remove images depend on the indexes this gives, red at
// 0 and green at 1.
constexpr COLORREF kBack = RGB(10, 20, 30), kRed = RGB(200, 0, 0), kGreen = RGB(0, 200, 0),
                   kMagenta = RGB(255, 0, 255), kBk = RGB(0, 0, 100);
const std::map<char, COLORREF> kColors = {
    {'.', RGB(0, 0, 0)}, {'W', RGB(255, 255, 255)}, {'R', kRed}, {'G', kGreen}, {'M', kMagenta}};

class ImageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        lists_ = user::LiveImageListCount();
        list_ = ImageList_Create(3, 2, ILC_COLOR24 | ILC_MASK, 0, 2);
        ASSERT_TRUE(list_);
        // Two images side by side: a red one with its right column masked out, a green one whole.
        HBITMAP strip = BitmapFromRows({"RRRGGG", "RRRGGG"}, kColors);
        HBITMAP mask = BitmapFromRows({"..W...", "..W..."}, kColors);
        // The strip is 6 pixels wide and the images 3, so it is cut into two. The result is the
        // index of the first new image, 0 in an empty list.
        EXPECT_EQ(ImageList_Add(list_, strip, mask), 0);
        // The list keeps its own copy of the pixels, so the source bitmaps can be deleted at once.
        DeleteObject(strip);
        DeleteObject(mask);
    }
    void TearDown() override {
        EXPECT_TRUE(ImageList_Destroy(list_));
        EXPECT_EQ(user::LiveImageListCount(), lists_);
    }
    // The canvas is one column wider than an image, so the last character of each row shows
    // whether drawing spills over. The legend is taken by value because the background is added to
    // it here.
    std::vector<std::string> Drawn(int index, UINT style, std::map<COLORREF, char> legend) {
        Canvas canvas(4, 2, kBack);
        EXPECT_TRUE(ImageList_Draw(list_, index, canvas.dc, 0, 0, style));
        legend[kBack] = '.';
        return canvas.Rows(legend);
    }
    size_t lists_ = 0;
    HIMAGELIST list_ = nullptr;
};

COLORREF Blend(COLORREF a, COLORREF b, int quarters) {
    // Mixes one channel at a time, rounding to nearest by adding 2 before dividing by 4. Red 200
    // against 0 at two quarters gives (400 + 0 + 2) / 4 = 100.
    auto ch = [&](int s) {
        return ((int((a >> s) & 0xff) * (4 - quarters) + int((b >> s) & 0xff) * quarters + 2) / 4) << s;
    };
    return COLORREF(ch(0) | ch(8) | ch(16));
}

TEST_F(ImageListTest, StripIsCutIntoImagesWithTheirMask) {
    EXPECT_EQ(ImageList_GetImageCount(list_), 2);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list_, &cx, &cy));
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 2);
    EXPECT_EQ(Drawn(0, ILD_NORMAL, {{kRed, 'R'}}), (std::vector<std::string>{"RR..", "RR.."}));
    EXPECT_EQ(Drawn(1, ILD_NORMAL, {{kGreen, 'G'}}), (std::vector<std::string>{"GGG.", "GGG."}));
    Canvas canvas(1, 1, kBack);
    EXPECT_FALSE(ImageList_Draw(list_, 2, canvas.dc, 0, 0, ILD_NORMAL));
}

TEST_F(ImageListTest, BackgroundColourFillsTransparentPixelsUnlessTransparentIsAsked) {
    // The call returns the previous colour; CLR_NONE shows that a new list has no background.
    EXPECT_EQ(ImageList_SetBkColor(list_, kBk), CLR_NONE);
    EXPECT_EQ(Drawn(0, ILD_NORMAL, {{kRed, 'R'}, {kBk, 'b'}}), (std::vector<std::string>{"RRb.", "RRb."}));
    EXPECT_EQ(Drawn(0, ILD_TRANSPARENT, {{kRed, 'R'}, {kBk, 'b'}}),
              (std::vector<std::string>{"RR..", "RR.."}));
    EXPECT_EQ(Drawn(0, ILD_MASK, {{RGB(0, 0, 0), 'k'}}), (std::vector<std::string>{"kk..", "kk.."}));
}

TEST_F(ImageListTest, SelectedAndFocusBlendWithTheHighlight) {
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // ILD_SELECTED mixes in half of the highlight, two quarters, and ILD_FOCUS one quarter.
    COLORREF half = Blend(kRed, highlight, 2), quarter = Blend(kRed, highlight, 1);
    EXPECT_EQ(Drawn(0, ILD_SELECTED | ILD_TRANSPARENT, {{half, 'h'}}),
              (std::vector<std::string>{"hh..", "hh.."}));
    EXPECT_EQ(Drawn(0, ILD_FOCUS | ILD_TRANSPARENT, {{quarter, 'q'}}),
              (std::vector<std::string>{"qq..", "qq.."}));
    Canvas canvas(4, 2, kBack);
    // A size of 0 by 0 draws the whole image.
    ImageList_DrawEx(list_, 0, canvas.dc, 0, 0, 0, 0, CLR_NONE, kGreen, ILD_BLEND50);
    EXPECT_EQ(canvas.At(0, 0), Blend(kRed, kGreen, 2)) << "an explicit foreground replaces the highlight";
}

TEST_F(ImageListTest, MaskColourIconsRemoveAndStaleHandles) {
    HBITMAP strip = BitmapFromRows({"MGM", "GGG"}, kColors);
    // The magenta corners become transparent without a mask bitmap. The new image follows the
    // fixture's two, hence index 2.
    EXPECT_EQ(ImageList_AddMasked(list_, strip, kMagenta), 2);
    DeleteObject(strip);
    EXPECT_EQ(Drawn(2, ILD_NORMAL, {{kGreen, 'G'}}), (std::vector<std::string>{".G..", "GGG."}));

    HBITMAP mask = BitmapFromRows({"W.", ".."}, kColors);
    HBITMAP color = BitmapFromRows({"RR", "RR"}, kColors);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(color);
    EXPECT_EQ(ImageList_AddIcon(list_, icon), 3);
    // Columns 0, 1 and 2 take source columns 0, 0 and 1 (column * 2 / 3), so the one transparent
    // pixel at the top left covers two columns.
    EXPECT_EQ(Drawn(3, ILD_NORMAL, {{kRed, 'R'}}), (std::vector<std::string>{"..R.", "RRR."}))
        << "a 2 x 2 icon is scaled to the 3 x 2 images";
    EXPECT_EQ(ImageList_ReplaceIcon(list_, 0, icon), 0);
    // Index 9 is outside the list, so nothing is replaced and -1 comes back.
    EXPECT_EQ(ImageList_ReplaceIcon(list_, 9, icon), -1);
    DestroyIcon(icon);

    EXPECT_TRUE(ImageList_Remove(list_, 1));
    EXPECT_EQ(ImageList_GetImageCount(list_), 3);
    // Removing image 1 moves the later ones down, so the image added at index 2 is now found at 1.
    EXPECT_EQ(Drawn(1, ILD_NORMAL, {{kGreen, 'G'}}), (std::vector<std::string>{".G..", "GGG."}));
    EXPECT_FALSE(ImageList_Remove(list_, 3));
    EXPECT_TRUE(ImageList_RemoveAll(list_));
    EXPECT_EQ(ImageList_GetImageCount(list_), 0);

    HIMAGELIST gone = ImageList_Create(2, 2, ILC_COLOR, 1, 1);
    ImageList_Destroy(gone);
    EXPECT_FALSE(ImageList_Destroy(gone));
    EXPECT_EQ(ImageList_GetImageCount(gone), 0);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR, 0, 1), nullptr);
}

TEST(ImageListPlainTest, WithoutMaskIconsAreFlattenedOntoBlack) {
    HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR24, 0, 1);
    HBITMAP mask = BitmapFromRows({"W."}, kColors);
    HBITMAP color = BitmapFromRows({"RR"}, kColors);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    ImageList_AddIcon(list, icon);
    Canvas canvas(2, 1, kBack);
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
    // A list created without ILC_MASK cannot remember which pixels were transparent, so the masked
    // pixel is stored as black and stays black even with ILD_TRANSPARENT.
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), kRed);
    DestroyIcon(icon);
    DeleteObject(mask);
    DeleteObject(color);
    ImageList_Destroy(list);
}

} // namespace
} // namespace dlgtest
