// The sizes a stamp's font may take. A font read from a file, or chosen in a stamp editor, is brought
// into them before any arithmetic on it and before any glyph is made: every glyph of a text is
// rendered at the font's size, so a forged height would cost hundreds of megabytes to show.
#pragma once

#include "platform/gdi/gdi.h"

namespace annot {

// 288 points at 96 dpi: letters four inches high.
inline constexpr LONG kMaxStampFontPixels = 384;
inline constexpr LONG kMaxFontWeight = 1000;
inline constexpr LONG kFullTurn = 3600; // escapements are in tenths of a degree

// Heights keep their sign (cell or character height) and 0 (the default); a negative width becomes
// the natural one (0); angles are taken modulo a full turn.
void ClampStampFont(LOGFONTW& lf);

} // namespace annot
