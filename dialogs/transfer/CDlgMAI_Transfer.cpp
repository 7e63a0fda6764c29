/*
 * Runs the modal dialog that reads recorded sessions from a device and has them written into
 * personal files. OpenDevice arms a timer that asks for the session list; the active page receives
 * the packets and calls back here to fill the table, and a watch thread notices when the entries
 * stop coming. StartTransfer turns the selected rows into m_queue, and the front row then goes
 * round a loop: TransferNextSession, the request timer, OnSessionEnded, the session-end timer.
 * FinishTransfer leaves that loop when the queue runs out, on an abort or when the device stays
 * silent. The window code runs on the dialog's thread; the watch thread shares just the flags
 * guarded by m_watchMutex and reports by a posted message.
 */
#include "dialogs/transfer/CDlgMAI_Transfer.h"

#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CDB_PFL.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/DatabaseFileHelpers.h"
#include "device/CComHelper.h"
#include "device/CCommunicationZentRova.h"
#include "device/DeviceMessages.h"
#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "dialogs/transfer/CDlgMAI_TransferZentrovaB_Finished.h"
#include "dialogs/transfer/CTransferFileSplitter.h"
#include "dialogs/transfer/CTransferSubDlg.h"
#include "model/CMainFrameAccess.h"
#include "model/CTrainingPeaksRunner.h"
#include "model/gui/DrawingHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/DDX.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/UiServices.h"
#include "platform/base/KernelObject.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace {

constexpr LPCTSTR kSeparateFilesSetting = "TransferToSeparateFiles";
constexpr LPCTSTR kModelAType = "DE_ZENTROVA";
constexpr LPCTSTR kModelBType = "DE_ZENTROVA_B";
constexpr int kKeepAliveCommand = 28;
// Number of times command 28 goes out ahead of each session request, see OnTimer.
constexpr int kKeepAliveCount = 4;
constexpr int kSessionListCommand = 24;
constexpr int kSessionCommand = 25;
constexpr int kDeleteAllCommand = 49;
constexpr int kStopCommand = 55;
// Range the progress bar starts with for each session; it holds until OnProgressRange replaces it.
constexpr int kProgressSteps = 20;
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_Transfer, CMorvexMultipageDlg)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_MAI_TR_SEPARATE_FILES, &CDlgMAI_Transfer::OnSeparateFilesClicked)
    ON_BN_CLICKED(IDC_MAI_TR_UPDATE, &CDlgMAI_Transfer::OnUpdateSessionsClicked)
    ON_BN_CLICKED(IDC_MAI_TR_DELETE_ALL, &CDlgMAI_Transfer::OnDeleteAllSessions)
    ON_BN_CLICKED(IDC_MAI_TR_START, &CDlgMAI_Transfer::OnStartTransferClicked)
    ON_BN_CLICKED(IDC_MAI_TR_AUTODETECT, &CDlgMAI_Transfer::OnAutodetectDevice)
    ON_BN_CLICKED(IDC_MAI_TR_OPEN, &CDlgMAI_Transfer::OnOpenFiles)
    ON_MESSAGE(WM_COMM_PACKET, &CDlgMAI_Transfer::OnCommPacket)
    ON_MESSAGE(WM_COMM_PROGRESS_RANGE, &CDlgMAI_Transfer::OnProgressRange)
    ON_MESSAGE(WM_COMM_PROGRESS_STEP, &CDlgMAI_Transfer::OnProgressStep)
    ON_MESSAGE(WM_COMM_NO_ANSWER, &CDlgMAI_Transfer::OnNoAnswer)
    ON_MESSAGE(CDlgMAI_Transfer::WM_TRANSFER_LIST_COMPLETE, &CDlgMAI_Transfer::OnListComplete)
END_MESSAGE_MAP()

CDlgMAI_Transfer::CDlgMAI_Transfer(CComHelper* pHelper, int nDeviceId, CWnd* pParent)
    : CMorvexMultipageDlg(IDD, pParent, FALSE), m_pHelper(pHelper), m_bOwnHelper(pHelper == nullptr),
      m_nDeviceId(nDeviceId)
{
    // -1 means that the caller names no device, so it is derived from the current subdevice.
    // Without the subdevice table the id stays -1.
    if (m_nDeviceId == -1 && g_pMPA_SubDevicesSet != nullptr)
        m_nDeviceId = g_pMPA_SubDevicesSet->GetDeviceIdOfSubDeviceId(CurrentSubdeviceId);
    if (g_pMPA_ParametersSet != nullptr)
        m_bSeparateFiles = g_pMPA_ParametersSet->GetParameterBool(kSeparateFilesSetting);
    SetCentredOverOwner();
}

