// Module state, resource chain and extension modules.
#include "platform/afx/window/modulestate.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

AFX_MODULE_STATE* AfxGetModuleState() {
    static AFX_MODULE_STATE state;
    return &state;
}

HINSTANCE AfxGetInstanceHandle() {
    HINSTANCE h = AfxGetModuleState()->m_hCurrentInstanceHandle;
    return h ? h : ::GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    HINSTANCE h = AfxGetModuleState()->m_hCurrentResourceHandle;
    return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType) {
    HINSTANCE current = AfxGetResourceHandle();
    if (::FindResourceW(current, lpszName, lpszType))
        return current;
    // Ordinary extension modules before system ones, each group newest first.
    for (int pass = 0; pass < 2; ++pass) {
        for (CDynLinkLibrary* dll = AfxGetModuleState()->m_pFirstLibrary; dll; dll = dll->m_pNextDLL) {
            if ((dll->m_bSystem != FALSE) == (pass == 1) && dll->m_hResource &&
                ::FindResourceW(dll->m_hResource, lpszName, lpszType))
                return dll->m_hResource;
        }
    }
    return current;
}

// The lists are marked rather than emptied: the classes registered after the mark are the module's,
// and AfxInitExtensionModule cuts them off. A process that never runs the module's entry (one that
// links the module directly) keeps every class findable instead of losing the host's.
void AfxSetAsideModuleLists() {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_pClassInit = AfxGetCurrentClassList()->m_pHead;
    state->m_pFactoryInit = state->m_factoryList.m_pHead;
    state->m_bListsSetAside = true;
}

namespace {

// Cuts the entries added in front of `mark` off the list starting at `head`; returns them (or NULL).
template <class T, class Next> T* CutBefore(T*& head, T* mark, Next next) {
    if (head == mark)
        return nullptr;
    T* first = head;
    T* last = head;
    while (next(last) && next(last) != mark)
        last = next(last);
    next(last) = nullptr;
    head = mark;
    return first;
}

void GiveBackHostLists(AFX_MODULE_STATE* moduleState, AFX_EXTENSION_MODULE* state) {
    CRuntimeClassList* classes = AfxGetCurrentClassList();
    CRuntimeClass* moduleClasses =
        CutBefore(classes->m_pHead, moduleState->m_pClassInit,
                  [](CRuntimeClass* c) -> CRuntimeClass*& { return c->m_pNextClass; });
    AFX_FACTORY_ENTRY* moduleFactories =
        CutBefore(moduleState->m_factoryList.m_pHead, moduleState->m_pFactoryInit,
                  [](AFX_FACTORY_ENTRY* f) -> AFX_FACTORY_ENTRY*& { return f->m_pNextFactory; });
    if (state) {
        state->pFirstSharedClass = moduleClasses;
        state->pFirstSharedFactory = moduleFactories;
    }
    moduleState->m_pClassInit = nullptr;
    moduleState->m_pFactoryInit = nullptr;
    moduleState->m_bListsSetAside = false;
}

} // namespace

// A refused initialisation still gives the host its lists back.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
    AFX_MODULE_STATE* moduleState = AfxGetModuleState();
    if (!hModule) {
        if (moduleState->m_bListsSetAside)
            GiveBackHostLists(moduleState, nullptr);
        return FALSE;
    }
    if (state.bInitialized)
        return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    if (moduleState->m_bListsSetAside)
        GiveBackHostLists(moduleState, &state);
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
    AFX_MODULE_STATE* moduleState = AfxGetModuleState();
    CDynLinkLibrary* dll = moduleState->m_pFirstLibrary;
    while (dll) {
        CDynLinkLibrary* next = dll->m_pNextDLL;
        if (bAll || dll->m_hModule == state.hModule)
            delete dll;
        dll = next;
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
    m_classList.m_pHead = state.pFirstSharedClass;
    m_factoryList.m_pHead = state.pFirstSharedFactory;
    AFX_MODULE_STATE* moduleState = AfxGetModuleState();
    m_pNextDLL = moduleState->m_pFirstLibrary;
    moduleState->m_pFirstLibrary = this;
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE) {
    AFX_MODULE_STATE* moduleState = AfxGetModuleState();
    m_pNextDLL = moduleState->m_pFirstLibrary;
    moduleState->m_pFirstLibrary = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
    for (CDynLinkLibrary** link = &AfxGetModuleState()->m_pFirstLibrary; *link; link = &(*link)->m_pNextDLL) {
        if (*link == this) {
            *link = m_pNextDLL;
            break;
        }
    }
}

namespace {

CRuntimeClass* FindInExtensions(LPCSTR lpszClassName) {
    for (CDynLinkLibrary* dll = AfxGetModuleState()->m_pFirstLibrary; dll; dll = dll->m_pNextDLL) {
        if (CRuntimeClass* found = dll->m_classList.Find(lpszClassName))
            return found;
    }
    return nullptr;
}

// CRuntimeClass::FromName (and so archives reading objects by class name) reaches the extension
// modules' classes from the start.
const bool g_searchInstalled = (AfxSetExtensionClassSearch(&FindInExtensions), true);

} // namespace

CRuntimeClass* AfxFindRuntimeClass(LPCSTR lpszClassName) {
    (void)g_searchInstalled;
    if (CRuntimeClass* found = AfxGetCurrentClassList()->Find(lpszClassName))
        return found;
    for (CDynLinkLibrary* dll = AfxGetModuleState()->m_pFirstLibrary; dll; dll = dll->m_pNextDLL) {
        if (CRuntimeClass* found = dll->m_classList.Find(lpszClassName))
            return found;
    }
    return nullptr;
}
