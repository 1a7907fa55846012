// Rectangle helpers: half-open rectangles, empty results zeroed, empty operands ignored by a union.
#include "canvas.h"

namespace {

// One row drives both calls: each BOOL is the expected return value and the RECT after it the
// expected output, which is checked even when the call returns FALSE.
struct PairCase {
    const char* name;
    RECT a, b;
    BOOL intersects;
    RECT intersection; // all zero when empty
    BOOL unites;
    RECT unionRect;
};

TEST(Rects, IntersectAndUnionFollowTheHalfOpenRule) {
    const PairCase cases[] = {
        {"Overlapping", {0, 0, 10, 10}, {5, 5, 15, 20}, TRUE, {5, 5, 10, 10}, TRUE, {0, 0, 15, 20}},
        {"Nested", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}, TRUE, {0, 0, 10, 10}},
        {"TouchingEdges", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 20, 10}},
        {"Apart", {0, 0, 2, 2}, {5, 5, 6, 6}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 6, 6}},
        // An empty rectangle takes no part in a union, wherever it lies.
        {"EmptyFarAway", {50, 50, 50, 60}, {1, 2, 3, 4}, FALSE, {0, 0, 0, 0}, TRUE, {1, 2, 3, 4}},
        {"InvertedIsEmpty", {10, 10, 0, 0}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 10, 10}},
        {"BothEmpty", {3, 3, 3, 3}, {7, 7, 2, 9}, FALSE, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
    };
    for (const PairCase& c : cases) {
        // No expected rectangle has these corners, so a call that returned FALSE without writing
        // the zero rectangle would fail the comparison.
        RECT out{-1, -1, -1, -1};
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects) << c.name;
        EXPECT_TRUE(EqualRect(&out, &c.intersection)) << c.name << ": intersection " << Str(out);
        // Reset between the calls: in BothEmpty both results are zero, so a union that wrote
        // nothing could otherwise pass on the intersection's output.
        out = RECT{-1, -1, -1, -1};
        EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.unites) << c.name;
        EXPECT_TRUE(EqualRect(&out, &c.unionRect)) << c.name << ": union " << Str(out);
    }
}

TEST(Rects, PointsOnTheRightAndBottomEdgesAreOutside) {
    RECT r;
    SetRect(&r, 2, 3, 5, 7);
    const struct {
        POINT p;
        BOOL inside;
    } cases[] = {{{2, 3}, TRUE},  {{4, 6}, TRUE},  {{5, 3}, FALSE},
                 {{2, 7}, FALSE}, {{1, 4}, FALSE}, {{3, 2}, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(PtInRect(&r, c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(IsRectEmpty(&r));
    // Top equals bottom, so no y satisfies 3 <= y < 3 and even the rectangle's own corner is
    // outside.
    RECT flat{2, 3, 5, 3};
    EXPECT_TRUE(IsRectEmpty(&flat));
    EXPECT_FALSE(PtInRect(&flat, POINT{2, 3}));
}

TEST(Rects, OffsetAndInflateMoveEachEdge) {
    RECT r{2, 3, 5, 7};
    OffsetRect(&r, -4, 10);
    EXPECT_EQ(Str(r), Str(RECT{-2, 13, 1, 17}));
    // Positive amounts push the edges apart and negative ones pull them in: x goes from -2..1 to
    // -4..3, y from 13..17 to 14..16.
    InflateRect(&r, 2, -1);
    EXPECT_EQ(Str(r), Str(RECT{-4, 14, 3, 16}));
    InflateRect(&r, -5, 0); // shrinking past the centre inverts the rectangle, which is then empty
    // Left went from -4 to 1 and right from 3 to -2; the crossed edges are kept as they are, not
    // swapped.
    EXPECT_EQ(Str(r), Str(RECT{1, 14, -2, 16}));
    EXPECT_TRUE(IsRectEmpty(&r));
    RECT same = r;
    EXPECT_TRUE(EqualRect(&r, &same));
    EXPECT_FALSE(EqualRect(&r, nullptr));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

} // namespace
