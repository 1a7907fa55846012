// Modal dialogs driven by the modal hook: nesting, the owner's state, results and the ways to close.
#include "tests/dialogs/dialog_fixture.h"

#include "platform/kernel/modules/modules.h"
#include "platform/user/controls.h"

namespace dlgtest {
namespace {

using present::ModalScripts;

// Runs modal dialogs to their end and checks the result, the enabled state of the owner and the
// active window. RunModal blocks, so each test first queues its scripts in ModalScripts; every
// modal loop that starts takes the next script, which acts as the user from inside that loop. A
// handler may itself call RunModal, which nests a second loop and uses up the second script.
// Pending and Unscripted show afterwards whether the number of loops matched the number of
// scripts. Two tests start from registered module resources instead of a template in memory.
constexpr int kOpenInner = 100;

// OK is the default button, so Enter gives IDOK, and the Cancel button lets Escape give IDCANCEL.
const user::DialogItem kInnerItems[] = {
    {IDOK, kTestButton, L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 70, 50, 14},
    {IDCANCEL, kTestButton, L"Cancel", WS_VISIBLE | WS_TABSTOP, 0, 70, 70, 50, 14},
};
// The first button carries kOpenInner; handlers that know it answer its command by running the
// inner dialog.
const user::DialogItem kOuterItems[] = {
    {kOpenInner, kTestButton, L"&Open", WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 50, 14},
    {IDCANCEL, kTestButton, L"Cancel", WS_VISIBLE | WS_TABSTOP, 0, 70, 10, 50, 14},
};

class ModalTest : public DialogTest {};

// A plain dialog procedure for the test that calls DialogBoxParamW directly. EndDialog returns
// TRUE, which also reports the command as handled. TRUE for WM_INITDIALOG asks for the focus on
// the first tab stop.
INT_PTR CALLBACK EndOnCommand(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND)
        return EndDialog(dialog, LOWORD(wParam));
    return msg == WM_INITDIALOG;
}

// The number travels outwards: Enter in the inner dialog gives IDOK, its handler ends it with 42,
// the outer handler receives 42 and ends its own dialog with 42 + 1 = 43. Different numbers at
// each level show that neither result is taken for the other.
TEST_F(ModalTest, NestedDialogsDisableTheirOwnersAndPassResultsThrough) {
    HWND owner = Owner();
    user::DialogTemplate inner =
        MakeTemplate(kInnerItems, 150, 90, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, L"Inner");
    user::DialogTemplate outer = MakeTemplate(kOuterItems);
    INT_PTR innerResult = 0;
    HWND outerDialog = nullptr;
    Handler outerHandler = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        // Everything but the Open button is left to the default treatment.
        if (msg != WM_COMMAND || LOWORD(wParam) != kOpenInner)
            return 0;
        // Blocks inside the outer dialog's WM_COMMAND until the inner dialog has closed. The click
        // in the first script thus starts the second loop, which runs the second script.
        innerResult = RunModal(inner, hwnd, [](HWND d, UINT m, WPARAM w, LPARAM) -> INT_PTR {
            if (m == WM_COMMAND && LOWORD(w) == IDOK)
                return EndDialog(d, 42);
            return 0;
        });
        EndDialog(hwnd, innerResult + 1);
        return TRUE;
    };
    ModalScripts scripts;
    scripts
        .Then([&](HWND dialog) {
            // Kept for the second script, which compares the inner dialog's owner with it, and for
            // the check after the run that the window is gone.
            outerDialog = dialog;
            EXPECT_FALSE(IsWindowEnabled(owner));
            EXPECT_TRUE(IsWindowVisible(dialog));
            EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
            present::Click(GetDlgItem(dialog, kOpenInner), POINT{5, 5});
        })
        .Then([&](HWND dialog) {
            // With two dialogs open, both windows below the inner one are disabled: the outer
            // dialog by the inner loop, the owner still by the outer loop.
            EXPECT_FALSE(IsWindowEnabled(owner));
            EXPECT_FALSE(IsWindowEnabled(outerDialog));
            EXPECT_EQ(GetWindow(dialog, GW_OWNER), outerDialog);
            EXPECT_EQ(GetActiveWindow(), dialog);
            present::PressKey(VK_RETURN);
        });

