#include "dialogs/remote/CDlgMAI_Remote.h"

#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "device/CComHelper.h"
#include "dialogs/comment/CDlgMAI_Calendar.h"
#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "dialogs/devices/DeviceClock.h"
#include "model/CMainFrameAccess.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/DDX.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/SystemTime.h"
#include "platform/user/Windows.h"

#include <cctype>

namespace {

constexpr LPCTSTR kModelAType = "DE_ZENTROVA";
constexpr LPCTSTR kModelBType = "DE_ZENTROVA_B";
constexpr int kGetClockCommand = 26;
constexpr int kGetVersionCommand = 28;

// The number of the text's characters [nFirst, nFirst + nCount); -1 unless
// they are all digits.
int DigitsAt(const CString& strText, int nFirst, int nCount)
{
    if (strText.GetLength() < nFirst + nCount)
        return -1;
    int nValue = 0;
    for (int i = nFirst; i < nFirst + nCount; ++i) {
        const char c = strText[i];
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        nValue = nValue * 10 + (c - '0');
    }
    return nValue;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_Remote, CMorvexMultipageDlg)
    ON_WM_TIMER()
    ON_MESSAGE(WM_COMM_PACKET, &CDlgMAI_Remote::OnCommPacket)
    ON_BN_CLICKED(IDC_MAI_REMOTE_REFRESH, &CDlgMAI_Remote::OnRefresh)
    ON_BN_CLICKED(IDC_MAI_REMOTE_GET_DISPLAY, &CDlgMAI_Remote::OnGetDisplay)
    ON_BN_CLICKED(IDC_MAI_REMOTE_GET_CLOCK, &CDlgMAI_Remote::OnGetClock)
    ON_BN_CLICKED(IDC_MAI_REMOTE_GET_VERSION, &CDlgMAI_Remote::OnGetVersion)
    ON_BN_CLICKED(IDC_MAI_REMOTE_SET_CLOCK, &CDlgMAI_Remote::OnSetClock)
    ON_BN_CLICKED(IDC_MAI_REMOTE_SET_PC_CLOCK, &CDlgMAI_Remote::OnSetPcClock)
    ON_BN_CLICKED(IDC_MAI_REMOTE_PICK_DATE, &CDlgMAI_Remote::OnPickDate)
    ON_BN_CLICKED(IDC_MAI_REMOTE_AUTODETECT, &CDlgMAI_Remote::OnAutodetect)
    ON_EN_CHANGE(IDC_MAI_REMOTE_DATE, &CDlgMAI_Remote::OnClockTextChanged)
    ON_EN_CHANGE(IDC_MAI_REMOTE_TIME, &CDlgMAI_Remote::OnClockTextChanged)
END_MESSAGE_MAP()

CDlgMAI_Remote::CDlgMAI_Remote(CComHelper* pHelper, CWnd* pParent)
    : CMorvexMultipageDlg(IDD, pParent, FALSE), helper(pHelper), helperGiven(pHelper != nullptr)
{
    SetCentredOverOwner();
}

CDlgMAI_Remote::~CDlgMAI_Remote()
{
    if (!helperGiven && helper != nullptr) {
        helper->Close();
        delete helper;
    }
    helper = nullptr;
}

INT_PTR CDlgMAI_Remote::DoModal()
{
    if (m_pages.empty()) {
        m_pModelAPage = std::make_unique<CDlgMAI_RemoteZentRova>();
        m_pModelBPage = std::make_unique<CDlgMAI_RemoteZentRovaB>();
        m_pModelAPage->SetOwner(this);
        m_pModelBPage->SetOwner(this);
        const int nModelA = g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetDeviceId(kModelAType) : -1;
        const int nModelB = g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetDeviceId(kModelBType) : -1;
        AddPage(m_pModelAPage.get(), nModelA, "REMOTE - ZENTROVA");
        AddPage(m_pModelBPage.get(), nModelB, "REMOTE - ZENTROVA modelB");
    }
    return CMorvexMultipageDlg::DoModal();
}

void CDlgMAI_Remote::DoDataExchange(CDataExchange* pDX)
{
    CMorvexMultipageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MAI_REMOTE_DATE, dateText);
    DDX_Text(pDX, IDC_MAI_REMOTE_TIME, timeText);
    DDX_Text(pDX, IDC_MAI_REMOTE_VERSION, versionText);
}

