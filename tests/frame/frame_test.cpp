// The module frame's conventions: the resource-handle switch, help requests reaching the application
// with a dialog's context, and dialog texts by key.
#include "frame/dialog_texts.h"
#include "frame/help.h"
#include "frame/resource_switch.h"
#include "platform/present/driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Invented handles that differ from each other: Handle(1) is 0x9010 and Handle(2) is 0x9020. They
// are good for storing and comparing only, never for loading a resource.
HINSTANCE Handle(uintptr_t n) {
    return reinterpret_cast<HINSTANCE>(0x9000 + n * 0x10);
}

TEST(ResourceSwitch, NestedSwitchesRestoreEachPreviousHandle) {
    AfxSetResourceHandle(Handle(1));
    {
        CResourceHandleSwitch scope(Handle(2));
        EXPECT_EQ(AfxGetResourceHandle(), Handle(2));
        {
            CResourceHandleSwitch nested(Handle(3));
            EXPECT_EQ(AfxGetResourceHandle(), Handle(3));
        }
        EXPECT_EQ(AfxGetResourceHandle(), Handle(2));
    }
    EXPECT_EQ(AfxGetResourceHandle(), Handle(1));
    // The current handle outlives the test, so the invented one is cleared before other tests run.
    AfxSetResourceHandle(nullptr);
}

// Keeps help requests in a list and opens no help. Constructing a CWinApp registers it as the
// current application, so an instance must exist before a dialog asks for help.
class CRecordingApp : public CWinApp {
public:
    std::vector<std::pair<DWORD_PTR, UINT>> requests;
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override { requests.emplace_back(dwData, nCmd); }
};

const user::DialogItem kHelpItems[] = {
    {IDOK, L"Button", L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 10, 50, 14},
};

// Sends a help command along the whole path: the message map calls OnHelp, HelpContextOf turns the
// template number into a context, and RequestHelp passes that to the application. The number is
// handed in separately, because a dialog built from a template in memory has no resource number of
// its own.
class CHelpDialog : public CDialog {
public:
    explicit CHelpDialog(UINT nTemplate) : m_nTemplateForHelp(nTemplate) {}

protected:
    afx_msg void OnHelp() { RequestHelp(HelpContextOf(m_nTemplateForHelp)); }
    UINT m_nTemplateForHelp;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpDialog, CDialog)
ON_COMMAND(ID_HELP_COMMAND, OnHelp)
END_MESSAGE_MAP()

TEST(Help, CommandReachesTheApplicationWithTheDialogsContext) {
    CRecordingApp app;
    user::DialogTemplate t;
    t.caption = L"Help";
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    t.cx = 80;
    t.cy = 40;
    t.items = kHelpItems;
    // The stamps dialog and the text stamp editor ask for each other's numbers; the image file
    // dialog's child template has no help and asks nothing.
    for (UINT nTemplate : {1004u, 1002u, 1011u}) {
        CHelpDialog dialog(nTemplate);
        // The same small template serves all three rounds; only the number given to the
        // constructor changes.
        dialog.InitModalIndirect(&t);
        present::ModalScripts scripts;
        // SendMessage returns after the command has been handled, so the request is recorded
        // before EndDialog closes the dialog.
        scripts.Then([](HWND hwnd) {
            ::SendMessageW(hwnd, WM_COMMAND, ID_HELP_COMMAND, 0);
            ::EndDialog(hwnd, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    using Request = std::pair<DWORD_PTR, UINT>;
    // Three dialogs ran but two requests arrived. 0x203EA is 0x20000 + 1002 and came from template
    // 1004; 0x203EC is 0x20000 + 1004 and came from 1002. Template 1011 added nothing.
    EXPECT_EQ(app.requests, (std::vector<Request>{{0x203EA, HELP_CONTEXT}, {0x203EC, HELP_CONTEXT}}));
}

// A host text file of the test's own, found through the loader's override.
class DialogTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case in its own process, side by side: each needs a file of its own.
        path = ::testing::TempDir() + "frame_texts_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
        std::ofstream out(path);
        out << "[DODezOzi]\nIDS_NAME=Name :\nIDS_OK=Accept\nIDS_TITLE=Loaded Caption\n";
        // Closing flushes the text to disk before anything reads the file.
        out.close();
        ::setenv("DOD_TEXTS_FILE", path.c_str(), 1);
        // A plain window with three children is enough to receive texts. They start out as
        // "template", so a control that was skipped differs from one that was set to an empty
        // text.
        dialog.CreateEx(0, nullptr, L"Template Caption", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr);
        for (int id : {10, 11, 12})
            ::CreateWindowExW(0, AfxDefaultWndClass(), L"template", WS_CHILD, 0, 0, 10, 10, dialog.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(),
                              nullptr);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        ::unsetenv("DOD_TEXTS_FILE");
        std::remove(path.c_str());
    }
    CString TextOf(int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    std::string path;
    CWnd dialog;
};

TEST_F(DialogTexts, EachControlGetsItsKeysTextAndTheCaptionComesLast) {
    // Id 99 has no control in the window and stands before id 12 on purpose: an entry without a
    // control must not end the walk through the list.
    const DialogTextKey keys[] = {{10, L"IDS_NAME"}, {11, L"IDS_OK"}, {99, L"IDS_OK"}, {12, L"IDS_MISSING"}};
    SetDialogTexts(&dialog, kTextSection, keys, L"IDS_TITLE");
    EXPECT_EQ(TextOf(10), L"Name :");
    EXPECT_EQ(TextOf(11), L"Accept");
    EXPECT_EQ(TextOf(12), L"") << "a missing key sets what the loader left: an empty text";
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, L"Loaded Caption") << "the loaded caption replaces the template's";
}

// The built-in text is a last resort: "Accept" from the file wins over it, a missing key yields
// it, and without a third argument a missing key yields an empty text.
TEST_F(DialogTexts, MessageTextFallsBackToTheBuiltInOnlyWhenEmpty) {
    EXPECT_EQ(LoadMessageText(kTextSection, L"IDS_OK", L"Built in"), L"Accept");
    EXPECT_EQ(LoadMessageText(kTextSection, L"IDS_MISSING", L"Built in"), L"Built in");
    EXPECT_EQ(LoadMessageText(kTextSection, L"IDS_MISSING"), L"");
}

} // namespace
