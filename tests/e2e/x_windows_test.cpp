// The host's windows under a real X server, driven by xdotool as a user would: combo lists that stay
// open, menus by mouse and keyboard, moves and resizes from outside, the frame's boxes and border,
// the keyboard focus after a dialog and after a message box, mnemonics, the window menu, and an Alt
// drag. Each case runs without a window manager and under one (openbox), where they differ in what
// the server does.
#include "tests/e2e/x_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <thread>

namespace {

// Where things are in the host's main window (40,40 640x600) and in the sample dialog, from their
// top-left corners.
constexpr XGeometry kMainNormal{40, 40, 640, 600};
constexpr POINT kFirstTitle{20, 32};
constexpr POINT kCaptionPoint{260, 12};
constexpr POINT kCaptionColourPoint{6, 6};
// The boxes are measured from the right edge, so they are still found when the width changes: in a
// window at 40 and 640 wide, the maximize box is clicked at x = 40 + 640 - 32 = 648.
constexpr int kMaxBoxFromRight = 32, kMinBoxFromRight = 49, kBoxY = 12;
constexpr POINT kComboArrow{464, 133};
constexpr POINT kDroppedSelection{461, 164}; // the dropped list's chosen row, over the list box's first row
constexpr POINT kEnabledCheck{177, 85};
constexpr RECT kNameText{93, 50, 264, 66};
constexpr POINT kSwatch{391, 94};
// One row of pixels through the swatch's focus frame, from 306 up to but not including 476: 170
// pixels at most can count as dots.
constexpr int kSwatchFocusRow = 84, kSwatchFocusFrom = 306, kSwatchFocusTo = 476;

constexpr long kNavy = 0x000080, kWhite = 0xffffff, kFace = 0xc0c0c0, kBlack = 0x000000, kGrey = 0x808080;

class XWindows : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "dodx-XXXXXX";
        // mkdtemp writes the final name over the XXXXXX in place, which is why the pattern is a
        // modifiable string and is copied only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
        x = std::make_unique<XSession>(GetParam(), m_scratch);
        // A fatal failure here keeps the test body from running against a host that never came up.
        ASSERT_EQ(x->Problem(), "");
    }
    void TearDown() override {
        // Asked before the session is dropped, while the host should still be running. The scratch
        // directory goes after the session that uses it, and stays for inspection when the test
        // failed.
        EXPECT_EQ(x->HostEnded(), "") << "the host ran to the end of the test";
        x.reset();
        std::error_code ignored;
        if (!HasFailure())
            std::filesystem::remove_all(m_scratch, ignored);
    }

    // A failed query is recorded but doesn't stop the test; the caller then goes on with a
    // geometry of zeros.
    XGeometry Of(const std::string& window) {
        XGeometry g;
        EXPECT_TRUE(x->Geometry(window, &g)) << "no geometry for " << window;
        return g;
    }
    XGeometry Main() { return Of(x->MainWindow()); }

    // Polls for the exact geometry, since a click or an xdotool request can return before the
    // server and the host have acted on it. Intermediate sizes are passed over.
    bool MainIs(const XGeometry& wanted) {
        return XSession::WaitFor([&] {
            XGeometry g;
            return x->Geometry(x->MainWindow(), &g) && g == wanted;
        });
    }

    // A failed read gives -1, which equals none of the colours, so it only leads to another try.
    bool PixelBecomes(int px, int py, long colour) {
        return XSession::WaitFor([&] { return x->PixelAt(px, py) == colour; });
    }

    // An open menu or dialog is a window of its own beside the main one: 1 means that nothing is
    // open, 2 that one menu or dialog is.
    bool VisibleCountBecomes(size_t count) {
        return XSession::WaitFor([&] { return x->Visible().size() == count; });
    }

    void ClickIn(const XGeometry& g, POINT at, int repeat = 1) { x->Click(g.x + at.x, g.y + at.y, repeat); }

    // Opens the sample dialog, the first item of the Samples menu (S&amples), and returns its geometry.
    XGeometry OpenSampleDialog() {
        x->Key("alt+a");
        // Return has to wait for the menu: sent too early it would reach the main window and
        // choose nothing.
        EXPECT_TRUE(VisibleCountBecomes(2)) << "the Samples menu opens";
        x->Key("Return");
        std::string dialog = x->WaitForWindow("Sample Controls");
        EXPECT_NE(dialog, "");
        // Kept for the test that compares the focused window with the dialog.
        m_dialog = dialog;
        return dialog.empty() ? XGeometry{} : Of(dialog);
    }

    // Opens Stamps Properties from the Stamps menu and waits until it has the keyboard; *stamps is its
    // window.
    void OpenStampsDialog(std::string* stamps) {
        x->Key("alt+t");
        ASSERT_TRUE(VisibleCountBecomes(2));
        x->Key("m");
        *stamps = x->WaitForWindow("Stamps Properties");
        ASSERT_NE(*stamps, "");
        ASSERT_TRUE(XSession::WaitFor([&] { return x->Focused() == *stamps; }));
    }

    // Highlight pixels inside a rectangle of the dialog: a selected text shows many.
    int NavyPixels(const XGeometry& d, const RECT& r) {
        gdi::Surface s;
        if (!x->Screenshot(&s))
            return -1;
        int n = 0;
        // Right and bottom are exclusive. For kNameText that makes 171 x 16 = 2736 pixels, of
        // which the tests ask for just over 100 to call the text selected.
        for (int py = d.y + r.top; py < d.y + r.bottom; ++py)
            for (int px = d.x + r.left; px < d.x + r.right; ++px)
                n += (s.At(px, py) & 0xffffff) == uint32_t(kNavy);
        return n;
    }

    std::string m_scratch;
    std::string m_dialog;
    std::unique_ptr<XSession> x;
};