// Joins the watch thread before its event handle is closed, because the thread waits on that
// handle, and because destroying a std::thread that is still joinable ends the program.
CDlgMAI_Transfer::~CDlgMAI_Transfer()
{
    StopSessionListWatch();
    if (m_hWatchStop != nullptr)
        ::CloseHandle(m_hWatchStop);
    // StartTransfer makes the transferred session's subdevice the current one; this puts the
    // user's choice back. -1 means OnInitDialog never ran, so there is nothing to restore.
    if (m_nSavedSubDevice != -1 && m_nSavedSubDevice != CurrentSubdeviceId)
        SetCurrentSubdevice(m_nSavedSubDevice, FALSE);
    // Ownership was settled in the constructor, though the helper itself is created in
    // OnInitDialog. If the dialog was never shown the pointer is still null, and deleting null
    // does nothing.
    if (m_bOwnHelper)
        delete m_pHelper;
    m_pHelper = nullptr;
}

INT_PTR CDlgMAI_Transfer::DoModal()
{
    // The pages are built on the first call only; a second DoModal on the same object finds the
    // list filled and does not add them twice.
    if (m_pages.empty()) {
        // The pages are the dialog's own; the page list only points at them.
        m_pModelAPage = std::make_unique<CDlgMAI_TransferZentRova>();
        m_pModelBPage = std::make_unique<CDlgMAI_TransferZentRovaB>();
        m_pModelAPage->SetOwner(this);
        m_pModelBPage->SetOwner(this);
        const int nModelA = g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetDeviceId(kModelAType) : -1;
        const int nModelB = g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetDeviceId(kModelBType) : -1;
        AddPage(m_pModelAPage.get(), nModelA, "TRANSFER - ZENTROVA");
        AddPage(m_pModelBPage.get(), nModelB, "TRANSFER - ZENTROVA modelB");
    }
    return CMorvexMultipageDlg::DoModal();
}

void CDlgMAI_Transfer::DoDataExchange(CDataExchange* pDX)
{
    CMorvexMultipageDlg::DoDataExchange(pDX);
    int nSeparate = m_bSeparateFiles;
    DDX_Check(pDX, IDC_MAI_TR_SEPARATE_FILES, nSeparate);
    m_bSeparateFiles = nSeparate;
    DDX_Text(pDX, IDC_MAI_TR_STATUS, m_strStatus);
}

BOOL CDlgMAI_Transfer::OnInitDialog()
{
    CMorvexMultipageDlg::OnInitDialog();
    // Must be read before any transfer can change the current subdevice, since the destructor
    // restores this value.
    m_nSavedSubDevice = CurrentSubdeviceId;
    if (m_pHelper == nullptr)
        m_pHelper = new CComHelper;
    CreatePage(0);
    CreatePage(1);
    m_grid.AttachToDialog(this, IDC_MAI_TR_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_grid.SetDisabled(TRUE);
    m_progress.SubclassDlgItem(IDC_MAI_TR_PROGRESS, this);
    m_legendWith.LoadBitmap(IDB_TRANSFER_WITH_BIOMECHANICS);
    m_legendWithout.LoadBitmap(IDB_TRANSFER_WITHOUT_BIOMECHANICS);
    // The same two bitmaps are loaded a second time because the copies are recoloured differently:
    // the legend stands on the dialog's face colour, the table rows on white.
    m_rowWith.LoadBitmap(IDB_TRANSFER_WITH_BIOMECHANICS);
    m_rowWithout.LoadBitmap(IDB_TRANSFER_WITHOUT_BIOMECHANICS);
    ReplacePixelColorWithFace(this, &m_legendWith, 0, 0);
    ReplacePixelColorWithFace(this, &m_legendWithout, 0, 0);
    ReplaceBackgroundColor(this, &m_rowWith, kWhite);
    ReplaceBackgroundColor(this, &m_rowWithout, kWhite);
    // By the message: the wrappers GetDlgItem gives are plain CWnds.
    SendDlgItemMessage(IDC_MAI_TR_LEGEND_WITH, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_legendWith.GetSafeHandle()));
    SendDlgItemMessage(IDC_MAI_TR_LEGEND_WITHOUT, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_legendWithout.GetSafeHandle()));
    if (CWnd* pEmpty = GetDlgItem(IDC_MAI_TR_EMPTY))
        pEmpty->ShowWindow(SW_HIDE);
    ShowDeviceCaption(m_nDeviceId);
    ShowPage(m_nDeviceId);
    OpenDevice();
    UpdateControls();
    return TRUE;
}

