// The page file: what it keeps comes back exactly, and a damaged or forged file is refused whole
// without touching the page.
#include "app/page/page_file.h"
#include "app/page/sheet_units.h"
#include "hostlib/common/lcc.h"
#include "tests/common/scratch.h"
#include "tests/stamps/stamps_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

using host::CPageDocument;
using host::PageContent;

// Writes a page with one image and two stamps, then checks what comes back from the whole file,
// from altered copies and after writes that must fail. SetUp builds the page and keeps the written
// bytes in m_good; Read puts an altered copy in the file's place before reading it. The
// alterations work by offset, so they fit just this layout: signature string, version, image byte
// count, image, stamp count, stamps. A change to the format has to be followed in those offsets.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Widens byte by byte without decoding, so it suits ASCII paths; a UTF-8 character of two bytes
// would become two wrong ones.
std::wstring Wide(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

class PageFile : public testing::Test {
protected:
    void SetUp() override {
        auto image = std::make_unique<PViz>();
        ASSERT_TRUE(image->CreateImage(1, 5, 3, 0, nullptr, 0, 0, 0xF, 0, 0));
        image->FillRect(nullptr, 0x336699);
        m_page.SetImage(std::move(image));
        auto text = std::make_unique<CUAOTextStamp>(stampstest::TextStamp(L"Paid %d"));
        // A date long past: a reader that formatted "Paid %d" again on opening would give another
        // text and fail the comparison.
        text->m_strText = L"Paid 1999-12-31"; // formatted on the day it was placed
        m_page.Place(std::move(text), CRect(10, 20, 90, 50));
        m_page.Place(std::make_unique<CUAOBmpStampWithMask>(stampstest::ImageStamp(L"Seal")),
                     CRect(-30, 400, 60, 470)); // partly off the sheet, as placed
        ASSERT_TRUE(host::WritePageFile(m_page, Wide(m_path)));
        m_good = Bytes(m_path);
    }
    bool Read(const std::string& bytes, PageContent* content) {
        lcctest::WriteFile(m_path, bytes);
        return host::ReadPageFile(Wide(m_path), content);
    }
    // Copies the whole memory block by its size, zero bytes included, so two images can be
    // compared byte for byte.
    static std::string Dib(PViz* image) {
        HGLOBAL h = image->GetHandle();
        std::string bytes(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
        GlobalUnlock(h);
        return bytes;
    }

    lcctest::TempFolder m_folder{"page-file"};
    std::string m_path = m_folder / "page.dodpage";
    CPageDocument m_page;
    std::string m_good;
};

TEST_F(PageFile, TheImageAndTheStampsWithTheirPositionsComeBack) {
    PageContent content;
    ASSERT_TRUE(host::ReadPageFile(Wide(m_path), &content));
    ASSERT_NE(content.image, nullptr);
    EXPECT_EQ(Dib(content.image.get()), Dib(m_page.Image()));
    ASSERT_EQ(content.stamps.size(), 2u);
    auto* text = dynamic_cast<CUAOTextStamp*>(content.stamps[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_strRawText, CString(L"Paid %d"));
    EXPECT_EQ(text->m_strText, CString(L"Paid 1999-12-31")) << "the date of the placing, not of the opening";
    EXPECT_EQ(text->GetPos(), CRect(10, 20, 90, 50));
    auto* seal = dynamic_cast<CUAOBmpStampWithMask*>(content.stamps[1].get());
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->m_strName, CString(L"Seal"));
    EXPECT_EQ(seal->GetPos(), CRect(-30, 400, 60, 470));
    EXPECT_NE(seal->m_hDib, nullptr);
}

TEST_F(PageFile, ABlankPageHasNoImage) {
    CPageDocument blank;
    ASSERT_TRUE(host::WritePageFile(blank, Wide(m_path)));
    PageContent content;
    ASSERT_TRUE(host::ReadPageFile(Wide(m_path), &content));
    EXPECT_EQ(content.image, nullptr);
    EXPECT_TRUE(content.stamps.empty());
}

TEST_F(PageFile, EveryCutAndForgeryIsRefusedWithTheContentUntouched) {
    // The image's byte count follows the signature string (FF FE FF, length, 2 bytes a character)
    // and the version.
    const size_t imageCount = 4 + 2 * std::wcslen(host::kPageFileSignature) + 4;
    std::string hugeImage = m_good, wrongSignature = m_good, unknownType = m_good, laterVersion = m_good;
    std::memcpy(&laterVersion[imageCount - 4], "\x03\x00\x00\x00", 4);
    std::memcpy(&hugeImage[imageCount], "\xF0\xFF\xFF\x7F", 4);
    wrongSignature[6] ^= 0x20;
    uint32_t dibBytes = 0;
    std::memcpy(&dibBytes, &m_good[imageCount], 4);
    const size_t stampCount = imageCount + 4 + dibBytes;
    std::string hugeCount = m_good;
    std::memcpy(&hugeCount[stampCount], "\xFF\xFF\xFF\x0F", 4);
    std::memcpy(&unknownType[stampCount + 4], "\x07\x00\x00\x00", 4);
    std::string brokenDib = m_good;
    std::memset(&brokenDib[imageCount + 4], 0, 16); // the bitmap header's size and width
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"not a page", "hello"},
        {"wrong signature", wrongSignature},
        {"a version later than the reader's", laterVersion},
        {"image longer than the file", hugeImage},
        {"broken bitmap header", brokenDib},
        {"more stamps than the file holds", hugeCount},
        {"unknown stamp type", unknownType},
    };
    for (size_t cut = 1; cut < m_good.size(); cut += m_good.size() / 23 + 1)
        cases.push_back({"cut at " + std::to_string(cut), m_good.substr(0, cut)});
    cases.push_back({"last byte cut", m_good.substr(0, m_good.size() - 1)});
    for (const auto& [what, bytes] : cases) {
        PageContent content;
        content.stamps.push_back(std::make_unique<CUAO>());
        EXPECT_FALSE(Read(bytes, &content)) << what;
        EXPECT_EQ(content.stamps.size(), 1u) << what;
        EXPECT_EQ(content.image, nullptr) << what;
    }
}

