// The commands every person-file page answers: bar toggles, file commands,
// exports and editors, analysis switches and the forwarders to the sessions
// and intervals bars. The message map is CPFL_View's (CPFL_View.cpp).

#include "views/documents/CPFL_View.h"

#include "config/CMOMVX_ComputerRaces.h"
#include "controls/chart/plotdefs/CPFLSignalsPageAccess.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_TrainingComponentsToDeviceSet.h"
#include "db/CMPA_TrainingsSet.h"
#include "model/CMainFrameAccess.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/gui/MessageBoxes.h"
#include "res/resource.h"
#include "controls/base/ControlMessages.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "session/analysis/CPeriodesStripView.h"
#include "views/CChildFrameHost.h"
#include "views/CPFLDialogs.h"
#include "views/bars/CComputerRaceBarLink.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"
#include "views/bars/CTrainingsBarLink.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"

#include <algorithm>
#include <vector>

namespace {

using R = PFLBarRow;

// A bar toggle: its row (and a second row shown with it), its settings key.
struct BarCommand {
    // Command ID as it arrives in OnToggleBar and, through m_nID, in OnUpdateToggleBar.
    // FindBarCommand returns the first row that matches, so an ID may stand in the table once.
    UINT nId;
    PFLBarRow row;
    PFLBarRow second;
    // The key takes the state of the bar in row alone, even when second names another bar.
    const char* pszKey;  // null: the toggle is not stored
};
// Rows that repeat the same bar in both columns drive one bar. Two rows pair different bars under
// one key: 2812 drives AMStatAxisYLeft and AMStatAxisYRight, and 2824 does the same for the two
// XYplot Y axes. A new toggle needs a row here, or OnToggleBar ignores it and OnUpdateToggleBar
// disables it.
constexpr BarCommand kBarCommands[] = {
    {2793, R::Info, R::Info, "Setup_Infobar"},
    {2797, R::Trainings, R::Trainings, nullptr},
    {2798, R::Display, R::Display, nullptr},
    {2801, R::ComputerRace, R::ComputerRace, nullptr},
    {2802, R::PolarPult, R::PolarPult, "Setup_Polar_PultBar"},
    {2803, R::ReportPult, R::ReportPult, "Setup_Report_PultBar"},
    {2804, R::SignalsAxisYLeft, R::SignalsAxisYLeft, "Setup_Signals_AxisYLeftBar"},
    {2805, R::SignalsAxisYRight, R::SignalsAxisYRight, "Setup_Signals_AxisYRightBar"},
    {2806, R::SignalsAxisX, R::SignalsAxisX, "Setup_Signals_AxisXBar"},
    {2807, R::Periodes, R::Periodes, "Setup_Signals_PeriodesBar"},
    {2808, R::SignalsPult, R::SignalsPult, nullptr},
    {2809, R::SignalsRanges, R::SignalsRanges, "Setup_Signals_RangesBar"},
    {2811, R::AMStatAxisX, R::AMStatAxisX, "Setup_AMStat_AxisXBar"},
    {2812, R::AMStatAxisYLeft, R::AMStatAxisYRight, "Setup_AMStat_AxisYBar"},
    {2813, R::AMStatRanges, R::AMStatRanges, "Setup_AMStat_RangesBar"},
    {2814, R::AMStatPult, R::AMStatPult, "Setup_AMStat_PultBar"},
    {2815, R::AMGraphAxisYLeft, R::AMGraphAxisYLeft, "Setup_AMGraph_AxisYLeftBar"},
    {2816, R::AMGraphAxisYRight, R::AMGraphAxisYRight, "Setup_AMGraph_AxisYRightBar"},
    {2817, R::AMGraphAxisX, R::AMGraphAxisX, "Setup_AMGraph_AxisXBar"},
    {2818, R::AMGraphPult, R::AMGraphPult, "Setup_AMGraph_PultBar"},
    {2819, R::AMXYplotAxisX, R::AMXYplotAxisX, "Setup_AMXYplot_AxisXBar"},
    {2820, R::AMXYplotAxisYLeft, R::AMXYplotAxisYLeft, "Setup_AMXYplot_AxisYLeftBar"},
    {2821, R::AMXYplotAxisYRight, R::AMXYplotAxisYRight, "Setup_AMXYplot_AxisYRightBar"},
    {2822, R::AMXYplotPult, R::AMXYplotPult, "Setup_AMXYplot_PultBar"},
    {2823, R::XYplotAxisX, R::XYplotAxisX, "Setup_XYplot_AxisXBar"},
    {2824, R::XYplotAxisYLeft, R::XYplotAxisYRight, "Setup_XYplot_AxisYBar"},
    {2825, R::XYplotPult, R::XYplotPult, "Setup_XYplot_PultBar"},
};

// Returns a pointer into the static table, so it stays valid and nobody frees it. Null means the
// ID is not a bar toggle, which both callers have to check.
const BarCommand* FindBarCommand(UINT nId)
{
    for (const BarCommand& command : kBarCommands)
        if (command.nId == nId)
            return &command;
    return nullptr;
}

// The first three values repeat IDs from kBarCommands, because OnUpdateToggleBar has extra
// conditions for those bars. Changing one here without its table row would silently drop the
// condition.
enum : UINT {
    kCmdTrainingsBar = 2797,
    kCmdComputerRaceBar = 2801,
    kCmdPeriodesBar = 2807,
    kCmdOwnToolbar = 2506,
    kCmdToolbar3801 = 2849,
    kCmdToolbar3802 = 2842,
    kCmdTimeMode = 2853,
    kCmdSessionAdd = 2843,
    kCmdSessionDelete = 2844,
    kCmdSessionDeleteAll = 2845,
    kCmdSessionEdit = 2846,
    kCmdSessionComment = 2848,
    kCmdIntervalAdd = 2835,
    kCmdIntervalDelete = 2836,
    kCmdIntervalDeleteAll = 2837,
    kCmdIntervalEdit = 2838,
    kCmdIntervalComment = 2840,
    kCmdIntervalBrackets = 2841,
};

// Start page that OnSetup hands to OpenSetup.
constexpr UINT kSetupStartPage = 2400;
// Hints sent as the last code of BroadcastUpdate, next to the UPD_ ones. The receivers tell the
// changes apart by these numbers, so both sides must agree on them.
constexpr int kUpdateZonesEditorOpens = 808;
constexpr int kUpdateAMGraphsEdited = 262;
constexpr int kUpdateAMXYplotsEdited = 272;
constexpr int kUpdateComputerRacesEdited = 550;
constexpr int kComputerRaceBarMask = 0x20;
constexpr INT_PTR kAllStatistics = 0xFF;

// Object IDs the tree searches below match against: FindDescendant, NextDescendant and
// CollectMatches take their address, so they live as constants rather than temporaries.
const CMOID kPersons(3460, 9);
const CMOID kModuleCollection(3310, 0);
const CMOID kVideo(5080, 0);
const CMOID kComputerRaceDevice(CMOMVX_ComputerRaceDevice::TypeId, 0);
const CMOID kComputerRace(CMOMVX_ComputerRace::TypeId, 0);

BOOL SettingBool(LPCTSTR lpszKey)
{
    // Without the settings table every switch reads as off. StoreBool then drops the write as
    // well, so a toggle built from the two computes TRUE each time and nothing is kept.
    return g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterInt(lpszKey) != 0;
}

void StoreBool(LPCTSTR lpszKey, BOOL bValue)
{
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterBool(lpszKey, bValue);
}

// "YesToAll" and "NoToAll" of the question dialog, forgotten around a walk
// over every open file so that no earlier answer decides it.
void ForgetAnswersForAll()
{
    // Both answers have to be cleared, since either one left set could decide the questions of the
    // next walk.
    StoreBool("YesToAll", FALSE);
    StoreBool("NoToAll", FALSE);
}

CMorvexObj* FindPerson(CMOPFL* pFile)
{
    // Null covers two cases, no file and a file without a person object, so callers test the
    // result once and need no check of the file.
    return pFile != nullptr ? pFile->FindDescendant(&kPersons) : nullptr;
}

// The [DEVICES] column of the file's device type takes the value, when the
// table has that column.
void WriteDeviceColumn(CMOPFL* pFile, LPCTSTR lpszColumn, int nValue)
{
    // The device table and the sub-device table are both needed: the second turns the file's
    // sub-device type into the device type that selects the row in the first.
    if (g_pMPA_DevicesSet == nullptr || g_pMPA_SubDevicesSet == nullptr || pFile == nullptr)
        return;
    // An empty type means no device row can be named, so the function stops before it opens
    // anything.
    const CString strType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(pFile->GetSubDeviceType());
    if (strType.IsEmpty())
        return;
    // A set of its own: the shared one stays on the row its last query left.
    CMPA_DevicesSet devices(g_pMPA_DevicesSet->m_pDatabase);
    // Opening, querying and updating can each throw a CDaoException, so the whole sequence sits in
    // one try block. The local set is destroyed on every way out, including the early return.
    try {
        devices.OpenTableDef();
        // The column test comes first and short-circuits the query. The row is written only when
        // OpenSql returns exactly 1; with any other result the function returns before Edit and
        // the table is left alone.
        if (!devices.FieldExists(lpszColumn) ||
            devices.OpenSql("SELECT * FROM [DEVICES] WHERE TYPE = ?1", {COleVariant(strType)}) != 1)
            return;
        // The value goes to the column as text, so the toggles that call this write "0" or "1".
        CString strValue;
        strValue.Format("%d", nValue);
        // DAO wants this order: Edit opens the current row for change, the field is set, and
        // Update writes it. Without Update the new value would be lost when the set closes.
        devices.Edit();
        devices.SetFieldIfExists(lpszColumn, strValue, FALSE);
        devices.Update();
    } catch (CDaoException* e) {
        // The row stays as it was; the file's option has changed all the same.
        e->Delete();
    }
}

} // namespace

