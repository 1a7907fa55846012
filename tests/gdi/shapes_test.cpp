// Edge rules of rectangles, frames, ellipses and polygons.
#include "canvas.h"

namespace {

// Holds a pen and a brush selected into a DC for one scope. Declare it after the Canvas whose DC
// it uses: locals are destroyed in reverse order, so the destructor then still finds a live DC.
struct Tools {
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ oldPen, oldBrush;
    HDC dc;
    Tools(HDC d, COLORREF penColor, COLORREF brushColor, int penWidth = 1) : dc(d) {
        pen = CreatePen(PS_SOLID, penWidth, penColor);
        brush = CreateSolidBrush(brushColor);
        // SelectObject returns the object it replaces, which has to be put back before the new one
        // can be deleted.
        oldPen = SelectObject(dc, pen);
        oldBrush = SelectObject(dc, brush);
    }
    ~Tools() {
        // Deselecting comes first because a GDI object should not be deleted while a DC holds it.
        // This also works when a test has selected a stock pen in the meantime.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
};

TEST(Rectangles, FillRectAndFrameRectExcludeRightAndBottomEdges) {
    Canvas canvas(6, 5);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    RECT r{1, 1, 4, 3};
    FillRect(canvas.dc, &r, black);
    EXPECT_TRUE(MasksEqual({"......", ".###..", ".###..", "......", "......"}, canvas.Mask()));
    canvas.Clear(RGB(255, 255, 255));
    // The frame covers columns 1..4 and rows 0..3 and is one pixel thick, which leaves the 2 by 2
    // middle untouched.
    RECT f{1, 0, 5, 4};
    FrameRect(canvas.dc, &f, black);
    EXPECT_TRUE(MasksEqual({".####.", ".#..#.", ".#..#.", ".####.", "......"}, canvas.Mask()));
    DeleteObject(black);
}

TEST(Rectangles, RectangleKeepsThePenInsideTheBoxAndFillsTheRest) {
    Canvas canvas(7, 6);
    Tools tools(canvas.dc, RGB(0, 0, 0), RGB(255, 0, 0));
    // The box covers columns 1..5 and rows 1..4. The pen takes its outermost pixels and the brush
    // the remaining columns 2..4 and rows 2..3.
    Rectangle(canvas.dc, 1, 1, 6, 5);
    EXPECT_TRUE(MasksEqual({".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."},
                           ColorMask(canvas, RGB(0, 0, 0))));
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(5, 4), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(4, 3), RGB(255, 0, 0));
    // Column 6 and row 5 are the right and bottom coordinates passed in, the first ones outside
    // the shape.
    EXPECT_EQ(canvas.At(6, 4), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(Str(PaintedBox(canvas)), Str(RECT{1, 1, 6, 5}));
}

TEST(Rectangles, WidePenAndNullPenRectangles) {
    {
        Canvas canvas(8, 8);
        // The brush has the colour of the blank canvas, so the mask shows the pen alone. Both pen
        // pixels lie inside the box: columns 0..1 and 5..6, rows 0..1 and 4..5.
        Tools tools(canvas.dc, RGB(0, 0, 0), RGB(255, 255, 255), 2);
        Rectangle(canvas.dc, 0, 0, 7, 6);
        EXPECT_TRUE(MasksEqual(
            {"#######.", "#######.", "##...##.", "##...##.", "#######.", "#######.", "........", "........"},
            canvas.Mask()));
    }
    {
        Canvas canvas(6, 5);
        Tools tools(canvas.dc, RGB(0, 0, 0), RGB(0, 0, 255));
        SelectObject(canvas.dc, GetStockObject(NULL_PEN));
        Rectangle(canvas.dc, 1, 1, 5, 4); // without a pen the fill is one pixel smaller
        // With a pen the shape would cover columns 1..4 and rows 1..3; without one it loses the
        // last column and row, giving {1, 1, 4, 3}.
        EXPECT_EQ(Str(PaintedBox(canvas)), Str(RECT{1, 1, 4, 3}));
        SelectObject(canvas.dc, tools.pen);
    }
}

TEST(Ellipses, StayInsideTheBoxAndAreSymmetric) {
    // The boxes have odd sizes, apart from the 2 by 2 one, and some start away from the origin, so
    // mirroring about the box is not confused with mirroring about the canvas.
    for (RECT box : {RECT{0, 0, 9, 7}, RECT{1, 2, 12, 13}, RECT{0, 0, 2, 2}, RECT{2, 1, 15, 14}}) {
        Canvas canvas(16, 16);
        Tools tools(canvas.dc, RGB(0, 0, 0), RGB(255, 0, 0));
        Ellipse(canvas.dc, box.left, box.top, box.right, box.bottom);
        // Equality is stronger than staying inside: the ellipse must also touch each of the four
        // sides.
        EXPECT_EQ(Str(PaintedBox(canvas)), Str(box));
        std::vector<std::string> m = canvas.Mask();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                // The mirror of a pixel in a half-open box: for columns 1..11, stored as left 1
                // and right 12, x = 1 maps to 1 + 12 - 1 - 1 = 11.
                int mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
                ASSERT_EQ(m[y][x], m[y][mx]) << Str(box) << " at " << x << "," << y;
                ASSERT_EQ(m[y][x], m[my][x]) << Str(box) << " at " << x << "," << y;
            }
    }
}

// The pen ring separates the brush from the outside and is thin: every pen pixel touches the outside
// (or the box edge) and no brush pixel does.
TEST(Ellipses, OutlineIsOnePixelAndTheInteriorTakesTheBrush) {
    for (RECT box : {RECT{0, 0, 9, 9}, RECT{1, 1, 15, 8}, RECT{0, 0, 16, 16}}) {
        Canvas canvas(16, 16);
        Tools tools(canvas.dc, RGB(0, 0, 0), RGB(255, 0, 0));
        Ellipse(canvas.dc, box.left, box.top, box.right, box.bottom);
        // Pixels beyond the canvas count as outside, which the 16 by 16 box needs because its
        // ellipse reaches the canvas edge. The bounds are tested first, so At is not called with
        // such coordinates.
        auto outside = [&](int x, int y) {
            return x < 0 || y < 0 || x >= 16 || y >= 16 || canvas.At(x, y) == RGB(255, 255, 255);
        };
        int brushPixels = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                COLORREF c = canvas.At(x, y);
                // Looks at the four direct neighbours; a brush pixel that meets the outside at a
                // corner is accepted.
                bool touches =
                    outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
                if (c == RGB(0, 0, 0)) {
                    EXPECT_TRUE(touches)
                        << "pen pixel inside the ring at " << x << "," << y << " " << Str(box);
                }
                if (c == RGB(255, 0, 0)) {
                    ++brushPixels;
                    EXPECT_FALSE(touches)
                        << "brush pixel on the edge at " << x << "," << y << " " << Str(box);
                }
            }
        // Without this, an ellipse drawn with the pen alone would pass the loop, since the brush
        // check would never run.
        EXPECT_GT(brushPixels, 0) << Str(box);
    }
}

