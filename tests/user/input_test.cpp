// Input through the real path: Input* calls, the queue, hit testing, focus and capture.
#include "tests/user/fixture.h"

using namespace usertest;
using user::MouseButton;

namespace {

// Feeds simulated mouse, key and text input to recording windows and checks which window gets
// which message, in what order and with what parameters. The Input* calls queue events, and
// user::RunUntilIdle retrieves and dispatches them, so a test queues its input, runs the loop and
// then reads the Recorder's log. Direct calls such as SetFocus log their messages at once.
// ClearLog separates the step under test from the setup before it, and handlers in the Recorder
// let a window react while a message is being delivered.
class Input : public UserTest {
protected:
    // A borderless window without owner at (100, 100), so client point (20, 20) is screen point
    // (120, 120). The class can be chosen because double clicks depend on it.
    HWND Popup(const wchar_t* cls = kRecordClass) {
        return CreateWindowExW(0, cls, L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr,
                               nullptr, nullptr);
    }
    // Queues press and release at one screen point. Nothing is delivered until the loop runs, so
    // several clicks can be lined up first.
    void Click(POINT p, MouseButton b = MouseButton::Left) {
        user::InputMouseButton(b, true, p);
        user::InputMouseButton(b, false, p);
    }
    void Key(UINT vk) {
        user::InputKey(vk, true);
        user::InputKey(vk, false);
    }
};

// The old window hears WM_KILLFOCUS before the new one hears WM_SETFOCUS, and each message names
// the other window in wParam. The log must hold just these two entries.
TEST_F(Input, FocusChangesCarryTheOtherWindowInKillAndSetFocus) {
    HWND top = Popup();
    HWND a = Child(top, {0, 0, 50, 20}, 1);
    HWND b = Child(top, {0, 30, 50, 50}, 2);
    SetFocus(a);
    ClearLog();
    // SetFocus returns the window that had the focus before, and the messages are sent within the
    // call, so no loop is run.
    EXPECT_EQ(SetFocus(b), a);
    std::vector<Logged> log = Recorder::Get().log;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, a);
    EXPECT_EQ(log[0].msg, UINT(WM_KILLFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(log[0].wParam), b);
    EXPECT_EQ(log[1].hwnd, b);
    EXPECT_EQ(log[1].msg, UINT(WM_SETFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(log[1].wParam), a);
    ClearLog();
    EXPECT_EQ(SetFocus(b), b);
    EXPECT_TRUE(Recorder::Get().log.empty()) << "focusing the focused window sends nothing";
}

TEST_F(Input, FocusInAnotherTopLevelWindowActivatesItFirst) {
    HWND first = Popup();
    HWND second = CreateWindowExW(0, kRecordClass, L"", WS_POPUP | WS_VISIBLE, 400, 100, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND edit = Child(first, {0, 0, 20, 20});
    // The window created last is the active one, which makes focusing a child of the first a
    // change of activation too.
    EXPECT_EQ(GetActiveWindow(), second);
    ClearLog();
    SetFocus(edit);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), edit);
    auto deactivate = EntriesOf(second, WM_ACTIVATE);
    ASSERT_EQ(deactivate.size(), 1u);
    // The low word of wParam tells that the window is being deactivated, and lParam names the one
    // taking over.
    EXPECT_EQ(LOWORD(deactivate[0].wParam), WA_INACTIVE);
    EXPECT_EQ(reinterpret_cast<HWND>(deactivate[0].lParam), first);
    EXPECT_EQ(EntriesOf(second, WM_KILLFOCUS).size(), 1u);
}

TEST_F(Input, CaptureRoutesMouseMessagesOutsideTheWindow) {
    HWND top = Popup();
    HWND button = Child(top, {10, 10, 60, 30}, 1);
    HWND other = Child(top, {100, 100, 150, 140}, 2);
    // Returning nothing lets the default procedure run as well, so the handler adds capture
    // without replacing normal treatment.
    Recorder::Get().handlers[button] = [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_LBUTTONDOWN)
            SetCapture(h);
        if (msg == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    };
    // Queued together: the press sets the capture before the moves behind it are routed.
    user::InputMouseButton(MouseButton::Left, true, Screen(button, 5, 5));
    user::InputMouseMove(Screen(other, 10, 10));
    user::InputMouseButton(MouseButton::Left, false, Screen(other, 10, 10));
    // Clearing after queueing loses none of the input, because it has not been dispatched yet;
    // just the setup messages go.
    ClearLog();
    user::RunUntilIdle();
    EXPECT_TRUE(EntriesOf(other, WM_MOUSEMOVE).empty());
    EXPECT_TRUE(EntriesOf(other, WM_LBUTTONUP).empty());
    auto up = EntriesOf(button, WM_LBUTTONUP);
    ASSERT_EQ(up.size(), 1u);
    POINT expected = Screen(other, 10, 10);
    // Point (10, 10) in the other child is (110, 110) in the parent, and the button starts at (10,
    // 10), so the release is expected at (100, 100), well outside the button.
    ScreenToClient(button, &expected);
    EXPECT_EQ(GET_X_LPARAM(up[0].lParam), expected.x) << "coordinates are the capture window's client ones";
    EXPECT_EQ(GET_Y_LPARAM(up[0].lParam), expected.y);
    // Releasing the capture tells the window that lost it exactly once.
    EXPECT_EQ(EntriesOf(button, WM_CAPTURECHANGED).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, DisabledChildGetsNoInputAndItsParentTakesTheClick) {
    HWND top = Popup();
    HWND child = Child(top, {10, 10, 60, 30}, 1);
    SetFocus(child);
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "disabling the focus window removes the focus";
    ClearLog();
    // The point lies over the disabled child, so hit testing passes it by and the parent gets the
    // press. The key and the text have no focus window to go to.
    Click(Screen(child, 5, 5));
    Key('A');
    user::InputText(L"x");
    user::RunUntilIdle();
    // Just the mouse and keyboard ranges are ruled out; the child may still get other messages.
    for (UINT m : MessagesOf(child))
        EXPECT_FALSE((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_KEYFIRST && m <= WM_KEYLAST))
            << std::hex << m;
    EXPECT_EQ(EntriesOf(top, WM_LBUTTONDOWN).size(), 1u);
    EnableWindow(child, TRUE);
    ClearLog();
    // The same point reaches the child once it is enabled. It counts as a plain press although it
    // follows the first click at once, as this class takes no double clicks.
    Click(Screen(child, 5, 5));
    user::RunUntilIdle();
    EXPECT_EQ(EntriesOf(child, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(Input, ClickOnADisabledOwnerIsRefusedAndDoesNotActivateIt) {
    HWND owner = Popup();
    HWND dialog = CreateWindowExW(0, kRecordClass, L"", WS_POPUP | WS_VISIBLE, 500, 100, 100, 100, owner,
                                  nullptr, nullptr, nullptr);
    // Disabling the owner while its popup is open is the state a modal dialog creates.
    EnableWindow(owner, FALSE);
    EXPECT_EQ(GetActiveWindow(), dialog);
    ClearLog();
    // Screen point (120, 120) is inside the owner and clear of the popup, which starts at x 500,
    // so the popup cannot have caught the click.
    Click(Screen(owner, 20, 20));
    user::RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_TRUE(EntriesOf(owner, WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(EntriesOf(owner, WM_ACTIVATE).empty());
    EXPECT_TRUE(EntriesOf(owner, WM_MOUSEACTIVATE).empty());
}

// One variation of the second click: the window class, the virtual milliseconds before it and its
// horizontal offset from the first.
struct DoubleClickCase {
    const char* name;
    const wchar_t* cls;
    DWORD delayMs;
    int dx;
    bool expectDouble;
};

// ctest names parametrized cases by their printed parameter.
void PrintTo(const DoubleClickCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleClick : public Input, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClick, SecondPressIsADoubleClickOnlyWithinTimeDistanceAndClass) {
    const DoubleClickCase& c = GetParam();
    HWND w = Popup(c.cls);
    Click(Screen(w, 20, 20));
    // The first click is delivered before the clock moves, so that the delay lies between the two
    // presses.
    user::RunUntilIdle();
    user::AdvanceVirtualClock(c.delayMs);
    ClearLog();
    Click(Screen(w, 20 + c.dx, 20));
    user::RunUntilIdle();
    // The double-click message takes the place of the second button-down, so exactly one of the
    // two is expected, while the release arrives in both cases.
    EXPECT_EQ(EntriesOf(w, WM_LBUTTONDBLCLK).size(), c.expectDouble ? 1u : 0u);
    EXPECT_EQ(EntriesOf(w, WM_LBUTTONDOWN).size(), c.expectDouble ? 0u : 1u);
    EXPECT_EQ(EntriesOf(w, WM_LBUTTONUP).size(), 1u);
}

// Rows sit on both sides of each limit: 500 ms still pairs and 501 does not, 2 pixels pair and 3
// do not. The last row meets both limits and fails on the class alone.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClick,
                         ::testing::Values(DoubleClickCase{"Quick", kDblClkClass, 100, 0, true},
                                           DoubleClickCase{"AtTheTimeLimit", kDblClkClass, 500, 0, true},
                                           DoubleClickCase{"TooSlow", kDblClkClass, 501, 0, false},
                                           DoubleClickCase{"WithinDistance", kDblClkClass, 0, 2, true},
                                           DoubleClickCase{"TooFar", kDblClkClass, 0, 3, false},
                                           DoubleClickCase{"ClassWithoutDblClks", kRecordClass, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, ThirdQuickClickStartsANewPair) {
    HWND w = Popup(kDblClkClass);
    user::RunUntilIdle();
    // The clock is not advanced, so all three presses fall within the time limit and only the
    // pairing rule can tell the third apart.
    for (int i = 0; i < 3; ++i)
        Click(Screen(w, 10, 10));
    ClearLog();
    user::RunUntilIdle();
    // The second press completes a pair and uses it up, so the third is an ordinary press. Cursor,
    // hit-test and activation messages are left out because they are not part of the sequence.
    EXPECT_EQ(MessagesOf(w, {WM_SETCURSOR, WM_NCHITTEST, WM_MOUSEACTIVATE}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                 WM_LBUTTONUP}));
}

TEST_F(Input, MouseKeyFlagsAndKeyStateFollowTheRetrievedMessages) {
    HWND w = Popup();
    SHORT shiftDuringDown = 0;
    // Samples the Shift state while the press is being handled, which is the moment it should
    // still read as down.
    Recorder::Get().handlers[w] = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_LBUTTONDOWN)
            shiftDuringDown = GetKeyState(VK_SHIFT);
        return std::nullopt;
    };
    user::InputKey(VK_SHIFT, true);
    user::InputKey(VK_CONTROL, true);
    user::InputMouseButton(MouseButton::Left, true, Screen(w, 5, 5));
    user::InputMouseButton(MouseButton::Right, true, Screen(w, 5, 5));
    // Shift is released after both presses but before the move, so the presses must carry MK_SHIFT
    // and the move must not, although all of them are queued together.
    user::InputKey(VK_SHIFT, false);
    user::InputMouseMove(Screen(w, 6, 6));
    // GetKeyState follows the messages already retrieved, whereas GetAsyncKeyState reports the
    // input at once. Both are read before the loop runs to show the difference.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0) << "nothing retrieved yet";
    EXPECT_NE(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    user::RunUntilIdle();
    // The flags describe the state as of this event: its own button is included, the right one
    // pressed after it is not.
    EXPECT_EQ(EntriesOf(w, WM_LBUTTONDOWN)[0].wParam, WPARAM(MK_LBUTTON | MK_SHIFT | MK_CONTROL));
    EXPECT_EQ(EntriesOf(w, WM_RBUTTONDOWN)[0].wParam,
              WPARAM(MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL));
    EXPECT_EQ(EntriesOf(w, WM_MOUSEMOVE).back().wParam, WPARAM(MK_LBUTTON | MK_RBUTTON | MK_CONTROL));
    EXPECT_NE(shiftDuringDown & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    // Lets go of the key and buttons still down, so the test ends with nothing held.
    user::InputKey(VK_CONTROL, false);
    user::InputMouseButton(MouseButton::Left, false, Screen(w, 5, 5));
    user::InputMouseButton(MouseButton::Right, false, Screen(w, 5, 5));
    user::RunUntilIdle();
}

TEST_F(Input, KeysGoToTheFocusWithThePlatformsLParamBits) {
    HWND top = Popup();
    HWND edit = Child(top, {0, 0, 50, 20});
    SetFocus(edit);
    ClearLog();
    user::InputKey('A', true);
    user::InputKey('A', true); // auto-repeat
    user::InputKey('A', false);
    user::RunUntilIdle();
    auto downs = EntriesOf(edit, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    // The low word is the repeat count, 1, and bits 16 to 23 hold the scan code 0x1E. The repeat
    // adds bit 30, key already down, and the release has bits 30 and 31, the latter marking a key
    // going up.
    EXPECT_EQ(DWORD(downs[0].lParam), 0x001E0001u);
    EXPECT_EQ(DWORD(downs[1].lParam), 0x401E0001u) << "a repeat has the previous-state bit";
    EXPECT_EQ(DWORD(EntriesOf(edit, WM_KEYUP)[0].lParam), 0xC01E0001u);
    auto chars = EntriesOf(edit, WM_CHAR);
    ASSERT_EQ(chars.size(), 2u) << "TranslateMessage makes one character per key-down";
    // Without Shift the key gives the lower-case letter, although the virtual key code is the
    // capital.
    EXPECT_EQ(chars[0].wParam, WPARAM(L'a'));
    EXPECT_TRUE(EntriesOf(top, WM_KEYDOWN).empty());
}

TEST_F(Input, TranslateMessageMapsKeysWithModifiers) {
    HWND top = Popup();
    SetFocus(top);
    // Held modifiers, the key pressed and the one character expected. Control turns a letter into
    // its place in the alphabet, so C gives 3.
    struct Case {
        std::vector<UINT> held;
        UINT vk;
        wchar_t ch;
    } cases[] = {{{}, 'Q', L'q'},           {{VK_SHIFT}, 'Q', L'Q'},      {{VK_SHIFT}, '1', L'!'},
                 {{}, VK_OEM_PERIOD, L'.'}, {{VK_SHIFT}, VK_OEM_2, L'?'}, {{VK_CONTROL}, 'C', wchar_t(3)},
                 {{}, VK_RETURN, L'\r'},    {{}, VK_BACK, wchar_t(8)},    {{}, VK_NUMPAD7, L'7'}};
    for (const Case& c : cases) {
        ClearLog();
        for (UINT k : c.held)
            user::InputKey(k, true);
        Key(c.vk);
        // The modifiers are released within the same case, so they do not alter the character of
        // the next one.
        for (UINT k : c.held)
            user::InputKey(k, false);
        user::RunUntilIdle();
        auto chars = EntriesOf(top, WM_CHAR);
        // Exactly one character also proves that pressing a modifier produces none of its own.
        ASSERT_EQ(chars.size(), 1u) << c.vk;
        EXPECT_EQ(chars[0].wParam, WPARAM(c.ch)) << c.vk;
    }
    ClearLog();
    // An arrow key has no character, so it shows up as a key-down alone.
    Key(VK_LEFT);
    user::RunUntilIdle();
    EXPECT_TRUE(EntriesOf(top, WM_CHAR).empty());
    EXPECT_NE(EntriesOf(top, WM_KEYDOWN)[0].lParam & (1 << 24), 0) << "arrows are extended keys";
}

TEST_F(Input, AltMakesSystemKeysAndAltF4Closes) {
    HWND w = CreateWindowExW(0, kRecordClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100,
                             200, 100, nullptr, nullptr, nullptr, nullptr);
    SetFocus(w);
    ClearLog();
    // Alt stays down around F4, which is what turns the key into a system key.
    user::InputKey(VK_MENU, true);
    Key(VK_F4);
    user::InputKey(VK_MENU, false);
    user::RunUntilIdle();
    EXPECT_FALSE(IsWindow(w));
    // The log is keyed by handle value, so it can still be searched after the window is gone. The
    // two entries are Alt itself and then F4.
    auto sys = EntriesOf(w, WM_SYSKEYDOWN);
    ASSERT_EQ(sys.size(), 2u);
    EXPECT_EQ(sys[1].wParam, WPARAM(VK_F4));
    EXPECT_NE(sys[1].lParam & (1 << 29), 0) << "the context bit says Alt is down";
    EXPECT_EQ(EntriesOf(w, WM_CLOSE).size(), 1u);
}

TEST_F(Input, TextInputArrivesAsCharacters) {
    HWND top = Popup();
    HWND edit = Child(top, {0, 0, 50, 20});
    SetFocus(edit);
    ClearLog();
    // The accented letter shows that text need not correspond to a key; it is compared as the
    // characters received, in order.
    user::InputText(L"hé!");
    user::RunUntilIdle();
    std::wstring got;
    for (const Logged& l : EntriesOf(edit, WM_CHAR))
        got += wchar_t(l.wParam);
    EXPECT_EQ(got, L"hé!");
}

TEST_F(Input, DraggingTheCaptionMovesTheWindow) {
    HWND w = CreateWindowExW(0, kRecordClass, L"Drag", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100,
                             100, 200, 100, nullptr, nullptr, nullptr, nullptr);
    user::RunUntilIdle();
    ClearLog();
    // The press is 10 pixels below the window's top edge, inside the caption.
    user::InputMouseButton(MouseButton::Left, true, POINT{150, 110});
    user::InputMouseMove(POINT{170, 140});
    user::InputMouseMove(POINT{190, 160}); // coalesces with the move before
    user::InputMouseButton(MouseButton::Left, false, POINT{190, 160});
    user::RunUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    // The window moves as far as the mouse did between press and release: from (150, 110) to (190,
    // 160) is 40 right and 50 down, so (100, 100) becomes (140, 150) and the width stays 200.
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(EntriesOf(w, WM_NCLBUTTONDOWN)[0].wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(EntriesOf(w, WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_FALSE(EntriesOf(w, WM_MOVING).empty());
    EXPECT_EQ(EntriesOf(w, WM_EXITSIZEMOVE).size(), 1u);
    auto moves = EntriesOf(w, WM_MOVE);
    ASSERT_FALSE(moves.empty());
    // WM_MOVE reports the client area's screen position, which lies below the caption, so it is
    // compared with the client origin and not with the window's corner.
    POINT client{0, 0};
    ClientToScreen(w, &client);
    EXPECT_EQ(moves.back().lParam, MAKELPARAM(client.x, client.y));
}

TEST_F(Input, CloseBoxClosesOnlyWhenReleasedOverIt) {
    HWND w = CreateWindowExW(0, kRecordClass, L"Close", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100,
                             100, 200, 100, nullptr, nullptr, nullptr, nullptr);
    RECT wr;
    GetWindowRect(w, &wr);
    // With the window's right edge at 300 and its top at 100 this gives (287, 112). The hit test
    // below confirms that the point is on the close box before any click depends on it.
    POINT box{wr.right - 3 - 2 - 8, wr.top + 3 + 2 + 7};
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(box.x, box.y)), HTCLOSE);
    user::InputMouseButton(MouseButton::Left, true, box);
    // Leaving the box with the button down and releasing 60 pixels to the left cancels the close.
    user::InputMouseMove(POINT{box.x - 60, box.y});
    user::InputMouseButton(MouseButton::Left, false, POINT{box.x - 60, box.y});
    user::RunUntilIdle();
    EXPECT_TRUE(IsWindow(w)) << "released away from the box";
    user::AdvanceVirtualClock(1000); // not a double click
    ClearLog();
    Click(box);
    user::RunUntilIdle();
    EXPECT_FALSE(IsWindow(w));
    auto sys = EntriesOf(w, WM_SYSCOMMAND);
    ASSERT_EQ(sys.size(), 1u);
    // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked off
    // before comparing.
    EXPECT_EQ(sys[0].wParam & 0xfff0, WPARAM(SC_CLOSE));
    EXPECT_EQ(EntriesOf(w, WM_CLOSE).size(), 1u);
}

// A close box's command can ask a question: its modal loop answers from the input queued after the
// click, and the input after the answer still reaches the window (it was once taken from the queue
// twice, and the freed event written to).
TEST_F(Input, CloseBoxQuestionTakesTheKeysQueuedAfterTheClick) {
    HWND w = CreateWindowExW(0, kRecordClass, L"Close", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100,
                             100, 200, 100, nullptr, nullptr, nullptr, nullptr);
    int answer = 0;
    // The message box runs its own loop inside WM_CLOSE and takes its answer from the same queue.
    // Returning 0 instead of passing the message on keeps the window from being destroyed.
    Recorder::Get().handlers[w] = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_CLOSE)
            return std::nullopt;
        answer = MessageBoxW(hwnd, L"Save changes?", L"Close", MB_YESNOCANCEL);
        return 0;
    };
    RECT wr;
    GetWindowRect(w, &wr);
    Click(POINT{wr.right - 3 - 2 - 8, wr.top + 3 + 2 + 7});
    user::InputKey(VK_ESCAPE, true); // the box ends on the press
    // Queued before the box even opens, so it must survive the box's loop and be delivered
    // afterwards.
    Key(VK_F5);
    user::RunUntilIdle();
    EXPECT_EQ(answer, IDCANCEL);
    ASSERT_TRUE(IsWindow(w));
    bool f5 = false;
    // Searches all key-downs the window got, since the position of this one in the log does not
    // matter.
    for (const auto& entry : EntriesOf(w, WM_KEYDOWN))
        f5 = f5 || entry.wParam == VK_F5;
    EXPECT_TRUE(f5) << "the key after the answer reaches the window";
}

TEST_F(Input, ClassCursorIsSetThroughWmSetCursorParentFirst) {
    HWND top = Popup();
    HWND child = Child(top, {10, 10, 60, 30});
    HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
    // Off for the first move, so the parent declines and the child's class cursor, the arrow, is
    // set. Once it is on, the parent's TRUE ends the processing and its cross stays.
    bool parentSays = false;
    Recorder::Get().handlers[top] = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_SETCURSOR && parentSays) {
            SetCursor(cross);
            return TRUE;
        }
        return std::nullopt;
    };
    user::InputMouseMove(Screen(child, 5, 5));
    user::RunUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    parentSays = true;
    // Moves to a different point, so the cursor is decided afresh.
    user::InputMouseMove(Screen(child, 6, 6));
    user::RunUntilIdle();
    EXPECT_EQ(GetCursor(), cross);
    auto sc = EntriesOf(top, WM_SETCURSOR);
    ASSERT_FALSE(sc.empty());
    // Although the parent gets the message, wParam names the child under the pointer. The low word
    // of lParam is the hit-test result and the high word the mouse message that caused it.
    EXPECT_EQ(reinterpret_cast<HWND>(sc.back().wParam), child);
    EXPECT_EQ(LOWORD(sc.back().lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(sc.back().lParam), WM_MOUSEMOVE);
}

} // namespace
