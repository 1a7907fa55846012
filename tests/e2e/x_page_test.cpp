// The host's page through a real X server, with and without a window manager, driven from outside
// with xdotool as a user drives it: Export asks before it replaces a photo, a changed page asks
// before New replaces it or Alt+F4 closes it and the caption marks it, a resize keeps each stamp on
// its spot of the sheet, and the keyboard places and moves stamps. The host's report says where
// things are.
#include "tests/common/scratch.h"
#include "tests/e2e/read_whole.h"
#include "tests/e2e/running_host.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/x_tools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int kStartMs = 20000;
constexpr int kStepMs = 5000;
constexpr int kStopGraceMs = 3000;
constexpr int kManagerAttempts = 3;
// The dialog class and the ids of the buttons and the file name box clicked here.
const char kDialogClass[] = "#32770";
constexpr int kYes = 6, kNo = 7, kCancel = 2, kSave = 1, kFileNameBox = 0x480;

int Dialogs(const HostReport& r) {
    int count = 0;
    for (const ReportedWindow& w : r.windows)
        count += w.className == kDialogClass;
    return count;
}

// Where a point lies across the sheet, in thousandths of its width and height.
POINT Across(const RECT& sheet, POINT p) {
    return POINT{(p.x - sheet.left) * 1000 / (sheet.right - sheet.left),
                 (p.y - sheet.top) * 1000 / (sheet.bottom - sheet.top)};
}

class XPage : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        m_display = PrivateDisplay();
        ASSERT_FALSE(m_display->Name().empty()) << m_display->Problem();
        m_x = std::make_unique<XTools>(m_display->Name(), m_scratch.path().string());
        ASSERT_TRUE(m_x->Xdo({"version"})) << "xdotool is missing: tools/deps installs it";
        if (GetParam()) {
            ASSERT_TRUE(StartWindowManager())
                << "openbox did not start (is it installed?); it said:\n"
                << ReadWhole(m_scratch / "openbox.out") << ReadWhole(m_scratch / "openbox.log");
        }
        m_host = std::make_unique<RunningHost>(m_display->Name(), m_scratch.path().string());
        ASSERT_TRUE(m_host->Started());
        ASSERT_TRUE(
            Wait([](const HostReport& r) { return r.Window("DODHostFrame") && r.Menu("&File"); }, kStartMs))
            << "the host did not show its window; it said:\n"
            << m_host->Errors();
        m_xMain = m_x->FindWindow("DODezOzi Host", kStepMs);
        ASSERT_NE(m_xMain, 0u);
    }
    void TearDown() override {
        m_host.reset();
        if (m_manager > 0)
            StopProcess(m_manager, kStopGraceMs);
        m_x.reset();
        m_display.reset();
    }
    bool StartWindowManager() {
        ProcessEnv env{{{"DISPLAY", m_display->Name()}, {"HOME", m_scratch.path().string()}}, {}};
        const std::string logs = m_scratch / "openbox";
        // Now and then a loaded machine's openbox never takes the screen; a fresh one does.
        for (int attempt = 0; attempt < kManagerAttempts; ++attempt) {
            if (m_manager > 0)
                StopProcess(m_manager, kStopGraceMs);
            m_manager = StartProcess({"openbox", "--sm-disable"}, env, logs + ".out", logs + ".log");
            auto deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs / kManagerAttempts);
            while (std::chrono::steady_clock::now() < deadline) {
                if (m_x->Xdo({"get_num_desktops"}))
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return false;
    }

    bool Wait(const std::function<bool(const HostReport&)>& done, int timeoutMs = kStepMs) {
        return m_host->WaitFor(done, timeoutMs, &m_report);
    }
    void FocusHost() { m_x->Xdo({"windowfocus", "--sync", std::to_string(m_xMain)}); }
    void ClickAt(POINT p) { m_x->Click(p.x, p.y); }
    // Clicks the control with that id in whichever dialog shows one (the question box's Yes and No,
    // the file dialog's Save and name box).
    void ClickInDialog(int id) {
        for (const ReportedWindow& w : m_report.windows) {
            if (w.className != kDialogClass)
                continue;
            for (const ReportedChild& c : m_report.children)
                if (c.parent == w.handle && c.id == id) {
                    ClickAt(Centre(c.rect));
                    return;
                }
        }
        FAIL() << "no dialog shows a control " << id;
    }
    void ChooseFirstStamp() {
        const ReportedMenu* menu = m_report.Menu("S&tamps");
        ASSERT_NE(menu, nullptr);
        ClickAt(Centre(menu->rect));
        ASSERT_TRUE(Wait([](const HostReport& r) { return r.Window("#32768") != nullptr; }))
            << "the Stamps menu did not open";
        m_x->Key("Down");
        m_x->Key("Return");
        ASSERT_TRUE(Wait([](const HostReport& r) { return !r.Window("#32768") && r.pending; }))
            << "no stamp was chosen";
    }
    RECT PlaceStamp(POINT at) {
        ChooseFirstStamp();
        ClickAt(at);
        EXPECT_TRUE(Wait([](const HostReport& r) { return r.stamps.size() == 1; })) << "no stamp placed";
        return m_report.stamps.empty() ? RECT{} : m_report.stamps[0];
    }
    POINT OnSheet(int tenthX, int tenthY) const {
        const RECT& s = m_report.sheet;
        return {s.left + (s.right - s.left) * tenthX / 10, s.top + (s.bottom - s.top) * tenthY / 10};
    }

    lcctest::TempFolder m_scratch{"x-page"};
    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<XTools> m_x;
    std::unique_ptr<RunningHost> m_host;
    int m_manager = -1;
    HostReport m_report;
    unsigned long m_xMain = 0;
};

