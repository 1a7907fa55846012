// CArray: a growable array of values. Growing past the allocation adds nGrowBy elements at a time
// (when 0, an eighth of the size, at least 4 and at most 1024); new elements are value-initialised.
#pragma once

#include "platform/afx/core/elements.h"
#include "platform/afx/core/object.h"

#include <algorithm>
#include <vector>

// Wraps a std::vector behind signed indexes and treats SetSize as the growth step: SetAtGrow, Add,
// Append and both InsertAt overloads resize through it, so the grow-by policy applies to them
// alike, while Copy assigns the vector directly. Growth can move the elements, so pointers from
// GetData and references from ElementAt last only until the next such call. For that reason the
// growing methods copy their input before they resize.
template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // Gives -1 for an empty array, so a loop up to and including this bound runs zero times.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    // Inserting at or past the end first grows the array to nIndex elements.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    // Removes what lies inside the array of the nCount elements from nIndex.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

private:
    // The index must be 0 to GetSize() - 1; nothing here grows the array, which is what SetAtGrow
    // is for.
    size_t Checked(INT_PTR nIndex) const {
        ASSERT(nIndex >= 0 && nIndex < GetSize());
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
    // Stays as last set, because SetSize's default of -1 leaves it alone; Copy and Append do not
    // take over the source's value.
    INT_PTR m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
    ASSERT(nNewSize >= 0);
    if (nNewSize < 0)
        return;
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    size_t size = static_cast<size_t>(nNewSize);
    if (size == 0) {
        // Swapping with a temporary releases the allocation, which clear() would keep. RemoveAll
        // gets its effect from this.
        std::vector<TYPE>().swap(m_data);
        return;
    }
    if (size > m_data.capacity()) {
        // The step comes from the old size. With size and capacity 100 and no grow-by,
        // SetSize(101) computes 100 / 8 = 12 and reserves 112; with size and capacity 10 the
        // quotient 1 is raised to 4, reserving 14.
        INT_PTR grow = m_nGrowBy ? m_nGrowBy : std::clamp<INT_PTR>(GetSize() / 8, 4, 1024);
        m_data.reserve(std::max(size, m_data.capacity() + static_cast<size_t>(grow)));
    }
    m_data.resize(size);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    ASSERT(nIndex >= 0);
    if (nIndex < 0)
        return;
    // An index past the end also creates the elements between the old end and nIndex,
    // value-initialised.
    if (nIndex >= GetSize()) {
        TYPE copy = newElement; // newElement may refer into the array, which is about to move
        SetSize(nIndex + 1);
        m_data[static_cast<size_t>(nIndex)] = std::move(copy);
        return;
    }
    m_data[static_cast<size_t>(nIndex)] = newElement;
}

template <class TYPE, class ARG_TYPE> INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement) {
    INT_PTR index = GetSize();
    SetAtGrow(index, newElement);
    return index;
}

template <class TYPE, class ARG_TYPE> INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
    INT_PTR oldSize = GetSize();
    // Copied first so that an array can be appended to itself: the resize below would otherwise
    // change src while it is being read.
    std::vector<TYPE> copy(src.m_data);
    SetSize(oldSize + static_cast<INT_PTR>(copy.size()));
    std::move(copy.begin(), copy.end(), m_data.begin() + oldSize);
    // The old size is the index of the first appended element.
    return oldSize;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
    if (&src != this)
        m_data = src.m_data;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount) {
    ASSERT(nIndex >= 0 && nCount > 0);
    if (nIndex < 0 || nCount <= 0)
        return;
    TYPE copy = newElement;
    if (nIndex > GetSize())
        SetSize(nIndex);
    SetSize(GetSize() + nCount);
    // Taken only after the resizes, which may reallocate and invalidate iterators. Inserting 2 at
    // index 1 of [a b c d] resizes to 6, moves b c d to 3..5 and fills 1 and 2. The move runs
    // backward because source and target overlap.
    auto at = m_data.begin() + nIndex;
    std::move_backward(at, m_data.end() - nCount, m_data.end());
    std::fill(at, at + nCount, copy);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    ASSERT(pNewArray != nullptr && nStartIndex >= 0);
    // An empty source must leave here, since copy[0] below needs an element; the array then does
    // not grow even if nStartIndex is past the end.
    if (pNewArray == nullptr || nStartIndex < 0 || pNewArray->IsEmpty())
        return;
    std::vector<TYPE> copy(pNewArray->m_data);
    // Opens the gap by inserting repeats of the first element, which the copy below overwrites
    // with the real ones.
    InsertAt(nStartIndex, copy[0], static_cast<INT_PTR>(copy.size()));
    std::copy(copy.begin(), copy.end(), m_data.begin() + nStartIndex);
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
    // Both ends are clamped to the array: with 5 elements, RemoveAt(3, 10) gives first 3 and last
    // 5 and removes two. The allocation is kept, even when nothing remains.
    INT_PTR first = std::clamp<INT_PTR>(nIndex, 0, GetSize());
    INT_PTR last = std::clamp<INT_PTR>(nIndex + std::max<INT_PTR>(nCount, 0), first, GetSize());
    m_data.erase(m_data.begin() + first, m_data.begin() + last);
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    else
        SetSize(ReadElementCount<TYPE>(ar));
    // The count goes before the elements so that loading can size the array first; GetData is read
    // after that, as SetSize may move the storage.
    SerializeElements<TYPE>(ar, GetData(), GetSize());
}
