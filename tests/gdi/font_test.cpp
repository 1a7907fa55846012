// Font objects, realization and metrics: the LOGFONTW height rules, face mapping, styles, stock fonts,
// object counting and enumeration of the system's families.
#include "platform/gdi/font_realize.h"
#include "tests/gdi/text_fixture.h"

#include <cstring>
#include <set>
#include <vector>

namespace {

// Checks how requested fonts are realized, named, measured, counted and enumerated. Tests pick a
// font into a device context, then read back metrics, extents, the face name or pixels and compare
// them with the request. Expected names are DejaVu families, so these fonts have to be installed
// for the mapping and enumeration tests to pass. The enumeration tests share the Collect callback,
// which copies what it is given into an Enumerated reached through the LPARAM argument.
TEST(FontMetrics, NegativeHeightIsTheEmAndPositiveHeightIsTheCell) {
    for (int height : {-8, -11, -13, -16, -24, -33, 8, 11, 13, 16, 24, 33}) {
        TextCanvas c(4, 4, height);
        TEXTMETRICW tm = c.Metrics();
        SCOPED_TRACE(height);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        // For -13 the cell height less the internal leading is 13, and the cell itself may be
        // taller; for 13 the cell is exactly 13.
        if (height < 0)
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height);
        else
            EXPECT_EQ(tm.tmHeight, height);
        EXPECT_GE(tm.tmInternalLeading, 0);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    }
}

TEST(FontMetrics, ZeroHeightGivesTheDefaultSize) {
    // A requested height of 0 stands for the default size, whose cell is 12 high.
    TextCanvas c(4, 4, 0);
    EXPECT_EQ(c.Metrics().tmHeight, 12);
}

TEST(FontMetrics, AbsurdHeightsAreBounded) {
    TextCanvas c(64, 64, 65524); // a 16-bit -12 read without its sign
    TEXTMETRICW tm = c.Metrics();
    // Taken as a positive number, the request is for a cell of 65524 units. It has to be cut to
    // 2048 or less, but must not fall to zero.
    EXPECT_GT(tm.tmHeight, 0);
    EXPECT_LE(tm.tmHeight, 2048);
    c.Out(0, 0, L"A"); // paints a clipped giant glyph without exhausting memory
}

TEST(FontMetrics, ManySizesKeepTheCacheBoundedAndTheMeasuresRight) {
    // Height -7 is not among the even heights below, so no later canvas asks for this font again.
    TextCanvas first(4, 4, -7);
    SIZE before = first.Extent(L"Zoom");
    // 8 to 206 in steps of 2 are 100 sizes, more than the 64 realized fonts allowed, so some have
    // to be dropped along the way.
    for (int height = 8; height < 208; height += 2) {
        TextCanvas c(4, 4, -height);
        EXPECT_EQ(c.Metrics().tmHeight - c.Metrics().tmInternalLeading, height);
    }
    EXPECT_LE(gdi::RealizedFontCount(), 64u);
    // The font of first may have been dropped by now; realizing it again has to give the same
    // measures.
    SIZE after = first.Extent(L"Zoom");
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
}