BOOL CDlgMAI_Remote::OnInitDialog()
{
    m_bShowing = TRUE;
    CMorvexMultipageDlg::OnInitDialog();
    m_bShowing = FALSE;
    if (helper == nullptr)
        helper = new CComHelper;
    for (int i = 0; i < GetPageCount(); ++i)
        CreatePage(i);
    if (helperGiven)
        if (CWnd* pAutodetect = GetDlgItem(IDC_MAI_REMOTE_AUTODETECT))
            pAutodetect->EnableWindow(FALSE);
    // Without a device the dialog stays open without a page.
    if (SelectRemoteDevice())
        SetTimer(StartTimer, StartDelay, nullptr);
    return TRUE;
}

void CDlgMAI_Remote::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != StartTimer)
        return;
    KillTimer(StartTimer);
    PostToPages(true, WM_REMOTE_START, 0, 0);
    UpdateData(TRUE);
}

BOOL CDlgMAI_Remote::SelectRemoteDevice()
{
    if (g_pMPA_SubDevicesSet == nullptr || g_pMPA_DevicesSet == nullptr)
        return FALSE;
    deviceId = g_pMPA_SubDevicesSet->GetDeviceIdOfSubDeviceId(CurrentSubdeviceId);
    if (!g_pMPA_DevicesSet->DeviceIdExists(deviceId))
        return FALSE;
    CString strCaption;
    strCaption.Format(GetResourceString(IDS_REMOTE_CAPTION),
                      g_pMPA_DevicesSet->GetDeviceName(g_pMPA_DevicesSet->GetDeviceTypeById(deviceId)).GetString());
    SetWindowText(strCaption);
    ShowPage(deviceId);
    Connect();
    UpdateControls();
    return TRUE;
}

BOOL CDlgMAI_Remote::Connect()
{
    if (g_pMOMVX_Devices == nullptr || helper == nullptr)
        return FALSE;
    CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
    const BOOL bRemote = g_pMPA_DevicesSet != nullptr && g_pMPA_DevicesSet->GetRemoteById(deviceId);
    if (helperGiven) {
        // The caller's device stays open: only its answers come here now.
        CMorvexCommunication* pCommunication = GetCommunication();
        if (bRemote && pCommunication != nullptr) {
            pCommunication->SetMonitorTarget(helper, this, nullptr);
            return TRUE;
        }
        if (!bRemote)
            return TRUE;
    }
    helper->Close();
    // A device type without the remote feature is not opened: every
    // request is then dropped.
    if (!bRemote)
        return TRUE;
    CMOMVX_Device* pDevice = g_pMOMVX_Devices->GetSelectedDevice();
    if (pDevice == nullptr)
        return FALSE;
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    return helper->Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr, pDevice, 0);
}

CMorvexCommunication* CDlgMAI_Remote::GetCommunication() const
{
    return helper != nullptr ? helper->GetCommunication() : nullptr;
}

CRemoteSubDlg* CDlgMAI_Remote::GetRemotePage() const
{
    return dynamic_cast<CRemoteSubDlg*>(GetCurrentPage());
}

BOOL CDlgMAI_Remote::SendCommand(BOOL bWatchdog, int nCommand, BOOL bFlush, const BYTE* pPayload, int nLength)
{
    // A caller's device of a type without the remote feature is not ours to talk to.
    if (g_pMPA_DevicesSet == nullptr || !g_pMPA_DevicesSet->GetRemoteById(deviceId))
        return FALSE;
    CMorvexCommunication* pCommunication = GetCommunication();
    return pCommunication != nullptr && pCommunication->SendCommand(bWatchdog, nCommand, bFlush, pPayload, nLength);
}

BOOL CDlgMAI_Remote::SendOrQueueCommand(BOOL bWatchdog, int nCommand, const BYTE* pPayload, int nLength)
{
    if (g_pMPA_DevicesSet == nullptr || !g_pMPA_DevicesSet->GetRemoteById(deviceId))
        return FALSE;
    CMorvexCommunication* pCommunication = GetCommunication();
    return pCommunication != nullptr && pCommunication->SendOrQueueCommand(bWatchdog, nCommand, pPayload, nLength, 0);
}

LRESULT CDlgMAI_Remote::OnCommPacket(WPARAM wParam, LPARAM lParam)
{
    if (GetCommunication() != nullptr)
        PostToPages(true, WM_COMM_PACKET, wParam, lParam);
    return 0;
}

// ---- Controls ---------------------------------------------------------------

