// DrawEdge in the classic look. Each edge is a ring of one-pixel lines: the top and left lines first,
// then the bottom and right lines over them, so the bottom-right colour owns the top-right and
// bottom-left corners. The outer ring is drawn first, then the inner ring inside it.
#include "platform/gdi/gdi.h"
#include "platform/user/look/look.h"
#include "platform/user/look/paint_util.h"

namespace {

struct Ring {
    int topLeft = -1; // system colour index, -1 for no ring
    int bottomRight = -1;
};

Ring OuterRing(UINT edge, UINT flags) {
    if (!(edge & BDR_OUTER))
        return {};
    if (flags & BF_MONO)
        return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    if (flags & BF_FLAT)
        return {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    if (edge & BDR_RAISEDOUTER)
        return {(flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
}

Ring InnerRing(UINT edge, UINT flags) {
    if (!(edge & BDR_INNER))
        return {};
    if (flags & BF_MONO)
        return {COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT)
        return {COLOR_BTNFACE, COLOR_BTNFACE};
    if (edge & BDR_RAISEDINNER)
        return {(flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void DrawRing(HDC dc, RECT& r, const Ring& ring, UINT flags) {
    if (ring.topLeft < 0 || r.right <= r.left || r.bottom <= r.top)
        return;
    COLORREF tl = GetSysColor(ring.topLeft), br = GetSysColor(ring.bottomRight);
    if (flags & BF_TOP)
        look::FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, tl);
    if (flags & BF_LEFT)
        look::FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, tl);
    if (flags & BF_BOTTOM)
        look::FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (flags & BF_RIGHT)
        look::FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
    r.left += (flags & BF_LEFT) ? 1 : 0;
    r.top += (flags & BF_TOP) ? 1 : 0;
    r.right -= (flags & BF_RIGHT) ? 1 : 0;
    r.bottom -= (flags & BF_BOTTOM) ? 1 : 0;
}

} // namespace

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    if (!dc || !rect)
        return FALSE;
    RECT r = *rect;
    if (!(flags & BF_DIAGONAL)) {
        DrawRing(dc, r, OuterRing(edge, flags), flags);
        DrawRing(dc, r, InnerRing(edge, flags), flags);
    }
    if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
        look::FillSolid(dc, r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}
