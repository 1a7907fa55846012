// The thumbnail button in a real window, driven through the input path: zoom and its range and
// steps, labels, scrolling and its snapping, Shift and Ctrl clicks, drag-scrolling, the marker and
// its drag, block-image requests, cursors, zoom buttons and notifications.
#include "tests/thumb/thumb_fixture.h"

#include "platform/kernel/modules/modules.h"

#include "hostlib/image/vizfuncs.h"
#include <fstream>
#include <iterator>

namespace {

using thumbtest::Notification;

// The button's control id. Its notifications reach the parent under this id, and Codes(kId) picks
// them out by it.
constexpr int kId = 100;

// Counts its paints, so a test can tell whether something was repainted.
class CCountingButton : public CThumbButton {
public:
    int paints = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        // Counts one for each draw request that reaches the button, however small the part to be
        // redrawn.
        ++paints;
        CThumbButton::DrawItem(lpDIS);
    }
};

// Attach puts a real button on the parent window, and the small helpers read its state back in
// client or image coordinates. The helpers work on the fixture's `button`, so a test must set that
// pointer before it calls them.
class ThumbButtonTest : public thumbtest::ThumbTest {
protected:
    // A 200 x 150 button laid out for its size, with the image (borrowed) and the zoom.
    CCountingButton& Attach(PViz* image, int zoom) {
        // The fixture's pointer takes the new button over at once, and an earlier one is deleted
        // then. The returned reference is good only until `button` is reset again.
        auto* b = new CCountingButton;
        button.reset(b);
        // The rectangle gives left, top, right and bottom, so 210 - 10 = 200 and 160 - 10 = 150,
        // the size passed to SetClientSize below.
        HWND hwnd = MakeButton(kId, {10, 10, 210, 160}, L"Sample");
        EXPECT_TRUE(b->SubclassWindow(hwnd));
        b->SetClientSize(200, 150, TRUE);
        b->SetImage(image, FALSE, TRUE);
        // A positive zoom n shows n:1, a negative one 1:n, 1 is actual size and 0 fits the whole
        // image into the area.
        b->SetZoom(zoom, 0, 0);
        // Lets the pending paints finish, so that captures and paint counts taken by the caller
        // start from a settled window.
        present::RunUntilIdle();
        return *b;
    }
    // The picture's rectangle in client coordinates. Its right and bottom are exclusive, so the
    // last pixel shown is at right - 1, bottom - 1.
    CRect ImageRect(double* scale = nullptr) {
        CRect r;
        button->GetImageRect(&r, scale);
        return r;
    }
    // The scroll origin is in image pixels, not screen pixels: at 2:1 a step of 1 here moves the
    // picture by 2 on screen.
    CPoint Scroll() {
        CPoint p;
        button->GetScrollOrigin(&p);
        return p;
    }
    // ClientToImage changes its argument in place; taking the point by value leaves the caller's
    // own point untouched.
    CPoint ToImage(CPoint p) {
        button->ClientToImage(&p);
        return p;
    }
    HWND ZoomButton(int id) { return present::FindById(button->m_hWnd, id); }
};

// SetZoom holds the value to the range in force, which is -16 to 16 until SetZoomRange changes it.
// -1 would mean 1:1, the same as 1, so it is turned into 1 and actual size has a single value; 0
// passes through as fit mode.
TEST_F(ThumbButtonTest, SetZoomClampsToTheRangeAndTurnsMinusOneIntoActualSize) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 1);
    const std::pair<int, int> cases[] = {{-1, 1}, {100, 16}, {-100, -16}, {5, 5}, {-7, -7}, {0, 0}};
    for (auto [asked, got] : cases) {
        b.SetZoom(asked, 0, 0);
        EXPECT_EQ(b.GetZoom(), got) << "asked " << asked;
    }
    // 8 lies outside the new range of -2 to 4 and still stays. The limit takes effect at the next
    // SetZoom, where 9 becomes 4.
    b.SetZoom(8, 0, 0);
    b.SetZoomRange(-2, 4);
    EXPECT_EQ(b.GetZoom(), 8) << "a new range does not change the zoom";
    b.SetZoom(9, 0, 0);
    EXPECT_EQ(b.GetZoom(), 4);
}

