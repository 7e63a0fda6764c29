/*
 * Implements the common part of all property objects: binding to a value in the owner, conversion
 * to and from bytes, copying, and placing rows in the grid. Bind stores the value pointer and the
 * descriptor's fields, and the other methods work from these. The base leaves text defaults and
 * the transfer to the grid empty, and its ValueFromGrid only notifies the owner. Parent groups are
 * found through the owner's property list by string id, so a property without an owner has no
 * siblings and no group. A static object registers the field access through which the node base
 * reads properties.
 */
#include "config/properties/CMOMVX_Property.h"

#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/OutputFormats.h"
#include "config/properties/PropertyGridValueRows.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

IMPLEMENT_DYNCREATE(CMOMVX_Property, CMorvexObj)

namespace {

const CMOMVX_Property* AsProperty(const CMorvexObj& node)
{
    return dynamic_cast<const CMOMVX_Property*>(&node);
}

// The fields the node base reads of its property objects. A node in a
// property list that is not a property object reads as all zero.
class CPropertyFields : public CMOPropertyAccess {
public:
    CString GetKey(const CMorvexObj& property) const override
    {
        const CMOMVX_Property* p = AsProperty(property);
        return p != nullptr ? p->GetKey() : CString();
    }
    int GetCategoryMask(const CMorvexObj& property) const override
    {
        const CMOMVX_Property* p = AsProperty(property);
        return p != nullptr ? p->GetCategoryMask() : 0;
    }
    int GetShown(const CMorvexObj& property) const override
    {
        const CMOMVX_Property* p = AsProperty(property);
        return p != nullptr ? p->GetShown() : 0;
    }
    int GetSelected2(const CMorvexObj& property) const override
    {
        const CMOMVX_Property* p = AsProperty(property);
        return p != nullptr ? p->GetSelected2() : 0;
    }
    void Bind(CMorvexObj& property, int nFlags, int nIndex, void* pValue,
              const PropertyDescriptor& descriptor) override
    {
        if (auto* p = dynamic_cast<CMOMVX_Property*>(&property))
            p->Bind(nFlags, nIndex, pValue, descriptor);
    }
};

CPropertyFields g_propertyFields;

// Installed before main, so every owner's CreateProperties binds.
struct CPropertyFieldsInstaller {
    // Objects of one source file are initialised in the order of their definitions, so
    // g_propertyFields, defined above, is already constructed when its address is handed over
    // here.
    CPropertyFieldsInstaller() { CMorvexObj::SetPropertyAccess(&g_propertyFields); }
} g_propertyFieldsInstaller;

} // namespace

CMOPropertyAccess& GetPropertyFieldAccess()
{
    return g_propertyFields;
}

CMOMVX_Property::CMOMVX_Property(int nTypeId, LPCTSTR lpszName, WORD wStyle)
    : CMorvexObj(nTypeId, lpszName, wStyle)
{
}

CMOMVX_Property::~CMOMVX_Property() = default;

void CMOMVX_Property::Bind(int nFlags, int nIndex, void* pValue, const PropertyDescriptor& descriptor)
{
    m_nIndex = nIndex;
    m_pValue = pValue;
    m_strKey = CString(descriptor.Name);
    m_nStringId = descriptor.StringId;
    m_nListId = descriptor.ListId;
    m_nParentId = descriptor.ParentId;
    m_nCategoryMask = descriptor.CategoryMask;
    m_nShown = descriptor.Shown;
    m_nSelected2 = descriptor.Selected2;
    // This comes last so that an override of SetFromText finds the value pointer, list id and
    // other fields already set. Flags 0 or 2 apply the default text; flags 1 or 3 keep the value
    // as it stands.
    if ((nFlags & 1) == 0)
        SetFromText(descriptor);
}

void CMOMVX_Property::LoadBytes(const CByteArray& bytes)
{
    if (bytes.GetSize() == 0)
        return;
    // The argument is const while the serializer takes the array it works on, so it gets a private
    // copy. The 1 passed below selects loading; StoreBytes passes 0.
    CByteArray copy;
    copy.Copy(bytes);
    SerializeObjectBytes(this, copy, 1, 0);
}

