// Modal dialogs: the owner is disabled, a nested loop runs until EndDialog, then the owner is enabled
// and activated again before the dialog is destroyed. Each time the loop's queue runs empty the owner
// gets one WM_ENTERIDLE (MSGF_DIALOGBOX, the dialog) unless the template has DS_NOIDLEMSG, so an
// owner can do its idle work while the dialog is up. While the loop runs, RunUntilIdle (the test
// driver's loop) hands messages to IsDialogMessageW too, so that scripts run from the modal hook
// drive the dialog through its keyboard interface.
#include "platform/user/dialog/dialog_creation.h"
#include "platform/user/dialog/dialog_state.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

#include <algorithm>
#include <vector>

namespace user::dialog {
namespace {

struct ModalRecord {
    HWND dialog = nullptr;
    HWND owner = nullptr;
    bool idleMessages = true;
    bool ended = false;
    INT_PTR result = 0;
};

std::vector<ModalRecord*>& modalStack() {
    static std::vector<ModalRecord*> stack;
    return stack;
}

ModalRecord* RecordOf(HWND dialog) {
    for (ModalRecord* r : modalStack())
        if (r->dialog == dialog)
            return r;
    return nullptr;
}

class FilterScope {
public:
    explicit FilterScope(HWND dialog) {
        previous_ = SetMessageFilter(nullptr);
        SetMessageFilter([dialog, previous = previous_](MSG& msg) {
            if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg))
                return true;
            return previous ? previous(msg) : false;
        });
    }
    ~FilterScope() { SetMessageFilter(previous_); }
    FilterScope(const FilterScope&) = delete;
    FilterScope& operator=(const FilterScope&) = delete;

private:
    MessageFilter previous_;
};

// True when the owner was told the loop is idle; false when the queue had something after all.
bool SendEnterIdle(const ModalRecord& record) {
    MSG peek;
    if (PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
        return false;
    if (record.idleMessages && IsWindow(record.owner))
        SendMessageW(record.owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(record.dialog));
    return true;
}

void RunLoop(ModalRecord& record) {
    FilterScope filter(record.dialog);
    NotifyModalLoopStarting(record.dialog);
    MSG msg;
    bool idleSent = false;
    while (!record.ended && IsWindow(record.dialog)) {
        if (!idleSent && SendEnterIdle(record)) {
            idleSent = true;
            continue; // the owner's idle work may have ended the dialog or posted messages
        }
        idleSent = false;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (!IsDialogMessageW(record.dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void ReturnToOwner(HWND dialog, HWND owner, bool reenable) {
    bool wasActive = GetActiveWindow() == dialog;
    if (reenable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (wasActive && IsWindow(owner))
        SetActiveWindow(owner);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
}

} // namespace

INT_PTR RunModal(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
    HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    HWND dialog = CreateFromTemplate(instance, t, owner, proc, param, false);
    if (!dialog)
        return -1;
    ModalRecord record{dialog, owner, !(t.style & DS_NOIDLEMSG)};
    modalStack().push_back(&record);
    if (DialogState* state = StateOf(dialog)) { // EndDialog may already have run in WM_INITDIALOG
        state->modal = true;
        record.ended = state->ended, record.result = state->result;
    }
    bool reenable = owner && IsWindowEnabled(owner);
    if (reenable)
        EnableWindow(owner, FALSE);
    if (!record.ended && IsWindow(dialog)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        RunLoop(record);
    }
    std::erase(modalStack(), &record);
    ReturnToOwner(dialog, owner, reenable);
    return record.ended ? record.result : -1;
}

} // namespace user::dialog

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param) {
    if (!dialogTemplate || dialogTemplate->signature != user::kDialogTemplateSignature) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return user::dialog::RunModal(instance, *dialogTemplate, parent, proc, param);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
    const user::DialogTemplate* t = user::FindDialogTemplate(instance, templateName);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    return user::dialog::RunModal(instance, *t, parent, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    user::dialog::DialogState* state = user::dialog::StateOf(dialog);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    if (user::dialog::ModalRecord* record = user::dialog::RecordOf(dialog)) {
        record->ended = true;
        record->result = result;
    }
    return TRUE;
}
