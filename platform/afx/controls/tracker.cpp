// CRectTracker: defaults, handles, hit testing, drawing and a plain tracking loop.
#include "platform/afx/controls/tracker.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The default handle size, as the platform's in-place border width setting has it.
constexpr int kDefaultHandleSize = 4;

// Handle centres as fractions of the rectangle: x and y in halves (0 left/top, 1 middle, 2 right/bottom).
constexpr int kHandleX[] = {0, 2, 2, 0, 1, 2, 1, 0};
// Read in step with kHandleX: 0 to 3 are the corners clockwise from top left, 4 to 7 the top,
// right, bottom and left sides. Handle 5, for example, is (2, 1), the middle of the right side.
// Masks, flip tables and cursors depend on this order.
constexpr int kHandleY[] = {0, 0, 2, 2, 0, 1, 2, 1};

} // namespace

CRectTracker::CRectTracker() {
    Construct();
}

CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle) {
    // Construct resets the style to 0, so it has to run before the arguments are stored.
    Construct();
    m_rect.CopyRect(lpSrcRect);
    m_nStyle = nStyle;
}

CRectTracker::~CRectTracker() = default;

void CRectTracker::Construct() {
    m_nStyle = 0;
    m_nHandleSize = kDefaultHandleSize;
    // Two handles fit side by side in the smallest rectangle: 8 by 8 with the default size of 4.
    m_sizeMin.cx = m_sizeMin.cy = m_nHandleSize * 2;
    m_rectLast.SetRectEmpty();
    m_sizeLast.cx = m_sizeLast.cy = 0;
    m_bErase = FALSE;
    m_bFinalErase = FALSE;
    m_bAllowInvert = FALSE;
}

int CRectTracker::GetHandleSize(LPCRECT lpRect) const {
    if (!lpRect)
        lpRect = &m_rect;
    int size = m_nHandleSize;
    // Handles inside the rectangle shrink so that two opposite ones don't overlap: at a width of
    // 6, 4 * 2 exceeds 6 and the size becomes 3. Outside handles keep their full size.
    if (!(m_nStyle & resizeOutside)) {
        int sizeMax =
            std::min(std::abs(lpRect->right - lpRect->left), std::abs(lpRect->bottom - lpRect->top));
        if (size * 2 > sizeMax)
            size = sizeMax / 2;
    }
    return size;
}

// The corners always have handles; the side handles only where the side is long enough for them.
UINT CRectTracker::GetHandleMask() const {
    UINT mask = 0x0F;
    int size = m_nHandleSize * 3;
    // Needs room for three handles and more than 4 units besides. At handle size 4 a width of 16
    // leaves exactly 4 and gets no middle handles, while 17 does. Bits 4 and 6 are the top and
    // bottom handles, which depend on the width; bits 5 and 7 below depend on the height.
    if (std::abs(m_rect.Width()) - size > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - size > 4)
        mask |= 0xA0;
    return mask;
}

// Hook for derived classes: TrackHandle calls it during a drag with the previous rectangle, when
// m_rect already holds the new one.
void CRectTracker::OnChangedRect(const CRect&) {}

void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const {
    CRect rect = m_rect;
    // Positions are worked out on the upright rectangle, so handle 0 is the top left one on screen
    // even when m_rect is inverted. NormalizeHit later maps it to the stored side.
    rect.NormalizeRect();
    int size = GetHandleSize();
    int outside = (m_nStyle & resizeOutside) ? size : 0;
    CRect outer = rect;
    outer.InflateRect(outside, outside);
    // For 0 to 100 with size 4, inside handles start at 0, 48 and 96. With resizeOutside the outer
    // rectangle runs from -4 to 104, so the end handles start at -4 and 100 and touch the edges
    // from outside.
    int x = kHandleX[nHandle] == 0   ? outer.left
            : kHandleX[nHandle] == 2 ? outer.right - size
                                     : (rect.left + rect.right - size) / 2;
    int y = kHandleY[nHandle] == 0   ? outer.top
            : kHandleY[nHandle] == 2 ? outer.bottom - size
                                     : (rect.top + rect.bottom - size) / 2;
    pHandleRect->SetRect(x, y, x + size, y + size);
}

void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const {
    CRect rect = m_rect;
    rect.NormalizeRect();
    // Outside handles belong to the area that can be hit and drawn, so the rectangle grows by one
    // handle size on each side.
    if (m_nStyle & resizeOutside)
        rect.InflateRect(GetHandleSize(), GetHandleSize());
    *lpTrueRect = rect;
}

