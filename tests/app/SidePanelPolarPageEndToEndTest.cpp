// The polar page on the recorded hour: the file's shown signals valid for
// polar plots, the chosen one the polar view's, told once; with no valid
// signal left the view has none.

#include "tests/app/SidePanelFixture.h"

#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"

#include <gtest/gtest.h>

namespace sidepaneltest {
namespace {

using SidePanelPolarPageTest = SidePanelTest;

TEST_F(SidePanelPolarPageTest, ThePolarListChoosesTheViewsSignalAndWithoutAValidOneTheViewHasNone)
{
    CPFL_CldFrm* pFrame = OpenOnPage("PanelPolarHour.pdb", 2833);
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = BarOf<CStandInPanelBar>(pFrame, PFLBarRow::PolarPult);
    ASSERT_NE(pBar, nullptr);
    auto* pPage = pBar->PageOf<CDlgPFL_PultPolar>("Polar");
    ASSERT_NE(pPage, nullptr);
    auto* pView = dynamic_cast<CPFL_View_Polar*>(pFrame->GetPolarView());
    ASSERT_NE(pView, nullptr);

    pBar->rollup.RefreshAllPages();
    Pump();
    CMorvexUCGrid& list = pPage->m_list;
    CMOPFL* pFile = pView->m_pFileObject;
    const CMOID id(CMOPFL_Signal::TypeId, 0);
    CMorvexObjArray all;
    pFile->CollectMatches(&id, all, -1, FALSE);
    long nValid = 0;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(all[i]);
        if (pSignal != nullptr && pSignal->GetVisualization() != 0 && pSignal->m_bPolarValid)
            ++nValid;
    }
    ASSERT_GT(nValid, 0) << "the staged components valid for polar plots";
    ASSERT_EQ(list.GetNumberRows(), nValid);
    EXPECT_EQ(pView->GetCurrentSignal(), list.GetRowData(0));

    if (list.GetNumberRows() > 1) {
        m_heard.Clear();
        list.GotoRow(1, TRUE, -1);
        Pump();
        EXPECT_EQ(pView->GetCurrentSignal(), list.GetRowData(1));
        EXPECT_EQ(CountOf(m_heard.codes, UPD_POLAR_SELECTED), 1);
        pPage->SelectFromGrid(0);
        EXPECT_EQ(CountOf(m_heard.codes, UPD_POLAR_SELECTED), 1);
    }

    // No signal valid for polar plots any more: an empty list, no signal.
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(all[i]))
            pSignal->m_bPolarValid = FALSE;
    pBar->RefillPages();
    Pump();
    EXPECT_EQ(list.GetNumberRows(), 0);
    EXPECT_EQ(pView->GetCurrentSignal(), nullptr);
}

}  // namespace
}  // namespace sidepaneltest
