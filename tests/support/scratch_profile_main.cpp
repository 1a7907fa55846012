// The main of every test program: before any test runs, the process moves into a scratch profile of
// its own (HOME, the XDG folders and TMPDIR in a fresh temporary folder) and a font configuration
// that sees only the fonts tools/deps installs. It lives in the program rather than in a launcher, so
// a test binary started by hand touches the user's files no more than under ctest, and the programs
// it starts (the host in the end-to-end tests) inherit the same profile.
//
// Whatever a test writes to its temporary folder lands inside the profile, and the profile goes
// however the process ends: the process removes it on its way out of main, and a watcher process
// (scratch_guard.h) removes it after an abort, a crash or the kill of a timeout. A death test's child
// is either forked (it shares the profile, never removes it, and the watcher waits for it too) or a
// new run of this program (it makes a profile of its own inside the parent's TMPDIR).
#include "tests/support/scratch_guard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class ScratchProfile {
public:
    ScratchProfile() : m_owner(getpid()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dod-test-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("dod tests: cannot make a scratch profile");
            std::exit(1);
        }
        m_root = pattern;
        if (!testsupport::GuardFolder(m_root)) {
            std::perror("dod tests: cannot watch the scratch profile");
            testsupport::RemoveTree(m_root);
            std::exit(1);
        }
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR"})
            Use(name);
        setenv("FONTCONFIG_FILE", DOD_TEST_FONTS_CONF, 1);
    }
    ~ScratchProfile() {
        // A forked child that returns through here must not take its parent's profile away.
        if (getpid() == m_owner)
            testsupport::RemoveTree(m_root);
    }

private:
    void Use(const char* variable) {
        const std::filesystem::path folder = m_root + "/" + variable;
        std::filesystem::create_directory(folder);
        setenv(variable, folder.c_str(), 1);
    }

    pid_t m_owner;
    std::string m_root;
};

} // namespace

int main(int argc, char** argv) {
    ScratchProfile profile;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
