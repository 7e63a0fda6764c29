// The program's boxes run modally over the real main frame shown
// maximised: while one runs, the frame, its toolbars and its accelerators
// take no input, boxes opened from boxes keep it so until the outermost
// ends, and then the frame has the activation and the keyboard again.

#include "app/CMainFrame.h"
#include "app/CMorvexToolbars.h"
#include "dialogs/messages/CDlgMAI_Info.h"
#include "platform/afx/CToolBar.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/ModalDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The real main frame; the Monitor command is only noted, since what it
// opens is not this test's matter.
class CCommandNotingFrame : public CMainFrame {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT nId = LOWORD(wParam);
        commands.push_back(nId);
        if (nId == ID_PFL_MONITOR)
            return TRUE;
        return CMainFrame::OnCommand(wParam, lParam);
    }
};

class ModalLoopOverMainFrameTest : public ShownMainFrameTest {
protected:
    void SetUp() override
    {
        ShownMainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        for (testsupport::CModalDriver* pDriver : {&m_outer, &m_inner})
            ASSERT_TRUE(pDriver->CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        for (testsupport::CModalDriver* pDriver : {&m_outer, &m_inner})
            if (pDriver->GetSafeHwnd() != nullptr)
                pDriver->DestroyWindow();
        ShownMainFrameTest::TearDown();
    }
    CMainFrame* NewFrame() override
    {
        m_pNoting = new CCommandNotingFrame;
        return m_pNoting;
    }

    // The centre of the Monitor button on a shown toolbar of the frame.
    std::optional<POINT> MonitorButton() const
    {
        CMorvexToolbars& toolbars = m_pFrame->GetToolbars();
        for (int i = 0; i < toolbars.GetCount(); ++i) {
            CToolBar& bar = toolbars.GetAt(i)->toolbar;
            const bool bShown = bar.GetSafeHwnd() != nullptr && bar.IsWindowVisible();
            const int nIndex = bShown ? bar.CommandToIndex(ID_PFL_MONITOR) : -1;
            if (nIndex < 0)
                continue;
            CRect rect;
            bar.GetItemRect(nIndex, &rect);
            bar.ClientToScreen(&rect);
            return rect.CenterPoint();
        }
        return std::nullopt;
    }
    static void Click(POINT at)
    {
        user::InjectMouseMove(at);
        user::InjectMouseButton(VK_LBUTTON, true);
        user::InjectMouseButton(VK_LBUTTON, false);
        Pump();
    }
    // Ctrl+M, the Monitor command's accelerator.
    static void PressMonitorKeys()
    {
        user::InjectKey(VK_CONTROL, true);
        user::InjectKey('M', true);
        user::InjectKey('M', false);
        user::InjectKey(VK_CONTROL, false);
        Pump();
    }
    size_t MonitorCommands() const
    {
        size_t n = 0;
        for (UINT nId : m_pNoting->commands)
            n += nId == ID_PFL_MONITOR ? 1 : 0;
        return n;
    }
    bool FrameHasTheKeyboard() const
    {
        const HWND focus = ::GetFocus();
        return ::GetActiveWindow() == m_hFrame && (focus == m_hFrame || ::IsChild(m_hFrame, focus));
    }

    CCommandNotingFrame* m_pNoting = nullptr;
    // Act on the information boxes from inside their loops.
    testsupport::CModalDriver m_outer;
    testsupport::CModalDriver m_inner;
};

// The program's information box, run modally over its parent.
constexpr const char* kInfo = " INFO";
void RunInfoBox(const char* text, CWnd* pParent)
{
    CDlgMAI_Info box{CString(text), pParent};
    box.DoModal();
}

TEST_F(ModalLoopOverMainFrameTest, ClicksAndKeysForTheFrameDoNothingWhileABoxRuns)
{
    const std::optional<POINT> monitor = MonitorButton();
    ASSERT_TRUE(monitor.has_value()) << "no shown toolbar has the Monitor button";

    m_outer.Arm(kInfo, [&](HWND box) {
        EXPECT_FALSE(::IsWindowEnabled(m_hFrame));
        Click(*monitor);
        PressMonitorKeys();
        EXPECT_EQ(MonitorCommands(), 0u);
        // A press on the disabled frame leaves the box in front.
        EXPECT_EQ(::GetActiveWindow(), box);
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    });
    RunInfoBox("The workout was saved.", m_pFrame);
    ASSERT_TRUE(m_outer.Ran());

    EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
    EXPECT_TRUE(FrameHasTheKeyboard());
    // The same click and keys reach the frame once the box is gone.
    Click(*monitor);
    PressMonitorKeys();
    EXPECT_EQ(MonitorCommands(), 2u);
}

TEST_F(ModalLoopOverMainFrameTest, ABoxOverABoxKeepsTheFrameDisabledUntilTheOuterOneEnds)
{
    const std::optional<POINT> monitor = MonitorButton();
    ASSERT_TRUE(monitor.has_value());

    m_outer.Arm(kInfo, [&](HWND outer) {
        m_inner.Arm(kInfo, [&](HWND inner) {
            EXPECT_NE(inner, outer);
            EXPECT_FALSE(::IsWindowEnabled(m_hFrame));
            EXPECT_FALSE(::IsWindowEnabled(outer));
            Click(*monitor);
            EXPECT_EQ(MonitorCommands(), 0u);
            ::SendMessage(inner, WM_COMMAND, IDOK, 0);
        });
        RunInfoBox("The file is checked.", CWnd::FromHandle(outer));
        EXPECT_TRUE(m_inner.Ran());
        // Back in the outer box's loop: it has the activation, the frame
        // stays disabled.
        EXPECT_TRUE(::IsWindowEnabled(outer));
        EXPECT_EQ(::GetActiveWindow(), outer);
        EXPECT_FALSE(::IsWindowEnabled(m_hFrame));
        Click(*monitor);
        PressMonitorKeys();
        EXPECT_EQ(MonitorCommands(), 0u);
        ::SendMessage(outer, WM_COMMAND, IDOK, 0);
    });
    RunInfoBox("The workout was saved.", m_pFrame);
    EXPECT_TRUE(m_outer.Ran());
    EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
    EXPECT_TRUE(FrameHasTheKeyboard());
}

}  // namespace
