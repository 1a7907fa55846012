#include "platform/kernel/text/casemap.h"

#include <cwctype>
#include <locale.h>

namespace kernel {
namespace {

// The UTF-8 C locale carries the full Unicode case tables; without it, ASCII is still mapped.
locale_t UnicodeLocale() {
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

} // namespace

wchar_t ToLowerChar(wchar_t c) {
    if (c < 0x80) // most names are ASCII; sorting and matching them needs no table
        return c >= L'A' && c <= L'Z' ? wchar_t(c + (L'a' - L'A')) : c;
    locale_t locale = UnicodeLocale();
    return static_cast<wchar_t>(locale ? towlower_l(static_cast<wint_t>(c), locale) : towlower(c));
}

wchar_t ToUpperChar(wchar_t c) {
    locale_t locale = UnicodeLocale();
    return static_cast<wchar_t>(locale ? towupper_l(static_cast<wint_t>(c), locale) : towupper(c));
}

bool IsLowerChar(wchar_t c) {
    locale_t locale = UnicodeLocale();
    return locale ? iswlower_l(static_cast<wint_t>(c), locale) != 0 : iswlower(c) != 0;
}

} // namespace kernel
