// Orientation: a TIFF's Orientation tag and a JPEG's EXIF orientation stand the image up the same way
// on every decoding path, for all eight values, with the header facts giving the displayed size.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace codectest {
namespace {

// A picture of 3 x 2 cells, stored as "abc/def"; each row below is how a viewer shows it.
struct Standing {
    int orientation;
    const char* cells; // displayed rows of cells, top first
};
const Standing kStandings[] = {
    {1, "abc/def"},  {2, "cba/fed"},  {3, "fed/cba"},  {4, "def/abc"}, {5, "ad/be/cf"},
    {6, "da/eb/fc"}, {7, "fc/eb/da"}, {8, "cf/be/ad"}, {0, "abc/def"}, // out of range: as stored
};

const Rgb kCellColours[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                            {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};

std::vector<std::string> Rows(const char* cells) {
    std::vector<std::string> rows;
    std::stringstream in(cells);
    for (std::string row; std::getline(in, row, '/');)
        rows.push_back(row);
    return rows;
}

bool Close(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The centre of every displayed cell shows the colour of the stored cell its letter names.
void ExpectStanding(const Image& image, const Standing& s, int cell, int tolerance, const std::string& path,
                    bool thumbnail = false) {
    std::vector<std::string> rows = Rows(s.cells);
    ASSERT_TRUE(image.Valid()) << path << " orientation " << s.orientation;
    ASSERT_EQ(int(rows[0].size()) * cell, image.Width()) << path << " orientation " << s.orientation;
    ASSERT_EQ(int(rows.size()) * cell, image.Height()) << path << " orientation " << s.orientation;
    if (!thumbnail) {
        EXPECT_EQ(image.Width(), image.Facts().width) << path << " orientation " << s.orientation;
        EXPECT_EQ(image.Height(), image.Facts().height) << path << " orientation " << s.orientation;
    }
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            Rgb want = kCellColours[rows[y][x] - 'a'];
            Rgb got = image.At(int(x) * cell + cell / 2, int(y) * cell + cell / 2);
            EXPECT_TRUE(Close(want, got, tolerance))
                << path << " orientation " << s.orientation << " cell " << x << "," << y << ": expected "
                << Describe(want) << ", got " << Describe(got);
        }
}

// The stored picture in cells of `cell` pixels, as interleaved 8-bit R, G, B.
Bytes CellSamples(int cell) {
    Bytes samples;
    for (int y = 0; y < 2 * cell; ++y)
        for (int x = 0; x < 3 * cell; ++x) {
            const Rgb& c = kCellColours[(y / cell) * 3 + x / cell];
            samples.insert(samples.end(), {BYTE(c.r), BYTE(c.g), BYTE(c.b)});
        }
    return samples;
}

enum class TiffPath { PaletteStrips, ColourStrips, JpegThroughRgba };

int CellSize(TiffPath path) {
    return path == TiffPath::JpegThroughRgba ? 16 : 1;
}

Bytes OrientedTiff(TiffPath path, int orientation) {
    TiffEncoding spec;
    spec.width = 3;
    spec.height = 2;
    spec.orientation = orientation;
    if (path == TiffPath::PaletteStrips) { // 4 bits a pixel: turned pixel by pixel within bytes
        spec.bitsPerSample = 4;
        spec.photometric = 3;
        spec.data = {0x01, 0x20, 0x34, 0x50};
        spec.colourMap.assign(3 * 16, 0);
        for (int i = 0; i < 6; ++i) {
            spec.colourMap[size_t(i)] = uint16_t(kCellColours[i].r * 257);
            spec.colourMap[size_t(16 + i)] = uint16_t(kCellColours[i].g * 257);
            spec.colourMap[size_t(32 + i)] = uint16_t(kCellColours[i].b * 257);
        }
        return EncodeTiff(spec);
    }
    spec.samples = 3;
    spec.photometric = 2;
    spec.width = 3 * CellSize(path);
    spec.height = 2 * CellSize(path);
    spec.data = CellSamples(CellSize(path));
    if (path == TiffPath::JpegThroughRgba)
        spec.compression = 7; // JPEG in TIFF, which libtiff's RGBA interface reads
    return EncodeTiff(spec);
}

// An APP1 payload whose IFD0 holds only the Orientation tag (big-endian, as cameras often write).
Bytes ExifOrientation(int orientation) {
    return {'E', 'x', 'i', 'f',  0,    0, 'M', 'M', 0, 42, 0, 0, 0,
            8,   0,   1,   0x01, 0x12, 0, 3,   0,   0, 0,  1, 0, BYTE(orientation),
            0,   0,   0,   0,    0,    0};
}

// The facts read from the header alone give the displayed size too.
void ExpectHeaderSize(const Bytes& file, const std::string& suffix, const Standing& s, int cell) {
    std::string path = TempPath(suffix);
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    viz::ImageFacts facts;
    EXPECT_TRUE(viz::ReadFacts(Wide(path), &facts)) << path;
    std::remove(path.c_str());
    std::vector<std::string> rows = Rows(s.cells);
    EXPECT_EQ(int(rows[0].size()) * cell, facts.width) << suffix << " " << s.orientation;
    EXPECT_EQ(int(rows.size()) * cell, facts.height) << suffix << " " << s.orientation;
}

TEST(Orientation, EveryTiffPathStandsTheImageUpAlike) {
    for (TiffPath path : {TiffPath::PaletteStrips, TiffPath::ColourStrips, TiffPath::JpegThroughRgba})
        for (const Standing& s : kStandings) {
            Bytes tiff = OrientedTiff(path, s.orientation);
            std::string name = "TIFF path " + std::to_string(int(path));
            int cell = CellSize(path);
            ExpectStanding(Image::DecodeBytes(tiff), s, cell, cell == 1 ? 0 : 48, name);
            ExpectHeaderSize(tiff, ".tif", s, cell);
        }
}

TEST(Orientation, JpegExifOrientationStandsTheImageAndItsThumbnailUp) {
    for (const Standing& s : kStandings) {
        JpegEncoding spec;
        spec.width = 48;
        spec.height = 32;
        spec.samples = CellSamples(16);
        spec.exif = ExifOrientation(s.orientation);
        Bytes jpeg = EncodeJpeg(spec);
        ExpectStanding(Image::DecodeBytes(jpeg), s, 16, 48, "JPEG");
        ExpectHeaderSize(jpeg, ".jpg", s, 16);
        // A thumbnail asked for in displayed axes is reduced in the stored ones, then turned.
        int across = int(Rows(s.cells)[0].size()), down = int(Rows(s.cells).size());
        Image thumbnail = Image::DecodeBytes(jpeg, across * 4, down * 4);
        ExpectStanding(thumbnail, s, 4, 64, "JPEG thumbnail", true);
    }
}

} // namespace
} // namespace codectest
