// The message queue, positioning messages, timers on the virtual clock, the modal hook and the
// deadlock guard.
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

class Queue : public UserTest {};

// Looks at the queue with and without filters; the order of the calls matters, as each one depends
// on what the last one left behind.
TEST_F(Queue, PostedMessagesComeInOrderAndFiltersPickOut) {
    HWND w = TopLevel(WS_POPUP);
    PostMessageW(w, WM_USER + 1, 1, 0);
    PostMessageW(w, WM_USER + 2, 2, 0);
    MSG m;
    // PM_NOREMOVE leaves the message queued, which is why GetMessageW can still fetch it below.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT(WM_USER + 1));
    // The filter takes the second message out from behind the first without disturbing it.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(m.wParam, WPARAM(2));
    // A window handle of -1 selects only messages posted to the thread with no window, and both
    // messages here belong to `w`.
    EXPECT_FALSE(PeekMessageW(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_NOREMOVE)) << "no thread messages";
    ASSERT_TRUE(GetMessageW(&m, w, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_USER + 1));
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
}

// Sets up all three kinds before reading any. The quit request is made before WM_USER is posted,
// yet it must come out after it, and the paint last.
TEST_F(Queue, PostedMessagesComeBeforePaintAndQuitAfterThem) {
    HWND w = TopLevel(WS_POPUP | WS_VISIBLE);
    user::RunUntilIdle();
    InvalidateRect(w, nullptr, FALSE);
    PostQuitMessage(3);
    PostMessageW(w, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_USER));
    // GetMessageW returns zero for WM_QUIT but still fills in the message, so the exit code 3 can
    // be read from wParam.
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_QUIT));
    EXPECT_EQ(m.wParam, WPARAM(3));
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_PAINT));
    DispatchMessageW(&m);
}

// The message posted after PostQuitMessage is dispatched too, which makes the count 2. The quit
// request must survive, or a real message loop run afterwards would never end.
TEST_F(Queue, RunUntilIdleLeavesTheQuitMessageForTheLoop) {
    HWND w = TopLevel(WS_POPUP);
    PostMessageW(w, WM_USER, 0, 0);
    PostQuitMessage(0);
    PostMessageW(w, WM_USER + 1, 0, 0);
    EXPECT_EQ(user::RunUntilIdle(), 2u);
    MSG m;
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
}

// A target rectangle in parent coordinates and the complete, ordered list of messages the move
// must send. The child always starts at {10, 10, 60, 40}, which is 50x30.
struct PosCase {
    const char* name;
    RECT to;
    std::vector<UINT> expected;
};

// ctest names parametrized cases by their printed parameter.
void PrintTo(const PosCase& c, std::ostream* os) {
    *os << c.name;
}

class Positioning : public UserTest, public ::testing::WithParamInterface<PosCase> {};

TEST_P(Positioning, MoveWindowSendsThePlatformSequence) {
    const PosCase& c = GetParam();
    HWND top = TopLevel(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
    HWND child = Child(top, {10, 10, 60, 40});
    // Drops the messages sent while the windows were being created, so the log holds only those of
    // the move.
    ClearLog();
    MoveWindow(child, c.to.left, c.to.top, c.to.right - c.to.left, c.to.bottom - c.to.top, TRUE);
    EXPECT_EQ(MessagesOf(child), c.expected) << Names(MessagesOf(child));
    RECT r;
    // The client rectangle starts at 0, so its right edge is the width. The child has no border,
    // so that equals the width asked for.
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, c.to.right - c.to.left);
}

// WM_MOVE appears only when the origin changes; WM_NCCALCSIZE and WM_SIZE only when the size does.
// The two WM_WINDOWPOS messages come even when nothing changes. MoveOnly goes to {20, 20, 70, 50},
// still 50x30, so it gets no size messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, Positioning,
    ::testing::Values(PosCase{"MoveAndSize",
                              {5, 6, 45, 36},
                              {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
                      PosCase{
                          "MoveOnly", {20, 20, 70, 50}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
                      PosCase{"SizeOnly",
                              {10, 10, 90, 90},
                              {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
                      PosCase{"NoChange", {10, 10, 60, 40}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}}),
    [](const auto& info) { return std::string(info.param.name); });

// Asks for 100x100 from a window whose handler sets a minimum of 250x150, and expects the minimum
// to win in the window rectangle and the surface alike.
TEST_F(Queue, ResizingATopLevelWindowAsksForItsLimitsAndHonoursThem) {
    HWND w = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
    Recorder::Get().handlers[w] = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{250, 150};
        // Returned for WM_GETMINMAXINFO as well: the handler only edits the structure and leaves
        // the message otherwise unhandled.
        return std::nullopt;
    };
    ClearLog();
    SetWindowPos(w, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(MessagesOf(w, {WM_NCPAINT}), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO,
                                                              WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}))
        << Names(MessagesOf(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, 150);
    EXPECT_EQ(user::TopLevelSurface(w)->width, 250) << "the surface follows the window";
}

// Starts from a, b, c, top to bottom. Raising c gives c, a, b, and lowering a then gives c, b, a,
// which the GetWindow calls walk in both directions.
TEST_F(Queue, ZOrderFollowsSetWindowPos) {
    HWND top = TopLevel(WS_POPUP);
    HWND a = Child(top, {0, 0, 5, 5}, 1);
    HWND b = Child(top, {0, 0, 5, 5}, 2);
    HWND c = Child(top, {0, 0, 5, 5}, 3);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a) << "children are created at the bottom: first is on top";
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
}

// Time passes only through AdvanceVirtualClock, so the test can stop one millisecond short of the
// period: nothing at 99, one WM_TIMER at 100.
TEST_F(Queue, TimersFireOnTheVirtualClockOnceWhenDue) {
    HWND w = TopLevel(WS_POPUP);
    EXPECT_EQ(SetTimer(w, 5, 100, nullptr), UINT_PTR(5));
    user::RunUntilIdle();
    user::AdvanceVirtualClock(99);
    ClearLog();
    user::RunUntilIdle();
    EXPECT_TRUE(EntriesOf(w, WM_TIMER).empty());
    user::AdvanceVirtualClock(1);
    user::RunUntilIdle();
    ASSERT_EQ(EntriesOf(w, WM_TIMER).size(), 1u);
    EXPECT_EQ(EntriesOf(w, WM_TIMER)[0].wParam, WPARAM(5));
    // Moves the clock from 100 to 450, past the periods ending at 200, 300 and 400. Only one
    // message is added, so the total goes from 1 to 2.
    user::AdvanceVirtualClock(350);
    user::RunUntilIdle();
    EXPECT_EQ(EntriesOf(w, WM_TIMER).size(), 2u) << "missed periods coalesce into one WM_TIMER";
    EXPECT_TRUE(KillTimer(w, 5));
    // The timer is gone after the first call, so killing it again reports failure.
    EXPECT_FALSE(KillTimer(w, 5));
    user::AdvanceVirtualClock(1000);
    user::RunUntilIdle();
    EXPECT_EQ(EntriesOf(w, WM_TIMER).size(), 2u);
}

// A timer procedure is a plain function with no context argument, so the calls are collected in a
// global. The test that uses it must clear it first.
std::vector<UINT_PTR> g_timerCalls;
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    g_timerCalls.push_back(id);
}
// Adds 1000 to the id, so a call that should not happen shows up as an entry of its own.
void CALLBACK NotATimer(HWND, UINT, UINT_PTR id, DWORD) {
    g_timerCalls.push_back(id + 1000);
}

