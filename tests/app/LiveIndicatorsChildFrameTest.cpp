// A monitor's indicators as a rider sees them: the program starts over the
// staged installation, a dashboard of a digital read-out (cadence), a gauge
// (power) and a polar plot (force curve) is saved into its parameters
// database, a personal file is opened for monitoring and its rider gets a
// copy of the monitor's dashboards, shown in an MDI child of the main frame.
// Strokes arrive as the live step appends them and the bike writes its force
// curves; the controls show the newest values, the zones and the curve.

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "controls/digital/CMorvexDigital.h"
#include "controls/gauge/CMorvexGauge.h"
#include "controls/polar/CMorvexPolar.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "tests/app/DashboardChildFrameFixture.h"
#include "tests/support/OverNoise.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScriptedParameter.h"
#include "tests/support/ZoneLists.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCadence = "AN_CADENCE";
constexpr const char* kPower = "AN_POWPERSTR (CIRCLE)";

CMOMVX_DashboardItem* AddIndicator(CMOMVX_DashboardItem& root, LPCTSTR lpszType, const CRect& rect,
                                   LPCTSTR lpszModule)
{
    CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddPlaced(root, lpszType, "", rect);
    pItem->SetTheme(1);
    if (lpszModule != nullptr)
        pItem->SetDataNames({lpszModule});
    return pItem;
}

