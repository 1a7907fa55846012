// Path text helpers working in place on the callers' fixed path buffers.
#include "hostlib/common/lcc.h"

#include <cwchar>

namespace {

bool isSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

// Index where the extension's dot is, or length when the last path element has none.
size_t extensionStart(LPCWSTR path, size_t length) {
    size_t nameStart = length;
    while (nameStart > 0 && !isSeparator(path[nameStart - 1]))
        --nameStart;
    for (size_t i = length; i > nameStart + 1; --i)
        if (path[i - 1] == L'.')
            return i - 1;
    return length;
}

} // namespace

BOOL LCC_ReplaceFileExt(LPWSTR path, LPCWSTR ext) {
    if (!path || !ext)
        return FALSE;
    const size_t length = wcsnlen(path, LCC_TEXT_CHARS);
    if (length == size_t(LCC_TEXT_CHARS))
        return FALSE; // not a text of the buffer's size: nothing in it can be trusted
    if (*ext == L'.')
        ++ext;
    const size_t extLength = wcsnlen(ext, LCC_TEXT_CHARS);
    const size_t stem = extensionStart(path, length);
    const size_t dotLength = extLength > 0 ? 1 : 0;
    if (stem + dotLength + extLength >= size_t(LCC_TEXT_CHARS))
        return FALSE;
    if (dotLength)
        path[stem] = L'.';
    wmemcpy(path + stem + dotLength, ext, extLength);
    path[stem + dotLength + extLength] = L'\0';
    return TRUE;
}