std::string Manager(const testing::TestParamInfo<bool>& info) {
    return info.param ? "UnderAWindowManager" : "WithoutAWindowManager";
}

// Every case runs twice, for false and for true, and the function above turns the value into the
// readable end of the test's name.
INSTANTIATE_TEST_SUITE_P(X, XWindows, testing::Bool(), Manager);

TEST_P(XWindows, AComboListStaysOpenByClickF4AndAltDown) {
    XGeometry d = OpenSampleDialog();
    // One pixel serves for both states: the list box shows white there, and the dropped list
    // covers it with the navy of its chosen row.
    int lx = d.x + kDroppedSelection.x, ly = d.y + kDroppedSelection.y;
    ASSERT_EQ(x->PixelAt(lx, ly), kWhite) << "the list box's first row, before the combo list drops";
    // The click comes first because it gives the combo box the focus, which F4 and Alt+Down need.
    // Each step also closes the list in a different way.
    struct Step {
        const char* what;
        std::function<void()> open, close;
    } steps[] = {
        {"click on the arrow", [&] { ClickIn(d, kComboArrow); }, [&] { x->Key("Escape"); }},
        {"F4", [&] { x->Key("F4"); }, [&] { x->Key("F4"); }},
        {"Alt+Down", [&] { x->Key("alt+Down"); }, [&] { x->Key("Return"); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.open();
        EXPECT_TRUE(PixelBecomes(lx, ly, kNavy)) << "the list drops with its chosen row";
        // PixelBecomes is content with the first navy it sees; only a second look after a pause
        // notices a list that drops and closes again at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(x->PixelAt(lx, ly), kNavy) << "and stays open";
        s.close();
        EXPECT_TRUE(PixelBecomes(lx, ly, kWhite)) << "until it is closed";
    }
}

TEST_P(XWindows, AClickOutsideTheHostClosesAnOpenMenuWhoseCaptionStaysActive) {
    XGeometry main = Main();
    ClickIn(main, kFirstTitle);
    ASSERT_TRUE(VisibleCountBecomes(2));
    EXPECT_EQ(x->PixelAt(main.x + kCaptionColourPoint.x, main.y + kCaptionColourPoint.y), kNavy)
        << "a menu takes no activation from its window";
    // Well outside the main window, which ends at (680, 640), but still on the 1280 x 1024 screen.
    x->Click(1200, 1000);
    EXPECT_TRUE(VisibleCountBecomes(1)) << "the menu closes";
    EXPECT_EQ(x->PixelAt(main.x + kCaptionColourPoint.x, main.y + kCaptionColourPoint.y), kNavy);
}

TEST_P(XWindows, MovesAndResizesFromOutsideAreFollowed) {
    XGeometry moved{300, 200, 800, 560};
    // Move and resize are two separate requests, so the window passes through a state with only
    // one of them done; MainIs waits for both.
    x->Xdotool({"windowmove", x->MainWindow(), "300", "200"});
    x->Xdotool({"windowsize", x->MainWindow(), "800", "560"});
    ASSERT_TRUE(MainIs(moved)) << "now " << Main().x << "," << Main().y;
    // The point lies 780 pixels into a window that was 640 wide, so it can turn grey only after
    // the host has painted the added part.
    EXPECT_TRUE(PixelBecomes(moved.x + 780, moved.y + 540, kGrey)) << "the new area is painted";
    ClickIn(moved, kFirstTitle);
    ASSERT_TRUE(VisibleCountBecomes(2)) << "a click at the new place opens the menu";
    // The popup has no known title, so it is found as the visible window that isn't the main one.
    // Its left edge must lie between 301 and 339 and its top within 4 pixels of 242.
    for (const std::string& w : x->Visible()) {
        if (w == x->MainWindow())
            continue;
        XGeometry popup = Of(w);
        EXPECT_GT(popup.x, moved.x) << "the menu opens under its title at the new place";
        EXPECT_LT(popup.x, moved.x + 40);
        EXPECT_NEAR(popup.y, moved.y + 42, 4);
    }
    x->Key("Escape");
}

TEST_P(XWindows, TheFrameMaximizesMinimizesAndRestores) {
    XGeometry main = Main();
    x->Click(main.x + main.width - kMaxBoxFromRight, main.y + kBoxY);
    ASSERT_TRUE(MainIs(XGeometry{0, 0, 1280, 1024})) << "maximized to the screen";
    // The maximized window begins at (0, 0), so the caption point is used as a screen position
    // without an offset.
    x->Click(kCaptionPoint.x, kBoxY, 2);
    ASSERT_TRUE(MainIs(kMainNormal)) << "a double click on the caption restores";
    // The geometry read at the start is valid again, because the window has just been restored to
    // it.
    x->Click(main.x + main.width - kMinBoxFromRight, main.y + kBoxY);
    // A window manager hides an iconified window, so it drops out of the visible ones and has to
    // be activated from outside. Without one the host shrinks the window to its caption at the
    // lower left, where a double click 12 pixels above the screen's bottom restores it.
    if (GetParam()) {
        EXPECT_TRUE(XSession::WaitFor([&] { return x->Visible("DODezOzi Host").empty(); }))
            << "the window manager iconifies it";
        x->Xdotool({"windowactivate", x->MainWindow()});
    } else {
        ASSERT_TRUE(XSession::WaitFor([&] {
            XGeometry g = Main();
            return g.height < 40 && g.y + g.height == 1024 && g.x == 0;
        })) << "its caption waits at the bottom of the screen";
        x->Click(60, 1024 - 12, 2);
    }
    EXPECT_TRUE(MainIs(kMainNormal)) << "restored where it was";
}

TEST_P(XWindows, TheSizingBorderResizes) {
    XGeometry m = Main();
    // The drag starts on the last pixel inside the corner, (679, 639), and ends at (739, 679), so
    // the window grows by exactly 60 and 40.
    x->Drag(m.x + m.width - 1, m.y + m.height - 1, m.x + m.width + 59, m.y + m.height + 39);
    EXPECT_TRUE(MainIs(XGeometry{m.x, m.y, m.width + 60, m.height + 40}));
    // Read again because the second drag starts from the enlarged window: pulling the left edge by
    // 50 turns x 40 and width 700 into x 90 and width 650, and the right edge stays at 740.
    m = Main();
    x->Drag(m.x, m.y + 300, m.x + 50, m.y + 300);
    EXPECT_TRUE(MainIs(XGeometry{m.x + 50, m.y, m.width - 50, m.height})) << "from the left edge";
}

TEST_P(XWindows, MnemonicsInADialogAreNeverTyped) {
    XGeometry d = OpenSampleDialog();
    ASSERT_TRUE(XSession::WaitFor([&] { return NavyPixels(d, kNameText) > 100; }))
        << "the Name text starts selected";
    x->Key("Tab");
    EXPECT_TRUE(XSession::WaitFor([&] { return NavyPixels(d, kNameText) == 0; }))
        << "the focus left the Name";
    x->Key("alt+n");
    // A typed n would replace the selected text and leave no highlight to count.
    EXPECT_TRUE(XSession::WaitFor([&] { return NavyPixels(d, kNameText) > 100; }))
        << "Alt+N selects the whole Name and types nothing into it";
    x->Key("alt+e");
    // The pixel belongs to the check mark, black while the box is checked. It starts checked, so
    // one click turns it white; two clicks for one key press would leave it black.
    EXPECT_TRUE(PixelBecomes(d.x + kEnabledCheck.x, d.y + kEnabledCheck.y, kWhite))
        << "Alt+E clicks the check box once";
    x->Key("alt+e");
    EXPECT_TRUE(PixelBecomes(d.x + kEnabledCheck.x, d.y + kEnabledCheck.y, kBlack));
}

TEST_P(XWindows, F10AndAltAloneEnterMenuModeAndEscapeStepsBack) {
    x->Key("F10");
    x->Key("Down");
    ASSERT_TRUE(VisibleCountBecomes(2)) << "F10 chose the first title, Down opened it";
    x->Key("Escape");
    ASSERT_TRUE(VisibleCountBecomes(1)) << "Escape closes the menu";
    x->Key("Down");
    ASSERT_TRUE(VisibleCountBecomes(2)) << "but the title stays chosen";
    x->Key("Escape");
    x->Key("Escape");
    x->Key("Down"); // no menu mode left to open anything
    x->Key("alt");
    x->Key("Right");
    x->Key("Down");
    ASSERT_TRUE(VisibleCountBecomes(2)) << "Alt alone chose the first title, Right the next";
    x->Key("Escape");
    x->Key("Escape");
    EXPECT_TRUE(VisibleCountBecomes(1));
}

TEST_P(XWindows, TheKeyboardFocusComesBackToTheMainWindowAfterADialog) {
    OpenSampleDialog();
    // Focus is polled because it changes hands after the window appears, and likewise after it has
    // gone.
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Focused() == m_dialog; }));
    x->Key("Escape");
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Visible("Sample Controls").empty(); }));
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Focused() == x->MainWindow(); }));
    x->Key("alt+a");
    EXPECT_TRUE(VisibleCountBecomes(2)) << "keys reach the main window: Alt+A opens Samples";
    x->Key("Escape");
}

