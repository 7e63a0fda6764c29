#pragma once
// Copies the sessions the logger of a model-A bike recorded into personal
// files: asks the bike for its session list, shows it, requests the chosen
// sessions one by one (the communication object writes them into a new
// personal file of the rider chosen in the basic-data dialog) and offers
// the finished dialog.
// The session list counts as complete when no entry came for a second (on
// the message clock); a watch thread tells the dialog, which updates its
// controls itself.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "controls/grid/tables/mai/CGrid_MAI_Transfer.h"
#include "model/CTransferHelper.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CComHelper;
class CMorvexCommunication;
class CTransferSubDlg;
struct CommPacketSlot;

class CDlgMAI_Transfer : public CMorvexMultipageDlg, public CDlgMAI_TransferGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_TRANSFER };
    static constexpr UINT_PTR OpenTimer = 10;
    static constexpr UINT_PTR RequestTimer = 11;
    static constexpr UINT_PTR SessionEndTimer = 12;
    static constexpr UINT OpenDelay = 100;
    static constexpr UINT SessionPause = 200;
    static constexpr DWORD WatchPeriod = 1000;
    // Posted by the session-list watch: wParam its generation.
    static constexpr UINT WM_TRANSFER_LIST_COMPLETE = WM_APP + 0x0E41;
    std::uint32_t GetWatchGeneration() const { return m_nWatchGeneration; }
    static constexpr int RowTransferable = 1;
    static constexpr int RowGreyed = 11;
    // Row indexes travel as one byte of seven bits.
    static constexpr int MaxRequestableRow = 127;

    CDlgMAI_Transfer(CComHelper* pHelper, int nDeviceId, CWnd* pParent = nullptr);
    ~CDlgMAI_Transfer() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void UpdateControls() override;

    // ---- What the pages call ----
    void StartTransfer();
    void TransferNextSession();
    void FinishTransfer(BOOL bShowFinished);
    // With "TransferToSeparateFiles": a personal file for every session
    // after the first, listed after the first file.
    void SplitSessionsIntoFiles();
    void OnTransferAborted();
    void OnUpdateSessions();
    void PostSessionEntry(const CommPacketSlot* pSlot);
    void ArmSessionListWatch();
    // The table's rows and their records.
    void ClearSessionTable();
    void AddSessionRow(CTransferHelper* pRecord);
    void ShowDeviceEmpty();
    // A session arrived (52, bStore) or ended without data (56).
    void OnSessionEnded(BOOL bStore);

    CMorvexCommunication* GetCommunication() const;
    CTransferSubDlg* GetTransferPage() const;
    const std::vector<int>& GetQueue() const { return m_queue; }
    BOOL IsRunning() const { return m_bRunning; }
    void SetRunning(BOOL bRunning) { m_bRunning = bRunning; }
    BOOL IsListArriving() const { return m_bListArriving; }
    int GetDeviceId() const { return m_nDeviceId; }
    const std::vector<CString>& GetTransferredFiles() const { return m_transferred; }
    const std::vector<CString>& GetFinishedFiles() const { return m_finished; }
    CTransferHelper* GetRecord(long nRow) const;
    // The session number of the table's last row; 0 for an empty table.
    int GetLastSessionNumber() const;

    CGrid_MAI_Transfer m_grid;
    CProgressCtrl m_progress;
    CComHelper* m_pHelper = nullptr;
    BOOL m_bOwnHelper = FALSE;
    BOOL m_bSeparateFiles = FALSE;
    CBitmap m_legendWith;
    CBitmap m_legendWithout;
    CBitmap m_rowWith;
    CBitmap m_rowWithout;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSeparateFilesClicked();
    afx_msg void OnUpdateSessionsClicked() { OnUpdateSessions(); }
    afx_msg void OnDeleteAllSessions();
    afx_msg void OnStartTransferClicked();
    afx_msg void OnAutodetectDevice();
    afx_msg void OnOpenFiles();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressRange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressStep(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNoAnswer(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListComplete(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();

private:
    BOOL OpenDevice();
    void ShowDeviceCaption(int nDeviceId);
    BOOL ValidateSelection();
    void DiscardBrokenFiles();
    void SendFilesToTrainingPeaks();
    void SetStatus(const CString& strText);
    void StopSessionListWatch();
    void SendCommand(BOOL bWatchdog, int nCommand, BOOL bFlush, const BYTE* pPayload = nullptr, int nLength = 0);
    // The calibration the communication object decodes the session with.
    void TakeTransferCalibration();

    std::unique_ptr<CTransferSubDlg> m_pModelAPage;
    std::unique_ptr<CTransferSubDlg> m_pModelBPage;
    int m_nDeviceId = -1;
    int m_nSavedSubDevice = -1;
    BOOL m_bRunning = FALSE;
    BOOL m_bListArriving = FALSE;
    BOOL m_bRawForceReported = FALSE;
    std::vector<int> m_queue;
    std::vector<CString> m_transferred;
    std::vector<CString> m_finished;
    CString m_strStatus;
    BOOL m_bSessionEndStore = FALSE;

    // The session-list watch: the thread looks once a period whether an
    // entry came; it ends on a quiet period or when asked to stop.
    std::mutex m_watchMutex;
    HANDLE m_hWatchStop = nullptr;   // set to end the watch early
    std::thread m_watch;
    BOOL m_bEntrySinceCheck = FALSE;
    BOOL m_bWatchRunning = FALSE;
    BOOL m_bWatchStop = FALSE;
    std::uint32_t m_nWatchGeneration = 0;
};
