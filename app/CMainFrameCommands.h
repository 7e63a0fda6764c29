#pragma once
// The main frame's commands that do not belong to a view: monitoring,
// opening personal and race files, races, transfers, device set-up, the
// database and file maintenance of the Tools menu, the editors, setup.
// The frame routes every command here before its own handlers. Dialogs of
// other parts of the program are reached through CShellDialogs.

#include "platform/afx/CCmdTarget.h"
#include "platform/base/CString.h"

#include <vector>

class CCmdUI;
class CDocument;
class CMainFrame;
class CMorvexCldFrm;
class COpenFileHelper;
class CProgressStepTarget;

// The most child frames the file-opening commands allow for a Windows
// generation (GetWindowsVersion): -1 for a system the program refuses,
// 0 for no limit.
int GetOpenFilesLimit(int nWindowsVersion);

// The index rebuilds of the Tools menu, which other dialogs run too: each
// works on a personals-database object of the program's path for the
// call's length. The personal refresh keeps the persons and indexes the
// personal files (file type 16).
void RefreshPersonalDatabase(BOOL bAsk, CProgressStepTarget* pProgress);
void RefreshRaceDatabase(BOOL bAsk, CProgressStepTarget* pProgress);

// The recall and monitor templates of a working mode. The race mode has
// no personal-file templates of its own: the personal-file accelerators
// there open with the standard mode's.
int GetRecallTemplateId(int nWorkingMode);
int GetMonitorTemplateId(int nWorkingMode);

class CMainFrameCommands : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    explicit CMainFrameCommands(CMainFrame& frame);
    ~CMainFrameCommands() override;

    // The per-file open procedure: each path in order, with the limit of
    // open files; bRace opens race files, bSwitchView switches each new
    // frame to its opening view. Answers the last document opened.
    CDocument* OpenRecallFiles(const std::vector<CString>& paths, BOOL bRace, BOOL bSwitchView);

    // TRUE when the device-autodetect dialog ended with a usable device.
    BOOL EnsureDeviceConnected();

    // The frame's WM_TRANSFER_FINISHED: what happens to the transferred
    // files. Answers 0.
    LRESULT OnTransferFinished();

    // The delay between a model-B transfer's end and WM_TRANSFER_FINISHED.
    static constexpr UINT TransferFinishedDelay = 1000;
    // The frame's timer that carries the delay.
    static constexpr UINT_PTR TransferFinishedTimerId = 0x84C6;

protected:
    // Seams of the open procedure: the system generation the limit is
    // chosen by, and the template's opening of one file list.
    virtual int QueryWindowsVersion() const;
    virtual CDocument* OpenFileDocument(int nTemplateId, COpenFileHelper& files);

    // The open procedure; bCheckEach runs the file's check first and
    // skips a file that fails it.
    CDocument* OpenFiles(const std::vector<CString>& paths, BOOL bRace, BOOL bSwitchView, BOOL bCheckEach);
    // The child frame that shows the document, or null.
    static CMorvexCldFrm* FrameOfDocument(CDocument* pDocument);
    // The view type a new document of the kind shows first for a file of
    // the sub-device type; -1 when the device type gives none.
    static int GetOpeningView(ULONGLONG nDocumentKind, int nFileKind, const CString& strSubDeviceType);
    // Switches to the view type (when there is one) and shows the frame
    // maximised, then shown.
    static void ShowOpenedFrame(CMorvexCldFrm* pFrame, int nViewType);
    // After the loop of the open procedure and the transfer.
    void FinishOpening(CDocument* pLast, ULONGLONG nDocumentKind, int nFileKind, const CString& strSubDeviceType);
    // After a model-B transfer dialog's OK.
    void ScheduleTransferFinished(const std::vector<CString>& files);
    void OpenRace(BOOL bRaceBasicDataOnly);

    BOOL IsChildFrameActive() const;
    // The active child frame when it is one of ours, else null.
    CMorvexCldFrm* ActiveFrame() const;

    afx_msg void OnDeviceList();
    afx_msg void OnUpdateDeviceList(CCmdUI* pCmdUI);
    afx_msg void OnSensorsCalibration();
    afx_msg void OnCompanyCalibration();
    afx_msg void OnTransferData();
    afx_msg void OnRemote();
    afx_msg void OnSensorsCheck();
    afx_msg void OnSetup();
    afx_msg void OnUpdateFirmware();
    afx_msg void OnMonitor();
    afx_msg void OnOpenFromDatabase();
    afx_msg void OnOpenDirect();
    afx_msg void OnPersonalFileProperties();
    afx_msg void OnDatabaseProperties();
    afx_msg void OnClearPersonalDatabase();
    afx_msg void OnClearPersonalDatabaseFiles();
    afx_msg void OnImportPersonalFiles();
    afx_msg void OnRefreshPersonalDatabase();
    afx_msg void OnTestPersonalFile();
    afx_msg void OnTestPersonalFiles();
    afx_msg void OnCompactPersonalFiles();
    afx_msg void OnEditTrainings();
    afx_msg void OnUpdateEditTrainings(CCmdUI* pCmdUI);
    afx_msg void OnEditComputerRaces();
    afx_msg void OnUpdateEditComputerRaces(CCmdUI* pCmdUI);
    afx_msg void OnRace();
    afx_msg void OnRaceOpenDatabase();
    afx_msg void OnRaceBasicData();
    afx_msg void OnRaceFileProperties();
    afx_msg void OnClearRaceDatabase();
    afx_msg void OnClearRaceDatabaseFiles();
    afx_msg void OnImportRaceFiles();
    afx_msg void OnRefreshRaceDatabase();
    afx_msg void OnTestRaceFile();
    afx_msg void OnTestRaceFiles();
    afx_msg void OnCompactRaceFiles();
    afx_msg void OnEditWorkouts();
    afx_msg void OnUploadCoefficients();
    // 2520, 2751-2753, 3000-3003: only while no child frame is active.
    afx_msg void OnUpdateNoActiveChild(CCmdUI* pCmdUI);

    CMainFrame& m_frame;
};
