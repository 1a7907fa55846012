// Help requests to the host application.
#include "frame/help.h"

// Looks up a dialog's help context in kHelpContexts; the 0 for an unlisted template makes
// RequestHelp do nothing.
DWORD HelpContextOf(UINT nTemplate) {
    for (const HelpContextEntry& entry : kHelpContexts) {
        if (entry.nTemplate == nTemplate)
            return entry.dwContext;
    }
    return 0;
}

void RequestHelp(DWORD dwContext) {
    CWinApp* app = AfxGetApp();
    if (app && dwContext)
        app->WinHelp(dwContext, HELP_CONTEXT);
}
