// The analysis table end to end: a ride recorded into a staged personal
// file, saved, reopened as a stored file and analysed over the recorded
// session; the analysis helper then writes the table through the dialog
// grid's interface into a grid with two heading rows, in a program dialog
// opened over the real main frame on the headless display. Then the
// analysis grid with all three sheets filled from that run, in a side pane
// over the main frame, marking periods in a page of the session.

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/grid/CMorvexUCGrid.h"
#include "controls/grid/analysis/CGrid_PFL_Analysis.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CPeriodeInfo.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "session/analysis/CAnalyseHelper.h"
#include "session/analysis/CMOAM.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/controls/grid/GridDialogFixture.h"
#include "tests/session/analysis/AnalyseRideFixture.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The shipped ride, but each revolution pushes with one of three forces
// in turn, so that neighbouring strokes fall into different zones.
short VaryingRide(const CString& key, int nSample)
{
    if (key != "CD_FORCE")
        return analyse_ride::RideSample(key, nSample);
    static constexpr double kPeaks[] = {150.0, 350.0, 600.0};
    const double dPhase = nSample * analyse_ride::kRevolutionsPerSample;
    const auto nRevolution = static_cast<long>(std::floor(dPhase));
    return static_cast<short>(kPeaks[nRevolution % 3] * std::fabs(std::sin(2.0 * analyse_ride::kPi * dPhase)));
}

// The fill of the live containers, as the ride tests make it.
struct RideRecorder : AnalyseHelperTest {
    using AnalyseHelperTest::FillLiveContainers;
};

// Three zones over the span of the force module's values, each a third.
struct Band {
    double dFrom, dTill;  // parts of the range
    COLORREF color;
    COLORREF text;
};
const Band kBands[] = {
    {0.0, 1.0 / 3.0, RGB(0, 0, 128), kWhite},
    {1.0 / 3.0, 2.0 / 3.0, RGB(255, 255, 0), kBlack},
    {2.0 / 3.0, 1.0, RGB(128, 0, 0), kWhite},
};

// The grid of the analysis side view: two heading rows, no row numbers.
class CTwoHeadingGrid : public CMorvexUCGrid {
public:
    void OnSetup() override
    {
        CMorvexUCGrid::OnSetup();
        SetTH_NumberRows(2);
        SetTH_Height(36);
        SetSH_Width(48);
        m_rowNumbers[0] = FALSE;
    }
};

class AnalysisTableOverMainFrameTest : public ShownMainFrameTest {
protected:
    void TearDown() override
    {
        if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
            m_dialog->DestroyWindow();
        m_dialog.reset();
        m_helper.reset();
        m_recall.reset();
        m_monitor.reset();
        CMonitorPersonList::Set(nullptr);
        ShownMainFrameTest::TearDown();
    }

    // The rider's ride recorded live, saved, and the file opened as stored.
    CMOPFL_Recall* RecordAndReopen(const CString& path)
    {
        m_monitor = std::make_unique<CMOPFL_MonitorFiles>();
        CMOPFL_Monitor* pMonitor = PFLDatabases::OpenMonitorFile(*m_monitor, path, true);
        RideRecorder::FillLiveContainers(pMonitor, analyse_ride::kRideSamples, VaryingRide);
        pMonitor->SetModified(TRUE, TRUE, FALSE);
        pMonitor->Save();
        m_monitor.reset();
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        return PFLDatabases::OpenStoredFile(*m_recall, path);
    }

    // The stored session of that name.
    static CMOPFL_Session* SessionNamed(const CMOPFL* pFile, const char* name)
    {
        const CMOID sessionId(3650, 49);
        for (CMorvexObj* pNode = pFile->NextDescendant(&sessionId, -1, nullptr); pNode != nullptr;
             pNode = pFile->NextDescendant(&sessionId, -1, pNode)) {
            auto* pSession = dynamic_cast<CMOPFL_Session*>(pNode);
            if (pSession != nullptr && pSession->GetName() == name)
                return pSession;
        }
        return nullptr;
    }

