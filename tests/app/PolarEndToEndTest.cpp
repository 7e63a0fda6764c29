// The recorded hour on the polar page in the real main frame, with the
// program's own pages and bars: "Polar", the force chosen as the polar
// panel chooses it, every revolution of the session drawn, then one period
// marked as the analysis table marks it, which draws that revolution alone.

#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_Signals.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "session/analysis/CPeriodesHelper.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/PngPixels.h"
#include "views/pages/polar/CPFL_View_Polar_Recall.h"

namespace {

class PolarEndToEndTest : public RecordedHourTest {
protected:
    // The force: the file's first signal the polar page may show.
    static CMOPFL_Signal* ForceSignal(CMorvexObj* pFile)
    {
        const CMOID id(CMOPFL_Signal::TypeId, 0);
        for (CMorvexObj* p = pFile->NextDescendant(&id, -1, nullptr); p != nullptr;
             p = pFile->NextDescendant(&id, -1, p))
            if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(p))
                if (pSignal->m_bPolarValid || pSignal->m_strCDType.Find("FORCE") != -1)
                    return pSignal;
        return nullptr;
    }
    static int Count(const testsupport::PngPixels& png, CWnd& wnd, COLORREF colour)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        return png.Count(rc, [colour](COLORREF c) { return c == colour; });
    }
};

TEST_F(PolarEndToEndTest, TheRecordedHoursRevolutionsAreDrawnAndAMarkedPeriodAlone)
{
    testsupport::RecordRideHour("PolarHour.pdb");
    auto* pFrame = OpenByKeys("PolarHour.pdb");
    ASSERT_NE(pFrame, nullptr);

    // "Polar".
    MainFrame()->SendMessage(WM_COMMAND, 2833, 0);
    Idle();
    EXPECT_EQ(pFrame->GetShownPageId(), 32u);
    auto* pPage = dynamic_cast<CPFL_View_Polar_Recall*>(pFrame->GetPolarView());
    ASSERT_NE(pPage, nullptr) << "the program's own recalled polar page";
    EXPECT_STREQ(pPage->GetRuntimeClass()->m_lpszClassName, "CPFL_View_Polar_Recall_ZentRova");
    Shot("polar_0_none.png");

    // The panel's choice: the force, set and broadcast.
    CMOPFL_Signal* pForce = ForceSignal(pPage->m_pFileObject);
    ASSERT_NE(pForce, nullptr);
    pPage->SetCurrentSignal(pForce);
    BroadcastUpdate(FALSE, -1, -1, UPD_POLAR_SELECTED);
    Idle();
    // The force belongs to no group: its revolutions are the first channel's.
    int nGroup = -1;
    int nSubGroup = -1;
    pPage->GetPeriodsKey(nGroup, nSubGroup);
    EXPECT_EQ(nGroup, 1);
    EXPECT_EQ(nSubGroup, 0);
    ASSERT_NE(pPage->GetPeriodes(), nullptr);
    const int nRevolutions = pPage->GetPeriodes()->GetPeriodeCount(nGroup, nSubGroup);
    EXPECT_GT(nRevolutions, 4000) << "the hour's revolutions, from the analysis run";
    pPage->RedrawWindow();
    testsupport::PngPixels all(Shot("polar_1_all.png"));
    ASSERT_TRUE(all.Ok());
    const CPFLSignalPen& style = pForce->GetPen(CMOPFL_Signal::LineWidthPolar);
    const COLORREF colour = style.IsValid() ? style.crColor : pForce->m_crReColor;
    const int nAll = Count(all, *pPage, colour);
    EXPECT_GT(nAll, 500);

    // The analysis table marks a period: that revolution alone.
    CActiveFrameViewLookup* pLookup = CActiveFrameViewLookup::Get();
    ASSERT_NE(pLookup, nullptr);
    ASSERT_EQ(pLookup->GetActiveFrameView(-2, -1), pPage);
    auto mark = [&](int nPeriod, int nFlag, const char* name) {
        {
            CClientDC dc(pPage);
            CRect rc;
            pPage->GetClientRect(&rc);
            CMyMemDC mem(&dc, &rc);
            pLookup->HighlightPeriod(pPage, &mem, nGroup, nSubGroup, nPeriod, nFlag);
        }
        return std::make_unique<testsupport::PngPixels>(Shot(name));
    };
    const int nPicked = nRevolutions / 2;
    auto one = mark(nPicked, 0, "polar_2_marked.png");
    EXPECT_EQ(pPage->m_nDrawnRevolution, nPicked);
    const int nOne = Count(*one, *pPage, colour);
    EXPECT_GT(nOne, 50);
    EXPECT_LT(nOne * 3, nAll);
    auto back = mark(nPicked, 1, "polar_3_unmarked.png");
    EXPECT_EQ(pPage->m_nDrawnRevolution, -1);
    EXPECT_EQ(Count(*back, *pPage, colour), nAll);
}

} // namespace
