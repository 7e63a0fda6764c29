#pragma once
// A combo box that keeps one string per item beside its text and item
// data: the editors keep the key of each row there (race type, training
// type) and show its caption.

#include "platform/afx/CComboBox.h"
#include "platform/base/CArray.h"

class CMyMorvexComboBox : public CComboBox {
    DECLARE_DYNAMIC(CMyMorvexComboBox)
public:
    CMyMorvexComboBox() = default;
    ~CMyMorvexComboBox() override = default;

    // -1 without a selection, else the selected item's data.
    DWORD_PTR GetCurSelData() const;
    // Empties the list and the kept strings.
    void ResetContent();
    // The string kept for an existing index; empty otherwise.
    CString GetItemString(int nIndex) const;
    // Replaces the string of an existing index, or puts it at that index,
    // growing the array with empty strings.
    void SetItemString(int nIndex, LPCTSTR lpszText);

private:
    CStringArray m_itemStrings;
};

// The COMPUTERRACECOMPONENTSTODEVICE rows of the sub-device type in ID
// order: RaceTypeName as text, ID as data, RaceType kept; the row whose
// RaceType equals lpszRaceType is selected, none when no row has it.
void FillComputerRaceTypeCombo(CMyMorvexComboBox* pCombo, LPCTSTR lpszSubDeviceType, LPCTSTR lpszRaceType);

// The same for TRAININGCOMPONENTSTODEVICE: TrainingTypeName, ID and
// TrainingType.
void FillTrainingTypeCombo(CMyMorvexComboBox* pCombo, LPCTSTR lpszSubDeviceType, LPCTSTR lpszTrainingType);
