// Loading texts by key: what lands in the caller's buffer for present, missing, long and non-ASCII
// texts, and how the file's syntax is read.
#include "hostlib/common/lcc.h"
#include "tests/common/scratch.h"

#include <gtest/gtest.h>

namespace {

// Checks how a text is looked up by section and key in the file named by DOD_TEXTS_FILE, and what
// the caller's buffer holds afterwards. Each test writes its own small file through Write, loads
// from it and compares the buffer, which often starts with old text or '#' marks to expose missing
// or excess writes. The variable is set in SetUp, before the first load of a test.
class LoadString : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.path().empty());
        m_file = m_folder / "texts.ini";
        m_env.set("DOD_TEXTS_FILE", m_file);
    }
    // Swaps in a new file by rename instead of rewriting the old one, so a test can change the
    // texts between two loads.
    void Write(const std::string& bytes) { lcctest::ReplaceFile(m_file, bytes); }

    lcctest::TempFolder m_folder;
    lcctest::ScopedEnvironment m_env;
    std::string m_file;
};

TEST_F(LoadString, MissingKeySectionOrFileLeavesAnEmptyTextNotThePreviousOne) {
    // Dialogs clear their buffer once and load one key after another into it; a missing key must not
    // leave the previous control's text behind.
    Write("[DODezOzi]\nIDS_NAME=Name:\n");
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    // The result counts characters without the terminator, so "Name:" gives 5. A last argument of
    // 0 stands for the standard 520-character buffer.
    EXPECT_EQ(LCC_LoadStringFromFile(buffer, L"DODezOzi", L"IDS_NAME", 0), 5);
    EXPECT_STREQ(buffer, L"Name:");
    EXPECT_EQ(LCC_LoadStringFromFile(buffer, L"DODezOzi", L"IDS_NOT_THERE", 0), 0);
    EXPECT_STREQ(buffer, L"");

    wcscpy(buffer, L"stale");
    EXPECT_EQ(LCC_LoadStringFromFile(buffer, L"Elsewhere", L"IDS_NAME", 0), 0);
    EXPECT_STREQ(buffer, L"");

    // The key was loaded from this file a moment ago, so a remembered copy must not answer once
    // the file is gone.
    std::filesystem::remove(m_file);
    wcscpy(buffer, L"stale");
    EXPECT_EQ(LCC_LoadStringFromFile(buffer, L"DODezOzi", L"IDS_NAME", 0), 0);
    EXPECT_STREQ(buffer, L"");
}

TEST_F(LoadString, LongTextIsCutAtTheBufferBound) {
    Write("[S]\nLong=" + std::string(600, 'x') + "\n");
    struct Case {
        int bufferChars;
        size_t expected;
    } cases[] = {{0, 519}, {520, 519}, {260, 259}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bufferChars " << c.bufferChars);
        // Longer than the 600-character text, so even an uncut copy would stay inside the vector
        // and be reported by the checks.
        std::vector<wchar_t> buffer(700, L'#');
        EXPECT_EQ(LCC_LoadStringFromFile(buffer.data(), L"S", L"Long", c.bufferChars), int(c.expected));
        EXPECT_EQ(std::wstring(buffer.data()), std::wstring(c.expected, L'x'));
        EXPECT_EQ(buffer[c.expected + 1], L'#') << "written past the terminator";
    }
}

TEST_F(LoadString, Utf8TextArrivesAsWideCharacters) {
    // The byte order mark must be skipped or the section header is not recognised, and the
    // carriage return must not end up in the text.
    Write("\xEF\xBB\xBF[DODezOzi]\r\nIDS_FONT=Schrift\xC3\xA4rt \xE2\x82\xAC \xF0\x9F\x98\x80\r\n");
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    // Counts 10 letters, a space, the euro sign, a space and the emoji. The emoji is one character
    // because wchar_t has 32 bits here; UTF-16 would make it 15.
    EXPECT_EQ(LCC_LoadStringFromFile(buffer, L"DODezOzi", L"IDS_FONT", 0), 14);
    EXPECT_STREQ(buffer, L"Schrift\u00e4rt \u20ac \U0001F600");
}

TEST_F(LoadString, ReplacedFileIsReadAgain) {
    Write("[S]\nK=first\n");
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(buffer, L"S", L"K", 0);
    EXPECT_STREQ(buffer, L"first");
    Write("[S]\nK=second\n");
    LCC_LoadStringFromFile(buffer, L"S", L"K", 0);
    EXPECT_STREQ(buffer, L"second");
}

TEST_F(LoadString, NullArgumentsAreRefused) {
    Write("[S]\nK=v\n");
    wchar_t buffer[8] = L"stale";
    EXPECT_EQ(LCC_LoadStringFromFile(nullptr, L"S", L"K", 0), 0);
    // A usable buffer is emptied even though the section is null, so the old text cannot be shown
    // by mistake.
    EXPECT_EQ(LCC_LoadStringFromFile(buffer, nullptr, L"K", 0), 0);
    EXPECT_STREQ(buffer, L"");
}

TEST_F(LoadString, ValuesAreReadAsProfileValuesAre) {
    Write("orphan=before any section\n"
          "[Texts]\n"
          "  Padded  =  blanks around  \n"
          "Quoted=\"  kept  \"\n"
          "Single='  kept too  '\n"
          "Unpaired=\"open only\n"
          "Mismatched=\"x'\n"
          "Equals=a=b\n"
          "Empty=\n"
          "; Comment=no\n"
          "Twice=first\n"
          "Twice=second\n"
          "[ Other ]\n"
          "Padded=other section\n"
          "Unterminated=last line");
    // The first '=' splits a line, so "Equals=a=b" gives "a=b", and the first of two equal keys
    // wins. Blanks around names and values are dropped, but those inside a matching pair of quotes
    // survive. A key above the first section cannot be reached, even with an empty section name.
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* expected;
    } cases[] = {
        {L"Texts", L"Padded", L"blanks around"},
        {L"texts", L"PADDED", L"blanks around"}, // names ignore case
        {L"Texts", L"Quoted", L"  kept  "},
        {L"Texts", L"Single", L"  kept too  "},
        {L"Texts", L"Unpaired", L"\"open only"},
        {L"Texts", L"Mismatched", L"\"x'"}, // quotes of two kinds enclose nothing
        {L"Texts", L"Equals", L"a=b"},
        {L"Texts", L"Empty", L""},
        {L"Texts", L"; Comment", L""},
        {L"Texts", L"Twice", L"first"},
        {L"Other", L"Padded", L"other section"},
        {L"Other", L"Unterminated", L"last line"},
        {L"", L"orphan", L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[LCC_TEXT_CHARS] = L"stale";
        // The count is ignored because an empty value and a missing key both give an empty text;
        // the comparison shows that the old one is gone.
        LCC_LoadStringFromFile(buffer, c.section, c.key, 0);
        EXPECT_STREQ(buffer, c.expected) << "[" << c.section << "] " << c.key;
    }
}

} // namespace