// A step skips 0, which is fit mode, and -1, which equals 1, so the sequence around actual size is
// -2, 1, 2. A click tells the parent about it only if the zoom really changed.
TEST_F(ThumbButtonTest, ZoomButtonsStepThroughActualSizeAndStopAtTheRange) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 1);
    HWND in = ZoomButton(IDC_THUMB_ZOOMIN), out = ZoomButton(IDC_THUMB_ZOOMOUT);
    ASSERT_TRUE(in && out);
    ASSERT_TRUE(::IsWindowVisible(in)) << "shown once zoomed";
    b.SetZoomRange(-3, 2);
    // From 1 the seven clicks give -2, -3, -3, -2, 1, 2, 2. The third and the last meet the ends
    // of the range, so five notifications are expected in all.
    const std::pair<HWND, int> steps[] = {{out, -2}, {out, -3}, {out, -3}, {in, -2},
                                          {in, 1},   {in, 2},   {in, 2}};
    // Starting from 0 also checks that the SetZoom and SetZoomRange calls made by the program so
    // far notified nobody; only the user's clicks do.
    size_t expectedNotes = 0;
    int previous = b.GetZoom();
    for (auto [zoomButton, expected] : steps) {
        present::Click(zoomButton, present::ClientCenter(zoomButton));
        EXPECT_EQ(b.GetZoom(), expected);
        if (expected != previous)
            ++expectedNotes;
        EXPECT_EQ(parent.notes.size(), expectedNotes) << "nothing at the range's ends";
        previous = expected;
    }
    ASSERT_FALSE(parent.notes.empty());
    const Notification& last = parent.notes.back();
    EXPECT_EQ(last.code, UINT(TMBN_ZOOMCHANGED));
    EXPECT_EQ(last.id, UINT(kId));
    ASSERT_TRUE(last.hasRect);
    // The rectangle sent with the notification is in image pixels, so the client rectangle is
    // mapped into the image before the two are compared.
    CRect visible = ImageRect();
    b.ClientToImage(&visible);
    EXPECT_TRUE(::EqualRect(&last.rect, &visible)) << "the notification carries the visible rectangle";

    b.SetZoom(0, 0, 0);
    // Calls the command handler directly, which leaves the visibility of the zoom buttons out of
    // the check: the handler itself has to refuse the step.
    b.OnZoomCommand(IDC_THUMB_ZOOMIN);
    EXPECT_EQ(b.GetZoom(), 0) << "no zoom steps in fit mode";
    b.SetZoom(1, 0, 0);
    b.EnableZoom(FALSE);
    b.OnZoomCommand(IDC_THUMB_ZOOMIN);
    EXPECT_EQ(b.GetZoom(), 1) << "nor with zoom disabled";
}

// A focused button frames its caption, as a push button frames its text; a full repaint while
// focused draws the same frame again, and losing the focus takes it away.
TEST_F(ThumbButtonTest, FocusFramesTheCaption) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 1);
    // Taken before the button has the focus; it serves as the reference both for finding the
    // frame's pixels and for the picture after the focus is lost.
    const gdi::Surface unfocused = present::CaptureWindow(b.m_hWnd);
    b.SetFocus();
    present::RunUntilIdle();
    const gdi::Surface focused = present::CaptureWindow(b.m_hWnd);
    CRect caption;
    b.GetPartRect(THUMB_PART_CAPTION, &caption);
    // Each pixel that differs between the two captures must lie in the caption part, so the focus
    // may not alter the picture, the label or the border.
    int changed = 0;
    for (int y = 0; y < focused.height; ++y)
        for (int x = 0; x < focused.width; ++x)
            if (focused.At(x, y) != unfocused.At(x, y)) {
                ++changed;
                EXPECT_TRUE(caption.PtInRect(CPoint(x, y))) << x << ", " << y << " outside the caption";
            }
    EXPECT_GT(changed, 40) << "a frame around the caption's text";
    // A focus rectangle in the manner of DrawFocusRect is XORed, so drawing it twice would erase
    // it. An identical capture after a full repaint shows that it was drawn an odd number of
    // times.
    b.Invalidate(FALSE);
    present::RunUntilIdle();
    EXPECT_FALSE(present::FirstDifference(focused, present::CaptureWindow(b.m_hWnd)).has_value())
        << "a repaint draws the frame once";
    parent.SetFocus();
    present::RunUntilIdle();
    EXPECT_FALSE(present::FirstDifference(unfocused, present::CaptureWindow(b.m_hWnd)).has_value());
}

// The label follows the zoom, with the reduction on the right of the colon: -3 reads 1:3. The
// caption is the window text given by Attach and stays the same at every zoom tried.
TEST_F(ThumbButtonTest, LabelShowsTheRatioAndCaptionTheWindowText) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 1);
    const std::pair<int, const wchar_t*> cases[] = {{2, L"(2:1)"}, {-3, L"(1:3)"}, {1, L"(1:1)"}, {0, L""}};
    for (auto [zoom, label] : cases) {
        b.SetZoom(zoom, 0, 0);
        present::RunUntilIdle();
        EXPECT_STREQ(b.m_draw.GetLabelText(), label) << zoom;
        EXPECT_STREQ(b.m_draw.GetCaption(), L"Sample");
    }
}