    // The ride recorded into a staged personal file, reopened as stored and
    // analysed in stroke mode over an interval of its whole session.
    void AnalyseRecordedRide()
    {
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1));
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0));
        const CString path = MakePersonalFileIn(m_dir, "ZENTROVA_Novak_Jana.pdb", "Novak");
        m_pRecall = RecordAndReopen(path);
        ASSERT_NE(m_pRecall, nullptr);
        m_pSession = SessionNamed(m_pRecall, "Ride");
        ASSERT_NE(m_pSession, nullptr);
        m_pInterval = new CMOPFL_ReInterval;
        m_pInterval->m_nStartSample = 0;
        m_pInterval->m_nEndSample = analyse_ride::kRideSamples;
        (m_pSession->GetIntervals() != nullptr ? m_pSession->GetIntervals() : m_pSession)
            ->InsertChild(m_pInterval, -1, FALSE);
        m_helper->SetDocumentFile(m_pRecall);
        m_helper->RunAnalysisCommand(1, 1, 0, m_pInterval);
        ASSERT_FALSE(m_helper->IsBroken());
    }

    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
    std::unique_ptr<gridtest::CGridTestDialog> m_dialog;
    CMOPFL_Recall* m_pRecall = nullptr;
    CMOPFL_Session* m_pSession = nullptr;
    CMOPFL_ReInterval* m_pInterval = nullptr;
    std::unique_ptr<CAnalyseHelper> m_helper = std::make_unique<CAnalyseHelper>();
};

