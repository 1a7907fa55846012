// The "ComboBox" class: CBS_DROPDOWN (an edit beside the button) and CBS_DROPDOWNLIST (the chosen
// item shown in the field). The items live in a list box popup that drops below the field and holds
// the mouse capture while it is open, so a click outside closes it; a click on an item picks it.
// The window is as tall as its field; the height asked at creation is the height of the field with
// the dropped list, as a dialog template gives it.
#include "platform/user/controls/combobox.h"
#include "platform/user/controls/listbox.h"
#include "platform/user/controls/registry.h"
#include "platform/user/controls/text.h"

#include <algorithm>

namespace user::controls {

// Runs a combo box as a field window and a popup list box that holds the items, while ComboState
// keeps the index of the chosen one, or -1 for none. Messages enter through ComboBoxProc and reach
// Dispatch with the window's state. While the list is open its own cursor moves freely; it becomes
// the selection only when CloseUp accepts it, and Drop sets it back to the selection on the next
// opening. SetSelection and CloseUp both end in ShowSelection, which refreshes the edit or the
// field. Calls that notify the parent can run its code before they return, so the order of state
// changes and notifications matters.
std::wstring ItemText(const ComboState& s, int index) {
    LRESULT length = SendMessageW(s.list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length < 0)
        return L"";
    std::wstring text(size_t(length) + 1, L'\0');
    SendMessageW(s.list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

void ShowSelection(HWND hwnd, ComboState& s) {
    if (s.edit) {
        // Setting the text makes the edit send its change notifications at once, inside this call;
        // the flag makes OnCommand drop them, so the parent sees only changes the user typed.
        s.quiet = true;
        SetWindowTextW(s.edit, s.selected >= 0 ? ItemText(s, s.selected).c_str() : L"");
        SendMessageW(s.edit, EM_SETSEL, 0, -1);
        s.quiet = false;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The list answers LB_ERR both for an index out of range and for -1, which clears the selection,
// so either leaves nothing selected. No notification is sent from here; Step adds its own.
LRESULT SetSelection(HWND hwnd, ComboState& s, int index) {
    LRESULT result = SendMessageW(s.list, LB_SETCURSEL, WPARAM(index), 0);
    s.selected = result >= 0 ? int(result) : -1;
    ShowSelection(hwnd, s);
    return result;
}

void Drop(HWND hwnd, ComboState& s) {
    if (s.dropped)
        return;
    // Sent before the items are counted, so a parent that fills the list in answer to it gets a
    // popup of the right size.
    NotifyCommand(hwnd, CBN_DROPDOWN);
    // The parent may have destroyed the combo box while handling the notification, and the state
    // would be gone with it.
    if (!IsWindow(hwnd))
        return;
    RECT field;
    GetWindowRect(hwnd, &field);
    int rows = std::clamp(int(SendMessageW(s.list, LB_GETCOUNT, 0, 0)), 1, 8);
    int itemHeight = int(SendMessageW(s.list, LB_GETITEMHEIGHT, 0, 0));
    // The popup gets the asked height less the field, but at least room for one to eight rows and
    // two border pixels. With a drop height of 120, a field of 21 and three rows of 13 that is 99,
    // not 41; with a drop height of 21 it is 41.
    int height = std::max(s.dropHeight - RectHeight(field), rows * itemHeight + 2);
    MoveWindow(s.list, field.left, field.bottom, RectWidth(field), height, FALSE);
    // Discards cursor moves left over from an earlier drop that was cancelled.
    SendMessageW(s.list, LB_SETCURSEL, WPARAM(s.selected), 0);
    // Shown without activation, so the keyboard focus stays with the field or its edit.
    ShowWindow(s.list, SW_SHOWNA);
    SetCapture(s.list);
    s.dropped = true;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseUp(HWND hwnd, ComboState& s, bool accept) {
    if (!s.dropped)
        return;
    // Cleared before the capture is released and the parent is told, so a CloseUp reached again
    // from either returns at once.
    s.dropped = false;
    if (GetCapture() == s.list)
        ReleaseCapture();
    ShowWindow(s.list, SW_HIDE);
    int picked = int(SendMessageW(s.list, LB_GETCURSEL, 0, 0));
    // Accepting the item that was already selected counts as no change and sends no CBN_SELCHANGE.
    bool changed = accept && picked >= 0 && picked != s.selected;
    NotifyCommand(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    // The new selection is stored and shown before CBN_CLOSEUP and CBN_SELCHANGE go out, so their
    // handlers read the new item; during CBN_SELENDOK the old one still stands.
    if (changed) {
        s.selected = picked;
        ShowSelection(hwnd, s);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyCommand(hwnd, CBN_CLOSEUP);
    if (changed && IsWindow(hwnd))
        NotifyCommand(hwnd, CBN_SELCHANGE);
}

namespace {

StateTable<ComboState>& states() {
    static StateTable<ComboState> t;
    return t;
}

bool IsDropDownList(HWND hwnd) {
    // CBS_DROPDOWNLIST shares a bit with CBS_DROPDOWN, so the whole value is compared; a test for
    // nonzero would be true for both styles.
    return (StyleOf(hwnd) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
}

RECT ButtonRect(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -2, -2);
    // In a field narrower than a scroll bar the button shrinks to the inner width, which leaves
    // TextRect empty.
    r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
    return r;
}

RECT TextRect(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -2, -2);
    r.right = ButtonRect(hwnd).left;
    return r;
}

void Step(HWND hwnd, ComboState& s, int delta) {
    int count = int(SendMessageW(s.list, LB_GETCOUNT, 0, 0));
    if (count == 0)
        return;
    // With nothing selected either arrow picks the first item. At the ends the index is clamped:
    // down from item 4 of 5 stays at 4, and the parent is not notified.
    int next = std::clamp(s.selected < 0 ? 0 : s.selected + delta, 0, count - 1);
    if (next == s.selected)
        return;
    SetSelection(hwnd, s, next);
    NotifyCommand(hwnd, CBN_SELCHANGE);
}

LRESULT OnKey(HWND hwnd, ComboState& s, WPARAM vk, bool system) {
    // F4 alone, or Alt with an up or down arrow, toggles the list. Closing it this way accepts the
    // item under the list's cursor, whereas a click on the field cancels.
    if ((vk == VK_F4 && !system) || (system && (vk == VK_DOWN || vk == VK_UP))) {
        s.dropped ? CloseUp(hwnd, s, true) : Drop(hwnd, s);
        return 0;
    }
    if (s.dropped) {
        if (vk == VK_RETURN || vk == VK_ESCAPE)
            CloseUp(hwnd, s, vk == VK_RETURN);
        else
            SendMessageW(s.list, WM_KEYDOWN, vk, 0);
        return 0;
    }
    if (vk == VK_DOWN || vk == VK_UP)
        Step(hwnd, s, vk == VK_DOWN ? 1 : -1);
    return 0;
}

} // namespace

// The owner of an owner-drawn combo box draws its field (ODS_COMBOBOXEDIT) and the items of its
// dropped list, each with WM_DRAWITEM from the combo box.
void SendComboDrawItem(HWND combo, HDC dc, int item, UINT state, const RECT& rect) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = UINT(GetDlgCtrlID(combo));
    dis.itemID = UINT(item);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = combo;
    dis.hDC = dc;
    dis.rcItem = rect;
    // An empty field is sent as item -1, which the owner sees as an itemID of all one bits with
    // item data 0.
    dis.itemData = item >= 0 ? ULONG_PTR(SendMessageW(combo, CB_GETITEMDATA, WPARAM(item), 0)) : 0;
    if (HWND parent = GetParent(combo))
        SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

namespace {

void Paint(HWND hwnd, HDC dc, const ComboState& s) {
    RECT r;
    GetClientRect(hwnd, &r);
    // BF_ADJUST shrinks the rectangle to the inside of the edge, so the fill below does not paint
    // over it.
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    bool enabled = IsWindowEnabled(hwnd) != 0;
    HBRUSH brush = AskColors(hwnd, WM_CTLCOLORLISTBOX, dc);
    FillRect(dc, &r, enabled ? brush : GetSysColorBrush(COLOR_BTNFACE));
    RECT button = ButtonRect(hwnd);
    DrawFrameControl(dc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (s.dropped ? DFCS_PUSHED | DFCS_FLAT : 0) |
                         (enabled ? 0 : DFCS_INACTIVE));
    // In the other style the child edit paints the text itself.
    if (!IsDropDownList(hwnd))
        return;
    RECT text = TextRect(hwnd);
    InflateRect(&text, -1, -1);
    // While the list is open the highlight belongs to the item in the list, so the field is drawn
    // plain.
    bool highlight = s.focused && !s.dropped;
    if (highlight)
        FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    // The font and colours need no restoring here, because PaintCycle resets the DC after the
    // paint.
    SelectObject(dc, ControlFont(hwnd));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!enabled    ? COLOR_GRAYTEXT
                                 : highlight ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_WINDOWTEXT));
    if (StyleOf(hwnd) & CBS_OWNERDRAWFIXED) {
        UINT state =
            ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        SendComboDrawItem(hwnd, dc, s.selected, state, text);
        return;
    }
    RECT label = text;
    label.left += 2;
    if (s.selected >= 0)
        DrawWideText(dc, ItemText(s, s.selected), &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (highlight)
        DrawFocusRect(dc, &text);
}

LRESULT OnPaint(HWND hwnd, const ComboState& s) {
    return PaintCycle(hwnd, [&](HDC dc) { Paint(hwnd, dc, s); });
}

constexpr const wchar_t* kEditProcProp = L"ComboEditProc";

bool ComboWantsKey(HWND combo, UINT msg, WPARAM vk) {
    if (msg == WM_SYSKEYDOWN)
        return vk == VK_DOWN || vk == VK_UP;
    if (msg != WM_KEYDOWN)
        return false;
    bool dropped = SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    // Enter and Escape are taken only while the list is open; otherwise they stay with the edit.
    // Alt+F4 arrives as WM_SYSKEYDOWN and is not claimed above.
    return vk == VK_F4 || vk == VK_UP || vk == VK_DOWN || (dropped && (vk == VK_RETURN || vk == VK_ESCAPE));
}

// The edit of a drop-down combo box hands the combo box its keys: F4 and Alt+arrows open and close the
// list, arrows step through the items, Enter and Escape end a drop.
LRESULT CALLBACK ComboEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto base = reinterpret_cast<WNDPROC>(GetPropW(edit, kEditProcProp));
    HWND combo = GetParent(edit);
    if (ComboWantsKey(combo, msg, wParam))
        return SendMessageW(combo, msg, wParam, lParam);
    // Keeps a dialog from treating Enter and Escape as its OK and Cancel while the list is open,
    // so that they reach this procedure and end the drop.
    if (msg == WM_GETDLGCODE && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0))
        return CallWindowProcW(base, edit, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    // The base procedure was read at the top, so this last message still reaches it after the
    // property is gone.
    if (msg == WM_NCDESTROY)
        RemovePropW(edit, kEditProcProp);
    return base ? CallWindowProcW(base, edit, msg, wParam, lParam)
                : DefWindowProcW(edit, msg, wParam, lParam);
}

void SubclassEdit(HWND edit) {
    auto base = reinterpret_cast<HANDLE>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
    // The old procedure must be stored before the new one is installed, because ComboEditProc
    // looks it up for every message.
    SetPropW(edit, kEditProcProp, base);
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboEditProc));
}

LRESULT OnCreate(HWND hwnd, ComboState& s, const CREATESTRUCTW* cs) {
    DWORD style = DWORD(cs->style);
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | ((style & CBS_SORT) ? LBS_SORT : 0);
    s.list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, WC_LISTBOX, L"", listStyle,
                             0, 0, 10, 10, hwnd, nullptr, cs->hInstance, nullptr);
    // Returning -1 from WM_CREATE makes the creation of the combo box fail.
    if (!s.list)
        return -1;
    AttachListToCombo(s.list, hwnd);
    s.dropHeight = cs->cy;
    int field = 0;
    {
        ControlDC dc(hwnd);
        // A font line of 13 pixels gives a field 21 tall. The inner scope releases the DC before
        // the window is resized.
        field = LineHeight(dc.dc()) + 8;
    }
    SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!IsDropDownList(hwnd)) {
        // Measured only after the resize, since TextRect reads the current client area.
        RECT t = TextRect(hwnd);
        // The window name can be a resource number in place of a pointer, and must then not be
        // read as a string.
        s.edit =
            CreateWindowExW(0, WC_EDIT, cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : L"",
                            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, t.left + 1, t.top + 1, RectWidth(t) - 1,
                            RectHeight(t) - 2, hwnd, nullptr, cs->hInstance, nullptr);
        if (s.edit)
            SubclassEdit(s.edit);
    }
    return 0;
}

// Notifications of the edit and of the dropped list arrive as WM_COMMAND.
LRESULT OnCommand(HWND hwnd, ComboState& s, WPARAM wParam, LPARAM lParam) {
    auto from = reinterpret_cast<HWND>(lParam);
    WORD code = HIWORD(wParam);
    // Only the edit's notifications are translated, and only when the combo box is not setting the
    // text itself.
    if (from == s.edit && !s.quiet) {
        if (code == EN_CHANGE)
            NotifyCommand(hwnd, CBN_EDITCHANGE);
        else if (code == EN_UPDATE)
            NotifyCommand(hwnd, CBN_EDITUPDATE);
        else if (code == EN_SETFOCUS)
            NotifyCommand(hwnd, CBN_SETFOCUS);
        else if (code == EN_KILLFOCUS) {
            // Losing the focus cancels an open list before the parent hears of it.
            CloseUp(hwnd, s, false);
            NotifyCommand(hwnd, CBN_KILLFOCUS);
        }
    }
    return 0;
}

void OnFocus(HWND hwnd, ComboState& s, bool focused) {
    // With an edit the focus is passed on, and the parent is told through EN_SETFOCUS and
    // EN_KILLFOCUS in OnCommand; notifying here as well would report it twice.
    if (s.edit) {
        if (focused) {
            SetFocus(s.edit);
            SendMessageW(s.edit, EM_SETSEL, 0, -1);
        }
        return;
    }
    s.focused = focused;
    if (!focused)
        CloseUp(hwnd, s, false);
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyCommand(hwnd, focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

LRESULT OnButtonDown(HWND hwnd, ComboState& s, LPARAM lParam) {
    POINT p = PointFromLParam(lParam);
    RECT button = ButtonRect(hwnd);
    // A drop-down list opens from a click anywhere in its field, a combo box with an edit only
    // from its button.
    if (!IsDropDownList(hwnd) && !PtInRect(&button, p))
        return 0;
    HWND target = s.edit ? s.edit : hwnd;
    if (GetFocus() != target)
        SetFocus(target);
    // Moving the focus sends notifications, during which the parent may have destroyed the window.
    if (IsWindow(hwnd))
        s.dropped ? CloseUp(hwnd, s, false) : Drop(hwnd, s);
    return 0;
}

LRESULT Dispatch(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd, s, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        if (s.list)
            DestroyWindow(s.list);
        // Text messages that arrive after this find no list and go to the default procedure.
        s.list = nullptr;
        return 0;
    case WM_PAINT:
        return OnPaint(hwnd, s);
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would only flicker.
        return 1;
    case WM_GETDLGCODE:
        // While the list is open, a dialog must hand over Enter and Escape too.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTMESSAGE : 0);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(hwnd, s, msg == WM_SETFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(hwnd, s, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return OnKey(hwnd, s, wParam, msg == WM_SYSKEYDOWN);
    case WM_COMMAND:
        return OnCommand(hwnd, s, wParam, lParam);
    case kComboListDone:
        // A nonzero wParam accepts the item under the list's cursor, zero cancels.
        CloseUp(hwnd, s, wParam != 0);
        return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return s.list ? OnComboText(hwnd, s, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
        for (HWND part : {s.edit, s.list})
            if (part)
                SendMessageW(part, WM_SETFONT, wParam, lParam);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_ENABLE:
        if (s.edit)
            EnableWindow(s.edit, BOOL(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    return ComboMessage(hwnd, s, msg, wParam, lParam);
}

} // namespace

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Before WM_NCCREATE and from WM_NCDESTROY on there is no state, and Route uses the default
    // procedure; Dispatch can therefore take its state by reference.
    return states().Route(hwnd, msg, wParam, lParam, Dispatch);
}

} // namespace user::controls
