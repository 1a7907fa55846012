/*
 * Checks a printf-style formatter for wide text whose arguments are packed together with their
 * kind, so a conversion can notice a missing or unsuitable one. Most tests are tables: Args packs
 * the values, Format produces the whole string and the loop compares it with the expected text.
 * The later tests write into fixed buffers instead, checking what is stored, what is returned and
 * that nothing beyond the bound is touched.
 */
#include "platform/kernel/text/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using kernel::FormatArg;
using kernel::MakeFormatArg;

// Packed text arguments point at their characters, so the text must outlive the row; string
// literals do.
struct Case {
    const wchar_t* format;
    std::vector<FormatArg> args;
    const wchar_t* expected;
};

std::wstring Format(const Case& c) {
    return kernel::FormatToString(c.format, c.args.data(), c.args.size());
}

// Taking the values by reference keeps arrays as arrays, so literals reach MakeFormatArg
// undecayed. A temporary std::wstring must not be passed, as its characters would be gone before
// the row is formatted.
template <class... A> std::vector<FormatArg> Args(const A&... a) {
    return {MakeFormatArg(a)...};
}

TEST(Format, IntegersWidthsAndFlags) {
    // A precision turns off zero padding, so %08.3d of 5 gives "005" after five spaces. The 0x
    // prefix counts towards the width, making 26 under %#06x "0x001a", and zero gets no prefix.
    // Short sizes wrap: 70000 - 65536 = 4464 for %hd, and 300 - 256 = 44 for %hhd.
    const Case cases[] = {
        {L"%d|%i|%u", Args(-42, 7, 3u), L"-42|7|3"},
        {L"[%5d][%-5d][%05d]", Args(42, 42, -42), L"[   42][42   ][-0042]"},
        {L"[%.3d][%+d][% d][%+d]", Args(7, 5, 5, -5), L"[007][+5][ 5][-5]"},
        {L"[%x][%X][%#x][%#X][%#x]", Args(255, 255, 255, 255, 0), L"[ff][FF][0xff][0XFF][0]"},
        {L"[%o][%#o][%#o]", Args(8, 8, 0), L"[10][010][0]"},
        {L"[%08.3d][%#06x]", Args(5, 26), L"[     005][0x001a]"},
        {L"[%.0d][%.0x]", Args(0, 0), L"[][]"},
        // long is 32 bits on the platform, so %ld and %lu cut a 64-bit value; %lld and %I64d keep it.
        {L"%ld|%lu|%lx", Args(int64_t(1) << 32 | 5, -1, int64_t(0x1234567890)), L"5|4294967295|34567890"},
        {L"%lld|%I64d|%I64u", Args(INT64_MIN, int64_t(-1) << 40, UINT64_MAX),
         L"-9223372036854775808|-1099511627776|18446744073709551615"},
        {L"%hd|%hu|%hhd", Args(70000, -1, 300), L"4464|65535|44"},
        {L"%u|%x", Args(-1, -1), L"4294967295|ffffffff"},
        {L"%d", Args(INT32_MIN), L"-2147483648"},
        {L"%d%%", Args(50), L"50%"},
    };
    // The rows share one check, so the message names the format to show which failed.
    for (const Case& c : cases)
        EXPECT_EQ(Format(c), c.expected) << "format " << testing::PrintToString(std::wstring(c.format));
}

TEST(Format, StarWidthAndPrecisionComeFromArguments) {
    // Stars take their arguments before the value: 6, 2 and "abcdef" give width 6 and precision 2,
    // so four spaces and "ab". A negative width aligns left. The ignored text width is still used
    // up, which is why 42 prints after it.
    const Case cases[] = {
        {L"[%*d]", Args(5, 42), L"[   42]"},       {L"[%*d]", Args(-5, 42), L"[42   ]"},
        {L"[%.*d]", Args(4, 42), L"[0042]"},       {L"[%*.*s]", Args(6, 2, L"abcdef"), L"[    ab]"},
        {L"[%.*f]", Args(-1, 1.5), L"[1.500000]"}, // negative precision is as if none was given
        {L"[%*d]", Args(L"x", 42), L"[42]"},       // a width that is not an integer is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c), c.expected) << "format " << testing::PrintToString(std::wstring(c.format));
}

TEST(Format, FloatingPoint) {
    // 2.675 has no exact binary form and lies slightly below, hence 2.67; 2.5 is an exact tie and
    // goes to the even 2. Zero padding goes between sign and digits, as in "-0001.50".
    const Case cases[] = {
        {L"%f|%.2f|%.0f", Args(3.14159, 2.675, 2.5), L"3.141590|2.67|2"},
        {L"[%8.2f][%-8.2f][%08.2f][%+.1f]", Args(-1.5, 1.5, -1.5, 2.0),
         L"[   -1.50][1.50    ][-0001.50][+2.0]"},
        {L"%e|%E", Args(12345.678, 0.00012), L"1.234568e+04|1.200000E-04"},
        {L"%g|%g|%g", Args(0.0001, 1e20, 100.0), L"0.0001|1e+20|100"},
        {L"%f", Args(1.25f), L"1.250000"},
        {L"[%06f]", Args(1.0 / 0.0), L"[   inf]"}, // zero padding never applies to infinity
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c), c.expected) << "format " << testing::PrintToString(std::wstring(c.format));
}

