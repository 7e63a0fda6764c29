#pragma once
// Reads and sets the clock of the connected bike, reads its firmware
// version and, for model B, copies its display. One page per bike model
// reads the answers; the dialog owns the date, time and version fields.
// A given helper (the live page's) is used as it is and left open.
// Clock bytes stay below 0x80: only a real date of the years 2000 to 2127
// and a time of 00:00:00 to 23:59:59 are sent.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "dialogs/remote/CRemoteSubDlg.h"
#include "platform/base/CString.h"
#include "res/resource.h"

#include <functional>
#include <memory>

class CComHelper;
class CMorvexCommunication;

class CDlgMAI_Remote : public CMorvexMultipageDlg {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_REMOTE };
    static constexpr UINT_PTR StartTimer = 10;
    static constexpr UINT StartDelay = 100;

    explicit CDlgMAI_Remote(CComHelper* pHelper, CWnd* pParent = nullptr);
    ~CDlgMAI_Remote() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void UpdateControls() override;

    BOOL SendCommand(BOOL bWatchdog, int nCommand, BOOL bFlush, const BYTE* pPayload = nullptr, int nLength = 0);
    BOOL SendOrQueueCommand(BOOL bWatchdog, int nCommand, const BYTE* pPayload = nullptr, int nLength = 0);
    CMorvexCommunication* GetCommunication() const;

    // Shows the texts in their fields, then updates the controls.
    void ShowTexts();

    CComHelper* helper = nullptr;
    BOOL helperGiven = FALSE;
    CString dateText;
    CString timeText;
    CString versionText;
    int deviceId = -1;
    // The computer's clock for "Set PC date && time"; the local time unless set.
    std::function<SYSTEMTIME()> localTime;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRefresh();
    afx_msg void OnGetDisplay();
    afx_msg void OnGetClock();
    afx_msg void OnGetVersion();
    afx_msg void OnSetClock();
    afx_msg void OnSetPcClock();
    afx_msg void OnPickDate();
    afx_msg void OnAutodetect();
    afx_msg void OnClockTextChanged();

private:
    BOOL SelectRemoteDevice();
    BOOL Connect();
    // The page that shows; null without one.
    CRemoteSubDlg* GetRemotePage() const;
    void SendClock(const BYTE payload[6]);

    std::unique_ptr<CDlgMAI_RemoteZentRova> m_pModelAPage;
    std::unique_ptr<CDlgMAI_RemoteZentRovaB> m_pModelBPage;
    // Set while the dialog writes its own fields, whose changes it then
    // does not check.
    BOOL m_bShowing = FALSE;
};
