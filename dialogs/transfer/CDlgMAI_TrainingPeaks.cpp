/*
 * Runs a list of personal files through CTrainingPeaks in one of two ways. An upload waits for
 * OnSend and then works through the list in a single loop in ExportFiles, with the progress bar in
 * the dialog. An export starts in OnInitDialog and goes file by file through OnProcessNextFile,
 * which posts itself the next step, with a separate wait box showing the progress. Rate changes,
 * typed, spun or loaded, pass through ApplyRateText, which keeps the field, m_nRate, m_bRateValid
 * and the stored setting in step.
 */
#include "dialogs/transfer/CDlgMAI_TrainingPeaks.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/transfer/CTrainingPeaks.h"
#include "model/MorvexGlobals.h"
#include "model/ProgressMessages.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/ExternalOpener.h"
#include "platform/base/UserSecrets.h"

#include <cstdlib>

namespace {

constexpr LPCTSTR kRateSetting = "TrainingsPeak_Rate";
constexpr LPCTSTR kSaveSetting = "TrainingsPeak_SavePassword";
constexpr LPCTSTR kUserNameSetting = "TrainingsPeak_Username";
constexpr LPCTSTR kPasswordSetting = "TrainingsPeak_Password";
constexpr int kMinimumRate = 1;
constexpr int kMaximumRate = 60;
constexpr UINT kExportTimerPeriod = 100;

// The account and rate controls, hidden while a run shows its progress.
const UINT kAccountControls[] = {IDC_MAI_TP_RATE,           IDC_MAI_TP_USERNAME,    IDC_MAI_TP_PASSWORD,
                                 IDC_MAI_TP_USERNAME_LABEL, IDC_MAI_TP_PASSWORD_LABEL, IDC_MAI_TP_SAVE_ACCOUNT,
                                 IDC_MAI_TP_LINE,           IDC_MAI_TP_RATE_LABEL,  IDC_MAI_TP_RATE_SPIN};

CMPA_ParametersSet* Settings() { return g_pMPA_ParametersSet; }

} // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_TrainingPeaks, CMorvexDialog)
    ON_BN_CLICKED(IDC_MAI_TP_SEND, &CDlgMAI_TrainingPeaks::OnSend)
    ON_BN_CLICKED(IDC_MAI_TP_SAVE_ACCOUNT, &CDlgMAI_TrainingPeaks::OnSaveAccount)
    ON_EN_CHANGE(IDC_MAI_TP_RATE, &CDlgMAI_TrainingPeaks::OnRateChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_MAI_TP_RATE_SPIN, &CDlgMAI_TrainingPeaks::OnRateSpin)
    ON_MESSAGE(WM_PROCESS_NEXT_FILE, &CDlgMAI_TrainingPeaks::OnProcessNextFile)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgMAI_TrainingPeaks::CDlgMAI_TrainingPeaks(int nMode, std::vector<CString>* pFiles, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_nMode(nMode), m_pFiles(pFiles), m_waitBox(0, FALSE)
{
    SetCentredOverOwner();
}

CDlgMAI_TrainingPeaks::~CDlgMAI_TrainingPeaks() = default;

BOOL CDlgMAI_TrainingPeaks::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_progress.SubclassDlgItem(IDC_MAI_TP_PROGRESS, this);
    m_waitBox.Create(CDlgMAI_InfoModeless::IDD, AfxGetMainWnd());

    CMPA_ParametersSet* pSettings = Settings();
    const int nStored = pSettings != nullptr ? pSettings->GetParameterInt(kRateSetting) : 0;
    // A missing or out-of-range setting, such as 0 or 61, falls back to 1. ApplyRateText below
    // then writes that 1 back to the settings.
    m_nRate = nStored >= kMinimumRate && nStored <= kMaximumRate ? nStored : kMinimumRate;
    m_bSave = pSettings != nullptr && pSettings->GetParameterBool(kSaveSetting);
    if (m_bSave && pSettings != nullptr) {
        m_strUserName = pSettings->GetParameter(kUserNameSetting);
        // A value that does not open is taken as a plain one of an earlier
        // installation; the next run stores it protected.
        const CString strStored = pSettings->GetParameter(kPasswordSetting);
        if (!UnprotectUserSecret(strStored, m_strPassword))
            m_strPassword = strStored;
    }
    CheckDlgButton(IDC_MAI_TP_SAVE_ACCOUNT, m_bSave ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_MAI_TP_USERNAME, m_strUserName);
    SetDlgItemText(IDC_MAI_TP_PASSWORD, m_strPassword);
    ApplyRateText(m_nRate);
    ShowRunControls(FALSE);
    UpdateControls();

    if (m_nMode == CTrainingPeaks::ModeExport) {
        m_waitBox.ShowBox("", TRUE, m_pFiles != nullptr ? static_cast<int>(m_pFiles->size()) : 0);
        // The first file is exported here, before the dialog is shown; the others follow through
        // posted messages once the dialog's message loop runs.
        OnProcessNextFile(0, 0);
        if (GetSafeHwnd() != nullptr)
            SetTimer(ExportTimerId, kExportTimerPeriod, nullptr);
    }
    return TRUE;
}