TEST_F(AnalysisTableOverMainFrameTest, ARecordedRideFillsTheDialogGridWithModuleHeadingsAndZoneColouredCells)
{
    ASSERT_NO_FATAL_FAILURE(AnalyseRecordedRide());
    CMOPFL_Recall* pRecall = m_pRecall;
    CMOPFL_ReInterval* pInterval = m_pInterval;
    CAnalyseHelper& helper = *m_helper;

    // Shown: the stroke number, the force of each stroke and the next module of
    // the table's list that has values.
    std::vector<CMOPFL_AnalyseModule*> modules;
    const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
    const CMorvexObj* pList = pRecall->FindDescendant(&listId);
    ASSERT_NE(pList, nullptr);
    for (int i = 0; i < pList->GetChildCount(); ++i) {
        if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i)))
            modules.push_back(pModule);
    }
    auto moduleOf = [&](const char* key) -> CMOPFL_AnalyseModule* {
        for (CMOPFL_AnalyseModule* pModule : modules) {
            if (pModule->m_strModuleType == key)
                return pModule;
        }
        return nullptr;
    };
    CMOPFL_AnalyseModule* pStroke = moduleOf("AN_STRNR");
    CMOPFL_AnalyseModule* pForce = moduleOf("AN_FRCPERSTR");
    ASSERT_NE(pStroke, nullptr);
    ASSERT_NE(pForce, nullptr);
    CMOPFL_AnalyseModule* pThird = nullptr;
    for (CMOPFL_AnalyseModule* pModule : modules) {
        if (pThird == nullptr && pModule != pStroke && pModule != pForce && pModule->GetValueCount() > 0)
            pThird = pModule;
    }
    ASSERT_NE(pThird, nullptr);
    for (CMOPFL_AnalyseModule* pModule : modules) {
        const bool bShown = pModule == pStroke || pModule == pForce || pModule == pThird;
        pModule->m_bAnalyse = bShown;
        pModule->m_bAnalyseActive = bShown;
    }
    // In the list's order.
    std::vector<CMOPFL_AnalyseModule*> shown;
    for (CMOPFL_AnalyseModule* pModule : modules) {
        if (pModule->m_bAnalyseActive)
            shown.push_back(pModule);
    }
    const int nStrokes = pForce->GetValueCount();
    ASSERT_GT(nStrokes, 60);

    // Zones over the force values' span, with the share range a stored
    // file needs before it colours. A stroke cut by the recording's start
    // has no value.
    double dMin = std::numeric_limits<double>::infinity(), dMax = -dMin;
    for (int i = 0; i < nStrokes; ++i) {
        if (!AMHasValue(pForce->GetValues()[i]))
            continue;
        dMin = std::min(dMin, pForce->GetValues()[i]);
        dMax = std::max(dMax, pForce->GetValues()[i]);
    }
    ASSERT_GT(dMax, dMin);
    const double dFrom = dMin - 1.0, dTill = dMax + 1.0;
    auto* pZones = new CMOMVX_Zones;
    pZones->SetRangeX(dFrom, dTill);
    pZones->SetRangeY(0.0, 50.0);
    for (const Band& band : kBands) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(band.dFrom, band.dTill);
        pZone->SetColor(band.color);
        pZones->InsertChild(pZone, -1, FALSE);
    }
    pForce->SetZones(pZones);
    auto bandOf = [&](double dValue) -> const Band* {
        const double dPart = (dValue - dFrom) / (dTill - dFrom);
        for (const Band& band : kBands) {
            if (dPart >= band.dFrom && dPart < band.dTill)
                return &band;
        }
        return nullptr;
    };

    // The dialog over the main frame, the grid on its placeholder.
    CTwoHeadingGrid grid;
    m_dialog = std::make_unique<gridtest::CGridTestDialog>(grid, gridtest::AttachOptions{});
    ASSERT_TRUE(m_dialog->CreateIndirect(gridtest::GridDialogTemplate(300, 220), m_pFrame));
    ASSERT_TRUE(m_dialog->m_attached);
    EXPECT_EQ(::GetWindow(m_dialog->m_hWnd, GW_OWNER), m_hFrame);
    ::SetActiveWindow(m_dialog->m_hWnd);
    Pump();

    helper.SetupAnalysisTable(&grid.AnalysisTable(), FALSE);
    helper.FillAnalysisTable(&grid.AnalysisTable(), pInterval, TRUE);
    Pump();

    // Columns, rows and the headings: short name on the module's colour
    // in the upper heading row, the unit below.
    ASSERT_EQ(grid.GetNumberCols(), 3);
    ASSERT_EQ(grid.GetNumberRows(), nStrokes + 1);
    for (int c = 0; c < 3; ++c) {
        const CMOPFL_AnalyseModule* pModule = shown[static_cast<size_t>(c)];
        SCOPED_TRACE(pModule->m_strModuleType.str());
        EXPECT_EQ(grid.GetCellValue(-1, static_cast<UINT>(c)), pModule);
        EXPECT_EQ(grid.GetColWidth(c), 68);
        CUGCell top, unit;
        ASSERT_EQ(grid.GetCell(c, -2, &top), UG_SUCCESS);
        ASSERT_EQ(grid.GetCell(c, -1, &unit), UG_SUCCESS);
        EXPECT_EQ(CString(top.GetText()), pModule->m_strShortName);
        EXPECT_EQ(top.GetBackColor(), static_cast<COLORREF>(pModule->m_nColor));
        EXPECT_EQ(top.GetAlignment(), UG_ALIGNCENTER | UG_ALIGNVCENTER);
        EXPECT_EQ(CString(top.GetToolTip()), pModule->m_strDescription);
        EXPECT_EQ(CString(unit.GetText()),
                  pModule->m_strUnit.IsEmpty() ? CString() : "[" + pModule->m_strUnit + "]");
    }
    // The force cells, zone-coloured stroke by stroke.
    const int nForce = static_cast<int>(std::find(shown.begin(), shown.end(), pForce) - shown.begin());
    std::set<COLORREF> seen;
    for (int i = 0; i < nStrokes; ++i) {
        if (!AMHasValue(pForce->GetValues()[i]))
            continue;
        CUGCell cell;
        grid.GetCell(nForce, i, &cell);
        const Band* pBand = bandOf(pForce->GetValues()[i]);
        ASSERT_NE(pBand, nullptr) << "stroke " << i + 1;
        ASSERT_EQ(cell.GetBackColor(), pBand->color) << "stroke " << i + 1;
        ASSERT_EQ(cell.GetTextColor(), pBand->text) << "stroke " << i + 1;
        seen.insert(pBand->color);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(grid.GetText(-1, nStrokes), "Avr.:");

    // On the screen: the heading colours and the first strokes' zones.
    const std::string shot = shelltest::ScreenshotPath("AnalysisTableOverMainFrameTest", "analysis_table.png");
    ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(shot.c_str()));
    testsupport::PngPixels png(shot);
    ASSERT_TRUE(png.Ok());
    auto pixelInCell = [&](int col, long row) {
        CRect r;
        EXPECT_TRUE(grid.GetCellRect(col, row, &r));
        grid.ClientToScreen(&r);
        // Near the right edge, clear of the centred text and the borders.
        return png.At(r.right - 4, r.top + 3);
    };
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(pixelInCell(c, -2), static_cast<COLORREF>(shown[static_cast<size_t>(c)]->m_nColor)) << c;
    // Row 0 is current and shows the selection bar.
    for (long i = 1; i < 7; ++i)
        EXPECT_EQ(pixelInCell(nForce, i), bandOf(pForce->GetValues()[i])->color) << "stroke " << i + 1;
    std::printf("analysis table screenshot: %s\n", shot.c_str());
}


