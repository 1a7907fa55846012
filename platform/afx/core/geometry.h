// CPoint and CSize: POINT and SIZE with arithmetic, convertible wherever the plain structures are asked.
#pragma once

#include "platform/kernel/wintypes.h"

// CPoint's operators name CSize and CRect as return types before either is defined. A forward
// declaration is enough for that, as long as no body needs the complete type.
class CSize;
class CRect;

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT initPt) : POINT(initPt) {}
    // Not explicit, so a SIZE or CSize can be passed where a CPoint is expected: cx becomes x and
    // cy becomes y.
    CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
    // The low word is x and the high word y, both signed, as in a mouse message's lParam.
    explicit CPoint(LPARAM dwPoint) : POINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)} {}

    void Offset(int xOffset, int yOffset) {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }

    bool operator==(POINT point) const { return x == point.x && y == point.y; }
    // An exact overload keeps CPoint == CPoint from matching both argument orders equally.
    bool operator==(const CPoint& point) const { return x == point.x && y == point.y; }
    void operator+=(SIZE size) { Offset(size); }
    // Subtraction is an offset by the negated parts: (10, 10) -= (3, 4) calls Offset(-3, -4) and
    // leaves (7, 6).
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The distance between two points is a size, while a point moved by a size stays a point. The
    // body comes after CSize, which it has to construct.
    inline CSize operator-(POINT point) const;
    // Takes a pointer, so the argument is the address of a rectangle. Code that calls either
    // operator needs the full definition of CRect.
    inline CRect operator+(const RECT* lpRect) const;
    inline CRect operator-(const RECT* lpRect) const;
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {}
    CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
    // The low word is cx and the high word cy. The cast to SHORT keeps the sign: 0xFFFE0003 gives
    // cx = 3 and cy = -2, where the bare high word would give 65534. Being explicit, it stops a
    // plain number from silently becoming a size.
    explicit CSize(DWORD dwSize)
        : SIZE{static_cast<SHORT>(LOWORD(dwSize)), static_cast<SHORT>(HIWORD(dwSize))} {}

    void SetSize(int CX, int CY) {
        cx = CX;
        cy = CY;
    }
    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    // Taking a CSize exactly, this wins over the SIZE overload when both operands are CSize, for
    // the same reason as in CPoint.
    bool operator==(const CSize& size) const { return cx == size.cx && cy == size.cy; }
    void operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
    }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CPoint operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
    // A size combined with a point yields a point. The order matters here: size (10, 10) minus
    // point (3, 4) is (7, 6), not (-7, -6).
    CPoint operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
};

inline CSize CPoint::operator-(POINT point) const {
    return CSize(x - point.x, y - point.y);
}