CPFL_View* CPFL_View::GetSignalsPage() const
{
    // Null when there is no frame or its signals view is not a CPFL_View. Many commands ask this
    // page rather than their own, because it holds the monitoring flag and the current race,
    // session and interval they need.
    return m_pFrame != nullptr ? dynamic_cast<CPFL_View*>(m_pFrame->GetSignalsView()) : nullptr;
}

// --- Bar toggles ------------------------------------------------------------

void CPFL_View::OnToggleBar(UINT nId)
{
    // The command changes the bar first and stores afterwards. An unknown ID or a page without a
    // frame ends here with no change.
    const BarCommand* pCommand = FindBarCommand(nId);
    if (pCommand == nullptr || m_pFrame == nullptr)
        return;
    m_pFrame->ShowRowBar(pCommand->row, TRUE, TRUE);
    // The test keeps single-bar rows from running the same bar twice. For 2812 it is true and the
    // right axis follows the left; for 2811 both columns are equal and the call is skipped.
    if (pCommand->second != pCommand->row)
        m_pFrame->ShowRowBar(pCommand->second, TRUE, TRUE);
    // The state to store is read from the bar after ShowRowBar has run, so the setting records
    // what the bar really did and not what was asked. Moving this above the calls would store the
    // old state.
    const CPFL_Bar* pBar = m_pFrame->GetBar(pCommand->row);
    if (pCommand->pszKey == nullptr || pBar == nullptr || g_pMPA_ParametersSet == nullptr)
        return;
    // The info bar's setting is kept as an integer 1 or 0, while the others go through
    // SetParameterBool. A reader of Setup_Infobar has to expect the integer form.
    if (pCommand->row == R::Info)
        g_pMPA_ParametersSet->SetParameterInt(pCommand->pszKey, pBar->m_shown ? 1 : 0);
    else
        g_pMPA_ParametersSet->SetParameterBool(pCommand->pszKey, pBar->m_shown);
}

