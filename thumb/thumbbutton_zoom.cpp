// The thumbnail button's zoom, scroll position and limits, marker, and the mapping between client
// and image coordinates through the rectangle and scale the image is drawn at.
#include "thumb/thumbbutton.h"

#include <algorithm>
#include <climits>

namespace {

// Zoomed extents are capped here when the scroll limits are computed.
constexpr int kMaxExtent = 32767;

// Conversion to int drops the fraction toward zero, so 2.9 gives 2 and -0.5 gives 0.
int Trunc(double v) {
    return static_cast<int>(v);
}

// Positions are worked out in 64 bits, so that a far request clamps instead of overflowing.
int ClampPosition(long long v, int max) {
    // The upper bound is applied last, so max must not be negative; the callers pass scroll limits
    // already raised to 0, or INT_MAX.
    return int(std::min<long long>(std::max<long long>(v, 0), max));
}

} // namespace

// Gives the client rectangle the image is drawn in and, if wanted, its scale: above 1 magnifies,
// below -1 reduces by its absolute value, and a fit may be fractional. All coordinate mapping goes
// through here. Without an image the answer is the whole image part with the zoom itself as scale.
void CThumbButton::GetImageRect(LPRECT lpRect, double* pScale) {
    if (pScale)
        *pScale = m_nZoom;
    m_draw.GetPartRect(THUMB_PART_IMAGE, lpRect);
    if (m_nImageWidth == 0 && m_nImageHeight == 0)
        return;
    double scale = m_nZoom;
    m_draw.CalcImageRect(lpRect, UINT(std::max(m_nImageWidth, 0)), UINT(std::max(m_nImageHeight, 0)), &scale,
                         FALSE);
    if (pScale)
        *pScale = scale;
}

CRect CThumbButton::ImageRect() {
    CRect r;
    GetImageRect(&r, nullptr);
    return r;
}

// The result is in image coordinates and can reach past the image's edge, so whoever needs real
// pixels clips it. DrawItem compares it with the last requested block to decide whether to ask for
// a new one.
CRect CThumbButton::VisibleRect() {
    CRect r = ImageRect();
    ClientToImage(&r);
    return r;
}

// Must run again after a change of zoom, image size or layout, since the limits depend on all
// three. Limits and position are in image pixels, not screen pixels.
void CThumbButton::RecalcScrollLimits() {
    if (m_nZoom == 0) {
        m_ptScroll = CPoint(0, 0);
        m_nScrollMaxX = m_nScrollMaxY = 0;
        return;
    }
    const CRect r = ImageRect();
    const int z = m_nZoom;
    auto limit = [z](int size, int shown) {
        int extent = size, slack = 0;
        if (z >= 2) {
            extent = int(std::min<long long>((long long)z * size, kMaxExtent));
            // A last column that shows at least one of its z screen pixels counts as visible: 38
            // columns at 4:1 take 152 pixels, and 152 - 3 fits in 150, so there is nothing to
            // scroll.
            slack = z - 1;
        } else if (z <= -2) {
            // Rounded up, because leftover columns still take a screen pixel: 1001 columns at 1:4
            // need 251.
            extent = size > 0 ? 1 + (size - 1) / -z : 0;
        }
        if (extent - slack <= shown)
            return 0;
        // The shown width is rounded up to whole columns: 100 columns at 4:1 in 150 pixels show
        // 38, so the limit is 62.
        if (z >= 2)
            return size - (shown + z - 1) / z;
        if (z <= -2)
            return size - shown * -z;
        return size - shown;
    };
    // A control laid out for no size shows nothing, so it cannot scroll past the image either.
    m_nScrollMaxX = std::max(limit(m_nImageWidth, std::max(r.Width(), 0)), 0);
    m_nScrollMaxY = std::max(limit(m_nImageHeight, std::max(r.Height(), 0)), 0);
    // The position always lies within the limits.
    m_ptScroll.x = std::min<LONG>(std::max<LONG>(m_ptScroll.x, 0), m_nScrollMaxX);
    m_ptScroll.y = std::min<LONG>(std::max<LONG>(m_ptScroll.y, 0), m_nScrollMaxY);
}

