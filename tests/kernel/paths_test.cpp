/*
 * Checks how paths are split, joined, resolved and looked up, with both slash and backslash
 * accepted as separators. Most cases pair an exact result with a buffer that is too small, because
 * the functions differ there: splitting and joining empty the output and return ERANGE, while the
 * lookups return the size needed. The last two tests work in real scratch folders.
 */
#include "platform/kernel/files/paths.h"
#include "scratch.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitPath, BothSeparators) {
    struct Case {
        const wchar_t* path;
        const wchar_t *drive, *dir, *fname, *ext;
    } cases[] = {
        {L"/home/u/photo.jpg", L"", L"/home/u/", L"photo", L".jpg"},
        {L"C:\\scans\\page.1.tif", L"C:", L"\\scans\\", L"page.1", L".tif"},
        {L"/mixed\\parts/name", L"", L"/mixed\\parts/", L"name", L""},
        {L"archive.", L"", L"", L"archive", L"."},
        {L"/folder.d/noext", L"", L"/folder.d/", L"noext", L""}, // a dot in the folder is no extension
        {L".hidden", L"", L"", L"", L".hidden"},
        {L"/trailing/", L"", L"/trailing/", L"", L""},
    };
    // The cut falls after the last separator of either kind and before the last dot that follows
    // it, so "page.1.tif" gives "page.1" and ".tif". Joining the four parts gives back the input.
    for (const Case& c : cases) {
        // Three elements are enough for a drive: letter, colon and terminator.
        wchar_t drive[3], dir[256], fname[256], ext[256];
        ASSERT_EQ(_wsplitpath_s(c.path, drive, dir, fname, ext), 0);
        std::string which = testing::PrintToString(std::wstring(c.path));
        EXPECT_EQ(std::wstring(drive), c.drive) << which;
        EXPECT_EQ(std::wstring(dir), c.dir) << which;
        EXPECT_EQ(std::wstring(fname), c.fname) << which;
        EXPECT_EQ(std::wstring(ext), c.ext) << which;
    }
}

TEST(SplitPath, PartTooLongEmptiesEveryOutput) {
    wchar_t dir[256] = L"x", fname[4] = L"x", ext[8] = L"x";
    // "longname" needs nine elements and fname has four. The folder and extension would have
    // fitted, but are emptied too, so no caller sees a partial result.
    EXPECT_EQ(_wsplitpath_s(L"/a/longname.txt", nullptr, 0, dir, 256, fname, 4, ext, 8), ERANGE);
    EXPECT_EQ(dir[0], L'\0');
    EXPECT_EQ(fname[0], L'\0');
    EXPECT_EQ(ext[0], L'\0');
    // Only the parts asked for are stored; a NULL part with a size is an error.
    EXPECT_EQ(_wsplitpath_s(L"/a/b.c", nullptr, 0, nullptr, 0, fname, 4, nullptr, 0), 0);
    EXPECT_EQ(std::wstring(fname), L"b");
    EXPECT_EQ(_wsplitpath_s(L"/a/b.c", nullptr, 3, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
}

TEST(MakePath, AddsSeparatorAndDotAndStaysBounded) {
    wchar_t out[32];
    // The folder lacks its final separator and the extension its dot, so both are added; the next
    // call already has both and must not get them twice.
    EXPECT_EQ(_wmakepath_s(out, nullptr, L"/cache/Thm0", L"photo", L"bmp"), 0);
    EXPECT_EQ(std::wstring(out), L"/cache/Thm0/photo.bmp");
    EXPECT_EQ(_wmakepath_s(out, nullptr, L"/cache/", L"photo", L".jp_"), 0);
    EXPECT_EQ(std::wstring(out), L"/cache/photo.jp_");
    wchar_t small[8];
    // "/cache/" and a terminator already fill the eight elements, leaving no room for the name.
    EXPECT_EQ(_wmakepath_s(small, nullptr, L"/cache/", L"photo", L"bmp"), ERANGE);
    EXPECT_EQ(small[0], L'\0');
}

TEST(PathHelpers, FileNameAndExtension) {
    EXPECT_EQ(std::wstring(PathFindFileNameW(L"/a/b\\c.txt")), L"c.txt");
    // Without an extension the result is an empty string, not NULL, so it can be used directly.
    EXPECT_EQ(std::wstring(PathFindExtensionW(L"/a.d/file")), L"");
    EXPECT_EQ(std::wstring(PathFindExtensionW(L"/a/file.tar.gz")), L".gz");
}

TEST(FullPath, ResolvesDotsAgainstTheCurrentFolder) {
    ScratchFolder scratch;
    // The current folder belongs to the whole process. It is restored at the end, before the
    // scratch folder is removed.
    wchar_t saved[1024];
    ASSERT_GT(GetCurrentDirectoryW(1024, saved), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(scratch.Wide().c_str()));
    wchar_t out[1024];
    LPWSTR filePart = nullptr;
    // Resolution works on the text alone: neither "sub" nor "x" exists in the scratch folder.
    DWORD length = GetFullPathNameW(L"sub/../x/./file.txt", 1024, out, &filePart);
    std::wstring expected = scratch.Wide("x/file.txt");
    EXPECT_EQ(std::wstring(out), expected);
    EXPECT_EQ(length, expected.size());
    ASSERT_NE(filePart, nullptr);
    EXPECT_EQ(std::wstring(filePart), L"file.txt");
    // A ".." at the root stays at the root, so the surplus one is dropped and "/b" has two
    // characters.
    EXPECT_EQ(GetFullPathNameW(L"/a/../../b", 1024, out, nullptr), 2u);
    EXPECT_EQ(std::wstring(out), L"/b");
    // "/abc/def" has eight characters, and the needed size adds the terminator. On success the
    // return value leaves it out.
    EXPECT_EQ(GetFullPathNameW(L"/abc/def", 4, out, nullptr), 9u) << "too small: the size needed";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    SetCurrentDirectoryW(saved);
}

TEST(ShortPath, ExistingPathUnchangedMissingFails) {
    ScratchFolder scratch;
    scratch.Write("a long file name with spaces.jpeg", "x");
    std::wstring path = scratch.Wide("a long file name with spaces.jpeg");
    wchar_t out[520];
    EXPECT_EQ(GetShortPathNameW(path.c_str(), out, 520), path.size());
    EXPECT_EQ(std::wstring(out), path);
    // As with the full path, a short buffer reports the length plus one for the terminator.
    EXPECT_EQ(GetShortPathNameW(path.c_str(), out, 5), path.size() + 1);
    EXPECT_EQ(GetShortPathNameW(scratch.Wide("missing").c_str(), out, 520), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

} // namespace
