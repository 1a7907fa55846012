// Regions against a per-pixel reference, and clipping of painting to them.
#include "canvas.h"
#include "platform/gdi/region.h"

#include <random>

namespace {

constexpr int kSize = 24;
// Random corners run from -2 to 26, so member pixels lie in -2..25. The tested range -3..26 adds
// one pixel on each side where no point may be a member.
constexpr int kLo = -3, kHi = kSize + 3; // the reference covers every coordinate the rectangles use
// With these numbers the span is 30. Pixel (x, y) is stored at (y - kLo) * kSpan + x - kLo, so
// (-3, -3) is index 0 and (26, 26) is index 899.
constexpr int kSpan = kHi - kLo;

// The slow reference: a region as a bitmap of member pixels.
using Bits = std::vector<bool>;

// Overlapping rectangles set the same bits again, which makes this a union, and an empty rectangle
// sets none. Indexes are not checked, so the rectangles must lie within kLo..kHi.
Bits BitsOf(const std::vector<RECT>& rects) {
    Bits b(kSpan * kSpan, false);
    for (const RECT& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                b[size_t((y - kLo) * kSpan + x - kLo)] = true;
    return b;
}

// Builds the same union through the API by OR-ing each rectangle into a region that starts empty.
// The caller must delete the returned handle.
HRGN RegionOf(const std::vector<RECT>& rects) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
        HRGN part = CreateRectRgnIndirect(&r);
        // The accumulated region is both destination and first source, which CombineRgn permits.
        CombineRgn(rgn, rgn, part, RGN_OR);
        DeleteObject(part);
    }
    return rgn;
}

std::vector<RECT> RandomRects(std::mt19937& rng) {
    // Both bounds are inclusive, and a count of 0 is possible, so empty regions are combined as
    // well.
    std::uniform_int_distribution<int> coord(-2, kSize + 2), count(0, 5);
    std::vector<RECT> rects;
    for (int n = count(rng); n > 0; --n) {
        int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
        // Sorting the corners keeps the rectangle from being inverted; two equal coordinates still
        // give an empty one, which is kept on purpose as input.
        rects.push_back(RECT{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)});
    }
    return rects;
}

// Membership of one pixel in the result, from its membership in the two sources. The default
// branch serves RGN_COPY, which ignores the second source.
bool Expected(int mode, bool a, bool b) {
    switch (mode) {
    case RGN_AND:
        return a && b;
    case RGN_OR:
        return a || b;
    case RGN_XOR:
        return a != b;
    case RGN_DIFF:
        return a && !b;
    default:
        return a;
    }
}

TEST(Regions, CombineMatchesAPerPixelReference) {
    // A fixed seed repeats the same rectangles on each run of a build, so the round number in a
    // failure message identifies a case that can be replayed.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 400; ++round) {
        std::vector<RECT> ra = RandomRects(rng), rb = RandomRects(rng);
        Bits a = BitsOf(ra), b = BitsOf(rb);
        // The same output region serves the five modes in turn, so each combine must fully replace
        // the result of the one before.
        HRGN ha = RegionOf(ra), hb = RegionOf(rb), out = CreateRectRgn(0, 0, 0, 0);
        // Relies on the mode constants being consecutive, from RGN_AND (1) to RGN_COPY (5).
        for (int mode = RGN_AND; mode <= RGN_COPY; ++mode) {
            int kind = CombineRgn(out, ha, hb, mode);
            gdi::Region* r = gdi::RegionOfHandle(out);
            ASSERT_TRUE(r->SelfCheck()) << "round " << round << " mode " << mode;
            int members = 0;
            for (int y = kLo; y < kHi; ++y)
                for (int x = kLo; x < kHi; ++x) {
                    size_t i = size_t((y - kLo) * kSpan + x - kLo);
                    bool want = Expected(mode, a[i], b[i]);
                    members += want;
                    ASSERT_EQ(bool(PtInRegion(out, x, y)), want)
                        << "round " << round << " mode " << mode << " at " << x << "," << y;
                }
            // Emptiness is judged by the reference, while simple or complex follows from the
            // number of rectangles the region itself stores. An L shape, for instance, cannot be
            // held in one rectangle.
            int wantKind =
                members == 0 ? NULLREGION : (r->Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION);
            ASSERT_EQ(kind, wantKind) << "round " << round << " mode " << mode;
        }
        // The same point set built in another order is the same region.
        std::vector<RECT> reversed(ra.rbegin(), ra.rend());
        HRGN again = RegionOf(reversed);
        EXPECT_TRUE(EqualRgn(ha, again)) << "round " << round;
        // Each round creates four lasting handles; without this, 400 rounds would leave 1600
        // behind.
        for (HRGN h : {ha, hb, out, again})
            DeleteObject(h);
    }
}

