// The module's entry point. Attaching joins the host's resource and class chain through a link
// object; detaching leaves it.
#include "frame/module.h"

HINSTANCE g_hAnoSetInstance = nullptr;
AFX_EXTENSION_MODULE AnoSetDLL;

namespace {

// The raw entry runs before the module's static constructors: the classes they register belong to
// this module. A constructor priority of 101 puts it before every ordinary static initialiser here.
__attribute__((constructor(101))) void RawAttach() {
    AfxSetAsideModuleLists();
}

} // namespace

extern "C" __attribute__((visibility("default"))) BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason,
                                                                      LPVOID) {
    g_hAnoSetInstance = hInstance;
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(AnoSetDLL, hInstance))
            return FALSE;
        new CDynLinkLibrary(AnoSetDLL);
    } else if (dwReason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(AnoSetDLL);
    }
    return TRUE;
}
