// The list view's messages: items in and out, their fields and states, searches, geometry, image
// list and colours. LVM_SETITEMTEXT keeps the item where it is even in a sorted list: the list sorts
// only on insertion, as the platform's does. Label editing is not offered, so LVM_EDITLABEL is refused
// and LVN_ENDLABELEDIT is never sent.
#include "platform/user/controls/listview.h"
#include "platform/user/controls/registry.h"

#include <algorithm>

namespace user::controls {
namespace {

// Keeps a ListViewState for each list view window and answers its messages. Dispatch takes window
// and input messages and passes the rest to ViewMessage (geometry, scrolling, colours), then
// ItemMessage (items), then DefWindowProcW. Items live in `s.model`, while focus, scroll position
// and widest-text bookkeeping sit beside it and must be kept in step. A text change is therefore
// framed by NoteRemoved and NoteAdded, and Refresh follows with the scroll bar. Notifications run
// the parent's code, which may destroy the window or change the items, so several paths check
// again afterwards.
StateTable<ListViewState>& states() {
    static StateTable<ListViewState> t;
    return t;
}

void Refresh(HWND hwnd, ListViewState& s) {
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT OnInsert(HWND hwnd, ListViewState& s, const LVITEMW* lv) {
    if (!lv || lv->iSubItem != 0 || lv->iItem < 0)
        return -1;
    ListItem item;
    // Text on demand is not supported: LPSTR_TEXTCALLBACKW is a marker and not a readable string,
    // so such an item gets an empty text.
    if ((lv->mask & LVIF_TEXT) && lv->pszText && lv->pszText != LPSTR_TEXTCALLBACKW)
        item.text = lv->pszText;
    if (lv->mask & LVIF_IMAGE)
        item.image = lv->iImage;
    if (lv->mask & LVIF_PARAM)
        item.param = lv->lParam;
    DWORD style = StyleOf(hwnd);
    // With a sort style the requested iItem is ignored and the model picks the place, so the code
    // below must use the returned index.
    int index = (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING))
                    ? s.model.InsertSorted(std::move(item), (style & LVS_SORTDESCENDING) != 0)
                    : s.model.InsertAt(lv->iItem, std::move(item));
    // Keeps the focus on the same item: with focus 4, an insertion at 4 or before makes it 5.
    if (s.focus >= index)
        ++s.focus;
    NoteAdded(hwnd, s, index);
    // State is applied once the item has its final index, and only the selected, focused and cut
    // bits are taken from the caller.
    if (lv->mask & LVIF_STATE)
        ChangeState(hwnd, s, index, lv->state, lv->stateMask & (LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT));
    SendItemNotify(hwnd, LVN_INSERTITEM, index, 0, 0, 0, 0);
    // The LVN_INSERTITEM handler may have destroyed the window, and then nothing is left to lay
    // out.
    if (IsWindow(hwnd))
        Refresh(hwnd, s);
    return index;
}

LRESULT OnDelete(HWND hwnd, ListViewState& s, int index) {
    if (!s.model.Valid(index))
        return FALSE;
    // Sent while the item is still there and with its param, so that the parent can release
    // whatever the param refers to.
    SendItemNotify(hwnd, LVN_DELETEITEM, index, 0, 0, 0, s.model.At(index).param);
    // The handler may have destroyed the window or deleted items itself, so the index is checked a
    // second time.
    if (!IsWindow(hwnd) || !s.model.Valid(index))
        return FALSE;
    // Must come before Erase, while the index still names the item that is leaving.
    NoteRemoved(s, index);
    s.model.Erase(index);
    // Deleting the focused item leaves no item focused; the focus does not pass to a neighbour.
    if (s.focus == index)
        s.focus = -1;
    else if (s.focus > index)
        --s.focus;
    Refresh(hwnd, s);
    return TRUE;
}

// Also runs when the window is destroyed, where nothing is laid out again.
LRESULT OnDeleteAll(HWND hwnd, ListViewState& s, bool destroying = false) {
    if (s.model.Count() == 0)
        return TRUE;
    // A nonzero answer means that the parent does not want an LVN_DELETEITEM for each item.
    bool quiet = SendItemNotify(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0) != 0;
    // Count and window are tested again on each round because the parent's handler runs in
    // between.
    for (int i = 0; !quiet && i < s.model.Count() && IsWindow(hwnd); ++i)
        SendItemNotify(hwnd, LVN_DELETEITEM, i, 0, 0, 0, s.model.At(i).param);
    if (!IsWindow(hwnd))
        return FALSE;
    s.model.Clear();
    s.focus = -1;
    s.scrollX = 0;
    s.widest = 0;
    s.widestDirty = false;
    if (!destroying)
        Refresh(hwnd, s);
    return TRUE;
}

// Cuts the text to fit and terminates it: "abcdef" with size 4 gives "abc" and returns 3. Without
// a buffer or with no room nothing is written, and the result is 0.
int CopyText(const std::wstring& text, LPWSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    int n = std::min(int(text.size()), size - 1);
    text.copy(buffer, size_t(n));
    buffer[n] = 0;
    return n;
}

LRESULT OnGetItem(ListViewState& s, LVITEMW* lv) {
    if (!lv || !s.model.Valid(lv->iItem) || lv->iSubItem != 0)
        return FALSE;
    const ListItem& item = s.model.At(lv->iItem);
    // The text goes into the caller's own buffer; pszText itself is left as it was.
    if (lv->mask & LVIF_TEXT)
        CopyText(item.text, lv->pszText, lv->cchTextMax);
    if (lv->mask & LVIF_IMAGE)
        lv->iImage = item.image;
    if (lv->mask & LVIF_PARAM)
        lv->lParam = item.param;
    // Only the bits asked for in stateMask are reported; the others come back as 0.
    if (lv->mask & LVIF_STATE)
        lv->state = item.state & lv->stateMask;
    return TRUE;
}

// The first note is made with the old text in place and the second with the new one, so the order
// around the assignment matters. A null or callback text becomes empty.
void SetText(HWND hwnd, ListViewState& s, int index, LPCWSTR text) {
    NoteRemoved(s, index);
    s.model.At(index).text = text && text != LPSTR_TEXTCALLBACKW ? text : L"";
    NoteAdded(hwnd, s, index);
    Refresh(hwnd, s);
}

LRESULT OnSetItem(HWND hwnd, ListViewState& s, const LVITEMW* lv) {
    if (!lv || !s.model.Valid(lv->iItem) || lv->iSubItem != 0)
        return FALSE;
    int index = lv->iItem;
    if (lv->mask & LVIF_TEXT)
        SetText(hwnd, s, index, lv->pszText);
    if (lv->mask & LVIF_IMAGE)
        s.model.At(index).image = lv->iImage;
    if (lv->mask & LVIF_PARAM)
        s.model.At(index).param = lv->lParam;
    InvalidateItem(hwnd, s, index);
    // State comes last, and its result becomes the result of the whole message.
    if (lv->mask & LVIF_STATE)
        return ChangeState(hwnd, s, index, lv->state, lv->stateMask);
    return TRUE;
}

LRESULT OnSetItemState(HWND hwnd, ListViewState& s, int index, const LVITEMW* lv) {
    if (!lv)
        return FALSE;
    // Index -1 means every item. The loop stops if the window goes away on the way.
    if (index != -1)
        return ChangeState(hwnd, s, index, lv->state, lv->stateMask);
    for (int i = 0; i < s.model.Count() && IsWindow(hwnd); ++i)
        ChangeState(hwnd, s, i, lv->state, lv->stateMask);
    return TRUE;
}

// Items run down each column, so the neighbour above or below is 1 away and the one to the side is
// a full column of `rows` away. With 10 rows, LVNI_TOLEFT from item 23 tries 13 and then 3.
LRESULT OnGetNextItem(HWND hwnd, ListViewState& s, int start, UINT flags) {
    ListLayout l = LayoutOf(hwnd, s);
    int step = 0;
    if (flags & LVNI_ABOVE)
        step = -1;
    else if (flags & LVNI_BELOW)
        step = 1;
    else if (flags & LVNI_TOLEFT)
        step = -l.rows;
    else if (flags & LVNI_TORIGHT)
        step = l.rows;
    // These LVNI_ flags have the same values as the LVIS_ states, so they can be compared with an
    // item's state directly.
    UINT mask = flags & (LVNI_SELECTED | LVNI_FOCUSED | LVNI_CUT | LVNI_DROPHILITED);
    if (step == 0)
        return s.model.NextWithState(start, mask);
    // An item must have all the requested states. With none requested, the first valid neighbour
    // matches. `start` itself is not tested.
    for (int i = start + step; s.model.Valid(i); i += step)
        if ((s.model.At(i).state & mask) == mask)
            return i;
    return -1;
}

LRESULT OnFindItem(ListViewState& s, int start, const LVFINDINFOW* find) {
    if (!find)
        return -1;
    bool wrap = (find->flags & LVFI_WRAP) != 0;
    // A search by param takes precedence, and any text in the structure is then ignored.
    if (find->flags & LVFI_PARAM)
        return s.model.FindParam(start, find->lParam, wrap);
    if ((find->flags & (LVFI_STRING | LVFI_PARTIAL)) && find->psz)
        return s.model.FindText(start, find->psz, (find->flags & LVFI_PARTIAL) != 0, wrap);
    return -1;
}

// On entry `left` holds the LVIR_ code for the wanted part. It is read as an argument before the
// result overwrites the rectangle.
LRESULT OnGetItemRect(HWND hwnd, ListViewState& s, int index, RECT* r) {
    if (!r || !s.model.Valid(index))
        return FALSE;
    *r = ItemRect(hwnd, s, index, r->left);
    return TRUE;
}

LRESULT OnHitTest(HWND hwnd, ListViewState& s, LVHITTESTINFO* info) {
    if (!info)
        return -1;
    info->iItem = HitTest(hwnd, s, info->pt, &info->flags);
    info->iSubItem = 0;
    return info->iItem;
}

// Only the small image list is kept; other kinds are refused with 0. The previous list is returned
// and not destroyed here, so it remains the caller's to deal with.
LRESULT OnSetImageList(HWND hwnd, ListViewState& s, WPARAM which, LPARAM list) {
    if (which != LVSIL_SMALL)
        return 0;
    HIMAGELIST old = s.smallImages;
    s.smallImages = reinterpret_cast<HIMAGELIST>(list);
    Refresh(hwnd, s);
    return reinterpret_cast<LRESULT>(old);
}

// Whole columns at a time, or for a column wider than the view a quarter of the view (a line) and
// the view's width (a page). The thumb's position comes from the bar, which holds more than 16 bits.
LRESULT OnHScroll(HWND hwnd, ListViewState& s, WPARAM wParam) {
    ListLayout l = LayoutOf(hwnd, s);
    const int cw = l.columnWidth, width = RectWidth(l.area);
    const bool wide = l.Wide();
    int x = s.scrollX;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT:
        // Rounds up to a column edge and then goes back one. With columns of 100, 250 goes to 200
        // and 200 goes to 100.
        x = wide ? x - std::max(1, width / 4) : ((x + cw - 1) / cw - 1) * cw;
        break;
    case SB_LINERIGHT:
        // Goes to the next column edge: both 200 and 250 go to 300.
        x = wide ? x + std::max(1, width / 4) : (x / cw + 1) * cw;
        break;
    case SB_PAGELEFT:
        x -= wide ? width : l.fullColumns * cw;
        break;
    case SB_PAGERIGHT:
        x += wide ? width : l.fullColumns * cw;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        // The 16-bit position in the message serves only when the bar cannot be asked.
        x = s.hbar && GetScrollInfo(s.hbar, SB_CTL, &info) ? info.nTrackPos : short(HIWORD(wParam));
        if (!wide)
            x *= cw; // the bar counts columns
        break;
    }
    case SB_LEFT:
        x = 0;
        break;
    case SB_RIGHT:
        x = l.maxScroll;
        break;
    }
    // The position can lie outside the range here: a line left from 0 with columns of 100 gives
    // -100. ScrollTo has to cope with that.
    ScrollTo(hwnd, s, x);
    return 0;
}

