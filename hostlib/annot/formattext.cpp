// The text stamp's display text: "%d" becomes today's date and "%t" the time of day, in the user's
// locale style (short date; hours and minutes). Any other '%' stays as typed.
#include "hostlib/annot/uao_stamps.h"
#include "platform/kernel/time/timeapi.h"

namespace {

constexpr int kStampTextChars = 64;

CString LocaleDate(const SYSTEMTIME& now) {
    wchar_t buffer[kStampTextChars] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, buffer, kStampTextChars);
    return CString(buffer);
}

CString LocaleTime(const SYSTEMTIME& now) {
    wchar_t buffer[kStampTextChars] = {};
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, buffer, kStampTextChars);
    return CString(buffer);
}

} // namespace

void CUAOTextStamp::FormatText(int /*nMode: the editor and a stored stamp show the same text*/) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const CString date = LocaleDate(now);
    const CString time = LocaleTime(now);
    CString text;
    const int length = m_strRawText.GetLength();
    for (int i = 0; i < length; ++i) {
        wchar_t ch = m_strRawText[i];
        wchar_t next = i + 1 < length ? m_strRawText[i + 1] : L'\0';
        if (ch == L'%' && (next == L'd' || next == L't')) {
            text += next == L'd' ? date : time;
            ++i;
        } else {
            text += ch;
        }
    }
    m_strText = text;
}
