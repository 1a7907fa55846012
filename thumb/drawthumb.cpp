// The drawing object's state, layout and size arithmetic. Every division truncates toward zero, and
// sizes and zooms follow the rules at the top of drawthumb.h.
#include "thumb/drawthumb.h"

#include "frame/module.h"
#include "hostlib/image/vizfuncs.h"

#include <algorithm>
#include <cstdint>

// Stores what a thumbnail shows and works out where each part goes; the setters paint nothing.
// WholeSize adds edges, gaps, bevels and caption to the thumb size, and GetPartRect cuts that
// whole into parts and moves them to m_ptPosition. The Calc methods use none of this state: they
// take a caller's box and an image size and return the zoom and size to draw at. Label and caption
// rectangles depend on m_nTextHeight, so the font has to be measured first.
IMPLEMENT_DYNCREATE(CDrawThumb, CObject)

namespace {

constexpr DWORD kInitialStyle = THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION | THUMB_SELCAPTION;

struct KindDefaults {
    DWORD kind;
    int cxRing, cyRing, cxGap, cyGap;
    COLORREF clrBk;
};

constexpr KindDefaults kKinds[] = {
    {THUMB_KIND_LIGHT, 2, 2, 6, 6, 0xC0C0C0},
    {THUMB_KIND_DARK, 10, 5, 6, 6, 0x000000},
};

// Null for a kind outside the table; callers then keep the current ring, gap and background.
const KindDefaults* KindOf(DWORD dwStyle) {
    for (const KindDefaults& k : kKinds)
        if ((dwStyle & THUMB_KIND_MASK) == k.kind)
            return &k;
    return nullptr;
}

UINT ToUint(uint64_t v) {
    return static_cast<UINT>(std::min<uint64_t>(v, UINT32_MAX));
}

// The image size at a zoom: magnified for z >= 2, reduced for z <= -2, unchanged otherwise.
void ScaledSize(UINT w, UINT h, int z, UINT* pw, UINT* ph) {
    if (z >= 2) {
        *pw = ToUint(uint64_t(w) * unsigned(z));
        *ph = ToUint(uint64_t(h) * unsigned(z));
    } else if (z <= -2) {
        const unsigned n = 0u - unsigned(z); // |z|, defined for the most negative int too
        *pw = w / n;
        *ph = h / n;
    } else {
        *pw = w;
        *ph = h;
    }
}

// The factor that fits one side: the magnification when it fits, else the negated reduction.
int FitFactor(UINT box, UINT side) {
    if (side <= box)
        return static_cast<int>(std::min<UINT>(box / side, INT32_MAX));
    // Rounded up so that the reduced side stays within the box: 200 into 72 gives 271 / 72 = 3,
    // returned as -3, and 200 / 3 = 66. Both arguments must be non-zero, which CalcFitSize checks.
    return -static_cast<int>(std::min<uint64_t>((uint64_t(box) + side - 1) / box, INT32_MAX));
}

} // namespace

CDrawThumb::CDrawThumb() {
    SetImage(nullptr, 0, 0, 1);
    SetStyle(kInitialStyle, TRUE);
    CreateConstructorFont();
    SetThumbSize(72, 54);
    SetMargin(4, 4);
}

CDrawThumb::~CDrawThumb() {
    m_font.DeleteObject();
    // The label image belongs to this object; m_pImage is not freed here and stays the caller's.
    delete m_pLabelImage;
}

void CDrawThumb::Serialize(CArchive&) {}
void CDrawThumb::AssertValid() const {}
void CDrawThumb::Dump(CDumpContext&) const {}

// With bApplyDefaults the colours and label image are reset, and for a known kind the ring and gap
// too, so custom values have to be set after this call. Without it just the flags change.
void CDrawThumb::SetStyle(DWORD dwStyle, BOOL bApplyDefaults) {
    m_dwStyle = dwStyle;
    if (bApplyDefaults) {
        ApplyStyleLayout();
        ApplyStyleColors();
    }
}

DWORD CDrawThumb::GetStyle() {
    return m_dwStyle;
}

void CDrawThumb::SetPosition(int x, int y) {
    m_ptPosition = CPoint(x, y);
}

