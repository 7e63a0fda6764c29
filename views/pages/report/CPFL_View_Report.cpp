/*
 * Pages, scrolls and prints a report that is rebuilt only when needed. Broadcasts that may touch
 * the report's data set m_bReportStale; RebuildIfStale clears the mark and calls RebuildReport,
 * which is empty in the base page and fills the document's CReport in the recall page. Person-file
 * commands listed in kForwarded are handed to the frame's signals page, and those that alter the
 * report end with a stale mark and then a UPD_REPORT_REBUILD broadcast. BindObjects has to run
 * early, since the bars, the signals page and the shown-page test are all reached through
 * m_pFrame.
 */
#include "views/pages/report/CPFL_View_Report.h"

#include "controls/splitter/CMultiViewSplitter.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/base/PathHelpers.h"
#include "platform/gdi/CDC.h"
#include "session/CMOPFL_Person.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CPFL_Bar.h"
#include "views/bars/CReportPultBarLink.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CPFL_View.h"
#include "views/pages/signals/CPFL_View_Signals.h"
#include "views/reports/CReport.h"
#include "views/reports/training/CMvxRep_PersonalFile.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CPFL_View_Report, CReportScrollView)
IMPLEMENT_DYNCREATE(CPFL_View_Report_Recall, CPFL_View_Report)

BEGIN_MESSAGE_MAP(CPFL_View_Report, CReportScrollView)
    ON_WM_SIZE()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_VIEW_BROADCAST, &CPFL_View_Report::OnViewBroadcast)
    ON_COMMAND(2520, &CPFL_View_Report::OnSetup)
    ON_COMMAND(2790, &CPFL_View_Report::OnRefresh)
    ON_COMMAND(2793, &CPFL_View_Report::OnToggleInfoBar)
    ON_UPDATE_COMMAND_UI(2793, &CPFL_View_Report::OnUpdateToggleInfoBar)
    ON_COMMAND(2803, &CPFL_View_Report::OnTogglePultBar)
    ON_UPDATE_COMMAND_UI(2803, &CPFL_View_Report::OnUpdateTogglePultBar)
    ON_COMMAND(2800, &CPFL_View_Report::OnCloseAll)
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kRecallKind = 32;
constexpr int kDevicesChanged = 12;
const CMOID kPerson(3460, 9);

// How the report page answers a person-file command it hands to the
// signals page: its update goes there too, or is one that changes nothing
// (the entry stays enabled), or disables it.
enum class Update { Signals, None, Disabled };

// One row covers an inclusive range of command ids. The rows do not overlap, so the first match in
// FindForwarded is the only one and their order does not matter.
struct ForwardedCommand {
    UINT nFirst;
    UINT nLast;
    // The signals page runs it (else nothing runs).
    bool bRun;
    // Then the report is rebuilt (500).
    bool bRebuild;
    Update update;
};

// Id 2854 falls in the row 2853 to 2854: the signals page runs it and supplies its menu state, and
// the report is rebuilt after it. None of the ids in the message map above may stand here, because
// OnCmdMsg answers a listed id before the map is asked.
constexpr ForwardedCommand kForwarded[] = {
    {2752, 2753, true, false, Update::None},
    {2774, 2775, true, false, Update::Signals},
    {2796, 2796, true, false, Update::None},
    {2791, 2791, true, false, Update::None},
    {2851, 2851, true, true, Update::Signals},
    {2852, 2852, true, true, Update::None},
    {2853, 2854, true, true, Update::Signals},
    {2855, 2855, true, false, Update::None},
    {2856, 2856, true, true, Update::Signals},
    {2857, 2857, true, false, Update::Signals},
    {2858, 2858, true, true, Update::Signals},
    {2879, 2879, true, true, Update::None},
    {2880, 2880, true, true, Update::Signals},
    {2866, 2867, true, false, Update::Signals},
    {2843, 2843, false, false, Update::Disabled},
    {2835, 2835, false, false, Update::Disabled},
    {2844, 2846, true, true, Update::Signals},
    {2848, 2848, true, true, Update::Signals},
    {2847, 2847, true, false, Update::None},
    {2849, 2849, true, false, Update::Signals},
    {2836, 2838, true, true, Update::Signals},
    {2840, 2840, true, true, Update::Signals},
    {2839, 2839, true, false, Update::Signals},
    {2841, 2842, true, false, Update::Signals},
};