void CDlgMAI_TrainingPeaks::OnDestroy()
{
    KillTimer(ExportTimerId);
    // The box was created on the main window, not on this dialog, so it would not go away with the
    // dialog by itself.
    if (m_waitBox.GetSafeHwnd() != nullptr)
        m_waitBox.DestroyWindow();
    CMorvexDialog::OnDestroy();
}

void CDlgMAI_TrainingPeaks::UpdateControls()
{
    if (CWnd* pSend = GetDlgItem(IDC_MAI_TP_SEND))
        pSend->EnableWindow(m_bRateValid);
}

void CDlgMAI_TrainingPeaks::ShowRunControls(BOOL bRun)
{
    for (UINT nId : kAccountControls)
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->ShowWindow(bRun ? SW_HIDE : SW_SHOW);
    for (UINT nId : {IDC_MAI_TP_PROGRESS, IDC_MAI_TP_STATUS})
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->ShowWindow(bRun ? SW_SHOW : SW_HIDE);
}

void CDlgMAI_TrainingPeaks::ReadAccount()
{
    GetDlgItemText(IDC_MAI_TP_USERNAME, m_strUserName);
    GetDlgItemText(IDC_MAI_TP_PASSWORD, m_strPassword);
    m_bSave = IsDlgButtonChecked(IDC_MAI_TP_SAVE_ACCOUNT) == BST_CHECKED;
}

void CDlgMAI_TrainingPeaks::StoreAccount()
{
    CMPA_ParametersSet* pSettings = Settings();
    if (pSettings == nullptr)
        return;
    // With saving switched off, empty strings overwrite an account stored by an earlier run. The
    // switch itself is stored by OnSaveAccount at the click.
    pSettings->SetParameter(kUserNameSetting, m_bSave ? m_strUserName : CString());
    pSettings->SetParameter(kPasswordSetting, m_bSave ? ProtectUserSecret(m_strPassword) : CString());
}

// The text becomes the decimal form of the rate, which is stored when it
// lies in 1..60.
void CDlgMAI_TrainingPeaks::ApplyRateText(int nRate)
{
    // An invalid rate is still kept and shown, but it is not stored and it disables Send: typing
    // 75 gives m_nRate 75 and leaves the old setting alone. An emptied field reads as 0 and is
    // treated the same way.
    m_nRate = nRate;
    m_bRateValid = nRate >= kMinimumRate && nRate <= kMaximumRate;
    CString strRate;
    strRate.Format("%d", nRate);
    CString strShown;
    GetDlgItemText(IDC_MAI_TP_RATE, strShown);
    // The field is rewritten only when its text differs, for example "07" to "7", because setting
    // the text also resets the caret.
    if (strShown != strRate) {
        // SetDlgItemText raises EN_CHANGE before it returns; the flag keeps OnRateChanged from
        // calling back into this method.
        m_bSettingRate = TRUE;
        SetDlgItemText(IDC_MAI_TP_RATE, strRate);
        m_bSettingRate = FALSE;
    }
    if (m_bRateValid && Settings() != nullptr)
        Settings()->SetParameter(kRateSetting, strRate);
    UpdateControls();
}

void CDlgMAI_TrainingPeaks::OnRateChanged()
{
    if (m_bSettingRate)
        return;
    CString strRate;
    GetDlgItemText(IDC_MAI_TP_RATE, strRate);
    ApplyRateText(std::atoi(strRate.GetString()));
}

void CDlgMAI_TrainingPeaks::OnRateSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    CString strRate;
    GetDlgItemText(IDC_MAI_TP_RATE, strRate);
    // The delta is subtracted, so a delta of -1 turns 30 into 31. The clamp then holds 60 at 60
    // and brings a typed 75 back into range at the next step. The nonzero result refuses the spin
    // control's own position change, which leaves the edit field as the only holder of the rate.
    int nRate = std::atoi(strRate.GetString()) - reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    nRate = std::max(kMinimumRate, std::min(kMaximumRate, nRate));
    ApplyRateText(nRate);
    *pResult = 1;
}

void CDlgMAI_TrainingPeaks::OnSaveAccount()
{
    // Only the switch is stored at once; user name and password follow in StoreAccount when a run
    // starts.
    m_bSave = IsDlgButtonChecked(IDC_MAI_TP_SAVE_ACCOUNT) == BST_CHECKED;
    if (Settings() != nullptr)
        Settings()->SetParameterBool(kSaveSetting, m_bSave);
}

