// The tooltip list hands a relayed message only to the tooltips whose
// document-kind or view-type mask meets the caller's.

#include "app/CMorvexTooltips.h"

#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CMorvexTooltipsTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        ownerHwnd_ = CreatePlainParent(RECT{100, 100, 400, 300});
        ASSERT_NE(ownerHwnd_, nullptr);
        SetActiveWindow(ownerHwnd_);
        owner_ = CWnd::FromHandle(ownerHwnd_);
    }
    void TearDown() override
    {
        tooltips_.RemoveAll();
        HeadlessAfxTest::TearDown();
    }

    // A tooltip whose one tool is the whole owner window and hears only
    // what is relayed to it.
    CMyMorvexTooltip* Add(DWORD dwKindMask, DWORD dwViewMask, LPCTSTR lpszText)
    {
        auto tip = std::make_unique<CMyMorvexTooltip>(owner_, dwKindMask, dwViewMask, 0, 50, 5000);
        EXPECT_TRUE(tip->Create());
        TTTOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = ownerHwnd_;
        ti.uId = reinterpret_cast<UINT_PTR>(ownerHwnd_);
        ti.lpszText = const_cast<LPSTR>(lpszText);
        EXPECT_TRUE(tip->m_tooltip.SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
        CMyMorvexTooltip* raw = tip.get();
        tooltips_.Add(std::move(tip));
        return raw;
    }

    // A mouse move over the owner relayed with the masks, then the delay.
    void Hover(DWORD dwKindMask, DWORD dwViewMask, int x)
    {
        MSG msg{};
        msg.hwnd = ownerHwnd_;
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(x, 40);
        tooltips_.RelayEvent(dwKindMask, dwViewMask, &msg);
        Advance(100);
    }

    HWND ownerHwnd_ = nullptr;
    CWnd* owner_ = nullptr;
    CMorvexTooltips tooltips_;
};

TEST_F(CMorvexTooltipsTest, RelayReachesTheTooltipsWhoseMasksMeet)
{
    CMyMorvexTooltip* monitor = Add(16, 0, "monitor");
    CMyMorvexTooltip* polar = Add(0, 32, "polar");
    ASSERT_EQ(tooltips_.GetCount(), 2);
    EXPECT_EQ(monitor->m_tooltip.GetDelayTime(TTDT_INITIAL), 50);
    EXPECT_EQ(monitor->m_tooltip.GetTipBkColor(), static_cast<COLORREF>(0xFFFFFF));

    Hover(0, 0, 20);
    EXPECT_FALSE(monitor->m_tooltip.IsWindowVisible());
    EXPECT_FALSE(polar->m_tooltip.IsWindowVisible());

    Hover(16 | 32, 1, 30);
    EXPECT_TRUE(monitor->m_tooltip.IsWindowVisible());
    EXPECT_FALSE(polar->m_tooltip.IsWindowVisible());

    // The kind mask of one and the view mask of the other, in one call.
    monitor->m_tooltip.Pop();
    Hover(16, 32, 60);
    EXPECT_TRUE(polar->m_tooltip.IsWindowVisible());

    tooltips_.RemoveAll();
    EXPECT_EQ(tooltips_.GetCount(), 0);
}

TEST_F(CMorvexTooltipsTest, ATooltipWithoutOwnerWindowIsNotCreated)
{
    CMyMorvexTooltip orphan(nullptr, 1, 1, 0, 0, 0);
    EXPECT_FALSE(orphan.Create());
}

}  // namespace
