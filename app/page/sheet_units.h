// The sheet's own units. A placed stamp's place and size belong to the sheet, not to the window that
// shows it: they are kept in sheet units, an A4 sheet at 96 units an inch (one unit is a pixel of the
// exported page and of a stamp's image at its natural size). The view shows the sheet at whatever
// size the window allows and maps between its pixels and these units.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// 210 x 297 mm at 96 units an inch.
constexpr int kSheetUnitsWide = 794;
constexpr int kSheetUnitsHigh = 1123;
constexpr RECT kWholeSheet{0, 0, kSheetUnitsWide, kSheetUnitsHigh};

// The sheet shown at `shown` (pixels of a window or a bitmap). Each axis scales on its own and rounds
// to the nearest pixel or unit, so a point shown smaller than its units comes back where it was.
class SheetMapping {
public:
    explicit SheetMapping(const RECT& shown) : m_shown(shown) {}

    const RECT& Shown() const { return m_shown; }
    bool IsEmpty() const { return m_shown.right <= m_shown.left || m_shown.bottom <= m_shown.top; }

    POINT ToShown(POINT sheet) const;
    RECT ToShown(const RECT& sheet) const;
    POINT ToSheet(POINT shown) const;
    // A length in sheet units shown on the vertical axis (a font's height), at least 1 unless 0.
    int HeightToShown(int units) const;
    // A length of shown pixels in sheet units on each axis (a tracker's smallest size).
    SIZE SizeToSheet(SIZE shown) const;

private:
    RECT m_shown;
};

} // namespace host