POINT ScreenPoint(HWND hWnd, POINT client)
{
    ::ClientToScreen(hWnd, &client);
    return client;
}

// A page of the session: the force of the analysed interval, the cursor
// the stroke broadcast moves, and period marks that invert the period's
// span (drawn twice they are gone).
class CSessionTestPage : public CWnd, public CBroadcastReceiver {
public:
    CSessionTestPage(const CMOPFL_SignalContainer& force, const CPeriodesHelper& periods, int nFirst, int nLast)
        : m_force(force), m_periods(periods), m_nFirst(nFirst), m_nLast(nLast)
    {
    }

    void Mark(CDC* pDC, int nGroup, int nSubGroup, int nPeriod, int)
    {
        const auto key = std::make_tuple(nGroup, nSubGroup, nPeriod);
        if (!m_marked.erase(key))
            m_marked.insert(key);
        InvertPeriod(pDC, nGroup, nSubGroup, nPeriod);
    }
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR, INT_PTR, INT_PTR) override
    {
        if (nCode != UPD_GOTO_STROKE)
            return;
        m_nStroke = static_cast<int>(nValue1);
        m_nCursor = reinterpret_cast<const CPeriodeInfo*>(nValue2)->m_nStart;
        Invalidate();
        UpdateWindow();
    }
    int X(int nSample) const
    {
        CRect r;
        GetClientRect(&r);
        return static_cast<int>(static_cast<long long>(nSample - m_nFirst) * r.Width() / (m_nLast - m_nFirst));
    }
    CRect PeriodRect(const CPeriodeInfo& period) const
    {
        CRect r;
        GetClientRect(&r);
        return CRect(X(period.m_nStart), r.top + 10, X(period.m_nEnd), r.bottom - 10);
    }

    std::set<std::tuple<int, int, int>> m_marked;
    int m_nCursor = -1;
    int m_nStroke = -1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(255, 255, 255));
        CPen trace(PS_SOLID, 1, RGB(0, 0, 160));
        CPen* pOld = dc.SelectObject(&trace);
        const int nStep = std::max(1, (m_nLast - m_nFirst) / std::max(1, static_cast<int>(r.Width())));
        for (int i = m_nFirst; i < m_nLast && i < m_force.m_Samples.GetSize(); i += nStep) {
            const int y = r.bottom - 10 - static_cast<int>(m_force.m_Samples[i]) * (r.Height() - 20) / 700;
            if (i == m_nFirst)
                dc.MoveTo(X(i), y);
            else
                dc.LineTo(X(i), y);
        }
        dc.SelectObject(pOld);
        if (m_nCursor >= 0) {
            CRect cursor(X(m_nCursor), r.top, X(m_nCursor) + 2, r.bottom);
            dc.FillSolidRect(&cursor, RGB(255, 0, 0));
        }
        for (const auto& [nGroup, nSubGroup, nPeriod] : m_marked)
            InvertPeriod(&dc, nGroup, nSubGroup, nPeriod);
        return 0;
    }

private:
    void InvertPeriod(CDC* pDC, int nGroup, int nSubGroup, int nPeriod)
    {
        if (const CPeriodeInfo* pPeriod = nPeriod >= 0 ? m_periods.GetPeriode(nGroup, nSubGroup, nPeriod) : nullptr) {
            const CRect span = PeriodRect(*pPeriod);
            pDC->InvertRect(&span);
        }
    }

    const CMOPFL_SignalContainer& m_force;
    const CPeriodesHelper& m_periods;
    int m_nFirst, m_nLast;
};

// The frame look-up while the person-file pages do not mark periods yet:
// the test page is the frame's current page and its signals page.
class CTestPageLookup : public CActiveFrameViewLookup {
public:
    CTestPageLookup(CSessionTestPage& page, CAnalyseHelper& helper) : m_page(page), m_helper(helper) {}
    CWnd* GetActiveFrameView(int, int) override { return &m_page; }
    void HighlightPeriod(CWnd* pView, CDC* pDC, int nGroup, int nSubGroup, int nPeriod, int nFlag) override
    {
        if (pView == &m_page)
            m_page.Mark(pDC, nGroup, nSubGroup, nPeriod, nFlag);
    }
    CAnalyseHelper* GetViewAnalyseHelper(CWnd* pView) override { return pView == &m_page ? &m_helper : nullptr; }

private:
    CSessionTestPage& m_page;
    CAnalyseHelper& m_helper;
};

