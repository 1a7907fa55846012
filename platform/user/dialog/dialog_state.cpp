// The table of dialog states, kept beside the windows so that a dialog's extra bytes stay the
// application's (DWLP_USER) and the dialog procedure's (DWLP_DLGPROC, DWLP_MSGRESULT).
#include "platform/user/dialog/dialog_state.h"
#include "platform/user/user.h"

#include <map>
#include <memory>

namespace user::dialog {
namespace {

std::map<HWND, std::unique_ptr<DialogState>>& table() {
    static std::map<HWND, std::unique_ptr<DialogState>> t;
    return t;
}

} // namespace

DialogState* StateOf(HWND dialog) {
    auto it = table().find(dialog);
    return it == table().end() || !IsWindow(dialog) ? nullptr : it->second.get();
}

DialogState& AttachState(HWND dialog) {
    auto& slot = table()[dialog];
    if (!slot)
        slot = std::make_unique<DialogState>();
    return *slot;
}

void DropState(HWND dialog) {
    auto it = table().find(dialog);
    if (it == table().end())
        return;
    if (it->second->ownsFont)
        DeleteObject(it->second->font);
    table().erase(it);
}

LPCWSTR ControlClassName(LPCWSTR className) {
    if (!IS_INTRESOURCE(className))
        return className;
    switch (reinterpret_cast<ULONG_PTR>(className)) {
    case 0x80:
        return L"Button";
    case 0x81:
        return L"Edit";
    case 0x82:
        return L"Static";
    case 0x83:
        return L"ListBox";
    case 0x84:
        return L"ScrollBar";
    case 0x85:
        return L"ComboBox";
    }
    return className;
}

} // namespace user::dialog
