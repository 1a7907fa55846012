// The combo box's item and text messages: items live in the dropped list box, so the CB_ messages
// become LB_ messages there, and the combo box keeps its own selection in step.
#include "platform/user/controls/combobox.h"

#include <algorithm>

namespace user::controls {

// Answers the text and CB_ messages from the edit, the list or the combo box's own `selected`.
// Additions, insertions and deletions pass through Forward, which corrects `selected` once the
// list has replied, because the index of the chosen item can shift. CB_SETCURSEL, CB_SELECTSTRING
// and WM_SETTEXT without an edit choose an item through SetSelection, so the list, the record and
// the display change together.
LRESULT OnComboText(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (s.edit) {
        if (msg != WM_SETTEXT)
            return SendMessageW(s.edit, msg, wParam, lParam);
        s.quiet = true;
        LRESULT r = SendMessageW(s.edit, msg, wParam, lParam);
        s.quiet = false;
        return r;
    }
    if (msg == WM_SETTEXT) {
        // Without an edit the field can show only an item, so setting the text selects an exact
        // match, searched from the first item. Text that matches none returns CB_ERR and leaves
        // the selection alone.
        LRESULT found = SendMessageW(s.list, LB_FINDSTRINGEXACT, WPARAM(-1), lParam);
        if (found < 0)
            return CB_ERR;
        SetSelection(hwnd, s, int(found));
        return TRUE;
    }
    std::wstring text = s.selected >= 0 ? ItemText(s, s.selected) : L"";
    if (msg == WM_GETTEXTLENGTH)
        return LRESULT(text.size());
    auto* buffer = reinterpret_cast<LPWSTR>(lParam);
    if (!buffer || wParam == 0)
        return 0;
    // wParam counts the terminator: a buffer of 4 receives "Gre" from "Green", then the zero, and
    // 3 is returned. Zero was turned away above, so the subtraction cannot wrap.
    size_t n = std::min(text.size(), size_t(wParam) - 1);
    text.copy(buffer, n);
    buffer[n] = 0;
    return LRESULT(n);
}

namespace {

LRESULT Forward(HWND hwnd, ComboState& s, UINT lbMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = SendMessageW(s.list, lbMsg, wParam, lParam);
    // With item 4 selected, deleting item 2 makes it 3, deleting item 4 makes it -1, and deleting
    // item 6 changes nothing. A failed delete leaves it as it was.
    if (lbMsg == LB_DELETESTRING && r >= 0 && int(wParam) <= s.selected)
        s.selected = int(wParam) == s.selected ? -1 : s.selected - 1;
    if (lbMsg == LB_INSERTSTRING || lbMsg == LB_ADDSTRING) {
        // The reply is the index where the item landed, which in a sorted list only the list
        // knows. With item 2 selected, a new item at 0, 1 or 2 pushes it to 3.
        if (r >= 0 && s.selected >= 0 && r <= s.selected)
            ++s.selected;
    }
    if (lbMsg == LB_DELETESTRING)
        InvalidateRect(hwnd, nullptr, FALSE);
    return r;
}

} // namespace

LRESULT ComboMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CB_ADDSTRING:
        return Forward(hwnd, s, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
        return Forward(hwnd, s, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
        return Forward(hwnd, s, LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT:
        SendMessageW(s.list, LB_RESETCONTENT, 0, 0);
        s.selected = -1;
        ShowSelection(hwnd, s);
        return CB_OKAY;
    case CB_GETCOUNT:
        return SendMessageW(s.list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL:
        return s.selected >= 0 ? s.selected : CB_ERR;
    case CB_SETCURSEL:
        return SetSelection(hwnd, s, int(wParam));
    case CB_SELECTSTRING: {
        LRESULT found = SendMessageW(s.list, LB_FINDSTRING, wParam, lParam);
        // A search that finds nothing keeps the current selection.
        return found >= 0 ? SetSelection(hwnd, s, int(found)) : CB_ERR;
    }
    case CB_GETLBTEXT:
        return SendMessageW(s.list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return SendMessageW(s.list, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING:
        return SendMessageW(s.list, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return SendMessageW(s.list, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA:
        return SendMessageW(s.list, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
        return SendMessageW(s.list, LB_SETITEMDATA, wParam, lParam);
    case CB_GETITEMHEIGHT:
        return SendMessageW(s.list, LB_GETITEMHEIGHT, 0, 0);
    case CB_SHOWDROPDOWN:
        wParam ? Drop(hwnd, s) : CloseUp(hwnd, s, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s.dropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            GetWindowRect(s.list, r);
        return TRUE;
    case CB_LIMITTEXT:
        return s.edit ? SendMessageW(s.edit, EM_LIMITTEXT, wParam, 0), TRUE : CB_ERR;
    case CB_GETEDITSEL:
        return s.edit ? SendMessageW(s.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        // Both ends are packed in lParam as 16-bit values. The cast to short turns 0xFFFF into -1,
        // so 0 and 0xFFFF select the whole text.
        return s.edit ? SendMessageW(s.edit, EM_SETSEL, short(LOWORD(lParam)), short(HIWORD(lParam))),
               TRUE   : CB_ERR;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace user::controls
