// The drawing object's layout, size and zoom arithmetic, against rectangles worked out by hand from
// the layout rules, and its fonts and label image.
#include "platform/kernel/memory/globalmem.h"
#include "tests/thumb/thumb_fixture.h"

#include <random>

namespace {

// Takes plain RECT references and returns a real bool, as EXPECT_PRED2 needs to print both
// rectangles on a mismatch.
bool Same(const RECT& a, const RECT& b) {
    return ::EqualRect(&a, &b) != FALSE;
}

// The rectangle starts at -1 on each side, so a part that GetPartRect left unwritten could not
// pass for an empty one.
CRect Part(CDrawThumb& d, UINT part) {
    CRect r(-1, -1, -1, -1);
    d.GetPartRect(part, &r);
    return r;
}

constexpr DWORD kButtonStyle = THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION;

TEST(DrawThumbLayout, ButtonStyleOnTheInitialSizes) {
    CDrawThumb d;
    d.SetStyle(kButtonStyle, TRUE);
    // The text height depends on the font found on the machine, so the expected rectangles are
    // expressed through it instead of a fixed number.
    const int th = d.m_nTextHeight;
    ASSERT_GT(th, 0) << "the font is measured on the screen";
    // 72 + 2 * (6 + 2) + 2 + 3 + 5 wide; 54 + 2 * (6 + 2) + 3 + 3 high, plus a text line and a gap.
    const CRect whole(0, 0, 98, 76 + th + 6);
    // The image box is 69 by 54. The caption ends 3 + 6 + 6 = 15 above the bottom; as the whole is
    // 82 + th high, its top is 67 whatever the font, and its right edge 98 - 3 - 24 = 71 meets the
    // image's. Code 4 answers like the image, and the other codes without a part of their own
    // answer with the whole.
    struct Case {
        UINT part;
        CRect expected;
    } cases[] = {
        {THUMB_PART_WHOLE, whole},
        {THUMB_PART_IMAGE, CRect(2, 2, 71, 56)},
        {4, CRect(2, 2, 71, 56)},
        {THUMB_PART_LABEL, CRect(74, 19, 72 + 20 + 2 + 3 + 2 * (2 + 6), 19 + th)},
        {THUMB_PART_CAPTION,
         CRect(0, whole.bottom - th - 3 - 6 - 6, 98 - 3 - 4 * 6, whole.bottom - 3 - 6 - 6)},
        {THUMB_PART_INNER, whole},
        {0, whole},
        {3, whole},
        {5, whole},
        {7, whole},
        {9, whole},
        {15, whole},
        {17, whole},
        {1000, whole},
    };
    for (const Case& c : cases)
        EXPECT_PRED2(Same, Part(d, c.part), c.expected) << "part " << c.part;
}

// The margin adds 8 to each dimension, giving 106 by 84, and without a caption no text line is
// added to the height. The ring then takes 10 from the left and right and 5 from the top and
// bottom.
TEST(DrawThumbLayout, FlagsAndKindsShapeTheParts) {
    CDrawThumb d;
    d.SetStyle(THUMB_KIND_DARK | THUMB_RING | THUMB_MARGIN, TRUE);
    EXPECT_PRED2(Same, Part(d, THUMB_PART_WHOLE), CRect(0, 0, 98 + 8, 76 + 8));
    EXPECT_PRED2(Same, Part(d, THUMB_PART_INNER), CRect(10, 5, 98 + 8 - 10, 76 + 8 - 5)) << "the dark ring";
    EXPECT_PRED2(Same, Part(d, THUMB_PART_LABEL), CRect(0, 0, 0, 0)) << "no label without THUMB_LABEL";
    EXPECT_PRED2(Same, Part(d, THUMB_PART_CAPTION), CRect(0, 0, 0, 0));

    // The position shifts the parts by (10, 20) but leaves their sizes alone: the whole ends at 10
    // + 106 = 116 and 20 + 84 = 104.
    d.SetPosition(10, 20);
    EXPECT_PRED2(Same, Part(d, THUMB_PART_IMAGE), CRect(12, 22, 81, 76));
    EXPECT_PRED2(Same, Part(d, THUMB_PART_WHOLE), CRect(10, 20, 116, 104));
    EXPECT_PRED2(Same, Part(d, THUMB_PART_LABEL), CRect(0, 0, 0, 0)) << "an empty part is not moved";
}

// The total size includes whatever ring, margin, label or caption the style adds, so the whole
// comes out the same for each style here.
TEST(DrawThumbLayout, TotalSizeGivesTheWholeRectangleWhateverTheStyle) {
    for (DWORD style :
         {kButtonStyle, DWORD(0x10206), DWORD(0x1000F), DWORD(THUMB_KIND_DARK | THUMB_RING), DWORD(0)}) {
        CDrawThumb d;
        d.SetStyle(style, TRUE);
        d.SetTotalSize(200, 150);
        EXPECT_PRED2(Same, Part(d, THUMB_PART_WHOLE), CRect(0, 0, 200, 150)) << std::hex << style;
    }
}

// The second argument of SetStyle decides whether the kind's defaults are applied. The test sets
// values of its own between the calls to see which ones each call overwrites.
TEST(DrawThumbLayout, ApplyingAKindsDefaults) {
    CDrawThumb d;
    d.SetStyle(THUMB_KIND_DARK, TRUE);
    int cx, cy;
    d.GetRing(&cx, &cy);
    EXPECT_EQ(cx, 10);
    EXPECT_EQ(cy, 5);
    EXPECT_EQ(d.GetBkColor(), 0u);
    // None of these values equals a default checked below, so a reset and a kept value cannot be
    // confused.
    d.SetRing(7, 7);
    d.SetBkColor(0x123456);
    d.SetCaptionColors(1, 2, 3);
    d.SetBorderColor(4);
    d.SetStyle(0x30000, TRUE); // an unknown kind keeps its layout and background, not its colours
    d.GetRing(&cx, &cy);
    EXPECT_EQ(cx, 7);
    EXPECT_EQ(d.GetBkColor(), 0x123456u);
    COLORREF fill, fillSelected, text;
    d.GetCaptionColors(&fill, &fillSelected, &text);
    EXPECT_EQ(fill, 0xC0C0C0u);
    EXPECT_EQ(fillSelected, 0x0000C0u);
    EXPECT_EQ(text, 0u);
    EXPECT_EQ(d.GetBorderColor(), 0xFFFFFFu);
    d.SetStyle(kButtonStyle, FALSE);
    d.GetRing(&cx, &cy);
    EXPECT_EQ(cx, 7) << "without defaults only the style changes";
}

// One row for two tests: box, image and requested zoom go in, size and zoom come out. The zoom
// size test has no zoom to check and leaves zoomOut at 0. Positive zooms enlarge, negative ones
// divide, and 0 asks CalcFitSize to choose.
struct FitCase {
    UINT boxW, boxH, w, h;
    int zoomIn;
    UINT cx, cy;
    int zoomOut;
};

// In the first row 100 / 69 and 80 / 54 both lie between 1 and 2, so the image is halved to 50 by
// 40. In the second, 69 / 20 allows 3 and 54 / 10 allows 5, and the smaller wins: 60 by 30. With
// preset 1 the returned zoom stays 1 even when the image was shrunk, as 690 by 270 is to 69 by 27.
TEST(DrawThumbSizing, FitSize) {
    const FitCase cases[] = {
        {69, 54, 100, 80, 0, 50, 40, -2}, // the tighter side needs 1:2
        {69, 54, 20, 10, 0, 60, 30, 3},   // horizontal factor 3, vertical 5
        {69, 54, 690, 270, 1, 69, 27, 1}, // preset 1: scaled down to fit
        {69, 54, 30, 20, 1, 30, 20, 1},   // preset 1: never enlarged
        {69, 54, 69, 54, 0, 69, 54, 1},   // exactly the box
        {100, 100, 250, 250, 0, 83, 83, -3}, {69, 54, 100, 80, -4, 25, 20, -4}, // a preset reduction
        {69, 54, 0, 80, 0, 0, 0, 1},                                            // an image with a zero side
        {0, 54, 100, 80, 0, 0, 0, 1}, // a box with a zero side: no division by it
        {69, 0, 100, 80, 0, 0, 0, 1},
    };
    CDrawThumb d;
    for (const FitCase& c : cases) {
        // The size variables carry the box in and the fitted size out, so they are loaded again
        // for each case.
        UINT cx = c.boxW, cy = c.boxH;
        int zoom = c.zoomIn;
        d.CalcFitSize(&cx, &cy, c.w, c.h, &zoom);
        EXPECT_EQ(cx, c.cx) << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
        EXPECT_EQ(cy, c.cy) << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
        EXPECT_EQ(zoom, c.zoomOut) << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
    }
}

// Seeded random boxes and images: the automatic zoom is the largest whole magnification at which
// the image fits, or else the smallest whole reduction that makes it fit (in exact arithmetic), and
// the size is the image at that zoom.
TEST(DrawThumbSizing, AutomaticZoomIsTheBestWholeFit) {
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(20140625);
    std::uniform_int_distribution<UINT> side(1, 3000);
    CDrawThumb d;
    for (int i = 0; i < 2000; ++i) {
        // Box sides run from 1 to 751 and image sides from 1 to 3000, so both enlargements and
        // reductions occur. The declarators are evaluated from left to right, which keeps the
        // order of the random draws fixed.
        const uint64_t boxW = side(random) / 4 + 1, boxH = side(random) / 4 + 1, w = side(random),
                       h = side(random);
        UINT cx = UINT(boxW), cy = UINT(boxH);
        int zoom = 0;
        d.CalcFitSize(&cx, &cy, UINT(w), UINT(h), &zoom);
        SCOPED_TRACE(::testing::Message()
                     << w << "x" << h << " in " << boxW << "x" << boxH << ": zoom " << zoom);
        if (zoom >= 1) {
            // Both sides must fit at this zoom, while at the next one a single side too large is
            // enough to rule it out.
            EXPECT_TRUE(w * zoom <= boxW && h * zoom <= boxH);
            EXPECT_TRUE(w * (zoom + 1) > boxW || h * (zoom + 1) > boxH) << "one more would fit too";
            EXPECT_EQ(cx, w * zoom);
            EXPECT_EQ(cy, h * zoom);
        } else {
            // Neither 0 nor -1 may come back: an image at its own size is reported as 1, so the
            // smallest reduction is -2.
            ASSERT_LE(zoom, -2);
            const uint64_t k = uint64_t(-zoom);
            // Multiplying the box avoids the rounding of a division. An image 139 wide does not
            // fit a box of 69 at 1:2, since 139 > 138, though 139 / 2 rounds down to 69; it needs
            // 1:3 and becomes 46 wide.
            EXPECT_TRUE(w <= boxW * k && h <= boxH * k);
            EXPECT_TRUE(w > boxW * (k - 1) || h > boxH * (k - 1)) << "one less would fit too";
            EXPECT_EQ(cx, w / k);
            EXPECT_EQ(cy, h / k);
        }
    }
}

// The sides are clipped separately, so the proportions may change: 30 by 80 at zoom 2 would be 60
// by 160 and becomes 60 by 100. Zooms 1 and -1 both keep the image's size, and a zero side gives
// zero for both.
TEST(DrawThumbSizing, ZoomSizeClipsEachSideToTheBox) {
    const FitCase cases[] = {
        {100, 100, 30, 80, 2, 60, 100, 0},  {100, 100, 300, 30, -3, 100, 10, 0},
        {100, 100, 300, 30, 1, 100, 30, 0}, {100, 100, 300, 30, -1, 100, 30, 0},
        {100, 100, 0, 30, 2, 0, 0, 0},
    };
    CDrawThumb d;
    for (const FitCase& c : cases) {
        UINT cx = c.boxW, cy = c.boxH;
        d.CalcZoomSize(&cx, &cy, c.w, c.h, c.zoomIn);
        EXPECT_EQ(cx, c.cx) << c.w << "x" << c.h << " at " << c.zoomIn;
        EXPECT_EQ(cy, c.cy) << c.w << "x" << c.h << " at " << c.zoomIn;
    }
}

// The image is centred in the given rectangle. 250 by 250 needs 1:3, which gives 83, and the
// offset (100 - 83) / 2 rounds down to 8, hence 8 to 91. The scale returned is the true ratio -250
// / 83, or the whole zoom -3 when the integral flag is set. A given scale is cut to a whole zoom:
// 3.7 draws 20 by 10 as 60 by 30. At -2 the image 300 by 40 becomes 150 by 20 and is clipped to
// 100 by 20.
TEST(DrawThumbSizing, ImageRectangleAndScale) {
    CDrawThumb d;
    struct Case {
        UINT w, h;
        double scaleIn;
        BOOL integral;
        CRect expected;
        double scaleOut;
    } cases[] = {
        {50, 50, 0.0, FALSE, CRect(0, 0, 100, 100), 2.0},
        {250, 250, 0.0, FALSE, CRect(8, 8, 91, 91), -250.0 / 83.0},
        {250, 250, 0.0, TRUE, CRect(8, 8, 91, 91), -3.0},
        {20, 10, 3.7, FALSE, CRect(20, 35, 80, 65), 3.7}, // zoom 3, the scale left in place
        {300, 40, -2.0, TRUE, CRect(0, 40, 100, 60), -2.0},
        {0, 40, 0.0, FALSE, CRect(0, 0, 0, 0), 0.0},
    };
    for (const Case& c : cases) {
        // The rectangle is the box on entry and the image's place on return.
        CRect r(0, 0, 100, 100);
        double scale = c.scaleIn;
        d.CalcImageRect(&r, c.w, c.h, &scale, c.integral);
        EXPECT_PRED2(Same, r, c.expected) << c.w << "x" << c.h << " at " << c.scaleIn;
        EXPECT_DOUBLE_EQ(scale, c.scaleOut) << c.w << "x" << c.h << " at " << c.scaleIn;
    }
    CRect r(0, 0, 100, 100);
    d.CalcImageRect(&r, 50u, 50u, nullptr, FALSE);
    EXPECT_TRUE(r.IsRectEmpty()) << "no scale, no rectangle";
    // The previous call emptied the rectangle, so it is filled again; otherwise the next check
    // would pass without the call doing anything.
    r = CRect(0, 0, 100, 100);
    double scale = 0.0;
    d.CalcImageRect(&r, static_cast<PViz*>(nullptr), &scale, FALSE);
    EXPECT_TRUE(r.IsRectEmpty()) << "no image, no rectangle";
}

// A negative lfHeight means the height of the characters without internal leading, so each
// requested size appears as its negative.
TEST(DrawThumbFont, FaceSizeAndWeight) {
    CDrawThumb d;
    LOGFONTW lf{};
    ASSERT_TRUE(d.GetFont()->GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -12) << "the probe's size 12, as a character height";
    EXPECT_EQ(lf.lfWeight, FW_NORMAL) << "an ordinary upright face";

    d.SetFontFace(L"DejaVu Sans", 20);
    ASSERT_TRUE(d.GetFont()->GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_STREQ(lf.lfFaceName, L"DejaVu Sans");
    // Kept to compare with the same face at size 8, because m_nTextHeight must be measured anew
    // whenever the font changes.
    const int tall = d.m_nTextHeight;
    d.SetFontFace(L"DejaVu Sans", 8);
    EXPECT_LT(d.m_nTextHeight, tall) << "the line height follows the font";

    // 60 characters are more than LF_FACESIZE holds with its terminator, so this tests the cut and
    // the fallback for an unknown face at once.
    const std::wstring longFace(60, L'Q');
    d.SetFontFace(longFace.c_str(), 10);
    ASSERT_TRUE(d.GetFont()->GetLogFont(&lf));
    EXPECT_LE(std::wcslen(lf.lfFaceName), size_t(LF_FACESIZE - 1)) << "a long face name is cut";
    EXPECT_EQ(lf.lfHeight, -10) << "an unknown face still gives a font of the size asked for";

    CFont bold;
    ASSERT_TRUE(bold.CreateFont(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans"));
    d.SetFont(&bold);
    ASSERT_TRUE(d.GetFont()->GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -15);
    EXPECT_EQ(lf.lfWeight, FW_BOLD) << "SetFont keeps the given font's weight";
    bold.DeleteObject();
}

// The count of live global blocks shows whether the image's memory is released: on id 0, when
// another id replaces it, and at destruction.
TEST(DrawThumbLabelImage, LoadsFromTheModuleAndReleases) {
    const size_t blocks = kernel::LiveGlobalBlocks();
    {
        // The inner scope ends the object's life before the last count is taken.
        CDrawThumb d;
        d.SetLabelImage(2016);
        ASSERT_NE(d.m_pLabelImage, nullptr) << "the zoom-in bitmap of the module";
        EXPECT_EQ(d.m_pLabelImage->GetImageWidth(), 13);
        d.SetLabelImage(0);
        EXPECT_EQ(d.m_pLabelImage, nullptr);
        EXPECT_EQ(kernel::LiveGlobalBlocks(), blocks);
        d.SetLabelImage(2016);
        // The held image is dropped even though the new id cannot be loaded, so an old picture
        // does not stay behind.
        d.SetLabelImage(54321);
        EXPECT_EQ(d.m_pLabelImage, nullptr) << "an id the module lacks leaves the plain fill";
        // Loaded once more so that the destructor has an image to release.
        d.SetLabelImage(2016);
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), blocks) << "the destructor releases a held label image";
}

} // namespace

namespace {

// Creating by class works for CDrawThumb alone among the four; the three window classes return
// null, though their class information still serves for names and IsDerivedFrom.
TEST(ThumbClasses, OnlyTheDrawingObjectIsCreatableByClass) {
    const CRuntimeClass* drawClass = RUNTIME_CLASS(CDrawThumb);
    EXPECT_STREQ(drawClass->m_lpszClassName, "CDrawThumb");
    // CreateObject hands over a new object, and the smart pointer deletes it through CObject's
    // virtual destructor.
    std::unique_ptr<CObject> made(drawClass->CreateObject());
    ASSERT_NE(made, nullptr);
    auto* draw = dynamic_cast<CDrawThumb*>(made.get());
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->GetStyle(), 0x10206u) << "made with the default constructor";
    for (const CRuntimeClass* c :
         {RUNTIME_CLASS(CThumbView), RUNTIME_CLASS(CThumbButton), RUNTIME_CLASS(CZoomButton)})
        EXPECT_EQ(c->CreateObject(), nullptr) << c->m_lpszClassName;
    // The base classes are checked through the runtime class chain, which is what IsKindOf follows
    // as well.
    EXPECT_TRUE(RUNTIME_CLASS(CZoomButton)->IsDerivedFrom(RUNTIME_CLASS(CBitmapButton)));
    EXPECT_TRUE(RUNTIME_CLASS(CThumbButton)->IsDerivedFrom(RUNTIME_CLASS(CButton)));
}

} // namespace
