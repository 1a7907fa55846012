// Painting: the paint and erase cycle, update regions, child clipping, scrolling and window DCs.
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

// Class registered with a null background brush, so no class brush covers what a test draws or
// what was on the surface before.
constexpr const wchar_t* kNoBrush = L"NoBrushWindow";
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

// Fixture for the tests below. It adds the brushless class and helpers that draw either inside the
// paint cycle (PaintWith) or outside it (FillClientNow).
class Painting : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        WNDCLASSW probe;
        // SetUp runs before each test, and registering a name twice fails, so the class is
        // registered only when the lookup does not find it.
        if (!GetClassInfoW(nullptr, kNoBrush, &probe)) {
            WNDCLASSW wc{};
            wc.style = CS_GLOBALCLASS;
            wc.lpfnWndProc = Recorder::Proc;
            wc.lpszClassName = kNoBrush;
            ASSERT_TRUE(RegisterClassW(&wc));
        }
    }
    // Takes edges, not a size, and converts them for CreateWindowExW. The window is created
    // visible with its first paint still pending; tests that want a settled window call
    // user::RunUntilIdle first.
    HWND Popup(RECT r, const wchar_t* cls = kRecordClass, DWORD extraStyle = 0) {
        return CreateWindowExW(0, cls, L"", WS_POPUP | WS_VISIBLE | extraStyle, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    }
    // Makes `hwnd` fill its update area with `color` whenever it paints.
    void PaintWith(HWND hwnd, COLORREF color, PAINTSTRUCT* seen = nullptr) {
        // The handler outlives this call, so it captures `color` and the `seen` pointer by value.
        // What `seen` points to must live as long as the window can still be painted. Returning
        // nullopt leaves a message unhandled here.
        Recorder::Get().handlers[hwnd] = [color, seen](HWND h, UINT msg, WPARAM,
                                                       LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            HBRUSH b = CreateSolidBrush(color);
            RECT all;
            GetClientRect(h, &all);
            // Fills the whole client area on purpose: the DC from BeginPaint is clipped to the
            // update region, so only the invalid part changes.
            FillRect(dc, &all, b);
            DeleteObject(b);
            EndPaint(h, &ps);
            // Each paint overwrites the copy, so after several paints the caller sees the last
            // one.
            if (seen)
                *seen = ps;
            return 0;
        };
    }
    // Draws through GetDC, outside any paint cycle. The clipping that shows is therefore that of
    // the window styles, not of an update region, and nothing is validated.
    void FillClientNow(HWND hwnd, COLORREF color) {
        HDC dc = GetDC(hwnd);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH b = CreateSolidBrush(color);
        FillRect(dc, &r, b);
        DeleteObject(b);
        ReleaseDC(hwnd, dc);
    }
};

// Follows one window from creation through its first paint to the point where nothing is left to
// do.
TEST_F(Painting, EraseComesFromTheClassBrushInsideBeginPaintAndValidates) {
    HWND w = Popup({0, 0, 40, 30});
    bool erasedBeforePaint = false;
    Recorder::Get().handlers[w] = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // Read right after BeginPaint, before the handler draws. (30, 20) lies outside the red
        // square, so the window colour there can only come from the erase, and a false fErase says
        // that the erase was done.
        erasedBeforePaint = SurfacePixel(h, 30, 20) == GetSysColor(COLOR_WINDOW) && !ps.fErase;
        RECT r{0, 0, 10, 10};
        HBRUSH b = CreateSolidBrush(kRed);
        FillRect(dc, &r, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    };
    EXPECT_NE(SurfacePixel(w, 30, 20), GetSysColor(COLOR_WINDOW)) << "the surface starts unpainted";
    ClearLog();
    user::RunUntilIdle();
    // WM_PAINT comes first in the log because the other two are sent from inside BeginPaint, while
    // the WM_PAINT handler is already running.
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}))
        << Names(MessagesOf(w));
    EXPECT_TRUE(erasedBeforePaint);
    EXPECT_EQ(SurfacePixel(w, 5, 5), kRed);
    // The last pixel of the 40x30 client area, so the erase must have reached the far corner.
    EXPECT_EQ(SurfacePixel(w, 39, 29), GetSysColor(COLOR_WINDOW));
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    ClearLog();
    EXPECT_EQ(user::RunUntilIdle(), 0u) << "a validated window gets no second WM_PAINT";
}

