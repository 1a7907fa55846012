// Creation and destruction: message order, failed creation, windows destroyed inside their own
// handlers, stale handles, classes.
#include "platform/user/window_text.h"
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

using Seq = std::vector<std::pair<HWND, UINT>>;

// Flattens the whole recorder log, across windows, into (window, message) pairs in the order they
// were logged; an empty `keep` lets everything through. The pairs drop wParam and lParam, so the
// tests check those separately through EntriesOf.
Seq Sequence(const std::vector<UINT>& keep) {
    Seq out;
    for (const Logged& l : Recorder::Get().log)
        if (keep.empty() || std::find(keep.begin(), keep.end(), l.msg) != keep.end())
            out.emplace_back(l.hwnd, l.msg);
    return out;
}

class Lifecycle : public UserTest {};

TEST_F(Lifecycle, VisibleTopLevelCreationSendsMessagesInPlatformOrder) {
    HWND w = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(w);
    // The comparison is exact, so an extra or repeated message fails as surely as a missing one.
    // WS_VISIBLE is what brings the second half, from WM_SHOWWINDOW on: showing and activating
    // happen inside the creating call, after WM_SIZE and WM_MOVE.
    std::vector<UINT> expected{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                               WM_SIZE,          WM_MOVE,     WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
                               WM_NCACTIVATE,    WM_ACTIVATE, WM_SETFOCUS,   WM_WINDOWPOSCHANGED};
    EXPECT_EQ(MessagesOf(w), expected) << Names(MessagesOf(w));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);
}

TEST_F(Lifecycle, VisibleChildCreationNotifiesParentBeforeShowing) {
    HWND top = TopLevel();
    // Drops the parent's own creation messages, so that the unfiltered Sequence({}) below holds
    // only what creating the child caused.
    ClearLog();
    HWND child = Child(top, {10, 10, 60, 40}, 7);
    Seq expected{{child, WM_NCCREATE},
                 {child, WM_NCCALCSIZE},
                 {child, WM_CREATE},
                 {child, WM_SIZE},
                 {child, WM_MOVE},
                 {top, WM_PARENTNOTIFY},
                 {child, WM_SHOWWINDOW},
                 {child, WM_WINDOWPOSCHANGING},
                 {child, WM_WINDOWPOSCHANGED}};
    EXPECT_EQ(Sequence({}), expected);
    auto notify = EntriesOf(top, WM_PARENTNOTIFY);
    ASSERT_EQ(notify.size(), 1u);
    // The low word carries the event and the high word the child's id, 7 here; lParam is the
    // child's handle.
    EXPECT_EQ(notify[0].wParam, MAKEWPARAM(WM_CREATE, 7));
    EXPECT_EQ(reinterpret_cast<HWND>(notify[0].lParam), child);
    auto size = EntriesOf(child, WM_SIZE);
    // The size is that of the client area: {10, 10, 60, 40} gives 60-10=50 by 40-10=30. WM_MOVE
    // carries the position within the parent's client area, hence 10, 10.
    EXPECT_EQ(size[0].lParam, MAKELPARAM(50, 30));
    EXPECT_EQ(EntriesOf(child, WM_MOVE)[0].lParam, MAKELPARAM(10, 10));
}