// `slot` is a colour field of the window's state. CLR_DEFAULT is stored as it is and not resolved
// here, so the background and text colour queries look up the current system colour each time.
LRESULT SetColor(HWND hwnd, COLORREF& slot, LPARAM color) {
    slot = COLORREF(color);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT ItemMessage(HWND hwnd, ListViewState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* lv = reinterpret_cast<LVITEMW*>(lParam);
    int index = int(wParam);
    switch (msg) {
    case LVM_INSERTITEMW:
        return OnInsert(hwnd, s, lv);
    case LVM_DELETEITEM:
        return OnDelete(hwnd, s, index);
    case LVM_DELETEALLITEMS:
        return OnDeleteAll(hwnd, s);
    case LVM_GETITEMCOUNT:
        return s.model.Count();
    case LVM_GETITEMW:
        return OnGetItem(s, lv);
    case LVM_SETITEMW:
        return OnSetItem(hwnd, s, lv);
    case LVM_GETITEMTEXTW:
        return s.model.Valid(index) && lv ? CopyText(s.model.At(index).text, lv->pszText, lv->cchTextMax) : 0;
    case LVM_SETITEMTEXTW:
        if (!s.model.Valid(index) || !lv)
            return FALSE;
        SetText(hwnd, s, index, lv->pszText);
        return TRUE;
    case LVM_GETITEMSTATE:
        return s.model.Valid(index) ? LRESULT(s.model.At(index).state & UINT(lParam)) : 0;
    case LVM_SETITEMSTATE:
        return OnSetItemState(hwnd, s, index, lv);
    case LVM_GETSELECTEDCOUNT:
        return s.model.SelectedCount();
    case LVM_GETNEXTITEM:
        return OnGetNextItem(hwnd, s, index, UINT(lParam));
    case LVM_FINDITEMW:
        return OnFindItem(s, index, reinterpret_cast<const LVFINDINFOW*>(lParam));
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT ViewMessage(HWND hwnd, ListViewState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case LVM_GETTOPINDEX: {
        ListLayout l = LayoutOf(hwnd, s);
        // The first item of the leftmost column, even if that column is partly scrolled off: with
        // columns of 100 and 10 rows, a scroll position of 250 gives 2 * 10 = 20.
        return s.scrollX / l.columnWidth * l.rows;
    }
    case LVM_GETCOUNTPERPAGE: {
        ListLayout l = LayoutOf(hwnd, s);
        return l.rows * l.fullColumns;
    }
    case LVM_ENSUREVISIBLE:
        return EnsureVisible(hwnd, s, int(wParam), lParam != 0);
    case LVM_GETITEMRECT:
        return OnGetItemRect(hwnd, s, int(wParam), reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST:
        return OnHitTest(hwnd, s, reinterpret_cast<LVHITTESTINFO*>(lParam));
    case LVM_SCROLL: {
        ListLayout l = LayoutOf(hwnd, s);
        // Pixels count one by one only when a column is wider than the view. Otherwise the
        // distance is cut to whole columns towards zero: with columns of 100, 250 moves by 200 and
        // -250 by -200.
        ScrollTo(hwnd, s, s.scrollX + (l.Wide() ? int(wParam) : int(wParam) / l.columnWidth * l.columnWidth));
        return TRUE;
    }
    case LVM_SETIMAGELIST:
        return OnSetImageList(hwnd, s, wParam, lParam);
    case LVM_GETIMAGELIST:
        return wParam == LVSIL_SMALL ? reinterpret_cast<LRESULT>(s.smallImages) : 0;
    case LVM_GETBKCOLOR:
        return s.background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s.background;
    case LVM_SETBKCOLOR:
        return SetColor(hwnd, s.background, lParam);
    case LVM_GETTEXTCOLOR:
        return s.textColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s.textColor;
    case LVM_SETTEXTCOLOR:
        return SetColor(hwnd, s.textColor, lParam);
    case LVM_GETTEXTBKCOLOR:
        return s.textBackground;
    case LVM_SETTEXTBKCOLOR:
        return SetColor(hwnd, s.textBackground, lParam);
    case LVM_EDITLABELW:
    case LVM_GETEDITCONTROL:
        return 0;
    case LVM_ARRANGE:
    case LVM_UPDATE:
    case LVM_REDRAWITEMS:
        Refresh(hwnd, s);
        return TRUE;
    }
    return ItemMessage(hwnd, s, msg, wParam, lParam);
}

LRESULT OnPaint(HWND hwnd, ListViewState& s) {
    return PaintCycle(hwnd, [&](HDC dc) { PaintListView(hwnd, dc, s); });
}

void OnFocus(HWND hwnd, ListViewState& s, bool focused) {
    s.focused = focused;
    InvalidateRect(hwnd, nullptr, TRUE);
    NMHDR hdr{};
    // The parent is told last, after the state and the repaint request are in place.
    NotifyParent(hwnd, &hdr, focused ? NM_SETFOCUS : NM_KILLFOCUS);
}

LRESULT Dispatch(HWND hwnd, ListViewState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return OnPaint(hwnd, s);
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
    case WM_SETFONT: {
        // The default handling goes first, so that Refresh works with the new font or size; its
        // result is what the sender gets.
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        // A new font changes the width of every text, so the recorded widest one no longer holds.
        if (msg == WM_SETFONT)
            s.widestDirty = true;
        Refresh(hwnd, s);
        return r;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(hwnd, s, msg == WM_SETFOCUS);
        return 0;
    case WM_HSCROLL:
        return OnHScroll(hwnd, s, wParam);
    // Clearing the list here gives the parent its delete notifications, and with them the chance
    // to free item data, before the window is gone.
    case WM_DESTROY:
        OnDeleteAll(hwnd, s, true);
        return 0;
    case WM_KEYDOWN:
        return OnListKeyDown(hwnd, s, wParam);
    case WM_CHAR:
        return OnListChar(hwnd, s, wchar_t(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        return OnListMouse(hwnd, s, msg, lParam);
    }
    return ViewMessage(hwnd, s, msg, wParam, lParam);
}

} // namespace

// Gives code outside this file the same state that the messages work on; callers must allow for a
// window that has none.
ListViewState* ListViewOf(HWND hwnd) {
    return states().Get(hwnd);
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return states().Route(hwnd, msg, wParam, lParam, Dispatch);
}

} // namespace user::controls
