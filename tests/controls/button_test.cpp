// Buttons driven through the real input path: owner-drawn draw-item order, press and release
// tracking, check boxes, radio groups, dialog codes and the group box frame.
#include "tests/controls/control_fixture.h"

namespace controlstest {
namespace {

using present::Click;
using present::PressKey;

// An empty subclass, so these tests get a suite name of their own while using the fixture
// unchanged.
class ButtonTest : public ControlTest {};

// One draw request cut down to what the tests compare. The defaulted equality lets whole vectors
// of them be checked with a single EXPECT_EQ, which covers number and order as well as values.
struct Draw {
    UINT action;
    UINT state;
    bool operator==(const Draw&) const = default;
};

// Keeps the arrival order but drops the other messages, so a test that cares how a draw request is
// ordered against WM_COMMAND has to index `events` itself.
std::vector<Draw> DrawsOf(const std::vector<Event>& events) {
    std::vector<Draw> out;
    for (const Event& e : events)
        if (e.msg == WM_DRAWITEM)
            out.push_back(Draw{e.drawItem.itemAction, e.drawItem.itemState});
    return out;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails. Without it a failed
// check would show a Draw as raw bytes.
void PrintTo(const Draw& d, std::ostream* os) {
    *os << "{action " << d.action << ", state " << d.state << "}";
}

// The events are cleared before each step, so every expected list holds only the draw requests
// which that step caused.
TEST_F(ButtonTest, OwnerDrawnButtonReportsPressReleaseAndFocusInOrder) {
    HWND other = Make(WC_BUTTON, L"Other", BS_PUSHBUTTON, {200, 10, 260, 30}, 2);
    HWND button = Make(WC_BUTTON, L"Thumb", BS_OWNERDRAW, {10, 10, 90, 80}, 7);
    // The focus is parked on another button first. Otherwise the full repaint below could carry
    // ODS_FOCUS instead of state 0.
    SetFocus(other);
    present::RunUntilIdle();
    ClearEvents();
    InvalidateRect(button, nullptr, TRUE);
    present::RunUntilIdle();
    EXPECT_EQ(DrawsOf(events), (std::vector<Draw>{{ODA_DRAWENTIRE, 0}}));

    ClearEvents();
    POINT inside{40, 40};
    present::MoveMouse(button, inside);
    // The injected button event takes screen coordinates. The parent's origin is at 40, the button
    // lies 10 further in, and the point is 40 inside the button, so both coordinates come to 90.
    user::InputMouseButton(user::MouseButton::Left, true, POINT{40 + 40 + 10, 40 + 40 + 10});
    present::RunUntilIdle();
    // A press first takes the focus and then pushes the button. That gives two separate requests,
    // and the second already includes the focus bit.
    EXPECT_EQ(DrawsOf(events),
              (std::vector<Draw>{{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    EXPECT_TRUE(CommandCodes(7).empty()) << "no click before the release";

    ClearEvents();
    user::InputMouseButton(user::MouseButton::Left, false, POINT{40 + 40 + 10, 40 + 40 + 10});
    present::RunUntilIdle();
    // This must stop the test on failure, because the checks below index events[0] and events[1].
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(DrawsOf(events), (std::vector<Draw>{{ODA_SELECT, ODS_FOCUS}}));
    EXPECT_EQ(events[1].msg, UINT(WM_COMMAND)) << "BN_CLICKED follows the release drawing";
    EXPECT_EQ(events[1].code, UINT(BN_CLICKED));
    EXPECT_EQ(events[0].drawItem.CtlType, UINT(ODT_BUTTON));
    EXPECT_EQ(events[0].drawItem.hwndItem, button);
    // The item rectangle is in the button's own client coordinates: 90 - 10 = 80, not the 90 of
    // its right edge in the parent.
    EXPECT_EQ(events[0].drawItem.rcItem.right, 80);

    ClearEvents();
    SetFocus(other);
    present::RunUntilIdle();
    EXPECT_EQ(DrawsOf(events), (std::vector<Draw>{{ODA_FOCUS, 0}}));

    ClearEvents();
    EnableWindow(button, FALSE);
    present::RunUntilIdle();
    ASSERT_FALSE(DrawsOf(events).empty());
    // Only the last request is compared, so the number of repaints caused by disabling is left
    // open. The state must be ODS_DISABLED alone, without focus or selection bits.
    EXPECT_EQ(DrawsOf(events).back(), (Draw{ODA_DRAWENTIRE, ODS_DISABLED}));
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotClickAndReenteringPushesAgain) {
    HWND button = Make(WC_BUTTON, L"OK", BS_PUSHBUTTON, {10, 10, 90, 40}, 1);
    POINT origin{0, 0};
    ClientToScreen(button, &origin);
    // Turns a point relative to the button into a screen point, also for points outside it. The
    // button is 80 wide, so at(200, 10) lies 120 beyond its right edge.
    auto at = [&](int x, int y) { return POINT{origin.x + x, origin.y + y}; };
    user::InputMouseMove(at(20, 10));
    user::InputMouseButton(user::MouseButton::Left, true, at(20, 10));
    present::RunUntilIdle();
    // The capture is what keeps mouse moves coming to the button once the pointer has left it. The
    // drag steps below depend on it.
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);

    user::InputMouseMove(at(200, 10));
    present::RunUntilIdle();
    EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) << "dragged out";
    user::InputMouseMove(at(30, 15));
    present::RunUntilIdle();
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) << "dragged back in";
    user::InputMouseMove(at(200, 10));
    user::InputMouseButton(user::MouseButton::Left, false, at(200, 10));
    present::RunUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(CommandCodes(1).empty());
    // Comparing the whole state, not one bit, shows that the pushed bit is gone while the focus
    // gained by the press remains.
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0), BST_FOCUS);
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndBmClickClicksOnce) {
    HWND button = Make(WC_BUTTON, L"Go", BS_PUSHBUTTON, {10, 10, 90, 40}, 3);
    SetFocus(button);
    // Key down and key up are sent separately so that the state between them can be seen: pushed,
    // but no command yet.
    present::KeyDown(VK_SPACE);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(CommandCodes(3).empty());
    present::KeyUp(VK_SPACE);
    EXPECT_EQ(CommandCodes(3), (std::vector<UINT>{BN_CLICKED}));

    ClearEvents();
    // No message pump runs after this call, so the click must have been reported by the time
    // SendMessageW returns.
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(CommandCodes(3), (std::vector<UINT>{BN_CLICKED}));
    ClearEvents();
    EnableWindow(button, FALSE);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(CommandCodes(3).empty()) << "a disabled button is not clicked";
}

// The length of `afterClicks` also sets how many clicks a case gets.
struct CheckCase {
    DWORD style;
    std::vector<UINT> afterClicks; // BM_GETCHECK after each click
};

TEST_F(ButtonTest, ClicksCycleTheCheckStateByStyle) {
    // The automatic styles change their own state: three-state goes checked, indeterminate,
    // unchecked. BS_CHECKBOX leaves the change to its owner and so stays unchecked, and a radio
    // button clicked twice stays checked.
    const CheckCase cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED}},
        {BS_AUTORADIOBUTTON, {BST_CHECKED, BST_CHECKED}},
    };
    for (const CheckCase& c : cases) {
        // BS_MULTILINE lies outside the button type bits, so the control has to mask the style
        // before deciding which kind of button it is.
        HWND box = Make(WC_BUTTON, L"Preview", c.style | BS_MULTILINE, {10, 10, 90, 53}, 9);
        ClearEvents();
        for (size_t i = 0; i < c.afterClicks.size(); ++i) {
            Click(box, POINT{5, 20});
            EXPECT_EQ(UINT(SendMessageW(box, BM_GETCHECK, 0, 0)), c.afterClicks[i])
                << "style " << c.style << " click " << i + 1;
        }
        // Each click must send one command, including those that leave the check state as it was.
        EXPECT_EQ(CommandCodes(9).size(), c.afterClicks.size()) << "style " << c.style;
        // The next case reuses the same id and rectangle, so this box has to go first.
        DestroyWindow(box);
    }
}

