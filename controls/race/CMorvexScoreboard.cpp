/*
 * Shows a race model as text: race facts, the current ranking and the results at one split, each
 * on its own page of child tabs and grids. The model's events arrive through listener lists and
 * lead to the Refresh methods, which read the model anew and rewrite the grid of the shown page.
 * Tab choices and double clicks come back as window messages and change the page, the selected
 * split or the model's pinned split. Placing the board gives the number of rows that fit, and both
 * result grids wrap their entries into side-by-side blocks by that number. The model is borrowed,
 * so the lists must be left before the board goes.
 */
#include "controls/race/CMorvexScoreboard.h"

#include "controls/base/ControlMessages.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/race/CMCTheme_RaceView.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/tabs/CMorvexTab.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/KernelObject.h"
#include "res/resource.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexScoreboard, CMorvexPresentationControl)

namespace {

constexpr ARGB kLightName = 0xFFFFFFFF;
constexpr ARGB kDarkName = 0xFF000000;

// A missing string resource and an empty one both give the fallback, so a tab or label keeps a
// readable text.
CString LoadText(UINT nId, LPCTSTR lpszFallback)
{
    CString text;
    if (!text.LoadString(nId) || text.IsEmpty())
        text = lpszFallback;
    return text;
}

CString Gap(double dSeconds)
{
    CString text;
    text.Format("+%s", FormatDurationMs(dSeconds, true).GetString());
    return text;
}

// Both times are cut to whole milliseconds before the subtraction, so the gap is a difference of
// whole milliseconds. With 10.0019 and 10.0001 this gives 10001 - 10000 = 1, so 0.001, where the
// plain difference would be 0.0018.
double GapBetween(double dTime, double dBest)
{
    return (std::trunc(dTime * 1000.0) - std::trunc(dBest * 1000.0)) / 1000.0;
}

}  // namespace

// The grid's double click arrives as one message number, the cell event base plus the event's own
// code. The two ignored messages are answered with 0 here and do not reach the base class.
BEGIN_MESSAGE_MAP(CMorvexScoreboard, CMorvexPresentationControl)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_TAB_SELECTED, &CMorvexScoreboard::OnTabSelected)
    ON_MESSAGE(WM_GRID_CELL_EVENT + GRID_EVENT_CELL_DBLCLK, &CMorvexScoreboard::OnGridCellDblClk)
    ON_MESSAGE(WM_CTRL_RACE_IGNORED_1, &CMorvexScoreboard::OnIgnoredMessage)
    ON_MESSAGE(WM_CTRL_RACE_IGNORED_2, &CMorvexScoreboard::OnIgnoredMessage)
END_MESSAGE_MAP()

CMorvexScoreboard::CMorvexScoreboard() : CMorvexPresentationControl("")
{
    m_pParams = &m_layout;
    m_strCaption = "Scoreboard";
    m_layout.m_strTitle = m_strCaption;
    m_bNotify = TRUE;
    // The thread that constructs the board counts as the GUI thread from then on; OnGuiThread
    // compares against this id.
    m_dwGuiThread = GetCurrentThreadId();
}

// The model's lists hold plain pointers to this object, so they are left first, while the listener
// bases still exist. The model must still be alive here or have reported its end through
// OnModelDestroy, which clears m_pModel.
CMorvexScoreboard::~CMorvexScoreboard()
{
    Unregister();
    m_pModel = nullptr;
}

bool CMorvexScoreboard::OnGuiThread() const
{
    if (GetCurrentThreadId() == m_dwGuiThread)
        return true;
    // Every fire of this program is on the GUI thread; the children are
    // not touched from another.
    std::fprintf(stderr, "scoreboard: a race model fired off the GUI thread; ignored\n");
    return false;
}

