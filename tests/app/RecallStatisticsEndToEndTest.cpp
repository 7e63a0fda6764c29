// The recorded hour's statistics in the real main frame, with the
// program's own pages, bars and analysis pane: the file opened by its
// keys and analysed on opening, "Analyse modules statistics" chosen from
// the menu, a module given zones and chosen as the statistics panel
// chooses it; the zone columns read back from the screenshot in the zone
// colours.

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "platform/user/InputInjection.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/PngPixels.h"
#include "views/bars/axes/CPFL_Bar_AMStat_AxisX.h"
#include "views/pages/amstat/CPFL_View_AMStat_Recall.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr UINT kAnalyseModulesStatistics = 2831;

class RecallStatisticsEndToEndTest : public RecordedHourTest {
protected:
    void SetUp() override
    {
        RecordedHourTest::SetUp();
        if (HasFatalFailure())
            return;
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
    }
    // The power module of the hour, given five equal zones over the range
    // of its strokes: the staged configuration holds no zone lists.
    static CMOPFL_AnalyseModule* ZonedPowerModule(CMOPFL* pFile)
    {
        const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
        for (CMorvexObj* pList = pFile->NextDescendant(&listId, -1, nullptr); pList != nullptr;
             pList = pFile->NextDescendant(&listId, -1, pList))
            for (int i = 0; i < pList->GetChildCount(); ++i) {
                auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i));
                if (pModule == nullptr || pModule->m_strModuleType != "AN_POWPERSTR (CIRCLE)")
                    continue;
                double dMin = 1e300;
                double dMax = -1e300;
                for (int k = 0; k < pModule->GetValueCount(); ++k)
                    if (std::isfinite(pModule->GetValues()[k])) {
                        dMin = std::min(dMin, pModule->GetValues()[k]);
                        dMax = std::max(dMax, pModule->GetValues()[k]);
                    }
                if (!(dMin < dMax))
                    return nullptr;
                auto* pZones = new CMOMVX_Zones;
                pZones->LoadFromRecord(pModule->m_strModuleType, pModule->m_strModuleName, pModule->m_strUnit);
                pZones->SetRangeX(std::floor(dMin), std::ceil(dMax));
                const char* names[] = {"Z1", "Z2", "Z3", "Z4", "Z5"};
                for (int z = 0; z < 5; ++z) {
                    auto* pZone = new CMOMVX_Zone;
                    pZone->SetName(names[z]);
                    pZone->SetBounds(z / 5.0, (z + 1) / 5.0);
                    pZone->SetColor(kColours[z]);
                    pZones->InsertChild(pZone, -1, FALSE);
                }
                pModule->SetZones(pZones);
                return pModule;
            }
        return nullptr;
    }
    static constexpr COLORREF kColours[5] = {RGB(40, 160, 40), RGB(240, 200, 0), RGB(240, 120, 0), RGB(200, 0, 0),
                                             RGB(120, 0, 160)};
};

TEST_F(RecallStatisticsEndToEndTest, TheHoursModuleSpreadsOverItsZonesInTheZoneColours)
{
    const CString strPath = testsupport::RecordRideHour("StatHour.pdb");
    auto* pFrame = OpenByKeys("StatHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pPage = dynamic_cast<CPFL_View_AMStat_Recall*>(pFrame->GetAMStatView());
    ASSERT_NE(pPage, nullptr) << "the program's own statistics page";
    ASSERT_NE(pPage->m_pFileObject, nullptr);

    // "Analyse modules statistics" from the menu: the page opens on the
    // file's first module switched on for it.
    MainFrame()->SendMessage(WM_COMMAND, kAnalyseModulesStatistics, 0);
    Idle();
    ASSERT_EQ(pFrame->GetShownPageId(), 4u);
    const auto* pFirst = dynamic_cast<CMOPFL_AnalyseModule*>(pPage->GetCurrentModule());
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->m_bVisualAMStatActive);
    CPFL_Bar* pAxisX = pFrame->GetAMStatAxisXBar();
    ASSERT_NE(pAxisX, nullptr) << "the program's own statistics bars";
    Shot("stat_1_first.png");

    // The opening run filled the modules; one with zones, as the panel
    // chooses it.
    CMOPFL_AnalyseModule* pModule = ZonedPowerModule(pPage->m_pFileObject);
    ASSERT_NE(pModule, nullptr) << "the hour's power strokes";
    pPage->SetCurrentModule(pModule);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMSTAT_CHANGED, 1);
    Idle();
    EXPECT_EQ(pPage->GetCurrentModule(), pModule);
    for (CPFL_Bar* pBar : {pFrame->GetAMStatAxisXBar(), pFrame->GetAMStatAxisYLeftBar(),
                           pFrame->GetAMStatAxisYRightBar(), pFrame->GetAMStatRangesBar()}) {
        ASSERT_NE(pBar, nullptr);
        EXPECT_TRUE(pBar->IsWindowVisible());
    }
    const std::vector<AMStatColumn> columns = pPage->CollectColumns();
    const CMOMVX_Zones* pZones = pPage->GetUsableZones();
    ASSERT_NE(pZones, nullptr);
    ASSERT_EQ(static_cast<int>(columns.size()), pZones->GetChildCount());
    UINT nCounted = 0;
    for (const AMStatColumn& column : columns)
        nCounted += column.nCount;
    EXPECT_EQ(static_cast<int>(nCounted) + pZones->GetNonFiniteCount(), pModule->GetValueCount());
    EXPECT_GT(pModule->GetValueCount(), 5000);
    EXPECT_GE(pPage->FormatStrokeCount().Find(" nr.: "), 0) << pPage->FormatStrokeCount().GetString();

    pPage->RedrawWindow();
    testsupport::PngPixels png(Shot("stat_2_module.png"));
    ASSERT_TRUE(png.Ok());
    int nDrawn = 0;
    for (const AMStatColumn& column : columns) {
        if (column.nHeight < 4)
            continue;
        ++nDrawn;
        CRect bar = column.rcBar;
        pPage->ClientToScreen(&bar);
        const COLORREF colour = pZones->GetZone(column.nZone)->GetColor();
        EXPECT_GT(png.Count(bar, [colour](COLORREF c) { return c == colour; }), bar.Width() * bar.Height() / 2)
            << "zone " << column.nZone;
    }
    EXPECT_GT(nDrawn, 0);
    CRect axis;
    pAxisX->GetWindowRect(&axis);
    EXPECT_GT(png.Count(axis, [](COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80; }), 30)
        << "the zone bounds under the columns";
}

} // namespace
