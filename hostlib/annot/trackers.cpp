/*
 * Hit-tests, draws and drags the frames around annotation objects, on top of CRectTracker.
 * Dragging an existing object goes through Track, which lets the framework change m_rect and then
 * passes the result to the object's SetPos. Placing a new one goes through UAOTrackRubberBand,
 * which reports a rectangle without moving the object. Both rely on m_rect, which must match the
 * object's position before a hit test or drag. Line trackers leave its corners unsorted, because
 * they are the line's two ends.
 */
#include "hostlib/annot/trackers.h"

#include <cstdlib>

namespace {

// Odd, so that the integer half, 7 / 2 = 3, leaves 3 pixels on either side of the end point.
constexpr int kLineHandleSize = 7;
constexpr int kLineHitDistance = 3;

// The place a click puts an object of its own size: its top-left corner at the point.
BOOL PlaceAtPoint(CUAO* pUAO, CPoint point, CRect* pRect) {
    if (!pUAO || !pRect)
        return FALSE;
    CRect pos = pUAO->GetPos();
    pRect->SetRect(point.x, point.y, point.x + pos.Width(), point.y + pos.Height());
    return TRUE;
}

// Tests a square, not a circle: with distance 3, an offset of (3, 3) still counts as near.
bool Near(CPoint a, CPoint b, int distance) {
    return std::abs(a.x - b.x) <= distance && std::abs(a.y - b.y) <= distance;
}

// Whether point lies within distance of the segment from a to b.
bool NearSegment(CPoint point, CPoint a, CPoint b, int distance) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the point's projection along the segment, 0 at a and 1 at b; a segment of no length
    // uses a. For a (0, 0), b (10, 0) and point (12, 2), t is 1.2, clamped to 1, and the squared
    // distance 4 + 4 = 8 is within 3 * 3 = 9.
    double t = length2 > 0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / length2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double ex = a.x + t * dx - point.x, ey = a.y + t * dy - point.y;
    return ex * ex + ey * ey <= double(distance) * distance;
}

} // namespace

void CUAORectTracker::AdjustRect(int nHandle, LPRECT lpRect) {
    CRectTracker::AdjustRect(nHandle, lpRect);
}

int CUAORectTracker::HitTestHandles(CPoint point) {
    return CRectTracker::HitTest(point);
}

int CUAORectTracker::HitTest(CPoint point) const {
    return CRectTracker::HitTest(point);
}

int CUAORectTracker::HitTestOnSelected(CPoint point) const {
    int hit = HitTest(point);
    if (hit == hitNothing) {
        // PtInRect finds nothing in an inverted rectangle, so a normalized copy is tested and
        // m_rect keeps its orientation.
        CRect rect = m_rect;
        rect.NormalizeRect();
        if (rect.PtInRect(point))
            hit = hitMiddle;
    }
    return hit;
}

void CUAORectTracker::Draw(CDC* pDC) const {
    CRectTracker::Draw(pDC);
}

BOOL CUAORectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
    if (!CRectTracker::Track(pWnd, point, bAllowInvert, pWndClipTo))
        return FALSE;
    // With inversion allowed the corners stay as dragged, which the line tracker depends on.
    if (!bAllowInvert)
        m_rect.NormalizeRect();
    if (m_pUAO)
        m_pUAO->SetPos(&m_rect);
    return TRUE;
}

BOOL CUAORectTracker::TrackRight(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
    return CUAORectTracker::Track(pWnd, point, bAllowInvert, pWndClipTo);
}

BOOL CUAORectTracker::UAOTrackRubberBand(CDC*, CPoint, BOOL, CRect*) {
    return FALSE;
}

BOOL CUAORectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) {
    return CRectTracker::SetCursor(pWnd, nHitTest);
}

CRect CUAORectTracker::InflateRect(CDC*, CRect& rect) {
    CRect grown = rect;
    grown.NormalizeRect();
    grown.InflateRect(m_nHandleSize, m_nHandleSize);
    return grown;
}

// Only a drag from the middle is accepted; a press on a handle or outside returns FALSE before the
// framework can size anything.
BOOL CUAONonResizeRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
    if (HitTestOnSelected(point) != hitMiddle)
        return FALSE;
    return CUAORectTracker::Track(pWnd, point, bAllowInvert, pWndClipTo);
}

BOOL CUAONonResizeRectTracker::TrackRight(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
    // Goes through this class's Track, so the right button gets the same middle-only check.
    return CUAONonResizeRectTracker::Track(pWnd, point, bAllowInvert, pWndClipTo);
}

BOOL CUAONonResizeRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) {
    POINT cursor{};
    if (!pWnd || !::GetCursorPos(&cursor))
        return FALSE;
    // GetCursorPos reports screen coordinates, while the hit test compares against m_rect in the
    // window's client coordinates.
    pWnd->ScreenToClient(&cursor);
    if (HitTestOnSelected(CPoint(cursor)) != hitMiddle)
        return FALSE;
    return CUAORectTracker::SetCursor(pWnd, nHitTest);
}

// The stamp already has its size, so the click alone decides the place and no drag is run.
BOOL CTextStampTracker::UAOTrackRubberBand(CDC*, CPoint point, BOOL, CRect* pRect) {
    return PlaceAtPoint(m_pUAO, point, pRect);
}

BOOL CBmpStampTracker::UAOTrackRubberBand(CDC*, CPoint point, BOOL, CRect* pRect) {
    return PlaceAtPoint(m_pUAO, point, pRect);
}

