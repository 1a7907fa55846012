// Statics: exact pixels of frames and rectangles, text alignment inside the parent's colours,
// greyed text and SS_NOTIFY clicks.
#include "tests/controls/control_fixture.h"

namespace controlstest {
namespace {

// Helpers for judging a static by its pixels: one prepares the background, the other finds how far
// a colour reaches from left to right.
class StaticTest : public ControlTest {
protected:
    // Paints the parent black under `r` so that what a control leaves alone stays black.
    void BlackenParent(const RECT& r) {
        // The rectangle is in the parent's client coordinates, the same ones the controls are
        // placed with.
        HDC dc = GetDC(parent);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(parent, dc);
    }
    // Columns of the control holding a pixel of `color`: first and last, or {-1, -1}.
    std::pair<int, int> ColumnsWith(HWND hwnd, COLORREF color) {
        gdi::Surface shot = present::CaptureWindow(hwnd);
        int first = -1, last = -1;
        // Columns form the outer loop, so the first hit is the leftmost column and the last hit
        // the rightmost, whatever the row. The result can be compared directly with text
        // alignment.
        for (int x = 0; x < shot.width; ++x)
            for (int y = 0; y < shot.height; ++y)
                if (gdi::ColorrefFromPixel(shot.At(x, y)) == color) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
};

// Expected colours at three probes in a control of 7 by 5 pixels, from the outline inwards; (3, 2)
// is its centre. A frame one pixel thick leaves the two inner probes black.
struct ShapeCase {
    DWORD type;
    COLORREF corner;     // pixel (0, 0)
    COLORREF secondRing; // pixel (1, 1)
    COLORREF inside;     // pixel (3, 2)
};

TEST_F(StaticTest, FramesPaintTheirOutlineAndRectanglesFillEverything) {
    const COLORREF black = RGB(0, 0, 0);
    const ShapeCase cases[] = {
        {SS_BLACKRECT, Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOWFRAME)},
        {SS_GRAYRECT, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW)},
        {SS_WHITERECT, Sys(COLOR_WINDOW), Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)},
        {SS_GRAYFRAME, Sys(COLOR_BTNSHADOW), black, black},
        {SS_WHITEFRAME, Sys(COLOR_WINDOW), black, black},
        {SS_ETCHEDFRAME, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), black},
    };
    for (const ShapeCase& c : cases) {
        HWND shape = Make(WC_STATIC, L"", c.type, {10, 10, 17, 15});
        // The order matters: blacken first, then invalidate without erasing, so the control
        // repaints over black and the pixels it leaves alone can be told apart.
        BlackenParent({10, 10, 17, 15});
        InvalidateRect(shape, nullptr, FALSE);
        present::RunUntilIdle();
        EXPECT_EQ(PixelAt(shape, 0, 0), c.corner) << "type " << c.type;
        EXPECT_EQ(PixelAt(shape, 1, 1), c.secondRing) << "type " << c.type;
        EXPECT_EQ(PixelAt(shape, 3, 2), c.inside) << "type " << c.type;
        // The etched frame is shadow at the top left and highlight at the bottom right. The other
        // types have one colour at both corners.
        EXPECT_EQ(PixelAt(shape, 6, 4), c.type == SS_ETCHEDFRAME ? Sys(COLOR_BTNHIGHLIGHT) : c.corner)
            << "type " << c.type << " bottom right";
        // The next case uses the same place, so this control must be gone first.
        DestroyWindow(shape);
    }
}