void CPFL_View::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    const BarCommand* pCommand = FindBarCommand(pCmdUI->m_nID);
    // Only the first bar of a pair is looked at, so the check mark of 2812 or 2824 follows the
    // left axis.
    CPFL_Bar* pBar = pCommand != nullptr && m_pFrame != nullptr ? m_pFrame->GetBar(pCommand->row) : nullptr;
    // No table row, no frame or no bar all end the same way: unchecked and disabled.
    if (pBar == nullptr) {
        pCmdUI->SetCheck(0);
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetCheck(pBar->m_shown ? 1 : 0);
    // The check mark tells whether the bar is shown, the enabling whether it belongs to this page
    // type. The two are independent, so an item can be checked and disabled.
    BOOL bEnable = pBar->IsShownForPage(m_nViewType);
    switch (pCommand->nId) {
    // One toggle stands for several strips, so it is enabled as soon as any of them belongs to
    // this page. The loop ends at the first such strip and skips slots that hold no bar.
    case kCmdPeriodesBar:
        for (int i = 0; i < PFLPeriodesBarCount && !bEnable; ++i)
            if (CPFL_Bar* pStrip = m_pFrame->GetPeriodesBar(i))
                bEnable = pStrip->IsShownForPage(m_nViewType);
        break;
    // The race bar cannot be switched while this page is monitoring, whatever its page type says.
    case kCmdComputerRaceBar:
        bEnable = bEnable && !m_bMonitoring;
        break;
    case kCmdTrainingsBar:
        // A program-wide set exists while its table does and opens with
        // each query: a set that is there counts as open.
        bEnable = bEnable && g_pMPA_TrainingsSet != nullptr && g_pMPA_TrainingSessionsSet != nullptr &&
                  g_pMPA_TrainingComponentsToDeviceSet != nullptr;
        break;
    default:
        break;
    }
    pCmdUI->Enable(bEnable);
}

// --- File commands ------------------------------------------------------------

void CPFL_View::OnMainFrameCommand(UINT nId)
{
    // The main frame is reached through the host; when none is registered the command does
    // nothing.
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->RunMainFrameCommand(nId);
}

void CPFL_View::OnSave()
{
    // The result is not needed here, since SaveFileOrTell has already told the user about a
    // failure.
    if (m_pFileObject != nullptr)
        SaveFileOrTell(*m_pFileObject);
}

// Returns TRUE after a save and FALSE after a database error it has reported in a message. Only
// CDaoException is caught, so any other exception passes through to the caller.
BOOL CPFL_View::SaveFileOrTell(CMorvexObj& file)
{
    CString strText;
    try {
        file.Save();
        return TRUE;
    } catch (CDaoException* e) {
        // The exception may carry no error details. The code then counts as 0, which selects the
        // general message, with an empty reason.
        const long nCode = e->m_pErrorInfo != nullptr ? e->m_pErrorInfo->m_lErrorCode : 0;
        if (nCode == DAO_ERR_DISK_FULL) {
            strText = GetResourceString(IDS_PFL_NOT_SAVED_DISK_FULL);
        } else {
            // The engine's words only, not the statement it was running.
            CString strReason = e->m_pErrorInfo != nullptr ? e->m_pErrorInfo->m_strDescription : CString();
            // The reason is cut at its first colon: "Could not write: INSERT ..." has it at 15, so
            // Left(15) plus a full stop gives "Could not write." Text without a colon (-1), or
            // with one at the very start (0), is kept whole.
            const int nStatement = strReason.Find(':');
            if (nStatement > 0)
                strReason = strReason.Left(nStatement) + ".";
            strText.Format(GetResourceString(IDS_PFL_NOT_SAVED).GetString(), strReason.GetString());
        }
        // An MFC exception caught by pointer is released with Delete. All that is needed from it
        // has been copied into strText by now, so the message can be shown afterwards.
        e->Delete();
    }
    // The save's transaction was undone: the file holds what it held, and
    // the ride, still modified, stays to be saved again.
    ShowInfoMessage(strText, nullptr, FALSE);
    return FALSE;
}

void CPFL_View::OnUpdateSave(CCmdUI* pCmdUI)
{
    // A live acquisition writes into the file: no save while it runs.
    const CPFL_View* pSignals = GetSignalsPage();
    // Enabled when the signals page has a file with unsaved changes and is not monitoring. Without
    // a signals page the first test fails and the command is off.
    pCmdUI->Enable(pSignals != nullptr && pSignals->m_pFileObject != nullptr &&
                   pSignals->m_pFileObject->IsModified(TRUE) && !pSignals->m_bMonitoring);
}

void CPFL_View::OnSaveAll()
{
    ForgetAnswersForAll();
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->SaveModifiedPersonalFiles();
    // The second clearing drops answers given during this walk, which would otherwise decide the
    // questions of a later one.
    ForgetAnswersForAll();
}

void CPFL_View::OnUpdateSaveAll(CCmdUI* pCmdUI)
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    pCmdUI->Enable(pHost != nullptr && pHost->IsAnyPersonalFileModified());
}

void CPFL_View::OnCloseAll()
{
    // As in OnSaveAll, the stored answers are cleared both before and after the files are asked
    // about.
    ForgetAnswersForAll();
    // The program's document templates are the main frame's to walk.
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->CloseAllDocuments();
    else if (CWinApp* pApp = AfxGetApp())
        pApp->CloseAllDocuments(FALSE);
    ForgetAnswersForAll();
}

void CPFL_View::OnPersonComment()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    auto* pPerson = dynamic_cast<CMOPFL_Person*>(FindPerson(m_pFileObject));
    if (pDialogs == nullptr || pPerson == nullptr)
        return;
    // The dialog edits a local copy of the comment. Cancel leaves the person untouched, and OK
    // writes through SetValueByKey rather than straight into the member.
    CString strText = pPerson->m_strComment;
    if (pDialogs->RunComment(strText, "Personal file comment", this) == IDOK)
        pPerson->SetValueByKey(PFLPERSON_COMMENT, &strText, TRUE);
}

