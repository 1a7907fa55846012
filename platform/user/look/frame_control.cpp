// DrawFrameControl in the classic look: push buttons, check boxes and radio buttons, caption buttons
// and scroll arrows. Each is a face (an edge from DrawEdge) and a glyph; a pushed control moves its
// glyph one pixel down and right, an inactive one embosses it in shadow over highlight.
#include "platform/gdi/gdi.h"
#include "platform/user/look/look.h"
#include "platform/user/look/paint_util.h"
#include "platform/user/user_api.h"

#include <algorithm>

namespace {

int W(const RECT& r) {
    return r.right - r.left;
}
int H(const RECT& r) {
    return r.bottom - r.top;
}

// A glyph as a set of pixels relative to its box, drawn once per call with a colour.
using GlyphPainter = void (*)(HDC dc, const RECT& box, COLORREF color);

// A push moves the box before the inactive test, so a control that is both pushed and inactive has
// its whole embossed pair moved.
void PaintGlyph(HDC dc, const RECT& box, UINT state, GlyphPainter paint) {
    RECT b = box;
    if (state & DFCS_PUSHED)
        OffsetRect(&b, 1, 1);
    if (state & DFCS_INACTIVE) {
        RECT shadow = b;
        OffsetRect(&shadow, 1, 1);
        // The highlight copy lies one pixel down and right and must go first: the shadow copy then
        // covers it where the two overlap, leaving only a light rim.
        paint(dc, shadow, GetSysColor(COLOR_BTNHIGHLIGHT));
        paint(dc, b, GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    paint(dc, b, GetSysColor(COLOR_BTNTEXT));
}

// The glyph box of a caption button: 8 x 7 in the classic 16 x 14 button, centred.
RECT CaptionGlyphBox(const RECT& r) {
    // The width is one more than the height because CloseGlyph needs that ratio. A 16 x 14 button
    // gives gh = 7 and gw = 8, placed 4 pixels from the left and 3 from the top; the minimum
    // height of 3 keeps a glyph on very low buttons.
    int gh = std::max(3, H(r) / 2), gw = gh + 1;
    int x = r.left + (W(r) - gw) / 2, y = r.top + (H(r) - gh) / 2;
    return RECT{x, y, x + gw, y + gh};
}

// Each row holds two runs two pixels wide, one moving right and one moving left. In an 8 x 7 box
// they start at columns 0 and 6, meet at column 3 in row 3 and end at 6 and 0, which works only
// while the width is the height plus one.
void CloseGlyph(HDC dc, const RECT& b, COLORREF c) {
    int gw = W(b), gh = H(b);
    for (int k = 0; k < gh; ++k) {
        look::FillSolid(dc, RECT{b.left + k, b.top + k, b.left + k + 2, b.top + k + 1}, c);
        look::FillSolid(dc, RECT{b.left + gw - 2 - k, b.top + k, b.left + gw - k, b.top + k + 1}, c);
    }
}

void MinimizeGlyph(HDC dc, const RECT& b, COLORREF c) {
    look::FillSolid(dc, RECT{b.left, b.bottom - 2, b.right - 2, b.bottom}, c);
}

void MaximizeGlyph(HDC dc, const RECT& b, COLORREF c) {
    // The frame reaches one pixel above and one to the right of the shared glyph box, so an 8 x 7
    // box gives a 9 x 8 window with a two-pixel title line.
    RECT box{b.left, b.top - 1, b.right + 1, b.bottom};
    look::FillSolid(dc, RECT{box.left, box.top, box.right, box.top + 2}, c);
    look::FillSolid(dc, RECT{box.left, box.top, box.left + 1, box.bottom}, c);
    look::FillSolid(dc, RECT{box.right - 1, box.top, box.right, box.bottom}, c);
    look::FillSolid(dc, RECT{box.left, box.bottom - 1, box.right, box.bottom}, c);
}

void RestoreGlyph(HDC dc, const RECT& b, COLORREF c) {
    // For an 8 x 7 box the back window is 7 x 6 and the front one 6 x 6, set two pixels left and
    // three down from it.
    RECT back{b.left + 2, b.top - 1, b.right + 1, b.bottom - 2};
    RECT front{b.left, b.top + 2, b.right - 2, b.bottom + 1};
    for (const RECT& r : {back, front}) {
        look::FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 2}, c);
        look::FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, c);
        look::FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, c);
        look::FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, c);
    }
}

