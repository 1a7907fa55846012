// The message box: buttons by type, answers through the modal hook, modality and its look.
#include "tests/dialogs/dialog_fixture.h"

#include "platform/user/msgbox/msgbox_layout.h"

#include <cstdlib>

namespace dlgtest {
namespace {

using present::ModalScripts;

// Walks the children in sibling order, so comparing the result with a list checks the order of the
// texts too. Captions keep their ampersand, which is why the cases expect L"&Yes", and anything
// past 31 characters is cut by the buffer.
std::vector<std::wstring> ButtonTexts(HWND box) {
    std::vector<std::wstring> texts;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c))
            continue;
        wchar_t text[32] = {};
        GetWindowTextW(c, text, 32);
        texts.push_back(text);
    }
    return texts;
}

// One row of the answer table: `buttons` lists the captions in sibling order, `answer` runs while
// the box is up and has to close it, and `expected` is what MessageBoxW must then return.
struct AnswerCase {
    const char* name;
    UINT type;
    std::vector<std::wstring> buttons;
    std::function<void(HWND)> answer;
    int expected;
};
// Failure messages and test listings name the case instead of dumping its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageBoxAnswerTest : public DialogTest, public ::testing::WithParamInterface<AnswerCase> {};

// The lambda keeps the pointer, not a copy, so `text` must outlive the returned function; string
// literals do. The cases pass L"Yes" for a button captioned L"&Yes". A failed ASSERT leaves the
// lambda alone, not the test.
std::function<void(HWND)> ClickText(const wchar_t* text) {
    return [text](HWND box) {
        HWND button = present::FindByText(box, text);
        ASSERT_TRUE(button) << "no button";
        present::Click(button, POINT{4, 4});
    };
}

// The box handle is ignored: the key is not aimed at a window, so the case also depends on the box
// having the keyboard.
std::function<void(HWND)> Press(UINT vk) {
    return [vk](HWND) { present::PressKey(vk); };
}

