/*
 * Implements the model tree: a node owns an ordered list of children and a separate list of
 * property objects, and both kinds point back through m_pParent. The child operations check their
 * arguments before they change a list, keep the parent link in step with it and can mark the
 * parent as modified. The downward searches go through the children and pass by the property
 * objects, which CreateProperties builds from descriptors that a derived class supplies. Property
 * binding, the property grid and tree item updates go through program-wide hooks that may be null.
 */
#include "model/CMorvexObj.h"

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"

#include "platform/base/CException.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMorvexObj, CObject)

namespace {

// The four hooks are borrowed pointers: nothing here deletes them, and each use tests for null
// first.
CMorvexObj* g_pTreeRoot = nullptr;
CMOPropertyAccess* g_pPropertyAccess = nullptr;
CMOPropertyGridAccess* g_pPropertyGridAccess = nullptr;
CMOTreeItemObserver* g_pTreeItemObserver = nullptr;

// Insertion marks: new and changed, not expanded, on the whole subtree.
void MarkSubtreeInserted(CMorvexObj* pNode)
{
    pNode->SetFlagBits(MOFLAG_CHANGED | MOFLAG_NEW, MOFLAG_CHANGED | MOFLAG_NEW, TRUE);
    pNode->ClearFlagBits(MOFLAG_EXPANDED, MOFLAG_EXPANDED, TRUE);
}

// A node counts as its own ancestor here. Property objects have a parent link too, so the climb
// also works from inside one.
BOOL IsSelfOrAncestor(const CMorvexObj* pCandidate, const CMorvexObj* pNode)
{
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (p == pCandidate)
            return TRUE;
    }
    return FALSE;
}

// pNode must not be null; a detached node is its own top.
const CMorvexObj* TopOf(const CMorvexObj* pNode)
{
    while (pNode->GetParent() != nullptr)
        pNode = pNode->GetParent();
    return pNode;
}

} // namespace

CMorvexObj::CMorvexObj(int nTypeId, LPCTSTR lpszName, WORD wStyle)
    : m_nTypeId(nTypeId), m_wStyle(wStyle), m_strName(lpszName)
{
}

CMorvexObj::~CMorvexObj()
{
    // A node destroyed directly while still listed by its parent would be
    // deleted a second time by it; take it out of the parent's lists first.
    if (m_pParent != nullptr) {
        // The children are searched first. Property objects share the parent link but stand in the
        // other list, so a node missing here is looked for there.
        auto& siblings = m_pParent->m_children;
        if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) {
            siblings.erase(it);
        } else {
            auto& properties = m_pParent->m_properties;
            if (auto pit = std::find(properties.begin(), properties.end(), this); pit != properties.end())
                properties.erase(pit);
        }
        m_pParent = nullptr;
    }
    DestroyChildren();
    while (!m_properties.empty()) {
        CMorvexObj* pProperty = m_properties.back();
        m_properties.pop_back();
        // With the link cleared, the property's own destructor does not search a list it has
        // already left.
        pProperty->m_pParent = nullptr;
        delete pProperty;
    }
}

// --- Program-wide hooks ------------------------------------------------------

CMorvexObj* CMorvexObj::GetTreeRoot() { return g_pTreeRoot; }
void CMorvexObj::SetTreeRoot(CMorvexObj* pRoot) { g_pTreeRoot = pRoot; }
void CMorvexObj::SetPropertyAccess(CMOPropertyAccess* pAccess) { g_pPropertyAccess = pAccess; }
CMOPropertyAccess* CMorvexObj::GetPropertyAccess() { return g_pPropertyAccess; }
void CMorvexObj::SetPropertyGridAccess(CMOPropertyGridAccess* pAccess) { g_pPropertyGridAccess = pAccess; }
CMOPropertyGridAccess* CMorvexObj::GetPropertyGridAccess() { return g_pPropertyGridAccess; }
void CMorvexObj::SetTreeItemObserver(CMOTreeItemObserver* pObserver) { g_pTreeItemObserver = pObserver; }
CMOTreeItemObserver* CMorvexObj::GetTreeItemObserver() { return g_pTreeItemObserver; }

// --- Private helpers -----------------------------------------------------------

void CMorvexObj::CheckChildIndex(int nIndex) const
{
    // Throws for a bad index, where ChildAt answers null for the same range.
    if (nIndex < 0 || nIndex >= GetChildCount())
        AfxThrowInvalidArgException();
}

// Callers run this before they touch a list, so a refused node leaves the tree as it was.
void CMorvexObj::CheckNewChild(const CMorvexObj* pChild) const
{
    // A node has one owner, and a node inside its own subtree would own itself.
    if (pChild == nullptr || pChild->m_pParent != nullptr || IsSelfOrAncestor(pChild, this))
        AfxThrowInvalidArgException();
}

// The index must already be checked. The node comes back without a parent, and the caller has to
// delete it or attach it elsewhere.
CMorvexObj* CMorvexObj::TakeChildAt(int nIndex)
{
    CMorvexObj* pChild = m_children[static_cast<std::size_t>(nIndex)];
    m_children.erase(m_children.begin() + nIndex);
    pChild->m_pParent = nullptr;
    return pChild;
}

