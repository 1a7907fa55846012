// Filters and folder listings of the open-file dialog.
#include "platform/comdlg/file/folder_list.h"

#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/text/casemap.h"

#include <algorithm>

namespace comdlg::file {
namespace {

// Parses the caller's filter into types, reads a folder into a sorted listing, and does the path
// arithmetic for moving between folders. ParseFilter takes strings in pairs through NextString and
// splits the second of each here; ListFolder then tests file names against one such type. Listing
// gathers folders and files apart, sorts each group by a lower-case key and appends them in turn.
// Nothing is kept between calls, and the path helpers other than IsFolder and IsFile work on text
// alone.
std::vector<std::wstring> SplitPatterns(const std::wstring& text) {
    std::vector<std::wstring> patterns;
    size_t start = 0;
    // With `<=` the piece after a final ';' is looked at too; it is empty and dropped. After the
    // last piece start is size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(L';', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring one = text.substr(start, end - start);
        // A piece of spaces only is emptied here, since npos erases to the end; the next line then
        // erases from npos + 1, which is 0.
        one.erase(0, one.find_first_not_of(L' '));
        one.erase(one.find_last_not_of(L' ') + 1);
        if (!one.empty())
            patterns.push_back(one);
        start = end + 1;
    }
    return patterns;
}

// One zero-terminated string at *pos, never reading past `limit`; false at the list's end.
bool NextString(LPCWSTR filter, size_t limit, size_t* pos, std::wstring* out) {
    size_t end = *pos;
    while (end < limit && filter[end] != L'\0')
        ++end;
    // Text that reaches `limit` without a terminator counts as the end of the list, and *pos stays
    // where it was.
    if (end >= limit || end == *pos)
        return false;
    out->assign(filter + *pos, end - *pos);
    *pos = end + 1;
    return true;
}

// An entry with its name in lower case, made once, so sorting compares without case mapping.
struct SortedEntry {
    std::wstring key;
    FolderEntry entry;
};

SortedEntry WithKey(FolderEntry entry) {
    std::wstring key = entry.name;
    for (wchar_t& c : key)
        c = kernel::ToLowerChar(c);
    return {std::move(key), std::move(entry)};
}

// Without regard to case, a name before every longer name it begins; names that differ only in
// case keep a fixed order.
bool LessNoCase(const SortedEntry& a, const SortedEntry& b) {
    if (int order = a.key.compare(b.key); order != 0)
        return order < 0;
    return a.entry.name < b.entry.name;
}

// Appends, so the order of the calls decides which group comes first. The entries are moved out,
// leaving `sorted` with the keys only.
void SortInto(std::vector<SortedEntry>& sorted, std::vector<FolderEntry>* entries) {
    std::sort(sorted.begin(), sorted.end(), LessNoCase);
    for (SortedEntry& one : sorted)
        entries->push_back(std::move(one.entry));
}

// A lookup that fails counts as no folder, so ListFolder then treats the entry as a file.
bool IsLinkToFolder(const std::wstring& path) {
    DWORD target = GetFileAttributesW(path.c_str());
    return target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

// "Bitmaps\0*.bmp; *.dib\0\0" gives one type with two patterns; the empty string after it stops
// the loop. A null filter gives no types. A pattern string of only spaces or semicolons drops its
// pair and reading goes on.
std::vector<FileType> ParseFilter(LPCWSTR filter, size_t limit) {
    std::vector<FileType> types;
    if (!filter)
        return types;
    size_t pos = 0;
    std::wstring text, patterns;
    while (NextString(filter, limit, &pos, &text) && NextString(filter, limit, &pos, &patterns)) {
        FileType type{text, SplitPatterns(patterns)};
        if (!type.patterns.empty())
            types.push_back(std::move(type));
    }
    return types;
}

bool MatchesType(const FileType& type, const std::wstring& name) {
    return std::any_of(type.patterns.begin(), type.patterns.end(),
                       [&](const std::wstring& p) { return kernel::MatchesWildcard(p, name); });
}

ListResult ListFolder(const std::wstring& folder, const FileType* type, std::vector<FolderEntry>* entries) {
    // Cleared before the search, so an unreadable folder leaves an empty list and not the previous
    // one.
    entries->clear();
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(JoinPath(folder, L"*").c_str(), &data);
    // Finding no entry at all is an empty folder, not an error.
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? ListResult::Listed : ListResult::Unreadable;
    std::vector<SortedEntry> folders, files;
    do {
        std::wstring name = data.cFileName;
        // This also drops "." and "..".
        if (name.empty() || name[0] == L'.')
            continue;
        // The extra attribute lookup is made only for links not already marked as folders, so
        // plain files cost none.
        bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
                        ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                         IsLinkToFolder(JoinPath(folder, name)));
        // Folders skip the type test, so the user can still move through them under any filter.
        if (isFolder)
            folders.push_back(WithKey({std::move(name), true}));
        else if (!type || MatchesType(*type, name))
            files.push_back(WithKey({std::move(name), false}));
    } while (FindNextFileW(search, &data));
    FindClose(search);
    entries->reserve(folders.size() + files.size());
    SortInto(folders, entries);
    SortInto(files, entries);
    return ListResult::Listed;
}

// The root already ends in '/', so "/" and "a" give "/a" and not "//a".
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return name;
    return folder.back() == L'/' ? folder + name : folder + L"/" + name;
}

// "/a/b" gives "/a". For "/a" the only slash is at 0, and cutting there would leave an empty path,
// so the root is returned.
std::wstring ParentFolder(const std::wstring& folder) {
    size_t slash = folder.find_last_of(L'/');
    if (slash == std::wstring::npos || slash == 0)
        return L"/";
    return folder.substr(0, slash);
}

std::vector<std::wstring> FolderChain(const std::wstring& folder) {
    std::vector<std::wstring> chain{L"/"};
    // Cuts before each later slash and at the end: "/a/b" is cut at 2 and 4. The test for pos > 1
    // keeps "/" itself from being added twice.
    for (size_t pos = 1; pos <= folder.size(); ++pos)
        if (pos == folder.size() || folder[pos] == L'/')
            if (pos > 1)
                chain.push_back(folder.substr(0, pos));
    return chain;
}

bool IsFolder(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A path whose attributes can't be read is neither a file nor a folder, so this is not the plain
// opposite of IsFolder.
bool IsFile(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Splits at both kinds of slash and rebuilds with '/': base "/a/b" with "..\c" gives "/a/c". Only
// a leading '/' makes a path absolute.
std::wstring ResolvePath(const std::wstring& base, const std::wstring& path) {
    std::wstring full = !path.empty() && path[0] == L'/' ? path : JoinPath(base, path);
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start <= full.size()) {
        size_t end = full.find_first_of(L"/\\", start);
        if (end == std::wstring::npos)
            end = full.size();
        std::wstring part = full.substr(start, end - start);
        if (part == L"..") {
            // At the root ".." has nothing to remove and is ignored.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::wstring out;
    for (const std::wstring& part : parts)
        out += L"/" + part;
    return out.empty() ? L"/" : out;
}

} // namespace comdlg::file
