// Lines: end points, octants, wide pens, and raster operations that undo themselves.
#include "canvas.h"

#include <functional>

namespace {

// Draws lines, polylines and outlines through GDI calls on small canvases and compares the pixels
// with expected masks, bounding boxes or computed colours. Table-driven tests build a fresh Canvas
// for each row, so one case can't leave pixels, a position or a pen behind for the next. A line
// starts at the position set by MoveToEx, is drawn with the selected pen and ROP2 mode, and leaves
// the position at its end. Tests that create a pen select the old one back before deleting it,
// since a selected pen can't be deleted.
struct LineCase {
    const char* name;
    POINT from, to;
    // One string per row from the top, '#' for a painted pixel. The number of strings sets the
    // canvas height; each must be 5 characters long to match the fixed width.
    std::vector<std::string> mask;
};

// Every octant, with the end point excluded and ties going to the smaller minor coordinate.
const LineCase kLines[] = {
    {"east", {1, 1}, {5, 1}, {".....", ".####", ".....", "....."}},
    {"west", {4, 1}, {0, 1}, {".....", ".####", ".....", "....."}},
    {"south", {1, 0}, {1, 3}, {".#...", ".#...", ".#...", "....."}},
    {"north", {1, 3}, {1, 0}, {".....", ".#...", ".#...", ".#..."}},
    {"east-south-east", {0, 0}, {4, 2}, {"##...", "..##.", ".....", "....."}},
    {"west-north-west", {4, 2}, {0, 0}, {".#...", "..##.", "....#", "....."}},
    {"south-south-east", {0, 0}, {2, 4}, {"#....", "#....", ".#...", ".#..."}},
    {"north-north-west", {2, 4}, {0, 0}, {".....", "#....", ".#...", ".#...", "..#.."}},
    {"diagonal south-east", {0, 0}, {3, 3}, {"#....", ".#...", "..#..", "....."}},
    {"diagonal north-east", {0, 3}, {3, 0}, {".....", "..#..", ".#...", "#...."}},
    {"diagonal south-west", {3, 0}, {0, 3}, {"...#.", "..#..", ".#...", "....."}},
    {"diagonal north-west", {3, 3}, {0, 0}, {".....", ".#...", "..#..", "...#."}},
    {"zero length", {2, 2}, {2, 2}, {".....", ".....", ".....", "....."}},
};

TEST(LineTo, DrawsEveryOctantWithoutItsEndPoint) {
    for (const LineCase& c : kLines) {
        Canvas canvas(5, int(c.mask.size()));
        MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
        LineTo(canvas.dc, c.to.x, c.to.y);
        EXPECT_TRUE(MasksEqual(c.mask, canvas.Mask())) << c.name;
        POINT pos;
        // The position moves to the end point even though that pixel stays unpainted, so a
        // following LineTo can paint it as its own first pixel.
        GetCurrentPositionEx(canvas.dc, &pos);
        EXPECT_EQ(pos.x, c.to.x) << c.name;
        EXPECT_EQ(pos.y, c.to.y) << c.name;
    }
}

// Each side paints its first corner and leaves the last to the next side: 4 sides of 3 pixels give
// the 12 pixels on the rim of a 4x4 square. XOR with white turns black to white on one hit and
// back to black on a second.
TEST(LineTo, PolylineJoinsSegmentsWithoutPaintingAPixelTwice) {
    Canvas canvas(6, 5, RGB(0, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    SetROP2(canvas.dc, R2_XORPEN);
    // Polyline doesn't close a figure, so the first point is repeated at the end.
    const POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}};
    Polyline(canvas.dc, square, 5);
    // A doubled corner would XOR back to black and show as a gap.
    EXPECT_TRUE(MasksEqual({"......", ".####.", ".#..#.", ".#..#.", ".####."}, canvas.Mask(RGB(0, 0, 0))));
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
}

TEST(LineTo, PolylinesWithTooFewPointsFailAndPaintNothing) {
    const POINT one[] = {{1, 1}};
    struct Case {
        const char* name;
        std::function<BOOL(HDC)> draw;
    } cases[] = {
        {"Polyline of one point", [&](HDC dc) { return Polyline(dc, one, 1); }},
        {"Polyline of no points", [&](HDC dc) { return Polyline(dc, one, 0); }},
        {"PolylineTo of no points", [&](HDC dc) { return PolylineTo(dc, one, 0); }},
    };
    for (const Case& c : cases) {
        Canvas canvas(3, 3);
        // Starts away from (1, 1), so a segment drawn by mistake would show.
        MoveToEx(canvas.dc, 2, 2, nullptr);
        EXPECT_FALSE(c.draw(canvas.dc)) << c.name;
        EXPECT_TRUE(MasksEqual({"...", "...", "..."}, canvas.Mask())) << c.name;
    }
}

// Right and bottom of the box are exclusive. Width 3 from (3, 5) to (10, 5) reaches one pixel
// beyond the path on each side and at both ends: columns 2..11, rows 4..6, hence {2, 4, 12, 7}.
// The zero-length case of width 5 still paints a dot, unlike a zero-length thin line.
struct WideCase {
    int width;
    POINT from, to;
    RECT box; // bounding box of the stroke
};

TEST(LineTo, WidePensStrokeAroundThePathWithRoundCaps) {
    const WideCase cases[] = {
        {3, {3, 5}, {10, 5}, {2, 4, 12, 7}},
        {3, {5, 3}, {5, 10}, {4, 2, 7, 12}},
        {4, {4, 6}, {12, 6}, {3, 4, 14, 8}}, // an even width: rows 4..7 around the centre line 6.5
        {5, {6, 6}, {6, 6}, {4, 4, 9, 9}},
    };
    for (const WideCase& c : cases) {
        Canvas canvas(16, 16);
        HPEN pen = CreatePen(PS_SOLID, c.width, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
        LineTo(canvas.dc, c.to.x, c.to.y);
        EXPECT_EQ(Str(PaintedBox(canvas)), Str(c.box)) << "width " << c.width;
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
    }
}

// The line runs from x = -5 to 9 across a row of 4 pixels. Offsets computed without clipping would
// spill into rows 0 and 2, which the mask requires to be blank.
TEST(LineTo, ClipsToTheSurfaceWithoutWrappingRows) {
    Canvas canvas(4, 3);
    MoveToEx(canvas.dc, -5, 1, nullptr);
    LineTo(canvas.dc, 9, 1);
    EXPECT_TRUE(MasksEqual({"....", "####", "...."}, canvas.Mask()));
}

// Drawing a figure twice with an operation that is its own inverse restores every pixel.
TEST(RasterOperations, NotAndXorTwiceRestoreThePixels) {
    for (int rop : {R2_NOT, R2_XORPEN, R2_NOTXORPEN}) {
        Canvas canvas(12, 12);
        for (int i = 0; i < 12; ++i) {
            MoveToEx(canvas.dc, 0, i, nullptr);
            // 7 and 12 share no factor, so the twelve pixels fall in twelve different rows: i = 1
            // in row 7, i = 2 in row 2.
            SetPixel(canvas.dc, i, (i * 7) % 12, RGB(i * 20, 255 - i * 9, i * 3));
        }
        std::vector<uint32_t> before = canvas.Pixels();
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x12, 0x80, 0xF0));
        HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
        HGDIOBJ oldBrush = SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
        SetROP2(canvas.dc, rop);
        // Both passes must make the same calls from the same start. A pixel where figures cross is
        // hit several times in a pass, but twice that over both, so its changes still cancel.
        for (int pass = 0; pass < 2; ++pass) {
            MoveToEx(canvas.dc, 1, 2, nullptr);
            LineTo(canvas.dc, 10, 7);
            LineTo(canvas.dc, 3, 11);
            Ellipse(canvas.dc, 0, 0, 11, 9);
            Rectangle(canvas.dc, 2, 2, 8, 6);
            // Without this check, drawing that did nothing at all would pass the final comparison.
            if (pass == 0) {
                EXPECT_NE(canvas.Pixels(), before) << "rop " << rop << " changed nothing";
            }
        }
        EXPECT_EQ(canvas.Pixels(), before) << "rop " << rop;
        SelectObject(canvas.dc, oldPen);
        SelectObject(canvas.dc, oldBrush);
        DeleteObject(pen);
    }
}

