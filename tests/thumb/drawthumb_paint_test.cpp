// The drawing object's painting: exact pixels of its edges, bevel, ring and filled sets on small
// canvases, what each part paints and leaves, the DC handed back as it was given, and the whole
// look of a thumbnail in each style and state against golden references.
#include "tests/thumb/thumb_fixture.h"

#include <functional>

namespace {

using thumbtest::Canvas;
using thumbtest::Join;

// Differs from black, white and the two greys of the legend, so an unpainted pixel reads as '.'
// and cannot pass for a painted one.
constexpr COLORREF kBack = RGB(0, 128, 128);
constexpr COLORREF kGrey = RGB(128, 128, 128);
const std::map<COLORREF, char> kLegend = {
    {kBack, '.'}, {RGB(0, 0, 0), 'B'}, {RGB(255, 255, 255), 'W'}, {kGrey, 'G'}, {RGB(192, 192, 192), 'F'}};

// The rectangle (1, 1, 5, 5) covers columns and rows 1 to 5, five pixels each way where GDI's
// usual exclusive rule would give four. The right and bottom colour takes the two corners it
// shares with the left and top: the sunken case has W at the end of its first row and at the start
// of its last. A wider edge grows inward, so width 2 on (0, 0, 6, 5) fills columns 0, 1, 5 and 6.
TEST(DrawThumbPaint, EdgesTakeRightAndBottomAsInclusive) {
    struct Case {
        const char* name;
        CRect rect;
        BOOL raised;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"sunken, one pixel",
         CRect(1, 1, 5, 5),
         FALSE,
         1,
         {"........", ".BBBBW..", ".B...W..", ".B...W..", ".B...W..", ".WWWWW..", "........"}},
        {"raised, one pixel",
         CRect(1, 1, 5, 5),
         TRUE,
         1,
         {"........", ".WWWWB..", ".W...B..", ".W...B..", ".W...B..", ".BBBBB..", "........"}},
        {"sunken, two pixels",
         CRect(0, 0, 6, 5),
         FALSE,
         2,
         {"BBBBBWW.", "BBBBBWW.", "BB...WW.", "BB...WW.", "WWWWWWW.", "WWWWWWW.", "........"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 7, kBack);
        CDrawThumb d;
        d.Draw3DEdge(canvas.dc(), &c.rect, c.raised, c.width);
        EXPECT_EQ(Join(canvas.Rows(kLegend)), Join(c.rows)) << c.name;
    }
}

TEST(DrawThumbPaint, BevelLeavesItsFourCornersUnpainted) {
    Canvas canvas(8, 7, kBack);
    CDrawThumb d; // bevel widths 2, 3, 3, 3: each side one line fewer than its width, then the outline
    CRect r(0, 0, 7, 6);
    // The rectangle is inclusive here too: (0, 0, 7, 6) puts the outline on column 7 and row 6.
    // Inside it the widths leave one white column on the left, two white rows on top and two grey
    // lines on the right and at the bottom. Where white meets grey at the top right, the second
    // white row is one pixel shorter than the first.
    d.DrawBevel(canvas.dc(), &r);
    EXPECT_EQ(Join(canvas.Rows(kLegend)),
              Join({".BBBBBB.", "BWWWWWGB", "BWWWWGGB", "BW...GGB", "BGGGGGGB", "BGGGGGGB", ".BBBBBB."}));
}

TEST(DrawThumbPaint, RingPaintsOnlyTheBandWithTheAlternateRule) {
    Canvas canvas(10, 8, kBack);
    CDrawThumb d;
    d.SetStyle(THUMB_KIND_LIGHT | THUMB_RING, TRUE); // ring 2 x 2
    CRect r(0, 0, 10, 8);
    // Unlike the edges and the bevel, the ring takes right and bottom as exclusive: (0, 0, 10, 8)
    // puts its right side on columns 8 and 9. The 6 x 4 middle must keep the background.
    d.DrawRing(canvas.dc(), &r);
    EXPECT_EQ(Join(canvas.Rows(kLegend)), Join({"WWWWWWWWWW", "WWWWWWWWWW", "WW......WW", "WW......WW",
                                                "WW......WW", "WW......WW", "WWWWWWWWWW", "WWWWWWWWWW"}));
}

TEST(DrawThumbPaint, TiledImageIsClippedToItsRectangles) {
    auto image = thumbtest::PatternImage(3, 3);
    Canvas canvas(10, 10, kBack);
    CDrawThumb d;
    const RECT rects[] = {{0, 0, 8, 8}, {2, 2, 6, 6}}; // the alternate rule leaves the inner one out
    d.FillRectsWithImage(canvas.dc(), rects, 2, image.get(), 0, 0, nullptr);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Column 7 is the last one painted and shows pattern column 1 (7 % 3), so the third
            // tile is cut after two columns; (4, 4) lies in the inner rectangle and keeps the
            // background.
            const bool inBand = x < 8 && y < 8 && !(x >= 2 && x < 6 && y >= 2 && y < 6);
            const COLORREF expected = inBand ? thumbtest::PatternColor(x % 3, y % 3) : kBack;
            ASSERT_EQ(canvas.At(x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_FALSE(image->IsRepeatEnabled()) << "tiling lasts for one drawing";
}

// The edge is drawn one pixel outside the area with its right and bottom inclusive, while the
// area's own are exclusive. For (3, 3, 13, 11) the left line falls on column 2, right beside the
// area, but the right line falls on column 14, which leaves column 13 as a gap.
TEST(DrawThumbPaint, ImageAreaFillAndEdge) {
    CDrawThumb d;
    d.SetStyle(THUMB_KIND_LIGHT, TRUE);
    const CRect area(3, 3, 13, 11);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    {
        Canvas canvas(16, 14, kBack);
        d.DrawImage(canvas.dc(), nullptr, nullptr, nullptr, &area, 1);
        EXPECT_EQ(canvas.At(7, 7), kBack) << "no image: the area keeps its pixels";
        EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 0)) << "the one-pixel sunken edge around the area";
        EXPECT_EQ(canvas.At(14, 12), RGB(255, 255, 255));
        EXPECT_EQ(canvas.At(13, 11), kBack) << "one pixel between the area and its edge";
    }
    {
        auto image = thumbtest::PatternImage(4, 2);
        Canvas canvas(16, 14, kBack);
        const POINT scroll{1, 0};
        // The image starts at 3 + (10 - 8) / 2 = 4 across and 3 + (8 - 4) / 2 = 5 down; the scroll
        // does not shift this centring. Scrolled by one, image column 1 covers x = 4 and 5, column
        // 2 covers 6 and 7, column 3 covers 8 and 9, and x = 10 and 11 have no source left.
        d.DrawImage(canvas.dc(), nullptr, image.get(), &scroll, &area, 2); // 8 x 4, centred: (4, 5)
        EXPECT_EQ(canvas.At(4, 5), thumbtest::PatternColor(1, 0));
        EXPECT_EQ(canvas.At(7, 8), thumbtest::PatternColor(2, 1));
        EXPECT_EQ(canvas.At(9, 5), thumbtest::PatternColor(3, 0));
        EXPECT_EQ(canvas.At(10, 5), face) << "past the image's last column the area is filled";
        EXPECT_EQ(canvas.At(3, 3), face);
        EXPECT_EQ(canvas.At(5, 9), face) << "below the image";
    }
}

// The selection is painted over a finished drawing, so the probes are read between Draw and
// DrawSelected, and a part the style does not name must still have that earlier value.
TEST(DrawThumbPaint, SelectionRepaintsOnlyWhatTheStyleNames) {
    auto image = thumbtest::SolidImage(40, 30, 0x336699);
    struct Case {
        DWORD style;
        bool caption;
        bool edge;
    } cases[] = {
        {THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION, false, false},
        {THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION | THUMB_SELCAPTION, true, false},
        {THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_SELEDGE, false, true},
    };
    for (const Case& c : cases) {
        CDrawThumb d;
        d.SetStyle(c.style, TRUE);
        // This green is expected in the selection frame; the caption's fill is expected as
        // RGB(192, 0, 0) and does not follow it.
        d.SetSelectColor(RGB(0, 200, 0));
        d.SetImage(image.get(), 0, 0, 0);
        d.SetCaption(L"Caption");
        Canvas canvas(140, 110, kBack);
        d.Draw(canvas.dc());
        CRect captionArea, area;
        d.GetPartRect(THUMB_PART_CAPTION, &captionArea);
        d.GetPartRect(THUMB_PART_IMAGE, &area);
        const POINT captionProbe{captionArea.left + 1, captionArea.top + 1};
        // One pixel beyond the sunken edge, which runs at left - 1 and top - 1.
        const POINT edgeProbe{area.left - 2, area.top - 2};
        const COLORREF captionBefore = canvas.At(captionProbe.x, captionProbe.y);
        const COLORREF edgeBefore = canvas.At(edgeProbe.x, edgeProbe.y);
        d.DrawSelected(canvas.dc(), TRUE);
        EXPECT_EQ(canvas.At(captionProbe.x, captionProbe.y), c.caption ? RGB(192, 0, 0) : captionBefore)
            << std::hex << c.style << ": the selected caption fill shows";
        EXPECT_EQ(canvas.At(edgeProbe.x, edgeProbe.y), c.edge ? RGB(0, 200, 0) : edgeBefore)
            << std::hex << c.style << ": the selection frame";
    }
}

// Each operation leaves the DC's pen, brush, font, raster operation, background mode and text
// colour as they were, and deletes what it made.
TEST(DrawThumbPaint, EveryOperationHandsTheDcBack) {
    auto image = thumbtest::PatternImage(30, 20);
    CDrawThumb d;
    // Turns on the ring, label, caption and the three selection flags together, so that one object
    // goes through the painting of those parts.
    d.SetStyle(THUMB_KIND_DARK | THUMB_RING | THUMB_LABEL | THUMB_CAPTION | THUMB_SELLABEL |
                   THUMB_SELCAPTION | THUMB_SELEDGE,
               TRUE);
    d.SetImage(image.get(), 2, 1, 2);
    d.SetLabelText(L"(2:1)");
    d.SetCaption(L"A caption wider than its area, wider still");
    const RECT rects[] = {{1, 1, 20, 20}, {5, 5, 30, 30}};
    CBitmap pattern;
    // Made before the loop and deleted after it, so the pattern is in both counter readings and
    // cancels out.
    pattern.CreateBitmap(2, 2, 1, 32, nullptr);
    const std::pair<const char*, std::function<void(CDC*)>> operations[] = {
        {"Draw", [&](CDC* dc) { d.Draw(dc); }},
        {"DrawSelected", [&](CDC* dc) { d.DrawSelected(dc, TRUE); }},
        {"DrawSelected off", [&](CDC* dc) { d.DrawSelected(dc, FALSE); }},
        {"DrawBevel", [&](CDC* dc) { d.DrawBevel(dc, &rects[1]); }},
        {"FillRects", [&](CDC* dc) { d.FillRects(dc, rects, 2, RGB(1, 2, 3), RGB(4, 5, 6), 2); }},
        {"FillRectsWithPattern", [&](CDC* dc) { d.FillRectsWithPattern(dc, rects, 1, &pattern, 0, 1); }},
        {"FillRectsWithImage",
         [&](CDC* dc) { d.FillRectsWithImage(dc, rects, 2, image.get(), 0, 3, nullptr); }},
    };
    for (const auto& [name, run] : operations) {
        // A new canvas for each operation keeps a state left behind by one from becoming the
        // starting state of the next.
        Canvas canvas(160, 130, kBack);
        HDC dc = canvas.dc()->GetSafeHdc();
        HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN), brush = ::GetCurrentObject(dc, OBJ_BRUSH);
        HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
        ::SetTextColor(dc, RGB(9, 8, 7));
        const int rop = ::GetROP2(dc), mode = ::GetBkMode(dc);
        // Read once the canvas exists, so that a difference afterwards comes from the operation
        // and not from the canvas.
        const present::Counters counters = present::ReadCounters();
        run(canvas.dc());
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen) << name;
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush) << name;
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font) << name;
        EXPECT_EQ(::GetROP2(dc), rop) << name;
        EXPECT_EQ(::GetBkMode(dc), mode) << name;
        EXPECT_EQ(::GetTextColor(dc), RGB(9, 8, 7)) << name;
        EXPECT_EQ(present::ReadCounters(), counters) << name;
    }
    pattern.DeleteObject();
}