// Runs the same invalidation without and with the erase flag. The paint count is one either way;
// only the WM_ERASEBKGND count differs.
TEST_F(Painting, InvalidateRectSendsEraseOnlyWhenAsked) {
    HWND w = Popup({0, 0, 40, 30});
    PAINTSTRUCT seen{};
    PaintWith(w, kRed, &seen);
    // Uses up the first paint, which would otherwise merge with the small rectangle below and
    // widen rcPaint.
    user::RunUntilIdle();
    for (BOOL erase : {FALSE, TRUE}) {
        ClearLog();
        RECT r{5, 6, 15, 16};
        InvalidateRect(w, &r, erase);
        user::RunUntilIdle();
        EXPECT_EQ(EntriesOf(w, WM_ERASEBKGND).size(), erase ? 1u : 0u) << "erase " << erase;
        EXPECT_EQ(EntriesOf(w, WM_PAINT).size(), 1u);
        // The handler copied its PAINTSTRUCT here, so this proves that the paint covered the
        // invalid rectangle and no more.
        EXPECT_TRUE(EqualRect(&seen.rcPaint, &r));
    }
}

// Tracks the update region through two invalidations and two validations without letting a
// WM_PAINT run in between, since a paint would empty it.
TEST_F(Painting, UpdateRegionIsTheUnionOfInvalidationsLessValidations) {
    HWND w = Popup({0, 0, 40, 30});
    user::RunUntilIdle();
    RECT a{0, 0, 10, 10}, b{20, 5, 30, 15};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    RECT box;
    // GetUpdateRect reports the bounding box of both rectangles: 0 to 30 across and 0 to 15 down.
    EXPECT_TRUE(GetUpdateRect(w, &box, FALSE));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 15);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // The region, unlike the box, keeps the two rectangles apart. (15, 5) is inside the box but in
    // neither rectangle.
    EXPECT_EQ(GetUpdateRgn(w, rgn, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(rgn, 5, 5));
    EXPECT_FALSE(PtInRegion(rgn, 15, 5)) << "the gap between the two rectangles stays valid";
    ValidateRect(w, &a);
    GetUpdateRect(w, &box, FALSE);
    EXPECT_TRUE(EqualRect(&box, &b));
    RECT outside{100, 100, 120, 120};
    // A null rectangle validates the entire client area, so whatever GetUpdateRect finds
    // afterwards must come from the next call.
    ValidateRect(w, nullptr);
    InvalidateRect(w, &outside, FALSE);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE)) << "invalidation is clipped to the client area";
    DeleteObject(rgn);
}

// Child rectangles are relative to the parent's client area. The leaf at {30, 30, 70, 70} inside
// `mid` covers 40 to 80 in `top`, but `mid` ends at 50, so only 40 to 50 may show. That makes (45,
// 45) blue and leaves (55, 55) red.
TEST_F(Painting, ChildrenPaintAfterTheirParentAndStayInsideIt) {
    HWND top = Popup({0, 0, 100, 100});
    HWND mid = Child(top, {10, 10, 50, 50}, 1);
    HWND leaf = Child(mid, {30, 30, 70, 70}, 2);
    PaintWith(top, kRed);
    PaintWith(mid, kGreen);
    PaintWith(leaf, kBlue);
    ClearLog();
    user::RunUntilIdle();
    std::vector<HWND> order;
    for (const Logged& l : Recorder::Get().log)
        if (l.msg == WM_PAINT)
            order.push_back(l.hwnd);
    EXPECT_EQ(order, (std::vector<HWND>{top, mid, leaf}));
    EXPECT_EQ(SurfacePixel(top, 5, 5), kRed);
    EXPECT_EQ(SurfacePixel(top, 15, 15), kGreen);
    EXPECT_EQ(SurfacePixel(top, 45, 45), kBlue);
    EXPECT_EQ(SurfacePixel(top, 55, 55), kRed) << "the leaf is clipped by its parent's client area";
}

