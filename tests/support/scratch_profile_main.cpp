// The main of every test program: before any test runs, the process moves into a scratch profile of
// its own (HOME and the XDG folders in a fresh temporary folder, removed at exit) and a font
// configuration that sees only the fonts tools/deps installs. It lives in the program rather than in
// a launcher, so a test binary started by hand touches the user's files no more than under ctest,
// and the programs it starts (the host in the end-to-end tests) inherit the same profile.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchProfile {
public:
    ScratchProfile() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dod-test-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("dod tests: cannot make a scratch profile");
            std::exit(1);
        }
        m_root = pattern;
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            Use(name);
        setenv("FONTCONFIG_FILE", DOD_TEST_FONTS_CONF, 1);
    }
    ~ScratchProfile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    void Use(const char* variable) {
        const std::filesystem::path folder = m_root / variable;
        std::filesystem::create_directory(folder);
        setenv(variable, folder.c_str(), 1);
    }

    std::filesystem::path m_root;
};

} // namespace

int main(int argc, char** argv) {
    ScratchProfile profile;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
