// The host's help viewer: one top-level window that shows the help text for the context a dialog or
// the host asks for. Texts come from section "DODHostHelp" of the host text file, keyed by the
// context in hexadecimal ("0x203EA"); a context without a text shows the "Missing" text. The two
// characters \n in a text start a new line.
#pragma once

#include "platform/afx/core/cstring.h"

namespace host {

extern const wchar_t kHelpWindowClass[];
// The help context of the host's own main window.
inline constexpr DWORD kHostHelpContext = 0x20000;

// The text shown for a context, its line breaks made.
CString HelpTextFor(DWORD_PTR context);
// Shows the context's text, opening the window or bringing it forward; the window, or NULL.
HWND ShowHelp(DWORD_PTR context);
// The open help window and the context it shows; NULL and 0 when none is open.
HWND HelpWindow();
DWORD_PTR HelpWindowContext();

} // namespace host