TEST(Format, StringsAndCharacters) {
    // The null pointers are typed so that each is packed as wide or narrow text; both must print
    // "(null)".
    const wchar_t* nullWide = nullptr;
    const char* nullNarrow = nullptr;
    wchar_t array[] = L"arr";
    const std::wstring standard = L"std"; // outlives the packed arguments that point into it
    // Narrow strings and narrow characters are decoded differently: the bytes C3 A9 in a string
    // form one letter, while the single character 0x80 becomes the euro sign.
    const Case cases[] = {
        {L"<%s><%S>", Args(L"wide", "narrow"), L"<wide><narrow>"},
        {L"<%ls><%hs><%ws>", Args(L"w", "n", L"w2"), L"<w><n><w2>"},
        {L"<%s><%S>", Args(nullWide, nullNarrow), L"<(null)><(null)>"},
        {L"<%6s><%-6s><%.2s>", Args(L"abc", L"abc", L"abc"), L"<   abc><abc   ><ab>"},
        {L"<%S>", Args("caf\xc3\xa9"), L"<caf\u00e9>"}, // narrow text is UTF-8
        {L"<%s>", Args(array), L"<arr>"},
        {L"<%s>", Args(standard), L"<std>"},
        {L"<%c><%c><%3c>", Args(L'x', 0x20AC, L'y'), L"<x><\u20ac><  y>"},
        {L"<%C><%hc>", Args('a', char(0x80)), L"<a><\u20ac>"}, // narrow characters are Windows-1252
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c), c.expected) << "format " << testing::PrintToString(std::wstring(c.format));
}

TEST(Format, PointerPrintsAllDigitsInUpperCase) {
    int object = 0;
    auto address = reinterpret_cast<uintptr_t>(&object);
    // The address differs from run to run, so the expected text is built with the integer
    // conversion; the null case below checks against fixed text.
    std::wstring expected = kernel::FormatString(L"%016llX", static_cast<unsigned long long>(address));
    EXPECT_EQ(kernel::FormatString(L"%p", &object), expected);
    EXPECT_EQ(kernel::FormatString(L"%p", nullptr), L"0000000000000000");
}