// The base window must exist first, as it is the parent of the five children. A child whose window
// can't be made stays a null pointer and the call still returns TRUE; later steps test each
// pointer before they use it.
BOOL CMorvexScoreboard::CreateControlWindow(CWnd* pParent, const RECT* pRect)
{
    if (!CMorvexPresentationControl::CreateControlWindow(pParent, pRect))
        return FALSE;
    SetWindowText("Scoreboard");
    auto makeTab = [this](int nId) {
        auto pTab = std::make_unique<CMorvexTab>();
        // Its kind's default style.
        pTab->SetControlType(CMorvexTab::kTypeId);
        if (!pTab->CreateControlWindow(this, nullptr))
            return std::unique_ptr<CMorvexTab>();
        pTab->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
        pTab->SetDlgCtrlID(nId);
        return pTab;
    };
    auto makeGrid = [this](int nId) {
        auto pGrid = std::make_unique<CMorvexGrid>();
        pGrid->SetControlType(CMorvexGrid::kTypeId);
        if (!pGrid->CreateControlWindow(this, nullptr))
            return std::unique_ptr<CMorvexGrid>();
        pGrid->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
        pGrid->SetDlgCtrlID(nId);
        return pGrid;
    };
    m_pPageTabs = makeTab(kPageTabsId);
    m_pInfoGrid = makeGrid(kInfoGridId);
    m_pRankingsGrid = makeGrid(kRankingsGridId);
    m_pSplitTabs = makeTab(kSplitTabsId);
    m_pSplitGrid = makeGrid(kSplitGridId);
    if (m_pPageTabs) {
        // The page constants are given as the tabs' data. OnTabSelected gets that value back and
        // stores it straight in m_nPage, so the two must stay the same numbers.
        m_pPageTabs->AddTab(LoadText(IDS_SCOREBOARD_PAGE_RACE, "Race"), kPageInfo);
        m_pPageTabs->AddTab(LoadText(IDS_SCOREBOARD_PAGE_RANKING, "Ranking"), kPageRankings);
        m_pPageTabs->AddTab(LoadText(IDS_SCOREBOARD_PAGE_SPLITS, "Splits"), kPageSplits);
        m_pPageTabs->SelectTabById(m_nPage);
    }
    if (m_pInfoGrid) {
        // Column 0 holds the labels and is written only here. Column 1 belongs to UpdateInfoGrid,
        // which puts in any values set before the window was made.
        m_pInfoGrid->SetDimensions(4, 2);
        const UINT ids[4] = {IDS_SCOREBOARD_INFO_RACE, IDS_SCOREBOARD_INFO_DISTANCE, IDS_SCOREBOARD_INFO_DATE,
                             IDS_SCOREBOARD_INFO_RACERS};
        const LPCTSTR fallbacks[4] = {"Race", "Distance", "Date", "Racers"};
        for (int i = 0; i < 4; ++i)
            m_pInfoGrid->SetCell(i, 0, LoadText(ids[i], fallbacks[i]), nullptr, nullptr, FALSE);
        UpdateInfoGrid();
    }
    return TRUE;
}

// --- Model ---------------------------------------------------------------------------------

std::array<CMRaceModelHelper::Subscription, 8> CMorvexScoreboard::Subscriptions()
{
    // Each cast yields the address of the base subobject for that list's interface, and these
    // addresses differ although the object is one. Register and Unregister both take their pairs
    // from here, so what is removed matches what was added. A new listener base needs its entry
    // here and a larger array size.
    return {{
        {RACELIST_PRERACE, static_cast<CMRMPreRaceEventListener*>(this)},
        {RACELIST_PREREPLAY, static_cast<CMRMPreReplayEventListener*>(this)},
        {RACELIST_POSITIONS_CHANGED, static_cast<CMRMPositionsChangedEventListener*>(this)},
        {RACELIST_RANKINGS_CHANGED, static_cast<CMRMRankingsChangedEventListener*>(this)},
        {RACELIST_CUR_SPLIT_CHANGED, static_cast<CMRMCurSplitChangedEventListener*>(this)},
        {RACELIST_SPLITS_CHANGED, static_cast<CMRMSplitsChangedEventListener*>(this)},
        {RACELIST_RACER_REMOVED, static_cast<CMRMRacerRemovedEventListener*>(this)},
        {RACELIST_MODEL_DESTROY, static_cast<CMRMModelDestroyEventListener*>(this)},
    }};
}

void CMorvexScoreboard::Register()
{
    if (m_pModel != nullptr)
        m_pModel->AddListeners(Subscriptions());
}

void CMorvexScoreboard::Unregister()
{
    if (m_pModel != nullptr)
        m_pModel->RemoveListeners(Subscriptions());
}

