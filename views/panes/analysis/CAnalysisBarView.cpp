/*
 * Shows a file's analysis in a side pane: a header strip above a grid whose sheets 0, 1 and 2 hold
 * statistics, periods and signal values. Broadcasts drive it: OnBroadcast picks or creates the
 * entry of a file, and Reload runs the analysis through the helper of the active signals page's
 * document, then has Refresh fill the sheets. Per-sheet filled flags keep finished sheets from
 * being built again, so whoever changes their source clears the flags first. A newly opened file's
 * first run waits behind a posted message and is caught up by FillWaiting. The entries own the
 * grids; m_pCurrent is a plain pointer into them and must be dropped before its entry is erased.
 */
#include "views/panes/analysis/CAnalysisBarView.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "model/DecimalSeparator.h"
#include "model/OutputFormats.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/grid/CCJColorPopup.h"
#include "platform/afx/grid/UGDefs.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/analysis/CAnalyseHelper.h"
#include "views/CChildFrameHost.h"
#include "views/CPFLDialogs.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CMorvexCldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CAnalysisBarView, CView)

BEGIN_MESSAGE_MAP(CAnalysisBarView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
    ON_COMMAND(CAnalysisBarView::ChangeButtonId, &CAnalysisBarView::OnChangeAnalyseMode)
    ON_MESSAGE(CPN_SELENDOK, &CAnalysisBarView::OnColourChosen)
    ON_MESSAGE(CAnalysisBarView::WM_FILL_WAITING, &CAnalysisBarView::OnFillWaiting)
END_MESSAGE_MAP()

namespace {

// OnBroadcast ignores broadcasts while the active signals page belongs to a document of another
// kind.
constexpr ULONGLONG kRecallKind = 32;
constexpr ULONGLONG kSignalsPageId = 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Centred both ways.
constexpr short kCornerAlignment = UG_ALIGNCENTER | UG_ALIGNVCENTER;
// Search keys for the object tree. They live at file scope because the tree walks take their
// address on each step.
const CMOID kSignals(CMOPFL_Signal::TypeId, 0);
const CMOID kContainers(CMOPFL_SignalContainer::TypeId, 0);
const CMOID kPersons(3460, 9);

// The names under which the two switches are stored. Refresh reads them and RunPaneCommand writes
// them, so both sides must keep using the same text.
const char kJumpSetting[] = "AnalysisPeriodesMoveAsSelected";
const char kZonesSetting[] = "AnalysisPeriodesShowRangesColors";

enum : UINT {
    kCmdUnits = 2859,
    kCmdAllValues = 2860,
    kCmdSecondsValues = 2861,
    kCmdColour = 2862,
    kCmdChangeValue = 2863,
    kCmdDeselectAll = 2865,
    kCmdJump = 2866,
    kCmdZoneColours = 2867,
};
constexpr int kAllValuesQuestion = 10044;

// Collects the session's containers in tree order. The pointers stay owned by the tree, and a null
// session gives an empty list, so callers need no check of their own.
std::vector<CMOPFL_SignalContainer*> ContainersOf(const CMorvexObj* pSession)
{
    std::vector<CMOPFL_SignalContainer*> containers;
    if (pSession == nullptr)
        return containers;
    // Each step passes the last object found back in, so the walk resumes behind it; null ends it.
    for (CMorvexObj* p = pSession->NextDescendant(&kContainers, -1, nullptr); p != nullptr;
         p = pSession->NextDescendant(&kContainers, -1, p))
        if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(p))
            containers.push_back(pContainer);
    return containers;
}

// Matches by exact name, case included. With duplicates the first in tree order wins, and null
// means the session holds no data for that signal.
CMOPFL_SignalContainer* ContainerNamed(const std::vector<CMOPFL_SignalContainer*>& containers, const CString& key)
{
    for (CMOPFL_SignalContainer* pContainer : containers)
        if (pContainer->m_strCDType == key)
            return pContainer;
    return nullptr;
}

// The person's signal of that container name, null when the person has none.
CMOPFL_Signal* SignalNamed(const CMorvexObj* pOwner, const CString& key)
{
    if (pOwner == nullptr)
        return nullptr;
    // The type check and the name test share one condition, so an object of another class is
    // passed over and the walk goes on.
    for (CMorvexObj* p = pOwner->NextDescendant(&kSignals, -1, nullptr); p != nullptr;
         p = pOwner->NextDescendant(&kSignals, -1, p))
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(p); pSignal != nullptr && pSignal->m_strCDType == key)
            return pSignal;
    return nullptr;
}

COLORREF HeadingColour(const CMOPFL_Signal& signal)
{
    return signal.GetColorInWindow(signal.GetWindowType(), 0);
}

} // namespace

CAnalysisBarView::CAnalysisBarView() = default;

// The global pointer is cleared only while it still names this view, so a view registered since is
// left in place. OnDestroy makes the same test, and this one covers a view that goes away without
// it.
CAnalysisBarView::~CAnalysisBarView()
{
    if (GetAnalysesBarView() == this)
        SetAnalysesBarView(nullptr);
}

// --- Lookups -----------------------------------------------------------------------

CPFL_View_Signals* CAnalysisBarView::ActiveSignalsPage() const
{
    // Null both when the frame has no such page and when the page found is of another class, so
    // callers test just once.
    return dynamic_cast<CPFL_View_Signals*>(GetActiveFrameView(kSignalsPageId));
}

// The helper is a part of the page's document and not owned here. It is looked up anew for each
// use, since the active page can change between calls.
CAnalyseHelper* CAnalysisBarView::HelperOf(CPFL_View_Signals* pPage)
{
    return pPage != nullptr && pPage->m_pPFLDocument != nullptr ? &pPage->m_pPFLDocument->GetAnalyseHelper()
                                                                 : nullptr;
}

// The entry is held by unique_ptr, so the returned pointer survives growth of m_entries and ends
// when that entry is erased.
CAnalysisBarView::FileEntry* CAnalysisBarView::FindEntry(const CMOPFL* pFile) const
{
    for (const auto& pEntry : m_entries)
        if (pEntry->pFile == pFile)
            return pEntry.get();
    return nullptr;
}

