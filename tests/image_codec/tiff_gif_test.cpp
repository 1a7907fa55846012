// TIFF and GIF: the suites' files against their reference dumps, type codes by layout, resolution
// units, and GIF transparency and interlacing.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <tiffio.h>

namespace codectest {
namespace {

const std::string kTiff = "libtiff-testimages/";

void ExpectMatchesPnm(const std::string& tiff, const std::string& pnm, int typeCode) {
    Image image = Image::Decode(CorpusPath(kTiff + tiff));
    Pnm reference = ReadPnm(CorpusPath(kTiff + pnm));
    ASSERT_TRUE(image.Valid()) << tiff;
    EXPECT_EQ(typeCode, image.TypeCode()) << tiff;
    ASSERT_EQ(reference.width, image.Width());
    ASSERT_EQ(reference.height, image.Height());
    bool deep = reference.maxValue > 255;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            if (deep) { // every 16-bit sample, in B, G, R order in the block
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(reference.samples[(size_t(y) * reference.width + x) * 3 + c],
                              image.Raw(x, y, 2 - c))
                        << tiff << " at " << x << "," << y;
            } else {
                ASSERT_EQ(reference.At(x, y), image.At(x, y)) << tiff << " at " << x << "," << y;
            }
        }
}

TEST(TiffDecode, UncompressedFilesMatchTheirNetpbmTwins) {
    ExpectMatchesPnm("minisblack-1c-8b.tiff", "minisblack-1c-8b.pgm", 5);
    ExpectMatchesPnm("miniswhite-1c-1b.tiff", "miniswhite-1c-1b.pbm", 0);
    ExpectMatchesPnm("rgb-3c-8b.tiff", "rgb-3c-8b.ppm", 1);
    ExpectMatchesPnm("rgb-3c-16b.tiff", "rgb-3c-16b.ppm", 9);
}

TEST(TiffDecode, CompressedFilesMatchTheirRecodedReferences) {
    // The 1-D fax file leaves out the EOL codes, which the system's fax reader needs.
    const std::pair<const char*, const char*> files[] = {
        {"testfax4.tiff", "testfax4.tiff"},
        {"deflate-last-strip-extra-data.tiff", "deflate-last-strip-extra-data.tiff"},
        {"testfax3_bug54_1dnoEOL.tif", "testfax3_bug54_1dnoEOL.tiff"},
    };
    for (const auto& [name, refName] : files) {
        Image image = Image::Decode(CorpusPath(kTiff + name));
        Image reference = Image::Decode(CorpusPath(kTiff + "refs/o-" + refName));
        ASSERT_TRUE(image.Valid() && reference.Valid()) << name;
        EXPECT_EQ(reference.TypeCode(), image.TypeCode()) << name;
        EXPECT_EQ("", FirstDifference(image, reference)) << name;
    }
}

TEST(TiffDecode, PaletteFileMatchesTheSamePictureAsGifAndBmp) {
    Image tiff = Image::Decode(CorpusPath(kTiff + "palette-1c-8b.tiff"));
    ASSERT_TRUE(tiff.Valid());
    EXPECT_EQ(3, tiff.TypeCode());
    for (const char* twin : {"legacy/palette-1c-8b.gif", "legacy/palette-1c-8b.bmp"}) {
        Image other = Image::Decode(CorpusPath(kTiff + twin));
        ASSERT_TRUE(other.Valid()) << twin;
        // The TIFF's 16-bit colour map is one step off the 8-bit tables in places.
        EXPECT_EQ("", FirstDifference(tiff, other, 1)) << twin;
    }
}

struct TypeCase {
    const char* name;
    int typeCode, bitsPerPixel, pages;
};

TEST(TiffDecode, TypeFollowsTheLayout) {
    const TypeCase cases[] = {
        {"minisblack-1c-16b.tiff", 10, 16, 1}, {"palette-1c-1b.tiff", 0, 1, 1},
        {"palette-1c-4b.tiff", 2, 4, 1},       {"testfax4.tiff", 0, 1, 1},
        {"lzw-single-strip.tiff", 0, 1, 1},    {"32bpp-None.tiff", 1, 32, 1},
        {"quad-tile.jpg.tiff", 1, 24, 1},      {"ojpeg_zackthecat_subsamp22_single_strip.tiff", 1, 24, 1},
        {"test_two_ifds.tif", 5, 8, 2},
    };
    for (const TypeCase& c : cases) {
        Image image = Image::Decode(CorpusPath(kTiff + c.name));
        ASSERT_TRUE(image.Valid()) << c.name;
        EXPECT_EQ(c.typeCode, image.TypeCode()) << c.name;
        EXPECT_EQ(c.bitsPerPixel, image.Facts().bitsPerPixel) << c.name;
        EXPECT_EQ(c.pages, image.Facts().pageCount) << c.name;
    }
}

TEST(TiffDecode, AlphaIsCompositedOnWhite) {
    struct Case {
        int kind; // ExtraSamples: 1 associated (premultiplied), 2 unassociated
        Bytes pixels;
        Rgb first, second;
    } cases[] = {
        {1, {0, 0, 0, 0, 100, 0, 0, 128}, {255, 255, 255}, {227, 127, 127}},
        {2, {9, 9, 9, 0, 200, 0, 0, 128}, {255, 255, 255}, {227, 127, 127}},
    };
    for (const Case& c : cases) {
        TiffEncoding spec;
        spec.width = 2;
        spec.samples = 4;
        spec.photometric = 2;
        spec.extraSample = c.kind;
        spec.data = c.pixels;
        Image image = Image::DecodeBytes(EncodeTiff(spec));
        ASSERT_TRUE(image.Valid()) << c.kind;
        EXPECT_EQ(1, image.TypeCode());
        EXPECT_EQ(c.first, image.At(0, 0)) << c.kind << " got " << Describe(image.At(0, 0));
        EXPECT_EQ(c.second, image.At(1, 0)) << c.kind << " got " << Describe(image.At(1, 0));
    }
}

TEST(TiffDecode, ResolutionUnits) {
    struct Case {
        int unit;
        float x, y;
        LONG dpmX, dpmY;
    } cases[] = {{2, 300, 72, 11811, 2835}, {3, 100, 40, 10000, 4000}, {1, 300, 300, 0, 0}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        TiffEncoding spec;
        spec.data = {9};
        spec.resolutionUnit = c.unit;
        spec.xResolution = c.x;
        spec.yResolution = c.y;
        Image image = Image::DecodeBytes(EncodeTiff(spec));
        ASSERT_TRUE(image.Valid()) << c.unit;
        EXPECT_EQ(c.dpmX, image.DpmX()) << c.unit;
        EXPECT_EQ(c.dpmY, image.DpmY()) << c.unit;
    }
}

// An uncompressed file holds little beside its pixels; its rows, padded to whole bytes, must not be
// counted with an eighth of a byte each too many, which took tall files for truncated ones.
TEST(TiffDecode, TallUncompressedFileIsNotTakenForACutOne) {
    for (int bits : {8, 1}) {
        TiffEncoding spec;
        spec.width = 8;
        spec.height = 4000;
        spec.bitsPerSample = bits;
        spec.data.resize(size_t(spec.height) * spec.width * bits / 8);
        for (size_t i = 0; i < spec.data.size(); ++i)
            spec.data[i] = BYTE(i * 7);
        Image image = Image::DecodeBytes(EncodeTiff(spec));
        ASSERT_TRUE(image.Valid()) << bits << "-bit";
        ASSERT_EQ(spec.height, image.Height());
        int last = spec.height - 1;
        unsigned expected = bits == 8 ? spec.data[size_t(last) * 8 + 5] : (spec.data[size_t(last)] >> 2) & 1;
        EXPECT_EQ(expected, image.Raw(5, last)) << bits << "-bit";
    }
}

Bytes BlockBytes(const Image& image) {
    const unsigned char* data = static_cast<const unsigned char*>(GlobalLock(image.Handle()));
    Bytes bytes(data, data + GlobalSize(image.Handle()));
    GlobalUnlock(image.Handle());
    return bytes;
}

// Tiles and separate planes come out as the same block as contiguous strips of the same samples:
// same type, depth and every byte, at full size and as a thumbnail. The size leaves partial tiles
// on the right and at the bottom, and a short last strip.
TEST(TiffDecode, TilesAndPlanesDecodeAsTheirStripTwins) {
    enum Layout { Tiles, Planes };
    struct Case {
        const char* name;
        Layout layout;
        int samples, bits, photometric, extraSample, typeCode;
    } cases[] = {
        {"tiled 8-bit grey", Tiles, 1, 8, 1, -1, 5},
        {"tiled 16-bit grey", Tiles, 1, 16, 1, -1, 10},
        {"tiled 1-bit white is zero", Tiles, 1, 1, 0, -1, 0},
        {"tiled 2-bit grey", Tiles, 1, 2, 1, -1, 4},
        {"tiled 4-bit palette", Tiles, 1, 4, 3, -1, 2},
        {"tiled 24-bit colour", Tiles, 3, 8, 2, -1, 1},
        {"tiled 48-bit colour", Tiles, 3, 16, 2, -1, 9},
        {"planes of 24-bit colour", Planes, 3, 8, 2, -1, 1},
        {"planes of 48-bit colour", Planes, 3, 16, 2, -1, 9},
        {"planes of grey and alpha", Planes, 2, 8, 1, 2, 5},
        {"planes of 16-bit colour and alpha", Planes, 4, 16, 2, 1, 9},
        // An alpha claimed without a sample for it: read past every row until it was ignored.
        {"tiled 24-bit colour claiming an alpha it lacks", Tiles, 3, 8, 2, 2, 1},
        {"tiled 48-bit colour claiming an alpha it lacks", Tiles, 3, 16, 2, 1, 9},
        {"planes of 24-bit colour claiming an alpha they lack", Planes, 3, 8, 2, 2, 1},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        TiffEncoding spec;
        spec.width = 37;
        spec.height = 21;
        spec.rowsPerStrip = 4;
        spec.samples = c.samples;
        spec.bitsPerSample = c.bits;
        spec.photometric = c.photometric;
        spec.extraSample = c.extraSample;
        spec.data.resize((size_t(spec.width) * c.samples * c.bits + 7) / 8 * spec.height);
        for (unsigned char& byte : spec.data)
            byte = static_cast<unsigned char>(random());
        if (c.photometric == 3)
            for (int i = 0; i < 3 * 16; ++i)
                spec.colourMap.push_back(uint16_t(i * 1361));
        Bytes contiguous = EncodeTiff(spec);
        (c.layout == Tiles ? spec.tileSize : spec.rowsPerStrip) = 16;
        spec.separatePlanes = c.layout == Planes;
        Bytes twin = EncodeTiff(spec);
        for (int min : {0, 9}) {
            Image reference = Image::DecodeBytes(contiguous, min, min / 2);
            Image image = Image::DecodeBytes(twin, min, min / 2);
            ASSERT_TRUE(reference.Valid() && image.Valid()) << c.name << " min " << min;
            if (min == 0) { // a thumbnail of a few levels averages to more of them
                EXPECT_EQ(c.typeCode, image.TypeCode()) << c.name;
            }
            EXPECT_EQ(c.bits * c.samples, image.Facts().bitsPerPixel) << c.name;
            EXPECT_TRUE(BlockBytes(reference) == BlockBytes(image)) << c.name << " min " << min;
        }
    }
}

// The suite's grey-and-alpha file keeps its planes apart; read natively it is 8-bit grey, and each
// pixel equals libtiff's own RGBA reading of it laid on white.
TEST(TiffDecode, PlanarGreyWithAlphaMatchesLibtiffsOwnReading) {
    std::string path = CorpusPath(kTiff + "minisblack-2c-8b-alpha.tiff");
    Image image = Image::Decode(path);
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(5, image.TypeCode());
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    std::vector<uint32_t> rgba(size_t(image.Width()) * image.Height());
    ASSERT_TRUE(TIFFReadRGBAImageOriented(tif, uint32_t(image.Width()), uint32_t(image.Height()), rgba.data(),
                                          ORIENTATION_TOPLEFT, 0));
    TIFFClose(tif);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            uint32_t p = rgba[size_t(y) * image.Width() + x];
            int grey = std::min(255, int(TIFFGetR(p)) + 255 - int(TIFFGetA(p))); // premultiplied
            ASSERT_EQ((Rgb{grey, grey, grey}), image.At(x, y)) << x << "," << y;
        }
}