// At 1:n one screen pixel stands for n image pixels, so scroll positions are kept to multiples of
// n. The limits are what remains of the image after the visible part, here three image pixels for
// each screen pixel.
TEST_F(ThumbButtonTest, ScrollingSnapsToTheReductionAndClampsToTheLimits) {
    auto image = thumbtest::PatternImage(1200, 900);
    CThumbButton& b = Attach(image.get(), -3);
    const CRect r = ImageRect();
    // The subtraction is in image pixels: the shown width times 3 is the span visible at 1:3, and
    // the rest of the 1200 columns can be scrolled.
    ASSERT_EQ(b.m_nScrollMaxX, 1200 - r.Width() * 3);
    ASSERT_EQ(b.m_nScrollMaxY, 900 - r.Height() * 3);
    struct Case {
        POINT asked, got;
    } cases[] = {
        {{4, 5}, {3, 6}}, // to the nearest multiple of 3, halves upward
        {{7, 8}, {6, 9}},
        {{-5, -1}, {0, 0}},
        {{5000, 5000}, {b.m_nScrollMaxX, b.m_nScrollMaxY}},
    };
    for (const Case& c : cases) {
        b.ScrollTo(c.asked.x, c.asked.y, TRUE);
        EXPECT_EQ(Scroll(), CPoint(c.got)) << c.asked.x << ", " << c.asked.y;
    }
    // The farthest requests clamp like any other, at every reduction and by either call.
    for (int zoom : {-2, -3, -5}) {
        b.SetZoom(zoom, 0, 0);
        const CPoint end(b.m_nScrollMaxX, b.m_nScrollMaxY);
        b.ScrollTo(INT_MAX, INT_MAX, FALSE);
        EXPECT_EQ(Scroll(), end) << zoom;
        b.ScrollTo(INT_MIN, INT_MIN, FALSE);
        EXPECT_EQ(Scroll(), CPoint(0, 0)) << zoom;
        // Moves off the origin where the step survives the rounding. From a position above 0,
        // adding INT_MAX no longer fits an int, so the sum must not wrap to a negative value,
        // which would clamp to 0 instead of the end.
        b.ScrollBy(1, 1, FALSE);
        b.ScrollBy(INT_MAX, INT_MAX, FALSE);
        EXPECT_EQ(Scroll(), end) << zoom;
        b.ScrollBy(INT_MIN, INT_MIN, FALSE);
        EXPECT_EQ(Scroll(), CPoint(0, 0)) << zoom;
    }
}

// At 2:1 the 50 x 40 image takes 100 x 80 pixels and fits the area, so both limits are 0.
// Scrolling by call or by mouse then has no effect, costs no repaint and sends no notification.
TEST_F(ThumbButtonTest, AnImageThatFitsDoesNotScroll) {
    auto image = thumbtest::PatternImage(50, 40);
    CCountingButton& b = Attach(image.get(), 2);
    EXPECT_EQ(b.m_nScrollMaxX, 0);
    EXPECT_EQ(b.m_nScrollMaxY, 0);
    // The baseline is taken after Attach has let all paints finish; a paint counted later can come
    // only from the ScrollTo call below.
    const int paints = b.paints;
    b.ScrollTo(10, 10, TRUE);
    present::RunUntilIdle();
    EXPECT_EQ(Scroll(), CPoint(0, 0));
    EXPECT_EQ(b.paints, paints) << "nothing repainted";
    const CRect r = ImageRect();
    // If the image could scroll, this drag of -20 screen pixels would move the origin by 10 image
    // pixels at 2:1.
    present::Drag(b.m_hWnd, r.CenterPoint(), r.CenterPoint() + CPoint(-20, -20));
    EXPECT_EQ(Scroll(), CPoint(0, 0));
    EXPECT_TRUE(Codes(kId).empty()) << "no drag-scrolling";
}

// The picture follows the mouse, so the scroll origin moves the opposite way, by the mouse's
// distance divided by the zoom.
TEST_F(ThumbButtonTest, DraggingKeepsTheGrabbedPointUnderTheCursor) {
    auto image = thumbtest::PatternImage(1000, 800);
    CThumbButton& b = Attach(image.get(), 2);
    b.ScrollTo(200, 200, FALSE);
    b.Invalidate();
    present::RunUntilIdle();
    const CRect r = ImageRect();
    const CPoint from = r.CenterPoint(), to = from + CPoint(-30, 16);
    const CPoint grabbed = ToImage(from);
    // At 2:1 the -30 across adds 15 to the origin and the 16 down takes 8 off it: (200, 200)
    // becomes (215, 192).
    present::Drag(b.m_hWnd, from, to, 3);
    const CPoint underCursor = ToImage(to);
    // One image pixel of slack, because the mapping gives whole image pixels and each covers two
    // screen pixels at 2:1.
    EXPECT_LE(std::abs(underCursor.x - grabbed.x), 1);
    EXPECT_LE(std::abs(underCursor.y - grabbed.y), 1);
    EXPECT_EQ(Scroll(), CPoint(215, 192));
    std::vector<UINT> codes = Codes(kId);
    ASSERT_FALSE(codes.empty());
    for (UINT code : codes)
        EXPECT_EQ(code, UINT(TMBN_SCROLLED));
    // What is on screen is the image at its new position, strips and all.
    present::RunUntilIdle();
    const gdi::Surface shot = present::CaptureWindow(b.m_hWnd);
    // The picture moved 30 pixels left and 16 down, which uncovers a strip at the right and one at
    // the top. The top-left point lies in the top strip, the bottom-right point in the right one
    // and the centre in the part that was already visible.
    for (CPoint p : {r.TopLeft(), r.CenterPoint(), CPoint(r.right - 1, r.bottom - 1)}) {
        const CPoint at = ToImage(p);
        EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(p.x, p.y)), thumbtest::PatternColor(at.x, at.y))
            << p.x << ", " << p.y;
    }
}

