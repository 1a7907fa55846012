// The dialog keyboard interface: tab order, arrow keys in groups, mnemonics, WM_GETDLGCODE.
#include "tests/dialogs/dialog_fixture.h"

#include "platform/user/controls.h"

#include <string>
#include <vector>

namespace dlgtest {
namespace {

// Drives dialogs with simulated keys and checks where the focus lands, which button is pressed and
// which messages travel upwards. The item arrays become templates that run in two ways: the tab
// test creates a modeless dialog and routes messages through IsDialogMessageW with a filter of its
// own, while the others queue a script in ModalScripts and then call RunModal, whose loop runs the
// script. The script must therefore be queued before RunModal, and it has to bring the dialog to
// an end. Window procedures have no access to a test's locals, so they leave their findings in
// window data or in a global list.
class KeyboardTest : public DialogTest {};

// Tab stops: the edit, A and D; the label, the hidden and the disabled button are skipped.
const user::DialogItem kTabItems[] = {
    {1, L"Static", L"&Name:", WS_VISIBLE, 0, 5, 5, 40, 10},
    {10, kTestEdit, L"", WS_VISIBLE | WS_TABSTOP, 0, 50, 5, 100, 12},
    {11, kTestButton, L"&Alpha", WS_VISIBLE | WS_TABSTOP, 0, 5, 30, 50, 14},
    {12, kTestButton, L"Hidden", WS_TABSTOP, 0, 60, 30, 50, 14},
    {13, kTestButton, L"Off", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 115, 30, 50, 14},
    {14, kTestButton, L"&Delta", WS_VISIBLE | WS_TABSTOP, 0, 5, 50, 50, 14},
};

// Gives the focus as a template identifier, so that expectations can be written as the numbers in
// the item arrays instead of as window handles.
int FocusId() {
    return GetDlgCtrlID(GetFocus());
}

// The identifiers that can take the focus are 10, 11 and 14, in template order. Focus starts on
// 10, so four Tabs give 11, 14, 10, 11. The backward run starts from the 11 where the forward run
// stopped, and gives 10, 14, 11, 10. Both runs pass the end of the list once, which proves the
// wrap in each direction.
TEST_F(KeyboardTest, TabAndShiftTabCycleThroughVisibleEnabledTabStops) {
    user::DialogTemplate t = MakeTemplate(kTabItems);
    HWND d = CreateModeless(t, Owner());
    ASSERT_TRUE(d);
    ShowWindow(d, SW_SHOW);
    present::RunUntilIdle();
    // A modeless dialog has no message loop of its own that calls IsDialogMessageW. The filter
    // does it for each message, and without it Tab would be an ordinary key for the focused
    // control. It holds the handle d, so it has to go before d is destroyed.
    user::MessageFilter previous =
        user::SetMessageFilter([d](MSG& msg) { return IsDialogMessageW(d, &msg) != FALSE; });
    EXPECT_EQ(FocusId(), 10) << "WM_INITDIALOG returning TRUE focuses the first tab stop";
    std::vector<int> forward, backward;
    for (int i = 0; i < 4; ++i) {
        present::PressKey(VK_TAB);
        forward.push_back(FocusId());
    }
    // Shift stays down over all four presses, because the dialog manager reads its state to choose
    // the direction when Tab arrives.
    present::KeyDown(VK_SHIFT);
    for (int i = 0; i < 4; ++i) {
        present::PressKey(VK_TAB);
        backward.push_back(FocusId());
    }
    present::KeyUp(VK_SHIFT);
    EXPECT_EQ(forward, (std::vector<int>{11, 14, 10, 11}));
    EXPECT_EQ(backward, (std::vector<int>{10, 14, 11, 10}));
    EXPECT_FALSE(SelectionsOf(GetDlgItem(d, 10)).empty()) << "tabbing into an edit selects its text";
    // Put back before the window is destroyed, so that later messages are not offered to a dialog
    // that is gone.
    user::SetMessageFilter(previous);
    DestroyWindow(d);
}

// WS_GROUP on 20 opens the radio group and WS_GROUP on 30 closes it, so the arrow keys circle
// through 20, 21 and 22. Only the first radio button is a tab stop in the template.
const user::DialogItem kRadioItems[] = {
    {20, kTestButton, L"One", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 5, 5, 50, 10},
    {21, kTestButton, L"Two", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 20, 50, 10},
    {22, kTestButton, L"Three", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 35, 50, 10},
    {30, kTestButton, L"&Go", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 80, 5, 50, 14},
    {IDCANCEL, kTestButton, L"Cancel", WS_VISIBLE | WS_TABSTOP, 0, 80, 25, 50, 14},
};

// Trace of the focus: 20, Down to 21, Down to 22, Down wraps to 20, Up wraps back to 22. As the
// buttons are automatic, the arrival on 22 also checks it and clears 20.
TEST_F(KeyboardTest, ArrowsMoveWithinTheGroupAndCheckAutomaticRadios) {
    user::DialogTemplate t = MakeTemplate(kRadioItems);
    present::ModalScripts scripts;
    scripts.Then([](HWND d) {
        EXPECT_EQ(FocusId(), 20);
        present::PressKey(VK_DOWN);
        EXPECT_EQ(FocusId(), 21);
        present::PressKey(VK_DOWN);
        present::PressKey(VK_DOWN);
        EXPECT_EQ(FocusId(), 20) << "the group wraps before the next WS_GROUP control";
        present::PressKey(VK_UP);
        EXPECT_EQ(FocusId(), 22);
        EXPECT_EQ(IsDlgButtonChecked(d, 22), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d, 20), BST_UNCHECKED);
        present::PressKey(VK_ESCAPE);
    });
    // Checking a radio button sends WM_COMMAND with its identifier. The handler claims 20 to 22 as
    // handled, so that these commands do not end the dialog before the script presses Escape; the
    // expected result is then IDCANCEL.
    EXPECT_EQ(RunModal(t, Owner(),
                       [](HWND, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
                           return msg == WM_COMMAND && LOWORD(wParam) >= 20 && LOWORD(wParam) <= 22;
                       }),
              IDCANCEL);
}

struct MnemonicCase {
    const char* name;
    // True delivers the key as WM_SYSCHAR, as Alt with a letter would; false types it as plain
    // text.
    bool alt;
    wchar_t key;
    // Chooses the starting focus: the edit 10 when true, the button 30 when false. It matters for
    // plain letters, which an edit keeps as text but a button leaves to the dialog.
    bool focusInEdit;
    INT_PTR expected; // the command that ends the dialog; 0 when the key should not end it
};
// Failure messages and test listings name the case instead of dumping its bytes.
void PrintTo(const MnemonicCase& c, std::ostream* os) {
    *os << c.name;
}

class MnemonicTest : public DialogTest, public ::testing::WithParamInterface<MnemonicCase> {};

// The letters are G, T and O. T stands inside its word, so a match on the first letter of the
// caption would fail, and O belongs to a disabled button.
const user::DialogItem kMnemonicItems[] = {
    {10, kTestEdit, L"", WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 100, 12},
    {30, kTestButton, L"&Go", WS_VISIBLE | WS_TABSTOP, 0, 5, 25, 50, 14},
    {31, kTestButton, L"S&top", WS_VISIBLE | WS_TABSTOP, 0, 60, 25, 50, 14},
    {32, kTestButton, L"&Off", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 115, 25, 50, 14},
};

// The letter must arrive twice over: as the WM_COMMAND seen by the handler (pressed) and as the
// result of RunModal. For the cases that expect 0 the script ends the dialog itself with 0.
TEST_P(MnemonicTest, PressesTheButtonThatCarriesTheLetter) {
    const MnemonicCase& c = GetParam();
    user::DialogTemplate t = MakeTemplate(kMnemonicItems);
    present::ModalScripts scripts;
    INT_PTR pressed = 0;
    scripts.Then([&](HWND d) {
        SetFocus(GetDlgItem(d, c.focusInEdit ? 10 : 30));
        if (c.alt) {
            // The message is built by hand and given straight to IsDialogMessageW, so neither the
            // state of the Alt key nor the translation of keys into characters plays a part.
            MSG msg{GetFocus(), WM_SYSCHAR, WPARAM(c.key), 0, 0, {0, 0}};
            IsDialogMessageW(d, &msg);
        } else {
            wchar_t text[2] = {c.key, 0};
            present::Type(text);
        }
        // Lets posted messages arrive before pressed is read; otherwise a command still in the
        // queue would look like a key that pressed nothing.
        present::RunUntilIdle();
        // Only when no command came. After a command the result has to be that command's
        // identifier, and another EndDialog with 0 could replace it.
        if (!pressed)
            EndDialog(d, 0);
    });
    EXPECT_EQ(RunModal(t, Owner(),
                       [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
                           if (msg == WM_COMMAND)
                               pressed = LOWORD(wParam);
                           // The command is only noted and reported as not handled, which leaves
                           // it to the default treatment to end the dialog with the identifier.
                           return 0;
                       }),
              c.expected);
    EXPECT_EQ(pressed, c.expected);
}

// Two pairs differ in one respect. The letter t pressed with the focus on a button gives 31, but
// typed into the edit gives 0; the capital G finds "&Go" just as a small letter finds its caption.
// The last argument turns each name into part of the test's name, so the names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, MnemonicTest,
                         ::testing::Values(MnemonicCase{"AltLetter", true, L't', true, 31},
                                           MnemonicCase{"AltLetterUpperCase", true, L'G', true, 30},
                                           MnemonicCase{"PlainLetterOnAButton", false, L't', false, 31},
                                           MnemonicCase{"PlainLetterTypedIntoAnEdit", false, L't', true, 0},
                                           MnemonicCase{"DisabledButtonIgnored", true, L'o', true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A label's mnemonic counts wherever it stands, even past the first 255 characters of a long text.
TEST_F(KeyboardTest, MnemonicFarIntoALongLabelFocusesTheControlAfterIt) {
    // The ampersand is at index 300, behind the dots. The string is a named variable because the
    // item array keeps only its c_str() pointer.
    const std::wstring label = std::wstring(300, L'.') + L"&Zone:";
    const user::DialogItem items[] = {
        {10, kTestEdit, L"", WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 100, 12},
        {1, L"Static", label.c_str(), WS_VISIBLE, 0, 5, 25, 100, 10},
        {11, kTestEdit, L"", WS_VISIBLE | WS_TABSTOP, 0, 5, 40, 100, 12},
    };
    user::DialogTemplate t = MakeTemplate(items);
    int focused = 0;
    present::ModalScripts scripts;
    scripts.Then([&](HWND d) {
        // Focus is on the first edit, 10, at this point. A static control cannot take the focus,
        // so the letter of the label has to move it on to the next control, 11.
        MSG msg{GetFocus(), WM_SYSCHAR, L'z', 0, 0, {0, 0}};
        IsDialogMessageW(d, &msg);
        focused = FocusId();
        EndDialog(d, 0);
    });
    RunModal(t, Owner(), [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; });
    EXPECT_EQ(focused, 11);
}

// A child dialog (DS_CONTROL) takes part in its parent's tab order and mnemonics.
TEST_F(KeyboardTest, EmbeddedChildDialogJoinsTheTabOrder) {
    const user::DialogItem outerItems[] = {
        {1, kTestButton, L"&Alpha", WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 50, 14},
        {2, kTestButton, L"&Beta", WS_VISIBLE | WS_TABSTOP, 0, 60, 5, 50, 14},
    };
    const user::DialogItem innerItems[] = {
        {3, kTestButton, L"&Xray", WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 50, 14},
        {4, kTestButton, L"&Yankee", WS_VISIBLE | WS_TABSTOP, 0, 60, 5, 50, 14},
    };
    user::DialogTemplate outer = MakeTemplate(outerItems, 200, 100);
    // DS_CONTROL with WS_CHILD makes a dialog that lives inside another one. The script checks
    // that its window gets WS_EX_CONTROLPARENT, the style that tells the dialog manager to step
    // into a window's children.
    user::DialogTemplate inner =
        MakeTemplate(innerItems, 150, 30, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, L"");
    // Moves the child below the outer buttons, which end at 5 + 14 = 19.
    inner.y = 40;
    std::vector<int> order;
    INT_PTR pressed = 0;
    present::ModalScripts scripts;
    scripts.Then([&](HWND d) {
        HWND child = CreateDialogIndirectParamW(nullptr, &inner, d, nullptr, 0);
        ASSERT_TRUE(child);
        EXPECT_TRUE(GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
        // Focus starts on 1. The child was created after the outer buttons and so comes last: 2,
        // then into the child with 3 and 4, then out again to 1.
        for (int i = 0; i < 4; ++i) {
            present::PressKey(VK_TAB);
            order.push_back(FocusId());
        }
        // Sent to the outer dialog while the focus is on its own button 1, so the letter has to be
        // looked up across the border of the child. The command of button 4 goes to the child
        // dialog, its parent, which is why the script ends the outer one itself.
        MSG msg{GetFocus(), WM_SYSCHAR, L'y', 0, 0, {0, 0}};
        IsDialogMessageW(d, &msg);
        EXPECT_EQ(FocusId(), 4);
        EndDialog(d, 0);
    });
    RunModal(outer, Owner(), [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND)
            pressed = LOWORD(wParam);
        return 0;
    });
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1}));
}

