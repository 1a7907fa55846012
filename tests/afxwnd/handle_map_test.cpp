// The handle maps: permanent objects, temporary wrappers and their cleanup, attaching, detaching and
// the end of a window's life.
#include "tests/afxwnd/fixture.h"

namespace {

using afxtest::AfxWndTest;
using afxtest::OriginalProc;

// Adds no behaviour, only a runtime class of its own, so that IsKindOf can tell which factory made
// a wrapper.
class CMarkedWnd : public CWnd {
    DECLARE_DYNCREATE(CMarkedWnd)
};
IMPLEMENT_DYNCREATE(CMarkedWnd, CWnd)

TEST_F(AfxWndTest, ForeignWindowGetsOneTemporaryWrapperUntilIdle) {
    HWND hwnd = PlainTopLevel();
    CWnd* first = CWnd::FromHandle(hwnd);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_hWnd, hwnd);
    // Comparing with the earlier pointer is valid only before the temporary maps are cleared;
    // after AfxDeleteTempMaps the variable must not be used.
    EXPECT_EQ(CWnd::FromHandle(hwnd), first) << "the same wrapper until the next idle point";
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr) << "a temporary wrapper is not permanent";
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    AfxDeleteTempMaps();
    EXPECT_TRUE(::IsWindow(hwnd)) << "freeing the wrapper leaves the window alone";
    ::DestroyWindow(hwnd);
}

TEST_F(AfxWndTest, AttachedObjectIsWhatFromHandleReturns) {
    HWND hwnd = PlainTopLevel();
    // Creates a temporary wrapper first, so the test covers the harder case: the permanent object
    // must win over a wrapper already in the map.
    CWnd* temp = CWnd::FromHandle(hwnd);
    (void)temp;
    CWnd owner;
    ASSERT_TRUE(owner.Attach(hwnd));
    EXPECT_EQ(CWnd::FromHandle(hwnd), &owner);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &owner);

    // Its Attach is refused, so this object holds no window and its destruction does not touch the
    // one owned above.
    CWnd second;
    EXPECT_FALSE(second.Attach(hwnd)) << "a handle has one permanent owner";
    // Detach comes before the objects go out of scope, since a CWnd that still holds its window
    // destroys it in its destructor.
    EXPECT_EQ(owner.Detach(), hwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_TRUE(::IsWindow(hwnd)) << "a detached window outlives the object";
    ::DestroyWindow(hwnd);
}

TEST_F(AfxWndTest, TemporaryWrapperHasTheClassRegisteredForTheWindowClass) {
    // Registered before the window is first looked up, because the factory is consulted when a
    // wrapper is made.
    AfxRegisterWrapperClass(OriginalProc::ClassName(), [] { return static_cast<CWnd*>(new CMarkedWnd); });
    HWND hwnd = PlainTopLevel();
    EXPECT_TRUE(CWnd::FromHandle(hwnd)->IsKindOf(RUNTIME_CLASS(CMarkedWnd)));
    // A window of another class is the control case: the factory must apply to the registered
    // class name and not to windows in general.
    HWND other = ::CreateWindowExW(0, AfxDefaultWndClass(), L"plain", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                   nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(CWnd::FromHandle(other)->IsKindOf(RUNTIME_CLASS(CMarkedWnd)));
    // The registration outlasts this test, so a factory for plain CWnd objects is put in its
    // place.
    AfxRegisterWrapperClass(OriginalProc::ClassName(), [] { return new CWnd; });
    ::DestroyWindow(hwnd);
    ::DestroyWindow(other);
}

// Must be created with new, since it deletes itself once its window is gone. The flag lives
// outside the object, so it can still be read afterwards.
class CSelfDeleting : public CWnd {
public:
    explicit CSelfDeleting(bool* deleted) : m_deleted(deleted) {}
    ~CSelfDeleting() override { *m_deleted = true; }

protected:
    void PostNcDestroy() override { delete this; }
    bool* m_deleted;
};

TEST_F(AfxWndTest, PostNcDestroyRunsLastAndMayDeleteTheObject) {
    bool deleted = false;
    auto* wnd = new CSelfDeleting(&deleted);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, L"frame", WS_OVERLAPPED, 0, 0, 40, 40, nullptr, nullptr));
    // The handle is copied out because the object no longer exists after DestroyWindow returns,
    // and reading it through the pointer would then be invalid.
    HWND hwnd = wnd->m_hWnd;
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

// The window is destroyed through the system call and not through the object, so the object can
// only learn of it from the messages sent during destruction.
TEST_F(AfxWndTest, WindowDestroyedElsewhereLeavesTheObjectEmpty) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_OVERLAPPED, 0, 0, 40, 40, nullptr, nullptr));
    ::DestroyWindow(wnd.m_hWnd);
    EXPECT_EQ(wnd.m_hWnd, nullptr) << "the default PostNcDestroy keeps the object but not the dead handle";
}

