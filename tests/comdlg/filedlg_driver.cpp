/*
 * Reads and operates an open-file dialog from outside, by sending messages to its controls and
 * feeding mouse and keyboard input. The list reader supplies the order that the clicking helper
 * turns into an item index and then a point on screen. These helpers need a live dialog, so tests
 * call them from a modal script while the dialog call is blocked. The rest prepares the scene:
 * files on disk, and a request whose pointers lead to its own buffers.
 */
#include "tests/comdlg/filedlg_driver.h"

#include "platform/present/driver.h"
#include "platform/user/controls.h"

#include <filesystem>

namespace filedlgtest {

// Position i in the result is list item i, which ClickEntry relies on.
std::vector<std::wstring> ListedNames(HWND dialog) {
    HWND list = GetDlgItem(dialog, lst1);
    std::vector<std::wstring> names;
    int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        names.push_back(text);
    }
    return names;
}

// The match is exact, including case, and the first hit wins.
bool ClickEntry(HWND dialog, const std::wstring& name, bool twice) {
    HWND list = GetDlgItem(dialog, lst1);
    std::vector<std::wstring> names = ListedNames(dialog);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] != name)
            continue;
        // Scroll before asking for the rectangle, because scrolling moves the item and the click
        // needs its final place.
        SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(i), FALSE);
        RECT r{};
        // LVM_GETITEMRECT reads the wanted part from left before it overwrites the rectangle.
        r.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        twice ? present::DoubleClick(list, at) : present::Click(list, at);
        return true;
    }
    return false;
}

void TypeNameAndEnter(HWND dialog, const std::wstring& text) {
    HWND edit = GetDlgItem(dialog, edt1);
    present::Click(edit, POINT{3, 3});
    // Selecting everything and deleting it means an empty text also clears the box.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    present::PressKey(VK_DELETE);
    present::Type(text.c_str());
    present::PressKey(VK_RETURN);
}

std::wstring ControlText(HWND dialog, int id) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

std::wstring Widen(const std::string& text) {
    return std::filesystem::path(text).wstring();
}

void MakeEntries(const lcctest::TempFolder& root, const std::vector<std::string>& names) {
    // Entries are made in the given order, so name a folder before the files in it. Names must not
    // be empty, since back() is called on each.
    for (const std::string& name : names) {
        if (name.back() == '/')
            std::filesystem::create_directories(root / name);
        else
            lcctest::WriteFile(root / name, "x");
    }
}

// ofn points into this same object, so a copy would still refer to the first object's buffers.
// Keep the request in place while the dialog uses it.
OpenRequest::OpenRequest(const std::string& folder, LPCWSTR filter, DWORD flags) : initialDir(Widen(folder)) {
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = 64;
    ofn.lpstrInitialDir = initialDir.c_str();
    ofn.lpstrFilter = filter;
    ofn.Flags = flags;
}

} // namespace filedlgtest
