// Window and class longs, the class cursor, region invalidation with UpdateWindow, mapping points
// between windows and visibility through the parent chain.
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

// Registered and unregistered within the cursor test, because that test changes the class itself.
constexpr const wchar_t* kCursorClass = L"CursorClassWindow";

class WindowState : public UserTest {
protected:
    // Creates a visible popup from its edges in screen coordinates. The first paint is left
    // pending.
    HWND Popup(RECT r, const wchar_t* cls = kRecordClass) {
        return CreateWindowExW(0, cls, L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    }
};

// Covers the id, the style and an invalid handle. Each SetWindowLongW call must return the value
// it replaced.
TEST_F(WindowState, IdAndStyleAreReadAndReplacedThroughWindowLongs) {
    HWND top = Popup({0, 0, 100, 100});
    HWND child = Child(top, {0, 0, 10, 10}, 7);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetWindowLongW(child, GWL_ID), 7);
    EXPECT_EQ(SetWindowLongW(child, GWL_ID, 9), 7);
    EXPECT_EQ(GetDlgCtrlID(child), 9);
    // The lookup by id must follow the change: 9 finds the child and the old 7 finds nothing.
    EXPECT_EQ(GetDlgItem(top, 9), child);
    EXPECT_EQ(GetDlgItem(top, 7), nullptr);

    LONG style = GetWindowLongW(child, GWL_STYLE);
    EXPECT_EQ(DWORD(style), DWORD(WS_CHILD | WS_VISIBLE));
    ClearLog();
    EXPECT_EQ(SetWindowLongW(child, GWL_STYLE, style | WS_BORDER), style);
    EXPECT_EQ(DWORD(GetWindowLongW(child, GWL_STYLE)), DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER));
    std::vector<Logged> changed = EntriesOf(child, WM_STYLECHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(int(changed[0].wParam), GWL_STYLE);
    // Leaves out the size and position messages, so the check is about the style pair and its
    // order: WM_STYLECHANGING before WM_STYLECHANGED.
    EXPECT_EQ(MessagesOf(child, {WM_NCCALCSIZE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
              (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));

    // A made-up handle value that belongs to no window. Reading and writing through it both give
    // 0.
    HWND forged = reinterpret_cast<HWND>(uintptr_t(0xdead0));
    EXPECT_EQ(GetWindowLongW(forged, GWL_ID), 0);
    EXPECT_EQ(SetWindowLongW(forged, GWL_ID, 3), 0);
}

// The class cursor is a small handle, so it travels through the 32-bit class long unharmed.
TEST_F(WindowState, ClassCursorReplacedThroughAClassLongIsShownOverTheWindow) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW), cross = LoadCursorW(nullptr, IDC_CROSS);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Recorder::Proc;
    // The class starts with a third cursor, different from the two set later, so each GetCursor
    // check below can only pass after its own change.
    wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    wc.lpszClassName = kCursorClass;
    ASSERT_TRUE(RegisterClassExW(&wc));
    HWND w = Popup({300, 300, 340, 340}, kCursorClass);
    user::InputMouseMove(POINT{310, 310});
    user::RunUntilIdle();
    EXPECT_EQ(GetCursor(), wc.hCursor);

    // Returns the cursor it replaces, here the I-beam, cut to 32 bits like the value passed in.
    EXPECT_EQ(SetClassLongW(w, GCL_HCURSOR, LONG(reinterpret_cast<LONG_PTR>(cross))),
              DWORD(reinterpret_cast<LONG_PTR>(wc.hCursor)));
    EXPECT_EQ(GetClassLongW(w, GCL_HCURSOR), DWORD(reinterpret_cast<LONG_PTR>(cross)));
    // Each cursor change is followed by a mouse move to a new point inside the window and a run of
    // the queue; only then is GetCursor read.
    user::InputMouseMove(POINT{320, 325});
    user::RunUntilIdle();
    EXPECT_EQ(GetCursor(), cross);
    POINT at{};
    ASSERT_TRUE(GetCursorPos(&at));
    EXPECT_EQ(at.x, 320);
    EXPECT_EQ(at.y, 325);

    SetClassLongW(w, GCL_HCURSOR, LONG(reinterpret_cast<LONG_PTR>(arrow)));
    user::InputMouseMove(POINT{321, 325});
    user::RunUntilIdle();
    EXPECT_EQ(GetCursor(), arrow);
    // A class cannot be unregistered while a window of it exists, so the window goes first.
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassW(kCursorClass, nullptr));
}

