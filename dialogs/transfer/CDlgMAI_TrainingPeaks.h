#pragma once
// Sends personal files to the web service (mode 1, after "Send...") or
// exports them as PWX files (mode 2, at once, then opens the export folder)
// through CTrainingPeaks, one file after the other, with the account and the
// sample rate it keeps in the settings. The password is kept protected
// (UserSecrets), never as plain text in a settings row.

#include "controls/dialogbase/CMorvexDialog.h"
#include "dialogs/messages/CDlgMAI_InfoModeless.h"
#include "dialogs/transfer/TransferMessages.h"
#include "model/CTrainingPeaksRunner.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/base/CString.h"
#include "res/resource.h"

#include <vector>

class CDlgMAI_TrainingPeaks : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_TRAININGPEAKS };
    enum : UINT { ExportTimerId = 10 };

    // The list is the caller's: the mode-2 steps take their paths off it.
    CDlgMAI_TrainingPeaks(int nMode, std::vector<CString>* pFiles, CWnd* pParent = nullptr);
    ~CDlgMAI_TrainingPeaks() override;

    BOOL OnInitDialog() override;
    void UpdateControls() override;

    // One run over the list; stops after the first file answering 0.
    void ExportFiles(int nMode);

    int GetRate() const { return m_nRate; }
    BOOL IsRateValid() const { return m_bRateValid; }

protected:
    afx_msg void OnSend();
    afx_msg void OnSaveAccount();
    afx_msg void OnRateChanged();
    afx_msg void OnRateSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnProcessNextFile(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();

private:
    void ShowRunControls(BOOL bRun);
    void ReadAccount();
    void StoreAccount();
    void ApplyRateText(int nRate);
    void OpenExportFolder();

    int m_nMode;
    std::vector<CString>* m_pFiles;
    CString m_strUserName;
    CString m_strPassword;
    int m_nRate = 1;
    BOOL m_bSave = FALSE;
    BOOL m_bRateValid = TRUE;
    BOOL m_bSettingRate = FALSE;
    CDlgMAI_InfoModeless m_waitBox;
    CProgressCtrl m_progress;
};

// The program's upload and export: the dialog, run modally.
class CTrainingPeaksDialogRunner : public CTrainingPeaksRunner {
public:
    void Run(int nMode, const std::vector<CString>& files, CWnd* pParent) override;
};
