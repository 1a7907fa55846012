/*
 * Stores one folder per key in the settings file and checks on reading that it still exists.
 * Reading falls back to the home folder when there is no settings file, no entry or no such
 * folder, so callers need no error path. Writing takes a file's path and keeps the part before its
 * last slash.
 */
#include "app/menus/last_folder.h"

#include "hostlib/common/lcc.h"
#include "platform/windows.h"

#include <cstdlib>
#include <vector>

namespace host {
namespace {

const wchar_t kSection[] = L"Folders";
// A path as long as the file system takes, with its terminator.
constexpr size_t kMaxPathChars = 4097;

// Empty when the name cannot be had; both users of it test for that before touching the settings.
std::wstring SettingsFile() {
    wchar_t path[LCC_TEXT_CHARS] = {};
    return LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, path, sizeof path) ? path : L"";
}

std::wstring HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives the working folder.
    const std::string folder = home && *home ? home : ".";
    return std::wstring(folder.begin(), folder.end());
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit too, so a missing path would
    // pass for a folder without the first test.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::wstring LastFolder(const wchar_t* key) {
    const std::wstring settings = SettingsFile();
    // Zero-filled, so that skipping the read below leaves an empty text and leads to the home
    // folder.
    std::vector<wchar_t> folder(kMaxPathChars, L'\0');
    if (!settings.empty())
        GetPrivateProfileStringW(kSection, key, L"", folder.data(), DWORD(folder.size()), settings.c_str());
    return folder[0] && IsFolder(folder.data()) ? std::wstring(folder.data()) : HomeFolder();
}

void KeepFolderOf(const wchar_t* key, const std::wstring& path) {
    const size_t slash = path.find_last_of(L'/');
    const std::wstring settings = SettingsFile();
    if (slash == std::wstring::npos || settings.empty())
        return;
    // "/data/pics/cat.png" keeps "/data/pics"; "/cat.png" has its slash at 0 and keeps "/" where
    // the substring would be empty.
    const std::wstring folder = slash == 0 ? L"/" : path.substr(0, slash);
    WritePrivateProfileStringW(kSection, key, folder.c_str(), settings.c_str());
}

} // namespace host
