#pragma once
// The monitor road's recorded hour opened as a user opens it in the real
// main frame: "Open Personal file direct..." by Ctrl+F, the name typed into
// the dialog, Enter; the program's own pages, bars and panes. The keyed
// opening alone, with the test's stand-in pages, serves a round through
// the frames.

#include "platform/user/InputInjection.h"
#include "tests/app/KeyedFileChoice.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/support/RecordedRideHour.h"

#include <functional>

class KeyedFileOpenTest : public PersonFileFrameTest {
protected:
    void BeforeStart() override { user::ResetInputState(); }
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_chooser.CreateEx(0, nullptr, "Chooser", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        // The started program is drawn and has idled (its trees filled)
        // before a user's first key.
        Idle();
    }
    void TearDown() override
    {
        if (m_chooser.GetSafeHwnd() != nullptr)
            m_chooser.DestroyWindow();
        PersonFileFrameTest::TearDown();
        user::ResetInputState();
    }

    // The queue drained, then the program's idle pass (its bars' command
    // states, where the sessions bar takes its first session) and what
    // that posts, as the program's message loop runs them.
    void Idle()
    {
        Pump();
        IdlePass();
    }
    // The idle pass and what it posts (the analysis pane's first run of an
    // opened file among it); after those messages the loop goes idle once
    // more, so the command states see what they changed.
    void IdlePass()
    {
        m_app->OnIdle(0);
        if (user::PumpMessagesUntilIdle() > 0) {
            m_app->OnIdle(0);
            Pump();
        }
    }

    // Ctrl+F, the name typed into the dialog, Enter (whenTyped runs just
    // before it); the recall frame that opened, or null.
    CPFL_CldFrm* OpenByKeys(const CString& strName, std::function<void()> whenTyped = nullptr)
    {
        CPFL_CldFrm* pFrame = TypeOpen(strName, std::move(whenTyped));
        IdlePass();
        return pFrame;
    }
    // The same up to the program's first idle pass: the frame is open,
    // its page not yet given its session.
    CPFL_CldFrm* TypeOpen(const CString& strName, std::function<void()> whenTyped = nullptr)
    {
        m_chooser.Arm(strName, std::move(whenTyped));
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey('F');
        user::InjectKey(VK_CONTROL, false);
        Pump();
        EXPECT_TRUE(m_chooser.done) << strName.GetString();
        return m_chooser.done ? dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive()) : nullptr;
    }

    CKeyedFileChoice m_chooser;
};

class RecordedHourTest : public KeyedFileOpenTest {
protected:
    void SetUp() override
    {
        KeyedFileOpenTest::SetUp();
        if (HasFatalFailure())
            return;
        UseProgramsOwnPages();
    }
};