void CDlgMAI_TrainingPeaks::OnSend()
{
    if (!m_bRateValid)
        return;
    ExportFiles(CTrainingPeaks::ModeUpload);
}

void CDlgMAI_TrainingPeaks::ExportFiles(int nMode)
{
    // The fields must be read before StoreAccount, which works on the members. Storing comes ahead
    // of the first file, so the account is kept even if the run stops early.
    ReadAccount();
    StoreAccount();
    ShowRunControls(TRUE);
    // The loop works on a copy, so unlike the step chain it leaves the list behind m_pFiles as it
    // was.
    const std::vector<CString> files = m_pFiles != nullptr ? *m_pFiles : std::vector<CString>();
    CProgressCtrl* pProgress = m_progress.GetSafeHwnd() != nullptr ? &m_progress : nullptr;
    if (pProgress != nullptr) {
        // One step per file, taken before its export: with 4 files the bar stands at 1 when the
        // first one starts.
        pProgress->SetRange32(0, static_cast<int>(files.size()));
        pProgress->SetPos(0);
        pProgress->SetStep(1);
    }
    CString strFormat;
    strFormat.LoadString(IDS_TP_EXPORTING);
    for (const CString& strPath : files) {
        CString strText;
        strText.Format(strFormat.GetString(), strPath.GetString());
        SetDlgItemText(IDC_MAI_TP_STATUS, strText);
        if (pProgress != nullptr)
            pProgress->StepIt();
        CTrainingPeaks peaks;
        // A result of 0 skips the remaining files, but the dialog still closes with IDOK.
        if (peaks.ExportPersonalFile(nMode, pProgress, strPath, m_strUserName, m_strPassword, m_nRate) == 0)
            break;
    }
    if (nMode == CTrainingPeaks::ModeExport)
        OpenExportFolder();
    EndDialog(IDOK);
}

void CDlgMAI_TrainingPeaks::OpenExportFolder() { OpenFolder(UploadDirectory); }

// The step chain owns the list: each message takes its first path off it,
// so the timer's run only closes the dialog and no path is exported twice.
LRESULT CDlgMAI_TrainingPeaks::OnProcessNextFile(WPARAM, LPARAM)
{
    // The end of the chain, also reached at once with no list or an empty one. With two files, the
    // first two steps take one path each and the third closes the dialog.
    if (m_pFiles == nullptr || m_pFiles->empty()) {
        KillTimer(ExportTimerId);
        m_waitBox.HideBox();
        OpenExportFolder();
        EndDialog(IDOK);
        return 0;
    }
    // Copied, not referenced, because the erase destroys the front element.
    const CString strPath = m_pFiles->front();
    m_pFiles->erase(m_pFiles->begin());
    CString strFormat;
    strFormat.LoadString(IDS_TP_EXPORTING);
    CString strText;
    strText.Format(strFormat.GetString(), strPath.GetString());
    m_waitBox.SetText(strText);
    if (m_waitBox.GetSafeHwnd() != nullptr)
        m_waitBox.SendMessage(WM_COMM_PROGRESS_STEP, 0, 0);
    CTrainingPeaks peaks;
    // An export needs no account and has no bar to move. The result is not looked at, so a file
    // that fails does not stop the ones after it, unlike in ExportFiles.
    peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, strPath, "", "", m_nRate);
    // Posted instead of called, so that the message loop gets a turn between two files and the
    // calls do not nest.
    PostMessage(WM_PROCESS_NEXT_FILE, 0, 0);
    return 0;
}

void CDlgMAI_TrainingPeaks::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != ExportTimerId) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    // Only once the chain has emptied the list: a chain held up by a
    // message box still owns the paths it has not taken.
    if (m_pFiles != nullptr && !m_pFiles->empty())
        return;
    KillTimer(ExportTimerId);
    if (CWnd* pSend = GetDlgItem(IDC_MAI_TP_SEND))
        pSend->ShowWindow(SW_HIDE);
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->ShowWindow(SW_HIDE);
    m_waitBox.HideBox();
    EndDialog(IDOK);
}

void CTrainingPeaksDialogRunner::Run(int nMode, const std::vector<CString>& files, CWnd* pParent)
{
    // The export steps erase paths from the list they are given, so the dialog gets a copy and the
    // caller's vector stays whole. DoModal returns only after the dialog has ended, so the copy
    // outlives its use.
    std::vector<CString> list = files;
    CDlgMAI_TrainingPeaks dialog(nMode, &list, pParent != nullptr ? pParent : AfxGetMainWnd());
    dialog.DoModal();
}
