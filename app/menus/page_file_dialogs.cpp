/*
 * Builds an open or save request, runs the platform's dialog on it, and on success hands back the
 * path and remembers its folder. A request owns the buffers that its OPENFILENAMEW points into, so
 * it must stay alive and in place while the dialog runs. Both public functions differ from the
 * shared setup by one flag each.
 */
#include "app/menus/page_file_dialogs.h"

#include "app/menus/last_folder.h"
#include "platform/comdlg/file/filedlg.h"
#include "platform/windows.h"

#include <algorithm>

#include <vector>

namespace host {
namespace {

// A path as long as the file system takes, with its terminator.
constexpr size_t kMaxPathChars = 4097;

// Both pointers refer to string literals, so nothing here needs freeing.
struct KindInfo {
    const wchar_t* filter; // pairs of zero-terminated texts, then a zero
    const wchar_t* extension;
};

KindInfo InfoOf(PageFileKind kind) {
    // Each literal ends in an explicit zero followed by the compiler's own, which gives the double
    // zero that closes the filter list. The extensions have no dot, as lpstrDefExt expects.
    if (kind == PageFileKind::Png)
        return {L"PNG images (*.png)\0*.png\0All files (*.*)\0*.*\0", L"png"};
    if (kind == PageFileKind::Pdf)
        return {L"PDF documents (*.pdf)\0*.pdf\0All files (*.*)\0*.*\0", L"pdf"};
    return {L"Pages (*.dodpage)\0*.dodpage\0All files (*.*)\0*.*\0", L"dodpage"};
}

// One request with its own buffers; `offered` may be a full path, whose folder is the start.
struct Request {
    OPENFILENAMEW ofn{};
    std::vector<wchar_t> file = std::vector<wchar_t>(kMaxPathChars, L'\0');
    std::wstring folder;

    Request(HWND owner, PageFileKind kind, const wchar_t* title, const std::wstring& offered) {
        // "/docs/plan.pdf" starts in "/docs" with the name "plan.pdf"; a bare "page.png" starts in
        // the folder last kept for pages.
        const size_t slash = offered.find_last_of(L'/');
        folder = slash == std::wstring::npos ? LastFolder(kPagesFolderKey)
                                             : (slash == 0 ? L"/" : offered.substr(0, slash));
        const std::wstring name = slash == std::wstring::npos ? offered : offered.substr(slash + 1);
        // std::wstring::copy writes no terminator; stopping one short of the zero-filled buffer's
        // end leaves one there.
        name.copy(file.data(), std::min(name.size(), file.size() - 1));
        const KindInfo info = InfoOf(kind);
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = info.filter;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = DWORD(file.size());
        ofn.lpstrInitialDir = folder.c_str();
        ofn.lpstrTitle = title;
        ofn.lpstrDefExt = info.extension;
        // OFN_NOCHANGEDIR keeps browsing from changing the process's working folder.
        ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    }
    // To be called after the dialog has succeeded. It returns true so that it can end the callers'
    // && chains.
    bool Chosen(std::wstring* path) {
        *path = file.data();
        KeepFolderOf(kPagesFolderKey, *path);
        return true;
    }
};

} // namespace

bool ChooseFileToOpen(HWND owner, std::wstring* path) {
    Request request(owner, PageFileKind::Page, L"Open Page", L"");
    request.ofn.Flags |= OFN_FILEMUSTEXIST;
    return GetOpenFileNameW(&request.ofn) && request.Chosen(path);
}

bool ChooseFileToSave(HWND owner, PageFileKind kind, const wchar_t* title, std::wstring* path) {
    // The dialog edits the request's own buffer, so *path keeps its offered name after Cancel.
    Request request(owner, kind, title, *path);
    request.ofn.Flags |= OFN_OVERWRITEPROMPT;
    return GetSaveFileNameW(&request.ofn) && request.Chosen(path);
}

} // namespace host
