// Keyboard and mouse of the single-line edit: arrows, Home and End (with Shift to select, Ctrl by
// word), Delete and Backspace, typed characters with the limit, ES_NUMBER and case styles, the
// control characters of cut, copy, paste, select-all and undo, and selection by dragging and by
// double-clicking a word.
#include "platform/user/controls/edit.h"
#include "platform/user/controls/text.h"

#include <cwctype>

namespace user::controls {
namespace {

// With Shift down the anchor stays and the selection grows or shrinks; otherwise it collapses at
// the new position.
void MoveCaret(HWND hwnd, EditState& s, size_t pos) {
    s.model.MoveTo(pos, KeyIsDown(VK_SHIFT));
    ScrollToCaret(hwnd, s);
    ShowCaretNow(hwnd, s);
}

bool ReadOnly(HWND hwnd) {
    return (StyleOf(hwnd) & ES_READONLY) != 0;
}

void DeleteForward(HWND hwnd, EditState& s) {
    if (ReadOnly(hwnd))
        return;
    if (!s.model.HasSelection()) {
        if (s.model.Caret() >= s.model.Text().size())
            return;
        // Selecting the next character lets one replacement path serve both cases: in "abc" with
        // the caret at 1, "b" is selected and removed, leaving "ac".
        s.model.MoveTo(s.model.Caret() + 1, true);
    }
    ReplaceSelectionAndNotify(hwnd, s, L"", true, false);
}

void DeleteBackward(HWND hwnd, EditState& s) {
    if (ReadOnly(hwnd)) {
        MessageBeep(MB_OK);
        return;
    }
    if (!s.model.HasSelection()) {
        if (s.model.Caret() == 0)
            return;
        size_t caret = s.model.Caret();
        // The anchor goes before the character and the caret returns to its old place, so the undo
        // snapshot holds the caret where the user had it. In "abc" with the caret at 2, "b" goes
        // and the caret ends at 1.
        s.model.MoveTo(caret - 1, false);
        s.model.MoveTo(caret, true);
    }
    ReplaceSelectionAndNotify(hwnd, s, L"", true, false);
}

wchar_t ApplyCase(DWORD style, wchar_t ch) {
    if (style & ES_UPPERCASE)
        return wchar_t(std::towupper(wint_t(ch)));
    if (style & ES_LOWERCASE)
        return wchar_t(std::towlower(wint_t(ch)));
    return ch;
}

void TypeCharacter(HWND hwnd, EditState& s, wchar_t ch) {
    DWORD style = StyleOf(hwnd);
    // ES_NUMBER and the case styles are applied to typed characters here; pasted text does not
    // come this way.
    if ((style & ES_READONLY) || ((style & ES_NUMBER) && !std::iswdigit(wint_t(ch)))) {
        MessageBeep(MB_OK);
        return;
    }
    // Room counts the selection as free, so typing over selected text works even in a full edit.
    if (s.model.Room() == 0) {
        MessageBeep(MB_OK);
        NotifyCommand(hwnd, EN_MAXTEXT);
        return;
    }
    wchar_t typed = ApplyCase(style, ch);
    // The last argument marks this as typing, which lets consecutive characters share one undo
    // step.
    ReplaceSelectionAndNotify(hwnd, s, std::wstring_view(&typed, 1), true, true);
}

size_t StepLeft(const EditState& s, bool byWord) {
    size_t caret = s.model.Caret();
    return byWord ? s.model.WordLeft(caret) : (caret ? caret - 1 : 0);
}

size_t StepRight(const EditState& s, bool byWord) {
    size_t caret = s.model.Caret();
    // At the end this gives a position past the text, which MoveTo clamps.
    return byWord ? s.model.WordRight(caret) : caret + 1;
}

size_t PointToChar(HWND hwnd, const EditState& s, LPARAM lParam) {
    ControlDC dc(hwnd);
    return CharFromX(hwnd, dc.dc(), s, PointFromLParam(lParam).x);
}

LRESULT OnButtonDown(HWND hwnd, EditState& s, LPARAM lParam, bool doubleClick) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // Taking the focus notifies the parent, which may destroy the edit. `s` is valid only while
    // its table entry exists, so both are checked before it is used.
    if (!IsWindow(hwnd) || !EditOf(hwnd))
        return 0;
    size_t pos = PointToChar(hwnd, s, lParam);
    if (doubleClick) {
        // A double click selects the word without capturing the mouse, so moving on does not
        // extend it.
        auto [start, end] = s.model.WordAt(pos);
        s.model.SetSelection(long(start), long(end));
    } else {
        s.model.MoveTo(pos, KeyIsDown(VK_SHIFT));
        // The capture keeps mouse moves coming when a drag leaves the window.
        SetCapture(hwnd);
        s.tracking = true;
    }
    ScrollToCaret(hwnd, s);
    ShowCaretNow(hwnd, s);
    return 0;
}

} // namespace

LRESULT OnEditKeyDown(HWND hwnd, EditState& s, WPARAM vk) {
    bool ctrl = KeyIsDown(VK_CONTROL), shift = KeyIsDown(VK_SHIFT);
    switch (vk) {
    case VK_LEFT:
        MoveCaret(hwnd, s, StepLeft(s, ctrl));
        break;
    case VK_RIGHT:
        MoveCaret(hwnd, s, StepRight(s, ctrl));
        break;
    case VK_HOME:
        MoveCaret(hwnd, s, 0);
        break;
    case VK_END:
        MoveCaret(hwnd, s, s.model.Text().size());
        break;
    case VK_DELETE:
        if (shift)
            Cut(hwnd, s);
        else
            DeleteForward(hwnd, s);
        break;
    case VK_INSERT:
        if (shift)
            Paste(hwnd, s);
        else if (ctrl)
            Copy(hwnd, s);
        break;
    }
    return 0;
}

LRESULT OnEditChar(HWND hwnd, EditState& s, wchar_t ch) {
    switch (ch) {
    // Ctrl with a letter arrives as the letter's number in the alphabet, so C is 3 and Z is 26, or
    // 0x1A.
    case 0x01: // Ctrl+A
        s.model.SetSelection(0, -1);
        ScrollToCaret(hwnd, s);
        ShowCaretNow(hwnd, s);
        return 0;
    case 0x03: // Ctrl+C
        Copy(hwnd, s);
        return 0;
    case 0x16: // Ctrl+V
        Paste(hwnd, s);
        return 0;
    case 0x18: // Ctrl+X
        Cut(hwnd, s);
        return 0;
    case 0x1A: // Ctrl+Z
        Undo(hwnd, s);
        return 0;
    case L'\b':
        DeleteBackward(hwnd, s);
        return 0;
    }
    // Other control characters, such as Tab and Enter, are swallowed without a beep.
    if (ch < 0x20 || ch == 0x7F)
        return 0;
    TypeCharacter(hwnd, s, ch);
    return 0;
}

LRESULT OnEditMouse(HWND hwnd, EditState& s, UINT msg, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(hwnd, s, lParam, msg == WM_LBUTTONDBLCLK);
    case WM_MOUSEMOVE:
        if (s.tracking) {
            s.model.MoveTo(PointToChar(hwnd, s, lParam), true);
            ScrollToCaret(hwnd, s);
            ShowCaretNow(hwnd, s);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s.tracking) {
            // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED back to this function.
            s.tracking = false;
            ReleaseCapture();
        }
        return 0;
    // Losing the capture to another window ends the drag and keeps what is selected so far.
    case WM_CAPTURECHANGED:
        s.tracking = false;
        return 0;
    }
    return 0;
}

} // namespace user::controls
