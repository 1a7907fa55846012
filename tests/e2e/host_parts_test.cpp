// The host's pieces that need no window: page geometry and the command line.
#include "app/base/host_options.h"
#include "app/page/page_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The checks state relations between window, sheet and shadow instead of fixed coordinates, so the
// same ones serve every size in the table.
TEST(PageLayout, TheSheetIsTheLargestCentredA4ThatFitsInsideTheMargins) {
    struct Case {
        // 1200x400 is limited by its height and 300x1000 by its width, so each axis gets to decide
        // the scale. 37x38 is only just larger than the 35 pixels at which the next test expects
        // no sheet.
        int width, height;
    } cases[] = {{640, 560}, {1200, 400}, {300, 1000}, {37, 38}, {1000, 1415}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        host::PageLayout l = host::LayoutPage(c.width, c.height);
        // One pixel of width moves wide * 297 by 297, which is the tolerance used below. A sheet
        // of 200x283 gives 59400 - 59430 = -30 and passes; 202x283 gives 564 and fails.
        int wide = l.page.right - l.page.left, high = l.page.bottom - l.page.top;
        // An empty sheet would satisfy the ratio check, 0 against 0, so it has to be ruled out
        // first.
        ASSERT_GT(wide, 0);
        // Upright A4 within a pixel of 210:297 ...
        EXPECT_LE(std::abs(wide * 297 - high * 210), 297);
        // ... inside the margins with its shadow ...
        EXPECT_GE(l.page.left, host::kWorkspaceMargin);
        EXPECT_GE(l.page.top, host::kWorkspaceMargin);
        // The shadow reaches further right and down than the sheet, so on these two sides it is
        // the shadow that must stay clear of the margin.
        EXPECT_LE(l.shadow.right, c.width - host::kWorkspaceMargin);
        EXPECT_LE(l.shadow.bottom, c.height - host::kWorkspaceMargin);
        // ... touching them on at least one axis (a pixel of rounding spare) and centred on both.
        int spareX = c.width - 2 * host::kWorkspaceMargin - host::kShadowOffset - wide;
        int spareY = c.height - 2 * host::kWorkspaceMargin - host::kShadowOffset - high;
        // If both axes had more than a pixel to spare, a larger sheet would still fit.
        EXPECT_TRUE(spareX <= 1 || spareY <= 1) << spareX << " " << spareY;
        // Doubling the gap avoids a division. An odd spare cannot be split evenly: with 5 to spare
        // and a gap of 2, the difference is 1, which is allowed.
        EXPECT_LE(std::abs((l.page.left - host::kWorkspaceMargin) * 2 - spareX), 1);
        EXPECT_LE(std::abs((l.page.top - host::kWorkspaceMargin) * 2 - spareY), 1);
        EXPECT_EQ(l.shadow.left - l.page.left, host::kShadowOffset);
        EXPECT_EQ(l.shadow.bottom - l.page.bottom, host::kShadowOffset);
    }
}

TEST(PageLayout, NoSheetWhenTheMarginsLeaveNoRoom) {
    // One axis without room is enough to lose the sheet, and a negative size must be taken as well
    // as zero.
    for (auto [w, h] : {std::pair{0, 0}, {35, 400}, {400, 35}, {-5, 100}}) {
        host::PageLayout l = host::LayoutPage(w, h);
        // Only the horizontal extent is tested, so 400x35 must also give rectangles with no width,
        // although its width alone would have had room.
        EXPECT_TRUE(l.page.right <= l.page.left && l.shadow.right <= l.shadow.left) << w << "x" << h;
    }
}