// Deletes from the back and empties each child while it is still attached. The list is read afresh
// in each round, so no iterator is held across a deletion.
void CMorvexObj::DestroyChildren()
{
    while (!m_children.empty()) {
        CMorvexObj* pChild = m_children.back();
        pChild->DeleteAllChildren();
        // The child's own deletion may have changed our list; find it again.
        auto it = std::find(m_children.begin(), m_children.end(), pChild);
        if (it == m_children.end())
            continue;
        m_children.erase(it);
        pChild->m_pParent = nullptr;
        delete pChild;
    }
}

// Counts the steps up from pNode to this node: 0 for the node itself, 1 for a direct child, -1
// when pNode is null or not below it.
int CMorvexObj::DepthBelow(const CMorvexObj* pNode) const
{
    int nDepth = 0;
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->m_pParent, ++nDepth) {
        if (p == this)
            return nDepth;
    }
    return -1;
}

// One step of a pre-order walk below this node; nDepth is the depth of pCurrent and is kept up to
// date for the next step. With children A (holding A1) and B, the walk gives A at depth 1, A1 at 2
// and B at 1, then null. A negative nMaxDepth sets no limit, 1 stays with the direct children and
// 0 visits nothing.
const CMorvexObj* CMorvexObj::WalkNext(const CMorvexObj* pCurrent, int& nDepth, int nMaxDepth) const
{
    if ((nMaxDepth < 0 || nDepth < nMaxDepth) && !pCurrent->m_children.empty()) {
        ++nDepth;
        return pCurrent->m_children.front();
    }
    // No way down, so take the next sibling, or climb until an ancestor has one. Depth 0 is this
    // node itself, whose own siblings lie outside the walk.
    while (nDepth >= 1) {
        const CMorvexObj* pParent = pCurrent->m_pParent;
        const auto& siblings = pParent->m_children;
        auto it = std::find(siblings.begin(), siblings.end(), pCurrent);
        if (it != siblings.end() && ++it != siblings.end())
            return *it;
        pCurrent = pParent;
        --nDepth;
    }
    return nullptr;
}

// --- Life cycle and tree-wide calls ----------------------------------------------

void CMorvexObj::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_INITIALISED;
}

// The children load before this node builds its own property objects. The loop goes by index and
// reads the count again each round, because a Load may change the list and would invalidate an
// iterator.
void CMorvexObj::Load(int nFlags)
{
    for (int i = 0; i < GetChildCount(); ++i)
        m_children[static_cast<std::size_t>(i)]->Load(nFlags);
    CreateProperties(nFlags);
}

void CMorvexObj::LoadAgain(int nFlags)
{
    for (int i = 0; i < GetChildCount(); ++i)
        m_children[static_cast<std::size_t>(i)]->LoadAgain(nFlags);
    CreateProperties(nFlags);
}

void CMorvexObj::Refresh(int nArg, BOOL bModified, BOOL bNotify)
{
    for (int i = 0; i < GetChildCount(); ++i)
        m_children[static_cast<std::size_t>(i)]->Refresh(nArg, bModified, bNotify);
    // Without bNotify the base only passes the call down and leaves the modified marks alone.
    if (bNotify)
        SetModified(bModified, TRUE, TRUE);
}

void CMorvexObj::Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                           INT_PTR nValue5)
{
    for (int i = 0; i < GetChildCount(); ++i)
        m_children[static_cast<std::size_t>(i)]->Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}

int CMorvexObj::Save()
{
    // The style cuts off the whole subtree, since the children are reached only through this call.
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    int nResult = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        nResult = m_children[static_cast<std::size_t>(i)]->Save();
    return nResult;
}

void CMorvexObj::PassToChildren(INT_PTR nValue)
{
    for (int i = 0; i < GetChildCount(); ++i)
        m_children[static_cast<std::size_t>(i)]->PassToChildren(nValue);
}

int CMorvexObj::VisitChildren()
{
    for (int i = 0; i < GetChildCount(); ++i)
        m_children[static_cast<std::size_t>(i)]->VisitChildren();
    return 1;
}

void CMorvexObj::SerializeData(CArchive& ar, int nContent) {}

// --- Child operations ----------------------------------------------------------

int CMorvexObj::DeleteAllChildren()
{
    // An empty node is not marked as modified; the result tells whether there was anything to
    // delete.
    if (m_children.empty())
        return 0;
    DestroyChildren();
    MarkModified();
    return 1;
}

// A negative index appends, and the result is the position really used. With three children, 1
// puts the node before the second child, 3 puts it at the end and 4 throws.
int CMorvexObj::InsertChild(CMorvexObj* pChild, int nIndex, BOOL bNotify)
{
    if (nIndex > GetChildCount())
        AfxThrowInvalidArgException();
    CheckNewChild(pChild);
    if (nIndex < 0)
        nIndex = GetChildCount();
    m_children.insert(m_children.begin() + nIndex, pChild);
    pChild->m_pParent = this;
    // An item handle from an earlier place in a view does not belong to the new position.
    pChild->m_hTreeItem = nullptr;
    MarkSubtreeInserted(pChild);
    // While this node is not initialised yet, children can be added without marking it as
    // modified.
    if (IsInitialised() && bNotify)
        MarkModified();
    return nIndex;
}