// A Shift click zooms in a step and a Ctrl click zooms out a step, and each change is notified.
// The zoom keeps the clicked image point in place by changing the scroll origin with it.
TEST_F(ThumbButtonTest, ShiftAndControlClicksZoomAroundThePointExceptInFitMode) {
    auto image = thumbtest::PatternImage(1000, 800);
    CThumbButton& b = Attach(image.get(), 1);
    b.ScrollTo(100, 100, FALSE);
    const CRect r = ImageRect();
    // With the origin at (100, 100) and 1:1, this is image point (140, 130). At 2:1 the offset of
    // (40, 30) covers only (20, 15) image pixels, so the origin has to become (120, 115) to keep
    // that point there.
    const CPoint at = r.TopLeft() + CPoint(40, 30);
    const CPoint before = ToImage(at);
    present::KeyDown(VK_SHIFT);
    present::Click(b.m_hWnd, at);
    present::KeyUp(VK_SHIFT);
    EXPECT_EQ(b.GetZoom(), 2);
    EXPECT_EQ(ToImage(at), before) << "the clicked image point stays under the cursor";
    present::KeyDown(VK_CONTROL);
    // Each click far enough from the one before not to make a double-click.
    present::Click(b.m_hWnd, at + CPoint(20, 0));
    present::Click(b.m_hWnd, at + CPoint(40, 0));
    present::KeyUp(VK_CONTROL);
    // Two steps down from 2: first to 1, then to -2.
    EXPECT_EQ(b.GetZoom(), -2);
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{TMBN_ZOOMCHANGED, TMBN_ZOOMCHANGED, TMBN_ZOOMCHANGED}));

    b.SetZoom(0, 0, 0);
    present::KeyDown(VK_SHIFT);
    present::Click(b.m_hWnd, at + CPoint(60, 0));
    present::KeyUp(VK_SHIFT);
    EXPECT_EQ(b.GetZoom(), 0);
}

// The story: a second press at once after a Shift-click arrives as a double-click, which never began
// a drag, and the move that followed scrolled from a stale anchor to the image's top-left.
TEST_F(ThumbButtonTest, AQuickSecondPressIsAPressAndOnlyAPressDrags) {
    auto image = thumbtest::PatternImage(1000, 800);
    CThumbButton& b = Attach(image.get(), 2);
    b.ScrollTo(200, 200, FALSE);
    const CRect r = ImageRect();
    const CPoint at = r.CenterPoint();
    present::KeyDown(VK_SHIFT);
    present::Click(b.m_hWnd, at);
    present::KeyUp(VK_SHIFT);
    ASSERT_EQ(b.GetZoom(), 3);
    const CPoint zoomed = Scroll();
    // Pressed at the very spot of the click before it, so the press can arrive as a double-click
    // and must still begin a drag. At 3:1 the 12 pixels to the left add 4 to the origin.
    present::Drag(b.m_hWnd, at, at + CPoint(-12, 0), 3);
    EXPECT_EQ(Scroll(), zoomed + CPoint(4, 0)) << "the drag moves the picture by 12 / 3 image pixels";

    present::KeyDown(VK_CONTROL);
    // Both presses of the double-click count, taking the zoom from 3 to 2 and then to 1; a handler
    // that ignored the second would leave 2.
    present::DoubleClick(b.m_hWnd, at);
    present::KeyUp(VK_CONTROL);
    EXPECT_EQ(b.GetZoom(), 1) << "each of two quick Ctrl-clicks zooms out a step";

    // A move with the button down that no press on the picture began scrolls nothing.
    b.SetZoom(2, 0, 0);
    b.ScrollTo(200, 200, FALSE);
    CRect caption;
    b.GetPartRect(THUMB_PART_CAPTION, &caption);
    // The press lands on the caption and the mouse then moves onto the picture with the button
    // held. Only a press on the picture sets an anchor to scroll from, so the origin has to stay
    // where it was.
    present::Drag(b.m_hWnd, caption.CenterPoint(), at, 4);
    EXPECT_EQ(Scroll(), CPoint(200, 200));
}

// In fit mode the marker can be dragged. It is held in image pixels, and at an edge it is moved
// back whole rather than cut, so its width and height survive the drag.
TEST_F(ThumbButtonTest, MarkerDragStopsAtTheEdgeWithItsSizeKept) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 0);
    double scale = 0;
    const CRect r = ImageRect(&scale);
    // A fractional scale uses the same signs as the zoom: below -1 the image is shown reduced by
    // that factor.
    ASSERT_LT(scale, -1.0) << "fitted by reduction";
    b.SetMarkerRect(CRect(100, 100, 200, 180), TRUE);
    CRect marker(100, 100, 200, 180);
    b.ImageToClient(&marker);
    const CPoint grab = marker.CenterPoint();
    // The marker is grabbed at its centre, which goes almost to the image's corner. Left to
    // itself, its top-left would end near (-50, -40); it is pushed back to (0, 0) and stays 100 x
    // 80.
    present::Drag(b.m_hWnd, grab, CPoint(r.left + 1, r.top + 1), 6);
    CRect got;
    b.GetMarkerRect(&got);
    EXPECT_EQ(got.TopLeft(), CPoint(0, 0)) << "pushed back at the image's edge";
    EXPECT_EQ(got.Size(), CSize(100, 80));
    ASSERT_FALSE(Codes(kId).empty());
    EXPECT_EQ(Codes(kId).back(), UINT(TMBN_MARKERMOVED));
    const Notification last = parent.notes.back();
    EXPECT_TRUE(::EqualRect(&last.rect, &got));

    parent.notes.clear();
    b.ImageToClient(&got);
    // The marker already touches the top and left edges, so a move up and left is cancelled on
    // both axes and there is no change to report.
    present::Drag(b.m_hWnd, got.CenterPoint(), got.CenterPoint() + CPoint(-15, -15), 3);
    EXPECT_TRUE(Codes(kId).empty()) << "a drag that cannot move the marker sends nothing";

    b.SetZoom(2, 0, 0);
    // Outside fit mode SetMarkerRect keeps no marker, so an empty rectangle is read back whatever
    // was passed in.
    b.SetMarkerRect(CRect(1, 1, 5, 5), TRUE);
    b.GetMarkerRect(&got);
    EXPECT_TRUE(got.IsRectEmpty()) << "no marker while zoomed";
}