// Version 1 kept the window's pixels of a sheet laid out in the host's first window (client area
// 632 x 554, sheet at (131,16)-(497,535)); a page of that form keeps its stamps where they were on it.
TEST_F(PageFile, AVersionOneFileReadsItsWindowPixelsAsPlacesOnTheSheet) {
    CPageDocument old;
    old.Place(std::make_unique<CUAOBmpStampWithMask>(stampstest::ImageStamp(L"Whole")),
              CRect(131, 16, 497, 535));
    old.Place(std::make_unique<CUAOBmpStampWithMask>(stampstest::ImageStamp(L"Half")),
              CRect(314, 275, 497, 535));
    ASSERT_TRUE(host::WritePageFile(old, Wide(m_path)));
    std::string bytes = Bytes(m_path);
    const size_t version = 4 + 2 * std::wcslen(host::kPageFileSignature);
    ASSERT_EQ(bytes.substr(version, 4), std::string("\x02\x00\x00\x00", 4)) << "the version written now";
    bytes.replace(version, 4, std::string("\x01\x00\x00\x00", 4));
    PageContent content;
    ASSERT_TRUE(Read(bytes, &content));
    ASSERT_EQ(content.stamps.size(), 2u);
    EXPECT_EQ(content.stamps[0]->GetPos(), CRect(0, 0, host::kSheetUnitsWide, host::kSheetUnitsHigh));
    EXPECT_EQ(content.stamps[1]->GetPos(), CRect(397, 560, host::kSheetUnitsWide, host::kSheetUnitsHigh));
}

// A FIFO where the page belongs used to block the reader until someone wrote to it.
TEST_F(PageFile, AFifoInThePagesPlaceIsRefusedAtOnce) {
    const std::string fifo = m_folder / "fifo.dodpage";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PageContent content;
    EXPECT_FALSE(host::ReadPageFile(Wide(fifo), &content));
    EXPECT_EQ(content.image, nullptr);
}

// A stamp placed far off the sheet once reached the drawing code, which reserved memory for every
// column of it: the reader refuses such a page and says why; a stamp partly off the sheet is kept.
TEST_F(PageFile, AStampFarOffTheSheetOrInsideOutIsRefusedAndSaysSo) {
    const LONG reach = host::kMaxStampReach;
    struct Case {
        const char* story;
        CRect rect;
        bool read;
    };
    const Case cases[] = {
        {"2147483647 wide, the reproducer's stamp", CRect(0, 0, INT_MAX, 10), false},
        {"edges across int's range", CRect(INT_MAX, 0, INT_MIN, 10), false},
        {"inside out", CRect(50, 50, 40, 60), false},
        {"one past the reach above the sheet", CRect(0, -reach - 1, 10, 10), false},
        {"at the reach on every side", CRect(-reach, -reach, reach, reach), true},
        {"empty, where it was placed", CRect(10, 10, 10, 10), true},
    };
    for (const Case& c : cases) {
        CPageDocument page;
        page.Place(std::make_unique<CUAOBmpStampWithMask>(stampstest::ImageStamp(L"Seal")), c.rect);
        ASSERT_TRUE(host::WritePageFile(page, Wide(m_path))) << c.story;
        PageContent content;
        host::PageFault fault = host::PageFault::None;
        EXPECT_EQ(host::ReadPageFile(Wide(m_path), &content, &fault), c.read) << c.story;
        EXPECT_EQ(fault, c.read ? host::PageFault::None : host::PageFault::StampOffSheet) << c.story;
        EXPECT_EQ(content.stamps.size(), c.read ? 1u : 0u) << c.story;
    }
    PageContent content;
    host::PageFault fault = host::PageFault::None;
    EXPECT_FALSE(Read("hello", &content) || host::ReadPageFile(Wide(m_path + "x"), &content, &fault));
    EXPECT_EQ(fault, host::PageFault::Unreadable) << "a file that is no page says so";
}

TEST_F(PageFile, AFailedWriteLeavesThePreviousFileWhole) {
    EXPECT_FALSE(host::WritePageFile(m_page, Wide(m_folder / "missing/page.dodpage")));
    CPageDocument other;
    std::filesystem::create_directory(m_folder / "locked");
    // A folder in the file's place cannot be replaced: the write fails and the folder stays.
    EXPECT_FALSE(host::WritePageFile(other, Wide(m_folder / "locked")));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "locked"));
    EXPECT_EQ(Bytes(m_path), m_good);
}

} // namespace