// Codes after which the report still shows what it is built from. Every
// menu close sends 500 and 10; a setup the report reads also sends 17 and
// 810. The others tell of the cursor, scrolls, zooms, graph pages, the
// page's own paging and activation, and the monitor.
bool LeavesReportAsItIs(int nCode)
{
    // A code not listed here ends as false and costs at most a needless rebuild, while one listed
    // wrongly would leave an outdated report on the page. UPD_REPORT_REBUILD is listed, so whoever
    // sends it to force a rebuild has to call MarkReportStale first.
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_BAR_MOUSE_RELEASED:
    case CPFL_View_Report::UPD_REPORT_REBUILD:
    case CPFL_View_Report::UPD_REPORT_PAGE_CHANGED:
        return true;
    default:
        break;
    }
    return (nCode >= UPD_CURSOR_MOVED && nCode < UPD_SESSIONS_CHANGED) ||
           (nCode >= UPD_VIEW_ACTIVATED && nCode <= UPD_VIEW_RESIZED) ||
           (nCode >= UPD_MONITOR_STARTED && nCode <= UPD_GOTO_STROKE) || nCode > UPD_ANALYSIS_TABLE_FILLED;
}

const ForwardedCommand* FindForwarded(UINT nId)
{
    for (const ForwardedCommand& command : kForwarded)
        if (nId >= command.nFirst && nId <= command.nLast)
            return &command;
    return nullptr;
}

} // namespace

CPFL_View_Report::CPFL_View_Report() : CReportScrollView(ViewType) {}
CPFL_View_Report::~CPFL_View_Report() = default;

// --- The report ------------------------------------------------------------------

CReport* CPFL_View_Report::GetReport() const
{
    auto* pDocument = dynamic_cast<CPFL_Document*>(GetDocument());
    return pDocument != nullptr ? &pDocument->GetReport() : nullptr;
}

CPFL_View* CPFL_View_Report::GetSignalsPage() const
{
    return m_pFrame != nullptr ? dynamic_cast<CPFL_View*>(m_pFrame->GetSignalsView()) : nullptr;
}

// The base page has nothing to build: a stale report here only loses its mark.
void CPFL_View_Report::RebuildReport(INT_PTR) {}

BOOL CPFL_View_Report::RebuildIfStale()
{
    if (!m_bReportStale)
        return FALSE;
    // Cleared before the build, so that a mark set while the report is being built is kept for the
    // next time.
    m_bReportStale = FALSE;
    RebuildReport(0);
    return TRUE;
}

BOOL CPFL_View_Report::IsShown() const
{
    // Not the window's visibility: a maximised frame hides itself while it
    // switches its page.
    return m_hWnd != nullptr && m_pFrame != nullptr && m_pFrame->GetShownPageId() == ViewType;
}

void CPFL_View_Report::RebuildIfShown()
{
    if (IsShown())
        RebuildIfStale();
}

void CPFL_View_Report::PreviousPageCommand()
{
    CReport* pReport = GetReport();
    // The earlier page is shown from its top, unlike with the Up and Page Up keys, which enter it
    // at its bottom. Nothing moves or repaints when no page was turned.
    if (pReport != nullptr && pReport->PreviousPage())
        Flip(0);
}

void CPFL_View_Report::NextPageCommand()
{
    CReport* pReport = GetReport();
    if (pReport != nullptr && pReport->NextPage())
        Flip(0);
}

// --- Operations ----------------------------------------------------------------------

