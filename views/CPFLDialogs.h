#pragma once
// The dialogs the person-file pages and bars open: the editors and exports
// of a file, the setup pages, comments, the device's calibration and
// remote dialogs and the session video player. The dialogs' own layer
// installs an implementation; with none installed a command that needs one
// ends as if cancelled.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CComHelper;
class CMOPFL;
class CMOPFL_Interval;
class CMOPFL_Session;
class CMorvexObj;
class CWnd;

// What the setup dialog reports as changed after OK.
inline constexpr DWORD SetupChangedAnalysis = 0x02;
inline constexpr DWORD SetupChangedGroup18 = 0x20;
inline constexpr DWORD SetupChangedGroup19 = 0x10;

// Modes of the sessions and intervals editors.
inline constexpr int EditModeEdit = 0;
inline constexpr int EditModeAdd = 1;
inline constexpr int EditModeDelete = 5;
inline constexpr int EditModeDeleteAll = 7;

class CPFLDialogs {
public:
    virtual ~CPFLDialogs() = default;

    // The signals' display offsets on the page; TRUE when something changed.
    virtual BOOL RunMoveSignals(ULONGLONG nDocumentKind, CMOPFL* pFile, CWnd* pView) = 0;
    // Moves the page to a chosen time.
    virtual void RunGoTo(CWnd* pView) = 0;
    // The setup dialog on the file, opened at the page of that id; IDOK
    // with the change bits (SetupChanged...) in dwChanges.
    virtual INT_PTR RunSetup(CMOPFL* pFile, UINT nStartPage, DWORD& dwChanges) = 0;
    // Sensor calibration (mode 0) or check (mode 1) with its dialog
    // template, with the device's helper or none (a recalled file) and the
    // interval or none; TRUE when the calibration changed.
    virtual BOOL RunCalibration(int nMode, UINT nTemplate, CComHelper* pHelper, CMOPFL* pFile,
                                CMOPFL_Interval* pInterval) = 0;
    virtual void RunRemote(CComHelper* pHelper) = 0;

    // The comment editor: IDOK with the edited text in strText.
    virtual INT_PTR RunComment(CString& strText, LPCTSTR lpszTitle, CWnd* pParent) = 0;

    // Editors and exports of the file; each answers IDOK when accepted.
    virtual INT_PTR RunExportPAMs(CMOPFL* pFile, CWnd* pView) = 0;
    // Session or interval may be null.
    virtual INT_PTR RunExportSignals(CMOPFL* pFile, CMOPFL_Session* pSession, CMOPFL_Interval* pInterval,
                                     CWnd* pView) = 0;
    // The graph-definition editor without a preselected graph.
    virtual INT_PTR RunEditAMGraph(CMOPFL* pFile, CWnd* pView) = 0;
    // Mode 2 on a working copy of a computer-race device group; after OK
    // pSelectedRace is the race of the selected grid row, or null when the
    // editor reports no selection.
    virtual INT_PTR RunEditComputerRaces(int nMode, int nSubDeviceId, CMorvexObj* pWorkingCopy,
                                         LONGLONG nCurrentRaceId, CWnd* pView, CMorvexObj*& pSelectedRace) = 0;
    // Module selection on the given analysis-module collection.
    virtual INT_PTR RunEditPAMs(CMorvexObj* pCollection) = 0;
    // Works on the live objects; the caller keeps copies to put back.
    virtual INT_PTR RunEditDisplay(CMOPFL* pFile) = 0;
    virtual INT_PTR RunPAMsDescription(CMOPFL* pFile) = 0;
    // The intervals editor (EditMode...) on the person's interval, opened
    // by the intervals bar: IDOK when the intervals changed.
    virtual INT_PTR RunEditIntervals(CMorvexObj* pPerson, CMOPFL_Interval* pInterval, int nMode, CWnd* pBar) = 0;
    // The sessions editor on the sessions container: IDOK when changed.
    virtual INT_PTR RunEditSessions(CMorvexObj* pSessions, CMOPFL_Session* pSession, int nMode, CWnd* pBar) = 0;
    // The training-programmes editor as the trainings bar opens it: one
    // action (1..10) on the programme and session of those IDs (-1 none)
    // of the sub-device, on a copy of the training-device object below
    // pTrainings (the CMOMVX_Trainings collection); after OK the copy takes
    // the object's place, after Cancel it is dropped.
    virtual INT_PTR RunEditTrainings(int nAction, int nSubDeviceId, CMorvexObj* pTrainings, int nTrainingId,
                                     int nSessionId, CWnd* pBar) = 0;

    // The session video player, modeless on template 4219 and shown;
    // null when it cannot be made. The caller owns the window object and
    // destroys it.
    virtual CWnd* CreateVideoPlayer(LPCTSTR lpszText, CWnd* pOwner) = 0;

    // The analysis mode dialog of the analysis pane's "Change" button:
    // IDOK when the mode was changed.
    virtual INT_PTR RunChangeAnalyseMode(CWnd* pParent) = 0;
    // The units of a signal (a CMOPFL_Signal): IDOK when they changed.
    virtual INT_PTR RunSignalUnits(CMorvexObj* pSignal, CWnd* pParent) = 0;

    // The installed dialogs, or null.
    static CPFLDialogs* Get();
    // Installs (null removes) and answers the previous one.
    static CPFLDialogs* Set(CPFLDialogs* pDialogs);

    // The ranges bar's module choice in a mode on a copy of the person's
    // analysis-module collection, for the bar of that bar bit; IDOK when
    // accepted.
    virtual INT_PTR RunEditRanges(CMorvexObj* pCollection, int nMode, ULONGLONG nBarBit, CWnd* pParent) = 0;
    // Seeks the session video player to a position in 100-nanosecond units
    // from the clip's start.
    virtual void SeekVideoPlayer(CWnd* pPlayer, LONGLONG nPosition) = 0;
    // The session video player's list again from its page's current
    // session (the page's session changed).
    virtual void RefillVideoPlayer(CWnd* pPlayer) = 0;
};
