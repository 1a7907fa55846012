// Files and resources: BMP written and read back, PNG files made here with libpng, CDib, and the
// module's bitmap resources as packed DIBs or file bytes.
#include "hostlib/image/cdib.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/kernel/modules/modules.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

using namespace imagetest;
namespace fs = std::filesystem;

namespace {

// The folder is named after the process id, so test processes running side by side do not
// overwrite each other's files. It is made and deleted around each test, which lets tests reuse
// file names freely.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pviz_test_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::wstring Path(const char* name) const { return (folder / name).wstring(); }

    fs::path folder;
};

// A PNG of `width` x 1 pixels: 8-bit RGB, or 16-bit grey with the given samples.
void WritePng(const std::wstring& path, int colorType, int depth, const std::vector<uint8_t>& row,
              int width) {
    // The row must hold width x channels x depth / 8 bytes, as libpng reads that many from the
    // pointer: two 8-bit RGB pixels need 6 bytes, two 16-bit grey samples need 4.
    FILE* file = std::fopen(fs::path(path).string().c_str(), "wb");
    // A failed ASSERT here returns from this helper only; the calling test goes on and fails when
    // it opens the file.
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), 1, depth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Each type goes through the same file name, so every save also has to replace the file of the
// previous round.
TEST_F(FileTest, SavedBitmapsOpenWithTheSamePixels) {
    // Five pixels leave padding in all these layouts: 15 bytes of 24-bit pixels are stored in 16,
    // 5 bytes of 8-bit in 8, and 5 bits in 4 bytes.
    for (int type : {1, 3, 0, 5}) {
        auto image = Make(type, 5, 3, 0x204080);
        // White goes in the last column of the top row and red in the first column of the bottom
        // row, so a picture flipped either way on its trip through the file would not match.
        Put(*image, 4, 0, 0xFFFFFF);
        Put(*image, 0, 2, 0xFF0000);
        // 96 dpi in pixels per metre (96 / 0.0254 = 3779.5, rounded up), set so that the
        // resolution is seen to survive the file too.
        image->GetBIH()->biXPelsPerMeter = 3780;
        HGLOBAL dib = image->GetHandle();
        std::wstring path = Path("saved.bmp");
        ASSERT_TRUE(VIZ_SAVEDIB(&dib, 1, 15, path.c_str())) << type;
        PViz opened;
        ASSERT_TRUE(VIZ_OpenImage2VIZ(path.c_str(), &opened, 15, 0)) << type;
        EXPECT_EQ(opened.GetImageWidth(), 5);
        EXPECT_EQ(opened.GetImageHeight(), 3);
        EXPECT_EQ(opened.GetDpmX(), 3780);
        // Pixels are compared with what the source reads back, not with the colours put in,
        // because a palette, grey or 1-bit image may hold a different colour from the one asked
        // for.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(At(opened, x, y), At(*image, x, y)) << "type " << type << " at " << x << "," << y;
    }
}

TEST_F(FileTest, PngFilesOpenAsTheirTypes) {
    std::wstring colour = Path("colour.png"), deep = Path("grey16.png");
    // The samples are in R, G, B order: pure red, then 0, 128, 255, which reads back as 0x0080FF.
    WritePng(colour, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 128, 255}, 2);
    WritePng(deep, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0xFF, 0xFF}, 2); // big-endian samples
    PViz image;
    ASSERT_TRUE(VIZ_OpenImage2VIZ(colour.c_str(), &image, 15, 0));
    EXPECT_EQ(image.GetImageType(), viz::kImageTrueColor);
    EXPECT_EQ(At(image, 0, 0), 0xFF0000u);
    EXPECT_EQ(At(image, 1, 0), 0x0080FFu);
    // The second open goes into an image that already holds the colour picture, so it must replace
    // both the pixels and the type.
    ASSERT_TRUE(VIZ_OpenImage2VIZ(deep.c_str(), &image, 15, 0));
    ASSERT_EQ(image.GetImageType(), viz::kImage16BitGrey);
    EXPECT_EQ(At16(image, 0, 0)[0], 0x1234);
    // The stamp editor turns 16-bit grey into 8-bit grey on opening.
    auto grey = Make(5, 1, 1);
    // The target starts as a 1 x 1 image and is read at x = 1 below: the conversion takes the
    // source's size and keeps the target's own type. 0x1234 comes out as 0x12 and 0xFFFF as 0xFF.
    ASSERT_TRUE(grey->ConvertImage(&image, 0, 0, 0, nullptr, 0, 100));
    EXPECT_EQ(At(*grey, 0, 0), 0x121212u);
    EXPECT_EQ(At(*grey, 1, 0), 0xFFFFFFu);
}