// A panel placing the three indicators side by side.
CMOMVX_Dashboard* MakeIndicatorsDashboard()
{
    auto* pDashboard = new CMOMVX_Dashboard;
    pDashboard->Init(nullptr);
    pDashboard->SetID(8);
    pDashboard->SetDashboardName("Indicators");
    CMOMVX_DashboardItem* pRoot = CGalleryDashboard::AddItem(*pDashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    AddIndicator(*pRoot, "CTRL_DIGITAL", CRect(10, 10, 250, 160), kCadence);
    AddIndicator(*pRoot, "CTRL_GAUGE", CRect(260, 10, 520, 270), kPower);
    AddIndicator(*pRoot, "CTRL_POLAR", CRect(530, 10, 800, 280), nullptr);
    return pDashboard;
}

class LiveIndicatorsTest : public DashboardChildFrameTest {
protected:
    void SetUp() override
    {
        DashboardChildFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        DashboardChildFrameTest::TearDown();
        user::SetManualMessageClock(false);
    }

    CMOAnalyseModule* Module(CMOPFL_Person& person, LPCTSTR lpszKey)
    {
        const CMOID_MAI_AnalyseModule id(-1, lpszKey);
        auto* pModule = dynamic_cast<CMOAnalyseModule*>(person.FindDescendant(&id));
        if (pModule != nullptr) {
            auto* pParameter = new testsupport::CScriptedParameter(TRUE, FALSE, TRUE);
            pModule->SetParameter(pParameter);
            m_parameters.push_back(pParameter);
        }
        return pModule;
    }

    // The bike's force curve of one stroke: two pushes, the stronger at
    // about 80 degrees, the other half a turn on.
    static void WriteForceCurve(CMOPerson& person, int nPeak)
    {
        constexpr double kPi = 3.14159265358979323846;
        for (int i = 0; i < CMOPerson::ForceCurveSize; ++i) {
            const double a = 2.0 * kPi * i / CMOPerson::ForceCurveSize;
            const double push = std::max(0.0, std::sin(a + 0.18)) + 0.7 * std::max(0.0, std::sin(a + 0.18 - kPi));
            person.m_forceCurve[static_cast<std::size_t>(i)] = static_cast<int>(20 + nPeak * push);
        }
        person.m_nCurvePointCount = CMOPerson::ForceCurveSize;
        person.m_nCurveSplitValue = CMOPerson::ForceCurveSize / 2;
        ++person.m_nCurveCounter;
    }

    // One stroke as the live step brings it: the values appended, the
    // curve written, the dashboard repainted, the needle given its time.
    void Stroke(CMOPerson& person, double dCadence, double dPower, int nPeak)
    {
        m_parameters[0]->m_dCurrent = dCadence;
        m_pCadence->AppendStrokeValue();
        m_parameters[1]->m_dCurrent = dPower;
        m_pPower->AppendStrokeValue();
        WriteForceCurve(person, nPeak);
        for (int i = 0; i < 50; ++i) {
            m_pChild->host.Invalidate(FALSE);
            user::AdvanceMessageClock(20);
            user::PumpMessagesUntilIdle();
        }
    }

    CMOAnalyseModule* m_pCadence = nullptr;
    CMOAnalyseModule* m_pPower = nullptr;
    std::vector<testsupport::CScriptedParameter*> m_parameters;
};

TEST_F(LiveIndicatorsTest, TheRidersStrokesShowInTheReadOutTheGaugeAndThePolarPlot)
{
    AddMonitorRows();
    g_pMOMVX_DashboardsSets->Reload(FALSE);
    ASSERT_NE(MonitorTheme(), nullptr) << "the monitor theme did not load";
    MonitorTheme()->InsertChild(MakeIndicatorsDashboard(), -1, TRUE);
    g_pMOMVX_DashboardsSets->SaveAll(FALSE);
    g_pMOMVX_DashboardsSets->Reload(FALSE);

    CMOPFL_Person* pPerson = OpenForMonitoring(MakePersonalFileIn(m_dir, "Rider.pdb", "Berg"));
    ASSERT_NE(pPerson, nullptr);
    m_pCadence = Module(*pPerson, kCadence);
    m_pPower = Module(*pPerson, kPower);
    ASSERT_TRUE(m_pCadence != nullptr && m_pPower != nullptr) << "the rider's modules did not load";
    // The rider's training zones, as the zones editor keeps them (the staged
    // installation ships none).
    const std::vector<testsupport::ZoneDef> zones = {
        {0.0, 0.45, 0x00C08040}, {0.45, 0.7, 0x0040B040}, {0.7, 0.85, 0x0000A0E0}, {0.85, 1.0, 0x004040E0}};
    m_pCadence->SetZones(testsupport::MakeZones(0.0, 120.0, zones).release());
    m_pPower->SetZones(testsupport::MakeZones(0.0, 400.0, zones).release());

    // The rider's own copy of the monitor's dashboards, with the rider in
    // reach of its controls.
    CMOMVX_Dashboard* pDashboard = RidersDashboard(*pPerson);
    ASSERT_NE(pDashboard, nullptr) << "the saved dashboard did not reach the rider";

    m_pChild = OpenChild("Monitor - Berg Anna", CRect(10, 10, 840, 330));
    ASSERT_NE(m_pChild, nullptr);
    EXPECT_EQ(m_pChild->host.SetDashboard(pDashboard), 4);
    std::vector<CMOMVX_DashboardItem*> items;
    pDashboard->CollectItems(items);
    ASSERT_EQ(items.size(), 4u);
    auto* pDigital = dynamic_cast<CMorvexDigital*>(items[1]->GetControl());
    auto* pGauge = dynamic_cast<CMorvexGauge*>(items[2]->GetControl());
    auto* pPolar = dynamic_cast<CMorvexPolar*>(items[3]->GetControl());
    ASSERT_TRUE(pDigital != nullptr && pGauge != nullptr && pPolar != nullptr);
    EXPECT_EQ(pDigital->GetFirstBoundModule(), m_pCadence);
    EXPECT_EQ(pGauge->GetFirstBoundModule(), m_pPower);
    EXPECT_EQ(pPolar->GetPerson(), pPerson);
    EXPECT_EQ(pDigital->GetDataSource(), static_cast<CMorvexObj*>(m_pCadence->GetZones()))
        << "the dashboard binds the module's zones";
    EXPECT_EQ(pGauge->GetDataSource(), static_cast<CMorvexObj*>(m_pPower->GetZones()));
    EXPECT_DOUBLE_EQ(pGauge->GetRangeMax(), 400.0);
    Shot("before");

    const struct {
        double dCadence, dPower;
        int nPeak;
    } strokes[] = {{72, 180, 160}, {78, 240, 210}, {85, 310, 260}, {88, 265, 230}};
    for (const auto& s : strokes)
        Stroke(*pPerson, s.dCadence, s.dPower, s.nPeak);
    EXPECT_DOUBLE_EQ(pDigital->GetValue(), 88.0);
    EXPECT_DOUBLE_EQ(pDigital->GetMaximum(), 88.0);
    EXPECT_DOUBLE_EQ(pGauge->GetDisplayValue(), 265.0);
    EXPECT_EQ(pGauge->GetAnimationTimer(), 0u) << "the needle has arrived";
    EXPECT_NEAR(pGauge->GetValue(), 265.0, 1e-9);
    EXPECT_EQ(pGauge->GetCurrentZone(), 1) << "265 W of 400 lies in the second zone";
    EXPECT_EQ(pPolar->GetLastCurveCounter(), pPerson->m_nCurveCounter.load());
    ASSERT_EQ(pPolar->GetCurrentCurve().nCount, CMOPerson::ForceCurveSize);
    EXPECT_EQ(*std::max_element(pPolar->GetCurrentCurve().values.begin(), pPolar->GetCurrentCurve().values.end()),
              *std::max_element(pPerson->m_forceCurve.begin(), pPerson->m_forceCurve.end()));
    const std::string after = Shot("after");

    const testsupport::PngPixels shot(after);
    ASSERT_TRUE(shot.Ok());
    // The polar plot's curve is drawn: its panel is no longer one colour.
    CRect polar;
    pPolar->GetWindowRect(&polar);
    int nColours = 0;
    const std::uint32_t ground = shot.At(polar.left + 4, polar.bottom - 4);
    for (int x = polar.left + 20; x < polar.right - 20; x += 3)
        nColours += shot.At(x, polar.CenterPoint().y) != ground ? 1 : 0;
    EXPECT_GT(nColours, 10);

    // The window clears only what the staged panel's ground and the
    // indicators leave uncovered, and shows what a whole clear would.
    auto* pRoot = dynamic_cast<CMorvexControl*>(pDashboard->GetRootControl());
    ASSERT_NE(pRoot, nullptr);
    const Gdiplus::Rect cover = pRoot->GetOpaqueCover(TRUE, CMorvexDashboardWnd::kRunLayers);
    CRect client;
    m_pChild->host.GetClientRect(&client);
    EXPECT_GT(cover.Width * cover.Height, client.Width() * client.Height() * 3 / 4);
    constexpr Gdiplus::ARGB kGround = 0xFFF0F0F0;
    m_pChild->host.SetBackground(kGround);
    const testsupport::OverNoise paints =
        testsupport::PaintOverNoise(client.Width(), client.Height(), kGround, nullptr,
                                    [&](Gdiplus::Graphics* pGraphics) { m_pChild->host.Render(pGraphics); });
    const std::string overNoise = ShotPath("over_noise");
    EXPECT_TRUE(CControlHostWnd::SavePng(*paints.pOverNoise, overNoise));
    EXPECT_EQ(paints.nDiffering, 0) << overNoise;
    DropShots();
}

} // namespace
