// Small painting helpers shared by the look functions.
#pragma once

#include "platform/gdi/gdi.h"

namespace look {

// Fills `r` with one colour through the DC brush, leaving the DC's selected brush alone.
inline void FillSolid(HDC dc, const RECT& r, COLORREF color) {
    COLORREF old = SetDCBrushColor(dc, color);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, old);
}

inline void Pixel(HDC dc, int x, int y, COLORREF color) {
    SetPixelV(dc, x, y, color);
}

} // namespace look