TEST(Polygons, RectangleShapedPolygonEqualsFillRect) {
    Canvas a(10, 10), b(10, 10);
    HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
    // The null pen leaves just the polygon's interior, the part that is comparable with FillRect.
    SelectObject(a.dc, GetStockObject(NULL_PEN));
    HGDIOBJ old = SelectObject(a.dc, brush);
    const POINT quad[] = {{2, 1}, {8, 1}, {8, 7}, {2, 7}};
    Polygon(a.dc, quad, 4);
    // The same corners as the polygon. Both calls must cover columns 2..7 and rows 1..6, so the
    // polygon's fill also leaves out its right and bottom edges.
    RECT r{2, 1, 8, 7};
    FillRect(b.dc, &r, brush);
    EXPECT_EQ(a.Pixels(), b.Pixels());
    SelectObject(a.dc, old);
    DeleteObject(brush);
}

TEST(Polygons, AlternateAndWindingDifferOnAPentagram) {
    // Consecutive points skip a corner of the star, so the edges cross one another and enclose the
    // middle twice.
    const POINT star[] = {{8, 0}, {13, 15}, {0, 5}, {16, 5}, {3, 15}};
    int filledCentre[2];
    int modes[2] = {ALTERNATE, WINDING};
    for (int i = 0; i < 2; ++i) {
        Canvas canvas(17, 16);
        Tools tools(canvas.dc, RGB(0, 0, 0), RGB(0, 0, 0));
        SelectObject(canvas.dc, GetStockObject(NULL_PEN));
        SetPolyFillMode(canvas.dc, modes[i]);
        Polygon(canvas.dc, star, 5);
        // To the right of (8, 8) lie two edges, near x = 10.7 and x = 12.1, both running
        // downwards. The crossing count is even, but the winding number is 2. At (8, 2) there is a
        // single edge to the right, so both rules fill it.
        filledCentre[i] = canvas.At(8, 8) == RGB(0, 0, 0);
        EXPECT_EQ(canvas.At(8, 2), RGB(0, 0, 0)) << "a point of the star, mode " << modes[i];
        SelectObject(canvas.dc, tools.pen);
    }
    EXPECT_EQ(filledCentre[0], 0) << "ALTERNATE leaves the centre open";
    EXPECT_EQ(filledCentre[1], 1) << "WINDING fills the centre";
}

