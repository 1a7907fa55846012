// The host application from outside: its scripted tour without a display and in real windows on an
// X server, compared pixel for pixel.
#include "platform/present/golden.h"
#include "platform/present/png_io.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace {

constexpr int kTourTimeoutMs = 60000;

class HostTour : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "dodtour-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }

    // Runs `dodhost --tour <scratch>/<name> --presenter <presenter>` and returns its screenshots' folder.
    // Each run gets per-user folders of its own: the host creates the user's stamp file on its first
    // start, and two runs must start from the same state without touching the real user's data.
    std::string RunTour(const std::string& name, const std::string& presenter, ProcessEnv env) {
        std::string folder = m_scratch + "/" + name;
        std::string home = m_scratch + "/" + name + "-home";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(home);
        env.set.push_back({"XDG_DATA_HOME", home + "/data"});
        env.set.push_back({"XDG_CONFIG_HOME", home + "/config"});
        env.set.push_back({"XDG_CACHE_HOME", home + "/cache"});
        ProcessResult r = RunProcess({DOD_HOST_PATH, "--tour", folder, "--presenter", presenter}, env,
                                     kTourTimeoutMs, folder);
        EXPECT_TRUE(r.started);
        EXPECT_FALSE(r.timedOut) << presenter << " tour did not end within " << kTourTimeoutMs << " ms";
        EXPECT_EQ(r.exitCode, 0) << presenter << " tour failed; its errors:\n" << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), folder + "/main.png") << r.out;
        return folder;
    }

    static gdi::Surface Load(const std::string& path) {
        gdi::Surface s;
        std::string error;
        EXPECT_TRUE(present::ReadPng(path, s, &error)) << error;
        return s;
    }

    static void ExpectSamePixels(const gdi::Surface& expected, const gdi::Surface& actual, const char* what) {
        std::optional<present::PixelDifference> d = present::FirstDifference(expected, actual);
        if (!d)
            return;
        if (d->x < 0)
            ADD_FAILURE() << what << ": expected " << expected.width << "x" << expected.height << ", got "
                          << actual.width << "x" << actual.height;
        else
            ADD_FAILURE() << what << ": first difference at (" << d->x << "," << d->y << "): expected "
                          << std::hex << d->expected << ", got " << d->actual;
    }

    std::string m_scratch;
};

// Without a display the tour must not even try to reach one.
ProcessEnv Headless() {
    return ProcessEnv{{}, {"DISPLAY", "WAYLAND_DISPLAY"}};
}

// The page view is the host's own look (the frame around it belongs to the window layer).
TEST_F(HostTour, HeadlessTourShowsThePageWithTheClickMarked) {
    std::string folder = RunTour("headless", "headless", Headless());
    present::GoldenResult r =
        present::CompareWithGolden(Load(folder + "/page.png"), DOD_GOLDEN_DIR "/host_page_after_click.png");
    EXPECT_TRUE(r.matches) << r.message;
}

TEST_F(HostTour, RealWindowsShowTheSamePixelsAsTheHeadlessRun) {
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << display.Problem();
    std::string headless = RunTour("headless", "headless", Headless());
    std::string real =
        RunTour("sdl", "sdl", ProcessEnv{{{"DISPLAY", display.Name()}, {"SDL_VIDEODRIVER", "x11"}}, {}});
    gdi::Surface reference = Load(headless + "/main.png");
    ExpectSamePixels(reference, Load(real + "/main.png"), "window manager's pixels with real windows");
    ExpectSamePixels(reference, Load(real + "/main-shown.png"), "pixels given to the screen");
    ExpectSamePixels(Load(headless + "/page.png"), Load(real + "/page.png"), "page view with real windows");
}

} // namespace
