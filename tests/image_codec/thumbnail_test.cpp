// Thumbnail decodes: at least the requested size, the smallest integer reduction that is, with
// pixels that are box averages of the full decode; and large images decode to thumbnails under a
// memory limit far below their full size, so the full image is never held.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace codectest {
namespace {

// Mean of the full image over the box that thumbnail pixel (x, y) covers: factor-sized boxes, or for
// DCT-scaled JPEG the part of an 8 x 8 block that the scaled block's pixel stands for.
Rgb BoxAverage(const Image& full, int x0, int y0, int x1, int y1) {
    long sum[3] = {0, 0, 0}, count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++count) {
            Rgb c = full.At(x, y);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
    return Rgb{int((sum[0] + count / 2) / count), int((sum[1] + count / 2) / count),
               int((sum[2] + count / 2) / count)};
}

int Factor(const Image& full, const Image& small) {
    for (int f = 1; f <= full.Width(); ++f)
        if ((full.Width() + f - 1) / f == small.Width() && (full.Height() + f - 1) / f == small.Height())
            return f;
    return 0;
}

// The DCT scale, in eighths, that turned the full size into the thumbnail's.
int DctEighths(const Image& full, const Image& small) {
    for (int n = 1; n <= 8; ++n)
        if ((full.Width() * n + 7) / 8 == small.Width() && (full.Height() * n + 7) / 8 == small.Height())
            return n;
    return 8;
}

struct ThumbCase {
    const char* path;
    int minWidth, minHeight;
    int thumbType;
    double meanTolerance; // mean absolute channel difference from the box average
    int maxTolerance;
};

// Lossless formats average exactly (deep samples average at 16 bits, so their high bytes may differ
// by one); JPEG scales in the DCT, so its thumbnail is close to, not equal to, the average.
const ThumbCase kThumbCases[] = {
    {"bmpsuite/g/pal8.bmp", 30, 20, 1, 0.0, 0},
    {"bmpsuite/g/pal4rle.bmp", 50, 20, 1, 0.0, 0},
    {"bmpsuite/g/rgb16-565.bmp", 40, 30, 1, 0.0, 0},
    {"bmpsuite/g/pal8topdown.bmp", 25, 12, 1, 0.0, 0},
    {"bmpsuite/g/rgb32.bmp", 31, 15, 8, 0.0, 0},
    {"pngsuite/basn0g08.png", 10, 10, 5, 0.0, 0},
    {"pngsuite/basi2c16.png", 10, 10, 9, 0.1, 1},
    {"pngsuite/basi3p04.png", 16, 16, 1, 0.0, 0},
    {"pngsuite/basn4a16.png", 8, 8, 10, 0.1, 1},
    {"libtiff-testimages/rgb-3c-8b.tiff", 50, 50, 1, 0.0, 0},
    {"libtiff-testimages/minisblack-1c-16b.tiff", 40, 30, 10, 0.1, 1},
    {"libtiff-testimages/miniswhite-1c-1b.tiff", 40, 40, 1, 0.0, 0},
    {"libtiff-testimages/quad-tile.jpg.tiff", 100, 100, 1, 0.0, 0},
    {"giflib/treescap-interlaced.gif", 10, 10, 1, 0.0, 0},
    {"giflib/porsche.gif", 60, 40, 1, 0.0, 0},
    {"giflib/gifgrid.gif", 30, 30, 1, 0.0, 0},
    {"giflib/wedge.gif", 100, 60, 1, 0.0, 0},
    {"giflib/x-trans.gif", 20, 20, 1, 0.0, 0},
    {"libjpeg-turbo-testimages/testimgint.jpg", 50, 30, 1, 3.0, 60},
    {"libjpeg-turbo-testimages/historical/testimggray.jpg", 100, 70, 5, 3.0, 60},
};

TEST(Thumbnail, AtLeastTheMinimumAndBoxAveragesOfTheFullImage) {
    for (const ThumbCase& c : kThumbCases) {
        Image full = Image::Decode(CorpusPath(c.path));
        Image small = Image::Decode(CorpusPath(c.path), c.minWidth, c.minHeight);
        ASSERT_TRUE(full.Valid() && small.Valid()) << c.path;
        EXPECT_GE(small.Width(), c.minWidth) << c.path;
        EXPECT_GE(small.Height(), c.minHeight) << c.path;
        EXPECT_EQ(c.thumbType, small.TypeCode()) << c.path;
        EXPECT_EQ(full.DpmX(), small.DpmX()) << c.path;
        bool jpeg = c.meanTolerance >= 1;
        int f = Factor(full, small), eighths = DctEighths(full, small);
        ASSERT_TRUE(jpeg || f > 1) << c.path << " was not reduced by an integer factor";
        if (!jpeg) { // a factor one larger would fall below the minimum
            EXPECT_TRUE(full.Width() / (f + 1) < c.minWidth || full.Height() / (f + 1) < c.minHeight)
                << c.path;
        }
        double total = 0;
        int worst = 0;
        for (int y = 0; y < small.Height(); ++y)
            for (int x = 0; x < small.Width(); ++x) {
                int x0 = jpeg ? x * 8 / eighths : x * f, y0 = jpeg ? y * 8 / eighths : y * f;
                int x1 = std::min(full.Width(), jpeg ? (x + 1) * 8 / eighths : x0 + f);
                int y1 = std::min(full.Height(), jpeg ? (y + 1) * 8 / eighths : y0 + f);
                Rgb want = BoxAverage(full, x0, y0, x1, y1), got = small.At(x, y);
                int d[3] = {std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)};
                for (int e : d) {
                    total += e;
                    worst = std::max(worst, e);
                }
            }
        EXPECT_LE(total / (3.0 * small.Width() * small.Height()), c.meanTolerance + 1e-9) << c.path;
        EXPECT_LE(worst, std::max(c.maxTolerance, jpeg ? 0 : 1)) << c.path;
    }
}

