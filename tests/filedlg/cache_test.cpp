// The thumbnail cache's parts: the names it gives an image's files, the information file format, the
// information text and its arithmetic, and deleting the cache without reaching outside it.
#include "filedlg/cachenames.h"
#include "filedlg/cacheroot.h"
#include "filedlg/imageinfofile.h"
#include "filedlg/myfiledlg.h"
#include "platform/kernel/text/textcodec.h"
#include "tests/filedlg/module_fixture.h"

#include <filesystem>
#include <sys/time.h>

namespace {

using namespace moduletest;

// Turns a wide path into the native narrow form, both for failure messages and for the names of
// files the tests write.
std::string Narrow(const std::wstring& text) {
    return std::filesystem::path(text).string();
}

// The information file's name puts an underscore at the third place of the extension: jpg becomes
// jp_, tiff becomes ti_f and tx grows to tx_. An extension of one letter, or none, leaves the name
// as it is. The thumbnail's name replaces the extension with bmp, or gains one if there was none.
// Both drop the folder.
TEST(CacheNames, FollowTheImageFileName) {
    const struct {
        const wchar_t* file;
        const wchar_t* info;
        const wchar_t* thumbnail;
    } cases[] = {
        {L"/pics/photo.jpg", L"photo.jp_", L"photo.bmp"},
        {L"/pics/scan.tiff", L"scan.ti_f", L"scan.bmp"},
        {L"/pics/notes.tx", L"notes.tx_", L"notes.bmp"},
        {L"/pics/README", L"README", L"README.bmp"},
        {L"/pics/a.b", L"a.b", L"a.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::wstring(InfoFileName(c.file)), c.info) << c.file;
        EXPECT_EQ(std::wstring(ThumbnailFileName(c.file)), c.thumbnail) << c.file;
    }
    // The number goes between the stem and the extension, or at the end of a name without one.
    EXPECT_EQ(std::wstring(NumberedName(L"photo.bmp", 2)), L"photo~2.bmp");
    EXPECT_EQ(std::wstring(NumberedName(L"README", 1)), L"README~1");
}

// A valid text holds exactly four integers that fit in 32 bits, separated by any white space;
// signs are allowed. 2147483648 is one too many and is refused, while -2147483648 still fits.
TEST(ImageInfoFile, ReadsOnlyFourWholeNumbers) {
    const struct {
        const char* text;
        bool ok;
        ImageInfoRecord expected;
    } cases[] = {
        {"1 3780 640 480\r\n", true, {1, 3780, 640, 480}},
        {"5 0 1 1", true, {5, 0, 1, 1}},
        {"  -1\t-2\n-3 -4 \n", true, {-1, -2, -3, -4}},
        {"1 3780 640", false, {}},
        {"1 3780 640 480 7", false, {}},
        {"1 3780 640 4x0", false, {}},
        {"1 2147483648 1 1", false, {}},
        {"1 -2147483648 1 1", true, {1, -2147483647 - 1, 1, 1}},
        {"", false, {}},
        {"+ 1 2 3", false, {}},
    };
    for (const auto& c : cases) {
        // The nines match no accepted row, so they show whether a refused text has written to the
        // record.
        ImageInfoRecord record{9, 9, 9, 9};
        EXPECT_EQ(ParseImageInfo(c.text, &record), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(record.nType, c.expected.nType) << c.text;
            EXPECT_EQ(record.lXPelsPerMeter, c.expected.lXPelsPerMeter) << c.text;
            EXPECT_EQ(record.lWidth, c.expected.lWidth) << c.text;
            EXPECT_EQ(record.lHeight, c.expected.lHeight) << c.text;
        } else {
            EXPECT_EQ(record.nType, 9) << "a refused text leaves the record: " << c.text;
        }
    }
    // Formatting and parsing have to agree, since the information is written once and read back on
    // later selections.
    ImageInfoRecord record{10, 11811, 2480, 3508};
    ImageInfoRecord back;
    EXPECT_EQ(FormatImageInfo(record), "10 11811 2480 3508\r\n");
    ASSERT_TRUE(ParseImageInfo(FormatImageInfo(record), &back));
    EXPECT_EQ(back.lHeight, 3508);
    EXPECT_FALSE(ParseImageInfo(std::string(kMaxImageInfoBytes + 1, ' '), &back));
}

// Reaches the protected members the dialog builds its panel from.
class CInfoProbe : public CMyFileDlg {
public:
    CInfoProbe() : CMyFileDlg(TRUE) {}
    using CMyFileDlg::DelWholeDir;
    using CMyFileDlg::GetFileInfo;
    void SetThmDir(const CString& dir) { m_strThmDir = dir; }
    void SetTmpDir(const CString& dir) { m_strTmpDir = dir; }
    // GetFileInfo takes a writable character pointer, so it gets a private copy and the caller's
    // string stays untouched.
    CString Info(const std::wstring& file) {
        std::wstring copy = file;
        return GetFileInfo(copy.data());
    }
};

// Calls GetFileInfo without running a dialog: the probe is pointed at a cache directory made by
// hand, and the image files hold filler bytes, so the resolution and dimensions in the text can
// come only from the information file.
class FileInfoText : public ModuleFixture {
protected:
    // An image file of `bytes` bytes modified at local noon of the date, and its information file.
    std::wstring Image(const std::string& name, size_t bytes, int year, int month, int day,
                       const char* info) {
        lcctest::WriteFile(Native("pics/" + name), std::string(bytes, 'x'));
        // struct tm counts years from 1900 and months from 0, so 2013-7-31 is stored as 113, 6,
        // 31. Noon keeps the date well away from midnight.
        struct tm when {};
        when.tm_year = year - 1900, when.tm_mon = month - 1, when.tm_mday = day, when.tm_hour = 12;
        // A negative value lets mktime work out whether daylight saving time applies on that date;
        // a fixed value could shift the hour.
        when.tm_isdst = -1;
        struct timeval times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
        utimes(Native("pics/" + name).c_str(), times);
        const std::wstring path = Path("pics/" + name);
        // A null info leaves the cache without an information file, which is a case of its own.
        // Otherwise the name comes from InfoFileName, so the file lies where GetFileInfo looks for
        // it.
        if (info)
            lcctest::WriteFile(Native("cache/Thm0/") + Narrow(std::wstring(InfoFileName(path.c_str()))),
                               info);
        return path;
    }
    void SetUp() override {
        ModuleFixture::SetUp();
        std::filesystem::create_directories(m_root / "pics");
        std::filesystem::create_directories(m_root / "cache/Thm0");
        m_probe.SetThmDir(CString(Path("cache/Thm0/").c_str()));
    }
    CInfoProbe m_probe;
};

TEST_F(FileInfoText, ReadsLikeThePanelShowsIt) {
    const struct {
        const char* name;
        size_t bytes;
        const char* info;
        const wchar_t* expected;
        const char* why;
    } cases[] = {
        {"a4.tif", 1234567, "1 11811 2480 3508\r\n",
         L"True Color, 300 dpi, 8.27x11.69 inches (2480x3508 pixels), 1234 KB,  7-31-2013",
         "an A4 scan at 300 dpi: 11811 ppm rounds up from 299.999"},
        {"screen.png", 999, "8 3780 1920 1080\r\n",
         L"32-bit Color, 96 dpi, 20.00x11.25 inches (1920x1080 pixels), 0 KB,  7-31-2013",
         "3780 ppm is 96 dpi; 999 bytes are 0 KB"},
        {"kb.png", 1000, "0 3780 96 96\r\n",
         L"Black and White, 96 dpi, 1.00x1.00 inches (96x96 pixels), 1 KB,  7-31-2013",
         "1000 bytes are 1 KB"},
        {"nodpi.gif", 2000, "3 0 640 480\r\n",
         L"256 Colors, unknown, unknown (640x480 pixels), 2 KB,  7-31-2013",
         "no resolution: no division, the print size unknown"},
        {"neg.bmp", 2000, "5 -3780 10 10\r\n",
         L"256 Grays, unknown, unknown (10x10 pixels), 2 KB,  7-31-2013", "a negative resolution is not one"},
        {"odd.bmp", 2000, "11 3780 96 96\r\n", L", 96 dpi, 1.00x1.00 inches (96x96 pixels), 2 KB,  7-31-2013",
         "a type without a text shows none"},
        {"lost.jpg", 3000, nullptr, L"unknown, unknown, 3 KB,  7-31-2013",
         "no information file: no type, no sizes"},
        {"broken.jpg", 3000, "1 3780 x\r\n", L"unknown, unknown, 3 KB,  7-31-2013",
         "a damaged file tells nothing"},
    };
    for (const auto& c : cases) {
        const std::wstring path = Image(c.name, c.bytes, 2013, 7, 31, c.info);
        EXPECT_EQ(std::wstring(m_probe.Info(path)), c.expected) << c.why;
    }
    // Month and day are padded with a blank to two places, which is why the dates above have two
    // blanks before the 7.
    const std::wstring march = Image("march.bmp", 10, 2013, 3, 7, "1 3780 1 1\r\n");
    EXPECT_TRUE(std::wstring(m_probe.Info(march)).ends_with(L", 0 KB,  3- 7-2013")) << "month first, padded";
    EXPECT_TRUE(std::wstring(m_probe.Info(Path("pics/none.bmp"))).starts_with(L"unknown, unknown, 0 KB, "))
        << "a file without status has no size";
}

// Builds a cache that is awkward to delete: it holds a read-only file, a link to a directory
// outside and a link to a file outside. The deletion has to remove the links themselves and leave
// what they lead to.
class CacheDeletion : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // This directory is the boundary DelWholeDir checks its argument against, so it has to
        // name the same place as CacheRoot().
        m_probe.SetTmpDir(CString(Path("tmp/LCThm").c_str()));
        MakeTree();
    }
    void MakeTree() {
        std::filesystem::create_directories(CacheRoot() + "/Thm0");
        lcctest::WriteFile(CacheRoot() + "/Thm0/photo.bmp", "bmp");
        lcctest::WriteFile(CacheRoot() + "/Thm0/photo.jp_", "1 1 1 1\r\n");
        lcctest::WriteFile(CacheRoot() + "/Thm0/locked.bmp", "ro");
        std::filesystem::permissions(CacheRoot() + "/Thm0/locked.bmp", std::filesystem::perms::owner_read);
        std::filesystem::create_directories(Native("outside/keep"));
        lcctest::WriteFile(Native("outside/keep/precious.txt"), "mine");
        // The link's target is read-only so that a deletion which makes files writable through the
        // link would show in its permissions.
        std::filesystem::permissions(Native("outside/keep/precious.txt"), std::filesystem::perms::owner_read);
        std::filesystem::create_directory_symlink(Native("outside/keep"), CacheRoot() + "/Thm0/link");
        std::filesystem::create_symlink(Native("outside/keep/precious.txt"), CacheRoot() + "/fileLink");
    }
    CInfoProbe m_probe;
};

