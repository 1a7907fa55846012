// What the open-file dialog lists: the filter's types and a folder's entries.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>
#include <vector>

namespace comdlg::file {

struct FileType {
    std::wstring text;
    std::vector<std::wstring> patterns; // "*.bmp", "*.*" ...
};

// The pairs of an OPENFILENAMEW filter: text, patterns separated by ';', each zero-terminated, the
// list ended by an empty text. A pair without patterns is dropped; at most `limit` characters are read.
std::vector<FileType> ParseFilter(LPCWSTR filter, size_t limit = 65536);
bool MatchesType(const FileType& type, const std::wstring& name);

struct FolderEntry {
    std::wstring name;
    bool folder = false;
};

enum class ListResult { Listed, Unreadable };

// Folders first, then the files that match `type` (every file without one), each group sorted
// without regard to case. Names starting with a dot are hidden; a link to a folder lists as a folder.
ListResult ListFolder(const std::wstring& folder, const FileType* type, std::vector<FolderEntry>* entries);

// Path helpers for '/'-separated absolute paths.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// The folder above; "/" stays "/".
std::wstring ParentFolder(const std::wstring& folder);
// "/a/b" gives "/", "/a", "/a/b".
std::vector<std::wstring> FolderChain(const std::wstring& folder);
bool IsFolder(const std::wstring& path);
bool IsFile(const std::wstring& path);
// Makes path absolute against `base` and removes "." and ".." parts and doubled separators.
std::wstring ResolvePath(const std::wstring& base, const std::wstring& path);

} // namespace comdlg::file
