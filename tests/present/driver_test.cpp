/*
 * Tests the driver that finds windows, sends them simulated input, captures their pixels, scripts
 * modal loops and counts handles. Recording windows append the messages they receive to one shared
 * list, and the input tests filter that list and compare it with an exact sequence. Tests clear
 * the list when setup or an earlier case would leave entries in the way. Modal loops are only
 * announced here, by calling the hook's notification directly, so no real dialog is needed.
 */
#include "platform/present/driver.h"
#include "platform/present/png_io.h"
#include "tests/present/recording_window.h"
#include "tests/present/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh top-level window with one child, id 7. Both captions contain a mnemonic
// ampersand, which the text searches rely on.
class Driver : public testing::Test {
protected:
    void SetUp() override {
        top = windows.TopLevel(L"Main &Window", 100, 50, 300, 200);
        child = windows.Child(top, 7, L"&Open", 20, 30, 100, 60);
    }

    // Keeps the order of arrival and drops anything outside the mouse range, so that paint, focus
    // or activation messages cannot disturb an exact comparison.
    std::vector<RecordedMessage> MouseMessagesOf(HWND hwnd) const {
        std::vector<RecordedMessage> some;
        for (const RecordedMessage& m : windows.messages) {
            if (m.hwnd == hwnd && m.msg >= WM_MOUSEFIRST && m.msg <= WM_MOUSELAST)
                some.push_back(m);
        }
        return some;
    }

    RecordingWindows windows;
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(Driver, FindsWindowsByClassIdAndTextWithinTheirScope) {
    HWND save = windows.Child(top, 8, L"Save && Close", 130, 30, 100, 60);
    HWND inner = windows.Child(save, 9, L"Inner", 5, 5, 20, 20);
    // Created last, so it lies above the fixture's window and must be the one found when both
    // match by class.
    HWND other = windows.TopLevel(L"Other", 500, 50, 200, 100);
    // The searches run while this table is being filled, so every window they need has to exist
    // before it.
    struct Case {
        const char* what;
        HWND found;
        HWND expected;
    } cases[] = {
        {"top-level by text without its mnemonic", present::FindByText(nullptr, L"Main Window"), top},
        {"top-level by its exact text", present::FindByText(nullptr, L"Main &Window"), top},
        {"top-level by class, any case, topmost first", present::FindByClass(nullptr, L"rectop"), other},
        {"grandchild by id", present::FindById(top, 9), inner},
        {"control ids are not searched among top-level windows", present::FindById(nullptr, 9), nullptr},
        {"a double ampersand is one literal ampersand", present::FindByText(top, L"Save & Close"), save},
        {"child by class", present::FindByClass(save, L"RecChild"), inner},
        {"search stays inside its parent", present::FindByText(other, L"Open"), nullptr},
        {"children are not top-level windows", present::FindByText(nullptr, L"Open"), nullptr},
        {"nothing matches", present::FindByText(top, L"Missing"), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
}

TEST_F(Driver, ClicksArriveAtTheClientPointOfTheWindowClicked) {
    struct Case {
        user::MouseButton button;
        UINT down, up;
        // The MK_ flag expected in wParam while the button is down.
        WPARAM heldFlag;
    } cases[] = {
        {user::MouseButton::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
        {user::MouseButton::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down);
        // Without this the second case would also see the clicks of the first.
        windows.messages.clear();
        present::Click(child, {5, 6}, c.button);
        // A click starts by moving the pointer to the spot. The release carries 0 because wParam
        // lists the buttons still held, and by then none is.
        std::vector<RecordedMessage> expected = {
            {child, WM_MOUSEMOVE, 0, PointParam(5, 6)},
            {child, c.down, c.heldFlag, PointParam(5, 6)},
            {child, c.up, 0, PointParam(5, 6)},
        };
        EXPECT_EQ(MouseMessagesOf(child), expected);
        // The input must reach the child alone, not its parent as well.
        EXPECT_TRUE(MouseMessagesOf(top).empty());
    }
}

TEST_F(Driver, DoubleClickGivesTheDoubleClickMessage) {
    present::DoubleClick(child, {40, 20});
    // The second press arrives as WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN, while both
    // releases look alike.
    std::vector<RecordedMessage> expected = {
        {child, WM_MOUSEMOVE, 0, PointParam(40, 20)},
        {child, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(40, 20)},
        {child, WM_LBUTTONUP, 0, PointParam(40, 20)},
        {child, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(40, 20)},
        {child, WM_LBUTTONUP, 0, PointParam(40, 20)},
    };
    EXPECT_EQ(MouseMessagesOf(child), expected);
}

TEST_F(Driver, DragMovesInEqualStepsWithTheButtonHeld) {
    present::Drag(child, {10, 10}, {50, 30}, 4);
    // Four steps from (10,10) to (50,30) are (40/4, 20/4) = (10,5) each. The first move only
    // positions the pointer and so carries no button flag; the last step lands exactly on the end
    // point before the release.
    std::vector<RecordedMessage> expected = {
        {child, WM_MOUSEMOVE, 0, PointParam(10, 10)},
        {child, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10)},
        {child, WM_MOUSEMOVE, MK_LBUTTON, PointParam(20, 15)},
        {child, WM_MOUSEMOVE, MK_LBUTTON, PointParam(30, 20)},
        {child, WM_MOUSEMOVE, MK_LBUTTON, PointParam(40, 25)},
        {child, WM_MOUSEMOVE, MK_LBUTTON, PointParam(50, 30)},
        {child, WM_LBUTTONUP, 0, PointParam(50, 30)},
    };
    EXPECT_EQ(MouseMessagesOf(child), expected);
}

TEST_F(Driver, TypingAndKeysGoToTheFocusWindow) {
    // The focus must be set first, since keyboard input follows it. Clearing afterwards drops
    // whatever the focus change itself recorded.
    SetFocus(child);
    windows.messages.clear();
    present::Type(L"a\u00e9");
    present::PressKey(VK_F5);
    std::vector<RecordedMessage> chars = windows.Only(WM_CHAR);
    // Exactly two characters although F5 was pressed as well: a function key produces no WM_CHAR.
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].hwnd, child);
    EXPECT_EQ(chars[0].wParam, WPARAM('a'));
    EXPECT_EQ(chars[1].wParam, WPARAM(0xe9));
    std::vector<RecordedMessage> downs = windows.Only(WM_KEYDOWN), ups = windows.Only(WM_KEYUP);
    // Exactly one key-down, so typing text delivers characters without key messages of its own.
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, child);
    EXPECT_EQ(downs[0].wParam, WPARAM(VK_F5));
    EXPECT_EQ(ups[0].wParam, WPARAM(VK_F5));
}