TEST_F(CacheDeletion, RemovesTheCacheButNothingALinkPointsTo) {
    EXPECT_TRUE(m_probe.DelWholeDir(Path("tmp/LCThm/").c_str())) << "a final separator is not doubled";
    // symlink_status looks at the entry itself, so even a leftover link with a missing target
    // would count as existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(CacheRoot())));
    EXPECT_TRUE(std::filesystem::exists(Native("outside/keep/precious.txt")));
    EXPECT_EQ(std::filesystem::status(Native("outside/keep/precious.txt")).permissions() &
                  std::filesystem::perms::owner_write,
              std::filesystem::perms::none)
        << "a link's target keeps its attributes";
}

// The refused paths are a sibling, a way out through "..", a name that merely starts like the
// root, an empty path and the root's own parent.
TEST_F(CacheDeletion, RefusesAnythingOutsideTheCacheRoot) {
    const std::wstring refused[] = {Path("outside"), Path("tmp/LCThm/../../outside"), Path("tmp/LCThmX"), L"",
                                    Path("tmp")};
    for (const std::wstring& dir : refused)
        EXPECT_FALSE(m_probe.DelWholeDir(dir.c_str())) << Narrow(dir);
    EXPECT_FALSE(m_probe.DelWholeDir(nullptr));
    EXPECT_TRUE(std::filesystem::exists(Native("outside/keep/precious.txt")));
    EXPECT_TRUE(std::filesystem::exists(CacheRoot() + "/Thm0/photo.bmp"));
    // With the same tree still in place, the regular call succeeds. The refusals above therefore
    // came from the paths and not from a tree that cannot be deleted.
    m_probe.ClearAllTmpThm();
    EXPECT_FALSE(std::filesystem::exists(CacheRoot()));
}

