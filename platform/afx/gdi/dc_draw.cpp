// CDC attributes, mapping, clipping, figures, transfers and text: each forwards to the painting layer.
#include "platform/afx/gdi/dc.h"

#include "platform/user/user.h"

#include <cstdlib>

// Carries out the drawing members by passing the wrapper's handle and unpacked arguments to the
// global GDI functions of the same name. Setters and output use m_hDC; attribute getters, point
// conversion and text measurement use m_hAttribDC. Results come straight from GDI, so failures
// appear as its own return values and nothing is thrown or recorded here. Only the size
// conversions, the solid fills and the 3D frame do work of their own: the first scale by the
// extents read through the getters, and the frame is built from four solid fills.
COLORREF CDC::SetTextColor(COLORREF crColor) {
    return ::SetTextColor(m_hDC, crColor);
}
COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hAttribDC);
}
COLORREF CDC::SetBkColor(COLORREF crColor) {
    return ::SetBkColor(m_hDC, crColor);
}
COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hAttribDC);
}
int CDC::SetBkMode(int nBkMode) {
    return ::SetBkMode(m_hDC, nBkMode);
}
int CDC::GetBkMode() const {
    return ::GetBkMode(m_hAttribDC);
}
int CDC::SetROP2(int nDrawMode) {
    return ::SetROP2(m_hDC, nDrawMode);
}
int CDC::GetROP2() const {
    return ::GetROP2(m_hAttribDC);
}
int CDC::SetPolyFillMode(int nPolyFillMode) {
    return ::SetPolyFillMode(m_hDC, nPolyFillMode);
}
int CDC::SetStretchBltMode(int nStretchMode) {
    return ::SetStretchBltMode(m_hDC, nStretchMode);
}
UINT CDC::SetTextAlign(UINT nFlags) {
    return ::SetTextAlign(m_hDC, nFlags);
}
// Returns the origin that was in force before, so the caller can restore it. The local starts at
// (0, 0), which gives a defined result if GDI writes nothing; the other origin and extent members
// follow the same pattern.
CPoint CDC::SetBrushOrg(int x, int y) {
    POINT previous{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return previous;
}

// Every mode except MM_ISOTROPIC and MM_ANISOTROPIC fixes the extents, so choose the mode before
// calling SetWindowExt or SetViewportExt.
int CDC::SetMapMode(int nMapMode) {
    return ::SetMapMode(m_hDC, nMapMode);
}
int CDC::GetMapMode() const {
    return ::GetMapMode(m_hAttribDC);
}
CPoint CDC::SetViewportOrg(int x, int y) {
    POINT previous{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}
CPoint CDC::GetViewportOrg() const {
    POINT origin{0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &origin);
    return origin;
}
// Moves the origin relative to its present place, and returns the place before the move, not the
// new one.
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    POINT previous{0, 0};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &previous);
    return previous;
}
// In MM_ISOTROPIC mode set the window extent first, because GDI adjusts the viewport extent to
// keep both axes at the same scale.
CSize CDC::SetViewportExt(int cx, int cy) {
    SIZE previous{0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &previous);
    return previous;
}
CSize CDC::GetViewportExt() const {
    SIZE extent{0, 0};
    ::GetViewportExtEx(m_hAttribDC, &extent);
    return extent;
}
CPoint CDC::SetWindowOrg(int x, int y) {
    POINT previous{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}
CPoint CDC::GetWindowOrg() const {
    POINT origin{0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return origin;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    POINT previous{0, 0};
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &previous);
    return previous;
}
CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE previous{0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &previous);
    return previous;
}
CSize CDC::GetWindowExt() const {
    SIZE extent{0, 0};
    ::GetWindowExtEx(m_hAttribDC, &extent);
    return extent;
}
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}
// A RECT is laid out as two consecutive POINTs, (left, top) and (right, bottom), so it converts as
// an array of 2. The corners are not put in order again: where an axis is flipped, top can end up
// greater than bottom.
void CDC::LPtoDP(LPRECT lpRect) const {
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}
// A size scales by the extents alone (their magnitudes, rounded as MulDiv rounds), so neither the
// origins nor the rounding of two separate points can change it.
namespace {
// Computes value * numerator / denominator, rounded to nearest with halves away from zero. Callers
// pass magnitudes for the numerator and denominator; a negative denominator would make the
// rounding step point the wrong way.
LONG ScaleRounded(LONG value, LONG numerator, LONG denominator) {
    // A zero extent cannot scale anything, so the value is returned unchanged and the division
    // below is never reached.
    if (denominator == 0)
        return value;
    // Widened before multiplying, since the product of two LONGs can exceed 32 bits even when the
    // quotient fits.
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    // Integer division truncates toward zero, so half the denominator is added in the direction of
    // the sign. With 5 * 3 / 2, (15 + 1) / 2 gives 8; with -5 it is (-15 - 1) / 2, which gives -8.
    return static_cast<LONG>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}
} // namespace