// Takes a position in image pixels. With bRedraw it moves the pixels already on screen and paints
// just the uncovered strips; without it the caller must see to the repaint, as SetZoom does by
// invalidating.
void CThumbButton::ScrollTo(int x, int y, BOOL bRedraw) {
    if (!IsScrollable()) {
        m_ptScroll = CPoint(0, 0);
        return;
    }
    const int z = m_nZoom;
    long long wantX = x, wantY = y;
    if (z <= -2) {
        // Nearest multiple of |z|, halves upward: one screen pixel starts on a whole block.
        wantX = ((wantX - z / 2) / z) * z;
        wantY = ((wantY - z / 2) / z) * z;
    }
    // Clamping follows the rounding, so the far end stays reachable even when the limit is not a
    // multiple of the reduction.
    x = ClampPosition(wantX, m_nScrollMaxX);
    y = ClampPosition(wantY, m_nScrollMaxY);
    int dx = m_ptScroll.x - x, dy = m_ptScroll.y - y;
    // Stored before any painting, because DrawItem reads the position to choose what it shows.
    m_ptScroll = CPoint(x, y);
    // The distance becomes screen pixels: going from 10 to 12 at 3:1 gives dx = -6, so the picture
    // moves left and a 6-pixel column opens at the right.
    if (z >= 2) {
        dx *= z;
        dy *= z;
    } else if (z <= -2) {
        dx /= -z;
        dy /= -z;
    }
    if (!bRedraw || !m_hWnd)
        return;
    CRect a;
    GetPartRect(THUMB_PART_IMAGE, &a);
    ::ScrollWindow(m_hWnd, dx, dy, &a, &a);
    CRect column =
        dx > 0 ? CRect(a.left, a.top, a.left + dx, a.bottom) : CRect(a.right + dx, a.top, a.right, a.bottom);
    CRect row =
        dy > 0 ? CRect(a.left, a.top, a.right, a.top + dy) : CRect(a.left, a.bottom + dy, a.right, a.bottom);
    // The uncovered strips are taken out of the update region, so that the UpdateWindow below
    // paints only what else was pending; each strip then gets a paint of its own.
    if (dx != 0)
        ValidateRect(&column);
    if (dy != 0)
        ValidateRect(&row);
    if (dx != 0 || dy != 0)
        UpdateWindow();
    if (dx != 0)
        RepaintStrip(column);
    if (dy != 0)
        RepaintStrip(row);
}

void CThumbButton::RepaintStrip(const CRect& strip) {
    InvalidateRect(&strip, TRUE);
    UpdateWindow();
}

LPPOINT CThumbButton::GetScrollOrigin(LPPOINT lpPoint) {
    *lpPoint = m_ptScroll;
    return lpPoint;
}

void CThumbButton::ScrollBy(int dx, int dy, BOOL bRedraw) {
    // Beyond either limit is as far as the limit; the sum is taken where it cannot overflow.
    const int x = ClampPosition((long long)m_ptScroll.x + dx, INT_MAX);
    const int y = ClampPosition((long long)m_ptScroll.y + dy, INT_MAX);
    ScrollTo(x, y, bRedraw);
}

