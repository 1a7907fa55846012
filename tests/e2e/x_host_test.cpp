// The host on its own X server, driven from outside as a user drives it: real XTest input through
// xdotool, window moves made by the X server, and the server's pixels (xwd) compared with what the
// host reports it drew.
#include "platform/present/golden.h"
#include "tests/common/scratch.h"
#include "tests/e2e/running_host.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/x_tools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

namespace {

constexpr int kStartMs = 20000;
constexpr int kStepMs = 5000;
// How long a popup must stay before it counts as open.
constexpr int kSettleMs = 400;

std::string Describe(const RECT& r) {
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

gdi::Surface Crop(const gdi::Surface& screen, const RECT& r) {
    gdi::Surface part(r.right - r.left, r.bottom - r.top);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            const int sx = r.left + x, sy = r.top + y;
            part.Row(y)[x] =
                sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height ? screen.At(sx, sy) : 0;
        }
    return part;
}

class XHost : public testing::Test {
protected:
    void SetUp() override {
        // A display of the test's own, never the developer's desktop.
        {
            lcctest::ScopedEnvironment noDesktop;
            noDesktop.clear("DISPLAY");
            m_display = std::make_unique<VirtualDisplay>();
        }
        ASSERT_FALSE(m_display->Name().empty()) << m_display->Problem();
        m_x = std::make_unique<XTools>(m_display->Name(), m_scratch.path().string());
        ASSERT_TRUE(m_x->Xdo({"version"})) << "xdotool is missing: tools/deps installs it";
        m_host = std::make_unique<RunningHost>(m_display->Name(), m_scratch.path().string());
        ASSERT_TRUE(m_host->Started());
        ASSERT_TRUE(
            m_host->WaitFor([](const HostReport& r) { return r.Window("DODHostFrame") && r.Menu("&File"); },
                            kStartMs, &m_report))
            << "the host did not show its window; it said:\n"
            << m_host->Errors();
        m_main = m_report.Window("DODHostFrame")->handle;
        m_xMain = m_x->FindWindow("DODezOzi Host", kStepMs);
        ASSERT_NE(m_xMain, 0u) << "the X server has no window named as the host's";
    }
    void TearDown() override {
        m_host.reset(); // before the display goes
        m_x.reset();
        m_display.reset();
    }

    bool Wait(const std::function<bool(const HostReport&)>& done, int timeoutMs = kStepMs) {
        return m_host->WaitFor(done, timeoutMs, &m_report);
    }
    // Waits until the condition has held for kSettleMs, so that a window mapped and unmapped at
    // once does not count.
    bool WaitSteady(const std::function<bool(const HostReport&)>& done, int timeoutMs = kStepMs) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Wait(done, int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count()))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
            m_report = m_host->Report();
            if (done(m_report))
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                break;
        }
        return false;
    }
    static bool HasPopup(const HostReport& r) { return r.Window("#32768") != nullptr; }
    // A combo box's list is a top-level list window of its own while it is dropped.
    static const ReportedWindow* ComboList(const HostReport& r) {
        return r.Window("ComboLBox") ? r.Window("ComboLBox") : r.Window("ListBox");
    }

    void ClickMenuTitle(const std::string& title) {
        const ReportedMenu* menu = m_report.Menu(title);
        ASSERT_NE(menu, nullptr) << "no menu " << title;
        const POINT at = Centre(menu->rect);
        m_x->Click(at.x, at.y);
    }
    // The X server's pixels of a window the host shows agree with the pixels the host gave it: the
    // main window by its own X window, others cut from the screen at the rectangle the host reports.
    void ExpectServerShowsWhatTheHostDrew(const std::string& handle, unsigned long xWindow,
                                          const char* what) {
        std::string why;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepMs);
        do {
            gdi::Surface drawn, server;
            HostReport now = m_host->Report();
            const ReportedWindow* window = nullptr;
            for (const ReportedWindow& w : now.windows)
                if (w.handle == handle)
                    window = &w;
            if (!window) {
                why = "the host no longer shows it";
            } else if (!m_host->Shown(handle, &drawn)) {
                why = "the host wrote no pixels for it";
            } else if (!m_x->Capture(xWindow, &server, &why)) {
            } else {
                if (!xWindow)
                    server = Crop(server, window->rect);
                std::optional<present::PixelDifference> d = present::FirstDifference(drawn, server);
                if (!d)
                    return;
                std::ostringstream out;
                if (d->x < 0)
                    out << "sizes differ: host " << drawn.width << "x" << drawn.height << ", server "
                        << server.width << "x" << server.height;
                else
                    out << "first difference at (" << d->x << "," << d->y << "): host " << std::hex
                        << d->expected << ", server " << d->actual;
                why = out.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << what << ": " << why;
    }
    // Without a window manager nothing gives the host the X input focus; the test does, as one would.
    void FocusHost() { Focus(m_xMain); }
    // Waits until the server has moved the focus (bounded by the tool's own time limit), so that
    // the keys that follow do not overtake it.
    void Focus(unsigned long xWindow) { m_x->Xdo({"windowfocus", "--sync", std::to_string(xWindow)}); }

    lcctest::TempFolder m_scratch{"x-host"};
    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<XTools> m_x;
    std::unique_ptr<RunningHost> m_host;
    HostReport m_report;
    std::string m_main;
    unsigned long m_xMain = 0;
};