TEST_F(ButtonTest, SetCheckIgnoresPushButtonsAndIndeterminateOnTwoStateBoxes) {
    HWND push = Make(WC_BUTTON, L"OK", BS_PUSHBUTTON, {10, 10, 60, 30}, 1);
    HWND box = Make(WC_BUTTON, L"Box", BS_AUTOCHECKBOX, {10, 40, 60, 60}, 2);
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // A two-state box has no indeterminate state, so the value 2 is stored as checked, 1.
    SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(CommandCodes(2).empty()) << "BM_SETCHECK does not notify";
}

TEST_F(ButtonTest, AutoRadioClickUnchecksTheRestOfItsGroupOnly) {
    // WS_GROUP marks the start of a group, and creation order decides who belongs to it: A and B
    // form one group, C opens the next. Creating them in another order would change what is
    // tested.
    HWND a = Make(WC_BUTTON, L"A", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 80, 30}, 11);
    HWND b = Make(WC_BUTTON, L"B", BS_AUTORADIOBUTTON, {10, 40, 80, 60}, 12);
    HWND c = Make(WC_BUTTON, L"C", BS_AUTORADIOBUTTON | WS_GROUP, {10, 70, 80, 90}, 13);
    // BM_SETCHECK is used for the starting state in both groups, so that the later change to A can
    // only come from the click on B.
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(c, BM_SETCHECK, BST_CHECKED, 0);
    Click(b, POINT{5, 10});
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group";
}

