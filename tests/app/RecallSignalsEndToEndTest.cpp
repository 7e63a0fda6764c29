// A recorded hour read on screen in the real main frame, with the
// program's own pages, bars and properties pane: "Open Personal file
// direct..." by its keys, then the signals page paged, wheeled and zoomed,
// an interval picked on its tab, a new one dragged out on the plot, one
// picked by a double click on its edge, and the cross cursor's two marks
// measured in the pane.

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/PngPixels.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/info/CPFL_Bar_Info.h"
#include "views/bars/intervals/CPFL_Bar_Intervals.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/panes/properties/CPropertiesBarView.h"

#include <cstdint>

namespace {

// The stored intervals of the recorded session, in base samples.
constexpr int kClimbStart = 40000;
constexpr int kClimbEnd = 160000;

CString Text(const CMFCPropertyGridProperty* pRow)
{
    const COleVariant& value = pRow->GetValue();
    return value.vt == VT_BSTR ? value.m_strVal : CString();
}

class RecallSignalsEndToEndTest : public RecordedHourTest {
protected:
    CPropertiesBarView* Pane() { return dynamic_cast<CPropertiesBarView*>(MainFrame()->m_propertiesBar.GetHostedWindow()); }
    CMFCPropertyGridProperty* MeasureRow(DWORD_PTR dwGroup)
    {
        CMFCPropertyGridCtrl* pGrid = Pane() != nullptr ? Pane()->GetGrid(CPropertiesBarView::PageMeasure) : nullptr;
        return pGrid != nullptr ? pGrid->FindItemByData(dwGroup) : nullptr;
    }
    CString InfoText(CPFL_CldFrm& frame)
    {
        auto* pInfo = dynamic_cast<CPFL_Bar_Info*>(frame.GetInfoBar());
        CString text;
        if (pInfo != nullptr && pInfo->GetInfoText().GetSafeHwnd() != nullptr)
            pInfo->GetInfoText().GetWindowText(text);
        return text;
    }
    // A digest of the page's pixels in the screenshot of that name.
    std::uint64_t PageShot(CWnd& page, const char* name)
    {
        page.RedrawWindow();
        testsupport::PngPixels png(Shot(name));
        EXPECT_TRUE(png.Ok()) << name;
        CRect rect;
        page.GetWindowRect(&rect);
        std::uint64_t nDigest = 1469598103934665603ull;
        for (int y = rect.top; y < rect.bottom; y += 2)
            for (int x = rect.left; x < rect.right; ++x)
                nDigest = (nDigest ^ png.At(x, y)) * 1099511628211ull;
        return nDigest;
    }
    static CPoint ScreenPoint(CWnd& window, CPoint client)
    {
        window.ClientToScreen(&client);
        return client;
    }
};

TEST_F(RecallSignalsEndToEndTest, TheRecordedHourIsOpenedByKeysThenPagedZoomedSplitIntoIntervalsAndMeasured)
{
    // The hour of the monitor road, with two stored intervals.
    const CString strPath = testsupport::RecordRideHour(
        "Hour.pdb", {{"Climb", kClimbStart, kClimbEnd}, {"Sprint", 300000, 330000}});

    // Ctrl+F, the name typed into the dialog, Enter.
    auto* pFrame = OpenByKeys("Hour.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pDocument = dynamic_cast<CPFL_Document_Recall*>(pFrame->GetActiveDocument());
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->GetPaths().GetAt(0), strPath);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Recall*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr) << "the program's own recalled signals page";
    EXPECT_EQ(pFrame->GetShownPageId(), 1u);

