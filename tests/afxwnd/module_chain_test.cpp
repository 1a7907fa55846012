// The module state: the resource chain's search order, extension modules joining and leaving, and
// the class lists an extension module's entry sets aside.
#include "tests/afxwnd/fixture.h"

#include <cstring>

namespace {

// Makes distinct, non-null handles that stand for no loaded module: 1 gives 0x7010, 2 gives
// 0x7020. They serve only to tell modules apart.
HINSTANCE FakeModule(uintptr_t n) {
    return reinterpret_cast<HINSTANCE>(0x7000 + n * 0x10);
}

// The tests ask which module holds a resource and never look at its contents, so the entries share
// this one buffer.
const char kBytes[] = "x";

// Resources by module: the application holds bitmap 1; extension A holds 1, 2 and 3; extension B
// (newer) holds 3 and 4; a system extension holds 4 and 5.
const DodResourceEntry kApp[] = {{RT_BITMAP, MAKEINTRESOURCEW(1), kBytes, 1}};
const DodResourceEntry kExtA[] = {{RT_BITMAP, MAKEINTRESOURCEW(1), kBytes, 1},
                                  {RT_BITMAP, MAKEINTRESOURCEW(2), kBytes, 1},
                                  {RT_BITMAP, MAKEINTRESOURCEW(3), kBytes, 1}};
const DodResourceEntry kExtB[] = {{RT_BITMAP, MAKEINTRESOURCEW(3), kBytes, 1},
                                  {RT_BITMAP, MAKEINTRESOURCEW(4), kBytes, 1}};
const DodResourceEntry kSys[] = {{RT_BITMAP, MAKEINTRESOURCEW(4), kBytes, 1},
                                 {RT_BITMAP, MAKEINTRESOURCEW(5), kBytes, 1}};

// Registers the four resource tables under their handles and makes the application the current
// resource module. Link objects are left to each test, because their order of creation is part of
// what is tested.
class ModuleChain : public ::testing::Test {
protected:
    void SetUp() override {
        kernel::AddModuleResources(app, kApp, std::size(kApp));
        kernel::AddModuleResources(extA, kExtA, std::size(kExtA));
        kernel::AddModuleResources(extB, kExtB, std::size(kExtB));
        kernel::AddModuleResources(sys, kSys, std::size(kSys));
        // Saved so that TearDown can restore it; the handle is process-wide state that later tests
        // would otherwise inherit.
        savedResource = AfxGetModuleState()->m_hCurrentResourceHandle;
        AfxSetResourceHandle(app);
    }
    void TearDown() override {
        AfxSetResourceHandle(savedResource);
        for (HINSTANCE h : {app, extA, extB, sys})
            kernel::RemoveModuleResources(h);
    }
    HINSTANCE app = FakeModule(1), extA = FakeModule(2), extB = FakeModule(3), sys = FakeModule(4);
    HINSTANCE savedResource = nullptr;
};

// The system link object is made first, then A, then B. Id 3 is in both A and B, and B wins as the
// newer. Id 4 is in B and in the system extension, and B wins as an ordinary one. Id 6 is nowhere
// and falls back to the application.
TEST_F(ModuleChain, ApplicationFirstThenExtensionsNewestFirstThenSystemOnes) {
    CDynLinkLibrary system(sys, sys);
    // Set before any lookup, as this flag is what puts the object into the last group of the
    // search.
    system.m_bSystem = TRUE;
    CDynLinkLibrary a(extA, extA);
    CDynLinkLibrary b(extB, extB);
    struct Case {
        int id;
        HINSTANCE expected;
        const char* why;
    } cases[] = {
        {1, app, "the application's resource handle comes first"},
        {2, extA, "only extension A has it"},
        {3, extB, "the newer extension is searched first"},
        {4, extB, "ordinary extensions before system ones"},
        {5, sys, "a system extension is still searched"},
        {6, app, "nobody has it: the current resource handle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(c.id), RT_BITMAP), c.expected)
            << c.id << ": " << c.why;
}

TEST_F(ModuleChain, LinkObjectLeavesTheChainWhenDestroyed) {
    {
        CDynLinkLibrary b(extB, extB);
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4), RT_BITMAP), extB);
    }
    // The application does not hold bitmap 4 either. Its handle is simply the answer given when
    // the search finds nothing.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4), RT_BITMAP), app);
}

// Only A has a link object, so B can be found solely as the current resource handle. Id 3 is in
// both and comes from B, while id 1 is missing in B and is found in the chain.
TEST_F(ModuleChain, ChangingTheResourceHandleChangesWhereTheSearchStarts) {
    CDynLinkLibrary a(extA, extA);
    AfxSetResourceHandle(extB);
    EXPECT_EQ(AfxGetResourceHandle(), extB);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(3), RT_BITMAP), extB);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(1), RT_BITMAP), extA)
        << "extB lacks it; the chain has it";
}

// Builds a descriptor derived from CObject without a creation function, so it can be found by name
// but cannot create objects.
CRuntimeClass MakeClass(const char* name) {
    return CRuntimeClass{name, 8, 1, nullptr, RUNTIME_CLASS(CObject), nullptr};
}

