// The host's application object: it loads the module for the life of the process and answers the
// module's help requests.
#pragma once

#include "platform/afx/afx.h"

namespace host {

// The host's name, as its main window's caption shows it.
extern const wchar_t kMainWindowTitle[];

class CHostApp : public CWinApp {
public:
    CHostApp();
    ~CHostApp() override;

    // Loads "DODezOzi.dll" (its entry point joins the resource chain); FALSE when it cannot.
    BOOL LoadModule();
    void FreeModule();
    HMODULE Module() const { return m_hModule; }

    // Records the request and shows the context's text in the help window; requests of other kinds
    // (contents, index) show the host's own help.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    DWORD_PTR LastHelpContext() const { return m_lastHelpContext; }
    UINT LastHelpCommand() const { return m_lastHelpCommand; }
    int HelpRequestCount() const { return m_helpRequests; }

private:
    HMODULE m_hModule = nullptr;
    DWORD_PTR m_lastHelpContext = 0;
    UINT m_lastHelpCommand = 0;
    int m_helpRequests = 0;
};

} // namespace host
