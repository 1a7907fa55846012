/*
 * Encodes surfaces and sample arrays to PNG in memory, then decodes the result with libpng to
 * compare size, depth, colour type and stored bytes. Decode hands libpng a Source, from which
 * ReadFromString serves the bytes piece by piece; an error on the way jumps back into Decode,
 * which returns false. Images that cannot be encoded must be refused with a message.
 */
#include "platform/present/png_encode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <vector>

namespace {

// What a PNG in memory holds, read with libpng's own reader and no transforms.
struct Decoded {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = -1;
    std::vector<png_byte> bytes; // the rows as stored: 16-bit samples big-endian
};

// A read position over the encoded bytes. It only refers to the string, which must outlive the
// decoding.
struct Source {
    const std::string& bytes;
    size_t at = 0;
};

// libpng expects exactly the requested number of bytes or no return at all. png_error does not
// return: it jumps to the setjmp point in Decode.
void ReadFromString(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->at + length > source->bytes.size())
        png_error(png, "past the end");
    std::copy_n(source->bytes.data() + source->at, length, out);
    source->at += length;
}

bool Decode(const std::string& bytes, Decoded* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Source source{bytes};
    // setjmp first returns 0 and reading goes on. After an error, control arrives here again with
    // a nonzero value, and the libpng structures are freed. The row buffer belongs to the caller,
    // so the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadFromString);
    png_read_info(png, info);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->depth = png_get_bit_depth(png, info);
    out->colourType = png_get_color_type(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    // The rows lie back to back: row y starts at y * stride.
    out->bytes.assign(stride * out->height, 0);
    for (png_uint_32 y = 0; y < out->height; ++y)
        png_read_row(png, out->bytes.data() + y * stride, nullptr);
    // Reading on to the end chunk makes a file that stops after its pixel data fail as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

TEST(PngEncode, SurfaceBecomesOpaqueRgbInRowOrder) {
    gdi::Surface surface(2, 2);
    surface.pixels = {0x123456, 0xff0000, 0x0000fe, 0xabcdef};
    // The old contents must be replaced; a PNG appended after them would fail the signature check
    // in Decode.
    std::string bytes = "stale";
    ASSERT_TRUE(present::EncodePng(surface, &bytes));
    Decoded d;
    ASSERT_TRUE(Decode(bytes, &d));
    EXPECT_EQ(d.width, 2u);
    EXPECT_EQ(d.height, 2u);
    EXPECT_EQ(d.depth, 8);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_RGB);
    // Each pixel is 0xRRGGBB and is stored red first: 0x123456 becomes 0x12, 0x34, 0x56.
    EXPECT_EQ(d.bytes, (std::vector<png_byte>{0x12, 0x34, 0x56, 0xff, 0, 0, 0, 0, 0xfe, 0xab, 0xcd, 0xef}));
}

TEST(PngEncode, SamplesKeepTheirDepthAndChannels) {
    struct Case {
        const char* name;
        // The values are width, height, channels, bit depth and samples. A sample takes one
        // element at either depth, so 0x1234 at depth 16 is stored as two bytes, 0x12 then 0x34.
        present::PngImage image;
        int colourType;
        std::vector<png_byte> stored;
    } cases[] = {
        {"grey 8", {2, 1, 1, 8, {0x40, 0xc0}}, PNG_COLOR_TYPE_GRAY, {0x40, 0xc0}},
        {"grey 16, big-endian",
         {2, 1, 1, 16, {0x1234, 0xfffe}},
         PNG_COLOR_TYPE_GRAY,
         {0x12, 0x34, 0xff, 0xfe}},
        {"rgb 8, two rows", {1, 2, 3, 8, {1, 2, 3, 4, 5, 6}}, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}},
        {"rgb 16", {1, 1, 3, 16, {0x0102, 0x0304, 0xa0b0}}, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 0xa0, 0xb0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        ASSERT_TRUE(present::EncodePng(c.image, &bytes));
        Decoded d;
        ASSERT_TRUE(Decode(bytes, &d));
        EXPECT_EQ(d.width, png_uint_32(c.image.width));
        EXPECT_EQ(d.height, png_uint_32(c.image.height));
        EXPECT_EQ(d.depth, c.image.bitDepth);
        EXPECT_EQ(d.colourType, c.colourType);
        EXPECT_EQ(d.bytes, c.stored);
    }
}

// The sample count must equal width * height * channels: 2 x 2 x 1 needs 4 but gets 3, and 1 x 1 x
// 3 needs 3 but gets 4.
TEST(PngEncode, RefusesWhatItCannotEncode) {
    struct Case {
        const char* name;
        present::PngImage image;
    } cases[] = {
        {"empty", {0, 1, 1, 8, {}}},
        {"too few samples", {2, 2, 1, 8, {1, 2, 3}}},
        {"too many samples", {1, 1, 3, 8, {1, 2, 3, 4}}},
        {"depth 4", {1, 1, 1, 4, {1}}},
        {"two channels", {1, 1, 2, 8, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes, error;
        EXPECT_FALSE(present::EncodePng(c.image, &bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string bytes, error;
    // A default surface has no pixels, and the message has to name that as the cause.
    EXPECT_FALSE(present::EncodePng(gdi::Surface(), &bytes, &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

} // namespace
