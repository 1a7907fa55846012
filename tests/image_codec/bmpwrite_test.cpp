// Writing BMP files: 24, 8 and 1-bit blocks round-trip exactly; every other type is written as 24-bit
// with the same colours.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace codectest {
namespace {

// A source file, the depth its block must be written at, and the type found on reading the result
// back.
struct WriteCase {
    const char* source;
    int writtenBits;
    int writtenType; // type of the written file when decoded
};

// The 4, 16 and 32-bit sources come back as 24-bit, type 1. The grey PNG keeps 8 bits and its grey
// type 5, which needs the palette to survive as a full ramp.
const WriteCase kWriteCases[] = {
    {"bmpsuite/g/rgb24.bmp", 24, 1},
    {"bmpsuite/g/pal8.bmp", 8, 3},
    {"pngsuite/basn0g08.png", 8, 5},
    {"bmpsuite/g/pal1bg.bmp", 1, 0},
    {"bmpsuite/g/pal4.bmp", 24, 1},
    {"bmpsuite/g/rgb16-565.bmp", 24, 1},
    {"bmpsuite/g/rgb16.bmp", 24, 1},
    {"bmpsuite/g/rgb32.bmp", 24, 1},
    {"libtiff-testimages/rgb-3c-16b.tiff", 24, 1},
    {"pngsuite/basn0g16.png", 24, 1},
};

TEST(BmpWrite, RoundTripsKeepPixelsPaletteAndResolution) {
    for (const WriteCase& c : kWriteCases) {
        Image source = Image::Decode(CorpusPath(c.source));
        ASSERT_TRUE(source.Valid()) << c.source;
        std::string path = TempPath(".bmp");
        ASSERT_TRUE(viz::WriteBmp(Wide(path), source.Handle())) << c.source;
        Bytes file = ReadBytes(path);
        Image written = Image::Decode(path);
        // Removed before the checks below, because a failed ASSERT returns at once and would leave
        // the file behind.
        std::remove(path.c_str());
        ASSERT_TRUE(written.Valid()) << c.source;
        // The depth is read from the raw header: it sits 14 bytes into the info header, which
        // itself starts at 14, low byte first.
        EXPECT_EQ(c.writtenBits, file[28] | file[29] << 8) << c.source;
        EXPECT_EQ(c.writtenType, written.TypeCode()) << c.source;
        EXPECT_EQ(source.DpmX(), written.DpmX()) << c.source;
        EXPECT_EQ(source.DpmY(), written.DpmY()) << c.source;
        EXPECT_EQ("", FirstDifference(written, source)) << c.source;
        if (c.writtenBits <= 8) {
            // The shift multiplies the four-byte entry by the number of colours: 4 << 8 is 1024
            // bytes, 4 << 1 is 8.
            EXPECT_EQ(0, std::memcmp(source.Colours(), written.Colours(), sizeof(RGBQUAD) << c.writtenBits))
                << c.source;
            // Equal colours are not enough here, since two palette entries may share one; the
            // stored indices must match too.
            for (int y = 0; y < source.Height(); ++y)
                for (int x = 0; x < source.Width(); ++x)
                    ASSERT_EQ(source.Raw(x, y), written.Raw(x, y)) << c.source;
        }
    }
}

TEST(BmpWrite, FailuresLeaveNoFile) {
    Image source = Image::Decode(CorpusPath("bmpsuite/g/rgb24.bmp"));
    ASSERT_TRUE(source.Valid());
    EXPECT_FALSE(viz::WriteBmp(L"/nonexistent-folder/x.bmp", source.Handle()));
    // TempPath only makes up a name, so a file found there at the end could only come from one of
    // the refused writes.
    std::string path = TempPath(".bmp");
    HGLOBAL bogus = GlobalAlloc(GHND, 16); // too small to be a bitmap
    EXPECT_FALSE(viz::WriteBmp(Wide(path), bogus));
    EXPECT_FALSE(viz::WriteBmp(Wide(path), nullptr));
    GlobalFree(bogus);
    // A colour count of 0xFFFFFFFF in an otherwise sound 8-bit block is refused, not read as -1.
    HGLOBAL forged = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 4);
    // The block has room for the header, all 256 colours and one padded row, which leaves the
    // colour count as the only thing to refuse.
    auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(forged));
    *h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 1, 1, 8, BI_RGB, 4, 0, 0, 0xFFFFFFFFu, 0};
    GlobalUnlock(forged);
    EXPECT_FALSE(viz::WriteBmp(Wide(path), forged));
    EXPECT_EQ(viz::DibTypeCode(forged), -1);
    GlobalFree(forged);
    EXPECT_TRUE(ReadBytes(path).empty());
}

} // namespace
} // namespace codectest
