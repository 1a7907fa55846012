// Drawing wrappers: what SelectObject hands back, ownership of handles, the DC helpers that compute
// something of their own, and the tracker's defaults.
#include "tests/afxwnd/fixture.h"

namespace {

using afxtest::AfxWndTest;

// A memory DC on a small 32-bit bitmap, filled white.
struct MemoryCanvas {
    // Declared before the bitmap so that it is destroyed after it. By then the destructor body has
    // already selected the old bitmap back, so the bitmap is not deleted while still selected into
    // a DC.
    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
    MemoryCanvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        // Kept because the destructor has to put the DC's first bitmap back.
        previous = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~MemoryCanvas() { dc.SelectObject(previous); }
};

TEST_F(AfxWndTest, SelectObjectReturnsTheOwnerOfThePreviousHandle) {
    MemoryCanvas canvas(4, 4);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    // The DC's initial pen belongs to no object of the test, so the wrapper returned here is one
    // the framework supplies for the stock handle.
    CPen* stock = canvas.dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->m_hObject, ::GetStockObject(BLACK_PEN)) << "a fresh DC starts with the black pen";
    EXPECT_EQ(CGdiObject::FromHandle(stock->m_hObject), stock);
    EXPECT_EQ(canvas.dc.SelectObject(&blue), &red) << "a permanent object comes back as itself";
    // Selecting the stock pen back also frees both local pens from the DC before their destructors
    // run.
    EXPECT_EQ(canvas.dc.SelectObject(stock), &blue);
    EXPECT_EQ(canvas.dc.GetCurrentPen()->m_hObject, ::GetStockObject(BLACK_PEN));
}

TEST_F(AfxWndTest, ObjectsDeleteWhatTheyOwnButNotWhatTheyDetached) {
    // The counts trace ownership: two brushes make before + 2, and after the block only the
    // detached one is left, before + 1. That last handle now belongs to the test.
    size_t before = gdi::LiveObjectCount();
    HBRUSH kept = nullptr;
    {
        CBrush owned(RGB(1, 2, 3));
        CBrush detached(RGB(4, 5, 6));
        EXPECT_EQ(gdi::LiveObjectCount(), before + 2);
        kept = static_cast<HBRUSH>(detached.Detach());
        // The detached handle has no permanent object any more, so this creates a temporary
        // wrapper of the right kind.
        EXPECT_EQ(CGdiObject::FromHandle(kept)->IsKindOf(RUNTIME_CLASS(CBrush)), TRUE);
    }
    EXPECT_EQ(gdi::LiveObjectCount(), before + 1);
    // Drops the temporary wrapper first, so that none is left in the map for a handle that is
    // about to be deleted.
    AfxDeleteTempMaps();
    EXPECT_TRUE(::DeleteObject(kept));
}

// Light takes the top and left edges, dark the right and bottom ones. The corners where they meet,
// (4,0) and (0,3), must be dark, and the inside stays white because only the frame is drawn.
TEST_F(AfxWndTest, Draw3dRectGivesTheFarCornersToTheSecondColour) {
    MemoryCanvas canvas(5, 4);
    const COLORREF light = RGB(200, 200, 200), dark = RGB(10, 20, 30), white = RGB(255, 255, 255);
    canvas.dc.Draw3dRect(CRect(0, 0, 5, 4), light, dark);
    // One-letter aliases let the table below read as a picture of the 5 by 4 canvas.
    const COLORREF L = light, D = dark, W = white;
    const COLORREF expected[4][5] = {
        {L, L, L, L, D},
        {L, W, W, W, D},
        {L, W, W, W, D},
        {D, D, D, D, D},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(canvas.dc.GetPixel(x, y), expected[y][x]) << "at " << x << "," << y;
}

// A size is only scaled: 40 * 50 / 100 = 20 and 30 * 200 / 100 = 60. A point is scaled and then
// shifted by the viewport origin (7, 9), which gives (27, 69).
TEST_F(AfxWndTest, SizesMapWithoutTheOrigins) {
    MemoryCanvas canvas(10, 10);
    // Must come before the extents, since fixed mapping modes such as the default MM_TEXT ignore
    // attempts to set them.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(100, 100);
    canvas.dc.SetViewportExt(50, 200);
    canvas.dc.SetViewportOrg(7, 9);
    CSize size(40, 30);
    canvas.dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(20, 60));
    canvas.dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(40, 30));
    CPoint point(40, 30);
    canvas.dc.LPtoDP(&point);
    EXPECT_EQ(point, CPoint(27, 69)) << "points do move with the origin";
}

