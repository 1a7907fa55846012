// Driving the open-file dialog as a user would: reading and clicking its list, typing into its name
// box, and a folder of files to browse.
#pragma once

#include "platform/comdlg/file/filedlg.h"
#include "tests/common/scratch.h"

#include <string>
#include <vector>

namespace filedlgtest {

// The list's item texts, in order.
std::vector<std::wstring> ListedNames(HWND dialog);
// Clicks (or double-clicks) the list item with that text; false when it is not listed.
bool ClickEntry(HWND dialog, const std::wstring& name, bool twice = false);
// Replaces the name box's text and presses Enter.
void TypeNameAndEnter(HWND dialog, const std::wstring& text);
std::wstring ControlText(HWND dialog, int id);
std::wstring Widen(const std::string& text);

// Creates empty files and folders (names ending with '/') under root.
void MakeEntries(const lcctest::TempFolder& root, const std::vector<std::string>& names);

// An OPENFILENAMEW with its own buffers.
struct OpenRequest {
    OPENFILENAMEW ofn{};
    wchar_t file[MAX_PATH] = {};
    wchar_t title[64] = {};
    std::wstring initialDir;
    explicit OpenRequest(const std::string& folder, LPCWSTR filter = nullptr, DWORD flags = 0);
};

} // namespace filedlgtest