// The story: at a fit of 1:28.17 the image rectangle mapped back into the image reaches 14 rows past
// its bottom, and the marker dragged to the bottom-right followed it there.
TEST_F(ThumbButtonTest, MarkerDragStaysOnTheImageAtAFractionalFit) {
    auto image = thumbtest::PatternImage(4000, 3000);
    CThumbButton& b = Attach(image.get(), 0);
    const CRect r = ImageRect();
    b.SetMarkerRect(CRect(1000, 1000, 3394, 2512), TRUE);
    CRect marker(1000, 1000, 3394, 2512);
    b.ImageToClient(&marker);
    // The marker is 2394 x 1512, so its top-left may go no further than (1606, 1488). The limit
    // must come from the image's own size: 3000 / 28.17 is 106.5, shown as 107 rows, and 107 x
    // 28.17 gives about 3014, past the last row.
    present::Drag(b.m_hWnd, marker.CenterPoint(), CPoint(r.right - 1, r.bottom - 1), 6);
    CRect got;
    b.GetMarkerRect(&got);
    EXPECT_EQ(got.BottomRight(), CPoint(4000, 3000)) << "stopped at the image's corner";
    EXPECT_EQ(got.Size(), CSize(2394, 1512));
}

// The outline inverts the pixels beneath it, so drawing and erasing are the same operation. The
// marker must therefore be drawn exactly once over each freshly painted part, or it disappears
// there.
TEST_F(ThumbButtonTest, MarkerIsInvertedSoDrawingItAgainRemovesIt) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 0);
    const gdi::Surface before = present::CaptureWindow(b.m_hWnd);
    b.SetMarkerRect(CRect(50, 40, 150, 120), TRUE);
    CRect marker(50, 40, 150, 120);
    b.ImageToClient(&marker);
    const gdi::Surface with = present::CaptureWindow(b.m_hWnd);
    const uint32_t was = before.At(marker.left, marker.top), now = with.At(marker.left, marker.top);
    // Only the low three bytes hold the colour; the mask keeps the fourth byte of the 32-bit pixel
    // out of the comparison.
    EXPECT_EQ(now & 0xFFFFFF, ~was & 0xFFFFFF) << "the outline is the inverse of what was there";
    EXPECT_EQ(with.At(marker.right, marker.bottom) & 0xFFFFFF,
              ~before.At(marker.right, marker.bottom) & 0xFFFFFF)
        << "right and bottom included";
    // Five pixels in from the corner lies inside the outline, where the picture must be unchanged.
    EXPECT_EQ(with.At(marker.left + 5, marker.top + 5), before.At(marker.left + 5, marker.top + 5));

    // A repaint of part of the image redraws the marker in that part only: the rest stays drawn.
    CRect part = ImageRect();
    // The repainted part ends in the middle of the marker. Only the left half gets new image
    // pixels, so inverting the whole outline again would wipe out its right half, which was still
    // on screen.
    part.right = marker.CenterPoint().x;
    b.InvalidateRect(&part, FALSE);
    b.UpdateWindow();
    EXPECT_FALSE(present::FirstDifference(with, present::CaptureWindow(b.m_hWnd)).has_value());

    b.SetMarkerRect(CRect(0, 0, 0, 0), TRUE);
    EXPECT_FALSE(present::FirstDifference(before, present::CaptureWindow(b.m_hWnd)).has_value());
}

// Checks the fitted picture against the rectangle used for mapping, at opposite corners. If the
// two differed by a pixel, a marker would be drawn beside the place it stands for.
TEST_F(ThumbButtonTest, FitModeShowsThePictureWhereItsMarkerIsMapped) {
    auto image = thumbtest::PatternImage(690, 270); // wide: the width decides the fit
    CThumbButton& b = Attach(image.get(), 0);
    const CRect r = ImageRect();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const gdi::Surface shot = present::CaptureWindow(b.m_hWnd);
    auto at = [&](int x, int y) { return gdi::ColorrefFromPixel(shot.At(x, y)); };
    EXPECT_NE(at(r.left, r.top), face);
    EXPECT_NE(at(r.right - 1, r.bottom - 1), face) << "the picture reaches the rectangle's far corner";
    // Right and bottom are exclusive, so these two pixels are the first ones beyond the picture
    // and show the button's background colour.
    EXPECT_EQ(at(r.left, r.bottom), face) << "and stops there";
    EXPECT_EQ(at(r.right, r.top), face);
    PViz* fitted = b.GetDrawImage();
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->GetImageWidth(), r.Width()) << "fitted once, at the size shown";
    EXPECT_EQ(b.GetDrawImage(), fitted) << "and cached";
}

