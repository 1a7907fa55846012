/*
 * Implements run-time class information: finding a class by name, creating objects through its
 * factory and testing ancestry along the chain of base classes. Registered classes are linked
 * through their own m_pNextClass member, so a list allocates nothing and a class can sit in only
 * one list at a time. Registration and name lookup share one current list, which can be swapped
 * for another and put back. A lookup that fails there goes on to the extension search, if one is
 * installed. CObject's default methods reach the same data through the virtual GetRuntimeClass.
 */
#include "platform/afx/core/object.h"

#include "platform/afx/core/dumpcontext.h"
#include "platform/afx/file/archive.h"
#include "platform/kernel/text/textcodec.h"

#include <cstring>
#include <string>

// The root has no base, and that NULL ends each walk up the hierarchy. It has no factory either,
// and schema 0xFFFF marks it as not serialisable.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr,
                                       nullptr};

namespace {

CRuntimeClassList& ProcessList() {
    // Built on first use, so classes registered by static constructors in other source files find
    // the list ready whatever order those run in.
    static CRuntimeClassList list;
    return list;
}

// Returns the pointer by reference, so that AfxSetCurrentClassList can assign through it.
CRuntimeClassList*& CurrentList() {
    static CRuntimeClassList* current = &ProcessList();
    return current;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// A class counts as derived from itself. Classes are compared by address, not by name.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

namespace {
CRuntimeClass* (*g_pfnFindInExtensions)(LPCSTR) = nullptr;
} // namespace

void AfxSetExtensionClassSearch(CRuntimeClass* (*pfnFind)(LPCSTR lpszClassName)) {
    g_pfnFindInExtensions = pfnFind;
}

// The current list first, then the classes of the extension modules in the chain.
CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (!lpszClassName)
        return nullptr;
    if (CRuntimeClass* found = AfxGetCurrentClassList()->Find(lpszClassName))
        return found;
    return g_pfnFindInExtensions ? g_pfnFindInExtensions(lpszClassName) : nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
    // The converted string is a temporary that lasts until the call returns, which is long enough
    // for the lookup.
    return lpszClassName ? FromName(kernel::ToUtf8(lpszClassName).c_str()) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

void CRuntimeClassList::AddHead(CRuntimeClass* pClass) {
    // Linking a class twice would damage the chain: adding the head again would make it point to
    // itself, and a search could then loop forever.
    if (pClass == nullptr || Contains(pClass))
        return;
    pClass->m_pNextClass = m_pHead;
    m_pHead = pClass;
}

// The newest registration is at the head, so it wins when two classes share a name.
CRuntimeClass* CRuntimeClassList::Find(LPCSTR lpszClassName) const {
    for (CRuntimeClass* p = m_pHead; p != nullptr; p = p->m_pNextClass)
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

BOOL CRuntimeClassList::Contains(const CRuntimeClass* pClass) const {
    for (const CRuntimeClass* p = m_pHead; p != nullptr; p = p->m_pNextClass)
        if (p == pClass)
            return TRUE;
    return FALSE;
}

void CRuntimeClassList::MoveTo(CRuntimeClassList& target) {
    if (&target == this)
        return;
    // tail points to the link that ends this list, or to m_pHead when the list is empty, so both
    // cases need no special handling. Moving A, B to a target holding C gives A, B, C.
    CRuntimeClass** tail = &m_pHead;
    while (*tail != nullptr)
        tail = &(*tail)->m_pNextClass;
    *tail = target.m_pHead;
    target.m_pHead = m_pHead;
    m_pHead = nullptr;
}

CRuntimeClassList* AfxGetCurrentClassList() {
    return CurrentList();
}

CRuntimeClassList* AfxSetCurrentClassList(CRuntimeClassList* pList) {
    // Read before the switch, so the caller can pass the result back later to restore it.
    CRuntimeClassList* previous = CurrentList();
    CurrentList() = pList ? pList : &ProcessList();
    return previous;
}

void AfxClassInit(CRuntimeClass* pNewClass) {
    AfxGetCurrentClassList()->AddHead(pNewClass);
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsSerializable() const {
    // GetRuntimeClass is virtual, so this tests the schema of the object's actual class.
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

void AfxAssertValidObject(const CObject* pOb, const char* file, int line) {
    if (pOb == nullptr)
        AfxAssertFailedLine(file, line);
    else
        pOb->AssertValid();
}

void AfxAssertFailedLine(const char* file, int line) {
    std::fprintf(stderr, "Assertion failed: %s(%d)\n", file, line);
    std::abort();
}