// Binding the bound model again does nothing, so the lists are not joined twice. With bDetachFirst
// false the old model is not called at all. Only the info grid is filled here; rankings and split
// tabs follow with RefreshRows or the next event.
void CMorvexScoreboard::SetRaceModel(CMRaceModelHelper* pModel, bool bDetachFirst)
{
    if (pModel == m_pModel)
        return;
    if (bDetachFirst)
        Unregister();
    m_pModel = pModel;
    // The selected split belongs to the old model, so it can't be kept across a change.
    // RefreshSplitTabs picks a new one.
    m_pSelectedSplit = nullptr;
    if (pModel != nullptr) {
        m_strRaceName = pModel->m_strName;
        // A negative distance counts as 0: -5 gives "0m", 2000 gives "2000m".
        m_strDistance.Format("%um", static_cast<unsigned>(std::max(pModel->m_nDistance, 0)));
        m_strDate = pModel->m_date.Format(0, LANG_USER_DEFAULT);
        m_strRacers.Format("%u", static_cast<unsigned>(pModel->GetRacerCount()));
    } else {
        m_strRaceName.Empty();
        m_strDistance.Empty();
        m_strDate.Empty();
        m_strRacers.Empty();
    }
    UpdateInfoGrid();
    Register();
}

void CMorvexScoreboard::UpdateInfoGrid()
{
    if (!m_pInfoGrid)
        return;
    const CString* values[4] = {&m_strRaceName, &m_strDistance, &m_strDate, &m_strRacers};
    for (int i = 0; i < 4; ++i)
        m_pInfoGrid->SetCell(i, 1, *values[i], nullptr, nullptr, FALSE);
    m_pInfoGrid->UpdateLayout();
}

// Entries run down a block of four columns (place, name, time, gap) and go on in the next block to
// the right. With 25 entries and 10 fitting rows there are (25 + 9) / 10 = 3 blocks, so 10 rows
// and 12 columns, and entry 23 lands in row 3 from column 8. A single block gets just as many rows
// as entries. nFit must be at least 1, as it is a divisor; both callers check this. They place
// their entries with the returned row count.
int CMorvexScoreboard::ShapeGrid(CMorvexGrid& grid, int nEntries, int nFit) const
{
    const int nBlocks = (nEntries + nFit - 1) / nFit;
    const int nRows = nBlocks < 2 ? nEntries : nFit;
    const int nColumns = 4 * nBlocks;
    grid.SetDimensions(nRows, nColumns);
    grid.SetColorBlockWidth(4);
    // Column 1 of each block is the name and has its own alignment; the other three share one.
    for (int c = 0; c < nColumns; ++c)
        grid.SetColumnAlignment(c, c % 4 == 1 ? 1 : 3);
    // The last block's rows below its last entry stay empty.
    for (int i = nEntries; i < nRows * nBlocks; ++i) {
        for (int k = 0; k < 4; ++k)
            grid.SetCell(i % nRows, 4 * (i / nRows) + k, "", nullptr, nullptr, FALSE);
    }
    return nRows;
}

void CMorvexScoreboard::SetNameCell(CMorvexGrid& grid, int nRow, int nColumn, const CMRacerItem& racer) const
{
    // A racer without a person gets an opaque white background. The text colour follows the
    // racer's dark flag, not the background chosen here.
    const ARGB back = racer.m_pPerson != nullptr ? static_cast<ARGB>(racer.m_pPerson->m_dwColor) : 0xFFFFFFFF;
    CGridCell* pCell = grid.SetCellStyled(nRow, nColumn, racer.m_strName, nullptr, racer.m_pPerson,
                                          racer.m_bDarkColor ? kLightName : kDarkName, back, FALSE);
    // The cell owns its own copy of the gradient, so it does not depend on how long the racer
    // lives.
    if (pCell != nullptr)
        pCell->m_pBackGradient = std::make_unique<CColorGradient>(racer.m_gradient);
}

