// The video strip in a real recall frame over a stored file while a window
// stands for the session's video player: seeking by a press and a drag of
// either button.

#include "platform/gdi/CDC.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/bars/video/CPFL_Bar_Signals_Video.h"

namespace recallbars {
namespace {

class VideoStripTest : public RecallBarsTest {
protected:
    // The strip with the player open on a video that starts with the session.
    CPFL_Bar_Signals_Video* OpenStrip()
    {
        if (OpenFrame(0) == nullptr || page_ == nullptr)
            return nullptr;
        auto* pStrip = dynamic_cast<CPFL_Bar_Signals_Video*>(frame_->GetSignalsVideoBar());
        if (pStrip == nullptr)
            return nullptr;
        EXPECT_FALSE(pStrip->IsShownForPage(1));
        // The page owns the player window, as the one CreateVideoPlayer makes.
        player_ = new CWnd;
        if (!player_->CreateEx(0, AfxRegisterWndClass(0), "Video", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0))
            return nullptr;
        page_->m_pVideoPlayer = player_;
        pStrip->m_shown = TRUE;
        frame_->ShowBarsForView(0xFFFFFFFFu, 0, 1, 0);
        Pump();
        page_->m_dVideoStart = page_->m_pSession->m_StartDate.m_dt;
        page_->m_nVideoStartMilliseconds = 0;
        page_->m_nVideoPosition = 0;
        return pStrip;
    }
    std::vector<LONGLONG> Seeks() const
    {
        std::vector<LONGLONG> positions;
        for (const auto& call : dialogs_.calls)
            if (call.name == "SeekVideo" && call.objects[0] == player_)
                positions.push_back(call.numbers[0]);
        return positions;
    }
    CWnd* player_ = nullptr;
};

TEST_F(VideoStripTest, DraggingWithTheRightButtonSeeksLikeTheLeftAndShowsNoMenu)
{
    CPFL_Bar_Signals_Video* pStrip = OpenStrip();
    ASSERT_NE(pStrip, nullptr);
    pStrip->Invalidate(FALSE);
    Pump();
    const int x1 = pStrip->m_nLeftOffset + 60;
    const int x2 = pStrip->m_nLeftOffset + 260;
    auto expected = [&](int x) {
        return static_cast<LONGLONG>(page_->XToSample(x - pStrip->m_nLeftOffset - 1)) * 50000;
    };
    auto drag = [&](UINT down, UINT up, WPARAM button) {
        dialogs_.calls.clear();
        pStrip->SendMessage(down, button, MAKELPARAM(x1, 5));
        pStrip->SendMessage(WM_MOUSEMOVE, button, MAKELPARAM(x2, 5));
        pStrip->SendMessage(up, 0, MAKELPARAM(x2, 5));
        Pump();
        return Seeks();
    };
    const std::vector<LONGLONG> left = drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    EXPECT_EQ(left, (std::vector<LONGLONG>{expected(x1), expected(x2), expected(x2)}));
    EXPECT_FALSE(pStrip->m_bLeftDrag);
    const std::vector<LONGLONG> right = drag(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
    EXPECT_EQ(right, (std::vector<LONGLONG>{expected(x1), expected(x2)}));
    EXPECT_FALSE(pStrip->m_bRightDrag);
    EXPECT_NE(::GetCapture(), pStrip->GetSafeHwnd());
    EXPECT_TRUE(host_.contextMenus.empty());
    // Over the left scale's width nothing seeks; a move without a button neither.
    dialogs_.calls.clear();
    pStrip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pStrip->m_nLeftOffset, 5));
    pStrip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x2, 5));
    EXPECT_TRUE(Seeks().empty());
}

} // namespace
} // namespace recallbars
