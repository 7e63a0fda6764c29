// The window tooltips of CWnd: a tool per point from OnToolHitTest, the
// callback text asked with TTN_NEEDTEXT, the active-window rule and
// TTF_ALWAYSTIP, and the tip going with its window.

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PreTranslateWalk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Tools are the left and right halves; the id is the point, as a window
// does whose text depends on every pixel.
class CTipWnd : public CWnd {
public:
    UINT flags = TTF_ALWAYSTIP;
    std::vector<UINT_PTR> asked;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        if (point.y >= 100)
            return -1;
        pTI->hwnd = m_hWnd;
        pTI->uId = static_cast<UINT_PTR>(point.y) * 65536 + static_cast<UINT_PTR>(point.x);
        CRect client;
        GetClientRect(&client);
        pTI->rect = client;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        pTI->uFlags = flags;
        return static_cast<INT_PTR>(pTI->uId);
    }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (pHdr->code != TTN_NEEDTEXT)
            return CWnd::OnNotify(wParam, lParam, pResult);
        auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(lParam);
        asked.push_back(pHdr->idFrom);
        std::snprintf(pInfo->szText, sizeof(pInfo->szText), "at %u,%u", static_cast<unsigned>(pHdr->idFrom & 0xFFFF),
                      static_cast<unsigned>(pHdr->idFrom >> 16));
        *pResult = 1;
        return TRUE;
    }
};

class CWndToolTipsTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        walk_.emplace();
        wnd_ = std::make_unique<CTipWnd>();
        ASSERT_TRUE(wnd_->CreateEx(0, nullptr, "tips", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                   nullptr));
        Pump();
    }
    void TearDown() override
    {
        wnd_.reset();
        walk_.reset();
        HeadlessAfxTest::TearDown();
    }
    void MoveTo(int x, int y)
    {
        CHeadlessDisplay::MoveTo(POINT{100 + x, 100 + y});
        Pump();
    }
    static bool TipShown()
    {
        const HWND tip = CWnd::GetThreadToolTip();
        return tip != nullptr && ::IsWindowVisible(tip);
    }
    // The text of the tool on show, asked of the window once more.
    static std::string TipText()
    {
        const HWND tip = CWnd::GetThreadToolTip();
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        if (::SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)) == 0)
            return {};
        char text[128] = {};
        ti.lpszText = text;
        ::SendMessage(tip, TTM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(&ti));
        return text;
    }

    std::unique_ptr<CTipWnd> wnd_;

private:
    std::optional<testsupport::ScopedPreTranslateWalk> walk_;
};

TEST_F(CWndToolTipsTest, EveryPointIsANewToolWhoseTextIsAskedWhenTheTipShows)
{
    MoveTo(40, 30);
    EXPECT_EQ(CWnd::GetThreadToolTip(), nullptr) << "no tips before EnableToolTips";

    EXPECT_FALSE(wnd_->EnableToolTips(TRUE));
    MoveTo(40, 30);
    Advance(400);
    EXPECT_FALSE(TipShown());
    Advance(200);
    ASSERT_TRUE(TipShown());
    ASSERT_EQ(wnd_->asked.size(), 1u);
    EXPECT_EQ(wnd_->asked[0], 30u * 65536u + 40u);
    EXPECT_EQ(TipText(), "at 40,30");

    // A move to the next pixel drops the tip and asks again.
    MoveTo(41, 30);
    EXPECT_FALSE(TipShown());
    Advance(600);
    ASSERT_TRUE(TipShown());
    ASSERT_EQ(wnd_->asked.size(), 3u);
    EXPECT_EQ(TipText(), "at 41,30");

    // No tool: no tip, and nothing asked.
    MoveTo(41, 150);
    Advance(600);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(wnd_->asked.size(), 4u);

    // Off, the window's tool goes at once.
    MoveTo(50, 30);
    wnd_->EnableToolTips(FALSE);
    Advance(600);
    EXPECT_FALSE(TipShown());
}

TEST_F(CWndToolTipsTest, OnlyAlwaysTipToolsShowWhileTheWindowIsInactive)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP | WS_VISIBLE, 500, 100, 100, 100, nullptr, nullptr));
    ::SetActiveWindow(other.GetSafeHwnd());
    Pump();
    ASSERT_NE(::GetActiveWindow(), wnd_->GetSafeHwnd());
    wnd_->EnableToolTips(TRUE);

    wnd_->flags = 0;
    MoveTo(40, 30);
    Advance(600);
    EXPECT_FALSE(TipShown());
    EXPECT_TRUE(wnd_->asked.empty());

    wnd_->flags = TTF_ALWAYSTIP;
    MoveTo(42, 30);
    Advance(600);
    EXPECT_TRUE(TipShown());

    // Active again, a plain tool shows too.
    ::SetActiveWindow(wnd_->GetSafeHwnd());
    wnd_->flags = 0;
    MoveTo(44, 30);
    Advance(600);
    EXPECT_TRUE(TipShown());
}

TEST_F(CWndToolTipsTest, TheTipGoesWithTheWindowItServed)
{
    wnd_->EnableToolTips(TRUE);
    MoveTo(40, 30);
    Advance(600);
    const HWND tip = CWnd::GetThreadToolTip();
    ASSERT_TRUE(TipShown());
    wnd_->DestroyWindow();
    Pump();
    EXPECT_FALSE(::IsWindow(tip));
    EXPECT_EQ(CWnd::GetThreadToolTip(), nullptr);
}

TEST(InitCommonControlsExTest, AnswersTrueForAWellFormedRequest)
{
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
    EXPECT_TRUE(InitCommonControlsEx(&icc));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

}  // namespace
