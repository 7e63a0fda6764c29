#pragma once
// What the sensor calibration and the company calibration share: the
// calibratable components of the chosen device in a grid, the live raw
// value of the selected one averaged and converted by its page, the zero
// handling, the keep-alive, saving into [COMPONENTSTODEVICE] on OK, the
// calibration files and sending the coefficients to the device.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "controls/digistatic/CDigiStatic.h"
#include "controls/progress/CTextProgressCtrl.h"
#include "db/CCalibrationCoefs.h"
#include "dialogs/calibration/CCalibSubDlg.h"
#include "platform/afx/CComboBox.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

// Posted to itself by the keep-alive timer.
inline constexpr UINT WM_CALIB_KEEPALIVE = 0x8407;

class CComHelper;
class CMorvexCommunication;
class CMorvexUCGrid;
struct CommPacketSlot;

class CDlgMAI_CalibBase : public CMorvexMultipageDlg, public CCalibPageOwner {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT_PTR KeepAliveTimer = 7;
    static constexpr UINT KeepAlivePeriod = 15000;
    static constexpr int KeepAliveCommand = 28;
    static constexpr int SensorCommand = 34;
    static constexpr int CoefficientCommand = 29;
    // The coefficients follow the sensor ids after this pause.
    static constexpr UINT_PTR ExportTimer = 9;
    static constexpr UINT ExportPause = 500;
    // The raw value that stands for none.
    static constexpr int NoRawValue = 0x7FFF;

    // A null helper makes the dialog open and close one of its own; a
    // given one stays open for its owner, which takes its packets back.
    CDlgMAI_CalibBase(UINT nIDTemplate, CComHelper* pHelper, int nMode, CMOPFL* pFile, CMOPFL_Interval* pInterval,
                      CWnd* pParent);
    ~CDlgMAI_CalibBase() override;

    // --- CCalibPageOwner -------------------------------------------------
    int GetCalibMode() const override { return m_nMode; }
    BOOL IsPostProcessing() const override { return m_bPostProcessing; }
    CMOPFL* GetCalibFile() const override { return m_pFile; }
    CMOPFL_Interval* GetCalibInterval() const override { return m_pInterval; }
    CString CurrentComponentType() const override;
    CString GetSampleText() const override { return m_strSample; }
    void SetCalibModified() override { m_bCalibModified = TRUE; }
    void RunSetZero() override;
    void RunExportToDevice() override { ExportToDevice(); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls() override;

    // --- The device's components -------------------------------------------
    // The calibration of every component type of a device, in the order of
    // its [COMPONENTSTODEVICE] rows (the first row of each type).
    struct DeviceCalibration {
        std::vector<std::unique_ptr<CCalibrationCoefs>> coefs;
        std::vector<std::unique_ptr<CCalibrationDefs>> defs;
        std::vector<CString> types;
        std::vector<CString> sensors;
    };
    void LoadDeviceCalibrations();
    void SelectDevice(int nDeviceId);
    void FillComponentGrid(int nDeviceId);
    // The state of a [COMPONENTSTODEVICE] row as the grid shows it: 0 done,
    // 1 needed, 2 no need, 3 only in post-processing.
    int CalibrationStateOf(BOOL bNeedCalibration, BOOL bPostProcessing, const CByteArray& coefficients) const;
    // The grid's selected row became current.
    void ChangeComponentRow();
    // Hides the current page (after it stored its values) and shows the
    // page of the id with the current row's objects; FALSE for no page.
    BOOL SelectCalibPage(int nPageId);
    CCalibSubDlg* CurrentCalibPage() const;

    // --- Live values --------------------------------------------------------
    void ComputeAveragingCount();
    // One packet of the device.
    void TakePacket(const CommPacketSlot& slot);
    void ShowValue(int nRaw, int nOffset);
    void ClearValueDisplays();

    // --- Saving and the device ------------------------------------------------
    // Every device's calibrations into [COMPONENTSTODEVICE], in one
    // transaction; FALSE, with a message and nothing written, on failure.
    BOOL SaveCalibrations();
    // Asks 10114, saves, and sends the sensor ids (34) and, after a pause,
    // the coefficients (29). A calibration the device cannot take is
    // refused with a message and nothing is sent.
    BOOL ExportToDevice();
    void ResetZero();
    void ShowZeroState(BOOL bSet);

    CMorvexCommunication* GetCommunication() const;

    CComHelper* m_pHelper = nullptr;
    BOOL m_bOwnHelper = FALSE;
    int m_nMode = 0;
    CMOPFL* m_pFile = nullptr;
    CMOPFL_Interval* m_pInterval = nullptr;
    BOOL m_bPostProcessing = FALSE;
    int m_nDeviceId = -1;
    long m_nCurrentRow = -1;
    int m_nChannel = -1;
    int m_nAveraging = 50;
    int m_nSampleSum = 0;
    int m_nSampleCount = 0;
    int m_nZeroState = -1;
    BOOL m_bCalibModified = FALSE;
    COLORREF m_crDisplayBack = RGB(0, 0, 0);
    COLORREF m_crDisplay = RGB(0, 255, 0);
    CString m_strTitle;
    CString m_strSample;
    CString m_strOffset;
    CString m_strSensor;
    std::vector<DeviceCalibration> m_tables;
    // The state of each grid row.
    std::vector<int> m_rowStates;

    CComboBox m_deviceCombo;
    CDigiStatic m_value;
    CDigiStatic m_sample;
    CDigiStatic m_offset;
    CTextProgressCtrl m_progress;
    std::vector<std::unique_ptr<CCalibSubDlg>> m_ownedPages;

protected:
    virtual CMorvexUCGrid& ComponentGrid() = 0;
    // Adds the dialog's pages (AddCalibPage) before the window exists.
    virtual void AddCalibPages() = 0;
    // The device, signal and calibration texts 8064 to 8066 are there.
    virtual BOOL HasComponentTexts() const = 0;
    void AddCalibPage(std::unique_ptr<CCalibSubDlg> pPage, LPCTSTR lpszKind, UINT nCaptionId);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL ConfirmDevice();
    void StoreSensorText();
    DeviceCalibration* CurrentTables();
    // The row's entry in the current device's tables; -1 without one.
    int TableIndexOfRow(long nRow) const;
    virtual void OnDeviceCommand(UINT nId);

public:
    INT_PTR DoModal() override;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKeepAlive(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDeviceChange();
    afx_msg void OnMenuButton();
    afx_msg void OnSetZero() { RunSetZero(); }
    afx_msg void OnResetZero() { ResetZero(); }
    afx_msg void OnCalibCommand(UINT nId) { OnDeviceCommand(nId); }
    void OpenDevice();
    void LoadFromFile();
    void SaveToFile();
    void Autodetect();
    void RunRefreshSpeed();
    void SendPendingCoefficients();

    // The coefficient message waiting for its pause.
    std::vector<BYTE> m_pendingCoefficients;
    BOOL m_bCoefficientsPending = FALSE;
    CBitmap m_menuBitmap;
};