void CPFL_View_Report::OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
    // Marked before the range test below, because codes outside that range can change the report's
    // data too although the page does nothing else for them.
    if (!LeavesReportAsItIs(nCode))
        MarkReportStale();
    if (nCode < kDevicesChanged || nCode > UPD_ANALYSIS_TABLE_FILLED)
        return;
    // A hidden report page takes no keyboard from the page shown.
    auto takeFocus = [this] {
        if (m_hWnd != nullptr && IsWindowVisible())
            SetFocus();
    };
    switch (nCode) {
    case kDevicesChanged:
    case UPD_REPORT_REBUILD:
    case UPD_PAGE_SWITCHED:
        RebuildIfShown();
        takeFocus();
        break;
    case 403:
    case UPD_INTERVAL_SELECTED:
    case UPD_INTERVALS_EDITED:
    case UPD_ANALYSIS_SETUP_CHANGED:
        // An inactive page skips the bars and the rebuild, but keeps the mark set above and
        // catches up when it is next shown or printed.
        if (!m_bActive)
            break;
        if (m_pFrame != nullptr)
            m_pFrame->ShowBarsForView(ReportPageBars, 0, static_cast<DWORD>(ViewType), 0);
        RebuildIfShown();
        takeFocus();
        break;
    case UPD_APPLY_BAR_SETUP:
        ApplySetup();
        break;
    case UPD_ANALYSIS_TABLE_FILLED:
        ReloadData(-2);
        break;
    default:
        break;
    }
}

void CPFL_View_Report::OnViewSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
}

void CPFL_View_Report::ReloadData(LONGLONG) {}

void CPFL_View_Report::ApplySetup()
{
    // Only the flag is set here; the bar is neither shown nor hidden by this call. Without a bar
    // or a parameter set the flag stays as it was.
    CPFL_Bar* pBar = m_pFrame != nullptr ? m_pFrame->GetReportPultBar() : nullptr;
    if (pBar != nullptr && g_pMPA_ParametersSet != nullptr)
        pBar->m_shown = g_pMPA_ParametersSet->GetParameterBool("Setup_Report_PultBar");
}

void CPFL_View_Report::BindObjects()
{
    m_pFrame = dynamic_cast<CPFL_CldFrm*>(GetParentFrame());
}

void CPFL_View_Report::ShowContextMenu(CPoint) {}

// --- Framework ----------------------------------------------------------------------

void CPFL_View_Report::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    // The frame has to be bound before ApplySetup, which reaches the control panel through
    // m_pFrame. m_bInitialised comes after both, and the recall page ignores activations until it
    // is set.
    BindObjects();
    ApplySetup();
    LookUpMenuAndToolbar();
    m_bInitialised = TRUE;
    // The scroll area is the paper the report is laid out on.
    SetScrollSizes(MM_LOMETRIC, CReport::GetDefaultPaperSize());
}

void CPFL_View_Report::OnReportPageActivated()
{
    RebuildIfShown();
    BroadcastUpdate(FALSE, -1, -1, UPD_VIEW_ACTIVATED);
}

// --- Page keys ------------------------------------------------------------------------

void CPFL_View_Report::Flip(int y)
{
    // The repaint is asked for even when the scroll position stays the same, because another
    // report page now stands at it.
    ScrollToPosition(CPoint(0, y));
    Invalidate(TRUE);
    BroadcastUpdate(FALSE, -1, -1, UPD_REPORT_PAGE_CHANGED);
}

BOOL CPFL_View_Report::HandlePageKey(UINT nKey)
{
    CReport* pReport = GetReport();
    if (pReport == nullptr)
        return FALSE;
    // Logical units are 0.1 mm with y pointing up, so positions run from 0 at the top to -H. With
    // H = 2970, an arrow key moves 2970 / 20 = 148 units and a page key 594.
    const int H = GetTotalSize().cy;
    const int y = GetScrollPosition().y;   // 0 or below
    const int nDepth = std::abs(y);
    auto down = [&](int nStep) {
        // Scrolls within the page first and turns it only when no scroll took place. Near the end
        // the step is cut: from y = -2900 a step of 148 would reach -3048, and max gives -2970.
        if (nDepth < H && ScrollToY(std::max(y - nStep, -H))) {
            BroadcastUpdate(FALSE, -1, -1, UPD_REPORT_PAGE_CHANGED);
            return;
        }
        if (pReport->NextPage())
            Flip(0);
    };
    auto up = [&](int nStep) {
        if (nDepth > 0 && ScrollToY(std::min(y + nStep, 0))) {
            BroadcastUpdate(FALSE, -1, -1, UPD_REPORT_PAGE_CHANGED);
            return;
        }
        // Entered at the bottom, so that moving up reads on from where the earlier page ends.
        if (pReport->PreviousPage())
            Flip(-H);
    };
    switch (nKey) {
    case VK_DOWN:
        down(H / 20);
        return TRUE;
    case VK_UP:
        up(H / 20);
        return TRUE;
    case VK_NEXT:
        down(H / 5);
        return TRUE;
    case VK_PRIOR:
        up(H / 5);
        return TRUE;
    case VK_END:
        // At the bottom of its range already: the last page's bottom.
        if (GetDeviceScrollPosition().y >= GetScrollLimit(SB_VERT))
            pReport->LastPage();
        // Runs in both cases: the first End goes to the bottom of the current page, and one
        // pressed there goes to the bottom of the last page.
        Flip(-H);
        return TRUE;
    case VK_HOME:
        // Home works in two stages as well: from inside a page it goes to that page's top, and
        // only from the top does it go to the first page.
        if (nDepth == 0)
            pReport->FirstPage();
        Flip(0);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPFL_View_Report::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_ESCAPE) {
            // Escape forces a rebuild even if nothing was marked. The mark must precede the
            // broadcast, since the broadcast alone finds a current report and leaves it. The key
            // is consumed here.
            MarkReportStale();
            BroadcastUpdate(FALSE, -1, -1, UPD_REPORT_REBUILD);
            return TRUE;
        }
        // The result is not used: a page key goes on to the base class like the others.
        HandlePageKey(static_cast<UINT>(pMsg->wParam));
    }
    return CReportScrollView::PreTranslateMessage(pMsg);
}