// Two nested squares as one figure: their crossings add up, so ALTERNATE leaves the inner one open,
// and WINDING fills it when both turn the same way but not when they turn opposite ways.
TEST(Polygons, PolyPolygonFillsNestedOutlinesByTheRule) {
    const POINT sameWay[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {2, 2}, {6, 2}, {6, 6}, {2, 6}};
    // The inner square starts down its left side, from (2, 2) to (2, 6), against the turn of the
    // outer one. Inside it the windings +1 and -1 cancel to 0.
    const POINT opposite[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {2, 2}, {2, 6}, {6, 6}, {6, 2}};
    // Splits the eight points into two closed outlines of four points each.
    const INT counts[] = {4, 4};
    const struct {
        const POINT* points;
        int mode;
        bool holeFilled;
    } cases[] = {{sameWay, ALTERNATE, false}, {sameWay, WINDING, true}, {opposite, WINDING, false}};
    for (const auto& c : cases) {
        Canvas canvas(9, 9);
        Tools tools(canvas.dc, RGB(0, 0, 0), RGB(0, 0, 0));
        SelectObject(canvas.dc, GetStockObject(NULL_PEN));
        SetPolyFillMode(canvas.dc, c.mode);
        ASSERT_TRUE(PolyPolygon(canvas.dc, c.points, counts, 2));
        std::vector<std::string> expected;
        for (int y = 0; y < 9; ++y) {
            std::string row;
            for (int x = 0; x < 9; ++x) {
                // Column 8 and row 8 stay blank, which checks the excluded right and bottom edges.
                // The hole follows the same rule and covers 2..5 in both directions.
                bool outer = x < 8 && y < 8, hole = x >= 2 && x < 6 && y >= 2 && y < 6;
                row += outer && (!hole || c.holeFilled) ? '#' : '.';
            }
            expected.push_back(row);
        }
        EXPECT_TRUE(MasksEqual(expected, canvas.Mask())) << "mode " << c.mode;
        SelectObject(canvas.dc, tools.pen);
    }
}

TEST(Polygons, PolygonRegionMatchesPolygonFill) {
    const POINT tri[] = {{1, 1}, {14, 4}, {5, 13}};
    Canvas a(16, 16), b(16, 16);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    SelectObject(a.dc, GetStockObject(NULL_PEN));
    HGDIOBJ old = SelectObject(a.dc, brush);
    Polygon(a.dc, tri, 3);
    // A triangle encloses no point twice, so the fill mode makes no difference and the two
    // canvases can be compared without setting one on the DC.
    HRGN rgn = CreatePolygonRgn(tri, 3, ALTERNATE);
    FillRgn(b.dc, rgn, brush);
    EXPECT_EQ(a.Pixels(), b.Pixels());
    DeleteObject(rgn);
    SelectObject(a.dc, old);
    DeleteObject(brush);
}

TEST(Brushes, HatchAndPatternTileFromTheBrushOrigin) {
    Canvas canvas(8, 8);
    HBITMAP pattern = CreateBitmap(2, 2, 1, 1, nullptr);
    // Each row takes one WORD. The low byte is stored first, and its top bit is the leftmost
    // pixel, so 0x0080 sets column 0 and 0x0040 sets column 1.
    const WORD bits[2] = {0x0080, 0x0040}; // rows "10" and "01": white then black on row 0
    SetBitmapBits(pattern, sizeof(bits), bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern); // the brush keeps its own copy
    SetTextColor(canvas.dc, RGB(255, 0, 0));
    SetBkColor(canvas.dc, RGB(0, 0, 255));
    RECT r{0, 0, 4, 2};
    FillRect(canvas.dc, &r, brush);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255)); // set bit: background colour
    EXPECT_EQ(canvas.At(1, 0), RGB(255, 0, 0)); // clear bit: text colour
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 255));
    // Moving the origin right by one makes pixel 0 take pattern column 1, so the two colours of
    // the row change places.
    SetBrushOrgEx(canvas.dc, 1, 0, nullptr);
    FillRect(canvas.dc, &r, brush);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 255));
    DeleteObject(brush);

    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
    // The background colour is still blue from above, so in OPAQUE mode the gaps of the hatch
    // would come out blue, not white.
    SetBkMode(canvas.dc, TRANSPARENT);
    canvas.Clear(RGB(255, 255, 255));
    // Undoes the shift made for the pattern, because the origin stays in the DC and would move the
    // hatch too.
    SetBrushOrgEx(canvas.dc, 0, 0, nullptr);
    RECT all{0, 0, 8, 8};
    FillRect(canvas.dc, &all, hatch);
    EXPECT_EQ(canvas.At(0, 5), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(5, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(3, 3), RGB(255, 255, 255)) << "transparent hatch background";
    DeleteObject(hatch);
}

} // namespace
