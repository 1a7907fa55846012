// The colour adjustment dialog driven with the mouse: picks on the wheel, a drag that moves the
// marker at once and changes the sample only on release, the wheel cursor, the wheel's look, and
// the sample computed for its visible block.
#include "adjust/coloradj.h"
#include "adjust/samples.h"
#include "platform/present/golden.h"
#include "platform/user/presenter.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/adjust/dialog_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using adjusttest::AdjustDialogTest;
using adjusttest::DialogClassCursor;
using adjusttest::FirstDifference;

// The dialog's three tint amounts as one value, so that a single EXPECT_EQ checks them together.
// The braced literals in the tests rely on the order red, green, blue.
struct Tint {
    short red, green, blue;
    bool operator==(const Tint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tint& t) {
    return out << "(" << t.red << ", " << t.green << ", " << t.blue << ")";
}

using CProbedColorAdj = adjusttest::CBlockProbe<CColorAdj>;

Tint TintOf(const CColorAdj& dlg) {
    return {dlg.m_nRed, dlg.m_nGreen, dlg.m_nBlue};
}

class ColourAdjust : public AdjustDialogTest {
protected:
    // The mouse through the window manager's input, one event at a time.
    static void Press(HWND dialog, POINT at, bool down) {
        ::ClientToScreen(dialog, &at);
        // The pointer arrives before the button changes, and the queue is drained after each, so
        // the dialog has handled the move by the time it sees the press or release.
        user::InputMouseMove(at);
        present::RunUntilIdle();
        user::InputMouseButton(user::MouseButton::Left, down, at);
        present::RunUntilIdle();
    }
    static void MoveTo(HWND dialog, POINT at) {
        ::ClientToScreen(dialog, &at);
        user::InputMouseMove(at);
        present::RunUntilIdle();
    }
    static POINT Offset(POINT p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
};

TEST_F(ColourAdjust, PicksOnTheWheelGiveTheirTint) {
    CProbedColorAdj dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    // The script acts on the open dialog, so it is handed over before DoModal, which does not
    // return until the dialog closes. Capturing by reference works because dlg outlives that call.
    scripts.Then([&](HWND dialog) {
        POINT c = dlg.m_ptCenter;
        EXPECT_EQ(dlg.m_nRadius, 42);
        EXPECT_EQ(dlg.m_rcWheel.right - dlg.m_rcWheel.left, 103);
        // 51 columns on either side of the centre make up the 103: 51 + 1 + 51. With a radius of
        // 42, 9 columns of bitmap lie beyond the disc on each side.
        EXPECT_EQ(c.x, dlg.m_rcWheel.left + 51);
        struct Case {
            int dx, dy;
            Tint want;
            bool moves;
        } cases[] = {
            {42, 0, {100, -100, -100}, true}, {0, -42, {0, 100, -100}, true},
            {-42, 0, {-100, 50, 50}, true},   {0, 42, {0, -100, 100}, true},
            {21, 0, {100, -50, -50}, true},   {43, 0, {100, -50, -50}, false}, // outside: nothing
            {0, 0, {0, 0, 0}, true},
        };
        // The rows depend on their order. (43, 0) is one pixel past the radius and must leave both
        // the tint and the marker of the row before it, (21, 0).
        for (const Case& k : cases) {
            POINT before = dlg.m_ptMarker;
            present::Click(dialog, Offset(c, k.dx, k.dy));
            EXPECT_EQ(TintOf(dlg), k.want) << "pick at (" << k.dx << ", " << k.dy << ")";
            POINT want = k.moves ? Offset(c, k.dx, k.dy) : before;
            EXPECT_EQ(dlg.m_ptMarker.x, want.x);
            EXPECT_EQ(dlg.m_ptMarker.y, want.y);
        }
        // The last row picked the centre and left the tint at zero, so a coloured pick is needed
        // for the check after OK to tell a kept tint from a reset one.
        present::Click(dialog, Offset(c, 42, 0));
        present::Click(dialog, present::ControlCenter(dialog, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(TintOf(dlg), (Tint{100, -100, -100})) << "the caller reads the last pick";
}

TEST_F(ColourAdjust, DragMovesTheMarkerAtOnceAndTheSampleOnlyOnRelease) {
    CProbedColorAdj dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        // The opening paint has to be finished here, or its request for the sample could be
        // counted later as if the drag had caused it.
        present::RunUntilIdle();
        POINT c = dlg.m_ptCenter;
        PViz* sampleBefore = dlg.m_view.GetButton(IDC_CA_SAMPLE)->GetDrawImage();
        int requests = dlg.m_nRequests;
        EXPECT_GT(requests, 0) << "the sample was drawn when the dialog opened";
        Press(dialog, Offset(c, 5, 5), true);
        MoveTo(dialog, Offset(c, 21, 0));
        EXPECT_EQ(dlg.m_ptMarker.x, c.x + 21) << "the marker follows the drag";
        MoveTo(dialog, Offset(c, 60, 0));
        EXPECT_EQ(dlg.m_ptMarker.x, c.x + 21) << "outside the disc the marker stays at the last point inside";
        EXPECT_EQ(TintOf(dlg), (Tint{0, 0, 0})) << "no tint while dragging";
        EXPECT_EQ(dlg.m_nRequests, requests);
        EXPECT_EQ(dlg.m_view.GetButton(IDC_CA_SAMPLE)->GetDrawImage(), sampleBefore);
        // Press first moves to (60, 0), again outside the disc, then releases. The tint comes from
        // the last point inside, (21, 0), half the radius to the right, and not from the point of
        // release.
        Press(dialog, Offset(c, 60, 0), false);
        EXPECT_EQ(TintOf(dlg), (Tint{100, -50, -50}));
        EXPECT_GT(dlg.m_nRequests, requests) << "the release renders the sample again";
        // The sample now shows the tinted block of the image.
        PViz* shown = dlg.m_view.GetButton(IDC_CA_SAMPLE)->GetDrawImage();
        // The expected picture is made the other way round: a copy of the whole photo is tinted,
        // then compared from the place where the visible block begins.
        std::unique_ptr<PViz> whole = CopyImageBlock(m_photo.get(), nullptr);
        ApplyTint(whole.get(), 100, -50, -50);
        RECT visible{};
        // The visible part comes in the button's client coordinates and is converted to image
        // coordinates, because its corner is used below as a position in the whole picture.
        dlg.m_view.GetButton(IDC_CA_SAMPLE)->GetImageRect(&visible, nullptr);
        dlg.m_view.GetButton(IDC_CA_SAMPLE)->ClientToImage(&visible);
        if (shown) {
            EXPECT_EQ(FirstDifference(*shown, *whole, visible.left, visible.top), "");
        } else {
            // Unlike ASSERT, this records the failure without returning, so the script still
            // reaches the Escape that closes the dialog.
            ADD_FAILURE() << "the sample has no image";
        }
        Screenshot(dialog, "dragged");
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ColourAdjust, WheelCursorOnlyOverTheWheelAndNeverAfterClosing) {
    CColorAdj dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        ASSERT_NE(dlg.m_hWheelCursor, nullptr) << "the host's cursor 248";
        HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
        MoveTo(dialog, dlg.m_ptCenter);
        EXPECT_EQ(DialogClassCursor(), dlg.m_hWheelCursor);
        MoveTo(dialog, POINT{dlg.m_ptCenter.x, dlg.m_rcWheel.bottom + 5}); // the dialog's face
        EXPECT_EQ(DialogClassCursor(), arrow);
        // 43 is one past the radius but less than the 51 columns from centre to edge, so this
        // tells a hit test on the disc from one on the bitmap's rectangle.
        MoveTo(dialog, Offset(dlg.m_ptCenter, 43, 0)); // inside the bitmap, outside the disc
        EXPECT_EQ(DialogClassCursor(), arrow);
        MoveTo(dialog, Offset(dlg.m_ptCenter, 10, 10));
        EXPECT_EQ(DialogClassCursor(), dlg.m_hWheelCursor);
        present::PressKey(VK_ESCAPE); // closes with the wheel cursor installed
    });
    dlg.DoModal();
    // The fixture checks that the dialog class has its arrow back.
}

// The part of a dialog's client area, as the screen shows it.
gdi::Surface CaptureClientPart(HWND dialog, const RECT& part) {
    gdi::Surface window = present::CaptureWindow(dialog);
    RECT frame{};
    ::GetWindowRect(dialog, &frame);
    POINT origin{0, 0};
    ::ClientToScreen(dialog, &origin);
    // The capture starts at the window's corner, frame included, while part counts from the client
    // area. With the window at x 100, the client origin at 108 and part.left 20, the cut starts at
    // column 108 - 100 + 20 = 28. Nothing clips it, so part must lie inside the window.
    int ox = origin.x - frame.left + part.left, oy = origin.y - frame.top + part.top;
    gdi::Surface cut(part.right - part.left, part.bottom - part.top);
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x)
            cut.Row(y)[x] = window.At(ox + x, oy + y);
    return cut;
}

// The wheel on the dialog's face with the marker at the centre, and the marker drawn twice gone.
TEST_F(ColourAdjust, WheelLooksAsDrawnAndTheMarkerUndoesItself) {
    CColorAdj dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        present::RunUntilIdle();
        CClientDC dc(CWnd::FromHandle(dialog));
        POINT c = dlg.m_ptCenter;
        auto at = [&](int dx, int dy) { return dc.GetPixel(c.x + dx, c.y + dy); };
        EXPECT_EQ(dc.GetPixel(dlg.m_rcWheel.left + 1, dlg.m_rcWheel.top + 1), ::GetSysColor(COLOR_BTNFACE))
            << "the wheel's grey became the dialog's face";
        // Each sample is about 40.1 pixels from the centre, just inside the radius of 42, where
        // the colours are strong.
        COLORREF right = at(40, 3), up = at(3, -40), left = at(-40, 3), down = at(3, 40);
        EXPECT_GT(GetRValue(right), 200) << "red lies to the right";
        EXPECT_LT(GetBValue(right), 90);
        EXPECT_GT(GetGValue(up), 150) << "yellow and green above";
        EXPECT_LT(GetBValue(up), 90);
        EXPECT_GT(GetBValue(left), 200) << "cyan to the left";
        EXPECT_GT(GetGValue(left), 200);
        EXPECT_GT(GetBValue(down), 200) << "blue and magenta below";
        EXPECT_LT(GetGValue(down), 90);

        COLORREF before = at(3, 0);
        DrawWheelMarker(&dc, c);
        EXPECT_NE(at(3, 0), before) << "a third marker shows";
        DrawWheelMarker(&dc, c);
        EXPECT_EQ(at(3, 0), before) << "drawn again it is gone";
        // The two extra markers have cancelled out by now, so the capture holds only what the
        // dialog drew itself. An odd number of DrawWheelMarker calls before this would spoil the
        // comparison.
        present::GoldenResult result = present::CompareWithGolden(
            CaptureClientPart(dialog, dlg.m_rcWheel), std::string(DOD_GOLDEN_DIR) + "/colour_wheel.png");
        EXPECT_TRUE(result.matches) << result.message;
        present::PressKey(VK_ESCAPE);
    });
    dlg.DoModal();
}

} // namespace