TEST(FontMapping, FacesTheSystemLacksMapToInstalledFaces) {
    struct Case {
        const wchar_t* requested;
        BYTE pitchAndFamily;
        const wchar_t* used;
    };
    // A name decides when there is one, in upper or lower case ("dejavu serif"). pitchAndFamily
    // counts when the name is empty: FF_ROMAN gives the serif face, FF_MODERN or FIXED_PITCH the
    // monospaced one, and 0 the sans. Fixedsys comes with a fixed-pitch hint and also ends up
    // monospaced.
    const Case cases[] = {
        {L"MS Sans Serif", 0, L"DejaVu Sans"},
        {L"Ms Sans Serif", 0, L"DejaVu Sans"},
        {L"MS Shell Dlg", 0, L"DejaVu Sans"},
        {L"MS Shell Dlg 2", 0, L"DejaVu Sans"},
        {L"Arial", 0, L"DejaVu Sans"},
        {L"Tahoma", 0, L"DejaVu Sans"},
        {L"System", VARIABLE_PITCH | FF_SWISS, L"DejaVu Sans"},
        {L"No Such Face 42", 0, L"DejaVu Sans"},
        {L"Times New Roman", 0, L"DejaVu Serif"},
        {L"Courier New", 0, L"DejaVu Sans Mono"},
        {L"dejavu serif", 0, L"DejaVu Serif"},
        {L"MS Sans Serif", 0x36, L"DejaVu Sans"}, // a family hint does not override the name
        {L"Arial", 0x36, L"DejaVu Sans"},
        {L"Fixedsys", FIXED_PITCH | FF_MODERN, L"DejaVu Sans Mono"},
        {L"", 0, L"DejaVu Sans"},
        {L"", FF_ROMAN, L"DejaVu Serif"},
        {L"", FF_MODERN, L"DejaVu Sans Mono"},
        {L"", FIXED_PITCH, L"DejaVu Sans Mono"},
    };
    for (const Case& k : cases) {
        // The wide name is narrowed character by character, which works because the names in the
        // table are plain ASCII.
        SCOPED_TRACE(testing::Message()
                     << "face \"" << std::string(k.requested, k.requested + wcslen(k.requested))
                     << "\" pitch and family " << int(k.pitchAndFamily));
        TextCanvas c(4, 4, -11);
        c.Use(CreateFontW(-11, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, k.pitchAndFamily, k.requested));
        wchar_t face[LF_FACESIZE] = {};
        int n = GetTextFaceW(c.dc, LF_FACESIZE, face);
        EXPECT_STREQ(face, k.used);
        // The result counts the terminating null: "DejaVu Sans" gives 11 + 1 = 12.
        EXPECT_EQ(n, int(wcslen(k.used)) + 1);
        EXPECT_GT(c.Extent(L"Hello").cx, 0);
    }
}

TEST(FontMapping, GetTextFaceCutsToTheBuffer) {
    TextCanvas c(4, 4, -11);
    // Without a buffer the call returns the size needed, terminating null included.
    EXPECT_EQ(GetTextFaceW(c.dc, 0, nullptr), int(wcslen(L"DejaVu Sans")) + 1);
    wchar_t face[6];
    // Filled with '#' so that a missing terminator would show; a zeroed array would hide it.
    std::fill(std::begin(face), std::end(face), L'#');
    // Six places hold five letters and the null, and the null is counted in the result.
    EXPECT_EQ(GetTextFaceW(c.dc, 6, face), 6);
    EXPECT_STREQ(face, L"DejaV");
}

TEST(FontMapping, PitchAndFamilyDescribeTheFace) {
    TextCanvas mono(4, 4, -12, L"Courier New");
    TEXTMETRICW tm = mono.Metrics();
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "set means variable pitch";
    // The family sits in the high four bits and the pitch flags in the low four, so each is masked
    // out before it is compared.
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_MODERN);
    // Equal widths for the narrowest and the widest letters confirm by measure what the flag says.
    EXPECT_EQ(mono.Extent(L"iiii").cx, mono.Extent(L"WWWW").cx);
    TextCanvas sans(4, 4, -12, L"Arial");
    EXPECT_NE(sans.Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_EQ(sans.Metrics().tmPitchAndFamily & 0xF0, FF_SWISS);
    EXPECT_LT(sans.Extent(L"iiii").cx, sans.Extent(L"WWWW").cx);
    TextCanvas terminal(4, 4, -12, L"Terminal");
    // Replaces the font made from the name alone by one that also carries the fixed-pitch hint,
    // which is what leads this unknown name to a monospaced face.
    terminal.Use(CreateFontW(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH | FF_MODERN, L"Terminal"));
    EXPECT_EQ(terminal.Extent(L"iiii").cx, terminal.Extent(L"WWWW").cx)
        << "an unknown fixed-pitch face stays fixed";
    TextCanvas serif(4, 4, -12, L"Times New Roman");
    EXPECT_EQ(serif.Metrics().tmPitchAndFamily & 0xF0, FF_ROMAN);
}

