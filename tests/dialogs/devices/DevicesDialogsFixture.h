#pragma once
// The device dialogs over copies of the staged system databases, on the
// headless display: the tables open, an owner window in front, and
// helpers that act on a dialog as the user does.

#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CWinApp.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The dialogs' owner. A script posts it a check once it has acted: when
// the check comes while the dialog is still there, its loop did not end,
// and the dialog is ended so that the test fails instead of waiting.
class CDialogOwner : public CWnd {
public:
    static constexpr UINT kCheckEnded = WM_APP + 0x3A2;

    void CheckEndedLater(HWND hDlg) { PostMessage(kCheckEnded, 0, reinterpret_cast<LPARAM>(hDlg)); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kCheckEnded)
            return CWnd::WindowProc(message, wParam, lParam);
        const HWND hDlg = reinterpret_cast<HWND>(lParam);
        if (::IsWindow(hDlg)) {
            ADD_FAILURE() << "the dialog stayed open";
            ::EndDialog(hDlg, -2);
        }
        return 0;
    }
};

class DevicesDialogsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        m_app = std::make_unique<CWinApp>("Morvex");
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMPA_SubDevicesSet, nullptr);
        ASSERT_NE(g_pMPA_DevicesSet, nullptr);
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                     CRect(40, 40, 900, 700), nullptr, 0));
        m_owner.SetActiveWindow();
        Pump();
    }
    void TearDown() override
    {
        // No database error or other system box came up on the way.
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        m_tables.reset();
        m_app.reset();
        CurrentSubdeviceId = -1;
        CurrentSubdeviceTypeKey.Empty();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        SystemDatabasesTest::TearDown();
    }

    static void Pump() { user::PumpMessagesUntilIdle(); }
    static void Press(int vk)
    {
        CHeadlessDisplay::PressKey(vk);
        Pump();
    }
    static POINT CentreOf(HWND hwnd)
    {
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static void ClickAt(POINT screen)
    {
        CHeadlessDisplay::ClickAt(screen);
        Pump();
    }
    static void Click(HWND dialog, int id) { ClickAt(CentreOf(::GetDlgItem(dialog, id))); }

    void Execute(const char* sql) { g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql); }
    // The current sub-device as start-up finds it in the settings.
    void MakeCurrent(int nId) { SetCurrentSubdevice(nId, FALSE); }

    std::string Shot(const char* name) const { return ::testing::TempDir() + name; }

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CMOTables> m_tables;
    CRecordingMainFrame m_frame;
    CDialogOwner m_owner;
};
