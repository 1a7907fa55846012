#include "platform/kernel/profile/profile.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/resource.h>

namespace {

// The settings file is written anew into a fresh folder for each test, so tests that change it
// cannot affect one another.
class ProfileTest : public testing::Test {
protected:
    void SetUp() override {
        // Changing these lines affects several tests at once: lookups, the exact list lengths, and
        // the neighbouring lines expected after a write.
        scratch.Write("settings.ini", "; settings\n"
                                      "[Import]\n"
                                      "  Format = 3  \n"
                                      "Preview=1\n"
                                      "format=9\n" // a later duplicate is ignored
                                      "Quoted=\"  spaced  \"\n"
                                      "Single='x'\n"
                                      "Half=\"open\n"
                                      ";Preview=0\n"
                                      "\n"
                                      "[ STAMPNAME ]\n"
                                      "Count=2\n"
                                      "0=First\n"
                                      "Negative=-5\n"
                                      "Junk=12abc\n"
                                      "Words=abc\n"
                                      "[import]\n"
                                      "Late=1\n"
                                      "garbage line without equals\n"
                                      "[Broken\n"
                                      "Key=v\n");
        file = scratch.Wide("settings.ini");
    }
    // The default "dflt" appears nowhere in the file, so a missing key cannot be confused with a
    // stored or an empty value.
    std::wstring Get(const wchar_t* section, const wchar_t* key, const wchar_t* fallback = L"dflt") {
        wchar_t out[520];
        GetPrivateProfileStringW(section, key, fallback, out, 520, file.c_str());
        return out;
    }
    // Lists contain zeros between their items, so the length is passed explicitly; building from
    // the pointer alone would stop after the first item.
    static std::wstring List(const wchar_t* buffer, DWORD length) { return std::wstring(buffer, length); }

    ScratchFolder scratch;
    std::wstring file;
};

TEST_F(ProfileTest, ParsingRules) {
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* expected;
    } cases[] = {
        {L"Import", L"Format", L"3"},          // trimmed around name and value
        {L"IMPORT", L"FORMAT", L"3"},          // case-insensitive; the first duplicate wins
        {L"Import", L"Quoted", L"  spaced  "}, // one pair of quotes stripped, inner spaces kept
        {L"Import", L"Single", L"x"},
        {L"Import", L"Half", L"\"open"},
        {L"Import", L"Late", L"dflt"},     // a duplicate section is not consulted
        {L"stampname", L"0", L"First"},    // a section name is trimmed inside its brackets
        {L"Broken", L"Key", L"v"},         // a header without ']' still opens a section
        {L"Import", L";Preview", L"dflt"}, // comments are not keys
        {L"Missing", L"Key", L"dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.section, c.key), c.expected) << testing::PrintToString(std::wstring(c.section)) << "/"
                                                     << testing::PrintToString(std::wstring(c.key));
    EXPECT_EQ(Get(L"Missing", L"Key", L"with trailing   "), L"with trailing")
        << "the default loses trailing spaces";
    EXPECT_EQ(Get(L"Missing", L"Key", nullptr), L"");
}

TEST_F(ProfileTest, Integers) {
    EXPECT_EQ(GetPrivateProfileIntW(L"STAMPNAME", L"Count", -1, file.c_str()), 2u);
    // The function returns an unsigned value, so negative defaults and stored values must be cast
    // back to int before comparing.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"STAMPNAME", L"Missing", -1, file.c_str())), -1);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"STAMPNAME", L"Negative", 0, file.c_str())), -5);
    // Leading digits are used, so "12abc" gives 12. "abc" has none and gives 0, not the default 7:
    // the default applies only if the key is missing.
    EXPECT_EQ(GetPrivateProfileIntW(L"STAMPNAME", L"Junk", 7, file.c_str()), 12u);
    EXPECT_EQ(GetPrivateProfileIntW(L"STAMPNAME", L"Words", 7, file.c_str()), 0u);
    // A missing file behaves like a missing key and is no error.
    EXPECT_EQ(GetPrivateProfileIntW(L"STAMPNAME", L"Count", 5, scratch.Wide("none.ini").c_str()), 5u);
}

TEST_F(ProfileTest, ListsSectionsAndKeys) {
    wchar_t out[256];
    // A NULL section asks for the section names. The returned length leaves out the final zero, so
    // adding one includes both closing zeros: 7 + 10 + 7 + 1 = 25. The second [import] is not
    // listed.
    DWORD length = GetPrivateProfileStringW(nullptr, nullptr, L"", out, 256, file.c_str());
    EXPECT_EQ(List(out, length + 1), std::wstring(L"Import\0STAMPNAME\0Broken\0\0", 25));
    length = GetPrivateProfileStringW(L"import", nullptr, L"", out, 256, file.c_str());
    // The later "format", the comment and "Late" from the duplicate section do not appear. The
    // five names with their zeros take 34 characters, and the closing zero makes 35.
    EXPECT_EQ(List(out, length + 1), std::wstring(L"Format\0Preview\0Quoted\0Single\0Half\0\0", 35));
    length = GetPrivateProfileStringW(L"Nothing", nullptr, L"", out, 256, file.c_str());
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(out[0], L'\0');
    // The buffer still holds the previous list, so this proves that an empty list also gets both
    // zeros. A caller that steps from item to item relies on them.
    EXPECT_EQ(out[1], L'\0');
}

TEST_F(ProfileTest, TruncationReturnValues) {
    wchar_t out[8];
    std::fill(std::begin(out), std::end(out), L'#');
    // Size 5 stores the first four characters, two spaces and "sp", and a terminator. A cut value
    // reports size - 1.
    EXPECT_EQ(GetPrivateProfileStringW(L"Import", L"Quoted", L"", out, 5, file.c_str()), 4u);
    EXPECT_EQ(std::wstring(out), L"  sp");
    EXPECT_EQ(out[5], L'#');
    // A cut list ends with two zeros and reports size - 2.
    std::fill(std::begin(out), std::end(out), L'#');
    // The whole list needs 25 elements. In eight, "Import" and two zeros just fit, and 8 - 2 = 6
    // is returned.
    EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, L"", out, 8, file.c_str()), 6u);
    EXPECT_EQ(List(out, 8), std::wstring(L"Import\0\0", 8));
    EXPECT_EQ(GetPrivateProfileStringW(L"Import", L"Format", L"", out, 0, file.c_str()), 0u);
}