TEST(FontStyles, BoldIsWiderAndReportsItsWeight) {
    // The two canvases differ only in weight, so any difference in width comes from the bold
    // style.
    TextCanvas regular(4, 4, -13, L"MS Sans Serif", FW_NORMAL);
    TextCanvas bold(4, 4, -13, L"MS Sans Serif", FW_BOLD);
    EXPECT_GT(bold.Extent(L"Stamp Library").cx, regular.Extent(L"Stamp Library").cx);
    EXPECT_EQ(bold.Metrics().tmWeight, FW_BOLD);
    EXPECT_EQ(regular.Metrics().tmWeight, FW_NORMAL);
}

// A face without a bold style is emboldened: wider strokes and advances. The light DejaVu face,
// from the fonts-dejavu-extra package that tools/deps installs, has no bold style.
TEST(FontStyles, AFaceWithoutBoldIsEmboldened) {
    TextCanvas regular(80, 30, -16, L"DejaVu Sans Light", FW_NORMAL);
    TextCanvas bold(80, 30, -16, L"DejaVu Sans Light", FW_BOLD);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(bold.dc, LF_FACESIZE, face);
    // Stops the test here, since with a substitute face the checks below would compare some other
    // face's bold style.
    ASSERT_EQ(std::wstring(face), L"DejaVu Sans Light") << "fonts-dejavu-extra is missing: run tools/deps";
    regular.Out(2, 2, L"lll");
    bold.Out(2, 2, L"lll");
    // Sums the darkness of all pixels from their lowest byte: white adds 0, black 255, and the
    // greys of smoothed edges add in proportion.
    auto ink = [](const TextCanvas& c) {
        int dark = 0;
        for (uint32_t p : c.Pixels())
            dark += 255 - int(p & 0xFF);
        return dark;
    };
    // The bold text needs more than a quarter more ink, well beyond what small differences in edge
    // smoothing give.
    EXPECT_GT(ink(bold), ink(regular) * 5 / 4);
    EXPECT_GT(bold.Extent(L"lll").cx, regular.Extent(L"lll").cx);
}

TEST(FontStyles, ItalicUnderlineAndStrikeOutShowInTheMetrics) {
    TextCanvas c(4, 4, -13);
    // The three TRUE arguments are italic, underline and strike-out, in that order.
    c.Use(CreateFontW(-13, 0, 0, 0, FW_NORMAL, TRUE, TRUE, TRUE, 0, 0, 0, 0, 0, L"Arial"));
    TEXTMETRICW tm = c.Metrics();
    EXPECT_NE(tm.tmItalic, 0);
    EXPECT_NE(tm.tmUnderlined, 0);
    EXPECT_NE(tm.tmStruckOut, 0);
    EXPECT_EQ(tm.tmFirstChar, L' ');
    EXPECT_EQ(tm.tmBreakChar, L' ');
    // A last character above 0x2000 shows that the range is the font's Unicode coverage and not
    // that of an 8-bit character set.
    EXPECT_GT(tm.tmLastChar, 0x2000u);
}

TEST(FontStyles, ItalicSlantsTheGlyphs) {
    TextCanvas upright(40, 30, -24);
    TextCanvas slanted(40, 30, -24);
    slanted.Use(CreateFontW(-24, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, L"MS Sans Serif"));
    // Starting at x 10 leaves room on the left for parts of the slanted stem that reach past the
    // origin.
    upright.Out(10, 0, L"l");
    slanted.Out(10, 0, L"l");
    // An upright stem has its top and bottom rows in the same columns; a slanted one leans right.
    auto columns = [](const TextCanvas& c, int y) {
        RECT row = PaintedBox(c);
        int first = -1;
        for (int x = 0; x < c.width && first < 0; ++x)
            if (c.At(x, y) != RGB(255, 255, 255))
                first = x;
        return first - row.left;
    };
    RECT u = PaintedBox(upright), s = PaintedBox(slanted);
    // Compares the second row from the top with the second from the bottom; the box's bottom is
    // one past the last row, hence the 2.
    EXPECT_EQ(columns(upright, u.top + 1), columns(upright, u.bottom - 2));
    // For a lean to the right, the top of the stem must start more than two columns further right
    // than its foot.
    EXPECT_GT(columns(slanted, s.top + 1), columns(slanted, s.bottom - 2) + 2);
}

