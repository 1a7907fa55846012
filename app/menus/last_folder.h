// The folder a kind of file was last chosen in, kept in the host's settings file, so that the next
// dialog for that kind starts there and not in the working folder.
#pragma once

#include <string>

namespace host {

// Settings keys of section "Folders".
inline constexpr const wchar_t* kPagesFolderKey = L"Pages";
inline constexpr const wchar_t* kImagesFolderKey = L"Images";

// The folder last kept under key; the user's home folder when none was kept or it is gone.
std::wstring LastFolder(const wchar_t* key);
// Keeps the folder of `path` (a file chosen in a dialog) under key.
void KeepFolderOf(const wchar_t* key, const std::wstring& path);

} // namespace host
