// A test program's scratch profile goes however the program ends, and a death test's child leaves
// its parent's profile in place.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct EndCase {
    const char* name;
    const char* end; // DOD_PROBE_END
    int signal;      // sent once the probe has reported its profile; 0 for none
    bool wholeGroup; // sent to the probe's process group, as a runner ending a test's tree does
    bool passes;     // the probe's own test passes
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ProbeRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_tmp = fs::path(std::getenv("TMPDIR")) / "probe-tmp";
        fs::create_directories(m_tmp);
        m_report = fs::path(std::getenv("TMPDIR")) / "probe-report";
        fs::remove(m_report);
    }

    // Starts the probe in a process group of its own, with m_tmp as its TMPDIR.
    pid_t StartProbe(const char* end) const {
        const std::string probe =
            (fs::read_symlink("/proc/self/exe").parent_path() / "scratch_probe").string();
        const pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            freopen("/dev/null", "w", stdout);
            setenv("TMPDIR", m_tmp.c_str(), 1);
            setenv("DOD_PROBE_END", end, 1);
            setenv("DOD_PROBE_REPORT", m_report.c_str(), 1);
            execl(probe.c_str(), probe.c_str(), "--gtest_filter=ScratchProbe.*", static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // The TMPDIR the probe reported, once it has.
    std::string WaitForReport() const {
        for (int i = 0; i < 1000; ++i) {
            std::string line;
            if (std::getline(std::ifstream(m_report), line) && !line.empty())
                return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }

    // True once m_tmp is empty again; the watcher may still be at work after the probe has ended.
    bool TmpEmptiesWithin(std::chrono::seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!fs::is_empty(m_tmp)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::string Probe() const {
        return (fs::read_symlink("/proc/self/exe").parent_path() / "scratch_probe").string();
    }

    fs::path m_tmp, m_report;
};

class ScratchProfileEnd : public ProbeRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScratchProfileEnd, LeavesTmpdirAsItFoundIt) {
    const EndCase& c = GetParam();
    const pid_t pid = StartProbe(c.end);
    ASSERT_GT(pid, 0);
    const std::string profileTmp = WaitForReport();
    ASSERT_FALSE(profileTmp.empty()) << "the probe never reported";
    EXPECT_EQ(fs::path(profileTmp).parent_path().parent_path(), m_tmp)
        << "the profile lies in the TMPDIR given";
    if (c.signal)
        kill(c.wholeGroup ? -pid : pid, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, c.passes) << "status " << status;
    EXPECT_TRUE(TmpEmptiesWithin(std::chrono::seconds(10)))
        << fs::begin(fs::directory_iterator(m_tmp))->path();
}

INSTANTIATE_TEST_SUITE_P(Ends, ScratchProfileEnd,
                         ::testing::Values(EndCase{"Returns", "return", 0, false, true},
                                           EndCase{"Aborts", "abort", 0, false, false},
                                           EndCase{"RunsDeathTests", "death", 0, false, true},
                                           EndCase{"Killed", "hang", SIGKILL, false, false},
                                           EndCase{"KilledWithItsGroup", "hang", SIGKILL, true, false},
                                           EndCase{"Terminated", "hang", SIGTERM, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ctest ends a test that runs out of time by killing its process and every child of it.
TEST_F(ProbeRun, TimedOutUnderCtestLeavesTmpdirAsItFoundIt) {
    const fs::path run = fs::path(std::getenv("TMPDIR")) / "ctest-run";
    fs::create_directories(run);
    std::ofstream(run / "CTestTestfile.cmake")
        << "add_test(hang \"" << Probe() << "\")\n"
        << "set_tests_properties(hang PROPERTIES TIMEOUT 1 ENVIRONMENT \"DOD_PROBE_END=hang;DOD_PROBE_REPORT="
        << m_report.string() << ";TMPDIR=" << m_tmp.string() << "\")\n";
    const std::string command = "cd '" + run.string() + "' && '" DOD_CTEST_COMMAND "' > ctest.log 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0) << "the test was meant to time out";
    EXPECT_FALSE(WaitForReport().empty()) << "the probe never ran";
    EXPECT_TRUE(TmpEmptiesWithin(std::chrono::seconds(10)))
        << fs::begin(fs::directory_iterator(m_tmp))->path();
}

} // namespace
