// Date and time texts from picture formats. The locale's own formats come from the C library
// (nl_langinfo D_FMT and T_FMT) and are translated from strftime conversions into pictures.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/text/format.h"
#include "platform/kernel/text/textcodec.h"
#include "platform/kernel/time/timeapi.h"

#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace {

// The user's locale from the environment; the C locale when that is unset or not installed.
locale_t UserLocale() {
    // Created once on first use and kept for the life of the process, so later changes to the
    // environment have no effect.
    static locale_t locale = [] {
        locale_t fromEnvironment = newlocale(LC_ALL_MASK, "", nullptr);
        return fromEnvironment ? fromEnvironment : newlocale(LC_ALL_MASK, "C", nullptr);
    }();
    return locale;
}

// Gives an empty string when no locale could be created, which makes the picture functions fall
// back to their fixed formats.
std::wstring LangInfo(nl_item item) {
    locale_t locale = UserLocale();
    return kernel::FromUtf8(locale ? nl_langinfo_l(item, locale) : "");
}

// strftime conversions and the picture elements they become; conversions not listed are dropped.
constexpr struct {
    wchar_t conversion;
    const wchar_t* picture;
} kStrftimePictures[] = {
    {L'd', L"dd"},         {L'e', L"d"},          {L'm', L"MM"},          {L'b', L"MMM"}, {L'h', L"MMM"},
    {L'B', L"MMMM"},       {L'y', L"yyyy"},       {L'Y', L"yyyy"},        {L'a', L"ddd"}, {L'A', L"dddd"},
    {L'D', L"MM/dd/yyyy"}, {L'F', L"yyyy-MM-dd"}, {L'H', L"HH"},          {L'k', L"H"},   {L'I', L"hh"},
    {L'l', L"h"},          {L'M', L"mm"},         {L'S', L"ss"},          {L'p', L"tt"},  {L'P', L"tt"},
    {L'T', L"HH:mm:ss"},   {L'R', L"HH:mm"},      {L'r', L"hh:mm:ss tt"}, {L'%', L"%"},
};

// strftime conversions to picture elements. A two-digit year becomes four digits: short dates show the
// full year, as the platform's default formats do.
std::wstring PictureFromStrftime(std::wstring_view spec) {
    // For example "%m/%d/%y" becomes "MM/dd/yyyy", and "%H h" becomes "HH 'h'".
    std::wstring picture;
    for (size_t i = 0; i < spec.size(); ++i) {
        if (spec[i] != L'%' || i + 1 == spec.size()) {
            // Literal letters are quoted because Expand would otherwise read an h, d or M as an
            // element. A lone % at the end is kept as text.
            bool letter = (spec[i] >= L'a' && spec[i] <= L'z') || (spec[i] >= L'A' && spec[i] <= L'Z');
            picture += letter ? L"'" + std::wstring(1, spec[i]) + L"'" : std::wstring(1, spec[i]);
            continue;
        }
        wchar_t c = spec[++i];
        // These are modifiers, so the conversion is the character after them: "%Ey" is handled as
        // "%y". A modifier at the very end matches no entry and adds nothing.
        if (c == L'E' || c == L'O' || c == L'-')
            c = i + 1 < spec.size() ? spec[++i] : c;
        for (const auto& entry : kStrftimePictures)
            if (entry.conversion == c)
                picture += entry.picture;
    }
    return picture;
}

// Counts the repeats of the character at i, which must be a valid index; the result is at least 1.
size_t RunLength(std::wstring_view picture, size_t i) {
    size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == picture[i])
        ++n;
    return n;
}

// Pads with zeros to the given width from two digits up: 7 gives "07" for 2 and "7" for 1. The
// cast matters because the star in the format takes its width from an int argument.
std::wstring Number(int value, size_t digits) {
    return digits >= 2 ? kernel::FormatString(L"%0*d", static_cast<int>(digits), value)
                       : kernel::FormatString(L"%d", value);
}