// GIF rows reach the thumbnail as indices, summed through the palette without a packed row: seeded
// random frames on colour and grey-ramp palettes of every depth, with indices past the palette, must
// still give exact box averages of the full decode, the short boxes at the edges included.
TEST(Thumbnail, GifIndicesSumThroughThePaletteAsTheFullImageAverages) {
    std::mt19937 rng(20270104);
    for (int run = 0; run < 24; ++run) {
        GifEncoding gif;
        gif.bits = std::array<int, 4>{1, 2, 4, 8}[size_t(run % 4)];
        const bool grey = run % 8 >= 4;
        const int colours = 1 << gif.bits;
        for (int i = 0; i < colours; ++i)
            for (int c = 0; c < 3; ++c)
                gif.rgb.push_back(grey ? uint8_t(i * 255 / std::max(1, colours - 1)) : uint8_t(rng()));
        gif.width = 17 + int(rng() % 40);
        gif.height = 11 + int(rng() % 30);
        gif.interlaced = run % 3 == 0;
        gif.transparent = run % 5 == 0 ? int(rng() % unsigned(colours)) : -1;
        for (int i = 0; i < gif.width * gif.height; ++i)
            gif.indices.push_back(uint8_t(rng() % unsigned(colours)));
        const Bytes file = EncodeGif(gif);
        Image full = Image::DecodeBytes(file), small = Image::DecodeBytes(file, 5, 3);
        ASSERT_TRUE(full.Valid() && small.Valid()) << "run " << run;
        // The largest factor that keeps 5 x 3 (the smallest factor giving the same size need not be it).
        const int f = std::min(full.Width() / 5, full.Height() / 3);
        ASSERT_EQ(small.Width(), (full.Width() + f - 1) / f) << "run " << run;
        ASSERT_EQ(small.Height(), (full.Height() + f - 1) / f) << "run " << run;
        for (int y = 0; y < small.Height(); ++y)
            for (int x = 0; x < small.Width(); ++x) {
                Rgb want = BoxAverage(full, x * f, y * f, std::min(full.Width(), (x + 1) * f),
                                      std::min(full.Height(), (y + 1) * f));
                Rgb got = small.At(x, y);
                ASSERT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b)
                    << "run " << run << " (" << gif.bits << " bits, " << (grey ? "grey" : "colour")
                    << ") at (" << x << ", " << y << ")";
            }
    }
}

