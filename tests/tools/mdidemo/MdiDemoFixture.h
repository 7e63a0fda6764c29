// Starts the demonstration program in the test process and takes it down
// again, with look-ups of its frames and documents by title.
#pragma once

#include "tools/mdidemo/DemoApp.h"
#include "tools/mdidemo/DemoDoc.h"
#include "tools/mdidemo/DemoFrames.h"
#include "tools/mdidemo/DemoResources.h"
#include "tools/mdidemo/DemoTrace.h"
#include "tools/mdidemo/DemoViews.h"

#include "tests/platform/base/TempConfigHome.h"

#include "platform/afx/CDocTemplate.h"
#include "platform/afx/CWnd.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/display/Display.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace mdidemotest {

// A hidden window that runs steps while a modal loop (a menu, a dialog)
// runs: the first from a posted message, each next one from a timer due at
// once, which the queue hands out only after the input the step before
// injected. The message clock is manual meanwhile.
class CScriptWnd : public CWnd {
public:
    static constexpr UINT kRunFirst = WM_APP + 77;
    static constexpr UINT_PTR kNextTimer = 77;

    explicit CScriptWnd(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        m_wasManual = user::IsManualMessageClock();
        user::SetManualMessageClock(true);
        CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
        PostMessage(kRunFirst);
    }
    ~CScriptWnd() override
    {
        DestroyWindow();
        user::SetManualMessageClock(m_wasManual);
    }

    // Whether every step ran.
    bool Done() const { return m_next >= m_steps.size(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunFirst || (message == WM_TIMER && wParam == kNextTimer)) {
            KillTimer(kNextTimer);
            if (m_next < m_steps.size()) {
                m_steps[m_next++]();
                if (m_next < m_steps.size()) {
                    SetTimer(kNextTimer, USER_TIMER_MINIMUM, nullptr);
                    user::AdvanceMessageClock(USER_TIMER_MINIMUM);
                }
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    bool m_wasManual = false;
};

// A key pressed and released into the queue (no pumping: a modal loop
// running takes it).
inline void QueueKey(int vk)
{
    user::InjectKey(vk, true);
    user::InjectKey(vk, false);
}

// The open pop-up menu windows ("#32768"), painted now, first opened first.
inline std::vector<HWND> OpenMenuWindows()
{
    std::vector<HWND> menus;
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char cls[32] = {};
        ::GetClassName(h, cls, sizeof cls);
        if (std::strcmp(cls, "#32768") == 0 && ::IsWindowVisible(h)) {
            ::UpdateWindow(h);
            menus.insert(menus.begin(), h);
        }
    }
    return menus;
}

// The running demo: InitInstance as main() runs it, without the loop (the
// tests pump), and a recording services seam for its questions.
class DemoSession {
public:
    // The registry file stays in a temporary folder for the whole session,
    // restarts included (Stop, then Start again, reads what was saved).
    bool Start()
    {
        DemoTrace().Clear();
        DemoTrace().m_stopAt = 0;
        app_ = std::make_unique<CDemoApp>();
        // After the application, which installs the real message boxes.
        previousServices_ = AfxSetUiServices(&ui_);
        if (!app_->InitInstance())
            return false;
        user::PumpMessagesUntilIdle();
        frame_ = app_->MainFrame();
        return frame_ != nullptr;
    }

    void Stop()
    {
        if (app_ == nullptr)
            return;
        // Nothing left to ask about, then the frame goes as on exit.
        for (CDemoDoc* doc : Docs())
            doc->SetModifiedFlag(FALSE);
        if (app_->m_pMainWnd != nullptr)
            app_->m_pMainWnd->SendMessage(WM_CLOSE);
        user::PumpMessagesUntilIdle();
        MSG quit{};
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        app_->ExitInstance();
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        AfxSetUiServices(previousServices_);
        app_.reset();
        frame_ = nullptr;
    }

    std::vector<CDemoDoc*> Docs() const
    {
        std::vector<CDemoDoc*> docs;
        if (app_ == nullptr || app_->DocTemplate() == nullptr)
            return docs;
        POSITION pos = app_->DocTemplate()->GetFirstDocPosition();
        while (pos != nullptr)
            docs.push_back(static_cast<CDemoDoc*>(app_->DocTemplate()->GetNextDoc(pos)));
        return docs;
    }

    CDemoDoc* Doc(const char* title) const
    {
        for (CDemoDoc* doc : Docs())
            if (doc->GetTitle() == title)
                return doc;
        return nullptr;
    }

    // The MDI client's document frames, topmost first.
    std::vector<CDemoChildFrame*> Children() const
    {
        std::vector<CDemoChildFrame*> children;
        if (frame_ == nullptr)
            return children;
        for (HWND h = ::GetWindow(frame_->m_hWndMDIClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            CWnd* wnd = CWnd::FromHandlePermanent(h);
            if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CDemoChildFrame)))
                children.push_back(static_cast<CDemoChildFrame*>(wnd));
        }
        return children;
    }

    CDemoChildFrame* Child(const char* title) const
    {
        for (CDemoChildFrame* child : Children())
            if (child->GetActiveDocument() != nullptr && child->GetActiveDocument()->GetTitle() == title)
                return child;
        return nullptr;
    }

    std::unique_ptr<CDemoApp> app_;
    CDemoMainFrame* frame_ = nullptr;
    CRecordingUiServices ui_;

    // The services the application installed (the windows' ones, whose
    // progress drives the status bar), for tests that want them.
    void UseApplicationServices() { AfxSetUiServices(previousServices_); }
    void UseRecordingServices() { AfxSetUiServices(&ui_); }

private:
    CUiServices* previousServices_ = nullptr;
};

class MdiDemoTest : public ::testing::Test, public DemoSession {
protected:
    TempConfigHome home_;   // before the session: the demo's profile lives here

    void SetUp() override { ASSERT_TRUE(Start()) << "the demo did not start"; }
    void TearDown() override { Stop(); }

    static CHeadlessDisplay* Headless() { return dynamic_cast<CHeadlessDisplay*>(GetDisplay()); }

    static std::string MenuText(HMENU menu, int pos)
    {
        char text[128] = {};
        GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        return text;
    }

    // What the update handlers on the main frame's route say of nID.
    CTestCmdUI& UpdateState(UINT nID)
    {
        state_ = std::make_unique<CTestCmdUI>();
        state_->m_nID = nID;
        state_->DoUpdate(frame_, TRUE);
        return *state_;
    }

    // Keys held, vk pressed and released, keys let go; the messages handled.
    static void Press(std::initializer_list<int> held, int vk)
    {
        for (int key : held)
            user::InjectKey(key, true);
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
        for (int key : held)
            user::InjectKey(key, false);
        user::PumpMessagesUntilIdle();
    }

    static bool IsInside(HWND hwnd, HWND ancestor)
    {
        for (; hwnd != nullptr; hwnd = ::GetParent(hwnd))
            if (hwnd == ancestor)
                return true;
        return false;
    }

    // wnd's rectangle in parent's client coordinates.
    static CRect ChildRect(CWnd* wnd, CWnd* parent)
    {
        CRect rect;
        wnd->GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
        return rect;
    }

private:
    std::unique_ptr<CTestCmdUI> state_;
};

}  // namespace mdidemotest
