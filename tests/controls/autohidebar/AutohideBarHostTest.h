#pragma once
// The auto-hide bar in the dashboard host on the headless display, with an
// animated toolbar made through the registries as its hosted control, both
// children of the spy host; the toolbar's questions are answered by an
// owner window. Driven by injected pointer input and the manual clock.

#include "controls/autohidebar/CMorvexAutohideBar.h"
#include "controls/menu/CMorvexMenu.h"
#include "tests/controls/animtoolbar/AnimToolbarHostTest.h"

#include <gtest/gtest.h>

namespace testsupport {

class AutohideBarHostTest : public AnimToolbarHostTest {
public:
    static constexpr RECT kPanelRect{0, 0, 200, 400};

protected:
    void SetUp() override
    {
        AnimToolbarHostTest::SetUp();
        if (HasFatalFailure())
            return;
        spy_->extra.push_back(WM_MOUSELEAVE);
    }

    // A bar over a hosted vertical toolbar of three icons (null: none).
    CMorvexAutohideBar* AddBar(bool bHosted = true, const RECT& rect = kPanelRect)
    {
        toolbar_ = bHosted ? AddToolbar(3, rect) : nullptr;
        if (toolbar_ != nullptr)
            toolbar_->SetOrientationOverride(2);
        auto* pBar = dynamic_cast<CMorvexAutohideBar*>(Add(CMorvexAutohideBar::kTypeId, rect));
        EXPECT_NE(pBar, nullptr);
        if (pBar == nullptr)
            return nullptr;
        pBar->SetHostedControl(toolbar_);
        Pump();
        spy_->log.clear();
        owner_->log.clear();
        return pBar;
    }

    static RECT WindowIn(const CWnd& wnd)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
        ::ScreenToClient(wnd.GetParent()->GetSafeHwnd(), &corners[0]);
        ::ScreenToClient(wnd.GetParent()->GetSafeHwnd(), &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    // A point of the bar's client rectangle, host client coordinates.
    static POINT InHost(const CMorvexAutohideBar& bar, Gdiplus::PointF client)
    {
        const RECT rc = WindowIn(bar);
        return POINT{rc.left + static_cast<LONG>(client.X), rc.top + static_cast<LONG>(client.Y)};
    }
    static POINT CentreOf(const CMorvexAutohideBar& bar, const Gdiplus::RectF& rc)
    {
        return InHost(bar, Gdiplus::PointF(rc.X + rc.Width / 2, rc.Y + rc.Height / 2));
    }
    // Lets the slide run to its end, one period at a time (a timer fires
    // once however long the clock jumps).
    void Slide()
    {
        for (int i = 0; i < 20; ++i)
            Advance(CMorvexAutohideBar::kSlidePeriod);
    }
    // The mouse passes over the open bar and leaves it: it closes.
    void Collapse(CMorvexAutohideBar& bar)
    {
        bar.SetDelays(0, 0);
        MoveTo(POINT{100, 200});
        MoveTo(POINT{600, 200});
        Slide();
        spy_->log.clear();
        owner_->log.clear();
    }
    // A click that no later press makes a double click of.
    void Click(POINT point)
    {
        PressAt(point);
        ReleaseAt(point);
        Advance(1000);
    }

    CMorvexAnimToolbar* toolbar_ = nullptr;
};

}  // namespace testsupport