CPoint CDrawThumb::GetPosition() {
    return m_ptPosition;
}

void CDrawThumb::SetLabelText(LPCWSTR lpszText) {
    m_strLabel = lpszText ? lpszText : L"";
}

LPWSTR CDrawThumb::GetLabelText() {
    return m_strLabel.GetBuffer();
}

void CDrawThumb::SetCaption(LPCWSTR lpszText) {
    m_strCaption = lpszText ? lpszText : L"";
}

LPWSTR CDrawThumb::GetCaption() {
    return m_strCaption.GetBuffer();
}

void CDrawThumb::SetImage(PViz* pImage, int xScroll, int yScroll, int nZoom) {
    m_pImage = pImage;
    m_ptScroll = CPoint(xScroll, yScroll);
    m_nZoom = nZoom;
}

PViz* CDrawThumb::GetImage() {
    return m_pImage;
}

void CDrawThumb::SetOwner(HWND hOwner) {
    m_hOwner = hOwner;
}

HWND CDrawThumb::GetOwner() {
    return m_hOwner;
}

void CDrawThumb::ApplyStyleLayout() {
    if (const KindDefaults* k = KindOf(m_dwStyle)) {
        SetRing(k->cxRing, k->cyRing);
        SetGap(k->cxGap, k->cyGap);
    }
}

void CDrawThumb::ApplyStyleColors() {
    if (const KindDefaults* k = KindOf(m_dwStyle))
        m_clrBk = k->clrBk;
    m_clrBorder = 0xFFFFFF;
    SetLabelImage(0);
    SetCaptionColors(0xC0C0C0, 0x0000C0, 0x000000);
    SetLabelColors(0x000000, 0x0000C0);
}

void CDrawThumb::SetThumbSize(int cx, int cy) {
    m_cxThumb = cx;
    m_cyThumb = cy;
}

void CDrawThumb::GetThumbSize(int* pcx, int* pcy) {
    *pcx = m_cxThumb;
    *pcy = m_cyThumb;
}

void CDrawThumb::SetMargin(int cx, int cy) {
    m_cxMargin = cx;
    m_cyMargin = cy;
}

void CDrawThumb::GetMargin(int* pcx, int* pcy) {
    *pcx = m_cxMargin;
    *pcy = m_cyMargin;
}

void CDrawThumb::SetGap(int cx, int cy) {
    m_cxGap = cx;
    m_cyGap = cy;
}

void CDrawThumb::GetGap(int* pcx, int* pcy) {
    *pcx = m_cxGap;
    *pcy = m_cyGap;
}

void CDrawThumb::SetRing(int cx, int cy) {
    m_cxRing = cx;
    m_cyRing = cy;
}

void CDrawThumb::GetRing(int* pcx, int* pcy) {
    *pcx = m_cxRing;
    *pcy = m_cyRing;
}

// The width's constant 5 has no counterpart in the height.
void CDrawThumb::WholeSize(int* pcx, int* pcy) const {
    // With a 72 x 54 thumb, gap 6, edge 2, the default bevels and no margin, w = 72 + 16 + 5 + 5 =
    // 98 and h = 54 + 16 + 6 = 76. A caption with a text height of 13 adds 13 + 6, giving 95.
    int w = m_cxThumb + 2 * (m_cxGap + m_nEdge) + m_nBevelLeft + m_nBevelRight + 5;
    int h = m_cyThumb + 2 * (m_cyGap + m_nEdge) + m_nBevelTop + m_nBevelBottom;
    if (m_dwStyle & THUMB_MARGIN) {
        w += 2 * m_cxMargin;
        h += 2 * m_cyMargin;
    }
    if (m_dwStyle & THUMB_CAPTION)
        h += m_nTextHeight + m_cyGap;
    *pcx = w;
    *pcy = h;
}

void CDrawThumb::SetTotalSize(int cx, int cy) {
    int w, h;
    WholeSize(&w, &h);
    // The whole size grows one for one with the thumb size, so adding the difference lands exactly
    // on cx by cy. Style, gaps, margin and font must be set first, because changing them later
    // changes the total.
    m_cxThumb += cx - w;
    m_cyThumb += cy - h;
}

