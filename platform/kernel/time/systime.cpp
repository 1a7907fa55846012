/*
 * Reads the system clocks and converts between FILETIME tick counts and SYSTEMTIME calendar
 * fields. Wall-clock readings come from CLOCK_REALTIME, while the tick and performance counters
 * use CLOCK_MONOTONIC and so don't jump when the clock is set. Conversions join the two FILETIME
 * halves with Ticks, do signed 64-bit arithmetic and split the result with FromTicks. Calendar
 * fields are built by FromTm; the reverse direction validates them and counts days itself, so no
 * time zone enters. The file keeps no state of its own.
 */
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/filetimes.h"
#include "platform/kernel/time/timeapi.h"

#include <ctime>

namespace {

// A tick is 100 nanoseconds, the FILETIME unit.
constexpr int64_t kTicksPerSecond = 10000000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls at the year's end. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years, which keeps yoe
    // within 0 to 399.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1 to 12, because it indexes the table directly.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

SYSTEMTIME FromTm(const std::tm& tm, long nanoseconds) {
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    // Division truncates, so 999999999 ns gives 999 and never 1000.
    st.wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
    return st;
}

int64_t Ticks(const FILETIME& ft) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // A set top bit makes the result negative.
    return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

FILETIME FromTicks(int64_t ticks) {
    uint64_t bits = static_cast<uint64_t>(ticks);
    return FILETIME{static_cast<DWORD>(bits), static_cast<DWORD>(bits >> 32)};
}

// The local offset from UTC at the given moment, daylight saving included.
long LocalOffsetSeconds(time_t when) {
    std::tm local;
    // If the C library can't break the time down, the offset is 0 and the caller's time passes
    // through unshifted.
    return localtime_r(&when, &local) ? local.tm_gmtoff : 0;
}

} // namespace

void GetSystemTime(LPSYSTEMTIME time) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm;
    gmtime_r(&now.tv_sec, &tm);
    *time = FromTm(tm, now.tv_nsec);
}

void GetLocalTime(LPSYSTEMTIME time) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm;
    localtime_r(&now.tv_sec, &tm);
    *time = FromTm(tm, now.tv_nsec);
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    *time = kernel::FileTimeFromTimespec(now);
}

ULONGLONG GetTickCount64() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000 + static_cast<ULONGLONG>(now.tv_nsec) / 1000000;
}

DWORD GetTickCount() {
    // Keeps the low 32 bits; unsigned subtraction of two readings still gives the right interval
    // across one wrap.
    return static_cast<DWORD>(GetTickCount64());
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    count->QuadPart = static_cast<LONGLONG>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    // Must match the nanosecond unit of QueryPerformanceCounter, as callers divide one by the
    // other.
    frequency->QuadPart = 1000000000;
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local) {
    if (!utc || !local)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    time_t when = kernel::TimespecFromFileTime(*utc).tv_sec;
    *local = FromTicks(Ticks(*utc) + LocalOffsetSeconds(when) * kTicksPerSecond);
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc) {
    if (!local || !utc)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    time_t when = kernel::TimespecFromFileTime(*local).tv_sec;
    *utc = FromTicks(Ticks(*local) - LocalOffsetSeconds(when) * kTicksPerSecond);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
    if (!fileTime || !systemTime || Ticks(*fileTime) < 0)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    timespec ts = kernel::TimespecFromFileTime(*fileTime);
    std::tm tm;
    // The same last year that SystemTimeToFileTime accepts.
    if (!gmtime_r(&ts.tv_sec, &tm) || tm.tm_year + 1900 > 30827)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    *systemTime = FromTm(tm, ts.tv_nsec);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime) {
    if (!st || !fileTime)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    // The month test must precede DaysInMonth, which would otherwise read outside its table. The
    // fields are unsigned, so those starting at 0 need only an upper bound.
    bool valid = st->wYear >= 1601 && st->wYear <= 30827 && st->wMonth >= 1 && st->wMonth <= 12 &&
                 st->wDay >= 1 && st->wDay <= DaysInMonth(st->wYear, st->wMonth) && st->wHour < 24 &&
                 st->wMinute < 60 && st->wSecond < 60 && st->wMilliseconds < 1000;
    if (!valid)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    int64_t days = DaysFromCivil(st->wYear, st->wMonth, st->wDay);
    int64_t seconds = days * 86400 + st->wHour * 3600 + st->wMinute * 60 + st->wSecond;
    // One millisecond is 10000 ticks, so a time ending in 1.5 seconds adds 15000000 ticks to its
    // whole minute.
    int64_t ticks =
        (seconds + kernel::kSecondsFrom1601To1970) * kTicksPerSecond + st->wMilliseconds * 10000LL;
    *fileTime = FromTicks(ticks);
    return TRUE;
}
