// The non-client frame: client geometry by style, hit testing, and the classic frame pixels.
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

struct GeometryCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    // Right and bottom are exclusive, so {3, 22, 197, 147} is a client area of 194 by 125.
    RECT client; // relative to the window's top-left corner
};

// ctest names parametrized cases by their printed parameter.
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameGeometry : public UserTest, public ::testing::WithParamInterface<GeometryCase> {};

// Measures the client area of the live window, then runs the sum backwards: AdjustWindowRectEx
// must grow the client size to the 200 by 150 the window was created with. For Captioned, 194 + 3
// + 3 gives 200 and 125 + 22 + 3 gives 150.
TEST_P(FrameGeometry, ClientRectLeavesRoomForBorderAndCaption) {
    const GeometryCase& c = GetParam();
    HWND w = TopLevel(c.style, {100, 100, 300, 250}, L"Frame", c.exStyle);
    ASSERT_TRUE(w);
    RECT client, window;
    GetClientRect(w, &client);
    GetWindowRect(w, &window);
    // GetClientRect reports a rectangle starting at 0,0, so the client offset has to come from
    // mapping its origin to the screen and subtracting the window's corner.
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    RECT got{origin.x - window.left, origin.y - window.top, origin.x - window.left + client.right,
             origin.y - window.top + client.bottom};
    EXPECT_TRUE(EqualRect(&got, &c.client))
        << "expected " << c.client.left << "," << c.client.top << "," << c.client.right << ","
        << c.client.bottom << " got " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    RECT adjusted{0, 0, client.right, client.bottom};
    AdjustWindowRectEx(&adjusted, GetWindowLongW(w, GWL_STYLE), FALSE, GetWindowLongW(w, GWL_EXSTYLE));
    EXPECT_EQ(adjusted.right - adjusted.left, 200);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 150);
}

// The top inset is frame plus caption: 3 + 19 = 22 with a dialog frame, 4 + 19 = 23 with a sizing
// frame, 3 + 15 = 18 for a tool window. ClientEdge adds 2 to the border's 1, while ModalFrame adds
// nothing to the frame a caption already has.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameGeometry,
    ::testing::Values(GeometryCase{"Popup", WS_POPUP, 0, {0, 0, 200, 150}},
                      GeometryCase{"Border", WS_POPUP | WS_BORDER, 0, {1, 1, 199, 149}},
                      GeometryCase{"DialogFrame", WS_POPUP | WS_DLGFRAME, 0, {3, 3, 197, 147}},
                      GeometryCase{"Captioned", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, {3, 22, 197, 147}},
                      GeometryCase{
                          "ModalFrame", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {3, 22, 197, 147}},
                      GeometryCase{"Overlapped", WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 146}},
                      GeometryCase{"ToolWindow", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 18, 197, 147}},
                      GeometryCase{"ClientEdge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 197, 147}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
    int x, y; // window coordinates
    LRESULT hit;
};

// PrintToString below turns this text into the test name, so it must keep to letters, digits and
// underscores; a negative coordinate would bring in a minus sign.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "At" << c.x << "_" << c.y;
}

class HitTesting : public UserTest, public ::testing::WithParamInterface<HitCase> {};

// WM_NCHITTEST carries screen coordinates, so the window's corner at 100,100 is added to each
// point: {185, 12} is sent as 285,112.
TEST_P(HitTesting, DefaultHitTestNamesTheFramePart) {
    const HitCase& c = GetParam();
    HWND w = TopLevel(WS_OVERLAPPEDWINDOW, {100, 100, 300, 250});
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 100 + c.y)), c.hit) << c.x << "," << c.y;
}

// The sizing frame is 4 wide, so 1 and 198 fall on the edges of the 200 by 150 window. {250, 75}
// lies outside it, which the handler must report itself because the message is sent straight to
// the window.
INSTANTIATE_TEST_SUITE_P(Points, HitTesting,
                         ::testing::Values(HitCase{100, 75, HTCLIENT}, HitCase{50, 10, HTCAPTION},
                                           HitCase{185, 12, HTCLOSE}, HitCase{168, 12, HTMAXBUTTON},
                                           HitCase{150, 12, HTMINBUTTON}, HitCase{1, 75, HTLEFT},
                                           HitCase{198, 75, HTRIGHT}, HitCase{100, 1, HTTOP},
                                           HitCase{100, 148, HTBOTTOM}, HitCase{1, 1, HTTOPLEFT},
                                           HitCase{198, 148, HTBOTTOMRIGHT}, HitCase{250, 75, HTNOWHERE}),
                         [](const auto& info) { return testing::PrintToString(info.param); });