// The new node takes over the position and the tree item of the old one, which is deleted with its
// subtree. A node that already has a parent is refused, so a child cannot replace itself.
int CMorvexObj::ReplaceChildAt(CMorvexObj* pNew, int nIndex, BOOL bNotify)
{
    CheckChildIndex(nIndex);
    CheckNewChild(pNew);
    CMorvexObj* pOld = m_children[static_cast<std::size_t>(nIndex)];
    m_children[static_cast<std::size_t>(nIndex)] = pNew;
    pNew->m_pParent = this;
    pNew->m_hTreeItem = pOld->m_hTreeItem;
    MarkSubtreeInserted(pNew);
    // The old node counts as shown when it has an item and is no longer new. The swap is then
    // complete in the view as well, so the new node loses its own new mark; its descendants keep
    // theirs.
    const BOOL bShown = pOld->m_hTreeItem != nullptr && !(pOld->m_dwFlags & MOFLAG_NEW);
    if (bShown && g_pTreeRoot != nullptr && TopOf(this) == g_pTreeRoot) {
        pNew->m_dwFlags &= ~MOFLAG_NEW;
        // The item still names the old node; let the view point it at the new one.
        if (g_pTreeItemObserver != nullptr)
            g_pTreeItemObserver->OnTreeItemReassigned(pNew->m_hTreeItem, pNew);
    }
    // Its slot already holds the new node, so the link is cleared to spare the destructor a search
    // for it.
    pOld->m_pParent = nullptr;
    delete pOld;
    if (bNotify)
        MarkModified();
    return nIndex;
}

int CMorvexObj::ReplaceChild(CMorvexObj* pOld, CMorvexObj* pNew, BOOL bNotify)
{
    // For a node that is not a child the index is -1, and ReplaceChildAt throws.
    return ReplaceChildAt(pNew, IndexOfChild(pOld), bNotify);
}

// nTo is the final position, counted after the removal. In A B C D, moving 0 to 2 first leaves B C
// D and then gives B C A D. The highest valid nTo equals the size of the shortened list, so the
// insertion stays in range.
int CMorvexObj::MoveChild(int nFrom, int nTo, BOOL bNotify)
{
    CheckChildIndex(nFrom);
    CheckChildIndex(nTo);
    CMorvexObj* pChild = m_children[static_cast<std::size_t>(nFrom)];
    m_children.erase(m_children.begin() + nFrom);
    m_children.insert(m_children.begin() + nTo, pChild);
    if (bNotify)
        MarkModified();
    return nTo;
}

// Hands the node over to the caller, who owns it from then on.
BOOL CMorvexObj::DetachFromParent(CMorvexObj* pNode, BOOL bNotify)
{
    if (pNode == nullptr || pNode->m_pParent == nullptr)
        return FALSE;
    CMorvexObj* pParent = pNode->m_pParent;
    const int nIndex = pParent->IndexOfChild(pNode);
    // A property object has a parent but is not among the children; it stays where it is.
    if (nIndex < 0)
        return FALSE;
    pParent->TakeChildAt(nIndex);
    if (bNotify)
        pParent->MarkModified();
    return TRUE;
}

int CMorvexObj::RemoveChildAt(int nIndex, BOOL bNotify)
{
    CheckChildIndex(nIndex);
    delete TakeChildAt(nIndex);
    if (bNotify)
        MarkModified();
    return 1;
}

BOOL CMorvexObj::RemoveChildByTreeItem(HTREEITEM hItem, INT_PTR nIgnored)
{
    // The search covers the descendants only, so this node cannot delete itself through its own
    // item.
    CMorvexObj* pNode = FindByTreeItem(hItem);
    if (pNode == nullptr)
        return FALSE;
    return DeleteSelf(pNode, TRUE);
}

BOOL CMorvexObj::DeleteSelf(CMorvexObj* pNode, BOOL bNotify)
{
    // pNode may be this node or one of its ancestors: nothing of this node
    // is touched after the deletion.
    if (pNode == nullptr || pNode->m_pParent == nullptr)
        return FALSE;
    // The parent is kept in a local because pNode cannot be asked for it once it is deleted.
    CMorvexObj* pParent = pNode->m_pParent;
    const int nIndex = pParent->IndexOfChild(pNode);
    if (nIndex < 0)
        return FALSE;
    delete pParent->TakeChildAt(nIndex);
    if (bNotify)
        pParent->MarkModified();
    return TRUE;
}

// Works from the bottom up: a child's subtree is cleaned before the child itself is tested. A
// matching child takes its remaining descendants with it, and a null pId matches every node in the
// base Matches.
void CMorvexObj::RemoveMatching(const CMOID* pId, BOOL bNotify)
{
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        // The nested call may have shortened this list, so the position is tested again, and the
        // child is looked up anew below.
        if (i >= GetChildCount())
            continue;
        CMorvexObj* pChild = m_children[static_cast<std::size_t>(i)];
        pChild->RemoveMatching(pId, bNotify);
        if (pChild->Matches(pId)) {
            const int nIndex = IndexOfChild(pChild);
            if (nIndex >= 0)
                delete TakeChildAt(nIndex);
        }
    }
    if (bNotify)
        MarkModified();
}

