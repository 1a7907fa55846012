/*
 * Ties the page document to two files: the user's own, and a private copy that carries the page
 * from one session to the next. Commands that replace the page first go through MayReplacePage,
 * which may save it, and change the document only after a read or write has succeeded. At closing,
 * the page or its last saved state becomes the private copy, with the user's file name stored in
 * the settings beside it. At the start that copy is restored under a marker file, so that a copy
 * which stops the program is not tried twice.
 */
#include "app/menus/page_keeping.h"

#include "app/base/host_app.h"
#include "app/base/host_texts.h"
#include "app/menus/page_file_dialogs.h"
#include "app/page/page_export.h"
#include "app/page/page_file.h"
#include "app/page/page_view.h"
#include "hostlib/common/lcc.h"
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/regularfile.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/windows.h"

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <optional>

namespace host {
namespace {

const wchar_t kLastPageName[] = L"lastpage.dodpage";
const wchar_t kSettingsSection[] = L"Page";
// Holds the name of the user's own file, since the kept copy lies under a fixed name.
const wchar_t kSettingsFileKey[] = L"File";
// The caption's mark of a page with changes that are not saved.
const wchar_t kUnsavedMark[] = L"*";

std::wstring SettingsFile() {
    wchar_t path[LCC_TEXT_CHARS] = {};
    return LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, path, sizeof path) ? path : L"";
}

std::wstring NameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace

// The name to offer when saving: the page's own file, else "page" with the kind's extension.
std::wstring OfferedName(HWND pageView, const wchar_t* extension) {
    CPageDocument* document = PageDocumentOf(pageView);
    std::wstring name = document ? document->FileName() : L"";
    if (name.empty())
        return std::wstring(L"page") + extension;
    // A name offered for a page file stays as it is, whatever its extension; for an export the
    // extension is swapped, so "/docs/plan.dodpage" with ".pdf" gives "/docs/plan.pdf".
    if (std::wcscmp(extension, kPageFileExtension) != 0) {
        const size_t dot = name.find_last_of(L'.');
        const size_t slash = name.find_last_of(L'/');
        // A dot before the last slash belongs to a folder: "/docs.v2/plan" loses nothing and
        // becomes "/docs.v2/plan.png".
        if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
            name.erase(dot);
        name += extension;
    }
    return name;
}

namespace {

void SetLastPageFile(const std::wstring& name) {
    WritePrivateProfileStringW(kSettingsSection, kSettingsFileKey, name.c_str(), SettingsFile().c_str());
}

// After the user chose not to save: the next session gets the page as it was last saved, or a blank
// one, never the changes the user turned down.
void KeepSavedPage(HWND pageView) {
    CPageDocument* document = PageDocumentOf(pageView);
    const std::wstring last = LastPagePath();
    if (!document || last.empty())
        return;
    const std::wstring file = document->FileName();
    // The saved state is read back from the user's file, because the document in memory still
    // holds the changes turned down.
    const std::optional<std::string> saved =
        file.empty() ? std::nullopt
                     : kernel::ReadRegularFile(kernel::NativePath(file.c_str()), kMaxPageFileBytes);
    // The name is stored only once the copy is in place, so that the two stay a pair.
    if (saved && !saved->empty() && kernel::ReplaceFileAtomically(last, *saved)) {
        SetLastPageFile(file);
        return;
    }
    // Reached when the page has no file, or its file is unreadable or empty, or the copy cannot be
    // written. An older kept page is removed, so that the next start does not bring it back.
    std::remove(kernel::NativePath(last.c_str()).c_str());
    SetLastPageFile(L"");
}

} // namespace

void ShowPageTitle(HWND owner, HWND pageView) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document)
        return;
    // A saved "plan.dodpage" shows as "plan.dodpage - " and the window title, a changed one gets
    // "*" in front, and an unchanged page without a file shows the window title alone.
    std::wstring name = NameOf(document->FileName());
    if (document->IsModified())
        name = kUnsavedMark + (name.empty() ? std::wstring(HostText(L"IDS_PAGE_UNTITLED")) : name);
    const std::wstring title = name.empty() ? kMainWindowTitle : name + L" - " + kMainWindowTitle;
    wchar_t shown[LCC_TEXT_CHARS] = {};
    GetWindowTextW(owner, shown, LCC_TEXT_CHARS);
    // The caption is set only when it differs, which spares needless repainting.
    if (title != shown)
        SetWindowTextW(owner, title.c_str());
}

