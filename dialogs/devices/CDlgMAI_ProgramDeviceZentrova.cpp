#include "dialogs/devices/CDlgMAI_ProgramDeviceZentrova.h"

#include "config/CMOMVX_Devices.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CComHelper.h"
#include "device/CFlip.h"
#include "device/CMorvexCommunication.h"
#include "dialogs/devices/CDlgMAI_FTDIDevices.h"
#include "dialogs/devices/CDlgMAI_FlipSettings.h"
#include "dialogs/devices/DeviceClock.h"
#include "dialogs/devices/DeviceFileChoice.h"
#include "model/CMainFrameAccess.h"
#include "model/ProgressMessages.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/SystemTime.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/Timing.h"
#include "platform/base/UiServices.h"
#include "platform/user/MessageQueue.h"

#include <string>

namespace {

CString Indented(int nSpaces, const char* pszText)
{
    return CString(std::string(static_cast<size_t>(nSpaces), ' ').c_str()) + pszText;
}

// Commands after the programming, each with the pause that follows it.
struct InitCommand {
    int nCommand;
    BOOL bWatchdog;
    BOOL bFlush;
    BOOL bClock;
    UINT nPauseAfter;
};
constexpr UINT kOpenDelay = 4000;
constexpr InitCommand kInitCommands[] = {
    {73, TRUE, FALSE, FALSE, 2000}, {73, TRUE, FALSE, FALSE, 2000}, {SetClockCommand, FALSE, TRUE, TRUE, 500},
    {SetClockCommand, FALSE, TRUE, TRUE, 500}, {49, FALSE, TRUE, FALSE, 1000}, {49, FALSE, TRUE, FALSE, 1000},
};
constexpr int kInitCommandCount = static_cast<int>(std::size(kInitCommands));

CMOMVX_Device* PickWithPicker(CWnd* pOwner)
{
    CDlgMAI_FTDIDevices picker(TRUE, 0, pOwner);
    return picker.DoModal() == IDOK ? picker.pickedDevice : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_ProgramDeviceZentrova, CMorvexDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_COMM_PROGRESS_STEP, &CDlgMAI_ProgramDeviceZentrova::OnProgressStep)
    ON_MESSAGE(WM_FLIP_PROGRAMMED, &CDlgMAI_ProgramDeviceZentrova::OnProgrammed)
    ON_BN_CLICKED(IDC_MAI_PROGRAM_REPEAT, &CDlgMAI_ProgramDeviceZentrova::OnRepeat)
    ON_BN_CLICKED(IDC_MAI_PROGRAM_BROWSE, &CDlgMAI_ProgramDeviceZentrova::OnBrowse)
    ON_BN_CLICKED(IDC_MAI_PROGRAM_AUTODETECT, &CDlgMAI_ProgramDeviceZentrova::OnAutodetect)
    ON_BN_CLICKED(IDC_MAI_PROGRAM_SETTINGS, &CDlgMAI_ProgramDeviceZentrova::OnSettings)
END_MESSAGE_MAP()

CDlgMAI_ProgramDeviceZentrova::CDlgMAI_ProgramDeviceZentrova(CMOMVX_Device* pDevice, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), device(pDevice)
{
    SetCentredOverOwner();
    chooseFile = [](CWnd* pOwner, CString& strPath) {
        return ChooseDeviceFile(pOwner, IDS_DEVICE_UPDATE_FILTER, IDS_OPEN_DEVICE_UPDATE, strPath);
    };
    localTime = [] {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        return now;
    };
    pickDevice = &PickWithPicker;
}

CDlgMAI_ProgramDeviceZentrova::~CDlgMAI_ProgramDeviceZentrova()
{
    JoinWorker();
}

BOOL CDlgMAI_ProgramDeviceZentrova::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->SetFocus();
    ReadFlipOptions();
    // The options are kept but change nothing of what is programmed.
    if (CWnd* pSettings = GetDlgItem(IDC_MAI_PROGRAM_SETTINGS))
        pSettings->EnableWindow(FALSE);
    if (!Browse()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    Start();
    SetTimer(StatusTimer, 500, nullptr);
    return FALSE;
}

void CDlgMAI_ProgramDeviceZentrova::OnDestroy()
{
    KillTimer(StatusTimer);
    KillTimer(InitTimer);
    m_helper.reset();
    CMorvexDialog::OnDestroy();
}

void CDlgMAI_ProgramDeviceZentrova::JoinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
    threadRunning = FALSE;
}

