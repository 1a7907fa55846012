// Measuring and painting single runs: extents against painted pixels, alignment, opaque cells,
// clipping, the current position, raster operations, quality, mapping modes and missing glyphs.
#include "tests/gdi/text_fixture.h"

#include <numeric>
#include <set>

namespace {

// Holds text measuring and painting to three kinds of evidence: widths and heights returned by the
// measuring calls, the bounding box of the painted pixels, and whole pixel buffers of two canvases
// painted by different routes that must agree. A canvas measures and paints with whatever its
// device context holds at that moment, so fonts, alignment, modes and colours are set before the
// call they affect. Boxes are compared as strings so that a failure prints both rectangles. White
// marks a pixel that no text has touched.
const COLORREF kWhite = RGB(255, 255, 255);

// Each prefix must equal the shorter prefix plus its last character measured alone, so by
// induction a width is the plain sum of its characters, with no kerning and no rounding that
// builds up. At n = 1 the shorter prefix is empty, which also requires an empty string to measure
// 0.
TEST(TextExtent, GrowsWithTheStringAndAddsUpExactly) {
    TextCanvas c(4, 4, -11);
    const std::wstring text = L"Brightness and Contrast";
    int previous = 0;
    for (size_t n = 1; n <= text.size(); ++n) {
        int width = c.Extent(text.substr(0, n)).cx;
        EXPECT_GT(width, previous) << n;
        EXPECT_EQ(width, c.Extent(text.substr(0, n - 1)).cx + c.Extent(text.substr(n - 1, 1)).cx) << n;
        previous = width;
    }
    EXPECT_EQ(c.Extent(text).cy, c.Metrics().tmHeight);
}

TEST(TextExtent, TheAlphabetMeasuresAsTheSumOfItsCharacterWidths) {
    // The dialog manager derives its base units from this extent.
    const std::wstring alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    TextCanvas c(4, 4, -11);
    std::vector<int> upper(26), lower(26);
    // Both ends of the range count, so 'A' to 'Z' writes 26 widths and the vector needs that many
    // elements.
    ASSERT_TRUE(GetCharWidth32W(c.dc, L'A', L'Z', upper.data()));
    ASSERT_TRUE(GetCharWidth32W(c.dc, L'a', L'z', lower.data()));
    int sum = std::accumulate(upper.begin(), upper.end(), 0) + std::accumulate(lower.begin(), lower.end(), 0);
    EXPECT_EQ(c.Extent(alphabet).cx, sum);
    // A range whose first character lies after its last must be refused.
    EXPECT_FALSE(GetCharWidth32W(c.dc, L'z', L'a', lower.data()));
}

TEST(TextExtent, PartialExtentsAndFit) {
    TextCanvas c(4, 4, -13);
    const std::wstring text = L"Thumbnails";
    std::vector<int> dx(text.size());
    struct Case {
        int maxExtent;
        int fit;
    };
    int full = c.Extent(text).cx, four = c.Extent(text.substr(0, 4)).cx;
    // A character counts as fitting only when its whole width does: at exactly the width of four
    // characters the fit is 4, one pixel less gives 3, and one more still gives 4 because the
    // fifth is wider than that. The huge limit shows that the fit stops at the string length, 10.
    for (Case k : {Case{0, 0}, Case{four, 4}, Case{four + 1, 4}, Case{four - 1, 3}, Case{full, 10},
                   Case{1 << 20, 10}}) {
        // Starts at -1 so that a call that never writes the count can not pass the case expecting
        // 0.
        int fit = -1;
        SIZE size{};
        ASSERT_TRUE(
            GetTextExtentExPointW(c.dc, text.c_str(), int(text.size()), k.maxExtent, &fit, dx.data(), &size));
        EXPECT_EQ(fit, k.fit) << "max " << k.maxExtent;
        // The size covers the whole string whatever the limit was.
        EXPECT_EQ(size.cx, full);
    }
    // The entries are running totals from the start of the string, not single widths. They are
    // read after the last case, where all ten characters fit, so that call has filled the whole
    // array.
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(dx[i], c.Extent(text.substr(0, i + 1)).cx) << i;
}

TEST(TextExtent, CharacterExtraWidensEveryCharacter) {
    TextCanvas c(4, 4, -11);
    int plain = c.Extent(L"abcde").cx;
    EXPECT_EQ(SetTextCharacterExtra(c.dc, 3), 0);
    // The extra follows the last character too: 5 characters times 3 is 15, not 12.
    EXPECT_EQ(c.Extent(L"abcde").cx, plain + 15);
    EXPECT_EQ(GetTextCharacterExtra(c.dc), 3);
}

// Upright text stays in its cell; a glyph whose ink overhangs its advance (a serif 't', italics) may
// cross the right edge by design, as on the platform, so the cases end in letters that do not.
TEST(TextOut, PaintedPixelsLieInsideTheExtentBox) {
    struct Case {
        int height;
        const wchar_t* face;
        const wchar_t* text;
    };
    // A negative height asks for a character height and a positive one for a cell height, so the
    // Courier New case covers the other way of sizing a font.
    const Case cases[] = {{-11, L"MS Sans Serif", L"Hello, World"},
                          {-11, L"MS Sans Serif", L"Image Stamps"},
                          {-16, L"Times New Roman", L"Colour balance"},
                          {20, L"Courier New", L"x = 42;"},
                          {-32, L"Arial", L"APPROVED"}};
    for (const Case& k : cases) {
        TextCanvas c(200, 60, k.height, k.face);
        c.Out(7, 5, k.text);
        RECT box = PaintedBox(c);
        SIZE size = c.Extent(k.text);
        RECT cell{7, 5, 7 + size.cx, 5 + size.cy};
        EXPECT_FALSE(IsRectEmpty(&box));
        EXPECT_TRUE(Inside(box, cell)) << "painted " << Str(box) << " cell " << Str(cell);
        // Lying inside the cell would also hold for a single dot. For an extent of 100 the ink
        // must be more than 75 wide.
        EXPECT_GT(box.right - box.left, size.cx * 3 / 4) << "the text spans most of its extent";
    }
}

TEST(TextOut, AlignmentMovesTheCell) {
    TextCanvas c(160, 80, -16);
    const std::wstring text = L"Stamp";
    SIZE size = c.Extent(text);
    TEXTMETRICW tm = c.Metrics();
    // Painted with the default alignment, left and top, as the box that the other cases shift. The
    // point leaves room to the left and above, since a box cut by the canvas edge would not be a
    // shifted copy.
    c.Out(60, 30, text);
    RECT reference = PaintedBox(c);
    struct Case {
        UINT align;
        int dx, dy;
    };
    // The offsets move the cell so that the named edge lands on the point. The centre offset
    // truncates towards zero: a width of 35 gives -17, so the text starts at 43.
    const Case cases[] = {{TA_LEFT | TA_TOP, 0, 0},
                          {TA_CENTER | TA_TOP, -size.cx / 2, 0},
                          {TA_RIGHT | TA_TOP, -size.cx, 0},
                          {TA_LEFT | TA_BASELINE, 0, -tm.tmAscent},
                          {TA_LEFT | TA_BOTTOM, 0, -tm.tmHeight},
                          {TA_RIGHT | TA_BOTTOM, -size.cx, -tm.tmHeight}};
    for (Case k : cases) {
        // Without this the box would also take in the text of the earlier cases.
        c.Clear(kWhite);
        SetTextAlign(c.dc, k.align);
        c.Out(60, 30, text);
        EXPECT_EQ(Str(PaintedBox(c)), Str(Offset(reference, k.dx, k.dy))) << "align " << k.align;
    }
}

TEST(TextOut, OpaqueModeFillsExactlyTheCell) {
    TextCanvas c(120, 40, -13);
    // The fixture selects TRANSPARENT, under which only the glyphs would be painted.
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(255, 0, 0));
    c.Out(9, 6, L"Hello");
    SIZE size = c.Extent(L"Hello");
    EXPECT_EQ(Str(PaintedBox(c)), Str(RECT{9, 6, 9 + size.cx, 6 + size.cy}));
    EXPECT_EQ(c.At(9, 6), RGB(255, 0, 0));
    // Right and bottom edges are exclusive, so the last pixel of the cell is one less than each.
    EXPECT_EQ(c.At(9 + size.cx - 1, 6 + size.cy - 1), RGB(255, 0, 0));
}

