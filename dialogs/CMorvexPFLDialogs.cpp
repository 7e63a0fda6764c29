/*
 * Opens the person-file dialogs for callers that know them only through the CPFLDialogs interface.
 * A typical call checks its arguments, casts a general pointer to the type the dialog needs,
 * builds the dialog on the stack and runs it modally; a failed check ends the call with no window
 * opened. The video player differs: it is a modeless heap object that the caller holds and passes
 * back for seeking and refilling. InstallMorvexPFLDialogs registers the single instance and has to
 * run before the interface can lead to these methods.
 */
#include "dialogs/comment/CDlgMAI_Comment.h"
#include "dialogs/remote/CDlgMAI_Remote.h"
#include "dialogs/CMorvexPFLDialogs.h"

#include "config/CMOMVX_ComputerRaces.h"
#include "dialogs/calibration/CDlgMAI_Calib.h"
#include "dialogs/definitions/CDlgPFL_EditAMGraph.h"
#include "dialogs/exports/CDlgPFL_ExportPAMs.h"
#include "dialogs/exports/CDlgPFL_ExportSignals.h"
#include "dialogs/modules/CDlgPFL_EditDisplay.h"
#include "dialogs/modules/CDlgPFL_EditPAMs.h"
#include "dialogs/modules/CDlgPFL_EditRanges.h"
#include "dialogs/modules/CDlgPFL_PAMsDescription.h"
#include "dialogs/races/CDlgPFL_EditComputerRaces.h"
#include "dialogs/sessions/CDlgPFL_EditIntervals.h"
#include "dialogs/sessions/CDlgPFL_EditSessions.h"
#include "dialogs/setup/CDlgMAI_ChangeAnalyseMode.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "dialogs/signals/CDlgPFL_Goto.h"
#include "dialogs/signals/CDlgPFL_MoveSignals.h"
#include "dialogs/trainings/EditTrainingsOnCopy.h"
#include "dialogs/units/CDlgPFL_Units.h"
#include "dialogs/units/CMorvexComponentUnitsEditor.h"
#include "dialogs/videos/CDlgPFL_Video.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"
#include "views/CSignalViewTools.h"
#include "views/bars/CPFLBarLinks.h"

// ---- Signal view tools -----------------------------------------------------

BOOL CMorvexPFLDialogs::RunMoveSignals(ULONGLONG nDocumentKind, CMOPFL* pFile, CWnd* pView)
{
    // The cast gives null for a null view as well as for one of another class, so one test covers
    // both.
    auto* pTools = dynamic_cast<CSignalViewTools*>(pView);
    if (pTools == nullptr || pFile == nullptr)
        return FALSE;
    // The colours are those of the file's list; the view's kind stands in without one.
    const ULONGLONG nWindowType = pFile->GetFileListWindowType();
    CDlgPFL_MoveSignals dialog(nWindowType != 0 ? nWindowType : nDocumentKind, pFile, *pTools);
    // The result of DoModal is dropped, since the answer is whether samples changed and not which
    // button closed the dialog.
    dialog.DoModal();
    return dialog.GetSamplesChanged();
}

void CMorvexPFLDialogs::RunGoTo(CWnd* pView)
{
    if (auto* pTools = dynamic_cast<CSignalViewTools*>(pView)) {
        CDlgPFL_Goto dialog(*pTools);
        dialog.DoModal();
    }
}

BOOL CMorvexPFLDialogs::RunCalibration(int nMode, UINT nTemplate, CComHelper* pHelper, CMOPFL* pFile,
                                       CMOPFL_Interval* pInterval)
{
    CDlgMAI_Calib dialog(pHelper, nMode, pFile, pInterval, nTemplate, nullptr);
    // Both conditions must hold: a cancelled dialog gives FALSE even with the modified flag set.
    return dialog.DoModal() == IDOK && dialog.m_bCalibModified;
}

INT_PTR CMorvexPFLDialogs::RunSetup(CMOPFL* pFile, UINT nStartPage, DWORD& dwChanges)
{
    // Cleared before the dialog opens, so a caller that ignores the return value finds no changes
    // after a cancel.
    dwChanges = 0;
    CDlgMAI_Setup dialog(pFile, 0, 0, static_cast<int>(nStartPage), AfxGetMainWnd());
    const INT_PTR nResult = dialog.DoModal();
    if (nResult == IDOK)
        dwChanges = dialog.GetChanges();
    return nResult;
}

