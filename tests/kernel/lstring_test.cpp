/*
 * Checks the wide string functions against tables of inputs and expected results: bounded copying
 * and appending, comparison, case mapping and conversion between numbers and text. Buffers are
 * prefilled with marks so that a write beyond the stated size becomes visible. Sizes count the
 * terminator, and the checks separate results that are cut from results that are emptied with an
 * error.
 */
#include "platform/kernel/text/lstring.h"
#include "platform/kernel/text/safecrt.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Selects wcscpy_s in the table below, so it must differ from each real count used there and from
// _TRUNCATE.
constexpr size_t kWhole = 12345;

TEST(SafeCopy, AtTheBound) {
    struct Case {
        const wchar_t* source;
        size_t size;
        size_t count; // kWhole: wcscpy_s, otherwise wcsncpy_s with this count
        errno_t result;
        const wchar_t* stored;
    } cases[] = {
        {L"abcd", 5, kWhole, 0, L"abcd"},
        {L"abcde", 5, kWhole, ERANGE, L""}, // one too long: emptied, never cut
        {L"abcde", 5, _TRUNCATE, STRUNCATE, L"abcd"},
        {L"abcd", 5, _TRUNCATE, 0, L"abcd"},
        {L"abcdef", 5, 3, 0, L"abc"},
        {L"abcdef", 5, 4, 0, L"abcd"},
        {L"abcdef", 5, 5, ERANGE, L""},
        {L"", 1, kWhole, 0, L""},
    };
    // Size 5 holds four characters and the terminator. Count 4 of "abcdef" therefore just fits,
    // while count 5 would need six elements and empties the buffer.
    for (const Case& c : cases) {
        wchar_t out[8] = L"#######";
        errno_t result =
            c.count == kWhole ? wcscpy_s(out, c.size, c.source) : wcsncpy_s(out, c.size, c.source, c.count);
        EXPECT_EQ(result, c.result) << "source " << testing::PrintToString(std::wstring(c.source)) << " size "
                                    << c.size << " count " << c.count;
        EXPECT_EQ(std::wstring(out), c.stored) << "source " << testing::PrintToString(std::wstring(c.source));
        // The sizes are 5 or 1, so this index is the first element the call must leave alone, and
        // it still lies inside the eight-element buffer.
        EXPECT_EQ(out[c.size], L'#') << "wrote past the size";
    }
}

TEST(SafeCopy, ConcatenationAndInvalidArguments) {
    // Six elements hold "abcde" and its terminator exactly, so the next append has no room and
    // empties the whole text, including what was there before.
    wchar_t out[6] = L"ab";
    EXPECT_EQ(wcscat_s(out, L"cde"), 0);
    EXPECT_EQ(std::wstring(out), L"abcde");
    EXPECT_EQ(wcscat_s(out, L"f"), ERANGE);
    EXPECT_EQ(std::wstring(out), L"");

    // Without a terminator inside the three elements there is no place to append, which counts as
    // a bad argument, not as a lack of room.
    wchar_t unterminated[3] = {L'x', L'y', L'z'};
    EXPECT_EQ(wcscat_s(unterminated, 3, L"a"), EINVAL);
    EXPECT_EQ(unterminated[0], L'\0');
    EXPECT_EQ(wcscpy_s(nullptr, 4, L"a"), EINVAL);
    wchar_t one[2] = L"q";
    EXPECT_EQ(wcscpy_s(one, 0, L"a"), EINVAL);
    EXPECT_EQ(one[0], L'q') << "a zero size must not be written";
    EXPECT_EQ(wcscpy_s(one, 2, nullptr), EINVAL);
    EXPECT_EQ(one[0], L'\0');
}

TEST(LstrFunctions, CopyNAlwaysTerminates) {
    wchar_t out[8] = L"#######";
    // The size includes the terminator: 4 stores three characters and a zero, and out[4] keeps its
    // mark.
    lstrcpynW(out, L"abcdefgh", 4);
    EXPECT_EQ(std::wstring(out), L"abc");
    EXPECT_EQ(out[4], L'#');
    lstrcpynW(out, L"xyz", 0);
    EXPECT_EQ(std::wstring(out), L"abc") << "size 0 writes nothing";
    EXPECT_EQ(lstrlenW(nullptr), 0);
}