TEST(HostOptions, CommandLines) {
    struct Case {
        // The arguments come without the program's name; an empty list is a plain start.
        std::vector<std::string> args;
        bool ok;
        // An empty string differs from nullptr: "--tour=" counts as a tour whose folder is "".
        const char* tour; // expected folder, or nullptr for none
        host::PresenterKind presenter;
        // Compared only in rows where ok is false; the columns after it are read only where ok is
        // true.
        const char* errorPart;
        std::vector<std::string> files = {};
        bool help = false, version = false;
    } cases[] = {
        {{}, true, nullptr, host::PresenterKind::Automatic, ""},
        {{"--tour", "out"}, true, "out", host::PresenterKind::Automatic, ""},
        {{"--tour", "out", "--presenter", "headless"}, true, "out", host::PresenterKind::Headless, ""},
        {{"--presenter", "sdl"}, true, nullptr, host::PresenterKind::Sdl, ""},
        {{"--tour"}, false, nullptr, host::PresenterKind::Automatic, "--tour needs a value"},
        {{"--presenter", "gl"}, false, nullptr, host::PresenterKind::Automatic, "unknown presenter"},
        {{"--bogus"}, false, nullptr, host::PresenterKind::Automatic, "unknown argument \"--bogus\""},
        {{"--presenter", "headless"}, false, nullptr, host::PresenterKind::Automatic, "use it with --tour"},
        {{"--tour=out", "--presenter=headless"}, true, "out", host::PresenterKind::Headless, ""},
        {{"--tour="}, true, "", host::PresenterKind::Automatic, ""},
        {{"--help=yes"}, false, nullptr, host::PresenterKind::Automatic, "unknown argument \"--help=yes\""},
        {{"-x"}, false, nullptr, host::PresenterKind::Automatic, "unknown argument \"-x\""},
        // Files in order, "-" and anything after "--" among them.
        {{"a.dodpage", "--presenter", "sdl", "b.png", "-", "--", "--help", "-x"},
         true,
         nullptr,
         host::PresenterKind::Sdl,
         "",
         {"a.dodpage", "b.png", "-", "--help", "-x"}},
        {{"--tour", "out", "a.png"},
         false,
         nullptr,
         host::PresenterKind::Automatic,
         "the tour opens no files"},
        // --help and --version answer whatever else the line holds.
        {{"--help", "--presenter", "headless"}, true, nullptr, host::PresenterKind::Headless, "", {}, true},
        {{"x.png", "--version"}, true, nullptr, host::PresenterKind::Automatic, "", {"x.png"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::string error;
        std::optional<host::HostOptions> o = host::ParseHostOptions(c.args, &error);
        // This must stop the test on a mismatch, because the lines below read through the
        // optional.
        ASSERT_EQ(o.has_value(), c.ok) << error;
        if (!o) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(o->tourFolder.has_value(), c.tour != nullptr);
        if (c.tour) {
            EXPECT_EQ(*o->tourFolder, c.tour);
        }
        // Automatic means the line named no presenter; the choice is then left to ChoosePresenter.
        EXPECT_EQ(o->presenter, c.presenter);
        EXPECT_EQ(o->files, c.files);
        EXPECT_EQ(o->help, c.help);
        EXPECT_EQ(o->version, c.version);
    }
}

TEST(HostOptions, AReportFolderGoesWithAnyRun) {
    std::string error;
    std::optional<host::HostOptions> o =
        host::ParseHostOptions({"--report", "shown", "--presenter", "sdl"}, &error);
    ASSERT_TRUE(o.has_value()) << error;
    // value_or turns a folder that was not recorded into a failed comparison.
    EXPECT_EQ(o->reportFolder.value_or(""), "shown");
    EXPECT_FALSE(host::ParseHostOptions({"--report"}, &error).has_value());
    EXPECT_EQ(error, "--report needs a value");
}

TEST(HostOptions, ATourWithoutADisplayRunsHeadlessAndEverythingElseInRealWindows) {
    // tour names only a folder, interactive names nothing, and forced names both a folder and a
    // presenter.
    host::HostOptions tour, interactive, forced;
    tour.tourFolder = forced.tourFolder = "out";
    forced.presenter = host::PresenterKind::Sdl;
    EXPECT_EQ(host::ChoosePresenter(tour, false), host::PresenterKind::Headless);
    EXPECT_EQ(host::ChoosePresenter(tour, true), host::PresenterKind::Sdl);
    EXPECT_EQ(host::ChoosePresenter(interactive, false), host::PresenterKind::Sdl);
    // Same folder and no display as in the first check, which gave Headless: a presenter that was
    // named wins over the automatic choice.
    EXPECT_EQ(host::ChoosePresenter(forced, false), host::PresenterKind::Sdl);
}

} // namespace
