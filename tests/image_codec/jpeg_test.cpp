// JPEG: the suite's codings against each other and the source picture, grey, CMYK and YCCK, the
// resolution sources, and truncated data.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace codectest {
namespace {

const std::string kDir = "libjpeg-turbo-testimages/";

TEST(JpegDecode, HuffmanArithmeticAndProgressiveCodingsGiveIdenticalPixels) {
    Image baseline = Image::Decode(CorpusPath(kDir + "testimgint.jpg"));
    ASSERT_TRUE(baseline.Valid());
    EXPECT_EQ(227, baseline.Width());
    EXPECT_EQ(149, baseline.Height());
    EXPECT_EQ(1, baseline.TypeCode());
    for (const char* other : {"testimgari.jpg", "historical/testimgp.jpg"}) {
        Image image = Image::Decode(CorpusPath(kDir + other));
        ASSERT_TRUE(image.Valid()) << other;
        EXPECT_EQ("", FirstDifference(image, baseline)) << other;
    }
}

TEST(JpegDecode, DecodedPixelsStayCloseToTheSourcePicture) {
    Image image = Image::Decode(CorpusPath(kDir + "testimgint.jpg"));
    Pnm source = ReadPnm(CorpusPath(kDir + "testorig.ppm"));
    ASSERT_TRUE(image.Valid());
    double error = 0;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            Rgb a = image.At(x, y), b = source.At(x, y);
            error += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    // A swapped channel or a shifted row gives errors of tens; lossy coding stays within a few.
    EXPECT_LT(error / (3.0 * source.width * source.height), 4.0);
}

TEST(JpegDecode, GreyscaleDecodesToTheGreyRamp) {
    Image image = Image::Decode(CorpusPath(kDir + "historical/testimggray.jpg"));
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(5, image.TypeCode());
    EXPECT_EQ(8, image.Facts().bitsPerPixel);
}

TEST(JpegDecode, InkImagesStoredInvertedDecodeToTheirColours) {
    // Adobe's convention: 255 is no ink. Red is full magenta and yellow, so stored (255, 0, 0, 255).
    for (bool ycck : {false, true}) {
        JpegEncoding spec;
        spec.components = 4;
        spec.ycck = ycck;
        for (int i = 0; i < 64; ++i)
            spec.samples.insert(spec.samples.end(), {255, 0, 0, 255});
        Image image = Image::DecodeBytes(EncodeJpeg(spec));
        ASSERT_TRUE(image.Valid()) << ycck;
        EXPECT_EQ(1, image.TypeCode());
        EXPECT_EQ(32, image.Facts().bitsPerPixel);
        Rgb c = image.At(3, 3);
        EXPECT_TRUE(c.r > 245 && c.g < 10 && c.b < 10) << (ycck ? "YCCK " : "CMYK ") << Describe(c);
    }
}

// An APP1 payload whose IFD0 holds XResolution, YResolution and ResolutionUnit (little-endian).
Bytes Exif(uint32_t x, uint32_t y, uint16_t unit) {
    Bytes b = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 3, 0};
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(BYTE(v >> (8 * i)));
    };
    le(0x011A, 2), le(5, 2), le(1, 4), le(50, 4); // rationals after the IFD, at 50 and 58
    le(0x011B, 2), le(5, 2), le(1, 4), le(58, 4);
    le(0x0128, 2), le(3, 2), le(1, 4), le(unit, 4);
    le(0, 4);
    le(x, 4), le(1, 4), le(y, 4), le(1, 4);
    return b;
}

struct ResolutionCase {
    const char* story;
    bool jfif;
    int unit, densityX, densityY;
    Bytes exif;
    LONG dpmX, dpmY;
};

TEST(JpegDecode, ResolutionComesFromJfifOrElseExif) {
    const ResolutionCase cases[] = {
        {"96 dpi", true, 1, 96, 96, {}, 3780, 3780},
        {"72 by 300 dpi", true, 1, 72, 300, {}, 2835, 11811},
        {"dots per centimetre", true, 2, 118, 40, {}, 11800, 4000},
        {"aspect ratio only", true, 0, 1, 2, {}, 0, 0},
        {"EXIF in inches without JFIF", false, 0, 1, 1, Exif(300, 200, 2), 11811, 7874},
        {"EXIF in centimetres behind an aspect-only JFIF", true, 0, 1, 1, Exif(100, 100, 3), 10000, 10000},
        {"JFIF density wins over EXIF", true, 1, 96, 96, Exif(300, 300, 2), 3780, 3780},
    };
    for (const ResolutionCase& c : cases) {
        JpegEncoding spec;
        spec.samples.assign(8 * 8 * 3, 128);
        spec.jfif = c.jfif;
        spec.densityUnit = c.unit;
        spec.densityX = c.densityX;
        spec.densityY = c.densityY;
        spec.exif = c.exif;
        Bytes jpeg = EncodeJpeg(spec);
        viz::ImageFacts facts;
        HGLOBAL dib = viz::DecodeMemory(jpeg.data(), jpeg.size(), &facts);
        ASSERT_NE(nullptr, dib) << c.story;
        Image image(dib);
        EXPECT_EQ(c.dpmX, image.DpmX()) << c.story;
        EXPECT_EQ(c.dpmY, image.DpmY()) << c.story;
        EXPECT_EQ(c.dpmX, facts.dpmX) << c.story;
    }
}

// The byte after the first scan's data: where its entropy-coded segment meets the next marker.
size_t EndOfFirstScan(const Bytes& jpeg) {
    size_t sos = 2;
    while (sos + 4 < jpeg.size() && !(jpeg[sos] == 0xFF && jpeg[sos + 1] == 0xDA))
        sos += 2 + (size_t(jpeg[sos + 2]) << 8 | jpeg[sos + 3]);
    size_t at = sos + 2;
    while (at + 1 < jpeg.size() && !(jpeg[at] == 0xFF && jpeg[at + 1] != 0 && (jpeg[at + 1] & 0xF8) != 0xD0))
        ++at;
    return at;
}

// Data that ends early is refused whatever the coding, not padded into a picture; a progressive file
// whose first scan is followed by the end marker ends early too, though no byte is missing.
TEST(JpegDecode, TruncatedDataIsRefusedNotPadded) {
    enum class Cut { Half, AfterFirstScan };
    struct Case {
        const char* file;
        Cut cut;
    } cases[] = {
        {"testimgint.jpg", Cut::Half},
        {"testimgari.jpg", Cut::Half},
        {"historical/testimgp.jpg", Cut::Half},
        {"historical/testimgp.jpg", Cut::AfterFirstScan},
    };
    for (const Case& c : cases) {
        Bytes jpeg = ReadBytes(CorpusPath(kDir + c.file));
        ASSERT_GT(jpeg.size(), 1000u) << c.file;
        size_t before = kernel::LiveGlobalBlocks();
        jpeg.resize(c.cut == Cut::Half ? jpeg.size() / 2 : EndOfFirstScan(jpeg));
        if (c.cut == Cut::AfterFirstScan)
            jpeg.insert(jpeg.end(), {0xFF, 0xD9});
        EXPECT_FALSE(Image::DecodeBytes(jpeg).Valid()) << c.file << " cut " << jpeg.size();
        EXPECT_FALSE(Image::DecodeBytes(jpeg, 16, 16).Valid()) << c.file << " cut " << jpeg.size();
        EXPECT_EQ(before, kernel::LiveGlobalBlocks());
    }
}

} // namespace
} // namespace codectest