// UpdateWindow paints at once; BeginPaint clips to the region invalidated, and the erase flag of
// the invalidation decides whether BeginPaint sends WM_ERASEBKGND.
TEST_F(WindowState, InvalidateRgnRepaintsOnlyTheRegionAndErasesWhenAsked) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    HWND w = Popup({0, 0, 20, 20});
    user::RunUntilIdle();
    // Claims WM_ERASEBKGND without drawing anything. Red can then come only from the paint, and
    // any pixel outside the region stays blue.
    Recorder::Get().handlers[w] = [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_ERASEBKGND)
            return 1;
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // Covers the whole client area, so only the clipping done by BeginPaint can keep red out
        // of the rest.
        RECT all{0, 0, 20, 20};
        HBRUSH brush = CreateSolidBrush(red);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        EndPaint(h, &ps);
        return 0;
    };
    // Repaints everything blue at the start of each round; otherwise red from the first round
    // would hide a paint that is missing in the second.
    for (BOOL erase : {FALSE, TRUE}) {
        HDC dc = GetDC(w);
        RECT all{0, 0, 20, 20};
        HBRUSH brush = CreateSolidBrush(blue);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(w, dc);
        // An L of two rectangles: the top band and the left column below it.
        HRGN region = CreateRectRgn(0, 0, 20, 4), column = CreateRectRgn(0, 4, 5, 20);
        CombineRgn(region, region, column, RGN_OR);
        ClearLog();
        ASSERT_TRUE(InvalidateRgn(w, region, erase));
        ASSERT_TRUE(UpdateWindow(w));
        std::vector<UINT> expected{WM_PAINT, WM_ERASEBKGND}; // the erase comes from inside BeginPaint
        // Without the erase flag, WM_PAINT alone is expected.
        if (!erase)
            expected.pop_back();
        EXPECT_EQ(MessagesOf(w, {WM_NCPAINT}), expected) << "erase " << erase;
        // Checks all 400 pixels against the region itself. An L shows whether clipping uses the
        // exact region: its bounding box is the whole window, so clipping to the box would turn
        // everything red.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(SurfacePixel(w, x, y), PtInRegion(region, x, y) ? red : blue)
                    << x << "," << y << " erase " << erase;
        RECT left;
        // The paint must have validated the region, leaving nothing to update.
        EXPECT_FALSE(GetUpdateRect(w, &left, FALSE));
        DeleteObject(region);
        DeleteObject(column);
    }
}

// On the screen, the client origin of `a` is (110, 70) and that of `b` is (170, 55). Going from
// `a` to `b` therefore adds 110 - 170 = -60 across and 70 - 55 = 15 down, so (3, 4) becomes (-57,
// 19).
TEST_F(WindowState, MapWindowPointsMovesBetweenClientAreasAndReportsTheOffset) {
    HWND top = Popup({100, 50, 300, 250});
    HWND a = Child(top, {10, 20, 60, 60}, 1), b = Child(top, {70, 5, 120, 40}, 2);
    POINT points[2] = {{0, 0}, {3, 4}};
    int offset = MapWindowPoints(a, b, points, 2);
    // The offset is packed as two 16-bit halves. Without the cast to short, -60 would read as
    // 65476.
    EXPECT_EQ(short(LOWORD(offset)), -60);
    EXPECT_EQ(short(HIWORD(offset)), 15);
    EXPECT_EQ(points[0].x, -60);
    EXPECT_EQ(points[0].y, 15);
    EXPECT_EQ(points[1].x, -57);
    EXPECT_EQ(points[1].y, 19);
    POINT screen{1, 2};
    // A null window stands for the screen, so (1, 2) in `b` becomes (171, 57). The call after it
    // goes the other way and must restore the point.
    MapWindowPoints(b, nullptr, &screen, 1);
    EXPECT_EQ(screen.x, 171);
    EXPECT_EQ(screen.y, 57);
    MapWindowPoints(nullptr, b, &screen, 1);
    EXPECT_EQ(screen.x, 1);
    EXPECT_EQ(screen.y, 2);
}

// Separates the child's own WS_VISIBLE bit, set from the start, from IsWindowVisible, which also
// needs every parent to be visible.
TEST_F(WindowState, AVisibleChildIsOnlyVisibleWhileItsParentIs) {
    HWND top =
        CreateWindowExW(0, kRecordClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HWND child = Child(top, {0, 0, 10, 10});
    EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(child));
    ShowWindow(top, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_TRUE(IsWindowVisible(child));
    // The other half of the rule: with the parent still shown, hiding the child alone is enough.
    ShowWindow(child, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));
    DestroyWindow(top);
    // The handle no longer names a window, so the answer is false.
    EXPECT_FALSE(IsWindowVisible(top));
}

} // namespace
