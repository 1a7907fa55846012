// The controls inside a dialog: the dialog manager finds them by their dialog codes, so Tab selects
// an edit's text, the default frame follows the focused push button, Space toggles a check box and
// Enter in an edit presses the default button. A bordered edit takes the sunken 3-D client edge.
#include "platform/user/dialogs.h"
#include "tests/controls/control_fixture.h"

namespace controlstest {
namespace {

// A global, because the dialog procedure is a plain function with no fixture to reach. SetUp
// empties it for each dialog test.
std::vector<int> g_commands;

// Records clicks without ending the dialog, so OK leaves it open and the controls can still be
// inspected. Returning TRUE for WM_INITDIALOG lets the dialog manager set the first focus, which
// is what selects the edit's text.
INT_PTR CALLBACK RecordingDialogProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        g_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// The order of the items is the Tab order: edit, check box, OK, Cancel. The tests count Tab
// presses by it, so inserting or moving an item changes their results.
const user::DialogItem kItems[] = {
    {10, WC_EDIT, L"stamp", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 8, 8, 100, 14},
    {11, WC_BUTTON, L"Preview", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 28, 100, 12},
    {IDOK, WC_BUTTON, L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 8, 46, 50, 14},
    {IDCANCEL, WC_BUTTON, L"Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 62, 46, 50, 14},
};

class DialogControlsTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        g_commands.clear();
        user::DialogTemplate t;
        t.caption = L"Controls";
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
        t.cx = 130;
        t.cy = 70;
        t.fontFace = L"MS Sans Serif";
        t.pointSize = 8;
        t.items = kItems;
        dialog = CreateDialogIndirectParamW(nullptr, &t, parent, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        // Each pumped message is offered to IsDialogMessageW, and a nonzero answer means it was
        // used up there. Without this filter Tab and Enter would reach the controls as ordinary
        // keys and no dialog navigation would happen.
        previousFilter = user::SetMessageFilter([this](MSG& m) { return IsDialogMessageW(dialog, &m) != 0; });
        present::RunUntilIdle();
    }
    void TearDown() override {
        // The filter captures this fixture and its dialog, so it is put back before the window is
        // destroyed. The dialog in turn has to go before the base class compares window counts.
        user::SetMessageFilter(previousFilter);
        DestroyWindow(dialog);
        ControlTest::TearDown();
    }
    // The button type is a number in the low style bits, not a flag, so it is masked out before
    // being compared.
    UINT TypeOf(int id) { return UINT(GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK); }
    std::pair<DWORD, DWORD> Sel(int id) {
        DWORD start = 0, end = 0;
        // The positions come back through the two pointers, because the packed return value has
        // only 16 bits for each.
        SendDlgItemMessageW(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                            reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    HWND dialog = nullptr;
    user::MessageFilter previousFilter;
};

TEST_F(DialogControlsTest, TabSelectsEditTextAndTheDefaultFrameFollowsTheFocus) {
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 10));
    EXPECT_EQ(Sel(10), (std::pair<DWORD, DWORD>{0, 5})) << "focus by the dialog selects the text";
    present::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11));
    present::PressKey(VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 11), UINT(BST_CHECKED));
    // Two steps: from the check box to OK, then on to Cancel.
    present::PressKey(VK_TAB);
    present::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(TypeOf(IDCANCEL), UINT(BS_DEFPUSHBUTTON)) << "the focused push button is the default";
    EXPECT_EQ(TypeOf(IDOK), UINT(BS_PUSHBUTTON));
    // Two steps again: Cancel is the last item, so the first Tab wraps round to the edit and the
    // second reaches the check box.
    present::PressKey(VK_TAB);
    present::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11));
    EXPECT_EQ(TypeOf(IDOK), UINT(BS_DEFPUSHBUTTON)) << "leaving the buttons gives the default back";
}

TEST_F(DialogControlsTest, EnterInTheEditPressesTheDefaultButtonAndTypingStaysInTheEdit) {
    // Relies on the dialog having selected "stamp" when it opened. With only a caret the letter
    // would be added to the old text.
    present::Type(L"x");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 10)), L"x") << "typing replaces the selected text";
    // The edit has the focus, not a push button, so Enter goes to the dialog's default button,
    // which is OK here.
    present::PressKey(VK_RETURN);
    EXPECT_EQ(g_commands, (std::vector<int>{IDOK}));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 10)), L"x") << "Enter is not typed into a single line";
}

// One control to create and the edges it should end up with. `border` and `clientEdge` describe
// the result, while `style` is what the template asks for.
struct BorderCase {
    int id;
    LPCWSTR className;
    DWORD style;
    bool border;     // WS_BORDER on the created control
    bool clientEdge; // WS_EX_CLIENTEDGE on the created control
    const char* what;
};

// The ids run from 20 without gaps, since the test works out each control's row from its id.
const BorderCase kBorderCases[] = {
    {20, WC_EDIT, WS_BORDER, false, true, "a bordered edit gets the sunken edge instead"},
    {21, MAKEINTRESOURCEW(0x81), WS_BORDER, false, true, "an edit named by its atom too"},
    {22, L"EDIT", WS_BORDER, false, true, "class names compare without case"},
    {23, WC_EDIT, 0, false, false, "an edit without a border stays flat"},
    {24, WC_LISTBOX, WS_BORDER, true, false, "a list box keeps its flat border"},
    {25, WC_BUTTON, WS_BORDER | BS_PUSHBUTTON, true, false, "a button keeps its flat border"},
};

// Built on the plain fixture, because it needs its own template and sends no keys, so no message
// filter is required.
TEST_F(ControlTest, DialogGivesBorderedEditsTheSunkenClientEdge) {
    std::vector<user::DialogItem> items;
    // Rows are 16 units apart: id 20 is at y 4 and id 25 at 4 + 16 * 5 = 84. With a height of 12
    // the last one ends at 96, inside the 110 of the dialog.
    for (const BorderCase& c : kBorderCases)
        items.push_back(
            {c.id, c.className, L"", DWORD(WS_VISIBLE | c.style), 0, 4, short(4 + 16 * (c.id - 20)), 60, 12});
    user::DialogTemplate t;
    t.style = WS_POPUP | DS_SETFONT;
    t.cx = 80;
    t.cy = 110;
    t.fontFace = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = items;
    HWND dialog = CreateDialogIndirectParamW(nullptr, &t, parent, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    for (const BorderCase& c : kBorderCases) {
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr) << c.what;
        auto style = DWORD(GetWindowLongW(control, GWL_STYLE));
        auto exStyle = DWORD(GetWindowLongW(control, GWL_EXSTYLE));
        EXPECT_EQ((style & WS_BORDER) != 0, c.border) << c.what;
        EXPECT_EQ((exStyle & WS_EX_CLIENTEDGE) != 0, c.clientEdge) << c.what;
        RECT window, client;
        GetWindowRect(control, &window);
        GetClientRect(control, &client);
        // The edge must also take up real space: 2 pixels a side for the sunken edge, 1 for the
        // flat border. A sunken edit's client area is thus 4 narrower than its window.
        int frame = c.clientEdge ? 2 : c.border ? 1 : 0;
        EXPECT_EQ(client.right, window.right - window.left - 2 * frame) << c.what;
    }
    DestroyWindow(dialog);
}

} // namespace
} // namespace controlstest
