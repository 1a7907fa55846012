/*
 * Exercises the Win32-style time functions: conversion between calendar fields and 100-nanosecond
 * ticks, local time, date and time pictures, and the running clocks. Calendar times are built by
 * one helper and ticks are flattened to 64 bits by another, so that expectations can be plain
 * numbers. The formatting helpers turn a failed call into a marker string, which makes a failure
 * show up as a text mismatch. The time zone test changes process-wide state and puts it back
 * before it ends.
 */
#include "platform/kernel/time/timeapi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// SYSTEMTIME stores the day of the week between month and day. This helper takes it last, so most
// callers can leave it at 0; only a test that depends on it needs to pass it.
SYSTEMTIME Make(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0, WORD dow = 0) {
    return SYSTEMTIME{y, mo, dow, d, h, mi, s, ms};
}

// FILETIME is two 32-bit halves; the high half is widened before the shift, since shifting a
// 32-bit value by 32 is undefined.
ULONGLONG Ticks(const FILETIME& ft) {
    return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

TEST(FileTimes, KnownInstantsAndRoundTrip) {
    struct Case {
        SYSTEMTIME time;
        ULONGLONG ticks;
    } cases[] = {
        {Make(1601, 1, 1), 0},
        {Make(1970, 1, 1), 116444736000000000ULL},
        {Make(2000, 2, 29, 12, 30, 15, 250), 125963010152500000ULL},
    };
    // The ticks count from 1 January 1601, hence 0 for the first case. 1970 lies 134774 days
    // later: 134774 * 86400 seconds * 10000000 = 116444736000000000.
    for (const Case& c : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.time, &ft)) << c.time.wYear;
        EXPECT_EQ(Ticks(ft), c.ticks) << c.time.wYear;
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.time.wYear);
        EXPECT_EQ(back.wMonth, c.time.wMonth);
        EXPECT_EQ(back.wDay, c.time.wDay);
        EXPECT_EQ(back.wHour, c.time.wHour);
        EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
    }
    SYSTEMTIME back;
    FILETIME ft;
    SystemTimeToFileTime(&cases[1].time, &ft);
    FileTimeToSystemTime(&ft, &back);
    // The input left the day of the week at 0, so a 4 here can only have been computed from the
    // date.
    EXPECT_EQ(back.wDayOfWeek, 4) << "1 January 1970 was a Thursday";
}

TEST(FileTimes, InvalidFieldsAreRefused) {
    // Each entry breaks one rule: 29 February outside a leap year, a year before the 1601 epoch,
    // month 13, 31 April, and hour 24.
    const SYSTEMTIME bad[] = {Make(2001, 2, 29), Make(1600, 12, 31), Make(2020, 13, 1), Make(2020, 4, 31),
                              Make(2020, 1, 1, 24)};
    for (const SYSTEMTIME& t : bad) {
        FILETIME ft;
        EXPECT_FALSE(SystemTimeToFileTime(&t, &ft)) << t.wYear << "-" << t.wMonth << "-" << t.wDay;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

TEST(FileTimes, LocalTimeFollowsTheTimeZone) {
    const char* saved = std::getenv("TZ");
    std::string previous = saved ? saved : "";
    // In the POSIX notation the offset is what must be added to local time to get UTC, so the
    // minus sign means east. tzset makes the C library pick up the changed variable.
    setenv("TZ", "XST-2", 1); // two hours east of UTC, no daylight saving
    tzset();
    SYSTEMTIME noon = Make(2013, 7, 31, 12);
    FILETIME utc, local;
    SystemTimeToFileTime(&noon, &utc);
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    EXPECT_EQ(Ticks(local) - Ticks(utc), 2ULL * 3600 * 10000000);
    FILETIME again;
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &again));
    EXPECT_EQ(Ticks(again), Ticks(utc));
    // An unset TZ and an empty one mean different things, so the variable is removed again if it
    // was not there before. Later tests in this process would otherwise run in the test zone.
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

std::wstring Date(const SYSTEMTIME& t, const wchar_t* picture) {
    wchar_t out[64];
    int n = GetDateFormatW(LOCALE_USER_DEFAULT, 0, &t, picture, out, 64);
    return n ? std::wstring(out) : L"<failed>";
}

std::wstring Time(const SYSTEMTIME& t, DWORD flags, const wchar_t* picture) {
    wchar_t out[64];
    int n = GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &t, picture, out, 64);
    return n ? std::wstring(out) : L"<failed>";
}

TEST(DateTimeText, Pictures) {
    SYSTEMTIME t = Make(2013, 3, 7, 15, 4, 9, 0, 4);
    EXPECT_EQ(Date(t, L"M/d/yyyy"), L"3/7/2013");
    EXPECT_EQ(Date(t, L"dd.MM.yy"), L"07.03.13");
    // Text between single quotes is copied as it stands, so the d in 'day' is not taken for a day
    // field.
    EXPECT_EQ(Date(t, L"'day' d 'of' M"), L"day 7 of 3");
    // A doubled quote outside quoted text stands for one literal apostrophe.
    EXPECT_EQ(Date(t, L"yyyy''MM"), L"2013'03");
    EXPECT_EQ(Time(t, 0, L"hh:mm:ss"), L"03:04:09");
    EXPECT_EQ(Time(t, 0, L"H:mm"), L"15:04");
    EXPECT_EQ(Time(t, TIME_NOSECONDS, L"HH:mm:ss"), L"15:04") << "the seconds and their separator go";
    EXPECT_EQ(Time(t, TIME_NOMINUTESORSECONDS, L"HH:mm:ss"), L"15");
    EXPECT_EQ(Time(t, TIME_FORCE24HOURFORMAT, L"h:mm"), L"15:04");
    SYSTEMTIME midnight = Make(2013, 3, 7, 0, 5);
    EXPECT_EQ(Time(midnight, 0, L"h:mm"), L"12:05") << "hour 0 is 12 on a 12-hour clock";
}

TEST(DateTimeText, SizesAndErrors) {
    SYSTEMTIME t = Make(2013, 12, 25);
    // With no buffer and size 0 the call returns the size needed: ten characters plus the
    // terminating null.
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &t, L"yyyy-MM-dd", nullptr, 0), 11);
    wchar_t small[5];
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &t, L"yyyy-MM-dd", small, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    SYSTEMTIME bad = Make(2013, 13, 1);
    // Four digits and the null would fit into the five elements, so this failure comes from month
    // 13 and not from the buffer.
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &bad, L"yyyy", small, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The locale's own short and long dates hold the year written out in full.
    wchar_t out[128];
    // A null picture leaves the choice of format to the flag and the locale, so only parts that do
    // not depend on the locale's order or separators are checked.
    ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, out, 128), 0);
    EXPECT_NE(std::wstring(out).find(L"2013"), std::wstring::npos)
        << testing::PrintToString(std::wstring(out));
    ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &t, nullptr, out, 128), 0);
    EXPECT_NE(std::wstring(out).find(L"2013"), std::wstring::npos);
    EXPECT_NE(std::wstring(out).find(L"25"), std::wstring::npos);
}

TEST(Clocks, TickCountsAdvanceTogether) {
    ULONGLONG before = GetTickCount64();
    LARGE_INTEGER count, frequency;
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GT(frequency.QuadPart, 0);
    EXPECT_LE(before, GetTickCount64());
    EXPECT_EQ(static_cast<DWORD>(GetTickCount64()) - GetTickCount() <= 1000u, true);
}

} // namespace
