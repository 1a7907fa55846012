// Modal dialogs: the owner is disabled, a nested loop runs until EndDialog, then the owner is enabled
// and activated again before the dialog is destroyed. While the loop runs, RunUntilIdle (the test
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

void RunLoop(ModalRecord& record) {
    FilterScope filter(record.dialog);
    NotifyModalLoopStarting(record.dialog);
    MSG msg;
    while (!record.ended && IsWindow(record.dialog)) {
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
    ModalRecord record{dialog};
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
