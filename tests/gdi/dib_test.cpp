// StretchDIBits for every DIB layout, orientation, partial source and stretch.
#include "canvas.h"

#include <cstring>

namespace {

// A 2 x 2 image: top row red, green; bottom row blue, white.
const COLORREF kImage[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), RGB(255, 255, 255)}};

// A packed DIB of kImage in one layout: header, colour table or masks, then the rows.
struct Dib {
    // The colour table or the masks follow the header directly, as BITMAPINFO demands. The pixel
    // rows are kept apart, because the drawing calls take them as a separate pointer.
    std::vector<uint8_t> info;
    std::vector<uint8_t> bits;
    // Points into info, so it is good only as long as the Dib exists and info is not resized.
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// Scales each 8-bit channel to the width of its mask, with rounding, and shifts it into place. For
// 255 and the mask 0xF800 the shift is 11 and the maximum 31; (255 * 31 + 127) / 255 = 31, which
// gives 0xF800.
uint32_t Pack(COLORREF c, const DWORD masks[3]) {
    uint32_t v = 0;
    const BYTE channel[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    for (int i = 0; i < 3; ++i) {
        // The mask must have a bit set, because __builtin_ctz is undefined for zero.
        int shift = __builtin_ctz(masks[i]);
        uint32_t max = masks[i] >> shift;
        v |= ((channel[i] * max + 127) / 255) << shift;
    }
    return v;
}

// A negative height marks the image as top-down. With BI_BITFIELDS the caller has to pass three
// masks; without masks the 16-bit and 32-bit layouts use 555 and 888.
Dib MakeDib(int bpp, DWORD compression, bool topDown, const DWORD* masks = nullptr) {
    Dib d;
    BITMAPINFOHEADER h{
        sizeof(BITMAPINFOHEADER), 2, topDown ? -2 : 2, 1, WORD(bpp), compression, 0, 0, 0, 0, 0};
    h.biClrUsed = bpp <= 8 ? (bpp == 1 ? 2 : 4) : 0; // the table is shorter than 2^bpp entries
    d.info.assign(sizeof(h) + 16, 0);                // header, then up to four colours or three masks
    std::memcpy(d.info.data(), &h, sizeof(h));
    // Palettes put the four colours at indices 1, 0, 3, 2 (1 bit: only red and green exist).
    const int index[2][2] = {{1, 0}, {3, 2}};
    // RGBQUAD stores blue first, so the entries read green, red, white, blue. Index 1 for the
    // top-left pixel is therefore red, and index 3 below it is blue.
    const RGBQUAD table[4] = {{0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}};
    if (bpp <= 8)
        std::memcpy(d.info.data() + sizeof(h), table, 4 * size_t(bpp == 1 ? 2 : 4));
    if (compression == BI_BITFIELDS)
        std::memcpy(d.info.data() + sizeof(h), masks, 12);
    // Rows are rounded up to 32 bits. Two 24-bit pixels are 48 bits, and (48 + 31) / 32 * 4 gives
    // 8 bytes, the last two of them padding.
    size_t stride = ((2 * size_t(bpp) + 31) / 32) * 4;
    d.bits.assign(stride * 2, 0);
    const DWORD rgb555[3] = {0x7C00, 0x03E0, 0x001F}, rgb888[3] = {0xFF0000, 0xFF00, 0xFF};
    for (int y = 0; y < 2; ++y) {
        // Here y counts from the top of the picture. In a bottom-up image row 0 therefore goes to
        // the second stride and row 1 to the first.
        uint8_t* row = d.bits.data() + stride * size_t(topDown ? y : 1 - y);
        for (int x = 0; x < 2; ++x) {
            COLORREF c = kImage[y][x];
            // One bit keeps only the lowest bit of the index, so the bottom row's 3 and 2 become 1
            // and 0 and repeat the red and green of the top row.
            int i = index[y][x] & (bpp == 1 ? 1 : 3);
            // The left pixel takes the high end of the byte: bit 7 with one bit per pixel, the
            // upper half with four.
            if (bpp == 1)
                row[0] |= uint8_t(i << (7 - x));
            else if (bpp == 4)
                row[0] |= uint8_t(i << (x ? 0 : 4));
            else if (bpp == 8)
                row[x] = uint8_t(i);
            else if (bpp == 24)
                row[3 * x] = GetBValue(c), row[3 * x + 1] = GetGValue(c), row[3 * x + 2] = GetRValue(c);
            else {
                uint32_t v = Pack(c, masks ? masks : (bpp == 16 ? rgb555 : rgb888));
                // Copies the low bytes in machine order, which matches the DIB format on a
                // little-endian machine.
                std::memcpy(row + x * bpp / 8, &v, size_t(bpp / 8));
            }
        }
    }
    return d;
}

// The masks count only with BI_BITFIELDS. Other layouts leave them zero, and the test then passes
// null, so that Pack is not given empty masks.
struct LayoutCase {
    const char* name;
    int bpp;
    DWORD compression;
    DWORD masks[3];
};

// The picture uses only 0 and 255 in each channel. These extremes survive even four-bit fields, so
// all layouts can be compared with the same exact colours.
TEST(StretchDIBits, EveryLayoutBothOrientations) {
    const LayoutCase cases[] = {
        {"4-bit", 4, BI_RGB, {}},
        {"8-bit", 8, BI_RGB, {}},
        {"16-bit 555", 16, BI_RGB, {}},
        {"16-bit 565", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
        {"16-bit 444", 16, BI_BITFIELDS, {0x0F00, 0x00F0, 0x000F}},
        {"24-bit", 24, BI_RGB, {}},
        {"32-bit", 32, BI_RGB, {}},
        {"32-bit fields", 32, BI_BITFIELDS, {0x0000FF00, 0x00FF0000, 0xFF000000}},
    };
    for (const LayoutCase& c : cases)
        for (bool topDown : {false, true}) {
            Dib dib =
                MakeDib(c.bpp, c.compression, topDown, c.compression == BI_BITFIELDS ? c.masks : nullptr);
            // The grey background occurs nowhere in the picture, so a pixel that was not written
            // fails the comparison.
            Canvas canvas(2, 2, RGB(9, 9, 9));
            int lines = StretchDIBits(canvas.dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits.data(), dib.Info(),
                                      DIB_RGB_COLORS, SRCCOPY);
            EXPECT_EQ(lines, 2) << c.name;
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    EXPECT_EQ(canvas.At(x, y), kImage[y][x])
                        << c.name << (topDown ? " top-down" : " bottom-up") << " at " << x << "," << y;
        }
}

TEST(StretchDIBits, OneBitUsesItsPalette) {
    Dib dib = MakeDib(1, BI_RGB, false);
    Canvas canvas(2, 1);
    // Source row 1 of a bottom-up image two rows high is its top row, so red and green are
    // expected.
    StretchDIBits(canvas.dc, 0, 0, 2, 1, 0, 1, 2, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 255, 0));
}

TEST(StretchDIBits, SourceYCountsFromTheBottomOfABottomUpImage) {
    Dib dib = MakeDib(24, BI_RGB, false);
    Canvas canvas(2, 1);
    StretchDIBits(canvas.dc, 0, 0, 2, 1, 0, 0, 2, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255)) << "source row 0 is the bottom row";
}

TEST(StretchDIBits, StretchingUpAndDownAndPartialSources) {
    Dib dib = MakeDib(24, BI_RGB, true);
    // At double size each source pixel covers a 2 x 2 block: (1, 1) still shows the top-left
    // pixel, (2, 1) the top-right one and (3, 3) the bottom-right one.
    Canvas big(4, 4);
    StretchDIBits(big.dc, 0, 0, 4, 4, 0, 0, 2, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(big.At(1, 1), kImage[0][0]);
    EXPECT_EQ(big.At(2, 1), kImage[0][1]);
    EXPECT_EQ(big.At(3, 3), kImage[1][1]);

    Canvas one(1, 1);
    // Each channel is 255 in two of the four pixels, so the mean is 510 / 4 = 127.5, rounded up to
    // 128.
    SetStretchBltMode(one.dc, HALFTONE);
    StretchDIBits(one.dc, 0, 0, 1, 1, 0, 0, 2, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(one.At(0, 0), RGB(128, 128, 128)) << "HALFTONE averages the four pixels";
    // The same canvas can be used again, since SRCCOPY replaces the old result. Red AND green
    // already leaves no bit set.
    SetStretchBltMode(one.dc, BLACKONWHITE);
    StretchDIBits(one.dc, 0, 0, 1, 1, 0, 0, 2, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(one.At(0, 0), RGB(0, 0, 0)) << "BLACKONWHITE ANDs them";

    Canvas part(3, 1, RGB(9, 9, 9));
    // Asks for source columns 1 to 3 of an image two pixels wide. Column 1 is green and lands at
    // 0; columns 2 and 3 do not exist. In this top-down image source row 0 is the top row.
    StretchDIBits(part.dc, 0, 0, 3, 1, 1, 0, 3, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(part.At(0, 0), kImage[0][1]);
    EXPECT_EQ(part.At(1, 0), RGB(9, 9, 9)) << "outside the image the destination stays";
}

TEST(StretchDIBits, RasterOperationsAndMirroring) {
    Dib dib = MakeDib(32, BI_RGB, true);
    const struct {
        DWORD rop;
        COLORREF expected; // top-left red over grey 0x808080
    } cases[] = {{SRCCOPY, RGB(255, 0, 0)},
                 {SRCAND, RGB(128, 0, 0)},
                 {SRCPAINT, RGB(255, 128, 128)},
                 {SRCINVERT, RGB(127, 128, 128)}};
    // Worked out per channel for red (255, 0, 0) over 128: AND gives 128 and 0, OR gives 255 and
    // 128, XOR gives 127 and 128.
    for (const auto& c : cases) {
        Canvas canvas(2, 2, RGB(128, 128, 128));
        StretchDIBits(canvas.dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, c.rop);
        EXPECT_EQ(canvas.At(0, 0), c.expected) << std::hex << c.rop;
    }
    Canvas mirrored(2, 2);
    // A negative width draws leftwards from x = 2, so the first source column lands in column 1
    // and the second in column 0.
    StretchDIBits(mirrored.dc, 2, 0, -2, 2, 0, 0, 2, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(mirrored.At(0, 0), kImage[0][1]);
    EXPECT_EQ(mirrored.At(1, 0), kImage[0][0]);
}

TEST(DibSections, BitsAndPaintingStayInStep) {
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section =
        CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bits, nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    SetPixel(dc, 0, 0, RGB(10, 20, 30)); // top-left is the last row of a bottom-up DIB
    // Three 24-bit pixels need 9 bytes and are padded to 12, so the second stored row starts at
    // byte 12. Within a pixel the order is blue, green, red, hence 30 first and 10 last.
    const uint8_t* lastRow = static_cast<uint8_t*>(bits) + 12;
    EXPECT_EQ(lastRow[0], 30);
    EXPECT_EQ(lastRow[2], 10);
    // Goes the other way: a byte written to memory must show up in GetPixel without another call.
    // Green and red are still 0, because a new section starts zeroed.
    static_cast<uint8_t*>(bits)[3] = 200; // bottom row, second pixel, blue
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 200));
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
}

TEST(DibBits, GetDIBitsRoundTripsSetDIBits) {
    Dib dib = MakeDib(24, BI_RGB, false);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_EQ(SetDIBits(dc, bm, 0, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 2);
    // 0xEE occurs nowhere in the source, which holds only 0 and 255, so a byte that was not
    // written is noticed.
    std::vector<uint8_t> out(dib.bits.size(), 0xEE);
    // GetDIBits may write to the header it is given, so it gets a copy. A bare header is enough,
    // because 24-bit images have no colour table to return.
    BITMAPINFOHEADER h = *reinterpret_cast<const BITMAPINFOHEADER*>(dib.info.data());
    EXPECT_EQ(GetDIBits(dc, bm, 0, 2, out.data(), reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS), 2);
    for (size_t row = 0; row < 2; ++row) // padding bytes aside
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(out[row * 8 + i], dib.bits[row * 8 + i]) << "byte " << i << " of row " << row;
    DeleteObject(bm);
    DeleteDC(dc);
}

} // namespace

// A band of scan lines lands where those lines sit in the whole image; the header may be one of the
// longer versions, whose colour table starts after its own size.
TEST(SetDIBitsToDevice, DrawsABandOfLinesBehindALongHeader) {
    // The size of a BITMAPV5HEADER. Only the leading BITMAPINFOHEADER part is filled in; the rest
    // stays zero.
    constexpr DWORD kLongHeader = 124;
    std::vector<uint8_t> info(kLongHeader + 256 * sizeof(RGBQUAD), 0);
    BITMAPINFOHEADER h{kLongHeader, 2, 4, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(info.data(), &h, sizeof(h));
    for (int i = 0; i < 256; ++i) {
        // Entry i has red i, green 255 - i and blue 7, so index 30 must appear as (30, 225, 7). A
        // table read from the wrong offset would give other colours.
        RGBQUAD q{7, BYTE(255 - i), BYTE(i), 0};
        std::memcpy(info.data() + kLongHeader + 4 * size_t(i), &q, sizeof(q));
    }
    // Scan lines 1 and 2 of a bottom-up image four lines high, four bytes a line.
    const uint8_t band[8] = {10, 20, 0, 0, 30, 40, 0, 0};
    Canvas canvas(2, 4);
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 2, 4, 0, 0, 1, 2, band,
                                reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS),
              2);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF expected[4][2] = {{white, white},
                                     {RGB(30, 225, 7), RGB(40, 215, 7)},
                                     {RGB(10, 245, 7), RGB(20, 235, 7)},
                                     {white, white}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(canvas.At(x, y), expected[y][x]) << x << "," << y;
}

// Shrinking by 7:5 with HALFTONE, the source starting two rows above the image. Each row averages
// its own share of the source rows; row 1's share lies above the image while its centre is the
// image's first row, which then stands in (averaging the empty share once divided by zero).
TEST(StretchDIBits, HalftoneRowsAverageTheirShareAndAShareOutsideTheImageTakesTheCentre) {
    const COLORREF rows[5] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(100, 100, 100),
                              RGB(50, 50, 50)};
    BITMAPINFO info{};
    // The negative height makes the rows run from top to bottom in the order listed above, and one
    // 32-bit pixel a row needs no padding.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, -5, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    uint32_t bits[5];
    for (int y = 0; y < 5; ++y)
        bits[y] = gdi::PixelFromColorref(rows[y]);
    Canvas canvas(1, 5);
    SetStretchBltMode(canvas.dc, HALFTONE);
    StretchDIBits(canvas.dc, 0, 0, 1, 5, 0, -2, 1, 7, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    // Seven source rows from -2 to 4 are shared among five. Row 0 takes -2 and stays white; row 1
    // takes -1, but its centre 1.5 * 7 / 5 - 2 = 0.1 falls in source row 0. Row 2 averages rows 0
    // and 1 to (100, 100, 0), row 3 takes row 2, and row 4 averages 100 and 50 to 75.
    const COLORREF expected[5] = {RGB(255, 255, 255), RGB(200, 0, 0), RGB(100, 100, 0), RGB(0, 0, 200),
                                  RGB(75, 75, 75)};
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(canvas.At(0, y), expected[y]) << "row " << y;
}