// Follows a module's start step by step: set the host's list aside, register the module's classes,
// capture them with AfxInitExtensionModule, then publish them through a link object. The order
// matters, since a class registered before the first step belongs to the host.
TEST_F(ModuleChain, ClassesRegisteredDuringAModulesStartBelongToThatModule) {
    // Static, because the class lists link these objects by address rather than copying them.
    static CRuntimeClass hostClass = MakeClass("CChainHostClass");
    static CRuntimeClass moduleClass = MakeClass("CChainModuleClass");
    CRuntimeClassList* current = AfxGetCurrentClassList();
    // Remembered from before the test's own class is added, so that the last line can cut that
    // class out of the list again.
    CRuntimeClass* hostHead = current->m_pHead;
    AfxClassInit(&hostClass);

    AfxSetAsideModuleLists();
    AfxClassInit(&moduleClass);
    EXPECT_EQ(CRuntimeClass::FromName("CChainHostClass"), &hostClass) << "the host's classes stay findable";
    AFX_EXTENSION_MODULE module;
    ASSERT_TRUE(AfxInitExtensionModule(module, extA));

    EXPECT_EQ(module.pFirstSharedClass, &moduleClass);
    EXPECT_EQ(moduleClass.m_pNextClass, nullptr) << "the module's list holds its own classes only";
    EXPECT_EQ(current->m_pHead, &hostClass) << "the host's list is back";
    EXPECT_EQ(CRuntimeClass::FromName("CChainModuleClass"), nullptr) << "not until the link object exists";

    // The pointer is not kept: AfxTermExtensionModule finds and deletes the link object, so
    // deleting it here as well would free it twice.
    new CDynLinkLibrary(module);
    EXPECT_EQ(CRuntimeClass::FromName("CChainModuleClass"), &moduleClass) << "archives find module classes";
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(2), RT_BITMAP), extA);
    AfxTermExtensionModule(module);
    EXPECT_EQ(CRuntimeClass::FromName("CChainModuleClass"), nullptr) << "terminating deletes the link object";
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(2), RT_BITMAP), app);
    // Unlinks hostClass, which sits in front of the former head, and leaves the list as the test
    // found it.
    current->m_pHead = hostHead;
}

// After A has ended, id 2, which only A holds, falls back to the application, while id 4 is still
// found in B. Ending B then removes that one too.
TEST_F(ModuleChain, TerminatingOneModuleKeepsTheOthers) {
    AFX_EXTENSION_MODULE a, b;
    AfxInitExtensionModule(a, extA);
    AfxInitExtensionModule(b, extB);
    new CDynLinkLibrary(a);
    new CDynLinkLibrary(b);
    AfxTermExtensionModule(a);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(2), RT_BITMAP), app);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4), RT_BITMAP), extB);
    AfxTermExtensionModule(b);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4), RT_BITMAP), app);
}

// A null module handle makes the initialisation fail after the host's list was set aside. The
// failure path has to restore that list, or the host's classes would stay unreachable, and the
// refused module's class must not remain in it.
TEST(ModuleState, RefusedInitGivesTheHostItsClassesBack) {
    static CRuntimeClass moduleClass = MakeClass("CRefusedModuleClass");
    CRuntimeClass* hostHead = AfxGetCurrentClassList()->m_pHead;
    AfxSetAsideModuleLists();
    AfxClassInit(&moduleClass);
    AFX_EXTENSION_MODULE module;
    EXPECT_FALSE(AfxInitExtensionModule(module, nullptr));
    EXPECT_FALSE(module.bInitialized);
    EXPECT_EQ(AfxGetCurrentClassList()->m_pHead, hostHead);
    EXPECT_EQ(AfxFindRuntimeClass("CRefusedModuleClass"), nullptr);
}

// The depth counts the live CWaitCursor objects: 2 inside the inner block, 0 at the end. Only the
// outermost one restores the earlier cursor, so the wait cursor must still show when the inner one
// ends.
TEST(ModuleState, WaitCursorNests) {
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));
        {
            CWaitCursor inner;
            EXPECT_EQ(AfxWaitCursorDepth(), 2);
        }
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT)) << "still waiting for the outer one";
    }
    EXPECT_EQ(::GetCursor(), arrow);
    EXPECT_EQ(AfxWaitCursorDepth(), 0);
}

// Windows sends WM_SETCURSOR as the mouse moves, and its default handling sets the class cursor.
// While a wait object lives, the framework window must keep the wait cursor instead; afterwards
// the same message brings the arrow back.
TEST(ModuleState, WaitCursorSurvivesTheMouseOverFrameworkWindows) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr));
    // For WM_SETCURSOR the low word of lParam is the hit-test code and the high word the mouse
    // message that caused it.
    LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    {
        CWaitCursor wait;
        wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), overClient);
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));
    }
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), overClient);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW)) << "afterwards the class cursor is back";
}

} // namespace
