#include "controls/windows/CMyMorvexComboBox.h"

#include "db/CMOTable.h"
#include "db/CMPA_TrainingComponentsToDeviceSet.h"

IMPLEMENT_DYNAMIC(CMyMorvexComboBox, CComboBox)

DWORD_PTR CMyMorvexComboBox::GetCurSelData() const
{
    const int nSel = GetCurSel();
    if (nSel < 0)
        return static_cast<DWORD_PTR>(-1);
    return GetItemData(nSel);
}

void CMyMorvexComboBox::ResetContent()
{
    CComboBox::ResetContent();
    m_itemStrings.RemoveAll();
}

CString CMyMorvexComboBox::GetItemString(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_itemStrings.GetSize())
        return CString();
    return m_itemStrings.GetAt(nIndex);
}

void CMyMorvexComboBox::SetItemString(int nIndex, LPCTSTR lpszText)
{
    if (nIndex < 0)
        return;
    m_itemStrings.SetAtGrow(nIndex, lpszText);
}

namespace {

// Walks the rows of the sub-device type; keyOf and nameOf read the key and
// caption columns of the set's current row.
template <class Set, class Key, class Name>
void FillKeyedRows(CMyMorvexComboBox* pCombo, Set* pSet, LPCTSTR lpszSql, LPCTSTR lpszSubDeviceType,
                   LPCTSTR lpszSelectedKey, Key keyOf, Name nameOf)
{
    pCombo->ResetContent();
    int nSelectedIndex = -1;
    if (pSet != nullptr && pSet->OpenSql(lpszSql, {COleVariant(lpszSubDeviceType)}) > 0) {
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            const int nIndex = pCombo->AddString(nameOf(*pSet));
            if (nIndex < 0)
                continue;
            pCombo->SetItemData(nIndex, static_cast<DWORD_PTR>(pSet->m_ID));
            const CString strKey = keyOf(*pSet);
            pCombo->SetItemString(nIndex, strKey);
            if (nSelectedIndex < 0 && lpszSelectedKey != nullptr && strKey == lpszSelectedKey)
                nSelectedIndex = nIndex;
        }
    }
    pCombo->SetCurSel(nSelectedIndex);
}

}  // namespace

void FillComputerRaceTypeCombo(CMyMorvexComboBox* pCombo, LPCTSTR lpszSubDeviceType, LPCTSTR lpszRaceType)
{
    using Set = CMPA_ComputerRaceComponentsToDeviceSet;
    FillKeyedRows(
        pCombo, g_pMPA_ComputerRaceComponentsToDeviceSet,
        "SELECT * FROM [COMPUTERRACECOMPONENTSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY ID", lpszSubDeviceType,
        lpszRaceType, [](const Set& set) { return set.m_RaceType; }, [](const Set& set) { return set.m_RaceTypeName; });
}

void FillTrainingTypeCombo(CMyMorvexComboBox* pCombo, LPCTSTR lpszSubDeviceType, LPCTSTR lpszTrainingType)
{
    using Set = CMPA_TrainingComponentsToDeviceSet;
    FillKeyedRows(
        pCombo, g_pMPA_TrainingComponentsToDeviceSet,
        "SELECT * FROM [TRAININGCOMPONENTSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY ID", lpszSubDeviceType,
        lpszTrainingType, [](const Set& set) { return set.m_TrainingType; },
        [](const Set& set) { return set.m_TrainingTypeName; });
}
