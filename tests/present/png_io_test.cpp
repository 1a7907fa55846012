/*
 * Tests writing surfaces to PNG files, reading them back and cropping them. To keep reader and
 * writer from hiding each other's mistakes, written files are also read by libpng's simplified
 * interface, and fixtures in other layouts are written by it. Further tests compare files with the
 * encoder's output and check that failures give a useful message. Each file test works in its own
 * TempFolder.
 */
#include "platform/present/png_io.h"
#include "tests/present/temp_folder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// All six pixels differ, so swapped channels, rows or columns change the result.
gdi::Surface Sample3x2() {
    gdi::Surface s(3, 2);
    s.pixels = {0x000000, 0xffffff, 0x123456, 0xff0000, 0x00ff00, 0x0000fe};
    return s;
}

// Writes a fixture in any layout with libpng's simplified interface, independent of the code under test.
void WriteWithLibpng(const std::string& path, int width, int height, png_uint_32 format,
                     const std::vector<png_byte>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    // The first 0 keeps 16-bit samples at full depth, and the second means tightly packed rows. A
    // failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) << image.message;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWhole(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

TEST(PngIo, WrittenFileReadsBackWithLibpngAsRgbInRowOrder) {
    TempFolder folder;
    std::string path = folder.File("shot.png");
    ASSERT_TRUE(present::WritePng(Sample3x2(), path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This reads just the header and fills in the size and the file's own format. Leaving that
    // format unchanged makes the next step deliver the samples without conversion.
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.format, png_uint_32(PNG_FORMAT_RGB));
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    std::vector<png_byte> expected = {0,   0, 0, 255, 255, 255, 0x12, 0x34, 0x56,
                                      255, 0, 0, 0,   255, 0,   0,    0,    0xfe};
    EXPECT_EQ(rgb, expected);
    // The finished file must stand alone, with no file under the temporary name beside it.
    EXPECT_FALSE(FileExists(path + ".tmp"));
}

TEST(PngIo, FilesHoldTheEncodersBytes) {
    TempFolder folder;
    const present::PngImage deep{2, 1, 3, 16, {1, 2, 3, 0xfff0, 0x8000, 7}};
    ASSERT_TRUE(present::WritePng(Sample3x2(), folder.File("surface.png")));
    ASSERT_TRUE(present::WritePng(deep, folder.File("deep.png")));
    std::string surfaceBytes, deepBytes;
    ASSERT_TRUE(present::EncodePng(Sample3x2(), &surfaceBytes));
    ASSERT_TRUE(present::EncodePng(deep, &deepBytes));
    // The encoder runs a second time for the comparison, so this also requires that equal input
    // gives equal bytes.
    EXPECT_EQ(ReadWhole(folder.File("surface.png")), surfaceBytes);
    EXPECT_EQ(ReadWhole(folder.File("deep.png")), deepBytes);
}

TEST(PngIo, RoundTripKeepsEveryPixel) {
    TempFolder folder;
    // Unequal odd sides expose a mix-up of width and height or an assumption about row padding.
    gdi::Surface original(17, 9);
    // Each pixel adds 0x010203 * 37 = 0x254A6F to the one before, so all three channels vary. The
    // mask keeps 24 bits, since the top byte is not stored in the file.
    for (size_t i = 0; i < original.pixels.size(); ++i)
        original.pixels[i] = uint32_t(i * 0x010203u * 37u) & 0xffffff;
    ASSERT_TRUE(present::WritePng(original, folder.File("a.png")));
    gdi::Surface back;
    ASSERT_TRUE(present::ReadPng(folder.File("a.png"), back));
    EXPECT_EQ(back.width, 17);
    EXPECT_EQ(back.height, 9);
    EXPECT_EQ(back.pixels, original.pixels);
}

// The bytes are in the memory order of the format, while the expected pixels are 0xRRGGBB. For
// BGR, the bytes 1, 2, 3 therefore mean 0x030201.
struct LayoutCase {
    const char* name;
    png_uint_32 format;
    std::vector<png_byte> bytes; // two pixels
    uint32_t first, second;
};

TEST(PngIo, ReadsOtherLayoutsAsOpaqueRgb) {
    const LayoutCase cases[] = {
        {"grey", PNG_FORMAT_GRAY, {0x40, 0xc0}, 0x404040, 0xc0c0c0},
        {"grey+alpha", PNG_FORMAT_GA, {0x40, 0x00, 0xc0, 0xff}, 0x404040, 0xc0c0c0},
        {"rgba, alpha dropped", PNG_FORMAT_RGBA, {1, 2, 3, 0, 4, 5, 6, 128}, 0x010203, 0x040506},
        {"bgr", PNG_FORMAT_BGR, {1, 2, 3, 4, 5, 6}, 0x030201, 0x060504},
    };
    TempFolder folder;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.File("layout.png");
        WriteWithLibpng(path, 2, 1, c.format, c.bytes);
        gdi::Surface s;
        ASSERT_TRUE(present::ReadPng(path, s));
        ASSERT_EQ(s.pixels.size(), 2u);
        EXPECT_EQ(s.pixels[0], c.first);
        EXPECT_EQ(s.pixels[1], c.second);
    }
}

TEST(PngIo, ReadsSixteenBitSamplesByTheirHighByte) {
    TempFolder folder;
    std::string path = folder.File("deep.png");
    // 16-bit linear samples, native endian, as the simplified interface takes them.
    std::vector<png_uint_16> grey = {0xffff, 0x0000};
    std::vector<png_byte> bytes(reinterpret_cast<png_byte*>(grey.data()),
                                reinterpret_cast<png_byte*>(grey.data()) + 4);
    WriteWithLibpng(path, 2, 1, PNG_FORMAT_LINEAR_Y, bytes);
    gdi::Surface s;
    ASSERT_TRUE(present::ReadPng(path, s));
    EXPECT_EQ(s.pixels, (std::vector<uint32_t>{0xffffff, 0x000000}));
}

TEST(PngIo, ReadFailuresSayWhatFailed) {
    TempFolder folder;
    WriteText(folder.File("text.png"), "this is not an image");
    ASSERT_TRUE(present::WritePng(Sample3x2(), folder.File("whole.png")));
    const std::string whole = ReadWhole(folder.File("whole.png"));
    // Half the file still begins with the PNG signature. It passes the check that text.png fails
    // and breaks later, when the data runs out.
    WriteText(folder.File("cut.png"), whole.substr(0, whole.size() / 2));
    struct Case {
        const char* file;
        // Text that the message must contain. For files that open but cannot be decoded it
        // includes the file name.
        const char* needle;
    } cases[] = {{"missing.png", "cannot open"},
                 {"text.png", "text.png: Not a PNG file"},
                 {"cut.png", "cut.png: Read Error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        gdi::Surface s(1, 1, 0x123456);
        std::string error;
        EXPECT_FALSE(present::ReadPng(folder.File(c.file), s, &error));
        EXPECT_NE(error.find(c.needle), std::string::npos) << error;
    }
}

TEST(PngIo, RefusesImagesWiderThanTheLimitBeforeDecoding) {
    TempFolder folder;
    std::string path = folder.File("wide.png");
    // The fixture is a valid PNG just one pixel over the limit, and a single row keeps it small.
    WriteWithLibpng(path, present::kMaxPngSide + 1, 1, PNG_FORMAT_GRAY,
                    std::vector<png_byte>(present::kMaxPngSide + 1, 0x80));
    gdi::Surface s;
    std::string error;
    EXPECT_FALSE(present::ReadPng(path, s, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PngIo, WriteFailuresLeaveNoFileBehind) {
    TempFolder folder;
    std::string error;
    // An empty surface has to be refused without leaving even an empty file at the target path.
    EXPECT_FALSE(present::WritePng(gdi::Surface(), folder.File("empty.png"), &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    EXPECT_FALSE(FileExists(folder.File("empty.png")));

    // The parent folders do not exist and are not created on demand, so the write fails at
    // creating the file.
    EXPECT_FALSE(present::WritePng(Sample3x2(), folder.File("no/such/folder/x.png"), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(PngIo, CropClipsTheRectangleToTheSurface) {
    gdi::Surface s(4, 3);
    // Each pixel holds its own index, y * 4 + x, so the expected values show which positions were
    // copied.
    for (size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] = uint32_t(i);
    struct Case {
        RECT rect;
        int width, height;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {{1, 1, 3, 3}, 2, 2, {5, 6, 9, 10}},
        {{-2, -1, 1, 1}, 1, 1, {0}},
        {{3, 2, 9, 9}, 1, 1, {11}},
        {{5, 0, 8, 2}, 0, 0, {}},
        {{2, 2, 1, 3}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom);
        // A rectangle beyond the surface, or one whose right edge lies left of its left edge,
        // gives 0 for both sides, even where its height alone would not be zero.
        gdi::Surface part = present::CropSurface(s, c.rect);
        EXPECT_EQ(part.width, c.width);
        EXPECT_EQ(part.height, c.height);
        EXPECT_EQ(part.pixels, c.pixels);
    }
}

} // namespace
