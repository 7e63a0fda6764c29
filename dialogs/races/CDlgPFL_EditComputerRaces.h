#pragma once
// The computer opponents of one sub-device: each race has a name, a race
// type, a target value and a time; the sub-devices share one start time
// delay. The editor changes the races of the device object it is given and
// on OK rewrites the sub-device's [COMPUTERRACES] rows and the delay
// setting in one transaction. From the main frame (ModeChooseDevice) the
// user may switch to another sub-device; from a monitor view
// (ModeFixedDevice) the device is the file's, on the view's working copy.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditComputerRaces.h"
#include "controls/windows/CMyEdit.h"
#include "controls/windows/CMyMorvexComboBox.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

class CMorvexObj;
class CMOMVX_ComputerRace;
class CMOMVX_ComputerRaceDevice;

class CDlgPFL_EditComputerRaces : public CMorvexDialog, public CComputerRacesGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_COMPUTER_RACES };
    enum : int { ModeChooseDevice = 1, ModeFixedDevice = 2 };
    // What Validate finds first; the field of that number alone stays
    // usable until it is put right.
    enum : int {
        Valid = 0,
        NameMissing = 1,
        RaceTypeMissing = 2,
        ValueMissing = 3,
        TimeMissing = 4,
        StartTimeDelayMissing = 5
    };

    // pRaceDevice: a CMOMVX_ComputerRaceDevice whose races are edited;
    // nSelectedRaceId: the race shown first, -1 none.
    CDlgPFL_EditComputerRaces(int nMode, int nSubDeviceId, CMorvexObj* pRaceDevice, LONGLONG nSelectedRaceId,
                              CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- What the grid calls ----
    void ClearEdits() override;
    void LoadCurrentRace() override;
    void MarkModified() override;
    void UpdateControls() override;

    // One row per race of the edited device; the race of the selected id
    // becomes current and is loaded.
    void FillGrid();
    // The first field found wrong (the enum above), the message shown
    // when asked.
    int Validate(BOOL bShowMessages);
    // The sub-device's rows and the delay setting in one transaction:
    // FALSE, with nothing changed and the error shown, on any failure.
    BOOL SaveRaces();

    // The race of the grid's single selected row; null otherwise.
    CMOMVX_ComputerRace* GetSelectedRace() const;
    // The race selected when OK closed the editor; null without one.
    CMOMVX_ComputerRace* GetChosenRace() const { return m_pChosenRace; }
    CMOMVX_ComputerRaceDevice* GetRaceDevice() const { return m_pRaceDevice; }
    int GetSubDeviceId() const { return m_nSubDeviceId; }

    CGrid_PFL_EditComputerRaces m_grid;
    CButton m_buttonAdd;
    CButton m_buttonDelete;
    CButton m_buttonDeleteAll;
    CMyEdit m_editName;
    CMyMorvexComboBox m_comboRaceType;
    CMyEdit m_editValue;
    CMyEdit m_editTime;
    CMyEdit m_editStartTimeDelay;
    CComboBox m_comboDevice;

protected:
    void OnOK() override;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnChangeName();
    afx_msg void OnSelchangeRaceType();
    afx_msg void OnChangeValue();
    afx_msg void OnChangeTime();
    afx_msg void OnChangeStartTimeDelay();
    afx_msg void OnSelchangeDevice();

private:
    CString SubDeviceType() const;
    CString ItemText(int nId) const;
    void SetItemText(int nId, const CString& strText);
    // The edit's change, after the field took it: modified, the controls,
    // the focus back to the edit.
    void AfterEdit(CWnd& edit);
    // The race-type entry into the race: key, name, the type's data, the
    // grid's type cell and the value's caption.
    void ApplyRaceType(CMOMVX_ComputerRace& race);
    void ShowValueCaption();
    void SetCurrentCell(int nCol, const CString& strText);
    // One above the highest race ID in the editor and in the table.
    int NextRaceId() const;
    BOOL SwitchDevice(int nNewSubDeviceId);

    int m_nMode = ModeChooseDevice;
    int m_nSubDeviceId = -1;
    CMOMVX_ComputerRaceDevice* m_pRaceDevice = nullptr;
    LONGLONG m_nSelectedRaceId = -1;
    CMOMVX_ComputerRace* m_pChosenRace = nullptr;
    // Set while the editor fills its own fields and grid: their change
    // notices are not the user's edits.
    BOOL m_bFilling = FALSE;
    CEditorButtonPictures m_buttonPictures;
};