void CDlgMAI_Transfer::OnDestroy()
{
    // Timers and watch are stopped first so that neither acts on the table while its records are
    // being freed.
    KillTimer(OpenTimer);
    KillTimer(RequestTimer);
    KillTimer(SessionEndTimer);
    StopSessionListWatch();
    // The rows' records go while the table is still there to name them.
    for (long nRow = 0; m_grid.GetSafeHwnd() != nullptr && nRow < m_grid.GetNumberRows(); ++nRow) {
        // The row data is the owning pointer to the record. Setting it to null afterwards keeps
        // GetRecord from handing out a freed record if the table is asked again during
        // destruction.
        delete GetRecord(nRow);
        m_grid.SetRowData(nRow, nullptr);
    }
    CMorvexMultipageDlg::OnDestroy();
}

void CDlgMAI_Transfer::ShowDeviceCaption(int nDeviceId)
{
    CString strName;
    if (g_pMPA_DevicesSet != nullptr)
        strName = g_pMPA_DevicesSet->GetDeviceName(g_pMPA_DevicesSet->GetDeviceTypeById(nDeviceId));
    CString strCaption;
    strCaption.Format(GetResourceString(IDS_TRANSFER_CAPTION), strName.GetString());
    SetWindowText(strCaption);
}

// Opens the selected device with this dialog as the receiver of its messages, holding the device
// list's mutex so the list cannot change under pDevice. Success only arms OpenTimer; the session
// list is requested 100 ms later in OnTimer. FALSE means that no device is selected, or that the
// helper could not open it, and then no request follows.
BOOL CDlgMAI_Transfer::OpenDevice()
{
    if (g_pMOMVX_Devices == nullptr || m_pHelper == nullptr)
        return FALSE;
    CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
    CMOMVX_Device* pDevice = g_pMOMVX_Devices->GetSelectedDevice();
    if (pDevice == nullptr)
        return FALSE;
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    if (!m_pHelper->Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr, pDevice, 1))
        return FALSE;
    SetTimer(OpenTimer, OpenDelay, nullptr);
    return TRUE;
}

CMorvexCommunication* CDlgMAI_Transfer::GetCommunication() const
{
    return m_pHelper != nullptr ? m_pHelper->GetCommunication() : nullptr;
}

// Null when no page is current or the current page is of another kind, so every caller tests the
// result.
CTransferSubDlg* CDlgMAI_Transfer::GetTransferPage() const
{
    return dynamic_cast<CTransferSubDlg*>(GetCurrentPage());
}

CTransferHelper* CDlgMAI_Transfer::GetRecord(long nRow) const
{
    // The record still belongs to the table row; callers must not delete it or keep it beyond
    // ClearSessionTable.
    return static_cast<CTransferHelper*>(m_grid.GetRowData(nRow));
}

int CDlgMAI_Transfer::GetLastSessionNumber() const
{
    const long nRows = m_grid.GetNumberRows();
    const CTransferHelper* pLast = nRows > 0 ? GetRecord(nRows - 1) : nullptr;
    return pLast != nullptr ? pLast->m_nSessionNumber : 0;
}

// Without an open communication the command is dropped silently, so callers need no test of their
// own.
void CDlgMAI_Transfer::SendCommand(BOOL bWatchdog, int nCommand, BOOL bFlush, const BYTE* pPayload, int nLength)
{
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->SendCommand(bWatchdog, nCommand, bFlush, pPayload, nLength);
}

void CDlgMAI_Transfer::SetStatus(const CString& strText)
{
    // Member and control are set together because UpdateData(FALSE) writes m_strStatus back into
    // the control; a text set in the control alone would be lost at the next exchange.
    m_strStatus = strText;
    SetDlgItemText(IDC_MAI_TR_STATUS, m_strStatus);
}

// ---- Controls -------------------------------------------------------------

void CDlgMAI_Transfer::UpdateControls()
{
    // The table is attached in OnInitDialog; a call before that has nothing to work on.
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    for (const int nId : {IDC_MAI_TR_GRID, IDC_MAI_TR_SESSIONS_LABEL, IDC_MAI_TR_UPDATE, IDC_MAI_TR_DELETE_ALL})
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->ShowWindow(SW_SHOW);
    const BOOL bBusy = m_bListArriving || m_bRunning;
    for (const int nId : {IDC_MAI_TR_GRID, IDC_MAI_TR_UPDATE, IDC_MAI_TR_DELETE_ALL, IDC_MAI_TR_AUTODETECT})
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->EnableWindow(!bBusy);
    // m_selCount is a stored count, so it is refreshed before it is read below.
    m_grid.CountSelectedRows();
    const BOOL bSelected = !m_grid.IsDisabled() && m_grid.GetNumberRows() > 0 && m_grid.m_selCount > 0;
    // While a transfer runs the button stops it.
    if (CWnd* pStart = GetDlgItem(IDC_MAI_TR_START))
        pStart->EnableWindow(!m_bListArriving && (bSelected || m_bRunning));
    if (CWnd* pOpen = GetDlgItem(IDC_MAI_TR_OPEN))
        pOpen->EnableWindow(!m_bListArriving && !m_bRunning && !m_transferred.empty());
}

