// The signals bar's three pages in their roll-up container on the recorded
// hour: "Signals", "Properties" and "Colors" in that order, the first two
// expanded; the signals page lists the shown signals and hands the chosen
// one to the bar, telling the frames once.

#include "tests/app/SidePanelFixture.h"

#include "model/BroadcastUpdate.h"
#include "session/CMOPFL_Signals.h"

#include <gtest/gtest.h>

namespace sidepaneltest {
namespace {

using SidePanelSignalsBarTest = SidePanelTest;

TEST_F(SidePanelSignalsBarTest, TheSignalsBarHoldsItsThreePagesAndTheSignalsPageChoosesTheBarsSignal)
{
    CPFL_CldFrm* pFrame = OpenHour("PanelSignalsHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = BarOf<CStandInPanelBar>(pFrame, PFLBarRow::SignalsPult);
    ASSERT_NE(pBar, nullptr) << "the stand-in signals bar";
    pFrame->ShowSignalsPultBar(FALSE, TRUE);
    Idle();
    CRollupCtrl& rollup = pBar->rollup;
    ASSERT_EQ(rollup.GetPagesCount(), 3);
    EXPECT_EQ(rollup.GetPageCaption(0), "Signals");
    EXPECT_EQ(rollup.GetPageCaption(1), "Properties");
    EXPECT_EQ(rollup.GetPageCaption(2), "Colors");
    EXPECT_TRUE(rollup.IsPageExpanded(0));
    EXPECT_TRUE(rollup.IsPageExpanded(1));
    EXPECT_FALSE(rollup.IsPageExpanded(2));
    EXPECT_EQ(rollup.FindPageDlg("properties"), rollup.GetPageDlg(1));

    // Refreshed together: the signals page lists the file's shown signals.
    rollup.RefreshAllPages();
    Pump();
    auto* pSignals = pBar->PageOf<CDlgPFL_PultSignals>("Signals");
    ASSERT_NE(pSignals, nullptr);
    CMorvexUCGrid& list = pSignals->m_list;
    ASSERT_GT(list.GetNumberRows(), 1);
    for (long row = 0; row < list.GetNumberRows(); ++row) {
        const auto* pSignal = static_cast<const CMOPFL_Signal*>(list.GetRowData(row));
        ASSERT_NE(pSignal, nullptr);
        EXPECT_NE(pSignal->GetVisualization(), 0) << row;
    }
    EXPECT_EQ(pBar->GetSelectedSignal(), list.GetRowData(0));
    auto* pProperties = pBar->PageOf<CDlgPFL_Pult3DProperties>("Properties");
    ASSERT_NE(pProperties, nullptr);
    // A new plot draws its grid.
    EXPECT_EQ(pProperties->IsDlgButtonChecked(IDC_PFL_3D_GRID), BST_CHECKED) << "the bar's settings shown";
    Pump();
    Shot("sidepanel_signals_bar.png");

    // Another signal: the bar's, told once; the same again: nothing.
    m_heard.Clear();
    list.GotoRow(1, TRUE, -1);
    Pump();
    EXPECT_EQ(pBar->GetSelectedSignal(), list.GetRowData(1));
    EXPECT_EQ(CountOf(m_heard.codes, UPD_SIGNAL_SELECTED), 1);
    pSignals->SelectFromGrid(0);
    EXPECT_EQ(CountOf(m_heard.codes, UPD_SIGNAL_SELECTED), 1);

    // A caption press collapses its page; the pages below move up.
    CRect before;
    rollup.GetCaptionButton(1)->GetWindowRect(&before);
    RECT caption{};
    rollup.GetCaptionButton(0)->GetWindowRect(&caption);
    CHeadlessDisplay::ClickAt(POINT{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2});
    Pump();
    EXPECT_FALSE(rollup.IsPageExpanded(0));
    CRect after;
    rollup.GetCaptionButton(1)->GetWindowRect(&after);
    EXPECT_LT(after.top, before.top);
}

}  // namespace
}  // namespace sidepaneltest