TEST(FontStyles, WidthScalesTheFontHorizontally) {
    TextCanvas natural(4, 4, 12);
    TextCanvas narrow(4, 4, 12);
    // The second argument, 4, asks for an average character width. It squeezes the glyphs
    // horizontally, and the cell height stays 12.
    narrow.Use(CreateFontW(12, 4, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_STRING_PRECIS,
                           CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, 0, L"Ms Sans Serif"));
    EXPECT_NEAR(narrow.Metrics().tmAveCharWidth, 4, 1);
    EXPECT_EQ(narrow.Metrics().tmHeight, 12);
    EXPECT_LT(narrow.Extent(L"Hello world").cx, natural.Extent(L"Hello world").cx * 3 / 4);
}

TEST(FontObjects, GetObjectReturnsTheRequestUnchanged) {
    // Zeroed first, so the unused places after the face name have known values for the memcmp
    // below.
    LOGFONTW lf{};
    lf.lfHeight = -13;
    lf.lfWidth = 3;
    lf.lfEscapement = 900;
    lf.lfOrientation = 900;
    lf.lfWeight = 650;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfClipPrecision = CLIP_TT_ALWAYS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = 0x36;
    wcscpy(lf.lfFaceName, L"Ms Sans Serif");
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectType(font), DWORD(OBJ_FONT));
    // Without a buffer the call returns the size that is needed.
    EXPECT_EQ(GetObjectW(font, 0, nullptr), int(sizeof(LOGFONTW)));
    LOGFONTW back{};
    EXPECT_EQ(GetObjectW(font, sizeof back, &back), int(sizeof(LOGFONTW)));
    // The request comes back as it was made: the name is still "Ms Sans Serif", although such a
    // font is realized with another face, and the odd width and weight are kept.
    EXPECT_EQ(std::memcmp(&lf, &back, sizeof lf), 0);
    DeleteObject(font);
}

TEST(FontObjects, CreateFontFillsTheLogFontAndCutsLongFaceNames) {
    // The name has 42 characters, and LF_FACESIZE leaves room for 31 and the null, so the stored
    // name breaks off after "Tha".
    const wchar_t* longName = L"An Extremely Long Face Name That Overflows";
    HFONT font = CreateFontW(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_STRING_PRECIS,
                             CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, 0, longName);
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, 12);
    EXPECT_EQ(lf.lfWidth, 6);
    EXPECT_EQ(lf.lfWeight, 500);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfOutPrecision, OUT_STRING_PRECIS);
    EXPECT_EQ(lf.lfClipPrecision, CLIP_CHARACTER_PRECIS);
    EXPECT_EQ(std::wstring(lf.lfFaceName), std::wstring(longName, LF_FACESIZE - 1));
    DeleteObject(font);
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

TEST(FontObjects, FontsAreCountedAndFreedOnceDeselected) {
    // Taken before anything is created, so the test can show that it leaves nothing behind.
    size_t before = gdi::LiveObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    // Only the font raises the count; the device context was created after the baseline too, but
    // is not included.
    EXPECT_EQ(gdi::LiveObjectCount(), before + 1);
    HGDIOBJ previous = SelectObject(dc, font);
    EXPECT_EQ(previous, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    // The refused call does not put off the deletion until later: the font has to be deselected
    // and then deleted again, as below.
    EXPECT_FALSE(DeleteObject(font)) << "a selected font stays alive";
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteObject(font));
    // The count is back at the baseline while the device context still exists.
    EXPECT_EQ(gdi::LiveObjectCount(), before);
    EXPECT_FALSE(DeleteObject(font)) << "a stale handle is refused";
    DeleteDC(dc);
}