int CRectTracker::HitTest(CPoint point) const {
    CRect trueRect;
    GetTrueRect(&trueRect);
    if (!trueRect.PtInRect(point))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        // The lowest number wins where handles overlap, so corners take precedence over sides.
        // Handles left out by the mask can't be hit, and such a point counts as the middle.
        for (int handle = 0; handle < 8; ++handle) {
            CRect handleRect;
            GetHandleRect(handle, &handleRect);
            if ((mask & (1u << handle)) && handleRect.PtInRect(point))
                return NormalizeHit(handle);
        }
    }
    return hitMiddle;
}

// With a rectangle turned inside out, the handle under the mouse acts on the opposite side.
int CRectTracker::NormalizeHit(int nHandle) const {
    if (nHandle == hitMiddle || nHandle == hitNothing)
        return nHandle;
    bool flipX = m_rect.Width() < 0;
    bool flipY = m_rect.Height() < 0;
    // Each table swaps left with right or top with bottom and leaves the other axis alone. With a
    // negative width, visual handle 5 on the right becomes 7, because the stored left edge is the
    // one lying there.
    static constexpr int kFlipX[] = {1, 0, 3, 2, 4, 7, 6, 5};
    static constexpr int kFlipY[] = {3, 2, 1, 0, 6, 5, 4, 7};
    if (flipX)
        nHandle = kFlipX[nHandle];
    if (flipY)
        nHandle = kFlipY[nHandle];
    return nHandle;
}

void CRectTracker::Draw(CDC* pDC) const {
    int saved = pDC->SaveDC();
    CRect rect = m_rect;
    rect.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine | hatchedBorder)) {
        CPen pen(m_nStyle & dottedLine ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
        pDC->SelectObject(&pen);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetROP2(R2_COPYPEN);
        // GDI leaves out the right and bottom edge of a Rectangle, so the + 1 puts the frame on
        // those coordinates themselves.
        pDC->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        // Takes the pen out of the DC before its destructor runs at the end of this block; a
        // selected pen can't be deleted properly. The state is then saved again for the restore at
        // the end.
        pDC->RestoreDC(saved);
        saved = pDC->SaveDC();
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        for (int handle = 0; handle < 8; ++handle) {
            if (!(mask & (1u << handle)))
                continue;
            CRect handleRect;
            GetHandleRect(handle, &handleRect);
            pDC->FillSolidRect(&handleRect, RGB(0, 0, 0));
        }
    }
    pDC->RestoreDC(saved);
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const {
    // Outside the client area, or when nothing is hit, FALSE lets the caller set its own cursor.
    if (nHitTest != HTCLIENT)
        return FALSE;
    POINT point;
    ::GetCursorPos(&point);
    pWnd->ScreenToClient(&point);
    int hit = HitTest(point);
    if (hit < 0)
        return FALSE;
    // Indexed by the hit code: corners, sides, then the move cursor for the middle.
    static LPCWSTR const kCursors[] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                       IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL};
    ::SetCursor(::LoadCursorW(nullptr, kCursors[hit]));
    return TRUE;
}

// An XOR frame: drawing it twice at the same place restores the pixels.
void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) {
    CRect rect = *lpRect;
    rect.NormalizeRect();
    // The rectangle is in pWnd's client coordinates but the DC belongs to the clip window, so it
    // is converted by way of the screen.
    if (pWndClipTo && pWnd) {
        pWnd->ClientToScreen(&rect);
        pWndClipTo->ScreenToClient(&rect);
    }
    int saved = pDC->SaveDC();
    // R2_NOT inverts the pixels whatever the pen colour, which is what makes a second drawing undo
    // the first.
    pDC->SetROP2(R2_NOT);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rect);
    pDC->RestoreDC(saved);
}

void CRectTracker::GetModifyPointers(int nHandle, int** ppx, int** ppy, int* px, int* py) {
    // A move is treated as dragging the top left corner; TrackHandle then rebuilds the other two
    // sides from the saved size.
    if (nHandle == hitMiddle)
        nHandle = hitTopLeft;
    *ppx = nullptr;
    *ppy = nullptr;
    int hx = kHandleX[nHandle];
    int hy = kHandleY[nHandle];
    // A side handle moves along one axis only, so the pointer for the other stays null: the top
    // handle sets just ppy. Callers test for null before writing.
    if (hx == 0)
        *ppx = &m_rect.left;
    else if (hx == 2)
        *ppx = &m_rect.right;
    if (hy == 0)
        *ppy = &m_rect.top;
    else if (hy == 2)
        *ppy = &m_rect.bottom;
    if (px)
        *px = *ppx ? **ppx : 0;
    if (py)
        *py = *ppy ? **ppy : 0;
}