BOOL CBmpStampTrackerMask::UAOTrackRubberBand(CDC*, CPoint point, BOOL, CRect* pRect) {
    return PlaceAtPoint(m_pUAO, point, pRect);
}

BOOL CStickerTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
    return CUAORectTracker::Track(pWnd, point, bAllowInvert, pWndClipTo);
}

BOOL CStickerTracker::UAOTrackRubberBand(CDC*, CPoint point, BOOL bAllowInvert, CRect* pRect) {
    if (!m_pWnd || !pRect || !TrackRubberBand(m_pWnd, point, bAllowInvert))
        return FALSE;
    // A drag up or to the left can leave the corners swapped; the caller gets them sorted.
    m_rect.NormalizeRect();
    *pRect = m_rect;
    return TRUE;
}

void CLineTracker::DrawTrackerRect(LPCRECT lpRect, CWnd*, CDC* pDC, CWnd*) {
    if (!pDC || !lpRect)
        return;
    // Inverting the pixels makes the line visible on light and dark pages, and drawing it a second
    // time erases it.
    int nOldRop = pDC->SetROP2(R2_NOT);
    pDC->MoveTo(lpRect->left, lpRect->top);
    pDC->LineTo(lpRect->right, lpRect->bottom);
    pDC->SetROP2(nOldRop);
}

int CLineTracker::HitTestHandles(CPoint point) {
    if (Near(point, m_rect.TopLeft(), kLineHandleSize / 2))
        return hitTopLeft;
    if (Near(point, m_rect.BottomRight(), kLineHandleSize / 2))
        return hitBottomRight;
    return hitNothing;
}

// The ends are tested before the body, so a press near an end moves that end and not the whole
// line. When the ends are close together, the top-left one wins.
int CLineTracker::HitTest(CPoint point) const {
    if (Near(point, m_rect.TopLeft(), kLineHandleSize / 2))
        return hitTopLeft;
    if (Near(point, m_rect.BottomRight(), kLineHandleSize / 2))
        return hitBottomRight;
    return NearSegment(point, m_rect.TopLeft(), m_rect.BottomRight(), kLineHitDistance) ? hitMiddle
                                                                                        : hitNothing;
}

void CLineTracker::Draw(CDC* pDC) const {
    if (!pDC)
        return;
    const int half = kLineHandleSize / 2;
    // Covers the same 7-pixel squares that the hit test accepts. Inverting them again restores the
    // page.
    for (CPoint end : {m_rect.TopLeft(), m_rect.BottomRight()})
        pDC->PatBlt(end.x - half, end.y - half, kLineHandleSize, kLineHandleSize, DSTINVERT);
}

BOOL CLineTracker::Track(CWnd* pWnd, CPoint point, BOOL, CWnd* pWndClipTo) {
    // Inversion is forced on whatever the caller asked: normalizing would turn a line from (10,
    // 50) to (40, 20) into one from (10, 20) to (40, 50), the other diagonal.
    if (!CUAORectTracker::Track(pWnd, point, TRUE, pWndClipTo))
        return FALSE;
    m_rcLine = m_rect;
    return TRUE;
}

BOOL CLineTracker::UAOTrackRubberBand(CDC*, CPoint point, BOOL, CRect* pRect) {
    // Inversion is allowed so that the line can be drawn in any direction from the starting point.
    if (!m_pWnd || !pRect || !TrackRubberBand(m_pWnd, point, TRUE))
        return FALSE;
    m_rcLine = m_rect;
    *pRect = m_rect;
    return TRUE;
}

BOOL CLineTracker::SetCursor(CWnd* pWnd, UINT nHitTest) {
    return CUAORectTracker::SetCursor(pWnd, nHitTest);
}

// Normalizes a copy first, since growing an inverted rectangle would shrink it; the caller's
// rectangle is left as it was.
CRect CLineTracker::InflateRect(CDC*, CRect& rect) {
    CRect grown = rect;
    grown.NormalizeRect();
    grown.InflateRect(kLineHandleSize, kLineHandleSize);
    return grown;
}

int CLineTracker::GetHandleSize(LPCRECT) const {
    return kLineHandleSize;
}

// A text's frame is drawn without handles, since the text does not size.
void CTextTracker::Draw(CDC* pDC) const {
    if (pDC)
        pDC->DrawFocusRect(&m_rect);
}

// A new text is laid out from where the user drags.
BOOL CTextTracker::UAOTrackRubberBand(CDC*, CPoint point, BOOL bAllowInvert, CRect* pRect) {
    if (!m_pWnd || !pRect || !TrackRubberBand(m_pWnd, point, bAllowInvert))
        return FALSE;
    m_rect.NormalizeRect();
    *pRect = m_rect;
    return TRUE;
}

void CVTextTracker::Draw(CDC* pDC) const {
    // DrawFocusRect works by XOR, so a second call with the same rectangle removes the frame.
    if (pDC)
        pDC->DrawFocusRect(&m_rect);
}

// Returns FALSE with *pRect untouched when there is no window or the drag fails.
BOOL CVTextTracker::UAOTrackRubberBand(CDC*, CPoint point, BOOL bAllowInvert, CRect* pRect) {
    if (!m_pWnd || !pRect || !TrackRubberBand(m_pWnd, point, bAllowInvert))
        return FALSE;
    m_rect.NormalizeRect();
    *pRect = m_rect;
    return TRUE;
}