TEST_F(Driver, CaptureTakesTheWindowsRectangleFromItsTopLevelSurface) {
    // A COLORREF keeps red in its lowest byte, while surface pixels are 0xRRGGBB, so RGB(10, 20,
    // 30) has to appear as 0x0a141e.
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    SetClassLongPtrW(child, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
    // TRUE asks for the background to be erased, which is what paints the new brush over the
    // child.
    InvalidateRect(child, nullptr, TRUE);

    gdi::Surface shot = present::CaptureWindow(child);
    ASSERT_EQ(shot.width, 100);
    ASSERT_EQ(shot.height, 60);
    EXPECT_EQ(shot.pixels, std::vector<uint32_t>(100 * 60, 0x0a141e));

    RECT frame;
    GetWindowRect(top, &frame);
    gdi::Surface whole = present::CaptureWindow(top);
    EXPECT_EQ(whole.width, frame.right - frame.left);
    EXPECT_EQ(whole.height, frame.bottom - frame.top);
    // The whole capture starts at the corner of the window frame, not of its client area. Going
    // through screen coordinates therefore accounts for the caption and border when locating the
    // child.
    POINT childOrigin{0, 0};
    ClientToScreen(child, &childOrigin);
    int x = childOrigin.x - frame.left, y = childOrigin.y - frame.top;
    EXPECT_EQ(whole.At(x, y), 0x0a141eu);
    EXPECT_NE(whole.At(x - 1, y), 0x0a141eu) << "the child must not spill left of its rectangle";

    TempFolder folder;
    ASSERT_TRUE(present::SaveWindowPng(child, folder.File("child.png")));
    gdi::Surface saved;
    ASSERT_TRUE(present::ReadPng(folder.File("child.png"), saved));
    // The saved file has to hold the same pixels as the direct capture.
    EXPECT_EQ(saved.pixels, shot.pixels);
    // The reference differs by one in the blue channel of every pixel, so the comparison must be
    // exact and must report the very first pixel.
    ASSERT_TRUE(present::WritePng(gdi::Surface(100, 60, 0x0a141f), folder.File("golden.png")));
    present::GoldenResult r = present::CompareWindowWithGolden(child, folder.File("golden.png"));
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("(0,0): expected 0x0a141f, got 0x0a141e"), std::string::npos) << r.message;

    // The brush is detached from the class before it is deleted; otherwise the class would keep a
    // dead handle for its next erase.
    SetClassLongPtrW(child, GCLP_HBRBACKGROUND, 0);
    DeleteObject(brush);
}

