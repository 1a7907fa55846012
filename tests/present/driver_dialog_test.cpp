// The driver against the real dialog manager: a modal dialog that opens a nested one, both driven by
// clicks on their buttons from modal scripts.
#include "platform/present/driver.h"
#include "platform/user/testing.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

namespace {

// Must differ from IDOK and IDCANCEL, because the shared dialog procedure tells the buttons apart
// by id alone.
constexpr int kNestedButton = 100;

const user::DialogItem kInnerItems[] = {
    {IDOK, L"Button", L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 40, 50, 14},
};
const user::DialogTemplate kInner{user::kDialogTemplateSignature,
                                  L"Inner",
                                  WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                  0,
                                  20,
                                  20,
                                  120,
                                  70,
                                  nullptr,
                                  0,
                                  0,
                                  false,
                                  kInnerItems};

// The ampersand marks the mnemonic. The scripts look the button up as "Nested..." without it.
const user::DialogItem kOuterItems[] = {
    {kNestedButton, L"Button", L"&Nested...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 10, 10, 60, 14},
    {IDOK, L"Button", L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 40, 60, 14},
};
const user::DialogTemplate kOuter{user::kDialogTemplateSignature,
                                  L"Outer",
                                  WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                  0,
                                  10,
                                  10,
                                  160,
                                  80,
                                  nullptr,
                                  0,
                                  0,
                                  false,
                                  kOuterItems};

// Carries the inner dialog's result out of the dialog procedure to the test, which resets it
// before use.
INT_PTR g_innerResult = 0;

// Serves both dialogs. TRUE for WM_INITDIALOG lets the dialog manager set the initial focus, and
// FALSE for other messages leaves them to its default handling. IDCANCEL is accepted although
// neither template has such a button, because closing a dialog arrives as that command.
INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg != WM_COMMAND)
        return FALSE;
    // This call returns only after the inner dialog has ended, so the outer dialog's click is
    // still being handled while the inner one runs.
    if (LOWORD(wParam) == kNestedButton)
        g_innerResult = DialogBoxIndirectParamW(nullptr, &kInner, dialog, DialogProc, 0);
    else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        EndDialog(dialog, LOWORD(wParam));
    return TRUE;
}

// A failed ASSERT returns from this helper only: the click is skipped, but the calling script goes
// on.
void ClickButton(HWND dialog, const wchar_t* text) {
    HWND button = present::FindByText(dialog, text);
    ASSERT_NE(button, nullptr) << "no button " << testing::PrintToString(std::wstring(text));
    present::Click(button, present::ClientCenter(button));
}

TEST(DriverWithDialogs, ScriptsDriveANestedModalDialogAndEverythingIsGivenBack) {
    // Read before any dialog exists, as the baseline for the leak check at the end.
    present::Counters before = present::ReadCounters();
    g_innerResult = 0;
    std::vector<std::wstring> seen;
    {
        // The block ends the life of the scripts before the counters are compared.
        present::ModalScripts scripts;
        scripts
            .Then([&](HWND outer) {
                seen.push_back(L"outer");
                ClickButton(outer, L"Nested..."); // runs the inner dialog's whole modal loop
                // Reached after the inner dialog has closed, so its owner must be enabled again by
                // now.
                seen.push_back(IsWindowEnabled(outer) ? L"outer enabled" : L"outer disabled");
                ClickButton(outer, L"OK");
            })
            .Then([&](HWND inner) {
                seen.push_back(L"inner");
                // While a modal dialog runs, its owner must not take input. The owner here is the
                // outer dialog, passed as parent by the dialog procedure.
                seen.push_back(IsWindowEnabled(GetWindow(inner, GW_OWNER)) ? L"owner enabled"
                                                                           : L"owner disabled");
                ClickButton(inner, L"OK");
            });
        // Blocks until the outer script has clicked OK. Starting each modal loop takes the next
        // script, so the first one gets the outer dialog and the second the inner.
        INT_PTR result = DialogBoxIndirectParamW(nullptr, &kOuter, nullptr, DialogProc, 0);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(scripts.Pending(), 0u);
        EXPECT_TRUE(scripts.Unscripted().empty());
    }
    EXPECT_EQ(g_innerResult, IDOK);
    // "inner" and "owner disabled" fall between the two outer entries because the whole inner
    // dialog runs inside the outer script's first click.
    std::vector<std::wstring> expected = {L"outer", L"inner", L"owner disabled", L"outer enabled"};
    EXPECT_EQ(seen, expected);
    // Lets work still queued by the closing dialogs finish before the handles are counted.
    present::RunUntilIdle();
    EXPECT_EQ(present::ReadCounters(), before) << user::DescribeOpenWindows();
}

TEST(DriverWithDialogs, AnUnscriptedDialogIsCancelledInsteadOfHanging) {
    present::ModalScripts scripts;
    // No script was added, so the driver itself must end this loop; without that the call would
    // not return and the test would hang.
    INT_PTR result = DialogBoxIndirectParamW(nullptr, &kInner, nullptr, DialogProc, 0);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(scripts.Unscripted(), std::vector<std::wstring>{L"Inner"});
}

} // namespace
