// The analysis table end to end: a ride recorded into a staged personal
// file, saved, reopened as a stored file and analysed over the recorded
// session; the analysis helper then writes the table through the dialog
// grid's interface into a grid with two heading rows, in a program dialog
// opened over the real main frame on the headless display.

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/grid/CMorvexUCGrid.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/controls/grid/GridDialogFixture.h"
#include "tests/session/analysis/AnalyseRideFixture.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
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

    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
    std::unique_ptr<gridtest::CGridTestDialog> m_dialog;
};

TEST_F(AnalysisTableOverMainFrameTest, ARecordedRideFillsTheDialogGridWithModuleHeadingsAndZoneColouredCells)
{
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1));
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0));
    const CString path = MakePersonalFileIn(m_dir, "ZENTROVA_Novak_Jana.pdb", "Novak");
    CMOPFL_Recall* pRecall = RecordAndReopen(path);
    ASSERT_NE(pRecall, nullptr);
    CMOPFL_Session* pSession = SessionNamed(pRecall, "Ride");
    ASSERT_NE(pSession, nullptr);
    auto* pInterval = new CMOPFL_ReInterval;
    pInterval->m_nStartSample = 0;
    pInterval->m_nEndSample = analyse_ride::kRideSamples;
    (pSession->GetIntervals() != nullptr ? pSession->GetIntervals() : pSession)->InsertChild(pInterval, -1, FALSE);

    CAnalyseHelper helper;
    helper.SetDocumentFile(pRecall);
    helper.RunAnalysisCommand(1, 1, 0, pInterval);
    ASSERT_FALSE(helper.IsBroken());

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
    // file needs before it colours.
    double dMin = pForce->GetValues()[0], dMax = dMin;
    for (int i = 0; i < nStrokes; ++i) {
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

}  // namespace
