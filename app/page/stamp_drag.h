// The geometry of moving and sizing a placed stamp with its tracker: where the rectangle goes for a
// drag of a handle (the tracker's hit codes) by an offset.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// The rectangle `start` after the part under the mouse at the press (`hit`: a corner, a side or the
// middle, as CRectTracker numbers them) moved by `dx`, `dy`. A side never passes the opposite one
// closer than `minimum`; moving the middle keeps the size.
RECT DragRect(const RECT& start, int hit, int dx, int dy, SIZE minimum);

} // namespace host
