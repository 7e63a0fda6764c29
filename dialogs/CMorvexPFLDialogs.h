#pragma once
// The program's own dialogs behind the person-file pages' dialog seam. A
// method whose dialog is not part of the program yet answers as the pages
// do with no dialogs installed: the command ends as cancelled.

#include "views/CPFLDialogs.h"

class CMorvexPFLDialogs : public CPFLDialogs {
public:
    // ---- Page and setup dialogs ----
    // Both need a view with the signal view's tools; others end as cancelled.
    BOOL RunMoveSignals(ULONGLONG nDocumentKind, CMOPFL* pFile, CWnd* pView) override;
    void RunGoTo(CWnd* pView) override;
    INT_PTR RunSetup(CMOPFL* pFile, UINT nStartPage, DWORD& dwChanges) override;
    // TRUE after OK when a page changed a stored signal of the file.
    BOOL RunCalibration(int nMode, UINT nTemplate, CComHelper* pHelper, CMOPFL* pFile,
                        CMOPFL_Interval* pInterval) override;
    // The caller's helper is used as it is and stays open.
    void RunRemote(CComHelper* pHelper) override;
    INT_PTR RunComment(CString& strText, LPCTSTR lpszTitle, CWnd* pParent) override;
    INT_PTR RunChangeAnalyseMode(CWnd* pParent) override;
    INT_PTR RunSignalUnits(CMorvexObj* pSignal, CWnd* pParent) override;

    // ---- Exports ----
    INT_PTR RunExportPAMs(CMOPFL* pFile, CWnd* pView) override;
    INT_PTR RunExportSignals(CMOPFL* pFile, CMOPFL_Session* pSession, CMOPFL_Interval* pInterval,
                             CWnd* pView) override;

    // ---- Definitions and modules ----
    INT_PTR RunEditAMGraph(CMOPFL* pFile, CWnd* pView) override;

    // ---- Analysis modules ----
    // Each owned by the main window; the collection or file given is edited in place.
    INT_PTR RunEditPAMs(CMorvexObj* pCollection) override;
    INT_PTR RunEditDisplay(CMOPFL* pFile) override;
    INT_PTR RunPAMsDescription(CMOPFL* pFile) override;
    INT_PTR RunEditRanges(CMorvexObj* pCollection, int nMode, ULONGLONG nBarBit, CWnd* pParent) override;

    // ---- Training programmes ----
    INT_PTR RunEditTrainings(int nAction, int nSubDeviceId, CMorvexObj* pTrainings, int nTrainingId, int nSessionId,
                             CWnd* pBar) override;

    // ---- Computer races ----
    INT_PTR RunEditComputerRaces(int nMode, int nSubDeviceId, CMorvexObj* pWorkingCopy, LONGLONG nCurrentRaceId,
                                 CWnd* pView, CMorvexObj*& pSelectedRace) override;

    // ---- Intervals ----
    // pBar is the bar that opens the editor: without its editor link (or a
    // session in its view) the edit ends as cancelled.
    INT_PTR RunEditIntervals(CMorvexObj* pPerson, CMOPFL_Interval* pInterval, int nMode, CWnd* pBar) override;

    // ---- Sessions ----
    INT_PTR RunEditSessions(CMorvexObj* pSessions, CMOPFL_Session* pSession, int nMode, CWnd* pBar) override;

    // ---- Video ----
    // Modeless over the page (the owner of its position messages); null
    // when the window cannot be made.
    CWnd* CreateVideoPlayer(LPCTSTR lpszText, CWnd* pOwner) override;
    void SeekVideoPlayer(CWnd* pPlayer, LONGLONG nPosition) override;
    void RefillVideoPlayer(CWnd* pPlayer) override;
};

// The program's instance, installed at start-up with the component units
// editor of the setup units grid.
CMorvexPFLDialogs& InstallMorvexPFLDialogs();
