// Building the first stamp file from an installed set laid out by each test.
#include "hostlib/image/pviz.h"
#include "stamps/createstampfile.h"
#include "stamps/getstamp.h"
#include "stamps/menuselectstamp.h"
#include "tests/image_codec/encoders.h"
#include "tests/stamps/stamps_fixture.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace stampstest;

// Each test fills m_root/set with images and a list, has the stamp file created from that folder,
// and reads the result back through the StampFolder helpers or the stamp classes.
class CreateStamps : public StampFolder {
protected:
    void SetUp() override {
        StampFolder::SetUp();
        std::filesystem::create_directories(m_root / "set");
    }
    // The slash at the end matters: image names are appended to this string as they are.
    CString SetFolder() const { return CString((m_root / "set/").c_str()); }
    // The temporary stream closes at the end of the statement, so the list is complete on disk
    // before the creation reads it. A second call replaces the first list.
    void WriteIni(const std::string& text) const { std::ofstream(m_root / "set/StampInfo.ini") << text; }
    // A grey (1 channel) or RGB (3) PNG of 8 or 16-bit samples with a ramp of values.
    void WriteImage(const std::string& name, int channels, int depth, int width = 5, int height = 3) const {
        codectest::PngEncoding png;
        png.width = width;
        png.height = height;
        // PNG colour type 0 is grey and 2 is RGB.
        png.colorType = channels == 1 ? 0 : 2;
        png.bitDepth = depth;
        // Counts samples, not pixels: 5 by 3 in RGB makes 45. Values wrap at the sample's range,
        // so at 8 bits sample 24 is 264 % 256 = 8. At 16 bits the high byte goes first, as PNG
        // requires: sample 1 is 3001, stored as 0x0B 0xB9.
        for (int i = 0; i < width * height * channels; ++i) {
            const int value = i * (depth == 16 ? 3001 : 11) % (depth == 16 ? 65536 : 256);
            if (depth == 16)
                png.rows.push_back(static_cast<unsigned char>(value >> 8));
            png.rows.push_back(static_cast<unsigned char>(value & 0xFF));
        }
        const codectest::Bytes bytes = codectest::EncodePng(png);
        std::ofstream(m_root / ("set/" + name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Each row is image file, mask file and display name, and its position becomes the section
    // name. The row {"b.png", "", "Paid"} at index 1 is listed as 1=S1 and gets a section [S1]
    // with PNG and Name but no PNGMASK line.
    static std::string Ini(const std::vector<std::array<std::string, 3>>& stamps) {
        std::string text = "[STAMPNAME]\nCount=" + std::to_string(stamps.size()) + "\n";
        for (size_t i = 0; i < stamps.size(); ++i)
            text += std::to_string(i) + "=S" + std::to_string(i) + "\n";
        for (size_t i = 0; i < stamps.size(); ++i) {
            text += "[S" + std::to_string(i) + "]\nPNG=" + stamps[i][0] + "\n";
            if (!stamps[i][1].empty())
                text += "PNGMASK=" + stamps[i][1] + "\n";
            text += "Name=" + stamps[i][2] + "\n";
        }
        return text;
    }
    // Works on a copy of the memory block, so the handle that belongs to the stamp is never
    // attached to the image object.
    static int ImageType(HGLOBAL hDib) {
        PViz image;
        HGLOBAL hCopy = GlobalAlloc(GMEM_MOVEABLE, GlobalSize(hDib));
        std::memcpy(GlobalLock(hCopy), GlobalLock(hDib), GlobalSize(hDib));
        GlobalUnlock(hCopy);
        GlobalUnlock(hDib);
        image.Attach(hCopy);
        return image.GetImageType();
    }
};

TEST_F(CreateStamps, WritesOneMaskedRecordPerListedStampInOrder) {
    // 7 by 4 differs from the default 5 by 3, so the rectangle checked below can only come from
    // this image.
    WriteImage("a.png", 3, 8, 7, 4);
    WriteImage("a_mask.png", 1, 8, 7, 4);
    WriteImage("b.png", 3, 8);
    WriteIni(Ini({{"a.png", "a_mask.png", "Approved"}, {"b.png", "", "Paid"}}));
    ASSERT_TRUE(stamps::CreateStampFileFrom(SetFolder()));

    const std::string bytes = ReadStampFile();
    ASSERT_GE(bytes.size(), 78u);
    // The header must announce both listed stamps; the records follow it.
    EXPECT_EQ(bytes.substr(0, 78), Header(2));
    // The argument is the record's index from zero, in the order of the list.
    CGetStamp first(0), second(1);
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(first.m_nStampType, 2);
    EXPECT_EQ(first.m_bmpStamp.m_strName, L"Approved");
    EXPECT_EQ(first.m_bmpStamp.m_strFile, SetFolder() + L"a.png");
    EXPECT_EQ(first.m_bmpStamp.m_rcPos, CRect(0, 0, 7, 4));
    EXPECT_NE(first.m_bmpStamp.m_hMask, nullptr);
    EXPECT_EQ(second.m_bmpStamp.m_strName, L"Paid");
    EXPECT_EQ(second.m_bmpStamp.m_hMask, nullptr);
    // The record's own name is the display name too: the second record starts right after the first.
    EXPECT_NE(bytes.find(WideString(L"Approved")), std::string::npos);
    EXPECT_NE(bytes.find(WideString(L"Paid")), std::string::npos);
}

TEST_F(CreateStamps, NeverTouchesAnExistingStampFile) {
    WriteImage("a.png", 3, 8);
    WriteIni(Ini({{"a.png", "", "A"}}));
    ASSERT_TRUE(stamps::CreateStampFileFrom(SetFolder()));
    const std::string first = ReadStampFile();
    // The set is still complete, so only the existing file can be the reason for the refusal. The
    // bytes are compared as well, because a refusal alone would not show that the file was left as
    // it was.
    EXPECT_FALSE(stamps::CreateStampFileFrom(SetFolder()));
    EXPECT_EQ(ReadStampFile(), first);
}

TEST_F(CreateStamps, NoListGivesAnEmptyFileOnce) {
    for (const char* ini : {"", "[STAMPNAME]\nCount=0\n", "[STAMPNAME]\nCount=-3\n"}) {
        // A file left from the previous round would make this round's creation fail.
        std::filesystem::remove(StampFile());
        // The list is never deleted between rounds, so a round that is to run without one has to
        // come before those that write one.
        if (*ini)
            WriteIni(ini);
        EXPECT_TRUE(stamps::CreateStampFileFrom(SetFolder())) << ini;
        EXPECT_TRUE(std::filesystem::exists(StampFile()));
        // Not even a header is written. The empty file still counts as existing, so the second
        // call is refused.
        EXPECT_EQ(std::filesystem::file_size(StampFile()), 0u);
        EXPECT_FALSE(stamps::CreateStampFileFrom(SetFolder()));
    }
}

// A missing image stops the creation and leaves no file whose header promises absent records.
TEST_F(CreateStamps, MissingImageLeavesNoFile) {
    WriteImage("a.png", 3, 8);
    // The missing image sits between two good ones, so the failure comes after a stamp that could
    // already have been written.
    WriteIni(Ini({{"a.png", "", "A"}, {"gone.png", "", "B"}, {"a.png", "", "C"}}));
    EXPECT_FALSE(stamps::CreateStampFileFrom(SetFolder()));
    EXPECT_FALSE(std::filesystem::exists(StampFile()));
}

// A record that cannot be written is left out whole; the others are kept and the result says so.
TEST_F(CreateStamps, UnwritableRecordIsLeftOutAndReported) {
    WriteImage("a.png", 3, 8);
    WriteIni(Ini({{"a.png", "", "A"}, {"a.png", "", "B"}, {"a.png", "", "C"}}));
    // Stands in for the step that adds a record. It throws before anything of B is written and
    // passes the other stamps on to the real writer.
    auto failOnB = [](CStampFileWriter& writer, const CString& name, CUAO& stamp) {
        if (name == L"B")
            AfxThrowFileException(CFileException::diskFull);
        writer.AddRecord(STAMP_TYPE_BMPMASK, name, stamp);
    };
    EXPECT_FALSE(stamps::CreateStampFileFrom(SetFolder(), failOnB));
    // Reads the file back through the menu: two entries, with C directly after A, show that the
    // file holds no trace of B.
    CMenuSelectStamp menu;
    ASSERT_TRUE(menu.CreateMenu(10));
    ASSERT_TRUE(menu.Load());
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    CString second;
    menu.GetMenuString(1, second, MF_BYPOSITION);
    EXPECT_EQ(second, L"C");
}

TEST_F(CreateStamps, UndecodableImageGivesARecordWithoutImage) {
    // The file exists but cannot be decoded. Unlike a missing image, this does not stop the
    // creation.
    std::ofstream(m_root / "set/broken.png") << "not a png at all";
    WriteImage("b.png", 3, 8);
    WriteIni(Ini({{"broken.png", "broken.png", "Broken"}, {"b.png", "", "B"}}));
    ASSERT_TRUE(stamps::CreateStampFileFrom(SetFolder()));
    CGetStamp broken(0), after(1);
    ASSERT_TRUE(broken.Load());
    EXPECT_EQ(broken.m_bmpStamp.m_hDib, nullptr);
    EXPECT_EQ(broken.m_bmpStamp.m_hMask, nullptr);
    // With no image there is no size to store, and all four edges read back as -100.
    EXPECT_EQ(broken.m_bmpStamp.m_rcPos, CRect(-100, -100, -100, -100));
    // Reading the next record shows that the one without an image did not upset the position of
    // what follows it.
    ASSERT_TRUE(after.Load());
    EXPECT_EQ(after.m_bmpStamp.m_strName, L"B");
}

TEST_F(CreateStamps, DeepImagesAreStoredAtEightBits) {
    // Each 16-bit row expects the same stored type as the 8-bit row with as many channels: three
    // give true colour, one gives 256 greys.
    struct Case {
        int channels, depth, storedType;
    } cases[] = {{3, 16, viz::kImageTrueColor},
                 {1, 16, viz::kImage256Greys},
                 {3, 8, viz::kImageTrueColor},
                 {1, 8, viz::kImage256Greys}};
    std::vector<std::array<std::string, 3>> list;
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = "deep" + std::to_string(i) + ".png";
        WriteImage(name, cases[i].channels, cases[i].depth, 6, 2);
        list.push_back({name, "", name});
    }
    WriteIni(Ini(list));
    ASSERT_TRUE(stamps::CreateStampFileFrom(SetFolder()));
    for (size_t i = 0; i < std::size(cases); ++i) {
        CGetStamp get(static_cast<int>(i));
        ASSERT_TRUE(get.Load());
        ASSERT_NE(get.m_bmpStamp.m_hDib, nullptr);
        EXPECT_EQ(ImageType(get.m_bmpStamp.m_hDib), cases[i].storedType) << i;
        EXPECT_EQ(get.m_bmpStamp.m_rcPos, CRect(0, 0, 6, 2));
    }
}

// The set the build puts beside the executables reads back stamp by stamp.
TEST_F(CreateStamps, InstalledSetBesideTheExecutable) {
    // Takes no folder, so it uses the installed set and not the one the fixture laid out.
    ASSERT_TRUE(CreateStampFile());
    const std::string bytes = ReadStampFile();
    ASSERT_GE(bytes.size(), 78u);
    CFile file(CString(StampFile().c_str()), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    // The number of stamps is taken from the file's own header, so the loop below follows whatever
    // the set contains.
    const DWORD_PTR count = stamps::CStampFileReader(ar).ReadHeader(stamps::SignatureCheck::Exact).nCount;
    // A lower bound, so the set can grow without changing the test.
    EXPECT_GE(count, 8u);
    for (DWORD_PTR i = 0; i < count; ++i) {
        CGetStamp get(static_cast<int>(i));
        ASSERT_TRUE(get.Load()) << i;
        EXPECT_FALSE(get.m_bmpStamp.m_strName.IsEmpty());
        EXPECT_NE(get.m_bmpStamp.m_hDib, nullptr);
        EXPECT_NE(get.m_bmpStamp.m_hMask, nullptr);
        EXPECT_GT(get.m_bmpStamp.m_rcPos.Width(), 0);
    }
}

} // namespace