std::wstring DateElement(wchar_t c, size_t n, const SYSTEMTIME& t) {
    switch (c) {
    case L'd':
        if (n <= 2)
            return Number(t.wDay, n);
        // Relies on the day names having consecutive item numbers starting with Sunday, which
        // matches wDayOfWeek counting from 0.
        return LangInfo((n == 3 ? ABDAY_1 : DAY_1) + t.wDayOfWeek);
    case L'M':
        if (n <= 2)
            return Number(t.wMonth, n);
        // Months count from 1, so 1 is subtracted to reach the item: wMonth 1 selects MON_1
        // itself.
        return LangInfo((n == 3 ? ABMON_1 : MON_1) + t.wMonth - 1);
    case L'y':
        // The year 2005 gives "5" for y, "05" for yy and "2005" for longer runs.
        if (n == 1)
            return Number(t.wYear % 100, 1);
        return n == 2 ? Number(t.wYear % 100, 2) : Number(t.wYear, 4);
    // Reached for g, which Expand accepts as a date letter: it is consumed and prints nothing.
    default:
        return std::wstring();
    }
}

std::wstring TimeElement(wchar_t c, size_t n, const SYSTEMTIME& t, DWORD flags) {
    bool force24 = (flags & TIME_FORCE24HOURFORMAT) != 0;
    switch (c) {
    case L'h':
        // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1. The force flag makes h
        // behave like H.
        return force24 ? Number(t.wHour, n) : Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, n);
    case L'H':
        return Number(t.wHour, n);
    case L'm':
        return Number(t.wMinute, n);
    case L's':
        return Number(t.wSecond, n);
    case L't': {
        std::wstring marker = LangInfo(t.wHour < 12 ? AM_STR : PM_STR);
        // Some locales have no marker text; substr from 0 is still valid on an empty string.
        return n == 1 ? marker.substr(0, 1) : marker;
    }
    default:
        return std::wstring();
    }
}

// Removes an element and the separator text before it, as the platform does for TIME_NOSECONDS.
bool Dropped(wchar_t c, DWORD flags) {
    // Dropping minutes implies dropping seconds, so either flag removes them.
    if (c == L's')
        return (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) != 0;
    if (c == L'm')
        return (flags & TIME_NOMINUTESORSECONDS) != 0;
    if (c == L't')
        return (flags & (TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT)) != 0;
    return false;
}

// Walks the picture once, turning runs of element letters into values and copying the rest. In
// time pictures the text between elements waits in pendingSeparator until the next kept element,
// so a dropped element can take its preceding separator along. With TIME_NOSECONDS, "h:mm:ss tt"
// at 15:04:05 loses the second colon with the seconds and gives "3:04 PM" where the marker is PM.
// Date pictures have no dropped elements and write text straight to out.
std::wstring Expand(std::wstring_view picture, const SYSTEMTIME& t, bool isTime, DWORD flags) {
    std::wstring out;
    std::wstring pendingSeparator;
    for (size_t i = 0; i < picture.size();) {
        wchar_t c = picture[i];
        if (c == L'\'') {
            size_t close = picture.find(L'\'', i + 1);
            // A quote that is not closed runs to the end of the picture.
            size_t end = close == std::wstring_view::npos ? picture.size() : close;
            std::wstring_view literal = picture.substr(i + 1, end - i - 1);
            (isTime ? pendingSeparator : out) +=
                literal.empty() && close == i + 1 ? L"'" : std::wstring(literal);
            // May land one past the end when the quote was not closed; the loop condition ends the
            // walk there.
            i = end + 1;
            continue;
        }
        // The sets differ because case and context matter: M is a month in a date but plain text
        // in a time, and m the reverse.
        std::wstring_view letters = isTime ? L"hHmst" : L"dMyg";
        if (letters.find(c) == std::wstring_view::npos) {
            (isTime ? pendingSeparator : out) += c;
            ++i;
            continue;
        }
        size_t n = RunLength(picture, i);
        i += n;
        if (isTime && Dropped(c, flags)) {
            pendingSeparator.clear();
            continue;
        }
        out += pendingSeparator;
        pendingSeparator.clear();
        // Date runs longer than four are treated as four, so "ddddd" prints the full day name
        // once.
        out += isTime ? TimeElement(c, n, t, flags) : DateElement(c, n > 4 ? 4 : n, t);
    }
    // Text after the last element has nothing to wait for, so "HH'h'" still ends in its h.
    return isTime ? out + pendingSeparator : out;
}