TEST_P(XWindows, TheSwatchLosesItsFocusFrameWhenTheFocusLeaves) {
    XGeometry d = OpenSampleDialog();
    // Counts the pixels of the row that differ from the dialog's face colour. A failed screenshot
    // gives -1, which satisfies neither of the two waits below.
    auto framed = [&] {
        gdi::Surface s;
        if (!x->Screenshot(&s))
            return -1;
        int dots = 0;
        for (int px = kSwatchFocusFrom; px < kSwatchFocusTo; ++px)
            dots += (s.At(d.x + px, d.y + kSwatchFocusRow) & 0xffffff) != uint32_t(kFace);
        return dots;
    };
    ClickIn(d, kSwatch);
    EXPECT_TRUE(XSession::WaitFor([&] { return framed() > 20; })) << "focused: a dotted frame";
    // A click into the Name text, at (113, 58) in the dialog, moves the focus elsewhere while the
    // dialog stays open.
    ClickIn(d, POINT{kNameText.left + 20, kNameText.top + 8});
    EXPECT_TRUE(XSession::WaitFor([&] { return framed() == 0; })) << "the frame goes with the focus";
}

// Only a window manager closes a window from outside.
class XWindowsUnderAManager : public XWindows {};
INSTANTIATE_TEST_SUITE_P(X, XWindowsUnderAManager, testing::Values(true), Manager);