TEST_F(StaticTest, TextIsAlignedByStyleInTheColoursTheParentChooses) {
    const COLORREF back = RGB(255, 0, 0), ink = RGB(0, 0, 255);
    HBRUSH brush = CreateSolidBrush(back);
    int colorRequests = 0;
    // The lambda refers to locals of this test, so it must be removed before they go out of scope,
    // as is done at the end.
    parentHandler = [&](UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_CTLCOLORSTATIC)
            return std::nullopt;
        ++colorRequests;
        // The text colour is set on the control's own device context, while the returned brush
        // supplies the background.
        SetTextColor(reinterpret_cast<HDC>(wParam), ink);
        return reinterpret_cast<LRESULT>(brush);
    };
    const int width = 120;
    struct AlignCase {
        DWORD style;
        int minLeft, maxLeft, minRight, maxRight;
    };
    // The limits are ranges, so small differences in glyph widths do not matter. Centred text has
    // to straddle the middle at 60: it starts in 40..58 and ends in 62..80. If no ink is found,
    // ColumnsWith gives -1, which fails every minimum here.
    const AlignCase cases[] = {
        {SS_LEFT, 0, 3, 5, 40},
        {SS_CENTER, 40, 58, 62, 80},
        {SS_RIGHT, 80, 115, 110, width - 1},
        {SS_LEFTNOWORDWRAP, 0, 3, 5, 40},
    };
    for (const AlignCase& c : cases) {
        HWND label = Make(WC_STATIC, L"Dark", c.style, {10, 10, 10 + width, 30});
        // The bottom right pixel lies away from the text, so it shows that the brush fills the
        // whole control and not just the part behind the letters.
        EXPECT_EQ(PixelAt(label, width - 1, 19), back) << "style " << c.style;
        auto [left, right] = ColumnsWith(label, ink);
        EXPECT_GE(left, c.minLeft) << "style " << c.style;
        EXPECT_LE(left, c.maxLeft) << "style " << c.style;
        EXPECT_GE(right, c.minRight) << "style " << c.style;
        EXPECT_LE(right, c.maxRight) << "style " << c.style;
        DestroyWindow(label);
    }
    // One request per label is the least; further repaints may add more.
    EXPECT_GE(colorRequests, 4);
    // The handler uses the brush, so it goes before the brush is deleted.
    parentHandler = nullptr;
    DeleteObject(brush);
}

TEST_F(StaticTest, DisabledTextIsEmbossedInShadowOverHighlight) {
    HWND label = Make(WC_STATIC, L"Light", SS_LEFT | WS_DISABLED, {10, 10, 100, 30});
    // A first column of 0 or more means the colour occurs. Both embossing colours must be there,
    // and the normal text colour must be absent, which gives -1.
    EXPECT_GE(ColumnsWith(label, Sys(COLOR_BTNSHADOW)).first, 0);
    EXPECT_GE(ColumnsWith(label, Sys(COLOR_BTNHIGHLIGHT)).first, 0);
    EXPECT_EQ(ColumnsWith(label, Sys(COLOR_BTNTEXT)).first, -1);
}

TEST_F(StaticTest, OnlyNotifyingStaticsTakeClicks) {
    HWND plain = Make(WC_STATIC, L"Soft", SS_LEFT, {10, 10, 100, 30}, 21);
    HWND notify = Make(WC_STATIC, L"Sharp", SS_LEFT | SS_NOTIFY, {10, 40, 100, 60}, 22);
    // Both clicks use the client coordinates of the static they aim at, so SS_NOTIFY is the
    // difference that decides whether a command arrives.
    present::Click(plain, POINT{5, 5});
    present::Click(notify, POINT{5, 5});
    EXPECT_TRUE(CommandCodes(21).empty());
    EXPECT_EQ(CommandCodes(22), (std::vector<UINT>{STN_CLICKED}));
    EXPECT_EQ(SendMessageW(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, IconStaticTakesTheIconsSizeAndKeepsTheImageItIsGiven) {
    HWND icon = Make(WC_STATIC, nullptr, SS_ICON, {10, 10, 40, 40});
    // An invented value is enough here, since the test just compares the handle it gets back and
    // takes the expected size from the system metrics.
    auto fake = reinterpret_cast<HICON>(0x1234);
    RECT before;
    GetClientRect(icon, &before);
    EXPECT_EQ(before.right, 30) << "no icon yet";
    // The message returns the icon held before, which is none at this point.
    EXPECT_EQ(SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(fake), 0), 0);
    RECT after;
    GetClientRect(icon, &after);
    EXPECT_EQ(after.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(after.bottom, GetSystemMetrics(SM_CYICON));
    // This control is 20 by 20, so a resize to the icon's size would show in its client rectangle.
    HWND kept = Make(WC_STATIC, nullptr, SS_ICON | SS_CENTERIMAGE, {50, 10, 70, 30});
    SendMessageW(kept, STM_SETICON, reinterpret_cast<WPARAM>(fake), 0);
    GetClientRect(kept, &after);
    EXPECT_EQ(after.right, 20) << "SS_CENTERIMAGE keeps the control's size";
    // Reading must come before the next line, which replaces the icon with none and returns the
    // old one.
    EXPECT_EQ(SendMessageW(icon, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(fake));
    EXPECT_EQ(SendMessageW(icon, STM_SETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(fake));
    EXPECT_EQ(GetWindowTextLengthW(icon), 0);
}

} // namespace
} // namespace controlstest
