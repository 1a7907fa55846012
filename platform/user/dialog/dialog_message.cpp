// IsDialogMessageW: the dialog keyboard interface. Tab and Shift+Tab step through WS_TABSTOP
// controls, the arrow keys through the controls of a WS_GROUP group, Enter presses the default
// button, Escape sends IDCANCEL, and mnemonics (Alt+letter, or a plain letter when the focus control
// does not take characters) focus or press the control that carries them. A control keeps any of
// these keys by answering WM_GETDLGCODE.
#include "platform/user/controls.h"
#include "platform/user/dialog/dialog_state.h"
#include "platform/user/dialog/mnemonic.h"
#include "platform/user/user.h"
#include "platform/user/window_text.h"

#include <string>
#include <vector>

namespace user::dialog {
namespace {

UINT CodeFor(const MSG& msg) {
    return UINT(SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)));
}

void Deliver(MSG* msg) {
    TranslateMessage(msg);
    DispatchMessageW(msg);
}

void SendCommand(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void PressDefault(HWND dialog, HWND focus) {
    UINT code = focus && IsChild(dialog, focus) ? UINT(SendMessageW(focus, WM_GETDLGCODE, 0, 0)) : 0;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        return SendCommand(dialog, GetDlgCtrlID(focus));
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    SendCommand(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
}

void StepTab(HWND dialog, HWND focus) {
    bool back = GetKeyState(VK_SHIFT) < 0;
    HWND next = NextTabStop(dialog, IsChild(dialog, focus) ? focus : nullptr, back);
    if (next)
        FocusControl(dialog, next, true);
}

void StepGroup(HWND dialog, HWND focus, UINT vk) {
    if (!IsChild(dialog, focus))
        return;
    HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT || vk == VK_UP);
    if (!next || next == focus)
        return;
    FocusControl(dialog, next, true);
    UINT code = UINT(SendMessageW(next, WM_GETDLGCODE, 0, 0));
    if ((code & DLGC_RADIOBUTTON) && (GetWindowLongW(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessageW(next, BM_CLICK, 0, 0);
}

// The control whose text carries `key` as its mnemonic, searching from the one after the focus.
HWND FindMnemonic(HWND dialog, HWND focus, wchar_t key) {
    std::vector<HWND> children = DialogControls(dialog);
    size_t n = children.size(), start = n - 1;
    for (size_t i = 0; i < n; ++i)
        if (children[i] == focus)
            start = i;
    for (size_t k = 1; k <= n; ++k) {
        HWND candidate = children[(start + k) % n];
        if (IsWindowVisible(candidate) && IsWindowEnabled(candidate) &&
            MnemonicMatches(user::WindowText(candidate).c_str(), key))
            return candidate;
    }
    return nullptr;
}

// A static label hands the focus to the control after it; a button is focused and pressed.
bool ActivateMnemonic(HWND dialog, HWND control) {
    UINT code = UINT(SendMessageW(control, WM_GETDLGCODE, 0, 0));
    if (code & DLGC_STATIC) {
        HWND next = GetWindow(control, GW_HWNDNEXT);
        while (next && (!IsWindowVisible(next) || !IsWindowEnabled(next)))
            next = GetWindow(next, GW_HWNDNEXT);
        if (next)
            FocusControl(dialog, next, true);
        return next != nullptr;
    }
    bool button = code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON);
    FocusControl(dialog, control, true);
    if (button)
        SendMessageW(control, BM_CLICK, 0, 0);
    return true;
}

bool HandleKeyDown(HWND dialog, MSG* msg, UINT code) {
    UINT vk = UINT(msg->wParam);
    if (code & DLGC_WANTMESSAGE)
        return false;
    switch (vk) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        StepTab(dialog, msg->hwnd);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        StepGroup(dialog, msg->hwnd, vk);
        return true;
    case VK_RETURN:
        PressDefault(dialog, msg->hwnd);
        return true;
    case VK_ESCAPE:
        SendCommand(dialog, IDCANCEL);
        return true;
    }
    return false;
}

bool HandleChar(HWND dialog, MSG* msg, UINT code, bool alt) {
    wchar_t ch = wchar_t(msg->wParam);
    if (!alt && (ch == L'\t' || ch == L'\r' || ch == 0x1b) && !(code & DLGC_WANTMESSAGE))
        return !(ch == L'\t' && (code & DLGC_WANTTAB));
    if (!alt && (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)))
        return false;
    if (HWND target = FindMnemonic(dialog, msg->hwnd, ch))
        return ActivateMnemonic(dialog, target);
    return false;
}

} // namespace
} // namespace user::dialog

BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    using namespace user::dialog;
    if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    bool handled = false;
    switch (msg->message) {
    case WM_KEYDOWN:
        handled = HandleKeyDown(dialog, msg, CodeFor(*msg));
        break;
    case WM_CHAR:
        handled = HandleChar(dialog, msg, CodeFor(*msg), false);
        break;
    case WM_SYSCHAR:
        handled = HandleChar(dialog, msg, CodeFor(*msg), true);
        break;
    }
    if (!handled)
        Deliver(msg);
    return TRUE;
}