void CDlgMAI_Transfer::OnSeparateFilesClicked()
{
    UpdateData(TRUE);
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterBool(kSeparateFilesSetting, m_bSeparateFiles);
}

void CDlgMAI_Transfer::OnStartTransferClicked()
{
    // Only posts to the page; the actual start or stop happens when the page calls StartTransfer.
    if (CTransferSubDlg* pPage = GetTransferPage())
        pPage->PostMessage(WM_TRANSFER_START, 0, 0);
}

BOOL CDlgMAI_Transfer::PreTranslateMessage(MSG* pMsg)
{
    // Space starts or stops the transfer whichever control of the dialog has the focus. Returning
    // TRUE swallows the key, so a focused button or check box does not react to it as well.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE && (pMsg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), pMsg->hwnd))) {
        OnStartTransferClicked();
        return TRUE;
    }
    return CMorvexMultipageDlg::PreTranslateMessage(pMsg);
}

void CDlgMAI_Transfer::OnOpenFiles()
{
    EndDialog(IDOK);
}

// ---- The session list -------------------------------------------------------

void CDlgMAI_Transfer::OnTimer(UINT_PTR nIDEvent)
{
    // Each timer here is used as a one-shot. It is killed before the work because FinishTransfer
    // opens a modal dialog, whose message loop would otherwise deliver the same timer again.
    KillTimer(nIDEvent);
    if (nIDEvent == OpenTimer) {
        // The crank length a transfer without calibration groups falls back on.
        auto* pModelA = dynamic_cast<CCommunicationZentRova*>(GetCommunication());
        if (pModelA != nullptr && pModelA->m_bDeviceInfoReceived.load() == 0)
            pModelA->RequestDeviceInfo(0);
        OnUpdateSessions();
    } else if (nIDEvent == RequestTimer) {
        // The transfer may have been ended during the pause, in which case no request must go out.
        if (!m_bRunning || m_queue.empty())
            return;
        for (int i = 0; i < kKeepAliveCount; ++i)
            SendCommand(FALSE, kKeepAliveCommand, TRUE);
        // The payload is the row index, not the session number shown in the table. It fits the
        // byte because StartTransfer queues no row above MaxRequestableRow.
        const BYTE nRow = static_cast<BYTE>(m_queue.front());
        SendCommand(TRUE, kSessionCommand, TRUE, &nRow, 1);
    } else if (nIDEvent == SessionEndTimer) {
        if (!m_bRunning || m_queue.empty())
            return;
        // Taken before the erase, which changes the size. With rows 3 and 5 queued, the first pass
        // gives false, drops 3 and arms the request for 5; the second gives true, empties the
        // queue, lets TransferNextSession clear the display and then finishes.
        const bool bLast = m_queue.size() == 1;
        m_queue.erase(m_queue.begin());
        TransferNextSession();
        if (bLast)
            FinishTransfer(TRUE);
    } else {
        CMorvexMultipageDlg::OnTimer(nIDEvent);
    }
}

// Empties the table before asking, so entries of the new list are not appended to the old ones.
// The answers come back as packets through OnCommPacket.
void CDlgMAI_Transfer::OnUpdateSessions()
{
    ClearSessionTable();
    SendCommand(TRUE, kSessionListCommand, FALSE);
}

void CDlgMAI_Transfer::ClearSessionTable()
{
    CWaitCursor wait;
    // The records must go before RemoveAllRows, which takes away the only pointers to them. The
    // table stays disabled until AddSessionRow gets a first entry.
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
        delete GetRecord(nRow);
    m_grid.RemoveAllRows();
    m_grid.SetDisabled(TRUE);
}

void CDlgMAI_Transfer::ShowDeviceEmpty()
{
    m_grid.SetDisabled(TRUE);
    if (CWnd* pEmpty = GetDlgItem(IDC_MAI_TR_EMPTY)) {
        pEmpty->SetWindowText(GetResourceString(IDS_DEVICE_IS_EMPTY));
        pEmpty->ShowWindow(SW_SHOW);
    }
    UpdateControls();
}

