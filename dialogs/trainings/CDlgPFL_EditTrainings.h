#pragma once
// The training programmes of one sub-device and their sessions, edited on
// the configuration objects below a training-device object. OK rewrites
// every programme of the sub-device in the parameters database, in one
// transaction: a save that fails changes no row and leaves the dialog open
// with the edits. Opened from the main frame (mode 1, with a list to switch
// sub-devices) or from the trainings bar (mode 2, one action on a copy).

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditTrainings.h"
#include "controls/windows/CMyEdit.h"
#include "controls/windows/CMyMorvexComboBox.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CEdit.h"
#include "res/resource.h"

class CMOMVX_Training;
class CMOMVX_TrainingDevice;
class CMOMVX_TrainingSession;
class CMorvexObj;

class CDlgPFL_EditTrainings : public CMorvexDialog, public CTrainingsEditorGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_TRAININGS };
    enum : int { ModeMainFrame = 1, ModeTrainingsBar = 2 };
    // What the trainings bar asks for (0: just edit).
    enum : int {
        ActionNone = 0,
        ActionAddTraining = 1,
        ActionAddSession = 2,
        ActionEditTraining = 3,
        ActionEditSession = 4,
        ActionDeleteTraining = 5,
        ActionDeleteSession = 6,
        ActionDeleteAllTrainings = 7,
        ActionDeleteAllSessions = 8,
        ActionTrainingComment = 9,
        ActionSessionComment = 10,
    };
    static constexpr UINT_PTR kFocusTimer = 19;
    static constexpr UINT kFocusDelay = 100;

    // pTrainingDevice: a CMOMVX_TrainingDevice, changed in place. The IDs
    // select a programme and a session at start (-1: none).
    CDlgPFL_EditTrainings(int nAction, int nMode, int nSubDeviceId, CMorvexObj* pTrainingDevice, int nTrainingId,
                          int nSessionId, CWnd* pParent);
    ~CDlgPFL_EditTrainings() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- What the two lists call ----
    void FillSessionsGrid(void* programme) override;
    void MarkModified() override { SetModified(TRUE); }
    // Editing on: a malformed session value locks everything but the
    // value edit and the lists.
    void SetEditMode(BOOL editing) override;
    void ClearTrainingFields() override;
    void ClearSessionFields() override;

    void FillTrainingsGrid();
    void OnAddTraining();
    void OnAddSession();
    void OnDeleteTraining();
    void OnDeleteAllTrainings();
    // Asks first; TRUE when something was deleted (the only session's
    // question may delete the whole programme).
    BOOL DeleteSession();
    void OnDeleteSession() { DeleteSession(); }
    void OnDeleteAllSessions();
    void OnSelchangeDevice();
    void OnOkButton();
    // Every programme of the sub-device replaces its rows; FALSE, every row
    // as it was and the error shown, when the database refuses.
    BOOL SaveTrainings();

    CMOMVX_TrainingDevice* GetTrainingDevice() const { return m_pTrainingDevice; }
    int GetSubDeviceId() const { return m_nSubDeviceId; }
    BOOL IsEditing() const { return m_bEditing; }

    CGrid_PFL_EditTrainings m_gridTrainings;
    CGrid_PFL_EditTrainingSessions m_gridSessions;
    CEdit m_editTrainingName;
    CEdit m_editTrainingComment;
    CEdit m_editSessionName;
    CMyMorvexComboBox m_comboSessionType;
    CMyEdit m_editSessionValue;
    CEdit m_editSessionComment;
    CComboBox m_comboDevice;
    CEdit m_editDeviceName;

protected:
    afx_msg void OnChangeTrainingName();
    afx_msg void OnChangeTrainingComment();
    afx_msg void OnChangeSessionName();
    afx_msg void OnChangeSessionComment();
    afx_msg void OnSelchangeSessionType();
    afx_msg void OnChangeSessionValue();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnAddTrainingButton() { OnAddTraining(); }
    afx_msg void OnDestroy();

private:
    // The programme and session of the lists' current rows, null for none.
    CMOMVX_Training* CurrentTraining() const;
    CMOMVX_TrainingSession* CurrentSession() const;
    CString SubDeviceType() const;
    // Runs the opening action; FALSE when it ended the dialog.
    BOOL RunAction();
    // Deletes the programme of the current row with the question; FALSE
    // when answered No.
    BOOL DeleteCurrentTraining(UINT nQuestion);
    void DeleteAllTrainings();
    BOOL Ask(UINT nQuestion);
    void LoadTrainingFields(BOOL bForce);
    void LoadSessionFields(BOOL bForce);
    void EnableControls();
    void ShowListState(CMorvexUCGrid& grid, int nNoRowsText);
    void SetEditText(CEdit& edit, const CString& text);
    CString EditText(const CEdit& edit) const;
    void RefillTree();
    void FocusActionEdit();

    int m_nAction;
    int m_nMode;
    int m_nSubDeviceId;
    CMOMVX_TrainingDevice* m_pTrainingDevice;
    int m_nTrainingId;
    int m_nSessionId;
    BOOL m_bEditing = FALSE;
    // Fields are being written by the dialog itself, not typed.
    int m_nShowing = 0;
    long m_nShownTrainingRow = -1;
    long m_nShownSessionRow = -1;
    CEditorButtonPictures m_buttonPictures;
};
