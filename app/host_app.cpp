#include "app/host_app.h"

#include "app/host_resources.h"

namespace host {

CHostApp::CHostApp() : CWinApp(L"DODezOzi Host") {
    RegisterHostResources();
}

CHostApp::~CHostApp() {
    FreeModule();
}

BOOL CHostApp::LoadModule() {
    if (!m_hModule)
        m_hModule = ::LoadLibraryW(L"DODezOzi.dll");
    return m_hModule != nullptr;
}

void CHostApp::FreeModule() {
    if (m_hModule)
        ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
}

CString HelpRequestText(DWORD_PTR dwData, UINT nCmd) {
    CString text;
    if (nCmd == HELP_CONTEXT)
        text.Format(L"Help was asked for context 0x%X (%u).", static_cast<UINT>(dwData),
                    static_cast<UINT>(dwData));
    else
        text.Format(L"Help command %u was asked with data %u.", nCmd, static_cast<UINT>(dwData));
    return text;
}

void CHostApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    m_lastHelpContext = dwData;
    m_lastHelpCommand = nCmd;
    ++m_helpRequests;
    AfxMessageBox(HelpRequestText(dwData, nCmd), MB_OK | MB_ICONINFORMATION);
}

} // namespace host
