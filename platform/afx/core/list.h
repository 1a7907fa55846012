// CList: a doubly linked list walked with POSITION values. A position stays valid until its element
// is removed. The block size is accepted for compatibility; nodes are allocated one by one.
#pragma once

#include "platform/afx/core/elements.h"
#include "platform/afx/core/object.h"

// The list owns its nodes, and a POSITION is simply a node's address, with NULL for "no element".
// Nodes never move in memory, so inserting or removing other elements leaves a held position
// usable. ARG_TYPE is how elements are passed in; the node stores its own TYPE.
template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
    struct CNode {
        // Link fills a node by position in the order next, previous, data, so the order of these
        // members must not change on its own.
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    // Destroys the nodes with the elements in them. If TYPE is a raw pointer, the objects pointed
    // to are left to the caller.
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The list must not be empty, which Checked asserts. The reference refers into the node and
    // dies with it.
    TYPE& GetHead() { return Checked(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pNodeHead)->data; }
    TYPE& GetTail() { return Checked(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pNodeTail)->data; }
    TYPE RemoveHead();
    TYPE RemoveTail();

    // On an empty list the head is NULL, and InsertBefore then makes the new node both head and
    // tail.
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(ToPosition(m_pNodeHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(ToPosition(m_pNodeTail), newElement); }
    // The pointer overloads copy the other list's elements into new nodes; the other list keeps
    // its own.
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    // NULL for an empty list, so a loop that runs while the position is not NULL does nothing.
    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // Returns the element at rPosition and moves rPosition on (to NULL after the last).
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true)->data; }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, true)->data; }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false)->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, false)->data; }

    TYPE& GetAt(POSITION position) { return Checked(ToNode(position))->data; }
    const TYPE& GetAt(POSITION position) const { return Checked(ToNode(position))->data; }
    // Assigns over the element inside its node, so the position and the neighbours stay as they
    // were.
    void SetAt(POSITION pos, ARG_TYPE newElement) { Checked(ToNode(pos))->data = newElement; }
    void RemoveAt(POSITION position);

    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // NULL when nIndex is negative or not less than the count.
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

private:
    // Both conversions are plain casts. Nothing checks that a position belongs to this list or is
    // still alive, so the caller must see to that.
    static POSITION ToPosition(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* ToNode(POSITION position) { return reinterpret_cast<CNode*>(position); }
    static CNode* Checked(CNode* node) {
        ASSERT(node != nullptr);
        return node;
    }
    // Moves rPosition on before handing back the node. The caller may therefore remove the element
    // just returned, through a saved copy of its position, and continue the walk.
    CNode* Step(POSITION& rPosition, bool forward) const {
        CNode* node = Checked(ToNode(rPosition));
        rPosition = ToPosition(forward ? node->pNext : node->pPrev);
        return node;
    }
    // A new node between prev and next (either NULL at an end of the list).
    POSITION Link(CNode* prev, CNode* next, ARG_TYPE newElement) {
        // The node is complete before any existing link changes, so if the allocation or the
        // element's copy throws, the list is still as it was. Where a neighbour is missing, the
        // head or tail pointer is updated in its place.
        CNode* node = new CNode{next, prev, newElement};
        (prev ? prev->pNext : m_pNodeHead) = node;
        (next ? next->pPrev : m_pNodeTail) = node;
        ++m_nCount;
        return ToPosition(node);
    }

    // Head and tail are both NULL or both set. The head has no previous node, the tail has no next
    // one, and m_nCount equals the number of nodes between them.
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::RemoveHead() {
    // The value is copied out first because RemoveAt deletes the node that holds it.
    TYPE value = GetHead();
    RemoveAt(ToPosition(m_pNodeHead));
    return value;
}

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::RemoveTail() {
    TYPE value = GetTail();
    RemoveAt(ToPosition(m_pNodeTail));
    return value;
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList) {
    // Walking backwards keeps the other list's order, and a list added to itself ends doubled.
    INT_PTR count = pNewList->GetCount();
    // The number of steps is fixed beforehand because a list added to itself grows at the very end
    // this walk is heading for. With A, B it adds B, then A, giving A, B, A, B, and stops after
    // two steps.
    POSITION pos = pNewList->GetTailPosition();
    for (INT_PTR i = 0; i < count; ++i)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList) {
    // Counted before the first insertion: when a list is appended to itself, the walk would
    // otherwise run on into the nodes it has just added.
    INT_PTR count = pNewList->GetCount();
    POSITION pos = pNewList->GetHeadPosition();
    for (INT_PTR i = 0; i < count; ++i)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAll() {
    for (CNode* node = m_pNodeHead; node != nullptr;) {
        // The link must be read before the node that holds it is deleted.
        CNode* next = node->pNext;
        delete node;
        node = next;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
}

// Joins the two neighbours to each other, with the head or tail pointer standing in for a missing
// one. Removing the only node thus sets both ends to NULL. The position is dead afterwards.
template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
    CNode* node = Checked(ToNode(position));
    if (node == nullptr)
        return;
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    delete node;
    --m_nCount;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
    // With a NULL position the new node goes before the head. If the list is empty too, next is
    // NULL and prev comes from the tail, also NULL, so Link sets both ends.
    CNode* next = position ? ToNode(position) : m_pNodeHead;
    CNode* prev = next ? next->pPrev : m_pNodeTail;
    return Link(prev, next, newElement);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
    CNode* prev = position ? ToNode(position) : m_pNodeTail;
    // After the tail, pNext is NULL, so Link makes the new node the tail. In an empty list both
    // neighbours are NULL.
    CNode* next = prev ? prev->pNext : nullptr;
    return Link(prev, next, newElement);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const {
    // The search begins behind startAfter, so passing in the last result finds duplicates one by
    // one. In 5, 7, 5 a search for 5 gives the first node, then the third, then NULL.
    CNode* node = startAfter ? ToNode(startAfter)->pNext : m_pNodeHead;
    for (; node != nullptr; node = node->pNext)
        if (node->data == searchValue)
            return ToPosition(node);
    return nullptr;
}

template <class TYPE, class ARG_TYPE> POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* node = m_pNodeHead;
    // Walks from the head, one step per index, so the cost grows with nIndex. Index 0 takes no
    // step and returns the head.
    while (nIndex-- > 0)
        node = node->pNext;
    return ToPosition(node);
}

// Stores the count and then the elements from head to tail. Loading appends in the same order to
// whatever the list already holds; it does not empty the list first.
template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* node = m_pNodeHead; node != nullptr; node = node->pNext)
            SerializeElements<TYPE>(ar, &node->data, 1);
        return;
    }
    for (INT_PTR count = ReadElementCount<TYPE>(ar); count > 0; --count) {
        // A fresh, value-initialised element for each round, so nothing carries over from the one
        // before. AddTail then puts it into a node of its own.
        TYPE newData{};
        SerializeElements<TYPE>(ar, &newData, 1);
        AddTail(newData);
    }
}