void CDrawThumb::GetPartRect(UINT nPart, LPRECT lpRect) {
    int w, h;
    WholeSize(&w, &h);
    CRect r(0, 0, w, h);
    switch (nPart) {
    case THUMB_PART_LABEL:
        r.SetRectEmpty();
        if (m_dwStyle & THUMB_LABEL) {
            r.left = m_cxThumb + 2;
            r.right = m_cxThumb + 20 + m_nBevelLeft + m_nBevelRight + 2 * (m_nEdge + m_cxGap);
            r.top = m_cyThumb / 2 - 8;
            r.bottom = r.top + m_nTextHeight;
        }
        break;
    case THUMB_PART_IMAGE:
    case 4:
        r.SetRect(m_nEdge, m_nEdge, m_cxThumb - 1, m_cyThumb + m_nEdge);
        break;
    case THUMB_PART_CAPTION:
        r.SetRectEmpty();
        if (m_dwStyle & THUMB_CAPTION) {
            r.right = w - m_nBevelRight - 4 * m_cxGap;
            r.top = h - m_nTextHeight - m_nBevelBottom - m_cyGap - 6;
            r.bottom = r.top + m_nTextHeight;
        }
        break;
    case THUMB_PART_INNER:
        if (m_dwStyle & THUMB_RING)
            r.DeflateRect(m_cxRing, m_cyRing);
        break;
    default:
        break;
    }
    // An absent label or caption stays all zeros instead of turning into an empty rectangle at the
    // position.
    if (!r.IsRectEmpty())
        r.OffsetRect(m_ptPosition);
    if (lpRect)
        *lpRect = r;
}

void CDrawThumb::SetBkColor(COLORREF clr) {
    m_clrBk = clr;
}

COLORREF CDrawThumb::GetBkColor() {
    return m_clrBk;
}

void CDrawThumb::SetLabelImage(UINT nResID) {
    // Frees the previous image before loading; resource 0 leaves none, and DrawLabelText then
    // fills with the button face colour.
    delete m_pLabelImage;
    m_pLabelImage = nResID ? VIZ_GetVizFromResource(g_hAnoSetInstance, nResID) : nullptr;
}

void CDrawThumb::SetBorderColor(COLORREF clr) {
    m_clrBorder = clr;
}

COLORREF CDrawThumb::GetBorderColor() {
    return m_clrBorder;
}

void CDrawThumb::SetCaptionColors(COLORREF clrFill, COLORREF clrFillSelected, COLORREF clrText) {
    m_clrCaptionFill = clrFill;
    m_clrCaptionFillSelected = clrFillSelected;
    m_clrCaptionText = clrText;
}

void CDrawThumb::GetCaptionColors(COLORREF* pclrFill, COLORREF* pclrFillSelected, COLORREF* pclrText) {
    *pclrFill = m_clrCaptionFill;
    *pclrFillSelected = m_clrCaptionFillSelected;
    *pclrText = m_clrCaptionText;
}

void CDrawThumb::SetLabelColors(COLORREF clrText, COLORREF clrTextSelected) {
    m_clrLabel = clrText;
    m_clrLabelSelected = clrTextSelected;
}

void CDrawThumb::GetLabelColors(COLORREF* pclrText, COLORREF* pclrTextSelected) {
    *pclrText = m_clrLabel;
    *pclrTextSelected = m_clrLabelSelected;
}

void CDrawThumb::SetSelectColor(COLORREF clr) {
    m_clrSelect = clr;
}

COLORREF CDrawThumb::GetSelectColor() {
    return m_clrSelect;
}

