// The classic look on tiny canvases, pixel by pixel.
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

// Colour every canvas starts with, so a pixel that still reads back as this value was never drawn
// on.
const COLORREF kPaper = RGB(1, 2, 3);

// Turns one letter of an expected picture into a colour. The system colours are looked up at the
// time of the call, so the pictures hold for whatever colour scheme is in force instead of fixed
// RGB values.
COLORREF Legend(char c) {
    switch (c) {
    case 'L':
        return GetSysColor(COLOR_3DLIGHT);
    case 'D':
        return GetSysColor(COLOR_3DDKSHADOW);
    case 'H':
        return GetSysColor(COLOR_BTNHIGHLIGHT);
    case 'S':
        return GetSysColor(COLOR_BTNSHADOW);
    case 'F':
        return GetSysColor(COLOR_BTNFACE);
    case 'K':
        return GetSysColor(COLOR_WINDOWFRAME);
    case 'W':
        return GetSysColor(COLOR_WINDOW);
    }
    // The '.' in the pictures ends up here: that pixel must still show the paper.
    return kPaper;
}

// One DrawEdge call and the 6x6 picture it must leave behind.
struct EdgeCase {
    const char* name;
    UINT edge, flags;
    // Indexed as rows[y][x]. Each string needs six characters, because the test reads columns 0 to
    // 5 of every row.
    const char* rows[6];
    // The rectangle after the call: the input itself, unless BF_ADJUST asks for the interior that
    // is left inside the drawn sides.
    RECT adjusted;
};

// ctest names parametrized cases by their printed parameter.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class Edges : public ::testing::TestWithParam<EdgeCase> {};

// Compares all 36 pixels, so a case fails both when an edge pixel has the wrong colour and when
// drawing spills into the interior. Each mismatch reports its own position and letter.
TEST_P(Edges, DrawEdgeColoursEachRingAndCorner) {
    const EdgeCase& c = GetParam();
    Canvas canvas(6, 6, kPaper);
    RECT r{0, 0, 6, 6};
    EXPECT_TRUE(DrawEdge(canvas.dc, &r, c.edge, c.flags));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(canvas.At(x, y), Legend(c.rows[y][x]))
                << "pixel " << x << "," << y << " wants " << c.rows[y][x];
    // DrawEdge takes the rectangle by pointer and may write to it. Without BF_ADJUST it must come
    // back as {0, 0, 6, 6}; with it, each drawn side moves in by two pixels, one per ring.
    EXPECT_TRUE(EqualRect(&r, &c.adjusted));
}

