// The thumbnail button's settings, layout and image with its fit cache. Zoom, scrolling and the
// mapping between client and image coordinates are in thumbbutton_zoom.cpp; painting and input in
// thumbbutton_window.cpp.
#include "thumb/thumbbutton.h"

#include <algorithm>

// Keeps the image, its size and the layout in step for painting and coordinate mapping. Colour and
// font settings pass straight to m_draw, while style, margin, gap and ring changes can go on to
// SetClientSize, which lays out m_draw before the scroll limits and zoom buttons that depend on
// it. SetImage settles who owns the picture and drops the fitted copy, and GetDrawImage builds
// that copy again when a paint first needs it.
IMPLEMENT_DYNAMIC(CThumbButton, CButton)

namespace {

constexpr DWORD kButtonStyle = THUMB_KIND_LIGHT | THUMB_LABEL | THUMB_CAPTION;

} // namespace

// No window exists yet, so these calls only set state: SetZoom takes its fit branch and
// SetMarkerRect draws nothing in spite of TRUE.
CThumbButton::CThumbButton(CThumbView* pView) : m_pView(pView) {
    SetZoom(0, 0, 0);
    SetMarkerRect(CRect(0, 0, 0, 0), TRUE);
    m_draw.SetStyle(kButtonStyle, TRUE);
}

// Setting no image frees the owned copy and the fitted one; a borrowed image is left to its owner.
CThumbButton::~CThumbButton() {
    SetImage(nullptr, FALSE, FALSE);
}

void CThumbButton::EnableBlockImage(BOOL bEnable) {
    m_bBlockImage = bEnable;
}

BOOL CThumbButton::IsBlockImageEnabled() {
    return m_bBlockImage;
}

// Gates the mouse only; ScrollTo and ScrollBy still work when this is off.
void CThumbButton::EnableDragScroll(BOOL bEnable) {
    m_bDragScroll = bEnable;
}

// Stops the zoom commands and hides the zoom buttons at the next ShowZoomButtons. A direct SetZoom
// still works.
void CThumbButton::EnableZoom(BOOL bEnable) {
    m_bZoomEnabled = bEnable;
}

// The pointer is borrowed and Notify calls through it whenever it is set, so the view must outlive
// the button or be reset to null.
void CThumbButton::SetCallbackView(CThumbView* pView) {
    m_pView = pView;
}

// A style can change the overall size, so the size is measured on both sides of the change and a
// difference is passed through SetClientSize.
void CThumbButton::SetThumbStyle(DWORD dwStyle) {
    if (dwStyle == m_draw.GetStyle())
        return;
    CRect before, after;
    m_draw.GetPartRect(THUMB_PART_WHOLE, &before);
    m_draw.SetStyle(dwStyle, TRUE);
    m_draw.GetPartRect(THUMB_PART_WHOLE, &after);
    if (after.Width() != before.Width() || after.Height() != before.Height())
        SetClientSize(after.Width(), after.Height(), FALSE);
}

DWORD CThumbButton::GetThumbStyle() {
    return m_draw.GetStyle();
}

void CThumbButton::SetImageSize(int cx, int cy) {
    m_nImageWidth = cx;
    m_nImageHeight = cy;
    RecalcScrollLimits();
}

// The order matters: RecalcScrollLimits reads the image area that SetTotalSize has just laid out.
// Without a window only these two steps are done.
void CThumbButton::SetClientSize(int cx, int cy, BOOL bRedraw) {
    m_draw.SetTotalSize(cx, cy);
    RecalcScrollLimits();
    if (!m_hWnd)
        return;
    if (m_draw.GetStyle() & THUMB_LABEL) {
        // Placed before being shown, so that hidden buttons appear at their new position.
        PlaceZoomButtons();
        ShowZoomButtons(m_nZoom != 0 ? SW_SHOW : SW_HIDE);
    } else {
        ShowZoomButtons(SW_HIDE);
    }
    if (bRedraw)
        Invalidate(FALSE);
}

void CThumbButton::GetPartRect(UINT nPart, LPRECT lpRect) {
    m_draw.GetPartRect(nPart, lpRect);
}

void CThumbButton::SetMargin(int cx, int cy, BOOL bRedraw) {
    m_draw.SetMargin(cx, cy);
    // Without THUMB_MARGIN in the style the margin is only stored, and no new layout is made.
    if (m_draw.GetStyle() & THUMB_MARGIN) {
        CRect whole;
        m_draw.GetPartRect(THUMB_PART_WHOLE, &whole);
        SetClientSize(whole.Width(), whole.Height(), bRedraw);
    }
}

void CThumbButton::GetMargin(int* pcx, int* pcy) {
    m_draw.GetMargin(pcx, pcy);
}

void CThumbButton::SetGap(int cx, int cy, BOOL bRedraw) {
    m_draw.SetGap(cx, cy);
    CRect whole;
    m_draw.GetPartRect(THUMB_PART_WHOLE, &whole);
    SetClientSize(whole.Width(), whole.Height(), bRedraw);
}

void CThumbButton::GetGap(int* pcx, int* pcy) {
    m_draw.GetGap(pcx, pcy);
}

