#include "dialogs/devices/CDlgMAI_ProgramDeviceZentrovaB.h"

#include "config/CMOMVX_Devices.h"
#include "device/CComHelper.h"
#include "device/CMorvexCommunication.h"
#include "dialogs/devices/DeviceFileChoice.h"
#include "dialogs/messages/CDlgMAI_InfoModeless.h"
#include "model/CMainFrameAccess.h"
#include "model/FindDriveByVolumeLabel.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/KernelObject.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

constexpr int kProgrammingCommand = 114;
constexpr const char* kVolumeLabel = "ZentrovaZPC";

CString Indented(int nSpaces, const char* pszText)
{
    return CString(std::string(static_cast<size_t>(nSpaces), ' ').c_str()) + pszText;
}

bool SameBytes(const CString& strA, const CString& strB)
{
    std::ifstream a(strA.GetString(), std::ios::binary);
    std::ifstream b(strB.GetString(), std::ios::binary);
    if (!a || !b)
        return false;
    return std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>());
}

// Replaces the volume's "firmware.bin" by the file, under the file's own
// name, and checks the copy against it: a bike must not be told of a
// firmware that did not arrive whole.
bool CopyFirmware(const CString& strFile, const CString& strRoot)
{
    std::error_code error;
    std::filesystem::remove(AfxNativePath(AfxPathCombine(strRoot, "firmware.bin")).GetString(), error);
    const CString strTarget = AfxPathCombine(strRoot, AfxPathFileName(strFile));
    if (!std::filesystem::copy_file(AfxNativePath(strFile).GetString(), AfxNativePath(strTarget).GetString(),
                                    std::filesystem::copy_options::overwrite_existing, error) ||
        error)
        return false;
    return SameBytes(AfxNativePath(strFile), AfxNativePath(strTarget));
}

// Waits until the message clock reaches nDue; false when stopped first.
bool WaitUntil(HANDLE hStop, ULONGLONG nDue)
{
    while (user::MessageClockNow() < nDue) {
        if (::WaitForSingleObject(hStop, 5) != WAIT_TIMEOUT)
            return false;
    }
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_ProgramDeviceZentrovaB, CMorvexDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PROGRAM_B_VOLUME, &CDlgMAI_ProgramDeviceZentrovaB::OnVolume)
    ON_MESSAGE(WM_PROGRAM_B_DONE, &CDlgMAI_ProgramDeviceZentrovaB::OnDone)
    ON_BN_CLICKED(IDC_MAI_PROGRAM_REPEAT, &CDlgMAI_ProgramDeviceZentrovaB::OnRepeat)
    ON_BN_CLICKED(IDC_MAI_PROGRAM_BROWSE, &CDlgMAI_ProgramDeviceZentrovaB::OnBrowse)
END_MESSAGE_MAP()

CDlgMAI_ProgramDeviceZentrovaB::CDlgMAI_ProgramDeviceZentrovaB(CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE)
{
    SetCentredOverOwner();
    chooseFile = [](CWnd* pOwner, CString& strPath) {
        return ChooseDeviceFile(pOwner, IDS_DEVICE_UPDATE_FILTER, IDS_OPEN_DEVICE_UPDATE, strPath);
    };
}

CDlgMAI_ProgramDeviceZentrovaB::~CDlgMAI_ProgramDeviceZentrovaB()
{
    StopWorker();
    if (m_hStop != nullptr)
        ::CloseHandle(m_hStop);
    CloseWaitBox();
}

BOOL CDlgMAI_ProgramDeviceZentrovaB::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->SetFocus();
    if (!Browse()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    Start();
    return FALSE;
}

void CDlgMAI_ProgramDeviceZentrovaB::OnDestroy()
{
    KillTimer(StartTimer);
    StopWorker();
    CloseWaitBox();
    CMorvexDialog::OnDestroy();
}

void CDlgMAI_ProgramDeviceZentrovaB::StopWorker()
{
    if (m_hStop != nullptr)
        ::SetEvent(m_hStop);
    if (m_worker.joinable())
        m_worker.join();
    threadRunning = FALSE;
}

void CDlgMAI_ProgramDeviceZentrovaB::CloseWaitBox()
{
    if (m_pWaitBox && m_pWaitBox->GetSafeHwnd() != nullptr)
        m_pWaitBox->DestroyWindow();
    m_pWaitBox.reset();
}

void CDlgMAI_ProgramDeviceZentrovaB::OnOK()
{
    if (!IsBusy())
        CMorvexDialog::OnOK();
}

void CDlgMAI_ProgramDeviceZentrovaB::OnCancel()
{
    // The copy onto the bike is not broken off halfway.
    if (!IsBusy())
        CMorvexDialog::OnCancel();
}

void CDlgMAI_ProgramDeviceZentrovaB::ShowLog()
{
    SetDlgItemText(IDC_MAI_PROGRAM_LOG, logText);
}

void CDlgMAI_ProgramDeviceZentrovaB::EnableButtons(BOOL bEnable)
{
    for (const UINT nId : {UINT(IDC_MAI_PROGRAM_REPEAT), UINT(IDC_MAI_PROGRAM_BROWSE), UINT(IDOK)})
        if (CWnd* pButton = GetDlgItem(nId))
            pButton->EnableWindow(bEnable);
}

