// BMP: the suite's files against its reference images, the header variants' facts, and small
// hand-made files for run-length and bit-field cases.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

namespace codectest {
namespace {

// Checks the BMP decoder by table-driven tests, where each loop decodes its cases in turn and
// names the failing file or story in the message. Corpus files are compared with reference
// pictures, with expected header facts and with a Netpbm copy. The hand-made cases go through
// MakeBmp, which joins headers, a palette or masks and pixel data in memory for
// Image::DecodeBytes. Run-length cases are then judged by raw palette indices, bit-field cases by
// block type and colour. Cases marked as refused must give an invalid image, and the run-length
// ones must also leave the count of live global blocks unchanged.
struct ReferenceCase {
    const char* bmp;
    const char* reference; // under bmpsuite/html
    int tolerance = 0;
};

// Skipped pixels of RLE files take palette colour 0, which the suite's "-0" references show. Channels
// wider than 8 bits keep their top bits, which is within one step of the suite's own rounding.
const ReferenceCase kReferenceCases[] = {
    {"g/pal1.bmp", "pal1.png"},
    {"g/pal1wb.bmp", "pal1.png"},
    {"g/pal1bg.bmp", "pal1bg.png"},
    {"g/pal4.bmp", "pal4.png"},
    {"g/pal4gs.bmp", "pal4gs.png"},
    {"g/pal4rle.bmp", "pal4.png"},
    {"g/pal8.bmp", "pal8.png"},
    {"g/pal8-0.bmp", "pal8.png"},
    {"g/pal8gs.bmp", "pal8gs.png"},
    {"g/pal8rle.bmp", "pal8.png"},
    {"g/pal8w126.bmp", "pal8w126.png"},
    {"g/pal8w125.bmp", "pal8w125.png"},
    {"g/pal8w124.bmp", "pal8w124.png"},
    {"g/pal8topdown.bmp", "pal8.png"},
    {"g/pal8os2.bmp", "pal8.png"},
    {"g/pal8v4.bmp", "pal8.png"},
    {"g/pal8v5.bmp", "pal8.png"},
    {"g/rgb16.bmp", "rgb16.png"},
    {"g/rgb16bfdef.bmp", "rgb16.png"},
    {"g/rgb16-565.bmp", "rgb16-565.png"},
    {"g/rgb16-565pal.bmp", "rgb16-565.png"},
    {"g/rgb24.bmp", "rgb24.png"},
    {"g/rgb24pal.bmp", "rgb24.png"},
    {"g/rgb32.bmp", "rgb24.png"},
    {"g/rgb32bfdef.bmp", "rgb24.png"},
    {"g/rgb32bf.bmp", "rgb24.png"},
    {"q/pal1p1.bmp", "pal1p1.png"},
    {"q/pal2.bmp", "pal2.png"},
    {"q/pal2color.bmp", "pal2color.png"},
    {"q/pal4rletrns.bmp", "pal4rletrns-0.png"},
    {"q/pal4rlecut.bmp", "pal4rlecut-0.png"},
    {"q/pal8rletrns.bmp", "pal8rletrns-0.png"},
    {"q/pal8rlecut.bmp", "pal8rlecut-0.png"},
    {"q/pal8offs.bmp", "pal8.png"},
    {"q/pal8oversizepal.bmp", "pal8.png"},
    {"q/pal8os2sp.bmp", "pal8.png"},
    {"q/pal8os2-sz.bmp", "pal8.png"},
    {"q/pal8os2-hs.bmp", "pal8.png"},
    {"q/pal8os2v2.bmp", "pal8.png"},
    {"q/pal8os2v2-16.bmp", "pal8.png"},
    {"q/rgb24rle24.bmp", "pal8.png"},
    {"q/rgb16-231.bmp", "rgb16-231.png"},
    {"q/rgb16-3103.bmp", "rgb16-3103.png", 1},
    {"q/rgb24largepal.bmp", "rgb24.png"},
    {"q/rgb32-xbgr.bmp", "rgb24.png"},
    {"q/rgb32fakealpha.bmp", "rgb24.png"},
    {"q/rgb32-111110.bmp", "rgb24.png", 1},
    {"q/rgb32-7187.bmp", "rgb32-7187.png", 1},
    {"q/rgb32h52.bmp", "rgb24.png"},
    // Alpha is composited on white, as the PNG references decode.
    {"q/rgba32-1.bmp", "rgba32.png"},
    {"q/rgba32-2.bmp", "rgba32.png"},
    {"q/rgba32abf.bmp", "rgba32.png"},
    {"q/rgba32h56.bmp", "rgba32.png"},
    {"q/rgba32-81284.bmp", "rgba32-81284.png"},
    {"q/rgba32-1010102.bmp", "rgba32-1010102.png", 1},
    {"q/rgba32-61754.bmp", "rgba32-61754.png", 1},
    {"q/rgba16-4444.bmp", "rgba16-4444.png"},
    {"q/rgba16-5551.bmp", "rgba16-5551.png"},
    {"q/rgba16-1924.bmp", "rgba16-1924.png"},
    {"q/rgb24png.bmp", "rgb24.png"},
    {"x/ba-bm.bmp", "pal8.png"},
};

TEST(BmpDecode, SuiteFilesMatchTheirReferenceImages) {
    for (const ReferenceCase& c : kReferenceCases) {
        Image image = Image::Decode(CorpusPath(std::string("bmpsuite/") + c.bmp));
        Image reference = Image::Decode(CorpusPath(std::string("bmpsuite/html/") + c.reference));
        // An ASSERT leaves the whole test, so the first file that fails to decode also ends the
        // comparison of the entries after it. A pixel mismatch below is only recorded, and the
        // loop goes on.
        ASSERT_TRUE(image.Valid()) << c.bmp;
        ASSERT_TRUE(reference.Valid()) << c.reference;
        EXPECT_EQ("", FirstDifference(image, reference, c.tolerance)) << c.bmp;
    }
}

TEST(BmpDecode, EmbeddedJpegMatchesTheSameJpegAlone) {
    Image image = Image::Decode(CorpusPath("bmpsuite/q/rgb24jpeg.bmp"));
    Image reference = Image::Decode(CorpusPath("bmpsuite/html/rgb24.jpg"));
    ASSERT_TRUE(image.Valid());
    // The facts name the container, not the JPEG stream inside it.
    EXPECT_EQ(viz::FileFormat::Bmp, image.Facts().format);
    EXPECT_EQ("", FirstDifference(image, reference));
}

// bitsPerPixel is the depth stored in the file, while typeCode describes the decoded block, so the
// two can disagree: pal2.bmp has 2 bits a pixel but the same type 2 as the 4-bit files, and
// rgb16-231.bmp has 16 bits but the type 1 of rgb24.bmp. The resolutions are in pixels per metre,
// so 2835 is 72 dpi.
struct FactsCase {
    const char* path;
    int width, height, typeCode, bitsPerPixel;
    LONG dpmX, dpmY;
};

// The type follows what the file holds: 2-bit widens to 4-bit, 5-5-5 and 5-6-5 stay 16-bit, other
// masks become 24-bit. The suite's grey palettes (12 and 252 greys) are not the full ramps, so they
// stay palette types.
const FactsCase kFactsCases[] = {
    {"bmpsuite/g/pal1.bmp", 127, 64, 0, 1, 2835, 2835},
    {"bmpsuite/q/pal2.bmp", 127, 64, 2, 2, 2835, 2835},
    {"bmpsuite/g/pal4.bmp", 127, 64, 2, 4, 2835, 2835},
    {"bmpsuite/g/pal4gs.bmp", 127, 64, 2, 4, 2835, 2835},
    {"bmpsuite/g/pal8.bmp", 127, 64, 3, 8, 2835, 2835},
    {"bmpsuite/g/pal8gs.bmp", 127, 64, 3, 8, 2835, 2835},
    {"bmpsuite/g/pal8-0.bmp", 127, 64, 3, 8, 0, 0},
    {"bmpsuite/g/pal8nonsquare.bmp", 127, 32, 3, 8, 2835, 1417},
    {"bmpsuite/g/pal8os2.bmp", 127, 64, 3, 8, 0, 0},
    {"bmpsuite/g/rgb16.bmp", 127, 64, 6, 16, 2835, 2835},
    {"bmpsuite/g/rgb16-565.bmp", 127, 64, 7, 16, 2835, 2835},
    {"bmpsuite/q/rgb16-231.bmp", 127, 64, 1, 16, 2835, 2835},
    {"bmpsuite/g/rgb24.bmp", 127, 64, 1, 24, 2835, 2835},
    {"bmpsuite/g/rgb32bf.bmp", 127, 64, 8, 32, 2835, 2835},
    {"libtiff-testimages/legacy/rgb-3c-8b.bmp", 157, 151, 1, 24, 0, 0},
};

TEST(BmpDecode, FactsAndBlockTypeFollowTheFile) {
    for (const FactsCase& c : kFactsCases) {
        Image image = Image::Decode(CorpusPath(c.path));
        ASSERT_TRUE(image.Valid()) << c.path;
        const viz::ImageFacts& f = image.Facts();
        EXPECT_EQ(c.width, f.width) << c.path;
        EXPECT_EQ(c.height, f.height) << c.path;
        // The type is checked in the facts and again through the image, since the two must agree
        // for callers that look at only one of them.
        EXPECT_EQ(c.typeCode, f.typeCode) << c.path;
        EXPECT_EQ(c.typeCode, image.TypeCode()) << c.path;
        EXPECT_EQ(c.bitsPerPixel, f.bitsPerPixel) << c.path;
        EXPECT_EQ(c.dpmX, image.DpmX()) << c.path;
        EXPECT_EQ(c.dpmY, image.DpmY()) << c.path;
    }
}

TEST(BmpDecode, Os2BitmapMatchesItsNetpbmTwin) {
    Image image = Image::Decode(CorpusPath("libtiff-testimages/legacy/rgb-3c-8b.bmp"));
    Pnm pnm = ReadPnm(CorpusPath("libtiff-testimages/rgb-3c-8b.ppm"));
    ASSERT_TRUE(image.Valid());
    // The PPM sets the loop bounds, and the ASSERT stops at the first differing pixel instead of
    // reporting thousands.
    for (int y = 0; y < pnm.height; ++y)
        for (int x = 0; x < pnm.width; ++x)
            ASSERT_EQ(pnm.At(x, y), image.At(x, y)) << x << "," << y;
}

// A Windows 3 BMP put together byte by byte: header, palette or masks, then the pixel data.
Bytes MakeBmp(int width, int height, int bits, DWORD compression, const Bytes& extra, const Bytes& pixels) {
    Bytes out;
    // Appends the low n bytes of v, least significant first, so le(0x4D42, 2) writes 0x42, 0x4D,
    // the letters "BM".
    auto le = [&](DWORD v, int n) {
        for (int i = 0; i < n; ++i)
            out.push_back(BYTE(v >> (8 * i)));
    };
    // The pixels start after the 14-byte file header, the 40-byte info header and the extra bytes:
    // with a 16-entry palette that is 14 + 40 + 64 = 118.
    DWORD offset = DWORD(14 + 40 + extra.size());
    le(0x4D42, 2), le(DWORD(offset + pixels.size()), 4), le(0, 4), le(offset, 4);
    // A positive height means a bottom-up bitmap, so callers must give the bottom row first in
    // pixels. They must also pad uncompressed rows to 4 bytes themselves, as nothing here does it.
    le(40, 4), le(DWORD(width), 4), le(DWORD(height), 4), le(1, 2), le(DWORD(bits), 2), le(compression, 4);
    // 3780 pixels per metre is 96 dpi. The last two fields are the colours used and the important
    // colours; both stay 0, and a test that needs a colour count patches it afterwards.
    le(DWORD(pixels.size()), 4), le(3780, 4), le(3780, 4), le(0, 4), le(0, 4);
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Builds 16 entries, enough for every 4-bit index, each stored as blue, green, red, 0. Entry 0 is
// (1, 0, 0) in red, green, blue order, not pure black. Green passes 255 from i = 13 on and wraps
// in the cast: 260 becomes 4.
Bytes FivePaletteColours() {
    Bytes palette;
    for (int i = 0; i < 16; ++i)
        palette.insert(palette.end(), {BYTE(i * 10), BYTE(i * 20), BYTE(i * 5 + 1), 0});
    return palette;
}

// Reads indices instead of colours, so a run-length result can be checked without regard to the
// palette.
std::vector<unsigned> Indices(const Image& image) {
    std::vector<unsigned> out;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            out.push_back(image.Raw(x, y));
    return out;
}

// data follows the file's order, bottom row first, the reverse of indices. When decodes is false,
// indices is not looked at and stays empty.
struct RleCase {
    const char* story;
    int width, height, bits;
    Bytes data;
    bool decodes;
    std::vector<unsigned> indices; // top row first
};

// In the first case, 6,1 fills the bottom row with four 1s and drops two; 0,0 ends the row. 0,3
// then copies 2, 3, 2 and is followed by a pad byte, as absolute runs take an even number of
// bytes. The delta 0,2,0,1 moves up one row but keeps column 3, so 1,4 lands in the last column of
// the top row. In the RLE4 case, 3,0x12 gives 1, 2, 1, and the absolute nibbles 3, 4, 5 lose the 5
// at width 5.
const RleCase kRleCases[] = {
    {"a run longer than the row is clipped; delta moves up a row; end of bitmap leaves colour 0",
     4,
     3,
     8,
     {6, 1, 0, 0, /*row 1*/ 0, 3, 2, 3, 2, 0, 0, 2, 0, 1, /*row 2*/ 1, 4, 0, 1},
     true,
     {0, 0, 0, 4, 2, 3, 2, 0, 1, 1, 1, 1}},
    {"RLE4 runs alternate two nibbles; an absolute run past the row end is clipped",
     5,
     1,
     4,
     {3, 0x12, 0, 3, 0x34, 0x50, 0, 1},
     true,
     {1, 2, 1, 3, 4}},
    {"data that ends before the last row is refused", 4, 3, 8, {6, 1, 0, 0, 0, 2, 0, 1}, false, {}},
    {"an absolute run cut short by the end of the data is refused", 4, 1, 8, {0, 4, 1, 2}, false, {}},
    {"a delta beyond the last row ends the image", 2, 2, 8, {2, 3, 0, 2, 0, 9}, true, {0, 0, 3, 3}},
    {"a delta over a row leaves it colour 0 and keeps the column; the end of bitmap blanks the rest",
     3,
     4,
     8,
     {1, 3, 0, 2, 1, 2, 1, 4, 0, 1},
     true,
     {0, 0, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0}},
};

TEST(BmpDecode, RunLengthCases) {
    for (const RleCase& c : kRleCases) {
        // Taken before decoding, so that a refused file can be shown to have released whatever the
        // decoder allocated on the way.
        size_t before = kernel::LiveGlobalBlocks();
        DWORD compression = c.bits == 8 ? BI_RLE8 : BI_RLE4;
        Image image =
            Image::DecodeBytes(MakeBmp(c.width, c.height, c.bits, compression, FivePaletteColours(), c.data));
        ASSERT_EQ(c.decodes, image.Valid()) << c.story;
        if (!c.decodes) {
            // Compared only after a refusal, because a valid image still owns its block at this
            // point.
            EXPECT_EQ(before, kernel::LiveGlobalBlocks()) << c.story;
            continue;
        }
        EXPECT_EQ(c.indices, Indices(image)) << c.story;
    }
}

// Writes each mask as four little-endian bytes in the order red, green, blue and, where given,
// alpha. MakeBmp puts them straight after the 40-byte header.
Bytes Masks(std::initializer_list<DWORD> masks) {
    Bytes out;
    for (DWORD m : masks)
        for (int i = 0; i < 4; ++i)
            out.push_back(BYTE(m >> (8 * i)));
    return out;
}

// pixel is always 4 bytes, the padded length of a one-pixel row at 16 or 32 bits, and holds the
// value little-endian.
struct BitFieldCase {
    const char* story;
    int bits;
    Bytes masks, pixel; // one pixel, padded to a row
    int typeCode;       // -1: refused
    Rgb colour;
    DWORD compression = BI_BITFIELDS; // 6 (alpha bit fields) adds an alpha mask after the colour ones
};

// In the 4-4-4 case the bytes 0x80, 0x0F form 0x0F80: red 15 of 15 becomes 255, and green 8
// becomes 8 * 255 / 15 = 136. In the 10-10-10 case green is 512, and its top 8 bits are 512 >> 2 =
// 128. In the 16-bit alpha case 0x8F00 has alpha 8, or 136, so full red over white keeps red at
// 255 and leaves green and blue at 255 - 136 = 119.
const BitFieldCase kBitFieldCases[] = {
    {"4-4-4 masks scale each channel to 8 bits",
     16,
     Masks({0x0F00, 0x00F0, 0x000F}),
     {0x80, 0x0F, 0, 0},
     1,
     {255, 136, 0}},
    {"5-6-5 masks keep the 16-bit 5-6-5 type",
     16,
     Masks({0xF800, 0x07E0, 0x001F}),
     {0x1F, 0xF8, 0, 0},
     7,
     {255, 0, 255}},
    {"10-10-10 masks keep the top 8 bits",
     32,
     Masks({0x3FF00000, 0x000FFC00, 0x3FF}),
     {0, 0, 0xF8, 0x3F},
     8,
     {255, 128, 0}},
    {"a mask with a gap is refused", 16, Masks({0x0F0F, 0x00F0, 0}), {0, 0, 0, 0}, -1, {}},
    {"overlapping masks are refused", 32, Masks({0xFF00, 0x0FF0, 0xFF}), {0, 0, 0, 0}, -1, {}},
    {"a mask wider than the pixel is refused", 16, Masks({0x1F0000, 0x7E0, 0x1F}), {0, 0, 0, 0}, -1, {}},
    {"alpha is composited on white",
     32,
     Masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
     {0, 0, 0, 0x80},
     8,
     {127, 127, 127},
     6},
    {"an alpha channel that is 0 everywhere is unused",
     32,
     Masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
     {0x10, 0x20, 0x30, 0},
     8,
     {48, 32, 16},
     6},
    {"16-bit alpha composites into 24-bit colour",
     16,
     Masks({0x0F00, 0x00F0, 0x000F, 0xF000}),
     {0x00, 0x8F, 0, 0},
     1,
     {255, 119, 119},
     6},
    {"an alpha mask sharing bits with a colour is refused",
     32,
     Masks({0xFF0000, 0xFF00, 0xFF, 0x1FF}),
     {0, 0, 0, 0},
     -1,
     {},
     6},
};

TEST(BmpDecode, BitFieldCases) {
    for (const BitFieldCase& c : kBitFieldCases) {
        Image image = Image::DecodeBytes(MakeBmp(1, 1, c.bits, c.compression, c.masks, c.pixel));
        // A typeCode of -1 expects a refusal; any code from 0 up expects a picture.
        ASSERT_EQ(c.typeCode >= 0, image.Valid()) << c.story;
        if (!image.Valid())
            continue;
        EXPECT_EQ(c.typeCode, image.TypeCode()) << c.story;
        EXPECT_EQ(c.colour, image.At(0, 0)) << c.story << ": got " << Describe(image.At(0, 0));
    }
}

TEST(BmpDecode, PaletteIndexPastTheDefinedColoursShowsBlack) {
    Bytes palette = {10, 20, 30, 0, 40, 50, 60, 0}; // two colours for an 8-bit image
    // Index 7 fits in 8 bits but lies past the two entries. The fourth byte pads the row. The
    // colour count sits 32 bytes into the info header, and setting its low byte is enough because
    // MakeBmp wrote the field as 0.
    Bytes out = MakeBmp(3, 1, 8, BI_RGB, palette, {1, 7, 0, 0});
    // The header says two colours are used.
    out[14 + 32] = 2;
    Image image = Image::DecodeBytes(out);
    ASSERT_TRUE(image.Valid());
    // Palette bytes run blue, green, red, so the entry 40, 50, 60 is expected as Rgb 60, 50, 40.
    EXPECT_EQ((Rgb{60, 50, 40}), image.At(0, 0));
    EXPECT_EQ((Rgb{0, 0, 0}), image.At(1, 0));
    EXPECT_EQ((Rgb{30, 20, 10}), image.At(2, 0));
}

} // namespace
} // namespace codectest