// Appends one session and takes ownership of pRecord, which is later freed by ClearSessionTable or
// OnDestroy. A row is transferable only if it holds bytes and its memory mode is 3 to 5. For
// example, 4096 bytes in mode 2 show the "with" bitmap but are greyed, and 0 bytes in mode 4 show
// a sample rate and are greyed too.
void CDlgMAI_Transfer::AddSessionRow(CTransferHelper* pRecord)
{
    if (CWnd* pEmpty = GetDlgItem(IDC_MAI_TR_EMPTY))
        pEmpty->ShowWindow(SW_HIDE);
    m_grid.SetDisabled(FALSE);
    const long nRow = m_grid.AppendEmptyRow();
    CString strText;
    strText.Format("%d", pRecord->m_nSessionNumber);
    m_grid.QuickSetText(0, nRow, strText);
    if (g_pMPA_SubDevicesSet != nullptr)
        m_grid.QuickSetText(1, nRow, g_pMPA_SubDevicesSet->GetSubDeviceNameById(pRecord->m_nSubdeviceId));
    m_grid.QuickSetText(2, nRow, pRecord->m_strDate);
    m_grid.QuickSetText(3, nRow, pRecord->m_strStart);
    m_grid.QuickSetText(4, nRow, pRecord->m_strEnd);
    m_grid.QuickSetText(5, nRow, pRecord->m_strLength);
    strText.Format("%d", pRecord->m_nByteLength);
    m_grid.QuickSetText(6, nRow, strText);
    const BOOL bData = pRecord->m_nByteLength != 0;
    m_grid.QuickSetBitmap(8, nRow, bData ? &m_rowWith : &m_rowWithout);
    UINT nState = bData ? RowTransferable : RowGreyed;
    if (pRecord->m_nMemoryMode >= 3 && pRecord->m_nMemoryMode <= 5) {
        strText.Format("%d samp/sec", pRecord->m_nSampleRate);
        m_grid.QuickSetText(7, nRow, strText);
    } else {
        nState = RowGreyed;
    }
    m_grid.SetRowState(nRow, nState, TRUE);
    m_grid.SetRowData(nRow, pRecord);
    m_grid.RedrawRow(nRow);
    // Transferable sessions start out selected, so by default a transfer takes them all. The
    // selection precedes UpdateControls, which counts it.
    if (nState == RowTransferable)
        m_grid.SelectWholeRow(nRow);
    UpdateControls();
}

void CDlgMAI_Transfer::PostSessionEntry(const CommPacketSlot* pSlot)
{
    if (CTransferSubDlg* pPage = GetTransferPage())
        pPage->PostMessage(WM_TRANSFER_SESSION_ENTRY, reinterpret_cast<WPARAM>(pSlot), 0);
}

// Notes that a list entry came and starts the watch thread if none runs. The thread clears the
// flag, waits one period and ends if the flag is still clear. With entries at 0 and 300 ms, the
// check at 1000 ms finds the flag set and clears it, and the check at 2000 ms finds it clear and
// reports the list complete.
void CDlgMAI_Transfer::ArmSessionListWatch()
{
    std::unique_lock lock(m_watchMutex);
    m_bEntrySinceCheck = TRUE;
    m_bListArriving = TRUE;
    // A running watch needs no more than the flag set above.
    if (m_bWatchRunning)
        return;
    // An earlier watch has left its loop but was not joined yet. Assigning a new thread to a
    // joinable std::thread would end the program, so it is joined first.
    if (m_watch.joinable()) {
        lock.unlock();
        m_watch.join();
        lock.lock();
    }
    // A manual-reset event: once set it stays set, so a wait that begins after the stop request
    // returns at once too. For the same reason it has to be reset before a new watch starts.
    if (m_hWatchStop == nullptr)
        m_hWatchStop = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ::ResetEvent(m_hWatchStop);
    m_bWatchRunning = TRUE;
    m_bWatchStop = FALSE;
    // The number travels with the completion message, so OnListComplete can tell a message of this
    // watch from one left in the queue by an earlier watch.
    const std::uint32_t nGeneration = ++m_nWatchGeneration;
    const HWND hWnd = GetSafeHwnd();
    const HANDLE hStop = m_hWatchStop;
    // The period on the message clock, which tests step.
    m_watch = std::thread([this, hWnd, hStop, nGeneration] {
        std::unique_lock watchLock(m_watchMutex);
        for (;;) {
            if (!m_bEntrySinceCheck || m_bWatchStop)
                break;
            m_bEntrySinceCheck = FALSE;
            // The mutex is released during the wait; otherwise the dialog's thread would block for
            // a whole period on the next entry.
            watchLock.unlock();
            user::WaitOnMessageClock(hStop, WatchPeriod);
            watchLock.lock();
        }
        // Cleared while the lock is still held, so an entry arriving now either is seen by this
        // loop or starts a new watch; none falls in between.
        m_bWatchRunning = FALSE;
        const BOOL bStopped = m_bWatchStop;
        watchLock.unlock();
        // A watch that was told to stop reports nothing, as its window may be about to go. The
        // message is posted and not sent, so the thread does not wait for the dialog, which may
        // itself be waiting in join.
        if (!bStopped)
            ::PostMessage(hWnd, WM_TRANSFER_LIST_COMPLETE, nGeneration, 0);
    });
}