TEST_F(Queue, ThreadTimerCallsItsProcedureAndForgedTimersDoNot) {
    g_timerCalls.clear();
    // Without a window the requested id is not used; the returned one identifies the timer and is
    // needed for KillTimer.
    UINT_PTR id = SetTimer(nullptr, 0, 50, OnTimer);
    ASSERT_NE(id, 0u);
    user::AdvanceVirtualClock(50);
    user::RunUntilIdle();
    EXPECT_EQ(g_timerCalls, std::vector<UINT_PTR>{id});
    // Carries the id of the live timer but another function in lParam. Only the procedure
    // registered with SetTimer may be called, so the list must not grow.
    PostMessageW(nullptr, WM_TIMER, id, reinterpret_cast<LPARAM>(NotATimer));
    user::RunUntilIdle();
    EXPECT_EQ(g_timerCalls, std::vector<UINT_PTR>{id})
        << "a posted WM_TIMER may not name any function to call";
    KillTimer(nullptr, id);
}

// Leaves both a posted message and a timer that would be due, 10 ms against a clock moved by 100.
// The unfiltered peek would return either one if it had outlived the window.
TEST_F(Queue, DestroyedWindowLosesItsTimersAndPostedMessages) {
    HWND w = TopLevel(WS_POPUP);
    SetTimer(w, 1, 10, nullptr);
    PostMessageW(w, WM_USER, 0, 0);
    DestroyWindow(w);
    user::AdvanceVirtualClock(100);
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
}

// Plays the part of a modal dialog: the hook runs once when the loop is announced and queues the
// message that later ends the loop.
TEST_F(Queue, ModalHookDrivesANestedLoop) {
    HWND dialog = TopLevel(WS_POPUP | WS_VISIBLE);
    bool done = false;
    HWND hooked = nullptr;
    // The lambda refers to locals of this test, so the previous hook has to be put back before the
    // test returns.
    user::ModalHook previous = user::SetModalHook([&](HWND d) {
        hooked = d;
        // Posted rather than sent, so it waits in the queue until the loop below, which has not
        // started yet, picks it up.
        PostMessageW(d, WM_USER + 7, 0, 0);
    });
    Recorder::Get().handlers[dialog] = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER + 7)
            done = true;
        return std::nullopt;
    };
    user::NotifyModalLoopStarting(dialog);
    MSG m;
    // `done` is tested before GetMessageW. Once the queue is empty another GetMessageW call would
    // have nothing to wait for and would abort the process.
    while (!done && GetMessageW(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    EXPECT_EQ(hooked, dialog);
    EXPECT_TRUE(done);
    user::SetModalHook(previous);
}

// The "threadsafe" style runs the test again in a new process up to the death statement, so the
// window is created there too and its title can appear in the output that is matched.
TEST_F(Queue, GetMessageWithNothingToWaitForAbortsNamingTheOpenWindows) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TopLevel(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, L"Forgotten dialog");
    // Empties the queue first; a pending paint would give GetMessageW something to return instead
    // of aborting.
    user::RunUntilIdle();
    EXPECT_DEATH(
        {
            MSG m;
            GetMessageW(&m, nullptr, 0, 0);
        },
        "no message can ever arrive.*Forgotten dialog");
}

// The timer is due 1000 ms ahead on the virtual clock. Nothing can advance that clock while
// GetMessageW blocks, so waiting for it would hang forever.
TEST_F(Queue, ATimerThatIsNotDueYetStillCountsAsNothingToWaitFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HWND w = TopLevel(WS_POPUP);
    SetTimer(w, 1, 1000, nullptr);
    EXPECT_DEATH(
        {
            MSG m;
            GetMessageW(&m, nullptr, 0, 0);
        },
        "no message can ever arrive");
}

} // namespace
