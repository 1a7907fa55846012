// The PNG row reader that stands in for libpng's at 8 bits: every filter unfiltered as a plain
// per-byte reference does it, every corpus PNG decoded to the same block as through libpng, and
// broken image data (a CRC that does not hold, a stream cut short) refused as libpng refuses it.
#include "hostlib/image/codec/pngrows.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

namespace codectest {
namespace {

uint8_t ReferencePaeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filters as the format defines them, byte by byte; `above` is all zero for the first row.
void ReferenceUnfilter(int filter, std::vector<uint8_t>& row, const std::vector<uint8_t>& above, int bpp) {
    for (size_t i = 0; i < row.size(); ++i) {
        int a = i >= size_t(bpp) ? row[i - size_t(bpp)] : 0, b = above[i];
        int c = i >= size_t(bpp) ? above[i - size_t(bpp)] : 0;
        int add = filter == 1   ? a
                  : filter == 2 ? b
                  : filter == 3 ? (a + b) / 2
                  : filter == 4 ? ReferencePaeth(a, b, c)
                                : 0;
        row[i] = uint8_t(row[i] + add);
    }
}

TEST(PngRows, EveryFilterUnfiltersAsTheReference) {
    std::mt19937 random(20261225);
    for (int bpp = 1; bpp <= 8; ++bpp)
        for (int filter = 0; filter <= 4; ++filter)
            for (int pixels : {1, 2, 5, 33})
                for (bool first : {false, true}) {
                    size_t n = size_t(pixels * bpp);
                    std::vector<uint8_t> row(n), above(n, 0);
                    for (auto& b : row)
                        b = uint8_t(random());
                    if (!first)
                        for (auto& b : above)
                            b = uint8_t(random());
                    std::vector<uint8_t> ours = row;
                    ASSERT_TRUE(viz::detail::UnfilterPngRow(filter, ours.data(),
                                                            first ? nullptr : above.data(), n, bpp));
                    ReferenceUnfilter(filter, row, above, bpp);
                    ASSERT_EQ(ours, row) << "filter " << filter << " bpp " << bpp << " pixels " << pixels
                                         << (first ? " first row" : "");
                }
    uint8_t row[3] = {};
    EXPECT_FALSE(viz::detail::UnfilterPngRow(5, row, nullptr, 3, 3)) << "no such filter";
}

std::vector<uint8_t> BlockBytes(const Image& image) {
    const auto* p = static_cast<const uint8_t*>(GlobalLock(image.Handle()));
    std::vector<uint8_t> bytes(p, p + GlobalSize(image.Handle()));
    GlobalUnlock(image.Handle());
    return bytes;
}

class PngReaders : public ::testing::Test {
protected:
    void TearDown() override { viz::detail::ReadPngRowsThroughLibpng(false); }

    // The same bytes decoded through both row readers, at full size and as a thumbnail.
    void ExpectAlike(const std::vector<unsigned char>& bytes, const std::string& name) {
        for (int min : {0, 7}) {
            viz::detail::ReadPngRowsThroughLibpng(false);
            Image ours = Image::DecodeBytes(bytes, min, min);
            viz::detail::ReadPngRowsThroughLibpng(true);
            Image libpng = Image::DecodeBytes(bytes, min, min);
            ASSERT_EQ(ours.Valid(), libpng.Valid()) << name << " at " << min;
            if (ours.Valid()) {
                ASSERT_EQ(BlockBytes(ours), BlockBytes(libpng)) << name << " at " << min;
            }
        }
    }
};

TEST_F(PngReaders, EveryCorpusPngDecodesAlike) {
    int files = 0;
    for (const char* suite : {"pngsuite", "libpng-testpngs"}) {
        std::string root = CorpusPath(suite);
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            // The crashers fail in chunks before the image data, which neither reader reaches.
            if (entry.path().extension() == ".png" &&
                entry.path().string().find("/crashers/") == std::string::npos) {
                ExpectAlike(ReadBytes(entry.path().string()), entry.path().string());
                ++files;
            }
    }
    EXPECT_GT(files, 100);
}

// The offset of the first IDAT chunk's data.
size_t FirstImageData(const std::vector<unsigned char>& png) {
    for (size_t pos = 8; pos + 12 <= png.size();) {
        size_t length =
            size_t(png[pos]) << 24 | size_t(png[pos + 1]) << 16 | size_t(png[pos + 2]) << 8 | png[pos + 3];
        if (std::memcmp(&png[pos + 4], "IDAT", 4) == 0)
            return pos + 8;
        pos += length + 12;
    }
    return 0;
}

TEST_F(PngReaders, BrokenImageDataIsRefusedByBoth) {
    std::vector<unsigned char> good = ReadBytes(CorpusPath("pngsuite/basn2c08.png"));
    size_t data = FirstImageData(good);
    ASSERT_GT(data, 0u);
    ASSERT_TRUE(Image::DecodeBytes(good).Valid());
    std::vector<unsigned char> flipped = good, cut(good.begin(), good.begin() + long(data + 40));
    flipped[data + 20] ^= 0x10;
    for (const auto& [bytes, what] :
         {std::pair{flipped, "a CRC that does not hold"}, std::pair{cut, "data cut short"}}) {
        ExpectAlike(bytes, what);
        EXPECT_FALSE(Image::DecodeBytes(bytes).Valid()) << what;
    }
}

} // namespace
} // namespace codectest
