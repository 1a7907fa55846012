// A fuzz target's own profile: HOME and the XDG folders in a fresh temporary folder, removed at exit,
// so that whatever the target reads and writes as the user's files never touches the user's own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

class ScratchProfile {
public:
    static ScratchProfile& Get() {
        static ScratchProfile profile;
        return profile;
    }
    const std::filesystem::path& Root() const { return m_root; }

private:
    ScratchProfile() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dod-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz: cannot make a scratch profile");
            std::exit(1);
        }
        m_root = pattern;
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            std::filesystem::create_directory(m_root / name);
            setenv(name, (m_root / name).c_str(), 1);
        }
    }
    ~ScratchProfile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    std::filesystem::path m_root;
};

inline std::string FileBytes(const std::filesystem::path& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        __builtin_trap(); // the scratch profile is the target's own
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

} // namespace fuzzing
