/*
 * Turns a type id into a live model node, and copies nodes and subtrees on top of that. The
 * constructor takes over the compiled rows, indexes them by id and installs the registry; creation
 * then looks up the row, lets it bind its run-time class by name and asks that class for an
 * object. Creation by id needs an installed registry, while CopyKeepingClasses starts from the
 * source object's own class and turns to the registry only as a fallback for children. A node
 * belongs to the caller until it is attached to a parent.
 */
#include "model/CMORuntimeClasses.h"

#include "model/CMorvexObj.h"
#include "model/ControlTypeList.h"

#include <cstring>
#include <string_view>

CMORuntimeClasses* g_pMORuntimeClasses = nullptr;

namespace {

// Only dynamically creatable nodes can stand behind a row: a class of the
// same name that is something else must not be handed out as a node.
CRuntimeClass* UsableNodeClass(CRuntimeClass* pClass)
{
    // A run-time class without a create function, as an abstract class has, cannot make an object.
    if (pClass == nullptr || pClass->m_pfnCreateObject == nullptr)
        return nullptr;
    if (!pClass->IsDerivedFrom(RUNTIME_CLASS(CMorvexObj)))
        return nullptr;
    return pClass;
}

CMorvexObj* NewNodeOf(LONG nTypeId)
{
    if (g_pMORuntimeClasses == nullptr)
        return nullptr;
    const CMORuntimeClassRow* pRow = g_pMORuntimeClasses->Lookup(nTypeId);
    if (pRow == nullptr)
        return nullptr;
    CRuntimeClass* pClass = pRow->GetClass();
    if (pClass == nullptr)
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    auto* pNode = dynamic_cast<CMorvexObj*>(pObject);
    if (pNode == nullptr)
        delete pObject;
    return pNode;
}

// Follows the parent links upwards, so pTop itself and property objects below it count as inside;
// a null pNode is in no subtree.
BOOL IsInSubtree(const CMorvexObj* pNode, const CMorvexObj* pTop)
{
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (p == pTop)
            return TRUE;
    }
    return FALSE;
}

} // namespace

CMORuntimeClassRow::CMORuntimeClassRow(const CMOTypeIdRowDef& def)
    : m_nTypeId(def.nTypeId),
      m_strClassName(def.lpszClassName),
      m_strCaption(def.lpszCaption != nullptr ? CString(def.lpszCaption)
                                              : CMORuntimeClasses::CaptionFromClassName(def.lpszClassName)),
      m_bHasClass(def.bHasClass)
{
}

CRuntimeClass* CMORuntimeClassRow::GetClass() const
{
    // An override goes first and so also serves a row without a class. One that fails the node
    // check makes the id create nothing; the row's own class is not tried in its place.
    if (m_pOverride != nullptr)
        return UsableNodeClass(m_pOverride);
    if (!m_bHasClass)
        return nullptr;
    // Classes register from static initialisers, so a class that is not
    // found now is not linked in; only a successful binding is kept.
    if (m_pBound == nullptr)
        m_pBound = UsableNodeClass(CRuntimeClass::FromName(m_strClassName));
    return m_pBound;
}

CMORuntimeClasses::CMORuntimeClasses()
{
    m_rows.reserve(static_cast<std::size_t>(g_nMOTypeIdRows));
    m_index.InitHashTable(static_cast<UINT>(g_nMOTypeIdRows));
    for (int i = 0; i < g_nMOTypeIdRows; ++i)
        m_rows.push_back(CMORuntimeClassRow(g_MOTypeIdRows[i]));
    // The vector is not resized after this, so the row pointers stay valid.
    for (CMORuntimeClassRow& row : m_rows)
        m_index.SetAt(row.GetTypeId(), &row);
    if (g_pMORuntimeClasses == nullptr)
        g_pMORuntimeClasses = this;
}

CMORuntimeClasses::~CMORuntimeClasses()
{
    if (g_pMORuntimeClasses == this)
        g_pMORuntimeClasses = nullptr;
}

// The row stays owned by the registry, so the pointer is good only while the registry lives.
const CMORuntimeClassRow* CMORuntimeClasses::Lookup(LONG nTypeId) const
{
    CMORuntimeClassRow* pRow = nullptr;
    return m_index.Lookup(nTypeId, pRow) ? pRow : nullptr;
}

// The class is stored unchecked; GetClass applies the node check whenever it is asked.
BOOL CMORuntimeClasses::OverrideClass(LONG nTypeId, CRuntimeClass* pClass)
{
    CMORuntimeClassRow* pRow = nullptr;
    if (!m_index.Lookup(nTypeId, pRow))
        return FALSE;
    pRow->m_pOverride = pClass;
    return TRUE;
}

