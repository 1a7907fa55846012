/*
 * Implements bounded copying and appending of wide strings and conversion between numbers and
 * text. Copies, appends and number output all end in one bounded copy routine, so they share its
 * rules for missing room and for clearing the destination. Parsing and digit production work on
 * unsigned 64-bit magnitudes, which lets the most negative values pass without signed overflow.
 * The typed functions at the end only choose limits, bit widths and the truncation mode.
 */
#include "platform/kernel/text/safecrt.h"

#include <climits>
#include <cwctype>
#include <string>

namespace {

// Appends up to count characters of source at offset start; count SIZE_MAX means the whole source.
errno_t CopyBounded(wchar_t* dest, size_t size, size_t start, const wchar_t* source, size_t count) {
    if (dest == nullptr || size == 0)
        return EINVAL;
    if (source == nullptr) {
        dest[0] = L'\0';
        return EINVAL;
    }
    bool truncate = count == _TRUNCATE;
    size_t length = 0;
    // The count is tested before the character is read, so a source of count characters needs no
    // terminator.
    while ((truncate || length < count) && source[length] != L'\0')
        ++length;
    // Equality fails too, because the terminator needs a place: "hello" in a size of 5 gives
    // ERANGE, or "hell" and STRUNCATE when cutting. The ERANGE path clears from index 0, so an
    // append also loses the text that was there.
    if (start + length >= size) {
        if (!truncate) {
            dest[0] = L'\0';
            return ERANGE;
        }
        length = size - 1 - start;
        std::wmemcpy(dest + start, source, length);
        dest[start + length] = L'\0';
        return STRUNCATE;
    }
    std::wmemcpy(dest + start, source, length);
    dest[start + length] = L'\0';
    return 0;
}

// The existing string's length, or size when it has no terminator within the buffer.
size_t TerminatedLength(const wchar_t* dest, size_t size) {
    size_t length = 0;
    while (length < size && dest[length] != L'\0')
        ++length;
    return length;
}

errno_t Concatenate(wchar_t* dest, size_t size, const wchar_t* source, size_t count) {
    if (dest == nullptr || size == 0)
        return EINVAL;
    size_t start = TerminatedLength(dest, size);
    // No terminator was found within size, so there is no valid end to append to.
    if (start == size) {
        dest[0] = L'\0';
        return EINVAL;
    }
    return CopyBounded(dest, size, start, source, count);
}

long long ParseDecimal(const wchar_t* text, long long low, long long high) {
    if (text == nullptr)
        return 0;
    while (std::iswspace(*text))
        ++text;
    bool negative = *text == L'-';
    if (*text == L'-' || *text == L'+')
        ++text;
    unsigned long long magnitude = 0;
    // The negative limit is one larger than the positive: for int, 2147483648 against 2147483647.
    // Unsigned negation yields it even for LLONG_MIN.
    unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(low) : high;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        unsigned digit = static_cast<unsigned>(*text - L'0');
        // Tests before multiplying so that magnitude cannot wrap. With limit 2147483647 and
        // magnitude 214748364, digit 7 passes since 2147483640 / 10 is 214748364, while digit 8
        // gives 214748363 and saturates.
        if (magnitude > (limit - digit) / 10) {
            errno = ERANGE;
            return negative ? low : high;
        }
        magnitude = magnitude * 10 + digit;
    }
    return negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
}

errno_t WriteNumber(unsigned long long magnitude, bool negative, wchar_t* dest, size_t size, int radix) {
    if (dest == nullptr || size == 0)
        return EINVAL;
    if (radix < 2 || radix > 36) {
        dest[0] = L'\0';
        return EINVAL;
    }
    std::wstring digits;
    // Runs at least once so that zero is written as "0". Remainders come out lowest digit first,
    // hence the insertion at the front.
    do {
        digits.insert(digits.begin(), L"0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % radix]);
        magnitude /= radix;
    } while (magnitude != 0);
    if (negative)
        digits.insert(digits.begin(), L'-');
    return CopyBounded(dest, size, 0, digits.c_str(), digits.size());
}

// The caller passes bits at the type's own width: _itow_s of -1 in radix 16 writes "ffffffff",
// where widening the signed value would give sixteen digits.
errno_t WriteSigned(long long value, unsigned long long bits, wchar_t* dest, size_t size, int radix) {
    if (radix == 10 && value < 0)
        return WriteNumber(0ULL - static_cast<unsigned long long>(value), true, dest, size, radix);
    return WriteNumber(bits, false, dest, size, radix);
}

} // namespace

// SIZE_MAX - 1 is one below _TRUNCATE, so it means the whole source without permission to cut it.
errno_t wcscpy_s(wchar_t* dest, size_t size, const wchar_t* source) {
    return CopyBounded(dest, size, 0, source, SIZE_MAX - 1);
}

errno_t wcsncpy_s(wchar_t* dest, size_t size, const wchar_t* source, size_t count) {
    return CopyBounded(dest, size, 0, source, count);
}

errno_t wcscat_s(wchar_t* dest, size_t size, const wchar_t* source) {
    return Concatenate(dest, size, source, SIZE_MAX - 1);
}

errno_t wcsncat_s(wchar_t* dest, size_t size, const wchar_t* source, size_t count) {
    return Concatenate(dest, size, source, count);
}

int _wtoi(const wchar_t* text) {
    return static_cast<int>(ParseDecimal(text, INT_MIN, INT_MAX));
}

LONG _wtol(const wchar_t* text) {
    return static_cast<LONG>(ParseDecimal(text, INT32_MIN, INT32_MAX));
}

long long _wtoi64(const wchar_t* text) {
    return ParseDecimal(text, LLONG_MIN, LLONG_MAX);
}

double _wtof(const wchar_t* text) {
    return text ? std::wcstod(text, nullptr) : 0.0;
}

errno_t _itow_s(int value, wchar_t* dest, size_t size, int radix) {
    return WriteSigned(value, static_cast<unsigned int>(value), dest, size, radix);
}

errno_t _ltow_s(LONG value, wchar_t* dest, size_t size, int radix) {
    return WriteSigned(value, static_cast<ULONG>(value), dest, size, radix);
}

errno_t _ultow_s(ULONG value, wchar_t* dest, size_t size, int radix) {
    return WriteNumber(value, false, dest, size, radix);
}

errno_t _i64tow_s(long long value, wchar_t* dest, size_t size, int radix) {
    return WriteSigned(value, static_cast<unsigned long long>(value), dest, size, radix);
}
