// The info bar in a real recall frame over a personal file with three
// sessions: the signals page's session and interval line, its repaint on
// every broadcast, and the report page's layout with the page line (the
// report page is the fixture's stand-in with a page line).

#include "tests/views/bars/RecallBarsFixture.h"
#include "views/bars/info/CPFL_Bar_Info.h"

namespace recallbars {
namespace {

class InfoBarTest : public RecallBarsTest {
protected:
    CPFL_Bar_Info* OpenBar(int nSession = 0)
    {
        if (OpenFrame(nSession) == nullptr)
            return nullptr;
        return dynamic_cast<CPFL_Bar_Info*>(frame_->GetInfoBar());
    }
    static CString TextOf(CWnd& control)
    {
        CString text;
        control.GetWindowText(text);
        return text;
    }
    static CRect PlaceIn(CWnd& bar, CWnd& control)
    {
        CRect rect;
        control.GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    }
    // The frame made wide enough for a bar client of nWidth pixels.
    void SetBarWidth(CPFL_Bar_Info& bar, int nWidth)
    {
        CRect client;
        bar.GetClientRect(&client);
        CRect frame;
        frame_->GetWindowRect(&frame);
        frame_->SetWindowPos(nullptr, 0, 0, frame.Width() + nWidth - client.Width(), frame.Height(),
                             SWP_NOZORDER | SWP_NOMOVE);
        frame_->RecalcLayout();
        Pump();
    }
};

TEST_F(InfoBarTest, OnTheSignalsPageItReadsTheSessionAndTheCurrentInterval)
{
    CPFL_Bar_Info* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr) << "the frame resolves CPFL_Bar_Info_Recall";
    EXPECT_EQ(pBar->GetBarBit(), 0x1u);
    EXPECT_EQ(pBar->m_signalsView, page_);
    EXPECT_EQ(pBar->m_pReportView, frame_->GetReportView()) << "the recall leaf binds the report page";
    CRect client;
    pBar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 11);
    ASSERT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(TextOf(pBar->GetInfoText()), "Session [Ride]: 03/07/2024; 09:00:00.00 - 09:00:59.99, Length: 59.99 s");
    EXPECT_FALSE(pBar->GetPageText().IsWindowVisible());
    const CRect info = PlaceIn(*pBar, pBar->GetInfoText());
    EXPECT_EQ(info.left, 2);
    EXPECT_EQ(info.right, client.right - 2);

    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_PICKED, 1);
    Pump();
    EXPECT_EQ(TextOf(pBar->GetInfoText()),
              "Session [Ride]: Interval [Warm-up]: 03/07/2024; 09:00:01.00 - 09:00:15.00, Length: 14.00 s");
    Shot("signals");
}

TEST_F(InfoBarTest, EveryBroadcastRepaintsTheBar)
{
    CPFL_Bar_Info* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    const int codes[] = {UPD_SETUP_CHANGED, UPD_INTERVAL_SELECTED, 999, UPD_VIEW_ACTIVATED, 0x10000 | 404};
    for (int nCode : codes) {
        Pump();
        ASSERT_FALSE(::GetUpdateRect(pBar->GetSafeHwnd(), nullptr, FALSE));
        BroadcastUpdate(FALSE, 0x1, 0, nCode);
        EXPECT_TRUE(::GetUpdateRect(pBar->GetSafeHwnd(), nullptr, FALSE)) << "code " << nCode;
    }
    // A picked interval the page shows now reaches the text at the next paint.
    auto* pClimb = dynamic_cast<CMOPFL_Interval*>(Session(0)->GetIntervals()->ChildAt(2));
    page_->SetCurrentInterval(page_->m_pSession, 0, pClimb, 2);
    BroadcastUpdate(FALSE, 0x1, 0, UPD_VIEWS_REFRESH);
    Pump();
    EXPECT_EQ(TextOf(pBar->GetInfoText()),
              "Session [Ride]: Interval [Climb]: 03/07/2024; 09:00:15.00 - 09:00:45.00, Length: 30.00 s");
}

TEST_F(InfoBarTest, OnTheReportPageThePageLineTakesTheLastSeventyFivePixels)
{
    CPFL_Bar_Info* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    SetBarWidth(*pBar, 600);
    CRect client;
    pBar->GetClientRect(&client);
    ASSERT_EQ(client.Width(), 600);

    frame_->SwitchView(2, TRUE, FALSE);
    frame_->ShowInfoBar(FALSE, TRUE);
    Pump();
    ASSERT_EQ(frame_->GetShownPageId(), 2u);
    ASSERT_TRUE(pBar->IsWindowVisible());
    const CRect info = PlaceIn(*pBar, pBar->GetInfoText());
    const CRect page = PlaceIn(*pBar, pBar->GetPageText());
    EXPECT_EQ(info.left, 2);
    EXPECT_EQ(info.right, 520) << "80 pixels before the right edge";
    EXPECT_EQ(page.left, 520);
    EXPECT_EQ(page.right, 595);
    EXPECT_EQ(page.Width(), 75);
    EXPECT_TRUE(pBar->GetPageText().IsWindowVisible());
    EXPECT_EQ(TextOf(pBar->GetPageText()), "Page 2/5");
    EXPECT_EQ(TextOf(pBar->GetInfoText()), "Session [Ride]: 03/07/2024; 09:00:00.00 - 09:00:59.99, Length: 59.99 s");
    Shot("report");

    // The report page turned: the line follows at the next paint.
    dynamic_cast<CBarsTestReportPage*>(frame_->GetReportView())->pageText = "Page 3/5";
    BroadcastUpdate(FALSE, -1, -1, 501);
    Pump();
    EXPECT_EQ(TextOf(pBar->GetPageText()), "Page 3/5");

    // Back on the signals page the page line goes and the info line takes the width.
    frame_->SwitchView(1, TRUE, FALSE);
    pBar->Invalidate(FALSE);
    Pump();
    EXPECT_FALSE(pBar->GetPageText().IsWindowVisible());
    EXPECT_EQ(PlaceIn(*pBar, pBar->GetInfoText()).right, 598);
}

} // namespace
} // namespace recallbars