TEST_F(XHost, TheServerShowsTheMainWindowAsTheHostDrewIt) {
    ExpectServerShowsWhatTheHostDrew(m_main, m_xMain, "main window");
}

TEST_F(XHost, AClickOnAMenuTitleOpensItsMenuWhereTheHostDrewIt) {
    ClickMenuTitle("&File");
    ASSERT_TRUE(WaitSteady(HasPopup)) << "the File menu did not open";
    const ReportedWindow popup = *m_report.Window("#32768");
    EXPECT_EQ(popup.rect.left, m_report.Menu("&File")->rect.left) << "menu at " << Describe(popup.rect);
    EXPECT_EQ(popup.rect.top, m_report.Menu("&File")->rect.bottom);
    ExpectServerShowsWhatTheHostDrew(popup.handle, 0, "File menu");
    m_x->Key("Escape");
    EXPECT_TRUE(Wait([](const HostReport& r) { return !HasPopup(r); })) << "Escape did not close the menu";
}

TEST_F(XHost, HelpTopicsOpenTheHelpWindowNotAMessageBox) {
    ClickMenuTitle("&Help");
    ASSERT_TRUE(WaitSteady(HasPopup)) << "the Help menu did not open";
    m_x->Key("Down");
    m_x->Key("Return");
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.Window("DODHostHelp") != nullptr; }))
        << "no help window";
    EXPECT_EQ(m_report.Window("#32770"), nullptr) << "a message box came with it";
    ExpectServerShowsWhatTheHostDrew(m_report.Window("DODHostHelp")->handle, 0, "help window");
}

TEST_F(XHost, TheKeyboardOpensAMenu) {
    FocusHost();
    m_x->Key("F10");
    m_x->Key("Down");
    ASSERT_TRUE(WaitSteady(HasPopup)) << "F10 and Down did not open the first menu";
    ExpectServerShowsWhatTheHostDrew(m_report.Window("#32768")->handle, 0, "menu opened by keyboard");
    m_x->Key("Escape");
    m_x->Key("Escape");
}

TEST_F(XHost, KeysReachTheHostAfterAPopupCloses) {
    ClickMenuTitle("&Help");
    ASSERT_TRUE(WaitSteady(HasPopup)) << "the Help menu did not open";
    // The first Escape closes the menu and keeps its title selected; the second leaves the menu bar.
    m_x->Key("Escape");
    ASSERT_TRUE(Wait([](const HostReport& r) { return !HasPopup(r); }));
    m_x->Key("Escape");
    m_x->Key("F1"); // the host's help, by a key alone
    EXPECT_TRUE(Wait([](const HostReport& r) { return r.Window("DODHostHelp") != nullptr; }))
        << "the key was lost: the X input focus did not come back to the main window";
}

TEST_F(XHost, TheComboBoxListOpensAndStays) {
    ClickMenuTitle("S&amples");
    ASSERT_TRUE(WaitSteady(HasPopup)) << "the Samples menu did not open";
    m_x->Key("Down");
    m_x->Key("Return");
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.Child("ComboBox") != nullptr; }))
        << "the sample dialog did not open";
    // The host shows the dialog before the server has mapped it; a click before that lands below.
    ASSERT_NE(m_x->FindWindow("Sample Controls", kStepMs), 0u) << "the server never mapped the dialog";
    const ReportedChild combo = *m_report.Child("ComboBox");
    const POINT onBox = Centre(combo.rect);
    m_x->Click(onBox.x, onBox.y);
    ASSERT_TRUE(WaitSteady([](const HostReport& r) { return ComboList(r) != nullptr; }))
        << "the combo box's list did not stay open";
    ExpectServerShowsWhatTheHostDrew(ComboList(m_report)->handle, 0, "combo list");
    m_x->Key("Escape");
}

