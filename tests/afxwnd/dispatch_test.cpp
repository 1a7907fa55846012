// Message-map dispatch: derived maps before base maps, command ranges, notifications with their
// NMHDR and result, reflection to the sending control, and unhandled messages to the default.
#include "platform/afx/afxplatform.h"
#include "tests/afxwnd/fixture.h"

#include <string>
#include <vector>

namespace {

using afxtest::AfxWndTest;
using afxtest::OriginalProc;

// Lower level of the two-level map under test. Its handlers append a line to the log and do not
// call on to CWnd, so the log shows which map entry was chosen.
class CBaseWnd : public CWnd {
public:
    // Tests compare the whole vector, so an extra, missing or reordered call fails them as well as
    // a wrong one.
    std::vector<std::string> log;

protected:
    afx_msg void OnSize(UINT, int cx, int cy) {
        log.push_back("base size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    afx_msg void OnTimer(UINT_PTR id) { log.push_back("base timer " + std::to_string(id)); }
    afx_msg void OnCommandRange(UINT id) { log.push_back("base range " + std::to_string(id)); }
    // Returning the sum lets one number prove that both parameters arrived and that the result
    // travelled back: 20 and 22 give 42.
    afx_msg LRESULT OnCustom(WPARAM w, LPARAM l) {
        log.push_back("base custom");
        return static_cast<LRESULT>(w + l);
    }
    DECLARE_MESSAGE_MAP()
};

// The range 100 to 109 deliberately covers 105, which the derived map claims with a single entry,
// so the two levels compete for that one id.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_SIZE()
ON_WM_TIMER()
ON_COMMAND_RANGE(100, 109, OnCommandRange)
ON_MESSAGE(WM_USER + 5, OnCustom)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // Holds the address the handler was given, not a copy. It points into the sender's structure,
    // so tests only compare it and never read through it.
    const NMHDR* seenHeader = nullptr;
    // Must be set before CreateEx, because WM_CREATE is sent while that call is still running.
    bool failCreate = false;

protected:
    // A result of -1 from WM_CREATE makes window creation fail. The log line is written first, so
    // a refused creation still shows that the handler ran.
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        log.push_back("create");
        return failCreate ? -1 : CBaseWnd::OnCreate(cs);
    }
    // Does not call the base handler, so a "base size" line in the log could only come from the
    // dispatcher running both entries. The type is logged too, which tells the two apart.
    afx_msg void OnSize(UINT type, int cx, int cy) {
        log.push_back("derived size " + std::to_string(type) + " " + std::to_string(cx) + "x" +
                      std::to_string(cy));
    }
    afx_msg void OnCommand105() { log.push_back("derived 105"); }
    afx_msg void OnButton() { log.push_back("button 200"); }
    // The 7 differs from the 0 that an unanswered notification yields, so the sender can tell that
    // this handler set the result.
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result) {
        seenHeader = header;
        log.push_back("item changed");
        *result = 7;
    }
    // Serves both NM_CLICK and NM_DBLCLK for id 300. The log text is the same for both, so a test
    // tells them apart by how many lines appear.
    afx_msg void OnParentClick(NMHDR*, LRESULT*) { log.push_back("parent click"); }
    // The suffix is added only when both pointers are non-null, which checks that the raw DC and
    // window handles were turned into objects. The brush is a stock object, so nobody has to
    // delete it.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        log.push_back("ctlcolor " + std::to_string(nCtlColor) + (pWnd && pDC ? " with both" : ""));
        return static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    }
    DECLARE_MESSAGE_MAP()
};

// NM_CLICK has an entry here although the child reflects that code. Without it, an empty parent
// log would not prove that the child came first.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_COMMAND(105, OnCommand105)
ON_BN_CLICKED(200, OnButton)
ON_NOTIFY(LVN_ITEMCHANGED, 300, OnItemChanged)
ON_NOTIFY(NM_CLICK, 300, OnParentClick)
ON_NOTIFY(NM_DBLCLK, 300, OnParentClick)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A control that answers some of its own notifications before its parent sees them.
class CReflectingChild : public CWnd {
public:
    std::vector<std::string> log;

protected:
    // Sets a result of its own, 3, so that the value returned by SendMessage names the child as
    // the one that answered.
    afx_msg void OnClickReflect(NMHDR*, LRESULT* result) {
        log.push_back("child click");
        *result = 3;
    }
    afx_msg void OnChangeReflect() { log.push_back("child change"); }
    DECLARE_MESSAGE_MAP()
};

