#pragma once
// Scroll bars in the dashboard host on the headless display, driven by
// injected mouse, wheel and keys and the manual message clock, with a host
// that is also their notify window and logs what reaches it.

#include "controls/base/ControlMessages.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/user/MessageQueue.h"
#include "tests/support/CSpyHostWnd.h"
#include "tests/support/ControlHostTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

inline constexpr int kScrollbarTypeId = CMorvexScrollbar::kTypeId;

class ScrollbarHostTest : public ControlHostTest {
protected:
    // 22 x 142 with the style's margin of 1: inner 20 x 140, arrows 20,
    // track 100 from pixel 21; range 0..10 with page 5 gives a thumb of
    // 50 and 10 pixels a value.
    static constexpr RECT kVertical{20, 20, 42, 162};
    static constexpr RECT kHorizontal{60, 20, 202, 42};

    void SetUp() override
    {
        ControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        auto spy = std::make_unique<CSpyHostWnd>();
        spy->extra.push_back(WM_MOUSELEAVE);
        ASSERT_TRUE(spy->CreateHost(nullptr, kHostRect));
        spy_ = spy.get();
        host_ = std::move(spy);
        Pump();
    }

    // A bar of the registry at the rectangle, with the spy as notify
    // window; orientation 0 keeps the style's (vertical).
    CMorvexScrollbar* AddBar(const RECT& rect, int nOrientation = 0, float fMin = 0.0f, float fMax = 10.0f,
                             float fPage = 5.0f, float fLine = 1.0f)
    {
        auto* pBar = dynamic_cast<CMorvexScrollbar*>(Add(kScrollbarTypeId, rect));
        EXPECT_NE(pBar, nullptr);
        if (pBar == nullptr)
            return nullptr;
        pBar->SetOrientation(nOrientation);
        pBar->SetNotifyWindow(spy_);
        pBar->SetMinimum(fMin);
        pBar->SetMaximum(fMax);
        pBar->SetPageSize(fPage);
        pBar->SetLineStep(fLine);
        Pump();
        spy_->log.clear();
        return pBar;
    }

    // Host client coordinates of a point of the bar.
    static POINT At(const RECT& rect, int x, int y) { return POINT{rect.left + x, rect.top + y}; }

    std::vector<CSpyHostWnd::Logged> Scrolls() const { return spy_->Of(WM_CTRL_SCROLL_CHANGED); }

    CSpyHostWnd* spy_ = nullptr;
};

}  // namespace testsupport