    // The session's signals over the whole hour, with the bars and the pane.
    ASSERT_NE(pPage->m_pSession, nullptr);
    ASSERT_NE(pPage->m_pInterval, nullptr);
    EXPECT_EQ(pPage->m_pInterval->m_nID, 0);
    EXPECT_EQ(pPage->m_pInterval->m_nEndSample, testsupport::kHourSamples);
    auto* pForce = CPFL_View_Signals_Recall::FindContainer(pPage->m_pSession, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    EXPECT_EQ(pForce->m_Samples.GetSize(), testsupport::kHourSamples);
    auto* pIntervals = dynamic_cast<CPFL_Bar_Intervals*>(pFrame->GetIntervalsBar());
    auto* pSessions = dynamic_cast<CSessionsBarLink*>(pFrame->GetSessionsBar());
    ASSERT_NE(pIntervals, nullptr);
    ASSERT_NE(pSessions, nullptr);
    ASSERT_NE(pFrame->GetInfoBar(), nullptr);
    EXPECT_TRUE(pIntervals->IsWindowVisible());
    EXPECT_TRUE(pFrame->GetSessionsBar()->IsWindowVisible());
    EXPECT_TRUE(pFrame->GetInfoBar()->IsWindowVisible());
    EXPECT_EQ(pSessions->GetSessionTabCount(), 1);
    EXPECT_EQ(pIntervals->GetIntervalCount(), 3);
    EXPECT_EQ(pIntervals->GetSelectedInterval(), 0);
    EXPECT_EQ(InfoText(*pFrame).Find("Session [Ride]"), 0) << InfoText(*pFrame).GetString();
    ASSERT_NE(Pane(), nullptr);
    CTabProperties& tabs = Pane()->GetTabStrip();
    EXPECT_EQ(tabs.FindItemText("Properties", -1), 0);
    EXPECT_EQ(tabs.FindItemText("Measure", -1), tabs.GetCurSel());
    EXPECT_TRUE(Pane()->IsWindowVisible());
    const std::uint64_t opened = PageShot(*pPage, "1_open.png");

    // Page Down: five divisions on.
    pPage->SetFocus();
    Idle();
    CHeadlessDisplay::PressKey(VK_NEXT);
    Idle();
    EXPECT_EQ(pPage->m_nScrollPos, 5);
    const std::uint64_t paged = PageShot(*pPage, "2_page_down.png");
    EXPECT_NE(paged, opened);

    // The wheel toward the end: one division on.
    CRect rcPage;
    pPage->GetWindowRect(&rcPage);
    CHeadlessDisplay::MoveTo(CPoint(rcPage.CenterPoint().x, rcPage.CenterPoint().y));
    Idle();
    CHeadlessDisplay::Wheel(-120);
    Idle();
    EXPECT_EQ(pPage->m_nScrollPos, 6);
    const std::uint64_t wheeled = PageShot(*pPage, "3_wheel.png");
    EXPECT_NE(wheeled, paged);

    // "Zoom -", then "Zoom 5 sec/div".
    MainFrame()->SendMessage(WM_COMMAND, ID_SIGNALS_ZOOM_OUT, 0);
    Idle();
    EXPECT_EQ(pPage->m_nZoomIndex, 1);
    const std::uint64_t zoomed = PageShot(*pPage, "4_zoom_out.png");
    EXPECT_NE(zoomed, wheeled);
    MainFrame()->SendMessage(WM_COMMAND, ID_SIGNALS_ZOOM_3, 0);
    Idle();
    EXPECT_EQ(pPage->m_nZoomIndex, 3);
    EXPECT_NE(PageShot(*pPage, "5_zoom_5s.png"), zoomed);

    // A click on the first stored interval's tab shows that interval.
    CMOPFL_Interval* pClimb = pIntervals->GetIntervalAt(1);
    ASSERT_NE(pClimb, nullptr);
    EXPECT_EQ(pClimb->m_nStartSample, kClimbStart);
    CHeadlessDisplay::ClickAt(ScreenPoint(*pIntervals, pIntervals->GetTabRectInBar(1).CenterPoint()));
    Idle();
    EXPECT_EQ(pIntervals->GetSelectedInterval(), 1);
    EXPECT_EQ(pPage->m_pInterval, pClimb);
    EXPECT_EQ(pPage->m_nIntervalIndex, 1);
    EXPECT_EQ(pPage->m_nScrollPos, 0);
    EXPECT_GE(InfoText(*pFrame).Find("Interval [Climb]"), 0) << InfoText(*pFrame).GetString();
    const std::uint64_t picked = PageShot(*pPage, "6_interval_tab.png");

    // A drag on free plot space makes a new interval, shown as a tab.
    if (!pIntervals->GetShowBrackets())
        pIntervals->ToggleBrackets();
    Idle();
    ASSERT_TRUE(pPage->ShowsIntervalBrackets());
    const int y = pPage->m_rcPlot.top + pPage->m_rcPlot.Height() / 2;
    const CPoint from(pPage->m_nOriginX + 300, y);
    const CPoint to(pPage->m_nOriginX + 500, y);
    const int nFrom = pPage->XToSample(from.x);
    const int nTo = pPage->XToSample(to.x);
    CMorvexObj* pStored = pPage->m_pSession->GetIntervals();
    const int nBefore = pStored->GetChildCount();
    // The pointer comes up from the tabs first, as a hand moves it.
    CHeadlessDisplay::MoveTo(ScreenPoint(*pPage, from));
    Idle();
    CHeadlessDisplay::DragFromTo(ScreenPoint(*pPage, from), ScreenPoint(*pPage, to), 8);
    Idle();
    ASSERT_EQ(pStored->GetChildCount(), nBefore + 1);
    auto* pMade = dynamic_cast<CMOPFL_Interval*>(pStored->ChildAt(nBefore));
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pMade->m_nStartSample, nFrom);
    EXPECT_EQ(pMade->m_nEndSample, nTo);
    EXPECT_EQ(pIntervals->GetIntervalCount(), 4);
    EXPECT_EQ(pIntervals->GetIntervalAt(3), pMade);
    EXPECT_NE(PageShot(*pPage, "7_new_interval.png"), picked);

