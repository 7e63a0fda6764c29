// The program's own device dialogs in its start-up and its firmware
// command: an unusable stored sub-device shows the message and the devices
// list, whose Cancel ends the start and whose choice starts the program
// with that model; the firmware command's selection with Escape does
// nothing further.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "config/CurrentSubdevice.h"
#include "dialogs/devices/CDlgMAI_DevicesList.h"
#include "model/gui/MessageBoxes.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ModalDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The real device dialogs; the rest of start-up and of the firmware
// command answer as cancelled and are recorded.
class CDeviceChoiceDialogs : public CMorvexShellDialogs {
public:
    void RunInitialization() override {}
    int RunPersonalFileIntro() override { return -1; }
    int RunRaceIntro() override { return -1; }
    BOOL RunFtdiDevices(CString&) override { return calls.push_back("FtdiDevices"), FALSE; }
    void RunProgramDeviceModelB() override { calls.push_back("ProgramB"); }

    std::vector<std::string> calls;
};

void ClickAt(POINT screen)
{
    CHeadlessDisplay::ClickAt(screen);
    user::PumpMessagesUntilIdle();
}

void ClickItem(HWND dialog, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

class DeviceChoiceStartupTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SetParameter("Morvex_CurrentSubdevice", "999");
        CShellDialogs::Set(&m_dialogs);
    }
    void TearDown() override
    {
        StartedAppTest::TearDown();
        CurrentSubdeviceId = -1;
        CurrentSubdeviceTypeKey.Empty();
    }

    CDeviceChoiceDialogs m_dialogs;
};

TEST_F(DeviceChoiceStartupTest, CancelInTheDevicesListEndsTheStart)
{
    m_driver.Arm("DEVICES LIST", [](HWND list) { ClickItem(list, IDCANCEL); });
    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_TRUE(m_driver.Ran());
    ASSERT_FALSE(InfoTexts().empty());
    EXPECT_EQ(InfoTexts().front(), GetResourceString(IDS_DEFINE_CURRENT_DEVICE));
    EXPECT_FALSE(m_app->IsStartupComplete());
}

TEST_F(DeviceChoiceStartupTest, TheChosenModelStartsTheProgramAndTheFirmwareSelectionsEscapeDoesNothing)
{
    const std::string shot = ::testing::TempDir() + "startup_devices_list.png";
    m_driver.Arm("DEVICES LIST", [&](HWND hList) {
        auto* pList = dynamic_cast<CDlgMAI_DevicesList*>(CWnd::FromHandlePermanent(hList));
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->m_grid.GetNumberRows(), 2);
        CRect cell;
        ASSERT_TRUE(pList->m_grid.GetCellRect(0, 1, &cell));
        POINT at = cell.CenterPoint();
        ::ClientToScreen(pList->m_grid.m_hWnd, &at);
        ClickAt(at);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hList, shot.c_str()));
        ClickItem(hList, IDOK);
    });
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(CurrentSubdeviceId, 28);
    CMainFrame* pFrame = m_app->GetMorvexMainFrame();
    ASSERT_NE(pFrame, nullptr);
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, "ZENTROVA Morvex Zentrova model B");

    // The firmware command: Escape in the selection, then nothing.
    m_driver.Arm(" SELECT DEVICE", [](HWND) {
        CHeadlessDisplay::PressKey(VK_ESCAPE);
        user::PumpMessagesUntilIdle();
    });
    pFrame->SendMessage(WM_COMMAND, ID_UPDATE_FIRMWARE, 0);
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_TRUE(m_dialogs.calls.empty());
    EXPECT_EQ(CurrentSubdeviceTypeKey, "SDE_ZENTROVA_B");

    // Model A chosen: the command goes on to the adapter choice.
    m_driver.Arm(" SELECT DEVICE", [](HWND hDialog) { ClickItem(hDialog, IDC_MAI_SELECT_ZENTROVA); });
    pFrame->SendMessage(WM_COMMAND, ID_UPDATE_FIRMWARE, 0);
    EXPECT_EQ(m_dialogs.calls, std::vector<std::string>{"FtdiDevices"});
    EXPECT_EQ(CurrentSubdeviceTypeKey, "SDE_ZENTROVA");
}

}  // namespace
