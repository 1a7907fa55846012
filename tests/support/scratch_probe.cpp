// A test program that support_tests runs to watch its scratch profile go. It writes the profile's
// TMPDIR to the file DOD_PROBE_REPORT names (the first line), then ends as DOD_PROBE_END asks: "return",
// "abort", "hang" (until it is killed) or "death" (death tests of both styles, then it returns).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

TEST(ScratchProbe, EndsAsAsked) {
    const std::string end = Env("DOD_PROBE_END");
    const std::filesystem::path tmp = Env("TMPDIR");
    // Appended, so a death test's child that runs this again from the start adds a line after it.
    std::ofstream(Env("DOD_PROBE_REPORT"), std::ios::app) << tmp.string() << "\n";
    if (end == "death") {
        for (const char* style : {"fast", "threadsafe"}) {
            GTEST_FLAG_SET(death_test_style, style);
            EXPECT_DEATH(std::abort(), "") << style;
            EXPECT_TRUE(std::filesystem::is_directory(tmp))
                << "a " << style << " death test's child took the profile";
        }
    } else if (end == "abort") {
        std::abort();
    } else if (end == "hang") {
        for (;;)
            pause();
    }
}

} // namespace