// x and y name an image point to hold in place; -1, -1 picks the one under the cursor, or the
// middle if the cursor is outside the image. Fit mode ignores them.
void CThumbButton::SetZoom(int nZoom, int x, int y) {
    CRect area, label(0, 0, 0, 0);
    GetPartRect(THUMB_PART_IMAGE, &area);
    if (m_draw.GetStyle() & THUMB_LABEL)
        GetPartRect(THUMB_PART_LABEL, &label);
    auto invalidate = [&] {
        if (!m_hWnd)
            return;
        if (!label.IsRectEmpty())
            InvalidateRect(&label, TRUE);
        InvalidateRect(&area, TRUE);
    };
    // In block-image mode a block and a whole picture are not interchangeable: the fitted view asks
    // for the whole image, the zoomed one for its block.
    const bool wasFit = m_nZoom == 0;
    auto dropOtherKind = [&](bool fit) {
        if (m_bBlockImage && fit != wasFit) {
            // With no image and an empty block, the next paint asks the parent again.
            SetImage(nullptr, FALSE, FALSE);
            m_rcBlock.SetRectEmpty();
        }
    };
    if (nZoom == 0) {
        dropOtherKind(true);
        m_nZoom = 0;
        RecalcScrollLimits();
        invalidate();
        return;
    }
    ShowZoomButtons(SW_SHOW);
    if (nZoom > m_nZoomMax)
        nZoom = m_nZoomMax;
    else if (nZoom < m_nZoomMin)
        nZoom = m_nZoomMin;
    else if (nZoom == -1)
        nZoom = 1;
    // The anchor has to be measured here, while the old zoom and scroll position still apply.
    const CRect r = ImageRect();
    CPoint c;
    if (x == -1 && y == -1) {
        bool inside = false;
        if (m_hWnd && ::GetCursorPos(&c)) {
            ScreenToClient(&c);
            inside = r.PtInRect(c) != FALSE;
        }
        if (!inside)
            c = CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        CPoint anchor = c;
        ClientToImage(&anchor);
        x = anchor.x;
        y = anchor.y;
    } else {
        c = CPoint(x, y);
        ImageToClient(&c);
    }
    dropOtherKind(false);
    m_nZoom = nZoom;
    invalidate();
    // Needs the new zoom, and may move the scroll position, so it comes before the mapping below.
    RecalcScrollLimits();
    // Finds what the same client spot shows now. Unscrolled at 1:1, client x 100 shows column 100;
    // at 2:1 it shows column 50, so scrolling by 50 brings column 100 back, as far as the limits
    // allow.
    CPoint p = c;
    ClientToImage(&p);
    if (p.x == x && p.y == y)
        ScrollTo(p.x, p.y, FALSE);
    else
        ScrollBy(x - p.x, y - p.y, FALSE);
}

int CThumbButton::GetZoom() {
    return m_nZoom;
}

// The current zoom is not adjusted; the range takes effect at the next SetZoom.
void CThumbButton::SetZoomRange(int nMin, int nMax) {
    m_nZoomMin = nMin;
    m_nZoomMax = nMax;
}

void CThumbButton::GetZoomRange(int* pnMin, int* pnMax) {
    *pnMin = m_nZoomMin;
    *pnMax = m_nZoomMax;
}

void CThumbButton::SetMarkerRect(RECT rc, BOOL bRedraw) {
    // A marker exists only in fit mode; at any other zoom the request clears it.
    if (m_nZoom != 0)
        ::SetRectEmpty(&rc);
    if (bRedraw && m_hWnd && !::EqualRect(&rc, &m_rcMarker)) {
        // Drawing inverts pixels, so drawing the old marker again removes it. This needs
        // m_rcMarker still unchanged.
        DrawMarker(nullptr, &m_rcMarker);
        DrawMarker(nullptr, &rc);
    }
    m_rcMarker = rc;
}

LPRECT CThumbButton::GetMarkerRect(LPRECT lpRect) {
    *lpRect = m_rcMarker;
    return lpRect;
}