LRESULT CDlgMAI_Transfer::OnListComplete(WPARAM wParam, LPARAM)
{
    {
        std::lock_guard lock(m_watchMutex);
        // A newer watch runs: the list goes on arriving.
        if (static_cast<std::uint32_t>(wParam) != m_nWatchGeneration || m_bWatchRunning)
            return 0;
    }
    // The thread has already left its loop, so this join is short. Controls are touched only here,
    // on the dialog's thread.
    if (m_watch.joinable())
        m_watch.join();
    m_bListArriving = FALSE;
    UpdateControls();
    return 0;
}

// May be called repeatedly, as OnDestroy and the destructor both do: the second call finds no
// joinable thread. The lock is given up before the join, because the watch takes it again after
// its wait and the two would otherwise block each other.
void CDlgMAI_Transfer::StopSessionListWatch()
{
    {
        std::lock_guard lock(m_watchMutex);
        m_bWatchStop = TRUE;
    }
    if (m_hWatchStop != nullptr)
        ::SetEvent(m_hWatchStop);
    if (m_watch.joinable())
        m_watch.join();
}

void CDlgMAI_Transfer::OnDeleteAllSessions()
{
    // The table is cleared only after the user agrees, and without waiting for the device's answer
    // to the delete command.
    if (AskQuestionById(IDS_ASK_DELETE_ALL_SESSIONS, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    ClearSessionTable();
    SendCommand(FALSE, kDeleteAllCommand, FALSE);
    UpdateControls();
}

// ---- The transfer -----------------------------------------------------------

BOOL CDlgMAI_Transfer::ValidateSelection()
{
    if (m_grid.GetNumberRows() == 0)
        return TRUE;
    int nSubDevice = -1;
    BOOL bGreyed = FALSE;
    CTransferSubDlg* pPage = GetTransferPage();
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        CTransferHelper* pRecord = GetRecord(nRow);
        if (!m_grid.IsSelected(0, nRow) || pRecord == nullptr)
            continue;
        if (nSubDevice != -1 && pRecord->m_nSubdeviceId != nSubDevice) {
            ShowInfoMessageById(IDS_NOT_SAME_DEVICE, this, FALSE);
            return FALSE;
        }
        nSubDevice = pRecord->m_nSubdeviceId;
        if (pPage == nullptr || !pPage->CanTransferSession(*pRecord))
            return FALSE;
        bGreyed = bGreyed || m_grid.GetRowState(nRow) == RowGreyed;
    }
    if (bGreyed)
        ShowInfoMessageById(IDS_NO_BIOMECHANICAL_DATA, this, FALSE);
    return TRUE;
}

// Starts a transfer, or asks the device to stop the running one. Stopping only sends the command:
// m_bRunning and the queue stay as they are until the transfer is ended through FinishTransfer or
// the dialog is cancelled.
void CDlgMAI_Transfer::StartTransfer()
{
    if (m_bRunning) {
        SendCommand(TRUE, kStopCommand, FALSE);
        return;
    }
    if (!ValidateSelection())
        return;
    m_queue.clear();
    BOOL bBeyond = FALSE;
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        const CTransferHelper* pRecord = GetRecord(nRow);
        if (!m_grid.IsSelected(0, nRow) || m_grid.GetRowState(nRow) != RowTransferable || pRecord == nullptr ||
            pRecord->m_nByteLength <= 0)
            continue;
        // The request carries the row in seven bits.
        if (nRow > MaxRequestableRow) {
            bBeyond = TRUE;
            continue;
        }
        m_queue.push_back(static_cast<int>(nRow));
    }
    if (bBeyond)
        ShowInfoMessageById(IDS_TRANSFER_BEYOND_ROWS, this, FALSE);
    if (m_queue.empty())
        return;
    CMorvexCommunication* pCommunication = GetCommunication();
    const CTransferHelper* pFirst = GetRecord(m_queue.front());
    if (pCommunication == nullptr || pFirst == nullptr)
        return;
    SetCurrentSubdevice(pFirst->m_nSubdeviceId, FALSE);
    // If no file can be created, m_bRunning is still FALSE and no timer is armed, so the dialog
    // stays ready for another try.
    if (!pCommunication->CreateTransferFile(*pFirst))
        return;
    // Set before TransferNextSession, because the timer handler ignores requests while no transfer
    // runs.
    m_bRunning = TRUE;
    SetDlgItemText(IDC_MAI_TR_START, GetResourceString(IDS_STOP_TRANSFER));
    UpdateControls();
    TransferNextSession();
}

