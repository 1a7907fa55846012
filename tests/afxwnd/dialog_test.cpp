// CDialog driven as a user would: data exchange in both directions, a bad integer answered through
// the message box, nested modal dialogs, and templates found through the resource chain.
#include "platform/present/driver.h"
#include "tests/afxwnd/fixture.h"

#include <string>

namespace {

using afxtest::AfxWndTest;

constexpr int kNameEdit = 100, kCountEdit = 101, kCheck = 102, kNested = 103;

// The order sets the tab order, so kNameEdit is the first tab stop, which the extension module
// test relies on. IDOK is the default button that Enter presses, and Escape acts as IDCANCEL.
const user::DialogItem kItems[] = {
    {kNameEdit, L"Edit", L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 10, 10, 100, 12},
    {kCountEdit, L"Edit", L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 10, 26, 100, 12},
    {kCheck, L"Button", L"Check", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 10, 42, 100, 10},
    {kNested, L"Button", L"Nested", WS_VISIBLE | WS_TABSTOP, 0, 10, 56, 50, 14},
    {IDOK, L"Button", L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 70, 76, 50, 14},
    {IDCANCEL, L"Button", L"Cancel", WS_VISIBLE | WS_TABSTOP, 0, 126, 76, 50, 14},
};

// DS_SETFONT is the style that makes a dialog use the typeface and point size given below it.
user::DialogTemplate MakeTemplate(const wchar_t* caption) {
    user::DialogTemplate t;
    t.caption = caption;
    t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 190;
    t.cy = 96;
    t.fontFace = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = kItems;
    return t;
}

// Both templates share the same controls and differ only in caption. They are built during static
// initialisation, in order, after kItems above.
const user::DialogTemplate kOuterTemplate = MakeTemplate(L"Outer");
const user::DialogTemplate kInnerTemplate = MakeTemplate(L"Inner");

// The initial values "abc", 42 and 1 are what the tests expect to find in the controls after the
// first exchange. Each test gives its dialog no other values, so a change here has to be made
// there too.
class CExchangeDlg : public CDialog {
public:
    CString m_strName = L"abc";
    int m_nCount = 42;
    int m_bCheck = 1;
    INT_PTR m_nNestedResult = 0;
    CString m_strNested;

protected:
    // One function serves both directions; pDX says whether members go to the controls or come
    // back. The DDV line has to follow the DDX line of its own control, because it applies to the
    // control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kNameEdit, m_strName);
        DDV_MaxChars(pDX, m_strName, 8);
        DDX_Text(pDX, kCountEdit, m_nCount);
        DDX_Check(pDX, kCheck, m_bCheck);
    }
    // The handler does not return until the inner dialog is closed, since DoModal runs its own
    // message loop. Passing this makes the outer dialog the owner, which is then disabled
    // meanwhile.
    afx_msg void OnNested() {
        CExchangeDlg inner;
        inner.InitModalIndirect(&kInnerTemplate, this);
        m_nNestedResult = inner.DoModal();
        // The text is copied out here because inner is destroyed when the handler returns.
        m_strNested = inner.m_strName;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CExchangeDlg, CDialog)
ON_BN_CLICKED(kNested, OnNested)
END_MESSAGE_MAP()

CString TextOf(HWND dialog, int id) {
    CString text;
    CWnd::FromHandle(::GetDlgItem(dialog, id))->GetWindowText(text);
    return text;
}

void ClickItem(HWND dialog, int id) {
    HWND item = ::GetDlgItem(dialog, id);
    // The click goes through simulated mouse input at the middle of the control, so the dialog
    // receives its command the way a user would cause it.
    present::Click(item, present::ClientCenter(item));
}

// The fixture supplies a plain window as owner, so the tests can watch it being disabled and
// enabled. It is destroyed before the base fixture is taken down.
class Dialog : public AfxWndTest {
protected:
    void SetUp() override {
        AfxWndTest::SetUp();
        owner = PlainTopLevel(L"Owner");
    }
    void TearDown() override {
        ::DestroyWindow(owner);
        AfxWndTest::TearDown();
    }
    HWND owner = nullptr;
};

TEST_F(Dialog, MembersReachTheControlsAndTypedTextComesBackOnEnter) {
    CExchangeDlg dlg;
    dlg.InitModalIndirect(&kOuterTemplate, CWnd::FromHandle(owner));
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        // The step runs after OnInitDialog, so the members have already been written to the
        // controls.
        EXPECT_EQ(TextOf(dialog, kNameEdit), L"abc");
        EXPECT_EQ(TextOf(dialog, kCountEdit), L"42");
        EXPECT_EQ(::SendDlgItemMessageW(dialog, kCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(::SendDlgItemMessageW(dialog, kNameEdit, EM_GETLIMITTEXT, 0, 0), 8)
            << "DDV_MaxChars limits the edit";
        ::SetDlgItemTextW(dialog, kNameEdit, L"xyz");
        ::SetDlgItemTextW(dialog, kCountEdit, L" -17 ");
        // The box starts checked because m_bCheck is 1, so a single click clears it.
        ClickItem(dialog, kCheck);
        ::SetFocus(::GetDlgItem(dialog, kNameEdit));
        // Enter in an edit control presses the default button, and OK reads the controls back into
        // the members before it closes the dialog.
        present::PressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, L"xyz");
    // The blanks around " -17 " are skipped and the sign is kept.
    EXPECT_EQ(dlg.m_nCount, -17);
    EXPECT_EQ(dlg.m_bCheck, BST_UNCHECKED);
    // The C++ object outlives its window and is detached from it once DoModal returns.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(scripts.Unscripted().empty());
}

TEST_F(Dialog, BadIntegerShowsTheFrameworksMessageAndFocusesTheControl) {
    // The texts fail for different reasons: a letter after digits, no digits at all, a doubled
    // sign, and a number above the int maximum of 2147483647.
    struct Case {
        const wchar_t* typed;
    } cases[] = {{L"12a"}, {L""}, {L"--3"}, {L"99999999999"}};
    for (const Case& c : cases) {
        CExchangeDlg dlg;
        dlg.InitModalIndirect(&kOuterTemplate, CWnd::FromHandle(owner));
        bool messageSeen = false;
        present::ModalScripts scripts;
        // The steps are used in the order the modal windows open: the first gets the dialog, the
        // second the message box raised by the failed exchange.
        scripts
            .Then([&](HWND dialog) {
                ::SetDlgItemTextW(dialog, kCountEdit, c.typed);
                // This call returns only after the second step has closed the message box, so the
                // checks below see the state after the failure.
                ClickItem(dialog, IDOK);
                EXPECT_TRUE(::IsWindow(dialog)) << "a failed exchange keeps the dialog open";
                EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, kCountEdit));
                EXPECT_EQ(dlg.m_nCount, 42) << "a failed exchange does not store the bad value";
                ::SetDlgItemTextW(dialog, kCountEdit, L"5");
                // With "5" in place the second attempt succeeds, which closes the dialog and makes
                // DoModal return IDOK.
                ClickItem(dialog, IDOK);
            })
            .Then([&](HWND box) {
                messageSeen = present::FindByText(box, L"Please enter an integer.") != nullptr;
                present::PressKey(VK_RETURN);
            });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(messageSeen) << "for a text of " << std::wstring(c.typed).size() << " characters";
        EXPECT_EQ(dlg.m_nCount, 5);
        EXPECT_TRUE(scripts.Unscripted().empty());
    }
}

