#pragma once
// Fills the first free interval slots of a workout program: a type, a
// number of repeats (1 to the program's free count), a value (a time or a
// distance), a rest and a pace time, the same for every slot filled.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

class CMOMVX_WorkoutProgram;

class CDlgDEV_AddWorkoutIntervals : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_DEV_ADD_WORKOUT_INTERVALS };

    // nUnitsNumber: 1 metric (metres), 2 imperial (miles).
    CDlgDEV_AddWorkoutIntervals(CMOMVX_WorkoutProgram* pProgram, int nUnitsNumber, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox m_type;

protected:
    afx_msg void OnTypeChange();
    afx_msg void OnFieldChange();
    afx_msg void OnRepeatsSpin(NMHDR* pNotify, LRESULT* pResult);

private:
    int SelectedType() const;
    void ShowTypeTexts();
    // The field that holds an invalid text, or 0.
    UINT InvalidField() const;
    void EnableOnly(UINT nField);
    int Repeats() const;

    CMOMVX_WorkoutProgram* m_pProgram;
    int m_nUnitsNumber;
};