// A control that asks for every key keeps Enter, Escape and Tab.
LRESULT CALLBACK GreedyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Claims each key, whichever message the dialog manager asks about. IsDialogMessageW then
    // passes Tab, Enter and Escape on instead of acting on them.
    if (msg == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    // The window's user data starts at 0 and serves as a counter of key presses, which the test
    // reads from outside.
    if (msg == WM_KEYDOWN)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, GetWindowLongPtrW(hwnd, GWLP_USERDATA) + 1);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(KeyboardTest, ControlAskingForAllKeysKeepsThem) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = GreedyProc;
    wc.lpszClassName = L"DlgTestGreedy";
    // No instance is given for the class, and a global class can be found whichever module creates
    // the dialog.
    wc.style = CS_GLOBALCLASS;
    RegisterClassW(&wc);
    const user::DialogItem items[] = {
        {40, L"DlgTestGreedy", L"", WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 50, 14},
        {IDOK, kTestButton, L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 30, 50, 14},
    };
    user::DialogTemplate t = MakeTemplate(items);
    present::ModalScripts scripts;
    scripts.Then([](HWND d) {
        HWND greedy = GetDlgItem(d, 40);
        EXPECT_EQ(GetFocus(), greedy);
        // Had the dialog taken Enter or Escape, it would have closed with IDOK or IDCANCEL; had it
        // taken Tab, the focus would be on OK. The counter of 3 shows that the keys did arrive.
        for (UINT vk : {VK_RETURN, VK_ESCAPE, VK_TAB})
            present::PressKey(vk);
        EXPECT_EQ(GetFocus(), greedy);
        EXPECT_EQ(GetWindowLongPtrW(greedy, GWLP_USERDATA), 3);
        EndDialog(d, 5);
    });
    // The 5 comes only from the EndDialog in the script, so it differs from the result of either
    // closing key.
    EXPECT_EQ(RunModal(t, Owner()), 5);
}

} // namespace
} // namespace dlgtest

