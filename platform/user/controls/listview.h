// The "SysListView32" class in list mode: state shared by its files.
#pragma once

#include "platform/user/controls/control_util.h"
#include "platform/user/controls/listview_model.h"

namespace user::controls {

struct ListViewState {
    ListViewModel model;
    HIMAGELIST smallImages = nullptr;
    COLORREF background = CLR_DEFAULT; // CLR_DEFAULT: COLOR_WINDOW
    COLORREF textColor = CLR_DEFAULT;  // CLR_DEFAULT: COLOR_WINDOWTEXT
    COLORREF textBackground = CLR_NONE;
    int scrollX = 0; // how far the columns are scrolled to the left, in pixels
    int widest = 0;  // widest label text, pixels
    bool widestDirty = false;
    HWND hbar = nullptr;  // horizontal scroll bar child, while columns overflow
    SCROLLINFO barInfo{}; // what the bar was last given
    bool barShown = false;
    bool focused = false;
    bool clickPending = false; // a press on the control awaits its release for NM_CLICK
    std::wstring search;       // the prefix typed so far
    DWORD searchTime = 0;
    int focus = -1; // the item with LVIS_FOCUSED
};

ListViewState* ListViewOf(HWND hwnd);

// Layout (listview_view.cpp): items run top to bottom in columns as wide as the widest item.
struct ListLayout {
    int itemHeight = 0;
    int columnWidth = 0;
    int rows = 1;          // items per column
    int fullColumns = 1;   // columns wholly inside the client area
    int columns = 0;       // columns holding items
    int maxScroll = 0;     // the farthest scrollX; 0 when everything fits and there is no bar
    RECT area{0, 0, 0, 0}; // client area without the scroll bar
    // A column wider than the view scrolls by pixels; otherwise the view scrolls by whole columns.
    bool Wide() const { return columnWidth > area.right - area.left; }
};
ListLayout LayoutOf(HWND hwnd, ListViewState& s);
RECT ItemRect(HWND hwnd, ListViewState& s, int index, int part);
int HitTest(HWND hwnd, ListViewState& s, POINT p, UINT* flags);
// Measures a label's text, caching it in the item.
int LabelWidth(HWND hwnd, ListViewState& s, int index);
// Keeps the widest label up to date as items come and go (a removed widest label asks for a new
// measure of all at the next layout).
void NoteRemoved(ListViewState& s, int index);
void NoteAdded(HWND hwnd, ListViewState& s, int index);
void UpdateScrollBar(HWND hwnd, ListViewState& s);
void ScrollTo(HWND hwnd, ListViewState& s, int x);
void ScrollToColumn(HWND hwnd, ListViewState& s, int column);
// The first column wholly in view (the one at the left edge when a column is wider than the view).
int FirstFullColumn(const ListViewState& s, const ListLayout& l);
bool EnsureVisible(HWND hwnd, ListViewState& s, int index, bool partialOk);
void PaintListView(HWND hwnd, HDC dc, ListViewState& s);
void InvalidateItem(HWND hwnd, ListViewState& s, int index);

// State changes (listview_state.cpp) send LVN_ITEMCHANGING, which the parent may refuse with TRUE,
// then LVN_ITEMCHANGED, for every item whose state changes, programmatic changes included.
bool ChangeState(HWND hwnd, ListViewState& s, int index, UINT state, UINT mask);
// Selects and focuses one item alone (single selection, keyboard and mouse); -1 deselects all.
void SelectOnly(HWND hwnd, ListViewState& s, int index);
LRESULT SendItemNotify(HWND hwnd, UINT code, int index, UINT newState, UINT oldState, UINT changed,
                       LPARAM param);

// Input (listview_input.cpp).
LRESULT OnListKeyDown(HWND hwnd, ListViewState& s, WPARAM vk);
LRESULT OnListChar(HWND hwnd, ListViewState& s, wchar_t ch);
LRESULT OnListMouse(HWND hwnd, ListViewState& s, UINT msg, LPARAM lParam);

} // namespace user::controls