// Each call lacks one thing it needs: the rectangles, their count, the DC, the image or the text.
// The mask has '#' where the background is still there, so twenty full rows mean that no pixel was
// touched.
TEST(DrawThumbPaint, NothingForNullArguments) {
    Canvas canvas(20, 20, kBack);
    CDrawThumb d;
    const RECT r{0, 0, 10, 10};
    CRect label(0, 0, 10, 10);
    d.PolyRects(canvas.dc(), nullptr, 1);
    d.PolyRects(canvas.dc(), &r, 0);
    d.FillRects(nullptr, &r, 1, 0, 0, 0);
    d.FillRectsWithImage(canvas.dc(), &r, 1, nullptr, 0, 0, nullptr);
    d.DrawLabelText(canvas.dc(), &label, nullptr, 0);
    d.DrawCaptionText(canvas.dc(), &label, nullptr, RGB(255, 0, 0), 0);
    EXPECT_EQ(Join(canvas.Mask(kBack)), Join(std::vector<std::string>(20, std::string(20, '#'))));
}

// The whole look: a thumbnail button's style, a dark ringed one, a selected one and one without an
// image, each at 160 x 120.
TEST(DrawThumbGolden, StylesAndStates) {
    // Larger than the 160 x 120 thumbnail, so the fit cases have to reduce it and the 2:1 case
    // shows a part chosen by the scroll (20, 10).
    auto image = thumbtest::PatternImage(300, 200);
    struct Case {
        const char* name;
        DWORD style;
        int zoom;
        bool selected;
        bool withImage;
    } cases[] = {
        {"thumb_light_fit", THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION, 0, false, true},
        {"thumb_light_zoom2", THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION, 2, false, true},
        {"thumb_dark_ring", THUMB_KIND_DARK | THUMB_RING | THUMB_CAPTION, -3, false, true},
        {"thumb_selected", THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION | THUMB_SELCAPTION | THUMB_SELEDGE,
         0, true, true},
        {"thumb_no_image", THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION, 0, false, false},
    };
    for (const Case& c : cases) {
        CDrawThumb d;
        d.SetStyle(c.style, TRUE);
        d.SetTotalSize(160, 120);
        d.SetImage(c.withImage ? image.get() : nullptr, 20, 10, c.zoom);
        d.SetLabelText(c.zoom == 2 ? L"(2:1)" : c.zoom == -3 ? L"(1:3)" : L"");
        d.SetCaption(L"Original");
        d.SetSelectColor(RGB(10, 36, 106));
        Canvas canvas(160, 120, ::GetSysColor(COLOR_BTNFACE));
        d.Draw(canvas.dc());
        if (c.selected)
            d.DrawSelected(canvas.dc(), TRUE);
        // The case name is also the file name of its reference image, so the two must be renamed
        // together.
        EXPECT_TRUE(thumbtest::MatchesGolden(canvas.Surface(), c.name));
    }
}

} // namespace
