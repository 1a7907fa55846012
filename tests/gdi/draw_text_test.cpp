// DrawText: measuring rectangles, line breaking, alignment in the rectangle, prefixes, tabs,
// ellipses, clipping and margins. Painted results are compared with TextOut of the expected lines
// at the expected places, pixel for pixel.
#include "tests/gdi/text_fixture.h"

#include <climits>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// Holds two canvases of the same size and font: the code under test paints on drawn, the reference
// goes on expected, and Same compares them. Equal fonts are what make a pixel comparison
// meaningful. The member lineHeight is measured from drawn, so drawn has to stay declared before
// it.
struct DrawTextFixture : ::testing::Test {
    TextCanvas drawn{160, 80, -13};
    TextCanvas expected{160, 80, -13};
    int lineHeight = drawn.Metrics().tmHeight;

    // The rectangle is taken by value, so whatever DrawTextW writes to it is lost; use Calc to see
    // the result. The length is passed explicitly, so an empty string is a count of 0.
    int Draw(const std::wstring& text, RECT r, UINT format) {
        return DrawTextW(drawn.dc, text.c_str(), int(text.size()), &r, format);
    }
    // Adds DT_CALCRECT to the format and returns the rectangle as DrawTextW left it. The text
    // height, which is the return value of DrawTextW, goes out through the optional pointer.
    RECT Calc(const std::wstring& text, RECT r, UINT format, int* height = nullptr) {
        int h = DrawTextW(drawn.dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT);
        if (height)
            *height = h;
        return r;
    }
    int Width(const std::wstring& text) { return drawn.Extent(text).cx; }
    ::testing::AssertionResult Same() {
        // Masks and full pixels must both agree. A failure prints only the masks, so a difference
        // they do not show has to be looked up in the pixels.
        return MasksEqual(expected.Mask(), drawn.Mask()) && drawn.Pixels() == expected.Pixels()
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "drawn:\n"
                                                   << Join(drawn.Mask()) << "expected:\n"
                                                   << Join(expected.Mask());
    }
};

TEST_F(DrawTextFixture, CalcRectOfOneLine) {
    int height = 0;
    // The rectangle passed in is 1 by 1, so the expected right and bottom can only come from the
    // text, while left and top must stay at 10 and 20.
    RECT r = Calc(L"Stamps", RECT{10, 20, 11, 21}, DT_NOPREFIX, &height);
    EXPECT_EQ(Str(r), Str(RECT{10, 20, 10 + Width(L"Stamps"), 20 + lineHeight}));
    EXPECT_EQ(height, lineHeight);
    EXPECT_EQ(PaintedBox(drawn).right, 0) << "DT_CALCRECT paints nothing";
}