void CDlgMAI_Transfer::TransferNextSession()
{
    // Reached after the last session: only the display is reset, and OnTimer calls FinishTransfer
    // afterwards.
    if (m_queue.empty()) {
        m_progress.SetPos(0);
        SetStatus(CString());
        UpdateData(FALSE);
        return;
    }
    const int nRow = m_queue.front();
    CString strStatus;
    // Rows count from 0 but the user sees them from 1, so row 0 is shown as session 1.
    strStatus.Format(GetResourceString(IDS_TRANSFER_OF_SESSION), nRow + 1);
    SetStatus(strStatus);
    UpdateData(FALSE);
    if (CMorvexCommunication* pCommunication = GetCommunication())
        if (const CTransferHelper* pRecord = GetRecord(nRow))
            pCommunication->AddTransferSession(*pRecord);
    m_progress.SetRange32(0, kProgressSteps);
    m_progress.SetPos(0);
    m_progress.SetStep(1);
    // The request itself is sent from OnTimer after a 200 ms pause.
    SetTimer(RequestTimer, SessionPause, nullptr);
}

// Closes the session at the front of the queue. The row stays queued until SessionEndTimer fires,
// because its record is still needed here for storing.
void CDlgMAI_Transfer::OnSessionEnded(BOOL bStore)
{
    if (!m_bRunning || m_queue.empty())
        return;
    if (bStore) {
        CMorvexCommunication* pCommunication = GetCommunication();
        const CTransferHelper* pRecord = GetRecord(m_queue.front());
        if (pCommunication != nullptr && pRecord != nullptr) {
            // The calibration has to be in place before StoreTransferSignals, which decodes the
            // session with it.
            TakeTransferCalibration();
            pCommunication->StoreTransferSignals(*pRecord);
        }
    }
    SetTimer(SessionEndTimer, SessionPause, nullptr);
}

// Supplies fallback calibration, and only when a model-A page has no device data; in other cases
// the values in the communication object are left alone.
void CDlgMAI_Transfer::TakeTransferCalibration()
{
    auto* pModelA = dynamic_cast<CCommunicationZentRova*>(GetCommunication());
    const auto* pPage = dynamic_cast<const CDlgMAI_TransferZentRova*>(GetTransferPage());
    if (pModelA == nullptr || pPage == nullptr || pPage->HasDeviceData())
        return;
    // Zero coefficients would turn every force into 0: without the bike's
    // calibration the forces stay raw.
    pModelA->m_nTransferCrankLength = static_cast<int>(pModelA->GetCrankLength() + 0.5);
    pModelA->m_dForceCoef0 = 0.0;
    pModelA->m_dForceCoef1 = 1.0;
    pModelA->m_dForceCoef2 = 0.0;
    // One message per dialog object is enough, as this runs again for every stored session.
    if (!m_bRawForceReported) {
        m_bRawForceReported = TRUE;
        ShowInfoMessageById(IDS_TRANSFER_RAW_FORCE, this, FALSE);
    }
}

// Common end of a transfer. Timers and m_bRunning are cleared first, so no further session is
// requested while the files are released or the finished dialog is open. With bShowFinished FALSE
// no paths are collected, m_transferred stays empty and the open button is therefore disabled.
void CDlgMAI_Transfer::FinishTransfer(BOOL bShowFinished)
{
    KillTimer(RequestTimer);
    KillTimer(SessionEndTimer);
    m_bRunning = FALSE;
    m_progress.SetPos(0);
    SetStatus(CString());
    UpdateData(FALSE);
    SetDlgItemText(IDC_MAI_TR_START, GetResourceString(IDS_START_TRANSFER));

    m_transferred.clear();
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->ReleaseTransferFiles(bShowFinished ? &m_transferred : nullptr);
    // The splitter gets m_finished as a separate list, so m_transferred keeps the files as they
    // were released.
    m_finished = m_transferred;
    if (bShowFinished && m_bSeparateFiles)
        SplitSessionsIntoFiles();

    if (bShowFinished) {
        CDlgMAI_TransferZentrova_Finished finished(&m_finished, this);
        if (finished.DoModal() == IDOK) {
            switch (finished.GetChoice()) {
            case CDlgMAI_TransferZentrovaB_Finished::ChoiceOpen:
                EndDialog(IDOK);
                return;
            case CDlgMAI_TransferZentrovaB_Finished::ChoiceSend:
                SendFilesToTrainingPeaks();
                // Closes through the base class, so this class's OnCancel with its check for
                // broken files is not run. The returns also skip UpdateControls, as the dialog is
                // ending.
                CMorvexMultipageDlg::OnCancel();
                return;
            case CDlgMAI_TransferZentrovaB_Finished::ChoiceClose:
                CMorvexMultipageDlg::OnCancel();
                return;
            default:
                break;
            }
        }
    }
    UpdateControls();
}

void CDlgMAI_Transfer::SplitSessionsIntoFiles()
{
    CWaitCursor wait;
    CTransferFileSplitter splitter;
    splitter.Split(m_transferred, m_finished);
}

