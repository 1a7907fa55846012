// The text stamp's placeholders expand to today's date and the time of day in the locale's style.
#include "hostlib/annot/uao_stamps.h"
#include "platform/kernel/time/timeapi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

CString Today() {
    wchar_t buffer[64] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buffer, 64);
    return CString(buffer);
}

CString Now() {
    wchar_t buffer[64] = {};
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, buffer, 64);
    return CString(buffer);
}

// A percent sign that does not start a known placeholder stays as it is. In "%%d" the first sign
// is kept and the rest expands to the date, so a doubled sign is no escape.
TEST(FormatText, ExpandsPlaceholdersAndKeepsOtherPercents) {
    struct Case {
        const wchar_t* raw;
        // A function rather than a string, so the expected time is read right after the stamp
        // expands its own and not when the table is built.
        std::function<CString()> expected;
    } cases[] = {
        {L"Received %d", [] { return CString(L"Received ") + Today(); }},
        {L"%t", [] { return Now(); }},
        {L"%d %t", [] { return Today() + L" " + Now(); }},
        {L"100% sure %x %", [] { return CString(L"100% sure %x %"); }},
        {L"%%d", [] { return CString(L"%") + Today(); }},
        {L"", [] { return CString(); }},
    };
    for (const Case& c : cases) {
        // Both modes must give the same text.
        for (int mode : {0, 1}) {
            CUAOTextStamp stamp;
            stamp.m_strRawText = c.raw;
            stamp.FormatText(mode);
            EXPECT_EQ(stamp.m_strText, c.expected()) << "raw \"" << CString(c.raw).Str().size() << "\"";
        }
    }
}

TEST(FormatText, SetTextKeepsRawAndShowsExpanded) {
    CUAOTextStamp stamp;
    stamp.SetText(L"Paid on %d");
    CString raw, shown;
    stamp.GetRawText(raw);
    stamp.GetText(shown);
    EXPECT_EQ(raw, L"Paid on %d");
    EXPECT_EQ(shown, CString(L"Paid on ") + Today());
    // Guards the comparison above, which would also pass if both dates came out empty.
    EXPECT_FALSE(Today().IsEmpty());
}

} // namespace
