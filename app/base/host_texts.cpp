/*
 * Looks up the host's texts by key and shows them in message boxes. A key without a text, or with
 * an empty one, comes back as the key itself, so TellUser still has something to show.
 */
#include "app/base/host_texts.h"

#include "hostlib/common/lcc.h"

namespace host {

const wchar_t kHostTextSection[] = L"DODHost";

CString HostText(const wchar_t* key) {
    wchar_t text[LCC_TEXT_CHARS] = {};
    if (LCC_LoadStringFromFile(text, kHostTextSection, key, LCC_TEXT_CHARS) <= 0)
        return CString(key);
    return CString(text);
}

int TellUser(HWND owner, const wchar_t* key, UINT style, const wchar_t* argument) {
    CString message;
    message.Format(HostText(key), argument);
    return LCC_LCAfxMessageBox(message, style, 0, owner);
}

} // namespace host
