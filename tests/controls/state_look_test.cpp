// States the classic look makes visible: a disabled push button's embossed label and its lost default
// frame, a check box's focus frame around its text alone, and the focus of a list that has no
// selection.
#include "tests/controls/control_fixture.h"

#include <set>

namespace controlstest {
namespace {

class StateLookTest : public ControlTest {};

// The colours of a control's pixels inside `r` (client coordinates).
std::set<COLORREF> ColoursIn(HWND hwnd, RECT r) {
    gdi::Surface shot = present::CaptureWindow(hwnd);
    std::set<COLORREF> colours;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            colours.insert(gdi::ColorrefFromPixel(shot.At(x, y)));
    return colours;
}

int CountIn(HWND hwnd, RECT r, COLORREF colour) {
    gdi::Surface shot = present::CaptureWindow(hwnd);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += gdi::ColorrefFromPixel(shot.At(x, y)) == colour;
    return n;
}

// A disabled label is embossed in two solid colours: the shadow, and the highlight one pixel down
// and right where the shadow does not cover it; no blend of either with the face.
TEST_F(StateLookTest, ADisabledPushButtonsLabelIsEmbossed) {
    HWND button = Make(WC_BUTTON, L"Delete", BS_PUSHBUTTON | WS_DISABLED, {10, 10, 110, 34});
    RECT inside{4, 4, 96, 20};
    std::set<COLORREF> expected{Sys(COLOR_BTNFACE), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)};
    EXPECT_EQ(ColoursIn(button, inside), expected);
    EXPECT_GT(CountIn(button, inside, Sys(COLOR_BTNHIGHLIGHT)), 20) << "the highlight shows";
    EXPECT_GT(CountIn(button, inside, Sys(COLOR_BTNSHADOW)), 40);
}

// A disabled button cannot be pressed by Enter, so it loses the default button's dark frame.
TEST_F(StateLookTest, ADisabledDefaultButtonHasNoDarkFrame) {
    HWND enabled = Make(WC_BUTTON, L"OK", BS_DEFPUSHBUTTON, {10, 10, 90, 34}, 1);
    HWND disabled = Make(WC_BUTTON, L"OK", BS_DEFPUSHBUTTON | WS_DISABLED, {100, 10, 180, 34}, 2);
    HWND plain = Make(WC_BUTTON, L"OK", BS_PUSHBUTTON | WS_DISABLED, {190, 10, 270, 34}, 3);
    EXPECT_EQ(PixelAt(enabled, 0, 0), Sys(COLOR_WINDOWFRAME));
    for (POINT p : {POINT{0, 0}, POINT{79, 23}, POINT{40, 0}, POINT{0, 12}})
        EXPECT_EQ(PixelAt(disabled, p.x, p.y), PixelAt(plain, p.x, p.y)) << p.x << "," << p.y;
}

// The bounding box of the pixels where two captures of the same size differ.
RECT Differences(const gdi::Surface& a, const gdi::Surface& b) {
    RECT r{a.width, a.height, -1, -1};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y))
                r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
                         std::max<LONG>(r.bottom, y + 1)};
    return r;
}

// The dotted frame of a focused check box runs around its text, not around the whole control: the
// pixels focus changes lie within a pixel of the text.
TEST_F(StateLookTest, ACheckBoxFocusFrameSurroundsItsText) {
    struct Case {
        const char* what;
        DWORD style;
        int height;
    } cases[] = {
        {"one line", BS_AUTOCHECKBOX | WS_TABSTOP, 20},
        {"multi-line", BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND box = Make(WC_BUTTON, L"Preview", c.style, {10, 10, 250, 10 + c.height});
        HWND other = Make(WC_BUTTON, L"OK", BS_PUSHBUTTON, {10, 100, 80, 120}, 101);
        SetFocus(other);
        present::RunUntilIdle();
        gdi::Surface before = present::CaptureWindow(box);
        SetFocus(box);
        present::RunUntilIdle();
        RECT frame = Differences(before, present::CaptureWindow(box));
        HDC dc = GetDC(box);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        SIZE text{};
        GetTextExtentPoint32W(dc, L"Preview", 7, &text);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        ASSERT_GT(frame.right, frame.left) << "the focus shows";
        EXPECT_LE(frame.right - frame.left, text.cx + 3) << "as wide as the text, not the control (240)";
        EXPECT_LE(frame.bottom - frame.top, text.cy + 3);
        DestroyWindow(box);
        DestroyWindow(other);
    }
}

// A focused list with no selection shows its focus on the item the keyboard starts from, the first.
TEST_F(StateLookTest, AFocusedListWithoutASelectionFramesItsFirstItem) {
    constexpr DWORD kList = LVS_LIST | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | WS_TABSTOP;
    HWND list = Make(WC_LISTVIEW, L"", kList, {10, 10, 200, 100}, 2085, WS_EX_CLIENTEDGE);
    HWND other = Make(WC_BUTTON, L"OK", BS_PUSHBUTTON, {10, 120, 80, 140}, 1);
    for (const wchar_t* text : {L"Approved", L"Draft"}) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = 9;
        item.pszText = const_cast<LPWSTR>(text);
        SendMessageW(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    ASSERT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), -1);
    SetFocus(other);
    present::RunUntilIdle();
    gdi::Surface before = present::CaptureWindow(list);
    SetFocus(list);
    present::RunUntilIdle();
    RECT frame = Differences(before, present::CaptureWindow(list));
    RECT label{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
    RECT edge{0, 0, 0, 0};
    AdjustWindowRectEx(&edge, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
    OffsetRect(&label, -edge.left, -edge.top);
    ASSERT_GT(frame.right, frame.left) << "the focus shows";
    EXPECT_EQ(frame.left, label.left);
    EXPECT_EQ(frame.top, label.top);
    EXPECT_EQ(frame.right, label.right);
    EXPECT_EQ(frame.bottom, label.bottom);
}

} // namespace
} // namespace controlstest
