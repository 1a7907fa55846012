// The scroll functions. SB_CTL forwards to the scroll bar control's messages; SB_HORZ and SB_VERT
// keep the values of a window's own bars so that a window can read back what it set.
#include "platform/user/controls/scrollbar_model.h"

#include <map>
#include <utility>

using user::controls::ScrollValues;

namespace {

// The map is built on first use. Its nodes do not move when others are added, so a pointer from
// WindowBar stays valid while further bars are stored.
std::map<std::pair<HWND, int>, ScrollValues>& windowBars() {
    static std::map<std::pair<HWND, int>, ScrollValues> bars;
    return bars;
}

// Gives null for a dead window or a bar other than the two kept here. With `create` false an unset
// bar also gives null, so reading does not add an entry.
ScrollValues* WindowBar(HWND hwnd, int bar, bool create) {
    if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    auto& bars = windowBars();
    auto it = bars.find({hwnd, bar});
    if (it != bars.end())
        return &it->second;
    return create ? &bars[{hwnd, bar}] : nullptr;
}

} // namespace

// Returns the position after clamping, not the one asked for: nPos 150 on a new bar with range 0
// to 100 returns 100. `redraw` matters just for SB_CTL, where it travels as wParam.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return int(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    ScrollValues* values = WindowBar(hwnd, bar, true);
    if (!values)
        return 0;
    values->Apply(*info);
    return values->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return BOOL(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    ScrollValues* values = WindowBar(hwnd, bar, false);
    if (!values)
        return FALSE;
    // A window's own bar has no drag state here, so the track position is reported as the plain
    // position.
    values->Fill(info, values->pos);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    // The old position has to be read before the write. A bar that was not set yet reads as 0.
    int old = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    // SetScrollInfo returns a position, and 0 is a valid one, so success is judged by the window
    // handle instead.
    return IsWindow(hwnd);
}

// Either output pointer may be null when the caller wants one end of the range. On failure neither
// is written.
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    if (minPos)
        *minPos = info.nMin;
    if (maxPos)
        *maxPos = info.nMax;
    return TRUE;
}