TEST(TextOut, ExtTextOutOpaqueFillsItsRectangleInAnyMode) {
    TextCanvas c(60, 30, -11);
    RECT r{5, 4, 50, 25};
    SetBkColor(c.dc, RGB(10, 20, 30));
    // The background mode is still TRANSPARENT here; ETO_OPAQUE alone causes the fill, and no
    // string is needed.
    ASSERT_TRUE(ExtTextOutW(c.dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
    EXPECT_EQ(Str(PaintedBox(c)), Str(r));
    EXPECT_EQ(c.At(5, 4), GetBkColor(c.dc));
}

// The same text painted through a clip region and through ETO_CLIPPED equals the unclipped text cut to
// the rectangle, pixel for pixel.
TEST(TextOut, ClippingCutsTextExactly) {
    const RECT clip{14, 9, 41, 17};
    TextCanvas whole(80, 30, -16);
    whole.Out(3, 2, L"Clipped text");
    TextCanvas region(80, 30, -16), option(80, 30, -16);
    IntersectClipRect(region.dc, clip.left, clip.top, clip.right, clip.bottom);
    region.Out(3, 2, L"Clipped text");
    ExtTextOutW(option.dc, 3, 2, ETO_CLIPPED, &clip, L"Clipped text", 12, nullptr);
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) {
            // PtInRect leaves out the right and bottom edges, as the clip itself does, so column
            // 41 and row 17 must stay white.
            COLORREF expected = PtInRect(&clip, POINT{x, y}) ? whole.At(x, y) : kWhite;
            ASSERT_EQ(region.At(x, y), expected) << x << ", " << y;
            ASSERT_EQ(option.At(x, y), expected) << x << ", " << y;
        }
    EXPECT_FALSE(IsRectEmpty(&clip));
    RECT box = PaintedBox(region);
    EXPECT_FALSE(IsRectEmpty(&box)) << "some text falls inside the clip";
}

TEST(TextOut, UpdateCpContinuesWhereTheLastRunEnded) {
    TextCanvas once(120, 30, -13), twice(120, 30, -13);
    once.Out(4, 3, L"Thumbnail");
    MoveToEx(twice.dc, 4, 3, nullptr);
    SetTextAlign(twice.dc, TA_UPDATECP);
    twice.Out(500, 500, L"Thumb"); // the point is ignored
    twice.Out(0, 0, L"nail");
    EXPECT_EQ(once.Pixels(), twice.Pixels());
    POINT p{};
    GetCurrentPositionEx(twice.dc, &p);
    // The position moves by the advance of both runs, 4 plus the full width, and y stays put. This
    // relies on widths adding up across the split.
    EXPECT_EQ(p.x, 4 + once.Extent(L"Thumbnail").cx);
    EXPECT_EQ(p.y, 3);
}

TEST(TextOut, ExplicitAdvancesPlaceEachCharacter) {
    TextCanvas spaced(120, 30, -13), apart(120, 30, -13);
    // Each advance replaces the character's own width, so the origins are 2, 22 and 42. The third
    // only moves the end of the run and paints nothing.
    const INT dx[] = {20, 20, 20};
    ExtTextOutW(spaced.dc, 2, 2, 0, nullptr, L"abc", 3, dx);
    apart.Out(2, 2, L"a");
    apart.Out(22, 2, L"b");
    apart.Out(42, 2, L"c");
    EXPECT_EQ(spaced.Pixels(), apart.Pixels());
}

TEST(TextOut, TextIgnoresTheRasterOperation) {
    TextCanvas copy(60, 20, -11), xored(60, 20, -11);
    // Were the operation honoured, black text XORed onto white would stay white and vanish.
    SetROP2(xored.dc, R2_XORPEN);
    copy.Out(1, 1, L"Text");
    xored.Out(1, 1, L"Text");
    EXPECT_EQ(copy.Pixels(), xored.Pixels());
}

TEST(TextOut, ColoursAndQuality) {
    TextCanvas grey(60, 20, -11);
    SetTextColor(grey.dc, RGB(0, 0, 255));
    grey.Out(1, 1, L"Grey");
    std::set<COLORREF> greyColours;
    for (uint32_t p : grey.Pixels())
        greyColours.insert(gdi::ColorrefFromPixel(p));
    EXPECT_TRUE(greyColours.count(RGB(0, 0, 255))) << "solid text pixels take the text colour";
    // More than two means at least one blend besides the white ground and the pure blue.
    EXPECT_GT(greyColours.size(), 2u) << "edges are anti-aliased";

    TextCanvas mono(60, 20, -11);
    mono.Use(CreateFontW(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, L"Arial"));
    SetTextColor(mono.dc, RGB(0, 0, 255));
    mono.Out(1, 1, L"Mono");
    std::set<COLORREF> monoColours;
    for (uint32_t p : mono.Pixels())
        monoColours.insert(gdi::ColorrefFromPixel(p));
    EXPECT_EQ(monoColours, (std::set<COLORREF>{kWhite, RGB(0, 0, 255)}));
}

TEST(TextOut, MonochromeBitmapsGetOnlyBlackAndWhite) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(60, 20, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // A bitmap created without initial bits has undefined contents, so it is whitened before the
    // text goes on.
    PatBlt(dc, 0, 0, 60, 20, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 1, 1, L"Mask", 4);
    std::set<uint32_t> values(gdi::SurfaceOfBitmap(bitmap)->pixels.begin(),
                              gdi::SurfaceOfBitmap(bitmap)->pixels.end());
    EXPECT_EQ(values, (std::set<uint32_t>{0, 0xFFFFFF}));
    // A bitmap can not be deleted while selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(TextOut, UnderlineAndStrikeOutSpanTheRun) {
    TextCanvas plain(100, 30, -16), lined(100, 30, -16);
    lined.Use(CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, TRUE, TRUE, 0, 0, 0, 0, 0, L"MS Sans Serif"));
    plain.Out(5, 5, L"a b");
    lined.Out(5, 5, L"a b");
    int width = lined.Extent(L"a b").cx;
    TEXTMETRICW tm = lined.Metrics();
    int fullRows = 0, belowBaseline = 0;
    for (int y = 5; y < 5 + tm.tmHeight; ++y) {
        bool full = true;
        for (int x = 5; x < 5 + width; ++x)
            full = full && lined.At(x, y) == RGB(0, 0, 0);
        fullRows += full;
        belowBaseline += full && y >= 5 + tm.tmAscent;
        // This column falls in the space, so letters alone can not make a full row; a full row in
        // the other canvas comes from a drawn line.
        EXPECT_NE(plain.At(5 + width / 2, y), RGB(0, 0, 0)) << "the space between the letters is blank";
    }
    EXPECT_GE(fullRows, 2);
    EXPECT_GE(belowBaseline, 1) << "the underline lies below the baseline";
    EXPECT_TRUE(Inside(PaintedBox(lined), RECT{5, 5, 5 + width, 5 + tm.tmHeight}));
}

