// A ride of the simulated model-A bike on the live polar page in the real
// main frame: the bike arrives, "Monitor..." opens the monitor frame, the
// polar page shows the force, F5 starts monitoring, and each revolution of
// the scripted ride is drawn after its stroke, the one before in grey.

#include "config/CurrentSubdevice.h"
#include "db/CMPA_SubDevicesSet.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_Signals.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/PngPixels.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "views/pages/polar/CPFL_View_Polar_Monitor.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include <vector>

namespace {

using liveride::kModelA;

// 20 s at 90 rpm, 100 records a second: 30 revolutions of 400 / 3 samples,
// the force halved after 3 s, so that a grey revolution shows outside the new one.
const std::vector<bikesim::RideSegment> kRide = {{3, 90, 600, 120}, {17, 90, 300, 120}};
constexpr int kHalvedFrom = 3 * 200;
constexpr int kRecords = 2000;
// One record at a time, as the bike sends them: the page paints between them.
constexpr int kChunk = 1;

// The strokes of the page's signal the frame broadcast.
class CStrokeCount : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override
    {
        n += nCode == UPD_STROKE_ENDED ? 1 : 0;
    }
    int n = 0;
};

class PolarLiveEndToEndTest : public liveride::WatchedRideTest<CStrokeCount> {
protected:
    static int Count(const testsupport::PngPixels& png, CWnd& wnd, COLORREF colour)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        return png.Count(rc, [colour](COLORREF c) { return c == colour; });
    }
    // The grey pen's pixels, smoothed edges included (white text left out).
    static int CountGreys(const testsupport::PngPixels& png, CWnd& wnd)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        return png.Count(rc, [](COLORREF c) {
            return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) >= 20 &&
                   GetRValue(c) <= 200;
        });
    }
};

TEST_F(PolarLiveEndToEndTest, EachRevolutionOfTheRideIsDrawnAfterItsStroke)
{
    SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(kModelA.subDeviceType), TRUE);
    Pump();
    ASSERT_TRUE(BikeArrives(kModelA, bikesim::Ride(kRide)));

    // "Monitor...", then "Polar".
    auto* pFrame = OpenMonitorFrame(kModelA.serial, MakePersonalFileIn(m_dir, "Ride.pdb", "Dal"));
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(pFrame->GetDocumentKind(), 16u);
    auto* pSignals = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
    ASSERT_NE(pSignals, nullptr);
    MainFrame()->SendMessage(WM_COMMAND, 2833, 0);
    Pump();
    ASSERT_EQ(pFrame->GetShownPageId(), 32u);
    auto* pPage = dynamic_cast<CPFL_View_Polar_Monitor*>(pFrame->GetPolarView());
    ASSERT_NE(pPage, nullptr) << "the program's own live polar page";
    EXPECT_STREQ(pPage->GetRuntimeClass()->m_lpszClassName, "CPFL_View_Polar_Monitor_ZentRova");
    EXPECT_FALSE(pPage->m_bSuspended);

    // The force, as the panel chooses it.
    const CMOID_PFL_Signal forceId("CD_FORCE");
    auto* pForce = dynamic_cast<CMOPFL_Signal*>(pPage->m_pFileObject->FindDescendant(&forceId));
    ASSERT_NE(pForce, nullptr);
    pPage->SetCurrentSignal(pForce);
    BroadcastUpdate(FALSE, -1, -1, UPD_POLAR_SELECTED);
    pPage->SetManualScale(FALSE);
    Pump();
    pPage->RedrawWindow();
    testsupport::PngPixels grid(Shot("live_0_grid.png"));
    ASSERT_TRUE(grid.Ok());
    const int nGridGrey = CountGreys(grid, *pPage);
    EXPECT_EQ(Count(grid, *pPage, pForce->m_crMoColor), 0);

    // F5 on the polar page reaches the live signals page.
    ASSERT_TRUE(PressF5On(*pPage, *pSignals));

    // The ride record by record: after each stroke the page
    // has drawn the revolution up to the newest sample.
    std::vector<int> ends;
    bool bShot = false;
    for (int nDone = 0; nDone < kRecords; nDone += kChunk) {
        const int nStrokes = m_watch.n;
        m_bikeA->WriteRaw(bikesim::EncodeLiveMessages(bikesim::Ride(kRide), 100, 40, nDone, kChunk));
        const int nWanted = 2 * (nDone + kChunk);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pSignals->GetSampleIndex() >= nWanted; }));
        Pump();
        if (m_watch.n == nStrokes || pPage->m_nPreviousEnd == -1 ||
            (!ends.empty() && ends.back() == pPage->m_nPreviousEnd))
            continue;
        ends.push_back(pPage->m_nPreviousEnd);
        if (!bShot && ends.size() >= 2 && ends[ends.size() - 2] >= kHalvedFrom) {
            // Right after a stroke: the new revolution of the halved force in
            // its colour, the one before, of the full force, in grey outside it.
            EXPECT_LT(pPage->m_nPreviousStart, ends.back());
            testsupport::PngPixels png(Shot("live_1_revolution.png"));
            ASSERT_TRUE(png.Ok());
            EXPECT_GT(Count(png, *pPage, pForce->m_crMoColor), 200);
            EXPECT_GT(CountGreys(png, *pPage), nGridGrey + 300);
            bShot = true;
        }
    }
    EXPECT_TRUE(bShot);
    EXPECT_GE(static_cast<int>(ends.size()), 30 - 4);
    for (size_t i = 1; i < ends.size(); ++i) {
        const int nLength = ends[i] - ends[i - 1];
        EXPECT_GE(nLength, 120) << i;
        EXPECT_LE(nLength, 150) << i;
    }
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    EXPECT_FALSE(pSignals->IsMonitoring());
}

} // namespace
