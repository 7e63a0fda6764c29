#pragma once
// The program's own dialogs behind the shell's dialog seam. A method whose
// dialog is not part of the program yet answers as the shell does with no
// dialogs installed: the start-up step is skipped, the command cancelled.

#include "app/CShellDialogs.h"

class CMorvexShellDialogs : public CShellDialogs {
public:
    // ---- Start-up ----
    BOOL RunDevicesList() override;
    void RunInitialization() override;
    int RunPersonalFileIntro() override;
    int RunRaceIntro() override;

    // ---- Devices ----
    BOOL RunDeviceAutodetect() override;
    void RunCalibration(int nMode, UINT nPageSet) override;
    void RunCompanyCalibration(UINT nPageSet) override;
    void RunRemote() override;
    BOOL RunSelectDevice() override;
    BOOL RunFtdiDevices(CString& strAdapter) override;
    void RunProgramDeviceModelA(LPCTSTR lpszAdapter) override;
    void RunProgramDeviceModelB() override;
    void RunUploadCoefficients(LPCTSTR lpszAdapter) override;
    void RunEditWorkouts(CWnd*) override {}

    // ---- Transfers ----
    BOOL RunTransferSessionsSource() override;
    BOOL RunUsbSticksList(CString& strDrive) override;
    BOOL RunTransferSessionsModelB(LPCTSTR lpszRoot, std::vector<CString>& files) override;
    BOOL RunTransferModelA(std::vector<CString>& files) override;
    int RunTransferFinished(const std::vector<CString>& files, std::vector<CString>& chosen) override;
    void RunTrainingPeaks(int nMode, const std::vector<CString>& files) override;

    // ---- Files ----
    BOOL RunPersonBasicData(LPCTSTR lpszSubDeviceType, int nMode, CString& strNewFile) override;
    BOOL RunFindPersonalFiles(std::vector<CString>& paths) override;
    BOOL RunRaceBasicData(std::vector<CString>& paths) override;
    BOOL RunFindRaces(std::vector<CString>& paths) override;

    // ---- Set-up and editors ----
    BOOL RunSetup(UINT nFirstPage, DWORD& dwChanged) override;
    BOOL RunEditZones(int nZonesFamily, CWnd* pParent) override;

    // ---- Training programmes ----
    void RunEditTrainings(int nSubDeviceId, CMorvexObj* pTrainingDevice) override;

    // ---- Computer races ----
    void RunEditComputerRaces(int nSubDeviceId, CMorvexObj* pFirstRace) override;

    // ---- Object properties ----
    void RunObjectProperties(CMorvexObj* pObject) override;
};

// The program's instance, installed at start-up (with the basic-data
// dialog that the logger transfer asks for its riders).
CMorvexShellDialogs& InstallMorvexShellDialogs();
