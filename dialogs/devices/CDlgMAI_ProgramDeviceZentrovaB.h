#pragma once
// Updates the firmware of a model-B bike: command 114 restarts the bike in
// its programming mode, in which it shows a volume labelled "ZentrovaZPC";
// the chosen file replaces "firmware.bin" there and the bike installs it
// when it switches on again. The volume is awaited and the file copied on
// a worker that only posts to the dialog; every window stays the GUI
// thread's.

#include "controls/dialogbase/CMorvexDialog.h"
#include "res/resource.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CDlgMAI_InfoModeless;

inline constexpr UINT WM_PROGRAM_B_VOLUME = 0x8410;
inline constexpr UINT WM_PROGRAM_B_DONE = 0x8411;

class CDlgMAI_ProgramDeviceZentrovaB : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_PROGRAM_ZENTROVA_B };
    static constexpr UINT_PTR StartTimer = 2;
    // The rounds, 100 ms apart, in which the volume has to come.
    static constexpr int VolumeRounds = 200;
    static constexpr DWORD RoundPause = 100;

    explicit CDlgMAI_ProgramDeviceZentrovaB(CWnd* pParent = nullptr);
    ~CDlgMAI_ProgramDeviceZentrovaB() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    BOOL Browse();
    void Start();
    BOOL IsBusy() const { return threadRunning; }
    // The wait box while the volume is awaited; null otherwise.
    CDlgMAI_InfoModeless* GetWaitBox() const { return m_pWaitBox.get(); }
    // The rounds the worker has looked for the volume in.
    int GetRoundsLooked() const { return m_rounds ? m_rounds->load() : 0; }

    CString filePath;
    CString logText;
    BOOL threadRunning = FALSE;
    // The open-file dialog; TRUE with the chosen path.
    std::function<BOOL(CWnd*, CString&)> chooseFile;
    // Finds and identifies the bike (the main frame's autodetection).
    std::function<BOOL()> ensureConnected;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnVolume(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRepeat();
    afx_msg void OnBrowse();
    afx_msg void OnDestroy();

private:
    void SendProgrammingCommand();
    void ShowLog();
    void EnableButtons(BOOL bEnable);
    void CloseWaitBox();
    void StopWorker();

    std::unique_ptr<CDlgMAI_InfoModeless> m_pWaitBox;
    std::thread m_worker;
    HANDLE m_hStop = nullptr;
    std::shared_ptr<std::atomic<int>> m_rounds;
};
