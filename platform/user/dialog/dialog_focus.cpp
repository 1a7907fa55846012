// Focus moves inside a dialog and the default push button that follows them: while a push button
// has the focus it is the one Enter presses and it wears the default border; otherwise the dialog's
// default button (DM_SETDEFID, or the template's BS_DEFPUSHBUTTON, or IDOK) does.
#include "platform/user/controls.h"
#include "platform/user/dialog/dialog_state.h"
#include "platform/user/user.h"

namespace user::dialog {
namespace {

UINT CodeOf(HWND control) {
    return control ? UINT(SendMessageW(control, WM_GETDLGCODE, 0, 0)) : 0;
}

bool IsPushButton(UINT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void SetButtonLook(HWND button, UINT code, bool asDefault) {
    bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (isDefault != asDefault)
        SendMessageW(button, BM_SETSTYLE, asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// By the control's own style: a dialog that is not shown yet (in WM_INITDIALOG) still has a tab order.
bool Usable(HWND hwnd) {
    DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

void Collect(HWND parent, std::vector<HWND>* out) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            if (Usable(child))
                Collect(child, out);
            continue;
        }
        out->push_back(child);
    }
}

} // namespace

std::vector<HWND> DialogControls(HWND dialog) {
    std::vector<HWND> controls;
    Collect(dialog, &controls);
    return controls;
}

HWND NextTabStop(HWND dialog, HWND from, bool previous) {
    std::vector<HWND> controls = DialogControls(dialog);
    size_t n = controls.size(), origin = previous ? 0 : n - 1;
    for (size_t i = 0; i < n; ++i)
        if (controls[i] == from)
            origin = i;
    for (size_t k = 1; k <= n; ++k) {
        HWND c = controls[previous ? (origin + n - k) % n : (origin + k) % n];
        if (Usable(c) && (GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP))
            return c;
    }
    return nullptr;
}

int DefaultButtonId(HWND dialog) {
    DialogState* state = StateOf(dialog);
    return state && state->defId ? state->defId : IDOK;
}

void UpdateDefaultButton(HWND dialog, HWND focus) {
    bool focusIsButton = focus && IsChild(dialog, focus) && IsPushButton(CodeOf(focus));
    HWND wearer = focusIsButton ? focus : GetDlgItem(dialog, DefaultButtonId(dialog));
    for (HWND child : DialogControls(dialog)) {
        UINT code = CodeOf(child);
        if (IsPushButton(code))
            SetButtonLook(child, code, child == wearer);
    }
}

void FocusControl(HWND dialog, HWND control, bool selectText) {
    if (!control)
        return;
    if (selectText && (CodeOf(control) & DLGC_HASSETSEL))
        SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    UpdateDefaultButton(dialog, control);
}

} // namespace user::dialog