// A point is 1/72 inch, so the height is tenths * 96 / 720, rounded to nearest: 80 gives 10.67 and
// so 11, 100 gives 13.33 and so 13. The negative sign asks for character height rather than cell
// height.
TEST_F(AfxWndTest, PointFontHeightIsTheCharacterHeightAtTheDeviceResolution) {
    struct Case {
        int tenths;
        LONG height;
    } cases[] = {{80, -11}, {90, -12}, {120, -16}, {100, -13}};
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenths, L"Sans"));
        LOGFONTW logFont{};
        font.GetLogFont(&logFont);
        EXPECT_EQ(logFont.lfHeight, c.height) << c.tenths << " tenths of a point at 96 dpi";
        EXPECT_STREQ(logFont.lfFaceName, L"Sans");
    }
}

TEST_F(AfxWndTest, ClientDCIsGivenBackWithTheWrapper) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
    // Counted once the window exists, so only the DC taken inside the block makes a difference.
    size_t before = user::LiveWindowDCCount();
    {
        CClientDC dc(&wnd);
        EXPECT_EQ(user::LiveWindowDCCount(), before + 1);
        // While it lives, the wrapper is the permanent object for its handle, so the lookup
        // returns this very object.
        EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
    }
    EXPECT_EQ(user::LiveWindowDCCount(), before);
}

TEST(RectTracker, DefaultsAreTheFrameworks) {
    CRectTracker tracker;
    EXPECT_EQ(tracker.m_nStyle, 0u);
    EXPECT_EQ(tracker.m_nHandleSize, 4);
    EXPECT_EQ(tracker.m_sizeMin, CSize(8, 8));
    EXPECT_FALSE(tracker.m_bAllowInvert);
    EXPECT_TRUE(tracker.m_rect.IsRectNull());
}

// The low four bits are the corner handles, present in both cases. The 100 by 10 rectangle adds
// only the pair on its long sides, 0x50, while the 40 by 40 one has room for all eight.
TEST(RectTracker, SideHandlesOnlyOnLongEnoughSidesAndHitsFollowThem) {
    CRectTracker wide(CRect(10, 10, 110, 20), CRectTracker::resizeInside | CRectTracker::solidLine);
    EXPECT_EQ(wide.GetHandleMask(), 0x0Fu | 0x50u) << "wide and flat: top and bottom handles only";
    CRectTracker square(CRect(0, 0, 40, 40), CRectTracker::resizeInside);
    EXPECT_EQ(square.GetHandleMask(), 0xFFu);
    // The right and bottom edges are outside the rectangle: (39,39) is the last point within and
    // hits a corner handle, (40,40) hits nothing. The points (19,1) and (1,19) lie halfway along a
    // side.
    struct Case {
        CPoint point;
        int hit;
    } cases[] = {
        {{0, 0}, CRectTracker::hitTopLeft},       {{39, 0}, CRectTracker::hitTopRight},
        {{39, 39}, CRectTracker::hitBottomRight}, {{0, 39}, CRectTracker::hitBottomLeft},
        {{19, 1}, CRectTracker::hitTop},          {{1, 19}, CRectTracker::hitLeft},
        {{20, 20}, CRectTracker::hitMiddle},      {{40, 40}, CRectTracker::hitNothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
}

} // namespace
