// File searches: the folder is read once when the search starts, sorted, and handed out entry by entry.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/files/filetimes.h"
#include "platform/kernel/text/casemap.h"
#include "platform/kernel/text/textcodec.h"

#include <algorithm>
#include <cwchar>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

// One entry as read: the name and what a WIN32_FIND_DATAW reports, without its fixed name buffers,
// so reading and sorting a folder of many thousand entries moves little memory.
struct FoundEntry {
    std::wstring name;
    // ReadEntry leaves at least one bit set here: an entry with no other attribute gets
    // FILE_ATTRIBUTE_NORMAL.
    DWORD attributes = 0;
    FILETIME created{}, accessed{}, written{};
    // Stays 0 for whatever is not a regular file, folders and symbolic links included.
    uint64_t size = 0;
};

// The snapshot behind a search handle. Entries created, removed or resized after the search
// started do not show up in it.
class SearchObject : public kernel::KernelObject {
public:
    std::vector<FoundEntry> entries;
    // Index of the entry FindNextFileW delivers next; those before it have been handed out.
    size_t next = 0;
    // FindClose picks the object by its type, so this answer does not stand in its way.
    bool ClosedByCloseHandle() const override { return false; }
};

bool HasWildcard(std::wstring_view text) {
    return text.find_first_of(L"*?") != std::wstring_view::npos;
}

// Each mismatch after a '*' lets that star take one more character and tries again. With "a*b" and
// "axbb" the star first takes nothing, then "x", then "xb", and the last 'b' completes the match.
bool MatchFrom(std::wstring_view pattern, std::wstring_view name) {
    // Backtracking over the last '*' keeps this linear in practice and never recursive.
    size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, or a '*' within the name itself would
        // use it up as an ordinary character.
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == L'?' || kernel::ToLowerChar(pattern[p]) == kernel::ToLowerChar(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up here. Remaining stars can match nothing, but a '?' still needs a
    // character, so "a?" does not match "a".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

// The entry `name` of the folder open as `folderFd` (AT_FDCWD with a path for a lone name); false
// when it is gone or its name does not fit a WIN32_FIND_DATAW.
bool ReadEntry(int folderFd, const char* name, std::wstring wide, FoundEntry& entry) {
    struct stat info;
    // The length limit leaves room for the terminator that Deliver copies. Not following links
    // describes the link itself, so a dangling link is still listed.
    if (wide.size() >= MAX_PATH || fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    entry.name = std::move(wide);
    // ReadMatches passes the same entry for the whole folder, so bits of the previous one must be
    // cleared.
    entry.attributes = 0;
    if (S_ISDIR(info.st_mode))
        entry.attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (S_ISLNK(info.st_mode))
        entry.attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    // Read-only goes by the owner's write bit, not by what the calling user may do. A link's own
    // mode says nothing about its target, so links are left out.
    if (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        entry.attributes |= FILE_ATTRIBUTE_READONLY;
    if (entry.attributes == 0)
        entry.attributes = FILE_ATTRIBUTE_NORMAL;
    kernel::FillFileTimes(info, &entry.created, &entry.accessed, &entry.written);
    entry.size = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
    return true;
}

void Deliver(const FoundEntry& entry, WIN32_FIND_DATAW& data) {
    data.dwFileAttributes = entry.attributes;
    data.ftCreationTime = entry.created;
    data.ftLastAccessTime = entry.accessed;
    data.ftLastWriteTime = entry.written;
    // The size is split into 32-bit halves: 5368709120 bytes (5 GiB) gives high 1 and low
    // 1073741824.
    data.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.size);
    data.dwReserved0 = data.dwReserved1 = 0;
    // The extra character is the terminator; ReadEntry has already refused names too long for the
    // buffer.
    std::wmemcpy(data.cFileName, entry.name.c_str(), entry.name.size() + 1);
    data.cAlternateFileName[0] = L'\0';
}

// Sets error on every path, to ERROR_SUCCESS only when at least one entry was found.
std::vector<FoundEntry> ReadMatches(const std::string& folder, std::wstring_view pattern, DWORD& error) {
    std::vector<FoundEntry> found;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        error = errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : kernel::ErrorFromErrno(errno);
        return found;
    }
    const bool everything = pattern == L"*" || pattern == L"*.*";
    FoundEntry entry;
    while (dirent* item = readdir(dir)) {
        std::wstring wide = kernel::FromUtf8(item->d_name);
        // The name is matched first, so entries that do not match cost no fstatat. The name may be
        // moved from only after the match has looked at it.
        if ((everything || kernel::MatchesWildcard(pattern, wide)) &&
            ReadEntry(dirfd(dir), item->d_name, std::move(wide), entry))
            found.push_back(std::move(entry));
    }
    // This also closes the descriptor dirfd returned, so it has to follow the last ReadEntry.
    closedir(dir);
    // readdir promises no order. The comparison goes by character code, so "B" comes before "a".
    std::sort(found.begin(), found.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    error = found.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
    return found;
}

} // namespace

namespace kernel {

bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name) {
    // A shortcut: the steps below would accept every name for these two patterns as well.
    if (pattern == L"*.*" || pattern == L"*")
        return true;
    if (MatchFrom(pattern, name))
        return true;
    // A trailing ".*" also matches a name without any extension, as "name*.*" does on the platform.
    if (pattern.ends_with(L".*") && name.find(L'.') == std::wstring_view::npos)
        return MatchFrom(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

} // namespace kernel

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
    if (pattern == nullptr || *pattern == L'\0' || data == nullptr) {
        SetLastError(pattern && *pattern ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::wstring_view text(pattern);
    size_t slash = text.find_last_of(L'/');
    std::string folder = slash == std::wstring_view::npos ? "."
                         : slash == 0                     ? "/"
                                                          : kernel::ToUtf8(text.substr(0, slash));
    std::wstring_view namePattern = slash == std::wstring_view::npos ? text : text.substr(slash + 1);
    auto search = std::make_unique<SearchObject>();
    DWORD error = ERROR_SUCCESS;
    if (HasWildcard(namePattern)) {
        search->entries = ReadMatches(folder, namePattern, error);
    } else {
        FoundEntry exact;
        // Without a wildcard the file system looks the name up itself, so its own case rules
        // apply, and the folder is not read.
        const std::string native = folder + "/" + kernel::ToUtf8(namePattern);
        if (ReadEntry(AT_FDCWD, native.c_str(), std::wstring(namePattern), exact))
            search->entries.push_back(std::move(exact));
        else
            error = kernel::MissingPathError(kernel::ToUtf8(text));
    }
    // No handle is made for an empty result, so a live search holds at least one entry.
    if (search->entries.empty()) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    Deliver(search->entries[0], *data);
    search->next = 1;
    return kernel::AddHandle(std::move(search));
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
    auto* search = kernel::LookupHandleAs<SearchObject>(handle);
    if (search == nullptr)
        return FALSE;
    // The index stays at the end, so further calls keep giving ERROR_NO_MORE_FILES.
    if (search->next >= search->entries.size())
        return kernel::FailWith(ERROR_NO_MORE_FILES);
    Deliver(search->entries[search->next++], *data);
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    // A handle to any other kind of object is refused and stays open.
    bool closed = kernel::CloseAnyHandle(
        handle, [](kernel::KernelObject* o) { return dynamic_cast<SearchObject*>(o) != nullptr; });
    return closed ? TRUE : FALSE;
}
