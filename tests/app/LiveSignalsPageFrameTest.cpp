// The live signals page of model A as the monitor frame of the real main
// frame makes it: bound to the frame's document and file, shown on the
// signals page on black, and waiting for the bike after Connect.

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/support/PngPixels.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"

namespace {

TEST_F(PersonFileFrameTest, TheMonitorFrameMakesTheLivePageOfTheModelBoundToItsFile)
{
    // The program's own page, not the test's stand-in.
    missing = {"CPFL_View_Signals_Monitor_ZentRova"};
    CPFL_CldFrm* pFrame = Open(MonitorTemplate(), "live.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Monitor_ZentRova*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    EXPECT_NE(pPage->m_pFileObject, nullptr);
    EXPECT_NE(pPage->m_pMonitorDocument, nullptr);
    EXPECT_NE(pPage->m_pTransferSignals, nullptr);
    ASSERT_NE(pPage->GetCrossCursor(), nullptr);
    EXPECT_NE(pPage->GetIntervalBrackets(), nullptr);
    EXPECT_EQ(pPage->GetCrossCursor()->GetCount(), 2);
    EXPECT_EQ(GetPFLIntervalEdgeFrame(), static_cast<CPFLIntervalEdgeFrame*>(pPage));
    EXPECT_FALSE(pPage->IsMonitoring());

    pFrame->SwitchView(1, TRUE, TRUE);
    EXPECT_EQ(pFrame->GetShownPageId(), 1u);
    const std::string path = Shot("live_page.png");
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    CRect rect;
    pPage->GetWindowRect(&rect);
    // The plot is black but for its offset lines.
    const int nOther = png.Count(CRect(rect.left + 2, rect.top + 2, rect.right - 2, rect.top + rect.Height() / 2),
                                 [](COLORREF c) { return c != RGB(0, 0, 0); });
    EXPECT_EQ(nOther, 0);

    // Without a bike the request goes nowhere and nothing starts.
    pPage->SendMessage(WM_COMMAND, ID_MONITOR_CONNECT, 0);
    Pump();
    EXPECT_EQ(pPage->GetPendingAction(), 1);
    EXPECT_FALSE(pPage->IsMonitoring());
}

} // namespace