// The number of stamps the host's stamp file announces (its header's count), or -1.
int StampCount(const std::string& home) {
    std::ifstream in(home + "/data/DODezOzi/stamp.___", std::ios::binary);
    std::string header(74, '\0');
    if (!in.read(header.data(), std::streamsize(header.size())))
        return -1;
    return static_cast<unsigned char>(header[72]) | static_cast<unsigned char>(header[73]) << 8;
}

// The main window, disabled while the stamps dialog is up, takes no close request: the host keeps
// running, the dialog stays in front, and a delete made in it stays unconfirmed until Cancel drops it.
TEST_P(XWindowsUnderAManager, ClosingTheMainWindowWhileTheStampsDialogIsUpChangesNothing) {
    const std::string home = m_scratch + "/home";
    const int stamps = StampCount(home);
    ASSERT_GT(stamps, 0) << "the host made the installed stamp set the user's library";
    x->Key("alt+t");
    ASSERT_TRUE(VisibleCountBecomes(2)) << "the Stamps menu opens";
    x->Key("Up"); // from the first stamp round to Manage Stamps...
    x->Key("Return");
    std::string dialog = x->WaitForWindow("Stamps Properties");
    ASSERT_NE(dialog, "");
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Focused() == dialog; }));
    for (const char* key : {"Tab", "Tab", "Tab", "space"}) // from the list to Delete: the selected stamp goes
        x->Key(key);
    ASSERT_TRUE(x->RequestClose(x->MainWindow()));
    std::this_thread::sleep_for(std::chrono::seconds(1)); // what the host would do, it does by now
    EXPECT_EQ(x->HostEnded(), "") << "the host keeps running";
    EXPECT_FALSE(x->Visible("DODezOzi Host").empty()) << "the main window stays";
    EXPECT_FALSE(x->Visible("Stamps Properties").empty()) << "the dialog stays";
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Focused() == dialog; })) << "and is in front";
    EXPECT_EQ(StampCount(home), stamps) << "nothing was saved";
    x->Key("Escape");
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Visible("Stamps Properties").empty(); }));
    EXPECT_EQ(StampCount(home), stamps) << "Cancel keeps the library";
}