void CMorvexObj::RemoveAllChildren(BOOL bNotify)
{
    // Taking the last child first moves no other entry, and each child is detached before its
    // destructor runs.
    while (!m_children.empty())
        delete TakeChildAt(GetChildCount() - 1);
    if (bNotify)
        MarkModified();
}

// --- Walks and searches --------------------------------------------------------

int CMorvexObj::CountByStyle(WORD wBits, int nMaxDepth, const CMorvexObj* pStart) const
{
    // The count starts after pStart and goes on to the end of this node's subtree, not just of
    // pStart's. A pStart outside the subtree gives 0.
    int nDepth = pStart != nullptr ? DepthBelow(pStart) : 0;
    if (nDepth < 0)
        return 0;
    int nCount = 0;
    for (const CMorvexObj* p = pStart != nullptr ? pStart : this; (p = WalkNext(p, nDepth, nMaxDepth)) != nullptr;) {
        // All the bits must be set: for 0x6 a style of 0x7 counts and 0x2 does not. With no bits
        // asked for, every visited node counts.
        if ((p->m_wStyle & wBits) == wBits)
            ++nCount;
    }
    return nCount;
}

int CMorvexObj::CountInTypeRange(int nFirstTypeId, int nRange, int nMaxDepth, const CMorvexObj* pStart) const
{
    int nDepth = pStart != nullptr ? DepthBelow(pStart) : 0;
    if (nDepth < 0)
        return 0;
    const CMOID range(nFirstTypeId, nRange);
    int nCount = 0;
    for (const CMorvexObj* p = pStart != nullptr ? pStart : this; (p = WalkNext(p, nDepth, nMaxDepth)) != nullptr;) {
        if (range.ContainsTypeId(p->m_nTypeId))
            ++nCount;
    }
    return nCount;
}

// Passing the last result as pAfter continues the search, and null starts it from the beginning.
// pAfter must still be in the tree, because its parent links give the depth and the next node.
CMorvexObj* CMorvexObj::NextDescendant(const CMOID* pId, int nMaxDepth, const CMorvexObj* pAfter) const
{
    int nDepth = pAfter != nullptr ? DepthBelow(pAfter) : 0;
    if (nDepth < 0)
        return nullptr;
    for (const CMorvexObj* p = pAfter != nullptr ? pAfter : this; (p = WalkNext(p, nDepth, nMaxDepth)) != nullptr;) {
        if (p->Matches(pId))
            return const_cast<CMorvexObj*>(p);
    }
    return nullptr;
}

CMorvexObj* CMorvexObj::FindAncestor(const CMOID* pId) const
{
    // The search begins at the parent; this node itself is not tested.
    for (CMorvexObj* p = m_pParent; p != nullptr; p = p->m_pParent) {
        if (p->Matches(pId))
            return p;
    }
    return nullptr;
}

CMorvexObj* CMorvexObj::FindAncestorByClass(const CRuntimeClass* pClass) const
{
    for (CMorvexObj* p = m_pParent; p != nullptr; p = p->m_pParent) {
        // The class must be exactly this one; an ancestor of a derived class is passed over.
        if (p->GetRuntimeClass() == pClass)
            return p;
    }
    return nullptr;
}

CMorvexObj* CMorvexObj::FindLastDescendant(const CMOID* pId) const
{
    // The last match in pre-order: the last child's subtree comes last, and
    // within a subtree its descendants come after the subtree's root.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        // With children A (holding A1) and B (holding B1) the order of tests is B1, B, A1, A, the
        // reverse of pre-order.
        if (CMorvexObj* pFound = (*it)->FindLastDescendant(pId))
            return pFound;
        if ((*it)->Matches(pId))
            return *it;
    }
    return nullptr;
}

CMorvexObj* CMorvexObj::PrevSibling() const
{
    if (m_pParent == nullptr)
        return nullptr;
    const int nIndex = m_pParent->IndexOfChild(this);
    // Index 0 is the first child and -1 a property object; neither has a previous sibling.
    return nIndex > 0 ? m_pParent->m_children[static_cast<std::size_t>(nIndex - 1)] : nullptr;
}

CMorvexObj* CMorvexObj::NextSibling() const
{
    if (m_pParent == nullptr)
        return nullptr;
    const int nIndex = m_pParent->IndexOfChild(this);
    // The test keeps a property object, whose index is -1, from getting child 0 as its next
    // sibling. Past the last child, ChildAt answers null.
    return nIndex >= 0 ? m_pParent->ChildAt(nIndex + 1) : nullptr;
}

int CMorvexObj::IndexOfChild(const CMorvexObj* pNode) const
{
    auto it = std::find(m_children.begin(), m_children.end(), pNode);
    return it != m_children.end() ? static_cast<int>(it - m_children.begin()) : -1;
}

CMorvexObj* CMorvexObj::ChildAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetChildCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(nIndex)];
}