TEST(Thumbnail, NoReductionWithoutAMinimumOrForSmallImages) {
    Image full = Image::Decode(CorpusPath("pngsuite/basn2c08.png"), 0, 0);
    Image tiny = Image::Decode(CorpusPath("pngsuite/basn2c08.png"), 20, 40);
    ASSERT_TRUE(full.Valid() && tiny.Valid());
    EXPECT_EQ(32, full.Width());
    EXPECT_EQ(32, tiny.Width()); // 40 rows wanted, 32 there: the image as it is
    EXPECT_EQ("", FirstDifference(tiny, full));
}

// A 2400 x 1600 picture with structure at every scale.
Bytes Pattern(int width, int height, int channels) {
    Bytes out(size_t(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                out[(size_t(y) * width + x) * channels + c] =
                    BYTE((x * (c + 1) + y * 3 + ((x ^ y) & 15)) & 255);
    return out;
}

class LimitGuard {
public:
    explicit LimitGuard(size_t bytes) { viz::SetMaxDecodeBytes(bytes); }
    ~LimitGuard() { viz::SetMaxDecodeBytes(viz::kDefaultMaxDecodeBytes); }
};

TEST(Thumbnail, LargeImagesNeverHoldTheirFullSize) {
    const int w = 2400, h = 1600;
    Bytes rgb = Pattern(w, h, 3);
    PngEncoding png;
    png.width = w, png.height = h, png.rows = rgb;
    JpegEncoding jpeg;
    jpeg.width = w, jpeg.height = h, jpeg.samples = rgb;
    TiffEncoding tiff;
    tiff.width = w, tiff.height = h, tiff.samples = 3, tiff.photometric = 2, tiff.compression = 5;
    tiff.rowsPerStrip = 16, tiff.data = rgb;
    GifEncoding gif;
    gif.width = w, gif.height = h, gif.bits = 8;
    for (int i = 0; i < 256; ++i)
        gif.rgb.insert(gif.rgb.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)});
    gif.indices = Pattern(w, h, 1);
    Bytes pngFile = EncodePng(png);
    Image full = Image::DecodeBytes(pngFile);
    std::string bmpPath = TempPath(".bmp");
    ASSERT_TRUE(viz::WriteBmp(Wide(bmpPath), full.Handle()));
    struct Case {
        const char* format;
        Bytes file;
    } cases[] = {{"PNG", pngFile},
                 {"JPEG", EncodeJpeg(jpeg)},
                 {"TIFF", EncodeTiff(tiff)},
                 {"GIF", EncodeGif(gif)},
                 {"BMP", ReadBytes(bmpPath)}};
    std::remove(bmpPath.c_str());
    LimitGuard limit(2u << 20); // the full image needs 11.5 MB
    for (const Case& c : cases) {
        size_t before = kernel::LiveGlobalBlocks();
        EXPECT_FALSE(Image::DecodeBytes(c.file).Valid()) << c.format;
        Image thumb = Image::DecodeBytes(c.file, 160, 120);
        ASSERT_TRUE(thumb.Valid()) << c.format;
        EXPECT_GE(thumb.Width(), 160) << c.format;
        EXPECT_LT(thumb.Width(), 320) << c.format;
        EXPECT_EQ(before + 1, kernel::LiveGlobalBlocks()) << c.format;
    }
}

} // namespace
} // namespace codectest