TEST_F(DrawTextFixture, WordBreakMakesASecondLineBelowTheFirst) {
    const std::wstring text = L"Image stamps";
    // One pixel less than the whole text needs, which forces the break at its only space.
    int narrow = Width(text) - 1;
    int height = 0;
    RECT r = Calc(text, RECT{0, 0, narrow, 0}, DT_WORDBREAK, &height);
    EXPECT_EQ(height, 2 * lineHeight);
    // The space at the break counts for neither line, so the width is that of the wider word
    // alone.
    EXPECT_EQ(Str(r), Str(RECT{0, 0, std::max(Width(L"Image"), Width(L"stamps")), 2 * lineHeight}));

    // The rectangle is moved by 3 and 2 but keeps the measured width, so painting must break where
    // measuring did.
    EXPECT_EQ(Draw(text, RECT{3, 2, 3 + narrow, 80}, DT_WORDBREAK), 2 * lineHeight);
    expected.Out(3, 2, L"Image");
    expected.Out(3, 2 + lineHeight, L"stamps");
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, WordBreakFillsEachLineGreedily) {
    const std::wstring text = L"one two three four";
    // Two spare pixels are too few for another word after "one two". The expected result also
    // relies on "three four" being wider than this, since those two words go on separate lines.
    int width = Width(L"one two") + 2;
    Draw(text, RECT{0, 0, width, 80}, DT_WORDBREAK);
    expected.Out(0, 0, L"one two");
    expected.Out(0, lineHeight, L"three");
    expected.Out(0, 2 * lineHeight, L"four");
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, ALongWordOverflowsUnlessTheFormatIsAnEditControl) {
    const std::wstring word = L"Thumbnailcache";
    int width = Width(L"Thumb");
    RECT overflow = Calc(word, RECT{0, 0, width, 0}, DT_WORDBREAK);
    EXPECT_EQ(Str(overflow), Str(RECT{0, 0, Width(word), lineHeight})) << "the rectangle grows to the word";

    // DT_EDITCONTROL lets a word be split between characters. DT_NOCLIP keeps the clip rectangle
    // from hiding a piece that sticks out or lands on the wrong line.
    Draw(word, RECT{0, 0, width, 80}, DT_WORDBREAK | DT_EDITCONTROL | DT_NOCLIP);
    // Works out the pieces independently: each line takes characters while they fit. Starting at n
    // = 1 means a line takes at least one character, so the loop ends even if a single glyph is
    // too wide. The first piece is "Thumb", whose width is the limit itself.
    std::wstring rest = word;
    for (int y = 0; !rest.empty(); y += lineHeight) {
        size_t n = 1;
        while (n < rest.size() && Width(rest.substr(0, n + 1)) <= width)
            ++n;
        expected.Out(0, y, rest.substr(0, n));
        rest = rest.substr(n);
    }
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, LineBreaks) {
    struct Case {
        const wchar_t* text;
        UINT format;
        int lines;
    };
    // "\r\n" counts as one break, and a lone "\r" or "\n" as one too. A break at the very end
    // opens no further line, so "a\n" is 1 line, while a leading or doubled break leaves an empty
    // line that does count. Empty text has height 0, and DT_SINGLELINE ignores breaks.
    const Case cases[] = {
        {L"a\nb", 0, 2}, {L"a\r\nb", 0, 2},           {L"a\rb", 0, 2}, {L"a\n", 0, 1}, {L"a\n\nb", 0, 3},
        {L"\nb", 0, 2},  {L"a\nb", DT_SINGLELINE, 1}, {L"", 0, 0}};
    for (const Case& k : cases) {
        int height = -1;
        RECT r = Calc(k.text, RECT{0, 0, 100, 0}, k.format, &height);
        EXPECT_EQ(height, k.lines * lineHeight) << "case " << (&k - cases);
        EXPECT_EQ(r.bottom, k.lines * lineHeight);
    }
    // The rectangle is 1 wide, but without DT_WORDBREAK that width breaks nothing.
    RECT two = Calc(L"ab\r\nabcd", RECT{0, 0, 1, 0}, 0);
    EXPECT_EQ(two.right, Width(L"abcd")) << "as wide as the longer line";
    Draw(L"Bold\r\nCaption", RECT{4, 4, 150, 80}, 0);
    expected.Out(4, 4, L"Bold");
    expected.Out(4, 4 + lineHeight, L"Caption");
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, SingleLineAlignsWithinTheRectangle) {
    const std::wstring text = L"Preview";
    const RECT r{10, 10, 151, 71};
    int w = Width(text);
    // The returned field is what DrawTextW answers: the distance from the top of the rectangle to
    // the bottom of the text, which exceeds the text height once the text is moved down.
    struct Case {
        UINT format;
        int x, y, returned;
    };
    // The rectangle is 141 by 61. With a line height of 16, centring leaves (61 - 16) / 2 = 22
    // pixels above the text and returns 22 + 16 = 38, while DT_BOTTOM returns the full 61.
    const Case cases[] = {
        {DT_SINGLELINE, 10, 10, lineHeight},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 10 + (141 - w) / 2, 10 + (61 - lineHeight) / 2,
         (61 - lineHeight) / 2 + lineHeight},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 151 - w, 71 - lineHeight, 61},
        {DT_VCENTER, 10, 10, lineHeight}, // vertical alignment needs DT_SINGLELINE
        {DT_CENTER | DT_VCENTER, 10 + (141 - w) / 2, 10, lineHeight},
    };
    for (const Case& k : cases) {
        drawn.Clear(kWhite);
        expected.Clear(kWhite);
        EXPECT_EQ(Draw(text, r, k.format), k.returned) << "format " << k.format;
        expected.Out(k.x, k.y, text);
        EXPECT_TRUE(Same()) << "format " << k.format;
    }
}