// In block mode the button knows only the image's size and asks the parent for the part it is
// about to show. The parent answers inside the notification by calling SetImage with a block of
// just that size.
TEST_F(ThumbButtonTest, BlockModeAsksForExactlyTheVisibleBlockOnlyWhenItChanges) {
    auto image = thumbtest::PatternImage(1000, 800);
    std::unique_ptr<PViz> block;
    int requests = 0;
    parent.onNotify = [&](const NMTHUMBBUTTON& nm) -> LRESULT {
        if (nm.code != TMBN_NEEDIMAGE || !nm.lParam)
            return 0;
        ++requests;
        // The wanted rectangle is in coordinates of the whole image. The block has the same width
        // and height but starts at its own (0, 0), so the button must subtract the rectangle's
        // corner when it draws.
        const RECT& want = *reinterpret_cast<const RECT*>(nm.lParam);
        block = std::make_unique<PViz>();
        block->CreateImage(1, want.right - want.left, want.bottom - want.top, 0, nullptr, 0, 0, 15, 0, 0);
        block->CopyRect(image.get(), nullptr, &want, 0);
        // The test keeps ownership of the block through `block`, declared outside the callback so
        // that the pixels are still there when the callback has returned. No redraw is asked for,
        // since the request belongs to a paint already under way.
        button->SetImage(block.get(), TRUE, FALSE);
        return 0;
    };
    auto* b = new CThumbButton;
    button.reset(b);
    b->EnableBlockImage(TRUE);
    b->SubclassWindow(MakeButton(kId, {10, 10, 210, 160}));
    b->SetClientSize(200, 150, TRUE);
    // With no whole image present, this is where the scroll limits and the mapping get their size
    // from.
    b->SetImageSize(1000, 800);
    b->SetZoom(2, 0, 0);
    b->ScrollTo(300, 200, FALSE);
    b->Invalidate();
    present::RunUntilIdle();
    ASSERT_EQ(requests, 1);
    CRect visible = ImageRect();
    b->ClientToImage(&visible);
    EXPECT_TRUE(::EqualRect(&parent.notes.back().rect, &visible));
    EXPECT_EQ(b->m_nImageWidth, 1000) << "the size comes from outside, not from the block";

    const CRect r = ImageRect();
    const gdi::Surface shot = present::CaptureWindow(b->m_hWnd);
    // At 2:1 from the origin (300, 200), the offset (7, 9) falls on image pixel (303, 204), which
    // is pixel (3, 4) of the block. The pattern there has red 303 - 256 = 47, green 204 and blue
    // 1, so a block drawn from the wrong corner shows up.
    const CPoint p = r.TopLeft() + CPoint(7, 9), q = ToImage(p);
    EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(p.x, p.y)), thumbtest::PatternColor(q.x, q.y))
        << "the block is drawn where it belongs";

    b->Invalidate();
    present::RunUntilIdle();
    EXPECT_EQ(requests, 1) << "an unchanged rectangle with an image present asks nothing";
    b->SetImage(nullptr, FALSE, TRUE);
    present::RunUntilIdle();
    EXPECT_EQ(requests, 2) << "without an image it asks again";
}

// The block a dialog hands over, drawn from its own corner, shows what the whole image drawn from
// the scroll position shows, at every reduction and scroll position, the far edge too (where the limit
// is not a multiple of the reduction): whether the block is copied out or described through a tone
// curve, and whether the rows are read straight or decoded from a palette.
TEST_F(ThumbButtonTest, BlockAndWholeImageDrawAlikeAtEveryReductionAndScroll) {
    enum class Answer { Copied, Described };
    struct Case {
        int w, h, type;
        Answer answer;
    } cases[] = {
        {1000, 799, 1, Answer::Copied},
        {1000, 799, 1, Answer::Described},
        {701, 299, 3, Answer::Copied},
        {517, 1003, 5, Answer::Copied},
    };
    for (const Case& c : cases) {
        // At a reduction each screen pixel averages a block of image pixels. In noise, averaging
        // blocks that are shifted by even one pixel gives other colours, which a smooth picture
        // could hide.
        auto noise = thumbtest::NoiseImage(c.w, c.h, 7);
        PViz image;
        ASSERT_TRUE(image.CreateImage(c.type, 1, 1, 0, nullptr, 0, 0, 15, 0, 0));
        ASSERT_TRUE(image.ConvertImage(noise.get(), 0, 0, 0, nullptr, 0, 100));
        std::unique_ptr<PViz> block;
        parent.onNotify = [&](const NMTHUMBBUTTON& nm) -> LRESULT {
            if (nm.code != TMBN_NEEDIMAGE || !nm.lParam)
                return 0;
            const RECT& want = *reinterpret_cast<const RECT*>(nm.lParam);
            block = std::make_unique<PViz>();
            int none[4] = {0, 0, 0, 0};
            if (c.answer == Answer::Described) {
                // All adjustments are zero, so going through the tone curve must leave the colours
                // equal to those of the whole image.
                EXPECT_TRUE(VIZ_CBEnhancementBlock(&image, &want, block.get(), none, none));
            } else {
                block->CreateImage(image.GetBI(), want.right - want.left, want.bottom - want.top, 11, 15, 0,
                                   0);
                block->CopyRect(&image, nullptr, &want, 0);
            }
            button->SetImage(block.get(), TRUE, FALSE);
            return 0;
        };
        CThumbButton& b = Attach(&image, 1);
        for (int zoom : {-2, -3, -4, -5}) {
            // The middle position is no multiple of most reductions: at 1:3 in the 1000 x 799
            // image it snaps to (300, 153). The last is clamped to the far edge, and as 1000
            // leaves 1 when divided by 3, the limit there is no multiple of 3.
            for (CPoint to : {CPoint(0, 0), CPoint(301, 152), CPoint(INT_MAX, INT_MAX)}) {
                // First the reference: block mode off and the whole image set, drawn at this zoom
                // and scroll position.
                b.EnableBlockImage(FALSE);
                b.SetImage(&image, FALSE, FALSE);
                b.SetZoom(zoom, 0, 0);
                b.ScrollTo(to.x, to.y, FALSE);
                b.Invalidate();
                present::RunUntilIdle();
                const gdi::Surface whole = present::CaptureWindow(b.m_hWnd);
                b.EnableBlockImage(TRUE);
                // Taking the image away makes the button ask for a block at the next paint. Zoom
                // and scroll position carry over from the reference, so both captures show the
                // same part.
                b.SetImage(nullptr, FALSE, TRUE);
                present::RunUntilIdle();
                // Without an answer to the request there would be no block to compare, so the
                // check stops here rather than judge an empty picture.
                ASSERT_NE(b.m_pImage, nullptr);
                const auto difference = present::FirstDifference(whole, present::CaptureWindow(b.m_hWnd));
                EXPECT_FALSE(difference.has_value())
                    << c.w << " x " << c.h << " type " << c.type << " at 1:" << -zoom << " from "
                    << Scroll().x << ", " << Scroll().y << ": first difference at "
                    << (difference ? std::to_string(difference->x) + ", " + std::to_string(difference->y)
                                   : "");
            }
        }
        // The callback refers to locals of this loop pass and the button borrows its image, so
        // both are dropped before those go out of scope.
        parent.onNotify = nullptr;
        button.reset();
    }
}