// nPosition is the caller's cursor over the direct children and starts at 0. It is moved past each
// child before the test, so the next call resumes behind the one returned; at the end it equals
// the child count.
CMorvexObj* CMorvexObj::NextChildInTypeRange(int nFirstTypeId, int nRange, int& nPosition) const
{
    if (nPosition < 0)
        return nullptr;
    const CMOID range(nFirstTypeId, nRange);
    while (nPosition < GetChildCount()) {
        CMorvexObj* pChild = m_children[static_cast<std::size_t>(nPosition++)];
        if (range.ContainsTypeId(pChild->m_nTypeId))
            return pChild;
    }
    return nullptr;
}

// This node has index 0. With children A (holding A1) and B, A is 1, A1 is 2 and B is 3. A node
// outside the subtree gives -1, and so does a property object.
int CMorvexObj::PreOrderIndexOf(const CMorvexObj* pNode) const
{
    if (pNode == nullptr)
        return -1;
    int nCounter = 0;
    return LocatePreOrder(pNode, nCounter) ? nCounter : -1;
}

int CMorvexObj::PreOrderIndexIn(const CMorvexObj* pAncestor) const
{
    return pAncestor != nullptr ? pAncestor->PreOrderIndexOf(this) : -1;
}

// nCounter goes up once for each node entered and is not set back after a subtree without a hit,
// so on success it holds the index.
BOOL CMorvexObj::LocatePreOrder(const CMorvexObj* pNode, int& nCounter) const
{
    if (pNode == this)
        return TRUE;
    for (const CMorvexObj* pChild : m_children) {
        ++nCounter;
        if (pChild->LocatePreOrder(pNode, nCounter))
            return TRUE;
    }
    return FALSE;
}

CMorvexObj* CMorvexObj::ObjectAtPreOrderIndex(int nIndex) const
{
    if (nIndex < 0)
        return nullptr;
    int nCounter = nIndex;
    return ObjectAtPreOrder(nCounter);
}

// Counts down by one for each node entered and returns the node where it reaches 0. For index 3
// with children A (holding A1) and B, A leaves 2, A1 leaves 1 and B leaves 0, so B is returned. A
// larger index runs out of nodes and gives null.
CMorvexObj* CMorvexObj::ObjectAtPreOrder(int& nCounter) const
{
    if (nCounter == 0)
        return const_cast<CMorvexObj*>(this);
    for (const CMorvexObj* pChild : m_children) {
        --nCounter;
        if (CMorvexObj* pFound = pChild->ObjectAtPreOrder(nCounter))
            return pFound;
    }
    return nullptr;
}

CMorvexObj* CMorvexObj::FindByTreeItem(HTREEITEM hItem) const
{
    // Nodes that are not shown have no item; a null handle names none of them.
    if (hItem == nullptr)
        return nullptr;
    for (CMorvexObj* pChild : m_children) {
        if (pChild->m_hTreeItem == hItem)
            return pChild;
        if (CMorvexObj* pFound = pChild->FindByTreeItem(hItem))
            return pFound;
    }
    return nullptr;
}

// Gives the first match in pre-order: a child is tested before its own descendants, and this node
// is not tested.
CMorvexObj* CMorvexObj::FindDescendant(const CMOID* pId) const
{
    for (CMorvexObj* pChild : m_children) {
        if (pChild->Matches(pId))
            return pChild;
        if (CMorvexObj* pFound = pChild->FindDescendant(pId))
            return pFound;
    }
    return nullptr;
}

// The result counts everything in the array, including entries that were there before when bAppend
// is set. The nested calls always append, otherwise each would empty what its predecessors found.
int CMorvexObj::CollectMatches(const CMOID* pId, CMorvexObjArray& result, int nDepth, BOOL bAppend) const
{
    if (!bAppend)
        result.RemoveAll();
    for (int i = 0; i < GetChildCount(); ++i) {
        CMorvexObj* pChild = m_children[static_cast<std::size_t>(i)];
        if (pChild->Matches(pId))
            result.Add(pChild);
        pChild->CollectMatches(pId, result, nDepth, TRUE);
    }
    return static_cast<int>(result.GetSize());
}

BOOL CMorvexObj::Matches(const CMOID* pId) const
{
    // A null id stands for any node, so a search with null takes the first node it reaches.
    if (pId == nullptr)
        return TRUE;
    if (pId->IsClass(RUNTIME_CLASS(CMOID)))
        return pId->ContainsTypeId(m_nTypeId);
    return FALSE;
}

BOOL CMorvexObj::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    return FALSE;
}

BOOL CMorvexObj::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    if (pGrid == nullptr || g_pPropertyGridAccess == nullptr)
        return TRUE;
    CString strClass;
    // The registered class name is preferred; the run-time class name steps in when there is no
    // registry, no row for the id or no name in it.
    if (g_pMORuntimeClasses != nullptr) {
        if (const CMORuntimeClassRow* pRow = g_pMORuntimeClasses->Lookup(m_nTypeId))
            strClass = pRow->GetClassName();
    }
    if (strClass.IsEmpty())
        strClass = GetRuntimeClass()->m_lpszClassName;
    CString strCaption;
    strCaption.Format("Morvex object: %s", strClass.GetString());
    g_pPropertyGridAccess->AddGroup(pGrid, strCaption);
    return TRUE;
}