    EXPECT_EQ(RunModal(outer, owner, outerHandler), 43);
    EXPECT_EQ(innerResult, 42);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Activation has to return to the owner, which works only if the owner is enabled again before
    // the dialog disappears, since a disabled window is passed over.
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_FALSE(IsWindow(outerDialog));
    // Both scripts ran and no further modal loop started.
    EXPECT_EQ(scripts.Pending(), 0u);
    EXPECT_TRUE(scripts.Unscripted().empty());
}

// A modal dialog enables its owner again only if it was the one that disabled it. Here the owner
// was disabled beforehand, so that state has to outlast the dialog.
TEST_F(ModalTest, OwnerThatWasDisabledStaysDisabled) {
    HWND owner = Owner();
    EnableWindow(owner, FALSE);
    ModalScripts scripts;
    scripts.Then([](HWND) { present::PressKey(VK_ESCAPE); });
    user::DialogTemplate t = MakeTemplate(kInnerItems);
    EXPECT_EQ(RunModal(t, owner), IDCANCEL);
    EXPECT_FALSE(IsWindowEnabled(owner));
}

// A child window cannot own another window. The dialog is given the child as its parent, but must
// take the child's top-level window as owner and disable that one.
TEST_F(ModalTest, ChildParentMakesItsTopLevelWindowTheOwner) {
    HWND owner = Owner();
    HWND child = CreateWindowExW(0, kTestButton, L"c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, owner, nullptr,
                                 nullptr, nullptr);
    ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
        EXPECT_FALSE(IsWindowEnabled(owner));
        EndDialog(dialog, 7);
    });
    user::DialogTemplate t = MakeTemplate(kInnerItems);
    EXPECT_EQ(RunModal(t, child), 7);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(child);
}

// The template carries WS_VISIBLE, so the dialog would normally be shown right after
// WM_INITDIALOG. Ending it inside that message must prevent both the showing and the loop, yet
// still hand 11 back as the result and leave the owner enabled.
TEST_F(ModalTest, EndDialogDuringInitialisationNeverShowsTheDialog) {
    user::DialogTemplate t =
        MakeTemplate(kInnerItems, 150, 90, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT);
    ModalScripts scripts; // no script: the loop must not start
    bool shown = false;
    INT_PTR result = RunModal(t, Owner(), [&](HWND d, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        if (msg == WM_INITDIALOG)
            EndDialog(d, 11);
        if (msg == WM_SHOWWINDOW)
            shown = true;
        return 0;
    });
    EXPECT_EQ(result, 11);
    EXPECT_FALSE(shown);
    // A loop that had started would have found no script and been listed here.
    EXPECT_TRUE(scripts.Unscripted().empty());
    EXPECT_TRUE(IsWindowEnabled(Owner()));
}

// Each way of closing reaches the dialog procedure as one command.
struct CloseCase {
    const char* name;
    // Runs inside the modal loop with the dialog's handle and performs one user action.
    std::function<void(HWND)> act;
    // The identifier that RunModal should return, as the default treatment ends the dialog with
    // the command it receives.
    INT_PTR expected;
};
// Failure messages and test listings name the case instead of dumping its bytes.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseTest : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

// The focus starts in the edit, so Enter there must fall back on the default button 5. Button 6 is
// neither default nor cancel, and so shows whether a case really changed the target.
const user::DialogItem kCloseItems[] = {
    {10, kTestEdit, L"", WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 100, 12},
    {5, kTestButton, L"Default", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 70, 50, 14},
    {IDCANCEL, kTestButton, L"Cancel", WS_VISIBLE | WS_TABSTOP, 0, 70, 70, 50, 14},
    {6, kTestButton, L"Other", WS_VISIBLE | WS_TABSTOP, 0, 130, 70, 50, 14},
};