void CPFL_View::OnPrint()
{
    // The wait cursor lasts as long as this object, so it covers the whole of OnFilePrint.
    CWaitCursor wait;
    OnFilePrint();
}

void CPFL_View::OnFullScreen()
{
    if (CMainFrameAccess* pAccess = CMainFrameAccess::Get())
        pAccess->ToggleFullScreen();
}

void CPFL_View::OnUpdateFullScreen(CCmdUI* pCmdUI)
{
    CMainFrameAccess* pAccess = CMainFrameAccess::Get();
    pCmdUI->SetCheck(pAccess != nullptr && pAccess->IsFullScreen() ? 1 : 0);
}

void CPFL_View::OnRefresh()
{
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    // Gives the keyboard focus back to this page after the update.
    SetFocus();
}

namespace {

// Maps a command to a toolbar ID. One command stands for the page's own toolbar, so its target
// differs with m_nToolbarId. The result 0 means no toolbar, and both callers test for it.
UINT ToolbarOfCommand(UINT nId, UINT nOwnToolbar)
{
    switch (nId) {
    case kCmdOwnToolbar: return nOwnToolbar;
    case kCmdToolbar3801: return 3801;
    case kCmdToolbar3802: return 3802;
    default: return 0;
    }
}

} // namespace

void CPFL_View::OnToggleToolbar(UINT nId)
{
    const UINT nToolbar = ToolbarOfCommand(nId, m_nToolbarId);
    if (CChildFrameHost* pHost = CChildFrameHost::Get(); pHost != nullptr && nToolbar != 0)
        pHost->ShowToolbar(nToolbar, -1);
}

void CPFL_View::OnUpdateToggleToolbar(CCmdUI* pCmdUI)
{
    const UINT nToolbar = ToolbarOfCommand(pCmdUI->m_nID, m_nToolbarId);
    CChildFrameHost* pHost = CChildFrameHost::Get();
    pCmdUI->SetCheck(pHost != nullptr && nToolbar != 0 && pHost->IsToolbarVisible(nToolbar) ? 1 : 0);
}

void CPFL_View::OnSetup()
{
    OpenSetup(kSetupStartPage);
}

// --- Exports and editors --------------------------------------------------------

void CPFL_View::OnExportPAMs()
{
    if (CPFLDialogs* pDialogs = CPFLDialogs::Get()) {
        CWaitCursor wait;
        pDialogs->RunExportPAMs(m_pFileObject, this);
    }
}

void CPFL_View::OnExportSignals()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr)
        return;
    // The wait cursor is created after the dialog check, so nothing flickers when there is nothing
    // to run.
    CWaitCursor wait;
    auto* pSignals = dynamic_cast<CPFLSignalsPageAccess*>(GetSignalsPage());
    // Passes the page's interval and no session; OnExportSession calls the same dialog with the
    // session and no interval. Without a signals page both are null.
    pDialogs->RunExportSignals(m_pFileObject, nullptr, pSignals != nullptr ? pSignals->GetPageInterval() : nullptr,
                               this);
}

void CPFL_View::OnExportInterval()
{
    // The signals export already hands over the page's interval, so the two commands share one
    // path and differ only in when they are enabled.
    OnExportSignals();
}

void CPFL_View::OnUpdateExportInterval(CCmdUI* pCmdUI)
{
    const auto* pIntervals = m_pFrame != nullptr ? dynamic_cast<CIntervalsBarLink*>(m_pFrame->GetIntervalsBar())
                                                 : nullptr;
    // The value 0 counts as no interval to export, as it does for the delete command of the
    // intervals bar.
    pCmdUI->Enable(pIntervals != nullptr && pIntervals->GetSelectedInterval() != 0);
}

void CPFL_View::OnExportSession()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr)
        return;
    auto* pSignals = dynamic_cast<CPFLSignalsPageAccess*>(GetSignalsPage());
    pDialogs->RunExportSignals(m_pFileObject, pSignals != nullptr ? pSignals->GetPageSession() : nullptr, nullptr,
                               this);
}

void CPFL_View::OnEditAMGraph()
{
    if (CPFLDialogs* pDialogs = CPFLDialogs::Get()) {
        CWaitCursor wait;
        pDialogs->RunEditAMGraph(m_pFileObject, this);
    }
}