void CMOMVX_Property::SetFromText(const PropertyDescriptor& descriptor) {}

void CMOMVX_Property::StoreBytes(CByteArray& bytes)
{
    SerializeObjectBytes(this, bytes, 0, 0);
}

void CMOMVX_Property::ValueToGrid(int nPart) {}

int CMOMVX_Property::ValueFromGrid(INT_PTR nArg)
{
    // The base reads nothing from the grid item. It still asks the owner, so the hook runs for
    // kinds without a conversion of their own.
    return CallOwnerHook(nArg);
}

BOOL CMOMVX_Property::Matches(const CMOID* pId) const
{
    // An id of the property class is decided by the string id alone, and the base comparison is
    // not consulted for it. Every other id, null included, goes to the base.
    if (pId != nullptr && pId->IsClass(CMOID_MVX_Property::ThisClass()))
        return static_cast<const CMOID_MVX_Property*>(pId)->m_nStringId == m_nStringId;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_Property::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    CMOPropertyGridAccess* pAccess = GetPropertyGridAccess();
    if (pGrid == nullptr || pAccess == nullptr)
        return TRUE;
    // The first top-level row is fetched after the base fill, and ExpandAll runs after the last
    // row is added so that it covers the rows of FillValueRows too. Without a grid access the base
    // fill stands alone and the result is still TRUE.
    CMFCPropertyGridProperty* pGroup = pAccess->GetFirstProperty(pGrid);
    AddTextRow(pGrid, pGroup, "PropertyType", m_strKey);
    AddTextRow(pGrid, pGroup, "PropertyTypeID", IntToStr(m_nStringId, 10));
    FillValueRows(pGrid, pGroup);
    pAccess->ExpandAll(pGrid);
    return TRUE;
}

int CMOMVX_Property::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMorvexObj::CopyValues(pSource, nIgnored))
        return 0;
    const auto* pProperty = dynamic_cast<const CMOMVX_Property*>(pSource);
    // A source that the base accepts but that is not a property counts as copied; the binding
    // fields here then keep their old contents.
    if (pProperty == nullptr)
        return 1;
    m_nIndex = pProperty->m_nIndex;
    m_strKey = pProperty->m_strKey;
    m_nStringId = pProperty->m_nStringId;
    m_nListId = pProperty->m_nListId;
    m_nParentId = pProperty->m_nParentId;
    m_nCategoryMask = pProperty->m_nCategoryMask;
    m_nShown = pProperty->m_nShown;
    m_nSelected2 = pProperty->m_nSelected2;
    // The value lives in the new owner, at the same row of its table.
    CMorvexObj* pOwner = GetOwner();
    // Copying the source's pointer would tie this property to the other owner's value. The index
    // copied above selects the row instead, so this object must already sit in its new owner;
    // without one the pointer becomes null.
    m_pValue = pOwner != nullptr ? pOwner->PropertyValuePointer(m_nIndex) : nullptr;
    m_pItem = pProperty->m_pItem;
    return 1;
}

int CMOMVX_Property::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    return 0;
}

CMOMVX_Property* CMOMVX_Property::FindSiblingById(int nStringId) const
{
    CMorvexObj* pOwner = GetOwner();
    if (pOwner == nullptr)
        return nullptr;
    for (int i = 0; i < pOwner->GetPropertyCount(); ++i) {
        auto* pSibling = dynamic_cast<CMOMVX_Property*>(pOwner->PropertyAt(i));
        // The search includes this property itself, skips list entries that are not property
        // objects, and returns the first match if ids repeat.
        if (pSibling != nullptr && pSibling->m_nStringId == nStringId)
            return pSibling;
    }
    return nullptr;
}

