/*
 * Ties the module's lifetime to the application object and routes help requests to the help
 * window. Host resources are registered in the constructor, before LoadModule can run.
 */
#include "app/base/host_app.h"

#include "app/base/help_window.h"
#include "app/base/host_resources.h"

namespace host {

const wchar_t kMainWindowTitle[] = L"DODezOzi Host";

CHostApp::CHostApp() : CWinApp(kMainWindowTitle) {
    RegisterHostResources();
}

CHostApp::~CHostApp() {
    FreeModule();
}

BOOL CHostApp::LoadModule() {
    // A repeated call keeps the handle it has, so one FreeLibrary balances one LoadLibraryW.
    if (!m_hModule)
        m_hModule = ::LoadLibraryW(L"DODezOzi.dll");
    return m_hModule != nullptr;
}

void CHostApp::FreeModule() {
    if (m_hModule)
        ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
}

void CHostApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    m_lastHelpContext = dwData;
    m_lastHelpCommand = nCmd;
    ++m_helpRequests;
    ShowHelp(nCmd == HELP_CONTEXT ? dwData : kHostHelpContext);
}

} // namespace host