TEST_F(CacheDeletion, ComparesPathPartsNotSubstrings) {
    const std::string root = Native("my..cache/LCThm");
    std::filesystem::create_directories(root + "/Thm0/a..b");
    lcctest::WriteFile(root + "/Thm0/a..b/x..y.bmp", "bmp");
    // The byte E9 on its own is not valid UTF-8. Deleting the tree has to carry such a name
    // through unchanged, or this file would stay and keep its directory from being removed.
    lcctest::WriteFile(root + "/Thm0/caf\xE9.bmp", "a name that is not UTF-8");
    m_probe.SetTmpDir(CString(kernel::FromUtf8(root).c_str()));
    // This path leads back to the root itself, yet it is refused: the parts are judged as written
    // and not resolved first.
    EXPECT_FALSE(m_probe.DelWholeDir(kernel::FromUtf8(root + "/Thm0/..").c_str()))
        << "a '..' part is refused";
    EXPECT_FALSE(m_probe.DelWholeDir(kernel::FromUtf8(root + "/./Thm0").c_str())) << "and so is a '.' part";
    EXPECT_TRUE(m_probe.DelWholeDir(kernel::FromUtf8(root).c_str()));
    EXPECT_FALSE(std::filesystem::exists(root)) << "two dots inside names are ordinary names";
}

// The comparison goes part by part. The root counts as inside itself, a doubled or final separator
// changes nothing, and a "." or ".." after the root's parts refuses the path even where it would
// resolve to a place inside. A relative path does not match an absolute root.
TEST(CacheRoot, APathIsInsideWhenTheRootsPartsBeginIt) {
    const struct {
        const wchar_t* path;
        bool inside;
    } cases[] = {
        {L"/t/my..cache/LCThm", true},           {L"/t/my..cache/LCThm/", true},
        {L"/t/my..cache/LCThm/Thm0/a..b", true}, {L"/t/my..cache//LCThm/Thm0", true},
        {L"/t/my..cache/LCThmX", false},         {L"/t/my..cache", false},
        {L"/t/my..cache/LCThm/..", false},       {L"/t/my..cache/LCThm/Thm0/../../x", false},
        {L"/t/my..cache/LCThm/./Thm0", false},   {L"t/my..cache/LCThm", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPathInside(L"/t/my..cache/LCThm", c.path), c.inside) << Narrow(c.path);
    EXPECT_TRUE(IsPathInside(L"/t/../u/LCThm", L"/t/../u/LCThm/Thm1")) << "a root's own parts are its own";
}

} // namespace
