// The values of a scroll bar (range, page, position) and the layout of its parts along its length:
// two arrow buttons, the trough on each side of the thumb, and a thumb as long as the page is of the
// range.
#pragma once

#include "platform/user/user.h"

namespace user::controls {

enum class ScrollPart { None, LineBack, PageBack, Thumb, PageForward, LineForward };

struct ScrollValues {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;

    // The largest position the thumb can reach: max - (page - 1) with a page.
    int MaxPos() const;
    int Clamp(int value) const;
    // Applies the fields that `info.fMask` names; the position is kept inside the new range.
    void Apply(const SCROLLINFO& info);
    void Fill(SCROLLINFO* info, int trackPos) const;
};

// Positions along the bar, in pixels from its start (the left or top edge of the client area).
struct ScrollLayout {
    int length = 0;     // of the whole bar
    int arrow = 0;      // length of each arrow button
    int thumbStart = 0; // the thumb spans [thumbStart, thumbStart + thumb)
    int thumb = 0;      // 0 when the bar cannot scroll

    int TroughStart() const { return arrow; }
    int TroughEnd() const { return length - arrow; }
    ScrollPart HitTest(int at) const;
};

// `breadth` is the bar's thickness, which is also the length of an arrow button.
ScrollLayout LayOut(const ScrollValues& values, int length, int breadth, int shownPos);
// The position a thumb dragged to start at `thumbStart` stands for.
int PosFromThumbStart(const ScrollValues& values, const ScrollLayout& layout, int thumbStart);

} // namespace user::controls