TEST_F(ProfileTest, WritingUpdatesAddsAndDeletes) {
    // These calls cover the kinds of change in turn: replace a key, add a key, add a section,
    // delete a key with a NULL value, delete a section with a NULL key.
    ASSERT_TRUE(WritePrivateProfileStringW(L"import", L"FORMAT", L"4", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Import", L"New", L"n", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Added", L"K", L"v", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Import", L"Preview", nullptr, file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"STAMPNAME", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(Get(L"Import", L"Format"), L"4");
    EXPECT_EQ(Get(L"Import", L"New"), L"n");
    EXPECT_EQ(Get(L"Added", L"K"), L"v");
    EXPECT_EQ(Get(L"Import", L"Preview"), L"dflt");
    EXPECT_EQ(Get(L"STAMPNAME", L"Count"), L"dflt");
    std::string text = scratch.Read("settings.ini");
    EXPECT_NE(text.find("; settings\n"), std::string::npos) << "comments survive a write";
    EXPECT_NE(text.find(";Preview=0"), std::string::npos);
    // The line keeps the spelling "Format" although the call said "FORMAT", and loses its spaces.
    // "format=9" now follows directly because the Preview line between them was deleted.
    EXPECT_NE(text.find("\nFormat=4\nformat=9\n"), std::string::npos) << "the first key is replaced in place";
    // The key goes into the first [Import], after "Half" and before the comment and blank line
    // that follow, not into the duplicate section, where a lookup would miss it.
    EXPECT_NE(text.find("Half=\"open\nNew=n\n"), std::string::npos)
        << "a new key follows the section's last key:\n"
        << text;
    // Deleting a section removes every copy of it, whatever the case of its name.
    ASSERT_TRUE(WritePrivateProfileStringW(L"IMPORT", nullptr, nullptr, file.c_str()));
    text = scratch.Read("settings.ini");
    EXPECT_EQ(text.find("[Import]"), std::string::npos) << text;
    EXPECT_EQ(text.find("[import]"), std::string::npos) << text;
    EXPECT_EQ(text.find("Late=1"), std::string::npos) << text;
    EXPECT_NE(text.find("[Added]"), std::string::npos) << text;
}

TEST_F(ProfileTest, WriteCreatesUtf8FileAndFailsWithoutFolder) {
    std::wstring fresh = scratch.Wide("fresh.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(L"Sect", L"Name", L"caf\u00e9", fresh.c_str()));
    // A new file gets no byte-order mark and plain line feeds, and the accented letter takes two
    // bytes in UTF-8.
    EXPECT_EQ(scratch.Read("fresh.ini"), "[Sect]\nName=caf\xc3\xa9\n");
    // Writing creates a missing file but not a missing folder.
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"K", L"v", scratch.Wide("no/such.ini").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// A write that fails half-way must leave the previous file as it was, and no temporary file behind.
TEST_F(ProfileTest, FailedWriteKeepsThePreviousFile) {
    std::string before = scratch.Read("settings.ini");
    // Far larger than the 4096-byte limit set below, while the existing file is far smaller, so
    // only the new contents can hit it.
    std::wstring bigValue(100000, L'v');
    // Exceeding the limit raises this signal, which by default ends the process. When it is
    // ignored, the write returns an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, so an ordinary user can raise it again afterwards.
    small.rlim_cur = 4096; // the file size limit stops writes even for the superuser
    setrlimit(RLIMIT_FSIZE, &small);
    BOOL written = WritePrivateProfileStringW(L"Import", L"Big", bigValue.c_str(), file.c_str());
    // Restored before any check, because the limit applies to each file the test program writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(scratch.Read("settings.ini"), before);
    // The one expected entry is settings.ini; a leftover temporary file would make it two.
    auto entries = std::distance(std::filesystem::directory_iterator(scratch.Path()), {});
    EXPECT_EQ(entries, 1) << "the temporary file is removed";
}

TEST(ProfileDocument, DamagedInputIsReadAsFarAsItMakesSense) {
    auto document =
        kernel::ProfileDocument::Parse("\xEF\xBB\xBF[A]\r\nk=v\r\n\xff\xfe=bad\r\n[B\r\n=empty key\r\n");
    EXPECT_EQ(document.Value(L"A", L"k").value_or(L"?"), L"v") << "BOM and CRLF";
    EXPECT_EQ(document.Value(L"B", L"").value_or(L"?"), L"empty key");
    EXPECT_EQ(document.Value(L"A", L"\xDCFF\xDCFE").value_or(L"?"), L"bad") << "bytes that are not UTF-8";
    EXPECT_NE(document.Serialize().find("\xff\xfe=bad"), std::string::npos)
        << "are written back as they were";
    auto again = kernel::ProfileDocument::Parse(document.Serialize());
    EXPECT_EQ(again.Serialize(), document.Serialize()) << "serializing is stable";
    EXPECT_NE(document.Serialize().find("\r\n"), std::string::npos) << "line ends are kept";

    // Found by fuzzing: a second byte-order mark stayed in the first line, disappeared on the next read
    // and turned the line into a section header.
    auto twoMarks = kernel::ProfileDocument::Parse("\xEF\xBB\xBF\xEF\xBB\xBF[Import]\nFormat=2\n");
    EXPECT_EQ(twoMarks.Value(L"Import", L"Format").value_or(L"?"), L"2");

    // Found by fuzzing the settings file: a line ending in several carriage returns lost one at
    // every write, so writing the same value twice gave different files.
    auto returns = kernel::ProfileDocument::Parse("[Images]\nMaxDecodeMegabytes=4097\r\r\r\n[Page]\n");
    returns.Set(L"Page", L"File", L"");
    const std::string once = returns.Serialize();
    auto reread = kernel::ProfileDocument::Parse(once);
    reread.Set(L"Page", L"File", L"");
    EXPECT_EQ(reread.Serialize(), once);
    EXPECT_EQ(reread.Value(L"Images", L"MaxDecodeMegabytes").value_or(L"?"), L"4097");

    // A file that starts with a line break and no byte-order mark: nothing before the text is read.
    for (const char* text : {"\n[Import]\nFormat=3\n", "\r\n[Import]\r\nFormat=3\r\n"}) {
        // Exactly the text on the heap, so that AddressSanitizer sees a read before it.
        size_t length = std::strlen(text);
        auto bytes = std::make_unique<char[]>(length);
        std::memcpy(bytes.get(), text, length);
        auto leading = kernel::ProfileDocument::Parse(std::string_view(bytes.get(), length));
        EXPECT_EQ(leading.Value(L"Import", L"Format").value_or(L"?"), L"3");
    }
}

} // namespace
