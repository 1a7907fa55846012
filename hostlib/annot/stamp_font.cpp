/*
 * Brings a font's size, angles and weight into range in place; a second pass changes nothing.
 */
#include "hostlib/annot/stamp_font.h"

#include <algorithm>

namespace annot {

void ClampStampFont(LOGFONTW& lf) {
    lf.lfHeight = std::clamp<LONG>(lf.lfHeight, -kMaxStampFontPixels, kMaxStampFontPixels);
    lf.lfWidth = std::clamp<LONG>(lf.lfWidth, 0, kMaxStampFontPixels);
    // The remainder keeps the sign: -4500 becomes -900, the same direction.
    lf.lfEscapement %= kFullTurn;
    lf.lfOrientation %= kFullTurn;
    lf.lfWeight = std::clamp<LONG>(lf.lfWeight, 0, kMaxFontWeight);
}

} // namespace annot