// --- Copying -------------------------------------------------------------------

int CMorvexObj::CopyFrom(const CMorvexObj* pSource, BOOL bWithChildren, BOOL bWithProperties)
{
    if (pSource == nullptr)
        return 0;
    // The values are copied before CopyChildrenFrom judges the source, so for a source it refuses
    // the result is 0 although the values have been taken over.
    CopyValues(pSource);
    if (bWithChildren)
        return CopyChildrenFrom(pSource, bWithProperties);
    return 1;
}

int CMorvexObj::CopyChildrenFrom(const CMorvexObj* pSource, BOOL bWithProperties)
{
    // The first step deletes this node's children and properties, so a
    // source among them would be gone before it is read; and a source above
    // this node would meet its own copy among the children it copies, without
    // end. Copies of that kind go through a detached snapshot (CloneObject).
    if (pSource == nullptr || IsSelfOrAncestor(this, pSource) || IsSelfOrAncestor(pSource, this))
        return 0;
    DeleteAllChildren();
    DeleteProperties();
    if (bWithProperties) {
        for (const CMorvexObj* pProperty : pSource->m_properties) {
            // The copy gets the class that the registry gives for the type id, which need not be
            // the source's own class. An id that creates nothing is skipped with everything below
            // it.
            CMorvexObj* pCopy = CreateObjectByTypeId(pProperty->m_nTypeId);
            if (pCopy == nullptr)
                continue;
            AddProperty(pCopy);
            pCopy->CopyFrom(pProperty, TRUE, TRUE);
        }
    }
    for (int i = 0; i < pSource->GetChildCount(); ++i) {
        const CMorvexObj* pChild = pSource->m_children[static_cast<std::size_t>(i)];
        CMorvexObj* pCopy = CreateObjectByTypeId(pChild->m_nTypeId);
        if (pCopy == nullptr)
            continue;
        // The copy is attached first and filled afterwards, so each level runs its own overlap
        // check from its final place in the tree.
        InsertChild(pCopy, -1, TRUE);
        pCopy->CopyFrom(pChild, TRUE, bWithProperties);
    }
    return 1;
}

// Leaves the type id, the parent link and both lists alone. The flags are replaced as a whole, so
// marks set on this node before the call are lost.
int CMorvexObj::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (pSource == nullptr)
        return 0;
    m_strName = pSource->m_strName;
    m_wStyle = pSource->m_wStyle;
    m_dwFlags = pSource->m_dwFlags;
    m_hTreeItem = pSource->m_hTreeItem;
    m_nImage = pSource->m_nImage;
    m_nSelectedImage = pSource->m_nSelectedImage;
    return 1;
}

// --- Modified state, style and flags ------------------------------------------------

void CMorvexObj::SetModified(BOOL bModified, BOOL bRecursive, BOOL bPropagate)
{
    // A frozen node ends the call here, so its children are not reached through it and its
    // ancestors get no mark from it.
    if (m_dwFlags & MOFLAG_FROZEN)
        return;
    if (bModified) {
        m_dwFlags |= MOFLAG_MODIFIED;
        if (bPropagate) {
            // Ancestors are told only that something below them changed; their own modified mark
            // stays as it is.
            for (CMorvexObj* p = m_pParent; p != nullptr; p = p->m_pParent)
                p->m_dwFlags |= MOFLAG_CHILD_CHANGED;
        }
    } else {
        m_dwFlags &= ~MOFLAG_MODIFIED;
    }
    // Set in both cases, so clearing the modified mark counts as a change too.
    m_dwFlags |= MOFLAG_CHANGED;
    if (bRecursive) {
        // The ancestors were marked once above, so the children are called without propagation.
        for (int i = 0; i < GetChildCount(); ++i)
            m_children[static_cast<std::size_t>(i)]->SetModified(bModified, TRUE, FALSE);
    }
}

// A frozen node hides its whole subtree. Changes below are found by asking the children, which
// needs bRecursive; the child-changed mark on this node is not read.
BOOL CMorvexObj::IsModified(BOOL bRecursive) const
{
    if (m_dwFlags & MOFLAG_FROZEN)
        return FALSE;
    if (m_dwFlags & MOFLAG_MODIFIED)
        return TRUE;
    if (bRecursive) {
        for (const CMorvexObj* pChild : m_children) {
            if (pChild->IsModified(TRUE))
                return TRUE;
        }
    }
    return FALSE;
}

// Replaces the masked bits by wBits and returns the former masked bits. Style 0x5 with bits 0x2
// and mask 0x3 returns 0x1 and leaves 0x6. A recursive call joins the former bits of all visited
// nodes with OR, so the result cannot restore single nodes.
WORD CMorvexObj::SetStyleBits(WORD wBits, WORD wMask, BOOL bRecursive)
{
    WORD wFormer = m_wStyle & wMask;
    m_wStyle = static_cast<WORD>(wBits | (m_wStyle & ~wMask));
    if (bRecursive) {
        for (CMorvexObj* pChild : m_children)
            wFormer |= pChild->SetStyleBits(wBits, wMask, TRUE);
    }
    return wFormer;
}

