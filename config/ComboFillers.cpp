#include "config/ComboFillers.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_GroupsNameSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_SubGroupsNameSet.h"
#include "model/CMOID.h"
#include "config/CMOMVX_ComputerRaces.h"
#include "config/CMOMVX_Units.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "config/CurrentSubdevice.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

namespace {

// Adds one item; its index, or -1 when the combo refused it.
int AddItem(CComboBox* pCombo, LPCTSTR lpszText, DWORD_PTR dwData)
{
    const int nIndex = pCombo->AddString(lpszText);
    if (nIndex < 0)
        return -1;
    pCombo->SetItemData(nIndex, dwData);
    return nIndex;
}

DWORD_PTR ObjectData(const CMorvexObj* pObject)
{
    return reinterpret_cast<DWORD_PTR>(pObject);
}

// Every descendant of pParent in the type-id range, in tree order.
template <class Visit>
void ForEachOfType(const CMorvexObj* pParent, int nTypeId, Visit visit)
{
    if (pParent == nullptr)
        return;
    const CMOID ofType(nTypeId, 0);
    for (CMorvexObj* p = pParent->NextDescendant(&ofType, -1, nullptr); p != nullptr;
         p = pParent->NextDescendant(&ofType, -1, p))
        visit(p);
}

// Walks the rows of a query that left the set on its first row.
template <class Set, class Visit>
void ForEachRow(Set* pSet, int nRows, Visit visit)
{
    if (nRows <= 0)
        return;
    for (; !pSet->IsEOF(); pSet->MoveNext())
        visit();
}

}  // namespace

CMOMVX_WorkingMode* FillWorkingModeCombo(CComboBox* pCombo, int nModeNumber)
{
    pCombo->ResetContent();
    CMOMVX_WorkingMode* pSelected = nullptr;
    int nSelectedIndex = -1;
    ForEachOfType(g_pMOMVX_WorkingModes, CMOMVX_WorkingMode::kTypeId, [&](CMorvexObj* p) {
        auto* pMode = dynamic_cast<CMOMVX_WorkingMode*>(p);
        if (pMode == nullptr)
            return;
        const int nIndex = AddItem(pCombo, pMode->GetName(), ObjectData(pMode));
        if (nIndex >= 0 && pSelected == nullptr && pMode->GetNumber() == nModeNumber) {
            pSelected = pMode;
            nSelectedIndex = nIndex;
        }
    });
    pCombo->SetCurSel(nSelectedIndex);
    return pSelected;
}

int FillUnitCombo(CComboBox* pCombo, int nUnitNumber)
{
    pCombo->ResetContent();
    int nSelectedIndex = -1;
    int nFirstNumber = -1;
    ForEachOfType(g_pMOMVX_Units, CMOMVX_Unit::kTypeId, [&](CMorvexObj* p) {
        auto* pUnit = dynamic_cast<CMOMVX_Unit*>(p);
        if (pUnit == nullptr)
            return;
        const int nIndex = AddItem(pCombo, pUnit->GetName(), ObjectData(pUnit));
        if (nIndex < 0)
            return;
        if (nIndex == 0)
            nFirstNumber = pUnit->GetNumber();
        if (nSelectedIndex < 0 && pUnit->GetNumber() == nUnitNumber)
            nSelectedIndex = nIndex;
    });
    if (nSelectedIndex >= 0) {
        pCombo->SetCurSel(nSelectedIndex);
        return nUnitNumber;
    }
    pCombo->SetCurSel(0);
    return nFirstNumber;
}

CMOMVX_ZonesFamily* FillZonesFamilyCombo(CComboBox* pCombo, LPCTSTR lpszSubDevice, CMorvexObj* pFamilies,
                                         int nModeNumber, int nFamilyId)
{
    pCombo->ResetContent();
    const CMorvexObj* pMode = nullptr;
    if (pFamilies != nullptr) {
        const CMOID_MVX_ZonesDevice deviceId(-1, lpszSubDevice);
        if (const CMorvexObj* pDevice = pFamilies->FindDescendant(&deviceId)) {
            const CMOID_MVX_ZonesWorkingMode modeId(nModeNumber);
            pMode = pDevice->FindDescendant(&modeId);
        }
    }
    CMOMVX_ZonesFamily* pFirst = nullptr;
    CMOMVX_ZonesFamily* pSelected = nullptr;
    int nSelectedIndex = -1;
    ForEachOfType(pMode, CMOMVX_ZonesFamily::kTypeId, [&](CMorvexObj* p) {
        auto* pFamily = dynamic_cast<CMOMVX_ZonesFamily*>(p);
        if (pFamily == nullptr)
            return;
        const int nIndex = AddItem(pCombo, pFamily->GetName(), ObjectData(pFamily));
        if (nIndex < 0)
            return;
        if (pFirst == nullptr)
            pFirst = pFamily;
        if (pSelected == nullptr && pFamily->GetZonesId() == nFamilyId) {
            pSelected = pFamily;
            nSelectedIndex = nIndex;
        }
    });
    if (pSelected == nullptr && pFirst != nullptr) {
        pSelected = pFirst;
        nSelectedIndex = 0;
    }
    pCombo->SetCurSel(nSelectedIndex);
    return pSelected;
}

void FillComputerRaceCombo(CComboBox* pCombo, const CMorvexObj* pSelected)
{
    pCombo->ResetContent();
    int nSelectedIndex = -1;
    ForEachOfType(g_pMOMVX_ComputerRaces, CMOMVX_ComputerRace::TypeId, [&](CMorvexObj* pRace) {
        const int nIndex = AddItem(pCombo, pRace->GetName(), ObjectData(pRace));
        if (nIndex >= 0 && pRace == pSelected)
            nSelectedIndex = nIndex;
    });
    pCombo->SetCurSel(nSelectedIndex);
}

