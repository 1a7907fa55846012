// File searches: the folder is read once when the search starts, sorted, and handed out entry by entry.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/files/filetimes.h"
#include "platform/kernel/text/casemap.h"
#include "platform/kernel/text/textcodec.h"

#include <algorithm>
#include <cwchar>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Implements file searches as snapshots. FindFirstFileW splits the pattern into folder and name,
// collects the matching entries in a SearchObject, returns the first and registers the object as a
// handle. FindNextFileW then walks the stored list without touching the folder, so later changes
// on disk do not show up, and FindClose ends the search. MatchesWildcard decides which names
// belong, ignoring case.
class SearchObject : public kernel::KernelObject {
public:
    std::vector<WIN32_FIND_DATAW> entries;
    // Index of the entry to hand out next; FindFirstFileW sets it to 1 because it delivers entry 0
    // itself.
    size_t next = 0;
    bool ClosedByCloseHandle() const override { return false; }
};

bool HasWildcard(std::wstring_view text) {
    return text.find_first_of(L"*?") != std::wstring_view::npos;
}

bool MatchFrom(std::wstring_view pattern, std::wstring_view name) {
    // Backtracking over the last '*' keeps this linear in practice and never recursive.
    size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, because a POSIX name may itself
        // contain '*' and would otherwise use up the wildcard as a plain character.
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == L'?' || kernel::ToLowerChar(pattern[p]) == kernel::ToLowerChar(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::wstring_view::npos) {
            // On a mismatch the last star absorbs one more character and matching resumes behind
            // it. For "a*b" against "acbb" the star takes "c", then "cb", and the final "b"
            // completes the match.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

bool FillEntry(const std::string& folder, const std::string& name, WIN32_FIND_DATAW& data) {
    struct stat info;
    // lstat reports a link as itself, which is what lets the reparse attribute be set below. An
    // entry deleted since the folder was read fails here, and ReadMatches leaves it out.
    if (lstat((folder + "/" + name).c_str(), &info) != 0)
        return false;
    data = WIN32_FIND_DATAW{};
    if (S_ISDIR(info.st_mode))
        data.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (S_ISLNK(info.st_mode))
        data.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    if (data.dwFileAttributes == 0)
        data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    kernel::FillFileTimes(info, &data.ftCreationTime, &data.ftLastAccessTime, &data.ftLastWriteTime);
    // Only regular files report a size; for a link st_size would be the length of its target path.
    uint64_t size = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    std::wstring wide = kernel::FromUtf8(name);
    // A name of MAX_PATH characters is already too long, because the copy below includes the
    // terminator.
    if (wide.size() >= MAX_PATH)
        return false;
    std::wmemcpy(data.cFileName, wide.c_str(), wide.size() + 1);
    return true;
}

std::vector<WIN32_FIND_DATAW> ReadMatches(const std::string& folder, std::wstring_view pattern,
                                          DWORD& error) {
    std::vector<WIN32_FIND_DATAW> found;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        error = errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : kernel::ErrorFromErrno(errno);
        return found;
    }
    while (dirent* entry = readdir(dir)) {
        WIN32_FIND_DATAW data;
        if (kernel::MatchesWildcard(pattern, kernel::FromUtf8(entry->d_name)) &&
            FillEntry(folder, entry->d_name, data))
            found.push_back(data);
    }
    closedir(dir);
    // readdir promises no order, so sorting makes results repeatable. The comparison is by
    // character value, which puts "B" before "a".
    std::sort(found.begin(), found.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
        return std::wcscmp(a.cFileName, b.cFileName) < 0;
    });
    error = found.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
    return found;
}

} // namespace

namespace kernel {

// For "read*.*" against "README" the first match fails for lack of a dot; with ".*" removed,
// "read*" matches.
bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name) {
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
        // A null or empty pattern is a path error; otherwise the missing output buffer is to
        // blame.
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
    // A name without wildcards is looked up directly, so its case handling is that of the file
    // system, unlike the case-insensitive pattern match.
    if (HasWildcard(namePattern)) {
        search->entries = ReadMatches(folder, namePattern, error);
    } else {
        WIN32_FIND_DATAW exact;
        if (FillEntry(folder, kernel::ToUtf8(namePattern), exact))
            search->entries.push_back(exact);
        else
            error = kernel::MissingPathError(kernel::ToUtf8(text));
    }
    if (search->entries.empty()) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    *data = search->entries[0];
    search->next = 1;
    return kernel::AddHandle(std::move(search));
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
    auto* search = kernel::LookupHandleAs<SearchObject>(handle);
    if (search == nullptr)
        return FALSE;
    // The index is not advanced here, so further calls after the last entry fail in the same way.
    if (search->next >= search->entries.size())
        return kernel::FailWith(ERROR_NO_MORE_FILES);
    *data = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    // The type test keeps this function from closing handles of other kinds, such as open files.
    bool closed = kernel::CloseAnyHandle(
        handle, [](kernel::KernelObject* o) { return dynamic_cast<SearchObject*>(o) != nullptr; });
    return closed ? TRUE : FALSE;
}