// A waiting first run is done before the grid is handed out, so the caller does not read empty
// sheets. FillWaiting passes over an entry that is not the current one, whose grid then comes back
// as it is.
CGrid_PFL_Analysis* CAnalysisBarView::GetGridForFile(CMOPFL* pFile)
{
    FileEntry* pEntry = FindEntry(pFile);
    FillWaiting(pEntry);
    return pEntry != nullptr ? pEntry->pGrid.get() : nullptr;
}

CGrid_PFL_Analysis* CAnalysisBarView::GetCurrentGrid()
{
    FillWaiting(m_pCurrent);
    return m_pCurrent != nullptr ? m_pCurrent->pGrid.get() : nullptr;
}

// Does the postponed first run of an entry, if it is current and its file is on the active page.
// Otherwise the flag stays set and a later call tries again. Reload clears the flag, so repeated
// calls cost nothing.
void CAnalysisBarView::FillWaiting(FileEntry* pEntry)
{
    if (pEntry == nullptr || !pEntry->bFillWaiting || pEntry != m_pCurrent)
        return;
    // The run takes the active page's document: another file's would be wrong.
    CPFL_View_Signals* pPage = ActiveSignalsPage();
    if (pPage == nullptr || pPage->m_pFileObject != pEntry->pFile)
        return;
    // The size before the run is kept to tell afterwards whether the run changed the page's
    // layout.
    CRect before;
    pPage->GetClientRect(&before);
    Reload(pEntry, FALSE);
    // Strips the run showed or hid resized the page by the frame's layout
    // alone; the page's rows share the space again as after a bar toggled.
    CRect after;
    pPage->GetClientRect(&after);
    // Relaying out just on a real size change spares the frame the work and the repaint in the
    // usual case.
    if (after != before)
        if (auto* pFrame = dynamic_cast<CMorvexCldFrm*>(pPage->GetParentFrame()))
            pFrame->RelayoutViews(-1);
}

// Handles the message OnBroadcast posts for a waiting run. Several may be queued, or
// GetCurrentGrid may have done the run meanwhile; the flag test turns the surplus ones into
// no-ops.
LRESULT CAnalysisBarView::OnFillWaiting(WPARAM, LPARAM)
{
    if (m_pCurrent == nullptr || !m_pCurrent->bFillWaiting)
        return 0;
    // Posted messages come before paints: the opened page paints now, so
    // it shows before the run.
    if (CPFL_View_Signals* pPage = ActiveSignalsPage(); pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        pPage->UpdateWindow();
    FillWaiting(m_pCurrent);
    return 0;
}

void CAnalysisBarView::ResetTableSelection()
{
    if (m_pCurrent == nullptr || !m_pCurrent->pGrid)
        return;
    // Clearing the selection redraws the grid.
    m_pCurrent->pGrid->ResetPeriodSelection();
}

// --- Window --------------------------------------------------------------------

int CAnalysisBarView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from here makes Windows give up creating the pane, which is also the answer
    // when the button cannot be made.
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The size is in tenths of a point, so 80 gives 8 points.
    m_buttonFont.CreatePointFont(80, "MS Sans Serif");
    // Created with an empty rectangle; DrawHeaderStrip gives the button its place and shows or
    // hides it by sheet.
    if (!m_changeButton.Create("Change", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ChangeButtonId))
        return -1;
    // The button uses the font without owning it, so m_buttonFont must live as long as the button
    // does. OnDestroy keeps to that order.
    m_changeButton.SetFont(&m_buttonFont, FALSE);
    return 0;
}

void CAnalysisBarView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    SetAnalysesBarView(this);
}

// Just the current grid follows the new size. The hidden ones catch up through PlaceGrid when
// OnBroadcast brings them to the front.
void CAnalysisBarView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    PlaceGrid(m_pCurrent);
}

// Claims the background is erased, so Windows does not fill it before each paint; the header strip
// and the grid cover the area themselves.
BOOL CAnalysisBarView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// A click beside the grid has no cell, so column and row go in as -1. RememberedSignal then finds
// no signal and the unit and colour commands are disabled. Without a grid the sheet is -1 and no
// menu opens.
void CAnalysisBarView::OnRButtonDown(UINT nFlags, CPoint point)
{
    const int nSheet = m_pCurrent != nullptr && m_pCurrent->pGrid ? m_pCurrent->pGrid->GetSheetNumber() : -1;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ShowGridContextMenu(nSheet, -1, -1, cursor);
    Default();
}

// Takes down the grid windows while their C++ objects still exist, then the entries, then the
// button before its font. m_pCurrent is cleared with the entries because it points into them.
void CAnalysisBarView::OnDestroy()
{
    for (auto& pEntry : m_entries)
        if (pEntry->pGrid && pEntry->pGrid->GetSafeHwnd() != nullptr)
            pEntry->pGrid->DestroyWindow();
    m_entries.clear();
    m_pCurrent = nullptr;
    if (m_changeButton.GetSafeHwnd() != nullptr)
        m_changeButton.DestroyWindow();
    m_buttonFont.DeleteObject();
    if (GetAnalysesBarView() == this)
        SetAnalysesBarView(nullptr);
    CView::OnDestroy();
}

