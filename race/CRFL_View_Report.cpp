/*
 * Shows the race report as a scrolling page and connects it to the document, the frame and the
 * race page. A broadcast reaches OnBroadcast, which filters the code and calls RebuildReport; the
 * recall page then sorts the racers by final time and builds the document's report from them.
 * Paging keys and the panel's page commands move within that same report and scroll the view to
 * the top or bottom of the page. The frame pointer set by BindFrame is shared by the commands, the
 * bars and the activation code, and it may be null, so they test it first.
 */
#include "race/CRFL_View_Report.h"

#include "controls/splitter/CMultiViewSplitter.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/base/PathHelpers.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Windows.h"
#include "platform/gdi/Gdiplus.h"
#include "race/CRFL_Bar.h"
#include "race/CRFL_CldFrm.h"
#include "race/CRFL_Document.h"
#include "race/CRFL_View.h"
#include "res/resource.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Person.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CReportPultBarLink.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_View.h"
#include "views/reports/CReport.h"
#include "views/reports/race/CMvxRep_RaceFile.h"

#include <algorithm>
#include <optional>

IMPLEMENT_DYNCREATE(CRFL_View_Report, CReportScrollView)
IMPLEMENT_DYNCREATE(CRFL_View_Report_Recall, CRFL_View_Report)

BEGIN_MESSAGE_MAP(CRFL_View_Report, CReportScrollView)
    ON_WM_SIZE()
    ON_MESSAGE(WM_VIEW_BROADCAST, &CRFL_View_Report::OnViewBroadcast)
    ON_COMMAND(3039, &CRFL_View_Report::OnRefresh)
    ON_COMMAND(3040, &CRFL_View_Report::OnTogglePultBar)
    ON_UPDATE_COMMAND_UI(3040, &CRFL_View_Report::OnUpdateTogglePultBar)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRFL_View_Report_Recall, CRFL_View_Report)
    ON_COMMAND(ID_SETUP, &CRFL_View_Report_Recall::OnSetupCommand)
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kRecallKind = 512;
constexpr int kDevicesChanged = 12;
constexpr UINT kSaveCommand = 3035;
constexpr UINT kCommentCommand = 3034;

// The last value the racer's RAM_TIME module stored; none without one.
std::optional<double> FinalTimeOf(const CMORFL_Person& racer)
{
    const CMORFL_AnalyseModule* pTime = FindRacerTimeModule(racer);
    // A module with an empty value list counts as no time, just like a missing module. The test
    // also keeps the index below from becoming -1.
    if (pTime == nullptr || pTime->m_values.GetSize() == 0)
        return std::nullopt;
    return pTime->m_values[pTime->m_values.GetSize() - 1];
}

