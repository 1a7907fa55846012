// The "ComboBox" class: state and the pieces its files share.
#pragma once

#include "platform/user/controls/control_util.h"

#include <string>

namespace user::controls {

struct ComboState {
    HWND edit = nullptr;
    HWND list = nullptr;
    int selected = -1;
    int dropHeight = 0;
    bool dropped = false;
    bool focused = false;
    bool quiet = false; // the edit's text is being set by the combo box itself
};

std::wstring ItemText(const ComboState& s, int index);
// Shows the selected item in the edit (without CBN_EDITCHANGE) or the field.
void ShowSelection(HWND hwnd, ComboState& s);
LRESULT SetSelection(HWND hwnd, ComboState& s, int index);
void Drop(HWND hwnd, ComboState& s);
void CloseUp(HWND hwnd, ComboState& s, bool accept);
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH: the edit's text, or the selected item's.
LRESULT OnComboText(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam);
// The CB_ messages, most of them passed on to the list as their LB_ counterparts.
LRESULT ComboMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace user::controls
