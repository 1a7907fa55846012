// The framework's module state: the running application, the instance and resource handles, the
// chain of extension modules searched for resources, and the class and factory lists that a module's
// registrations go into.
#pragma once

#include "platform/afx/core/object.h"
#include "platform/kernel/modules/modules.h"

class CWinApp;
class CDynLinkLibrary;

// A registration list for object factories; the framework has no factories of its own here, but an
// extension module's entry sets the list aside with the class list, as the framework does.
struct AFX_FACTORY_ENTRY {
    AFX_FACTORY_ENTRY* m_pNextFactory = nullptr;
};
struct AFX_FACTORY_LIST {
    AFX_FACTORY_ENTRY* m_pHead = nullptr;
};

struct AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    LPCWSTR m_lpszCurrentAppName = nullptr;
    CDynLinkLibrary* m_pFirstLibrary = nullptr; // the chain, newest first
    AFX_FACTORY_LIST m_factoryList;
    // Where the host's lists stood when an extension module's raw entry ran.
    CRuntimeClass* m_pClassInit = nullptr;
    AFX_FACTORY_ENTRY* m_pFactoryInit = nullptr;
    bool m_bListsSetAside = false;
};

AFX_MODULE_STATE* AfxGetModuleState();

// NULL handles read as the executable's own.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that holds the resource: the current resource handle first, then each extension module
// in the chain; the current resource handle when none does.
HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
    CRuntimeClass* pFirstSharedClass = nullptr;
    AFX_FACTORY_ENTRY* pFirstSharedFactory = nullptr;
};

// The raw entry's step at process attach, before the module's static constructors: what the
// constructors register from here on is the module's, not the host's.
void AfxSetAsideModuleLists();
// Takes what was registered since into `state` and gives the host its lists back.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the module's link objects (every extension module's with bAll).
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// The link object of an extension module: joins the chain on construction, leaves it on destruction.
class CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    CRuntimeClassList m_classList;
    AFX_FACTORY_LIST m_factoryList;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL = nullptr;
};

// Searches the current class list, then each extension module's.
CRuntimeClass* AfxFindRuntimeClass(LPCSTR lpszClassName);