// gif2rgb's dumps: the logical screen as R, G, B, top row first, transparency ignored.
TEST(GifDecode, SingleImageFilesMatchTheirReferenceDumps) {
    for (const char* name : {"porsche", "solid2", "gifgrid", "treescap", "treescap-interlaced"}) {
        Image image = Image::Decode(CorpusPath(std::string("giflib/") + name + ".gif"));
        Bytes rgb = ReadBytes(CorpusPath(std::string("giflib/reference/") + name + ".rgb"));
        ASSERT_TRUE(image.Valid()) << name;
        ASSERT_EQ(size_t(image.Width()) * image.Height() * 3, rgb.size()) << name;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const unsigned char* p = &rgb[(size_t(y) * image.Width() + x) * 3];
                ASSERT_EQ((Rgb{p[0], p[1], p[2]}), image.At(x, y)) << name << " at " << x << "," << y;
            }
    }
}

// A 1 x 1 black frame in the corner of a 40 x 20 grey screen: every other row is background, at full
// size and in a half-size thumbnail, whose first box holds the black pixel and three grey ones.
TEST(GifDecode, ScreenAroundASmallFrameShowsTheBackgroundAtEverySize) {
    GifEncoding frame;
    frame.bits = 1;
    frame.rgb = {200, 200, 200, 0, 0, 0};
    frame.indices = {1};
    Bytes gif = EncodeGif(frame);
    gif[6] = 40, gif[7] = 0, gif[8] = 20, gif[9] = 0; // the logical screen
    Image full = Image::DecodeBytes(gif), small = Image::DecodeBytes(gif, 10, 10);
    ASSERT_TRUE(full.Valid() && small.Valid());
    ASSERT_EQ(40, full.Width());
    ASSERT_EQ(20, small.Width());
    ASSERT_EQ(10, small.Height());
    const Rgb grey{200, 200, 200};
    EXPECT_EQ((Rgb{0, 0, 0}), full.At(0, 0));
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {39, 19}, {20, 10}})
        EXPECT_EQ(grey, full.At(x, y)) << x << "," << y;
    EXPECT_EQ((Rgb{150, 150, 150}), small.At(0, 0)) << Describe(small.At(0, 0));
    for (int y = 0; y < small.Height(); ++y)
        for (int x = y == 0 ? 1 : 0; x < small.Width(); ++x)
            EXPECT_EQ(grey, small.At(x, y)) << x << "," << y << ": " << Describe(small.At(x, y));
}

TEST(GifDecode, TransparentIndexShowsWhiteInInterlacedFrames) {
    GifEncoding spec;
    spec.width = 3;
    spec.height = 11; // every interlace pass holds rows
    spec.bits = 2;
    spec.rgb = {10, 20, 30, 200, 0, 0, 0, 200, 0, 0, 0, 200};
    for (int y = 0; y < spec.height; ++y)
        spec.indices.insert(spec.indices.end(), {uint8_t(y % 4), uint8_t((y + 1) % 4), 0});
    spec.interlaced = true;
    spec.transparent = 0;
    Image image = Image::DecodeBytes(EncodeGif(spec));
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(2, image.TypeCode()); // 2-bit colour table widened to 4 bits
    for (int y = 0; y < spec.height; ++y)
        for (int x = 0; x < 3; ++x) {
            int index = spec.indices[size_t(y) * 3 + x];
            const uint8_t* c = &spec.rgb[size_t(index) * 3];
            Rgb expected = index == 0 ? Rgb{255, 255, 255} : Rgb{c[0], c[1], c[2]};
            ASSERT_EQ(expected, image.At(x, y)) << x << "," << y;
        }
}

} // namespace
} // namespace codectest
