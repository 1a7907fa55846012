// The single-line edit's messages. Every change of the text, typed or programmatic (WM_SETTEXT,
// EM_REPLACESEL, paste, undo), sends EN_UPDATE and then EN_CHANGE to the parent, as the platform's
// single-line edits do.
#include "platform/user/controls/edit.h"
#include "platform/kernel/memory/globalmem.h"
#include "platform/user/controls/registry.h"
#include "platform/user/controls/text.h"

#include <algorithm>

namespace user::controls {
namespace {

// One table serves every edit control and is built on first use.
StateTable<EditState>& states() {
    static StateTable<EditState> t;
    return t;
}

// The common end of every text change. The parent may destroy the window while handling EN_UPDATE,
// and WM_NCDESTROY frees `s` with it, so the window is checked before `s` is used again. The same
// can happen in EN_CHANGE, so that is sent last.
void Changed(HWND hwnd, EditState& s) {
    s.modified = true;
    ScrollToCaret(hwnd, s);
    NotifyCommand(hwnd, EN_UPDATE);
    if (!IsWindow(hwnd))
        return;
    ShowCaretNow(hwnd, s);
    NotifyCommand(hwnd, EN_CHANGE);
}

// Without ES_AUTOHSCROLL the text may not outgrow the text area. It is the displayed text that is
// measured, in the control's font; a text exactly as wide as the area still fits.
bool FitsWidth(HWND hwnd, const EditState& s) {
    if (StyleOf(hwnd) & ES_AUTOHSCROLL)
        return true;
    ControlDC dc(hwnd);
    std::wstring text = DisplayText(hwnd, s);
    return TextWidth(dc.dc(), text.c_str(), int(text.size())) <= RectWidth(TextArea(hwnd));
}

LRESULT OnSetText(HWND hwnd, EditState& s, LPCWSTR text) {
    // A null text empties the edit. The model's SetText does not apply the limit, and it discards
    // the undo state.
    s.model.SetText(text ? text : L"");
    s.scroll = 0;
    Changed(hwnd, s);
    s.modified = false;
    return TRUE;
}

LRESULT OnGetText(const EditState& s, WPARAM size, LPWSTR buffer) {
    if (!buffer || size == 0)
        return 0;
    // `size` counts the terminator: with size 5, "abcdef" gives "abcd" and a null, and 4 is
    // returned.
    size_t n = std::min(s.model.Text().size(), size_t(size) - 1);
    s.model.Text().copy(buffer, n);
    buffer[n] = 0;
    return LRESULT(n);
}

LRESULT OnGetSel(const EditState& s, WPARAM startOut, LPARAM endOut) {
    if (auto* p = reinterpret_cast<DWORD*>(startOut))
        *p = DWORD(s.model.SelStart());
    if (auto* p = reinterpret_cast<DWORD*>(endOut))
        *p = DWORD(s.model.SelEnd());
    // The packed result has 16 bits for each end, so position 70000 reads as 65535 there, while
    // the out pointers get the full value.
    return MAKELRESULT(std::min<size_t>(s.model.SelStart(), 0xFFFF),
                       std::min<size_t>(s.model.SelEnd(), 0xFFFF));
}

LRESULT OnSetSel(HWND hwnd, EditState& s, WPARAM start, LPARAM end) {
    // Cutting to 32 bits first keeps a -1 negative even when it arrives as 0xFFFFFFFF in a 64-bit
    // WPARAM. The model gives negative values a meaning of their own.
    s.model.SetSelection(long(LONG(start)), long(LONG(end)));
    ScrollToCaret(hwnd, s);
    ShowCaretNow(hwnd, s);
    return 0;
}

void OnFocus(HWND hwnd, EditState& s, bool focused) {
    s.focused = focused;
    s.caretOn = focused;
    if (focused)
        SetTimer(hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
    else
        KillTimer(hwnd, kCaretTimer);
    InvalidateRect(hwnd, nullptr, FALSE);
    // Sent last, when the state and timer are already settled, because the parent's handler may
    // destroy the window.
    NotifyCommand(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT OnPaint(HWND hwnd, const EditState& s) {
    return PaintCycle(hwnd, [&](HDC dc) { PaintEdit(hwnd, dc, s); });
}

LRESULT OnNcCreate(HWND hwnd, EditState& s, LPARAM lParam) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    // The name can be a resource ordinal instead of a pointer, and that must not be read as a
    // string. The text goes straight into the model, so creation sends no change notifications.
    if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        s.model.SetText(cs->lpszName);
    return DefWindowProcW(hwnd, WM_NCCREATE, 0, lParam);
}

LRESULT OnTimer(HWND hwnd, EditState& s, WPARAM id) {
    // A WM_TIMER already in the queue can still arrive after KillTimer, so focus is checked as
    // well.
    if (id == kCaretTimer && s.focused) {
        s.caretOn = !s.caretOn;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnReadOnly(HWND hwnd, WPARAM readOnly) {
    DWORD style = StyleOf(hwnd);
    // The window style is the only place where read-only is kept; the editing commands read it
    // afresh each time.
    SetWindowLongW(hwnd, GWL_STYLE, LONG(readOnly ? (style | ES_READONLY) : (style & ~DWORD(ES_READONLY))));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// The client position of a character's left edge; past the end, -1.
LRESULT OnPosFromChar(HWND hwnd, const EditState& s, WPARAM index) {
    // An index equal to the length is valid and means the position after the last character.
    if (index > s.model.Text().size())
        return -1;
    ControlDC dc(hwnd);
    return MAKELRESULT(WORD(XOfChar(hwnd, dc.dc(), s, index)), WORD(TextTop(hwnd, dc.dc())));
}

LRESULT OnCharFromPos(HWND hwnd, const EditState& s, LPARAM point) {
    ControlDC dc(hwnd);
    // The high word is the line number, which is 0 in a single line.
    return MAKELRESULT(WORD(CharFromX(hwnd, dc.dc(), s, PointFromLParam(point).x)), 0);
}

LRESULT EditMessage(HWND hwnd, EditState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_GETSEL:
        return OnGetSel(s, wParam, lParam);
    case EM_SETSEL:
        return OnSetSel(hwnd, s, wParam, lParam);
    case EM_REPLACESEL:
        // This path does not look at ES_READONLY, so a program can change a read-only edit. A null
        // text deletes the selection, and `wParam` tells whether the change can be undone.
        ReplaceSelectionAndNotify(hwnd, s, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", wParam != 0,
                                  false);
        return 0;
    case EM_LIMITTEXT:
        s.model.SetLimit(size_t(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return LRESULT(s.model.Limit());
    case EM_CANUNDO:
        return s.model.CanUndo();
    case EM_UNDO:
    case WM_UNDO:
        Undo(hwnd, s);
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        s.model.EmptyUndo();
        return 0;
    case EM_SCROLLCARET:
        ScrollToCaret(hwnd, s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case EM_GETMODIFY:
        return s.modified;
    case EM_SETMODIFY:
        s.modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        return OnReadOnly(hwnd, wParam);
    case EM_SETPASSWORDCHAR:
        s.passwordChar = wParam ? wchar_t(wParam) : L'*';
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return s.passwordChar;
    case EM_POSFROMCHAR:
        return OnPosFromChar(hwnd, s, wParam);
    case EM_CHARFROMPOS:
        return OnCharFromPos(hwnd, s, lParam);
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINELENGTH:
        return LRESULT(s.model.Text().size());
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT Dispatch(HWND hwnd, EditState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        return OnNcCreate(hwnd, s, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
        return OnSetText(hwnd, s, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        return OnGetText(s, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return LRESULT(s.model.Text().size());
    case WM_PAINT:
        return OnPaint(hwnd, s);
    case WM_ERASEBKGND:
        // Reports the background as erased, which leaves all painting to WM_PAINT and spares a
        // flash at each caret blink.
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(hwnd, s, msg == WM_SETFOCUS);
        return 0;
    case WM_TIMER:
        return OnTimer(hwnd, s, wParam);
    case WM_KEYDOWN:
        return OnEditKeyDown(hwnd, s, wParam);
    case WM_CHAR:
        return OnEditChar(hwnd, s, wchar_t(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        return OnEditMouse(hwnd, s, msg, lParam);
    case WM_COPY:
        Copy(hwnd, s);
        return 0;
    case WM_CUT:
        Cut(hwnd, s);
        return 0;
    case WM_PASTE:
        Paste(hwnd, s);
        return 0;
    case WM_CLEAR:
        // The check belongs here because ReplaceSelectionAndNotify does not test for read-only.
        if (!(StyleOf(hwnd) & ES_READONLY))
            ReplaceSelectionAndNotify(hwnd, s, L"", true, false);
        return 0;
    case WM_ENABLE:
    case WM_SETFONT: {
        // The default procedure runs first: ControlFont gets the font through WM_GETFONT, which
        // also ends up there, and ScrollToCaret should see the new one.
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        ScrollToCaret(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    }
    return EditMessage(hwnd, s, msg, wParam, lParam);
}

} // namespace

EditState* EditOf(HWND hwnd) {
    return states().Get(hwnd);
}

bool ReplaceSelectionAndNotify(HWND hwnd, EditState& s, std::wstring_view text, bool undoable, bool typing) {
    // Replacing alters text, selection and undo state together, so a text that turns out too wide
    // is taken back by restoring the whole model.
    EditModel before = s.model;
    size_t inserted = s.model.ReplaceSelection(text, undoable, typing);
    // With room for 3 characters and a text of 5, three go in and `cut` is true.
    bool cut = inserted < text.size();
    if (!FitsWidth(hwnd, s)) {
        s.model = before;
        MessageBeep(MB_OK);
        return false;
    }
    // Replacing "a" with "a" is no change: the parent hears nothing and only the caret is
    // refreshed.
    bool changed = s.model.Text() != before.Text();
    if (changed)
        Changed(hwnd, s);
    else
        ShowCaretNow(hwnd, s);
    // Changed may have ended with the window destroyed, so only the handle is used from here on.
    if (cut && IsWindow(hwnd))
        NotifyCommand(hwnd, EN_MAXTEXT);
    return changed;
}

void Copy(HWND hwnd, const EditState& s) {
    // OpenClipboard is tried last, so the earlier refusals never leave the clipboard open.
    // Password text is not copied.
    if ((StyleOf(hwnd) & ES_PASSWORD) || !s.model.HasSelection() || !OpenClipboard(hwnd))
        return;
    std::wstring text = s.model.SelectedText();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    // A failed allocation gives no pointer either, and the old clipboard content survives because
    // it is emptied only after the copy is ready.
    if (auto* p = static_cast<wchar_t*>(GlobalLock(block))) {
        std::copy(text.begin(), text.end(), p);
        p[text.size()] = 0;
        GlobalUnlock(block);
        EmptyClipboard();
        // On success the clipboard owns the block; it is freed here only when it was refused.
        if (!SetClipboardData(CF_UNICODETEXT, block))
            GlobalFree(block);
    } else if (block) {
        GlobalFree(block);
    }
    CloseClipboard();
}

void Cut(HWND hwnd, EditState& s) {
    if ((StyleOf(hwnd) & (ES_READONLY | ES_PASSWORD)) || !s.model.HasSelection())
        return;
    // Copying has to come first, as the replacement removes the selected text.
    Copy(hwnd, s);
    ReplaceSelectionAndNotify(hwnd, s, L"", true, false);
}

void Paste(HWND hwnd, EditState& s) {
    if ((StyleOf(hwnd) & ES_READONLY) || !OpenClipboard(hwnd))
        return;
    std::wstring text;
    HGLOBAL block = GetClipboardData(CF_UNICODETEXT);
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(block))) {
        // The block's size bounds the search, so data without a terminator is not read past its
        // end. The block stays the clipboard's and is only unlocked.
        size_t max = GlobalSize(block) / sizeof(wchar_t);
        text.assign(p, std::find(p, p + max, L'\0'));
        GlobalUnlock(block);
    }
    // Closed before the replacement notifies the parent, whose handler may want to open the
    // clipboard itself.
    CloseClipboard();
    // A single line keeps what comes before the first line break.
    text.erase(std::min(text.find_first_of(L"\r\n"), text.size()));
    if (!text.empty())
        ReplaceSelectionAndNotify(hwnd, s, text, true, false);
}

void Undo(HWND hwnd, EditState& s) {
    // The model's Undo returns false when there is nothing to undo, and then no notification is
    // sent.
    if ((StyleOf(hwnd) & ES_READONLY) || !s.model.Undo())
        return;
    Changed(hwnd, s);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return states().Route(hwnd, msg, wParam, lParam, Dispatch);
}

} // namespace user::controls