// Notify returns the parent's answer, or 0 when there is nobody to ask. With FALSE as its last
// argument the parent is not asked at all, so the answer is 0 again and only one notification is
// recorded.
TEST_F(ThumbButtonTest, NotificationsGoToTheViewFirstAndNeedAParent) {
    CThumbButton lone;
    EXPECT_EQ(lone.Notify(TMBN_ZOOMCHANGED, 0, TRUE), 0) << "no view, no window, no parent";
    auto image = thumbtest::PatternImage(100, 100);
    CThumbButton& b = Attach(image.get(), 1);
    parent.onNotify = [](const NMTHUMBBUTTON&) -> LRESULT { return 7; };
    CRect rc(1, 2, 3, 4);
    EXPECT_EQ(b.Notify(TMBN_SCROLLED, reinterpret_cast<LPARAM>(&rc), TRUE), 7);
    EXPECT_EQ(b.Notify(TMBN_SCROLLED, reinterpret_cast<LPARAM>(&rc), FALSE), 0);
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_TRUE(::EqualRect(&parent.notes[0].rect, &rc));
}

// The bitmaps decide the size of the zoom buttons, 13 x 13 here. Both stand 5 pixels to the right
// of the image area, one 10 below its top and the other with its lower edge 10 above its bottom.
TEST_F(ThumbButtonTest, ZoomBitmapsSizeAndPlaceTheZoomButtons) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 1);
    b.SetZoomBitmaps(MAKEINTRESOURCEW(2016), MAKEINTRESOURCEW(2014), MAKEINTRESOURCEW(2017),
                     MAKEINTRESOURCEW(2015));
    CRect area;
    b.GetPartRect(THUMB_PART_IMAGE, &area);
    for (auto [id, top] :
         {std::pair{IDC_THUMB_ZOOMIN, area.top + 10}, std::pair{IDC_THUMB_ZOOMOUT, area.bottom - 10 - 13}}) {
        HWND zoom = ZoomButton(id);
        ASSERT_NE(zoom, nullptr);
        CRect w;
        ::GetWindowRect(zoom, &w);
        // GetWindowRect gives screen coordinates, while the parts are in the button's client
        // coordinates.
        b.ScreenToClient(&w);
        EXPECT_EQ(w, CRect(area.right + 5, top, area.right + 5 + 13, top + 13)) << id;
    }
    b.SetZoomBitmaps(MAKEINTRESOURCEW(54321), nullptr, nullptr, nullptr);
    EXPECT_EQ(b.m_szZoomIn, CSize(13, 13)) << "a bitmap that cannot load leaves the size";
    b.SetZoom(0, 0, 0);
    b.SetClientSize(200, 150, FALSE);
    EXPECT_FALSE(::IsWindowVisible(ZoomButton(IDC_THUMB_ZOOMIN))) << "hidden in fit mode";
}