// When all four sides are drawn, the top right and bottom left corners belong to the bottom and
// right colour: Raised has "LLLLLD" as its first row and "DDDDDD" as its last. With only some
// sides drawn, a side runs the full length, so TopLeftOnly starts with "LLLLLL". TopLeftOnly also
// leaves right and bottom at 6 in the adjusted rectangle. The middle stays paper unless BF_MIDDLE
// is given, which fills with F, or with W under BF_MONO.
INSTANTIATE_TEST_SUITE_P(
    Cases, Edges,
    ::testing::Values(EdgeCase{"Raised",
                               EDGE_RAISED,
                               BF_RECT,
                               {"LLLLLD", "LHHHSD", "LH..SD", "LH..SD", "LSSSSD", "DDDDDD"},
                               {0, 0, 6, 6}},
                      EdgeCase{"Sunken",
                               EDGE_SUNKEN,
                               BF_RECT,
                               {"SSSSSH", "SDDDLH", "SD..LH", "SD..LH", "SLLLLH", "HHHHHH"},
                               {0, 0, 6, 6}},
                      EdgeCase{"Etched",
                               EDGE_ETCHED,
                               BF_RECT,
                               {"SSSSSH", "SHHHSH", "SH..SH", "SH..SH", "SSSSSH", "HHHHHH"},
                               {0, 0, 6, 6}},
                      EdgeCase{"Bump",
                               EDGE_BUMP,
                               BF_RECT,
                               {"LLLLLD", "LDDDLD", "LD..LD", "LD..LD", "LLLLLD", "DDDDDD"},
                               {0, 0, 6, 6}},
                      EdgeCase{"RaisedMiddleAdjust",
                               EDGE_RAISED,
                               BF_RECT | BF_MIDDLE | BF_ADJUST,
                               {"LLLLLD", "LHHHSD", "LHFFSD", "LHFFSD", "LSSSSD", "DDDDDD"},
                               {2, 2, 4, 4}},
                      EdgeCase{"TopLeftOnly",
                               EDGE_RAISED,
                               BF_TOPLEFT | BF_ADJUST,
                               {"LLLLLL", "LHHHHH", "LH....", "LH....", "LH....", "LH...."},
                               {2, 2, 6, 6}},
                      EdgeCase{"BottomRightOnly",
                               EDGE_SUNKEN,
                               BF_BOTTOMRIGHT,
                               {"....LH", "....LH", "....LH", "....LH", "LLLLLH", "HHHHHH"},
                               {0, 0, 6, 6}},
                      EdgeCase{"Flat",
                               EDGE_SUNKEN,
                               BF_RECT | BF_FLAT,
                               {"SSSSSS", "SFFFFS", "SF..FS", "SF..FS", "SFFFFS", "SSSSSS"},
                               {0, 0, 6, 6}},
                      EdgeCase{"Mono",
                               EDGE_RAISED,
                               BF_RECT | BF_MONO | BF_MIDDLE,
                               {"KKKKKK", "KWWWWK", "KWWWWK", "KWWWWK", "KWWWWK", "KKKKKK"},
                               {0, 0, 6, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the pixels different colours first, so the test can tell inversion of what was there from
// painting with one fixed colour. The largest channel values are 7 * 30 = 210 and 5 * 40 = 200, so
// none overflows a byte.
TEST(FocusRect, InvertsAlternatePixelsOfTheOutlineAndUndoesItself) {
    Canvas canvas(8, 6, kPaper);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            SetPixelV(canvas.dc, x, y, RGB(x * 30, y * 40, 90));
    // Taken before the first DrawFocusRect, as both the inversion check and the final undo check
    // compare against it.
    gdi::Surface before = canvas.surface;
    // Right and bottom are exclusive, so the outline runs through columns 1 and 6 and rows 1 and
    // 4.
    RECT r{1, 1, 7, 5};
    EXPECT_TRUE(DrawFocusRect(canvas.dc, &r));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            bool outline = (y == 1 || y == 4) ? (x >= 1 && x <= 6) : (x == 1 || x == 6) && y >= 1 && y <= 4;
            // Every second outline pixel is inverted: (1, 1) has the even sum 2 and flips, (2, 1)
            // has 3 and stays. As the rectangle starts at (1, 1), counting from its own corner
            // gives the same parity.
            bool inverted = outline && (x + y) % 2 == 0;
            uint32_t was = before.At(x, y);
            // The mask keeps the three colour bytes and expects the top byte to be zero. Pixel (1,
            // 1) starts as RGB(30, 40, 90) and must become RGB(225, 215, 165).
            EXPECT_EQ(canvas.surface.At(x, y), inverted ? (~was & 0xffffff) : was) << x << "," << y;
        }
    // Inverting the same pixels a second time restores them, which is how a focus rectangle is
    // removed. The rectangle must be the same one as before.
    DrawFocusRect(canvas.dc, &r);
    EXPECT_EQ(canvas.surface.pixels, before.pixels);
}

// One check box state and the colours expected inside the box.
struct CheckCase {
    const char* name;
    // Combined with DFCS_BUTTONCHECK in the call, so 0 means a plain unchecked box.
    UINT state;
    int well; // colour index of the well
    int mark; // colour index at the mark's centre, -1 for the well colour
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckBoxes : public ::testing::TestWithParam<CheckCase> {};

// Samples five points instead of the whole picture: (0, 0), (1, 1) and (12, 12) for the sunken
// frame, (3, 9) for the well away from the mark, and (6, 7) for the mark itself.
TEST_P(CheckBoxes, WellAndMarkFollowTheState) {
    const CheckCase& c = GetParam();
    Canvas canvas(13, 13, kPaper);
    RECT r{0, 0, 13, 13};
    EXPECT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | c.state));
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(12, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(3, 9), GetSysColor(c.well));
    // Colour indexes start at 0, so a negative mark cannot be mistaken for one. It means this
    // point must look like the rest of the well.
    EXPECT_EQ(canvas.At(6, 7), GetSysColor(c.mark < 0 ? c.well : c.mark));
}

// Pushed greys the well without adding a mark, while Inactive greys the well and also draws its
// mark in the shadow colour.
INSTANTIATE_TEST_SUITE_P(States, CheckBoxes,
                         ::testing::Values(CheckCase{"Unchecked", 0, COLOR_WINDOW, -1},
                                           CheckCase{"Checked", DFCS_CHECKED, COLOR_WINDOW, COLOR_WINDOWTEXT},
                                           CheckCase{"Inactive", DFCS_INACTIVE | DFCS_CHECKED, COLOR_BTNFACE,
                                                     COLOR_BTNSHADOW},
                                           CheckCase{"Pushed", DFCS_PUSHED, COLOR_BTNFACE, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both buttons are drawn from the same rectangle, which works because neither of those calls
// passes DFCS_ADJUSTRECT.
TEST(FrameControls, PushButtonRaisesAndSinksItsFace) {
    Canvas up(8, 8, kPaper), down(8, 8, kPaper);
    RECT r{0, 0, 8, 8};
    DrawFrameControl(up.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawFrameControl(down.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    // A push button has the highlight on its outermost ring, unlike the plain EDGE_RAISED picture
    // above, where the outer ring is COLOR_3DLIGHT and the highlight lies inside it.
    EXPECT_EQ(up.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "soft raised edge";
    EXPECT_EQ(up.At(7, 7), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(up.At(4, 4), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(down.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(down.At(7, 7), GetSysColor(COLOR_BTNHIGHLIGHT));
    // DFCS_ADJUSTRECT shrinks the rectangle by the two pixel edge on each side: left goes from 0
    // to 2 and bottom from 8 to 6.
    RECT adjust{0, 0, 8, 8};
    DrawFrameControl(up.dc, &adjust, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(adjust.left, 2);
    EXPECT_EQ(adjust.bottom, 6);
}

// Each arrow is probed at its tip, at one end of its base, and at the corner of its bounding box
// beside the tip. The last point must stay button face, so a filled square fails, and so does an
// arrow pointing the opposite way: (5, 6) is beside the tip of the up arrow but on the base of the
// down arrow.
TEST(FrameControls, ScrollArrowsPointTheirWay) {
    struct Case {
        UINT kind;
        POINT tip, base, besideTip;
    } cases[] = {{DFCS_SCROLLUP, {8, 6}, {5, 9}, {5, 6}},
                 {DFCS_SCROLLDOWN, {8, 9}, {5, 6}, {5, 9}},
                 {DFCS_SCROLLLEFT, {6, 8}, {9, 5}, {6, 5}},
                 {DFCS_SCROLLRIGHT, {9, 8}, {6, 5}, {9, 5}}};
    for (const Case& c : cases) {
        Canvas canvas(16, 16, kPaper);
        RECT r{0, 0, 16, 16};
        DrawFrameControl(canvas.dc, &r, DFC_SCROLL, c.kind);
        EXPECT_EQ(canvas.At(c.tip.x, c.tip.y), GetSysColor(COLOR_BTNTEXT)) << c.kind;
        EXPECT_EQ(canvas.At(c.base.x, c.base.y), GetSysColor(COLOR_BTNTEXT)) << c.kind;
        EXPECT_EQ(canvas.At(c.besideTip.x, c.besideTip.y), GetSysColor(COLOR_BTNFACE))
            << "beside the tip " << c.kind;
    }
}

} // namespace