// Does nothing while another page is shown, which saves rewriting a hidden grid on each event;
// OnTabSelected calls it when the page is opened. Each cell is bound to the racer's person, by
// which OnGridCellDblClk finds the racer again.
void CMorvexScoreboard::RefreshRankings()
{
    if (!m_pRankingsGrid || m_nPage != kPageRankings)
        return;
    CMorvexGrid& grid = *m_pRankingsGrid;
    const int R = m_nRankingRows;
    const int n = m_pModel != nullptr ? static_cast<int>(m_pModel->m_rankings.size()) : 0;
    // Without entries or fitting rows the grid is emptied and the method ends here, which also
    // keeps 0 from reaching the division in ShapeGrid.
    if (n == 0 || R <= 0) {
        grid.SetDimensions(0, 0);
        grid.UpdateLayout();
        return;
    }
    const int nRows = ShapeGrid(grid, n, R);
    const CMRacerItem* pLeader = m_pModel->m_rankings.front();
    // The race counts as started once the first in the ranking has covered some distance. This
    // decides how all the rows are written.
    const bool bStarted = pLeader != nullptr && pLeader->m_dDistance > 0.0;
    for (int i = 0; i < n; ++i) {
        const CMRacerItem* pRacer = m_pModel->m_rankings[static_cast<size_t>(i)];
        if (pRacer == nullptr)
            continue;
        const int nRow = i % nRows;
        const int c = 4 * (i / nRows);
        CMorvexObj* pBound = pRacer->m_pPerson;
        CString place;
        // After the start the first row shows 1 whatever rank is stored for it. Other rows show
        // their stored rank, not their row number, so equal ranks appear as such.
        place.Format("%d", i == 0 && bStarted ? 1 : pRacer->m_result.m_nRank);
        grid.SetCell(nRow, c, place, nullptr, pBound, FALSE);
        SetNameCell(grid, nRow, c + 1, *pRacer);
        const int nState = pRacer->m_result.m_nState;
        const bool bOut = nState == RACER_OUT_3 || nState == RACER_OUT_4;
        CString time;
        CString gap;
        bool bSet = true;
        // Before the start there are no times: finished and racing racers get a dash as gap,
        // racers who are out get none. In any other state bSet turns false and neither cell is
        // written.
        if (!bStarted) {
            time = " ";
            gap = bOut ? "" : "-";
            bSet = bOut || nState == RACER_FINISHED || nState == RACER_RACING;
        } else if (i == 0) {
            if (nState == RACER_FINISHED) {
                time = FormatDurationMs(pRacer->m_result.m_dFinishTime, true);
                gap = " ";
            } else if (nState == RACER_RACING) {
                // The leader still racing shows the projected time. The other racers on the way
                // show only their gap, and a dash until they have moved.
                time = FormatDurationMs(pRacer->m_dProjectedTime, true);
                gap = " ";
            } else if (bOut) {
                time = " ";
            } else {
                bSet = false;
            }
        } else if (nState == RACER_FINISHED) {
            time = FormatDurationMs(pRacer->m_result.m_dFinishTime, true);
            gap = Gap(GapBetween(pRacer->m_result.m_dFinishTime, pLeader->m_result.m_dFinishTime));
        } else if (nState == RACER_RACING) {
            time = " ";
            gap = pRacer->m_dDistance > 0.0 ? Gap(pRacer->m_dGap) : CString("-");
        } else if (bOut) {
            time = " ";
        } else {
            bSet = false;
        }
        if (bSet) {
            grid.SetCell(nRow, c + 2, time, nullptr, pBound, FALSE);
            grid.SetCell(nRow, c + 3, gap, nullptr, pBound, FALSE);
        }
    }
    grid.UpdateLayout();
}

// Each tab carries its index in m_splitResults as data, which OnTabSelected uses to find the split
// again. The tabs must therefore be rebuilt when that list changes.
void CMorvexScoreboard::RefreshSplitTabs()
{
    if (!m_pSplitTabs)
        return;
    m_pSplitTabs->RemoveAllTabs();
    m_pSelectedSplit = nullptr;
    const int nSplits = m_pModel != nullptr ? m_pModel->GetSplitCount() : 0;
    for (int i = 0; i < nSplits; ++i)
        m_pSplitTabs->AddTab(m_pModel->m_splitResults[static_cast<size_t>(i)]->m_strName, i);
    if (nSplits == 0) {
        m_nCurrentSplit = -1;
    } else {
        m_nCurrentSplit = 0;
        const auto& splits = m_pModel->m_splitResults;
        // The pinned split is looked up by address only, so a pin that is not in this model's list
        // is never dereferenced and the first split is chosen instead.
        const auto it = std::find(splits.begin(), splits.end(), m_pModel->m_pPinnedSplit);
        if (m_pModel->m_pPinnedSplit != nullptr && it != splits.end()) {
            m_pSelectedSplit = *it;
            m_pSplitTabs->SelectTabById(static_cast<int>(it - splits.begin()));
        } else {
            m_pSelectedSplit = splits.front();
            m_pSplitTabs->SelectTab(0);
        }
    }
    m_pSplitTabs->UpdateTabs();
    // The grid is not filled here. The flag makes the next RefreshSplitResults rebuild it, even
    // when that comes from a splits event which brought nothing for this split.
    m_bSplitGridDirty = true;
}