TEST(ModalScripts, EachModalLoopRunsTheNextScriptAndNestedLoopsTheOnesAfter) {
    RecordingWindows windows;
    HWND outer = windows.TopLevel(L"Outer", 10, 10, 200, 100);
    HWND inner = windows.TopLevel(L"Inner", 30, 30, 200, 100);
    HWND third = windows.TopLevel(L"Third", 50, 50, 200, 100);
    std::vector<std::pair<int, HWND>> ran;
    present::ModalScripts scripts;
    scripts
        .Then([&](HWND dialog) {
            // The second number for this script, 11, is recorded after the nested loop, which
            // shows that the nested script ran in between.
            ran.push_back({1, dialog});
            user::NotifyModalLoopStarting(inner); // the first dialog opens a second one
            ran.push_back({11, dialog});
        })
        .Then([&](HWND dialog) {
            ran.push_back({2, dialog});
        });
    // The first script runs inside this call and announces the inner loop itself. That takes the
    // second script, giving 1, 2, 11.
    user::NotifyModalLoopStarting(outer);
    std::vector<std::pair<int, HWND>> expected = {{1, outer}, {2, inner}, {11, outer}};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(scripts.Pending(), 0u);

    // A dialog nobody scripted is closed, so that the test goes on and can fail.
    user::NotifyModalLoopStarting(third);
    // The closing of the unscripted window is checked only after the queue has been emptied.
    user::RunUntilIdle();
    ASSERT_EQ(scripts.Unscripted(), std::vector<std::wstring>{L"Third"});
    std::vector<RecordedMessage> closes = windows.Only(WM_CLOSE);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].hwnd, third);
}

TEST(ModalScripts, TheEarlierHookComesBackAfterwards) {
    int earlier = 0;
    // The hook refers to a local variable, so it must not stay installed after the test; the one
    // returned here goes back in at the end.
    user::ModalHook before = user::SetModalHook([&](HWND) { ++earlier; });
    {
        present::ModalScripts scripts;
        scripts.Then([](HWND) {});
        user::NotifyModalLoopStarting(nullptr);
        // While scripts exist they replace the earlier hook and do not call it as well.
        EXPECT_EQ(earlier, 0);
    }
    user::NotifyModalLoopStarting(nullptr);
    EXPECT_EQ(earlier, 1);
    user::SetModalHook(before);
}

// Runs one acquire and release pair per kind of handle and compares the counters before, during
// and after. The delta fields follow the order global blocks, GDI objects, device contexts, window
// DCs, windows. A window DC raises two of them, because it is also a device context.
TEST(Counters, EachKindOfHandleIsCountedAndGivenBack) {
    RecordingWindows windows;
    HWND hwnd = windows.TopLevel(L"Counted", 10, 10, 100, 100);
    using present::Counters;
    struct Case {
        const char* what;
        // Handles of different types pass through void* so that one table can hold them all; each
        // release casts back to the type its acquire returned.
        std::function<void*()> acquire;
        std::function<void(void*)> release;
        Counters delta;
    } cases[] = {
        {"global block", [] { return GlobalAlloc(GMEM_MOVEABLE, 16); }, [](void* h) { GlobalFree(h); },
         Counters{1, 0, 0, 0, 0}},
        {"pen", [] { return static_cast<void*>(CreatePen(PS_SOLID, 1, 0)); },
         [](void* h) { DeleteObject(static_cast<HGDIOBJ>(h)); }, Counters{0, 1, 0, 0, 0}},
        {"memory DC", [] { return static_cast<void*>(CreateCompatibleDC(nullptr)); },
         [](void* h) { DeleteDC(static_cast<HDC>(h)); }, Counters{0, 0, 1, 0, 0}},
        {"window DC", [&] { return static_cast<void*>(GetDC(hwnd)); },
         [&](void* h) { ReleaseDC(hwnd, static_cast<HDC>(h)); }, Counters{0, 0, 1, 1, 0}},
        {"window",
         [] {
             return static_cast<void*>(CreateWindowExW(0, L"RecTop", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                                       nullptr, nullptr, nullptr));
         },
         [](void* h) { DestroyWindow(static_cast<HWND>(h)); }, Counters{0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, so expectations are relative and handles that already exist,
        // such as the recording window, do not matter.
        Counters before = present::ReadCounters();
        void* handle = c.acquire();
        ASSERT_NE(handle, nullptr);
        Counters during = present::ReadCounters();
        Counters expected{before.globalBlocks + c.delta.globalBlocks, before.gdiObjects + c.delta.gdiObjects,
                          before.deviceContexts + c.delta.deviceContexts,
                          before.windowDCs + c.delta.windowDCs, before.windows + c.delta.windows};
        // All five counters are compared, so a handle that also raised an unrelated one would fail
        // here.
        EXPECT_EQ(during, expected);
        c.release(handle);
        EXPECT_EQ(present::ReadCounters(), before);
    }
}

} // namespace