// The report panel's page that reloads its components: the bar itself, or
// a window inside it.
CReportPultBarLink* FindReportPultLink(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return nullptr;
    if (auto* pLink = dynamic_cast<CReportPultBarLink*>(pWnd))
        return pLink;
    if (pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    // The search goes depth first through the child windows. FromHandlePermanent gives null for a
    // window without a permanent CWnd, and the null test at the top turns that into no match, so
    // the children of such a window are not searched.
    for (HWND hChild = ::GetWindow(pWnd->m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (CReportPultBarLink* pLink = FindReportPultLink(CWnd::FromHandlePermanent(hChild)))
            return pLink;
    return nullptr;
}

// What the race report reads: the document's race, with the racers in the
// report's own order.
class CReportRanking : public CRaceReportSource {
public:
    // The racer list is kept by reference, so the vector passed in must outlive this object;
    // RebuildReport passes a member of the view. The report file is copied, because its name is
    // shortened here and the document's own must stay whole.
    CReportRanking(const CRFL_Document& document, const std::vector<CMORFL_Person*>& racers) : m_racers(racers)
    {
        if (const CRaceReportFile* pFile = document.GetRaceReportFile()) {
            m_file = *pFile;
            // The file's own name: its folder would not fit the page.
            m_file.strFileName = AfxPathFileName(pFile->strFileName);
            m_bHasFile = true;
        }
    }
    const CRaceReportFile* GetRaceReportFile() const override { return m_bHasFile ? &m_file : nullptr; }
    std::vector<CRaceReportRacer> GetRankedRacers() const override
    {
        std::vector<CRaceReportRacer> ranked;
        for (const CMORFL_Person* pRacer : m_racers) {
            CRaceReportRacer racer;
            racer.strFirstName = pRacer->m_strFirstName;
            racer.strLastName = pRacer->m_strLastName;
            // The stored colour has red in its high colour byte while a COLORREF has it in the
            // lowest: 0xFFFF0000 becomes 0x000000FF, and the alpha part is dropped.
            racer.crColor = Gdiplus::Color(pRacer->m_dwColor).ToCOLORREF();
            // A racer without a time keeps an empty split list instead of a zero, which would read
            // as a real result.
            if (const std::optional<double> time = FinalTimeOf(*pRacer))
                racer.splitTimes.push_back(*time);
            ranked.push_back(racer);
        }
        return ranked;
    }

private:
    CRaceReportFile m_file;
    bool m_bHasFile = false;
    const std::vector<CMORFL_Person*>& m_racers;
};

} // namespace

const CMORFL_AnalyseModule* FindRacerTimeModule(const CMORFL_Person& racer)
{
    // The direct reference is tried first; the collected list is searched only when it is null.
    // This makes the result independent of whether the references were set up before the call.
    if (const CMORFL_AnalyseModule* pTime = racer.GetTimeModule())
        return pTime;
    const CMORFL_AnalyseModules* pModules = racer.GetModules();
    if (pModules == nullptr)
        return nullptr;
    CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*> modules;
    pModules->CollectRaceModules(modules);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i)
        if (modules[i]->m_strModuleType.CompareNoCase("RAM_TIME") == 0)
            return modules[i];
    return nullptr;
}

CRFL_View_Report::CRFL_View_Report() : CReportScrollView(ViewType) {}
CRFL_View_Report::~CRFL_View_Report() = default;

// --- The report ----------------------------------------------------------------------

CRFL_Document* CRFL_View_Report::GetRaceDocument() const
{
    return dynamic_cast<CRFL_Document*>(GetDocument());
}

CReport* CRFL_View_Report::GetReport() const
{
    CRFL_Document* pDocument = GetRaceDocument();
    return pDocument != nullptr ? &pDocument->GetReport() : nullptr;
}

CRFL_View* CRFL_View_Report::GetRacePage() const
{
    return m_pFrame != nullptr ? m_pFrame->GetRaceView() : nullptr;
}

std::vector<CMORFL_Person*> CRFL_View_Report::SortRacersForReport(const CRFL_Document* pDocument)
{
    std::vector<CMORFL_Person*> racers;
    const CMORFL* pFile = pDocument != nullptr ? pDocument->GetRaceFile() : nullptr;
    if (pFile == nullptr)
        return racers;
    // The final times are read once per racer before sorting, so the comparison does not search
    // the modules again and again. Children of the file that are not racers are left out.
    std::vector<std::pair<CMORFL_Person*, std::optional<double>>> timed;
    for (int i = 0; i < pFile->GetChildCount(); ++i)
        if (auto* pRacer = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)))
            timed.emplace_back(pRacer, FinalTimeOf(*pRacer));
    // Stable: equal times keep the document's order.
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) {
        // Two racers without a time compare false both ways, which the sort needs to treat them as
        // equal. Times of 62.1, none and 60.4 come out as 60.4, 62.1, none.
        if (!a.second.has_value() || !b.second.has_value())
            return a.second.has_value() && !b.second.has_value();
        return *a.second < *b.second;
    });
    for (const auto& entry : timed)
        racers.push_back(entry.first);
    return racers;
}

void CRFL_View_Report::RebuildReport(INT_PTR) {}

void CRFL_View_Report::PreviousPageCommand()
{
    CReport* pReport = GetReport();
    if (pReport != nullptr && pReport->PreviousPage())
        ShowCurrentPage(FALSE);
}

void CRFL_View_Report::NextPageCommand()
{
    CReport* pReport = GetReport();
    if (pReport != nullptr && pReport->NextPage())
        ShowCurrentPage(FALSE);
}

void CRFL_View_Report::ReloadReportPage(LONGLONG nSelector)
{
    ShowReportBars(nSelector == -2 ? static_cast<DWORD>(-2) : 0, static_cast<DWORD>(-1));
}

// --- Operations ------------------------------------------------------------------------

void CRFL_View_Report::OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
    if (nCode <= 11 || nCode > UPD_RACE_PAGES_REPAINT)
        return;
    // A repaint of the race pages rebuilds the report only while m_bActive is set; the three other
    // codes rebuild it regardless.
    const BOOL bRebuild = nCode == kDevicesChanged || nCode == UPD_RACE_REPORT_REFRESH ||
                          nCode == UPD_RACE_PAGE_SWITCHED || (nCode == UPD_RACE_PAGES_REPAINT && m_bActive);
    if (!bRebuild)
        return;
    RebuildReport(0);
    // A hidden report page takes no keyboard from the race page shown.
    if (m_hWnd != nullptr && IsWindowVisible())
        SetFocus();
}

