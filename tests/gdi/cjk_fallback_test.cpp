// Text in Chinese, Japanese and Korean in a Latin font: each character the font's own face lacks is
// drawn, character by character, by the first face of fontconfig's fallback list that has it: here
// the CJK face tools/deps installs, which this program's private font configuration adds to DejaVu.
#include "tests/gdi/text_fixture.h"

#include <algorithm>

namespace {

constexpr wchar_t kCjkFace[] = L"WenQuanYi Micro Hei";
constexpr char32_t kNoFaceHasIt = 0x10FFFD; // a private-use code point: the face's default glyph

// A canvas that draws on a baseline, so that glyphs of fonts with different ascents line up.
struct BaselineCanvas : TextCanvas {
    BaselineCanvas(const wchar_t* face, int weight = FW_NORMAL, bool italic = false)
        : TextCanvas(64, 40, -20, face, weight) {
        if (italic)
            Use(CreateFontW(-20, 0, 0, 0, weight, TRUE, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face));
        SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    }
    std::vector<std::string> Draw(const std::wstring& text) {
        Clear(RGB(255, 255, 255));
        Out(4, 30, text);
        return Mask();
    }
    int Ink() const {
        int dark = 0;
        for (uint32_t p : Pixels())
            dark += 255 - int(p & 0xFF);
        return dark;
    }
};

class CjkFallback : public ::testing::Test {
protected:
    void SetUp() override {
        BaselineCanvas cjk(kCjkFace);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(cjk.dc, LF_FACESIZE, face);
        // The face names itself by its last family name, which is not the Latin one.
        ASSERT_EQ(std::wstring(face).find(L"DejaVu"), std::wstring::npos)
            << "the CJK face is missing: run tools/deps";
    }
};

// One character of each script, in a sans-serif, a serif and a fixed-pitch font.
TEST_F(CjkFallback, EachCharacterIsDrawnByTheFaceThatHasIt) {
    const std::wstring noFace(1, wchar_t(kNoFaceHasIt));
    for (const wchar_t* face : {L"MS Sans Serif", L"Times New Roman", L"Courier New"}) {
        for (const wchar_t* text : {L"漢", L"あ", L"カ", L"한", L"、"}) {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(text[0]) << " in " << face);
            BaselineCanvas latin(face), cjk(kCjkFace);
            std::vector<std::string> drawn = latin.Draw(text);
            EXPECT_TRUE(MasksEqual(cjk.Draw(text), drawn));
            EXPECT_NE(drawn, latin.Draw(noFace)) << "not the default glyph (a box)";
            EXPECT_EQ(latin.Extent(text).cx, cjk.Extent(text).cx) << "it advances as it is drawn";
        }
    }
}

// A mixed line keeps its Latin letters in the font's own face: the fallback is per character.
TEST_F(CjkFallback, AMixedLineFallsBackOnlyWhereTheFaceLacksTheCharacter) {
    BaselineCanvas mixed(L"MS Sans Serif"), latin(L"MS Sans Serif"), cjk(kCjkFace);
    EXPECT_EQ(mixed.Extent(L"Ok承認").cx, latin.Extent(L"Ok").cx + cjk.Extent(L"承認").cx);
    std::vector<std::string> whole = mixed.Draw(L"Ok承認");
    std::vector<std::string> left = latin.Draw(L"Ok");
    int split = 4 + latin.Extent(L"Ok").cx;
    for (size_t y = 0; y < whole.size(); ++y)
        EXPECT_EQ(whole[y].substr(0, size_t(split)), left[y].substr(0, size_t(split))) << "row " << y;
}

// The fallback face has no bold or italic style of its own: it is made up, as the font asks.
TEST_F(CjkFallback, BoldAndItalicFontsDrawTheirFallbackInTheirStyle) {
    BaselineCanvas regular(L"MS Sans Serif"), bold(L"MS Sans Serif", FW_BOLD),
        italic(L"MS Sans Serif", FW_NORMAL, true);
    std::vector<std::string> upright = regular.Draw(L"漢");
    bold.Draw(L"漢");
    EXPECT_GT(bold.Ink(), regular.Ink() * 9 / 8) << "emboldened";
    EXPECT_NE(italic.Draw(L"漢"), upright) << "slanted";
}

} // namespace
