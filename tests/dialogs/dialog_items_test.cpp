// Dialog item helpers and the default procedure's messages.
#include "tests/dialogs/dialog_fixture.h"

#include "platform/user/controls.h"

namespace dlgtest {
namespace {

// Checks the dialog item helpers (text, integers, checks, radio groups), default button tracking,
// focus steps and the way a dialog procedure's result reaches the sender. The tests share one
// modeless dialog, rebuilt for each test from the same item table, so they address controls by id
// and may leave them changed. The template stays in the fixture because the last test creates a
// second dialog from it with its own procedure.
class ItemsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        t_ = MakeTemplate(kItems);
        dialog_ = CreateModeless(t_, Owner());
        ASSERT_TRUE(dialog_);
    }
    void TearDown() override {
        DestroyWindow(dialog_);
        DialogTest::TearDown();
    }
    // WS_GROUP on 20 starts the radio group. No radio carries WS_TABSTOP, so the tab stops in
    // order are 10, 30, IDOK and 40.
    static constexpr user::DialogItem kItems[] = {
        {10, kTestEdit, L"", WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 100, 12},
        {20, kTestButton, L"A", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0, 5, 20, 40, 10},
        {21, kTestButton, L"B", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 30, 40, 10},
        {22, kTestButton, L"C", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 40, 40, 10},
        {30, kTestButton, L"Check", WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 0, 60, 20, 40, 10},
        {IDOK, kTestButton, L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 60, 40, 40, 14},
        {40, kTestButton, L"Other", WS_VISIBLE | WS_TABSTOP, 0, 110, 40, 40, 14},
    };
    user::DialogTemplate t_;
    HWND dialog_ = nullptr;
};

// A refused text must give both value 0 and ok FALSE. The limits sit on either side of the type:
// 4294967295 is the largest UINT and 4294967296 overflows, while 2147483648 is one more than a
// signed int can hold.
TEST_F(ItemsTest, IntegersRoundTripAndBadTextIsRefused) {
    struct Case {
        const wchar_t* text;
        BOOL isSigned;
        BOOL ok;
        UINT value;
    } cases[] = {
        {L"42", FALSE, TRUE, 42},
        {L"  -17 ", TRUE, TRUE, UINT(-17)},
        {L"-17", FALSE, FALSE, 0},
        {L"12a", TRUE, FALSE, 0},
        {L"", TRUE, FALSE, 0},
        {L"4294967295", FALSE, TRUE, 4294967295u},
        {L"4294967296", FALSE, FALSE, 0},
        {L"2147483648", TRUE, FALSE, 0},
        {L"+5", TRUE, TRUE, 5},
    };
    for (const Case& c : cases) {
        SetDlgItemTextW(dialog_, 10, c.text);
        // 2 is neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the
        // comparison below.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(dialog_, 10, &ok, c.isSigned), c.value) << "text \"" << c.text << "\"";
        EXPECT_EQ(ok, c.ok) << "text \"" << c.text << "\"";
    }
    SetDlgItemInt(dialog_, 10, UINT(-250), TRUE);
    wchar_t text[16];
    EXPECT_EQ(GetDlgItemTextW(dialog_, 10, text, 16), 4u);
    EXPECT_STREQ(text, L"-250");
    // The same bits read as unsigned: 4294967296 - 250 = 4294967046.
    SetDlgItemInt(dialog_, 10, UINT(-250), FALSE);
    GetDlgItemTextW(dialog_, 10, text, 16);
    EXPECT_STREQ(text, L"4294967046");
    // The buffer still holds the previous number, so the empty string shows that a missing item
    // clears it.
    EXPECT_EQ(GetDlgItemTextW(dialog_, 999, text, 16), 0u);
    EXPECT_STREQ(text, L"");
}