// Expected colours for one pair of clip styles. A 0 in a colour field means that the fill must not
// reach the point, so the pixel keeps what it had.
struct ClipCase {
    const char* name;
    DWORD parentStyle;
    DWORD siblingStyle;
    COLORREF underChild; // parent fill seen inside the unpainted child
    COLORREF overlap;    // where the lower sibling overlaps the upper one
};

// ctest names parametrized cases by their printed parameter.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

// Painting already derives from the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Clipping : public Painting, public ::testing::WithParamInterface<ClipCase> {};

// The children overlap from 30 to 40 on both axes. That gives one probe for each situation: (15,
// 15) only the upper child, (35, 35) both children, (55, 55) only the lower child, (80, 80) only
// the parent.
TEST_P(Clipping, ParentAndSiblingDrawingHonoursClipStyles) {
    const ClipCase& c = GetParam();
    HWND top = Popup({0, 0, 100, 100}, kNoBrush, c.parentStyle);
    // Created first, so it lies above the next child. Neither child has a brush, so parent pixels
    // under them stay visible after the children paint.
    HWND upper = Child(top, {10, 10, 40, 40}, 1, WS_CHILD | WS_VISIBLE, kNoBrush);
    // The sibling style goes on the lower window because WS_CLIPSIBLINGS limits the drawing of the
    // window that carries it.
    HWND lower = Child(top, {30, 30, 60, 60}, 2, WS_CHILD | WS_VISIBLE | c.siblingStyle, kNoBrush);
    user::RunUntilIdle();
    COLORREF before = SurfacePixel(top, 15, 15);
    FillClientNow(top, kRed);
    EXPECT_EQ(SurfacePixel(top, 15, 15), c.underChild == kRed ? kRed : before);
    EXPECT_EQ(SurfacePixel(top, 80, 80), kRed);
    // Read again after the red fill, because that fill may have changed the overlap. With
    // ClipSiblings the parent's red is what must survive the green fill.
    COLORREF overlapBefore = SurfacePixel(top, 35, 35);
    FillClientNow(lower, kGreen);
    EXPECT_EQ(SurfacePixel(top, 35, 35), c.overlap == kGreen ? kGreen : overlapBefore);
    EXPECT_EQ(SurfacePixel(top, 55, 55), kGreen);
    (void)upper;
}