// --- Printing ---------------------------------------------------------------------------

BOOL CPFL_View_Report::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Printed or previewed from a hidden page too: the pages as they are now.
    RebuildIfStale();
    return DoPreparePrinting(pInfo);
}

CMorvexCldFrm* CPFL_View_Report::GetReportFrame() const
{
    return m_pFrame;
}

// --- Commands ---------------------------------------------------------------------------

BOOL CPFL_View_Report::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Other notification codes carrying the same id are not looked up and take the base class's
    // route.
    const ForwardedCommand* pCommand =
        nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI ? FindForwarded(nID) : nullptr;
    if (pCommand == nullptr)
        return CReportScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // The framework passes handler info to ask whether a handler exists, not to run it. Answering
    // TRUE keeps entries enabled whose update is None, and nothing may be executed here.
    if (pHandlerInfo != nullptr)
        return TRUE;
    CPFL_View* pSignals = GetSignalsPage();
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pCommand->update == Update::Disabled)
            pCmdUI->Enable(FALSE);
        else if (pCommand->update == Update::Signals && pSignals != nullptr)
            pSignals->OnCmdMsg(nID, nCode, pExtra, nullptr);
        return TRUE;
    }
    if (!pCommand->bRun)
        return TRUE;
    // The signals page runs the command before the report is marked, so the rebuild sees the
    // changed data. Without a signals page the command is still consumed and a due rebuild still
    // follows.
    if (pSignals != nullptr)
        pSignals->OnCmdMsg(nID, nCode, pExtra, nullptr);
    if (pCommand->bRebuild) {
        MarkReportStale();
        BroadcastUpdate(FALSE, -1, -1, UPD_REPORT_REBUILD);
    }
    return TRUE;
}

void CPFL_View_Report::OnSetup()
{
    if (CPFL_View* pSignals = GetSignalsPage())
        pSignals->OpenSetup(SetupStartPage);
}

void CPFL_View_Report::OnRefresh()
{
    MarkReportStale();
    BroadcastUpdate(FALSE, -1, -1, UPD_REPORT_REBUILD);
}

void CPFL_View_Report::OnToggleInfoBar()
{
    if (m_pFrame != nullptr)
        m_pFrame->ShowInfoBar(TRUE, TRUE);
}

void CPFL_View_Report::OnUpdateToggleInfoBar(CCmdUI* pCmdUI)
{
    CPFL_Bar* pBar = m_pFrame != nullptr ? m_pFrame->GetInfoBar() : nullptr;
    // The entry is enabled only when the bar exists and belongs to this page type; the check mark
    // follows the bar's own flag and is independent of that.
    pCmdUI->Enable(pBar != nullptr && pBar->IsShownForPage(m_nViewType));
    pCmdUI->SetCheck(pBar != nullptr && pBar->m_shown ? 1 : 0);
}

