// The dialog manager's creation step, shared by CreateDialog* and the modal DialogBox*.
#pragma once

#include "platform/user/dialogs.h"

namespace user::dialog {

// Creates the dialog and its controls and sends WM_INITDIALOG. `showNow` shows a WS_VISIBLE template
// at once; the modal loop shows it itself. NULL when the window or a control cannot be created.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                        bool showNow);

} // namespace user::dialog
