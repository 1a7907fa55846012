// What the dialog manager keeps for each dialog window: its font and base units, the default button,
// the modal result and the control that had the focus when the dialog was last deactivated.
#pragma once

#include "platform/user/dialogs.h"

#include <vector>

namespace user::dialog {

struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE baseUnits{0, 0};
    int defId = 0; // 0: none set
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr;
};

// NULL for a window that the dialog manager did not create.
DialogState* StateOf(HWND dialog);
DialogState& AttachState(HWND dialog);
// Frees the state and the font the dialog owns.
void DropState(HWND dialog);

// Makes sure the dialog class is registered.
void EnsureDialogClass();

// The template font (DS_SETFONT) or the system font.
HFONT CreateTemplateFont(const DialogTemplate& t, bool* owned);
RECT DialogUnitsToPixels(SIZE baseUnits, short x, short y, short cx, short cy);

// The standard class name for a class ordinal of a template, or the name itself.
LPCWSTR ControlClassName(LPCWSTR className);

// The dialog's controls in tab order: its children in z-order, where a WS_EX_CONTROLPARENT child (an
// embedded dialog) stands for its own controls.
std::vector<HWND> DialogControls(HWND dialog);
// The next (or previous) visible, enabled WS_TABSTOP control after `from` (NULL: from the start),
// wrapping around; NULL when there is none.
HWND NextTabStop(HWND dialog, HWND from, bool previous);

// Sets the focus to a control; an edit-like control (DLGC_HASSETSEL) gets all its text selected.
void FocusControl(HWND dialog, HWND control, bool selectText);
// The default push button's identifier: DM_SETDEFID's, else IDOK.
int DefaultButtonId(HWND dialog);
// Makes `focus` the temporary default when it is a push button, else the dialog's default.
void UpdateDefaultButton(HWND dialog, HWND focus);

} // namespace user::dialog
