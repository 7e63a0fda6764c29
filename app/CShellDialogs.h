#pragma once
// The dialogs of other parts of the program that start-up and the main
// frame's commands run. Each is modal; the answers are what the shell
// needs of them. The dialogs' own parts install an implementation; with
// none installed, a start-up step that needs one is skipped and a command
// that needs one ends as if cancelled.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CMorvexObj;
class CWnd;

class CShellDialogs {
public:
    virtual ~CShellDialogs() = default;

    // ---- Start-up ----
    // The devices list ("DEVICES LIST"): TRUE when a current sub-device was
    // chosen and stored.
    virtual BOOL RunDevicesList() = 0;
    // The first-start initialisation (it migrates the previous
    // installation's data and resets "NewInstallation").
    virtual void RunInitialization() = 0;
    // The intro dialogs: the choice on OK, -1 on cancel.
    virtual int RunPersonalFileIntro() = 0;
    virtual int RunRaceIntro() = 0;

    // ---- Devices ----
    // Device autodetect: TRUE on OK with a usable device.
    virtual BOOL RunDeviceAutodetect() = 0;
    // Sensor calibration or check (nMode 0 or 1) with its page set.
    virtual void RunCalibration(int nMode, UINT nPageSet) = 0;
    virtual void RunCompanyCalibration(UINT nPageSet) = 0;
    virtual void RunRemote() = 0;
    // The device selection; TRUE when a sub-device was made current.
    virtual BOOL RunSelectDevice() = 0;
    // The serial adapters list; TRUE with the chosen adapter's serial.
    virtual BOOL RunFtdiDevices(CString& strAdapter) = 0;
    virtual void RunProgramDeviceModelA(LPCTSTR lpszAdapter) = 0;
    virtual void RunProgramDeviceModelB() = 0;
    virtual void RunUploadCoefficients(LPCTSTR lpszAdapter) = 0;
    virtual void RunEditWorkouts(CWnd* pParent) = 0;

    // ---- Transfers ----
    // The source dialog; FALSE on cancel.
    virtual BOOL RunTransferSessionsSource() = 0;
    // The USB sticks list; TRUE with the chosen stick's folder.
    virtual BOOL RunUsbSticksList(CString& strDrive) = 0;
    // The model-B transfer from a medium's root (empty for the device);
    // TRUE on OK with the files written.
    virtual BOOL RunTransferSessionsModelB(LPCTSTR lpszRoot, std::vector<CString>& files) = 0;
    // The model-A logger transfer; TRUE on OK with the files written.
    virtual BOOL RunTransferModelA(std::vector<CString>& files) = 0;
    // The transfer-finished choice (1 open, 2 upload, 3 export, 4 forget)
    // with the chosen files; -1 on cancel.
    virtual int RunTransferFinished(const std::vector<CString>& files, std::vector<CString>& chosen) = 0;
    // Upload (1) or export (2) of personal files to the web service.
    virtual void RunTrainingPeaks(int nMode, const std::vector<CString>& files) = 0;

    // ---- Files ----
    // The person basic-data dialog for a new monitored file; TRUE on OK
    // with the path of the personal file it created.
    virtual BOOL RunPersonBasicData(LPCTSTR lpszSubDeviceType, int nMode, CString& strNewFile) = 0;
    // The find dialog of personal files; TRUE on OK with the chosen paths.
    virtual BOOL RunFindPersonalFiles(std::vector<CString>& paths) = 0;
    // The race basic-data dialog; TRUE on OK with the race files it made.
    virtual BOOL RunRaceBasicData(std::vector<CString>& paths) = 0;
    // The race find dialog; TRUE on OK with the chosen paths.
    virtual BOOL RunFindRaces(std::vector<CString>& paths) = 0;

    // ---- Set-up and editors ----
    // Setup from its first page; TRUE on OK with the changed-flags (0x10
    // language, 0x20 working mode).
    virtual BOOL RunSetup(UINT nFirstPage, DWORD& dwChanged) = 0;
    // The zones editor; TRUE when the zones changed.
    virtual BOOL RunEditZones(int nZonesFamily, CWnd* pParent) = 0;
    virtual void RunEditTrainings(int nSubDeviceId, CMorvexObj* pFirstTraining) = 0;
    virtual void RunEditComputerRaces(int nSubDeviceId, CMorvexObj* pFirstRace) = 0;
    // The properties dialog of an object (mode 5).
    virtual void RunObjectProperties(CMorvexObj* pObject) = 0;

    static CShellDialogs* Get();
    // Installs (null removes); returns the previous one.
    static CShellDialogs* Set(CShellDialogs* pDialogs);
};
