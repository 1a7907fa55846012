/*
 * Copies, measures, case-maps and compares terminated wide strings, with character folding
 * delegated to the casemap functions. The lstrcmp pair and CompareStringW share one alphabetical
 * comparison and differ in how they treat null and report the result, while the _wcsicmp pair does
 * its own single pass over folded characters. The upper- and lower-case functions work in place on
 * the caller's buffer. No state is kept between calls apart from the last error that
 * CompareStringW sets.
 */
#include "platform/kernel/text/lstring.h"

#include "platform/kernel/text/casemap.h"

#include <algorithm>
#include <string_view>

namespace {

// Alphabetical comparison: folded characters first; then, for strings equal when folded, the first
// case difference decides with lower case first.
int CompareAlphabetical(std::wstring_view a, std::wstring_view b, bool ignoreCase) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        wchar_t fa = kernel::ToLowerChar(a[i]);
        wchar_t fb = kernel::ToLowerChar(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    // Reached when the shorter string is a folded prefix of the other, so length outranks case:
    // "AB" sorts before "abc".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    if (ignoreCase)
        return 0;
    // Both strings now have equal length and equal folded characters, so a difference here is one
    // of case alone: "ab" against "aB" gives -1 at index 1.
    for (size_t i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return kernel::IsLowerChar(a[i]) ? -1 : 1;
    }
    return 0;
}

// A non-negative length is taken literally, so the view may hold embedded terminators; a negative
// one requires a terminated string.
std::wstring_view ViewOf(LPCWSTR text, int length) {
    if (length < 0)
        return std::wstring_view(text);
    return std::wstring_view(text, static_cast<size_t>(length));
}

} // namespace

int lstrlenW(LPCWSTR text) {
    return text ? static_cast<int>(std::wcslen(text)) : 0;
}

LPWSTR lstrcpyW(LPWSTR dest, LPCWSTR source) {
    if (!dest || !source)
        return nullptr;
    return std::wcscpy(dest, source);
}

LPWSTR lstrcpynW(LPWSTR dest, LPCWSTR source, int maxLength) {
    if (!dest || !source)
        return nullptr;
    // With no room even for a terminator, dest is returned untouched and may be unterminated.
    if (maxLength <= 0)
        return dest;
    // One place is held back for the terminator: maxLength 4 with "hello" stores "hel" and puts
    // the terminator at index 3.
    int i = 0;
    for (; i < maxLength - 1 && source[i]; ++i)
        dest[i] = source[i];
    dest[i] = L'\0';
    return dest;
}

LPWSTR lstrcatW(LPWSTR dest, LPCWSTR source) {
    if (!dest || !source)
        return nullptr;
    return std::wcscat(dest, source);
}

// A NULL string sorts before every other string, as on the platform.
int lstrcmpW(LPCWSTR a, LPCWSTR b) {
    // Gives -1 when only a is null, 1 when only b is, and 0 when both are.
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return CompareAlphabetical(a, b, false);
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return CompareAlphabetical(a, b, true);
}

int CompareStringW(LCID, DWORD flags, LPCWSTR a, int lengthA, LPCWSTR b, int lengthB) {
    if (!a || !b) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int result = CompareAlphabetical(ViewOf(a, lengthA), ViewOf(b, lengthB), (flags & NORM_IGNORECASE) != 0);
    // Shifts the sign to 1, 2 or 3, which leaves 0 free to mean failure.
    return result < 0 ? CSTR_LESS_THAN : result == 0 ? CSTR_EQUAL : CSTR_GREATER_THAN;
}

// A small value in the pointer is a character code, not an address, and must not be dereferenced;
// the converted code is returned in the pointer the same way.
LPWSTR CharUpperW(LPWSTR text) {
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPWSTR>(
            static_cast<ULONG_PTR>(kernel::ToUpperChar(static_cast<wchar_t>(LOWORD(text)))));
    return _wcsupr(text);
}

LPWSTR CharLowerW(LPWSTR text) {
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPWSTR>(
            static_cast<ULONG_PTR>(kernel::ToLowerChar(static_cast<wchar_t>(LOWORD(text)))));
    return _wcslwr(text);
}

// Converts exactly length characters and does not stop at a terminator, so the whole range must be
// writable. A null text returns 0.
DWORD CharUpperBuffW(LPWSTR text, DWORD length) {
    for (DWORD i = 0; text && i < length; ++i)
        text[i] = static_cast<wchar_t>(kernel::ToUpperChar(text[i]));
    return text ? length : 0;
}

DWORD CharLowerBuffW(LPWSTR text, DWORD length) {
    for (DWORD i = 0; text && i < length; ++i)
        text[i] = static_cast<wchar_t>(kernel::ToLowerChar(text[i]));
    return text ? length : 0;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
    return _wcsnicmp(a, b, static_cast<size_t>(-1));
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        wchar_t fa = kernel::ToLowerChar(a[i]);
        wchar_t fb = kernel::ToLowerChar(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        // Equal folded characters that are both zero mean both strings ended together. If one ends
        // first, its zero already differed above, so neither string is read past its end.
        if (fa == 0)
            return 0;
    }
    return 0;
}

wchar_t* _wcsupr(wchar_t* text) {
    for (wchar_t* p = text; p && *p; ++p)
        *p = static_cast<wchar_t>(kernel::ToUpperChar(*p));
    return text;
}

wchar_t* _wcslwr(wchar_t* text) {
    for (wchar_t* p = text; p && *p; ++p)
        *p = static_cast<wchar_t>(kernel::ToLowerChar(*p));
    return text;
}
