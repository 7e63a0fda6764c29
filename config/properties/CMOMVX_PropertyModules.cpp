/*
 * Shows a list of module keys held by the owner as one grid row and moves the list through an
 * archive. The row also needs a source object, which the owner hands over with SetModuleParameters
 * while it is being asked whether the property is hidden. AskOwnerForModules therefore has to run
 * before the source is used, both when the row is built and when it is refreshed.
 */
#include "config/properties/CMOMVX_PropertyModules.h"

#include "config/properties/CMFCPropertyGridModulesProperty.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArray.h"

IMPLEMENT_DYNCREATE(CMOMVX_PropertyModules, CMOMVX_Property)

CMOMVX_PropertyModules::CMOMVX_PropertyModules()
    : CMOMVX_Property(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(198, 199);
}

CMFCPropertyGridModulesProperty* CMOMVX_PropertyModules::GetModulesItem() const
{
    return static_cast<CMFCPropertyGridModulesProperty*>(m_pItem);
}

// Only stores the three values; a row that already exists learns of a new source at the next
// ValueToGrid. The source is not owned and has to stay alive as long as the row uses it.
void CMOMVX_PropertyModules::SetModuleParameters(int nFirst, CMorvexObj* pSource, int nSecond)
{
    m_nModuleFirst = nFirst;
    m_pModuleSource = pSource;
    m_nModuleSecond = nSecond;
}

void CMOMVX_PropertyModules::SerializeData(CArchive& ar, int)
{
    CStringArray* pKeys = GetModulesValue();
    if (pKeys == nullptr)
        return;
    if (ar.IsStoring()) {
        // An empty list is still written, as a count of 0, and loading that count empties the
        // bound list.
        ar.WriteCount(static_cast<DWORD_PTR>(pKeys->GetSize()));
        for (INT_PTR i = 0; i < pKeys->GetSize(); ++i)
            ar << pKeys->GetAt(i);
        return;
    }
    // Read in full before anything is replaced: a short blob throws and
    // leaves the keys as they were.
    CStringArray loaded;
    const DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        CString strKey;
        ar >> strKey;
        loaded.Add(strKey);
    }
    pKeys->Copy(loaded);
}

BOOL CMOMVX_PropertyModules::AskOwnerForModules()
{
    // Without this, a source from an earlier question would still be used when the owner sets none
    // this time. The two numbers beside it keep their last values.
    m_pModuleSource = nullptr;
    return IsHiddenByOwner();
}

int CMOMVX_PropertyModules::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    CStringArray* pKeys = GetModulesValue();
    if (pGrid == nullptr || pKeys == nullptr)
        return 0;
    // Asked only so that the owner can hand over its module source.
    AskOwnerForModules();
    // The members are read here, after the owner had its chance to set them. The hidden answer is
    // not used: a hidden property still gets its row.
    auto* pItem = new CMFCPropertyGridModulesProperty(GetName(), pKeys, m_nModuleFirst, m_pModuleSource,
                                                      m_nModuleSecond, GetName(),
                                                      reinterpret_cast<DWORD_PTR>(this));
    pItem->AllowEdit(FALSE);
    pItem->Enable(m_pModuleSource != nullptr);
    return AddToParentGroup(pItem) ? 1 : 0;
}

void CMOMVX_PropertyModules::ValueToGrid(int)
{
    CMFCPropertyGridModulesProperty* pItem = GetModulesItem();
    if (pItem == nullptr)
        return;
    CString strText;
    // For a hidden property the row keeps its keys and source and just shows an empty text.
    if (!AskOwnerForModules()) {
        pItem->SetKeys(GetModulesValue());
        pItem->SetSource(m_pModuleSource);
        // Formatted only after keys and source are set, so that the summary is made from the new
        // ones.
        strText = pItem->FormatProperty();
    }
    pItem->SetValue(COleVariant(strText));
    // Follows the source and not the hidden answer, so it is also set when the text was left
    // empty.
    pItem->Enable(m_pModuleSource != nullptr);
}

// The keys are copied into this object's own array, while the source is shared as a plain pointer
// that neither object owns.
int CMOMVX_PropertyModules::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    if (const auto* pOther = dynamic_cast<const CMOMVX_PropertyModules*>(pSource)) {
        if (GetModulesValue() != nullptr && pOther->GetModulesValue() != nullptr)
            GetModulesValue()->Copy(*pOther->GetModulesValue());
        m_nModuleFirst = pOther->m_nModuleFirst;
        m_pModuleSource = pOther->m_pModuleSource;
        m_nModuleSecond = pOther->m_nModuleSecond;
    }
    return 1;
}
