// Objects in archives, with the framework's tags. Classes and objects share one numbering from 1:
//     WORD 0                  a null object
//     WORD FFFF, class        a new class (schema WORD, name length WORD, name), then the new object
//     WORD 8000|n             a new object of the class numbered n
//     WORD n (n < 7FFF)       the object numbered n again
//     WORD 7FFF, DWORD        the same two tags for numbers from 7FFF on (bit 31 marks a class)
#include "platform/afx/file/archive.h"

#include <cstring>

namespace {

// The index limit behind these tags is kBigObjectTag, not the full 15 bits: a class numbered 7FFF
// would otherwise be written as 8000|7FFF = FFFF, which is the tag of a new class.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr WORD kBigObjectTag = 0x7FFF;
// Far below bit 31, so a number in the DWORD form can carry kBigClassTag without a clash.
constexpr size_t kMaxMapCount = 0x3FFFFFFE;
constexpr size_t kMaxClassName = 64;

// Number 5 goes out as 0005 for an object and 8005 for a class. Number 7FFF needs the long form:
// the WORD 7FFF, then the DWORD 00007FFF or 80007FFF.
void WriteIndex(CArchive& ar, DWORD index, bool isClass) {
    if (index < kBigObjectTag) {
        ar << static_cast<WORD>(isClass ? (kClassTag | index) : index);
        return;
    }
    ar << kBigObjectTag << (isClass ? (kBigClassTag | index) : index);
}

} // namespace

// The name goes out without its terminator. Load refuses names of kMaxClassName characters or
// more, so a class name can have at most 63 to be readable again.
void CRuntimeClass::Store(CArchive& ar) const {
    WORD length = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << length;
    ar.Write(m_lpszClassName, length);
}

// Gives null for a name that is too long or cut short, and passes on what FromName finds;
// ReadClass turns null into badClass. The schema is already stored in *pwSchemaNum by then.
CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD schema;
    WORD length;
    ar >> schema >> length;
    if (pwSchemaNum != nullptr)
        *pwSchemaNum = schema;
    char name[kMaxClassName];
    if (length >= kMaxClassName || ar.Read(name, length) != length)
        return nullptr;
    name[length] = '\0';
    return FromName(name);
}

void CArchive::WriteObject(const CObject* pOb) {
    if (pOb == nullptr) {
        *this << kNullTag;
        return;
    }
    // Objects are recognised by address alone, so they must stay alive while the archive is
    // storing: another object at a reused address would be written as a reference to the first.
    auto known = m_storeMap.find(pOb);
    if (known != m_storeMap.end()) {
        WriteIndex(*this, known->second, false);
        return;
    }
    // The class takes its number before the object does, which is the order ReadObject follows.
    // The first object of a class in an empty archive gives the class 1 and itself 2; the next of
    // that class is tagged 8001 and becomes 3.
    WriteClass(pOb->GetRuntimeClass());
    if (m_storeMap.size() + 1 >= kMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    // Registered before Serialize, so that an object reached again from its own members is written
    // as a number instead of recursing without end.
    m_storeMap.emplace(pOb, static_cast<DWORD>(m_storeMap.size() + 1));
    const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    RequireStoring();
    // Schema FFFF marks a class that does not support serialization; ReadClass refuses it in the
    // same way.
    if (pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    auto known = m_storeMap.find(pClassRef);
    if (known != m_storeMap.end()) {
        WriteIndex(*this, known->second, true);
        return;
    }
    *this << kNewClassTag;
    pClassRef->Store(*this);
    if (m_storeMap.size() + 1 >= kMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    m_storeMap.emplace(pClassRef, static_cast<DWORD>(m_storeMap.size() + 1));
}

// Returns the class of a new object, or null when the tag names an object or null, whose number is
// then left in *pObTag for ReadKnownObject.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    RequireLoading();
    if (pClassRefRequested != nullptr && pClassRefRequested->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
    if ((obTag & kBigClassTag) == 0) {
        // A caller that passes no pObTag expects a class and has no way to receive an object
        // number.
        if (pObTag == nullptr)
            ThrowArchive(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }
    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == kNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr)
            ThrowArchive(CArchiveException::badClass);
        // The versionable flag is no part of the stored number. A versionable class accepts any
        // stored schema and can adapt to it through GetObjectSchema; other classes need an exact
        // match.
        UINT expected = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
        if (expected != nSchema && (pClassRef->m_wSchema & VERSIONABLE_SCHEMA) == 0)
            ThrowArchive(CArchiveException::badSchema);
        if (m_loadArray.size() >= kMaxMapCount)
            ThrowArchive(CArchiveException::badIndex);
        // The two arrays grow together, and the slot index is the number in the archive. Slot 0
        // must be taken beforehand for the numbering to start at 1.
        m_loadArray.push_back(pClassRef);
        m_loadIsClass.push_back(true);
        // Later tags of this class carry no schema, so it is kept for them here.
        m_classSchemas[pClassRef] = nSchema;
    } else {
        DWORD index = obTag & ~kBigClassTag;
        // The slots are untyped pointers; only m_loadIsClass tells whether the cast below is
        // valid.
        if (index == 0 || index >= m_loadArray.size() || !m_loadIsClass[index])
            ThrowArchive(CArchiveException::badIndex);
        pClassRef = static_cast<CRuntimeClass*>(const_cast<void*>(m_loadArray[index]));
        nSchema = m_classSchemas[pClassRef];
    }
    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

// The null tag arrives here as number 0 and is looked up like the others, so slot 0 has to hold
// null.
CObject* CArchive::ReadKnownObject(DWORD obTag) {
    if (obTag >= m_loadArray.size() || m_loadIsClass[obTag])
        ThrowArchive(CArchiveException::badIndex);
    return static_cast<CObject*>(const_cast<void*>(m_loadArray[obTag]));
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == nullptr) {
        CObject* pOb = ReadKnownObject(obTag);
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    // Kept because Serialize may append further slots for nested objects. The object enters its
    // slot before Serialize, so references back to it resolve, though they see it half loaded.
    size_t slot = m_loadArray.size();
    m_loadArray.push_back(pOb);
    m_loadIsClass.push_back(false);
    // A nested ReadObject overwrites the current schema; restoring it lets the outer object still
    // ask for its own after reading a member.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The half-read object is nobody's yet: free it rather than leak it.
        m_loadArray[slot] = nullptr;
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

// The schema can be fetched once per object: a second call gets UINT -1, which no stored WORD can
// equal.
UINT CArchive::GetObjectSchema() {
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

CObject* AfxReadObjectOf(CArchive& ar, const CRuntimeClass* pClassRefRequested) {
    return ar.ReadObject(pClassRefRequested);
}