INSTANTIATE_TEST_SUITE_P(Styles, Clipping,
                         ::testing::Values(ClipCase{"NoClipping", 0, 0, kRed, kGreen},
                                           ClipCase{"ClipChildren", WS_CLIPCHILDREN, 0, 0, kGreen},
                                           ClipCase{"ClipSiblings", 0, WS_CLIPSIBLINGS, kRed, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One scroll of a 20x10 client area and the strip it uncovers, in client coordinates.
struct ScrollCase {
    const char* name;
    int dx, dy;
    RECT strip;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class Scrolling : public Painting, public ::testing::WithParamInterface<ScrollCase> {};

// Gives each pixel its own colour, scrolls, then checks that every pixel outside the strip came
// from the right place. The strip itself is compared only as a rectangle, since its pixels wait
// for a repaint.
TEST_P(Scrolling, PixelsMoveAndTheUncoveredStripIsInvalidated) {
    const ScrollCase& c = GetParam();
    HWND w = Popup({0, 0, 20, 10}, kNoBrush);
    // Clears the pending first paint, so the update rectangle read later comes from the scroll
    // alone.
    user::RunUntilIdle();
    HDC dc = GetDC(w);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            SetPixelV(dc, x, y, RGB(x * 10, y * 20, 7));
    ReleaseDC(w, dc);
    RECT strip;
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // Null rectangles scroll the whole client area. Each case moves along one axis, so the
    // uncovered part is a single rectangle and the result is SIMPLEREGION.
    EXPECT_EQ(ScrollWindowEx(w, c.dx, c.dy, nullptr, nullptr, rgn, &strip, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&strip, &c.strip));
    RECT update;
    GetUpdateRect(w, &update, FALSE);
    EXPECT_TRUE(EqualRect(&update, &c.strip));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            POINT p{x, y};
            if (PtInRect(&c.strip, p))
                continue;
            // The colour at (x, y) was at (x - dx, y - dy) before. In the Left case dx is -5, so
            // (0, 0) must now show what was at (5, 0), RGB(50, 0, 7).
            ASSERT_EQ(SurfacePixel(w, x, y), RGB((x - c.dx) * 10, (y - c.dy) * 20, 7)) << x << "," << y;
        }
    DeleteObject(rgn);
}

// The strip lies on the side the content moved away from: Left by 5 uncovers columns 20 - 5 = 15
// to 20, and Up by 4 uncovers rows 10 - 4 = 6 to 10.
INSTANTIATE_TEST_SUITE_P(Directions, Scrolling,
                         ::testing::Values(ScrollCase{"Left", -5, 0, {15, 0, 20, 10}},
                                           ScrollCase{"Right", 3, 0, {0, 0, 3, 10}},
                                           ScrollCase{"Down", 0, 2, {0, 0, 20, 2}},
                                           ScrollCase{"Up", 0, -4, {0, 6, 20, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Painting, ScrollWindowMovesChildrenWithTheContent) {
    HWND top = Popup({0, 0, 100, 100});
    HWND child = Child(top, {10, 20, 30, 40});
    user::RunUntilIdle();
    ScrollWindow(top, 5, -10, nullptr, nullptr);
    // The parent sits at the screen origin, so the child's screen position equals its position in
    // the parent: 10 + 5 = 15 and 20 - 10 = 10.
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 10);
    // The strips the content left, on the left and at the bottom, are invalid and to be erased.
    HRGN expected = CreateRectRgn(0, 0, 5, 100), bottom = CreateRectRgn(0, 90, 100, 100);
    // A diagonal scroll leaves an L: a column 5 wide on the left joined to a band 10 high at the
    // bottom. One rectangle cannot describe it, hence COMPLEXREGION.
    CombineRgn(expected, expected, bottom, RGN_OR);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(update, expected));
    ClearLog();
    // Paints synchronously, without the queue. The WM_ERASEBKGND in the log shows that the scroll
    // asked for an erase along with the invalidation.
    UpdateWindow(top);
    EXPECT_EQ(MessagesOf(top, {WM_NCPAINT}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    for (HRGN rgn : {expected, bottom, update})
        DeleteObject(rgn);
}

// Counts are compared with a baseline taken after the window exists, so DCs that were already live
// do not matter.
TEST_F(Painting, WindowDCsAreCountedAndASecondReleaseIsRefused) {
    HWND w = Popup({0, 0, 20, 20});
    size_t before = user::LiveWindowDCCount();
    HDC dc = GetDC(w);
    ASSERT_TRUE(dc);
    EXPECT_EQ(user::LiveWindowDCCount(), before + 1);
    EXPECT_EQ(WindowFromDC(dc), w);
    EXPECT_EQ(ReleaseDC(w, dc), 1);
    // The DC is no longer out on loan, so the call returns 0 and must not lower the count a second
    // time.
    EXPECT_EQ(ReleaseDC(w, dc), 0);
    EXPECT_EQ(user::LiveWindowDCCount(), before);
    HDC leaked = GetDC(w);
    DestroyWindow(w);
    EXPECT_EQ(user::LiveWindowDCCount(), before) << "destroying a window frees its DCs";
    EXPECT_EQ(ReleaseDC(w, leaked), 0);
}

// The invalidation of the hidden window produces no WM_PAINT. Showing the window brings exactly
// one, and the window colour at (10, 10) shows that the erase ran as well.
TEST_F(Painting, HiddenWindowGetsNoPaintAndShowingRepaintsIt) {
    HWND w =
        CreateWindowExW(0, kRecordClass, L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    InvalidateRect(w, nullptr, TRUE);
    ClearLog();
    user::RunUntilIdle();
    EXPECT_TRUE(EntriesOf(w, WM_PAINT).empty());
    ShowWindow(w, SW_SHOWNA);
    user::RunUntilIdle();
    EXPECT_EQ(EntriesOf(w, WM_PAINT).size(), 1u);
    EXPECT_EQ(SurfacePixel(w, 10, 10), GetSysColor(COLOR_WINDOW));
}

} // namespace