INT_PTR CMorvexPFLDialogs::RunChangeAnalyseMode(CWnd* pParent)
{
    CDlgMAI_ChangeAnalyseMode dialog(pParent);
    return dialog.DoModal();
}

INT_PTR CMorvexPFLDialogs::RunSignalUnits(CMorvexObj* pSignal, CWnd* pParent)
{
    auto* pPFLSignal = dynamic_cast<CMOPFL_Signal*>(pSignal);
    if (pPFLSignal == nullptr)
        return IDCANCEL;
    // The dialog is given the signal by reference, which is why a null or an object of another
    // class has to be turned away first.
    CDlgPFL_Units dialog(*pPFLSignal, pParent);
    return dialog.DoModal();
}

// ---- Exports ------------------------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunExportPAMs(CMOPFL* pFile, CWnd* pView)
{
    if (pFile == nullptr)
        return IDCANCEL;
    // Declared before the dialog so that the wait cursor is already up while the constructor runs.
    CWaitCursor wait;
    CDlgPFL_ExportPAMs dialog(pFile, pView);
    return dialog.DoModal();
}

INT_PTR CMorvexPFLDialogs::RunExportSignals(CMOPFL* pFile, CMOPFL_Session* pSession, CMOPFL_Interval* pInterval,
                                            CWnd* pView)
{
    if (pFile == nullptr)
        return IDCANCEL;
    CWaitCursor wait;
    CDlgPFL_ExportSignals dialog(pFile, pSession, pInterval, pView);
    return dialog.DoModal();
}

// ---- Training programmes --------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditTrainings(int nAction, int nSubDeviceId, CMorvexObj* pTrainings, int nTrainingId,
                                            int nSessionId, CWnd* pBar)
{
    // No argument is checked at this level; a null goes on to EditTrainingsOnCopy as it is.
    return EditTrainingsOnCopy(nAction, nSubDeviceId, pTrainings, nTrainingId, nSessionId, pBar);
}

// ---- Computer races ----

INT_PTR CMorvexPFLDialogs::RunEditComputerRaces(int nMode, int nSubDeviceId, CMorvexObj* pWorkingCopy,
                                                LONGLONG nCurrentRaceId, CWnd* pView, CMorvexObj*& pSelectedRace)
{
    // Null unless the dialog ends with OK, so whatever the caller's pointer held before cannot
    // pass for a choice.
    pSelectedRace = nullptr;
    CDlgPFL_EditComputerRaces dialog(nMode, nSubDeviceId, pWorkingCopy, nCurrentRaceId, pView);
    const INT_PTR nResult = dialog.DoModal();
    if (nResult == IDOK)
        pSelectedRace = dialog.GetChosenRace();
    return nResult;
}

// ---- Intervals -------------------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditIntervals(CMorvexObj* pPerson, CMOPFL_Interval* pInterval, int nMode, CWnd* pBar)
{
    // A null pBar fails the cast too, so pBar can be dereferenced below once the link has been
    // tested.
    auto* pLink = dynamic_cast<CEditorBarLink*>(pBar);
    if (pLink == nullptr || pLink->GetEditedSession() == nullptr)
        return IDCANCEL;
    // Owned by the main window, so that the views it repaints stay behind it.
    CDlgPFL_EditIntervals dialog(pPerson, pInterval, nMode, pLink, pBar->GetTopLevelParent());
    return dialog.DoModal();
}

// ---- Sessions -------------------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditSessions(CMorvexObj* pSessions, CMOPFL_Session* pSession, int nMode, CWnd* pBar)
{
    // Only the collection is required; a null pSession or pBar is passed on to the dialog.
    if (pSessions == nullptr)
        return IDCANCEL;
    CDlgPFL_EditSessions dialog(pSessions, pSession, nMode, pBar);
    return dialog.DoModal();
}

// ---- Video -----------------------------------------------------------------