TEST_F(ItemsTest, ChecksAndRadioGroups) {
    EXPECT_TRUE(CheckDlgButton(dialog_, 30, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 30), BST_CHECKED);
    // The template has no item 31, so there is nothing to check and the call must fail.
    EXPECT_FALSE(CheckDlgButton(dialog_, 31, BST_CHECKED));
    CheckRadioButton(dialog_, 20, 22, 21);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 20), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 21), BST_CHECKED);
    // Moving the check from 21 to 22 shows that the call also clears the rest of the range.
    CheckRadioButton(dialog_, 20, 22, 22);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 21), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 22), BST_CHECKED);
}

TEST_F(ItemsTest, DefaultButtonFollowsFocusAndSetDefId) {
    auto isDefault = [&](int id) {
        return (GetWindowLongW(GetDlgItem(dialog_, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    EXPECT_EQ(SendMessageW(dialog_, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    // With lParam TRUE, wParam is the window to focus; with FALSE it is a direction.
    SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog_, 40)), TRUE);
    EXPECT_TRUE(isDefault(40)) << "a focused push button wears the default look";
    EXPECT_FALSE(isDefault(IDOK));
    SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog_, 10)), TRUE);
    EXPECT_TRUE(isDefault(IDOK)) << "leaving the buttons gives the look back to the default";
    EXPECT_FALSE(isDefault(40));
    // Focus is in the edit here, so the look has to move from IDOK to 40 without any focus change.
    SendMessageW(dialog_, DM_SETDEFID, 40, 0);
    EXPECT_EQ(SendMessageW(dialog_, DM_GETDEFID, 0, 0), MAKELRESULT(40, DC_HASDEFID));
    EXPECT_TRUE(isDefault(40));
    EXPECT_FALSE(isDefault(IDOK));
}

TEST_F(ItemsTest, NextDlgCtlStepsThroughTabStops) {
    SetFocus(GetDlgItem(dialog_, 10));
    // Direction 0 means next: from 10 the step passes the radios and lands on 30. The nonzero
    // value below goes back.
    SendMessageW(dialog_, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 30);
    SendMessageW(dialog_, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 10);
}

// The dialog procedure answers through DWLP_MSGRESULT, except where its result is the answer.
INT_PTR CALLBACK AnsweringProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetFocus(GetDlgItem(hwnd, 40));
        return FALSE;
    case WM_USER + 5:
        // TRUE alone says only that the message was handled; the sender receives the value stored
        // here.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 1234);
        return TRUE;
    case WM_CTLCOLORDLG:
        // This message is an exception: the brush handle is returned directly, not through
        // DWLP_MSGRESULT.
        return INT_PTR(GetStockObject(BLACK_BRUSH));
    }
    return FALSE;
}

TEST_F(ItemsTest, DialogProcedureResultsAndTheFocusRule) {
    HWND d = CreateDialogIndirectParamW(nullptr, &t_, Owner(), AnsweringProc, 0);
    ASSERT_TRUE(d);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 40) << "WM_INITDIALOG returning FALSE keeps the focus it set";
    EXPECT_EQ(SendMessageW(d, WM_USER + 5, 0, 0), 1234);
    EXPECT_EQ(SendMessageW(d, WM_CTLCOLORDLG, 0, 0), LRESULT(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(SendMessageW(d, WM_USER + 6, 0, 0), 0);
    ShowWindow(d, SW_SHOW);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 40) << "showing the dialog keeps the focus inside it";
    gdi::Surface shot = present::CaptureWindow(d);
    // Client point 2,2 lies in the margin before the first item. It goes through screen
    // coordinates because the capture includes the window frame.
    POINT p{2, 2};
    ClientToScreen(d, &p);
    RECT wr;
    GetWindowRect(d, &wr);
    EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(p.x - wr.left, p.y - wr.top)), RGB(0, 0, 0))
        << "the background takes the WM_CTLCOLORDLG brush";
    DestroyWindow(d);
}

} // namespace
} // namespace dlgtest