TEST(Regions, BoxKindsAndStaleHandles) {
    HRGN rgn = CreateRectRgn(5, 5, 1, 2); // corners in any order
    RECT box;
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    EXPECT_EQ(Str(box), Str(RECT{1, 2, 5, 5}));
    // The box {1, 2, 5, 5} becomes {11, 0, 15, 3}. Different amounts with different signs expose
    // swapped axes.
    EXPECT_EQ(OffsetRgn(rgn, 10, -2), SIMPLEREGION);
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    EXPECT_EQ(Str(box), Str(RECT{11, 0, 15, 3})) << "x moves by dx and y by dy";
    EXPECT_TRUE(PtInRegion(rgn, 11, 0));
    EXPECT_FALSE(PtInRegion(rgn, 15, 0)) << "right edge is outside";
    // A rectangle that only touches an edge shares no pixel with the region.
    const struct {
        const char* name;
        RECT rect;
        BOOL inside;
    } rects[] = {{"touching the right edge", {15, 0, 20, 3}, FALSE},
                 {"touching the top edge", {12, -3, 14, 0}, FALSE},
                 {"touching the bottom edge", {12, 3, 14, 6}, FALSE},
                 {"overlapping one pixel", {14, 2, 20, 3}, TRUE}};
    // The region holds columns 11..14 and rows 0..2, so the last rectangle shares just the pixel
    // (14, 2) with it.
    for (const auto& r : rects)
        EXPECT_EQ(RectInRegion(rgn, &r.rect), r.inside) << r.name;
    SetRectRgn(rgn, 0, 0, 0, 0);
    EXPECT_EQ(GetRgnBox(rgn, &box), NULLREGION);
    DeleteObject(rgn);
    EXPECT_EQ(GetRgnBox(rgn, &box), ERROR) << "a deleted region is refused";
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    // The handle is live but of another kind, so the call has to check the object's type and not
    // just that it exists.
    EXPECT_EQ(CombineRgn(reinterpret_cast<HRGN>(pen), nullptr, nullptr, RGN_COPY), ERROR)
        << "a pen is not a region";
    DeleteObject(pen);
}

TEST(Regions, EllipseAndPolyPolygonRegions) {
    HRGN e = CreateEllipticRgn(0, 0, 10, 6);
    RECT box;
    // Rows of different widths cannot be stored as one rectangle, so the kind is complex although
    // the box equals the one passed in.
    EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
    EXPECT_EQ(Str(box), Str(RECT{0, 0, 10, 6}));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_TRUE(PtInRegion(e, 5, 3));
    DeleteObject(e);
    // Two nested squares: ALTERNATE makes a frame, WINDING (same orientation) a solid square.
    const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {7, 3}, {7, 7}, {3, 7}};
    const INT counts[] = {4, 4};
    // Going right from (5, 5) crosses the edges at x = 7 and x = 10. Two crossings are even, so
    // ALTERNATE leaves the point out; both run the same way, so WINDING counts 2 and takes it in.
    // From (1, 5) there are three crossings, at 3, 7 and 10.
    HRGN alt = CreatePolyPolygonRgn(pts, counts, 2, ALTERNATE);
    HRGN win = CreatePolyPolygonRgn(pts, counts, 2, WINDING);
    EXPECT_FALSE(PtInRegion(alt, 5, 5));
    EXPECT_TRUE(PtInRegion(win, 5, 5));
    EXPECT_TRUE(PtInRegion(alt, 1, 5));
    GetRgnBox(win, &box);
    EXPECT_EQ(Str(box), Str(RECT{0, 0, 10, 10}));
    DeleteObject(alt);
    DeleteObject(win);
}

// A clip region made of two separate rectangles: painting lands only inside them.
TEST(Clipping, ComplexRegionLimitsPaintingAndSaveRestoreBringsItBack) {
    Canvas canvas(8, 4);
    HRGN clip = CreateRectRgn(0, 0, 2, 4);
    HRGN right = CreateRectRgn(5, 1, 7, 3);
    CombineRgn(clip, clip, right, RGN_OR);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    RECT all{0, 0, 8, 4};

    // Saved before the clip is selected, so that restoring removes the clip again.
    int saved = SaveDC(canvas.dc);
    EXPECT_EQ(SelectClipRgn(canvas.dc, clip), COMPLEXREGION);
    DeleteObject(clip); // the DC keeps its own copy
    FillRect(canvas.dc, &all, black);
    EXPECT_TRUE(MasksEqual({"##......", "##...##.", "##...##.", "##......"}, canvas.Mask()));
    // Removes column 0 from the left strip. Column 1 and the right rectangle remain, and their
    // common box {1, 0, 7, 4} also spans the gap between them.
    EXPECT_EQ(ExcludeClipRect(canvas.dc, 0, 0, 1, 4), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc, &box), COMPLEXREGION);
    EXPECT_EQ(Str(box), Str(RECT{1, 0, 7, 4}));

    RestoreDC(canvas.dc, saved);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 0 when the DC has no clip region and 1 when it has copied one into the
    // probe.
    EXPECT_EQ(GetClipRgn(canvas.dc, probe), 0) << "restored DC has no clip region";
    canvas.Clear(RGB(255, 255, 255));
    // With no clip region set, the intersection starts from the whole surface, so the result is
    // the rectangle itself: columns 2..3, rows 1..2.
    IntersectClipRect(canvas.dc, 2, 1, 4, 3);
    FillRect(canvas.dc, &all, black);
    EXPECT_TRUE(MasksEqual({"........", "..##....", "..##....", "........"}, canvas.Mask()));
    EXPECT_EQ(GetClipRgn(canvas.dc, probe), 1);
    DeleteObject(probe);
    DeleteObject(right);
    DeleteObject(black);
}

TEST(Clipping, FrameAndInvertRegion) {
    Canvas canvas(6, 6);
    HRGN rgn = CreateRectRgn(1, 1, 5, 5);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    // The one pixel frame is taken from inside the region, so the 4 by 4 square keeps a 2 by 2
    // hole.
    FrameRgn(canvas.dc, rgn, black, 1, 1);
    EXPECT_TRUE(MasksEqual({"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}, canvas.Mask()));
    // Inversion is its own opposite, so two calls over the same pixels must bring back the framed
    // picture.
    InvertRgn(canvas.dc, rgn);
    InvertRgn(canvas.dc, rgn);
    EXPECT_TRUE(MasksEqual({"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}, canvas.Mask()));
    DeleteObject(rgn);
    DeleteObject(black);
}

} // namespace
