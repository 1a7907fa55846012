// The page's content and its history without a window: placing, moving, sizing and removing stamps,
// each taken back and made again; and the geometry of a tracker drag.
#include "app/page/page_document.h"
#include "app/page/stamp_drag.h"
#include "platform/afx/controls/tracker.h"

#include <gtest/gtest.h>

namespace {

using host::CPageDocument;

class PageDocument : public testing::Test {
protected:
    // Places a bare annotation object and returns it; the page owns it.
    CUAO* Place(const CRect& rect) {
        auto stamp = std::make_unique<CUAO>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. Tests use
        // it to check identity and position after the page has taken the object.
        CUAO* raw = stamp.get();
        m_doc.Place(std::move(stamp), rect);
        return raw;
    }
    CPageDocument m_doc;
};

TEST_F(PageDocument, PlacingSelectsTheNewStampAndUndoTakesItOff) {
    int changes = 0;
    m_doc.SetChangedHandler([&] { ++changes; });
    CUAO* a = Place(CRect(10, 10, 50, 40));
    CUAO* b = Place(CRect(30, 20, 90, 60));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(m_doc.StampCount(), 2u);
    EXPECT_EQ(m_doc.Selected(), 1u);
    EXPECT_EQ(m_doc.Stamp(0), a);
    EXPECT_EQ(a->GetPos(), CRect(10, 10, 50, 40));
    ASSERT_TRUE(m_doc.History().Undo());
    EXPECT_EQ(m_doc.StampCount(), 1u);
    // Undoing the second placing clears the selection; it does not fall back to the first stamp,
    // which is still there.
    EXPECT_EQ(m_doc.Selected(), CPageDocument::kNone);
    ASSERT_TRUE(m_doc.History().Redo());
    EXPECT_EQ(m_doc.Stamp(1), b); // the very object comes back
    EXPECT_EQ(m_doc.Selected(), 1u);
}

TEST_F(PageDocument, TheTopmostStampUnderAPointIsFound) {
    Place(CRect(10, 10, 50, 40));
    Place(CRect(30, 20, 90, 60));
    // The point x 35, y 25 lies inside both rectangles, and the higher index wins.
    EXPECT_EQ(m_doc.StampAt({35, 25}), 1u); // where both lie, the later one is on top
    EXPECT_EQ(m_doc.StampAt({12, 12}), 0u);
    // x 50 is the first stamp's right side, and y 12 is above the second stamp's top at 20, so
    // neither takes the point.
    EXPECT_EQ(m_doc.StampAt({50, 12}), CPageDocument::kNone); // right edge excluded
    EXPECT_EQ(m_doc.StampAt({5, 5}), CPageDocument::kNone);
}

TEST_F(PageDocument, MovesAndSizesAreUndoneOneByOne) {
    CUAO* a = Place(CRect(10, 10, 50, 40));
    // The first call keeps the 40 by 30 size and only moves the stamp; the second keeps the top
    // left corner and grows it to 80 by 60. Both go through Reposition and each is one undo step.
    ASSERT_TRUE(m_doc.Reposition(0, CRect(20, 30, 60, 60)));
    ASSERT_TRUE(m_doc.Reposition(0, CRect(20, 30, 100, 90)));
    EXPECT_FALSE(m_doc.Reposition(0, CRect(20, 30, 100, 90))); // no change, nothing recorded
    // Only index 0 exists, so an index out of range is refused.
    EXPECT_FALSE(m_doc.Reposition(3, CRect(0, 0, 1, 1)));
    // The three steps are the placing and the two accepted calls; the refused ones add none.
    EXPECT_EQ(m_doc.History().UndoCount(), 3u);
    m_doc.History().Undo();
    EXPECT_EQ(a->GetPos(), CRect(20, 30, 60, 60));
    m_doc.History().Undo();
    EXPECT_EQ(a->GetPos(), CRect(10, 10, 50, 40));
    m_doc.History().Redo();
    m_doc.History().Redo();
    EXPECT_EQ(a->GetPos(), CRect(20, 30, 100, 90));
}

TEST_F(PageDocument, ARemovedStampComesBackInItsPlaceWithItsPosition) {
    Place(CRect(0, 0, 10, 10));
    CUAO* middle = Place(CRect(20, 0, 30, 10));
    CUAO* top = Place(CRect(40, 0, 50, 10));
    // The topmost stamp is selected and the one below it removed, so the selected index must drop
    // from 2 to 1 to stay on the same object.
    m_doc.Select(2);
    ASSERT_TRUE(m_doc.Remove(1));
    EXPECT_EQ(m_doc.StampCount(), 2u);
    EXPECT_EQ(m_doc.Selected(), 1u); // the selection follows its stamp down
    EXPECT_EQ(m_doc.Stamp(1), top);
    EXPECT_FALSE(m_doc.Remove(CPageDocument::kNone));
    ASSERT_TRUE(m_doc.History().Undo());
    EXPECT_EQ(m_doc.Stamp(1), middle);
    EXPECT_EQ(middle->GetPos(), CRect(20, 0, 30, 10));
    // The index is 1 as before the undo but now means another stamp: the restored one is selected,
    // and the top one is back at index 2.
    EXPECT_EQ(m_doc.Selected(), 1u);
    ASSERT_TRUE(m_doc.History().Redo());
    EXPECT_EQ(m_doc.StampCount(), 2u);
    EXPECT_EQ(m_doc.Stamp(1), top);
}

TEST_F(PageDocument, ResetReplacesTheContentAndForgetsTheHistory) {
    Place(CRect(0, 0, 10, 10));
    host::PageContent content;
    content.stamps.push_back(std::make_unique<CUAO>());
    // A null entry is dropped on Reset, so two entries give a count of one. The stamp placed
    // earlier is gone too.
    content.stamps.push_back(nullptr);
    content.image = std::make_unique<PViz>();
    PViz* image = content.image.get();
    m_doc.Reset(std::move(content));
    EXPECT_EQ(m_doc.StampCount(), 1u);
    EXPECT_EQ(m_doc.Image(), image);
    // The placing before the Reset had left an undo step, so this shows that the history was
    // emptied.
    EXPECT_FALSE(m_doc.History().CanUndo());
    EXPECT_EQ(m_doc.Selected(), CPageDocument::kNone);
}

TEST_F(PageDocument, ANewImageIsUndoneToTheOneBefore) {
    auto first = std::make_unique<PViz>();
    PViz* firstImage = first.get();
    // Each SetImage is its own undo step. The page starts without an image, so two undos lead
    // through the first image back to null, and the redos must bring back the same objects, not
    // copies.
    m_doc.SetImage(std::move(first));
    m_doc.SetImage(std::make_unique<PViz>());
    PViz* secondImage = m_doc.Image();
    EXPECT_NE(secondImage, firstImage);
    m_doc.History().Undo();
    EXPECT_EQ(m_doc.Image(), firstImage);
    m_doc.History().Undo();
    EXPECT_EQ(m_doc.Image(), nullptr);
    m_doc.History().Redo();
    m_doc.History().Redo();
    EXPECT_EQ(m_doc.Image(), secondImage);
}

TEST(StampDrag, EachHandleMovesItsSidesAndStopsAtTheMinimum) {
    // The start is 100 wide and 50 high. A side handle ignores the other axis: hitRight by 7, 99
    // only moves the right side to 207. When a drag would pass the opposite side, the dragged side
    // stops 8 short of it: hitLeft by 500 stops at 200 - 8 = 192, and hitTop by 500 at 150 - 8 =
    // 142. The opposite side stays put, and hitNothing returns the start unchanged.
    const RECT start{100, 100, 200, 150};
    const SIZE minimum{8, 8};
    struct Case {
        int hit;
        int dx, dy;
        RECT expected;
    } cases[] = {
        {CRectTracker::hitMiddle, 15, -20, {115, 80, 215, 130}},
        {CRectTracker::hitBottomRight, 30, 10, {100, 100, 230, 160}},
        {CRectTracker::hitTopLeft, -10, 5, {90, 105, 200, 150}},
        {CRectTracker::hitTopRight, 10, 10, {100, 110, 210, 150}},
        {CRectTracker::hitBottomLeft, 10, 10, {110, 100, 200, 160}},
        {CRectTracker::hitRight, 7, 99, {100, 100, 207, 150}},
        {CRectTracker::hitBottom, 99, -10, {100, 100, 200, 140}},
        {CRectTracker::hitLeft, 500, 0, {192, 100, 200, 150}}, // past the right side: the minimum
        {CRectTracker::hitTop, 0, 500, {100, 142, 200, 150}},
        {CRectTracker::hitBottomRight, -500, -500, {100, 100, 108, 108}},
        {CRectTracker::hitNothing, 10, 10, {100, 100, 200, 150}},
    };
    for (const Case& c : cases) {
        RECT got = host::DragRect(start, c.hit, c.dx, c.dy, minimum);
        // A plain RECT has no equality operator, so both sides are wrapped in CRect.
        EXPECT_EQ(CRect(got), CRect(c.expected))
            << "hit " << c.hit << " by " << c.dx << "," << c.dy << ": got " << got.left << "," << got.top
            << "," << got.right << "," << got.bottom;
    }
}

} // namespace