// Replaces the size in place, each axis by its own ratio of viewport to window extent. With a
// window extent of 1000 and a viewport extent of 500, a width of 7 becomes (3500 + 500) / 1000 =
// 4.
void CDC::LPtoDP(LPSIZE lpSize) const {
    CSize window = GetWindowExt(), viewport = GetViewportExt();
    // The magnitudes drop the sign of a flipped axis, so a height stays positive when y runs
    // upward.
    lpSize->cx = ScaleRounded(lpSize->cx, std::abs(viewport.cx), std::abs(window.cx));
    lpSize->cy = ScaleRounded(lpSize->cy, std::abs(viewport.cy), std::abs(window.cy));
}
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}
void CDC::DPtoLP(LPRECT lpRect) const {
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}
// Uses the inverse ratio, but rounding means a round trip need not be exact. With the extents 1000
// and 500, a width of 7 becomes 4 device units and then (4000 + 250) / 500 = 8 logical ones.
void CDC::DPtoLP(LPSIZE lpSize) const {
    CSize window = GetWindowExt(), viewport = GetViewportExt();
    lpSize->cx = ScaleRounded(lpSize->cx, std::abs(window.cx), std::abs(viewport.cx));
    lpSize->cy = ScaleRounded(lpSize->cy, std::abs(window.cy), std::abs(viewport.cy));
}

// Can only shrink the clip region. To widen it again, select another region or restore a saved DC
// state.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}
int CDC::IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}
int CDC::ExcludeClipRect(LPCRECT lpRect) {
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
// A null pRgn passes a null handle, which removes the clip region altogether. GDI works on a copy
// of the region, so the caller keeps ownership of pRgn and may delete it afterwards.
int CDC::SelectClipRgn(CRgn* pRgn) {
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr);
}
// nMode says how pRgn combines with the present clip region. A null region is valid only with
// RGN_COPY, where it resets the clipping.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
    return ::ExtSelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, nMode);
}
int CDC::GetClipBox(LPRECT lpRect) const {
    return ::GetClipBox(m_hDC, lpRect);
}
BOOL CDC::PtVisible(int x, int y) const {
    return ::PtVisible(m_hDC, x, y);
}
BOOL CDC::RectVisible(LPCRECT lpRect) const {
    return ::RectVisible(m_hDC, lpRect);
}

// Sets the start for the next LineTo and returns the earlier position, so a caller can put it
// back.
CPoint CDC::MoveTo(int x, int y) {
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}
// Draws from the current position up to, but not including, the end point, and then moves the
// position there. A chain of calls thus needs just one MoveTo.
BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}
CPoint CDC::GetCurrentPosition() const {
    POINT position{0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &position);
    return position;
}
// Neither uses nor moves the current position, so it can be mixed with MoveTo and LineTo
// sequences.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    return ::Polyline(m_hDC, lpPoints, nCount);
}
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Rectangle(LPCRECT lpRect) {
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
// x3 and y3 are the width and height of the ellipse that rounds the corners, not a third point.
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Ellipse(LPCRECT lpRect) {
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    return ::Polygon(m_hDC, lpPoints, nCount);
}
// lpPoints holds the polygons back to back and nCount is the number of polygons, not of points.
// With counts {4, 3} and nCount 2, seven points are read.
BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}
// A null pBrush is passed on as a null handle, whereas FillRgn and FrameRgn dereference their
// brush and region and so need both.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr);
}
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FrameRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr);
}
void CDC::InvertRect(LPCRECT lpRect) {
    ::InvertRect(m_hDC, lpRect);
}
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
    return ::FillRgn(m_hDC, *pRgn, *pBrush);
}
BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
    return ::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight);
}

// ExtTextOut with an opaque rectangle and no text: the background colour fills it exactly.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    // RECT edges on the right and bottom are exclusive: x = 10 with cx = 5 gives right = 15 and
    // fills pixels 10 to 14.
    RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}
// The top and left edges take the first colour and the right and bottom edges the second, one pixel
// wide inside the rectangle; the top-right and bottom-left corners belong to the second.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // Stops one pixel short so that the top-right corner is left to the second colour. For x = 10
    // and cx = 100 it covers pixels 10 to 108, and the right edge below covers 109.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // Painted after the first two strips, which matters for narrow frames: with cx = 1 the left
    // and right edges share one column and the second colour wins.
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    // As the last fill, it leaves clrBottomRight as the DC's background colour.
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // Converts edges to width and height, so the rectangle must be normalised: left no greater
    // than right, top no greater than bottom.
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               clrTopLeft, clrBottomRight);
}
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}
BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}
void CDC::DrawFocusRect(LPCRECT lpRect) {
    ::DrawFocusRect(m_hDC, lpRect);
}
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    return ::SetPixel(m_hDC, x, y, crColor);
}
// Reads from the output DC, as the pixel belongs to the drawing surface and is not an attribute.
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}
// When source and destination sizes differ, the mode set with SetStretchBltMode on this
// destination DC decides how pixels are merged or repeated.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount) {
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}
// Passes the stored length, so the text is not measured by searching for a terminator. The other
// CString overloads do the same.
BOOL CDC::TextOut(int x, int y, const CString& str) {
    return TextOut(x, y, str, str.GetLength());
}
// lpDxWidths, when given, must hold one advance per character of nCount; null uses the font's own
// spacing. lpRect is the area to clip to or fill, depending on nOptions, and may be null.
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                     LPINT lpDxWidths) {
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}
// With DT_CALCRECT nothing is drawn and lpRect is changed to the measured size, which is why it is
// not const. An nCount of -1 means that the string is null-terminated.
int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}
// Measures with the font selected into m_hAttribDC, so select the font before measuring. The
// result is in logical units.
CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}
CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str, str.GetLength());
}
BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const {
    return ::GetTextMetricsW(m_hAttribDC, lpMetrics);
}
// nCount is the buffer size in characters, not bytes, and includes the terminator.
int CDC::GetTextFace(int nCount, LPWSTR lpszFacename) const {
    return ::GetTextFaceW(m_hAttribDC, nCount, lpszFacename);
}