// DateElement adds the month and weekday to name item numbers, so values outside these ranges
// would select unrelated locale items. It must pass before Expand runs.
bool ValidTime(const SYSTEMTIME& t) {
    return t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 && t.wDayOfWeek <= 6 &&
           t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60;
}

// Size counts characters with the terminator. A size of 0 only measures, ignoring buffer: "12:30"
// returns 6. A buffer that is too small is left unwritten, since the check comes before the copy.
int Deliver(const std::wstring& text, LPWSTR buffer, int size) {
    int needed = static_cast<int>(text.size()) + 1;
    if (size == 0)
        return needed;
    if (buffer == nullptr || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return needed;
}

} // namespace

namespace kernel {

std::wstring LocaleShortDatePicture() {
    std::wstring picture = PictureFromStrftime(LangInfo(D_FMT));
    return picture.empty() ? L"MM/dd/yyyy" : picture;
}

// The C library has no long-date format, so the long date is built from the short one's order of
// day, month and year with the names written out.
std::wstring LocaleLongDatePicture() {
    std::wstring shortPicture = LocaleShortDatePicture();
    // A missing element gives npos, the largest value, and so counts as coming last.
    size_t year = shortPicture.find(L'y');
    size_t month = shortPicture.find(L'M');
    size_t day = shortPicture.find(L'd');
    // For example "yyyy-MM-dd" takes this year-first form, "MM/dd/yyyy" the month-first one, and
    // "dd.MM.yyyy" reaches the final return.
    if (year < month && month < day)
        return L"dddd, yyyy MMMM d";
    if (month < day)
        return L"dddd, MMMM d, yyyy";
    return L"dddd, d MMMM yyyy";
}

std::wstring LocaleTimePicture() {
    std::wstring picture = PictureFromStrftime(LangInfo(T_FMT));
    return picture.empty() ? L"HH:mm:ss" : picture;
}

} // namespace kernel

// The locale argument is ignored; names and default pictures come from the user's environment
// locale. A null date means the current local time.
int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR buffer, int size) {
    SYSTEMTIME now;
    if (date == nullptr)
        GetLocalTime(&now);
    const SYSTEMTIME& t = date ? *date : now;
    // The short and long flags choose a default picture, so combining either with an explicit
    // format is rejected as contradictory.
    if (size < 0 || (format && (flags & (DATE_SHORTDATE | DATE_LONGDATE))) || !ValidTime(t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring picture = format                    ? std::wstring(format)
                           : (flags & DATE_LONGDATE) ? kernel::LocaleLongDatePicture()
                                                     : kernel::LocaleShortDatePicture();
    return Deliver(Expand(picture, t, false, flags), buffer, size);
}

// Unlike the date function, flags combine with an explicit format: TIME_NOSECONDS also strips
// seconds from a caller's picture.
int GetTimeFormatW(LCID, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer, int size) {
    SYSTEMTIME now;
    if (time == nullptr)
        GetLocalTime(&now);
    const SYSTEMTIME& t = time ? *time : now;
    if (size < 0 || !ValidTime(t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring picture = format ? std::wstring(format) : kernel::LocaleTimePicture();
    return Deliver(Expand(picture, t, true, flags), buffer, size);
}
