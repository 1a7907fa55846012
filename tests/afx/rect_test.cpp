// CRect, CPoint and CSize: half-open rectangles and the set operations on them.
#include "platform/afx/core/crect.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

::testing::AssertionResult SameRect(const RECT& got, const RECT& want) {
    // RECT has no comparison of its own, so the four edges are compared one by one; a CRect
    // argument converts to it.
    if (got.left == want.left && got.top == want.top && got.right == want.right && got.bottom == want.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << want.left << "," << want.top << "," << want.right << "," << want.bottom
           << "), got (" << got.left << "," << got.top << "," << got.right << "," << got.bottom << ")";
}

// One row: the operands a and b, the BOOL the operation returns, and the rectangle it leaves in
// its target.
struct SetCase {
    const char* label;
    CRect a;
    CRect b;
    BOOL result;
    CRect expected;
};

void RunSetCases(const std::vector<SetCase>& cases, BOOL (CRect::*op)(LPCRECT, LPCRECT)) {
    for (const SetCase& c : cases) {
        // The target starts as a rectangle that no row expects, so an operation that returns FALSE
        // without writing its result fails the row.
        CRect out(1, 2, 3, 4);
        EXPECT_EQ((out.*op)(c.a, c.b), c.result) << c.label;
        EXPECT_TRUE(SameRect(out, c.expected)) << c.label;
    }
}

// The intersection runs from the larger left and top to the smaller right and bottom. For touching
// edges that gives left 10 and right 10, a width of zero, which comes back as FALSE and all zeros.
TEST(Rect, IntersectRect) {
    RunSetCases({{"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}},
                 {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
                 {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},
                 {"apart", {0, 0, 1, 1}, {5, 5, 6, 6}, FALSE, {0, 0, 0, 0}},
                 {"empty operand", {0, 0, 0, 10}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}}},
                &CRect::IntersectRect);
}

// An empty operand adds nothing, even when its edges lie outside the other one: (9,9,9,20) has no
// width, so the union stays (1,1,3,3) and does not stretch to 9 and 20.
TEST(Rect, UnionRect) {
    RunSetCases({{"two", {0, 0, 2, 2}, {5, 5, 6, 8}, TRUE, {0, 0, 6, 8}},
                 {"first empty", {0, 0, 0, 0}, {5, 5, 6, 8}, TRUE, {5, 5, 6, 8}},
                 {"second empty", {1, 1, 3, 3}, {9, 9, 9, 20}, TRUE, {1, 1, 3, 3}},
                 {"both empty", {0, 0, 0, 0}, {4, 4, 4, 9}, FALSE, {0, 0, 0, 0}}},
                &CRect::UnionRect);
}

// A band comes off only where b spans a's full width or height, since the result must still be one
// rectangle. The top band covers x from 0 to 10 and y up to 4, which leaves (0,4,10,10); the
// corner spans neither direction, so a stays whole.
TEST(Rect, SubtractRectTakesOnlyWholeBands) {
    RunSetCases({{"top band", {0, 0, 10, 10}, {-1, -1, 11, 4}, TRUE, {0, 4, 10, 10}},
                 {"bottom band", {0, 0, 10, 10}, {0, 6, 10, 12}, TRUE, {0, 0, 10, 6}},
                 {"left band", {0, 0, 10, 10}, {-5, 0, 3, 10}, TRUE, {3, 0, 10, 10}},
                 {"right band", {0, 0, 10, 10}, {7, -2, 10, 10}, TRUE, {0, 0, 7, 10}},
                 {"middle hole", {0, 0, 10, 10}, {2, 2, 8, 8}, TRUE, {0, 0, 10, 10}},
                 {"corner only", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {0, 0, 10, 10}},
                 {"covered", {0, 0, 10, 10}, {-1, -1, 11, 11}, FALSE, {0, 0, 0, 0}},
                 {"apart", {0, 0, 10, 10}, {20, 20, 30, 30}, TRUE, {0, 0, 10, 10}}},
                &CRect::SubtractRect);
}

TEST(Rect, MeasuresAndTests) {
    CRect r(10, 20, 40, 60);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(r.Size() == CSize(30, 40));
    // The centre is the mean of opposite edges: (10+40)/2 is 25 and (20+60)/2 is 40.
    EXPECT_TRUE(r.CenterPoint() == CPoint(25, 40));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(40, 30))); // right edge is outside
    EXPECT_FALSE(r.PtInRect(CPoint(20, 60))); // bottom edge is outside
    EXPECT_FALSE(r.IsRectEmpty());
    // Empty means no width or no height, including inverted edges; null means that all four edges
    // are zero. A rectangle can therefore be empty without being null.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 3, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(r.EqualRect(CRect(10, 20, 40, 60)));
    EXPECT_TRUE(r == CRect(10, 20, 40, 60));
    EXPECT_TRUE(r != CRect(10, 20, 40, 61));
}