// The active child frame as the broadcast sees it: the test page is its page.
class CTestPageFrame : public CBroadcastFrame {
public:
    explicit CTestPageFrame(CSessionTestPage& page) : m_page(page) {}
    BOOL HasPageViews() const override { return TRUE; }
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override { views.push_back(&m_page); }
    void CollectBars(std::vector<Bar>&) override {}
    void RecalcLayout(BOOL) override {}

private:
    CSessionTestPage& m_page;
};

// A side pane in place of the analysis side view: it makes the grid as that
// view does and fills its three sheets from the analysis helper.
class CTestAnalysisPane : public CWnd, public CAnalysisBarViewGridOwner {
public:
    void ShowGridContextMenu(int, int, long, CPoint) override {}
    void OnGridTabSelected(long, int) override {}
    BOOL IsJumpToSelected() const override { return TRUE; }

    BOOL MakeGrid()
    {
        m_grid.EnableCellToolTips(TRUE);
        if (!m_grid.CreateGrid(WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
            return FALSE;
        m_grid.SetUserSizingMode(0);
        CRect r;
        GetClientRect(&r);
        m_grid.MoveWindow(&r);
        return TRUE;
    }
    void Fill(CAnalyseHelper& helper, CMOPFL_ReInterval* pInterval, const CMOPFL_Session& session)
    {
        m_grid.SetSheetNumber(0, FALSE);
        helper.SetupStatisticsGrid(&m_grid.AnalysisTable());
        helper.FillStatistics(&m_grid.AnalysisTable(), FALSE);
        m_grid.SetSheetNumber(1, FALSE);
        helper.SetupAnalysisTable(&m_grid.AnalysisTable(), FALSE);
        helper.FillAnalysisTable(&m_grid.AnalysisTable(), pInterval, FALSE);
        // Signal values: a column per container, a row per second.
        m_grid.SetSheetNumber(2, FALSE);
        std::vector<const CMOPFL_SignalContainer*> containers;
        for (int i = 0; i < session.GetChildCount(); ++i)
            if (const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(session.ChildAt(i)))
                containers.push_back(pContainer);
        m_grid.SetNumberCols(static_cast<int>(containers.size()));
        const int nRows = (pInterval->m_nEndSample - pInterval->m_nStartSample) / CMOPFL_SignalContainer::BaseRate;
        m_grid.SetNumberRows(nRows);
        for (int c = 0; c < static_cast<int>(containers.size()); ++c) {
            const CMOPFL_SignalContainer& container = *containers[static_cast<size_t>(c)];
            m_grid.SetColWidth(c, 68);
            m_grid.QuickSetText(c, -2, container.m_strCDType);
            for (int r = 0; r < nRows; ++r) {
                const int nSample = pInterval->m_nStartSample + r * CMOPFL_SignalContainer::BaseRate;
                if (nSample >= container.m_Samples.GetSize())
                    break;
                CString text;
                text.Format("%.2f", container.CalibrateSample(container.m_Samples[nSample], TRUE));
                m_grid.QuickSetText(c, r, text);
            }
        }
        m_grid.SetSheetNumber(1, TRUE);
    }

    CGrid_PFL_Analysis m_grid;
};

class AnalysisGridOverMainFrameTest : public AnalysisTableOverMainFrameTest {
protected:
    void TearDown() override
    {
        SetActiveBroadcastFrame(nullptr);
        if (m_pageFrame)
            RemoveBroadcastFrame(m_pageFrame.get());
        if (m_lookup)
            CActiveFrameViewLookup::Set(m_previousLookup);
        if (m_pane && m_pane->GetSafeHwnd() != nullptr)
            m_pane->DestroyWindow();
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_pane.reset();
        m_lookup.reset();
        m_pageFrame.reset();
        m_page.reset();
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            shelltest::RemoveScreenshots(m_shots);
        AnalysisTableOverMainFrameTest::TearDown();
    }
    std::string Shot(const char* name)
    {
        const std::string path = shelltest::ScreenshotPath("AnalysisGridOverMainFrameTest", name);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str())) << path;
        m_shots.push_back(path);
        std::printf("analysis grid screenshot: %s\n", path.c_str());
        return path;
    }