// Keeps the moved sides at least m_sizeMin apart (on the far side too when inversion is allowed).
void CRectTracker::AdjustRect(int nHandle, LPRECT) {
    if (nHandle == hitMiddle)
        return;
    int* px = nullptr;
    int* py = nullptr;
    GetModifyPointers(nHandle, &px, &py, nullptr, nullptr);
    int width = m_rect.Width();
    // Without inversion a negative width also falls below the minimum, so the edge stops short of
    // the opposite one. With right at 100 and a minimum of 8, dragging left to 103 gives 92; with
    // inversion allowed, the width of -3 keeps its sign and left becomes 108.
    if (px && (m_bAllowInvert ? std::abs(width) : width) < m_sizeMin.cx) {
        int sign = (width < 0 && m_bAllowInvert) ? -1 : 1;
        if (px == &m_rect.left)
            m_rect.left = m_rect.right - sign * m_sizeMin.cx;
        else
            m_rect.right = m_rect.left + sign * m_sizeMin.cx;
    }
    int height = m_rect.Height();
    if (py && (m_bAllowInvert ? std::abs(height) : height) < m_sizeMin.cy) {
        int sign = (height < 0 && m_bAllowInvert) ? -1 : 1;
        if (py == &m_rect.top)
            m_rect.top = m_rect.bottom - sign * m_sizeMin.cy;
        else
            m_rect.bottom = m_rect.top + sign * m_sizeMin.cy;
    }
}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
    int hit = HitTest(point);
    if (hit < 0)
        return FALSE;
    m_bAllowInvert = bAllowInvert;
    return TrackHandle(hit, pWnd, point, pWndClipTo);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert) {
    m_bAllowInvert = bAllowInvert;
    // Starts with an empty rectangle at the click and drags its bottom right corner, so the click
    // point stays fixed as the opposite one.
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, pWnd, point, nullptr);
}

// Runs its own message loop until the button is released or the drag is cancelled, and returns
// TRUE only for a release. The moved sides are written straight into m_rect through px and py.
BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo) {
    CRect original = m_rect;
    int* px = nullptr;
    int* py = nullptr;
    int startX = 0, startY = 0;
    GetModifyPointers(nHandle, &px, &py, &startX, &startY);
    CSize moveSize = m_rect.Size();
    // Capture keeps mouse messages coming to pWnd when the pointer leaves it, in the client
    // coordinates that point uses.
    pWnd->SetCapture();
    CWnd* drawWnd = pWndClipTo ? pWndClipTo : pWnd;
    CDC* pDC = drawWnd->GetDC();
    bool drawn = false;
    BOOL accepted = FALSE;
    for (bool tracking = true; tracking;) {
        MSG msg{};
        if (!::GetMessageW(&msg, nullptr, 0, 0))
            break;
        // If another window takes the capture, the drag ends as cancelled.
        if (CWnd::GetCapture() != pWnd)
            break;
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            CRect old = m_rect;
            CPoint now(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            // Adds the whole distance from the starting point and not the last step, so limits
            // applied by AdjustRect don't build up an offset. An edge at 50 grabbed at 52 and
            // dragged to 70 goes to 68.
            if (px)
                *px = startX + now.x - point.x;
            if (py)
                *py = startY + now.y - point.y;
            if (nHandle == hitMiddle) {
                m_rect.right = m_rect.left + moveSize.cx;
                m_rect.bottom = m_rect.top + moveSize.cy;
            }
            AdjustRect(nHandle, &m_rect);
            // The old frame is erased before the new one is drawn, at m_rectLast and not at
            // m_rect, which has already moved.
            if (drawn)
                DrawTrackerRect(&m_rectLast, pWndClipTo, pDC, pWnd);
            if (msg.message == WM_LBUTTONUP) {
                drawn = false;
                accepted = TRUE;
                tracking = false;
            } else {
                DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
                m_rectLast = m_rect;
                drawn = true;
            }
            // Compared after AdjustRect, so a mouse move that the minimum size cancels out raises
            // no notification.
            if (old != m_rect)
                OnChangedRect(old);
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                tracking = false;
            break;
        case WM_RBUTTONDOWN:
            tracking = false;
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
    }
    // Leaving the loop by a cancel can leave a frame on screen; this erases it while the DC is
    // still held.
    if (drawn)
        DrawTrackerRect(&m_rectLast, pWndClipTo, pDC, pWnd);
    drawWnd->ReleaseDC(pDC);
    ::ReleaseCapture();
    // A cancelled drag puts the starting rectangle back.
    if (!accepted)
        m_rect = original;
    if (!m_bAllowInvert)
        m_rect.NormalizeRect();
    return accepted;
}