int CMOMVX_Property::CallOwnerHook(INT_PTR nArg)
{
    CMorvexObj* pOwner = GetOwner();
    const int nAnswer = pOwner != nullptr ? pOwner->HandlePropertyChange(nArg, this) : 0;
    // The mark describes one change only. Resetting it after the hook keeps the next notification
    // from reporting a part that did not move; a caller must therefore set it again before each
    // call.
    m_nChangeMark = PROPERTYMARK_NONE;
    return nAnswer;
}

BOOL CMOMVX_Property::IsHiddenByOwner()
{
    CMorvexObj* pOwner = GetOwner();
    return pOwner != nullptr && pOwner->IsPropertyHidden(this);
}

CMFCPropertyGridProperty* CMOMVX_Property::ParentGroupItem() const
{
    // The group must have its grid item before its members are added. Until then its m_pItem is
    // null, which callers see in the same way as a missing group.
    const CMOMVX_Property* pGroup = FindSiblingById(m_nParentId);
    return pGroup != nullptr ? pGroup->m_pItem : nullptr;
}

BOOL CMOMVX_Property::AddToParentGroup(CMFCPropertyGridProperty* pItem)
{
    // A failed add deletes the item; the property must not keep it.
    m_pItem = nullptr;
    if (pItem == nullptr)
        return FALSE;
    CMFCPropertyGridProperty* pParent = ParentGroupItem();
    // The item belongs to this method from the call on: either the parent takes it or it is
    // deleted here. A caller must not use its pointer after FALSE.
    if (pParent == nullptr || !pParent->AddSubItem(pItem, TRUE)) {
        delete pItem;
        return FALSE;
    }
    m_pItem = pItem;
    return TRUE;
}

CMFCPropertyGridProperty* CMOMVX_Property::AddReadOnlyRow(CMFCPropertyGridCtrl* pGrid,
                                                          CMFCPropertyGridProperty* pGroup, int nKind,
                                                          const CString& strName, const void* pValue)
{
    CMOPropertyGridAccess* pAccess = GetPropertyGridAccess();
    if (pAccess == nullptr)
        return nullptr;
    CMOValueRow row;
    row.nKind = nKind;
    row.strName = strName;
    row.pValue = pValue;
    row.pParent = pGroup;
    row.bReadOnly = TRUE;
    return pAccess->AddValueProperty(pGrid, row);
}

CMFCPropertyGridProperty* CMOMVX_Property::AddTextRow(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup,
                                                      LPCTSTR lpszName, const CString& strText)
{
    // A string row receives the address of a CString, not of its characters, as its value.
    return AddReadOnlyRow(pGrid, pGroup, VALUEROW_STRING, lpszName, &strText);
}

// --- Option lists ------------------------------------------------------------
// No list has options here; the lookups keep their meaning for a later
// catalogue.

CString GetOptionListText(int nListId, int nValue)
{
    return CString();
}

int GetOptionListCount(int nListId)
{
    return 0;
}

int GetOptionListStringId(int nListId, int nOption)
{
    return 0;
}

int GetOptionListData(int nListId, int nOption)
{
    return 0;
}

int GetOptionListValue(int nListId, LPCTSTR lpszText)
{
    return 0;
}

void ShowOptionList(CMFCPropertyGridProperty* pItem, int nListId, int nValue, BOOL bShown)
{
    pItem->RemoveAllOptions();
    // With bShown FALSE the item ends up without options and its value is left alone. Otherwise
    // the value is set first and the options follow; a list with count 0 adds none, and its empty
    // text replaces the value shown.
    if (bShown) {
        pItem->SetValue(COleVariant(GetOptionListText(nListId, nValue)));
        const int nCount = GetOptionListCount(nListId);
        for (int i = 0; i < nCount; ++i) {
            CString strCaption;
            strCaption.LoadString(static_cast<UINT>(GetOptionListStringId(nListId, i)));
            pItem->AddOption(strCaption, static_cast<DWORD_PTR>(GetOptionListData(nListId, i)), TRUE);
        }
    }
    pItem->OnEndEdit();
}