void CPFL_View::OnEditComputerRaces()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    CMorvexObj* pRaces = g_pMOMVX_ComputerRaces;
    if (pDialogs == nullptr || pRaces == nullptr)
        return;
    CWaitCursor wait;
    CMorvexObj* pGroup = pRaces->FindDescendant(&kComputerRaceDevice);
    // The group's parent is needed at the end to swap the edited copy in. Without a group or
    // parent there is nowhere to put the result, so the editor is not opened.
    CMorvexObj* pParent = pGroup != nullptr ? pGroup->GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    // The editor works on a full copy of the group. Until OK the program's own races stay as they
    // are, and Cancel just deletes the copy.
    CMorvexObj* pCopy = CloneObject(pGroup, TRUE, nullptr, FALSE, TRUE);
    if (pCopy == nullptr)
        return;
    CPFL_View* pSignals = GetSignalsPage();
    // Without the computer-race bar no race is current.
    const auto* pRace = m_pComputerRaceBar != nullptr && pSignals != nullptr
                            ? dynamic_cast<const CMOMVX_ComputerRace*>(pSignals->GetCurrentComputerRace())
                            : nullptr;
    // The value -1 stands for no current race, the same convention as m_nComputerRaceId. The
    // sub-device ID below uses -1 for unknown too.
    const LONGLONG nRaceId = pRace != nullptr ? pRace->m_nId : -1;
    const int nSubDeviceId = g_pMPA_SubDevicesSet != nullptr && m_pFileObject != nullptr
                                 ? g_pMPA_SubDevicesSet->GetSubDeviceId(m_pFileObject->GetSubDeviceType())
                                 : -1;
    // The races before the editor, to tell the ones it adds: their IDs
    // change as the save numbers them anew.
    std::vector<const CMorvexObj*> before;
    // The pointers are kept for comparing addresses with the children found after the editor; they
    // are not followed, so a race deleted in the editor does no harm here.
    for (int i = 0; i < pCopy->GetChildCount(); ++i)
        before.push_back(pCopy->ChildAt(i));
    CMorvexObj* pSelected = nullptr;
    if (pDialogs->RunEditComputerRaces(2, nSubDeviceId, pCopy, nRaceId, this, pSelected) != IDOK) {
        delete pCopy;
        return;
    }
    if (pSelected == nullptr) {
        // Without the editor's choice, the one race the rider added.
        CMorvexObj* pAdded = nullptr;
        int nAdded = 0;
        // A child counts as added when it is a race and its address is not in the list from
        // before. With races A, B, C before and A, B, C, D after, nAdded is 1 and D is selected.
        // With two new ones the choice is unclear and pSelected stays null.
        for (int i = 0; i < pCopy->GetChildCount(); ++i)
            if (CMorvexObj* pChild = pCopy->ChildAt(i);
                dynamic_cast<CMOMVX_ComputerRace*>(pChild) != nullptr &&
                std::find(before.begin(), before.end(), pChild) == before.end()) {
                pAdded = pChild;
                ++nAdded;
            }
        if (nAdded == 1)
            pSelected = pAdded;
    }
    // The copy enters the tree without a tree-control item of its own, so it does not claim one
    // from the original.
    pCopy->SetTreeItem(nullptr);
    // The copy takes the original's index, which keeps the order of the siblings. From here the
    // parent owns the copy, and pGroup must not be used any more.
    pParent->ReplaceChildAt(pCopy, pParent->IndexOfChild(pGroup), TRUE);
    if (pSignals != nullptr) {
        // Looked up after the swap, so the fallback search finds a race in the new group and not
        // one that was just replaced. With no race left the ID becomes -1, which
        // GetCurrentComputerRace reads as none.
        const auto* pCurrent = dynamic_cast<const CMOMVX_ComputerRace*>(
            pSelected != nullptr ? pSelected : pRaces->FindDescendant(&kComputerRace));
        pSignals->m_nComputerRaceId = pCurrent != nullptr ? pCurrent->m_nId : -1;
    }
    // The old races are gone from the bars of every frame.
    BroadcastUpdate(TRUE, kComputerRaceBarMask, 0, kUpdateComputerRacesEdited);
}

CMorvexObj* CPFL_View::GetCurrentComputerRace() const
{
    // The page remembers the race by ID, not by pointer, and resolves it on each call. That is why
    // OnEditComputerRaces can replace all race objects and just has to set a new ID.
    if (m_nComputerRaceId < 0 || g_pMOMVX_ComputerRaces == nullptr)
        return nullptr;
    // Walks the matching descendants one after another: null starts the search and each result is
    // the starting point of the next. An ID that no race has ends the loop and returns null.
    for (CMorvexObj* p = g_pMOMVX_ComputerRaces->NextDescendant(&kComputerRace, -1, nullptr); p != nullptr;
         p = g_pMOMVX_ComputerRaces->NextDescendant(&kComputerRace, -1, p)) {
        const auto* pRace = dynamic_cast<const CMOMVX_ComputerRace*>(p);
        if (pRace != nullptr && pRace->m_nId == m_nComputerRaceId)
            return p;
    }
    return nullptr;
}

void CPFL_View::OnUpdateEditComputerRaces(CCmdUI* pCmdUI)
{
    const auto* pBar = dynamic_cast<const CComputerRaceBarLink*>(m_pComputerRaceBar);
    // Without the bar no race can be running from it, so editing is allowed. With the bar it is
    // blocked during a race, because the editor replaces the race objects.
    pCmdUI->Enable(pBar == nullptr || !pBar->IsRaceRunning());
}

void CPFL_View::OnVideo()
{
    // The window handle tells whether the player is open, not the pointer. Closing destroys the
    // window but leaves the object, which the next opening deletes before it creates a new player.
    if (m_pVideoPlayer != nullptr && m_pVideoPlayer->m_hWnd != nullptr) {
        m_pVideoPlayer->DestroyWindow();
        m_bVideoShown = FALSE;
        BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
        SetFocus();
    } else if (CPFLDialogs* pDialogs = CPFLDialogs::Get()) {
        CWaitCursor wait;
        delete m_pVideoPlayer;
        m_pVideoPlayer = pDialogs->CreateVideoPlayer("", this);
        // The creation may return null; the flag then stays off to match.
        m_bVideoShown = m_pVideoPlayer != nullptr;
    }
    // Runs after opening and closing alike, and also when no dialogs are available and nothing
    // changed.
    ReloadData(-2);
}

void CPFL_View::OnUpdateVideo(CCmdUI* pCmdUI)
{
    const CMorvexObj* pPerson = FindPerson(m_pFileObject);
    // The command needs a video object below the person. An open player still gets its check mark,
    // because the two calls do not depend on each other.
    pCmdUI->Enable(pPerson != nullptr && pPerson->FindDescendant(&kVideo) != nullptr);
    pCmdUI->SetCheck(m_pVideoPlayer != nullptr && m_pVideoPlayer->m_hWnd != nullptr ? 1 : 0);
}

// --- Analysis switches --------------------------------------------------------

