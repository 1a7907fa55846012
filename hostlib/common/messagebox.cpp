// The host's message box: the platform's MessageBoxW captioned with the host's title.
#include "hostlib/common/lcc.h"

#include <atomic>

// The window layer's message box, by its documented signature. The reference is weak so that this
// library builds and runs before the window layer provides it: until then no box can be shown.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) __attribute__((weak));

namespace {

// MB_TASKMODAL: every top-level window of the thread is disabled while the box is up.
constexpr UINT kTaskModal = 0x00002000;

lcc::MessageBoxFunction platformMessageBox() {
    return &MessageBoxW;
}

std::atomic<lcc::MessageBoxFunction> g_messageBox{platformMessageBox()};

std::wstring hostTitle() {
    wchar_t title[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(title, L"ComClass", L"AFX_IDS_APP_TITLE", 0);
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
    // Callers mostly pass no owner while their own modal dialog is up; a task-modal box keeps that
    // dialog from taking clicks underneath it.
    if (!owner)
        style |= kTaskModal;
    return show(owner, text ? text : L"", hostTitle().c_str(), style);
}