    // A double click on the new interval's end edge selects it.
    if (pIntervals->GetSelectedInterval() == 3) {
        CHeadlessDisplay::ClickAt(ScreenPoint(*pIntervals, pIntervals->GetTabRectInBar(1).CenterPoint()));
        Idle();
    }
    ASSERT_EQ(pIntervals->GetSelectedInterval(), 1);
    const int xEnd = pPage->SampleToVisibleX(pMade->m_nEndSample);
    ASSERT_GE(xEnd, 0);
    CHeadlessDisplay::MoveTo(ScreenPoint(*pPage, CPoint(xEnd, y)));
    Idle();
    CHeadlessDisplay::DoubleClickAt(ScreenPoint(*pPage, CPoint(xEnd, y)));
    Idle();
    EXPECT_EQ(pIntervals->GetSelectedInterval(), 3);
    EXPECT_EQ(pPage->m_pInterval, pMade);
    EXPECT_EQ(pMade->m_nEndSample, nTo) << "the double click moves no edge";
    EXPECT_GE(InfoText(*pFrame).Find(pMade->GetName()), 0) << InfoText(*pFrame).GetString();
    PageShot(*pPage, "8_edge_double_click.png");

    // The cross cursor's two marks, each drawn from the time axis into the
    // plot: "Measured values" reads their distance.
    CPFL_Bar* pAxisX = pFrame->GetSignalsAxisXBar();
    ASSERT_NE(pAxisX, nullptr);
    ASSERT_TRUE(pAxisX->IsWindowVisible());
    CRect rcAxis;
    pAxisX->GetWindowRect(&rcAxis);
    CCrossCursor* pCross = pPage->GetCrossCursor();
    ASSERT_NE(pCross, nullptr);
    // Both inside the new interval, which the page now shows from its start.
    const CPoint marks[2] = {CPoint(pPage->m_nOriginX + 30, y - 40), CPoint(pPage->m_nOriginX + 150, y + 30)};
    for (const CPoint& mark : marks) {
        const CPoint target = ScreenPoint(*pPage, mark);
        CHeadlessDisplay::DragFromTo(CPoint(target.x, rcAxis.CenterPoint().y), target, 6);
        Idle();
    }
    EXPECT_TRUE(pCross->AllPlaced(2));
    CMFCPropertyGridProperty* pMeasured = MeasureRow(CPropertiesBarView::GroupMeasuredValues);
    ASSERT_NE(pMeasured, nullptr);
    ASSERT_GE(pMeasured->GetSubItemsCount(), 2);
    EXPECT_EQ(Text(pMeasured->GetSubItem(0)), pPage->FormatTimeAtX(marks[1].x - marks[0].x, 0, FALSE, TRUE, TRUE));
    for (int i = 1; i < pMeasured->GetSubItemsCount(); ++i)
        EXPECT_NE(Text(pMeasured->GetSubItem(i)), "") << i;
    PageShot(*pPage, "9_measured.png");
}

} // namespace
