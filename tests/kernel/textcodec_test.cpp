/*
 * Checks the conversions between wide text and UTF-8, UTF-16 and code page 1252, with one wide
 * character per code point. Bytes that are not valid UTF-8 turn into single surrogates that
 * convert back to the same bytes, so any file name survives the round trip, while ForDisplay shows
 * them as U+FFFD.
 */
#include "platform/kernel/text/textcodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, Utf8RoundTripsEveryPlane) {
    std::wstring text = L"a\u00e9\u20ac\U0001F600z";
    std::string bytes = kernel::ToUtf8(text);
    EXPECT_EQ(bytes, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z");
    EXPECT_EQ(kernel::FromUtf8(bytes), text);
}

// An undecodable byte b becomes U+DC00 + b: 0xE9 gives U+DCE9. Every byte of a bad sequence is
// escaped separately, so the three bytes of an encoded surrogate give three characters.
TEST(TextCodec, EachUndecodableByteRoundTripsAndShowsAsReplacement) {
    struct Case {
        const char* bytes;
        std::wstring expected;
        std::wstring shown;
    } cases[] = {
        {"caf\xe9.bmp", L"caf\xDCE9.bmp", L"caf\uFFFD.bmp"}, // Latin-1, as old file names are
        {"\xff", L"\xDCFF", L"\uFFFD"},
        {"a\xc3", L"a\xDCC3", L"a\uFFFD"},                              // truncated sequence at the end
        {"\xc0\xaf", L"\xDCC0\xDCAF", L"\uFFFD\uFFFD"},                 // overlong form of '/'
        {"\xed\xa0\x80", L"\xDCED\xDCA0\xDC80", L"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {"\xe2\x28\xa1", L"\xDCE2(\xDCA1", L"\uFFFD(\uFFFD"},
        {"\xf4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        const std::wstring wide = kernel::FromUtf8(c.bytes);
        EXPECT_EQ(wide, c.expected) << "input " << c.bytes;
        EXPECT_EQ(kernel::ToUtf8(wide), c.bytes) << "the same bytes come back";
        EXPECT_EQ(kernel::ForDisplay(wide), c.shown);
    }
}

TEST(TextCodec, WideTextWithoutAnEncodingBecomesTheReplacementCharacter) {
    // Only the escaped bytes U+DC80 to U+DCFF stand for bytes; other surrogates are not text.
    EXPECT_EQ(kernel::ToUtf8(std::wstring{L'a', wchar_t(0xD800), wchar_t(0xDC7F), wchar_t(0x110000)}),
              "a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(kernel::ForDisplay(L"\uFFFD\u00e9"), L"\uFFFD\u00e9") << "real text shows as it is";
}

TEST(TextCodec, Utf16SurrogatesCountAsTwoUnits) {
    std::u16string units = kernel::ToUtf16(L"x\U00010348");
    ASSERT_EQ(units.size(), 3u);
    // 0x10348 less 0x10000 is 0x348. Its upper ten bits are 0, giving 0xD800, and its lower ten
    // give 0xDC00 + 0x348 = 0xDF48.
    EXPECT_EQ(units[1], 0xD800);
    EXPECT_EQ(units[2], 0xDF48);
    EXPECT_EQ(kernel::FromUtf16(units), L"x\U00010348");
    std::u16string lone = {u'a', char16_t(0xDC00), u'b'};
    EXPECT_EQ(kernel::FromUtf16(lone).size(), 3u) << "a lone surrogate stays one unit";
}

TEST(TextCodec, Cp1252HighRange) {
    // Byte 0x81 has no character assigned in this code page and passes through as U+0081.
    EXPECT_EQ(kernel::FromCp1252("\x80\x93\x9f\xe9\x81"), L"\u20ac\u201c\u0178\u00e9\u0081");
}