// A taskbar's activation raises the disabled owner over its modal dialog; the dialog, focused behind
// it, used to stay hidden there, and a click on the owner left the user a grey window and no way on.
TEST_P(XWindowsUnderAManager, TheModalDialogComesToTheFrontWhenItsOwnerIsActivated) {
    const XGeometry d = OpenSampleDialog();
    ASSERT_NE(m_dialog, "");
    const POINT caption{d.x + 4, d.y + 4};
    ASSERT_TRUE(PixelBecomes(caption.x, caption.y, kNavy)) << "the dialog's caption shows";
    // Not --sync: the owner never stays active, so xdotool would wait out its own bound.
    x->Xdotool({"windowactivate", x->MainWindow()});
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the manager has raised it by now
    const XGeometry m = Main();
    x->Click(m.x + m.width - 8, m.y + m.height - 8); // the owner, beside the dialog
    EXPECT_TRUE(PixelBecomes(caption.x, caption.y, kNavy)) << "the dialog is in front";
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Focused() == m_dialog; })) << "and has the keys";
    x->Key("Escape");
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Visible("Sample Controls").empty(); }));
}

} // namespace

namespace {

// Window ids of the host's visible windows other than those in `known`.
std::vector<std::string> Others(XSession& x, const std::vector<std::string>& known) {
    std::vector<std::string> out;
    for (const std::string& w : x.Visible())
        if (std::find(known.begin(), known.end(), w) == known.end())
            out.push_back(w);
    return out;
}

TEST_P(XWindows, ALetterTypedInAnOpenMenuChoosesItsItem) {
    struct Case {
        const char* keys[2];
        const char* window;
    } cases[] = {{{"alt+h", "h"}, "Help"}, {{"alt+a", "s"}, "Sample Controls"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        x->Key(c.keys[0]);
        ASSERT_TRUE(VisibleCountBecomes(2)) << "the menu opens";
        x->Key(c.keys[1]);
        std::string chosen = x->WaitForWindow(c.window);
        ASSERT_NE(chosen, "") << "the letter chose the item";
        x->Key("Escape");
        EXPECT_TRUE(XSession::WaitFor([&] { return x->Visible(c.window).empty(); }));
    }
}

// A module message box over the stamps dialog (a name that is taken): it centres on the dialog, and
// closing it gives the dialog the keyboard back.
TEST_P(XWindows, AMessageBoxOverADialogGivesItTheFocusBack) {
    std::string stamps;
    ASSERT_NO_FATAL_FAILURE(OpenStampsDialog(&stamps));
    for (const char* key : {"Tab", "Tab", "space"}) // from the list to Add Text, pressed
        x->Key(key);
    std::string editor = x->WaitForWindow("Add Text Stamp");
    ASSERT_NE(editor, "");
    x->Xdotool({"type", "--delay", "40", "Approved"});
    x->Key("Tab");
    x->Xdotool({"type", "--delay", "40", "PAID"});
    x->Key("Return");
    ASSERT_TRUE(XSession::WaitFor([&] { return x->Visible("Add Text Stamp").empty(); }));
    std::vector<std::string> box;
    ASSERT_TRUE(XSession::WaitFor([&] {
        return (box = Others(*x, {x->MainWindow(), stamps})).size() == 1;
    })) << "the name is taken: a message box";
    XGeometry b = Of(box[0]), d = Of(stamps);
    EXPECT_NEAR(b.x + b.width / 2, d.x + d.width / 2, 2) << "centred on the dialog";
    EXPECT_NEAR(b.y + b.height / 2, d.y + d.height / 2, 2);
    x->Key("Return");
    ASSERT_TRUE(XSession::WaitFor([&] { return Others(*x, {x->MainWindow(), stamps}).empty(); }));
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Focused() == stamps; })) << "now " << x->Focused();
    x->Key("Escape");
    EXPECT_TRUE(XSession::WaitFor([&] { return x->Visible("Stamps Properties").empty(); }))
        << "the keys reach the dialog";
}