CWnd* CMorvexPFLDialogs::CreateVideoPlayer(LPCTSTR, CWnd* pOwner)
{
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return nullptr;
    // On the heap because the window outlives this call. This class keeps no pointer to it, so the
    // caller has to hold on to the returned one.
    auto* pPlayer = new CDlgPFL_Video(pOwner);
    if (!pPlayer->Create(CDlgPFL_Video::IDD, pOwner)) {
        // The caller only gets null and could not free the object, so a failed Create has to do it
        // here.
        delete pPlayer;
        return nullptr;
    }
    pPlayer->SetModeless(TRUE);
    pPlayer->ShowWindow(SW_SHOW);
    return pPlayer;
}

void CMorvexPFLDialogs::SeekVideoPlayer(CWnd* pPlayer, LONGLONG nPosition)
{
    // The handle test skips a player whose window is gone. The object itself must still exist,
    // because the cast reads its type; null is accepted.
    if (auto* pVideo = dynamic_cast<CDlgPFL_Video*>(pPlayer); pVideo != nullptr && pVideo->GetSafeHwnd() != nullptr)
        pVideo->SeekToPosition(nPosition);
}

void CMorvexPFLDialogs::RefillVideoPlayer(CWnd* pPlayer)
{
    if (auto* pVideo = dynamic_cast<CDlgPFL_Video*>(pPlayer); pVideo != nullptr && pVideo->GetSafeHwnd() != nullptr)
        pVideo->FillVideoList(TRUE);
}

// ---- Definitions ---------------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditAMGraph(CMOPFL* pFile, CWnd* pView)
{
    if (pFile == nullptr)
        return IDCANCEL;
    // The views' "Edit...": the list with nothing selected.
    CDlgPFL_EditAMGraph dialog(-1, -1, pFile, pView != nullptr ? pView->GetTopLevelParent() : nullptr);
    return dialog.DoModal();
}

// ---- Analysis modules ----------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditPAMs(CMorvexObj* pCollection)
{
    if (pCollection == nullptr)
        return IDCANCEL;
    CDlgPFL_EditPAMs dialog(pCollection, AfxGetMainWnd());
    return dialog.DoModal();
}

INT_PTR CMorvexPFLDialogs::RunEditDisplay(CMOPFL* pFile)
{
    if (pFile == nullptr)
        return IDCANCEL;
    CDlgPFL_EditDisplay dialog(pFile, AfxGetMainWnd());
    return dialog.DoModal();
}

INT_PTR CMorvexPFLDialogs::RunPAMsDescription(CMOPFL* pFile)
{
    if (pFile == nullptr)
        return IDCANCEL;
    CDlgPFL_PAMsDescription dialog(pFile, AfxGetMainWnd());
    return dialog.DoModal();
}

INT_PTR CMorvexPFLDialogs::RunEditRanges(CMorvexObj* pCollection, int nMode, ULONGLONG, CWnd* pParent)
{
    if (pCollection == nullptr)
        return IDCANCEL;
    // The owner is the parent's top-level window, with the main window as the fallback when no
    // parent is given. The unnamed argument has no effect.
    CDlgPFL_EditRanges dialog(nMode, pCollection, pParent != nullptr ? pParent->GetTopLevelParent() : AfxGetMainWnd());
    return dialog.DoModal();
}

// ---- Installation ---------------------------------------------------------

CMorvexPFLDialogs& InstallMorvexPFLDialogs()
{
    // Static, because Set is given the address and the object must outlive this call. It is built
    // on the first call; a further call registers the same object again.
    static CMorvexPFLDialogs dialogs;
    CPFLDialogs::Set(&dialogs);
    // The setup units grid's editor comes with them.
    static CMorvexComponentUnitsEditor unitsEditor;
    CComponentUnitsEditor::Set(&unitsEditor);
    return dialogs;
}

INT_PTR CMorvexPFLDialogs::RunComment(CString& strText, LPCTSTR lpszTitle, CWnd* pParent)
{
    CDlgMAI_Comment dialog(strText, lpszTitle, pParent);
    return dialog.DoModal();
}

void CMorvexPFLDialogs::RunRemote(CComHelper* pHelper)
{
    CDlgMAI_Remote dialog(pHelper, AfxGetMainWnd());
    // The closing result is dropped, as the interface returns nothing to the caller.
    dialog.DoModal();
}
