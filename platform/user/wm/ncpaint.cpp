// Paints the frame of a window in the classic look: a raised edge in button face around a thick or
// dialog frame, the caption as a horizontal gradient (navy to light blue when active, greys when
// not) with the bold white title, the caption buttons as small raised buttons, then client edges.
#include "platform/user/look/look.h"
#include "platform/user/wm/internal.h"
#include "platform/user/wm/nonclient.h"

using namespace user::detail;

namespace {

// Draws a window's frame from the outside in, with drawing limited to the window minus its client
// area. PaintFrame gets a layout from LayoutFrame and passes one rectangle by reference through
// PaintBorder, PaintCaption and PaintInnerParts. Each draws its part and shrinks the rectangle to
// what is left, so their order fixes where everything lands. Coordinates are relative to the
// window's top left corner.
COLORREF Mix(COLORREF a, COLORREF b, int num, int den) {
    auto ch = [&](int shift) {
        int ca = int((a >> shift) & 0xff), cb = int((b >> shift) & 0xff);
        // Works on one 8-bit channel; adding den / 2 rounds a rising channel to the nearest step.
        // From 0 to 200 at 1/3 this is (200 + 1) / 3 = 67. den must not be 0.
        return COLORREF((ca + ((cb - ca) * num + den / 2) / den) & 0xff) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
    // The stock DC brush takes its color from the DC, so no brush is created for each fill, and
    // the old color is put back for the next user of the DC.
    COLORREF old = SetDCBrushColor(dc, color);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, old);
}

void PaintGradient(HDC dc, const RECT& bar, bool active) {
    COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    int width = Width(bar);
    // One fill per pixel column. A bar 101 wide runs from 0/100 to 100/100; the max keeps the
    // divisor at 1 for a bar one pixel wide.
    for (int x = 0; x < width; ++x)
        FillSolid(dc, RECT{bar.left + x, bar.top, bar.left + x + 1, bar.bottom},
                  Mix(from, to, x, std::max(1, width - 1)));
}

void PaintTitle(HDC dc, const Window& w, RECT textRect, bool active) {
    bool small = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
    HFONT font = CreateFontW(small ? -10 : -11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                             0, 0, L"MS Sans Serif");
    HGDIOBJ oldFont = SelectObject(dc, font);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in the title as it is, and a title that is too long ends in
    // an ellipsis.
    DrawTextW(dc, w.text.c_str(), int(w.text.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    // The font must be out of the DC before it is deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

void PaintCaptionButtons(HDC dc, const Window& w) {
    // Index 0 is close, 1 maximize and 2 minimize, the same numbering that CaptionButtonRect and
    // PressedCaptionButton use here.
    static const UINT kinds[3] = {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMAX, DFCS_CAPTIONMIN};
    static const DWORD boxes[3] = {0, WS_MAXIMIZEBOX, WS_MINIMIZEBOX};
    for (int i = 0; i < 3; ++i) {
        RECT r = CaptionButtonRect(w, i);
        // An empty rectangle means the window does not have this button.
        if (r.right <= r.left)
            continue;
        UINT state = kinds[i];
        if (i == PressedCaptionButton(w.handle))
            state |= DFCS_PUSHED;
        if (i == 0 && (w.cls->style & CS_NOCLOSE))
            state |= DFCS_INACTIVE;
        // A button that has a rectangle but lacks its style bit is drawn greyed.
        if (i > 0 && !(w.style & boxes[i]))
            state |= DFCS_INACTIVE;
        // The box that restores: maximize while maximized, minimize while minimized.
        bool restores = (i == 1 && (w.style & WS_MAXIMIZE) && !(w.style & WS_MINIMIZE)) ||
                        (i == 2 && (w.style & WS_MINIMIZE));
        // The kinds are small numbers that share bits, so the old one is cleared before restore is
        // put in; the pushed and inactive flags survive.
        if (restores)
            state = (state & ~(DFCS_CAPTIONMAX | DFCS_CAPTIONMIN)) | DFCS_CAPTIONRESTORE;
        DrawFrameControl(dc, &r, DFC_CAPTION, state);
    }
}

void PaintCaption(HDC dc, const Window& w, RECT& inner, const FrameLayout& f) {
    bool active = w.ncActive;
    // The last row of the caption is a separator in the button face color: a caption of 19 has 18
    // gradient rows and 1 face row.
    RECT bar{inner.left, inner.top, inner.right, inner.top + f.caption - 1};
    PaintGradient(dc, bar, active);
    FillSolid(dc, RECT{inner.left, bar.bottom, inner.right, bar.bottom + 1}, GetSysColor(COLOR_3DFACE));
    // Looks for the leftmost button present, trying minimize, maximize and close in turn. The
    // title stops 2 pixels before it, or 2 before the bar's end when there is none.
    RECT firstButton = CaptionButtonRect(w, 2);
    if (firstButton.right <= firstButton.left)
        firstButton = CaptionButtonRect(w, 1);
    if (firstButton.right <= firstButton.left)
        firstButton = CaptionButtonRect(w, 0);
    int textRight = firstButton.right > firstButton.left ? firstButton.left - 2 : bar.right - 2;
    PaintTitle(dc, w, RECT{bar.left + 2, bar.top, textRight, bar.bottom}, active);
    PaintCaptionButtons(dc, w);
    // Moves the top down for PaintInnerParts, which starts with the menu bar.
    inner.top += f.caption;
}

void PaintBorder(HDC dc, const Window& w, RECT& r, const FrameLayout& f) {
    switch (f.kind) {
    case FrameKind::Thick: {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        HBRUSH b = GetSysColorBrush(w.ncActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        // The raised edge has already taken 2 pixels of the border, so the loop starts at 2; a
        // border of 4 gets two more one-pixel rings.
        for (int i = 2; i < f.border; ++i) {
            FrameRect(dc, &r, b);
            InflateRect(&r, -1, -1);
        }
        break;
    }
    case FrameKind::Dialog:
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        for (int i = 2; i < f.border; ++i) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
            InflateRect(&r, -1, -1);
        }
        break;
    case FrameKind::Thin:
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
        break;
    case FrameKind::None:
        break;
    }
}

void PaintInnerParts(HDC dc, const Window& w, RECT& r, const FrameLayout& f) {
    if (f.menu) {
        // The menu bar lies outside the client edge, so it is taken off the rectangle before the
        // edges are drawn.
        PaintMenuBar(w.handle, dc, RECT{r.left, r.top, r.right, r.top + f.menu});
        r.top += f.menu;
    }
    if (w.exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w.exStyle & WS_EX_STATICEDGE)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (f.vscroll)
        FillSolid(dc, RECT{r.right - f.vscroll, r.top, r.right, r.bottom}, GetSysColor(COLOR_SCROLLBAR));
    if (f.hscroll)
        FillSolid(dc, RECT{r.left, r.bottom - f.hscroll, r.right, r.bottom}, GetSysColor(COLOR_SCROLLBAR));
    // Both bars run into the corner where they meet, so this square is painted after them.
    if (f.vscroll && f.hscroll)
        FillSolid(dc, RECT{r.right - f.vscroll, r.bottom - f.hscroll, r.right, r.bottom},
                  GetSysColor(COLOR_3DFACE));
}

} // namespace

namespace user::detail {

void PaintFrame(const WindowRef& w) {
    // Equal rectangles mean there is no frame to paint.
    if (EqualRect(&w->window, &w->client) || !IsVisibleTree(*w))
        return;
    RECT inRoot = WindowRectInRoot(*w), clientInRoot = ClientRectInRoot(*w);
    // Leaves out the client area, so the fills and edges below cannot draw over the window's
    // content.
    gdi::Region frame = gdi::Region::Subtract(gdi::Region(inRoot), gdi::Region(clientInRoot));
    HDC dc = MakeWindowDC(w, true, &frame, false);
    if (!dc)
        return;
    FrameLayout f = LayoutFrame(*w, Width(w->window));
    RECT r{0, 0, Width(w->window), Height(w->window)};
    PaintBorder(dc, *w, r, f);
    if (f.caption)
        PaintCaption(dc, *w, r, f);
    PaintInnerParts(dc, *w, r, f);
    ReleaseDC(w->handle, dc);
}

} // namespace user::detail
