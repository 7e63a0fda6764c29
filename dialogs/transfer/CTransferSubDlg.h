#pragma once
// The logger transfer's invisible pages, one per bike model: the places
// where the device traffic the dialog forwards is read. Model A's page
// keeps the device data, turns session-list entries into table rows and
// drives the dialog when a session has arrived; model B's page is inert
// (its sessions come through the model-B import).

#include "controls/dialogbase/CSubDlg.h"
#include "device/CMorvexCommunication.h"
#include "model/CTransferHelper.h"
#include "res/resource.h"

#include <deque>

class CDlgMAI_Transfer;

enum : UINT {
    WM_TRANSFER_START = 0x83EB,
    // A session-list entry the page keeps is due.
    WM_TRANSFER_SESSION_ENTRY = 0x8404,
};

class CTransferSubDlg : public CSubDlg {
    DECLARE_DYNAMIC(CTransferSubDlg)
    DECLARE_MESSAGE_MAP()

public:
    CTransferSubDlg() : CSubDlg(IDD_MAI_TRANSFER_PAGE) {}

    void SetOwner(CDlgMAI_Transfer* pOwner) { m_pOwner = pOwner; }
    CDlgMAI_Transfer* GetOwner() const { return m_pOwner; }

    virtual BOOL CanTransferSession(const CTransferHelper&) { return FALSE; }
    virtual void StartTransfer() {}
    virtual BOOL OnDevicePacket(const CommPacketSlot*, int) { return FALSE; }
    virtual BOOL OnSessionEntry(const CommPacketSlot*) { return FALSE; }

    // The owner cancels when the bike it talks to was removed.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // Fills a record from a session-list entry (message 24); FALSE for the
    // empty device's entry (session number 0). The number travels in seven
    // bits: nExpected, the number the arriving list counts to next (0 when
    // none arrives), reads an entry past 127 whose low bits match it as
    // that session rather than as an empty device or a new list.
    static BOOL DecodeSessionEntry(const CommPacketSlot& slot, CTransferHelper& record, int nExpected = 0);

protected:
    afx_msg LRESULT OnStartMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnPacketMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEntryMessage(WPARAM wParam, LPARAM);

    CDlgMAI_Transfer* m_pOwner = nullptr;
};

class CDlgMAI_TransferZentRova : public CTransferSubDlg {
    DECLARE_DYNCREATE(CDlgMAI_TransferZentRova)
public:
    BOOL CanTransferSession(const CTransferHelper&) override { return TRUE; }
    void StartTransfer() override;
    BOOL OnDevicePacket(const CommPacketSlot* pSlot, int nBytes) override;
    BOOL OnSessionEntry(const CommPacketSlot* pSlot) override;

    // Whether a device-data message with the calibration groups came.
    BOOL HasDeviceData() const { return m_bDeviceData; }
    // An entry read off the ring, handled when its posted message comes (a
    // ring slot is read once).
    void QueueSessionEntry(const CommPacketSlot& slot) { m_entries.push_back(slot); }

private:
    void StoreDeviceData(const CommPacketSlot& slot);

    std::deque<CommPacketSlot> m_entries;
    BOOL m_bDeviceData = FALSE;
};

class CDlgMAI_TransferZentRovaB : public CTransferSubDlg {
    DECLARE_DYNCREATE(CDlgMAI_TransferZentRovaB)
public:
    BOOL CanTransferSession(const CTransferHelper&) override { return TRUE; }
    void StartTransfer() override;
    BOOL OnDevicePacket(const CommPacketSlot*, int) override { return TRUE; }
};