void CPFL_View::OnAnalyseMonitor()
{
    // The new state is the opposite of the stored one. It is saved before the broadcast, so pages
    // that read the setting while updating see the new value.
    const BOOL bOn = !SettingBool("Setup_Analysis_State_Monitor");
    StoreBool("Setup_Analysis_State_Monitor", bOn);
    // Switching off also resets the modules in every matching collection of the file, before the
    // pages are told. Switching on leaves them as they are.
    if (!bOn && m_pFileObject != nullptr) {
        CMorvexObjArray collections;
        m_pFileObject->CollectMatches(&kModuleCollection, collections, -1, FALSE);
        for (INT_PTR i = 0; i < collections.GetSize(); ++i)
            if (auto* pModules = dynamic_cast<CMOAnalyseModules*>(collections.GetAt(i)))
                pModules->ResetModules();
    }
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
}

void CPFL_View::OnUpdateAnalyseMonitor(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(SettingBool("Setup_Analysis_State_Monitor") ? 1 : 0);
}

void CPFL_View::OnAnalyseRecall()
{
    StoreBool("Setup_Analysis_OnOff", !SettingBool("Setup_Analysis_OnOff"));
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
}

void CPFL_View::OnUpdateAnalyseRecall(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(SettingBool("Setup_Analysis_OnOff") ? 1 : 0);
}

void CPFL_View::OnRefreshAnalyse()
{
    // Sends the same hint as the analysis switches without changing a setting, so the pages update
    // on the present state.
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
}

void CPFL_View::OnAnalysisType(UINT nId)
{
    if (g_pMPA_ParametersSet == nullptr)
        return;
    // The time-mode command stores 0 and every other command routed here stores 1.
    // OnUpdateAnalysisType uses the same mapping, so the two must change together.
    const int nType = nId == kCmdTimeMode ? 0 : 1;
    // Choosing the type already set does nothing, which spares an update of all pages.
    if (g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_Type") == nType)
        return;
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", nType);
    // With the analysis switched off the type is stored but no update is sent. OnAnalyseRecall
    // broadcasts when it switches the analysis on.
    if (SettingBool("Setup_Analysis_OnOff"))
        BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
}

void CPFL_View::OnUpdateAnalysisType(CCmdUI* pCmdUI)
{
    const int nType = pCmdUI->m_nID == kCmdTimeMode ? 0 : 1;
    pCmdUI->SetCheck(g_pMPA_ParametersSet != nullptr &&
                             g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_Type") == nType
                         ? 1
                         : 0);
}

void CPFL_View::OnFilterPeriodeSignal()
{
    if (m_pFileObject == nullptr)
        return;
    // Any value other than 0 counts as on, so the toggle writes just 0 or 1 whatever was there
    // before.
    const int nValue = m_pFileObject->GetFilterPeriodeSignalForAnalyse() != 0 ? 0 : 1;
    m_pFileObject->SetFilterPeriodeSignalForAnalyse(nValue);
    // Besides the file, the row of its device type gets the value. That row is chosen by type, not
    // by file.
    WriteDeviceColumn(m_pFileObject, "FilterPeriodeSignalForAnalyse", nValue);
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
}

void CPFL_View::OnUpdateFilterPeriodeSignal(CCmdUI* pCmdUI)
{
    const CMOPFL* pFile = m_pFileObject;
    pCmdUI->Enable(pFile != nullptr && pFile->GetEnableFilterPeriodeSignalForAnalyse() != 0 &&
                   pFile->GetMaxPeriodeFreq() != 0);
    // The check mark needs both the device's support and the option itself: a stored option of 1
    // on a file that does not support the filter shows unchecked. The maximum frequency matters
    // for the enabling alone.
    pCmdUI->SetCheck(pFile != nullptr && pFile->GetEnableFilterPeriodeSignalForAnalyse() != 0 &&
                             pFile->GetFilterPeriodeSignalForAnalyse() != 0
                         ? 1
                         : 0);
}

void CPFL_View::OnStartWithFirstSample()
{
    if (m_pFileObject == nullptr)
        return;
    // Works like the period filter toggle: flip in the file, write to the device row, then one
    // update for the pages.
    const int nValue = m_pFileObject->GetStartAnalyseWithFirstSample() != 0 ? 0 : 1;
    m_pFileObject->SetStartAnalyseWithFirstSample(nValue);
    WriteDeviceColumn(m_pFileObject, "StartAnalyseWithFirstSample", nValue);
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
}

void CPFL_View::OnUpdateStartWithFirstSample(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pFileObject != nullptr && m_pFileObject->GetStartAnalyseWithFirstSample() != 0 ? 1 : 0);
}

void CPFL_View::OnZonesColours()
{
    StoreBool("DisplayZonesColors", !SettingBool("DisplayZonesColors"));
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
}

void CPFL_View::OnUpdateZonesColours(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(SettingBool("DisplayZonesColors") ? 1 : 0);
}

void CPFL_View::OnPAMsDescription()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr)
        return;
    CWaitCursor wait;
    pDialogs->RunPAMsDescription(m_pFileObject);
    // Sent after the dialog returns, whatever its result, since that result is not looked at.
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
}

void CPFL_View::OnUpdateNotMonitoring(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bMonitoring);
}

