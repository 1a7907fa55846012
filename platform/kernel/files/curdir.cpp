// Current folder, full paths and the (absent) short names.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/paths.h"
#include "platform/kernel/text/textcodec.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Returns an empty string on failure, with errno left by getcwd for the caller to report.
std::wstring CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means only that the buffer is too small, so it is doubled and the call repeated;
        // other errors end the loop.
        if (errno != ERANGE)
            return std::wstring();
        buffer.resize(buffer.size() * 2);
    }
    return kernel::FromUtf8(buffer.data());
}

// Joins a relative name to the current folder and resolves "." and ".." textually, as the platform
// does without touching the file system.
std::wstring Normalise(std::wstring_view name) {
    // With "/home/u" current, "../x/./y/" drops u, adds x and y, and gives "/home/x/y/". An
    // absolute name ignores the current folder.
    std::wstring absolute = name.starts_with(L'/') ? std::wstring() : CurrentDirectory();
    std::vector<std::wstring> segments;
    auto addSegments = [&](std::wstring_view text) {
        while (!text.empty()) {
            size_t slash = text.find(L'/');
            std::wstring_view segment = text.substr(0, slash);
            if (segment == L"..") {
                // A ".." at the root has nothing to remove and is dropped, so "/../a" gives "/a".
                if (!segments.empty())
                    segments.pop_back();
            } else if (!segment.empty() && segment != L".") {
                segments.emplace_back(segment);
            }
            text = slash == std::wstring_view::npos ? std::wstring_view() : text.substr(slash + 1);
        }
    };
    // The folder's segments go in first so that a ".." in the name can remove them.
    addSegments(absolute);
    addSegments(name);
    std::wstring result;
    for (const std::wstring& segment : segments)
        result += L'/' + segment;
    // No segments left means the root. Otherwise a trailing slash in the name is put back, since
    // GetFullPathNameW reads it as the mark of a folder.
    if (result.empty() || (name.ends_with(L'/') && name.size() > 1))
        result += L'/';
    return result;
}

} // namespace

DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
    if (name == nullptr || *name == L'\0') {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::wstring full = Normalise(name);
    DWORD result = kernel::CopyToBuffer(full, buffer, size);
    if (filePart != nullptr) {
        // CopyToBuffer returns less than size when it copied and more when the text was too long.
        // The null test is needed as well, because without a buffer the needed size can also be
        // below size.
        bool stored = buffer != nullptr && result < size;
        // A path ending in a slash has no file part, so the pointer is set to null; otherwise it
        // points into the caller's buffer.
        bool isFolder = full.ends_with(L'/');
        *filePart = stored && !isFolder ? PathFindFileNameW(buffer) : nullptr;
    }
    return result;
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
    std::wstring current = CurrentDirectory();
    // A successful lookup is never empty, so this is the failure case and errno still holds its
    // cause.
    if (current.empty()) {
        kernel::FailFromErrno();
        return 0;
    }
    return kernel::CopyToBuffer(current, buffer, size);
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
    if (path == nullptr)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    // chdir changes the folder for the whole process, so relative paths in other threads move with
    // it.
    if (chdir(kernel::NativePath(path).c_str()) != 0)
        return kernel::FailFromErrno();
    return TRUE;
}

DWORD GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD size) {
    if (longPath == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    struct stat info;
    // The path must exist even though it is then copied back unchanged; symbolic links are
    // followed, so a dangling one fails.
    if (stat(kernel::NativePath(longPath).c_str(), &info) != 0) {
        kernel::FailFromErrno();
        return 0;
    }
    return kernel::CopyToBuffer(longPath, shortPath, size);
}

DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD size) {
    // Both directions give the name back as it came, so the existence check and buffer rules are
    // shared.
    return GetShortPathNameW(shortPath, longPath, size);
}
