/*
 * Converts points, rectangles and lengths between sheet units and shown pixels through one integer
 * rounding helper. Points are offset by the shown rectangle's origin; lengths are only scaled.
 */
#include "app/page/sheet_units.h"

#include <cstdlib>

namespace host {
namespace {

// value * to / from, rounded half up, for values of either sign.
LONG Scale(long long value, long long to, long long from) {
    // An empty shown rectangle yields 0 here instead of a division by zero.
    if (from <= 0)
        return 0;
    const long long n = value * to * 2 + from;
    const long long d = from * 2;
    // Division truncates toward zero, so negatives need this form to floor: -5 * 1 / 2 gives n =
    // -8, d = 4, result -2.
    return LONG(n >= 0 ? n / d : -((-n + d - 1) / d));
}

} // namespace

POINT SheetMapping::ToShown(POINT sheet) const {
    return POINT{m_shown.left + Scale(sheet.x, m_shown.right - m_shown.left, kSheetUnitsWide),
                 m_shown.top + Scale(sheet.y, m_shown.bottom - m_shown.top, kSheetUnitsHigh)};
}

RECT SheetMapping::ToShown(const RECT& sheet) const {
    const POINT a = ToShown(POINT{sheet.left, sheet.top}), b = ToShown(POINT{sheet.right, sheet.bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

POINT SheetMapping::ToSheet(POINT shown) const {
    return POINT{Scale(shown.x - m_shown.left, kSheetUnitsWide, m_shown.right - m_shown.left),
                 Scale(shown.y - m_shown.top, kSheetUnitsHigh, m_shown.bottom - m_shown.top)};
}

int SheetMapping::HeightToShown(int units) const {
    const LONG shown = Scale(units, m_shown.bottom - m_shown.top, kSheetUnitsHigh);
    // One unit on a 500 pixel tall sheet rounds to 0 and becomes 1.
    if (shown == 0 && units != 0)
        return units < 0 ? -1 : 1;
    return shown;
}

SIZE SheetMapping::SizeToSheet(SIZE shown) const {
    return SIZE{Scale(shown.cx, kSheetUnitsWide, m_shown.right - m_shown.left),
                Scale(shown.cy, kSheetUnitsHigh, m_shown.bottom - m_shown.top)};
}

} // namespace host
