// CWinApp: the application object. Constructing it makes it the current application of the module
// state; its message loop frees temporary wrappers whenever the queue runs dry.
#pragma once

#include "platform/afx/window/modulestate.h"
#include "platform/afx/window/wnd.h"

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL OnIdle(LONG lCount);
    // Offers a message to the windows from its target up to the main window, then to the thread.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The message loop's one step: FALSE when WM_QUIT arrived.
    BOOL PumpMessage();
    CWnd* GetMainWnd() { return m_pMainWnd; }

protected:
    MSG m_msgCur{};
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCWSTR m_pszAppName;
    HINSTANCE m_hInstance;
    int m_nCmdShow = SW_SHOWNORMAL;

    // Help requests (HELP_CONTEXT with a context number, HELP_QUIT ...). The base class has no help
    // system and does nothing; a host overrides it.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // AfxMessageBox comes here: a message box owned by the active window (or the main window).
    virtual int DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCWSTR lpszCursorName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCWSTR lpszIconName) const;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