void CDlgMAI_Remote::UpdateControls()
{
    if (m_bShowing || GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    CWnd* pSet = GetDlgItem(IDC_MAI_REMOTE_SET_CLOCK);
    if (pSet == nullptr)
        return;
    // The focus stays where the user types: a date being typed does not
    // send the caret to the time.
    pSet->EnableWindow(CheckHourMinSecText(timeText));
}

void CDlgMAI_Remote::ShowTexts()
{
    m_bShowing = TRUE;
    UpdateData(FALSE);
    m_bShowing = FALSE;
    UpdateControls();
}

void CDlgMAI_Remote::OnClockTextChanged()
{
    UpdateControls();
}

void CDlgMAI_Remote::OnRefresh()
{
    dateText.Empty();
    timeText.Empty();
    ShowTexts();
    PostToPages(true, WM_REMOTE_REFRESH, 0, 0);
}

void CDlgMAI_Remote::OnGetDisplay()
{
    PostToPages(true, WM_REMOTE_GET_DISPLAY, 0, 0);
}

void CDlgMAI_Remote::OnGetClock()
{
    dateText.Empty();
    timeText.Empty();
    ShowTexts();
    SendCommand(TRUE, kGetClockCommand, FALSE);
}

void CDlgMAI_Remote::OnGetVersion()
{
    versionText.Empty();
    ShowTexts();
    SendCommand(TRUE, kGetVersionCommand, FALSE);
}

void CDlgMAI_Remote::SendClock(const BYTE payload[6])
{
    SendCommand(FALSE, SetClockCommand, TRUE, payload, 6);
}

void CDlgMAI_Remote::OnSetClock()
{
    UpdateData(TRUE);
    // The date as the user's locale writes it, which is how this dialog
    // shows the bike's and the computer's dates; else day, month and
    // four-digit year, separated by any single characters.
    int nDay = DigitsAt(dateText, 0, 2);
    int nMonth = DigitsAt(dateText, 3, 2);
    int nYear = DigitsAt(dateText, 6, 4);
    if (COleDateTime local; local.ParseDateTime(dateText, VAR_DATEVALUEONLY)) {
        nDay = local.GetDay();
        nMonth = local.GetMonth();
        nYear = local.GetYear();
    }
    BYTE payload[6] = {};
    if (!MakeClockPayload(nDay, nMonth, nYear, 0, 0, 0, payload)) {
        ShowInfoMessageById(IDS_DATE_NOT_CORRECT, this, 1);
        if (CWnd* pDate = GetDlgItem(IDC_MAI_REMOTE_DATE))
            pDate->SetFocus();
        return;
    }
    if (!CheckHourMinSecText(timeText) ||
        !MakeClockPayload(nDay, nMonth, nYear, DigitsAt(timeText, 0, 2), DigitsAt(timeText, 3, 2),
                          DigitsAt(timeText, 6, 2), payload)) {
        UpdateControls();
        return;
    }
    SendClock(payload);
}

void CDlgMAI_Remote::OnSetPcClock()
{
    SYSTEMTIME now{};
    if (localTime)
        now = localTime();
    else
        ::GetLocalTime(&now);
    // A clock the bike cannot hold is not sent.
    BYTE payload[6] = {};
    if (MakeClockPayload(now, payload))
        SendClock(payload);
    const COleDateTime time(now);
    timeText = time.Format(VAR_TIMEVALUEONLY | LOCALE_NOUSEROVERRIDE, LOCALE_USER_DEFAULT);
    dateText = time.Format(VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE, LOCALE_USER_DEFAULT);
    ShowTexts();
}

void CDlgMAI_Remote::OnPickDate()
{
    UpdateData(TRUE);
    CWnd* pDate = GetDlgItem(IDC_MAI_REMOTE_DATE);
    if (pDate == nullptr)
        return;
    CRect rc;
    pDate->GetWindowRect(&rc);
    CDlgMAI_Calendar calendar(rc.left, rc.top, rc.right, rc.bottom, dateText, this);
    if (calendar.DoModal() != IDOK)
        return;
    ShowTexts();
    pDate->SetFocus();
}

void CDlgMAI_Remote::OnAutodetect()
{
    if (helper == nullptr)
        return;
    helper->Close();
    CDlgMAI_DeviceAutodetect detect(helper, 1, 0, this);
    if (detect.DoModal() != IDOK)
        return;
    if (SelectRemoteDevice())
        OnRefresh();
    UpdateControls();
}