std::wstring LastPagePath() {
    wchar_t folder[LCC_TEXT_CHARS] = {};
    // Without a user data folder the result is empty, and the functions that read or write the
    // kept page then leave it alone.
    if (!LCC_GetLCFilePath(LCC_PATH_USERDATA, folder) || !folder[0])
        return L"";
    return std::wstring(folder) + L"/" + kLastPageName;
}

bool MayReplacePage(HWND owner, HWND pageView, bool* discarded) {
    CPageDocument* document = PageDocumentOf(pageView);
    // Cleared before the early returns, so the caller can rely on it unless the answer is No.
    if (discarded)
        *discarded = false;
    if (!document || !document->IsModified())
        return true;
    const std::wstring name = NameOf(document->FileName());
    const std::wstring shown = name.empty() ? std::wstring(HostText(L"IDS_PAGE_UNTITLED")) : name;
    switch (TellUser(owner, L"IDS_PAGE_SAVE_CHANGES", MB_YESNOCANCEL | MB_ICONQUESTION, shown.c_str())) {
    case IDYES:
        // A save that fails or is cancelled in its file dialog gives false, so the changes are not
        // lost by going on.
        return SavePageCommand(owner, pageView, false);
    case IDNO:
        if (discarded)
            *discarded = true;
        return true;
    // Cancel, or a message box that could not be shown, keeps the page.
    default:
        return false;
    }
}

bool OpenPageFrom(HWND owner, HWND pageView, const std::wstring& path) {
    CPageDocument* document = PageDocumentOf(pageView);
    // The file is read into a separate content first, so a failed read leaves the open page as it
    // was.
    PageContent content;
    PageFault fault = PageFault::None;
    if (!document || !ReadPageFile(path, &content, &fault)) {
        TellUser(owner,
                 fault == PageFault::StampOffSheet ? L"IDS_PAGE_STAMP_OFF_SHEET" : L"IDS_PAGE_OPEN_FAILED",
                 MB_OK | MB_ICONWARNING, path.c_str());
        return false;
    }
    document->Reset(std::move(content));
    document->SetFileName(path);
    // Comes last, since the caption is made from the file name and the modified state.
    ShowPageTitle(owner, pageView);
    return true;
}

bool SavePageTo(HWND owner, HWND pageView, const std::wstring& path) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document || !WritePageFile(*document, path)) {
        TellUser(owner, L"IDS_PAGE_SAVE_FAILED", MB_OK | MB_ICONWARNING, path.c_str());
        return false;
    }
    // The name and the saved state change only after the write has succeeded; after a failure the
    // page still counts as changed and keeps its old name.
    document->SetFileName(path);
    document->MarkSaved();
    ShowPageTitle(owner, pageView);
    return true;
}

bool OpenPageCommand(HWND owner, HWND pageView) {
    std::wstring path;
    // The order matters: unsaved changes are settled before a file is chosen, and a refusal at
    // either step leaves the page open.
    return MayReplacePage(owner, pageView) && ChooseFileToOpen(owner, &path) &&
           OpenPageFrom(owner, pageView, path);
}

bool NewPageCommand(HWND owner, HWND pageView) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document || !MayReplacePage(owner, pageView))
        return false;
    document->Reset(PageContent{});
    // With an empty name, the next Save asks where to write.
    document->SetFileName(L"");
    ShowPageTitle(owner, pageView);
    return true;
}

bool SavePageCommand(HWND owner, HWND pageView, bool askName) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document)
        return false;
    std::wstring path = document->FileName();
    // A page that has a file is saved there without a dialog unless askName is set.
    if (askName || path.empty()) {
        path = OfferedName(pageView, kPageFileExtension);
        if (!ChooseFileToSave(owner, PageFileKind::Page, L"Save Page As", &path))
            return false;
    }
    return SavePageTo(owner, pageView, path);
}

bool ExportPageCommand(HWND owner, HWND pageView) {
    std::wstring path = OfferedName(pageView, L".png");
    if (!ChooseFileToSave(owner, PageFileKind::Png, L"Export Page as PNG", &path))
        return false;
    // Exporting sets neither the file name nor the saved state here, so a changed page still asks
    // to be saved.
    if (ExportPage(pageView, path))
        return true;
    TellUser(owner, L"IDS_PAGE_EXPORT_FAILED", MB_OK | MB_ICONWARNING, path.c_str());
    return false;
}

