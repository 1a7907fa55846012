// What a user does to a window with its frame, through the real mouse input: the caption buttons
// maximize, minimize and restore it, a double click on the caption maximizes and restores it, and
// dragging the sizing border resizes it from the edge that was taken.
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

// 300 wide and 200 high; the grab points and expected rectangles of the sizing cases are worked
// out from these edges.
constexpr RECT kNormal{100, 100, 400, 300};

class FrameCommands : public UserTest {
protected:
    HWND Framed() {
        HWND w = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kNormal, L"Framed");
        user::RunUntilIdle();
        return w;
    }

    // The middle of the run of points on the caption's middle row that hit-test as `hit`.
    static POINT CaptionPoint(HWND w, LRESULT hit) {
        RECT r;
        GetWindowRect(w, &r);
        // A row through the caption, found from the system metric. The scan asks the window itself
        // what each point is, so the tests need not know where the buttons are drawn: hits from x
        // 340 to 360 give 350. Hit-testing takes screen coordinates, and so does the mouse input
        // that uses the result.
        int y = r.top + 4 + GetSystemMetrics(SM_CYCAPTION) / 2, first = -1, last = -1;
        for (int x = r.left; x < r.right; ++x)
            if (SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit)
                last = x, first = first < 0 ? x : first;
        // This does not end the test. With no hit both ends stay -1 and the returned x is -1, so
        // the checks that follow may fail as well.
        EXPECT_GE(first, 0) << "no point of the caption hit-tests as " << hit;
        return POINT{(first + last) / 2, y};
    }

    // The pointer is moved before the press so that the window under it is the one clicked. Two
    // calls in a row at the same point serve as a double click in the tests below.
    static void Click(POINT at) {
        user::InputMouseMove(at);
        user::InputMouseButton(user::MouseButton::Left, true, at);
        user::InputMouseButton(user::MouseButton::Left, false, at);
        user::RunUntilIdle();
    }

    static void Drag(POINT from, POINT to) {
        user::InputMouseMove(from);
        user::InputMouseButton(user::MouseButton::Left, true, from);
        // Stops half way and lets the window work through that position, so the drag is seen as a
        // movement with an intermediate step. The last move and the release are then queued
        // together.
        user::InputMouseMove(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        user::RunUntilIdle();
        user::InputMouseMove(to);
        user::InputMouseButton(user::MouseButton::Left, false, to);
        user::RunUntilIdle();
    }

    static RECT WindowRect(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
};

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

RECT ScreenRect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// MinimizedFromMaximized occurs only as a starting state: the window is iconic, but restoring it
// must lead back to maximized instead of kNormal.
enum class State { Normal, Maximized, Minimized, MinimizedFromMaximized };

TEST_F(FrameCommands, CaptionButtonsMaximizeMinimizeAndRestore) {
    struct Case {
        const char* what;
        State from;
        LRESULT button;
        State to;
    } cases[] = {
        {"maximize box", State::Normal, HTMAXBUTTON, State::Maximized},
        {"restore face of the maximize box", State::Maximized, HTMAXBUTTON, State::Normal},
        {"minimize box", State::Normal, HTMINBUTTON, State::Minimized},
        {"restore face of the minimize box", State::Minimized, HTMINBUTTON, State::Normal},
        {"maximize box of a minimized window", State::Minimized, HTMAXBUTTON, State::Maximized},
        {"restore of a window minimized while maximized", State::MinimizedFromMaximized, HTMINBUTTON,
         State::Maximized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = Framed();
        // Maximizing has to come before minimizing, since the window remembers the state it was
        // minimized from. In the other order it would end up maximized and not iconic.
        if (c.from == State::Maximized || c.from == State::MinimizedFromMaximized)
            ShowWindow(w, SW_SHOWMAXIMIZED);
        if (c.from == State::Minimized || c.from == State::MinimizedFromMaximized)
            ShowWindow(w, SW_MINIMIZE);
        user::RunUntilIdle();
        Click(CaptionPoint(w, c.button));
        // Both flags are checked in each case, so a target of Normal demands that neither is set.
        EXPECT_EQ(bool(IsZoomed(w)), c.to == State::Maximized);
        EXPECT_EQ(bool(IsIconic(w)), c.to == State::Minimized);
        RECT r = WindowRect(w), screen = ScreenRect();
        if (c.to == State::Normal) {
            EXPECT_TRUE(EqualRect(&r, &kNormal)) << "back where it was, got " << Describe(r);
        } else if (c.to == State::Maximized) {
            EXPECT_TRUE(EqualRect(&r, &screen)) << "fills the screen, got " << Describe(r);
        } else {
            EXPECT_EQ(r.left, 0) << "only the caption is left, at the bottom left";
            EXPECT_EQ(r.bottom, screen.bottom);
            // The caption height plus a small allowance for the frame; a window that kept its
            // height of 200 would fail here.
            EXPECT_LT(r.bottom - r.top, GetSystemMetrics(SM_CYCAPTION) + 12);
        }
        DestroyWindow(w);
    }
}

TEST_F(FrameCommands, AButtonActsOnlyWhenReleasedOverIt) {
    HWND w = Framed();
    POINT box = CaptionPoint(w, HTMAXBUTTON);
    // Pressed on the box and released 100 left and 100 down, outside it. The window must neither
    // maximize nor follow the pointer, so its rectangle is checked as well as its state.
    Drag(box, POINT{box.x - 100, box.y + 100});
    EXPECT_FALSE(IsZoomed(w));
    RECT r = WindowRect(w);
    EXPECT_TRUE(EqualRect(&r, &kNormal)) << "a press on a box is no caption drag, got " << Describe(r);
}

TEST_F(FrameCommands, ABoxTheStyleLeavesOutDoesNothing) {
    HWND w = TopLevel((WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX) | WS_VISIBLE, kNormal, L"No maximize");
    user::RunUntilIdle();
    // The scan still has to find points that hit-test as the maximize box although the style lacks
    // it; otherwise CaptionPoint itself reports a failure. What is tested is that clicking there
    // has no effect.
    Click(CaptionPoint(w, HTMAXBUTTON));
    EXPECT_FALSE(IsZoomed(w));
    POINT caption = CaptionPoint(w, HTCAPTION);
    Click(caption);
    Click(caption);
    EXPECT_FALSE(IsZoomed(w)) << "nor does a double click on the caption";
}

TEST_F(FrameCommands, DoubleClickOnTheCaptionMaximizesAndRestores) {
    HWND w = Framed();
    POINT caption = CaptionPoint(w, HTCAPTION);
    Click(caption);
    Click(caption);
    ASSERT_TRUE(IsZoomed(w));
    // The log also holds sizes from the window's creation, so only the last entry tells what the
    // double click did.
    std::vector<Logged> sizes = EntriesOf(w, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, WPARAM(SIZE_MAXIMIZED));
    // Looked up again because maximizing moved the caption; the earlier point belonged to the
    // normal position. It stays usable after the drag, which must leave the window where it is.
    caption = CaptionPoint(w, HTCAPTION);
    RECT before = WindowRect(w);
    Drag(caption, POINT{caption.x + 40, caption.y + 40});
    RECT after = WindowRect(w);
    EXPECT_TRUE(EqualRect(&before, &after)) << "a maximized window stays put, got " << Describe(after);
    Click(caption);
    Click(caption);
    EXPECT_FALSE(IsZoomed(w));
    RECT r = WindowRect(w);
    EXPECT_TRUE(EqualRect(&r, &kNormal)) << Describe(r);
}

TEST_F(FrameCommands, DraggingTheSizingBorderMovesTheEdgesTaken) {
    // Read from the system, so the two cases that run into the limit hold for whatever minimum it
    // reports.
    int minW = GetSystemMetrics(SM_CXMINTRACK), minH = GetSystemMetrics(SM_CYMINTRACK);
    struct Case {
        const char* what;
        POINT grab; // window coordinates
        POINT by;
        RECT expected;
        WPARAM edge;
    } cases[] = {
        {"right edge", {298, 100}, {50, 0}, {100, 100, 450, 300}, WMSZ_RIGHT},
        {"left edge", {1, 100}, {30, 9}, {130, 100, 400, 300}, WMSZ_LEFT},
        {"bottom right corner", {299, 199}, {-20, 40}, {100, 100, 380, 340}, WMSZ_BOTTOMRIGHT},
        {"top left corner", {1, 1}, {-10, -20}, {90, 80, 400, 300}, WMSZ_TOPLEFT},
        {"top edge past the smallest height", {150, 1}, {0, 400}, {100, 300 - minH, 400, 300}, WMSZ_TOP},
        {"left edge past the smallest width", {1, 100}, {500, 0}, {400 - minW, 100, 400, 300}, WMSZ_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = Framed();
        // Drops the messages from creating and showing the window, so the WM_SIZING and WM_SIZE
        // entries read below belong to the drag.
        ClearLog();
        // Turns window coordinates into screen coordinates: for the right edge 100 + 298 = 398 and
        // 100 + 100 = 200. Moving that by 50 takes the right edge from 400 to 450. The left edge
        // case also moves 9 down, which must not change top or bottom.
        POINT from{kNormal.left + c.grab.x, kNormal.top + c.grab.y};
        Drag(from, POINT{from.x + c.by.x, from.y + c.by.y});
        RECT r = WindowRect(w);
        // In the cases past the minimum the opposite edge stays fixed: the top is dragged 400 down
        // but stops at 300 - minH, with the bottom still at 300.
        EXPECT_TRUE(EqualRect(&r, &c.expected)) << "got " << Describe(r);
        std::vector<Logged> sizing = EntriesOf(w, WM_SIZING);
        ASSERT_FALSE(sizing.empty());
        // WM_SIZING names the edge in wParam, so this shows that the border was recognised
        // correctly and not just that the final rectangle fits.
        EXPECT_EQ(sizing.front().wParam, c.edge);
        std::vector<Logged> sizes = EntriesOf(w, WM_SIZE);
        ASSERT_FALSE(sizes.empty());
        RECT client;
        GetClientRect(w, &client);
        // WM_SIZE carries the client size, not the window size, so it is compared with
        // GetClientRect. The last entry counts, as a drag may report several sizes on its way.
        EXPECT_EQ(sizes.back().lParam, MAKELPARAM(client.right, client.bottom)) << "told its new size";
        EXPECT_FALSE(EntriesOf(w, WM_EXITSIZEMOVE).empty());
        DestroyWindow(w);
    }
}

TEST_F(FrameCommands, AMaximizedWindowOrOneWithoutAThickFrameIsNotSized) {
    HWND fixed = TopLevel(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, kNormal, L"Fixed");
    HWND maximized = Framed();
    ShowWindow(maximized, SW_SHOWMAXIMIZED);
    user::RunUntilIdle();
    RECT before = WindowRect(maximized);
    Drag(POINT{kNormal.right - 1, kNormal.top + 100}, POINT{kNormal.right + 60, kNormal.top + 100});
    // Sends the sizing command itself, with the edge in its low bits, so the refusal cannot rest
    // on the border's hit test alone. The pointer then moves 40 inwards and the button is
    // released: had the command been obeyed, the right edge would have moved along.
    SendMessageW(maximized, WM_SYSCOMMAND, SC_SIZE | WMSZ_RIGHT, MAKELPARAM(before.right - 1, 100));
    user::InputMouseMove(POINT{before.right - 40, 100});
    user::InputMouseButton(user::MouseButton::Left, false, POINT{before.right - 40, 100});
    user::RunUntilIdle();
    RECT after = WindowRect(maximized), fixedRect = WindowRect(fixed);
    EXPECT_TRUE(EqualRect(&before, &after)) << Describe(after);
    EXPECT_TRUE(EqualRect(&fixedRect, &kNormal)) << Describe(fixedRect);
}

} // namespace
