// The drawing object's painting. Every operation selects what it needs, keeps what was selected
// before and selects it again before it returns, so the caller's DC comes back as it was given.
//
// Edges take their rectangle's right and bottom as inclusive pixel coordinates; lines are drawn
// from MoveTo to LineTo with the end point excluded, so each loop's end points below are one past
// the last pixel painted.
#include "thumb/drawthumb.h"

#include "hostlib/image/vizfuncs.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// Selects an object for a scope and selects the previous one again when it ends.
class Selected {
public:
    // The object must stay valid until the scope ends. GDI does not delete a pen or brush that is
    // still selected, so callers close the scope before DeleteObject.
    Selected(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    ~Selected() { ::SelectObject(m_dc, m_previous); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

// The polygon arrays of a set of rectangles: four points and a count of 4 for each.
struct Polygons {
    std::vector<POINT> points;
    std::vector<INT> counts;
};

// Expects nCount above 0. The virtual RectToPolygon is used, so an override can change the shape
// but must still write four points. Returns false when memory runs out, and the callers then draw
// no polygons.
bool MakePolygons(CDrawThumb& draw, const RECT* pRects, int nCount, Polygons* out) {
    try {
        out->points.resize(size_t(nCount) * 4);
        out->counts.assign(size_t(nCount), 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int i = 0; i < nCount; ++i)
        draw.RectToPolygon(&pRects[i], &out->points[size_t(i) * 4]);
    return true;
}

// One PolyPolygon call makes the DC's fill mode treat the rectangles as one figure. In the default
// ALTERNATE mode a rectangle inside another becomes a hole, which DrawRing depends on; separate
// Polygon calls would fill it.
void DrawPolygons(HDC dc, const Polygons& p) {
    if (p.counts.size() == 1)
        ::Polygon(dc, p.points.data(), 4);
    else
        ::PolyPolygon(dc, p.points.data(), p.counts.data(), int(p.counts.size()));
}

} // namespace

// Paints from the back forward: ring, background, label, caption, image. DrawBackground gets the
// inner rectangle first, then the caption when shown, then the fitted image, so at most three.
void CDrawThumb::Draw(CDC* pDC) {
    CRect whole;
    GetPartRect(THUMB_PART_WHOLE, &whole);
    if (m_dwStyle & THUMB_RING)
        DrawRing(pDC, &whole);
    RECT rects[3];
    int count = 0;
    GetPartRect(THUMB_PART_INNER, &rects[count++]);
    if (m_dwStyle & THUMB_CAPTION)
        GetPartRect(THUMB_PART_CAPTION, &rects[count++]);
    GetPartRect(THUMB_PART_IMAGE, &rects[count]);
    // A copy, because CalcImageRect writes the fitted zoom into it and m_nZoom has to stay 0 for a
    // fitted image. Without an image the rectangle comes back empty.
    double scale = m_nZoom;
    CalcImageRect(&rects[count++], m_pImage, &scale, TRUE);
    DrawBackground(pDC, rects, count, m_hOwner);
    if (m_dwStyle & THUMB_LABEL) {
        CRect label;
        GetPartRect(THUMB_PART_LABEL, &label);
        DrawLabelText(pDC, &label, m_strLabel, m_clrLabel);
    }
    if (m_dwStyle & THUMB_CAPTION) {
        CRect caption;
        GetPartRect(THUMB_PART_CAPTION, &caption);
        DrawCaptionText(pDC, &caption, m_strCaption, m_clrCaptionFill, m_clrCaptionText);
    }
    CRect area;
    GetPartRect(THUMB_PART_IMAGE, &area);
    DrawImage(pDC, m_hOwner, m_pImage, &m_ptScroll, &area, m_nZoom);
}

// Repaints just the parts that mark the selection. Each text part needs two flags, one that shows
// it and one that lets it change; with bSelected FALSE the same calls bring back the normal look.
void CDrawThumb::DrawSelected(CDC* pDC, BOOL bSelected) {
    if ((m_dwStyle & THUMB_SELLABEL) && (m_dwStyle & THUMB_LABEL)) {
        CRect label;
        GetPartRect(THUMB_PART_LABEL, &label);
        DrawLabel(pDC, &label, m_strLabel, bSelected);
    }
    if ((m_dwStyle & THUMB_SELCAPTION) && (m_dwStyle & THUMB_CAPTION)) {
        CRect caption;
        GetPartRect(THUMB_PART_CAPTION, &caption);
        DrawCaption(pDC, &caption, m_strCaption, bSelected);
    }
    if (m_dwStyle & THUMB_SELEDGE) {
        CRect area;
        GetPartRect(THUMB_PART_IMAGE, &area);
        DrawImageEdge(pDC, &area, m_pImage, &m_ptScroll, m_nZoom, bSelected);
    }
}

void CDrawThumb::DrawRing(CDC* pDC, LPCRECT lpRect) {
    // The second rectangle is shrunk by the ring and becomes the hole, so a ring of 10 x 5 leaves
    // bands 10 wide at the sides and 5 high at top and bottom.
    RECT rects[2] = {*lpRect, *lpRect};
    ::InflateRect(&rects[1], -m_cxRing, -m_cyRing);
    FillRects(pDC, rects, 2, m_clrBorder, 0, 0);
}

// A hook for classes that paint around the image; this one leaves those pixels as they are.
void CDrawThumb::DrawBackground(CDC*, const RECT*, int, HWND) {}

void CDrawThumb::DrawLabelText(CDC* pDC, LPRECT lpRect, LPCWSTR lpszText, COLORREF clrText) {
    if (!lpszText)
        return;
    HDC dc = pDC->GetSafeHdc();
    // The background goes first because the text is drawn transparent; otherwise a repaint would
    // leave the earlier text showing.
    if (m_pLabelImage)
        VIZ_DrawImage(dc, m_pLabelImage, POINT{lpRect->left, lpRect->top}, m_hOwner, lpRect, 1);
    else
        ::FillRect(dc, lpRect, ::GetSysColorBrush(COLOR_BTNFACE));
    COLORREF oldColor = ::SetTextColor(dc, clrText);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    {
        Selected font(dc, m_font.GetSafeHandle());
        ::DrawTextW(dc, lpszText, -1, lpRect, DT_VCENTER);
    }
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColor);
}

void CDrawThumb::DrawLabel(CDC* pDC, LPRECT lpRect, LPCWSTR lpszText, BOOL bSelected) {
    if (lpszText)
        DrawLabelText(pDC, lpRect, lpszText, bSelected ? m_clrLabelSelected : m_clrLabel);
}

// The caption area is filled with its fill colour first, so that the selected fill shows.
void CDrawThumb::DrawCaptionText(CDC* pDC, LPRECT lpRect, LPCWSTR lpszText, COLORREF clrFill,
                                 COLORREF clrText) {
    if (!lpszText)
        return;
    HDC dc = pDC->GetSafeHdc();
    HBRUSH fill = ::CreateSolidBrush(clrFill);
    ::FillRect(dc, lpRect, fill);
    ::DeleteObject(fill);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::SetTextColor(dc, clrText);
    {
        Selected font(dc, m_font.GetSafeHandle());
        SIZE extent{0, 0};
        int length = int(wcslen(lpszText));
        ::GetTextExtentPoint32W(dc, lpszText, length, &extent);
        // Text wider than the area starts at its left edge, so that the beginning stays visible;
        // centring would cut off both ends. The extent depends on the selected font, so m_font is
        // selected before measuring.
        UINT format = extent.cx > lpRect->right - lpRect->left ? DT_VCENTER : DT_CENTER | DT_VCENTER;
        ::DrawTextW(dc, lpszText, length, lpRect, format);
    }
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

void CDrawThumb::DrawCaption(CDC* pDC, LPRECT lpRect, LPCWSTR lpszText, BOOL bSelected) {
    DrawCaptionText(pDC, lpRect, lpszText, bSelected ? m_clrCaptionFillSelected : m_clrCaptionFill,
                    m_clrCaptionText);
}

void CDrawThumb::DrawMargin(CDC*, LPCRECT, DWORD, DWORD) {}

void CDrawThumb::DrawImage(CDC* pDC, HWND hOwner, PViz* pImage, const POINT* pScroll, LPCRECT lpArea,
                           int nZoom) {
    HDC dc = pDC->GetSafeHdc();
    if (pImage) {
        CRect r(lpArea);
        double scale = nZoom;
        // TRUE yields a whole zoom for VIZ_DrawImage: with nZoom 0, a 200 x 100 image in a 69 x 54
        // area gives a 66 x 33 rectangle and a scale of -3.
        CalcImageRect(&r, pImage, &scale, TRUE);
        if (!::EqualRect(&r, lpArea))
            ::FillRect(dc, lpArea, ::GetSysColorBrush(COLOR_BTNFACE));
        // The clip limits drawing to the fitted rectangle, and RestoreDC brings back the caller's
        // clip region.
        int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        VIZ_DrawImage(dc, pImage, pScroll ? *pScroll : POINT{0, 0}, hOwner, &r, static_cast<int>(scale));
        ::RestoreDC(dc, saved);
    }
    // Reached without an image too, so an empty thumbnail still gets its edge while the area
    // itself is left unpainted.
    CRect edge(lpArea);
    edge.InflateRect(1, 1);
    Draw3DEdge(pDC, &edge, FALSE, 1);
}

void CDrawThumb::DrawImageEdge(CDC* pDC, LPCRECT lpArea, PViz*, const POINT*, int, BOOL bSelected) {
    CRect r(lpArea);
    r.InflateRect(m_nEdge, m_nEdge);
    if (bSelected) {
        HBRUSH brush = ::CreateSolidBrush(m_clrSelect);
        ::FrameRect(pDC->GetSafeHdc(), &r, brush);
        ::DeleteObject(brush);
    } else {
        // At the default edge of 2 this covers an earlier selection frame: for an area of (2, 2,
        // 71, 56), r is (0, 0, 73, 58), the frame lies in columns 0 and 72, and the edge paints
        // columns 0, 1, 72 and 73.
        Draw3DEdge(pDC, &r, FALSE, m_nEdge);
    }
}

void CDrawThumb::Draw3DEdge(CDC* pDC, LPCRECT lpRect, BOOL bRaised, int nWidth) {
    HDC dc = pDC->GetSafeHdc();
    const int l = lpRect->left, t = lpRect->top, r = lpRect->right, b = lpRect->bottom;
    // Remembers the caller's pen once; the plain SelectObject calls below can then swap stock
    // pens, and this guard puts the first one back.
    Selected pen(dc, ::GetStockObject(BLACK_PEN));
    Selected brush(dc, ::GetStockObject(NULL_BRUSH));
    ::SelectObject(dc, ::GetStockObject(bRaised ? WHITE_PEN : BLACK_PEN));
    for (int i = 0; i < nWidth; ++i) {
        Line(dc, r, t + i, l + i - 1, t + i);
        Line(dc, l + i, t + i, l + i, b + 1);
    }
    ::SelectObject(dc, ::GetStockObject(bRaised ? BLACK_PEN : WHITE_PEN));
    // Painted second, so these sides own the shared corner pixels at top right and bottom left.
    for (int i = 0; i < nWidth; ++i) {
        Line(dc, r - i, t, r - i, b - i + 1);
        Line(dc, r - i, b - i, l - 1, b - i);
    }
}

void CDrawThumb::DrawBevel(CDC* pDC, LPCRECT lpRect) {
    HDC dc = pDC->GetSafeHdc();
    const int l = lpRect->left, t = lpRect->top, r = lpRect->right, b = lpRect->bottom;
    HPEN grey = ::CreatePen(PS_SOLID, 1, 0x808080);
    {
        Selected pen(dc, ::GetStockObject(WHITE_PEN));
        Selected brush(dc, ::GetStockObject(NULL_BRUSH));
        // One line fewer than the bevel's width, since the black outline takes the remaining
        // pixel: a width of 3 gives 2 lines.
        for (int i = 0; i <= m_nBevelTop - 2; ++i)
            Line(dc, r - i - 1, t + i + 1, l, t + i + 1);
        for (int i = 0; i <= m_nBevelLeft - 2; ++i)
            Line(dc, l + i + 1, t + 1, l + i + 1, b + 1);
        ::SelectObject(dc, grey);
        for (int i = 0; i <= m_nBevelRight - 2; ++i)
            Line(dc, r - i - 1, t + i + 1, r - i - 1, b - i);
        for (int i = 0; i <= m_nBevelBottom - 2; ++i)
            Line(dc, r - i - 1, b - i - 1, l, b - i - 1);
        ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
        // The outline comes last and covers the ends of the white left lines on row b. Its four
        // lines stop short of the corner pixels, so the corners look rounded.
        Line(dc, l + 1, t, r, t);
        Line(dc, r, t + 1, r, b);
        Line(dc, r - 1, b, l, b);
        Line(dc, l, b - 1, l, t);
    }
    ::DeleteObject(grey);
}

void CDrawThumb::PolyRects(CDC* pDC, const RECT* pRects, int nCount) {
    if (!pDC || !pRects || nCount <= 0)
        return;
    Polygons polygons;
    if (MakePolygons(*this, pRects, nCount, &polygons))
        DrawPolygons(pDC->GetSafeHdc(), polygons);
}

void CDrawThumb::FillRects(CDC* pDC, const RECT* pRects, int nCount, COLORREF clrFill, COLORREF clrPen,
                           int nPenWidth) {
    if (!pDC || !pRects || nCount <= 0)
        return;
    HDC dc = pDC->GetSafeHdc();
    HBRUSH fill = ::CreateSolidBrush(clrFill);
    HPEN pen = ::CreatePen(PS_SOLID, nPenWidth, clrPen);
    {
        Selected brush(dc, fill);
        // A width of 0 selects NULL_PEN because GDI draws a pen created with width 0 one pixel
        // wide.
        Selected outline(dc, nPenWidth != 0 ? HGDIOBJ(pen) : ::GetStockObject(NULL_PEN));
        PolyRects(pDC, pRects, nCount);
    }
    ::DeleteObject(pen);
    ::DeleteObject(fill);
}

void CDrawThumb::FillRectsWithPattern(CDC* pDC, const RECT* pRects, int nCount, CBitmap* pPattern,
                                      COLORREF clrPen, int nPenWidth) {
    if (!pDC || !pRects || nCount <= 0 || !pPattern)
        return;
    HDC dc = pDC->GetSafeHdc();
    HBRUSH fill = ::CreatePatternBrush(static_cast<HBITMAP>(pPattern->GetSafeHandle()));
    HPEN pen = ::CreatePen(PS_SOLID, nPenWidth, clrPen);
    {
        Selected brush(dc, fill);
        Selected outline(dc, nPenWidth != 0 ? HGDIOBJ(pen) : ::GetStockObject(NULL_PEN));
        PolyRects(pDC, pRects, nCount);
    }
    ::DeleteObject(pen);
    ::DeleteObject(fill);
}

// The tiled image is clipped to the rectangles, so that it covers exactly the set it was asked for.
void CDrawThumb::FillRectsWithImage(CDC* pDC, const RECT* pRects, int nCount, PViz* pImage, COLORREF clrPen,
                                    int nPenWidth, HWND hOwner) {
    if (!pDC || !pImage || !pRects || nCount <= 0)
        return;
    Polygons polygons;
    if (!MakePolygons(*this, pRects, nCount, &polygons))
        return;
    HDC dc = pDC->GetSafeHdc();
    // ALTERNATE gives the region the same holes that PolyPolygon leaves in that fill mode. RGN_AND
    // below keeps the caller's own clip in force as well.
    HRGN region = nCount == 1 ? ::CreatePolygonRgn(polygons.points.data(), 4, ALTERNATE)
                              : ::CreatePolyPolygonRgn(polygons.points.data(), polygons.counts.data(), nCount,
                                                       ALTERNATE);
    pImage->EnableRepeat(TRUE);
    int saved = ::SaveDC(dc);
    ::ExtSelectClipRgn(dc, region, RGN_AND);
    // The image is drawn into pRects[0] and the other rectangles just shape the clip, so the first
    // one should enclose the rest.
    VIZ_DrawImage(dc, pImage, POINT{0, 0}, hOwner, &pRects[0], 1);
    ::RestoreDC(dc, saved);
    pImage->EnableRepeat(FALSE);
    ::DeleteObject(region);
    // Outlined after the clip is restored, since half of a wide pen falls outside the rectangles
    // and would be cut off. NULL_BRUSH keeps the outline from filling over the image.
    if (nPenWidth > 0) {
        HPEN pen = ::CreatePen(PS_SOLID, nPenWidth, clrPen);
        {
            Selected outline(dc, pen);
            Selected brush(dc, ::GetStockObject(NULL_BRUSH));
            DrawPolygons(dc, polygons);
        }
        ::DeleteObject(pen);
    }
}
