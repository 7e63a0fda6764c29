// A period strip in a real recall frame over a stored file, bound to a
// record of its own: periods cut by either side of the view and numbers
// that fit their period or not, read from a screenshot.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CPaintDC.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CPeriodeInfo.h"
#include "tests/support/PngPixels.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/bars/periodes/CPFL_Bar_Signals_Periodes.h"

namespace recallbars {
namespace {

bool IsDark(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
}

class PeriodesStripTest : public RecallBarsTest {
protected:
    CPFL_Bar_Signals_Periodes* OpenStrip()
    {
        if (OpenFrame(0) == nullptr || page_ == nullptr)
            return nullptr;
        EXPECT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1));
        auto* pStrip = dynamic_cast<CPFL_Bar_Signals_Periodes*>(frame_->GetPeriodesBar(0));
        if (pStrip == nullptr)
            return nullptr;
        CMOII_PFL_SubGroupPeriodes info(1, 0);
        record_.Init(&info);
        pStrip->SetPeriodes(1, 0, &record_);
        pStrip->m_shown = TRUE;
        return pStrip;
    }
    void Show(CPFL_Bar_Signals_Periodes& strip)
    {
        frame_->ShowBarsForView(static_cast<DWORD>(CPFL_Bar_Signals_Periodes::BarBit), 0, 1, 0);
        strip.Invalidate(FALSE);
        Pump();
    }
    // The number's width as the strip measures it.
    static int NumberWidth(CWnd& strip, int nNumber)
    {
        CClientDC dc(&strip);
        CFont* pOld = SharedFonts[0].GetSafeHandle() != nullptr ? dc.SelectObject(&SharedFonts[0]) : nullptr;
        CString text;
        text.Format("%d", nNumber);
        const int cx = dc.GetTextExtent(text).cx;
        if (pOld != nullptr)
            dc.SelectObject(pOld);
        return cx;
    }
    CMOPFL_SubGroupPeriodes record_;
};

TEST_F(PeriodesStripTest, PeriodsCutByTheViewHaveNoEdgeThereAndNumbersShowOnlyWhereTheyFit)
{
    CPFL_Bar_Signals_Periodes* pStrip = OpenStrip();
    ASSERT_NE(pStrip, nullptr) << "the frame resolves CPFL_Bar_Signals_Periodes_Recall";
    EXPECT_EQ(pStrip->GetBarBit(), 0x80u);
    // Unbound or without periods the strip stays hidden.
    EXPECT_FALSE(pStrip->IsShownForPage(1));
    page_->m_nScrollPos = 1;
    const int nFirst = page_->XToSample(0);
    ASSERT_EQ(page_->SampleToVisibleX(nFirst), 0);
    ASSERT_GT(nFirst, page_->FirstSample());
    // Periods left of the interval's first shown sample take up the numbers
    // below 100 and are not drawn.
    for (int i = 0; i < 99; ++i)
        record_.AddPeriode(page_->FirstSample(), page_->FirstSample(), page_->FirstSample());
    // 100: starts left of the view.
    record_.AddPeriode(nFirst - 40, nFirst, nFirst + 60);
    // 101 and 102: the text fits one pixel more than its width + 2, not its width + 2.
    const int w101 = NumberWidth(*pStrip, 101);
    const int w102 = NumberWidth(*pStrip, 102);
    ASSERT_GT(w101, 0);
    record_.AddPeriode(nFirst + 200, nFirst + 200, nFirst + 200 + w101 + 3);
    record_.AddPeriode(nFirst + 300, nFirst + 300, nFirst + 300 + w102 + 2);
    // 103: ends right of the view.
    const int nLastShown = page_->XToSample(page_->m_rcPlot.right);
    record_.AddPeriode(nLastShown - 50, nLastShown, nLastShown + 400);
    ASSERT_LE(nLastShown + 400, page_->LastSample());
    EXPECT_TRUE(pStrip->IsShownForPage(1));
    Show(*pStrip);
    ASSERT_TRUE(pStrip->IsWindowVisible());
    CRect client;
    pStrip->GetClientRect(&client);
    ASSERT_EQ(client.Height(), CPFL_Bar_Signals_Periodes::DetailsHeight);

    testsupport::PngPixels png(Shot("periodes_cut.png"));
    ASSERT_TRUE(png.Ok());
    auto at = [&](int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(pStrip->GetSafeHwnd(), &p);
        return png.At(p.x, p.y);
    };
    // Dark pixels of a span off the line's row and off its edges: the number.
    auto textPixels = [&](int c, int e) {
        int n = 0;
        for (int x = c + 2; x <= e; ++x)
            for (int y = 0; y < client.Height(); ++y)
                n += y != 7 && IsDark(at(x, y)) ? 1 : 0;
        return n;
    };
    // 100 runs from x = 0 without a start edge to its end edge.
    const int e100 = page_->SampleToVisibleX(nFirst + 60);
    EXPECT_EQ(at(0, 7), RGB(0, 0, 0));
    EXPECT_FALSE(IsDark(at(0, 5)));
    EXPECT_FALSE(IsDark(at(1, 5)));
    EXPECT_EQ(at(e100 + 1, 5), RGB(0, 0, 0));
    // 103 runs to the right edge without an end edge.
    const int c103 = page_->SampleToVisibleX(nLastShown - 50);
    EXPECT_EQ(at(c103 + 1, 5), RGB(0, 0, 0));
    EXPECT_EQ(at(c103 + 3, 7), RGB(0, 0, 0));
    EXPECT_FALSE(IsDark(at(client.right - 1, 5)));
    // 101 fits, 102 does not.
    const int c101 = page_->SampleToVisibleX(nFirst + 200);
    const int c102 = page_->SampleToVisibleX(nFirst + 300);
    EXPECT_GT(textPixels(c101, c101 + w101 + 3 - 1), 3);
    EXPECT_EQ(textPixels(c102, c102 + w102 + 2 - 1), 0);
    EXPECT_EQ(at(c102 + 10, 7), RGB(0, 0, 0));

    // "Details" flips the state and the height.
    heard_.codes.clear();
    pStrip->ToggleDetails();
    EXPECT_TRUE(pStrip->GetDetails());
    EXPECT_EQ(pStrip->m_nFixedHeight, CPFL_Bar_Signals_Periodes::DetailsHeight);
    pStrip->ToggleDetails();
    EXPECT_EQ(pStrip->m_nFixedHeight, CPFL_Bar_Signals_Periodes::PlainHeight);
    EXPECT_EQ(Heard(UPD_VIEW_RESIZED), 2);
    pStrip->ResetContent();
    EXPECT_FALSE(pStrip->IsShownForPage(1));
}

} // namespace
} // namespace recallbars