void CDlgMAI_ProgramDeviceZentrova::OnOK()
{
    if (!IsBusy())
        CMorvexDialog::OnOK();
}

void CDlgMAI_ProgramDeviceZentrova::OnCancel()
{
    // Esc and the close box: never in the middle of writing the flash.
    if (!IsBusy())
        CMorvexDialog::OnCancel();
}

void CDlgMAI_ProgramDeviceZentrova::ReadFlipOptions()
{
    if (g_pMPA_ParametersSet == nullptr)
        return;
    flipBLJB = g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_BLJB");
    flipOsc = g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_Osc");
    flipSelBoot = g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_SelBoot");
    flipX2 = g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_X2");
}

void CDlgMAI_ProgramDeviceZentrova::UpdateCaption()
{
    CString strCaption;
    strCaption.Format("DEVICE: %s (%s); FILE: %s", device != nullptr ? device->GetName().GetString() : "",
                      device != nullptr ? device->m_strSerialNumber.GetString() : "", filePath.GetString());
    SetWindowText(strCaption);
}

void CDlgMAI_ProgramDeviceZentrova::ShowLog(BOOL bWithStatus)
{
    SetDlgItemText(IDC_MAI_PROGRAM_LOG, bWithStatus ? logText + statusText : logText);
}

void CDlgMAI_ProgramDeviceZentrova::Append(const CString& strText)
{
    logText += strText;
    ShowLog(FALSE);
}

void CDlgMAI_ProgramDeviceZentrova::EnableButtons(BOOL bEnable)
{
    for (const UINT nId : {UINT(IDC_MAI_PROGRAM_REPEAT), UINT(IDC_MAI_PROGRAM_BROWSE), UINT(IDC_MAI_PROGRAM_AUTODETECT), UINT(IDOK)})
        if (CWnd* pButton = GetDlgItem(nId))
            pButton->EnableWindow(bEnable);
}

// ---- The buttons --------------------------------------------------------------

void CDlgMAI_ProgramDeviceZentrova::OnBrowse()
{
    Browse();
}

BOOL CDlgMAI_ProgramDeviceZentrova::Browse()
{
    CString strPath;
    if (!chooseFile || !chooseFile(this, strPath))
        return FALSE;
    filePath = strPath;
    UpdateCaption();
    CString strFile;
    strFile.Format("File name:\t%s\r\n", filePath.GetString());
    logText = "\n" + Indented(39, "----  New device update program selected!  ----") + "\r\n\r\n" + strFile;
    ShowLog(FALSE);
    return TRUE;
}

void CDlgMAI_ProgramDeviceZentrova::OnAutodetect()
{
    Autodetect();
}

void CDlgMAI_ProgramDeviceZentrova::Autodetect()
{
    CMOMVX_Device* pPicked = pickDevice ? pickDevice(this) : nullptr;
    if (pPicked == nullptr)
        return;
    device = pPicked;
    UpdateCaption();
    CString strDetails;
    strDetails.Format("Description:\t%s\r\nSerial number:\t%s\r\n", device->GetName().GetString(),
                      device->m_strSerialNumber.GetString());
    logText = "\n" + Indented(50, "----  New device selected!  ----") + "\r\n\r\n" + strDetails;
    ShowLog(FALSE);
}

void CDlgMAI_ProgramDeviceZentrova::OnSettings()
{
    CDlgMAI_FlipSettings settings(this);
    settings.DoModal();
    ReadFlipOptions();
}

void CDlgMAI_ProgramDeviceZentrova::OnRepeat()
{
    Start();
}

void CDlgMAI_ProgramDeviceZentrova::Start()
{
    if (IsBusy())
        return;
    logText.Empty();
    ShowLog(FALSE);
    EnableButtons(FALSE);
    m_flip = std::make_unique<CFlip>();
    m_flip->LoadFlipLibrary();
    m_flip->SetLogWindow(this);
    const CString strPort = device != nullptr ? device->m_strComPort : CString();
    const CString strFile = filePath;
    CFlip* pFlip = m_flip.get();
    const HWND hWnd = GetSafeHwnd();
    threadRunning = TRUE;
    try {
        m_worker = std::thread([pFlip, strPort, strFile, hWnd] {
            Sleep(200);
            const BOOL bDone = pFlip->Upload(strPort, strFile, "");
            // The dialog joins the worker when it takes this.
            ::PostMessage(hWnd, WM_FLIP_PROGRAMMED, static_cast<WPARAM>(bDone), 0);
        });
    } catch (const std::system_error&) {
        threadRunning = FALSE;
        ShowInfoMessageById(IDS_COULDNT_CREATE_THREAD, this, TRUE);
    }
}