// The ink of a symmetric letter and the opaque cell of any text both sit in the middle of the
// rectangle, to within a pixel, for odd and even leftover space.
TEST_F(DrawTextFixture, CentredTextIsCentredWithinAPixel) {
    for (RECT r : {RECT{0, 0, 160, 80}, RECT{3, 2, 150, 77}, RECT{10, 10, 41, 31}}) {
        drawn.Clear(kWhite);
        Draw(L"H", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
        RECT ink = PaintedBox(drawn);
        // The sum of two opposite edges is twice the centre, so a difference of 2 is one pixel.
        // This avoids halving, which would lose the half pixel of an odd size.
        EXPECT_LE(std::abs((ink.left + ink.right) - (r.left + r.right)), 2) << Str(ink) << " in " << Str(r);

        drawn.Clear(kWhite);
        // With an opaque background the painted box is the whole text cell rather than the ink, so
        // its size can be checked exactly. The mode is set back below, before the next rectangle
        // measures ink again.
        SetBkMode(drawn.dc, OPAQUE);
        SetBkColor(drawn.dc, RGB(255, 255, 0));
        Draw(L"Centre", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
        SetBkMode(drawn.dc, TRANSPARENT);
        RECT cell = PaintedBox(drawn);
        EXPECT_EQ(cell.right - cell.left, Width(L"Centre"));
        EXPECT_EQ(cell.bottom - cell.top, lineHeight);
        // The cell has no side bearings to allow for, so the limit is tighter than for the ink: 1
        // in the doubled sum, half a pixel.
        EXPECT_LE(std::abs((cell.left + cell.right) - (r.left + r.right)), 1)
            << Str(cell) << " in " << Str(r);
        EXPECT_LE(std::abs((cell.top + cell.bottom) - (r.top + r.bottom)), 1)
            << Str(cell) << " in " << Str(r);
    }
}

TEST_F(DrawTextFixture, EditControlFormatHidesAPartlyVisibleLastLine) {
    // One and a half lines high: the first line fits, the second would be cut through and the
    // third lies outside.
    RECT r{0, 0, 150, lineHeight + lineHeight / 2};
    Draw(L"first\nsecond\nthird", r, DT_EDITCONTROL);
    expected.Out(0, 0, L"first");
    EXPECT_TRUE(Same());
    TextCanvas plain(160, 80, -13);
    // The same rectangle without DT_EDITCONTROL is the counter-check: paint below the first line
    // shows that the flag hid the second line, not the clipping.
    DrawTextW(plain.dc, L"first\nsecond", -1, &r, 0);
    EXPECT_GT(PaintedBox(plain).bottom, lineHeight) << "without it the second line shows in part";
}

TEST_F(DrawTextFixture, PrefixesUnderlineAndMeasure) {
    struct Case {
        const wchar_t* text;
        UINT format;
        const wchar_t* measuredAs;
    };
    // A single "&" takes no width, a doubled one measures as one "&", and one at the end of the
    // text vanishes. DT_NOPREFIX makes it an ordinary character. Only widths are checked here; the
    // underline itself is checked in the next test.
    const Case cases[] = {{L"&File", 0, L"File"},
                          {L"&&", 0, L"&"},
                          {L"Save &As...", 0, L"Save As..."},
                          {L"&File", DT_NOPREFIX, L"&File"},
                          {L"A && B", 0, L"A & B"},
                          {L"end&", 0, L"end"}};
    for (const Case& k : cases) {
        RECT r = Calc(k.text, RECT{0, 0, 1, 1}, k.format | DT_SINGLELINE);
        EXPECT_EQ(r.right, Width(k.measuredAs)) << "case " << (&k - cases);
    }
}

TEST_F(DrawTextFixture, PrefixUnderlinesTheNextCharacterOnly) {
    Draw(L"&File", RECT{5, 5, 150, 70}, DT_SINGLELINE);
    expected.Out(5, 5, L"File");
    TEXTMETRICW tm = drawn.Metrics();
    int wF = Width(L"F");
    int underlined = 0;
    // The reference holds the same word without a prefix, so pixels that differ between the
    // canvases belong to the underline. Each must lie within the cell of F and between the
    // baseline and the bottom of the line.
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            if (drawn.At(x, y) == expected.At(x, y))
                continue;
            ASSERT_GE(x, 5);
            ASSERT_LT(x, 5 + wF) << "only F is underlined";
            ASSERT_GE(y, 5 + tm.tmAscent) << "below the baseline";
            ASSERT_LT(y, 5 + tm.tmHeight);
            ++underlined;
        }
    EXPECT_GE(underlined, wF) << "a full-width line under F";

    TextCanvas hidden(160, 80, -13), only(160, 80, -13);
    RECT r{5, 5, 150, 70};
    DrawTextW(hidden.dc, L"&File", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_EQ(hidden.Pixels(), expected.Pixels()) << "DT_HIDEPREFIX draws no underline";
    // With DT_PREFIXONLY the letters are left out, so the painted box is the underline itself and
    // must span the cell of F exactly.
    DrawTextW(only.dc, L"&File", -1, &r, DT_SINGLELINE | DT_PREFIXONLY);
    RECT box = PaintedBox(only);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 5 + wF);
    EXPECT_GE(box.top, 5 + tm.tmAscent) << "DT_PREFIXONLY draws the underline alone";
}

TEST_F(DrawTextFixture, TabsExpandToStopsOfEightAverageCharacters) {
    int ave = drawn.Metrics().tmAveCharWidth;
    RECT r = Calc(L"a\tb", RECT{0, 0, 1, 1}, DT_EXPANDTABS | DT_SINGLELINE);
    // The "b" starts at the stop, not after the "a": the width of "a" drops out of the sum because
    // it ends before the first stop.
    EXPECT_EQ(r.right, 8 * ave + Width(L"b"));
    wchar_t text[] = L"a\tb";
    // The second field is the tab length, here 3 average characters in place of the default 8.
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 3, 0, 0, 0};
    r = RECT{0, 0, 1, 1};
    DrawTextExW(drawn.dc, text, -1, &r, DT_EXPANDTABS | DT_SINGLELINE | DT_CALCRECT, &params);
    EXPECT_EQ(r.right, 3 * ave + Width(L"b"));

    // Stops count from the left edge of the rectangle, not of the surface, hence the 4 added to
    // each expected position.
    Draw(L"a\tb\tc", RECT{4, 4, 150, 70}, DT_EXPANDTABS);
    expected.Out(4, 4, L"a");
    expected.Out(4 + 8 * ave, 4, L"b");
    expected.Out(4 + 16 * ave, 4, L"c");
    EXPECT_TRUE(Same()) << "a tab moves to the next stop and shows nothing";
    // The tab length of DT_TABSTOP takes the high byte, where DT_CALCRECT and DT_NOCLIP would be.
    drawn.Clear(kWhite);
    expected.Clear(kWhite);
    // 4 << 8 is 0x400, the same bit as DT_CALCRECT. If it were read as that flag nothing would be
    // painted, and the comparison would fail.
    Draw(L"a\tb", RECT{4, 4, 150, 70}, DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
    expected.Out(4, 4, L"a");
    expected.Out(4 + 4 * ave, 4, L"b");
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, EllipsesKeepTheLongestHeadThatFits) {
    const std::wstring text = L"A very long stamp name";
    // Half the width of the text guarantees that it has to be shortened.
    int width = Width(text) / 2;
    struct Case {
        UINT format;
        bool wholeWords;
    };
    for (Case k : {Case{DT_END_ELLIPSIS, false}, Case{DT_WORD_ELLIPSIS, true}}) {
        drawn.Clear(kWhite);
        expected.Clear(kWhite);
        Draw(text, RECT{0, 0, width, 40}, DT_SINGLELINE | k.format);
        size_t n = 0;
        // Tries each head with the dots included and keeps the last one that fits. For whole words
        // a head must end just before a space: "A very" (i = 6) qualifies, "A very " (i = 7) does
        // not. If no head fits, n stays 0 and only the dots are expected.
        for (size_t i = 1; i <= text.size(); ++i) {
            bool wordEnd = i == text.size() || (text[i] == L' ' && text[i - 1] != L' ');
            if (Width(text.substr(0, i) + L"...") <= width && (!k.wholeWords || wordEnd))
                n = i;
        }
        expected.Out(0, 0, text.substr(0, n) + L"...");
        EXPECT_TRUE(Same()) << "format " << k.format;
        RECT r = Calc(text, RECT{0, 0, width, 0}, DT_SINGLELINE | k.format);
        EXPECT_LE(r.right, width);
    }
    RECT fits = Calc(L"short", RECT{0, 0, 150, 0}, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(fits.right, Width(L"short")) << "text that fits is left alone";
}

TEST_F(DrawTextFixture, PathEllipsisKeepsTheFileName) {
    const std::wstring path = L"/home/user/images/stamps/approved.png";
    // Room for a short head, the dots and the last component with its slash. The middle of the
    // path has to give way, and the file name must survive whole.
    int width = Width(L"/home/...") + Width(L"/approved.png");
    Draw(path, RECT{0, 0, width, 40}, DT_SINGLELINE | DT_PATH_ELLIPSIS);
    size_t n = 0;
    // Grows the head one character at a time, measured together with the fixed tail, so the
    // expected text has the longest head that fits.
    while (Width(path.substr(0, n + 1) + L".../approved.png") <= width)
        ++n;
    expected.Out(0, 0, path.substr(0, n) + L".../approved.png");
    EXPECT_TRUE(Same());
}

TEST_F(DrawTextFixture, TextIsClippedToTheRectangleUnlessNoClip) {
    const std::wstring text = L"Overflowing";
    // Half the text's width and half a line high, so clipping is tested on both axes.
    RECT r{10, 10, 10 + Width(text) / 2, 10 + lineHeight / 2};
    Draw(text, r, DT_SINGLELINE);
    EXPECT_TRUE(Inside(PaintedBox(drawn), r));
    TextCanvas free(160, 80, -13);
    DrawTextW(free.dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_NOCLIP);
    expected.Out(10, 10, text);
    EXPECT_EQ(free.Pixels(), expected.Pixels());
}

TEST_F(DrawTextFixture, OpaqueModeFillsEachLineCell) {
    SetBkMode(drawn.dc, OPAQUE);
    SetBkColor(drawn.dc, RGB(0, 255, 0));
    Draw(L"ab\nabcd", RECT{2, 2, 150, 70}, 0);
    // The last column of the cell of "ab" is filled and a column just past it is not, so a cell is
    // not stretched to the longest line.
    EXPECT_EQ(drawn.At(2 + Width(L"ab") - 1, 2), RGB(0, 255, 0));
    EXPECT_EQ(drawn.At(2 + Width(L"ab") + 1, 2), kWhite) << "the first line's cell ends with its text";
    EXPECT_EQ(drawn.At(2 + Width(L"abcd") - 1, 2 + lineHeight), RGB(0, 255, 0));
    EXPECT_EQ(Str(PaintedBox(drawn)), Str(RECT{2, 2, 2 + Width(L"abcd"), 2 + 2 * lineHeight}));
}

TEST_F(DrawTextFixture, DrawTextExAppliesMarginsAndReportsTheLength) {
    wchar_t text[] = L"Margins";
    // The fields after the size are tab length 0, left margin 7 and right margin 5, so text in a
    // rectangle starting at 10 is painted at 17.
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 0, 7, 5, 0};
    RECT r{10, 10, 150, 60};
    EXPECT_EQ(DrawTextExW(drawn.dc, text, -1, &r, DT_SINGLELINE, &params), lineHeight);
    // This 7 is the number of characters in "Margins"; that it equals the left margin is a
    // coincidence.
    EXPECT_EQ(params.uiLengthDrawn, 7u);
    expected.Out(17, 10, L"Margins");
    EXPECT_TRUE(Same());
    RECT calc{10, 10, 11, 11};
    DrawTextExW(drawn.dc, text, -1, &calc, DT_SINGLELINE | DT_CALCRECT, &params);
    // Measuring adds both margins to the text width, so the result can be used as a rectangle for
    // drawing with the same parameters.
    EXPECT_EQ(calc.right, 10 + 7 + Width(L"Margins") + 5);
    // A structure whose size field is 0 is refused, and the call returns 0.
    DRAWTEXTPARAMS bad{0, 0, 0, 0, 0};
    EXPECT_EQ(DrawTextExW(drawn.dc, text, -1, &r, 0, &bad), 0);
}

TEST_F(DrawTextFixture, BadArgumentsDrawNothing) {
    RECT r{0, 0, 100, 100};
    // A missing device context, rectangle or text each gives 0, the text even with a count of 3;
    // the canvas must stay blank afterwards.
    EXPECT_EQ(DrawTextW(nullptr, L"a", 1, &r, 0), 0);
    EXPECT_EQ(DrawTextW(drawn.dc, L"a", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextW(drawn.dc, nullptr, 3, &r, 0), 0);
    EXPECT_EQ(PaintedBox(drawn).right, 0);
}

// A text stamp in the preview draws through MM_ISOTROPIC at a reduced scale: DT_CALCRECT answers in
// logical units, close to the unscaled measure.
TEST_F(DrawTextFixture, CalcRectInAScaledModeIsInLogicalUnits) {
    RECT plain = Calc(L"Paid\nin full", RECT{0, 0, 0, 0}, DT_NOPREFIX);
    SetMapMode(drawn.dc, MM_ISOTROPIC);
    // 300 logical units map to 100 pixels, so one pixel is 3 units. The tolerance of 6 below
    // therefore allows two device pixels of rounding.
    SetWindowExtEx(drawn.dc, 300, 300, nullptr);
    SetViewportExtEx(drawn.dc, 100, 100, nullptr);
    RECT scaled = Calc(L"Paid\nin full", RECT{0, 0, 0, 0}, DT_NOPREFIX);
    EXPECT_NEAR(scaled.right, plain.right, 6);
    EXPECT_NEAR(scaled.bottom, plain.bottom, 6);

    SetMapMode(drawn.dc, MM_LOMETRIC); // y points up: the text extends downwards, to smaller y
    RECT metric = Calc(L"Paid\nin full", RECT{0, 0, 0, 0}, DT_NOPREFIX);
    // Metrics are read again because lineHeight was measured in pixels before the mapping mode
    // changed; the height here is in the units of MM_LOMETRIC.
    TEXTMETRICW tm{};
    GetTextMetricsW(drawn.dc, &tm);
    EXPECT_NEAR(metric.bottom, -2 * tm.tmHeight, 3);
    EXPECT_GT(metric.right, 0);
}

// A rectangle read from a file may span all of int's range: its width once wrapped to -1, which
// put centred text far off the surface and broke every word onto a line of its own.
TEST_F(DrawTextFixture, ARectangleSpanningIntsRangeLaysOutAsAnOrdinaryOne) {
    struct Case {
        const char* story;
        RECT far, near;
        UINT format;
    };
    // Each near rectangle puts the text where the far one should. INT_MIN + INT_MAX and -1000 +
    // 999 are both -1, so the centres agree, and both widths are odd, so halving rounds alike. The
    // right-aligned pair shares the right edge 80.
    const Case cases[] = {
        {"centred across all of x", {INT_MIN, 0, INT_MAX, 40}, {-1000, 0, 999, 40}, DT_CENTER},
        {"right-aligned words from far left",
         {INT_MIN, 0, 80, 40},
         {-1000, 0, 80, 40},
         DT_RIGHT | DT_WORDBREAK},
        {"centred across all of y",
         {0, INT_MIN, 80, INT_MAX},
         {0, -1000, 80, 999},
         DT_VCENTER | DT_SINGLELINE},
    };
    for (const Case& c : cases) {
        drawn.Clear(kWhite);
        expected.Clear(kWhite);
        RECT far = c.far, near = c.near;
        DrawTextW(drawn.dc, L"one two", -1, &far, c.format);
        DrawTextW(expected.dc, L"one two", -1, &near, c.format);
        // Both sides are drawn by DrawTextW here, so two blank canvases would compare equal; this
        // makes sure the ordinary rectangle shows some text.
        EXPECT_NE(PaintedBox(expected).right, 0) << c.story;
        EXPECT_TRUE(Same()) << c.story;
    }
    // Starting 3 below INT_MAX, the size of the text would carry right and bottom past the range
    // of int.
    RECT r = Calc(L"Stamps", RECT{INT_MAX - 3, INT_MAX - 3, INT_MAX - 3, INT_MAX - 3}, DT_NOPREFIX);
    EXPECT_EQ(Str(r), Str(RECT{INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX})) << "the far corner saturates";
}

} // namespace