void CPFL_View::OnEditDisplay()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr || m_pFileObject == nullptr)
        return;
    CWaitCursor wait;
    // The editor works on the live collections; a copy of each person's
    // goes back in its place on Cancel.
    CMorvexObjArray persons;
    m_pFileObject->CollectMatches(&kPersons, persons, -1, FALSE);
    // Entry i belongs to person i. A person without a module collection still gets a null entry,
    // because leaving it out would shift the later copies to the wrong person.
    std::vector<CMorvexObj*> copies;
    for (INT_PTR i = 0; i < persons.GetSize(); ++i) {
        CMorvexObj* pCollection = persons.GetAt(i)->FindDescendant(&kModuleCollection);
        copies.push_back(pCollection != nullptr ? CloneObject(pCollection, TRUE, nullptr, FALSE, TRUE) : nullptr);
    }
    // On OK the live collections already hold the edits, so the spare copies are deleted, the null
    // entries included, which delete accepts.
    if (pDialogs->RunEditDisplay(m_pFileObject) == IDOK) {
        for (CMorvexObj* pCopy : copies)
            delete pCopy;
        BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
        return;
    }
    // The copies put back are new module objects: what points at the old
    // ones (the periods, the analysis table, the graphs) is let go and
    // built again, as after an edit.
    ForgetAnalysedModules();
    for (INT_PTR i = 0; i < persons.GetSize(); ++i) {
        CMorvexObj* pCopy = copies[static_cast<size_t>(i)];
        if (pCopy == nullptr)
            continue;
        // The collection is looked up again after the editor has run instead of reusing a pointer
        // from before it, as the editor worked on these live objects.
        CMorvexObj* pCollection = persons.GetAt(i)->FindDescendant(&kModuleCollection);
        CMorvexObj* pParent = pCollection != nullptr ? pCollection->GetParent() : nullptr;
        // With no place to put the copy back, it has to be deleted here, because nothing else owns
        // it.
        if (pParent == nullptr) {
            delete pCopy;
            continue;
        }
        pCopy->SetTreeItem(nullptr);
        // The saved copy takes the edited collection's index, and the parent becomes its owner.
        pParent->ReplaceChildAt(pCopy, pParent->IndexOfChild(pCollection), TRUE);
    }
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    BroadcastModulesReplaced();
}

void CPFL_View::ForgetAnalysedModules()
{
    // Callers run this before the old module objects are removed: EditAnalyseModulesCopy ahead of
    // RemoveChildAt, OnEditDisplay ahead of ReplaceChildAt. Called later, the periods would point
    // at modules that are gone. Without a document there is no analysis helper and nothing to let
    // go.
    if (m_pPFLDocument == nullptr)
        return;
    CAnalyseHelper& helper = m_pPFLDocument->GetAnalyseHelper();
    helper.GetPeriodesBars().ResetPeriodesBars(dynamic_cast<CPeriodesStripView*>(GetSignalsPage()));
    helper.GetPeriodes().RemoveAll();
}

void CPFL_View::BroadcastModulesReplaced()
{
    // Replacing modules touches the analysis, the AM graphs and the AM XY plots, and each has its
    // own hint, so all three are sent. Call this after the new collection is in the tree, since
    // the receivers build from it.
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
    BroadcastUpdate(FALSE, -1, -1, kUpdateAMGraphsEdited);
    BroadcastUpdate(FALSE, -1, -1, kUpdateAMXYplotsEdited);
}

void CPFL_View::OnEditPAMs()
{
    // The lambda holds the dialogs pointer by value and is run before EditAnalyseModulesCopy
    // returns. The result is ignored, as that method does all that follows from it.
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs != nullptr)
        EditAnalyseModulesCopy([pDialogs](CMorvexObj* pCopy) { return pDialogs->RunEditPAMs(pCopy); });
}

// Runs an editor on a copy that sits in the tree beside the original. OK removes the original, any
// other result removes the copy, and the editor's result is returned. IDCANCEL also stands for a
// file without a person or collection, or a failed copy.
INT_PTR CPFL_View::EditAnalyseModulesCopy(const std::function<INT_PTR(CMorvexObj* pCopy)>& runEditor)
{
    CMorvexObj* pPerson = FindPerson(m_pFileObject);
    CMorvexObj* pCollection = pPerson != nullptr ? pPerson->FindDescendant(&kModuleCollection) : nullptr;
    CMorvexObj* pParent = pCollection != nullptr ? pCollection->GetParent() : nullptr;
    if (pParent == nullptr)
        return IDCANCEL;
    CWaitCursor wait;
    const int nIndex = pParent->IndexOfChild(pCollection);
    CMorvexObj* pCopy = CloneObject(pCollection, TRUE, nullptr, FALSE, TRUE);
    if (pCopy == nullptr)
        return IDCANCEL;
    // The copy goes right behind the original. With the original at index 2 the copy is at 3, and
    // when OK removes the original the copy moves up to 2, so the order of the siblings is kept.
    pParent->InsertChild(pCopy, nIndex + 1, TRUE);
    const INT_PTR nResult = runEditor(pCopy);
    if (nResult != IDOK) {
        // The index is asked for again rather than taken as nIndex + 1, so the right child goes
        // even if the editor changed the siblings.
        pParent->RemoveChildAt(pParent->IndexOfChild(pCopy), TRUE);
        BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
        return nResult;
    }
    // What points at the old modules is let go first, then the original is removed, then the pages
    // rebuild from the copy. Any other order would let something reach the old objects.
    ForgetAnalysedModules();
    pParent->RemoveChildAt(pParent->IndexOfChild(pCollection), TRUE);
    BroadcastModulesReplaced();
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->RefillPersonalDirectoriesTree();
    return nResult;
}

void CPFL_View::OnEditZones()
{
    // The pages hear about the zones editor before it opens, so they can react while the old zones
    // still stand.
    BroadcastUpdate(FALSE, -1, -1, kUpdateZonesEditorOpens);
    CChildFrameHost* pHost = CChildFrameHost::Get();
    // SendMessage returns only when the main frame has handled the message, so the update below
    // goes out after that. PostMessage would let it run too early.
    if (CWnd* pMain = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr)
        pMain->SendMessage(WM_EDIT_ZONES);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMSTAT_CHANGED, kAllStatistics);
}

void CPFL_View::OnUpdateEditZones(CCmdUI* pCmdUI)
{
    const CPFL_View* pSignals = GetSignalsPage();
    // Asks the signals page, as the acquisition runs there; a file without that page can be
    // edited.
    pCmdUI->Enable(pSignals == nullptr || !pSignals->m_bMonitoring);
}

// --- Sessions and intervals bars -------------------------------------------------

