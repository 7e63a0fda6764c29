#pragma once
// Doubly linked lists walked by POSITION: the CList template, CPtrList,
// CObList, CStringList and CTypedPtrList over the pointer lists.
//
// A POSITION is the address of a node. It stays valid, across insertions
// and the removal of other elements, until its own element is removed. A
// NULL POSITION, or one from another list, throws CInvalidArgException;
// so do RemoveHead, RemoveTail, GetHead and GetTail on an empty list.

#include "platform/base/CArray.h"

#include <type_traits>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        const CList* pOwner;
        TYPE data;
    };

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    // The block size is a hint from an allocator this list does not need.
    explicit CList(INT_PTR nBlockSize = 10) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pTail)->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();

    POSITION AddHead(ARG_TYPE newElement) { return Pos(Link(NewNode(newElement), nullptr, m_pHead)); }
    POSITION AddTail(ARG_TYPE newElement) { return Pos(Link(NewNode(newElement), m_pTail, nullptr)); }
    // Adds the other list's elements, in their order; a list may add itself.
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);

    void RemoveAll();

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }
    // Return the element at rPosition and move rPosition on (NULL past the end).
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true)->data; }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, true)->data; }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false)->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, false)->data; }

    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // Compares with ==; the search starts after startAfter, or at the head.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // NULL when nIndex is outside the list.
    POSITION FindIndex(INT_PTR nIndex) const;

    // The count, then the elements; loading appends to the list.
    void Serialize(CArchive& ar) override;

private:
    static POSITION Pos(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }

    CNode* Node(POSITION position) const
    {
        auto* pNode = reinterpret_cast<CNode*>(position);
        if (pNode == nullptr || pNode->pOwner != this)
            AfxThrowInvalidArgException();
        return pNode;
    }

    static CNode* NonEmpty(CNode* pNode)
    {
        if (pNode == nullptr)
            AfxThrowInvalidArgException();
        return pNode;
    }

    CNode* Step(POSITION& rPosition, bool bForward) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = Pos(bForward ? pNode->pNext : pNode->pPrev);
        return pNode;
    }

    CNode* NewNode(ARG_TYPE value) const { return new CNode{nullptr, nullptr, this, TYPE(value)}; }
    CNode* Link(CNode* pNode, CNode* pPrev, CNode* pNext);
    TYPE Unlink(CNode* pNode);

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::Link(CNode* pNode, CNode* pPrev, CNode* pNext)
{
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    if (pPrev != nullptr)
        pPrev->pNext = pNode;
    else
        m_pHead = pNode;
    if (pNext != nullptr)
        pNext->pPrev = pNode;
    else
        m_pTail = pNode;
    ++m_nCount;
    return pNode;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::Unlink(CNode* pNode)
{
    if (pNode->pPrev != nullptr)
        pNode->pPrev->pNext = pNode->pNext;
    else
        m_pHead = pNode->pNext;
    if (pNode->pNext != nullptr)
        pNode->pNext->pPrev = pNode->pPrev;
    else
        m_pTail = pNode->pPrev;
    --m_nCount;
    TYPE value(std::move(pNode->data));
    delete pNode;
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    return Unlink(NonEmpty(m_pHead));
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    return Unlink(NonEmpty(m_pTail));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Counted, so that adding a list to itself stops.
    CNode* pNode = pNewList->m_pTail;
    for (INT_PTR n = pNewList->m_nCount; n > 0; --n, pNode = pNode->pPrev)
        AddHead(pNode->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    CNode* pNode = pNewList->m_pHead;
    for (INT_PTR n = pNewList->m_nCount; n > 0; --n, pNode = pNode->pNext)
        AddTail(pNode->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    CNode* pNode = m_pHead;
    while (pNode != nullptr) {
        CNode* pNext = pNode->pNext;
        delete pNode;
        pNode = pNext;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    Unlink(Node(position));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
        return AddHead(newElement);
    CNode* pOld = Node(position);
    return Pos(Link(NewNode(newElement), pOld->pPrev, pOld));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
        return AddTail(newElement);
    CNode* pOld = Node(position);
    return Pos(Link(NewNode(newElement), pOld, pOld->pNext));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    CNode* pNode = startAfter == nullptr ? m_pHead : Node(startAfter)->pNext;
    for (; pNode != nullptr; pNode = pNode->pNext) {
        if (pNode->data == searchValue)
            return Pos(pNode);
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* pNode = m_pHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return Pos(pNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* pNode = m_pHead; pNode != nullptr; pNode = pNode->pNext)
            SerializeElements<TYPE>(ar, &pNode->data, 1);
        return;
    }
    // Read one element at a time: a short archive throws before a bad
    // count can take memory.
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        CNode* pNode = new CNode{nullptr, nullptr, this, TYPE()};
        try {
            SerializeElements<TYPE>(ar, &pNode->data, 1);
        } catch (...) {
            delete pNode;
            throw;
        }
        Link(pNode, m_pTail, nullptr);
    }
}

// --- Fixed element types ----------------------------------------------------

// Holds pointers it does not own; its Serialize throws CNotSupportedException.
class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// Holds objects it does not own; its Serialize throws CNotSupportedException.
class CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// Takes CString and LPCTSTR alike.
class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// --- Typed pointer lists ----------------------------------------------------

// A CPtrList or CObList whose accessors speak TYPE, a pointer type. As with
// CTypedPtrArray, the reference accessors view the stored pointer as TYPE,
// so the pointed-to class has its CObject base at its start.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
    static_assert(std::is_pointer_v<TYPE>, "CTypedPtrList holds pointers");
    using Stored = typename BASE_CLASS::BASE_TYPE;

    static Stored ToStored(TYPE p) { return afx_detail::ToStoredPointer<Stored>(p); }

    static TYPE& AsType(Stored& p) { return *static_cast<TYPE*>(static_cast<void*>(&p)); }

public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return AsType(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return AsType(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }

    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(ToStored(newElement)); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(ToStored(newElement)); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(static_cast<BASE_CLASS*>(pNewList)); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(static_cast<BASE_CLASS*>(pNewList)); }

    TYPE& GetNext(POSITION& rPosition) { return AsType(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return AsType(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return AsType(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, ToStored(newElement)); }

    POSITION InsertBefore(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertBefore(position, ToStored(newElement));
    }
    POSITION InsertAfter(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertAfter(position, ToStored(newElement));
    }
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const
    {
        return BASE_CLASS::Find(ToStored(searchValue), startAfter);
    }
};
