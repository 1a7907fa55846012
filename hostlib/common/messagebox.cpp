// The host's message box: the platform's MessageBoxW captioned with the host's title.
#include "hostlib/common/lcc.h"

#include "platform/user/dialogs.h"

#include <atomic>
#include <iterator>

namespace {

std::atomic<lcc::MessageBoxFunction> g_messageBox{&MessageBoxW};

std::wstring hostTitle() {
    wchar_t title[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(title, L"ComClass", L"AFX_IDS_APP_TITLE", int(std::size(title)));
    return title[0] ? std::wstring(title) : lcc::ApplicationName();
}

} // namespace

namespace lcc {

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    return g_messageBox.exchange(function);
}

} // namespace lcc

int LCC_LCAfxMessageBox(LPCWSTR text, UINT style, UINT /*helpContext*/, HWND owner) {
    lcc::MessageBoxFunction show = g_messageBox.load();
    if (!show)
        return 0;
    // Callers mostly pass no owner while their own modal dialog is up: the box belongs to the active
    // window (that dialog), centres on it and gives it the focus back. Task-modal, it also keeps every
    // other window from taking clicks underneath it.
    if (!owner) {
        style |= MB_TASKMODAL;
        owner = GetActiveWindow();
    }
    return show(owner, text ? text : L"", hostTitle().c_str(), style);
}