// A cursor file the art script made, registered as this test's resource for the executable.
class ThumbCursorTest : public ThumbButtonTest {
protected:
    void SetUp() override {
        ThumbButtonTest::SetUp();
        std::ifstream in(DOD_THUMB_CURSOR_FILE, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty, so this catches a missing cursor file too.
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(m_bytes.empty());
        std::ifstream zoom(DOD_THUMB_ZOOM_CURSOR_FILE, std::ios::binary);
        m_zoomBytes.assign(std::istreambuf_iterator<char>(zoom), std::istreambuf_iterator<char>());
        ASSERT_FALSE(m_zoomBytes.empty());
        // The entries point into the byte vectors, so those must not be refilled or resized while
        // the resources are registered.
        m_entries[0] = {RT_GROUP_CURSOR, MAKEINTRESOURCEW(247), m_bytes.data(), m_bytes.size()};
        m_entries[1] = {RT_GROUP_CURSOR, MAKEINTRESOURCEW(249), m_zoomBytes.data(), m_zoomBytes.size()};
        kernel::AddModuleResources(AfxGetResourceHandle(), m_entries, 2);
    }
    void TearDown() override {
        // Unregistered before the base class cleans up, while the vectors behind the entries are
        // still alive as members.
        kernel::RemoveModuleResources(AfxGetResourceHandle());
        ThumbButtonTest::TearDown();
    }
    std::vector<char> m_bytes, m_zoomBytes;
    DodResourceEntry m_entries[2];
};

// The first argument becomes the button's m_hCursor and the third its m_hCursorDown, which is why
// a null third leaves the latter empty. A null or unknown resource clears the cursor instead of
// keeping the one before it.
TEST_F(ThumbCursorTest, CursorsComeFromTheModuleThatSuppliesResources) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 1);
    b.SetCursors(MAKEINTRESOURCEW(247), MAKEINTRESOURCEW(247), nullptr, nullptr);
    ASSERT_NE(b.m_hCursor, nullptr);
    EXPECT_EQ(b.m_hCursorDown, nullptr);
    EXPECT_EQ(b.m_btnZoomIn.m_hCursor, b.m_hCursor) << "the zoom buttons load the same shared cursor";
    const CRect r = ImageRect();
    present::MoveMouse(b.m_hWnd, r.CenterPoint());
    EXPECT_EQ(::GetCursor(), b.m_hCursor);
    b.SetCursors(MAKEINTRESOURCEW(54321), nullptr, nullptr, nullptr);
    EXPECT_EQ(b.m_hCursor, nullptr) << "a cursor the module lacks gives none";
}

// In fit mode with a marker, the cursor tells the marker (which can be dragged) from the rest.
TEST_F(ThumbCursorTest, FitModeCursorTellsTheMarkerFromTheRest) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 0);
    // Two different resources, so the handles differ and the checks below can tell which of the
    // two cursors is showing.
    b.SetCursors(MAKEINTRESOURCEW(249), nullptr, MAKEINTRESOURCEW(247), nullptr);
    ASSERT_TRUE(b.m_hCursor && b.m_hCursorDown);
    b.SetMarkerRect(CRect(100, 80, 200, 160), TRUE);
    CRect marker(100, 80, 200, 160);
    b.ImageToClient(&marker);
    const CRect r = ImageRect();
    present::MoveMouse(b.m_hWnd, marker.CenterPoint());
    EXPECT_EQ(::GetCursor(), b.m_hCursor) << "over the marker";
    present::MoveMouse(b.m_hWnd, r.TopLeft() + CPoint(2, 2));
    EXPECT_EQ(::GetCursor(), b.m_hCursorDown) << "over the image beside the marker";
    present::MoveMouse(b.m_hWnd, CPoint(r.right + 3, r.bottom + 3));
    EXPECT_NE(::GetCursor(), b.m_hCursor) << "outside the image the window's own cursor";
    EXPECT_NE(::GetCursor(), b.m_hCursorDown);
}

// The test never calls SetClientSize after the move: the new window size alone has to bring about
// the new layout, zoom buttons included.
TEST_F(ThumbButtonTest, ResizingTheControlLaysItOutAgain) {
    auto image = thumbtest::PatternImage(400, 300);
    CThumbButton& b = Attach(image.get(), 1);
    ::MoveWindow(b.m_hWnd, 10, 10, 300, 220, TRUE);
    present::RunUntilIdle();
    CRect whole;
    b.GetPartRect(THUMB_PART_WHOLE, &whole);
    EXPECT_EQ(whole, CRect(0, 0, 300, 220));
    CRect area;
    b.GetPartRect(THUMB_PART_IMAGE, &area);
    CRect in;
    ::GetWindowRect(ZoomButton(IDC_THUMB_ZOOMIN), &in);
    b.ScreenToClient(&in);
    EXPECT_EQ(in.left, area.right + 5) << "the zoom buttons follow the image area";
}

// Laying the control out again at its own size keeps the scroll position on either axis: the limits
// are worked out per axis, each from its own size.
TEST_F(ThumbButtonTest, LayingOutAtTheSameSizeKeepsTheScrollOnEitherAxis) {
    struct Case {
        int w, h;
        CPoint scroll;
    } cases[] = {{150, 2000, CPoint(0, 300)}, {2000, 150, CPoint(300, 0)}};
    // Each image is long on one axis and only 150 on the other. If a limit were worked out from
    // the wrong size, the 300 would be clamped to almost nothing when the control is laid out
    // again.
    for (const Case& c : cases) {
        auto image = thumbtest::PatternImage(c.w, c.h);
        CThumbButton& b = Attach(image.get(), 1);
        b.ScrollTo(c.scroll.x, c.scroll.y, FALSE);
        ASSERT_EQ(Scroll(), c.scroll) << c.w << " x " << c.h;
        b.SetClientSize(200, 150, TRUE);
        EXPECT_EQ(Scroll(), c.scroll) << c.w << " x " << c.h;
        // The button borrows this pass's image, so it is destroyed before the image is.
        button.reset();
    }
}

} // namespace