// The opposite direction of the test above: here the C++ object ends first and takes its window
// along. The handle is copied out to be checked once the object is gone.
TEST_F(AfxWndTest, ObjectDestructionDestroysItsWindow) {
    HWND hwnd = nullptr;
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_OVERLAPPED, 0, 0, 40, 40, nullptr, nullptr));
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

// The class brings its own procedure, so the framework has to put itself in front of it. The 4242
// shows that unhandled messages still reach that procedure, and the record shows that they reach
// it once.
TEST_F(AfxWndTest, StandardClassWindowIsSubclassedRightAfterCreation) {
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, OriginalProc::ClassName(), L"std", WS_OVERLAPPED, 0, 0, 40, 40, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    OriginalProc::Received().clear();
    EXPECT_EQ(wnd.SendMessage(WM_USER + 77), 4242) << "the class's own procedure still answers";
    EXPECT_EQ(OriginalProc::Received(), std::vector<UINT>{WM_USER + 77});
}

TEST_F(AfxWndTest, GdiTemporariesHaveTheKindOfTheirHandle) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ brush = ::GetStockObject(WHITE_BRUSH);
    EXPECT_NE(CPen::FromHandle(pen), nullptr);
    // The casts disguise a pen handle as a brush on purpose. The lookup must go by the real type
    // of the handle and return null.
    EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(static_cast<HGDIOBJ>(pen))), nullptr)
        << "a pen is no brush";
    EXPECT_TRUE(CGdiObject::FromHandle(brush)->IsKindOf(RUNTIME_CLASS(CBrush)));
    AfxDeleteTempMaps();
    EXPECT_EQ(::GetObjectType(pen), static_cast<DWORD>(OBJ_PEN))
        << "a temporary wrapper never deletes the handle";
    ::DeleteObject(pen);
}

// A wrapper whose deletion a test can see.
class CCountedWrapper : public CWnd {
public:
    ~CCountedWrapper() override { ++s_deleted; }
    // Shared by all instances and never reset by itself, so a test sets it to 0 before counting.
    static inline int s_deleted = 0;
};

// An owner that ends the modal dialog it owns at the first idle point, noting which wrappers had
// gone by then.
class CIdleOwner : public CWnd {
public:
    // Starts at -1, so that "the idle handler never ran" differs from "it ran and no wrapper had
    // gone", which would be 0.
    int m_deletedAtIdle = -1;

protected:
    // For a modal dialog, lParam of WM_ENTERIDLE is the dialog's handle. Ending it from here is
    // what lets DoModal return; the dialog is given no other input.
    LRESULT OnEnterIdleMsg(WPARAM, LPARAM lParam) {
        m_deletedAtIdle = CCountedWrapper::s_deleted;
        ::EndDialog(reinterpret_cast<HWND>(lParam), IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdleMsg)
END_MESSAGE_MAP()

// Makes a temporary wrapper of a foreign window while the dialog starts.
class CWrappingDlg : public CDialog {
public:
    HWND m_hForeign = nullptr;

protected:
    // Runs inside the modal loop's start-up, so the wrapper is made before the first idle point.
    // The pointer is not kept, because that idle point frees it.
    BOOL OnInitDialog() override {
        EXPECT_NE(CWnd::FromHandle(m_hForeign), nullptr);
        return CDialog::OnInitDialog();
    }
};

const user::DialogItem kIdleItems[] = {
    {IDOK, L"Button", L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 10, 50, 14},
};

// DoModal creates the dialog, OnInitDialog makes one counted wrapper, and when the queue runs
// empty the owner gets WM_ENTERIDLE. The count it notes must be 1: wrappers are freed first and
// the owner is told second.
TEST_F(AfxWndTest, ModalLoopOwnedByAFrameworkWindowFreesTemporaryWrappersWhenIdle) {
    AfxRegisterWrapperClass(OriginalProc::ClassName(),
                            [] { return static_cast<CWnd*>(new CCountedWrapper); });
    // Reset before the dialog starts, so wrappers deleted earlier do not add to the expected 1.
    CCountedWrapper::s_deleted = 0;
    CIdleOwner owner;
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    user::DialogTemplate tmpl;
    tmpl.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    tmpl.cx = 80;
    tmpl.cy = 40;
    tmpl.items = kIdleItems;
    CWrappingDlg dlg;
    // The window has to be of the class registered above, or its wrapper would be an ordinary CWnd
    // and would not be counted.
    dlg.m_hForeign = PlainTopLevel();
    dlg.InitModalIndirect(&tmpl, &owner);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(owner.m_deletedAtIdle, 1)
        << "the wrapper made in OnInitDialog is gone before the owner's handler";
    // Puts a plain factory back, because the registration would otherwise carry over into later
    // tests.
    AfxRegisterWrapperClass(OriginalProc::ClassName(), [] { return new CWnd; });
    ::DestroyWindow(dlg.m_hForeign);
    owner.DestroyWindow();
}

} // namespace