namespace {

// While the kept page is being restored and first drawn, a mark lies beside it: a start that dies
// on the way leaves the mark, and the next start moves the page aside instead of dying again.
std::wstring RestoringMark(const std::wstring& path) {
    return path + L".restoring";
}

void SetMark(const std::wstring& mark) {
    // Opening with trunc creates an empty file, and the temporary stream closes it at the end of
    // the statement. Its existence is the whole message.
    std::ofstream(kernel::NativePath(mark.c_str()), std::ios::binary | std::ios::trunc);
}

void ClearMark(const std::wstring& mark) {
    // The result is ignored, as the mark may well not be there.
    std::remove(kernel::NativePath(mark.c_str()).c_str());
}

// A kept page that cannot be restored is moved aside, so the next session's page does not replace it.
void SetAside(HWND owner, const std::wstring& path, const wchar_t* why) {
    const std::wstring aside = path + L".damaged";
    std::rename(kernel::NativePath(path.c_str()).c_str(), kernel::NativePath(aside.c_str()).c_str());
    // A mark left behind would condemn the page kept at the end of this session, although that
    // page was never tried.
    ClearMark(RestoringMark(path));
    TellUser(owner, why, MB_OK | MB_ICONWARNING, aside.c_str());
}

} // namespace

void RestoreLastPage(HWND owner, HWND pageView) {
    const std::wstring path = LastPagePath();
    CPageDocument* document = PageDocumentOf(pageView);
    if (path.empty() || !document)
        return;
    const std::wstring mark = RestoringMark(path);
    // The order of these tests matters: a missing page clears a stale mark, and only a page with a
    // mark beside it counts as one that stopped an earlier start.
    if (!LCC_IsFileExist(path.c_str(), 0)) {
        ClearMark(mark); // left with no page to restore, it would set the next one aside
        return;
    }
    if (LCC_IsFileExist(mark.c_str(), 0)) {
        SetAside(owner, path, L"IDS_LASTPAGE_STOPPED_START");
        return;
    }
    // From here until ClearMark, a crash leaves the mark on disk; the failed read below clears it
    // through SetAside.
    SetMark(mark);
    PageContent content;
    PageFault fault = PageFault::None;
    if (!ReadPageFile(path, &content, &fault)) {
        SetAside(owner, path,
                 fault == PageFault::StampOffSheet ? L"IDS_LASTPAGE_STAMP_OFF_SHEET"
                                                   : L"IDS_LASTPAGE_UNREADABLE");
        return;
    }
    document->Reset(std::move(content));
    UpdateWindow(pageView); // the first drawing too, while the mark is there
    ClearMark(mark);
    wchar_t name[LCC_TEXT_CHARS] = {};
    GetPrivateProfileStringW(kSettingsSection, kSettingsFileKey, L"", name, LCC_TEXT_CHARS,
                             SettingsFile().c_str());
    // Gives the page back its own file name, so that Save writes to the user's file and not to the
    // kept copy.
    document->SetFileName(name);
    ShowPageTitle(owner, pageView);
}

bool KeepLastPage(HWND pageView) {
    const std::wstring path = LastPagePath();
    CPageDocument* document = PageDocumentOf(pageView);
    // Written straight from the document, without SetFileName or MarkSaved, so keeping a page does
    // not count as saving it.
    if (!document || path.empty() || !WritePageFile(*document, path))
        return false;
    SetLastPageFile(document->FileName());
    return true;
}

bool MayCloseAfterKeeping(HWND owner, HWND pageView) {
    bool discarded = false;
    // Asked first, so that a page the user saves here is kept in its saved form, under its new
    // name.
    if (!MayReplacePage(owner, pageView, &discarded))
        return false;
    if (discarded) {
        // Closing goes ahead whether or not the saved state could be copied.
        KeepSavedPage(pageView);
        return true;
    }
    if (KeepLastPage(pageView))
        return true;
    // Yes closes the program without a kept page; No leaves it open, so that the user can still
    // save elsewhere.
    return TellUser(owner, L"IDS_LASTPAGE_NOT_KEPT", MB_YESNO | MB_ICONWARNING, LastPagePath().c_str()) ==
           IDYES;
}

} // namespace host
