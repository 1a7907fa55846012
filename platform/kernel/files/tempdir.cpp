/*
 * Chooses, creates and checks the temporary folder, and forms or creates temporary files in a
 * folder the caller names. GetTempPathW takes the location from TempFolder, has the missing levels
 * created and hands the path out only once IsPrivateFolder accepts it. GetTempFileNameW doesn't
 * consult that folder; it works on the path it receives. The one shared state is the test
 * override, guarded by its own mutex.
 */
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/kernel/text/format.h"
#include "platform/kernel/text/textcodec.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_overrideLock;
std::string g_override;

std::string CacheHome() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An unset, empty or relative value is passed over in favour of HOME, which must be absolute
    // too.
    if (cache && cache[0] == '/')
        return cache;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] == '/' ? home : "") + "/.cache";
}

std::string TempFolder() {
    {
        std::lock_guard guard(g_overrideLock);
        if (!g_override.empty())
            return g_override;
    }
    return CacheHome() + "/DODezOzi/temp";
}

// Creates the missing folders of path with mode 0700 (existing ones are left as they are).
void CreateFolders(const std::string& path) {
    // Starts at 1 to skip the root slash: "/a/b/c" makes "/a" and "/a/b" here and the full path
    // after the loop. Results are ignored because GetTempPathW checks the final folder itself.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
}

// The folder must be a real folder of this user that nobody else can write into or list.
bool IsPrivateFolder(const std::string& path) {
    struct stat info;
    // lstat doesn't follow a link in the last component, so a link to a folder fails S_ISDIR.
    if (lstat(path.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

namespace kernel {

void SetTempFolderForTesting(const std::string& folder) {
    std::lock_guard guard(g_overrideLock);
    g_override = folder;
}

} // namespace kernel

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
    std::string folder = TempFolder();
    CreateFolders(folder);
    if (!IsPrivateFolder(folder)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return kernel::CopyToBuffer(kernel::FromUtf8(folder + "/"), buffer, size);
}

UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
    if (path == nullptr || tempFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring folder = path;
    if (!folder.empty() && folder.back() != L'/')
        folder += L'/';
    std::wstring start = prefix ? std::wstring(prefix).substr(0, 3) : std::wstring();
    // Names use 16 bits: unique 0x12345 gives "2345", though the full value is returned.
    UINT number = unique ? (unique & 0xFFFF) : static_cast<UINT>(getpid() & 0xFFFF);
    for (UINT attempt = 0; attempt < 0x10000; ++attempt, number = (number + 1) & 0xFFFF) {
        // Zero is skipped because returning it would mean failure.
        if (number == 0 && !unique)
            continue;
        std::wstring name = folder + start + kernel::FormatString(L"%X", number) + L".tmp";
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        if (unique) {
            std::wmemcpy(tempFileName, name.c_str(), name.size() + 1);
            return unique;
        }
        // O_EXCL makes the existence test and the creation one step, so two processes can't both
        // get the same name. EEXIST moves on to the next number; other errors end the search.
        int fd =
            open(kernel::NativePath(name.c_str()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            std::wmemcpy(tempFileName, name.c_str(), name.size() + 1);
            return number;
        }
        if (errno != EEXIST) {
            kernel::FailFromErrno();
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}
