#pragma once
// Scroll bars in the dashboard host on the headless display, driven by
// injected mouse, wheel and keys and the manual message clock, with a host
// that is also their notify window and logs what reaches it. A scroll
// message is logged with the value its wParam points at when it is
// handled, as a container reads it.

#include "controls/base/ControlMessages.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/user/MessageQueue.h"
#include "tests/support/ControlHostTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

inline constexpr int kScrollbarTypeId = CMorvexScrollbar::kTypeId;

class CScrollSpyWnd : public CControlHostWnd {
public:
    struct Logged {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        float value;   // *wParam of a scroll message when handled
    };
    std::vector<Logged> Of(UINT message) const
    {
        std::vector<Logged> out;
        for (const Logged& logged : log) {
            if (logged.message == message)
                out.push_back(logged);
        }
        return out;
    }
    std::vector<Logged> log;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CTRL_SCROLL_CHANGED)
            log.push_back({message, wParam, lParam, *reinterpret_cast<const float*>(wParam)});
        else if (message == WM_CTRL_MOUSEDOWN || message == WM_MOUSELEAVE)
            log.push_back({message, wParam, lParam, 0.0f});
        return CControlHostWnd::WindowProc(message, wParam, lParam);
    }
};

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
        auto spy = std::make_unique<CScrollSpyWnd>();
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

    std::vector<CScrollSpyWnd::Logged> Scrolls() const { return spy_->Of(WM_CTRL_SCROLL_CHANGED); }

    CScrollSpyWnd* spy_ = nullptr;
};

}  // namespace testsupport