namespace dlgtest {
namespace {

// Where WM_HELP arrived and which window it names.
struct HelpSeen {
    HWND at;
    HWND item;
    int id;
    // Needed to compare whole vectors with EXPECT_EQ.
    bool operator==(const HelpSeen&) const = default;
};
// Global because HelpOwnerProc is a plain function without a context; the test empties it before
// each case.
std::vector<HelpSeen> g_help;

LRESULT CALLBACK HelpOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HELP) {
        auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        // The HELPINFO belongs to the sender, so its values are copied while the message is being
        // handled. Returning TRUE marks the request as answered.
        g_help.push_back({hwnd, static_cast<HWND>(info->hItemHandle), info->iCtrlId});
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void PrintTo(const HelpSeen& h, std::ostream* os) {
    *os << "{at " << h.at << ", item " << h.item << ", id " << h.id << "}";
}

// F1 asks for help: WM_HELP goes to the focused control, which passes it to its dialog, which passes
// it to its owner, unless one of them answers it. The key itself still reaches the control.
TEST_F(KeyboardTest, F1SendsHelpUpFromTheFocusToTheOwner) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = HelpOwnerProc;
    wc.lpszClassName = L"DlgHelpOwner";
    RegisterClassW(&wc);
    HWND owner = CreateWindowExW(0, L"DlgHelpOwner", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                                 200, nullptr, nullptr, nullptr, nullptr);
    const user::DialogItem items[] = {
        {10, L"Edit", L"name", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 5, 100, 12},
        {IDOK, L"Button", L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 30, 50, 14},
    };
    struct Case {
        const char* what;
        int focus;
        bool dialogAnswers;
    } cases[] = {
        {"in the edit", 10, false}, {"on the button", IDOK, false}, {"the dialog answers", 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Entries of the previous case would otherwise break the comparison with a single expected
        // element.
        g_help.clear();
        HWND dialog = nullptr, item = nullptr;
        std::vector<UINT> dialogSaw;
        present::ModalScripts scripts;
        scripts.Then([&](HWND d) {
            dialog = d;
            item = GetDlgItem(d, c.focus);
            SetFocus(item);
            // F1 is pressed while the dialog is open, then Escape ends it, so RunModal returns
            // once the help request has run its course.
            present::PressKey(VK_F1);
            present::PressKey(VK_ESCAPE);
        });
        RunModal(MakeTemplate(items), owner, [&](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg == WM_HELP)
                dialogSaw.push_back(msg);
            // A nonzero answer stops the request at the dialog and the owner hears nothing; zero
            // lets it go on to the owner.
            return msg == WM_HELP && c.dialogAnswers;
        });
        EXPECT_EQ(dialogSaw.size(), 1u) << "the dialog hears it once";
        // The handles are compared as plain values, as the dialog and its control no longer exist.
        // The item must still name the control that had the focus, though the request reached the
        // owner by way of the dialog.
        if (c.dialogAnswers)
            EXPECT_TRUE(g_help.empty());
        else
            EXPECT_EQ(g_help, (std::vector<HelpSeen>{{owner, item, c.focus}}));
    }
    DestroyWindow(owner);
}

} // namespace
} // namespace dlgtest