void CPFL_View_Report::OnTogglePultBar()
{
    if (m_pFrame != nullptr)
        m_pFrame->ShowReportPultBar(TRUE, TRUE);
    // Sent at once so that the scroll view works out its scroll bars again beside the changed
    // control panel. The message carries 0 for both width and height.
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void CPFL_View_Report::OnUpdateTogglePultBar(CCmdUI* pCmdUI)
{
    CPFL_Bar* pBar = m_pFrame != nullptr ? m_pFrame->GetReportPultBar() : nullptr;
    pCmdUI->Enable(pBar != nullptr && pBar->IsShownForPage(m_nViewType));
    pCmdUI->SetCheck(pBar != nullptr && pBar->m_shown ? 1 : 0);
}

void CPFL_View_Report::OnCloseAll()
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->CloseAllDocuments();
}

void CPFL_View_Report::OnSize(UINT nType, int cx, int cy)
{
    OnViewSize(nType, cx, cy);
}

void CPFL_View_Report::OnRButtonUp(UINT, CPoint point)
{
    ShowContextMenu(point);
}

LRESULT CPFL_View_Report::OnViewBroadcast(WPARAM wParam, LPARAM)
{
    // The window message brings only the code, so each of the five values arrives as 0 by this
    // route.
    OnBroadcast(static_cast<int>(wParam), 0, 0, 0, 0, 0);
    return 0;
}

// --- The recall page ------------------------------------------------------------------

CPFL_View_Report_Recall::CPFL_View_Report_Recall()
{
    m_nDocumentKind = kRecallKind;
}

void CPFL_View_Report_Recall::RebuildReport(INT_PTR)
{
    CReport* pReport = GetReport();
    auto* pSignals = m_pFrame != nullptr ? dynamic_cast<CPFL_View_Signals*>(m_pFrame->GetSignalsView()) : nullptr;
    // The signals page may be null and is passed on as it is; only a missing report prevents the
    // build.
    if (pReport != nullptr)
        CMvxRep_PersonalFile().Build(*pReport, pSignals);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

BOOL CPFL_View_Report_Recall::OnPreparePrinting(CPrintInfo* pInfo)
{
    const auto* pSignals = m_pFrame != nullptr ? dynamic_cast<CPFL_View_Signals*>(m_pFrame->GetSignalsView()) : nullptr;
    const CMorvexObj* pFile = pSignals != nullptr ? pSignals->GetPageFile() : nullptr;
    const auto* pPerson = pFile != nullptr ? dynamic_cast<const CMOPFL_Person*>(pFile->FindDescendant(&kPerson)) : nullptr;
    // Each link of the chain from frame to person may be missing, and an unsaved file has an empty
    // name. In those cases the proposed output is left alone and printing goes on.
    if (pInfo != nullptr && pPerson != nullptr && !pPerson->GetFileName().IsEmpty())
        pInfo->m_strProposedOutput = AfxPathChangeExtension(pPerson->GetFileName(), ".pdf");
    return CPFL_View_Report::OnPreparePrinting(pInfo);
}

void CPFL_View_Report_Recall::ReloadData(LONGLONG nSelector)
{
    // Selector -2 comes from broadcasts as well as from activation, and a page in the background
    // must not replace the bars of the active one. Other selectors show the bars regardless.
    if (nSelector == -2 && GetActiveViewType() != ViewType)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(ReportPageBars, 0, static_cast<DWORD>(ViewType), 0);
}

void CPFL_View_Report_Recall::ShowContextMenu(CPoint point)
{
    // OnRButtonUp passes client coordinates, while the menu is placed in screen coordinates.
    ClientToScreen(&point);
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

void CPFL_View_Report_Recall::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CReportScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // Activating the page that is already current ends here, so its bars and control panel are not
    // refilled each time the window regains activation.
    if (!bActivate || !m_bInitialised || GetActiveViewType() == ViewType)
        return;
    // The splitter is given the new page id before ReloadData(-2), which shows the bars only when
    // this page is the active view type.
    if (CMultiViewSplitter* pSplitter = m_pFrame != nullptr ? m_pFrame->GetPageSplitter() : nullptr)
        pSplitter->SetActiveViewId(ViewType);
    ShowToolbarsForKey();
    ReloadData(-2);
    if (auto* pPult = dynamic_cast<CReportPultBarLink*>(m_pFrame != nullptr ? m_pFrame->GetReportPultBar() : nullptr))
        pPult->RefillReportComponents();
    SetFocus();
}
