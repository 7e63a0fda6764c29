#pragma once
// The workout programs of the model-B bike: its "Workouts.zwo" is copied
// from the bike's storage (the bike switched into storage mode) into the
// personal-files folder, edited there and, on OK, written anew and copied
// back. Every program keeps its 50 interval slots: the used intervals
// first, then the free ones.

#include "config/CMOMVX_Workouts.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/dev/CGrid_DEV_EditWorkouts.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CEdit.h"
#include "res/resource.h"

#include <atomic>
#include <memory>

class CComHelper;
class CMOMVX_Device;

// A progress worker asks the GUI thread to look at the devices again.
inline constexpr UINT WM_WORKOUTS_LOOK_DEVICES = 0x84D4;

class CDlgDEV_EditWorkouts : public CMorvexDialog, public CDlgDEV_EditWorkoutsGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_DEV_EDIT_WORKOUTS };
    // The looks for the bike's volume, 100 ms apart on the message clock.
    static constexpr int VolumePolls = 100;
    static constexpr DWORD PollPause = 100;

    explicit CDlgDEV_EditWorkouts(CWnd* pParent = nullptr);
    ~CDlgDEV_EditWorkouts() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void SelectInterval() override;
    void SelectProgram() override;
    void UpdateControls();

    // The local copy in the personal-files folder.
    static CString LocalFilePath();
    // Reads the local copy into the model ("Workouts.zwo" of a wrong size
    // leaves it empty, with 10536).
    void ReadLocalFile();

    CMOMVX_Workouts* GetWorkouts() const { return m_pWorkouts.get(); }
    CMOMVX_WorkoutProgram* GetCurrentProgram() const { return m_pProgram; }
    CMOMVX_WorkoutInterval* GetCurrentInterval() const { return m_pInterval; }
    int GetShownUnitsNumber() const;

    CGrid_DEV_EditWorkoutsPrograms m_programs;
    CGrid_DEV_EditWorkoutsIntervals m_intervals;
    CComboBox m_units;
    CComboBox m_type;
    CEdit m_name;
    CEdit m_comment;

protected:
    afx_msg void OnUnitsChange();
    afx_msg void OnTypeChange();
    afx_msg void OnNameChange();
    afx_msg void OnCommentChange();
    afx_msg void OnValueChange();
    afx_msg void OnIntervalAdd();
    afx_msg void OnIntervalDelete();
    afx_msg void OnIntervalDeleteAll();
    afx_msg LRESULT OnLookDevices(WPARAM wParam, LPARAM lParam);

private:
    void FillPrograms();
    void FillIntervals();
    void ShowInterval();
    CMOMVX_WorkoutsUnit* ShownUnit() const;
    // The field of the three interval edits that holds an invalid text, or 0.
    UINT InvalidField() const;
    // The bike's volume, the bike switched into storage mode first when it
    // is missing; empty when it did not come.
    CString BringVolume();
    // 88 to the bike in storage mode.
    void LeaveStorageMode();
    CMOMVX_Device* FindBike(const CString& strSerial) const;
    BOOL SendToBike(CMOMVX_Device* pDevice, std::initializer_list<int> commands);

    std::unique_ptr<CMOMVX_Workouts> m_pWorkouts;
    CMOMVX_WorkoutProgram* m_pProgram = nullptr;
    CMOMVX_WorkoutInterval* m_pInterval = nullptr;
    CString m_strSerial;
    CString m_strStorageSerial;
    WORD m_wVendorId = 0;
    WORD m_wProductId = 0;
    BOOL m_bFilling = FALSE;
    CEditorButtonPictures m_programPictures;
    CEditorButtonPictures m_intervalPictures;
    std::shared_ptr<std::atomic<bool>> m_pStorageKnown = std::make_shared<std::atomic<bool>>(false);
};
