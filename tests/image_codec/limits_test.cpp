// Images of absurd dimensions are refused from their headers, before any large allocation: under
// AddressSanitizer an attempt to allocate gigabytes aborts the test. A decode limit set by the caller
// bounds every buffer.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace codectest {
namespace {

void PutBe32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = BYTE(v >> (24 - 8 * i));
}

// A PNG whose IHDR claims width x height, with a correct CRC, followed by a small real IDAT.
Bytes ForgedPng(uint32_t width, uint32_t height) {
    PngEncoding spec;
    spec.colorType = 0;
    spec.rows = {0};
    Bytes png = EncodePng(spec);
    PutBe32(png, 16, width);
    PutBe32(png, 20, height);
    PutBe32(png, 29, uint32_t(crc32(0, &png[12], 17)));
    return png;
}

// A JPEG whose frame header claims width x height.
Bytes ForgedJpeg(uint16_t width, uint16_t height) {
    JpegEncoding spec;
    spec.samples.assign(8 * 8 * 3, 90);
    Bytes jpeg = EncodeJpeg(spec);
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = BYTE(height >> 8), jpeg[i + 6] = BYTE(height);
            jpeg[i + 7] = BYTE(width >> 8), jpeg[i + 8] = BYTE(width);
            break;
        }
    return jpeg;
}

// A little-endian TIFF with one uncompressed 8-bit grey strip of one byte, claiming width x height.
Bytes ForgedTiff(uint32_t width, uint32_t height) {
    Bytes b = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(BYTE(v >> (8 * i)));
    };
    const uint32_t tags[][3] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},      {259, 3, 1}, {262, 3, 1},
                                {273, 4, 200},   {277, 3, 1},      {278, 4, height}, {279, 4, 1}};
    le(9, 2);
    for (const auto& t : tags)
        le(t[0], 2), le(t[1], 2), le(1, 4), le(t[2], 4);
    le(0, 4);
    b.resize(201, 0x55);
    return b;
}

Bytes ForgedGif(uint16_t width, uint16_t height) {
    GifEncoding spec;
    spec.bits = 1;
    spec.rgb = {0, 0, 0, 255, 255, 255};
    spec.indices = {1};
    Bytes gif = EncodeGif(spec);
    gif[6] = BYTE(width), gif[7] = BYTE(width >> 8), gif[8] = BYTE(height), gif[9] = BYTE(height >> 8);
    return gif;
}

TEST(DecodeLimits, AbsurdDimensionsAreRefusedFromTheHeader) {
    struct Case {
        const char* story;
        Bytes file;
    } cases[] = {
        {"BMP claiming 3000000 x 2000000", ReadBytes(CorpusPath("bmpsuite/b/reallybig.bmp"))},
        {"PNG claiming 100000 x 100000", ForgedPng(100000, 100000)},
        {"PNG claiming 20000 x 20000 from a few bytes of data", ForgedPng(20000, 20000)},
        {"JPEG claiming 65500 x 65500 in a small file", ForgedJpeg(65500, 65500)},
        {"TIFF claiming 60000 x 6000 uncompressed in 201 bytes", ForgedTiff(60000, 6000)},
        {"TIFF beyond the dimension limit", ForgedTiff(70000, 10)},
        {"GIF screen of 65535 x 65535", ForgedGif(65535, 65535)},
        {"GIF screen of 20000 x 15000 around a 1 x 1 frame", ForgedGif(20000, 15000)},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.file.size(), 8u) << c.story;
        size_t before = kernel::LiveGlobalBlocks();
        EXPECT_FALSE(Image::DecodeBytes(c.file).Valid()) << c.story;
        EXPECT_EQ(DWORD(ERROR_INVALID_DATA), GetLastError()) << c.story;
        EXPECT_FALSE(Image::DecodeBytes(c.file, 100, 100).Valid()) << c.story;
        EXPECT_EQ(before, kernel::LiveGlobalBlocks()) << c.story;
    }
}

class LimitGuard {
public:
    explicit LimitGuard(size_t bytes) { viz::SetMaxDecodeBytes(bytes); }
    ~LimitGuard() { viz::SetMaxDecodeBytes(viz::kDefaultMaxDecodeBytes); }
};

TEST(DecodeLimits, TheBudgetBoundsEveryCodingsBlockAndWorkingMemory) {
    // A progressive JPEG holds every coefficient besides its block; both must fit the budget.
    JpegEncoding jpegEncoding;
    jpegEncoding.width = jpegEncoding.height = 256;
    jpegEncoding.samples.assign(size_t(256) * 256 * 3, 90);
    jpegEncoding.progressive = true;
    Bytes jpeg = EncodeJpeg(jpegEncoding);
    size_t block = 256 * 256 * 3 + sizeof(BITMAPINFOHEADER);
    {
        LimitGuard limit(block + (1u << 20));
        EXPECT_TRUE(Image::DecodeBytes(jpeg).Valid());
    }
    {
        LimitGuard limit(block + 1000);
        EXPECT_FALSE(Image::DecodeBytes(jpeg).Valid());
        EXPECT_EQ(DWORD(ERROR_NOT_ENOUGH_MEMORY), GetLastError());
    }
}

TEST(DecodeLimits, CallersLimitBoundsTheBlockButNotAThumbnail) {
    std::string path = CorpusPath("bmpsuite/g/rgb24.bmp"); // 127 x 64, a block of 24616 bytes
    size_t before = kernel::LiveGlobalBlocks();
    {
        LimitGuard limit(30000);
        EXPECT_TRUE(Image::Decode(path).Valid());
    }
    {
        LimitGuard limit(20000);
        EXPECT_FALSE(Image::Decode(path).Valid());
        EXPECT_EQ(DWORD(ERROR_NOT_ENOUGH_MEMORY), GetLastError()) << "over the budget, not broken";
        EXPECT_EQ(before, kernel::LiveGlobalBlocks());
        Image thumbnail = Image::Decode(path, 20, 10);
        ASSERT_TRUE(thumbnail.Valid());
        EXPECT_EQ(22, thumbnail.Width());
    }
    EXPECT_EQ(before, kernel::LiveGlobalBlocks());
}

} // namespace
} // namespace codectest
