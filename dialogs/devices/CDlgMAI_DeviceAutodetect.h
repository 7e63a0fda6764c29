#pragma once
// Finds out which bike is connected: lists the device objects the
// transport knows, opens one (by itself when it is the only one, else the
// row the user picks), sends it the identify command and reads the
// [DEVICES] id it answers with. With the store flag the identified
// device's sub-device becomes the program's current one and the dialog
// ends with OK; without it the dialog stays open on the detected name.
// The device object it opened stays marked selected for the caller.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/mai/CGrid_MAI_DeviceLists.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

class CComHelper;
class CMOMVX_Device;

class CDlgMAI_DeviceAutodetect : public CMorvexDialog, public CDlgMAI_DeviceAutodetectGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_DEVICE_AUTODETECT };
    static constexpr UINT_PTR ConnectTimer = 22;
    static constexpr UINT ConnectDelay = 500;
    static constexpr int IdentifyCommand = 33;
    static constexpr int PictureCount = 30;

    // A null helper makes the dialog create and own one; a given helper is
    // left open to its owner (the dialog closes its communication only).
    CDlgMAI_DeviceAutodetect(CComHelper* pHelper, int nStoreFlag, int nIgnored = 0, CWnd* pParent = nullptr);
    ~CDlgMAI_DeviceAutodetect() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    // The grid's current row changed.
    void StartConnecting() override { StartConnect(); }

    // Closes the communication, forgets the selection, rescans and lists.
    void Refresh();
    void FillDeviceGrid();
    // "Connecting to device..." and the connection 500 ms later.
    void StartConnect();
    void IdentifyDevice(int nReportedId);
    void StoreDetectedDevice();

    // The device object of the grid's current row, while it is still listed.
    CMOMVX_Device* GetCurrentRowDevice() const;
    CString GetStatusText() const;

    CComHelper* helper = nullptr;
    BOOL helperGiven = FALSE;
    int storeFlag = 0;
    BOOL stored = FALSE;
    int triedDeviceId = -1;
    int subDeviceId = -1;
    CString port;
    // By device-type number; the models' entries 6 and 20 are loaded.
    CBitmap pictures[PictureCount];
    CGrid_MAI_DeviceAutodetect grid;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNoAnswer(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRefresh();
    afx_msg void OnDestroy();

private:
    void Connect();
    void CloseCommunication();
    void ClearGridSelection();
    void SetStatus(const CString& strText);
    void LoadPictures();
};