// Shows the selected split's results while the splits page is open. The early returns leave
// m_bSplitGridDirty as it is, so a needed rebuild is not forgotten while the page is hidden.
void CMorvexScoreboard::RefreshSplitResults(bool bFromSplitsEvent)
{
    if (!m_pSplitGrid || m_nPage != kPageSplits || m_pSelectedSplit == nullptr)
        return;
    CMRaceSplitResult& split = *m_pSelectedSplit;
    // A splits event may concern another split. The grid is rewritten only if it is marked dirty
    // itself or the selected split has changed or pending results; other callers pass false and
    // always get past this test.
    if (bFromSplitsEvent && !m_bSplitGridDirty && !split.m_bDirty && split.m_pending.empty())
        return;
    CMorvexGrid& grid = *m_pSplitGrid;
    const auto& results = split.GetSortedResults();
    const int n = static_cast<int>(results.size());
    if (n == 0 || m_nSplitRows < 1) {
        grid.SetDimensions(0, 0);
    } else {
        const int nRows = ShapeGrid(grid, n, m_nSplitRows);
        // The first sorted result is the reference for all gaps. Its own row shows place 1 and a
        // blank gap.
        const double dBest = results.front()->dTime;
        for (int j = 0; j < n; ++j) {
            const CMRaceSplitResultItem& result = *results[static_cast<size_t>(j)];
            if (result.pRacer == nullptr)
                continue;
            const int nRow = j % nRows;
            const int c = 4 * (j / nRows);
            CMorvexObj* pBound = result.pRacer->m_pPerson;
            CString place;
            place.Format("%d", j == 0 ? 1 : result.nRank);
            grid.SetCell(nRow, c, place, nullptr, pBound, FALSE);
            SetNameCell(grid, nRow, c + 1, *result.pRacer);
            grid.SetCell(nRow, c + 2, FormatDurationMs(result.dTime, true), nullptr, pBound, FALSE);
            grid.SetCell(nRow, c + 3, j == 0 ? CString(" ") : Gap(GapBetween(result.dTime, dBest)), nullptr, pBound,
                         FALSE);
        }
    }
    grid.UpdateLayout();
    m_bSplitGridDirty = false;
}

void CMorvexScoreboard::OnPreRace()
{
    if (!OnGuiThread())
        return;
    RefreshRankings();
    RefreshSplitTabs();
}

// Events without bTexts report movement only and leave the grid alone, so it is not rewritten at
// each step.
void CMorvexScoreboard::OnPositionsChanged(BOOL bTexts)
{
    if (bTexts)
        OnRankingsChanged();
}

void CMorvexScoreboard::OnRankingsChanged()
{
    if (OnGuiThread())
        RefreshRankings();
}

void CMorvexScoreboard::OnCurSplitChanged()
{
    if (!OnGuiThread() || m_pModel == nullptr)
        return;
    // The current split is noted even while another one is pinned, because OnTabSelected compares
    // against it to decide on pinning. The pin then keeps the shown split from changing.
    m_nCurrentSplit = m_pModel->m_nCurrentSplit;
    if (m_pModel->m_pPinnedSplit != nullptr || m_nCurrentSplit < 0 || m_nCurrentSplit >= m_pModel->GetSplitCount())
        return;
    m_pSelectedSplit = m_pModel->m_splitResults[static_cast<size_t>(m_nCurrentSplit)];
    if (m_pSplitTabs)
        m_pSplitTabs->SelectTabById(m_nCurrentSplit);
    m_bSplitGridDirty = true;
    RefreshSplitResults(false);
}

void CMorvexScoreboard::OnSplitsChanged()
{
    if (OnGuiThread())
        RefreshSplitResults(true);
}

// The racer passed in is not used: the count and both result grids are read from the model again.
// Passing false makes the split grid rebuild even though no split reported a change.
void CMorvexScoreboard::OnRacerRemoved(void*)
{
    if (!OnGuiThread() || m_pModel == nullptr)
        return;
    m_strRacers.Format("%u", static_cast<unsigned>(m_pModel->GetRacerCount()));
    UpdateInfoGrid();
    RefreshRankings();
    RefreshSplitResults(false);
}

