// DrawFocusRect: every other pixel of the outline is inverted, in a fixed checkerboard phase, so the
// same call a second time restores what was there.
#include "platform/gdi/gdi.h"
#include "platform/user/look/look.h"

namespace {

void InvertIfOnPattern(HDC dc, int x, int y) {
    if ((x + y) & 1)
        return;
    COLORREF c = GetPixel(dc, x, y);
    if (c != CLR_INVALID)
        SetPixelV(dc, x, y, ~c & 0x00ffffff);
}

} // namespace

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return FALSE;
    const RECT& r = *rect;
    for (int x = r.left; x < r.right; ++x) {
        InvertIfOnPattern(dc, x, r.top);
        if (r.bottom - 1 > r.top)
            InvertIfOnPattern(dc, x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        InvertIfOnPattern(dc, r.left, y);
        if (r.right - 1 > r.left)
            InvertIfOnPattern(dc, r.right - 1, y);
    }
    return TRUE;
}
