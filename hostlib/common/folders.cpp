// The host's per-user folders and settings file, after the XDG base-directory rules: a base from
// $XDG_DATA_HOME or $XDG_CONFIG_HOME when it holds an absolute path, else from the home folder.
// Missing folders are created private to the user (mode 0700).
#include "hostlib/common/lcc.h"

#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/text/textcodec.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

std::mutex g_nameLock;
std::wstring g_applicationName = L"DODezOzi";

std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return withoutTrailingSlashes(home);
    std::vector<char> scratch(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, scratch.data(), scratch.size(), &found) != 0 || !found)
        return {};
    if (!found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return withoutTrailingSlashes(found->pw_dir);
}

// The base folder named by variable, or the home folder joined with fallback; false when neither
// gives an absolute path. A base of "/" comes back as the empty string, so joins stay single-slashed.
bool baseFolder(const char* variable, const char* fallback, std::string* base) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') {
        *base = withoutTrailingSlashes(value);
        return true;
    }
    std::string home = homeFolder();
    if (home.empty())
        return false;
    *base = home + "/" + fallback;
    return true;
}

// Creates every missing folder along path with mode 0700; true when path ends as a folder. A failure
// sets the last error to what stopped it (a read-only file system, no permission, a file in the way),
// so that a writer that cannot reach its folder says why.
bool ensureFolder(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return kernel::FailFromErrno();
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return kernel::FailFromErrno();
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return kernel::FailFromErrno();
    return S_ISDIR(st.st_mode) || kernel::FailWith(ERROR_DIRECTORY);
}

// The host's folder under the base that variable names, created when missing.
bool hostFolder(const char* variable, const char* fallback, std::string* folder) {
    std::string base;
    if (!baseFolder(variable, fallback, &base))
        return kernel::FailWith(ERROR_PATH_NOT_FOUND);
    *folder = base + "/" + kernel::ToUtf8(lcc::ApplicationName());
    return ensureFolder(*folder);
}

// Copies path into buffer when it fits capacity characters with its terminator.
BOOL deliver(const std::string& path, LPWSTR buffer, size_t capacity) {
    std::wstring wide = kernel::FromUtf8(path);
    if (wide.size() >= capacity)
        return kernel::FailWith(ERROR_INSUFFICIENT_BUFFER);
    wide.copy(buffer, wide.size());
    buffer[wide.size()] = L'\0';
    return TRUE;
}

} // namespace

namespace lcc {

std::wstring ApplicationName() {
    std::lock_guard<std::mutex> guard(g_nameLock);
    return g_applicationName;
}

bool SetApplicationName(std::wstring_view name) {
    if (name.empty() || name == L"." || name == L".." || name.find_first_of(L"/\\") != name.npos ||
        name.find(L'\0') != name.npos)
        return false;
    std::lock_guard<std::mutex> guard(g_nameLock);
    g_applicationName = name;
    return true;
}

} // namespace lcc

BOOL LCC_IsFileExist(LPCWSTR path, int /*reserved*/) {
    if (!path || !*path)
        return FALSE;
    struct stat st;
    return stat(kernel::ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

BOOL LCC_GetLCFilePath(int code, LPWSTR buffer) {
    if (!buffer)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    buffer[0] = L'\0';
    std::string folder;
    if (code != LCC_PATH_USERDATA)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    if (!hostFolder("XDG_DATA_HOME", ".local/share", &folder))
        return FALSE;
    return deliver(folder, buffer, LCC_TEXT_CHARS);
}

BOOL LCC_GetLCINIFileName(int code, LPWSTR buffer, int bufferBytes) {
    size_t capacity = bufferBytes > 0 ? size_t(bufferBytes) / sizeof(WCHAR) : 0;
    if (!buffer || capacity == 0)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    buffer[0] = L'\0';
    std::string folder;
    if (code != LCC_FILE_SETTINGS_INI)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    if (!hostFolder("XDG_CONFIG_HOME", ".config", &folder))
        return FALSE;
    return deliver(folder + "/" + kernel::ToUtf8(lcc::ApplicationName()) + ".ini", buffer, capacity);
}