void CMorvexScoreboard::OnModelDestroy()
{
    if (m_pModel == nullptr)
        return;
    // The dying model is not called again, not even to leave its lists.
    m_pModel = nullptr;
    // The split belongs to the dying model, and RefreshSplitResults would otherwise still read it.
    // Rankings and splits keep their last rows on screen, but with m_pModel null a double click or
    // a choice of split on them does nothing.
    m_pSelectedSplit = nullptr;
    m_strRaceName.Empty();
    m_strDistance.Empty();
    m_strDate.Empty();
    m_strRacers.Empty();
    UpdateInfoGrid();
}

// --- Messages ------------------------------------------------------------------------------

LRESULT CMorvexScoreboard::OnTabSelected(WPARAM wParam, LPARAM lParam)
{
    // wParam names the sending tab control, lParam the data of the chosen tab. The sender is only
    // compared with the board's own two tab controls; messages from others are answered with 0.
    auto* pSender = reinterpret_cast<CMorvexTab*>(wParam);
    const int nData = static_cast<int>(lParam);
    if (pSender != nullptr && pSender == m_pPageTabs.get()) {
        m_nPage = nData;
        // The fitting rows are counted before the refresh, since the Refresh methods wrap their
        // entries by these counts. m_nPage must be set even earlier, because they return at once
        // for a page that isn't shown.
        CountFittingRows();
        PlaceChildren();
        if (m_nPage == kPageRankings) {
            RefreshRankings();
        } else if (m_nPage == kPageSplits) {
            m_bSplitGridDirty = true;
            RefreshSplitResults(false);
        }
        DropContentCache();
    } else if (pSender != nullptr && pSender == m_pSplitTabs.get() && m_pModel != nullptr) {
        // The tabs may be older than the model, such as sample tabs or those of an earlier race,
        // so their number is checked against the present splits.
        if (nData < 0 || nData >= m_pModel->GetSplitCount())
            return 0;
        // With split 3 current, choosing tab 1 pins that split, and OnCurSplitChanged then leaves
        // the view there. Choosing tab 3 or a later one removes the pin, and the view follows the
        // race again at the next change.
        m_pSelectedSplit = m_pModel->m_splitResults[static_cast<size_t>(nData)];
        // A split the race has passed stays chosen against later splits.
        m_pModel->m_pPinnedSplit = pSender->GetSelectedIndex() < m_nCurrentSplit ? m_pSelectedSplit : nullptr;
        m_bSplitGridDirty = true;
        RefreshSplitResults(false);
    }
    return 0;
}

CMRacerItem* CMorvexScoreboard::RacerOfPerson(const CMorvexObj* pObject) const
{
    if (pObject == nullptr || m_pModel == nullptr)
        return nullptr;
    for (CMRacerItem* pRacer : m_pModel->m_racers) {
        if (pRacer != nullptr && pRacer->m_pPerson == pObject)
            return pRacer;
    }
    return nullptr;
}

LRESULT CMorvexScoreboard::OnGridCellDblClk(WPARAM wParam, LPARAM lParam)
{
    auto* pGrid = reinterpret_cast<CMorvexGrid*>(wParam);
    if (pGrid == nullptr || (pGrid != m_pRankingsGrid.get() && pGrid != m_pSplitGrid.get()) || m_pModel == nullptr)
        return 0;
    // The low word is the row and the high word the column: 0x00050003 means row 3, column 5,
    // which is the name in the second block.
    const int nRow = static_cast<int>(lParam & 0xFFFF);
    const int nColumn = static_cast<int>((lParam >> 16) & 0xFFFF);
    // All four cells of an entry are bound to its person, so a double click on any of them finds
    // the racer. Cells bound to nothing, like the blank ones after the last entry, fire no event.
    if (CMRacerItem* pRacer = RacerOfPerson(pGrid->GetCellObject(nRow, nColumn)))
        m_pModel->FireEventWithArgs(RACELIST_FOCUS_CONTESTANT, static_cast<CMRMRankingsChangedEventListener*>(this),
                                    pRacer, 0);
    return 0;
}

LRESULT CMorvexScoreboard::OnIgnoredMessage(WPARAM, LPARAM)
{
    return 0;
}

void CMorvexScoreboard::OnMouseMove(UINT, CPoint)
{
    // Windows sends WM_MOUSELEAVE once per request, so it is asked for again at the first move
    // after each leave. If the request fails the flag stays false and the next move tries again.
    if (m_bTrackMouseLeave && !m_bTrackingMouseLeave)
        m_bTrackingMouseLeave = RequestMouseLeave() != FALSE;
    Default();
}

void CMorvexScoreboard::OnMouseLeave()
{
    m_bTrackingMouseLeave = false;
    Default();
}