// Typing the name of an existing photo used to turn it into a page export without a word.
TEST_P(XPage, ExportAsksBeforeItReplacesAPhoto) {
    const std::string photo = m_scratch / "home/photo.png";
    lcctest::WriteFile(photo, "precious");
    FocusHost();
    m_x->Key("ctrl+e");
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 1; })) << "no save dialog";
    EXPECT_EQ(m_report.Window(kDialogClass)->title, "Export Page as PNG");
    ClickInDialog(kFileNameBox);
    m_x->Key("ctrl+a");
    m_x->Xdo({"type", "--delay", "20", "photo"});
    ClickInDialog(kSave);
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 2; })) << "no question before replacing";
    EXPECT_EQ(ReadWhole(photo), "precious");
    ClickInDialog(kNo);
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 1; })) << "No closed the save dialog";
    EXPECT_EQ(ReadWhole(photo), "precious");
    ClickInDialog(kSave);
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 2; }));
    ClickInDialog(kYes);
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 0; })) << "the dialogs stayed";
    EXPECT_EQ(ReadWhole(photo).substr(1, 3), "PNG");
}

// New used to drop a changed page without a question.
TEST_P(XPage, NewAsksAboutAChangedPageAndTheCaptionMarksIt) {
    PlaceStamp(OnSheet(3, 3));
    EXPECT_NE(m_x->FindWindow("\\*Untitled - DODezOzi Host", kStepMs), 0u) << "the caption shows no mark";
    FocusHost();
    m_x->Key("ctrl+n");
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 1; })) << "no question";
    ClickInDialog(kCancel);
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 0; }));
    EXPECT_EQ(m_report.stamps.size(), 1u) << "Cancel kept the page";
    FocusHost();
    m_x->Key("ctrl+n");
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 1; })) << "no question";
    ClickInDialog(kNo);
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 0 && r.stamps.empty(); }))
        << "No did not give a new page";
    EXPECT_NE(m_x->FindWindow("DODezOzi Host", kStepMs), 0u) << "the mark stayed on a fresh page";
}

// Alt+F4 reaches the host as its own key without a manager and as the manager's close request with
// one. The request to the only window used to end the host at once, and the changed page with it.
TEST_P(XPage, AltF4AsksAboutAChangedPageAndCancelKeepsIt) {
    PlaceStamp(OnSheet(3, 3));
    FocusHost();
    m_x->Key("alt+F4");
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 1; })) << "no question before closing";
    ClickInDialog(kCancel);
    ASSERT_TRUE(Wait([](const HostReport& r) { return Dialogs(r) == 0; })) << "the question stayed";
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // an exit would be done by now
    EXPECT_NE(m_x->FindWindow("\\*Untitled - DODezOzi Host", kStepMs), 0u) << "the host ended";
    EXPECT_EQ(m_host->Report().stamps.size(), 1u) << "Cancel kept the page";
}

// The sheet grows with the window; a stamp used to keep its window pixels and slide across it.
TEST_P(XPage, AResizeFromOutsideKeepsTheStampOnItsSpotOfTheSheet) {
    const RECT placed = PlaceStamp(OnSheet(3, 4));
    const RECT before = m_report.sheet;
    const POINT spot = Across(before, POINT{placed.left, placed.top});
    m_x->Xdo({"windowsize", std::to_string(m_xMain), "900", "820"});
    ASSERT_TRUE(Wait([&](const HostReport& r) {
        return r.sheet.bottom - r.sheet.top > before.bottom - before.top + 100;
    })) << "the sheet did not grow";
    ASSERT_EQ(m_report.stamps.size(), 1u);
    const POINT now = Across(m_report.sheet, POINT{m_report.stamps[0].left, m_report.stamps[0].top});
    EXPECT_NEAR(now.x, spot.x, 6);
    EXPECT_NEAR(now.y, spot.y, 6);
}

// A chosen stamp could only be placed with the mouse.
TEST_P(XPage, EnterPlacesTheChosenStampAtTheMarkAndShiftArrowsMoveIt) {
    const POINT mark = OnSheet(2, 6);
    ClickAt(mark); // the bare sheet: the insertion mark goes there
    ChooseFirstStamp();
    FocusHost();
    m_x->Key("Return");
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.stamps.size() == 1; })) << "Enter placed nothing";
    const RECT placed = m_report.stamps[0];
    EXPECT_NEAR(placed.left, mark.x, 1);
    EXPECT_NEAR(placed.top, mark.y, 1);
    EXPECT_EQ(m_report.selected, 0);
    m_x->Key("shift+Right");
    ASSERT_TRUE(Wait([&](const HostReport& r) {
        return r.stamps.size() == 1 && r.stamps[0].left > placed.left;
    })) << "Shift+Right did not move the stamp";
    m_x->Key("shift+Up");
    ASSERT_TRUE(Wait([&](const HostReport& r) { return r.stamps[0].top < placed.top; }))
        << "Shift+Up did not move the stamp";
    EXPECT_EQ(m_report.stamps[0].right - m_report.stamps[0].left, placed.right - placed.left);
}

INSTANTIATE_TEST_SUITE_P(Display, XPage, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "UnderOpenbox" : "WithoutWindowManager";
                         });

} // namespace