// Edges from a page file: (2147483647,0)-(-2147483648,10) once wrapped to a width of 1, a drawable
// stamp, and its centre overflowed.
TEST(Rect, ExtentsOfEdgesAcrossIntsRangeSaturate) {
    // The true width is -4294967295, which is held at INT_MIN. The sign survives, and so the
    // rectangle still counts as empty.
    CRect inverted(INT_MAX, 0, INT_MIN, 10);
    EXPECT_EQ(inverted.Width(), INT_MIN);
    EXPECT_TRUE(inverted.IsRectEmpty());
    // Here the true extent is 4294967295, held at INT_MAX. The centre needs the unclamped sum of
    // the edges: -1 halved towards zero gives 0.
    CRect whole(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(whole.Width(), INT_MAX);
    EXPECT_EQ(whole.Height(), INT_MAX);
    EXPECT_FALSE(whole.IsRectEmpty());
    EXPECT_TRUE(whole.CenterPoint() == CPoint(0, 0));
    // The two x edges add up to 4294967293, more than an int holds; half of that, rounded down, is
    // INT_MAX - 1.
    EXPECT_TRUE(CRect(INT_MAX - 1, 0, INT_MAX, 2).CenterPoint() == CPoint(INT_MAX - 1, 1));
}

TEST(Rect, MovingAndResizing) {
    struct Case {
        const char* label;
        std::function<void(CRect&)> change;
        CRect expected;
    };
    // Every row starts from (10,20,40,60). Inflating by (2,3) moves each edge outwards, to 8, 17,
    // 42 and 63; the forms with four values take them as left, top, right and bottom.
    const Case cases[] = {
        {"InflateRect x y", [](CRect& r) { r.InflateRect(2, 3); }, {8, 17, 42, 63}},
        {"InflateRect four", [](CRect& r) { r.InflateRect(1, 2, 3, 4); }, {9, 18, 43, 64}},
        {"InflateRect rect", [](CRect& r) { r.InflateRect(CRect(1, 2, 3, 4)); }, {9, 18, 43, 64}},
        {"DeflateRect x y", [](CRect& r) { r.DeflateRect(2, 3); }, {12, 23, 38, 57}},
        {"DeflateRect four", [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }, {11, 22, 37, 56}},
        {"OffsetRect", [](CRect& r) { r.OffsetRect(-10, 5); }, {0, 25, 30, 65}},
        {"OffsetRect point", [](CRect& r) { r.OffsetRect(CPoint(1, 1)); }, {11, 21, 41, 61}},
        {"MoveToXY", [](CRect& r) { r.MoveToXY(0, 0); }, {0, 0, 30, 40}},
        {"NormalizeRect", [](CRect& r) { r.SetRect(40, 60, 10, 20), r.NormalizeRect(); }, {10, 20, 40, 60}},
        {"SetRectEmpty", [](CRect& r) { r.SetRectEmpty(); }, {0, 0, 0, 0}},
        {"CopyRect", [](CRect& r) { r.CopyRect(CRect(1, 2, 3, 4)); }, {1, 2, 3, 4}},
        {"TopLeft assign", [](CRect& r) { r.TopLeft() = CPoint(0, 1); }, {0, 1, 40, 60}},
        {"BottomRight assign", [](CRect& r) { r.BottomRight() = CPoint(50, 70); }, {10, 20, 50, 70}},
        {"operator+= point", [](CRect& r) { r += CPoint(1, 2); }, {11, 22, 41, 62}},
        {"operator-= size", [](CRect& r) { r -= CSize(1, 2); }, {9, 18, 39, 58}},
        {"operator&=", [](CRect& r) { r &= CRect(0, 0, 20, 30); }, {10, 20, 20, 30}},
        {"operator|=", [](CRect& r) { r |= CRect(0, 0, 1, 1); }, {0, 0, 40, 60}},
        {"operator+ rect inflates", [](CRect& r) { r = r + CRect(1, 1, 1, 1); }, {9, 19, 41, 61}},
    };
    for (const Case& c : cases) {
        // A new rectangle for each row keeps one change from carrying over into the next.
        CRect r(10, 20, 40, 60);
        c.change(r);
        EXPECT_TRUE(SameRect(r, c.expected)) << c.label;
    }
}

TEST(Rect, PassesAsAPlainRectPointer) {
    CRect r(1, 2, 3, 4);
    // The conversion yields a pointer to r itself and not to a copy, so the write through p shows
    // when r is read through q.
    LPRECT p = r;
    p->right = 9;
    LPCRECT q = r;
    EXPECT_EQ(q->right, 9);
    RECT plain = {0, 0, 5, 5};
    CRect fromPlain(&plain);
    EXPECT_EQ(fromPlain.Width(), 5);
}

TEST(Point, ArithmeticAndMessageCoordinates) {
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_TRUE(p == CPoint(4, 5));
    EXPECT_TRUE(p - CPoint(1, 2) == CSize(3, 3));
    EXPECT_TRUE(-p == CPoint(-4, -5));
    // x comes from the low word and y from the high one. -5 is stored as 0xFFFB and must be
    // sign-extended; read as unsigned it would be 65531.
    CPoint fromMessage(MAKELPARAM(-5, 7)); // signed words, as in mouse messages
    EXPECT_EQ(fromMessage.x, -5);
    EXPECT_EQ(fromMessage.y, 7);
    // Adding a point to a rectangle moves both corners and keeps the size.
    EXPECT_TRUE(SameRect(CPoint(1, 1) + CRect(0, 0, 2, 2), CRect(1, 1, 3, 3)));
}

} // namespace