// Gives the grid the client area below the header strip. Callers may pass null or an entry whose
// grid could not be made.
void CAnalysisBarView::PlaceGrid(FileEntry* pEntry)
{
    if (pEntry == nullptr || !pEntry->pGrid || pEntry->pGrid->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    // In a pane lower than the header the top is held at the bottom edge, so the grid gets height
    // 0 and not a negative one.
    rect.top = std::min<LONG>(rect.bottom, rect.top + HeaderHeight);
    pEntry->pGrid->MoveWindow(&rect, TRUE);
}

// --- Painting -------------------------------------------------------------------

void CAnalysisBarView::OnDraw(CDC* pDC)
{
    PaintHeader(pDC);
}

// Paints the strip into the given DC, or straight onto the window when the target is null, as the
// calls outside a paint message do. Nothing is drawn until an entry with a grid is current.
void CAnalysisBarView::PaintHeader(CDC* pTarget)
{
    if (m_hWnd == nullptr)
        return;
    // Stored in a member because DrawHeaderStrip takes the strip's position and width from it; it
    // has to be fresh before that call.
    GetClientRect(&m_rcClient);
    if (m_pCurrent == nullptr || !m_pCurrent->pGrid)
        return;
    const int nSheet = m_pCurrent->pGrid->GetSheetNumber();
    if (nSheet < 0 || nSheet >= SheetCount)
        return;
    // Declared ahead of the memory DC and so destroyed after it: the target DC stays valid for as
    // long as the memory DC refers to it.
    std::unique_ptr<CClientDC> pClient;
    if (pTarget == nullptr) {
        pClient = std::make_unique<CClientDC>(this);
        pTarget = pClient.get();
    }
    CRect strip(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.top + HeaderHeight);
    CMyMemDC dc(pTarget, &strip);
    // The signals sheet has neither the button nor the status texts, so its strip is just the
    // plain background.
    DrawHeaderStrip(&dc, nSheet != 2);
    if (nSheet == 2)
        return;
    DrawStatusTexts(&dc);
    // A null DC leaves out the background fill, so this call places the button again without
    // wiping the texts just drawn.
    if (nSheet == 0)
        DrawHeaderStrip(nullptr, TRUE);
}

// Does two separate jobs: fills the strip when a DC is given, and shows, hides and places the
// button whenever its window exists.
void CAnalysisBarView::DrawHeaderStrip(CDC* pDC, BOOL bShowButton)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(m_rcClient.left, m_rcClient.top, m_rcClient.Width(), HeaderHeight,
                           ::GetSysColor(COLOR_BTNFACE));
    if (m_changeButton.GetSafeHwnd() == nullptr)
        return;
    m_changeButton.ShowWindow(bShowButton ? SW_SHOW : SW_HIDE);
    m_changeButton.MoveWindow(150, 1, 50, 20, TRUE);
}

// The x positions leave room for the button: it spans 150 to 200, between the state line starting
// at 10 and the mode line starting at 205. Moving one means moving the other.
void CAnalysisBarView::DrawStatusTexts(CDC* pDC)
{
    CAnalyseHelper* pHelper = HelperOf(ActiveSignalsPage());
    if (pHelper == nullptr)
        return;
    pHelper->DrawAnalysisStateLine(pDC, 10, 4, 0);
    pHelper->DrawAnalysisModeLine(pDC, 205, 4, 0);
    pHelper->DrawAnalysisSpeedLine(pDC, 380, 4, 0);
    pHelper->DrawZonesTypeLine(pDC, 640, 4, 0, m_bZoneColours);
}

// --- Entries and sheets -----------------------------------------------------------

