// PNG: type codes for every colour type and depth, interlaced against plain, grey ramps, the
// transparent key and alpha composited on white, and pHYs resolution.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <cstring>

#include <zlib.h>

namespace codectest {
namespace {

// Checks decoded images against three kinds of expectation: fixed tables, a twin file that should
// decode alike, and arithmetic worked out by hand. One table of corpus names drives both the type
// test and the interlace test, so a row added there is used twice. Cases needing exact pixels or
// chunks are built in memory with EncodePng and decoded from bytes. Pixels are compared as 8-bit
// colours through At, or through Raw where 16-bit samples matter, after Valid() has been asserted.
struct TypeCase {
    const char* name;
    int typeCode, bitsPerPixel;
};

// The bit count describes the file's pixel, alpha included, while the type describes the decoded
// image, where alpha is gone. So basn6a08 has 32 bits but shares type 1 with the 24-bit basn2c08,
// and 2-bit grey shares type 4 with 4-bit grey.
const TypeCase kTypeCases[] = {
    {"basn0g01", 0, 1},  {"basn0g02", 4, 2},  {"basn0g04", 4, 4},   {"basn0g08", 5, 8},  {"basn0g16", 10, 16},
    {"basn2c08", 1, 24}, {"basn2c16", 9, 48}, {"basn3p01", 0, 1},   {"basn3p02", 2, 2},  {"basn3p04", 2, 4},
    {"basn3p08", 3, 8},  {"basn4a08", 5, 16}, {"basn4a16", 10, 32}, {"basn6a08", 1, 32}, {"basn6a16", 9, 64},
};

TEST(PngDecode, TypeFollowsColourTypeAndDepth) {
    for (const TypeCase& c : kTypeCases) {
        Image image = Image::Decode(CorpusPath(std::string("pngsuite/") + c.name + ".png"));
        ASSERT_TRUE(image.Valid()) << c.name;
        EXPECT_EQ(c.typeCode, image.TypeCode()) << c.name;
        EXPECT_EQ(c.typeCode, image.Facts().typeCode) << c.name;
        EXPECT_EQ(c.bitsPerPixel, image.Facts().bitsPerPixel) << c.name;
        EXPECT_EQ(32, image.Width()) << c.name;
    }
}

TEST(PngDecode, InterlacedFilesEqualTheirPlainTwins) {
    for (const TypeCase& c : kTypeCases) {
        // Twins differ only in the fourth letter: basn0g01 loses "basn" and becomes basi0g01.
        std::string plain = c.name, interlaced = "basi" + plain.substr(4);
        Image a = Image::Decode(CorpusPath("pngsuite/" + plain + ".png"));
        Image b = Image::Decode(CorpusPath("pngsuite/" + interlaced + ".png"));
        ASSERT_TRUE(a.Valid() && b.Valid()) << interlaced;
        EXPECT_EQ(a.TypeCode(), b.TypeCode()) << interlaced;
        EXPECT_EQ("", FirstDifference(b, a)) << interlaced;
        for (int y = 0; y < a.Height(); ++y) // deep samples too, not only their high bytes
            for (int x = 0; x < a.Width(); ++x)
                ASSERT_EQ(a.Raw(x, y), b.Raw(x, y)) << interlaced << " at " << x << "," << y;
    }
}

TEST(PngDecode, GreyRowsHoldEveryValueOfTheirDepth) {
    for (int depth : {1, 2, 4, 8}) {
        Image image = Image::Decode(CorpusPath("libpng-testpngs/gray-" + std::to_string(depth) + ".png"));
        ASSERT_TRUE(image.Valid()) << depth;
        int levels = 1 << depth;
        ASSERT_EQ(levels, image.Width());
        // At gives 8-bit colours at every depth, so 256 counters are enough.
        std::vector<int> seen(256, 0);
        for (int x = 0; x < levels; ++x) {
            Rgb c = image.At(x, 0);
            ASSERT_TRUE(c.r == c.g && c.g == c.b) << depth;
            ++seen[size_t(c.r)];
        }
        // Stretched to 0..255, depth 2 must give 0, 85, 170 and 255. The row is exactly as wide as
        // the number of levels, so one hit on each leaves no pixel for a wrong value.
        for (int v = 0; v < levels; ++v)
            EXPECT_EQ(1, seen[size_t(v * 255 / (levels - 1))]) << "depth " << depth << " value " << v;
    }
}

// The grey value that tRNS marks transparent, read from the file.
int TransparentGrey(const Bytes& png) {
    // Chunks start after the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC, hence the 12 added to every length.
    for (size_t pos = 8; pos + 12 <= png.size();) {
        size_t length = size_t(png[pos] << 24 | png[pos + 1] << 16 | png[pos + 2] << 8 | png[pos + 3]);
        if (std::memcmp(&png[pos + 4], "tRNS", 4) == 0)
            return png[pos + 8] << 8 | png[pos + 9];
        pos += length + 12;
    }
    // The caller asserts key >= 0, so a file without the chunk fails there instead of comparing
    // against a made-up key.
    return -1;
}

TEST(PngDecode, TransparentGreyShowsWhiteAndNothingElseChanges) {
    for (const char* depth : {"2", "4", "8"}) { // the 16-bit file has no tRNS chunk
        std::string keyed = CorpusPath(std::string("libpng-testpngs/gray-") + depth + "-tRNS.png");
        Image plain = Image::Decode(CorpusPath(std::string("libpng-testpngs/gray-") + depth + ".png"));
        Image transparent = Image::Decode(keyed);
        int key = TransparentGrey(ReadBytes(keyed));
        ASSERT_TRUE(plain.Valid() && transparent.Valid() && key >= 0) << depth;
        // The key is in the file's own depth and At is in 8 bits, so it is scaled before
        // comparing: at depth 2 max is 3, and key 1 becomes 85.
        int max = (1 << std::stoi(depth)) - 1, changed = 0;
        for (int y = 0; y < plain.Height(); ++y)
            for (int x = 0; x < plain.Width(); ++x) {
                bool isKey = plain.At(x, y).r == key * 255 / max;
                Rgb expected = isKey ? Rgb{255, 255, 255} : plain.At(x, y);
                changed += isKey;
                ASSERT_EQ(expected, transparent.At(x, y)) << depth << " at " << x << "," << y;
            }
        // Without a pixel that holds the key, the loop would pass without testing transparency.
        EXPECT_GT(changed, 0) << depth;
    }
}

TEST(PngDecode, AlphaIsCompositedOnWhite) {
    PngEncoding rgba;
    rgba.width = 3;
    rgba.colorType = 6;
    // Three RGBA pixels: red at alpha 0, red at 255 and blue at 128. The last keeps 255 - 128 =
    // 127 of the white in red and green, while blue stays at 255.
    rgba.rows = {255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 128};
    Image image = Image::DecodeBytes(EncodePng(rgba));
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(1, image.TypeCode());
    EXPECT_EQ((Rgb{255, 255, 255}), image.At(0, 0));
    EXPECT_EQ((Rgb{255, 0, 0}), image.At(1, 0));
    EXPECT_EQ((Rgb{127, 127, 255}), image.At(2, 0));

    PngEncoding greyAlpha16;
    greyAlpha16.width = 2;
    greyAlpha16.colorType = 4;
    greyAlpha16.bitDepth = 16;
    // Big-endian pairs of grey and alpha: 0 at 0x8000, then 0x1234 at full alpha, which must come
    // through with its low byte intact.
    greyAlpha16.rows = {0, 0, 0x80, 0x00, 0x12, 0x34, 0xFF, 0xFF};
    Image grey = Image::DecodeBytes(EncodePng(greyAlpha16));
    ASSERT_TRUE(grey.Valid());
    EXPECT_EQ(10, grey.TypeCode());
    EXPECT_EQ(0x7FFFu, grey.Raw(0, 0)); // black at alpha 0x8000 over white
    EXPECT_EQ(0x1234u, grey.Raw(1, 0));
}

TEST(PngDecode, PhysInMetresIsTheResolution) {
    struct Case {
        int unit;
        uint32_t x, y;
        LONG dpmX, dpmY;
    } cases[] = {{1, 3780, 2835, 3780, 2835}, {0, 3780, 3780, 0, 0}, {-1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        PngEncoding spec;
        spec.colorType = 0;
        spec.rows = {7};
        spec.physUnit = c.unit;
        spec.physX = c.x;
        spec.physY = c.y;
        Image image = Image::DecodeBytes(EncodePng(spec));
        ASSERT_TRUE(image.Valid()) << c.unit;
        EXPECT_EQ(c.dpmX, image.DpmX()) << c.unit;
        EXPECT_EQ(c.dpmY, image.DpmY()) << c.unit;
    }
    Image suite = Image::Decode(CorpusPath("pngsuite/cdun2c08.png"));
    ASSERT_TRUE(suite.Valid());
    EXPECT_EQ(1000, suite.DpmX());
}

TEST(PngDecode, PaletteTransparencyMixesThePaletteWithWhite) {
    PngEncoding spec;
    spec.width = 2;
    spec.colorType = 3;
    spec.palette = {0, 0, 0, 200, 100, 0};
    spec.rows = {0, 1};
    Bytes png = EncodePng(spec);
    // tRNS before IDAT: entry 0 half transparent.
    Bytes trns = {0, 0, 0, 1, 't', 'R', 'N', 'S', 128};
    // The CRC covers the type and the data but not the length: four letters and one alpha byte.
    uLong crc = crc32(0, trns.data() + 4, 5);
    for (int shift : {24, 16, 8, 0})
        trns.push_back(BYTE(crc >> shift));
    // Stops at the length field of IDAT, so the insertion lands between whole chunks and after the
    // palette, which tRNS must follow.
    size_t idat = 8;
    while (std::memcmp(&png[idat + 4], "IDAT", 4) != 0)
        idat += size_t(png[idat] << 24 | png[idat + 1] << 16 | png[idat + 2] << 8 | png[idat + 3]) + 12;
    png.insert(png.begin() + long(idat), trns.begin(), trns.end());
    Image image = Image::DecodeBytes(png);
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ((Rgb{127, 127, 127}), image.At(0, 0));
    // The tRNS chunk holds one byte for two entries; entries past its end are opaque, so this
    // colour is unchanged.
    EXPECT_EQ((Rgb{200, 100, 0}), image.At(1, 0));
}

} // namespace
} // namespace codectest