BOOL CMorvexScoreboard::PreTranslateMessage(MSG* pMsg)
{
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

// --- Configuration and layout -----------------------------------------------------------

void CMorvexScoreboard::SetUpLayout()
{
    m_layout.ApplyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.m_strTitle = m_strCaption;
    m_layout.Refit();
}

// SetUpLayout reads m_pStyle and m_strCaption from the base class, so it comes after the base
// call.
void CMorvexScoreboard::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                            LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    SetUpLayout();
    EnableSampleContent(bSample);
}

void CMorvexScoreboard::ApplyStyle()
{
    SetUpLayout();
    DropBackgroundCache();
    DropContentCache();
}

BOOL CMorvexScoreboard::SupportsTheme(int nThemeId)
{
    return FindThemeRow(ThemeTableKind::Scoreboard, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexScoreboard::GetThemeClass(int nThemeId)
{
    return nThemeId == 0 ? RUNTIME_CLASS(CMCTheme_Scoreboard) : nullptr;
}

// The new title goes in before the areas are computed, and the children are then moved to the
// areas that result.
void CMorvexScoreboard::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.m_strTitle = text;
    m_layout.ComputeAreas();
    PlaceChildren();
    DropContentCache();
}

// Counts for both result grids, also the hidden one, so the number is ready when the page changes.
// The rectangles are shifted by the board's own place from MoveToRect, while PlaceChildren works
// relative to the board's window.
void CMorvexScoreboard::CountFittingRows()
{
    const float fx = static_cast<float>(m_rcPlaced.left) + m_layout.m_fOffsetX;
    const float fy = static_cast<float>(m_rcPlaced.top) + m_layout.m_fOffsetY;
    if (m_pRankingsGrid) {
        const RECT r = CScoreboardLayoutParams::ToPixels(m_layout.m_page, fx, fy);
        m_nRankingRows = m_pRankingsGrid->CountFittingRows(&r, FALSE);
    }
    if (m_pSplitGrid) {
        const RECT r = CScoreboardLayoutParams::ToPixels(m_layout.m_splitGrid, fx, fy);
        m_nSplitRows = m_pSplitGrid->CountFittingRows(&r, FALSE);
    }
}

// Hidden children are moved too, so they are in place when their page is opened. The info and
// rankings grids share one area and only one of them is shown. SW_SHOWNA shows a child without
// activating it.
void CMorvexScoreboard::PlaceChildren()
{
    const float fx = m_layout.m_fOffsetX;
    const float fy = m_layout.m_fOffsetY;
    auto place = [&](CMorvexControl* pChild, const RectF& area, bool bShown) {
        if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr)
            return;
        const RECT r = CScoreboardLayoutParams::ToPixels(area, fx, fy);
        pChild->MoveToRect(&r, FALSE);
        pChild->ShowWindow(bShown ? SW_SHOWNA : SW_HIDE);
    };
    place(m_pPageTabs.get(), m_layout.m_pageTabs, true);
    place(m_pInfoGrid.get(), m_layout.m_page, m_nPage == kPageInfo);
    place(m_pRankingsGrid.get(), m_layout.m_page, m_nPage == kPageRankings);
    place(m_pSplitTabs.get(), m_layout.m_splitTabs, m_nPage == kPageSplits);
    place(m_pSplitGrid.get(), m_layout.m_splitGrid, m_nPage == kPageSplits);
}

void CMorvexScoreboard::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The old sizes and row counts are taken before FitToRect and CountFittingRows replace them;
    // they decide below what has to be rebuilt.
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;
    const int nOldRankingRows = m_nRankingRows;
    const int nOldSplitRows = m_nSplitRows;
    m_rcPlaced = *pRect;
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    PlaceChildren();
    CountFittingRows();
    // The grid of a hidden page is emptied, as OnTabSelected fills it again on opening. A shown
    // one is refilled only if the fitting rows changed, since the blocks depend on that: 30
    // entries need 3 blocks at 10 rows but 2 at 15.
    if (m_nPage != kPageRankings && m_pRankingsGrid)
        m_pRankingsGrid->SetDimensions(0, 0);
    else if (m_nRankingRows != nOldRankingRows)
        RefreshRankings();
    if (m_nPage != kPageSplits && m_pSplitGrid) {
        m_pSplitGrid->SetDimensions(0, 0);
    } else if (m_nSplitRows != nOldSplitRows) {
        m_bSplitGridDirty = true;
        RefreshSplitResults(false);
    }
    DropBackgroundCache();
    if (m_layout.m_nDrawWidth != nOldWidth || m_layout.m_nDrawHeight != nOldHeight)
        DropContentCache();
}

