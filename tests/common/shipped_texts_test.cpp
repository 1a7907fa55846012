// The host text file as shipped: every text the module loads is there, fits the buffer it is loaded
// into, and carries exactly the format conversions its caller supplies arguments for.
#include "hostlib/common/lcc.h"
#include "platform/kernel/text/format.h"
#include "tests/common/scratch.h"
#include "tests/common/source_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct TextKey {
    const wchar_t* section;
    const wchar_t* key;
    int bufferChars;        // the buffer the caller loads it into
    const wchar_t* formats; // conversions the caller supplies arguments for, in order
};

constexpr int kFace = LF_FACESIZE;

// Every key the module's dialogs, messages and information texts load.
const TextKey kKeys[] = {
    {L"DODezOzi", L"IDSOK", 520, L""},
    {L"DODezOzi", L"IDSCANCEL", 520, L""},
    {L"DODezOzi", L"IDS_PREVIEW", 520, L""},
    {L"DODezOzi", L"IDS_SANSSERIFFONT", kFace, L""},
    // Stamps properties dialog.
    {L"DODezOzi", L"IDS_STAMPSDLGTITLE", 520, L""},
    {L"DODezOzi", L"IDS_STAMPS", 520, L""},
    {L"DODezOzi", L"IDS_NEWBITMAP", 520, L""},
    {L"DODezOzi", L"IDS_NEWTEXT", 520, L""},
    {L"DODezOzi", L"IDS_DELETE", 520, L""},
    {L"DODezOzi", L"IDS_MODIFY", 520, L""},
    {L"DODezOzi", L"IDS_ERR_NAMEEXIST", 520, L""},
    {L"DODezOzi", L"IDS_ERR_STAMPFILE_DAMAGED", 520, L""},
    {L"DODezOzi", L"IDS_ERR_STAMPFILE_NOTAFILE", 520, L""},
    {L"DODezOzi", L"IDS_ERR_STAMPFILE_NOTSAVED", 520, L""},
    // Image and text stamp editors.
    {L"DODezOzi", L"IDS_NAME", 520, L""},
    {L"DODezOzi", L"IDS_FILE", 520, L""},
    {L"DODezOzi", L"IDS_UAO_BROWSE", 520, L""},
    {L"DODezOzi", L"IDS_STAMPTEXT", 520, L""},
    {L"DODezOzi", L"IDS_TIME", 520, L""},
    {L"DODezOzi", L"IDS_DATE", 520, L""},
    {L"DODezOzi", L"IDS_FONT", 520, L""},
    {L"DODezOzi", L"IDS_UAO_NEW_BMPSTAMP", 520, L""},
    {L"DODezOzi", L"IDS_UAO_MODIFY_BMPSTAMP", 520, L""},
    {L"DODezOzi", L"IDS_UAO_NEW_TEXTSTAMP_TITLE", 520, L""},
    {L"DODezOzi", L"IDS_UAO_MODIFY_TEXTSTAMP", 520, L""},
    {L"DODezOzi", L"IDS_UAO_NEW_BMPSTAMP_TITLE", 520, L""},
    {L"DODezOzi", L"IDS_STAMP_OPENFILTER", 520, L""},
    // Formatted with two integers whether or not it asks for them; it asks for none.
    {L"DODezOzi", L"IDS_DPI_SLOPOVER", 520, L""},
    {L"DODezOzi", L"IDS_LONG_STAMPTEXT", 260, L""},
    // Image adjustment dialogs.
    {L"DODezOzi", L"IDS_BCTITLE", 520, L""},
    {L"DODezOzi", L"IDS_COLORADJTITLE", 520, L""},
    {L"DODezOzi", L"IDS_ORIGINAL", 520, L""},
    {L"DODezOzi", L"IDS_SAMPLE_PICTURE", 520, L""},
    {L"DODezOzi", L"IDS_DARK", 520, L""},
    {L"DODezOzi", L"IDS_LIGHT", 520, L""},
    {L"DODezOzi", L"IDS_SOFT", 520, L""},
    {L"DODezOzi", L"IDS_SHARP", 520, L""},
    {L"DODezOzi", L"IDS_ERR_WRONGDEGREE", 520, L"%d%d"},
    // Image file dialog and its information text.
    {L"DODezOzi", L"IDS_FILE_INFO", 520, L""},
    {L"LCStatus", L"IDS_SANSSERIFFONT", kFace, L""},
    {L"ComClass", L"AFX_IDS_APP_TITLE", 520, L""},
    {L"ComClass", L"IDS_ERR_CREATETHMDIR", 520, L""},
    {L"ComClass", L"IDS_BW", 520, L""},
    {L"ComClass", L"IDS_TRUECLR", 520, L""},
    {L"ComClass", L"IDS_16CLR", 520, L""},
    {L"ComClass", L"IDS_256CLR", 520, L""},
    {L"ComClass", L"IDS_16GRAY", 520, L""},
    {L"ComClass", L"IDS_256GRAY", 520, L""},
    {L"ComClass", L"IDS_32KCLR", 520, L""},
    {L"ComClass", L"IDS_64KCLR", 520, L""},
    {L"ComClass", L"IDS_32BITCLR", 520, L""},
    {L"ComClass", L"IDS_48BITCLR", 520, L""},
    {L"ComClass", L"IDS_16BITGRAY", 520, L""},
    {L"ComClass", L"IDS_DPI", 520, L""},
    {L"ComClass", L"IDS_INCHES", 520, L""},
    {L"ComClass", L"IDS_PIXEL", 520, L""},
    {L"ComClass", L"IDS_UNKNOWN", 520, L""},
    {L"ComClass", L"IDS_BYTES", 520, L""},
};

