// Item state changes of the list view and the notifications that go with them. A change reaches
// the parent synchronously, before the call that made it returns, so that its handler sees the new
// state at once; single selection deselects the old item before it selects the new one.
#include "platform/user/controls/listview.h"

namespace user::controls {

LRESULT SendItemNotify(HWND hwnd, UINT code, int index, UINT newState, UINT oldState, UINT changed,
                       LPARAM param) {
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = changed;
    nm.lParam = param;
    return NotifyParent(hwnd, &nm.hdr, code);
}

bool ChangeState(HWND hwnd, ListViewState& s, int index, UINT state, UINT mask) {
    if (!s.model.Valid(index))
        return false;
    UINT old = s.model.At(index).state;
    UINT next = (old & ~mask) | (state & mask);
    if (next == old)
        return true;
    LPARAM param = s.model.At(index).param;
    if (SendItemNotify(hwnd, LVN_ITEMCHANGING, index, next, old, LVIF_STATE, param))
        return false;
    if (!IsWindow(hwnd) || !s.model.Valid(index))
        return false;
    bool singleSel = (StyleOf(hwnd) & LVS_SINGLESEL) != 0;
    if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED) && singleSel)
        for (int other = s.model.NextWithState(-1, LVIS_SELECTED); other >= 0;
             other = s.model.NextWithState(other, LVIS_SELECTED))
            if (other != index)
                ChangeState(hwnd, s, other, 0, LVIS_SELECTED);
    if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED) && s.model.Valid(s.focus) && s.focus != index)
        ChangeState(hwnd, s, s.focus, 0, LVIS_FOCUSED);
    if (!IsWindow(hwnd) || !s.model.Valid(index))
        return false;
    s.model.At(index).state = next;
    if (next & LVIS_FOCUSED)
        s.focus = index;
    else if (s.focus == index)
        s.focus = -1;
    InvalidateItem(hwnd, s, index);
    SendItemNotify(hwnd, LVN_ITEMCHANGED, index, next, old, LVIF_STATE, param);
    return true;
}

void SelectOnly(HWND hwnd, ListViewState& s, int index) {
    for (int other = s.model.NextWithState(-1, LVIS_SELECTED); other >= 0 && IsWindow(hwnd);
         other = s.model.NextWithState(other, LVIS_SELECTED))
        if (other != index)
            ChangeState(hwnd, s, other, 0, LVIS_SELECTED);
    if (index >= 0 && IsWindow(hwnd)) {
        ChangeState(hwnd, s, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(hwnd, s, index, false);
    }
}

} // namespace user::controls
