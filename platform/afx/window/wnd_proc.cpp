// The framework's window procedure: finding the CWnd, the current message, one map walk per message,
// commands, notifications and their reflection to the control that sent them.
#include "platform/afx/window/handlemap.h"
#include "platform/afx/window/wnd.h"

#include <vector>

namespace {

// The window the framework is creating: the first message to an unknown window attaches it.
CWnd* g_pWndInit = nullptr;

std::vector<MSG>& MessageStack() {
    static std::vector<MSG> stack;
    return stack;
}

struct CurrentMessage {
    CurrentMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
        MSG msg{};
        msg.hwnd = hWnd;
        msg.message = nMsg;
        msg.wParam = wParam;
        msg.lParam = lParam;
        MessageStack().push_back(msg);
    }
    ~CurrentMessage() { MessageStack().pop_back(); }
};

// Offers a parent's message to the control it concerns; TRUE when the control handled it.
BOOL ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    CWnd* child = CWnd::FromHandlePermanent(hWndChild);
    return child && child->OnChildNotify(message, wParam, lParam, pResult);
}

} // namespace

void AfxHookWindowCreate(CWnd* pWnd) {
    g_pWndInit = pWnd;
}

// TRUE when the hook was not consumed (the class does not run AfxWndProc).
bool AfxUnhookWindowCreate() {
    bool pending = g_pWndInit != nullptr;
    g_pWndInit = nullptr;
    return pending;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd && g_pWndInit) {
        pWnd = g_pWndInit;
        g_pWndInit = nullptr;
        pWnd->Attach(hWnd);
    }
    if (!pWnd)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    {
        CurrentMessage current(hWnd, nMsg, wParam, lParam);
        result = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    // A handler of WM_NCDESTROY that skipped the base class leaves the object attached to a dead
    // handle; the map must not keep it.
    if (nMsg == WM_NCDESTROY) {
        if (CWnd* still = CWnd::FromHandlePermanent(hWnd))
            still->Detach();
    }
    return result;
}

const MSG* CWnd::GetCurrentMessage() {
    auto& stack = MessageStack();
    return stack.empty() ? nullptr : &stack.back();
}

LRESULT CWnd::Default() {
    const MSG* msg = GetCurrentMessage();
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    // A modal loop this window owns has run out of messages: the idle point of the framework, where
    // the temporary wrappers go, as they do when the application's own loop is idle.
    if (message == WM_ENTERIDLE)
        AfxDeleteTempMaps();
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        result = 1;
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result))
            return FALSE;
    } else if (message == WM_SETCURSOR && AfxWaitCursorDepth() > 0) {
        // An open wait keeps its cursor wherever the mouse goes over the framework's windows.
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        result = TRUE;
    } else {
        UINT nID = 0;
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            nID = message - WM_CTLCOLORMSGBOX;
            message = WM_CTLCOLOR;
        } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX &&
                   message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
            nID = message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX;
            message = WM_REFLECT_BASE + WM_CTLCOLOR;
        }
        const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
        if (!entry)
            return FALSE;
        AFX_MSGCALL call{message, wParam, lParam, nID, &result};
        result = entry->pfnCall(this, call);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

// A control's notification is first offered to the control itself (reflection), then to this
// window's map. Menu and accelerator commands carry no control.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl)
        nCode = 0;
    else if (ReflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr))
        return TRUE;
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectToChild(header->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    auto nID = static_cast<UINT>(header->idFrom);
    return OnCmdMsg(nID, static_cast<int>(header->code), header, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
    AFX_MSGCALL call{WM_REFLECT_BASE + message, wParam, lParam, 0, pResult ? pResult : &result};
    switch (message) {
    case WM_COMMAND:
        entry = AfxFindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        break;
    case WM_NOTIFY:
        entry = AfxFindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_NOTIFY,
                                    reinterpret_cast<NMHDR*>(lParam)->code, 0);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            if (!OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &result) || result == 0)
                return FALSE;
            if (pResult)
                *pResult = result;
            return TRUE;
        }
        return FALSE;
    }
    if (!entry)
        return FALSE;
    entry->pfnCall(this, call);
    return TRUE;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    const MSG* msg = GetCurrentMessage();
    return msg && ReflectToChild(hWndChild, msg->message, msg->wParam, msg->lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}
