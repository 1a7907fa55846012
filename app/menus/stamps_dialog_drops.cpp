/*
 * Subclasses the stamps dialog so that a dropped image ends up in the image stamp editor.
 * NoteModalDialogIdle recognises the dialog and installs StampsDialogProc; a drop stores the
 * file's path and presses the dialog's own button; the editor this opens then idles, and its
 * WM_ENTERIDLE brings the path into its file field. The map holds one entry per watched dialog,
 * from that first idle until WM_NCDESTROY.
 */
#include "app/menus/stamps_dialog_drops.h"

#include "hostlib/image/vizfuncs.h"
#include "platform/windows.h"
#include "resources/resource_ids.h"

#include <map>
#include <string>

namespace host {
namespace {

struct Watched {
    WNDPROC previous = nullptr;
    std::wstring pending; // the dropped image the next image stamp editor takes
};

std::map<HWND, Watched>& WatchedDialogs() {
    static std::map<HWND, Watched> dialogs;
    return dialogs;
}

// The dialog is known by two of its controls, so both ids must stay in its template.
bool IsStampsDialog(HWND dialog) {
    return GetDlgItem(dialog, IDC_LIST_STAMP) && GetDlgItem(dialog, IDC_NEWBITMAP);
}

bool IsImageStampEditor(HWND dialog) {
    return GetDlgItem(dialog, IDC_EDIT_FILE) && GetDlgItem(dialog, IDC_BMP_PREVIEW);
}

bool OpensAsImage(const std::wstring& path) {
    PViz image;
    return VIZ_OpenImage2VIZ(path.c_str(), &image, 15, 0) && image.GetHandle();
}

LRESULT CALLBACK StampsDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = WatchedDialogs().find(dialog);
    if (it == WatchedDialogs().end())
        return DefWindowProcW(dialog, msg, wParam, lParam);
    // Copied out because WM_NCDESTROY erases the entry before the last call to this procedure.
    const WNDPROC previous = it->second.previous;
    switch (msg) {
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        const std::vector<std::wstring> files = user::DroppedFiles(drop);
        DragFinish(drop);
        for (const std::wstring& file : files)
            if (OpensAsImage(file)) {
                it->second.pending = file;
                // Posted, so the drop is finished before the click is handled.
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_NEWBITMAP, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_NEWBITMAP)));
                break;
            }
        return 0;
    }
    case WM_ENTERIDLE: {
        HWND editor = reinterpret_cast<HWND>(lParam);
        // Other modal boxes idle here too, so the editor is checked. Clearing the path afterwards
        // lets a drop fill the field once, and later idles leave the user's typing alone.
        if (wParam == MSGF_DIALOGBOX && !it->second.pending.empty() && IsImageStampEditor(editor)) {
            // The editor reads its file field as it changes, as when the user types the name.
            SetDlgItemTextW(editor, IDC_EDIT_FILE, it->second.pending.c_str());
            it->second.pending.clear();
        }
        break;
    }
    case WM_NCDESTROY: {
        WatchedDialogs().erase(it);
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        return CallWindowProcW(previous, dialog, msg, wParam, lParam);
    }
    }
    return CallWindowProcW(previous, dialog, msg, wParam, lParam);
}

} // namespace

void NoteModalDialogIdle(HWND dialog) {
    // Idle messages repeat, so a watched dialog is skipped: subclassing it twice would store
    // StampsDialogProc as its own predecessor and make it call itself without end.
    if (!IsWindow(dialog) || WatchedDialogs().count(dialog) || !IsStampsDialog(dialog))
        return;
    Watched& watched = WatchedDialogs()[dialog];
    watched.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StampsDialogProc)));
    DragAcceptFiles(dialog, TRUE);
}

} // namespace host
