// List box layout and painting: one line per item from the top index down, a vertical scroll bar
// child along the right while the items overflow, the selection in highlight colours.
#include "platform/user/controls/listbox.h"
#include "platform/user/controls/text.h"

#include <algorithm>

namespace user::controls {

// Maps items to rows of the client area, scrolls them and paints them. Rows are as high as a line
// of text, and ListArea leaves out the bar, so painting and hit testing agree on what is where.
// SetListTop and LayOutListBar both keep the top index between 0 and the item count less the
// visible rows. After the items or the size change, LayOutListBar must run to restore that and to
// update the bar.
int ListItemHeight(HWND hwnd) {
    ControlDC dc(hwnd);
    return LineHeight(dc.dc());
}

RECT ListArea(HWND hwnd, const ListBoxState& s) {
    RECT r;
    GetClientRect(hwnd, &r);
    if (s.vbar && IsWindowVisible(s.vbar))
        r.right -= GetSystemMetrics(SM_CXVSCROLL);
    return r;
}

// Counts whole rows only: a height of 100 with rows of 16 gives 6. It is never 0, which paging and
// scrolling rely on.
int VisibleRows(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(1, RectHeight(r) / std::max(1, ListItemHeight(hwnd)));
}

void LayOutListBar(HWND hwnd, ListBoxState& s) {
    int rows = VisibleRows(hwnd), count = int(s.items.size());
    // Done before the early return, so the top is also corrected in a list that shows no bar.
    s.top = std::clamp(s.top, 0, std::max(0, count - rows));
    bool needed = count > rows && (StyleOf(hwnd) & WS_VSCROLL);
    if (!needed) {
        if (s.vbar)
            ShowWindow(s.vbar, SW_HIDE);
        return;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    if (!s.vbar)
        s.vbar = CreateWindowExW(0, WC_SCROLLBAR, L"", WS_CHILD | SBS_VERT, 0, 0, 0, 0, hwnd, nullptr,
                                 nullptr, nullptr);
    MoveWindow(s.vbar, client.right - width, 0, width, client.bottom, TRUE);
    // A scroll bar with a page stops at maximum - page + 1. For 20 items and 6 rows that is 19 - 6
    // + 1 = 14, the same as the last allowed top.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, count - 1, UINT(rows), s.top, 0};
    SetScrollInfo(s.vbar, SB_CTL, &info, TRUE);
    ShowWindow(s.vbar, SW_SHOWNA);
}

void SetListTop(HWND hwnd, ListBoxState& s, int top) {
    int rows = VisibleRows(hwnd), count = int(s.items.size());
    top = std::clamp(top, 0, std::max(0, count - rows));
    if (top == s.top)
        return;
    s.top = top;
    LayOutListBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls no further than needed: with top 2 and 6 rows, showing item 9 makes the top 4 and puts
// the item on the last row.
void ShowListItem(HWND hwnd, ListBoxState& s, int index) {
    int rows = VisibleRows(hwnd);
    if (index < s.top)
        SetListTop(hwnd, s, index);
    else if (index >= s.top + rows)
        SetListTop(hwnd, s, index - rows + 1);
}

int ListItemFromPoint(HWND hwnd, const ListBoxState& s, POINT p) {
    RECT area = ListArea(hwnd, s);
    if (!PtInRect(&area, p))
        return -1;
    int index = s.top + p.y / std::max(1, ListItemHeight(hwnd));
    // The blank space below the last item counts as no item.
    return index < int(s.items.size()) ? index : -1;
}

void PaintListBox(HWND hwnd, HDC dc, const ListBoxState& s) {
    RECT area = ListArea(hwnd, s);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    HBRUSH brush = AskColors(hwnd, WM_CTLCOLORLISTBOX, dc);
    FillRect(dc, &area, brush);
    SelectObject(dc, ControlFont(hwnd));
    SetBkMode(dc, TRANSPARENT);
    // Read after AskColors, so that a text colour set in the DC while answering is used.
    COLORREF ink = GetTextColor(dc);
    if (!IsWindowEnabled(hwnd))
        ink = GetSysColor(COLOR_GRAYTEXT);
    int h = ListItemHeight(hwnd);
    const bool ownerDrawn = s.combo && (StyleOf(s.combo) & CBS_OWNERDRAWFIXED);
    // Runs until the bottom edge, so a partly visible last row is drawn as well.
    for (int i = s.top, y = 0; i < int(s.items.size()) && y < area.bottom; ++i, y += h) {
        RECT row{area.left, y, area.right, y + h};
        bool selected = i == s.selected;
        if (ownerDrawn) {
            SendComboDrawItem(s.combo, dc, i, selected ? ODS_SELECTED : 0, row);
            continue;
        }
        if (selected)
            FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
        RECT text = row;
        text.left += 2;
        DrawWideText(dc, s.items[size_t(i)].text, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // With nothing selected, the focus rectangle marks the caret instead.
        if (s.focused && i == (s.selected >= 0 ? s.selected : s.caret))
            DrawFocusRect(dc, &row);
    }
}

} // namespace user::controls