TEST(FontObjects, StockFontsHaveTheirClassicSizes) {
    struct Case {
        int stock;
        int height;
    };
    // These heights are whole cells, compared with tmHeight.
    for (Case k : {Case{SYSTEM_FONT, 16}, Case{DEVICE_DEFAULT_FONT, 16}, Case{ANSI_VAR_FONT, 13},
                   Case{ANSI_FIXED_FONT, 13}, Case{OEM_FIXED_FONT, 12}, Case{SYSTEM_FIXED_FONT, 15}}) {
        Canvas c(4, 4);
        SelectObject(c.dc, GetStockObject(k.stock));
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(c.dc, &tm));
        EXPECT_EQ(tm.tmHeight, k.height) << "stock font " << k.stock;
        SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    }
    Canvas c(4, 4);
    SelectObject(c.dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(c.dc, &tm);
    // This font is checked by its em height, as for a request of -11, so its cell may be taller.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    // Deleting a stock object reports success but has no effect; the next line shows that the
    // handle still names a font.
    EXPECT_TRUE(DeleteObject(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), DWORD(OBJ_FONT));
}

TEST(FontObjects, MeasuringFailsWithoutADc) {
    TEXTMETRICW tm;
    SIZE size;
    EXPECT_FALSE(GetTextMetricsW(nullptr, &tm));
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"a", 1, &size));
    TextCanvas c(4, 4, -11);
    EXPECT_FALSE(GetTextMetricsW(c.dc, nullptr));
    // A count of -1 is refused here, unlike in DrawTextW, where it means null-terminated text.
    EXPECT_FALSE(GetTextExtentPoint32W(c.dc, L"a", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(c.dc, nullptr, 3, &size));
    // With a count of 0 the text pointer is not needed. The call succeeds with width 0 and still
    // reports the line height.
    EXPECT_TRUE(GetTextExtentPoint32W(c.dc, nullptr, 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, c.Metrics().tmHeight);
}

// The three vectors grow together, so index i describes the same face in each of them. A stopAfter
// of 0 means that the enumeration runs to its end.
struct Enumerated {
    std::vector<ENUMLOGFONTW> fonts;
    std::vector<NEWTEXTMETRICW> metrics;
    std::vector<DWORD> types;
    size_t stopAfter = 0;
};

// The casts rely on the enumeration passing the larger structures behind these base pointers, and
// the copies outlive the call. Returning 0 ends the enumeration: with stopAfter 1 the first face
// is stored and the result is already 0.
int CALLBACK Collect(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM data) {
    auto* e = reinterpret_cast<Enumerated*>(data);
    e->fonts.push_back(*reinterpret_cast<const ENUMLOGFONTW*>(lf));
    e->metrics.push_back(*reinterpret_cast<const NEWTEXTMETRICW*>(tm));
    e->types.push_back(type);
    return e->stopAfter && e->fonts.size() >= e->stopAfter ? 0 : 1;
}

// Compares names exactly, with upper and lower case, so the family has to be spelled as the system
// reports it.
bool HasFamily(const Enumerated& e, const wchar_t* family) {
    for (const ENUMLOGFONTW& f : e.fonts)
        if (std::wstring(f.elfLogFont.lfFaceName) == family)
            return true;
    return false;
}

TEST(FontEnumeration, EveryFamilyOnceWithoutAFaceName) {
    // An information context is enough, as these tests only ask about fonts and paint nothing.
    HDC ic = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
    Enumerated e;
    // The result is the callback's last return value, so 1 means that the enumeration was not
    // stopped early.
    EXPECT_EQ(EnumFontFamiliesW(ic, nullptr, Collect, LPARAM(&e)), 1);
    EXPECT_TRUE(HasFamily(e, L"DejaVu Sans"));
    EXPECT_TRUE(HasFamily(e, L"DejaVu Serif"));
    EXPECT_TRUE(HasFamily(e, L"DejaVu Sans Mono"));
    // Compares each pair once; a family that was reported once per style would show up as a
    // repeated name.
    for (size_t i = 0; i < e.fonts.size(); ++i)
        for (size_t j = i + 1; j < e.fonts.size(); ++j)
            EXPECT_NE(std::wstring(e.fonts[i].elfLogFont.lfFaceName), e.fonts[j].elfLogFont.lfFaceName);
    DeleteDC(ic);
}

TEST(FontEnumeration, AFamilyReportsItsFacesRegularFirst) {
    HDC ic = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
    Enumerated e;
    // The request is in lower case, but the reported names below have the family's own spelling.
    EnumFontFamiliesW(ic, L"dejavu sans", Collect, LPARAM(&e));
    // The core font package has the regular and bold faces; a fuller one adds the obliques.
    ASSERT_GE(e.fonts.size(), 2u);
    ASSERT_LE(e.fonts.size(), 4u) << "condensed and light faces are families of their own";
    const LOGFONTW& first = e.fonts[0].elfLogFont;
    EXPECT_STREQ(first.lfFaceName, L"DejaVu Sans");
    EXPECT_EQ(first.lfWeight, FW_NORMAL);
    EXPECT_EQ(first.lfItalic, 0);
    EXPECT_GT(first.lfHeight, 0);
    EXPECT_EQ(e.types[0], DWORD(TRUETYPE_FONTTYPE));
    // The reported lfHeight is a cell height, hence positive and equal to tmHeight.
    EXPECT_EQ(e.metrics[0].tmHeight, first.lfHeight);
    std::set<std::pair<LONG, bool>> styles;
    for (const ENUMLOGFONTW& f : e.fonts) {
        EXPECT_STREQ(f.elfLogFont.lfFaceName, L"DejaVu Sans");
        styles.insert({f.elfLogFont.lfWeight, f.elfLogFont.lfItalic != 0});
    }
    // The set drops equal pairs of weight and slant, so a smaller size than the list's would mean
    // that a face came twice.
    EXPECT_EQ(styles.size(), e.fonts.size()) << "each face once";
    EXPECT_TRUE(styles.count({FW_BOLD, false}));
    DeleteDC(ic);
}

TEST(FontEnumeration, TheCallbackStopsItAndUnknownFacesReportNothing) {
    HDC ic = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
    Enumerated e;
    e.stopAfter = 1;
    // The 0 is what Collect returned for the first face, passed on as the result.
    EXPECT_EQ(EnumFontFamiliesW(ic, L"DejaVu Sans", Collect, LPARAM(&e)), 0);
    EXPECT_EQ(e.fonts.size(), 1u);
    Enumerated none;
    // CreateFontW accepts this name and finds a substitute, but enumeration looks only at
    // installed families.
    EnumFontFamiliesW(ic, L"MS Sans Serif", Collect, LPARAM(&none));
    EXPECT_TRUE(none.fonts.empty()) << "a mapped name is not a family of the system";
    EXPECT_EQ(EnumFontFamiliesW(nullptr, nullptr, Collect, LPARAM(&none)), 0);
    DeleteDC(ic);
}

TEST(FontEnumeration, ExtendedFormFiltersByFaceAndCharacterSet) {
    HDC ic = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
    LOGFONTW lf{};
    // DEFAULT_CHARSET puts no limit on the character set, so here the face name alone selects.
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, L"DejaVu Serif");
    Enumerated e;
    EnumFontFamiliesExW(ic, &lf, Collect, LPARAM(&e), 0);
    ASSERT_FALSE(e.fonts.empty());
    // Read only elfLogFont through this pointer: Collect copied an ENUMLOGFONTW, and the fields
    // that the longer structure adds are not in the element.
    auto* ex = reinterpret_cast<const ENUMLOGFONTEXW*>(&e.fonts[0]);
    EXPECT_STREQ(ex->elfLogFont.lfFaceName, L"DejaVu Serif");
    // The face name is unchanged, so the empty result comes from the character set alone: a face
    // has to match both.
    lf.lfCharSet = SHIFTJIS_CHARSET;
    Enumerated none;
    EnumFontFamiliesExW(ic, &lf, Collect, LPARAM(&none), 0);
    EXPECT_TRUE(none.fonts.empty());
    DeleteDC(ic);
}

} // namespace