CAnalysisBarView::FileEntry* CAnalysisBarView::CreateFileEntry(CMOPFL* pFile)
{
    // The entry is completed even when the grid cannot be made. pGrid is then null, which the
    // other methods test before they use it.
    auto pEntry = std::make_unique<FileEntry>();
    // The grid comes by its class name, as the shell makes the side panes.
    if (const CRuntimeClass* pClass = CRuntimeClass::FromName("CGrid_PFL_Analysis"))
        pEntry->pGrid.reset(dynamic_cast<CGrid_PFL_Analysis*>(pClass->CreateObject()));
    if (pEntry->pGrid) {
        pEntry->pGrid->EnableCellToolTips(TRUE);
        if (pEntry->pGrid->CreateGrid(WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
            pEntry->pGrid->SetUserSizingMode(0);
        else
            pEntry->pGrid.reset();
    }
    // The frame active at this moment is taken as the entry's own. UPD_FRAME_CLOSED later asks
    // whether that frame is still open to decide if the entry goes.
    CMainFrameAccess* pMainFrame = CMainFrameAccess::Get();
    pEntry->pChildFrame = pMainFrame != nullptr ? pMainFrame->GetActiveChildFrame() : nullptr;
    pEntry->pFile = pFile;
    // At least SheetCount flags are made, even without a grid or with fewer sheets in it, so
    // indexing by sheets 0 to 2 stays in range.
    const int nSheets = pEntry->pGrid ? std::max(pEntry->pGrid->GetNumberSheets(), SheetCount) : SheetCount;
    pEntry->filled.assign(static_cast<size_t>(nSheets), 0);
    pEntry->modes.assign(static_cast<size_t>(nSheets), 0);
    // The signals sheet starts with one row per second; all samples are shown once the user has
    // confirmed the question in SetSignalsMode.
    pEntry->modes[2] = ModeSeconds;
    m_entries.push_back(std::move(pEntry));
    return m_entries.back().get();
}

// Marks the current entry's sheets as outdated without touching their cells. The new contents come
// with the next Refresh that reaches them.
void CAnalysisBarView::ResetFilledSheets()
{
    if (m_pCurrent != nullptr)
        std::fill(m_pCurrent->filled.begin(), m_pCurrent->filled.end(), 0);
}

void CAnalysisBarView::WriteCornerCell(CGrid_PFL_Analysis& grid)
{
    grid.QuickSetText(-1, -1, "Menu");
    grid.QuickSetAlignment(-1, -1, kCornerAlignment);
    grid.QuickSetBackColor(-1, -1, ::GetSysColor(COLOR_BTNFACE));
}

// Works on the sheet selected in the grid and uses that sheet's flag, so the caller must select
// sheet 0 first. A filled sheet is left alone.
void CAnalysisBarView::BuildStatisticsSheet(CAnalyseHelper& helper, FileEntry& entry)
{
    CGrid_PFL_Analysis& grid = *entry.pGrid;
    const auto nSheet = static_cast<size_t>(grid.GetSheetNumber());
    if (entry.filled[nSheet] == 1)
        return;
    helper.SetupStatisticsGrid(&grid.AnalysisTable());
    helper.FillStatistics(&grid.AnalysisTable(), m_bZoneColours);
    WriteCornerCell(grid);
    entry.filled[nSheet] = 1;
}

// As with the statistics, the caller selects the sheet first, here sheet 1. The rows come from the
// entry's own interval, which may be another than the page's until a broadcast updates it.
void CAnalysisBarView::BuildPeriodsSheet(CAnalyseHelper& helper, FileEntry& entry)
{
    CGrid_PFL_Analysis& grid = *entry.pGrid;
    const auto nSheet = static_cast<size_t>(grid.GetSheetNumber());
    if (entry.filled[nSheet] == 1)
        return;
    helper.SetupAnalysisTable(&grid.AnalysisTable(), FALSE);
    helper.FillAnalysisTable(&grid.AnalysisTable(), entry.pInterval, m_bZoneColours);
    WriteCornerCell(grid);
    entry.filled[nSheet] = 1;
}

// Fills sheets without running the analysis. With bAll the statistics and periods sheets are both
// brought up to date, otherwise just the one shown. A sheet whose flag is set is skipped even with
// bAll, so clear the flags to get new contents.
void CAnalysisBarView::Refresh(FileEntry* pEntry, CAnalyseHelper* pHelper, BOOL bAll)
{
    if (pEntry == nullptr || !pEntry->pGrid || pHelper == nullptr)
        return;
    CWaitCursor wait;
    // Working mode 1 forces both switches off and mode 2 takes the stored settings; in other modes
    // the members keep their values. In mode 2 a changed switch must therefore be stored before
    // Refresh is called, or it is read back as it was.
    if (CurrentWorkingMode == 1) {
        m_bJumpToSelected = FALSE;
        m_bZoneColours = FALSE;
    } else if (CurrentWorkingMode == 2 && g_pMPA_ParametersSet != nullptr) {
        m_bJumpToSelected = g_pMPA_ParametersSet->GetParameterBool(kJumpSetting);
        m_bZoneColours = g_pMPA_ParametersSet->GetParameterBool(kZonesSetting);
    }
    // Windows lets one window at a time be locked, so the call can fail. The result is kept so
    // that the unlock below does not release a lock taken elsewhere.
    const BOOL bLocked = m_hWnd != nullptr && LockWindowUpdate();
    CGrid_PFL_Analysis& grid = *pEntry->pGrid;
    grid.UpdateSheetNames();
    // The builders write to the selected sheet, so each is selected in turn and the user's sheet
    // is restored. If that is sheet 0 or 1, the switch below finds it filled and just repaints the
    // header.
    if (bAll) {
        const int nShown = grid.GetSheetNumber();
        grid.SetSheetNumber(0, FALSE);
        BuildStatisticsSheet(*pHelper, *pEntry);
        grid.SetSheetNumber(1, FALSE);
        BuildPeriodsSheet(*pHelper, *pEntry);
        grid.SetSheetNumber(nShown, FALSE);
    }
    switch (grid.GetSheetNumber()) {
    case 0:
        PaintHeader(nullptr);
        BuildStatisticsSheet(*pHelper, *pEntry);
        break;
    case 1:
        PaintHeader(nullptr);
        BuildPeriodsSheet(*pHelper, *pEntry);
        break;
    case 2:
        // The signal values are loaded when their sheet is the one shown, not with bAll, as a long
        // interval can mean very many cells. Columns come first: LoadSignalValues looks up its
        // columns in the headings.
        if (pEntry->filled[2] != 1) {
            PaintHeader(nullptr);
            FillSignalColumns(pEntry);
            LoadSignalValues(pEntry);
            pEntry->filled[2] = 1;
        }
        break;
    default:
        break;
    }
    if (bLocked)
        UnlockWindowUpdate();
    PlaceGrid(pEntry);
}

// Runs the analysis if needed and fills the sheets. A run takes place when forced, when the first
// run is still waiting, or when file, session or interval differ from those of the last run.
// Without a signals page nothing changes, and a waiting run stays waiting.
void CAnalysisBarView::Reload(FileEntry* pEntry, BOOL bForce)
{
    if (pEntry == nullptr || !pEntry->pGrid)
        return;
    CAnalyseHelper* pHelper = HelperOf(ActiveSignalsPage());
    if (pHelper == nullptr)
        return;
    CWaitCursor wait;
    CGrid_PFL_Analysis& grid = *pEntry->pGrid;
    // Painting stays off while the sheets are switched and filled. There must be no return between
    // here and the matching call below, or the grid would stay blank.
    grid.EnablePainting(FALSE);
    if (pEntry->bFillWaiting) {
        // The first run, whatever the broadcasts since took as analysed.
        pEntry->bFillWaiting = false;
        bForce = TRUE;
        std::fill(pEntry->filled.begin(), pEntry->filled.end(), 0);
    }
    BOOL bRan = FALSE;
    // The three pointers are compared by identity, not content. A change inside the same interval
    // is not seen here, which is why the broadcasts for edited intervals and changed modes pass
    // bForce.
    if (bForce || pEntry->pFile != m_pLastFile || pEntry->pSession != m_pLastSession ||
        pEntry->pInterval != m_pLastInterval) {
        m_pLastFile = pEntry->pFile;
        m_pLastSession = pEntry->pSession;
        m_pLastInterval = pEntry->pInterval;
        pHelper->RunAnalysisCommand(1, 255, 0, pEntry->pInterval);
        ++m_nRuns;
        pEntry->bFirstRun = false;
        bRan = TRUE;
    }
    // After a run both result sheets are due, so bRan serves as bAll. Without one, just the shown
    // sheet is filled if its flag is clear.
    Refresh(pEntry, pHelper, bRan);
    grid.EnablePainting(TRUE);
    grid.RedrawAll();
    if (m_changeButton.GetSafeHwnd() != nullptr)
        m_changeButton.Invalidate();
}

// Makes the headings of the selected sheet, which the caller has set to the signals sheet, and
// leaves the values to LoadSignalValues.
void CAnalysisBarView::FillSignalColumns(FileEntry* pEntry)
{
    if (pEntry == nullptr || !pEntry->pGrid)
        return;
    CGrid_PFL_Analysis& grid = *pEntry->pGrid;
    CPFL_View_Signals* pPage = ActiveSignalsPage();
    // With no file to show, each sheet loses its columns and its filled flag, so it is built anew
    // once a page is back.
    if (pPage == nullptr || pPage->m_pFileObject == nullptr) {
        for (int i = 0; i < SheetCount; ++i) {
            pEntry->filled[static_cast<size_t>(i)] = 0;
            grid.SetSheetNumber(i, FALSE);
            grid.SetNumberCols(0, FALSE);
            grid.RedrawAll();
        }
        return;
    }
    const std::vector<CMOPFL_SignalContainer*> containers = ContainersOf(pPage->m_pSession);
    // A signal gets a column when the session holds a container of its name, and the file decides
    // the order. With signals A, B, C and containers C, A the columns are A, C.
    std::vector<std::pair<CMOPFL_Signal*, CMOPFL_SignalContainer*>> columns;
    CMOPFL* pFile = pPage->m_pFileObject;
    for (CMorvexObj* p = pFile->NextDescendant(&kSignals, -1, nullptr); p != nullptr;
         p = pFile->NextDescendant(&kSignals, -1, p))
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(p))
            if (CMOPFL_SignalContainer* pContainer = ContainerNamed(containers, pSignal->m_strCDType))
                columns.emplace_back(pSignal, pContainer);
    grid.SetNumberCols(static_cast<int>(columns.size()), FALSE);
    for (int k = 0; k < static_cast<int>(columns.size()); ++k) {
        const CMOPFL_Signal& signal = *columns[static_cast<size_t>(k)].first;
        // The heading cell carries the container's pointer as the column's key. LoadSignalValues
        // finds its column by it, and RememberedSignal gets from the clicked column back to the
        // signal.
        grid.SetCellValue(-1, static_cast<UINT>(k), columns[static_cast<size_t>(k)].second);
        CUGCell cell;
        if (grid.GetColDefault(k, &cell) == UG_SUCCESS) {
            cell.SetAlignment(UG_ALIGNCENTER);
            grid.SetColDefault(k, &cell);
        }
        grid.SetColWidth(k, SignalColumnWidth);
        const COLORREF crBack = HeadingColour(signal);
        grid.QuickSetAlignment(k, -2, UG_ALIGNCENTER);
        grid.QuickSetBackColor(k, -2, crBack);
        // Text turns white on dark signal colours and black on light ones, so the short name stays
        // readable.
        grid.QuickSetTextColor(k, -2, IsDarkColor(crBack) ? kWhite : kBlack);
        grid.QuickSetText(k, -2, signal.m_strShortName);
        CString unit;
        signal.FormatCaption(unit, FALSE, FALSE, TRUE);
        grid.QuickSetAlignment(k, -1, UG_ALIGNCENTER);
        grid.QuickSetText(k, -1, unit);
    }
    grid.RedrawAll();
}

// Writes the samples of the entry's interval into the columns made before. The start sample is
// included and the end sample is not. Nothing is done without an interval or a signals page.
void CAnalysisBarView::LoadSignalValues(FileEntry* pEntry)
{
    CPFL_View_Signals* pPage = ActiveSignalsPage();
    if (pEntry == nullptr || !pEntry->pGrid || pEntry->pInterval == nullptr || pPage == nullptr ||
        pPage->m_pFileObject == nullptr)
        return;
    CGrid_PFL_Analysis& grid = *pEntry->pGrid;
    const CMorvexObj* pPerson = pPage->m_pFileObject->FindDescendant(&kPersons);
    const int i0 = pEntry->pInterval->m_nStartSample;
    const int i1 = pEntry->pInterval->m_nEndSample;
    const int r = CMOPFL_SignalContainer::BaseRate;
    const BOOL bSeconds = pEntry->modes[2] != ModeAllSamples;
    // With all samples there is one row per sample, 100 for samples 0 to 99. In seconds mode a
    // length of 2.5 times BaseRate gives 2 + 1 = 3 rows, taken at offsets 0, r and 2r. The max
    // keeps a reversed interval from giving a negative count.
    const int nRows = bSeconds ? std::max(0, (i1 - i0) / r + 1) : std::max(0, i1 - i0);
    const int nStep = bSeconds ? r : 1;
    // Aims at about 20 progress steps for a column: 100 rows give a step every 5. Under 20 rows
    // the division yields 0, and the max raises it to 1, which the modulo below needs.
    const int nProgressStep = std::max(1, (bSeconds ? (i1 - i0) / r : i1 - i0) / 20);
    grid.SetNumberRows(nRows, FALSE);
    const std::vector<CMOPFL_SignalContainer*> containers = ContainersOf(pPage->m_pSession);
    const auto* pSession = dynamic_cast<const CMOSession*>(pPage->m_pSession);
    for (const CMOPFL_SignalContainer* pContainer : containers) {
        // A container without a signal of its name has no column: the
        // columns are those FillSignalColumns made, in the file's order.
        const CMOPFL_Signal* pSignal = SignalNamed(pPerson, pContainer->m_strCDType);
        if (pSignal == nullptr)
            continue;
        int nCol = -1;
        // Compares the pointers stored in the headings and stops at the first match. A container
        // without a column is skipped.
        for (int c = 0; c < grid.GetNumberCols() && nCol < 0; ++c)
            if (grid.GetCellValue(-1, static_cast<UINT>(c)) == pContainer)
                nCol = c;
        if (nCol < 0)
            continue;
        CProgressBar progress("Progress", 20, 20);
        CString text;
        text.Format("Load signal %s", pSignal->m_strSignalName.GetString());
        progress.SetText(text);
        // The time container is shown as clock time, formatted from the sample index and the
        // session's start. Its stored samples are not used for the text, though their number still
        // limits the rows.
        const BOOL bClock = pContainer->m_strCDType.CompareNoCase("CD_TIME") == 0;
        const int nSamples = static_cast<int>(pContainer->m_Samples.GetSize());
        int nRow = 0;
        // e counts samples and nRow grid rows. They move together but differ in seconds mode,
        // where row 3 shows sample i0 + 3r.
        for (int e = i0; e < i1; e += nStep, ++nRow) {
            // A container shorter than the interval leaves its cells empty.
            if (e < 0 || e >= nSamples)
                break;
            // Times and values with the program's separator.
            if (bClock)
                text = FormatTimeMs(pSession != nullptr ? pSession->m_StartDate.m_dt : 0.0, e,
                                    GetActiveDecimalSeparator() == ',');
            else
                text = DoubleToStr(pContainer->CalibrateSample(pContainer->m_Samples[e], TRUE) * pSignal->m_dUnitCoef,
                                   0, 2);
            grid.QuickSetText(nCol, nRow, text);
            if ((nRow + 1) % nProgressStep == 0)
                progress.StepIt();
        }
    }
    // Widths are fitted after the texts are in, since they are measured from the cells.
    FitSignalColumns(grid);
    WriteCornerCell(grid);
    grid.RedrawAll();
}

// Widens each column to its widest measured text, never below SignalColumnWidth. Measuring a cell
// needs a DC and is slow, so just a few rows per column are measured.
void CAnalysisBarView::FitSignalColumns(CGrid_PFL_Analysis& grid)
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(&grid);
    const long nRows = grid.GetNumberRows();
    for (int c = 0; c < grid.GetNumberCols(); ++c) {
        // The headings and the longest text of the column, measured as the
        // cell draws it: the digits of a number are all as wide.
        std::vector<long> rows{-2, -1};
        // A row is added when its text is longer than those before it. Lengths 4, 6, 5, 7 add rows
        // 0, 1 and 3, so the longest is always among them, and equal lengths add nothing. Starting
        // at -1 lets even an empty first row count.
        int nLongest = -1;
        for (long r = 0; r < nRows; ++r) {
            const int nLength = grid.GetText(c, r).GetLength();
            if (nLength > nLongest) {
                nLongest = nLength;
                rows.push_back(r);
            }
        }
        int nWidth = SignalColumnWidth;
        for (long r : rows) {
            CUGCell cell;
            grid.GetCellIndirect(c, r, &cell);
            CSize size(grid.GetColWidth(c), 0);
            if (CUGCellType* pType = grid.GetCellType(cell.GetCellType()))
                pType->GetBestSize(&dc, &size, &cell);
            nWidth = std::max<int>(nWidth, size.cx);
        }
        // Setting the width only when it differs spares the grid needless work.
        if (nWidth != grid.GetColWidth(c))
            grid.SetColWidth(c, nWidth);
    }
}

