/*
 * Publishes the host's resources on construction, holds the module until destruction and passes
 * help requests on to the help window.
 */
#include "app/host_app.h"

#include "app/help_window.h"
#include "app/host_resources.h"

namespace host {

CHostApp::CHostApp() : CWinApp(L"DODezOzi Host") {
    RegisterHostResources();
}

CHostApp::~CHostApp() {
    FreeModule();
}

BOOL CHostApp::LoadModule() {
    // A handle already held is reused, so repeated calls take one reference, which the one
    // FreeLibrary gives back.
    if (!m_hModule)
        m_hModule = ::LoadLibraryW(L"DODezOzi.dll");
    return m_hModule != nullptr;
}

void CHostApp::FreeModule() {
    if (m_hModule)
        ::FreeLibrary(m_hModule);
    // Cleared so that the destructor can call this again after an explicit FreeModule.
    m_hModule = nullptr;
}

void CHostApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    m_lastHelpContext = dwData;
    m_lastHelpCommand = nCmd;
    ++m_helpRequests;
    ShowHelp(nCmd == HELP_CONTEXT ? dwData : kHostHelpContext);
}

} // namespace host