// A box with a zero side fits nothing: 0 x 0 at zoom 1, and no division by it.
void CDrawThumb::CalcFitSize(UINT* pcx, UINT* pcy, UINT cxImage, UINT cyImage, int* pnZoom) {
    const UINT box_w = *pcx, box_h = *pcy;
    if (cxImage == 0 || cyImage == 0 || box_w == 0 || box_h == 0) {
        *pcx = *pcy = 0;
        *pnZoom = 1;
        return;
    }
    // The smaller factor suits both sides: in a 69 x 54 box a 200 x 100 image gives -3 and -2, so
    // the zoom is -3 and the size 66 x 33. A non-zero zoom passed in is kept.
    if (*pnZoom == 0)
        *pnZoom = std::min(FitFactor(box_w, cxImage), FitFactor(box_h, cyImage));
    UINT w, h;
    ScaledSize(cxImage, cyImage, *pnZoom, &w, &h);
    // A strong reduction can bring a side to 0, and the divisions below need both non-zero.
    if (w == 0 || h == 0) {
        *pcx = w;
        *pcy = h;
        return;
    }
    uint64_t cx, cy;
    // Keeps the image's proportions by letting the tighter side of the box decide. For 200 x 100
    // at zoom 1 in 69 x 54, 6900 is not above 10800, so cy = 69 * 100 / 200 = 34, and cx follows
    // from the truncated cy as 68, not 69.
    if (uint64_t(box_w) * h > uint64_t(box_h) * w) {
        cx = uint64_t(box_h) * w / h;
        cy = cx * h / w;
    } else {
        cy = uint64_t(box_w) * h / w;
        cx = cy * w / h;
    }
    // The result is capped at the scaled image, so a roomy box does not stretch it.
    if (cx > w || cy > h) {
        cx = w;
        cy = h;
    }
    *pcx = ToUint(cx);
    *pcy = ToUint(cy);
}

void CDrawThumb::CalcZoomSize(UINT* pcx, UINT* pcy, UINT cxImage, UINT cyImage, int nZoom) {
    if (cxImage == 0 || cyImage == 0) {
        *pcx = *pcy = 0;
        return;
    }
    UINT w, h;
    // Each side is cut to the box on its own, so proportions are not kept as they are in
    // CalcFitSize. Zoom 0 counts as actual size here, not as a fit.
    ScaledSize(cxImage, cyImage, nZoom, &w, &h);
    *pcx = std::min(*pcx, w);
    *pcy = std::min(*pcy, h);
}

void CDrawThumb::CalcImageRect(LPRECT lpRect, UINT cxImage, UINT cyImage, double* pdScale, BOOL bIntegral) {
    if (cxImage == 0 || cyImage == 0 || !pdScale) {
        ::SetRectEmpty(lpRect);
        return;
    }
    const int oldW = lpRect->right - lpRect->left, oldH = lpRect->bottom - lpRect->top;
    UINT w = UINT(std::max(oldW, 0)), h = UINT(std::max(oldH, 0));
    if (*pdScale == 0.0) {
        int zoom = 0;
        CalcFitSize(&w, &h, cxImage, cyImage, &zoom);
        // An integral caller gets the zoom itself. Otherwise the ratio comes from the fitted
        // width: 66 from 200 gives about -3.03. Testing w == 0 first keeps that division defined.
        if (bIntegral || w == 0)
            *pdScale = zoom;
        else if (w >= cxImage)
            *pdScale = double(w) / double(cxImage);
        else
            *pdScale = -(double(cxImage) / double(w));
    } else {
        CalcZoomSize(&w, &h, cxImage, cyImage, static_cast<int>(*pdScale));
    }
    // Centres the result: 66 x 33 in (2, 2, 71, 56) moves left by 3 / 2 = 1 and top by 21 / 2 =
    // 10, giving (3, 12, 69, 45).
    lpRect->left += (oldW - int(w)) / 2;
    lpRect->right = lpRect->left + int(w);
    lpRect->top += (oldH - int(h)) / 2;
    lpRect->bottom = lpRect->top + int(h);
}

void CDrawThumb::CalcImageRect(LPRECT lpRect, PViz* pImage, double* pdScale, BOOL bIntegral) {
    if (!pImage || !pdScale) {
        ::SetRectEmpty(lpRect);
        return;
    }
    CalcImageRect(lpRect, UINT(std::max(pImage->GetImageWidth(), 0)),
                  UINT(std::max(pImage->GetImageHeight(), 0)), pdScale, bIntegral);
}

void CDrawThumb::RectToPolygon(LPCRECT lpRect, POINT* pPoints) {
    pPoints[0] = {lpRect->left, lpRect->top};
    pPoints[1] = {lpRect->right, lpRect->top};
    pPoints[2] = {lpRect->right, lpRect->bottom};
    pPoints[3] = {lpRect->left, lpRect->bottom};
}
