// GetOpenFileNameW and GetSaveFileNameW: check the caller's structure, run the dialog, and write the result
// back. The child dialog: created from the caller's template below the standard controls, with the caller's
// hook as its procedure.
#include "platform/comdlg/file/filedlg_run.h"

#include "platform/kernel/text/lstring.h"
#include "platform/user/controls.h"

#include <algorithm>

namespace comdlg::file {
namespace {

// The hook has the dialog procedure's shape with another result type, so it is called from here
// rather than cast to a DLGPROC. The run being created is found through this until the child
// carries it as a property.
thread_local FileDialogRun* t_creatingChild = nullptr;
// Names the window property that ties a child to its run. It is removed at WM_NCDESTROY, the last
// message a window gets.
constexpr wchar_t kRunProperty[] = L"comdlg.file.run";

// Messages arrive while CreateDialogIndirectParamW is still running, so the first one takes the
// run from t_creatingChild and stores it on the window. Without an active hook the answer is TRUE
// for WM_INITDIALOG, which leaves the default focus to the system, and FALSE for the rest.
INT_PTR CALLBACK ChildProc(HWND child, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* run = static_cast<FileDialogRun*>(GetPropW(child, kRunProperty));
    if (!run && (run = t_creatingChild) != nullptr)
        SetPropW(child, kRunProperty, run);
    // The local `run` stays set, so the hook still sees this last message.
    if (msg == WM_NCDESTROY)
        RemovePropW(child, kRunProperty);
    if (!run || !(run->ofn->Flags & OFN_ENABLEHOOK) || !run->ofn->lpfnHook)
        return msg == WM_INITDIALOG;
    return INT_PTR(run->ofn->lpfnHook(child, msg, wParam, lParam));
}

// An empty child for a hook without a template, so the hook still gets its notifications.
const user::DialogTemplate& EmptyChildTemplate() {
    static const user::DialogTemplate t = [] {
        user::DialogTemplate d;
        d.style = DS_CONTROL | WS_CHILD;
        return d;
    }();
    return t;
}

// Puts the child at the bottom edge of the client area and enlarges the dialog around both. A
// client area of 400 x 300 with a child of 450 x 80 puts the child at y = 300 and grows the client
// area to 450 x 380.
void GrowToHoldChild(FileDialogRun& run) {
    RECT client, childRect;
    GetClientRect(run.dialog, &client);
    GetWindowRect(run.child, &childRect);
    const int childWidth = childRect.right - childRect.left, childHeight = childRect.bottom - childRect.top;
    MoveWindow(run.child, 0, client.bottom, childWidth, childHeight, FALSE);
    RECT frame{0, 0, std::max<LONG>(client.right, childWidth), client.bottom + childHeight};
    // Turns the wanted client size into a window size. Left and top become negative by the frame's
    // thickness, so the size below is taken as a difference.
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(run.dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(run.dialog, GWL_EXSTYLE)));
    SetWindowPos(run.dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without an owner the dialog is centred on the screen.
void CentreOverOwner(HWND dialog, HWND owner) {
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, self;
    if (owner)
        GetWindowRect(owner, &around);
    GetWindowRect(dialog, &self);
    const int w = self.right - self.left, h = self.bottom - self.top;
    int x = around.left + (around.right - around.left - w) / 2;
    int y = around.top + (around.bottom - around.top - h) / 2;
    // Keeps the dialog on the screen: 400 wide over an owner from 900 to 1000 gives x = 750, which
    // a screen of 1024 pulls back to 624. The inner max holds the upper bound at 0 or more when
    // the dialog is larger than the screen, as std::clamp needs ordered bounds.
    x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns 0 or the extended error to report. The structure's size is checked before any other
// field is read. When both template flags are set, the handle wins over the name.
DWORD Validate(const OPENFILENAMEW* ofn, const user::DialogTemplate** childTemplate) {
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEW))
        return CDERR_STRUCTSIZE;
    if (!ofn->lpstrFile || ofn->nMaxFile == 0)
        return CDERR_INITIALIZATION;
    *childTemplate = nullptr;
    if (ofn->Flags & OFN_ENABLETEMPLATEHANDLE) {
        // hInstance is the template itself.
        auto* t = reinterpret_cast<const user::DialogTemplate*>(ofn->hInstance);
        if (!t || t->signature != user::kDialogTemplateSignature)
            return CDERR_NOTEMPLATE;
        *childTemplate = t;
    } else if (ofn->Flags & OFN_ENABLETEMPLATE) {
        if (!ofn->lpTemplateName)
            return CDERR_NOTEMPLATE;
        *childTemplate = user::FindDialogTemplate(ofn->hInstance, ofn->lpTemplateName);
        if (!*childTemplate)
            return CDERR_FINDRESFAILURE;
    }
    return 0;
}

// Writes the chosen path and its parts; FNERR_BUFFERTOOSMALL puts the size needed in lpstrFile.
DWORD WriteResult(OPENFILENAMEW& ofn, const std::wstring& path) {
    // The size counts the terminator, so a path of 10 characters needs nMaxFile of 11.
    if (path.size() + 1 > ofn.nMaxFile) {
        if (ofn.nMaxFile >= 1)
            ofn.lpstrFile[0] = wchar_t(std::min<size_t>(path.size() + 1, 0xFFFF));
        return FNERR_BUFFERTOOSMALL;
    }
    std::copy(path.begin(), path.end(), ofn.lpstrFile);
    ofn.lpstrFile[path.size()] = L'\0';
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, the start of the path.
    const size_t nameAt = path.find_last_of(L'/') + 1;
    const size_t dot = path.find_last_of(L'.');
    ofn.nFileOffset = WORD(nameAt);
    // For "/a/b.txt" the name is at 3 and the extension at 5. A dot in a folder name or at the
    // start of the name begins no extension; the offset then points at the terminator.
    ofn.nFileExtension = WORD(dot != std::wstring::npos && dot > nameAt ? dot + 1 : path.size());
    // The size parameter is a WORD, so a larger buffer size is capped here and can't wrap to a
    // small one.
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0)
        GetFileTitleW(path.c_str(), ofn.lpstrFileTitle, WORD(std::min<DWORD>(ofn.nMaxFileTitle, 0xFFFF)));
    // Cleared first, so a flag left from an earlier call doesn't survive. A name without an
    // extension also counts as different from the default one.
    ofn.Flags &= ~DWORD(OFN_EXTENSIONDIFFERENT);
    if (ofn.lpstrDefExt && *ofn.lpstrDefExt &&
        lstrcmpiW(path.c_str() + ofn.nFileExtension, ofn.lpstrDefExt) != 0)
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    return 0;
}

} // namespace