// wBits alone decides what is cleared; the mask only selects which former bits are reported.
WORD CMorvexObj::ClearStyleBits(WORD wBits, WORD wMask, BOOL bRecursive)
{
    WORD wFormer = m_wStyle & wMask;
    m_wStyle = static_cast<WORD>(m_wStyle & ~wBits);
    if (bRecursive) {
        for (CMorvexObj* pChild : m_children)
            wFormer |= pChild->ClearStyleBits(wBits, wMask, TRUE);
    }
    return wFormer;
}

BOOL CMorvexObj::TestFlags(DWORD dwBits) const
{
    // One of the bits is enough, unlike CountByStyle, which wants all of them.
    return (m_dwFlags & dwBits) != 0;
}

// Works on the flags as SetStyleBits does on the style: bits in the mask but not in dwBits are
// cleared.
DWORD CMorvexObj::SetFlagBits(DWORD dwBits, DWORD dwMask, BOOL bRecursive)
{
    DWORD dwFormer = m_dwFlags & dwMask;
    m_dwFlags = dwBits | (m_dwFlags & ~dwMask);
    if (bRecursive) {
        for (CMorvexObj* pChild : m_children)
            dwFormer |= pChild->SetFlagBits(dwBits, dwMask, TRUE);
    }
    return dwFormer;
}

// As with ClearStyleBits, dwMask affects the returned value and not what is cleared.
DWORD CMorvexObj::ClearFlagBits(DWORD dwBits, DWORD dwMask, BOOL bRecursive)
{
    DWORD dwFormer = m_dwFlags & dwMask;
    m_dwFlags &= ~dwBits;
    if (bRecursive) {
        for (CMorvexObj* pChild : m_children)
            dwFormer |= pChild->ClearFlagBits(dwBits, dwMask, TRUE);
    }
    return dwFormer;
}

// --- Property objects ----------------------------------------------------------

void CMorvexObj::DeleteProperties()
{
    while (!m_properties.empty()) {
        CMorvexObj* pProperty = m_properties.back();
        m_properties.pop_back();
        pProperty->m_pParent = nullptr;
        delete pProperty;
    }
}

int CMorvexObj::CountProperties(DWORD dwCategoryMask, int nKind) const
{
    if (g_pPropertyAccess == nullptr)
        return 0;
    int nCount = 0;
    for (const CMorvexObj* pProperty : m_properties) {
        if ((static_cast<DWORD>(g_pPropertyAccess->GetCategoryMask(*pProperty)) & dwCategoryMask) == 0)
            continue;
        // 255 takes every property of the category, 1 those with the lowest shown bit and 2 those
        // with the lowest bit of the second selection. Another kind counts nothing.
        const BOOL bKind = nKind == 255 || (nKind == 1 && (g_pPropertyAccess->GetShown(*pProperty) & 1)) ||
                           (nKind == 2 && (g_pPropertyAccess->GetSelected2(*pProperty) & 1));
        if (bKind)
            ++nCount;
    }
    return nCount;
}

// The node takes ownership as it does for a child, but sets no marks on either side.
void CMorvexObj::AddProperty(CMorvexObj* pProperty)
{
    CheckNewChild(pProperty);
    m_properties.push_back(pProperty);
    pProperty->m_pParent = this;
}

CMorvexObj* CMorvexObj::PropertyAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPropertyCount())
        return nullptr;
    return m_properties[static_cast<std::size_t>(nIndex)];
}

void CMorvexObj::CreateProperties(int nFlags)
{
    // The old property objects are deleted first, so pointers to them are dead after each Load or
    // LoadAgain that reaches this point.
    DeleteProperties();
    const int nCount = PropertyDescriptorCount();
    for (int i = 0; i < nCount; ++i) {
        const PropertyDescriptor* pDescriptor = PropertyDescriptorAt(i);
        if (pDescriptor == nullptr)
            continue;
        CString strName;
        strName.LoadString(static_cast<UINT>(pDescriptor->StringId));
        CMorvexObj* pProperty = CreateObjectByTypeId(pDescriptor->TypeId, strName);
        if (pProperty == nullptr)
            continue;
        // A caption missing from the string table stays empty, it does not
        // fall back to the class's default caption.
        pProperty->SetName(strName);
        // i is the descriptor index, not the position in the list. If the second of three
        // descriptors creates nothing, the third is bound with 2 but found at PropertyAt(1).
        if (g_pPropertyAccess != nullptr)
            g_pPropertyAccess->Bind(*pProperty, nFlags, i, PropertyValuePointer(i), *pDescriptor);
        AddProperty(pProperty);
    }
}

CMorvexObj* CMorvexObj::FindProperty(LPCTSTR lpszName) const
{
    if (g_pPropertyAccess == nullptr)
        return nullptr;
    const CString strName(lpszName);
    for (CMorvexObj* pProperty : m_properties) {
        // Compares the key of the binding, not the node's name, and ignores case.
        if (g_pPropertyAccess->GetKey(*pProperty).CompareNoCase(strName) == 0)
            return pProperty;
    }
    return nullptr;
}

int CMorvexObj::HandlePropertyChange(INT_PTR nArg, CMOMVX_Property* pProperty)
{
    return 0;
}

