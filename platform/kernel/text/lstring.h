// The platform's string functions: lstr*, case mapping and comparisons. Comparisons follow the
// platform's alphabetical order (letters compare by their folded form first, and a lower-case letter
// sorts before its capital only when the strings are otherwise equal), not the order of code points.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cwchar>
#include <cwctype>

int lstrlenW(LPCWSTR text);
LPWSTR lstrcpyW(LPWSTR dest, LPCWSTR source);
// Copies at most maxLength-1 characters and always terminates (maxLength 0 writes nothing).
LPWSTR lstrcpynW(LPWSTR dest, LPCWSTR source, int maxLength);
LPWSTR lstrcatW(LPWSTR dest, LPCWSTR source);
int lstrcmpW(LPCWSTR a, LPCWSTR b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);

#define lstrlen lstrlenW
#define lstrcpy lstrcpyW
#define lstrcpyn lstrcpynW
#define lstrcat lstrcatW
#define lstrcmp lstrcmpW
#define lstrcmpi lstrcmpiW

// A single character when the argument's high word is zero, otherwise the string converted in place.
LPWSTR CharUpperW(LPWSTR text);
LPWSTR CharLowerW(LPWSTR text);
DWORD CharUpperBuffW(LPWSTR text, DWORD length);
DWORD CharLowerBuffW(LPWSTR text, DWORD length);
#define CharUpper CharUpperW
#define CharLower CharLowerW

typedef DWORD LCID;
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_INVARIANT 0x007f
#define NORM_IGNORECASE 0x00000001
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// Lengths of -1 mean terminated strings. Returns 0 with ERROR_INVALID_PARAMETER on NULL input.
int CompareStringW(LCID locale, DWORD flags, LPCWSTR a, int lengthA, LPCWSTR b, int lengthB);
#define CompareString CompareStringW

// Ordinal comparisons of the C runtime, case folded to lower case.
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);
wchar_t* _wcsupr(wchar_t* text);
wchar_t* _wcslwr(wchar_t* text);
