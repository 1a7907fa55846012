// Clocks, time conversions and locale-dependent date and time texts.
#pragma once

#include "platform/kernel/text/lstring.h"
#include "platform/kernel/wintypes.h"

#include <string>

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
// Milliseconds since an arbitrary start (the monotonic clock); the 32-bit form wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
// Fails with ERROR_INVALID_PARAMETER for a field out of range (the day of the week is ignored).
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);

#define DATE_SHORTDATE 0x00000001
#define DATE_LONGDATE 0x00000002
#define TIME_NOMINUTESORSECONDS 0x00000001
#define TIME_NOSECONDS 0x00000002
#define TIME_NOTIMEMARKER 0x00000004
#define TIME_FORCE24HOURFORMAT 0x00000008
#define LOCALE_NOUSEROVERRIDE 0x80000000u

// Picture formats as on the platform (d dd ddd dddd M MM MMM MMMM y yy yyyy; h hh H HH m mm s ss t tt;
// text in single quotes is literal). Without a format the user's locale decides, taken from LC_ALL,
// LC_TIME or LANG through the C library's locale data. A NULL time means now. Returns the characters
// written including the terminator, or with size 0 the size needed; 0 with the last error on failure.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR buffer, int size);
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer, int size);
#define GetDateFormat GetDateFormatW
#define GetTimeFormat GetTimeFormatW

namespace kernel {
// The pictures the user's locale gives, for tests and for callers that build their own texts.
std::wstring LocaleShortDatePicture();
std::wstring LocaleLongDatePicture();
std::wstring LocaleTimePicture();
} // namespace kernel