TEST(LstrFunctions, ComparisonIsAlphabeticalNotCodeOrder) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
        int signIgnoringCase;
    } cases[] = {
        {L"apple", L"Banana", -1, -1}, // code order would put 'B' first
        {L"a", L"A", -1, 0},
        {L"abc", L"ABD", -1, -1},
        {L"ab", L"abc", -1, -1},
        {L"\u00e9t\u00e9", L"\u00c9T\u00c9", -1, 0}, // case folding beyond ASCII
        {L"same", L"same", 0, 0},
    };
    // Only the sign of a comparison is compared, so the size of the returned number does not
    // matter.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        std::string which =
            testing::PrintToString(std::wstring(c.a)) + " vs " + testing::PrintToString(std::wstring(c.b));
        EXPECT_EQ(sign(lstrcmpW(c.a, c.b)), c.sign) << which;
        // Swapping the arguments must flip the sign, or sorting with this function would be
        // inconsistent.
        EXPECT_EQ(sign(lstrcmpW(c.b, c.a)), -c.sign) << which;
        EXPECT_EQ(sign(lstrcmpiW(c.a, c.b)), c.signIgnoringCase) << which;
    }
    EXPECT_LT(lstrcmpW(nullptr, L""), 0);
    // Length 3 cuts "ABCx" to "ABC", and -1 means that the other string runs to its terminator.
    EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, L"ABCx", 3, L"abc", -1), CSTR_EQUAL);
    EXPECT_EQ(_wcsicmp(L"Stamp", L"sTAMP"), 0);
    // The third characters, x and y, decide the order; with a count of 2 they are not looked at
    // and the strings are equal.
    EXPECT_LT(_wcsnicmp(L"abX", L"ABy", 3), 0);
    EXPECT_EQ(_wcsnicmp(L"abX", L"ABy", 2), 0);
}

TEST(LstrFunctions, CharUpperTakesACharacterOrAString) {
    wchar_t text[] = L"stra\u00dfe \u00e9";
    // The conversion is in place and keeps the length, so the sharp s stays as it is instead of
    // becoming "SS".
    CharUpperW(text);
    EXPECT_EQ(std::wstring(text), L"STRA\u00dfE \u00c9");
    // A pointer value with only its low 16 bits set is taken as a character, not an address, and
    // the converted character comes back the same way.
    auto single =
        reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(L'Q'))));
    EXPECT_EQ(single, static_cast<ULONG_PTR>(L'q'));
}

TEST(NumberConversion, ParsesLikeTheRuntime) {
    struct Case {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"  42", 42},
        {L"-17abc", -17},
        {L"+8", 8},
        {L"abc", 0},
        {L"", 0},
        {L"99999999999", INT_MAX},
        {L"-99999999999", INT_MIN},
        {L"2147483647", INT_MAX},
        {L"-2147483648", INT_MIN},
    };
    // Leading spaces and a sign are accepted, parsing stops at the first non-digit, and values out
    // of range clamp to the nearest limit instead of wrapping.
    for (const Case& c : cases) {
        EXPECT_EQ(_wtoi(c.text), c.value) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(_wtol(c.text), c.value)
            << "LONG is 32 bits: " << testing::PrintToString(std::wstring(c.text));
    }
    EXPECT_EQ(_wtoi64(L"-9223372036854775808"), LLONG_MIN);
    EXPECT_EQ(_wtoi(nullptr), 0);
}

TEST(NumberConversion, ItowRadixAndBounds) {
    wchar_t out[12];
    EXPECT_EQ(_itow_s(-255, out, 10), 0);
    EXPECT_EQ(std::wstring(out), L"-255");
    // Radix 10 writes a sign, but radix 16 shows the 32 bits as unsigned, so -1 becomes eight f
    // digits.
    EXPECT_EQ(_itow_s(-1, out, 16), 0);
    EXPECT_EQ(std::wstring(out), L"ffffffff") << "other radixes show the two's complement";
    EXPECT_EQ(_ltow_s(35, out, 36), 0);
    EXPECT_EQ(std::wstring(out), L"z");
    wchar_t small[4];
    // Four digits and a terminator need five elements.
    EXPECT_EQ(_itow_s(1234, small, 4, 10), ERANGE);
    EXPECT_EQ(small[0], L'\0');
    // The radix must lie between 2 and 36; 1 is rejected although the buffer has room.
    EXPECT_EQ(_itow_s(1, out, 12, 1), EINVAL);
}

} // namespace