TEST_P(XWindows, F1InAModuleDialogShowsItsHelp) {
    std::string stamps;
    ASSERT_NO_FATAL_FAILURE(OpenStampsDialog(&stamps));
    x->Key("F1");
    EXPECT_NE(x->WaitForWindow("Help"), "") << "the help window opens";
}

// Without a window manager the host's own window menu answers Alt+Space; a manager keeps the key.
TEST_P(XWindows, AltSpaceOpensTheWindowMenuWithoutAWindowManager) {
    if (GetParam())
        GTEST_SKIP() << "the window manager's own menu answers Alt+Space";
    x->Key("alt+space");
    ASSERT_TRUE(VisibleCountBecomes(2)) << "the window menu opens";
    x->Key("x");
    ASSERT_TRUE(MainIs(XGeometry{0, 0, 1280, 1024})) << "Maximize";
    x->Key("alt+space");
    ASSERT_TRUE(VisibleCountBecomes(2));
    x->Key("r");
    ASSERT_TRUE(MainIs(kMainNormal)) << "Restore";
    x->Key("alt+space");
    ASSERT_TRUE(VisibleCountBecomes(2));
    for (const char* key : {"m", "Right", "Right", "Down", "Return"})
        x->Key(key);
    ASSERT_TRUE(
        MainIs(XGeometry{kMainNormal.x + 16, kMainNormal.y + 8, kMainNormal.width, kMainNormal.height}))
        << "Move, by the arrow keys";
    x->Key("alt+space");
    ASSERT_TRUE(VisibleCountBecomes(2));
    for (const char* key : {"s", "Left", "Return"})
        x->Key(key);
    EXPECT_TRUE(
        MainIs(XGeometry{kMainNormal.x + 8, kMainNormal.y + 8, kMainNormal.width + 8, kMainNormal.height}))
        << "Size, by the arrow keys";
    x->Key("alt+space");
    ASSERT_TRUE(VisibleCountBecomes(2));
    x->Key("n");
    EXPECT_TRUE(XSession::WaitFor([&] { return Main().height < 40; })) << "Minimize";
    x->Key("alt+space");
    ASSERT_TRUE(VisibleCountBecomes(2)) << "the minimized window still takes the keys";
    x->Key("r");
    EXPECT_TRUE(XSession::WaitFor([&] { return Main().height == kMainNormal.height; })) << "Restore";
}

