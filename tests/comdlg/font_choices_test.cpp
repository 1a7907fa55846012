// What the font dialog offers: the families, their styles, and the size conversions.
#include "platform/comdlg/font/font_choices.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

using namespace comdlg::font;

// Exercises the font dialog's helpers against the fonts installed on the machine, so DejaVu Sans
// must be present with its four usual styles. The family, style and matching queries look at real
// fonts, while the conversions between points and heights and the parser of typed sizes run
// through tables of cases. The tests share no state and need no order.
TEST(FontChoices, FamiliesAreSortedWithoutRegardToCaseAndEachOnce) {
    std::vector<std::wstring> families = Families();
    ASSERT_FALSE(families.empty());
    // Strict less-than between neighbours covers both the order and the absence of duplicates,
    // even ones that differ only in case.
    for (size_t i = 1; i < families.size(); ++i)
        EXPECT_LT(wcscasecmp(families[i - 1].c_str(), families[i].c_str()), 0)
            << "expected " << std::string(families[i - 1].begin(), families[i - 1].end()) << " before "
            << std::string(families[i].begin(), families[i].end());
}

TEST(FontChoices, StylesComeInTheClassicOrderWithTheFacesOwnWeights) {
    std::vector<FaceStyle> styles = StylesOf(L"DejaVu Sans");
    ASSERT_EQ(styles.size(), 4u);
    const wchar_t* labels[] = {L"Regular", L"Italic", L"Bold", L"Bold Italic"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(styles[i].label, labels[i]);
        // Odd entries are italic and the upper two bold, so entry 3 is both.
        EXPECT_EQ(styles[i].italic, i % 2 == 1);
        EXPECT_EQ(styles[i].weight >= FW_SEMIBOLD, i >= 2);
    }
}

TEST(FontChoices, PointsAndHeightsAtNinetySixDpi) {
    struct Case {
        LONG height;
        int points;
    };
    // Points are the height's magnitude times 72 / 96, rounded to nearest: -13 gives 9.75, so 10,
    // and -11 gives 8.25, so 8. Zero yields 9, and huge heights stop at 1638. LONG(0x80000000) has
    // no positive counterpart in a LONG.
    const Case fromHeight[] = {{-16, 12},         {-13, 10}, {-11, 8},        {-96, 72},
                               {16, 12},          {0, 9},    {-100000, 1638}, {LONG(0x80000000), 1638},
                               {0x7FFFFFFF, 1638}};
    for (const Case& c : fromHeight)
        EXPECT_EQ(PointsFromHeight(c.height), c.points) << "height " << c.height;
    // 17 points make 22.67 pixels, rounded to 23.
    const Case toHeight[] = {{-16, 12}, {-13, 10}, {-11, 8}, {-23, 17}, {-96, 72}, {-1, 1}};
    for (const Case& c : toHeight)
        EXPECT_EQ(HeightFromPoints(c.points), c.height) << c.points << " points";
}

TEST(FontChoices, TypedSizesAreWholePointsInRange) {
    struct Case {
        const wchar_t* text;
        int points;
    };
    // -1 stands for refused text.
    const Case cases[] = {{L"12", 12}, {L" 14 ", 14}, {L"1", 1},           {L"1638", 1638},
                          {L"0", -1},  {L"1639", -1}, {L"12.5", -1},       {L"abc", -1},
                          {L"", -1},   {L"-3", -1},   {L"99999999999", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ParsePoints(c.text), c.points) << std::string(c.text, c.text + wcslen(c.text));
}

TEST(FontChoices, AFaceTheSystemLacksMatchesAnInstalledFamily) {
    LOGFONTW lf{};
    lf.lfHeight = -12;
    wcscpy(lf.lfFaceName, L"MS Sans Serif");
    std::wstring family = MatchedFamily(lf);
    bool listed = false;
    for (const std::wstring& f : Families())
        listed = listed || wcscasecmp(f.c_str(), family.c_str()) == 0;
    EXPECT_TRUE(listed);
}

} // namespace