// --- Sheets shown and the grid's calls ---------------------------------------------

void CAnalysisBarView::OnGridTabSelected(long id, int flag)
{
    // The sheet is filled first and the header painted after it, so the strip shows the button and
    // texts that fit the new sheet.
    OnSheetChanged(static_cast<int>(id), flag);
    if (m_hWnd != nullptr)
        PaintHeader(nullptr);
}

// The reload is not forced: for an unchanged file, session and interval it just fills the sheet
// now shown, if its flag is clear. Without bNotify the switch has no effect on the contents.
void CAnalysisBarView::OnSheetChanged(int, BOOL bNotify)
{
    if (bNotify && m_pCurrent != nullptr)
        Reload(m_pCurrent, FALSE);
}

// The clicked cell is stored before the menu opens, because the commands arrive later without a
// position. RememberedSignal reads the column and the colour popup opens at the point.
void CAnalysisBarView::ShowGridContextMenu(int sheet, int col, long row, CPoint point)
{
    m_nMenuColumn = col;
    m_nMenuRow = row;
    m_menuPoint = point;
    // A sheet number outside 0 to 2, such as the -1 passed when there is no grid, gives no menu.
    const int nMenu = sheet == 0 ? SummaryMenu : sheet == 1 ? PeriodsMenu : sheet == 2 ? SignalsMenu : -1;
    if (nMenu < 0)
        return;
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(nMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

// Rewrites the signals sheet whatever its filled flag says. It is selected for the work, since the
// fill methods write to the selected sheet, and the sheet shown before is selected again at the
// end.
void CAnalysisBarView::RefillSignalsSheet(BOOL bLoadValues)
{
    if (m_pCurrent == nullptr || !m_pCurrent->pGrid)
        return;
    CGrid_PFL_Analysis& grid = *m_pCurrent->pGrid;
    const int nShown = grid.GetSheetNumber();
    grid.OnTabSelected(2, TRUE);
    FillSignalColumns(m_pCurrent);
    if (bLoadValues)
        LoadSignalValues(m_pCurrent);
    grid.OnTabSelected(nShown, TRUE);
}

// --- Commands ----------------------------------------------------------------------

void CAnalysisBarView::SetSignalsMode(UINT nMode)
{
    // Choosing the mode already set does nothing, so the values are not loaded again and the
    // question is not asked.
    if (m_pCurrent == nullptr || m_pCurrent->modes[2] == nMode)
        return;
    // Asked before anything is changed, so a refusal leaves mode and sheet as they were.
    if (nMode == ModeAllSamples && AskQuestionById(kAllValuesQuestion, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    m_pCurrent->modes[2] = nMode;
    // Without clearing the flag, the unforced reload would take the sheet as finished and keep the
    // rows of the old mode.
    m_pCurrent->filled[2] = 0;
    Reload(m_pCurrent, FALSE);
}

// Turns the column of the last context menu into the file's signal, by way of the container stored
// for that column. Null when the click was on no column or no signals page is active; callers
// treat this as nothing to do.
CMOPFL_Signal* CAnalysisBarView::RememberedSignal() const
{
    CPFL_View_Signals* pPage = ActiveSignalsPage();
    if (m_pCurrent == nullptr || !m_pCurrent->pGrid || m_nMenuColumn < 0 || pPage == nullptr)
        return nullptr;
    const auto* pContainer =
        static_cast<const CMOPFL_SignalContainer*>(m_pCurrent->pGrid->GetCellValue(2, static_cast<UINT>(m_nMenuColumn)));
    return pContainer != nullptr ? SignalNamed(pPage->m_pFileObject, pContainer->m_strCDType) : nullptr;
}

// Just opens the popup. The choice comes back to this window later as CPN_SELENDOK, handled by
// OnColourChosen.
void CAnalysisBarView::ChangeSignalColour()
{
    CMOPFL_Signal* pSignal = RememberedSignal();
    if (pSignal == nullptr)
        return;
    CCJColorPopup::Open(m_menuPoint, HeadingColour(*pSignal), this, "Default", "Custom");
}

// The message brings the colour but not the signal, which is looked up again from the remembered
// column. If the page or entry has gone meanwhile, the choice is dropped.
LRESULT CAnalysisBarView::OnColourChosen(WPARAM wParam, LPARAM)
{
    CMOPFL_Signal* pSignal = RememberedSignal();
    if (pSignal == nullptr)
        return 0;
    const auto crColour = static_cast<COLORREF>(wParam);
    pSignal->SetProperty(PFLSIGNAL_COLOR, &crColour, TRUE);
    // The pane's own headings are recoloured through this broadcast too: OnBroadcast answers it
    // with a refill that leaves the values alone.
    BroadcastUpdate(TRUE, -1, -1, UPD_SIGNAL_COLOUR_CHANGED);
    return 0;
}

// Nothing is sent when the dialog is cancelled. After OK the broadcast makes OnBroadcast load the
// values again, because the cell texts contain the unit's coefficient.
void CAnalysisBarView::ChangeSignalUnits()
{
    CMOPFL_Signal* pSignal = RememberedSignal();
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pSignal == nullptr || pDialogs == nullptr)
        return;
    if (pDialogs->RunSignalUnits(pSignal, this) == IDOK)
        BroadcastUpdate(FALSE, -1, -1, UPD_SIGNAL_UNITS_CHANGED);
}

void CAnalysisBarView::OnChangeAnalyseMode()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs != nullptr && pDialogs->RunChangeAnalyseMode(this) == IDOK)
        BroadcastUpdate(TRUE, -1, -1, UPD_SETUP_CHANGED);
}

void CAnalysisBarView::RunPaneCommand(UINT nId)
{
    switch (nId) {
    case kCmdUnits:
        ChangeSignalUnits();
        break;
    case kCmdAllValues:
        SetSignalsMode(ModeAllSamples);
        break;
    case kCmdSecondsValues:
        SetSignalsMode(ModeSeconds);
        break;
    case kCmdColour:
        ChangeSignalColour();
        break;
    case kCmdJump:
        // The new state is stored at once, since Refresh reads the setting back in working mode 2.
        m_bJumpToSelected = !m_bJumpToSelected;
        if (g_pMPA_ParametersSet != nullptr)
            g_pMPA_ParametersSet->SetParameterBool(kJumpSetting, m_bJumpToSelected);
        break;
    case kCmdZoneColours:
        m_bZoneColours = !m_bZoneColours;
        if (g_pMPA_ParametersSet != nullptr)
            g_pMPA_ParametersSet->SetParameterBool(kZonesSetting, m_bZoneColours);
        // A waiting first run is done before the flags are cleared, so Refresh draws the colours
        // on analysed data and not on an empty result.
        FillWaiting(m_pCurrent);
        if (m_pCurrent != nullptr) {
            // The zone colours are an input of sheets 0 and 1 alone, so the signals sheet keeps
            // its flag and its loaded values. Refresh is enough, as the analysis itself does not
            // change.
            m_pCurrent->filled[0] = 0;
            m_pCurrent->filled[1] = 0;
            Refresh(m_pCurrent, HelperOf(ActiveSignalsPage()), TRUE);
        }
        break;
    default:
        break;
    }
}

// Unit and colour need a signal under the remembered click, the others show their state by a check
// mark. With no current entry nSignalsMode falls back to 0.
void CAnalysisBarView::UpdatePaneCommand(CCmdUI* pCmdUI)
{
    const UINT nSignalsMode = m_pCurrent != nullptr ? m_pCurrent->modes[2] : 0;
    switch (pCmdUI->m_nID) {
    case kCmdUnits:
    case kCmdColour:
        pCmdUI->Enable(RememberedSignal() != nullptr);
        break;
    case kCmdAllValues:
        pCmdUI->SetCheck(nSignalsMode == ModeAllSamples ? 1 : 0);
        break;
    case kCmdSecondsValues:
        pCmdUI->SetCheck(nSignalsMode == ModeSeconds ? 1 : 0);
        break;
    case kCmdJump:
        pCmdUI->SetCheck(m_bJumpToSelected ? 1 : 0);
        break;
    case kCmdZoneColours:
        pCmdUI->SetCheck(m_bZoneColours ? 1 : 0);
        break;
    default:
        // "Change value", "Select all", "Deselect all" do nothing.
        pCmdUI->Enable(FALSE);
        break;
    }
}

// --- Broadcast -------------------------------------------------------------------

void CAnalysisBarView::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
    // The range test drops unrelated codes before the page is looked up. A new case below takes
    // effect only if its code lies between these two.
    if (nCode < UPD_SIGNAL_VIEW_READY || nCode > UPD_ANALYSIS_SETUP_CHANGED || m_hWnd == nullptr)
        return;
    CPFL_View_Signals* pPage = ActiveSignalsPage();
    // A missing page is let through, because UPD_FRAME_CLOSED must clean up even when the last
    // page has gone. The cases that need a page test for it themselves.
    if (pPage != nullptr && pPage->GetDocumentKind() != kRecallKind)
        return;
    switch (nCode) {
    case UPD_SIGNAL_VIEW_READY:
        if (pPage == nullptr)
            break;
        // The old grid is hidden, not destroyed: its entry stays in m_entries and comes back with
        // UPD_VIEW_ACTIVATED.
        if (m_pCurrent != nullptr && m_pCurrent->pGrid)
            m_pCurrent->pGrid->ShowWindow(SW_HIDE);
        m_pCurrent = CreateFileEntry(pPage->m_pFileObject);
        PlaceGrid(m_pCurrent);
        if (m_pCurrent->pGrid)
            m_pCurrent->pGrid->RedrawAll();
        break;
    case UPD_FILE_OPENED:
    case UPD_INTERVAL_SELECTED:
        // An interval that is already the entry's own is ignored, so a repeated selection does not
        // clear sheets or start a run.
        if (pPage == nullptr || m_pCurrent == nullptr || pPage->m_pInterval == m_pCurrent->pInterval)
            break;
        if (static_cast<int>(nValue1) == 0)
            // The waiting run belongs to the interval shown before.
            FillWaiting(m_pCurrent);
        m_pCurrent->pSession = pPage->m_pSession;
        m_pCurrent->pInterval = pPage->m_pInterval;
        // A nonzero nValue1 asks for the analysis now, 0 merely records the selection.
        if (static_cast<int>(nValue1) != 0) {
            ResetFilledSheets();
            if (!m_pCurrent->bFirstRun) {
                Reload(m_pCurrent, FALSE);
            } else if (!m_pCurrent->bFillWaiting) {
                // An opened file's hour runs after its page painted.
                m_pCurrent->bFillWaiting = true;
                PostMessage(WM_FILL_WAITING);
            }
            pPage->SetFocus();
        } else {
            // Taken as analysed: a later refill runs it.
            m_pCurrent->bFirstRun = false;
            // With these equal to the entry's values, an unforced Reload sees no change and does
            // not run the analysis for this interval.
            m_pLastFile = m_pCurrent->pFile;
            m_pLastSession = m_pCurrent->pSession;
            m_pLastInterval = m_pCurrent->pInterval;
        }
        break;
    case UPD_FRAME_CLOSED: {
        CWaitCursor wait;
        CChildFrameHost* pHost = CChildFrameHost::Get();
        // Goes from the back, so erasing entry n moves only entries already visited. Without a
        // host no frame counts as open and each entry is removed.
        for (size_t n = m_entries.size(); n-- > 0;) {
            FileEntry* pEntry = m_entries[n].get();
            if (pHost != nullptr && pHost->IsChildFrameOpen(pEntry->pChildFrame))
                continue;
            // Cleared before the erase below frees the entry it points to.
            if (pEntry == m_pCurrent)
                m_pCurrent = nullptr;
            // A file opened later may get the same address. Were the old pointers kept, Reload
            // could take it for the one already analysed and skip its run.
            if (pEntry->pFile == m_pLastFile) {
                m_pLastFile = nullptr;
                m_pLastSession = nullptr;
                m_pLastInterval = nullptr;
            }
            if (pEntry->pGrid && pEntry->pGrid->GetSafeHwnd() != nullptr)
                pEntry->pGrid->DestroyWindow();
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(n));
        }
        CMainFrameAccess* pMainFrame = CMainFrameAccess::Get();
        if (pMainFrame == nullptr || pMainFrame->GetActiveChildFrame() == nullptr)
            m_pCurrent = nullptr;
        Invalidate(FALSE);
        break;
    }
    case UPD_ANALYSIS_MODE_CHANGED:
        if (pPage == nullptr || m_pCurrent == nullptr)
            break;
        // Flags go first: a forced run alone would leave sheets still marked as filled with their
        // old contents.
        ResetFilledSheets();
        Reload(m_pCurrent, TRUE);
        break;
    case UPD_INTERVALS_EDITED:
        // An interval whose number is 0 does not lead to a new run here.
        if (pPage == nullptr || m_pCurrent == nullptr || pPage->m_pInterval == nullptr ||
            pPage->m_pInterval->m_nID == 0)
            break;
        ResetFilledSheets();
        // Session and interval are taken from the page before the reload, as the run uses the
        // entry's pointers and the edit may have replaced them.
        m_pCurrent->pSession = pPage->m_pSession;
        m_pCurrent->pInterval = pPage->m_pInterval;
        Reload(m_pCurrent, TRUE);
        break;
    case UPD_VIEW_ACTIVATED: {
        if (pPage == nullptr || pPage->m_pFileObject == nullptr || m_pCurrent == nullptr ||
            m_pCurrent->pFile == pPage->m_pFileObject)
            break;
        if (m_pCurrent->pGrid)
            m_pCurrent->pGrid->ShowWindow(SW_HIDE);
        // Each file keeps its grid with its filled sheets, so switching back shows them without a
        // new run.
        m_pCurrent = FindEntry(pPage->m_pFileObject);
        if (m_pCurrent == nullptr)
            break;
        PlaceGrid(m_pCurrent);
        if (m_pCurrent->pGrid)
            m_pCurrent->pGrid->ShowWindow(SW_SHOW);
        // A message posted earlier may have arrived while another file was current and been passed
        // over, so it is posted again for this one.
        if (m_pCurrent->bFillWaiting)
            PostMessage(WM_FILL_WAITING);
        Invalidate(FALSE);
        break;
    }
    case UPD_SIGNAL_COLOUR_CHANGED:
        // Colours touch the headings alone, so the values are not loaded again.
        RefillSignalsSheet(FALSE);
        break;
    case UPD_SIGNAL_UNITS_CHANGED:
    case 702:
        RefillSignalsSheet(TRUE);
        break;
    case UPD_ANALYSIS_SETUP_CHANGED:
        if (pPage == nullptr || m_pCurrent == nullptr)
            break;
        // Order matters: the waiting run first, so there are results to show, then the result
        // sheets, then the signals sheet with its values.
        FillWaiting(m_pCurrent);
        Refresh(m_pCurrent, HelperOf(pPage), TRUE);
        RefillSignalsSheet(TRUE);
        break;
    default:
        break;
    }
}