void CThumbButton::OnZoomCommand(UINT nID) {
    // Stepping never leaves fit mode; only a direct SetZoom does.
    if (!m_bZoomEnabled || m_nZoom == 0)
        return;
    int zoom = m_nZoom;
    if (nID == IDC_THUMB_ZOOMIN) {
        if (zoom >= m_nZoomMax)
            return;
        ++zoom; // -2 becomes -1, which SetZoom turns into 1:1
    } else if (nID == IDC_THUMB_ZOOMOUT) {
        if (zoom <= m_nZoomMin)
            return;
        // Steps run 2, 1, -2, -3: 0 would mean fit, and -1 is the same as 1:1.
        --zoom;
        if (zoom == 0)
            zoom = -2;
    } else {
        return;
    }
    SetZoom(zoom, -1, -1);
    CRect visible = VisibleRect();
    Notify(TMBN_ZOOMCHANGED, reinterpret_cast<LPARAM>(&visible), TRUE);
}

// Products and quotients are taken in double precision and truncated toward zero.
void CThumbButton::ClientToImage(LPPOINT lpPoint) {
    CRect r;
    double s = 0;
    GetImageRect(&r, &s);
    double x = lpPoint->x - r.left, y = lpPoint->y - r.top;
    if (s > 1)
        x /= s, y /= s;
    else if (s < -1)
        x *= -s, y *= -s;
    // Scroll is added after scaling because it is in image pixels: 17 pixels into the image at
    // 3:1, scrolled to 40, is column 45.
    lpPoint->x = Trunc(x) + m_ptScroll.x;
    lpPoint->y = Trunc(y) + m_ptScroll.y;
}

void CThumbButton::ClientToImage(LPRECT lpRect) {
    CRect r;
    double s = 0;
    GetImageRect(&r, &s);
    double l = lpRect->left - r.left, t = lpRect->top - r.top;
    double rt = lpRect->right - r.left, b = lpRect->bottom - r.top;
    if (s > 1) {
        lpRect->left = Trunc(l / s);
        lpRect->top = Trunc(t / s);
        // The right edge is exclusive, so the last pixel inside is mapped and one added: 10 pixels
        // at 4:1 touch 3 columns, where 10 / 4 would give 2.
        lpRect->right = Trunc((rt - 1) / s) + 1;
        lpRect->bottom = Trunc((b - 1) / s) + 1;
    } else {
        const double m = s < -1 ? -s : 1;
        lpRect->left = Trunc(l * m);
        lpRect->top = Trunc(t * m);
        lpRect->right = Trunc(rt * m);
        lpRect->bottom = Trunc(b * m);
    }
    ::OffsetRect(lpRect, m_ptScroll.x, m_ptScroll.y);
}

void CThumbButton::ImageToClient(LPPOINT lpPoint) {
    CRect r;
    double s = 0;
    GetImageRect(&r, &s);
    double x = lpPoint->x - m_ptScroll.x, y = lpPoint->y - m_ptScroll.y;
    if (s > 1)
        x *= s, y *= s;
    else if (s < -1)
        x /= -s, y /= -s;
    lpPoint->x = Trunc(x) + r.left;
    lpPoint->y = Trunc(y) + r.top;
}

void CThumbButton::ImageToClient(LPRECT lpRect) {
    CRect r;
    double s = 0;
    GetImageRect(&r, &s);
    double l = lpRect->left - m_ptScroll.x, t = lpRect->top - m_ptScroll.y;
    double rt = lpRect->right - m_ptScroll.x, b = lpRect->bottom - m_ptScroll.y;
    // Mirrors the magnified case above: at a reduction several columns share a pixel, so the last
    // column inside decides the edge. An empty rectangle at the origin would come out one pixel
    // wide, which is why DrawMarker tests for emptiness first.
    if (s < -1) {
        lpRect->left = Trunc(l / -s);
        lpRect->top = Trunc(t / -s);
        lpRect->right = Trunc((rt - 1) / -s) + 1;
        lpRect->bottom = Trunc((b - 1) / -s) + 1;
    } else {
        const double m = s > 1 ? s : 1;
        lpRect->left = Trunc(l * m);
        lpRect->top = Trunc(t * m);
        lpRect->right = Trunc(rt * m);
        lpRect->bottom = Trunc(b * m);
    }
    ::OffsetRect(lpRect, r.left, r.top);
}