TEST_F(XHost, AMoveAndAResizeFromOutsideAreFollowed) {
    const RECT before = m_report.Window("DODHostFrame")->rect;
    m_x->Xdo({"windowmove", std::to_string(m_xMain), "200", "150"});
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.Window("DODHostFrame")->rect.left == 200; }))
        << "the host kept its old position after a move from outside: it is at "
        << Describe(m_report.Window("DODHostFrame")->rect) << ", was " << Describe(before);
    EXPECT_EQ(m_report.Window("DODHostFrame")->rect.top, 150);
    // A click on a menu title afterwards lands where the title now is.
    ClickMenuTitle("&File");
    ASSERT_TRUE(WaitSteady(HasPopup)) << "the File menu did not open after the move";
    EXPECT_EQ(m_report.Window("#32768")->rect.top, m_report.Menu("&File")->rect.bottom);
    m_x->Key("Escape");
    ASSERT_TRUE(Wait([](const HostReport& r) { return !HasPopup(r); }));

    m_x->Xdo({"windowsize", std::to_string(m_xMain), "800", "700"});
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.Window("DODHostFrame")->rect.right == 1000; }))
        << "the host ignored a resize from outside";
    EXPECT_EQ(m_report.Window("DODHostFrame")->rect.bottom, 850);
    ExpectServerShowsWhatTheHostDrew(m_main, m_xMain, "main window after the resize");
}

TEST_F(XHost, AStampIsPlacedSelectedDeletedAndTheDeleteUndone) {
    ClickMenuTitle("S&tamps");
    ASSERT_TRUE(WaitSteady(HasPopup)) << "the Stamps menu did not open";
    m_x->Key("Down");
    m_x->Key("Return");
    ASSERT_TRUE(Wait([](const HostReport& r) { return !HasPopup(r) && r.pending; })) << "no stamp was chosen";
    const POINT at{m_report.sheet.left + 60, m_report.sheet.top + 80};
    m_x->Click(at.x, at.y);
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.stamps.size() == 1; }))
        << "the click placed no stamp";
    const RECT placed = m_report.stamps[0];
    EXPECT_EQ(placed.left, at.x);
    EXPECT_EQ(placed.top, at.y);
    ExpectServerShowsWhatTheHostDrew(m_main, m_xMain, "page with the placed stamp");

    m_x->Click(at.x - 30, at.y - 30); // the bare sheet: nothing selected
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.selected == -1; }));
    const POINT middle = Centre(placed);
    m_x->Click(middle.x, middle.y);
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.selected == 0; }))
        << "a click did not select the stamp";
    ExpectServerShowsWhatTheHostDrew(m_main, m_xMain, "page with the stamp's tracker");

    FocusHost();
    m_x->Key("Delete");
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.stamps.empty(); })) << "Delete left the stamp";
    m_x->Key("ctrl+z");
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.stamps.size() == 1; }))
        << "Ctrl+Z did not bring it back";
    EXPECT_EQ(Describe(m_report.stamps[0]), Describe(placed));
    ExpectServerShowsWhatTheHostDrew(m_main, m_xMain, "page after the undo");
    m_x->Key("ctrl+y");
    EXPECT_TRUE(Wait([](const HostReport& r) { return r.stamps.empty(); }))
        << "Ctrl+Y did not delete it again";
}

// The host reopens its last page at every start: a page whose stamp once made its drawing reserve
// 24 GB aborted every start. Now the host comes up on a blank page, says so and keeps the page aside.
TEST(XHostStart, ALastPageThatAbortedEveryStartIsSetAsideAndTold) {
    std::unique_ptr<VirtualDisplay> display;
    {
        lcctest::ScopedEnvironment noDesktop;
        noDesktop.clear("DISPLAY");
        display = std::make_unique<VirtualDisplay>();
    }
    ASSERT_FALSE(display->Name().empty()) << display->Problem();
    lcctest::TempFolder scratch{"x-host-start"};
    const std::filesystem::path data = scratch.path() / "home/data/DODezOzi";
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(std::string(DOD_REPRO_DIR) + "/pages/page_stamp_rect_2147483647_wide.dodpage",
                               data / "lastpage.dodpage");
    std::filesystem::permissions(data / "lastpage.dodpage", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    RunningHost host(display->Name(), scratch.path().string());
    ASSERT_TRUE(host.Started());
    HostReport report;
    EXPECT_TRUE(host.WaitFor(
        [](const HostReport& r) {
            return r.Window("DODHostFrame") && r.Window("#32770") && r.stamps.empty();
        },
        kStartMs, &report))
        << "the host did not come up with a word about its last page; it said:\n"
        << host.Errors();
    EXPECT_TRUE(std::filesystem::exists(data / "lastpage.dodpage.damaged"));
}

} // namespace
