// The C runtime's bounded string functions and number conversions, with the safe runtime's rules:
// a copy that does not fit leaves an empty destination and returns ERANGE (or STRUNCATE and a cut
// copy when the count is _TRUNCATE); a NULL or zero-sized destination returns EINVAL.
#pragma once

#include "platform/kernel/text/format.h"
#include "platform/kernel/wintypes.h"

#include <cerrno>
#include <cstddef>
#include <cwchar>

typedef int errno_t;
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

errno_t wcscpy_s(wchar_t* dest, size_t size, const wchar_t* source);
errno_t wcsncpy_s(wchar_t* dest, size_t size, const wchar_t* source, size_t count);
errno_t wcscat_s(wchar_t* dest, size_t size, const wchar_t* source);
errno_t wcsncat_s(wchar_t* dest, size_t size, const wchar_t* source, size_t count);

template <size_t N> errno_t wcscpy_s(wchar_t (&dest)[N], const wchar_t* source) {
    return wcscpy_s(dest, N, source);
}
template <size_t N> errno_t wcsncpy_s(wchar_t (&dest)[N], const wchar_t* source, size_t count) {
    return wcsncpy_s(dest, N, source, count);
}
template <size_t N> errno_t wcscat_s(wchar_t (&dest)[N], const wchar_t* source) {
    return wcscat_s(dest, N, source);
}

// Leading white space, an optional sign, then decimal digits; overflow saturates at the type's limits.
// LONG is 32 bits, so _wtol saturates like _wtoi.
int _wtoi(const wchar_t* text);
LONG _wtol(const wchar_t* text);
long long _wtoi64(const wchar_t* text);
double _wtof(const wchar_t* text);
#define _ttoi _wtoi
#define _ttol _wtol

// Radix 2 to 36; a negative value is written with '-' only in radix 10 (as the runtime does).
errno_t _itow_s(int value, wchar_t* dest, size_t size, int radix);
errno_t _ltow_s(LONG value, wchar_t* dest, size_t size, int radix);
errno_t _ultow_s(ULONG value, wchar_t* dest, size_t size, int radix);
errno_t _i64tow_s(long long value, wchar_t* dest, size_t size, int radix);
template <size_t N> errno_t _itow_s(int value, wchar_t (&dest)[N], int radix) {
    return _itow_s(value, dest, N, radix);
}
template <size_t N> errno_t _ltow_s(LONG value, wchar_t (&dest)[N], int radix) {
    return _ltow_s(value, dest, N, radix);
}
