// Image files dropped on the stamps dialog: the first that opens starts Add Image with that file in
// the image stamp editor. The dialog is the module's, which knows nothing of drops; the host takes
// them for it from outside, as the dialog's owner: at the dialog's first idle moment (WM_ENTERIDLE)
// it lets the dialog accept files and watches its messages, and when the editor the drop started
// goes idle it types the file's name into the editor's file field.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Called with every WM_ENTERIDLE the main window gets; `dialog` is the modal dialog that idles.
void NoteModalDialogIdle(HWND dialog);

} // namespace host