// Reflect entries carry no control id: the control is handling its own notifications, whatever id
// its parent gave it. NM_DBLCLK is left out on purpose so that one code passes through to the
// parent.
BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
ON_NOTIFY_REFLECT(NM_CLICK, OnClickReflect)
ON_CONTROL_REFLECT(EN_CHANGE, OnChangeReflect)
END_MESSAGE_MAP()

class Dispatch : public AfxWndTest {
protected:
    // The base SetUp comes first so that its counts are taken before these windows exist. The
    // child gets id 300, the id in the parent's ON_NOTIFY entries. Creating the parent logs
    // "create" at least, hence the clear at the end.
    void SetUp() override {
        AfxWndTest::SetUp();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Derived", WS_OVERLAPPED | WS_VISIBLE, 10, 10, 200, 150,
                                 nullptr, nullptr));
        ASSERT_TRUE(child.Create(nullptr, L"child", WS_VISIBLE, CRect(5, 5, 50, 30), &wnd, 300));
        wnd.log.clear();
    }
    // Reverse order of SetUp. The base TearDown compares live counts, so both windows must be gone
    // before it runs.
    void TearDown() override {
        child.DestroyWindow();
        wnd.DestroyWindow();
        AfxWndTest::TearDown();
    }
    CDerivedWnd wnd;
    CReflectingChild child;
};

// Each row sends one message and states the complete log it must leave. For WM_COMMAND the low
// word of wParam is the id and the high word the code: MAKEWPARAM(104, 1) still lands in the range
// as 104, while the same id with EN_CHANGE leaves the parent's log empty.
TEST_F(Dispatch, TheMostDerivedEntryWinsAndBaseEntriesStillServe) {
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> expected;
    } cases[] = {
        {"derived OnSize hides the base one",
         WM_SIZE,
         SIZE_RESTORED,
         MAKELPARAM(30, 40),
         {"derived size 0 30x40"}},
        {"the base map's timer entry is inherited", WM_TIMER, 9, 0, {"base timer 9"}},
        {"a command inside the base range", WM_COMMAND, 103, 0, {"base range 103"}},
        {"range ends are inclusive", WM_COMMAND, 109, 0, {"base range 109"}},
        {"a derived single command beats the base range", WM_COMMAND, 105, 0, {"derived 105"}},
        {"outside every range nothing runs", WM_COMMAND, 110, 0, {}},
        {"an accelerator command (code 1) is a command",
         WM_COMMAND,
         MAKEWPARAM(104, 1),
         0,
         {"base range 104"}},
        {"a control notification needs its own entry",
         WM_COMMAND,
         MAKEWPARAM(104, EN_CHANGE),
         reinterpret_cast<LPARAM>(child.m_hWnd),
         {}},
    };
    for (const Case& c : cases) {
        // Without this, lines from earlier rows would pile up and the comparison with a single
        // row's expectation would fail.
        wnd.log.clear();
        wnd.SendMessage(c.msg, c.wParam, c.lParam);
        EXPECT_EQ(wnd.log, c.expected) << c.what;
    }
}

TEST_F(Dispatch, OnMessageGetsTheRawParametersAndItsResultIsReturned) {
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 20, 22), 42);
    EXPECT_EQ(wnd.log, std::vector<std::string>{"base custom"});
}

// Both messages carry id 200 and the same button, and differ only in the code. One "button 200"
// line therefore means that BN_DOUBLECLICKED found no entry.
TEST_F(Dispatch, ButtonClickReachesItsHandlerOnlyForItsCode) {
    CWnd button;
    ASSERT_TRUE(button.Create(nullptr, L"button", WS_VISIBLE, CRect(60, 5, 90, 30), &wnd, 200));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(200, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(200, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(wnd.log, std::vector<std::string>{"button 200"});
}

TEST_F(Dispatch, NotifyHandlerSeesTheSendersHeaderAndSetsTheResult) {
    NMLISTVIEW change{};
    // The header is the first member of NMLISTVIEW, so the address sent in lParam is also that of
    // change.hdr, which the handler is expected to receive unchanged.
    change.hdr = {child.m_hWnd, 300, LVN_ITEMCHANGED};
    change.iItem = 4;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&change)), 7);
    EXPECT_EQ(wnd.seenHeader, &change.hdr);

    // Same sender and code as before, only the id differs. The pointer is reset first, since
    // otherwise the address left by the first notification would hide a handler that did not run.
    NMHDR otherId{child.m_hWnd, 301, LVN_ITEMCHANGED};
    wnd.seenHeader = nullptr;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 301, reinterpret_cast<LPARAM>(&otherId)), 0);
    EXPECT_EQ(wnd.seenHeader, nullptr) << "an entry for id 300 must not answer id 301";
}

