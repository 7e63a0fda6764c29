/*
 * Turns a list of module keys into one line of text by looking up each key in the object tree
 * below a source node. FormatProperty repeats the lookups on every call and stores no result, so
 * the text follows changes to the keys and the tree. Both pointers are borrowed, and the row
 * offers no editing.
 */
#include "config/properties/CMFCPropertyGridModulesProperty.h"

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"

IMPLEMENT_DYNAMIC(CMFCPropertyGridModulesProperty, CMFCPropertyGridProperty)

namespace {
constexpr int kFirstModuleTypeId = 3400;
constexpr int kLastModuleTypeId = 3439;

// Depth-first search in child order: a child is tested before its own subtree, and that subtree is
// searched before the next sibling. pNode itself is not tested, and a child that fails the test is
// still descended into, whatever its type. The key comparison ignores case.
CMorvexObj* FindModuleBelow(const CMorvexObj* pNode, const CString& strKey)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        const int nType = pChild->GetTypeId();
        if (nType >= kFirstModuleTypeId && nType <= kLastModuleTypeId && pChild->GetName().CompareNoCase(strKey) == 0)
            return pChild;
        if (CMorvexObj* pFound = FindModuleBelow(pChild, strKey))
            return pFound;
    }
    return nullptr;
}
} // namespace

CMFCPropertyGridModulesProperty::CMFCPropertyGridModulesProperty(const CString& strName, CStringArray* pKeys,
                                                                 int nFirst, CMorvexObj* pSource, int nSecond,
                                                                 LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(), lpszDescr, dwData), m_pKeys(pKeys), m_nFirst(nFirst),
      m_pSource(pSource), m_nSecond(nSecond)
{
    m_dwFlags = AFX_PROP_HAS_BUTTON_ONLY;
}

CMFCPropertyGridModulesProperty::~CMFCPropertyGridModulesProperty() = default;

CMorvexObj* CMFCPropertyGridModulesProperty::FindModule(const CMorvexObj* pSource, const CString& strKey)
{
    return pSource != nullptr ? FindModuleBelow(pSource, strKey) : nullptr;
}

CString CMFCPropertyGridModulesProperty::FormatProperty()
{
    CString strText;
    if (m_pSource == nullptr || m_pKeys == nullptr)
        return strText;
    for (INT_PTR i = 0; i < m_pKeys->GetSize(); ++i) {
        const CMorvexObj* pModule = FindModule(m_pSource, m_pKeys->GetAt(i));
        // A key without a module leaves no trace in the text, while a key listed twice produces
        // two entries.
        if (pModule == nullptr)
            continue;
        CString strCaption;
        CString strUnit;
        if (const auto* pTexts = dynamic_cast<const CMOModuleCaptionSource*>(pModule)) {
            strCaption = pTexts->GetModuleShortCaption();
            strUnit = pTexts->GetModuleUnitText();
        }
        CString strEntry;
        // Caption "Mean" with unit "ms" adds "Mean [ms]; ", trailing blank included; a module
        // without the caption interface adds " []; ".
        strEntry.Format("%s [%s]; ", strCaption.GetString(), strUnit.GetString());
        strText += strEntry;
    }
    return strText;
}

BOOL CMFCPropertyGridModulesProperty::OnEdit(LPPOINT /*lptClick*/)
{
    return TRUE;
}

void CMFCPropertyGridModulesProperty::OnClickButton(CPoint /*point*/)
{
}