// The conversions in a format text, concatenated ("%%" is a literal percent sign and not one).
std::wstring Conversions(const std::wstring& text) {
    std::wstring found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == L'%') {
            ++i;
            continue;
        }
        size_t end = text.find_first_not_of(L"-+ #0123456789.lhI", i + 1);
        end = end == std::wstring::npos ? text.size() : end + 1;
        found += text.substr(i, end - i);
        i = end - 1;
    }
    return found;
}

std::wstring Load(const wchar_t* section, const wchar_t* key) {
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(buffer, section, key, 0);
    return buffer;
}

class ShippedTexts : public ::testing::Test {
protected:
    void SetUp() override { m_env.set("DOD_TEXTS_FILE", lcctest::SourceTextsFile()); }
    lcctest::ScopedEnvironment m_env;
};

TEST_F(ShippedTexts, EveryKeyHasATextThatFitsItsBufferWithItsConversions) {
    for (const TextKey& k : kKeys) {
        SCOPED_TRACE(testing::Message() << "[" << k.section << "] " << k.key);
        std::wstring text = Load(k.section, k.key);
        EXPECT_FALSE(text.empty());
        EXPECT_LT(text.size(), size_t(k.bufferChars));
        EXPECT_EQ(Conversions(text), k.formats);
    }
}

TEST_F(ShippedTexts, RangeMessageNamesBothBoundsWithinItsSmallBuffer) {
    // The brightness dialog formats this text with -100 and 100 into 64 characters.
    std::wstring format = Load(L"DODezOzi", L"IDS_ERR_WRONGDEGREE");
    wchar_t message[64];
    size_t full = kernel::FormatBounded(message, 64, format.c_str(), -100, 100);
    EXPECT_LT(full, 64u) << "the message is cut";
    std::wstring shown = message;
    EXPECT_NE(shown.find(L"-100"), std::wstring::npos) << "got " << shown;
    EXPECT_NE(shown.find(L" 100"), std::wstring::npos) << "got " << shown;
}

TEST_F(ShippedTexts, OpenFilterIsPairsOfNameAndPatterns) {
    // The file dialog splits the filter at '|' into name and pattern pairs ending in "||".
    std::wstring filter = Load(L"DODezOzi", L"IDS_STAMP_OPENFILTER");
    ASSERT_TRUE(filter.ends_with(L"||")) << "got " << filter;
    std::vector<std::wstring> parts;
    std::wstringstream in(filter.substr(0, filter.size() - 2));
    for (std::wstring part; std::getline(in, part, L'|');)
        parts.push_back(part);
    ASSERT_GE(parts.size(), 2u);
    ASSERT_EQ(parts.size() % 2, 0u) << "a name without patterns";
    for (size_t i = 0; i < parts.size(); i += 2) {
        EXPECT_FALSE(parts[i].empty());
        std::wstringstream patterns(parts[i + 1]);
        for (std::wstring pattern; std::getline(patterns, pattern, L';');)
            EXPECT_TRUE(pattern.starts_with(L"*.")) << "pattern " << pattern << " of " << parts[i];
    }
}

// The test program's own folder, found apart from the library's way of finding it.
std::string ProgramFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

TEST(ShippedTextsCopy, BuildPlacesTheFileBesideTheExecutable) {
    lcctest::ScopedEnvironment env;
    env.clear("DOD_TEXTS_FILE");
    std::string beside = ProgramFolder() + "/data/texts.ini";
    ASSERT_EQ(lcc::TextsFilePath(), beside);
    std::ifstream copy(beside, std::ios::binary), source(lcctest::SourceTextsFile(), std::ios::binary);
    ASSERT_TRUE(copy) << beside;
    std::stringstream copied, original;
    copied << copy.rdbuf();
    original << source.rdbuf();
    EXPECT_EQ(copied.str(), original.str()) << "the copy is out of date";
    EXPECT_FALSE(Load(L"ComClass", L"AFX_IDS_APP_TITLE").empty());
}

} // namespace
