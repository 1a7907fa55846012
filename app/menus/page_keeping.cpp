#include "app/menus/page_keeping.h"

#include "app/base/file_name_dialog.h"
#include "app/base/host_app.h"
#include "app/base/host_texts.h"
#include "app/page/page_export.h"
#include "app/page/page_file.h"
#include "app/page/page_view.h"
#include "hostlib/common/lcc.h"
#include "platform/kernel/errors/syserror.h"
#include "platform/windows.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace host {
namespace {

const wchar_t kLastPageName[] = L"lastpage.dodpage";
const wchar_t kSettingsSection[] = L"Page";
const wchar_t kSettingsFileKey[] = L"File";

std::wstring SettingsFile() {
    wchar_t path[LCC_TEXT_CHARS] = {};
    return LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, path, sizeof path) ? path : L"";
}

} // namespace

std::wstring OfferedName(HWND pageView, const wchar_t* extension) {
    CPageDocument* document = PageDocumentOf(pageView);
    std::wstring name = document ? document->FileName() : L"";
    if (name.empty()) {
        const char* home = std::getenv("HOME");
        std::string folder = home && *home ? home : ".";
        name = std::wstring(folder.begin(), folder.end()) + L"/page" + kPageFileExtension;
    }
    if (std::wcscmp(extension, kPageFileExtension) != 0) {
        const size_t dot = name.find_last_of(L'.');
        const size_t slash = name.find_last_of(L'/');
        if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
            name.erase(dot);
        name += extension;
    }
    return name;
}

namespace {

// The caption names the page's file, as a document window does: "kept.dodpage - DODezOzi Host".
void ShowFileName(HWND owner, const std::wstring& path) {
    const size_t slash = path.find_last_of(L'/');
    const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::wstring title = name.empty() ? kMainWindowTitle : name + L" - " + kMainWindowTitle;
    SetWindowTextW(owner, title.c_str());
}

} // namespace

std::wstring LastPagePath() {
    wchar_t folder[LCC_TEXT_CHARS] = {};
    if (!LCC_GetLCFilePath(LCC_PATH_USERDATA, folder) || !folder[0])
        return L"";
    return std::wstring(folder) + L"/" + kLastPageName;
}

bool OpenPageFrom(HWND owner, HWND pageView, const std::wstring& path) {
    CPageDocument* document = PageDocumentOf(pageView);
    PageContent content;
    if (!document || !ReadPageFile(path, &content)) {
        TellUser(owner, L"IDS_PAGE_OPEN_FAILED", MB_OK | MB_ICONWARNING, path.c_str());
        return false;
    }
    document->Reset(std::move(content));
    document->SetFileName(path);
    ShowFileName(owner, path);
    return true;
}

bool SavePageTo(HWND owner, HWND pageView, const std::wstring& path) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document || !WritePageFile(*document, path)) {
        TellUser(owner, L"IDS_PAGE_SAVE_FAILED", MB_OK | MB_ICONWARNING, path.c_str());
        return false;
    }
    document->SetFileName(path);
    ShowFileName(owner, path);
    return true;
}

bool OpenPageCommand(HWND owner, HWND pageView) {
    std::wstring path = OfferedName(pageView, kPageFileExtension);
    return AskFileName(owner, L"Open Page", &path) && OpenPageFrom(owner, pageView, path);
}

bool SavePageCommand(HWND owner, HWND pageView, bool askName) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document)
        return false;
    std::wstring path = document->FileName();
    if (askName || path.empty()) {
        path = OfferedName(pageView, kPageFileExtension);
        if (!AskFileName(owner, L"Save Page As", &path))
            return false;
    }
    return SavePageTo(owner, pageView, path);
}

bool ExportPageCommand(HWND owner, HWND pageView) {
    std::wstring path = OfferedName(pageView, L".png");
    if (!AskFileName(owner, L"Export Page as PNG", &path))
        return false;
    if (ExportPage(pageView, path))
        return true;
    TellUser(owner, L"IDS_PAGE_EXPORT_FAILED", MB_OK | MB_ICONWARNING, path.c_str());
    return false;
}

// A kept page that cannot be read is moved aside, so the next session's page does not replace it.
void RestoreLastPage(HWND owner, HWND pageView) {
    const std::wstring path = LastPagePath();
    CPageDocument* document = PageDocumentOf(pageView);
    if (path.empty() || !document || !LCC_IsFileExist(path.c_str(), 0))
        return;
    PageContent content;
    if (!ReadPageFile(path, &content)) {
        const std::wstring aside = path + L".damaged";
        std::rename(kernel::NativePath(path.c_str()).c_str(), kernel::NativePath(aside.c_str()).c_str());
        TellUser(owner, L"IDS_LASTPAGE_UNREADABLE", MB_OK | MB_ICONWARNING, aside.c_str());
        return;
    }
    document->Reset(std::move(content));
    wchar_t name[LCC_TEXT_CHARS] = {};
    GetPrivateProfileStringW(kSettingsSection, kSettingsFileKey, L"", name, LCC_TEXT_CHARS,
                             SettingsFile().c_str());
    document->SetFileName(name);
    ShowFileName(owner, name);
}

bool KeepLastPage(HWND pageView) {
    const std::wstring path = LastPagePath();
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document || path.empty() || !WritePageFile(*document, path))
        return false;
    WritePrivateProfileStringW(kSettingsSection, kSettingsFileKey, document->FileName().c_str(),
                               SettingsFile().c_str());
    return true;
}

bool MayCloseAfterKeeping(HWND owner, HWND pageView) {
    if (KeepLastPage(pageView))
        return true;
    return TellUser(owner, L"IDS_LASTPAGE_NOT_KEPT", MB_YESNO | MB_ICONWARNING, LastPagePath().c_str()) ==
           IDYES;
}

} // namespace host
