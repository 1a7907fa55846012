// The "Edit" class, single line: its state and the pieces its files share.
#pragma once

#include "platform/user/controls/control_util.h"
#include "platform/user/controls/edit_model.h"

#include <string_view>

namespace user::controls {

inline constexpr UINT_PTR kCaretTimer = 1;
inline constexpr UINT kCaretBlinkMs = 530;

struct EditState {
    EditModel model;
    int scroll = 0; // pixels of text hidden left of the text area
    bool focused = false;
    bool caretOn = false;
    bool tracking = false; // the mouse is selecting and holds the capture
    bool modified = false;
    wchar_t passwordChar = L'*';
};

EditState* EditOf(HWND hwnd);

// View (edit_view.cpp). Positions are client x of character boundaries.
std::wstring DisplayText(HWND hwnd, const EditState& s);
RECT TextArea(HWND hwnd);
int TextTop(HWND hwnd, HDC dc);
int XOfChar(HWND hwnd, HDC dc, const EditState& s, size_t pos);
size_t CharFromX(HWND hwnd, HDC dc, const EditState& s, int x);
// Scrolls so the caret is visible (ES_AUTOHSCROLL), a third of the width at a time.
void ScrollToCaret(HWND hwnd, EditState& s);
// Shows the caret at once and restarts its blinking; repaints.
void ShowCaretNow(HWND hwnd, EditState& s);
void PaintEdit(HWND hwnd, HDC dc, const EditState& s);

// Changes (edit.cpp). Replaces the selection and sends EN_UPDATE and EN_CHANGE; refuses or cuts what
// the limit (EN_MAXTEXT) or, without ES_AUTOHSCROLL, the width does not take. Returns false when
// nothing changed.
bool ReplaceSelectionAndNotify(HWND hwnd, EditState& s, std::wstring_view text, bool undoable, bool typing);
void Copy(HWND hwnd, const EditState& s);
void Paste(HWND hwnd, EditState& s);
void Cut(HWND hwnd, EditState& s);
void Undo(HWND hwnd, EditState& s);

// Input (edit_input.cpp).
LRESULT OnEditKeyDown(HWND hwnd, EditState& s, WPARAM vk);
LRESULT OnEditChar(HWND hwnd, EditState& s, wchar_t ch);
LRESULT OnEditMouse(HWND hwnd, EditState& s, UINT msg, LPARAM lParam);

} // namespace user::controls
