#pragma once
// Writes a new firmware (an Intel HEX file) into a model-A bike through its
// in-system programmer, logging each step. The programming runs on a worker
// that ends by itself; while it runs the dialog cannot be closed, as a
// half-written flash would leave the bike unusable. After a successful
// programming the device is opened through the normal communication and
// its clock is set, in timed steps so that the log keeps painting.

#include "controls/dialogbase/CMorvexDialog.h"
#include "res/resource.h"

#include <functional>
#include <memory>
#include <thread>

class CComHelper;
class CFlip;
class CMOMVX_Device;

inline constexpr UINT WM_FLIP_PROGRAMMED = 0x83FF;

class CDlgMAI_ProgramDeviceZentrova : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_PROGRAM_ZENTROVA };
    static constexpr UINT_PTR StatusTimer = 2;
    static constexpr UINT_PTR InitTimer = 3;

    CDlgMAI_ProgramDeviceZentrova(CMOMVX_Device* pDevice, CWnd* pParent = nullptr);
    ~CDlgMAI_ProgramDeviceZentrova() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // A programming step or the initialisation after it is running.
    BOOL IsBusy() const { return threadRunning || initStep >= 0; }
    BOOL Browse();
    void Autodetect();
    void Start();

    CMOMVX_Device* device = nullptr;
    CString filePath;
    CString logText;
    CString statusText;
    BOOL busy = FALSE;
    BOOL flipBLJB = FALSE;
    BOOL flipOsc = FALSE;
    BOOL flipSelBoot = FALSE;
    BOOL flipX2 = TRUE;
    BOOL threadRunning = FALSE;
    // The next step of the initialisation after programming; -1 outside it.
    int initStep = -1;
    // The computer's local time for the clock payload.
    std::function<SYSTEMTIME()> localTime;
    // The device picker of "Autodetect"; answers the picked object or null.
    std::function<CMOMVX_Device*(CWnd*)> pickDevice;
    // The open-file dialog; TRUE with the chosen path.
    std::function<BOOL(CWnd*, CString&)> chooseFile;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnProgressStep(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgrammed(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRepeat();
    afx_msg void OnBrowse();
    afx_msg void OnAutodetect();
    afx_msg void OnSettings();
    afx_msg void OnDestroy();

private:
    void ReadFlipOptions();
    void UpdateCaption();
    void ShowLog(BOOL bWithStatus);
    void Append(const CString& strText);
    void EnableButtons(BOOL bEnable);
    void RunInitStep();
    void SendToDevice(int nCommand, BOOL bWatchdog, BOOL bFlush, const BYTE* pPayload, int nLength);
    void FinishInitialization();
    void JoinWorker();

    std::unique_ptr<CFlip> m_flip;
    std::unique_ptr<CComHelper> m_helper;
    std::thread m_worker;
};