CString CMORuntimeClasses::CaptionFromClassName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return CString();
    std::string_view name(lpszClassName);
    // The test is case-sensitive: "CMorvexObj" does not begin with "CMO" and comes back whole.
    if (!name.starts_with("CMO"))
        return CString(name);
    name.remove_prefix(3);
    static constexpr std::string_view areas[] = {"MVX_", "PFL_", "RFL_", "AFL_", "TBL_",
                                                 "PAM_", "RAM_", "AAM_", "SM_",  "TSM_"};
    // At most one area is removed: "CMOPAM_SM_X" is cut to "PAM_SM_X" and then to "SM_X", and the
    // break keeps the later SM_ entry from cutting it again.
    for (std::string_view area : areas) {
        if (name.starts_with(area)) {
            name.remove_prefix(area.size());
            break;
        }
    }
    return CString(name);
}

CMorvexObj* CreateObjectByTypeId(LONG nTypeId, LPCSTR lpszName)
{
    // A node here proves that the registry and the row exist, so the second Lookup below needs no
    // null check.
    CMorvexObj* pNode = NewNodeOf(nTypeId);
    if (pNode == nullptr)
        return nullptr;
    // Only null selects the default caption; an empty string is taken as the name.
    if (lpszName != nullptr)
        pNode->SetName(lpszName);
    else
        pNode->SetName(g_pMORuntimeClasses->Lookup(nTypeId)->GetDefaultCaption());
    return pNode;
}

CMorvexObj* CloneObject(const CMorvexObj* pSource, BOOL bWithChildren, CMorvexObj* pParent, BOOL bAsProperty,
                        BOOL bWithProperties)
{
    if (pSource == nullptr)
        return nullptr;
    CMorvexObj* pCopy = NewNodeOf(pSource->GetTypeId());
    if (pCopy == nullptr)
        return nullptr;

    // Attaching the copy inside the source's own subtree would make the copy
    // part of what it copies; take the copy from a detached snapshot then.
    CMorvexObj* pSnapshot = nullptr;
    // Without children only values are read, so no snapshot is needed. The inner call passes no
    // parent and therefore cannot ask for a snapshot again.
    if (pParent != nullptr && bWithChildren && IsInSubtree(pParent, pSource)) {
        pSnapshot = CloneObject(pSource, bWithChildren, nullptr, FALSE, bWithProperties);
        if (pSnapshot == nullptr) {
            // The copy is not attached yet, so nobody else would delete it.
            delete pCopy;
            return nullptr;
        }
    }

    if (pParent != nullptr) {
        if (bAsProperty)
            pParent->AddProperty(pCopy);
        else
            pParent->InsertChild(pCopy, -1, TRUE);
    }
    // The fill comes after the attachment, so the base CopyValues replaces the marks that
    // InsertChild has just set on the copy with the source's flags.
    pCopy->CopyFrom(pSnapshot != nullptr ? pSnapshot : pSource, bWithChildren, bWithProperties);
    delete pSnapshot;
    return pCopy;
}

int TypeNameToCode(LPCSTR lpszTypeName)
{
    const ControlTypeDescription* pType = FindControlTypeByKey(lpszTypeName);
    return pType != nullptr ? pType->TypeId : 0;
}

namespace {

// Copies values and children but no property objects. Each child is inserted while still empty and
// filled afterwards.
void FillKeepingClasses(CMorvexObj* pCopy, const CMorvexObj* pSource)
{
    pCopy->CopyValues(pSource);
    for (int i = 0; i < pSource->GetChildCount(); ++i) {
        const CMorvexObj* pChild = pSource->ChildAt(i);
        CObject* pObject = pChild->GetRuntimeClass()->CreateObject();
        auto* pChildCopy = dynamic_cast<CMorvexObj*>(pObject);
        if (pChildCopy == nullptr) {
            delete pObject;
            // A class that cannot create itself is replaced by the registry's class for the id; if
            // that fails too, the child is left out with its whole subtree.
            pChildCopy = CreateObjectByTypeId(pChild->GetTypeId());
        }
        if (pChildCopy == nullptr)
            continue;
        pCopy->InsertChild(pChildCopy, -1, TRUE);
        FillKeepingClasses(pChildCopy, pChild);
    }
}

}  // namespace

CMorvexObj* CopyKeepingClasses(const CMorvexObj* pSource)
{
    if (pSource == nullptr)
        return nullptr;
    CObject* pObject = pSource->GetRuntimeClass()->CreateObject();
    auto* pCopy = dynamic_cast<CMorvexObj*>(pObject);
    if (pCopy == nullptr) {
        delete pObject;
        return nullptr;
    }
    FillKeepingClasses(pCopy, pSource);
    return pCopy;
}
