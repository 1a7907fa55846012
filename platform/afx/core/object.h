// The root of the framework's classes and its run-time class information: each class that declares
// itself dynamic carries a CRuntimeClass naming it, its size, its schema, its base and (when it can be
// created by name) its factory.
#pragma once

#include "platform/afx/afxdefs.h"

class CObject;
class CArchive;
class CDumpContext;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that are not serialisable
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // link in the class list of the module that registered it

    // NULL when the class has no factory (dynamic but not creatable).
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Searches the class list of the current module for a registered class of that name.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);

    // The class reference as archives write it: schema, name length, name (at most 64 bytes).
    void Store(CArchive& ar) const;
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// The classes a module registered, newest first. The module-state code can move a list aside and
// install another, so that the classes of an extension module are kept apart from the host's.
struct CRuntimeClassList {
    CRuntimeClass* m_pHead = nullptr;

    void AddHead(CRuntimeClass* pClass);
    CRuntimeClass* Find(LPCSTR lpszClassName) const;
    BOOL Contains(const CRuntimeClass* pClass) const;
    // Hands every class over to target (in the same order) and leaves this list empty.
    void MoveTo(CRuntimeClassList& target);
};

// The list that registrations go into and FromName searches; never NULL.
CRuntimeClassList* AfxGetCurrentClassList();
// Installs a list (NULL restores the process-wide default) and returns the previous one.
CRuntimeClassList* AfxSetCurrentClassList(CRuntimeClassList* pList);
void AfxClassInit(CRuntimeClass* pNewClass);
// Lets FromName go on to the classes of extension modules (the module-state code installs it).
void AfxSetExtensionClassSearch(CRuntimeClass* (*pfnFind)(LPCSTR lpszClassName));

// Registers a serialisable class when its module's static constructors run.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

class CObject {
public:
    static CRuntimeClass classCObject;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

void AfxAssertValidObject(const CObject* pOb, const char* file, int line);

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNCREATE(class_name)                                                                            \
    [[maybe_unused]] friend CArchive& operator>>(CArchive& ar, class_name*& pOb) {                           \
        pOb = static_cast<class_name*>(AfxReadObjectOf(ar, RUNTIME_CLASS(class_name)));                      \
        return ar;                                                                                           \
    }

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                 \
    CRuntimeClass class_name::class##class_name = {#class_name,                                              \
                                                   static_cast<int>(sizeof(class class_name)),               \
                                                   wSchema,                                                  \
                                                   pfnNew,                                                   \
                                                   RUNTIME_CLASS(base_class_name),                           \
                                                   nullptr};                                                 \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                     \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)                   \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

// Marks a schema as versionable: loading accepts any schema and the class asks GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000)

// Reads an object from the archive and checks that it is of the class asked for (CArchive::ReadObject).
CObject* AfxReadObjectOf(CArchive& ar, const CRuntimeClass* pClassRefRequested);