TEST(TextOut, InformationContextsMeasureAndPaintNothing) {
    HDC ic = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(ic, L"abc", 3, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_TRUE(TextOutW(ic, 0, 0, L"abc", 3));
    EXPECT_FALSE(TextOutW(nullptr, 0, 0, L"abc", 3));
    EXPECT_FALSE(TextOutW(ic, 0, 0, L"abc", -1));
    DeleteDC(ic);
}

// In MM_ISOTROPIC at half scale a font of logical height h draws at about h / 2 device pixels, while
// measures come back in logical units.
TEST(TextOut, ScaledMappingModesScaleTheFont) {
    TextCanvas full(200, 60, -32), half(200, 60, -32);
    // The isotropic mode must be set before the extents, and the window extent before the viewport
    // extent, which is adjusted to keep the axes equal. 400 logical units on 200 pixels makes the
    // scale one half, so the origin (20, 10) lands on pixel (10, 5), the lower bounds checked
    // below.
    SetMapMode(half.dc, MM_ISOTROPIC);
    SetWindowExtEx(half.dc, 400, 400, nullptr);
    SetViewportExtEx(half.dc, 200, 200, nullptr);
    full.Out(0, 0, L"Scaled");
    half.Out(20, 10, L"Scaled");
    RECT a = PaintedBox(full), b = PaintedBox(half);
    // The tolerances leave room for glyphs being rounded to whole pixels at each size.
    EXPECT_NEAR(b.bottom - b.top, (a.bottom - a.top) / 2.0, 2);
    EXPECT_NEAR(b.right - b.left, (a.right - a.left) / 2.0, 3);
    EXPECT_GE(b.left, 10);
    EXPECT_GE(b.top, 5);
    EXPECT_NEAR(half.Metrics().tmHeight, full.Metrics().tmHeight, 2);
    EXPECT_NEAR(half.Extent(L"Scaled").cx, full.Extent(L"Scaled").cx, 4);
}

TEST(TextOut, MissingCharactersFallBackOrShowTheDefaultGlyph) {
    TextCanvas sans(40, 40, -20, L"DejaVu Sans"), mono(40, 40, -20, L"DejaVu Sans Mono"), none(40, 40, -20);
    sans.Out(5, 5, L"\u2336"); // a character only the monospaced face has
    mono.Out(5, 5, L"\u2336");
    EXPECT_EQ(sans.Pixels(), mono.Pixels());
    none.Out(5, 5, L"\u4E2D"); // no face here has it: the default glyph
    RECT box = PaintedBox(none);
    EXPECT_FALSE(IsRectEmpty(&box));
    EXPECT_NE(none.Pixels(), sans.Pixels());
}

TEST(TextOut, CharactersOutsideTheBasicPlaneDraw) {
    TextCanvas c(40, 40, -20);
    const std::wstring face = L"\U0001F643";
    // Holds where wchar_t has 32 bits; with 16 bits the character would be a surrogate pair of
    // length 2.
    ASSERT_EQ(face.size(), 1u);
    int width = 0;
    ASSERT_TRUE(GetCharWidth32W(c.dc, 0x1F643, 0x1F643, &width));
    EXPECT_GT(width, 0);
    TextCanvas missing(40, 40, -20);
    c.Out(5, 5, face);
    missing.Out(5, 5, L"\u4E2D");
    RECT box = PaintedBox(c);
    EXPECT_FALSE(IsRectEmpty(&box));
    EXPECT_NE(c.Pixels(), missing.Pixels()) << "drawn from a face, not the default glyph";
}

TEST(TextOut, AByteOfANameThatIsNotUtf8ShowsAsTheReplacementCharacter) {
    TextCanvas escaped(60, 30, -16), replacement(60, 30, -16), other(60, 30, -16);
    escaped.Out(2, 2, L"caf\xDCE9");
    replacement.Out(2, 2, L"caf\uFFFD");
    other.Out(2, 2, L"caf\xDCE8");
    EXPECT_EQ(escaped.Extent(L"caf\xDCE9").cx, replacement.Extent(L"caf\uFFFD").cx);
    EXPECT_EQ(escaped.Pixels(), replacement.Pixels());
    EXPECT_EQ(other.Pixels(), replacement.Pixels()) << "every escaped byte shows the same mark";
}

} // namespace