TEST_P(CloseTest, EndsWithTheExpectedCommand) {
    user::DialogTemplate t = MakeTemplate(kCloseItems);
    ModalScripts scripts;
    // The action is the whole script. If it did not close the dialog, the loop would go on.
    scripts.Then(GetParam().act);
    EXPECT_EQ(RunModal(t, Owner()), GetParam().expected);
    EXPECT_TRUE(scripts.Unscripted().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CloseTest,
    ::testing::Values(
        CloseCase{"EnterPressesTheTemplateDefault", [](HWND) { present::PressKey(VK_RETURN); }, 5},
        CloseCase{"EnterPressesTheFocusedPushButton",
                  [](HWND d) {
                      // TRUE in lParam says that wParam is a window handle. Unlike SetFocus, this
                      // message lets the dialog manager move the default button along with the
                      // focus, so Enter presses 6 and not 5.
                      SendMessageW(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, 6)), TRUE);
                      present::PressKey(VK_RETURN);
                  },
                  6},
        CloseCase{"EnterPressesTheDefaultSetByMessage",
                  [](HWND d) {
                      // The focus stays in the edit; only the stored default identifier changes
                      // from 5 to 6.
                      SendMessageW(d, DM_SETDEFID, 6, 0);
                      present::PressKey(VK_RETURN);
                  },
                  6},
        CloseCase{"EscapeCancels", [](HWND) { present::PressKey(VK_ESCAPE); }, IDCANCEL},
        CloseCase{"CloseBoxCancels", [](HWND d) { present::Click(d, CloseBoxPoint(d)); }, IDCANCEL},
        CloseCase{"WmCloseCancels", [](HWND d) { SendMessageW(d, WM_CLOSE, 0, 0); }, IDCANCEL},
        CloseCase{"ClickingAButtonEndsWithItsId",
                  [](HWND d) {
                      // The point is relative to the button and lies just inside its top left
                      // corner.
                      present::Click(GetDlgItem(d, 6), POINT{3, 3});
                  },
                  6}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape and WM_CLOSE both stand for the Cancel button, so a disabled Cancel blocks them both. The
// result 99 proves that the script's own EndDialog closed the dialog, not a late IDCANCEL.
TEST_F(ModalTest, CloseIsRefusedWhileCancelIsDisabled) {
    user::DialogTemplate t = MakeTemplate(kCloseItems);
    ModalScripts scripts;
    scripts.Then([](HWND d) {
        EnableWindow(GetDlgItem(d, IDCANCEL), FALSE);
        SendMessageW(d, WM_CLOSE, 0, 0);
        present::PressKey(VK_ESCAPE);
        // The cancel command may be posted and not sent, so the queue is emptied before the dialog
        // is found to be still open.
        present::RunUntilIdle();
        EXPECT_TRUE(IsWindowVisible(d));
        EndDialog(d, 99);
    });
    EXPECT_EQ(RunModal(t, Owner()), 99);
}

// A disabled window takes no input: the window manager's close request (the presenter posts the close
// command) and a click on the close box of a modal dialog's owner leave everything open and bring the
// dialog forward, the inner one of two.
TEST_F(ModalTest, ClosingTheDisabledOwnerFromOutsideBringsTheDialogForward) {
    // The nested case opens the inner dialog from the outer one before the owner is asked to
    // close.
    struct Case {
        const char* story;
        bool nested;
        std::function<void(HWND owner)> close;
    } cases[] = {
        {"the close command, as the presenter posts it", false,
         [](HWND owner) { PostMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"a click on the owner's close box", false,
         [](HWND owner) { present::Click(owner, CloseBoxPoint(owner)); }},
        {"the close command while a dialog opened from the dialog is up", true,
         [](HWND owner) { PostMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    user::DialogTemplate inner =
        MakeTemplate(kInnerItems, 150, 90, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, L"Inner");
    user::DialogTemplate outer = MakeTemplate(kOuterItems);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        HWND owner = Owner();
        HWND outerDialog = nullptr, front = nullptr;
        bool survived = false;
        // Shared by both depths; dialog is the innermost one. It records its findings before
        // EndDialog, because closing the dialog changes the active window. outerDialog must be set
        // before the call.
        auto closeFromOutside = [&](HWND dialog) {
            SetActiveWindow(owner); // the window manager activated the owner's frame first
            c.close(owner);
            present::RunUntilIdle();
            survived = IsWindow(owner) && IsWindowVisible(dialog) && IsWindow(outerDialog);
            front = GetActiveWindow();
            EndDialog(dialog, 7);
        };
        Handler outerHandler = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
            if (msg != WM_COMMAND || LOWORD(wParam) != kOpenInner)
                return 0;
            // Adds 1 to the inner result, so the nested case returns 7 + 1 = 8 and the simple one
            // 7.
            EndDialog(hwnd, RunModal(inner, hwnd) + 1);
            return TRUE;
        };
        ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            outerDialog = dialog;
            // In the nested case the first script only opens the inner dialog; the second script,
            // running in the inner loop, does the closing.
            if (c.nested)
                present::Click(GetDlgItem(dialog, kOpenInner), POINT{5, 5});
            else
                closeFromOutside(dialog);
        });
        HWND innerDialog = nullptr;
        // Queued only when a second loop will start, since otherwise nothing would use it up.
        if (c.nested)
            scripts.Then([&](HWND dialog) {
                innerDialog = dialog;
                closeFromOutside(dialog);
            });
        EXPECT_EQ(RunModal(outer, owner, outerHandler), c.nested ? 8 : 7);
        EXPECT_TRUE(survived) << "the owner and its dialogs stay";
        EXPECT_EQ(front, c.nested ? innerDialog : outerDialog) << "the innermost dialog comes to the front";
        EXPECT_TRUE(IsWindow(owner));
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(ModalTest, MissingTemplateAndForgedResourceFail) {
    // As long as a real template, so the size of the resource alone cannot give it away; the
    // content has to be checked.
    static const char notATemplate[sizeof(user::DialogTemplate)] = "not a template";
    static const DodResourceEntry entries[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(77), notATemplate, sizeof notATemplate},
    };
    HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7000);
    // Resources are found through the module handle, so a cast number is enough here. The entry
    // has to be removed again at the end, as the registration is not tied to the fixture.
    kernel::AddModuleResources(module, entries, std::size(entries));
    // Resource 77 exists but is no template, and 78 was not registered. DialogBoxParamW reports
    // both with -1, while CreateDialogParamW reports failure with a null handle. The owner must
    // not be left disabled by the failed calls.
    EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(77), Owner(), nullptr, 0), -1);
    EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(78), Owner(), nullptr, 0), -1);
    EXPECT_EQ(CreateDialogParamW(module, MAKEINTRESOURCEW(77), Owner(), nullptr, 0), nullptr);
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    kernel::RemoveModuleResources(module);
}

TEST_F(ModalTest, TemplateFromModuleResourcesRunsModally) {
    // Static, because the resource entry below holds the address of the template and its size, not
    // a copy.
    static const user::DialogTemplate t = MakeTemplate(kInnerItems, 150, 90);
    static const DodResourceEntry entries[] = {{RT_DIALOG, MAKEINTRESOURCEW(1004), &t, sizeof t}};
    HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7100);
    kernel::AddModuleResources(module, entries, std::size(entries));
    ModalScripts scripts;
    scripts.Then([](HWND d) {
        wchar_t caption[64] = {};
        GetWindowTextW(d, caption, 64);
        EXPECT_STREQ(caption, L"Test dialog");
        present::PressKey(VK_RETURN);
    });
    // Goes through the public function instead of RunModal, hence the separate procedure that
    // turns the default button's command into the result IDOK.
    EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(1004), Owner(), EndOnCommand, 0), IDOK);
    kernel::RemoveModuleResources(module);
}

} // namespace
} // namespace dlgtest
