// The list box's messages and input. LBN_SELCHANGE and LBN_DBLCLK (with LBS_NOTIFY) report what the
// user did; programmatic changes (LB_SETCURSEL ...) are not reported, as on the platform. With
// LBS_SORT, added strings go to their place in the case-insensitive order.
#include "platform/user/controls/listbox.h"
#include "platform/user/controls/listview_model.h"
#include "platform/user/controls/registry.h"

#include <algorithm>

namespace user::controls {
namespace {

// Runs a list box on one ListBoxState per window, which Route hands to Dispatch with each message.
// Dispatch takes painting, focus and input; what it does not know passes to ViewMessage, then
// ItemMessage, then DefWindowProcW. Keys, typed characters and the mouse end in Choose, which
// reports a changed selection, while the LB_ messages call SetCurSel directly and stay silent.
// Changes to the items go through Changed, so that the scroll bar and the top index are put right
// before the repaint. A list tied to a combo box reports to that combo box and leaves focus and
// capture alone.
StateTable<ListBoxState>& states() {
    static StateTable<ListBoxState> t;
    return t;
}

int Count(const ListBoxState& s) {
    return int(s.items.size());
}

bool Valid(const ListBoxState& s, int i) {
    return i >= 0 && i < Count(s);
}

// A dropped list reports straight to its combo box, with control id 0 and whatever its own style
// says; LBS_NOTIFY matters only for a list that stands alone.
void Tell(HWND hwnd, const ListBoxState& s, WORD code) {
    if (s.combo) {
        SendMessageW(s.combo, WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(hwnd));
        return;
    }
    if (StyleOf(hwnd) & LBS_NOTIFY)
        NotifyCommand(hwnd, code);
}

// The layout comes first because it limits the top index to the new item count and may show or
// hide the bar, and painting depends on both.
void Changed(HWND hwnd, ListBoxState& s) {
    LayOutListBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

int Insert(HWND hwnd, ListBoxState& s, int index, LPCWSTR text) {
    ListBoxItem item{text ? text : L"", 0};
    // An index out of range appends, so -1 with LB_INSERTSTRING means the end.
    if (index < 0 || index > Count(s))
        index = Count(s);
    s.items.insert(s.items.begin() + index, std::move(item));
    // Keeps the selection on the same item: with item 2 selected, inserting at 2 makes it 3, while
    // inserting at 3 leaves it. A selection of -1 is below any index here and stays.
    if (s.selected >= index)
        ++s.selected;
    Changed(hwnd, s);
    return index;
}

// Gives the place after any equal strings, so equal items keep the order they were added in: with
// "apple" and "Pear" present, "pear" goes to 2. The binary search needs the items to be in this
// order already, which LB_INSERTSTRING does not enforce.
int SortedIndex(const ListBoxState& s, LPCWSTR text) {
    std::wstring t = text ? text : L"";
    auto it =
        std::upper_bound(s.items.begin(), s.items.end(), t, [](const std::wstring& a, const ListBoxItem& b) {
            return CompareNoCase(a, b.text) < 0;
        });
    return int(it - s.items.begin());
}

LRESULT Delete(HWND hwnd, ListBoxState& s, int index) {
    if (!Valid(s, index))
        return LB_ERR;
    s.items.erase(s.items.begin() + index);
    // Deleting the selected item leaves nothing selected, without a notification; an item selected
    // further down moves up by one.
    if (s.selected == index)
        s.selected = -1;
    else if (s.selected > index)
        --s.selected;
    s.top = std::min(s.top, std::max(0, Count(s) - 1));
    Changed(hwnd, s);
    return Count(s);
}

// An invalid index, -1 included, clears the selection and returns LB_ERR, even when clearing was
// the aim. The caret then stays, so that OnKey still has a place to start from.
LRESULT SetCurSel(HWND hwnd, ListBoxState& s, int index) {
    s.selected = Valid(s, index) ? index : -1;
    if (s.selected >= 0) {
        s.caret = s.selected;
        ShowListItem(hwnd, s, s.selected);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return s.selected >= 0 ? s.selected : LB_ERR;
}

// Looks at each item once, beginning after `start` and wrapping round, so `start` itself comes
// last. With 3 items and start 1 the order is 2, 0, 1.
int Find(const ListBoxState& s, int start, LPCWSTR text, bool exact) {
    std::wstring t = text ? text : L"";
    int n = Count(s);
    for (int k = 1; k <= n; ++k) {
        // Negative starts all count as -1, which makes item 0 the first one tried and keeps the
        // remainder from going negative.
        int i = ((start < 0 ? -1 : start) + k) % n;
        const std::wstring& item = s.items[size_t(i)].text;
        // Without `exact` the text need only begin the item, so an empty text matches the first
        // item tried.
        bool match = exact ? CompareNoCase(item, t) == 0
                           : item.size() >= t.size() && CompareNoCase(item.substr(0, t.size()), t) == 0;
        if (match)
            return i;
    }
    return LB_ERR;
}

// The message carries no buffer size: the caller must provide room for the length LB_GETTEXTLEN
// gives plus one for the terminator. The result leaves the terminator out.
LRESULT CopyText(const ListBoxState& s, int index, LPWSTR buffer) {
    if (!Valid(s, index) || !buffer)
        return LB_ERR;
    const std::wstring& text = s.items[size_t(index)].text;
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return LRESULT(text.size());
}

// A user selection: moves the selection and the caret and notifies when the selection changed.
void Choose(HWND hwnd, ListBoxState& s, int index) {
    // Callers make sure that there is an item, since the clamp needs an upper bound of at least 0.
    // They may pass an index past either end, as the arrow and page keys do.
    index = std::clamp(index, 0, Count(s) - 1);
    // Compared before SetCurSel overwrites the old selection.
    bool changed = index != s.selected;
    SetCurSel(hwnd, s, index);
    // Paints the new highlight before the owner hears of it, so a slow handler does not hold back
    // the display.
    UpdateWindow(hwnd);
    if (changed)
        Tell(hwnd, s, LBN_SELCHANGE);
}

LRESULT OnKey(HWND hwnd, ListBoxState& s, WPARAM vk) {
    if (Count(s) == 0)
        return 0;
    // With nothing selected, movement starts from the caret, which outlives a cleared selection.
    int current = s.selected >= 0 ? s.selected : s.caret;
    // A page is one row less than what is visible, so one row stays in sight as a guide: 8 visible
    // rows move by 7. It is at least 1, or the page keys would do nothing in a very low list.
    int page = std::max(1, VisibleRows(hwnd) - 1);
    switch (vk) {
    case VK_UP:
        Choose(hwnd, s, current - 1);
        break;
    case VK_DOWN:
        // With no selection, Down picks the first item instead of the one after the caret.
        Choose(hwnd, s, s.selected < 0 ? 0 : current + 1);
        break;
    case VK_PRIOR:
        Choose(hwnd, s, current - page);
        break;
    case VK_NEXT:
        Choose(hwnd, s, current + page);
        break;
    case VK_HOME:
        Choose(hwnd, s, 0);
        break;
    case VK_END:
        Choose(hwnd, s, Count(s) - 1);
        break;
    }
    return 0;
}

LRESULT OnChar(HWND hwnd, ListBoxState& s, wchar_t ch) {
    // Control characters such as Enter and Backspace also arrive as WM_CHAR and must not start a
    // search.
    if (ch < 0x20 || Count(s) == 0)
        return 0;
    wchar_t prefix[2] = {ch, 0};
    // The search begins after the selected item, so pressing the same letter again steps through
    // the items that start with it and wraps at the end.
    int found = Find(s, s.selected, prefix, false);
    if (found >= 0)
        Choose(hwnd, s, found);
    return 0;
}

// True once the pointer left the place it rested at when the dropped list appeared.
bool PointerMoved(HWND hwnd, ListBoxState& s, POINT client) {
    // Compared in screen coordinates, because the resting place was taken with GetCursorPos.
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    // Once a move is seen the flag stays set until the list is next shown, so coming back to the
    // resting place counts as movement too.
    if (!s.pointerMoved && screen.x == s.restingPointer.x && screen.y == s.restingPointer.y)
        return false;
    s.pointerMoved = true;
    return true;
}

LRESULT OnMouse(HWND hwnd, ListBoxState& s, UINT msg, LPARAM lParam) {
    POINT p = PointFromLParam(lParam);
    int hit = ListItemFromPoint(hwnd, s, p);
    RECT client;
    GetClientRect(hwnd, &client);
    bool inside = PtInRect(&client, p) != 0;
    switch (msg) {
    case WM_LBUTTONDOWN:
        // A press outside a dropped list ends it with nothing picked, hence FALSE.
        if (s.combo && !inside) {
            SendMessageW(s.combo, kComboListDone, FALSE, 0);
            return 0;
        }
        if (!s.combo && GetFocus() != hwnd)
            SetFocus(hwnd);
        // Capture keeps moves and the release coming when a drag leaves the list.
        if (!s.combo)
            SetCapture(hwnd);
        s.tracking = true;
        if (hit >= 0)
            Choose(hwnd, s, hit);
        return 0;
    case WM_MOUSEMOVE:
        // In a dropped list the highlight follows the pointer with no button down, but only after
        // a real move.
        if (s.combo && !s.tracking && !PointerMoved(hwnd, s, p))
            return 0;
        if ((s.tracking || s.combo) && hit >= 0)
            Choose(hwnd, s, hit);
        return 0;
    case WM_LBUTTONUP:
        // Only a list that stands alone took the capture, so only it gives it back.
        if (s.tracking && !s.combo)
            ReleaseCapture();
        s.tracking = false;
        // Letting go over an item completes the pick; letting go on the blank space below the last
        // item leaves the list open.
        if (s.combo && inside && hit >= 0)
            SendMessageW(s.combo, kComboListDone, TRUE, 0);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (hit >= 0) {
            // Selecting first means that the owner finds the clicked item selected when LBN_DBLCLK
            // arrives.
            Choose(hwnd, s, hit);
            Tell(hwnd, s, LBN_DBLCLK);
        }
        return 0;
    }
    return 0;
}

LRESULT OnPaint(HWND hwnd, const ListBoxState& s) {
    return PaintCycle(hwnd, [&](HDC dc) { PaintListBox(hwnd, dc, s); });
}

// The new top may lie outside the range in each case, since SetListTop limits it.
LRESULT OnVScroll(HWND hwnd, ListBoxState& s, WPARAM wParam) {
    int page = std::max(1, VisibleRows(hwnd));
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        SetListTop(hwnd, s, s.top - 1);
        break;
    case SB_LINEDOWN:
        SetListTop(hwnd, s, s.top + 1);
        break;
    case SB_PAGEUP:
        SetListTop(hwnd, s, s.top - page);
        break;
    case SB_PAGEDOWN:
        SetListTop(hwnd, s, s.top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetListTop(hwnd, s, short(HIWORD(wParam)));
        break;
    }
    return 0;
}

LRESULT ItemMessage(HWND hwnd, ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto text = reinterpret_cast<LPCWSTR>(lParam);
    int index = int(wParam);
    switch (msg) {
    case LB_ADDSTRING:
        return Insert(hwnd, s, (StyleOf(hwnd) & LBS_SORT) ? SortedIndex(s, text) : Count(s), text);
    case LB_INSERTSTRING:
        return Insert(hwnd, s, index, text);
    case LB_DELETESTRING:
        return Delete(hwnd, s, index);
    case LB_RESETCONTENT:
        s.items.clear();
        s.selected = -1;
        s.top = s.caret = 0;
        Changed(hwnd, s);
        return 0;
    case LB_GETCOUNT:
        return Count(s);
    case LB_GETCURSEL:
        return s.selected >= 0 ? s.selected : LB_ERR;
    case LB_SETCURSEL:
        return SetCurSel(hwnd, s, index);
    case LB_GETTEXT:
        return CopyText(s, index, reinterpret_cast<LPWSTR>(lParam));
    case LB_GETTEXTLEN:
        return Valid(s, index) ? LRESULT(s.items[size_t(index)].text.size()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Count(s) ? Find(s, index, text, msg == LB_FINDSTRINGEXACT) : LB_ERR;
    // Searches by prefix like LB_FINDSTRING, then selects without notifying. When nothing matches,
    // the old selection stays.
    case LB_SELECTSTRING: {
        int found = Count(s) ? Find(s, index, text, false) : LB_ERR;
        return found >= 0 ? SetCurSel(hwnd, s, found) : LB_ERR;
    }
    case LB_GETITEMDATA:
        return Valid(s, index) ? LRESULT(s.items[size_t(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(s, index))
            return LB_ERR;
        s.items[size_t(index)].data = ULONG_PTR(lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT ViewMessage(HWND hwnd, ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    int index = int(wParam);
    switch (msg) {
    case LB_GETTOPINDEX:
        return s.top;
    case LB_SETTOPINDEX:
        // An empty list accepts any index from 0 up, and SetListTop turns it into 0.
        if (index < 0 || (index >= Count(s) && Count(s) > 0))
            return LB_ERR;
        SetListTop(hwnd, s, index);
        return 0;
    case LB_GETITEMHEIGHT:
        return ListItemHeight(hwnd);
    case LB_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !Valid(s, index))
            return LB_ERR;
        RECT area = ListArea(hwnd, s);
        // Rows scrolled off the top get negative positions: index 2 with top 5 and height 16 gives
        // y = -48.
        int h = ListItemHeight(hwnd), y = (index - s.top) * h;
        *r = RECT{area.left, y, area.right, y + h};
        return 0;
    }
    case LB_ITEMFROMPOINT: {
        int hit = ListItemFromPoint(hwnd, s, PointFromLParam(lParam));
        // Off the items, the high word is 1 and the low word names the last item: with 10 items
        // that is 9, and with none 0.
        return hit >= 0 ? hit : MAKELRESULT(WORD(std::max(0, Count(s) - 1)), 1);
    }
    case LB_SETCARETINDEX:
        if (!Valid(s, index))
            return LB_ERR;
        s.caret = index;
        ShowListItem(hwnd, s, index);
        return 0;
    case LB_GETCARETINDEX:
        return s.caret;
    }
    return ItemMessage(hwnd, s, msg, wParam, lParam);
}

LRESULT Dispatch(HWND hwnd, ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return OnPaint(hwnd, s);
    case WM_ERASEBKGND:
        // PaintListBox fills the background itself, so erasing it first would only add flicker.
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
        Changed(hwnd, s);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s.focused = msg == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        Tell(hwnd, s, s.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        return OnKey(hwnd, s, wParam);
    case WM_CHAR:
        return OnChar(hwnd, s, wchar_t(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
        return OnMouse(hwnd, s, msg, lParam);
    case WM_CAPTURECHANGED:
        // Losing the capture ends the drag even when no button release arrives.
        s.tracking = false;
        return 0;
    case WM_SHOWWINDOW:
        // Each time the list is shown, the pointer's place is recorded afresh for PointerMoved to
        // compare with.
        if (wParam) {
            GetCursorPos(&s.restingPointer);
            s.pointerMoved = false;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_VSCROLL:
        return OnVScroll(hwnd, s, wParam);
    case WM_MOUSEACTIVATE:
        // Clicking a dropped list must not activate it; MA_NOACTIVATE still lets the click itself
        // through.
        return s.combo ? MA_NOACTIVATE : DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    return ViewMessage(hwnd, s, msg, wParam, lParam);
}

} // namespace

void AttachListToCombo(HWND list, HWND combo) {
    if (ListBoxState* s = states().Get(list))
        s->combo = combo;
}

// The scroll bar is a child laid over the right of the client area while the items overflow, so the
// frame keeps no room for one: WS_VSCROLL only says that the list wants a bar when it needs one.
LRESULT CalcClientWithoutBarRoom(HWND hwnd, WPARAM calcValid, LPARAM lParam) {
    // With `calcValid` set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the one
    // to adjust; otherwise it points to a plain RECT.
    RECT* r =
        calcValid ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    LONG outer = r ? r->right : 0;
    LRESULT result = DefWindowProcW(hwnd, WM_NCCALCSIZE, calcValid, lParam);
    // Gives back the width the default handling took for the bar but not the border. From a right
    // edge of 200, a border of 2 and a bar of 17 leave 181, which becomes 198. The limit keeps the
    // client area within the window if no bar width was taken.
    if (r && (StyleOf(hwnd) & WS_VSCROLL))
        r->right = std::min<LONG>(r->right + GetSystemMetrics(SM_CXVSCROLL), outer);
    return result;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This needs only the window's style and no list state, so it is answered before routing.
    if (msg == WM_NCCALCSIZE)
        return CalcClientWithoutBarRoom(hwnd, wParam, lParam);
    return states().Route(hwnd, msg, wParam, lParam, Dispatch);
}

} // namespace user::controls