// A PNG whose header is sound and whose image data is damaged, found only by decoding the pixels.
void WriteDamagedPng(const std::wstring& path) {
    WritePng(path, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(3 * 64, 0x5A), 64);
    std::vector<char> bytes;
    {
        // The inner scope closes the reader before the same path is opened for writing below.
        std::ifstream in(fs::path(path), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string_view tag = "IDAT";
    auto idat = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
    ASSERT_NE(idat, bytes.end());
    // The iterator stands on the "I" of the tag: bytes 0 to 3 are the tag, 4 and 5 the zlib
    // header, and 6 the start of the deflate stream. The chunks before it are untouched, so the
    // header still reads well.
    idat[6] = char(idat[6] ^ 0x55); // the first deflate data byte
    std::ofstream(fs::path(path), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The plain open succeeds only when the pixels decode and leaves the image as it was otherwise; the
// deferred open knows only the header, so a damaged body passes it and shows as no thumbnail.
TEST_F(FileTest, MissingOrBrokenFilesFailAndLeaveTheImage) {
    // The signature is valid but no header chunk follows it, so even an open that reads just the
    // header has to refuse this file.
    std::ofstream(fs::path(Path("broken.png"))) << "\x89PNG\r\n\x1a\n not really";
    WriteDamagedPng(Path("damaged.png"));
    struct Case {
        const char* name;
        BOOL deferred; // what the deferred open says
    } cases[] = {{"missing.bmp", FALSE}, {"broken.png", FALSE}, {"damaged.png", TRUE}};
    for (const Case& c : cases) {
        // The image holds a known colour before the failing open, so a lost or overwritten block
        // would show in the pixel read afterwards.
        auto image = Make(1, 2, 2, 0x010203);
        EXPECT_FALSE(VIZ_OpenImage2VIZ(Path(c.name).c_str(), image.get(), 15, 0)) << c.name;
        EXPECT_EQ(At(*image, 1, 1), 0x010203u) << c.name;
        PViz deferred;
        EXPECT_EQ(VIZ_OpenImageDeferred(Path(c.name).c_str(), &deferred, 15, 0), c.deferred) << c.name;
        // The handle starts null and must still be null after the failure, whether the deferred
        // image holds a header without good pixels or nothing.
        HGLOBAL thumb = nullptr;
        int w = 16, h = 16;
        EXPECT_FALSE(VIZ_CreateThumbnailFromVIZ(&deferred, &thumb, &w, &h)) << c.name;
        EXPECT_EQ(thumb, nullptr);
    }
    HGLOBAL none = nullptr;
    EXPECT_FALSE(VIZ_SAVEDIB(&none, 1, 15, Path("none.bmp").c_str()));
}

// The live block count is taken before any image exists and compared after the inner scope has
// destroyed them, so a block leaked or kept by a copy, a failed load or a replaced handle shows as
// a difference.
TEST_F(FileTest, CDibLoadsFilesAndCopiesOwnTheirBlocks) {
    size_t before = kernel::LiveGlobalBlocks();
    {
        auto image = Make(1, 7, 4, 0x445566);
        HGLOBAL dib = image->GetHandle();
        ASSERT_TRUE(VIZ_SAVEDIB(&dib, 1, 15, Path("dib.bmp").c_str()));
        CDib file(Path("dib.bmp").c_str());
        ASSERT_NE(file.GetHandle(), nullptr);
        EXPECT_EQ(file.Width(), 7);
        EXPECT_EQ(file.Height(), 4);
        EXPECT_EQ(file.GetPalette(), nullptr);
        CDib copy;
        copy = file;
        EXPECT_EQ(copy.Width(), 7);
        EXPECT_NE(copy.GetHandle(), file.GetHandle());
        CDib missing(Path("missing.bmp").c_str());
        EXPECT_EQ(missing.GetHandle(), nullptr);
        EXPECT_EQ(missing.Width(), 0);
        // Detach empties the image, so the block has one owner throughout: it passes to the CDib
        // and is freed with it.
        ASSERT_TRUE(copy.Load(image->Detach())); // releases its duplicate, owns the image's block
        EXPECT_EQ(copy.Width(), 7);
        EXPECT_FALSE(copy.Load(nullptr));
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

// A packed DIB is header, palette and pixels in one run, so the whole block from the info header
// on can be copied as resource bytes. The result does not depend on the image staying alive.
std::vector<unsigned char> PackedDib(const PViz& image) {
    auto* bytes = reinterpret_cast<const unsigned char*>(image.GetBIH());
    return std::vector<unsigned char>(bytes, bytes + GlobalSize(image.GetHandle()));
}

TEST_F(FileTest, ResourcesHoldPackedDibsOrFileBytes) {
    auto packedImage = Make(3, 13, 13, 0x336699);
    std::vector<unsigned char> packed = PackedDib(*packedImage);
    auto wheel = Make(1, 103, 103, 0xC0C0C0);
    HGLOBAL wheelDib = wheel->GetHandle();
    ASSERT_TRUE(VIZ_SAVEDIB(&wheelDib, 1, 15, Path("wheel.bmp").c_str()));
    std::ifstream in(fs::path(Path("wheel.bmp")), std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char junk[] = "not an image at all";
    // The entries point into the vectors and the junk array without copying, so those must stay
    // alive and unchanged while the module is registered.
    const DodResourceEntry entries[] = {
        {RT_BITMAP, MAKEINTRESOURCEW(2014), packed.data(), packed.size()},
        {RT_RCDATA, MAKEINTRESOURCEW(1024), file.data(), file.size()},
        {RT_BITMAP, MAKEINTRESOURCEW(77), junk, sizeof junk},
    };
    // An invented handle that serves as the key for adding, looking up and removing the entries;
    // no module is loaded there.
    auto module = reinterpret_cast<HINSTANCE>(uintptr_t(0x5eed0));
    kernel::AddModuleResources(module, entries, 3);

    // The returned image belongs to the caller, hence the unique_ptr. Number 2014 is stored as a
    // packed DIB, number 1024 as a whole BMP file with its file header, and the same call must
    // read both.
    std::unique_ptr<PViz> zoom(VIZ_GetVizFromResource(module, 2014));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetImageType(), viz::kImage256Colors);
    EXPECT_EQ(At(*zoom, 12, 12), 0x336699u);
    EXPECT_NE(static_cast<const void*>(zoom->GetBIH()), packed.data()) << "a block of its own";
    std::unique_ptr<PViz> fromFile(VIZ_GetVizFromResource(module, 1024));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->GetImageWidth(), 103);
    // Junk bytes under a known number and a number that was never registered both give null.
    EXPECT_EQ(VIZ_GetVizFromResource(module, 77), nullptr);
    EXPECT_EQ(VIZ_GetVizFromResource(module, 999), nullptr);
    CDib dib(module, 1024);
    EXPECT_EQ(dib.Width(), 103);
    EXPECT_EQ(dib.Height(), 103);
    CDib none(module, 77);
    EXPECT_EQ(none.GetHandle(), nullptr);
    kernel::RemoveModuleResources(module);
}

} // namespace