void CPFL_View::OnSessionsCommand(UINT nId)
{
    // The bar does the editing; this method just turns the command ID into an edit mode. A missing
    // bar or one of another type ends the command quietly.
    auto* pSessions = m_pFrame != nullptr ? dynamic_cast<CSessionsBarLink*>(m_pFrame->GetSessionsBar()) : nullptr;
    if (pSessions == nullptr)
        return;
    switch (nId) {
    case kCmdSessionAdd: pSessions->EditSessions(EditModeAdd); break;
    case kCmdSessionDelete: pSessions->EditSessions(EditModeDelete); break;
    case kCmdSessionDeleteAll: pSessions->EditSessions(EditModeDeleteAll); break;
    case kCmdSessionEdit: pSessions->EditSessions(EditModeEdit); break;
    default: break;
    }
}

void CPFL_View::OnUpdateSessionsCommand(CCmdUI* pCmdUI)
{
    const auto* pSessions =
        m_pFrame != nullptr ? dynamic_cast<const CSessionsBarLink*>(m_pFrame->GetSessionsBar()) : nullptr;
    BOOL bEnable = FALSE;
    if (pSessions != nullptr) {
        switch (pCmdUI->m_nID) {
        case kCmdSessionDelete:
        // At least two session tabs are needed: with one tab both delete commands are off, with
        // two they are on.
        case kCmdSessionDeleteAll: bEnable = pSessions->GetSessionTabCount() > 1; break;
        case kCmdSessionEdit:
        case kCmdSessionComment: bEnable = pSessions->HasSelectedSession(); break;
        default: break;
        }
    }
    pCmdUI->Enable(bEnable);
}

void CPFL_View::OnSessionComment()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    auto* pSignals = dynamic_cast<CPFLSignalsPageAccess*>(GetSignalsPage());
    // The session comes from the signals page, not from the bar. Without that page, or without a
    // session on it, no dialog opens.
    auto* pSession = pSignals != nullptr ? dynamic_cast<CMOPFL_Session*>(pSignals->GetPageSession()) : nullptr;
    if (pDialogs == nullptr || pSession == nullptr)
        return;
    CString strTitle;
    strTitle.Format("Session: [%s] comment", pSession->GetName().GetString());
    // A local copy again, so Cancel changes nothing; OK writes it through SetProperty.
    CString strText = pSession->m_strComment;
    if (pDialogs->RunComment(strText, strTitle, this) == IDOK)
        pSession->SetProperty(PFLSESSION_COMMENT, &strText, TRUE);
}

void CPFL_View::OnIntervalsCommand(UINT nId)
{
    auto* pIntervals = m_pFrame != nullptr ? dynamic_cast<CIntervalsBarLink*>(m_pFrame->GetIntervalsBar()) : nullptr;
    if (pIntervals == nullptr)
        return;
    switch (nId) {
    case kCmdIntervalAdd: pIntervals->EditIntervals(EditModeAdd); break;
    case kCmdIntervalDelete: pIntervals->EditIntervals(EditModeDelete); break;
    case kCmdIntervalDeleteAll: pIntervals->EditIntervals(EditModeDeleteAll); break;
    case kCmdIntervalEdit: pIntervals->EditIntervals(EditModeEdit); break;
    case kCmdIntervalComment: pIntervals->CommentSelectedInterval(); break;
    case kCmdIntervalBrackets: pIntervals->ToggleBrackets(); break;
    default: break;
    }
}

void CPFL_View::OnUpdateIntervalsCommand(CCmdUI* pCmdUI)
{
    const auto* pIntervals =
        m_pFrame != nullptr ? dynamic_cast<const CIntervalsBarLink*>(m_pFrame->GetIntervalsBar()) : nullptr;
    // Left before the bar is looked at, so a missing bar does not disable the add command.
    if (pCmdUI->m_nID == kCmdIntervalAdd)
        return;
    if (pIntervals == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // The selection is a number in which 0 has a meaning of its own. With 0 selected out of 3
    // intervals, delete and comment are off while edit and delete all are on; with 2 selected all
    // four are on.
    const int nSelected = pIntervals->GetSelectedInterval();
    const int nCount = pIntervals->GetIntervalCount();
    switch (pCmdUI->m_nID) {
    case kCmdIntervalDelete: pCmdUI->Enable(nSelected != 0); break;
    case kCmdIntervalDeleteAll: pCmdUI->Enable(nCount > 1); break;
    case kCmdIntervalEdit: pCmdUI->Enable(nCount > 1 && nSelected >= 0); break;
    case kCmdIntervalComment: pCmdUI->Enable(nSelected > 0); break;
    // Only the check mark is set for the brackets; the enabling stays untouched while the bar
    // exists.
    case kCmdIntervalBrackets: pCmdUI->SetCheck(pIntervals->GetShowBrackets() ? 1 : 0); break;
    default: break;
    }
}

void CPFL_View::OnAnalysisPaneCommand(UINT nId)
{
    // The pane gets the raw command ID and decides itself what it means, so new pane commands need
    // no case here.
    if (CAnalysisPaneLink* pPane = GetAnalysisPane())
        pPane->RunPaneCommand(nId);
}

void CPFL_View::OnUpdateAnalysisPaneCommand(CCmdUI* pCmdUI)
{
    if (CAnalysisPaneLink* pPane = GetAnalysisPane())
        pPane->UpdatePaneCommand(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

void CPFL_View::OnTrainingsCommand(UINT nId)
{
    // Like the analysis pane, the trainings bar interprets the ID itself. The matching update
    // handler asks the bar whether the command is enabled and disables it when there is no bar.
    if (auto* pBar = m_pFrame != nullptr ? dynamic_cast<CTrainingsBarLink*>(m_pFrame->GetTrainingsBar()) : nullptr)
        pBar->RunTrainingsCommand(nId);
}

void CPFL_View::OnUpdateTrainingsCommand(CCmdUI* pCmdUI)
{
    const auto* pBar =
        m_pFrame != nullptr ? dynamic_cast<const CTrainingsBarLink*>(m_pFrame->GetTrainingsBar()) : nullptr;
    pCmdUI->Enable(pBar != nullptr && pBar->IsTrainingsCommandEnabled(pCmdUI->m_nID));
}
