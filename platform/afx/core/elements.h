// How collection elements are written to and read from archives. Plain values go as their bytes;
// strings and object pointers have their own forms. A collection of another kind specialises
// SerializeElements for it.
#pragma once

#include "platform/afx/file/archive.h"

#include <type_traits>

template <class TYPE> void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
    static_assert(std::is_trivially_copyable_v<TYPE>, "specialise SerializeElements for this type");
    if (nCount <= 0)
        return;
    const ULONGLONG total = static_cast<ULONGLONG>(nCount) * sizeof(TYPE);
    BYTE* bytes = reinterpret_cast<BYTE*>(pElements);
    for (ULONGLONG done = 0; done < total;) {
        UINT chunk = static_cast<UINT>(total - done < 0x40000000u ? total - done : 0x40000000u);
        if (ar.IsStoring())
            ar.Write(bytes + done, chunk);
        else if (ar.Read(bytes + done, chunk) != chunk)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        done += chunk;
    }
}

template <> void SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount);
template <> void SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount);

// The fewest bytes one element takes in an archive, to check a count read from a file against what
// remains before making room for it.
template <class TYPE> constexpr ULONGLONG ArchivedElementSize() {
    if constexpr (std::is_same_v<TYPE, CString>)
        return 1; // an empty string in the one-byte form is a single 00
    else if constexpr (std::is_same_v<TYPE, CObject*>)
        return 2; // a null tag
    else if constexpr (std::is_trivially_copyable_v<TYPE>)
        return sizeof(TYPE);
    else
        return 1;
}

// Reads a count and checks that that many elements can still be in the archive.
template <class TYPE> INT_PTR ReadElementCount(CArchive& ar) {
    DWORD_PTR count = ar.ReadCount();
    ar.EnsureAvailable(static_cast<ULONGLONG>(count) * ArchivedElementSize<TYPE>());
    return static_cast<INT_PTR>(count);
}

template <class TYPE, class ARG_TYPE> BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
    return *pElement1 == *pElement2;
}
