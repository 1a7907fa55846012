// The "ListBox" class: state shared by its files, and what the combo box asks of the list it drops.
#pragma once

#include "platform/user/controls/control_util.h"

#include <string>
#include <vector>

namespace user::controls {

struct ListBoxItem {
    std::wstring text;
    ULONG_PTR data = 0;
};

struct ListBoxState {
    std::vector<ListBoxItem> items;
    int selected = -1;
    int caret = 0;
    int top = 0;
    bool focused = false;
    bool tracking = false;
    HWND vbar = nullptr;  // vertical scroll bar child while the items overflow
    HWND combo = nullptr; // the combo box a dropped list belongs to, which gets its notifications
    // Where the pointer rested when the list dropped: the window system reports it there again as the
    // list appears under it, which must not move the highlight from the chosen item.
    POINT restingPointer{0, 0};
    bool pointerMoved = false;
};

int ListItemHeight(HWND hwnd);
int VisibleRows(HWND hwnd);
// Client rectangle without the scroll bar.
RECT ListArea(HWND hwnd, const ListBoxState& s);
void LayOutListBar(HWND hwnd, ListBoxState& s);
void PaintListBox(HWND hwnd, HDC dc, const ListBoxState& s);
int ListItemFromPoint(HWND hwnd, const ListBoxState& s, POINT p);
void SetListTop(HWND hwnd, ListBoxState& s, int top);
void ShowListItem(HWND hwnd, ListBoxState& s, int index);

// Ties a list box that a combo box drops to that combo box: its LBN_ notifications and the end of a
// mouse selection go to the combo box (as WM_COMMAND with the list's handle).
void AttachListToCombo(HWND list, HWND combo);
// The owner-drawn combo box's owner draws an item (its field too, with ODS_COMBOBOXEDIT).
void SendComboDrawItem(HWND combo, HDC dc, int item, UINT state, const RECT& rect);
// Sent by a dropped list to its combo box: the user picked an item (wParam TRUE) or clicked outside.
inline constexpr UINT kComboListDone = WM_USER + 0x0C0;

} // namespace user::controls
