// The live signals page of model A as the monitor frame of the real main
// frame makes it: bound to the frame's document and file, shown on the
// signals page on black, and waiting for the bike after Connect.

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_Signals.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "platform/afx/CPreviewDC.h"
#include "platform/afx/CPrintDialog.h"
#include "tests/support/InkCanvas.h"
#include "tests/support/PngPixels.h"
#include "views/bars/axes/CPFL_Bar_Signals_AxisX.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"

#include <algorithm>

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

TEST_F(PersonFileFrameTest, APrintedLivePageCarriesTheTimeAxisUnderItsPlot)
{
    missing = {"CPFL_View_Signals_Monitor_ZentRova", "CPFL_Bar_Signals_AxisX_Monitor"};
    CPFL_CldFrm* pFrame = Open(MonitorTemplate(), "print.pdb");
    ASSERT_NE(pFrame, nullptr);
    pFrame->SwitchView(1, TRUE, TRUE);
    auto* pPage = dynamic_cast<CPFL_View_Signals*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    Shot("print_screen.png");   // the screen paint the print scales from
    const int nScreenWidth = CMorvexView::DrawingState().nScreenWidth;
    const int nScreenHeight = CMorvexView::DrawingState().nScreenHeight;
    ASSERT_GT(nScreenWidth, 0);
    ASSERT_GT(nScreenHeight, 0);
    const CRect rcScreenPlot = pPage->m_rcPlot;

    // The printer's sheet shown as wide as the screen.
    CDC printer;
    ASSERT_TRUE(printer.CreateIC("WINSPOOL", AFX_PDF_PRINTER_NAME, nullptr, nullptr));
    const CSize page(printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    const int nSheetHeight = static_cast<int>(static_cast<long long>(nScreenWidth) * page.cy / page.cx);
    testsupport::InkCanvas sheet(nScreenWidth, nSheetHeight);
    {
        CPreviewDC preview;
        preview.SetAttribDC(printer.m_hDC);
        preview.SetOutputDC(sheet.dc.m_hDC);
        preview.SetScaleRect(CRect(0, 0, nScreenWidth, nSheetHeight), page);
        static_cast<CView*>(pPage)->OnDraw(&preview);
    }
    sheet.Save("morvex_live_page_print.png");
    // The screen's plot is the screen's again.
    EXPECT_EQ(pPage->m_rcPlot, rcScreenPlot);

    // Screen pixels onto the sheet: one scale both ways.
    const double f = std::min(static_cast<double>(page.cy) / nScreenHeight,
                              static_cast<double>(page.cx) / nScreenWidth);
    const double c = f * nScreenWidth / page.cx;
    auto at = [&](double x, double y) { return sheet.At(static_cast<int>(x * c), static_cast<int>(y * c)); };
    auto dark = [](COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 384; };
    // The file draws no curve on either side: no Y scale beside the plot.
    const int nLeft = CPFL_Bar::ShownBarWidth(pFrame->GetSignalsAxisYLeftBar());
    ASSERT_EQ(CPFL_Bar::ShownBarWidth(pFrame->GetSignalsAxisYRightBar()), 0);
    const int nPlotWidth = nScreenWidth - nLeft;
    const int E = pPage->m_nOriginX;

    // The time axis under the plot, its top rows under the plot's bottom
    // edge: the long ticks every 20 pixels show below it, nothing between.
    int nLong = 0;
    int nBetween = 0;
    for (int i = 0; i + 20 <= nPlotWidth - E - 2; i += 20) {
        const double x = nLeft - 4 + E + i + 1;
        bool bTick = false;
        for (double dx = -1; dx <= 1; dx += 0.5)
            for (int y = 3; y < 5; ++y)
                bTick = bTick || dark(at(x + dx, nScreenHeight - 22 + y));
        nLong += bTick ? 1 : 0;
        for (int y = 3; y < 5; ++y)
            nBetween += dark(at(x + 10, nScreenHeight - 22 + y)) ? 1 : 0;
    }
    EXPECT_GT(nLong, (nPlotWidth - E) / 20 - 3);
    EXPECT_EQ(nBetween, 0);

}

} // namespace