void CDlgMAI_Transfer::SendFilesToTrainingPeaks()
{
    if (CTrainingPeaksRunner* pRunner = CTrainingPeaksRunner::Get())
        pRunner->Run(1, m_transferred, this);
}

void CDlgMAI_Transfer::OnTransferAborted()
{
    CMorvexCommunication* pCommunication = GetCommunication();
    if (pCommunication == nullptr || !pCommunication->HasTransferFile())
        return;
    // The paths are copied first because FinishTransfer releases the transfer files; they are
    // deleted only after that release.
    const std::vector<CString> files = pCommunication->GetTransferFilePaths();
    FinishTransfer(FALSE);
    for (const CString& strFile : files)
        DeleteTemporaryFile(strFile, 1);
    ShowInfoMessageById(IDS_TRANSFER_CANCELED, AfxGetMainWnd(), FALSE);
}

// ---- Device messages --------------------------------------------------------

LRESULT CDlgMAI_Transfer::OnCommPacket(WPARAM wParam, LPARAM lParam)
{
    if (GetCommunication() == nullptr)
        return 0;
    if (CTransferSubDlg* pPage = GetTransferPage())
        pPage->PostMessage(WM_COMM_PACKET, wParam, lParam);
    return 0;
}

LRESULT CDlgMAI_Transfer::OnProgressRange(WPARAM wParam, LPARAM lParam)
{
    m_progress.SetRange32(0, static_cast<int>(wParam));
    // Only the low 16 bits of lParam count, read as a signed number: 0x00010005 gives position 5.
    m_progress.SetPos(static_cast<short>(lParam & 0xFFFF));
    m_progress.SetStep(1);
    return 0;
}

LRESULT CDlgMAI_Transfer::OnProgressStep(WPARAM, LPARAM)
{
    int nLower = 0, nUpper = 0;
    m_progress.GetRange(nLower, nUpper);
    // A progress bar stepped beyond its upper limit starts again from the lower one; the test
    // keeps a full bar full when more steps arrive than were announced.
    if (m_progress.GetPos() < nUpper)
        m_progress.StepIt();
    return 0;
}

LRESULT CDlgMAI_Transfer::OnNoAnswer(WPARAM, LPARAM)
{
    // Read before FinishTransfer clears it. Silence outside a transfer, for example while the list
    // is requested, brings no message.
    const BOOL bWasRunning = m_bRunning;
    FinishTransfer(FALSE);
    // The sessions stored so far stay; the user learns why it stopped.
    if (bWasRunning)
        ShowInfoMessageById(IDS_TRANSFER_NO_ANSWER, this, FALSE);
    return 0;
}

// ---- Device, cancel ---------------------------------------------------------

void CDlgMAI_Transfer::OnAutodetectDevice()
{
    CWaitCursor wait;
    // The connection is closed before the autodetection works with the same helper. OpenDevice
    // below opens it again whether or not a device was found, which also fetches the session list
    // anew.
    if (m_pHelper != nullptr)
        m_pHelper->Close();
    CDlgMAI_DeviceAutodetect detect(m_pHelper, 1, 0, this);
    detect.DoModal();
    if (detect.stored && g_pMPA_SubDevicesSet != nullptr) {
        m_nDeviceId = g_pMPA_SubDevicesSet->GetDeviceIdOfSubDeviceId(CurrentSubdeviceId);
        // The newly stored device becomes the one to return to; otherwise the destructor would
        // switch back to the former subdevice.
        m_nSavedSubDevice = CurrentSubdeviceId;
    }
    ShowDeviceCaption(m_nDeviceId);
    ShowPage(m_nDeviceId);
    OpenDevice();
    UpdateControls();
}

// Checks the files of an unfinished transfer and deletes those that fail. The paths are gathered
// first and deleted only after ReleaseTransferFiles, when neither the check nor the communication
// object has them open; files that pass are kept.
void CDlgMAI_Transfer::DiscardBrokenFiles()
{
    CMorvexCommunication* pCommunication = GetCommunication();
    if (pCommunication == nullptr || !pCommunication->HasTransferFile())
        return;
    std::vector<CString> broken;
    for (const CString& strFile : pCommunication->GetTransferFilePaths()) {
        CDB_PFL file(strFile, FALSE);
        if (!file.CheckFile(TRUE, TRUE))
            broken.push_back(strFile);
    }
    pCommunication->ReleaseTransferFiles();
    for (const CString& strFile : broken)
        DeleteTemporaryFile(strFile, 1);
}

void CDlgMAI_Transfer::OnCancel()
{
    // Requests are stopped before the files are checked, so no further session is started for a
    // file that is about to be released.
    KillTimer(RequestTimer);
    KillTimer(SessionEndTimer);
    m_bRunning = FALSE;
    DiscardBrokenFiles();
    CMorvexMultipageDlg::OnCancel();
}
