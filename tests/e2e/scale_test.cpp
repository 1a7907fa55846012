// Large screens: the whole-number scale chosen from the user's setting, GDK_SCALE and the X
// server's Xft.dpi, and the host shown at that scale on a private X server, where the server's
// pixels of a window are its surface with each pixel a square, and a click lands where it shows.
#include "platform/present/display_scale.h"
#include "tests/common/scratch.h"
#include "tests/e2e/running_host.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/x_resources.h"
#include "tests/e2e/x_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

constexpr int kStartMs = 20000;
constexpr int kStepMs = 5000;

TEST(DisplayScale, TheSettingThenGdkScaleThenXftDpiThenOne) {
    struct Case {
        int setting;
        const char* gdkScale;
        int dpi, expected;
    } cases[] = {
        {0, nullptr, 0, 1},    {0, nullptr, 95, 1},  {0, nullptr, 191, 1}, {0, nullptr, 192, 2},
        {0, nullptr, 288, 3},  {0, nullptr, 960, 3}, {0, "2", 96, 2},      {0, "2", 288, 2},
        {0, "7", 0, 3},        {0, "0", 192, 2},     {0, "1.5", 192, 2},   {0, "", 288, 3},
        {0, "x", 0, 1},        {3, "2", 192, 3},     {1, "2", 288, 1},     {4, "2", 0, 2},
        {-1, nullptr, 192, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(present::ChooseDisplayScale(c.setting, c.gdkScale, c.dpi), c.expected)
            << c.setting << " " << (c.gdkScale ? c.gdkScale : "(unset)") << " " << c.dpi;
}

std::string Describe(const RECT& r) {
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

// The host started with a file that cannot be opened, so a message box with its OK button shows.
class ScaledHost : public testing::TestWithParam<int> {
protected:
    // `resources` become the X server's resource database (what xrdb loads), before the host starts.
    void Start(const std::vector<std::pair<std::string, std::string>>& environment,
               const std::string& settings, const std::string& resources = "") {
        {
            lcctest::ScopedEnvironment noDesktop;
            noDesktop.clear("DISPLAY");
            // Room for the host's windows three times their size.
            m_display = std::make_unique<VirtualDisplay>(VirtualDisplay::Choice::AlwaysPrivate, "2400x2200");
        }
        ASSERT_FALSE(m_display->Name().empty()) << m_display->Problem();
        m_x = std::make_unique<XTools>(m_display->Name(), m_scratch.path().string());
        if (!resources.empty()) {
            m_resources = std::make_unique<ServerResources>(m_display->Name(), resources);
            ASSERT_TRUE(m_resources->Set());
        }
        if (!settings.empty()) {
            std::filesystem::create_directories(m_scratch.path() / "home/config/DODezOzi");
            lcctest::WriteFile(m_scratch / "home/config/DODezOzi/DODezOzi.ini", settings);
        }
        m_host = std::make_unique<RunningHost>(m_display->Name(), m_scratch.path().string(),
                                               std::vector<std::string>{m_scratch / "missing.png"},
                                               DOD_HOST_PATH, environment);
        ASSERT_TRUE(m_host->WaitFor([](const HostReport& r) { return r.Window("#32770") != nullptr; },
                                    kStartMs, &m_report))
            << m_host->Errors();
    }
    void TearDown() override {
        m_host.reset();
        m_x.reset();
        m_resources.reset();
        m_display.reset();
    }
    // The X server's pixels of the window are its surface with each pixel a scale x scale square.
    void ExpectServerShowsScaled(const ReportedWindow& window, int scale) {
        const unsigned long xWindow = m_x->FindWindow(window.title, kStepMs);
        ASSERT_NE(xWindow, 0u) << window.title;
        std::string why;
        for (int attempt = 0; attempt < 50; ++attempt, usleep(100 * 1000)) {
            gdi::Surface surface, server;
            if (!m_host->Surface(window.handle, &surface)) {
                why = "the host reported no surface for it";
                continue;
            }
            if (!m_x->Capture(xWindow, &server, &why))
                continue;
            if (surface.width != window.rect.right - window.rect.left ||
                server.width != surface.width * scale || server.height != surface.height * scale) {
                why = "sizes: window " + Describe(window.rect) + ", surface " +
                      std::to_string(surface.width) + "x" + std::to_string(surface.height) + ", server " +
                      std::to_string(server.width) + "x" + std::to_string(server.height);
                continue;
            }
            why.clear();
            for (int y = 0; y < server.height && why.empty(); ++y)
                for (int x = 0; x < server.width && why.empty(); ++x)
                    if ((server.At(x, y) & 0xFFFFFF) != (surface.At(x / scale, y / scale) & 0xFFFFFF))
                        why = "first difference at (" + std::to_string(x) + "," + std::to_string(y) + ")";
            if (why.empty())
                return;
        }
        ADD_FAILURE() << window.title << ": " << why;
    }

    lcctest::TempFolder m_scratch{"scaled-host"};
    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<XTools> m_x;
    std::unique_ptr<ServerResources> m_resources;
    std::unique_ptr<RunningHost> m_host;
    HostReport m_report;
};

TEST_F(ScaledHost, AtGdkScaleTwoTheServerShowsEachPixelTwiceAndAClickLandsWhereTheButtonShows) {
    Start({{"GDK_SCALE", "2"}}, "");
    const ReportedWindow box = *m_report.Window("#32770");
    ExpectServerShowsScaled(box, 2);
    const ReportedChild* ok = nullptr;
    for (const ReportedChild& child : m_report.children)
        if (child.parent == box.handle && child.id == 1)
            ok = &child;
    ASSERT_NE(ok, nullptr);
    const POINT logical = Centre(ok->rect);
    // The button's logical centre is elsewhere on the screen: a click there does not press it.
    m_x->Click(logical.x, logical.y);
    usleep(500 * 1000);
    ASSERT_NE(m_host->Report().Window("#32770"), nullptr) << "a click at the unscaled point pressed OK";
    m_x->Click(logical.x * 2, logical.y * 2);
    ASSERT_TRUE(m_host->WaitFor([](const HostReport& r) { return r.Window("#32770") == nullptr; }, kStepMs,
                                &m_report))
        << "a click at the button's centre on the screen did not press it";
    ExpectServerShowsScaled(*m_report.Window("DODHostFrame"), 2);
}

TEST_F(ScaledHost, WithoutGdkScaleTheServersFontResolutionChooses) {
    Start({}, "", "Xcursor.size:\t24\nXft.dpi:\t216\nXft.antialias:\t1\n"); // 216 dpi: two steps of 96
    ExpectServerShowsScaled(*m_report.Window("#32770"), 2);
}

TEST_F(ScaledHost, TheSettingOverridesTheDesktop) {
    Start({{"GDK_SCALE", "1"}}, "[Display]\nScale=3\n");
    ExpectServerShowsScaled(*m_report.Window("#32770"), 3);
}

} // namespace