// SendMessageW returns only after the child has handled the message, so the notification can live
// on this stack frame. Without a living child the result is 0.
LRESULT NotifyChild(FileDialogRun& run, UINT code, LPWSTR file) {
    if (!run.child || !IsWindow(run.child))
        return 0;
    OFNOTIFYW notify{};
    notify.hdr.hwndFrom = run.dialog;
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lpOFN = run.ofn;
    notify.pszFile = file;
    return SendMessageW(run.child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// True also when there is nothing to create, which leaves run.child as it was; false means only
// that creating the child failed.
bool CreateChildDialog(FileDialogRun& run) {
    const bool hooked = (run.ofn->Flags & OFN_ENABLEHOOK) && run.ofn->lpfnHook;
    if (!run.childTemplate && !hooked)
        return true;
    // A copy, because the styles and position are changed below and the source belongs to the
    // caller or is shared.
    user::DialogTemplate t = run.childTemplate ? *run.childTemplate : EmptyChildTemplate();
    // Whatever the caller's template says, the child has to sit inside the dialog, so the styles
    // of a window of its own are taken off.
    t.style = (t.style | WS_CHILD | WS_CLIPSIBLINGS) & ~DWORD(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    t.x = t.y = 0;
    // Has to be set before the create call, whose first messages already need it, and is cleared
    // after it so no later window picks up this run.
    t_creatingChild = &run;
    // With a template handle hInstance holds the template and is no module, so it must not be
    // passed as one.
    HINSTANCE instance = (run.ofn->Flags & OFN_ENABLETEMPLATEHANDLE) ? nullptr : run.ofn->hInstance;
    run.child =
        CreateDialogIndirectParamW(instance, &t, run.dialog, ChildProc, reinterpret_cast<LPARAM>(run.ofn));
    t_creatingChild = nullptr;
    if (!run.child)
        return false;
    GrowToHoldChild(run);
    // Centred after growing, since the position depends on the final size.
    CentreOverOwner(run.dialog, run.ofn->hwndOwner);
    return true;
}

} // namespace comdlg::file

namespace comdlg::file {
namespace {

// The common path of both entry points. The run lives on this stack frame, which the modal dialog
// can't outlast. The caller's path buffer is written here only after the dialog ends with IDOK.
BOOL RunFileDialog(LPOPENFILENAMEW ofn, bool save) {
    FileDialogRun run;
    if (DWORD error = Validate(ofn, &run.childTemplate); error != 0) {
        comdlg::SetExtendedError(error);
        return FALSE;
    }
    run.ofn = ofn;
    run.save = save;
    run.types = ParseFilter(ofn->lpstrFilter);
    // The caller counts types from 1, the run from 0: 2 becomes 1. With 0 or a number past the
    // list, typeIndex keeps its initial value.
    if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= run.types.size())
        run.typeIndex = int(ofn->nFilterIndex - 1);
    run.defExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : L"";
    const DWORD filterIndexBefore = ofn->nFilterIndex;
    // A copy, so the sizing border of one call doesn't stay in the shared template.
    user::DialogTemplate standard = StandardTemplate();
    if (IsSizable(*ofn))
        standard.style |= WS_THICKFRAME;
    INT_PTR result = DialogBoxIndirectParamW(nullptr, &standard, ofn->hwndOwner, FileDialogProc,
                                             reinterpret_cast<LPARAM>(&run));
    if (result != IDOK) {
        ofn->nFilterIndex = filterIndexBefore; // only an accepted file reports the type chosen
        // Cancelling reports error 0, which lets the caller tell it from a dialog that failed.
        comdlg::SetExtendedError(result == IDCANCEL ? 0 : CDERR_DIALOGFAILURE);
        return FALSE;
    }
    if (!run.types.empty())
        ofn->nFilterIndex = DWORD(run.typeIndex + 1);
    DWORD error = WriteResult(*ofn, run.chosen);
    comdlg::SetExtendedError(error);
    return error == 0;
}

} // namespace
} // namespace comdlg::file

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
    return comdlg::file::RunFileDialog(ofn, false);
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) {
    return comdlg::file::RunFileDialog(ofn, true);
}

// Returns 0 when the title was copied, -1 for a null or empty path, else the size needed.
// "/a/b.txt" needs 6 characters with the terminator; a null title asks for that size.
short GetFileTitleW(LPCWSTR file, LPWSTR title, WORD size) {
    if (!file || !*file)
        return -1;
    const wchar_t* name = file;
    for (const wchar_t* p = file; *p; ++p)
        if (*p == L'/' || *p == L'\\')
            name = p + 1;
    const size_t needed = wcslen(name) + 1;
    // Capped so that the size stays positive in a short and can't be taken for the error value.
    if (!title || size < needed)
        return short(std::min<size_t>(needed, 0x7FFF));
    std::copy_n(name, needed, title);
    return 0;
}