void CRFL_View_Report::OnViewSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
}

void CRFL_View_Report::ShowReportBars(DWORD, DWORD) {}

void CRFL_View_Report::BindFrame()
{
    m_pFrame = dynamic_cast<CRFL_CldFrm*>(GetParentFrame());
}

// --- Framework ---------------------------------------------------------------------------

void CRFL_View_Report::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    BindFrame();
    LookUpMenuAndToolbar();
    m_bInitialised = TRUE;
}

// --- Page keys ---------------------------------------------------------------------------

BOOL CRFL_View_Report::ScrollToDepth(int nDepth)
{
    // In the metric mapping mode y grows upwards, so a depth of 500 is scroll position -500.
    // Negative depths are raised to 0, which lets callers subtract a step without checking.
    return ScrollToY(-std::max(nDepth, 0));
}

void CRFL_View_Report::ShowCurrentPage(BOOL bBottom)
{
    ScrollToDepth(bBottom ? GetTotalSize().cy : 0);
    Invalidate(TRUE);
    BroadcastUpdate(FALSE, -1, -1, UPD_RACE_REPORT_SCROLLED);
}

BOOL CRFL_View_Report::HandlePageKey(UINT nKey)
{
    CReport* pReport = GetReport();
    if (pReport == nullptr)
        return FALSE;
    const int H = GetTotalSize().cy;
    const int d = -GetScrollPosition().y;
    // With H = 2970 a Down key moves 148 units and Page Down 594. The target is capped at H, and
    // only when the view could not move any further does the report go to its next page, shown
    // from the top.
    auto down = [&](int nStep) {
        const BOOL bMoved = ScrollToDepth(std::min(d + nStep, H));
        BroadcastUpdate(FALSE, -1, -1, UPD_RACE_REPORT_SCROLLED);
        if (!bMoved && pReport->NextPage())
            ShowCurrentPage(FALSE);
    };
    auto up = [&](int nStep) {
        // At depth 100 a step of 148 asks for -48, which ScrollToDepth turns into 0. At depth 0
        // there is nothing left to scroll, so the previous page is shown from its bottom and
        // reading upwards continues without a jump.
        if (d > 0) {
            const BOOL bMoved = ScrollToDepth(d - nStep);
            BroadcastUpdate(FALSE, -1, -1, UPD_RACE_REPORT_SCROLLED);
            if (bMoved)
                return;
        }
        if (pReport->PreviousPage())
            ShowCurrentPage(TRUE);
    };
    switch (nKey) {
    case VK_DOWN:
        down(H / 20);
        return TRUE;
    case VK_NEXT:
        down(H / 5);
        return TRUE;
    case VK_UP:
        up(H / 20);
        return TRUE;
    case VK_PRIOR:
        up(H / 5);
        return TRUE;
    case VK_HOME:
        // The first Home goes to the top of the current page; pressed again at the top, it goes to
        // the first page of the report.
        if (d == 0)
            pReport->FirstPage();
        ShowCurrentPage(FALSE);
        return TRUE;
    case VK_END:
        // The bottom shown already: the last page's bottom.
        if (!ScrollToDepth(H))
            pReport->LastPage();
        ShowCurrentPage(TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CRFL_View_Report::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // Escape ends here and does not reach the base class. The refresh code it broadcasts is
        // one of those on which OnBroadcast rebuilds the report.
        if (pMsg->wParam == VK_ESCAPE) {
            BroadcastUpdate(FALSE, -1, -1, UPD_RACE_REPORT_REFRESH);
            return TRUE;
        }
        // The result is not used, so a page key that was handled still goes on to the base class.
        HandlePageKey(static_cast<UINT>(pMsg->wParam));
    }
    return CReportScrollView::PreTranslateMessage(pMsg);
}

// --- Printing ----------------------------------------------------------------------------

BOOL CRFL_View_Report::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

CMorvexCldFrm* CRFL_View_Report::GetReportFrame() const
{
    return m_pFrame;
}

// --- Commands ----------------------------------------------------------------------------

BOOL CRFL_View_Report::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const BOOL bForwarded = (nID == kSaveCommand || nID == kCommentCommand) &&
                            (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI);
    if (!bForwarded)
        return CReportScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    CRFL_View* pRace = GetRacePage();
    if (pRace == nullptr)
        return FALSE;
    // A caller that passes handler info only asks whether the command has a handler. Nothing may
    // be executed in that case, so the answer is given before the command is forwarded.
    if (pHandlerInfo != nullptr)
        return TRUE;
    // The comment is always on; the save follows the race page's rule.
    if (nCode == CN_UPDATE_COMMAND_UI && nID == kCommentCommand) {
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    return pRace->OnCmdMsg(nID, nCode, pExtra, nullptr);
}

void CRFL_View_Report::OnRefresh()
{
    BroadcastUpdate(FALSE, -1, -1, UPD_RACE_REPORT_REFRESH);
}

void CRFL_View_Report::OnTogglePultBar()
{
    if (m_pFrame != nullptr)
        m_pFrame->ShowReportPultBar(TRUE, TRUE);
    // The resize message is sent, not posted, so OnSize has run by the time this handler returns.
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void CRFL_View_Report::OnUpdateTogglePultBar(CCmdUI* pCmdUI)
{
    CRFL_Bar* pBar = m_pFrame != nullptr ? m_pFrame->GetReportPultBar() : nullptr;
    pCmdUI->Enable(pBar != nullptr && pBar->IsShownForView(static_cast<DWORD>(m_nViewType), 0));
    pCmdUI->SetCheck(pBar != nullptr && pBar->m_shown ? 1 : 0);
}

void CRFL_View_Report::OnSize(UINT nType, int cx, int cy)
{
    OnViewSize(nType, cx, cy);
}

LRESULT CRFL_View_Report::OnViewBroadcast(WPARAM wParam, LPARAM)
{
    // The window message carries only the update code; the five values that go with a direct
    // broadcast call arrive as 0 on this path.
    OnBroadcast(static_cast<int>(wParam), 0, 0, 0, 0, 0);
    return 0;
}

// --- The recall page ---------------------------------------------------------------------

CRFL_View_Report_Recall::CRFL_View_Report_Recall()
{
    m_nDocumentKind = kRecallKind;
}

void CRFL_View_Report_Recall::OnInitialUpdate()
{
    CRFL_View_Report::OnInitialUpdate();
    // The scroll area is the paper the report is laid out on.
    SetScrollSizes(MM_LOMETRIC, CReport::GetDefaultPaperSize());
}

void CRFL_View_Report_Recall::RebuildReport(INT_PTR)
{
    CRFL_Document* pDocument = GetRaceDocument();
    if (pDocument != nullptr) {
        // The list has to be filled before the ranking is made, as the ranking only refers to it.
        // Without a race document the last list and report stay as they are, and the window is
        // still repainted.
        m_reportRacers = SortRacersForReport(pDocument);
        const CReportRanking ranking(*pDocument, m_reportRacers);
        CMvxRep_RaceFile().Build(pDocument->GetReport(), &ranking);
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CRFL_View_Report_Recall::ShowReportBars(DWORD dwWord1, DWORD)
{
    if (dwWord1 == static_cast<DWORD>(-2) && GetActiveViewType() != ViewType)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(0, ReportPageBars, static_cast<DWORD>(ViewType), 0);
}

CPoint CRFL_View_Report_Recall::ClientToScreenPoint(CPoint point)
{
    // The point is a copy, so the caller's own coordinates are not changed.
    ClientToScreen(&point);
    return point;
}

BOOL CRFL_View_Report_Recall::OnPreparePrinting(CPrintInfo* pInfo)
{
    const CMORFL* pFile = GetRaceDocument() != nullptr ? GetRaceDocument()->GetRaceFile() : nullptr;
    if (pInfo != nullptr && pFile != nullptr && !pFile->m_strFileName.IsEmpty())
        pInfo->m_strProposedOutput = AfxPathChangeExtension(pFile->m_strFileName, ".pdf");
    return CRFL_View_Report::OnPreparePrinting(pInfo);
}

void CRFL_View_Report_Recall::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CReportScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate || !m_bInitialised || GetActiveViewType() == ViewType)
        return;
    // The splitter is switched before the bars are asked for, because ShowReportBars with -2
    // returns at once unless the active view type is already that of the report.
    if (CMultiViewSplitter* pSplitter = m_pFrame != nullptr ? m_pFrame->GetPageSplitter() : nullptr)
        pSplitter->SetActiveViewId(ViewType);
    ShowToolbarsForKey();
    ShowReportBars(static_cast<DWORD>(-2), static_cast<DWORD>(-1));
    if (CReportPultBarLink* pPult = FindReportPultLink(m_pFrame != nullptr ? m_pFrame->GetReportPultBar() : nullptr))
        pPult->RefillReportComponents();
    SetFocus();
}