TEST_F(UserTest, DialogFrameIsABorderNotASizingEdge) {
    HWND w = TopLevel(WS_POPUP | WS_CAPTION | WS_SYSMENU, {100, 100, 300, 250});
    // This is the point that gives HTLEFT on an overlapped window; without WS_THICKFRAME it may
    // not offer sizing.
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(101, 175)), HTBORDER);
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(100 + 185, 112)), HTCLOSE) << "no min/max boxes";
}

class FramePixels : public UserTest {
protected:
    // The top stays at 0, so with x = 0 window and screen coordinates are the same. The empty
    // title keeps text off the probed caption pixels.
    HWND Captioned(int x) {
        return TopLevel(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {x, 0, x + 200, 100}, L"");
    }
};

TEST_F(FramePixels, ActiveCaptionShowsTheClassicFrameGradientAndCloseBox) {
    HWND w = Captioned(0);
    user::RunUntilIdle();
    // Positions are relative to the window; color is a COLOR_ index that GetSysColor resolves when
    // compared.
    struct Probe {
        int x, y, color;
    } probes[] = {
        {0, 0, COLOR_3DLIGHT},
        {199, 99, COLOR_3DDKSHADOW},
        {1, 1, COLOR_BTNHIGHLIGHT},
        {198, 98, COLOR_BTNSHADOW},
        {2, 2, COLOR_3DFACE},
        {3, 3, COLOR_ACTIVECAPTION},
        {196, 3, COLOR_GRADIENTACTIVECAPTION},
        {100, 21, COLOR_3DFACE},
        {179, 5, COLOR_3DLIGHT},
        {194, 18, COLOR_3DDKSHADOW},
        {183, 8, COLOR_BTNTEXT},
        {190, 8, COLOR_BTNTEXT},
        {186, 8, COLOR_3DFACE},
        {186, 11, COLOR_BTNTEXT},
    };
    // The probes go inwards: frame layers at 0, 1 and 2, the caption gradient from column 3 to
    // 196, and the face-coloured row 21 just above the client area. The close box spans 179,5 to
    // 194,18, with its glyph's top ends at 183 and 190.
    for (const Probe& p : probes)
        EXPECT_EQ(SurfacePixel(w, p.x, p.y), GetSysColor(p.color)) << p.x << "," << p.y;
}

TEST_F(FramePixels, InactiveCaptionTurnsGreyAndBackWhenActivated) {
    // The window created last takes the activation, so the first one starts out inactive.
    HWND first = Captioned(0);
    HWND second = Captioned(300);
    user::RunUntilIdle();
    EXPECT_EQ(SurfacePixel(first, 3, 3), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(SurfacePixel(second, 3, 3), GetSysColor(COLOR_ACTIVECAPTION));
    SetActiveWindow(first);
    user::RunUntilIdle();
    EXPECT_EQ(SurfacePixel(first, 3, 3), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(SurfacePixel(second, 196, 3), GetSysColor(COLOR_GRADIENTINACTIVECAPTION));
}

TEST_F(FramePixels, PressedCloseBoxIsSunkenWithItsGlyphMoved) {
    HWND w = Captioned(0);
    user::RunUntilIdle();
    // Press and release are pumped separately so that the pressed look can be sampled in between.
    user::InputMouseButton(user::MouseButton::Left, true, POINT{186, 12});
    user::RunUntilIdle();
    EXPECT_EQ(SurfacePixel(w, 179, 5), GetSysColor(COLOR_BTNSHADOW));
    // The raised glyph's corner at 183,8 shifted by one pixel right and down.
    EXPECT_EQ(SurfacePixel(w, 184, 9), GetSysColor(COLOR_BTNTEXT));
    // 50,50 is in the client area; a release over the box would close the window instead.
    user::InputMouseMove(POINT{50, 50});
    user::InputMouseButton(user::MouseButton::Left, false, POINT{50, 50});
    user::RunUntilIdle();
    EXPECT_TRUE(IsWindow(w));
    EXPECT_EQ(SurfacePixel(w, 179, 5), GetSysColor(COLOR_3DLIGHT)) << "released outside: raised again";
}

} // namespace