void CThumbButton::SetRing(int cx, int cy, BOOL bRedraw) {
    m_draw.SetRing(cx, cy);
    CRect whole;
    m_draw.GetPartRect(THUMB_PART_WHOLE, &whole);
    SetClientSize(whole.Width(), whole.Height(), bRedraw);
}

void CThumbButton::GetRing(int* pcx, int* pcy) {
    m_draw.GetRing(pcx, pcy);
}

void CThumbButton::SetBkColor(COLORREF clr) {
    m_draw.SetBkColor(clr);
}

COLORREF CThumbButton::GetBkColor() {
    return m_draw.GetBkColor();
}

void CThumbButton::SetLabelImage(UINT nResourceID) {
    m_draw.SetLabelImage(nResourceID);
}

void CThumbButton::SetBorderColor(COLORREF clr) {
    m_draw.SetBorderColor(clr);
}

COLORREF CThumbButton::GetBorderColor() {
    return m_draw.GetBorderColor();
}

void CThumbButton::SetCaptionColors(COLORREF clrFill, COLORREF clrFillSelected, COLORREF clrText) {
    m_draw.SetCaptionColors(clrFill, clrFillSelected, clrText);
}

void CThumbButton::GetCaptionColors(COLORREF* pclrFill, COLORREF* pclrFillSelected, COLORREF* pclrText) {
    m_draw.GetCaptionColors(pclrFill, pclrFillSelected, pclrText);
}

void CThumbButton::SetLabelColors(COLORREF clrText, COLORREF clrTextSelected) {
    m_draw.SetLabelColors(clrText, clrTextSelected);
}

void CThumbButton::GetLabelColors(COLORREF* pclrText, COLORREF* pclrTextSelected) {
    m_draw.GetLabelColors(pclrText, pclrTextSelected);
}

void CThumbButton::SetSelectColor(COLORREF clr) {
    m_draw.SetSelectColor(clr);
}

COLORREF CThumbButton::GetSelectColor() {
    return m_draw.GetSelectColor();
}

void CThumbButton::SetFont(CFont* pFont) {
    m_draw.SetFont(pFont);
}

void CThumbButton::SetFontFace(LPCTSTR lpszFace, int nSize) {
    m_draw.SetFontFace(lpszFace, nSize);
}

CFont* CThumbButton::GetFont() {
    return m_draw.GetFont();
}

// With bCopy the button owns a copy; otherwise the caller keeps ownership and must keep the image
// alive until it is replaced. The old owned image is freed before pImage is read, so pImage must
// not be that same object.
void CThumbButton::SetImage(PViz* pImage, BOOL bCopy, BOOL bRedraw) {
    if (m_bOwnImage)
        delete m_pImage;
    m_pImage = nullptr;
    delete m_pFitImage;
    m_pFitImage = nullptr;
    m_bOwnImage = FALSE;
    if (bCopy && pImage) {
        PViz* copy = new (std::nothrow) PViz;
        // A failed copy leaves the button with no image rather than a borrowed one.
        if (!copy || !copy->GenerateImageW(pImage, 15, 0, 0)) {
            delete copy;
            return;
        }
        pImage = copy;
        m_bOwnImage = TRUE;
    }
    m_pImage = pImage;
    // In block-image mode the picture is just the visible block, and its size must not replace
    // that of the full image.
    if (!m_bBlockImage)
        SetImageSize(pImage ? pImage->GetImageWidth() : 0, pImage ? pImage->GetImageHeight() : 0);
    if (m_hWnd && bRedraw) {
        CRect area;
        GetPartRect(THUMB_PART_IMAGE, &area);
        InvalidateRect(&area, FALSE);
    }
}

// The fitted copy is made at the size of the rectangle the image covers in fit mode, which is where
// the marker is mapped, so that the picture and its marker line up (never enlarged).
PViz* CThumbButton::GetDrawImage() {
    if (!m_pImage)
        return nullptr;
    // Zoomed drawing works from the full pixels, so the fitted copy is bypassed but kept for a
    // return to fit mode.
    if (m_nZoom != 0)
        return m_pImage;
    if (!m_pFitImage) {
        // A negative size would turn into a huge UINT, hence the floor of zero.
        const UINT w = UINT(std::max(m_pImage->GetImageWidth(), 0));
        const UINT h = UINT(std::max(m_pImage->GetImageHeight(), 0));
        CRect fit;
        m_draw.GetPartRect(THUMB_PART_IMAGE, &fit);
        double scale = 0.0;
        m_draw.CalcImageRect(&fit, w, h, &scale, FALSE);
        UINT cx = UINT(std::max(fit.Width(), 0)), cy = UINT(std::max(fit.Height(), 0));
        int zoom = 1;
        m_draw.CalcFitSize(&cx, &cy, w, h, &zoom);
        // A very thin image can shrink to nothing on one side; the null result then makes DrawItem
        // send TMBN_NEEDIMAGE.
        if (cx == 0 || cy == 0)
            return nullptr;
        PViz* fitted = new (std::nothrow) PViz;
        if (!fitted || !fitted->GenerateImageW(m_pImage, 7, int(cx), int(cy))) {
            delete fitted;
            return nullptr;
        }
        // Stored only once it is complete, so a failed attempt is made again at the next call.
        m_pFitImage = fitted;
    }
    return m_pFitImage;
}