BOOL DrawCaptionButton(HDC dc, const RECT& r, UINT state) {
    RECT face = r;
    DrawEdge(dc, &face, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    // The order must follow DFCS_CAPTIONCLOSE to DFCS_CAPTIONRESTORE, 0 to 3, since the low byte
    // of the state is the index. A higher kind, such as DFCS_CAPTIONHELP, gets the face without a
    // glyph.
    static const GlyphPainter glyphs[] = {CloseGlyph, MinimizeGlyph, MaximizeGlyph, RestoreGlyph};
    UINT kind = state & 0xff;
    if (kind < 4)
        PaintGlyph(dc, CaptionGlyphBox(r), state, glyphs[kind]);
    return TRUE;
}

// Triangles pointing up, down, left or right inside their box.
template <int Direction> void ArrowGlyph(HDC dc, const RECT& b, COLORREF c) {
    // The arrow has half + 1 lines, and its base is 2 * half + 1 pixels long. A 16 x 16 button
    // gives half = 3: four lines of 1, 3, 5 and 7 pixels.
    int half = std::max(1, (std::min(W(b), H(b)) - 4) / 4);
    int cx = b.left + W(b) / 2, cy = b.top + H(b) / 2;
    for (int i = 0; i <= half; ++i) {
        // Centres the lines on the middle of the box: half = 3 gives offsets -2 to 1, and half = 2
        // gives -1 to 1. Up and left arrows start at the tip, down and right arrows at the base.
        int row = i - half / 2 - 1 + (half % 2 == 0 ? 1 : 0);
        if (Direction == 0)
            look::FillSolid(dc, RECT{cx - i, cy + row, cx + i + 1, cy + row + 1}, c);
        else if (Direction == 1)
            look::FillSolid(dc, RECT{cx - half + i, cy + row, cx + half - i + 1, cy + row + 1}, c);
        else if (Direction == 2)
            look::FillSolid(dc, RECT{cx + row, cy - i, cx + row + 1, cy + i + 1}, c);
        else
            look::FillSolid(dc, RECT{cx + row, cy - half + i, cx + row + 1, cy + half - i + 1}, c);
    }
}

// The size grip: the face colour with three pairs of diagonal lines in the bottom right corner,
// highlight above shadow, as the classic grip draws them.
BOOL DrawSizeGrip(HDC dc, const RECT& r) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    // SetDCPenColor affects drawing only while the stock DC_PEN is selected, so the pen is swapped
    // in here and both pen and colour are put back at the end.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
    COLORREF oldColor = SetDCPenColor(dc, 0);
    const int size = std::min(W(r), H(r));
    for (int line = 0; line < 3; ++line)
        for (int pass = 0; pass < 3; ++pass) {
            SetDCPenColor(dc, GetSysColor(pass == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
            // Each group takes three adjacent diagonals, one highlight and two shadow, and the
            // step of 4 leaves one face-coloured diagonal between groups. A size of 13 gives
            // distances 12, 11, 10, then 8, 7, 6, then 4, 3, 2.
            const int d = size - 1 - line * 4 - pass; // the distance of the line from the corner
            if (d <= 0)
                continue;
            MoveToEx(dc, r.right - d, r.bottom - 1, nullptr);
            // LineTo leaves out its end point, so x = r.right is not painted and the line stays
            // inside the rectangle.
            LineTo(dc, r.right, r.bottom - 1 - d);
        }
    SetDCPenColor(dc, oldColor);
    SelectObject(dc, oldPen);
    return TRUE;
}

BOOL DrawScrollButton(HDC dc, const RECT& r, UINT state) {
    if ((state & 0xff) == DFCS_SCROLLSIZEGRIP)
        return DrawSizeGrip(dc, r);
    RECT face = r;
    // A pushed arrow button is drawn flat, not sunken: BF_FLAT turns the outer ring to plain
    // shadow and the inner one to the face colour.
    UINT edgeFlags = BF_RECT | BF_MIDDLE | ((state & (DFCS_PUSHED | DFCS_FLAT)) ? BF_FLAT : 0);
    DrawEdge(dc, &face, EDGE_RAISED, edgeFlags);
    switch (state & 0xff) {
    case DFCS_SCROLLUP:
        PaintGlyph(dc, r, state, ArrowGlyph<0>);
        break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX:
        PaintGlyph(dc, r, state, ArrowGlyph<1>);
        break;
    case DFCS_SCROLLLEFT:
        PaintGlyph(dc, r, state, ArrowGlyph<2>);
        break;
    case DFCS_SCROLLRIGHT:
        PaintGlyph(dc, r, state, ArrowGlyph<3>);
        break;
    }
    return TRUE;
}

// The 13 x 13 check box: a sunken edge around a 9 x 9 well with the check mark inside.
RECT CenteredSquare(const RECT& r, int size) {
    // The square shrinks to fit a smaller rectangle, so the offsets below do not become negative
    // for a rectangle that is not inverted.
    size = std::min({size, W(r), H(r)});
    int x = r.left + (W(r) - size) / 2, y = r.top + (H(r) - size) / 2;
    return RECT{x, y, x + size, y + size};
}

void CheckMark(HDC dc, const RECT& well, COLORREF c) {
    // The top row of each of the seven columns, which are three pixels high. With the one-pixel
    // offset the mark covers rows and columns 1 to 7 of a 9 x 9 well; it does not scale.
    static const int tops[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int x = 0; x < 7; ++x)
        look::FillSolid(
            dc, RECT{well.left + 1 + x, well.top + 1 + tops[x], well.left + 2 + x, well.top + 4 + tops[x]},
            c);
}

BOOL DrawCheckBox(HDC dc, const RECT& r, UINT state) {
    RECT box = CenteredSquare(r, GetSystemMetrics(SM_CXMENUCHECK));
    // BF_ADJUST takes off both edge rings, two pixels a side, so from here on box is the well: 13
    // pixels become 9.
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    bool grey = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    look::FillSolid(dc, box, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        bool dim = (state & DFCS_INACTIVE) || (state & DFCS_BUTTON3STATE);
        CheckMark(dc, box, GetSysColor(dim ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }
    return TRUE;
}

// One letter per pixel, turned into a system colour by RadioColor; blanks are skipped, so the
// background shows around the circle.
constexpr const char* kRadio[12] = {
    "    SSSS    ", "  SSDDDDSS  ", " SDDWWWWDDH ", " SDWWWWWWLH ", "SDWWWWWWWWLH", "SDWWWWWWWWLH",
    "SDWWWWWWWWLH", "SDWWWWWWWWLH", " SDWWWWWWLH ", " HLLWWWWLLH ", "  HHLLLLHH  ", "    HHHH    ",
};
constexpr const char* kRadioDot[4] = {" XX ", "XXXX", "XXXX", " XX "};

COLORREF RadioColor(char c, bool grey) {
    switch (c) {
    case 'S':
        return GetSysColor(COLOR_BTNSHADOW);
    case 'D':
        return GetSysColor(COLOR_3DDKSHADOW);
    case 'H':
        return GetSysColor(COLOR_BTNHIGHLIGHT);
    case 'L':
        return GetSysColor(COLOR_3DLIGHT);
    }
    // The remaining letter, W, is the inside of the circle, the only part that changes with the
    // state.
    return GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW);
}

BOOL DrawRadio(HDC dc, const RECT& r, UINT state) {
    RECT box = CenteredSquare(r, 12);
    bool grey = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    // A box under 12 pixels crops the pattern at the right and bottom instead of scaling it.
    for (int y = 0; y < std::min(12, H(box)); ++y)
        for (int x = 0; x < std::min(12, W(box)); ++x)
            if (kRadio[y][x] != ' ')
                look::Pixel(dc, box.left + x, box.top + y, RadioColor(kRadio[y][x], grey));
    if (state & DFCS_CHECKED) {
        COLORREF dot = GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if (kRadioDot[y][x] == 'X')
                    look::Pixel(dc, box.left + 4 + x, box.top + 4 + y, dot);
    }
    return TRUE;
}

BOOL DrawPushButton(HDC dc, LPRECT r, UINT state) {
    RECT face = *r;
    // A checked button looks the same as a pushed one. The raised branch adds BF_SOFT, which puts
    // the brighter highlight on the outer ring and the lighter face shade on the inner.
    if (state & (DFCS_PUSHED | DFCS_CHECKED))
        DrawEdge(dc, &face, EDGE_SUNKEN,
                 BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0));
    else
        DrawEdge(dc, &face, EDGE_RAISED,
                 BF_RECT | BF_MIDDLE | BF_SOFT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0));
    // DrawEdge shrinks only the local copy; the caller's rectangle changes only when
    // DFCS_ADJUSTRECT asks for the area inside the edges.
    if (state & DFCS_ADJUSTRECT)
        *r = face;
    return TRUE;
}

BOOL DrawButton(HDC dc, LPRECT r, UINT state) {
    // Button kinds are tested as bits, push first, and what is left, including DFCS_BUTTON3STATE,
    // becomes a check box. Only the push button gets the pointer, as it alone can change the
    // rectangle.
    if (state & DFCS_BUTTONPUSH)
        return DrawPushButton(dc, r, state);
    if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE))
        return DrawRadio(dc, *r, state);
    return DrawCheckBox(dc, *r, state);
}

} // namespace

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    if (!dc || !rect)
        return FALSE;
    // The type decides what the low state bits mean: 1 is minimize for a caption, down for a
    // scroll arrow and a radio image for a button. Other types draw nothing and return FALSE.
    switch (type) {
    case DFC_BUTTON:
        return DrawButton(dc, rect, state);
    case DFC_CAPTION:
        return DrawCaptionButton(dc, *rect, state);
    case DFC_SCROLL:
        return DrawScrollButton(dc, *rect, state);
    }
    return FALSE;
}
