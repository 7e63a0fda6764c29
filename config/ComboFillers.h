#pragma once
// The drop-down lists of the configuration items: each filler empties the
// combo box, adds its items in the order of the source (text and one item
// data each) and selects the item matching the given value (-1, no
// selection, when nothing matches unless said otherwise).
//
// Object-tree fillers keep the object as item data; database fillers keep
// the row's ID.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CComboBox;
class CMorvexObj;
class CMOMVX_WorkingMode;
class CMOMVX_ZonesFamily;

// The working modes of g_pMOMVX_WorkingModes; the mode of that number is
// selected and answered, null when none.
CMOMVX_WorkingMode* FillWorkingModeCombo(CComboBox* pCombo, int nModeNumber);

// The units of g_pMOMVX_Units; the unit of that number is selected, else
// the first one. Answers the number of the selected unit, -1 with no units.
int FillUnitCombo(CComboBox* pCombo, int nUnitNumber);

// The zone families of one sub-device and working mode in the collection;
// the family of that id is selected, else the first one. Answers the
// selected family, null when the list stays empty (no zones for the
// sub-device or the mode).
CMOMVX_ZonesFamily* FillZonesFamilyCombo(CComboBox* pCombo, LPCTSTR lpszSubDevice, CMorvexObj* pFamilies,
                                         int nModeNumber, int nFamilyId);

// The computer races of g_pMOMVX_ComputerRaces; pSelected is selected.
void FillComputerRaceCombo(CComboBox* pCombo, const CMorvexObj* pSelected);

// Groups 1 to n of the sub-device type (n = its GROUPSNAME rows), by name,
// the group number as data; nGroup is selected, else the first.
void FillGroupCombo(CComboBox* pCombo, LPCTSTR lpszSubDeviceType, int nGroup);

// The SUBGROUPSNAME rows of the type (and of nGroup unless it is -1) in ID
// order. With bAddAll and more than one row, "All" (data 0) comes first.
// The row whose Filter is nSelectedFilter is selected, else the first item.
void FillSubGroupCombo(CComboBox* pCombo, LPCTSTR lpszSubDeviceType, int nGroup, int nSelectedFilter,
                       BOOL bAddAll);

// The enabled devices in ID order. With bSelectCurrent the device of the
// current sub-device is selected (none when it is not listed) and its id
// answered; -1 otherwise.
int FillDeviceCombo(CComboBox* pCombo, BOOL bSelectCurrent);

// The sub-devices in ID order whose device is enabled. With bSelectCurrent
// the current sub-device is selected (none when it is not listed) and its
// id answered; -1 otherwise.
int FillSubdeviceCombo(CComboBox* pCombo, BOOL bSelectCurrent);

// Selects the first item with that data; FALSE, selection unchanged, when
// there is none.
BOOL SelectComboItemByData(CComboBox* pCombo, DWORD_PTR dwData);
// The index of the first item with that data; -1 when there is none.
int FindComboItemByData(const CComboBox* pCombo, DWORD_PTR dwData);