void CDlgMAI_ProgramDeviceZentrovaB::OnBrowse()
{
    if (!IsBusy())
        Browse();
}

BOOL CDlgMAI_ProgramDeviceZentrovaB::Browse()
{
    CWaitCursor wait;
    CString strPath;
    if (!chooseFile || !chooseFile(this, strPath))
        return FALSE;
    filePath = strPath;
    CString strCaption;
    strCaption.Format("FILE: %s", filePath.GetString());
    SetWindowText(strCaption);
    CString strFile;
    strFile.Format("File name:\t%s\r\n", filePath.GetString());
    logText = "\n" + Indented(39, "----  New device update program selected!  ----") + "\r\n\r\n" + strFile;
    ShowLog();
    return TRUE;
}

void CDlgMAI_ProgramDeviceZentrovaB::OnRepeat()
{
    Start();
}

void CDlgMAI_ProgramDeviceZentrovaB::Start()
{
    if (IsBusy())
        return;
    logText.Empty();
    ShowLog();
    EnableButtons(FALSE);
    SetTimer(StartTimer, 100, nullptr);
}

void CDlgMAI_ProgramDeviceZentrovaB::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != StartTimer) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(StartTimer);
    SendProgrammingCommand();

    CWnd* pOwner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : this;
    m_pWaitBox = std::make_unique<CDlgMAI_InfoModeless>("Waiting on programming mode...", 0, FALSE, pOwner);
    if (!m_pWaitBox->Create(CDlgMAI_InfoModeless::IDD, pOwner))
        m_pWaitBox.reset();
    else
        m_pWaitBox->ShowWindow(SW_SHOW);

    if (m_hStop == nullptr)
        m_hStop = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    else
        ::ResetEvent(m_hStop);
    // The worker's own copies: the dialog's members change on the GUI thread.
    const CString strFile = filePath;
    const HANDLE hStop = m_hStop;
    const HWND hWnd = GetSafeHwnd();
    const auto rounds = m_rounds = std::make_shared<std::atomic<int>>(0);
    // Each round ends a step after the start, however late the worker looks.
    const ULONGLONG nStart = user::MessageClockNow();
    threadRunning = TRUE;
    try {
            m_worker = std::thread([strFile, hStop, hWnd, rounds, nStart] {
            CString strRoot;
            for (int nRound = 0; nRound < VolumeRounds && strRoot.IsEmpty(); ++nRound) {
                if (!WaitUntil(hStop, nStart + static_cast<ULONGLONG>(nRound + 1) * RoundPause))
                    return;
                strRoot = FindDriveByVolumeLabel(kVolumeLabel);
                ++*rounds;
            }
            if (strRoot.IsEmpty()) {
                ::PostMessage(hWnd, WM_PROGRAM_B_DONE, FALSE, 0);
                return;
            }
            ::PostMessage(hWnd, WM_PROGRAM_B_VOLUME, 0, 0);
            ::PostMessage(hWnd, WM_PROGRAM_B_DONE, CopyFirmware(strFile, strRoot) ? TRUE : FALSE, 0);
        });
    } catch (const std::system_error&) {
        threadRunning = FALSE;
        CloseWaitBox();
        ShowInfoMessageById(IDS_COULDNT_CREATE_THREAD, this, TRUE);
    }
}

void CDlgMAI_ProgramDeviceZentrovaB::SendProgrammingCommand()
{
    if (g_pMOMVX_Devices == nullptr)
        return;
    CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
    if (g_pMOMVX_Devices->GetDeviceCount() > 0 && ensureConnected)
        ensureConnected();
    CMOMVX_Device* pDevice = g_pMOMVX_Devices->GetSelectedDevice();
    if (pDevice == nullptr)
        return;
    // A bike that does not open may be in programming mode already: the
    // worker waits for its volume all the same.
    CComHelper helper;
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    if (helper.Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr, pDevice, 0) &&
        helper.GetCommunication() != nullptr)
        helper.GetCommunication()->SendOrQueueCommand(FALSE, kProgrammingCommand, nullptr, 0, 0);
    helper.Close();
}

LRESULT CDlgMAI_ProgramDeviceZentrovaB::OnVolume(WPARAM, LPARAM)
{
    CloseWaitBox();
    logText = "\n\n\n\n\n\n" + Indented(55, "Programming in process...") + "\r\n\r\n" + Indented(64, "Please wait!") +
              "\r\n\r\n";
    ShowLog();
    return 0;
}

LRESULT CDlgMAI_ProgramDeviceZentrovaB::OnDone(WPARAM wParam, LPARAM)
{
    StopWorker();
    CloseWaitBox();
    if (wParam != FALSE) {
        logText = "\n\n\n\n\n" + Indented(43, "----  Device programmed succesfully!  ----") + "\r\n\r\n" +
                  Indented(16, "Please wait on device to switch ON and programming of device is finished");
    } else {
        logText += "\n" + Indented(41, "----  Device programming FAILED!  ----") + "\r\n\r\n" +
                   "1. Connect device to USB port\r\n"
                   "2. Switch device OFF\r\n"
                   "3. Press and hold ENTER button and switch device ON\r\n"
                   "4. Device is prepared for programming\r\n"
                   "5. Press REPEATE PROGRAMMING button in dialog\r\n";
    }
    ShowLog();
    EnableButtons(TRUE);
    return 0;
}
