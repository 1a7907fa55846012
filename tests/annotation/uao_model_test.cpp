// Construction defaults, kind codes, emptiness and copies of the annotation objects.
#include "hostlib/annot/uao_list.h"
#include "hostlib/annot/uao_stamps.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>

namespace {

// Pins down the state of annotation objects after construction, copying and assignment, and what
// counts as empty for them. A table of factories builds a fresh object per case and reads it
// through the base class, so each class constructor must set the shared fields itself or leave the
// base values. Kind codes are written as plain numbers, so renumbering a kind fails here. The
// remaining tests use concrete classes for emptiness, independent copies and the list's ownership
// of its objects.
struct DefaultCase {
    const char* name;
    std::function<CUAO*()> make;
    int kind;
    COLORREF color;
};
// Cases print by name in test listings.
void PrintTo(const DefaultCase& c, std::ostream* out) {
    *out << c.name;
}

class Defaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(Defaults, KindColourAndUnplacedPosition) {
    std::unique_ptr<CUAO> object(GetParam().make());
    EXPECT_EQ(object->m_nType, GetParam().kind);
    EXPECT_EQ(object->m_crColor, GetParam().color);
    // A new object has no place yet, which shows as all four sides at -100, a rectangle of zero
    // extent.
    EXPECT_EQ(object->GetPos(), CRect(-100, -100, -100, -100));
    EXPECT_EQ(object->m_rcAux, CRect(0, 0, 0, 0));
    EXPECT_EQ(object->m_nAttr1, 2);
    EXPECT_EQ(object->m_nAttr2, 0);
    EXPECT_EQ(object->m_nAttr3, 1);
}

// A COLORREF keeps red in its lowest byte and green in the next, so 0xFF is pure red and 0xFFFF is
// red plus green, which is yellow.
const COLORREF kRed = 0xFF, kYellow = 0xFFFF;
INSTANTIATE_TEST_SUITE_P(
    AllKinds, Defaults,
    ::testing::Values(DefaultCase{"Base", [] { return new CUAO; }, 0, kRed},
                      DefaultCase{"Mark", [] { return new CUAOMark; }, 1, kYellow},
                      DefaultCase{"Line", [] { return new CUAOLine; }, 4, kRed},
                      DefaultCase{"Stroke", [] { return new CUAOStroke; }, 5, kRed},
                      DefaultCase{"TextStamp", [] { return new CUAOTextStamp; }, 6, kRed},
                      DefaultCase{"BmpStamp", [] { return new CUAOBmpStamp; }, 7, kRed},
                      DefaultCase{"Highlight", [] { return new CUAOTextHighlight; }, 8, kYellow},
                      DefaultCase{"BookMark", [] { return new CUAOBookMark; }, 9, kYellow},
                      DefaultCase{"BmpStampWithMask", [] { return new CUAOBmpStampWithMask; }, 10, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

// Every case holds the same two distinct points, yet the first is empty, so the points do not
// count. A stroke is empty only when both width and height are zero: (10,10,10,20) has no width
// but a height of 10, and a straight vertical stroke must not be taken for an empty one.
TEST(Emptiness, StrokeDependsOnExtentOnly) {
    struct Case {
        CRect pos;
        bool empty;
    } cases[] = {{{10, 10, 10, 10}, true}, {{10, 10, 10, 20}, false}, {{10, 10, 30, 10}, false}};
    for (const Case& c : cases) {
        CUAOStroke stroke;
        stroke.m_arrPoints.Add(CPoint(1, 1));
        stroke.m_arrPoints.Add(CPoint(50, 50));
        stroke.SetPos(const_cast<CRect*>(&c.pos));
        EXPECT_EQ(stroke.IsEmpty() != FALSE, c.empty) << c.pos.left << "," << c.pos.top << "," << c.pos.right;
    }
    CUAOStroke fresh;
    // The unplaced position has zero width and height, so a new stroke is empty by the same rule.
    EXPECT_TRUE(fresh.IsEmpty());
}

TEST(Emptiness, StickerDependsOnText) {
    LOGFONTW lf{};
    CString empty, blank(L" ");
    // A single space counts as text: only a string of length zero makes the sticker empty.
    CUAOSticker none(empty, lf), space(blank, lf);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(space.IsEmpty());
    EXPECT_EQ(space.m_nType, 2);
    EXPECT_TRUE(space.m_bAutoAdjust);
}

TEST(Emptiness, BaseReportsItsFlag) {
    CUAO object;
    EXPECT_FALSE(object.IsEmpty());
    object.m_bEmpty = TRUE;
    EXPECT_TRUE(object.IsEmpty());
}

TEST(Construction, TextStampTakesItsArguments) {
    LOGFONTW lf{};
    lf.lfHeight = -24;
    CString text(L"PAID %d");
    CUAOTextStamp stamp(&lf, &text, RGB(10, 20, 30), 77);
    EXPECT_EQ(stamp.m_nType, 6);
    EXPECT_EQ(stamp.m_lf.lfHeight, -24);
    EXPECT_EQ(stamp.m_strRawText, L"PAID %d");
    // The constructor keeps the text with its %d as given in m_strRawText and leaves m_strText
    // empty.
    EXPECT_TRUE(stamp.m_strText.IsEmpty());
    EXPECT_EQ(stamp.m_crText, RGB(10, 20, 30));
    EXPECT_EQ(stamp.m_dwExtra, 77u);
    EXPECT_TRUE(stamp.m_bAutoSize);
}

// Copies keep their kind, so that code dispatching on a copy's kind sees the right class.
TEST(Copies, KeepKindAndFields) {
    CUAOBookMark mark;
    mark.m_rcPos = CRect(1, 2, 3, 4);
    // The value differs from the 9 the constructor sets, so a copy that took the default kind
    // instead of the source's would be caught. The highlight below does the same for assignment,
    // with 13 against 8.
    mark.m_nType = 42;
    CUAOBookMark copy(mark);
    EXPECT_EQ(copy.m_nType, 42);
    EXPECT_EQ(copy.m_rcPos, CRect(1, 2, 3, 4));

    CUAOTextHighlight a, b;
    a.m_nType = 13;
    b = a;
    EXPECT_EQ(b.m_nType, 13);

    CUAOLine line;
    line.m_nLineAttr = 5;
    line.m_crColor = RGB(1, 2, 3);
    CUAOLine lineCopy(line);
    EXPECT_EQ(lineCopy.m_nType, 4);
    EXPECT_EQ(lineCopy.m_nLineAttr, 5);
    EXPECT_EQ(lineCopy.m_crColor, RGB(1, 2, 3));
}

TEST(Copies, StrokeCopiesItsPointsApart) {
    CUAOStroke stroke;
    stroke.m_arrPoints.Add(CPoint(3, 4));
    CUAOStroke copy(stroke);
    // Changing the source after the copy shows that the copy has its own array; a shared one would
    // now hold (9,9).
    stroke.m_arrPoints[0] = CPoint(9, 9);
    ASSERT_EQ(copy.m_arrPoints.GetSize(), 1);
    EXPECT_EQ(copy.m_arrPoints[0], CPoint(3, 4));
    EXPECT_EQ(copy.m_nType, 5);
}

TEST(Copies, TextStampCopiesAllTextFields) {
    CUAOTextStamp stamp;
    stamp.m_strRawText = L"raw";
    stamp.m_strText = L"shown";
    stamp.m_bAutoSize = FALSE;
    stamp.m_dwExtra = 3;
    stamp.m_crText = RGB(0, 0, 255);
    // Copy construction and assignment are separate paths, so both results go through the same
    // checks.
    CUAOTextStamp copy(stamp), assigned;
    assigned = stamp;
    for (const CUAOTextStamp* c : {&copy, &assigned}) {
        EXPECT_EQ(c->m_nType, 6);
        EXPECT_EQ(c->m_strRawText, L"raw");
        EXPECT_EQ(c->m_strText, L"shown");
        EXPECT_FALSE(c->m_bAutoSize);
        EXPECT_EQ(c->m_dwExtra, 3u);
        EXPECT_EQ(c->m_crText, RGB(0, 0, 255));
    }
}

TEST(List, DeletesTheObjectsItOwns) {
    // Static because a local class cannot use the automatic variables of its enclosing function.
    // The value outlives the test, hence the reset below before counting.
    static int destroyed = 0;
    struct Counted : CUAO {
        ~Counted() override { ++destroyed; }
    };
    destroyed = 0;
    {
        CUAOList list;
        // The list deletes what it holds when it is destroyed, so objects must come from new and
        // must not be deleted by the caller as well.
        list.AddTail(new Counted);
        list.AddTail(new Counted);
    }
    EXPECT_EQ(destroyed, 2);
}

} // namespace