// Formats come from text files: a conversion must never read an argument that is not there or treat
// one kind as another.
TEST(Format, MissingAndMismatchedArgumentsPrintNothing) {
    // Text around a failed conversion stays: in the long row the nine spaces survive though only
    // two numbers print. %n prints nothing but uses up its argument, an unknown letter prints
    // without its percent sign, and a lone percent sign at the end is dropped.
    const Case cases[] = {
        {L"a%db%sc", {}, L"abc"},
        {L"%d and %d", Args(1), L"1 and "},
        {L"from %d to %d", Args(-100, 100), L"from -100 to 100"},
        {L"%d %d %d %d %d %s %s %s %f %c", Args(1, 2), L"1 2        "},
        {L"[%s]", Args(42), L"[]"},
        {L"[%d]", Args(L"text"), L"[]"},
        {L"[%f]", Args(3), L"[]"},
        {L"[%d]", Args(2.5), L"[]"},
        {L"[%S]", Args(L"wide"), L"[]"}, // a wide string is not read as narrow bytes
        {L"[%s]", Args("narrow"), L"[]"},
        {L"[%c]", Args(L"str"), L"[]"},
        // A mismatched argument is still consumed, so later conversions keep their positions.
        {L"%s|%d", Args(1, 2), L"|2"},
        {L"%n|%d", Args(1, 2), L"|2"},
        {L"trailing %", Args(1), L"trailing "},
        {L"%y%k", {}, L"yk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c), c.expected) << "format " << testing::PrintToString(std::wstring(c.format));
}

TEST(Format, OutputIsBoundedAndReportsFullLength) {
    const FormatArg args[] = {MakeFormatArg(123456)};
    // Capacity counts the terminator: "x123456" has 7 characters, so 8 is the first size that
    // holds it all, and 4 keeps "x12". The return is 7 throughout, which lets a caller detect the
    // cut.
    struct Bound {
        size_t capacity;
        const wchar_t* stored;
    } bounds[] = {{1, L""}, {4, L"x12"}, {7, L"x12345"}, {8, L"x123456"}, {20, L"x123456"}};
    for (const Bound& b : bounds) {
        wchar_t out[20];
        // The filler makes a write past the capacity visible.
        std::fill(std::begin(out), std::end(out), L'#');
        EXPECT_EQ(kernel::FormatInto(out, b.capacity, L"x%d", args, 1), 7u) << "capacity " << b.capacity;
        EXPECT_EQ(std::wstring(out), b.stored) << "capacity " << b.capacity;
        // At capacity 20 the element to inspect would lie outside the array.
        if (b.capacity < 20) {
            EXPECT_EQ(out[b.capacity], L'#') << "wrote past capacity " << b.capacity;
        }
    }
    // With capacity 0 there is no room even for a terminator, so nothing is written, yet the
    // length is still reported.
    wchar_t untouched = L'#';
    EXPECT_EQ(kernel::FormatInto(&untouched, 0, L"x%d", args, 1), 7u);
    EXPECT_EQ(untouched, L'#');
}

TEST(Format, HugeWidthFromAFileStaysBounded) {
    wchar_t out[8];
    const FormatArg args[] = {MakeFormatArg(1)};
    // The padding alone fills the seven usable places, so the digit is cut off. The returned
    // length shows that the width itself is capped instead of being counted out to two billion.
    size_t full = kernel::FormatInto(out, 8, L"%2000000000d", args, 1);
    EXPECT_EQ(std::wstring(out), L"       ");
    EXPECT_LE(full, 100000u);
}

TEST(Wsprintf, BoundedByArrayOrPlatformLimit) {
    // The bound comes from the array's size: "-100-100" needs 8 characters, 5 fit beside the
    // terminator, and the result is the number stored, unlike FormatInto's full length.
    wchar_t small[6];
    EXPECT_EQ(wsprintf(small, L"%d-%d", -100, 100), 5);
    EXPECT_EQ(std::wstring(small), L"-100-");

    // A bare pointer carries no size, so the fixed limit of 1024 applies, terminator included.
    // Element 1024 is the first beyond it and must keep its filler.
    std::vector<wchar_t> big(4000, L'#');
    wchar_t* pointer = big.data();
    std::wstring longText(3000, L'a');
    EXPECT_EQ(wsprintfW(pointer, L"%s", longText.c_str()), 1023);
    EXPECT_EQ(std::wstring(pointer).size(), 1023u);
    EXPECT_EQ(big[1024], L'#');
    EXPECT_EQ(wsprintfW(big.data() + 2000, L"%d", 77), 2);
    EXPECT_EQ(std::wstring(big.data() + 2000), L"77");
}

TEST(Wsprintf, SafeVariantsEmptyOrTruncate) {
    // Four characters and a terminator fit. 12345 needs one more, so swprintf_s returns -1 and
    // leaves an empty string rather than a cut number.
    wchar_t out[5];
    EXPECT_EQ(swprintf_s(out, L"%d", 1234), 4);
    EXPECT_EQ(std::wstring(out), L"1234");
    EXPECT_EQ(swprintf_s(out, L"%d", 12345), -1);
    EXPECT_EQ(std::wstring(out), L"");

    // _TRUNCATE keeps what fits and still returns -1 to report the loss.
    EXPECT_EQ(_snwprintf_s(out, _TRUNCATE, L"%s", L"abcdefg"), -1);
    EXPECT_EQ(std::wstring(out), L"abcd");
    EXPECT_EQ(_snwprintf_s(out, 2, L"%s", L"abcdefg"), -1) << "count below the size truncates quietly";
    EXPECT_EQ(std::wstring(out), L"ab");
    EXPECT_EQ(_snwprintf_s(out, 10, L"%s", L"abcdefg"), -1) << "count beyond the size is an error";
    EXPECT_EQ(std::wstring(out), L"");
    // A count above the array's size is no error by itself; the call above failed because its text
    // did not fit.
    EXPECT_EQ(_snwprintf_s(out, 10, L"%s", L"ab"), 2);
}

} // namespace
