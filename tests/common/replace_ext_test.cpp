// Replacing a file name's extension in a 520-character path buffer.
#include "hostlib/common/lcc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks that a path's extension is replaced in place, or added when there is none, without
// leaving the caller's 520-character buffer. The function is given no length, so the tests
// surround the limit with '#' marks or place the terminator beyond it. A refused call must leave
// the text as it was.
TEST(ReplaceFileExt, ReplacesOrAddsTheLastElementsExtension) {
    // A dot counts if it lies in the last element, after either kind of separator, and does not
    // begin the name: ".profile" gains an extension, while "name.tar.gz" loses just ".gz". An
    // empty extension removes the dot too.
    struct Case {
        const wchar_t* path;
        const wchar_t* ext;
        const wchar_t* expected;
    } cases[] = {
        {L"/home/u/photo.jpg", L"bmp", L"/home/u/photo.bmp"},
        {L"photo.jpg", L".bmp", L"photo.bmp"},
        {L"/home/u/photo", L"bmp", L"/home/u/photo.bmp"},
        {L"/home/u.d/photo", L"bmp", L"/home/u.d/photo.bmp"},
        {L"C:\\cache.x\\Thm0\\scan", L"bmp", L"C:\\cache.x\\Thm0\\scan.bmp"},
        {L"mixed\\a.b/c.d\\name.tar.gz", L"bmp", L"mixed\\a.b/c.d\\name.tar.bmp"},
        {L"/home/u/.profile", L"bmp", L"/home/u/.profile.bmp"},
        {L"/home/u/photo.", L"bmp", L"/home/u/photo.bmp"},
        {L"/home/u/photo.jpeg", L"", L"/home/u/photo"},
        {L"", L"bmp", L".bmp"},
    };
    for (const Case& c : cases) {
        wchar_t path[LCC_TEXT_CHARS];
        wcscpy(path, c.path);
        EXPECT_TRUE(LCC_ReplaceFileExt(path, c.ext)) << c.path;
        EXPECT_STREQ(path, c.expected) << c.path;
    }
}

TEST(ReplaceFileExt, ResultIsBoundedByTheBuffer) {
    // stem is the path up to the extension's dot; the result is stem + ".bmp".
    struct Case {
        // With 515, the added ".bmp" makes 519 characters, and the terminator takes the 520th
        // place.
        size_t stem;
        bool hasExtension;
        bool fits;
    } cases[] = {
        {515, true, true},   // 519 characters: the longest that fits
        {516, true, false},  // 520 would overwrite the terminator's place
        {515, false, true},  // an added extension counts the same
        {519, false, false}, // a full buffer cannot take one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stem " << c.stem << (c.hasExtension ? " with" : " without"));
        std::vector<wchar_t> buffer(600, L'#');
        // The old extension is shorter than the new one, so a stem of 516 starts as a valid path
        // of 518 and becomes too long through the replacement alone.
        std::wstring path = L"/" + std::wstring(c.stem - 1, L'p') + (c.hasExtension ? L".j" : L"");
        ASSERT_LT(path.size(), size_t(LCC_TEXT_CHARS));
        std::copy(path.begin(), path.end(), buffer.begin());
        buffer[path.size()] = L'\0';
        EXPECT_EQ(LCC_ReplaceFileExt(buffer.data(), L"bmp"), c.fits ? TRUE : FALSE);
        std::wstring expected = c.fits ? path.substr(0, c.stem) + L".bmp" : path;
        EXPECT_EQ(std::wstring(buffer.data()), expected);
        // The first place after the buffer, index 520, must stay untouched whether the call
        // succeeds or not.
        EXPECT_EQ(buffer[LCC_TEXT_CHARS], L'#');
    }
}

TEST(ReplaceFileExt, TextWithoutTerminatorInTheBufferIsLeftAlone) {
    std::vector<wchar_t> buffer(600, L'a');
    // The end lies past the 520 characters the function may search, yet inside the vector, so the
    // comparison below can still read the text.
    buffer[590] = L'\0';
    EXPECT_FALSE(LCC_ReplaceFileExt(buffer.data(), L"bmp"));
    EXPECT_EQ(std::wstring(buffer.data()), std::wstring(590, L'a'));
    EXPECT_FALSE(LCC_ReplaceFileExt(nullptr, L"bmp"));
}

} // namespace