// Three notifications from one child: NM_CLICK is answered by the child with 3, NM_DBLCLK has no
// reflect entry and goes on to the parent, and EN_CHANGE arrives through WM_COMMAND and is
// reflected as well. Had the first also reached the parent, its log would hold "parent click"
// twice.
TEST_F(Dispatch, ControlAnswersItsReflectedNotificationsBeforeTheParent) {
    NMHDR click{child.m_hWnd, 300, NM_CLICK};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&click)), 3);
    NMHDR dblclk{child.m_hWnd, 300, NM_DBLCLK};
    wnd.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&dblclk));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(300, EN_CHANGE), reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(child.log, (std::vector<std::string>{"child click", "child change"}));
    EXPECT_EQ(wnd.log, std::vector<std::string>{"parent click"})
        << "only the code the child left reaches the parent";
}

// Seven separate messages share one handler, which learns the control type only from its last
// argument. The same child is passed as the sender throughout, so the kind has to come from the
// message and not from the window.
TEST_F(Dispatch, EveryControlColourMessageReachesOnCtlColorWithItsKind) {
    CClientDC dc(&wnd);
    struct Case {
        UINT msg;
        UINT kind;
    } cases[] = {{WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX},   {WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
                 {WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX}, {WM_CTLCOLORBTN, CTLCOLOR_BTN},
                 {WM_CTLCOLORDLG, CTLCOLOR_DLG},         {WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR},
                 {WM_CTLCOLORSTATIC, CTLCOLOR_STATIC}};
    for (const Case& c : cases) {
        wnd.log.clear();
        LRESULT brush = wnd.SendMessage(c.msg, reinterpret_cast<WPARAM>(dc.m_hDC),
                                        reinterpret_cast<LPARAM>(child.m_hWnd));
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), ::GetStockObject(GRAY_BRUSH));
        EXPECT_EQ(wnd.log, std::vector<std::string>{"ctlcolor " + std::to_string(c.kind) + " with both"});
    }
}

TEST_F(Dispatch, CreateHandlerReturningMinusOneFailsCreation) {
    CDerivedWnd refused;
    refused.failCreate = true;
    // Counted after the object is built but before creation, so the final comparison shows that
    // the half-made window was removed again.
    size_t before = user::LiveWindowCount();
    EXPECT_FALSE(refused.CreateEx(0, nullptr, L"Refused", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(refused.log, std::vector<std::string>{"create"});
    EXPECT_EQ(refused.m_hWnd, nullptr);
    EXPECT_EQ(user::LiveWindowCount(), before);
}

// A subclassed window passes what its map does not handle to the procedure it had before.
TEST_F(AfxWndTest, UnhandledMessagesGoToTheOriginalProcedure) {
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(PlainTopLevel()));
    // Creating the window and subclassing it may already have sent messages through the recording
    // procedure, so the record is emptied just before the ones that count.
    OriginalProc::Received().clear();
    EXPECT_EQ(wnd.SendMessage(WM_USER + 77), 4242);
    wnd.SendMessage(WM_SIZE, 0, MAKELPARAM(1, 2));
    // 110 lies just past the range 100 to 109 and has no entry of its own, so it must be passed
    // on.
    wnd.SendMessage(WM_COMMAND, 110);
    EXPECT_EQ(OriginalProc::Received(), (std::vector<UINT>{WM_USER + 77, WM_COMMAND}))
        << "WM_SIZE was handled by the map and must not reach the original procedure";

    // The window itself lives on after this call and has to be destroyed by hand at the end of the
    // test.
    HWND hwnd = wnd.UnsubclassWindow();
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    wnd.log.clear();
    ::SendMessageW(hwnd, WM_SIZE, 0, 0);
    EXPECT_TRUE(wnd.log.empty()) << "after unsubclassing the map is out of the way";
    ::DestroyWindow(hwnd);
}

} // namespace
