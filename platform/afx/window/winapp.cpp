// The application object, its message loop and the framework's message box.
#include "platform/afx/window/winapp.h"

#include "platform/afx/window/handlemap.h"

// Runs the thread's message loop and keeps the module state pointing at the one current
// application. Run alternates idle work with PumpMessage, which offers each message to
// PreTranslateMessage before normal dispatch, and ends through ExitInstance. The free functions at
// the end reach the application through the module state, so they depend on a CWinApp having been
// constructed.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BOOL CWinThread::InitInstance() {
    return FALSE;
}

int CWinThread::ExitInstance() {
    AfxDeleteTempMaps();
    // m_msgCur still holds WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount == 0)
        AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    HWND mainWnd = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // Only permanent wrappers are asked, so the walk creates none. A thread message has no window
    // and skips the loop.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hWnd); wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == mainWnd)
            break;
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage() {
    // Covers both 0 for WM_QUIT and -1 for an error, which a plain truth test would take for a
    // message.
    if (::GetMessageW(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run() {
    LONG idleCount = 0;
    for (;;) {
        MSG peek{};
        // PM_NOREMOVE leaves the message for PumpMessage. Once OnIdle returns FALSE, PumpMessage
        // blocks until one arrives.
        while (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++)) {
        }
        if (!PumpMessage())
            return ExitInstance();
        idleCount = 0;
    }
}

// Only the name's pointer is kept, so the string must outlive the object.
CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pszAppName(lpszAppName), m_hInstance(::GetModuleHandleW(nullptr)) {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_pCurrentWinApp = this;
    state->m_hCurrentInstanceHandle = m_hInstance;
    state->m_hCurrentResourceHandle = m_hInstance;
    state->m_lpszCurrentAppName = lpszAppName;
}

CWinApp::~CWinApp() {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // A later application object may have taken over; its registration must stay.
    if (state->m_pCurrentWinApp == this) {
        state->m_pCurrentWinApp = nullptr;
        state->m_lpszCurrentAppName = nullptr;
    }
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

int CWinApp::DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT) {
    HWND owner = ::GetActiveWindow();
    if (!owner && m_pMainWnd)
        owner = m_pMainWnd->m_hWnd;
    return ::MessageBoxW(owner, lpszPrompt, m_pszAppName, nType);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
    LPCWSTR name = MAKEINTRESOURCEW(nIDResource);
    // The search uses the group type because that is what LoadCursorW looks up by name.
    return ::LoadCursorW(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name);
}

HCURSOR CWinApp::LoadStandardCursor(LPCWSTR lpszCursorName) const {
    return ::LoadCursorW(nullptr, lpszCursorName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    LPCWSTR name = MAKEINTRESOURCEW(nIDResource);
    return ::LoadIconW(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
}

HICON CWinApp::LoadStandardIcon(LPCWSTR lpszIconName) const {
    return ::LoadIconW(static_cast<HINSTANCE>(nullptr), lpszIconName);
}

CWinApp* AfxGetApp() {
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

// Without an application object the message box still shows, owned by the active window.
int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT nIDHelp) {
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxW(::GetActiveWindow(), lpszText, nullptr, nType);
}
