// Trackers: binding to their object, copies, detaching on destruction, and the kinds each object makes.
#include "hostlib/annot/trackers.h"
#include "hostlib/annot/uao_stamps.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

// Exercises the link between a tracker and its annotation object: m_pUAO and m_pWnd are set by
// hand or by MakeTracker, and destroying a bound tracker calls RemoveTracker on the object. The
// recording object counts those calls and keeps the window it was given, so detaching can be
// checked without a real window. Later tests check the dynamic type of the tracker each object
// makes, stamp placement and hit-testing on a line. The tracker holds a plain pointer, so a bound
// object must outlive it, or the pointer must be cleared first.
struct RecordingUAO : CUAO {
    void RemoveTracker(CWnd* pWnd) override {
        ++removed;
        lastWnd = pWnd;
    }
    int removed = 0;
    CWnd* lastWnd = nullptr;
};

CWnd* FakeWindow() {
    return reinterpret_cast<CWnd*>(0x1000); // only compared, never used
}

TEST(Tracker, FreshTrackersTrackNothing) {
    CUAORectTracker plain;
    EXPECT_EQ(plain.m_pUAO, nullptr);
    EXPECT_EQ(plain.m_pWnd, nullptr);
    EXPECT_EQ(plain.m_rcExtra, CRect(0, 0, 0, 0));
    CLineTracker line;
    EXPECT_EQ(line.m_sizeMin, CSize(1, 1));
    EXPECT_EQ(line.m_rcLine, CRect(-100, -100, -100, -100));
}

TEST(Tracker, DestructionDetachesFromItsObjectOnce) {
    RecordingUAO object;
    {
        CUAORectTracker tracker;
        tracker.m_pUAO = &object;
        tracker.m_pWnd = FakeWindow();
    }
    EXPECT_EQ(object.removed, 1);
    EXPECT_EQ(object.lastWnd, FakeWindow());
    { CUAORectTracker unbound; }
    // An unbound tracker has a null m_pUAO, so its destructor has no object to call and the count
    // stays at 1.
    EXPECT_EQ(object.removed, 1);
}

TEST(Tracker, CopiesTrackTheSameObjectInTheSameWindow) {
    RecordingUAO object;
    CLineTracker source;
    source.m_pUAO = &object;
    source.m_pWnd = FakeWindow();
    source.m_rect = CRect(1, 2, 30, 40);
    source.m_rcExtra = CRect(5, 5, 6, 6);
    source.m_rcLine = CRect(1, 2, 30, 40);
    source.m_nStyle = CRectTracker::dottedLine;
    {
        CLineTracker copy(source);
        CLineTracker assigned;
        assigned = source;
        for (const CLineTracker* t : {&copy, &assigned}) {
            EXPECT_EQ(t->m_pUAO, &object);
            EXPECT_EQ(t->m_pWnd, FakeWindow());
            EXPECT_EQ(t->m_rect, source.m_rect);
            EXPECT_EQ(t->m_rcExtra, source.m_rcExtra);
            EXPECT_EQ(t->m_rcLine, source.m_rcLine);
            EXPECT_EQ(t->m_nStyle, source.m_nStyle);
        }
    }
    // The copy and the assigned tracker each detach when the scope ends. The source is still
    // alive, so the count is 2, not 3.
    EXPECT_EQ(object.removed, 2);
    // With the pointer cleared, the source's own destructor makes no call to the object.
    source.m_pUAO = nullptr;
}

struct MakeCase {
    const char* name;
    std::function<CUAO*()> make;
    std::function<bool(CUAORectTracker*)> isRightKind;
};
// Cases print by name in test listings.
void PrintTo(const MakeCase& c, std::ostream* out) {
    *out << c.name;
}

class MakeTracker : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeTracker, BindsTheObjectsOwnKindOfTracker) {
    std::unique_ptr<CUAO> object(GetParam().make());
    object->m_rcPos = CRect(10, 20, 60, 45);
    // Declared after the object, so the tracker is destroyed first, while the object its
    // destructor calls still exists.
    std::unique_ptr<CUAORectTracker> tracker(object->MakeTracker(FakeWindow()));
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(GetParam().isRightKind(tracker.get()));
    EXPECT_EQ(tracker->m_pUAO, object.get());
    EXPECT_EQ(tracker->m_pWnd, FakeWindow());
    EXPECT_EQ(tracker->m_rect, CRect(10, 20, 60, 45));
}

// The cast also accepts classes derived from T. That is why the Mark case compares typeid instead:
// a cast to the base CUAORectTracker would succeed for any of these trackers.
template <class T> bool Is(CUAORectTracker* t) {
    return dynamic_cast<T*>(t) != nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MakeTracker,
    ::testing::Values(MakeCase{"Mark", [] { return new CUAOMark; },
                               [](CUAORectTracker* t) { return typeid(*t) == typeid(CUAORectTracker); }},
                      MakeCase{"Line", [] { return new CUAOLine; }, Is<CLineTracker>},
                      MakeCase{"TextStamp", [] { return new CUAOTextStamp; }, Is<CTextStampTracker>},
                      MakeCase{"BmpStamp", [] { return new CUAOBmpStamp; }, Is<CBmpStampTracker>},
                      MakeCase{"BmpStampWithMask", [] { return new CUAOBmpStampWithMask; },
                               Is<CBmpStampTrackerMask>}),
    [](const auto& info) { return std::string(info.param.name); });

// Stamps are placed by a click: the place keeps the stamp's size with its corner at the point.
TEST(Tracker, StampsArePlacedAtTheClickedPoint) {
    CUAOBmpStampWithMask stamp;
    stamp.m_rcPos = CRect(0, 0, 120, 40);
    std::unique_ptr<CUAORectTracker> tracker(stamp.MakeTracker(nullptr));
    CRect place;
    ASSERT_TRUE(tracker->UAOTrackRubberBand(nullptr, CPoint(30, 50), FALSE, &place));
    // The 120 x 40 size is kept from m_rcPos: 30 + 120 = 150 and 50 + 40 = 90.
    EXPECT_EQ(place, CRect(30, 50, 150, 90));
    CUAORectTracker plain;
    EXPECT_FALSE(plain.UAOTrackRubberBand(nullptr, CPoint(1, 1), FALSE, &place));
}

TEST(Tracker, LineHitsItsEndsAndItsLength) {
    CLineTracker line;
    // The line runs from (10,10) to (50,30), falling 1 for every 2 across. (30,22) lies 2 below it
    // and still hits, (30,26) lies 6 below and misses. (10,30) is a corner of the rectangle but
    // far from the line, and (60,35) is on the line's extension past its end.
    line.m_rect = CRect(10, 10, 50, 30);
    struct Case {
        CPoint point;
        int hit;
    } cases[] = {{{10, 10}, CRectTracker::hitTopLeft}, {{51, 31}, CRectTracker::hitBottomRight},
                 {{30, 20}, CRectTracker::hitMiddle},  {{30, 22}, CRectTracker::hitMiddle},
                 {{30, 26}, CRectTracker::hitNothing}, {{10, 30}, CRectTracker::hitNothing},
                 {{60, 35}, CRectTracker::hitNothing}};
    for (const Case& c : cases)
        EXPECT_EQ(line.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
}

} // namespace
