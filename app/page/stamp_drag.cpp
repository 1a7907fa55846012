#include "app/page/stamp_drag.h"

#include "platform/afx/controls/tracker.h"
#include "platform/windows.h"

#include <algorithm>

namespace host {
namespace {

// Which sides each hit moves: -1 the left or top, +1 the right or bottom, 0 neither.
struct Sides {
    int x;
    int y;
};

Sides SidesOf(int hit) {
    switch (hit) {
    case CRectTracker::hitTopLeft:
        return {-1, -1};
    case CRectTracker::hitTopRight:
        return {1, -1};
    case CRectTracker::hitBottomRight:
        return {1, 1};
    case CRectTracker::hitBottomLeft:
        return {-1, 1};
    case CRectTracker::hitTop:
        return {0, -1};
    case CRectTracker::hitRight:
        return {1, 0};
    case CRectTracker::hitBottom:
        return {0, 1};
    case CRectTracker::hitLeft:
        return {-1, 0};
    default:
        return {0, 0};
    }
}

// Moves the near or far side of [low, high) by delta, keeping the span at least minimum.
void MoveSide(LONG* low, LONG* high, int side, int delta, LONG minimum) {
    if (side < 0)
        *low = std::min<LONG>(*low + delta, *high - minimum);
    else if (side > 0)
        *high = std::max<LONG>(*high + delta, *low + minimum);
}

} // namespace

RECT DragRect(const RECT& start, int hit, int dx, int dy, SIZE minimum) {
    RECT rect = start;
    if (hit == CRectTracker::hitMiddle) {
        OffsetRect(&rect, dx, dy);
        return rect;
    }
    const Sides sides = SidesOf(hit);
    MoveSide(&rect.left, &rect.right, sides.x, dx, std::max<LONG>(minimum.cx, 1));
    MoveSide(&rect.top, &rect.bottom, sides.y, dy, std::max<LONG>(minimum.cy, 1));
    return rect;
}

} // namespace host