    std::unique_ptr<CSessionTestPage> m_page;
    std::unique_ptr<CTestPageLookup> m_lookup;
    std::unique_ptr<CTestPageFrame> m_pageFrame;
    std::unique_ptr<CTestAnalysisPane> m_pane;
    CActiveFrameViewLookup* m_previousLookup = nullptr;
    std::vector<std::string> m_shots;
};

TEST_F(AnalysisGridOverMainFrameTest, TheGridShowsTheThreeSheetsOfARunAndMarksAndGoesToItsPeriodsInAPageOfTheSession)
{
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1));
    ASSERT_NO_FATAL_FAILURE(AnalyseRecordedRide());
    const CMOPFL_SignalContainer* pForce = nullptr;
    for (int i = 0; i < m_pSession->GetChildCount(); ++i) {
        const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(m_pSession->ChildAt(i));
        if (pContainer != nullptr && pContainer->m_strCDType == "CD_FORCE")
            pForce = pContainer;
    }
    ASSERT_NE(pForce, nullptr);

    // The page on the left of the frame, the pane on its right.
    CRect frame;
    m_pFrame->GetWindowRect(&frame);
    // The page shows the first ten seconds.
    m_page = std::make_unique<CSessionTestPage>(*pForce, m_helper->GetPeriodes(), m_pInterval->m_nStartSample,
                                                m_pInterval->m_nStartSample + 10 * CMOPFL_SignalContainer::BaseRate);
    ASSERT_TRUE(m_page->CreateEx(0, AfxRegisterWndClass(0), "Ride", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                 CRect(frame.left + 20, frame.top + 120, frame.left + 620, frame.top + 360), m_pFrame,
                                 0));
    m_pageFrame = std::make_unique<CTestPageFrame>(*m_page);
    AddBroadcastFrame(m_pageFrame.get());
    SetActiveBroadcastFrame(m_pageFrame.get());
    m_lookup = std::make_unique<CTestPageLookup>(*m_page, *m_helper);
    m_previousLookup = CActiveFrameViewLookup::Set(m_lookup.get());
    m_pane = std::make_unique<CTestAnalysisPane>();
    ASSERT_TRUE(m_pane->CreateEx(0, AfxRegisterWndClass(0), "Analyses bar", WS_POPUP | WS_VISIBLE,
                                 CRect(frame.left + 640, frame.top + 120, frame.left + 1000, frame.top + 520), m_pFrame,
                                 0));
    ASSERT_TRUE(m_pane->MakeGrid());
    CGrid_PFL_Analysis& grid = m_pane->m_grid;
    m_pane->Fill(*m_helper, m_pInterval, *m_pSession);
    Pump();

    // The tabs name the sheets by the stroke analysis.
    ASSERT_EQ(grid.GetTabCount(), 3);
    EXPECT_EQ(grid.GetTabs().At(1).label, "Pedal revolutions");
    // Sheet 0: a module per row with its minimum, average and maximum.
    grid.SetSheetNumber(0, TRUE);
    ASSERT_GT(grid.GetNumberRows(), 0);
    EXPECT_EQ(grid.GetText(1, -1), "Avr");
    // Sheet 2: the session's signals second by second.
    grid.SetSheetNumber(2, TRUE);
    EXPECT_GT(grid.GetNumberCols(), 2);
    EXPECT_EQ(grid.GetNumberRows(), analyse_ride::kRideSamples / CMOPFL_SignalContainer::BaseRate);
    // Sheet 1: a row per stroke under the averages.
    grid.SetSheetNumber(1, TRUE);
    Pump();
    const long nRows = grid.GetNumberRows();
    ASSERT_GT(nRows, 60);
    EXPECT_EQ(grid.GetText(-1, nRows - 1), "Avr.");
    EXPECT_EQ(grid.GetText(-1, 0), "1");
    // The force module's column and its periods.
    int nForceCol = -1;
    for (int c = 0; c < grid.GetNumberCols() && nForceCol < 0; ++c) {
        auto* pModule =
            static_cast<CMOPFL_AnalyseModule*>(static_cast<CMorvexObj*>(grid.GetCellValue(1, static_cast<UINT>(c))));
        if (pModule != nullptr && pModule->m_strModuleType == "AN_FRCPERSTR")
            nForceCol = c;
    }
    ASSERT_GE(nForceCol, 0);
    int nGroup = -1, nSubGroup = -1;
    ASSERT_TRUE(grid.GetColumnModule(nForceCol, &nGroup, &nSubGroup));
    const CPeriodesHelper& periods = m_helper->GetPeriodes();
    ASSERT_GT(periods.GetPeriodeCount(nGroup, nSubGroup), 6);

    auto cellCentre = [&](int col, long row) {
        CRect r;
        EXPECT_TRUE(grid.GetCellRect(col, row, &r));
        return ScreenPoint(grid.m_hWnd, r.CenterPoint());
    };
    // Hovering stroke 4, then 6: the page marks one period at a time.
    grid.SetLeftCol(nForceCol);
    CHeadlessDisplay::MoveTo(cellCentre(nForceCol, 3));
    Pump();
    EXPECT_EQ(m_page->m_marked, (std::set<std::tuple<int, int, int>>{{nGroup, nSubGroup, 3}}));
    CHeadlessDisplay::MoveTo(cellCentre(nForceCol, 5));
    Pump();
    EXPECT_EQ(m_page->m_marked, (std::set<std::tuple<int, int, int>>{{nGroup, nSubGroup, 5}}));
    EXPECT_TRUE(grid.IsSelected(nForceCol, 5));

    // A double click goes to the stroke.
    CHeadlessDisplay::DoubleClickAt(cellCentre(nForceCol, 5));
    Pump();
    const CPeriodeInfo* pPeriod = periods.GetPeriode(nGroup, nSubGroup, 5);
    ASSERT_NE(pPeriod, nullptr);
    EXPECT_EQ(m_page->m_nStroke, 5);
    EXPECT_EQ(m_page->m_nCursor, pPeriod->m_nStart);

    // On the screen: the mark inverts the period's span, the cursor is red.
    testsupport::PngPixels png(Shot("analysis_grid.png"));
    ASSERT_TRUE(png.Ok());
    CRect span = m_page->PeriodRect(*pPeriod);
    m_page->ClientToScreen(&span);
    EXPECT_EQ(png.At(span.CenterPoint().x, span.top + 1), RGB(0, 0, 0));
    EXPECT_EQ(png.At(span.left - 3, span.top + 1), kWhite);
    EXPECT_EQ(png.At(span.right + 3, span.top + 1), kWhite);
    // The cursor at the period's start, inverted inside the mark.
    EXPECT_EQ(png.At(span.left, span.top - 5), RGB(255, 0, 0));
    EXPECT_EQ(png.At(span.left, span.top + 1), RGB(0, 255, 255));

    // Onto the averages row the mark goes, and leaving lets the mouse go.
    CHeadlessDisplay::MoveTo(cellCentre(nForceCol, grid.GetTopRow()));
    Pump();
    grid.SetTopRow(nRows - 5);
    Pump();
    CHeadlessDisplay::MoveTo(cellCentre(nForceCol, nRows - 1));
    Pump();
    EXPECT_TRUE(m_page->m_marked.empty());
    Shot("analysis_grid_averages.png");
    CHeadlessDisplay::MoveTo(ScreenPoint(m_pane->m_hWnd, POINT{5, 5}));
    Pump();
    EXPECT_NE(::GetCapture(), grid.m_hWnd);

    // The summary by its tab: hovering the force module's minimum marks
    // the stroke it names.
    CRect client;
    grid.GetClientRect(&client);
    CHeadlessDisplay::ClickAt(ScreenPoint(grid.m_hWnd, POINT{client.left + 20, client.bottom - 8}));
    Pump();
    ASSERT_EQ(grid.GetSheetNumber(), 0);
    long nForceRow = -1;
    for (long r = 0; r < grid.GetNumberRows() && nForceRow < 0; ++r) {
        auto* pModule = static_cast<CMOPFL_AnalyseModule*>(static_cast<CMorvexObj*>(grid.GetRowData(r)));
        if (pModule != nullptr && pModule->m_strModuleType == "AN_FRCPERSTR")
            nForceRow = r;
    }
    ASSERT_GE(nForceRow, 0);
    const long nMinimumStroke = grid.GetCellParam(0, nForceRow);
    ASSERT_GT(nMinimumStroke, 0);
    CHeadlessDisplay::MoveTo(cellCentre(0, nForceRow));
    Pump();
    EXPECT_EQ(m_page->m_marked,
              (std::set<std::tuple<int, int, int>>{{nGroup, nSubGroup, static_cast<int>(nMinimumStroke - 1)}}));
    EXPECT_TRUE(grid.IsSelected(0, nForceRow));
    Shot("analysis_grid_summary.png");
}

}  // namespace
