/*
 * Converts between a count of seconds and calendar fields, and formats the result. Local fields
 * come in through FromLocal and mktime; on the way out, GetLocalTm and GetGmtTm do the conversion
 * for the getters and formatters, which turn a failure into 0, FALSE or an empty string. FormatTm
 * parses the format itself and passes one code at a time to OneCode, so strftime sees only the
 * codes listed in kFormatCodes.
 */
#include "platform/afx/core/ctime.h"

#include "platform/kernel/files/filetimes.h"
#include "platform/kernel/text/textcodec.h"

#include <cwchar>

namespace {

// FormatTm copies a code that is not listed here as plain text. Entries must be ASCII, since
// OneCode narrows them to char.
const wchar_t kFormatCodes[] = L"aAbBcdHIjmMpSUwWxXyYzZ";

// mktime normalises fields out of range, so month 13 of 2023 becomes January 2024. It returns -1
// for a time it cannot represent, and that value is passed on unchanged.
__int64 FromLocal(int year, int month, int day, int hour, int minute, int second, int dst) {
    struct tm when = {};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = dst < 0 ? -1 : dst > 0 ? 1 : 0;
    return static_cast<__int64>(mktime(&when));
}

std::wstring OneCode(wchar_t code, bool dropZeros, const struct tm& when) {
    char format[3] = {'%', static_cast<char>(code), '\0'};
    char out[128];
    // strftime does not promise usable contents in out when it returns 0, so the text is taken by
    // length and is then empty.
    size_t length = strftime(out, sizeof out, format, &when);
    std::wstring text = kernel::FromUtf8(std::string_view(out, length));
    // The last character is kept, so "07" becomes "7" and "00" becomes "0".
    if (dropZeros)
        while (text.size() > 1 && text[0] == L'0')
            text.erase(0, 1);
    return text;
}

} // namespace

CTime CTime::GetCurrentTime() {
    return CTime(static_cast<__int64>(time(nullptr)));
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(FromLocal(nYear, nMonth, nDay, nHour, nMin, nSec, nDST)) {}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(FromLocal(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)) {}

// Only whole seconds are kept, and the second argument has no effect.
CTime::CTime(const FILETIME& ft, int)
    : m_time(static_cast<__int64>(kernel::TimespecFromFileTime(ft).tv_sec)) {}

// localtime_r fills a local struct, not the static buffer that localtime may share between
// threads.
BOOL CTime::GetLocalTm(struct tm* ptm) const {
    time_t value = static_cast<time_t>(m_time);
    struct tm when;
    if (ptm == nullptr || localtime_r(&value, &when) == nullptr)
        return FALSE;
    *ptm = when;
    return TRUE;
}

BOOL CTime::GetGmtTm(struct tm* ptm) const {
    time_t value = static_cast<time_t>(m_time);
    struct tm when;
    if (ptm == nullptr || gmtime_r(&value, &when) == nullptr)
        return FALSE;
    *ptm = when;
    return TRUE;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm when;
    if (!GetLocalTm(&when))
        return FALSE;
    // struct tm counts years from 1900 and months from 0, hence the offsets. Milliseconds are 0
    // because m_time holds whole seconds.
    st = SYSTEMTIME{static_cast<WORD>(when.tm_year + 1900), static_cast<WORD>(when.tm_mon + 1),
                    static_cast<WORD>(when.tm_wday),        static_cast<WORD>(when.tm_mday),
                    static_cast<WORD>(when.tm_hour),        static_cast<WORD>(when.tm_min),
                    static_cast<WORD>(when.tm_sec),         0};
    return TRUE;
}

// The offset is added only after a successful conversion, so a failed GetYear gives 0 and not
// 1900. Each call converts again; GetLocalTm is cheaper when several fields are needed.
int CTime::LocalField(int tm::*field, int offset) const {
    struct tm when;
    return GetLocalTm(&when) ? when.*field + offset : 0;
}

int CTime::GetYear() const {
    return LocalField(&tm::tm_year, 1900);
}

int CTime::GetMonth() const {
    return LocalField(&tm::tm_mon, 1);
}

int CTime::GetDay() const {
    return LocalField(&tm::tm_mday, 0);
}

int CTime::GetHour() const {
    return LocalField(&tm::tm_hour, 0);
}

int CTime::GetMinute() const {
    return LocalField(&tm::tm_min, 0);
}

int CTime::GetSecond() const {
    return LocalField(&tm::tm_sec, 0);
}

int CTime::GetDayOfWeek() const {
    return LocalField(&tm::tm_wday, 1);
}

CString CTime::Format(LPCWSTR pszFormat) const {
    struct tm when;
    return GetLocalTm(&when) ? FormatTm(pszFormat, when) : CString();
}

CString CTime::FormatGmt(LPCWSTR pszFormat) const {
    struct tm when;
    return GetGmtTm(&when) ? FormatTm(pszFormat, when) : CString();
}

CString CTime::FormatTm(LPCWSTR pszFormat, const struct tm& when) const {
    std::wstring out;
    for (LPCWSTR p = pszFormat ? pszFormat : L""; *p != L'\0'; ++p) {
        bool dropZeros = p[0] == L'%' && p[1] == L'#';
        // p[2] is read only when p[1] is '#', so a format ending in "%" or "%#" is not read past
        // its terminator.
        wchar_t code = dropZeros ? p[2] : p[1];
        if (p[0] != L'%' || code == L'\0') {
            out.push_back(*p);
        } else if (code == L'%') {
            out.push_back(L'%');
            ++p;
        } else if (std::wcschr(kFormatCodes, code) != nullptr) {
            out += OneCode(code, dropZeros, when);
            // The loop's own ++p covers one more character, so "%d" moves on by two in total and
            // "%#d" by three.
            p += dropZeros ? 2 : 1;
        } else {
            // Only the percent sign is copied here; the following rounds copy the rest, so "%Q"
            // comes out as "%Q".
            out.push_back(*p);
        }
    }
    return CString(std::move(out));
}