// Writes the texts directly, without a model. Before the window exists they are merely kept, and
// CreateControlWindow puts them into the info grid later. The split tabs are skipped in that case.
void CMorvexScoreboard::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    SetText("Autumn Cup 2026, second round");
    m_strRaceName = "Autumn Cup";
    m_strDistance = "10 km";
    m_strDate = COleDateTime::GetCurrentTime().Format(0, LANG_USER_DEFAULT);
    m_strRacers = "253";
    UpdateInfoGrid();
    if (m_pSplitTabs) {
        m_pSplitTabs->RemoveAllTabs();
        const LPCTSTR names[10] = {"100m", "200m", "300m", "400m", "500m", "600m", "700m", "800m", "900m", "Finish"};
        for (int i = 0; i < 10; ++i)
            m_pSplitTabs->AddTab(names[i], i);
        m_pSplitTabs->SelectTab(0);
        m_pSplitTabs->UpdateTabs();
    }
}

// --- Drawing -----------------------------------------------------------------------------

void CMorvexScoreboard::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawCachedBackground(pGraphics, [this](Graphics& g) {
        SetHighQualityRendering(&g);
        // The frame covers whole pixels only: a width of 300.7 is drawn as 300.
        const RectF whole(0.0f, 0.0f, std::floor(m_layout.m_fDrawWidth), std::floor(m_layout.m_fDrawHeight));
        DrawFramedBackground(&g, whole, false, m_layout.m_fOuterBorder, m_layout.m_fOuterRadius,
                             m_layout.m_outerGradient, m_layout.m_outerBorderGradient);
    });
}

void CMorvexScoreboard::DrawForegroundLayer(Graphics* pGraphics)
{
    SetHighQualityRendering(pGraphics);
    const CScoreboardLayoutParams& p = m_layout;
    if (!p.m_strTitle.IsEmpty()) {
        const SolidBrush text{Color(p.m_textColor)};
        const SolidBrush shadow{Color(p.m_shadowColor)};
        RectF box = p.m_title;
        box.Width += 1.0f;
        DrawTextWithShadow(pGraphics, p.m_strTitle, *p.m_pFont, box, p.m_fShadow, p.m_fShadow, p.m_pFormat.get(), &text,
                           &shadow);
    }
    DrawFramedBackground(pGraphics, p.m_contentPanel, false, p.m_fContentBorder, p.m_fContentRadius, p.m_contentGradient,
                         p.m_contentBorderGradient);
    // The children draw at their places in the board's window: into a
    // picture of the window, laid over the board's drawing.
    CRect client;
    GetClientRect(&client);
    // A bitmap can't be made without width or height, so an empty window ends the drawing here.
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    // The new picture starts fully transparent, so the panel drawn before stays visible wherever
    // no child paints.
    Bitmap picture(client.Width(), client.Height(), PixelFormat32bppPARGB);
    {
        // The inner block ends the life of this Graphics before the picture is drawn, so all its
        // output is in the bitmap and the bitmap is free for use.
        Graphics g(&picture);
        for (CMorvexControl* pChild : {static_cast<CMorvexControl*>(m_pPageTabs.get()), static_cast<CMorvexControl*>(m_pInfoGrid.get()),
                                       static_cast<CMorvexControl*>(m_pRankingsGrid.get()), static_cast<CMorvexControl*>(m_pSplitTabs.get()),
                                       static_cast<CMorvexControl*>(m_pSplitGrid.get())}) {
            // The visibility test leaves out the children of other pages. It also fails for all of
            // them while the board or one of its parents is hidden.
            if (pChild != nullptr && pChild->GetSafeHwnd() != nullptr && pChild->IsWindowVisible())
                pChild->Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT | CTRL_LAYER_FOREGROUND);
        }
    }
    // The children sit at their area plus the layout offset, while this drawing has its origin at
    // the offset, so the picture is shifted back. With an offset of 5, a child of area x 20 stands
    // at 25 in the window and is drawn at 20.
    pGraphics->DrawImage(&picture, -static_cast<INT>(p.m_fOffsetX), -static_cast<INT>(p.m_fOffsetY), client.Width(),
                         client.Height());
}