// ---- The log ------------------------------------------------------------------

LRESULT CDlgMAI_ProgramDeviceZentrova::OnProgressStep(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0)
        logText += reinterpret_cast<LPCTSTR>(wParam);
    ShowLog(FALSE);
    busy = lParam != 0;
    if (!busy)
        statusText = "Executing";
    return 0;
}

void CDlgMAI_ProgramDeviceZentrova::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == StatusTimer) {
        if (busy) {
            statusText += ".";
            ShowLog(TRUE);
        }
        return;
    }
    if (nIDEvent == InitTimer) {
        KillTimer(InitTimer);
        RunInitStep();
        return;
    }
    CMorvexDialog::OnTimer(nIDEvent);
}

LRESULT CDlgMAI_ProgramDeviceZentrova::OnProgrammed(WPARAM wParam, LPARAM)
{
    JoinWorker();
    if (wParam == 0) {
        Append("\n" + Indented(41, "----  Device programming FAILED!  ----") + "\r\n\r\n" +
               "1. Connect device to USB port\r\n"
               "2. Switch device OFF\r\n"
               "3. Press and hold ENTER button and switch device ON\r\n"
               "4. Device is prepared for programming\r\n"
               "5. Press REPEATE PROGRAMMING button in dialog\r\n");
        EnableButtons(TRUE);
        return 0;
    }
    OnProgressStep(reinterpret_cast<WPARAM>("Device initialization\t\t\t\t"), 0);
    statusText = "Executing...";
    ShowLog(TRUE);
    m_helper = std::make_unique<CComHelper>();
    initStep = 0;
    SetTimer(InitTimer, kOpenDelay, nullptr);
    return 0;
}

// ---- The initialisation after programming -----------------------------------------

void CDlgMAI_ProgramDeviceZentrova::RunInitStep()
{
    if (initStep == 0) {
        BOOL bOpened = FALSE;
        if (g_pMOMVX_Devices != nullptr && m_helper != nullptr && device != nullptr) {
            CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
            CMainFrameAccess* pFrame = CMainFrameAccess::Get();
            bOpened = m_helper->Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr,
                                     device, 0) &&
                      m_helper->GetCommunication() != nullptr;
        }
        if (!bOpened) {
            logText += "\n" + Indented(39, "----  Error by initializing device ----") + "\n";
            FinishInitialization();
            return;
        }
        m_helper->GetCommunication()->SetCheckDeviceAddress(false);
    }
    if (initStep >= kInitCommandCount) {
        FinishInitialization();
        return;
    }
    const InitCommand& command = kInitCommands[initStep];
    BYTE clock[6] = {};
    if (command.bClock) {
        // A computer clock the bike cannot take is not sent.
        if (localTime && MakeClockPayload(localTime(), clock))
            SendToDevice(command.nCommand, command.bWatchdog, command.bFlush, clock, 6);
    } else {
        SendToDevice(command.nCommand, command.bWatchdog, command.bFlush, nullptr, 0);
    }
    ++initStep;
    SetTimer(InitTimer, command.nPauseAfter, nullptr);
}

void CDlgMAI_ProgramDeviceZentrova::SendToDevice(int nCommand, BOOL bWatchdog, BOOL bFlush, const BYTE* pPayload,
                                                 int nLength)
{
    if (m_helper == nullptr || m_helper->GetCommunication() == nullptr || g_pMOMVX_Devices == nullptr)
        return;
    CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
    m_helper->GetCommunication()->SendCommand(bWatchdog, nCommand, bFlush, pPayload, nLength);
}

void CDlgMAI_ProgramDeviceZentrova::FinishInitialization()
{
    KillTimer(InitTimer);
    m_helper.reset();
    initStep = -1;
    busy = FALSE;
    Append(CString("PASS\r\n") + "\r\n" + Indented(35, "----  Device programming finished successfully!  ----"));
    EnableButtons(TRUE);
}