TEST_F(Dialog, ModalDialogOpensASecondOneWhichDisablesIt) {
    CExchangeDlg outer;
    outer.InitModalIndirect(&kOuterTemplate, CWnd::FromHandle(owner));
    bool outerDisabledWhileInner = false, ownerDisabled = false, outerEnabledAfter = false;
    present::ModalScripts scripts;
    scripts
        .Then([&](HWND dialog) {
            // The owner is disabled for as long as the outer dialog is modal, and its state can be
            // seen only from inside the step.
            ownerDisabled = !::IsWindowEnabled(owner);
            // The whole inner dialog runs inside this click, second step included. The next line
            // therefore sees the outer dialog after the inner one has gone.
            ClickItem(dialog, kNested);
            outerEnabledAfter = ::IsWindowEnabled(dialog) != FALSE;
            present::PressKey(VK_ESCAPE);
        })
        .Then([&](HWND inner) {
            // The owner of the inner window is the outer dialog, since OnNested passed itself as
            // parent.
            outerDisabledWhileInner = !::IsWindowEnabled(::GetWindow(inner, GW_OWNER));
            ::SetDlgItemTextW(inner, kNameEdit, L"inner");
            ClickItem(inner, IDOK);
        });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(outerDisabledWhileInner);
    EXPECT_TRUE(outerEnabledAfter);
    EXPECT_EQ(outer.m_nNestedResult, IDOK);
    EXPECT_EQ(outer.m_strNested, L"inner");
    EXPECT_EQ(outer.m_strName, L"abc") << "Escape cancels without exchanging";
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST_F(Dialog, TemplateIsFoundInAnExtensionModuleOfTheChain) {
    // An invented handle that keys the registered resources; no such module is loaded.
    HINSTANCE extension = reinterpret_cast<HINSTANCE>(0x7a00);
    // The resource data is the template object itself, so kOuterTemplate has to outlive the
    // registration, which it does as a namespace constant.
    const DodResourceEntry entries[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(501), &kOuterTemplate, sizeof(kOuterTemplate)}};
    kernel::AddModuleResources(extension, entries, 1);
    {
        // The link object's lifetime decides whether the module is searched, so the inner block
        // limits it to the first dialog.
        CDynLinkLibrary link(extension, extension);
        CDialog dlg(501, CWnd::FromHandle(owner));
        HWND firstTabStop = nullptr, focus = nullptr;
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            // The handles are stored as plain values for comparison after the dialog is gone; the
            // windows themselves no longer exist by then.
            firstTabStop = ::GetDlgItem(dialog, kNameEdit);
            focus = ::GetFocus();
            ::SendMessageW(dialog, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "the close box cancels";
        EXPECT_EQ(focus, firstTabStop) << "OnInitDialog returning TRUE focuses the first tab stop";
    }
    // The resources are still registered at this point, so the failure comes from the link object
    // alone being gone.
    CDialog missing(501, CWnd::FromHandle(owner));
    EXPECT_EQ(missing.DoModal(), -1) << "without the link object the template is not found";
    kernel::RemoveModuleResources(extension);
}

TEST_F(Dialog, ModelessDialogExchangesAtCreationAndLetsGoWhenDestroyed) {
    CExchangeDlg dlg;
    // CreateIndirect returns as soon as the window exists, without a modal loop, so the test
    // itself acts on the dialog from here on.
    ASSERT_TRUE(dlg.CreateIndirect(&kOuterTemplate, CWnd::FromHandle(owner)));
    // The handle is saved because m_hWnd is cleared on destruction and the last check still needs
    // the old value.
    HWND hwnd = dlg.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &dlg);
    EXPECT_EQ(TextOf(hwnd, kCountEdit), L"42") << "OnInitDialog ran the first exchange";
    ::SetDlgItemTextW(hwnd, kCountEdit, L"x");
    size_t modalRuns = 0;
    present::ModalScripts scripts;
    // The dialog is modeless, so the only modal window this step can meet is the message box
    // raised by UpdateData below.
    scripts.Then([&](HWND box) {
        ++modalRuns;
        EXPECT_NE(present::FindByText(box, L"Please enter an integer."), nullptr);
        present::PressKey(VK_RETURN);
    });
    // The text "x" is no integer, so the exchange shows its message, waits for the box to close
    // and returns FALSE.
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(modalRuns, 1u);
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // The handle has left the permanent map too, so a later lookup cannot reach the dialog object
    // through it.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

} // namespace