// The tree is top with children a and b, and g below a. WM_DESTROY walks it parent first (top, a,
// g, b), while WM_NCDESTROY comes back children first (g, a, b, top), so a parent is still there
// when its children get their last message.
TEST_F(Lifecycle, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
    HWND top = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = Child(top, {0, 0, 20, 20}, 1);
    HWND g = Child(a, {0, 0, 5, 5}, 2);
    HWND b = Child(top, {30, 0, 50, 20}, 3);
    ClearLog();
    // Counted while all four windows exist, so destroying top alone must bring the number down by
    // exactly 4.
    size_t live = user::LiveWindowCount();
    EXPECT_TRUE(DestroyWindow(top));
    Seq expected{{top, WM_SHOWWINDOW}, {top, WM_DESTROY}, {a, WM_DESTROY},
                 {g, WM_DESTROY},      {b, WM_DESTROY},   {g, WM_NCDESTROY},
                 {a, WM_NCDESTROY},    {b, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(Sequence({WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY}), expected);
    // A wParam of FALSE means the window is being hidden. In the sequence above only top gets
    // WM_SHOWWINDOW; its descendants go without one of their own.
    EXPECT_FALSE(EntriesOf(top, WM_SHOWWINDOW)[0].wParam);
    EXPECT_EQ(user::LiveWindowCount(), live - 4);
    for (HWND h : {top, a, g, b})
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(Lifecycle, DestroyingAChildNotifiesItsParentAndHidesIt) {
    HWND top = TopLevel();
    HWND child = Child(top, {0, 0, 20, 20}, 9);
    ClearLog();
    DestroyWindow(child);
    // The parent hears of it first, while the child is still visible and intact.
    Seq expected{{top, WM_PARENTNOTIFY}, {child, WM_SHOWWINDOW}, {child, WM_DESTROY}, {child, WM_NCDESTROY}};
    EXPECT_EQ(Sequence({WM_PARENTNOTIFY, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY}), expected);
    EXPECT_EQ(EntriesOf(top, WM_PARENTNOTIFY)[0].wParam, MAKEWPARAM(WM_DESTROY, 9));
    // The child must also be unlinked from its parent's list, not merely marked as gone.
    EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr);
}

// One way for a window procedure to refuse creation: the message that fails, the answer it gives
// and every message the window then sees, the failing one included. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct FailedCreation {
    const char* name;
    UINT failingMessage;
    LRESULT result;
    std::vector<UINT> expected;
};

// ctest names parametrized cases by their printed parameter.
void PrintTo(const FailedCreation& c, std::ostream* os) {
    *os << c.name;
}

class CreationFailure : public UserTest, public ::testing::WithParamInterface<FailedCreation> {};

TEST_P(CreationFailure, WindowIsDestroyedAndNullReturned) {
    const FailedCreation& c = GetParam();
    size_t live = user::LiveWindowCount();
    // The window's handle isn't known before creation starts, so the answer can't be set through
    // `handlers`, which is keyed by handle; `pending` serves instead.
    Recorder::Get().pending = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == c.failingMessage)
            return c.result;
        return std::nullopt;
    };
    HWND w = TopLevel(WS_OVERLAPPED | WS_VISIBLE);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(user::LiveWindowCount(), live);
    // Creation returned no handle to ask with, so the messages are looked up under nullptr.
    EXPECT_EQ(MessagesOf(nullptr), c.expected) << Names(MessagesOf(nullptr));
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

// The two refusals are undone differently. After FALSE from WM_NCCREATE only WM_NCDESTROY follows,
// with no WM_DESTROY; after -1 from WM_CREATE both are sent. Neither case reaches WM_SHOWWINDOW,
// although WS_VISIBLE was asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreationFailure,
    ::testing::Values(
        FailedCreation{"NcCreateFalse", WM_NCCREATE, FALSE, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCDESTROY}},
        FailedCreation{"CreateMinusOne",
                       WM_CREATE,
                       -1,
                       {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, WindowDestroyedInsideItsOwnHandlerIsSafe) {
    HWND w = TopLevel();
    HWND seenAfter = nullptr;
    // Starts at -1 so that the 0 expected later proves the handler ran on past DestroyWindow;
    // seenAfter alone can't show that, since it starts out as nullptr.
    LONG_PTR idAfter = -1;
    Recorder::Get().handlers[w] = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_USER)
            return std::nullopt;
        DestroyWindow(hwnd);
        // The record must not be touched after destruction: these only read the table.
        seenAfter = IsWindow(hwnd) ? hwnd : nullptr;
        idAfter = GetWindowLongPtrW(hwnd, GWLP_USERDATA);
        return 42;
    };
    // The handler's answer must still reach the sender although the window is gone by the time it
    // returns. The second send finds no window and yields 0 instead of 42.
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 42);
    EXPECT_EQ(seenAfter, nullptr);
    EXPECT_EQ(idAfter, 0);
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 0);
}

TEST_F(Lifecycle, ChildDestroyingItsParentFromWmDestroyEndsCleanly) {
    HWND top = TopLevel();
    HWND child = Child(top, {0, 0, 10, 10});
    // Destroying the parent begins while the child's own destruction is still under way, and the
    // parent's takes its children with it. Both paths meet at the child, so the counts below
    // insist on exactly one WM_NCDESTROY for each window.
    Recorder::Get().handlers[child] = [top](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_DESTROY)
            DestroyWindow(top);
        return std::nullopt;
    };
    DestroyWindow(child);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_EQ(EntriesOf(top, WM_NCDESTROY).size(), 1u);
    EXPECT_EQ(EntriesOf(child, WM_NCDESTROY).size(), 1u);
}

TEST_F(Lifecycle, StaleAndForgedHandlesAreRefused) {
    HWND w = TopLevel();
    DestroyWindow(w);
    HWND forged = reinterpret_cast<HWND>(uintptr_t(0x7fff0123));
    // Two kinds of bad handle: one that was valid until its window was destroyed, and a number
    // made up here.
    for (HWND bad : {w, forged}) {
        // Clears the error left by the previous round, which would otherwise satisfy the check
        // after GetWindowTextW.
        SetLastError(0);
        EXPECT_FALSE(IsWindow(bad));
        wchar_t buf[8] = L"x";
        EXPECT_EQ(GetWindowTextW(bad, buf, 8), 0);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_FALSE(SetWindowPos(bad, nullptr, 0, 0, 1, 1, SWP_NOZORDER));
        EXPECT_FALSE(PostMessageW(bad, WM_USER, 0, 0));
        EXPECT_EQ(SendMessageW(bad, WM_USER, 0, 0), 0);
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_EQ(GetDC(bad), nullptr);
        EXPECT_EQ(SetFocus(bad), nullptr);
    }
    // If the value came back, an old copy of the handle would pass every check above and reach a
    // stranger's window.
    HWND again = TopLevel();
    EXPECT_NE(again, w) << "a new window must not reuse a destroyed window's handle";
}