TEST_F(ButtonTest, DialogCodesFollowTheStyleAndBmSetStyleMovesTheDefault) {
    const std::pair<DWORD, LRESULT> cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (auto [style, code] : cases) {
        HWND b = Make(WC_BUTTON, L"x", style, {10, 10, 60, 30}, 5);
        EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), code) << "style " << style;
        DestroyWindow(b);
    }
    HWND b = Make(WC_BUTTON, L"OK", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 60, 30}, 5);
    // BM_SETSTYLE replaces the button's low style bits only. WS_TABSTOP is in the upper half of
    // the style and has to survive, or the dialog would lose the button as a tab stop.
    SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLongW(b, GWL_STYLE) & WS_TABSTOP) << "window style bits survive";
}

TEST_F(ButtonTest, DefaultButtonHasADarkFrameAroundTheRaisedFace) {
    // Both buttons are 20 by 16 with an empty caption. The last pixel is therefore (19, 15), and
    // the centre (10, 8) shows the plain face with no text over it.
    HWND normal = Make(WC_BUTTON, L"", BS_PUSHBUTTON, {10, 10, 30, 26}, 1);
    HWND def = Make(WC_BUTTON, L"", BS_DEFPUSHBUTTON, {40, 10, 60, 26}, 2);
    EXPECT_EQ(PixelAt(def, 0, 0), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(PixelAt(def, 19, 15), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(PixelAt(normal, 0, 0), PixelAt(def, 1, 1)) << "the face starts inside the frame";
    EXPECT_EQ(PixelAt(normal, 10, 8), Sys(COLOR_BTNFACE));
    EXPECT_NE(PixelAt(normal, 0, 0), Sys(COLOR_WINDOWFRAME));
}

TEST_F(ButtonTest, GroupBoxDrawsAnEtchedFrameAndLeavesItsInsideAlone) {
    // The area is painted black before the group box exists, so pixels that the control leaves
    // alone can be told from those it draws.
    HDC pdc = GetDC(parent);
    RECT under{20, 20, 40, 40};
    FillRect(pdc, &under, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(parent, pdc);
    HWND group = Make(WC_BUTTON, L"", BS_GROUPBOX, {20, 20, 40, 40}, 4);
    // Drops the parent's pending paint. Otherwise its background could be erased in the next pump
    // and wipe out the black marker.
    ValidateRect(parent, nullptr);
    InvalidateRect(group, nullptr, TRUE);
    present::RunUntilIdle();
    HDC dc = GetDC(group);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)); // no WM_SETFONT: the control uses this one
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    ReleaseDC(group, dc);
    // The top frame line runs through the middle of the caption's height, even with an empty
    // caption. With a text height of 13, for example, it would be at y 6.
    int top = tm.tmHeight / 2;
    // The box is 20 high and its bottom lines are at 18 and 19. The two top lines have to end
    // above them, or the pixel checks would overlap.
    ASSERT_LT(top + 2, 18);
    // Etched: shadow then highlight on the top and left, highlight outermost on the bottom and right.
    EXPECT_EQ(PixelAt(group, 0, top), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(group, 1, top + 1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(group, 19, 19), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(group, 18, 18), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(group, 10, top + 5), RGB(0, 0, 0)) << "the inside keeps the parent's pixels";
    EXPECT_EQ(PixelAt(group, 10, 0), RGB(0, 0, 0)) << "above the frame line too";
}

TEST_F(ButtonTest, GroupBoxCaptionCutsTheFrameLine) {
    HWND group = Make(WC_BUTTON, L"Preview", BS_GROUPBOX, {10, 10, 200, 100}, 4);
    HDC dc = GetDC(group);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Preview", 7, &size);
    ReleaseDC(group, dc);
    int top = tm.tmHeight / 2;
    // The frame is sampled on both sides of the gap, at 3 and a few pixels past the measured
    // caption width, so the test does not depend on one font's metrics.
    EXPECT_EQ(PixelAt(group, 3, top), Sys(COLOR_BTNSHADOW)) << "frame before the caption";
    EXPECT_EQ(PixelAt(group, 8 + size.cx + 6, top), Sys(COLOR_BTNSHADOW)) << "frame after the caption";
    // The caption's own pixels fall in this range, so no single colour can be expected. Only the
    // absence of the frame's highlight is checked.
    for (int x = 6; x < 8 + size.cx + 2; ++x)
        EXPECT_NE(PixelAt(group, x, top + 1), Sys(COLOR_BTNHIGHLIGHT)) << "gap at x " << x;
}

// A group box made before the controls it frames lies above them in the z-order; it is transparent
// to the mouse, so a click inside it reaches the control beneath, and a click on no control reaches
// the parent.
TEST_F(ButtonTest, ClicksInsideAGroupBoxReachTheControlsBeneathIt) {
    HWND group = Make(WC_BUTTON, L"Preview", BS_GROUPBOX, {10, 10, 200, 100}, 4);
    HWND check = Make(WC_BUTTON, L"Sharpen", BS_AUTOCHECKBOX, {20, 30, 120, 50}, 5);
    ASSERT_EQ(GetWindow(group, GW_HWNDNEXT), check) << "the group box is above the check box";
    // In parent coordinates (30, 40) is inside both the group box and the check box, so the hit
    // test has to choose between them.
    POINT onCheck{30, 40};
    ClientToScreen(parent, &onCheck);
    EXPECT_EQ(WindowFromPoint(onCheck), check);
    // The point is relative to the check box: 20 + 10 and 30 + 10 give the same (30, 40) as above.
    Click(check, POINT{10, 10});
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(CommandCodes(5), (std::vector<UINT>{BN_CLICKED}));
    EXPECT_TRUE(CommandCodes(4).empty()) << "the group box itself never reports a click";

    // Still inside the group box, which reaches to 200 by 100, but to the right of the check box,
    // which ends at 120.
    POINT onGroupOnly{150, 80};
    ClientToScreen(parent, &onGroupOnly);
    EXPECT_EQ(WindowFromPoint(onGroupOnly), parent) << "nothing beneath: the parent takes the point";
}

} // namespace
} // namespace controlstest