TEST_P(MessageBoxAnswerTest, ReturnsTheAnswer) {
    const AnswerCase& c = GetParam();
    ModalScripts scripts;
    // The script is queued before the call because MessageBoxW does not return until the box is
    // answered. Capturing by reference works since the call ends while these locals are still
    // alive.
    scripts.Then([&](HWND box) {
        EXPECT_EQ(ButtonTexts(box), c.buttons);
        // Modality is checked from both sides: the owner is disabled while the box is up and
        // enabled again once the call has returned.
        EXPECT_FALSE(IsWindowEnabled(Owner()));
        c.answer(box);
    });
    EXPECT_EQ(MessageBoxW(Owner(), L"Question?", L"Title", c.type), c.expected);
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    EXPECT_TRUE(scripts.Unscripted().empty());
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Escape on a plain MB_OK box returns IDOK, as there is no Cancel button, while
// MB_DEFBUTTON2 makes Enter choose Cancel.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxAnswerTest,
    ::testing::Values(
        AnswerCase{"OkByEnter", MB_OK, {L"OK"}, Press(VK_RETURN), IDOK},
        AnswerCase{"OkByEscape", MB_OK | MB_ICONINFORMATION, {L"OK"}, Press(VK_ESCAPE), IDOK},
        AnswerCase{"CancelByEscape", MB_OKCANCEL, {L"OK", L"Cancel"}, Press(VK_ESCAPE), IDCANCEL},
        AnswerCase{
            "SecondDefault", MB_OKCANCEL | MB_DEFBUTTON2, {L"OK", L"Cancel"}, Press(VK_RETURN), IDCANCEL},
        AnswerCase{"YesByClick", MB_YESNO | MB_ICONQUESTION, {L"&Yes", L"&No"}, ClickText(L"Yes"), IDYES},
        AnswerCase{"NoByMnemonic", MB_YESNO, {L"&Yes", L"&No"}, [](HWND) { present::Type(L"n"); }, IDNO},
        AnswerCase{"YesNoIgnoresEscape",
                   MB_YESNO,
                   {L"&Yes", L"&No"},
                   [](HWND box) {
                       // An MB_YESNO box has no Cancel answer, so neither Escape nor WM_CLOSE may
                       // end it.
                       present::PressKey(VK_ESCAPE);
                       SendMessageW(box, WM_CLOSE, 0, 0);
                       // Pending input has to be handled before the check, or the box could still
                       // exist merely because the key had not reached it.
                       present::RunUntilIdle();
                       EXPECT_TRUE(IsWindow(box));
                       // The box is still open here and needs a real answer, otherwise MessageBoxW
                       // would not return; this click yields the expected IDNO.
                       ClickText(L"No")(box);
                   },
                   IDNO},
        AnswerCase{"YesNoCancelCloseBox",
                   MB_YESNOCANCEL | MB_ICONEXCLAMATION,
                   {L"&Yes", L"&No", L"Cancel"},
                   [](HWND box) { present::Click(box, CloseBoxPoint(box)); },
                   IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

class MessageBoxTest : public DialogTest {};

TEST_F(MessageBoxTest, TaskModalWithoutOwnerDisablesTheTopLevelWindows) {
    // This window is not passed to MessageBoxW, so if it is disabled, that comes from MB_TASKMODAL
    // and not from ownership.
    HWND other = Owner();
    ModalScripts scripts;
    scripts.Then([&](HWND box) {
        EXPECT_FALSE(IsWindowEnabled(other));
        EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
        present::PressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Saved.", nullptr, MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_TRUE(IsWindowEnabled(other));
}

TEST_F(MessageBoxTest, ButtonsAreCentredAndTheTextWraps) {
    const std::wstring longText(400, L'x');
    std::wstring text;
    for (int i = 0; i < 60; ++i)
        text += L"word ";
    ModalScripts scripts;
    scripts.Then([&](HWND box) {
        RECT client;
        GetClientRect(box, &client);
        RECT first, last;
        HWND yes = present::FindByText(box, L"Yes"), cancel = present::FindByText(box, L"Cancel");
        GetWindowRect(yes, &first);
        GetWindowRect(cancel, &last);
        // A RECT is mapped as two points, from screen to client coordinates of the box, so the
        // button edges can be compared with the client width.
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&first), 2);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&last), 2);
        // Compares the margin left of the first button with the margin right of the last; one
        // pixel is allowed for an odd remainder.
        EXPECT_LE(std::abs(first.left - (client.right - last.right)), 1) << "the button row is centred";
        // The extra 100 pixels leave room for what stands beside the text, such as the warning
        // icon.
        EXPECT_LE(client.right, user::msgbox::MaxTextWidth(GetSystemMetrics(SM_CXSCREEN)) + 100);
        HWND label = present::FindByText(box, text.c_str());
        ASSERT_TRUE(label) << "the text is findable";
        RECT t;
        GetWindowRect(label, &t);
        // The high word of the base units is the height of a system font character, so a taller
        // label has more than one line.
        LONG base = GetDialogBaseUnits();
        EXPECT_GT(t.bottom - t.top, HIWORD(base)) << "a long text wraps onto several lines";
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(MessageBoxW(Owner(), text.c_str(), L"Long", MB_YESNOCANCEL | MB_ICONWARNING), IDCANCEL);
}

// A screen the size of the one the report was made on; the text width follows from it.
class ScreenOf1280 : public MessageBoxTest {
protected:
    // The old size is saved before the new one is set, because the setting outlives the fixture
    // and TearDown has to put it back for later tests.
    void SetUp() override {
        MessageBoxTest::SetUp();
        screen_ = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        user::SetScreenSize(1280, 1024);
    }
    void TearDown() override {
        user::SetScreenSize(screen_.cx, screen_.cy);
        MessageBoxTest::TearDown();
    }
    SIZE screen_{0, 0};
};

TEST_F(ScreenOf1280, ALongTextWrapsAndTheBoxNeverLeavesTheScreen) {
    std::wstring path = L"/home/user/";
    // Grows in steps of 9 from 11 characters and stops at 308, with no space at which a line could
    // break.
    while (path.size() < 300)
        path += L"Scans2026";
    std::wstring lines;
    for (int i = 0; i < 200; ++i)
        lines += L"A line of the message.\n";
    struct Case {
        const char* what;
        std::wstring text, caption;
        RECT owner;
    } cases[] = {
        {"a 300-character path, no space in it", L"Cannot open " + path, L"Host", {50, 50, 550, 450}},
        {"a caption wider than the screen", L"Short.", std::wstring(400, L'W'), {50, 50, 550, 450}},
        {"more lines than the screen holds", lines, L"Host", {50, 50, 550, 450}},
        {"an owner at the screen's right edge", path, L"Host", {1100, 800, 1280, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND owner = Owner();
        // MoveWindow takes a width and a height, so the edges are subtracted: the last case gives
        // 1280 - 1100 = 180 by 1024 - 800 = 224. That owner's centre is at x = 1190, so a centred
        // box wider than 180 pixels would cross the right edge unless it is moved back.
        MoveWindow(owner, c.owner.left, c.owner.top, c.owner.right - c.owner.left,
                   c.owner.bottom - c.owner.top, FALSE);
        ModalScripts scripts;
        scripts.Then([&](HWND box) {
            RECT r;
            GetWindowRect(box, &r);
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, 1280) << "width " << r.right - r.left;
            EXPECT_LE(r.bottom, 1024) << "height " << r.bottom - r.top;
            HWND label = present::FindByText(box, c.text.c_str());
            ASSERT_TRUE(label);
            RECT t;
            GetWindowRect(label, &t);
            // For a 1280-pixel screen 5/8 is 800 pixels, and this bound also holds for the path
            // that has no spaces.
            EXPECT_LE(t.right - t.left, user::msgbox::MaxTextWidth(1280))
                << "the text wraps at 5/8 of the screen";
            HWND ok = present::FindByText(box, L"OK");
            RECT b;
            GetWindowRect(ok, &b);
            EXPECT_LE(b.bottom, r.bottom) << "the button is inside the box";
            present::PressKey(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxW(owner, c.text.c_str(), c.caption.c_str(), MB_OK | MB_ICONHAND), IDOK);
    }
}

TEST_F(ScreenOf1280, APathWrapsOntoLinesThatEachFit) {
    std::wstring path = L"/srv/scans/";
    while (path.size() < 300)
        path += L"abcdefghij";
    ModalScripts scripts;
    // Filled in by the script and checked after the call, when the box and its label can no longer
    // be measured.
    int lineHeight = 0, textHeight = 0;
    scripts.Then([&](HWND box) {
        HWND label = present::FindByText(box, path.c_str());
        ASSERT_TRUE(label);
        RECT t;
        GetWindowRect(label, &t);
        textHeight = t.bottom - t.top;
        HDC dc = GetDC(box);
        // The box's own font is selected first, since a fresh DC would report the metrics of its
        // default font. The old font goes back before the DC is released.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        TEXTMETRICW tm;
        GetTextMetricsW(dc, &tm);
        lineHeight = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        present::PressKey(VK_RETURN);
    });
    MessageBoxW(Owner(), path.c_str(), L"Host", MB_OK);
    // Guards the division below and shows that the script got as far as measuring.
    ASSERT_GT(lineHeight, 0);
    // Integer division rounds down, so a label 1.9 lines high would count as one and fail.
    EXPECT_GE(textHeight / lineHeight, 2) << "the long word is broken onto more lines";
}

TEST_F(MessageBoxTest, CentresOnTheWindowThatOwnsIt) {
    HWND owner = Owner();
    MoveWindow(owner, 700, 300, 400, 300, FALSE);
    ModalScripts scripts;
    RECT box{};
    scripts.Then([&](HWND b) {
        GetWindowRect(b, &box);
        present::PressKey(VK_RETURN);
    });
    MessageBoxW(owner, L"Saved.", L"Host", MB_OK);
    // The owner spans 700 to 1100 and 300 to 600, so its centre is (900, 450). Halving may lose a
    // pixel when the box has an odd size.
    EXPECT_LE(std::abs((box.left + box.right) / 2 - 900), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) / 2 - 450), 1);
}

// A box without an owner disables every window while it is up; closing it gives the activation and
// the focus back to the dialog that had them, so the keys reach it again.
TEST_F(MessageBoxTest, AnOwnerlessTaskModalBoxGivesTheActivationBack) {
    const user::DialogItem items[] = {
        {100, L"Edit", L"name", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 10, 10, 100, 14},
        {IDOK, L"Button", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 40, 50, 14},
    };
    HWND dialog = CreateModeless(MakeTemplate(items), Owner());
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    HWND edit = GetDlgItem(dialog, 100);
    // Focus goes to the edit field and not the default button, so the later check proves that this
    // exact control got it back.
    SetFocus(edit);
    ASSERT_EQ(GetActiveWindow(), dialog);
    ModalScripts scripts;
    scripts.Then([](HWND) { present::PressKey(VK_RETURN); });
    EXPECT_EQ(MessageBoxW(nullptr, L"Too many dots per inch.", nullptr, MB_OK | MB_TASKMODAL), IDOK);
    // Lets queued messages run before the activation and focus are read.
    present::RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetFocus(), edit);
    // A modeless dialog does not end with the message box, so the test destroys it.
    DestroyWindow(dialog);
}

// Works on plain numbers without opening a window, so the expected pixels follow from the measures
// given here.
TEST(MessageBoxLayoutTest, TextCentresOnTheIconAndButtonsCentreUnderIt) {
    user::msgbox::Measures m;
    m.base = SIZE{6, 13};
    m.text = SIZE{100, 13};
    m.icon = true;
    m.buttons = 2;
    user::msgbox::Layout l = user::msgbox::LayoutMessageBox(m);
    EXPECT_EQ(l.icon.right - l.icon.left, 32);
    // The sums of top and bottom are twice the centres, so a difference of 1 means half a pixel.
    EXPECT_LE(std::abs((l.text.top + l.text.bottom) - (l.icon.top + l.icon.bottom)), 1);
    EXPECT_GE(l.text.left, l.icon.right);
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_EQ(l.buttons[0].left, l.client.cx - l.buttons[1].right);
    // A horizontal dialog unit is a quarter of the base width: 50 * 6 / 4 = 75.
    EXPECT_EQ(l.buttons[0].right - l.buttons[0].left, 75) << "50 dialog units of a 6-pixel font";
    EXPECT_EQ(l.buttons[0].bottom - l.buttons[0].top, 23);
    // 600 is far wider than the text of 100 and two buttons of 75, so the caption alone decides
    // the client width.
    m.captionWidth = 600;
    EXPECT_EQ(user::msgbox::LayoutMessageBox(m).client.cx, 600) << "the caption is not cut";
}

TEST_F(MessageBoxTest, Screenshot) {
    ModalScripts scripts;
    // The picture is taken inside the script, while the box exists; Enter then closes it.
    scripts.Then([](HWND box) {
        ScreenshotFile file("messagebox.png");
        std::string error;
        EXPECT_TRUE(present::SaveWindowPng(box, file.path(), &error)) << error;
        present::PressKey(VK_RETURN);
    });
    MessageBoxW(Owner(), L"The name of new stamp is exist, please input another one.", L"DODezOzi",
                MB_OKCANCEL | MB_ICONEXCLAMATION);
}

} // namespace
} // namespace dlgtest