TEST_F(Lifecycle, WindowTextCopyIsBoundedByTheBuffer) {
    HWND w = TopLevel(WS_OVERLAPPED, {0, 0, 200, 100}, L"Hello, world");
    // `size` counts the terminator and `copied` doesn't: a buffer of 5 takes "Hell" and a null.
    // The text has 12 characters, so 12 still cuts the last one and 13 is the first size that
    // holds it all.
    struct Case {
        int size;
        int copied;
        const wchar_t* text;
    } cases[] = {{1, 0, L""},
                 {5, 4, L"Hell"},
                 {12, 11, L"Hello, worl"},
                 {13, 12, L"Hello, world"},
                 {64, 12, L"Hello, world"}};
    for (const Case& c : cases) {
        // The buffer is larger than the largest size passed, 64, and filled with a marker, so the
        // element just past the stated size can be read and must still be '#'.
        std::vector<wchar_t> buf(80, L'#');
        EXPECT_EQ(GetWindowTextW(w, buf.data(), c.size), c.copied) << c.size;
        EXPECT_EQ(std::wstring(buf.data()), c.text) << c.size;
        EXPECT_EQ(buf[size_t(c.size)], L'#') << "wrote past a buffer of " << c.size;
    }
    // With a size of 0 there is no room even for a terminator, so nothing may be written.
    wchar_t untouched[2] = {L'#', L'#'};
    EXPECT_EQ(GetWindowTextW(w, untouched, 0), 0);
    EXPECT_EQ(untouched[0], L'#');
    EXPECT_EQ(GetWindowTextLengthW(w), 12);
    EXPECT_TRUE(SetWindowTextW(w, L"New"));
    EXPECT_EQ(GetWindowTextLengthW(w), 3);
}

TEST_F(Lifecycle, WholeWindowTextIsReadHoweverLong) {
    // 5003 characters with a distinct ending, so text cut at some fixed length would show.
    const std::wstring longText = std::wstring(5000, L'x') + L"end";
    HWND w = TopLevel(WS_OVERLAPPED, {0, 0, 200, 100}, longText.c_str());
    EXPECT_EQ(user::WindowText(w), longText);
    EXPECT_TRUE(SetWindowTextW(w, L""));
    EXPECT_EQ(user::WindowText(w), L"");
    DestroyWindow(w);
    EXPECT_EQ(user::WindowText(w), L"") << "a destroyed window has no text";
    EXPECT_EQ(user::WindowText(nullptr), L"");
}

TEST_F(Lifecycle, ClassNamesAreCaseInsensitiveAndRegisteredOnce) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Recorder::Proc;
    wc.style = CS_GLOBALCLASS;
    // Differs from the class the fixture's windows use only in case, so registering it must fail
    // as a duplicate.
    wc.lpszClassName = L"recordWINDOW";
    SetLastError(0);
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
    HWND w =
        CreateWindowExW(0, L"RECORDWINDOW", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    wchar_t name[64];
    // The name comes back as it was first registered, not as CreateWindowExW was given it. The
    // second call has room for 4, which leaves 3 characters and the terminator.
    EXPECT_EQ(GetClassNameW(w, name, 64), 12);
    EXPECT_EQ(std::wstring(name), L"RecordWindow");
    EXPECT_EQ(GetClassNameW(w, name, 4), 3);
    EXPECT_EQ(std::wstring(name), L"Rec");
    // `w` is still alive at this point, and that is what makes the call fail.
    EXPECT_FALSE(UnregisterClassW(kRecordClass, nullptr)) << "a class with windows stays registered";
    EXPECT_EQ(
        CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
}

TEST_F(Lifecycle, LocalClassIsFoundOnlyFromItsModule) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Recorder::Proc;
    // Any non-null value will do as the owning module; without CS_GLOBALCLASS the class is found
    // only when the same value is given.
    wc.hInstance = reinterpret_cast<HINSTANCE>(uintptr_t(0x1000));
    wc.lpszClassName = L"LocalOnly";
    ASSERT_NE(RegisterClassW(&wc), 0);
    EXPECT_EQ(CreateWindowExW(0, L"LocalOnly", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    HWND w =
        CreateWindowExW(0, L"LocalOnly", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    EXPECT_TRUE(w);
    // Has to come before UnregisterClassW, which refuses a class that still has windows.
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassW(L"localonly", wc.hInstance));
    EXPECT_FALSE(GetClassInfoW(wc.hInstance, L"LocalOnly", &wc));
}

} // namespace
