#pragma once
// Buttons made through the control registries in the dashboard host on the
// headless display, driven by injected input. The host is the spy owner:
// it keeps every control message that reaches it, in arrival order.

#include "config/controls/ControlStyleClasses.h"
#include "controls/base/ControlMessages.h"
#include "controls/button/CMorvexButton.h"
#include "tests/support/ControlHostTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace buttontest {

inline constexpr int kButtonType = 13105;

struct LoggedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Logs the control messages (WM_CTRL_*) it is sent or posted.
class CSpyHostWnd : public CControlHostWnd {
public:
    std::vector<LoggedMessage> log;

    std::vector<LoggedMessage> Of(UINT message) const
    {
        std::vector<LoggedMessage> found;
        for (const LoggedMessage& m : log)
            if (m.message == message)
                found.push_back(m);
        return found;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_CTRL_MESSAGES_FIRST && message <= WM_CTRL_MESSAGES_LAST)
            log.push_back({message, wParam, lParam});
        return CControlHostWnd::WindowProc(message, wParam, lParam);
    }
};

class ButtonTest : public testsupport::ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        // The spy in the plain host's place, at the same screen rectangle.
        host_.reset();
        auto spy = std::make_unique<CSpyHostWnd>();
        spy_ = spy.get();
        host_ = std::move(spy);
        ASSERT_TRUE(host_->CreateHost(nullptr, kHostRect));
        SetActiveWindow(host_->GetSafeHwnd());
        Pump();
        PointerAway();
    }
    void TearDown() override
    {
        spy_ = nullptr;
        ControlHostTest::TearDown();
    }

    CMorvexButton* AddButton(const RECT& rect, BOOL bKeepAspect = FALSE, BOOL bSample = FALSE)
    {
        auto* pButton = dynamic_cast<CMorvexButton*>(Add(kButtonType, rect, bSample));
        EXPECT_NE(pButton, nullptr);
        if (pButton != nullptr && bKeepAspect) {
            pButton->SetKeepAspect(TRUE);
            host_->MoveControl(host_->GetControlCount() - 1, rect);
        }
        Pump();
        return pButton;
    }

    // The button's style copy, changed value by value, then applied.
    static void SetStyleInt(CMorvexButton* pButton, LPCSTR lpszName, int nValue)
    {
        CMOMVX_ControlStyle* pStyle = pButton->GetControlStyle();
        const int i = pStyle->GetRecordDef().IndexOf(lpszName);
        ASSERT_GE(i, 0) << lpszName;
        pStyle->SetValue(i, StyleValue(std::int32_t{nValue}));
    }
    static void SetStyleFloat(CMorvexButton* pButton, LPCSTR lpszName, float fValue)
    {
        CMOMVX_ControlStyle* pStyle = pButton->GetControlStyle();
        const int i = pStyle->GetRecordDef().IndexOf(lpszName);
        ASSERT_GE(i, 0) << lpszName;
        pStyle->SetValue(i, StyleValue(fValue));
    }
    static float StyleFloat(const CMorvexButton* pButton, LPCSTR lpszName)
    {
        const CMOMVX_ControlStyle* pStyle = pButton->GetControlStyle();
        return pStyle->GetFloat(pStyle->GetRecordDef().IndexOf(lpszName));
    }
    // The colour a look's ground ends in (the last stop of its fill), as
    // the screen shows it.
    static COLORREF GroundEnd(const CMorvexButton* pButton, int nState)
    {
        const CColorGradient& fill = pButton->GetLayoutParams().GetLook(nState).fill;
        return static_cast<COLORREF>(fill.GetStopColor(fill.GetStopCount() - 1) & 0x00FFFFFF);
    }

    // Screen point of a point in the button's window.
    static POINT At(const CMorvexButton* pButton, POINT client) { return Screen(pButton->GetSafeHwnd(), client); }
    static POINT Centre(const CMorvexButton* pButton)
    {
        const RECT& hit = pButton->GetLayoutParams().m_rcHit;
        return At(pButton, POINT{(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2});
    }
    static void MoveTo(POINT screen)
    {
        CHeadlessDisplay::MoveTo(screen);
        Pump();
    }
    static void PressAt(POINT screen)
    {
        CHeadlessDisplay::PressAt(screen);
        Pump();
    }
    static void ReleaseAt(POINT screen)
    {
        CHeadlessDisplay::ReleaseAt(screen);
        Pump();
    }
    static void KeyDown(int vk)
    {
        user::InjectKey(vk, true);
        Pump();
    }
    static void KeyUp(int vk)
    {
        user::InjectKey(vk, false);
        Pump();
    }
    // Outside every window of the test.
    static void PointerAway() { MoveTo(POINT{1500, 900}); }

    std::vector<LoggedMessage> Commands() const { return spy_->Of(WM_CTRL_COMMAND); }

    CSpyHostWnd* spy_ = nullptr;
};

}  // namespace buttontest
