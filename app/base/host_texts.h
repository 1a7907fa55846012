// The host's own texts, by key, from section "DODHost" of the host text file.
#pragma once

#include "platform/afx/core/cstring.h"

namespace host {

extern const wchar_t kHostTextSection[];

// The text under key; the key itself when the text file lacks it, so that a missing text shows as
// what it is instead of an empty box.
CString HostText(const wchar_t* key);
// Shows the text under key in the host's message box, owned by `owner`, with `style`'s icon and
// buttons; the text may take one string argument (%s), given as `argument`.
int TellUser(HWND owner, const wchar_t* key, UINT style, const wchar_t* argument = L"");

} // namespace host
