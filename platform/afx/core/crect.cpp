/*
 * Implements the edge arithmetic and set operations of CRect. InflateRect and OffsetRect do the
 * work for the operators, which apply them to a copy and leave their operand unchanged. The set
 * operations finish reading their inputs before writing this rectangle, so it may itself be an
 * argument, as in operator&=. Their empty results are stored as all zeros.
 */
#include "platform/afx/core/crect.h"

#include <algorithm>

BOOL CRect::EqualRect(LPCRECT lpRect) const {
    return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
}

void CRect::SwapLeftRight() {
    std::swap(left, right);
}

// Needed before tests such as PtInRect when edges may be reversed: (30,0,10,5) counts as empty
// until it becomes (10,0,30,5).
void CRect::NormalizeRect() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

// Positive amounts push each edge outward; the DeflateRect overloads pass negated ones.
void CRect::InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::OffsetRect(int x, int y) {
    left += x;
    right += x;
    top += y;
    bottom += y;
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) {
    CRect result(std::max(lpRect1->left, lpRect2->left), std::max(lpRect1->top, lpRect2->top),
                 std::min(lpRect1->right, lpRect2->right), std::min(lpRect1->bottom, lpRect2->bottom));
    // Rectangles that merely touch do not intersect: (0,0,10,10) and (10,0,20,10) give left 10 and
    // right 10, a width of zero.
    if (CRect(lpRect1).IsRectEmpty() || CRect(lpRect2).IsRectEmpty() || result.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = result;
    return TRUE;
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) {
    CRect a(lpRect1);
    CRect b(lpRect2);
    if (a.IsRectEmpty() && b.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    // An empty rectangle is ignored, so its coordinates cannot stretch the result: (0,0,0,0) with
    // (50,50,60,60) gives (50,50,60,60), not (0,0,60,60).
    if (a.IsRectEmpty() || b.IsRectEmpty()) {
        *this = a.IsRectEmpty() ? b : a;
        return TRUE;
    }
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
    return TRUE;
}

BOOL CRect::SubtractRect(LPCRECT lpRect1, LPCRECT lpRect2) {
    CRect source(lpRect1);
    CRect cut;
    if (source.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    // From here cut is the part of the source that lpRect2 really covers, so lpRect2 may extend
    // beyond it.
    if (!cut.IntersectRect(&source, lpRect2)) {
        *this = source;
        return TRUE;
    }
    bool fullWidth = cut.left == source.left && cut.right == source.right;
    bool fullHeight = cut.top == source.top && cut.bottom == source.bottom;
    // Full cover is handled before the bands, because the first band case would match it and leave
    // a zero-height rectangle with non-zero coordinates.
    if (fullWidth && fullHeight) {
        SetRectEmpty();
        return FALSE;
    }
    // (0,0,100,50) less (0,0,100,20) moves the top to 20. A band through the middle or a bite from
    // a corner matches no case, since the remainder is not one rectangle, and the source stays
    // whole.
    if (fullWidth && cut.top == source.top)
        source.top = cut.bottom;
    else if (fullWidth && cut.bottom == source.bottom)
        source.bottom = cut.top;
    else if (fullHeight && cut.left == source.left)
        source.left = cut.right;
    else if (fullHeight && cut.right == source.right)
        source.right = cut.left;
    *this = source;
    return TRUE;
}

CRect CRect::operator+(POINT point) const {
    CRect rect(*this);
    rect.OffsetRect(point);
    return rect;
}

CRect CRect::operator-(POINT point) const {
    CRect rect(*this);
    rect.OffsetRect(-point.x, -point.y);
    return rect;
}

CRect CRect::operator+(SIZE size) const {
    CRect rect(*this);
    rect.OffsetRect(size);
    return rect;
}

CRect CRect::operator-(SIZE size) const {
    CRect rect(*this);
    rect.OffsetRect(-size.cx, -size.cy);
    return rect;
}

// Adding a rectangle inflates by its four members, whereas adding a point or size moves; operator|
// forms the union.
CRect CRect::operator+(LPCRECT lpRect) const {
    CRect rect(*this);
    rect.InflateRect(lpRect);
    return rect;
}

CRect CRect::operator-(LPCRECT lpRect) const {
    CRect rect(*this);
    rect.DeflateRect(lpRect);
    return rect;
}

CRect CRect::operator&(const RECT& other) const {
    CRect rect;
    rect.IntersectRect(this, &other);
    return rect;
}

CRect CRect::operator|(const RECT& other) const {
    CRect rect;
    rect.UnionRect(this, &other);
    return rect;
}