// The base has no descriptors, so CreateProperties just empties the list. A class with properties
// must answer PropertyDescriptorAt and PropertyValuePointer for each index from 0 to this count
// less one.
int CMorvexObj::PropertyDescriptorCount() const
{
    return 0;
}

int CMorvexObj::TakeText(LPCTSTR lpszText)
{
    return 0;
}

const PropertyDescriptor* CMorvexObj::PropertyDescriptorAt(int nIndex) const
{
    return nullptr;
}

void* CMorvexObj::PropertyValuePointer(int nIndex)
{
    return nullptr;
}

void CMorvexObj::FillPropertyValues(CMFCPropertyGridCtrl* pGrid, DWORD dwCategoryMask, BOOL bClear)
{
    if (pGrid == nullptr)
        return;
    // Held in a local so that redraw is switched on again through the same object that switched it
    // off, even if the hook changes meanwhile.
    CMOPropertyGridAccess* pGridAccess = g_pPropertyGridAccess;
    if (pGridAccess != nullptr) {
        pGridAccess->SetRedraw(pGrid, FALSE);
        if (bClear)
            pGridAccess->RemoveAll(pGrid);
    }
    if (g_pPropertyAccess != nullptr) {
        for (int i = 0; i < GetPropertyCount(); ++i) {
            CMorvexObj* pProperty = m_properties[static_cast<std::size_t>(i)];
            // A property gets a grid item when it shares a category bit with the mask and is
            // shown.
            if ((static_cast<DWORD>(g_pPropertyAccess->GetCategoryMask(*pProperty)) & dwCategoryMask) != 0 &&
                g_pPropertyAccess->GetShown(*pProperty) != 0)
                pProperty->CreateGridItem(pGrid);
        }
    }
    if (pGridAccess != nullptr) {
        pGridAccess->ExpandAll(pGrid);
        pGridAccess->SetRedraw(pGrid, TRUE);
    }
}

int CMorvexObj::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    return 0;
}

BOOL CMorvexObj::IsPropertyHidden(CMOMVX_Property* pProperty)
{
    return FALSE;
}

void CMorvexObj::TakeValue(INT_PTR nValue) {}

CString CMorvexObj::GetTooltipText() const
{
    return CString();
}

// --- Tree views ----------------------------------------------------------------

void CMorvexObj::RebuildTree(CMOTreeControl& tree, CMorvexObj* pObject)
{
    ClearFlagBits(MOFLAG_TREESTATE, MOFLAG_TREESTATE, TRUE);
    tree.SelectItem(nullptr);
    if (HTREEITEM hFirst = tree.GetRootItem())
        tree.CollapseItem(hFirst);
    tree.DeleteAllItems();
    // The tree is emptied before this fill, so the new top item is the one GetRootItem finds next.
    // There is none when pObject is null or barred from trees, hence the test below.
    FillTreeItems(tree, pObject, CMOTreeControl::ItemRoot, CMOTreeControl::ItemLast, FALSE);
    if (HTREEITEM hFirst = tree.GetRootItem()) {
        tree.SelectItem(hFirst);
        tree.ExpandItem(hFirst);
    }
}

void CMorvexObj::FillTreeItems(CMOTreeControl& tree, CMorvexObj* pNode, HTREEITEM hParent, HTREEITEM hInsertAfter,
                               BOOL bExpandAll)
{
    if (pNode == nullptr || (pNode->m_wStyle & MOSTYLE_NOTREE))
        return;
    // One lock for the whole fill: unlocking after every subtree would let
    // the control redraw halfway.
    tree.SetRedraw(FALSE);
    FillTreeItem(tree, pNode, hParent, hInsertAfter, bExpandAll);
    tree.SetRedraw(TRUE);
}

void CMorvexObj::FillTreeItem(CMOTreeControl& tree, CMorvexObj* pNode, HTREEITEM hParent, HTREEITEM hInsertAfter,
                              BOOL bExpandAll)
{
    // A node barred from trees also hides its descendants, because they are reached only through
    // its item.
    if (pNode->m_wStyle & MOSTYLE_NOTREE)
        return;
    HTREEITEM hItem = tree.InsertItem(pNode->m_strName, pNode->m_nImage, pNode->m_nSelectedImage, hParent,
                                      hInsertAfter);
    // FindByTreeItem relies on this handle to get from an item back to its node.
    pNode->m_hTreeItem = hItem;
    if (hItem == nullptr)
        return;
    // The item holds a bare pointer to the node, so it must be removed or pointed elsewhere when
    // the node is deleted; ReplaceChildAt reports such a change to the observer.
    tree.SetItemData(hItem, reinterpret_cast<DWORD_PTR>(pNode));
    if (pNode->m_wStyle & MOSTYLE_BOLD)
        tree.SetItemBold(hItem, TRUE);
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        FillTreeItem(tree, pNode->m_children[static_cast<std::size_t>(i)], hItem, CMOTreeControl::ItemLast,
                     bExpandAll);
    // Expanding waits until the children are in, since an item without children has nothing to
    // open.
    if (bExpandAll || (pNode->m_dwFlags & MOFLAG_EXPANDED))
        tree.ExpandItem(hItem);
}