// A window manager moves a window on Alt and a drag it keeps to itself; the host sees Alt pressed and
// released with nothing between, which must not leave it in menu mode.
TEST_P(XWindows, AnAltDragLeavesNoMenuMode) {
    XGeometry m = Main();
    int cx = m.x + m.width / 2, cy = m.y + m.height / 2;
    x->Xdotool({"keydown", "alt", "sleep", "0.2", "mousemove", std::to_string(cx), std::to_string(cy),
                "sleep", "0.2", "mousedown", "1", "sleep", "0.25"});
    x->Xdotool({"mousemove", std::to_string(cx + 60), std::to_string(cy + 40), "sleep", "0.25"});
    x->Xdotool({"mousemove", std::to_string(cx + 120), std::to_string(cy + 80), "sleep", "0.25"});
    x->Xdotool({"mouseup", "1", "sleep", "0.2", "keyup", "alt"});
    if (GetParam()) {
        EXPECT_TRUE(XSession::WaitFor([&] { return Main().x != m.x; })) << "the manager moved the window";
    }
    x->Key("Down");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(x->Visible().size(), 1u) << "Down opened a menu: the host was left in menu mode";
    x->Key("alt+a");
    EXPECT_TRUE(VisibleCountBecomes(2)) << "the keys still work";
    x->Key("Escape");
}

// Alt+F4 closes the dialog and the main window takes the focus with Alt still held; SDL reports that
// Alt as pressed anew, and its release used to enter menu mode, which took the next keys (a Ctrl+S
// saved nothing).
TEST_P(XWindows, AltF4OnADialogLeavesNoMenuMode) {
    OpenSampleDialog();
    ASSERT_NE(m_dialog, "");
    x->Key("alt+F4");
    ASSERT_TRUE(VisibleCountBecomes(1)) << "Alt+F4 closed the dialog";
    x->Key("Down");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(x->Visible().size(), 1u) << "Down opened a menu: the host was left in menu mode";
    x->Key("alt+a");
    EXPECT_TRUE(VisibleCountBecomes(2)) << "the keys still work";
    x->Key("Escape");
}

// After a choice by mouse the pointer rests over the list's place; a choice by key shown when the
// list drops again stays highlighted, and the keys go on from it.
TEST_P(XWindows, TheDroppedListHighlightsTheKeyboardsChoice) {
    XGeometry d = OpenSampleDialog();
    int lx = d.x + kDroppedSelection.x;
    ClickIn(d, kComboArrow);
    ASSERT_TRUE(PixelBecomes(lx, d.y + kDroppedSelection.y, kNavy));
    int top = d.y + kDroppedSelection.y, bottom = top;
    while (x->PixelAt(lx, top - 1) == kNavy)
        --top;
    while (x->PixelAt(lx, bottom + 1) == kNavy)
        ++bottom;
    int row = bottom - top + 1;
    ASSERT_GT(row, 8) << "the chosen row";
    x->Click(lx, top - row / 2); // the first item, above the chosen one
    ASSERT_TRUE(PixelBecomes(lx, top + row / 2, kWhite)) << "the list closed";
    x->Key("Down"); // back to the second item, by key
    x->Key("F4");
    ASSERT_TRUE(PixelBecomes(lx, top + row / 2, kNavy)) << "the list drops with the keyboard's choice";
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(x->PixelAt(lx, top + row / 2), kNavy) << "and keeps it under the resting pointer";
    x->Key("Down");
    EXPECT_TRUE(PixelBecomes(lx, top + row + row / 2, kNavy)) << "Down goes on from it to the third";
    x->Key("Return");
}

} // namespace