// Each binary operation against a pen and destination whose bits cover all four combinations.
TEST(RasterOperations, AllSixteenBinaryOperationsAreBitwise) {
    // Taking 0xF0 with 0xAA, the high half pairs pen bit 1 with destination bits 1 and 0, the low
    // half pairs pen bit 0 with both. The other two channels cover the same four pairs.
    const COLORREF pen = RGB(0xF0, 0xCC, 0x0F), dst = RGB(0xAA, 0xAA, 0x55);
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
        Canvas canvas(3, 1, dst);
        HPEN p = CreatePen(PS_SOLID, 1, pen);
        HGDIOBJ old = SelectObject(canvas.dc, p);
        SetROP2(canvas.dc, rop);
        MoveToEx(canvas.dc, 0, 0, nullptr);
        LineTo(canvas.dc, 3, 0);
        COLORREF expected = 0;
        for (int bit = 0; bit < 24; ++bit) {
            int pb = (pen >> bit) & 1, db = (dst >> bit) & 1;
            // rop - 1 is a four-bit truth table indexed by pen bit * 2 + destination bit.
            // R2_XORPEN is 7, so the table is 6, binary 0110: set at index 1 (pen 0, destination
            // 1) and index 2 (pen 1, destination 0).
            expected |= COLORREF(((rop - 1) >> (pb * 2 + db)) & 1) << bit;
        }
        EXPECT_EQ(canvas.At(1, 0), expected) << "rop " << rop;
        SelectObject(canvas.dc, old);
        DeleteObject(p);
    }
}

TEST(LineTo, DashedPenLeavesGapsAndOpaqueModeFillsThem) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        Canvas canvas(30, 1);
        HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        SetBkMode(canvas.dc, mode);
        SetBkColor(canvas.dc, RGB(255, 0, 0));
        MoveToEx(canvas.dc, 0, 0, nullptr);
        LineTo(canvas.dc, 30, 0);
        // Pixel 17 ends the first dash, 18 begins the gap and 24 lies in the next dash. The gap
        // takes the background colour in OPAQUE mode and keeps the canvas white in TRANSPARENT
        // mode.
        EXPECT_EQ(canvas.At(17, 0), RGB(0, 0, 0));
        EXPECT_EQ(canvas.At(18, 0), mode == OPAQUE ? RGB(255, 0, 0) : RGB(255, 255, 255));
        EXPECT_EQ(canvas.At(24, 0), RGB(0, 0, 0));
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
    }
}

} // namespace
