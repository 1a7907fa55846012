// Keyboard and mouse of the list view in list mode. Up and Down step through a column, Left and
// Right jump a column, Home, End and the page keys go to the ends and by pages of columns; typed
// characters select the next item that starts with what was typed in the last second. Every key
// is first reported to the parent as LVN_KEYDOWN. A press selects the item under the pointer (or
// clears the selection over empty space); the release reports NM_CLICK.
#include "platform/user/controls/listview.h"

#include <algorithm>

namespace user::controls {
namespace {

constexpr DWORD kTypeAheadMs = 1000;

void ReportKey(HWND hwnd, WPARAM vk) {
    NMLVKEYDOWN nm{};
    nm.wVKey = WORD(vk);
    NotifyParent(hwnd, &nm.hdr, LVN_KEYDOWN);
}

int FirstInView(const ListViewState& s, const ListLayout& l) {
    return FirstFullColumn(s, l) * l.rows;
}

int LastInView(const ListViewState& s, const ListLayout& l) {
    return std::min(s.model.Count(), (FirstFullColumn(s, l) + l.fullColumns) * l.rows) - 1;
}

int PageTarget(const ListViewState& s, const ListLayout& l, int current, bool forward) {
    int page = l.rows * l.fullColumns;
    if (forward) {
        int last = LastInView(s, l);
        return current < last ? last : current + page;
    }
    int first = FirstInView(s, l);
    return current > first ? first : current - page;
}

int KeyTarget(HWND hwnd, ListViewState& s, WPARAM vk, int current) {
    ListLayout l = LayoutOf(hwnd, s);
    int count = s.model.Count();
    if (current < 0)
        return 0;
    switch (vk) {
    case VK_UP:
        return current - 1;
    case VK_DOWN:
        return current + 1;
    case VK_LEFT:
        return current - l.rows >= 0 ? current - l.rows : current;
    case VK_RIGHT:
        return current / l.rows + 1 < l.columns ? std::min(count - 1, current + l.rows) : current;
    case VK_HOME:
        return 0;
    case VK_END:
        return count - 1;
    case VK_PRIOR:
        return PageTarget(s, l, current, false);
    case VK_NEXT:
        return PageTarget(s, l, current, true);
    }
    return -2;
}

void MoveTo(HWND hwnd, ListViewState& s, int target) {
    bool multi = !(StyleOf(hwnd) & LVS_SINGLESEL);
    if (multi && KeyIsDown(VK_CONTROL)) {
        ChangeState(hwnd, s, target, LVIS_FOCUSED, LVIS_FOCUSED);
        EnsureVisible(hwnd, s, target, false);
        return;
    }
    SelectOnly(hwnd, s, target);
}

POINT ClickPoint(LPARAM lParam) {
    return PointFromLParam(lParam);
}

void SendClick(HWND hwnd, ListViewState& s, UINT code, POINT p) {
    UINT flags = 0;
    NMITEMACTIVATE nm{};
    nm.iItem = HitTest(hwnd, s, p, &flags);
    nm.ptAction = p;
    NotifyParent(hwnd, &nm.hdr, code);
}

void PressAt(HWND hwnd, ListViewState& s, POINT p) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!IsWindow(hwnd) || !ListViewOf(hwnd))
        return;
    UINT flags = 0;
    int hit = HitTest(hwnd, s, p, &flags);
    bool multi = !(StyleOf(hwnd) & LVS_SINGLESEL);
    if (hit >= 0 && multi && KeyIsDown(VK_CONTROL)) {
        UINT selected = s.model.At(hit).state & LVIS_SELECTED;
        ChangeState(hwnd, s, hit, (selected ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    if (hit >= 0) {
        SelectOnly(hwnd, s, hit);
        return;
    }
    for (int i = s.model.NextWithState(-1, LVIS_SELECTED); i >= 0 && IsWindow(hwnd);
         i = s.model.NextWithState(i, LVIS_SELECTED))
        ChangeState(hwnd, s, i, 0, LVIS_SELECTED);
}

} // namespace

LRESULT OnListKeyDown(HWND hwnd, ListViewState& s, WPARAM vk) {
    ReportKey(hwnd, vk);
    if (!IsWindow(hwnd) || s.model.Count() == 0)
        return 0;
    int target = KeyTarget(hwnd, s, vk, s.focus);
    if (target == -2)
        return 0;
    MoveTo(hwnd, s, std::clamp(target, 0, s.model.Count() - 1));
    return 0;
}

LRESULT OnListChar(HWND hwnd, ListViewState& s, wchar_t ch) {
    if (ch < 0x20 || s.model.Count() == 0)
        return 0;
    DWORD now = DWORD(GetMessageTime());
    if (now - s.searchTime > kTypeAheadMs)
        s.search.clear();
    s.searchTime = now;
    bool repeat = s.search.size() == 1 && s.search[0] == ch;
    if (!repeat)
        s.search += ch;
    // A repeated first letter cycles through the items that start with it; a longer prefix may
    // still match the item already selected.
    int start = (repeat || s.search.size() == 1) ? s.focus : s.focus - 1;
    int found = s.model.FindText(start, s.search, true, true);
    if (found < 0) {
        MessageBeep(MB_OK);
        return 0;
    }
    SelectOnly(hwnd, s, found);
    return 0;
}

LRESULT OnListMouse(HWND hwnd, ListViewState& s, UINT msg, LPARAM lParam) {
    POINT p = ClickPoint(lParam);
    switch (msg) {
    case WM_LBUTTONDOWN:
        PressAt(hwnd, s, p);
        s.clickPending = true;
        return 0;
    case WM_LBUTTONUP:
        if (s.clickPending) {
            s.clickPending = false;
            SendClick(hwnd, s, NM_CLICK, p);
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        PressAt(hwnd, s, p);
        s.clickPending = false;
        if (IsWindow(hwnd))
            SendClick(hwnd, s, NM_DBLCLK, p);
        return 0;
    case WM_RBUTTONDOWN:
        SendClick(hwnd, s, NM_RCLICK, p);
        return 0;
    }
    return 0;
}

} // namespace user::controls