void FillGroupCombo(CComboBox* pCombo, LPCTSTR lpszSubDeviceType, int nGroup)
{
    pCombo->ResetContent();
    if (g_pMPA_GroupsNameSet == nullptr)
        return;
    const int nGroups = g_pMPA_GroupsNameSet->OpenForSubDevice(lpszSubDeviceType);
    int nSelectedIndex = 0;
    for (int i = 1; i <= nGroups; ++i) {
        const int nIndex = AddItem(pCombo, g_pMPA_GroupsNameSet->GetGroupName(lpszSubDeviceType, i),
                                   static_cast<DWORD_PTR>(i));
        if (nIndex >= 0 && i == nGroup)
            nSelectedIndex = nIndex;
    }
    pCombo->SetCurSel(nGroups > 0 ? nSelectedIndex : -1);
}

void FillSubGroupCombo(CComboBox* pCombo, LPCTSTR lpszSubDeviceType, int nGroup, int nSelectedFilter,
                       BOOL bAddAll)
{
    pCombo->ResetContent();
    CMPA_SubGroupsNameSet* pSet = g_pMPA_SubGroupsNameSet;
    if (pSet == nullptr)
        return;
    const int nRows =
        nGroup == -1
            ? pSet->OpenSql("SELECT * FROM [SUBGROUPSNAME] WHERE SUBDEVICETYPE = ?1 ORDER BY ID",
                            {COleVariant(lpszSubDeviceType)})
            : pSet->OpenSql("SELECT * FROM [SUBGROUPSNAME] WHERE (SUBDEVICETYPE = ?1 AND [GROUP] = ?2) ORDER BY ID",
                            {COleVariant(lpszSubDeviceType), COleVariant(static_cast<LONG>(nGroup))});
    if (bAddAll && nRows > 1) {
        CString strAll;
        strAll.LoadString(IDS_ALL);
        AddItem(pCombo, strAll, 0);
    }
    int nSelectedIndex = -1;
    ForEachRow(pSet, nRows, [&] {
        const int nIndex = AddItem(pCombo, pSet->m_Name, static_cast<DWORD_PTR>(pSet->m_ID));
        if (nIndex >= 0 && nSelectedIndex < 0 && pSet->m_Filter == nSelectedFilter)
            nSelectedIndex = nIndex;
    });
    pCombo->SetCurSel(nSelectedIndex >= 0 ? nSelectedIndex : 0);
}

int FillDeviceCombo(CComboBox* pCombo, BOOL bSelectCurrent)
{
    pCombo->ResetContent();
    CMPA_DevicesSet* pSet = g_pMPA_DevicesSet;
    if (pSet == nullptr)
        return -1;
    // Looked up before the walk: the lookup moves the same set.
    const int nCurrentDevice = bSelectCurrent ? pSet->GetDeviceId(GetCurrentSubdeviceType()) : -1;
    int nSelectedIndex = -1;
    ForEachRow(pSet, pSet->OpenSql("SELECT * FROM [DEVICES] ORDER BY ID"), [&] {
        if (!pSet->m_Enabled)
            return;
        const int nIndex = AddItem(pCombo, pSet->m_Name, static_cast<DWORD_PTR>(pSet->m_ID));
        if (nIndex >= 0 && bSelectCurrent && pSet->m_ID == nCurrentDevice)
            nSelectedIndex = nIndex;
    });
    pCombo->SetCurSel(nSelectedIndex);
    return nCurrentDevice;
}

int FillSubdeviceCombo(CComboBox* pCombo, BOOL bSelectCurrent)
{
    pCombo->ResetContent();
    CMPA_SubDevicesSet* pSet = g_pMPA_SubDevicesSet;
    CMPA_DevicesSet* pDevices = g_pMPA_DevicesSet;
    if (pSet == nullptr || pDevices == nullptr)
        return -1;
    int nSelectedIndex = -1;
    ForEachRow(pSet, pSet->OpenSql("SELECT * FROM [SUBDEVICES] ORDER BY ID"), [&] {
        const BOOL bEnabled =
            pDevices->OpenSql("SELECT * FROM [DEVICES] WHERE TYPE = ?1", {COleVariant(pSet->m_DeviceType)}) > 0 &&
            pDevices->m_Enabled;
        if (!bEnabled)
            return;
        const int nIndex = AddItem(pCombo, pSet->m_Name, static_cast<DWORD_PTR>(pSet->m_ID));
        if (nIndex >= 0 && bSelectCurrent && pSet->m_ID == CurrentSubdeviceId)
            nSelectedIndex = nIndex;
    });
    pCombo->SetCurSel(nSelectedIndex);
    return bSelectCurrent ? CurrentSubdeviceId : -1;
}

BOOL SelectComboItemByData(CComboBox* pCombo, DWORD_PTR dwData)
{
    const int nIndex = FindComboItemByData(pCombo, dwData);
    if (nIndex < 0)
        return FALSE;
    pCombo->SetCurSel(nIndex);
    return TRUE;
}

int FindComboItemByData(const CComboBox* pCombo, DWORD_PTR dwData)
{
    const int nCount = pCombo->GetCount();
    for (int i = 0; i < nCount; ++i) {
        if (pCombo->GetItemData(i) == dwData)
            return i;
    }
    return -1;
}
