// The live-monitoring command in the real main frame with the program's
// own shell dialogs: the simulated bike is plugged in, "Monitor..." runs
// the device gate, whose autodetection finds the bike, identifies it on
// the stepped clock and closes; the frame's title then names the model.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CDatabaseFileChecks.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "device/CHIDDeviceList.h"
#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "dialogs/devices/CDlgMAI_ProgramDeviceZentrovaB.h"
#include "dialogs/messages/CDlgMAI_InfoModeless.h"
#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "dialogs/remote/CDlgMAI_Remote.h"
#include "dialogs/devices/CDlgMAI_ProgramDeviceZentrova.h"
#include "dialogs/devices/CDlgMAI_SelectDevice.h"
#include "model/FindDriveByVolumeLabel.h"
#include "platform/afx/CFileDialog.h"
#include "tests/support/NewYearsEve.h"
#include "tests/support/SimulatedBootloader.h"
#include "tools/bikesim/ModelABootloaderSim.h"
#include "db/CMPE_PersonsSet.h"
#include "db/CPFL_GeneralSet.h"
#include "model/MorvexGlobals.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/devices/HidApi.h"
#include "res/resource.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"
#include "tools/bikesim/VolumeStandInSim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Runs the frame's commands against simulated bikes, with the real modal dialogs operated by
// scripts. A script window polls with this posted message until a dialog of its type is active,
// then acts from inside that dialog's modal loop; a script often arms the one for the next dialog
// before its own closes. Two kinds of waiting alternate: Advance steps the message clock, while
// PumpUntil gives simulators and worker threads time to answer. The fixtures build on one base
// that saves and restores the current sub-device and other global state.
constexpr UINT WM_RUN_DIALOG_SCRIPT = WM_APP + 41;
// The model-B ids of the staged installation's settings.
constexpr WORD kVendorB = 0x04d8;
constexpr WORD kProductB = 0x0033;

// The program's dialogs; the rider's file is asked for only when a test
// says so.
class CGateDialogs : public CMorvexShellDialogs {
public:
    // Records the type before deciding anything, so a test can see that the gate let the command
    // through. Unless runBasicData is set it returns FALSE, and the command ends here without a
    // dialog or a file.
    BOOL RunPersonBasicData(LPCTSTR lpszType, int nMode, CString& strNewFile) override
    {
        askedFor = lpszType;
        if (runBasicData) {
            const BOOL bOk = CMorvexShellDialogs::RunPersonBasicData(lpszType, nMode, strNewFile);
            newFile = strNewFile;
            return bOk;
        }
        return FALSE;
    }
    // A text no device type uses, so "never called" can be told from a call with an empty type.
    CString askedFor = "(not asked)";
    bool runBasicData = false;
    CString newFile;
};

// Runs a script on a dialog of the type once it is the active window, from
// inside its modal loop; the loop is ended afterwards.
template <class TDialog>
class CDialogScriptFor : public CWnd {
public:
    // Starts the polling and returns at once. The window must exist by now, because the message is
    // posted to its handle. Arming again resets the counters, so runs counts from the latest Arm.
    void Arm(std::function<void(TDialog&)> fn)
    {
        m_script = std::move(fn);
        m_tries = 0;
        runs = 0;
        PostMessage(WM_RUN_DIALOG_SCRIPT);
    }
    // Lets a test tell that the dialog really came up: 0 after the command means the script's
    // checks were not reached at all.
    int runs = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_RUN_DIALOG_SCRIPT)
            return CWnd::WindowProc(message, wParam, lParam);
        // A poll message can still arrive after the script was taken; it ends here without being
        // posted again.
        if (!m_script)
            return 0;
        // Looks the window up among those with a C++ object, so another window or another dialog
        // type gives null and the polling goes on.
        auto* pDialog = dynamic_cast<TDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (pDialog == nullptr) {
            // Posting again rather than looping lets the thread handle other messages in between,
            // the opening of the dialog included. The limit turns a dialog that never opens into a
            // failure instead of an endless poll.
            if (++m_tries < 100000)
                PostMessage(WM_RUN_DIALOG_SCRIPT);
            else
                ADD_FAILURE() << "the dialog did not come up";
            return 0;
        }
        // The script is moved out and the member cleared before the call. It pumps messages
        // itself, so WindowProc can be entered again while it runs, and it must neither start
        // twice nor be destroyed while running.
        auto run = std::move(m_script);
        m_script = nullptr;
        // Counted before the call, so a script that an ASSERT ends early still counts as run.
        ++runs;
        run(*pDialog);
        // Whatever the script left, the loop ends.
        pDialog->PostMessage(WM_COMMAND, IDCANCEL);
        return 0;
    }

private:
    // Empty while nothing is armed; WindowProc takes that as the sign to stop polling.
    std::function<void(TDialog&)> m_script;
    int m_tries = 0;
};
using CDialogScript = CDialogScriptFor<CDlgMAI_DeviceAutodetect>;

class DeviceAutodetectEndToEndTest : public MainFrameTest {
protected:
    // Installs the definitions, the test's dialogs and the file checks before the frame is made,
    // and notes each previous global value so that TearDown can put it back.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_devices = std::make_unique<CMOMVX_Devices>();
        m_communications = std::make_unique<CMOMVX_Communications>();
        m_communications->ResetToDefaults(FALSE);
        // The earlier dialogs object is kept as a plain pointer and set again in TearDown, before
        // m_dialogs is destroyed with the fixture.
        m_pPrevious = CShellDialogs::Get();
        CShellDialogs::Set(&m_dialogs);
        // The autodetection writes both of these globals, so without the copies one test's bike
        // would be the next one's starting point.
        m_previousSubdevice = CurrentSubdeviceId;
        m_previousSubdeviceType = CurrentSubdeviceTypeKey;
        // The monitor command checks the personal-file template first.
        m_previousChecks = GetDatabaseFileChecks();
        InstallDatabaseFileChecks();
        ASSERT_TRUE(MakeMainFrame());
        m_pFrame->ShowWindow(SW_SHOW);
        // The script windows are made without WS_VISIBLE: they just receive posted messages and
        // stay out of the screenshots.
        ASSERT_TRUE(m_script.CreateEx(0, nullptr, "script", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(m_basicData.CreateEx(0, nullptr, "basic data", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        Pump();
    }
    // The frame goes first, then the device list and the definitions, and the simulators stop
    // last. The null checks cover a SetUp that stopped early and tests that plugged in one model
    // or none.
    void TearDown() override
    {
        DestroyMainFrame();
        CHIDDeviceList::Install(nullptr);
        if (m_communications)
            m_communications->RemoveAllChildren(FALSE);
        m_communications.reset();
        m_devices.reset();
        // Stop the bike, take out the backend, then delete the folder: both of them work with that
        // folder.
        if (m_bikeB) {
            m_bikeB->Stop();
            MvxHidSetBackend(nullptr);
            std::filesystem::remove_all(m_hidFolder);
        }
        if (m_bikeA) {
            m_bikeA->Stop();
            ::unsetenv("MORVEX_FTDI_PORT_22000001");
        }
        CShellDialogs::Set(m_pPrevious);
        SetDatabaseFileChecks(m_previousChecks);
        CurrentSubdeviceId = m_previousSubdevice;
        CurrentSubdeviceTypeKey = m_previousSubdeviceType;
        MainFrameTest::TearDown();
    }

    // Reads the global definitions as the program does, and answers false while none are
    // installed.
    static bool HasBike(const char* pszSerial)
    {
        for (int i = 0; g_pMOMVX_Devices != nullptr && i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                if (pDevice->m_strSerialNumber == pszSerial)
                    return true;
        return false;
    }

    // The bike's notice, then the driver's settle time on the message clock.
    bool Arrive(const char* pszSerial, WORD wVendor, WORD wProduct)
    {
        devnotify::DeviceEvent event;
        event.bArrival = TRUE;
        event.classGuid = GUID_DEVINTERFACE_USB_DEVICE;
        event.strName = devnotify::MakeUsbInterfaceName(wVendor, wProduct, pszSerial);
        // The pump delivers the notice before the clock is stepped. Stepping first would use up
        // the 2000 ms before the settle time had begun.
        devnotify::InjectDeviceEvent(event);
        Pump();
        // Long enough for both models: model A settles in 2000 ms, model B in 1000.
        Advance(2000);
        // Model B is opened through the HID simulator, which connects in real time, so the stepped
        // clock alone is not enough. With model A plugged in, m_bikeB is null and the wait is
        // skipped.
        if (m_bikeB && !m_bikeB->WaitForConnection(10000))
            return false;
        return testsupport::PumpUntil([&] { return HasBike(pszSerial); });
    }
    // Returns false instead of asserting, so that the caller's ASSERT_TRUE ends the test itself.
    // The port variable has to be set before the notice, since the serial in the notice leads to
    // it.
    bool PlugModelA()
    {
        bikesim::ModelABikeSim::Options options;
        // No live samples by themselves: a test that needs some asks for an exact number with
        // Emit.
        options.samplesPerSecond = 0;
        m_bikeA = std::make_unique<bikesim::ModelABikeSim>(options);
        if (!m_bikeA->Start())
            return false;
        ::setenv("MORVEX_FTDI_PORT_22000001", m_bikeA->SlavePath().c_str(), 1);
        return Arrive("22000001", 0x0403, 0x6001);
    }
    // The answer the bike will give is set before it starts, and the backend is in place before
    // the notice, so the frame finds a complete bike when it opens the device.
    bool PlugModelB(int nIdentity, int nSubDevice)
    {
        char pattern[] = "/tmp/mvx-detect-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return false;
        m_hidFolder = pattern;
        // Held in the fixture before Start is tried, so TearDown stops the bike and removes the
        // folder even when starting fails.
        m_bikeB = std::make_unique<bikesim::ModelBBikeSim>(m_hidFolder.string(), kVendorB, kProductB, "25000001");
        m_bikeB->SetIdentity(nIdentity, nSubDevice);
        if (!m_bikeB->Start())
            return false;
        MvxHidSetBackend(MvxHidCreateSimBackend(m_hidFolder.string().c_str()));
        // Shortens the open delay of the frame's own list, so the frame must exist before this is
        // called.
        m_pFrame->GetHidDevices().m_deviceTiming.dwOpenSleep = 1;
        return Arrive("25000001", kVendorB, kProductB);
    }

    // "Monitor..." with the script acting on the autodetection it opens.
    // afterStored runs once the device was stored, before the gate closes.
    void Monitor(const std::string& shot, const std::function<bool()>& identifyAsked,
                 const std::function<void()>& afterStored = nullptr)
    {
        // Armed before the command is sent, because the SendMessage below does not return until
        // the modal dialogs have closed. That is also why capturing the arguments by reference is
        // sound here.
        m_script.Arm([&](CDlgMAI_DeviceAutodetect& d) {
            EXPECT_EQ(d.GetStatusText(), "Connecting to device...");
            EXPECT_EQ(d.grid.GetNumberRows(), 1);
            EXPECT_EQ(d.storeFlag, 1);
            d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + shot).c_str()));
            // Steps the clock so that the dialog gets as far as asking; the answer is then awaited
            // in real time.
            Advance(500);
            EXPECT_TRUE(testsupport::PumpUntil(identifyAsked)) << "the bike was asked who it is";
            // Waits for the result to be stored before the script returns, since the loop is ended
            // right after it and would cut the detection short.
            EXPECT_TRUE(testsupport::PumpUntil([&] { return d.stored != FALSE; }));
            // The moment to arm the next dialog's script: the gate is still open, and the next
            // dialog comes up inside the same command.
            if (afterStored)
                afterStored();
        });
        m_pFrame->SendMessage(WM_COMMAND, ID_PFL_MONITOR);
        EXPECT_EQ(m_script.runs, 1);
    }
    CString Title() const
    {
        CString strTitle;
        m_pFrame->GetWindowText(strTitle);
        return strTitle;
    }

    CGateDialogs m_dialogs;
    CShellDialogs* m_pPrevious = nullptr;
    CDialogScript m_script;
    CDialogScriptFor<CDlgPFL_BasicData> m_basicData;
    std::unique_ptr<CMOMVX_Devices> m_devices;
    std::unique_ptr<CMOMVX_Communications> m_communications;
    std::unique_ptr<bikesim::ModelABikeSim> m_bikeA;
    std::unique_ptr<bikesim::ModelBBikeSim> m_bikeB;
    std::filesystem::path m_hidFolder;
    // Holds the global's value from before the test; SetUp overwrites this -1.
    int m_previousSubdevice = -1;
    CString m_previousSubdeviceType;
    CDatabaseFileChecks* m_previousChecks = nullptr;
};

TEST_F(DeviceAutodetectEndToEndTest, MonitoringFindsTheModelABikeAndTheTitleNamesIt)
{
    // Starts on 28, which belongs to model B, so that the 3 expected below can come only from the
    // detection.
    SetCurrentSubdevice(28, TRUE);
    ASSERT_TRUE(PlugModelA());
    // A zero timeout makes this a quick look; PumpUntil repeats it and keeps the messages moving
    // in between.
    Monitor("detect_e2e_model_a.png", [&] { return m_bikeA->WaitForCommand(33, 0); });
    EXPECT_EQ(CurrentSubdeviceId, 3);
    EXPECT_NE(Title().Find("Zentrova model A"), -1) << Title().GetString();
    // The gate passed: the monitor goes on to the rider's file.
    EXPECT_EQ(m_dialogs.askedFor, "SDE_ZENTROVA");
}

// The rider's road to the new file: the gate with the simulated bike,
// then the basic-data dialog driven by keys; the file is read back.
TEST_F(DeviceAutodetectEndToEndTest, MonitoringThroughTheGateMakesTheRidersNewFile)
{
    SetCurrentSubdevice(3, TRUE);
    ASSERT_TRUE(PlugModelA());
    // Lets the real basic-data dialog run; without it the command would stop at the recorded
    // request.
    m_dialogs.runBasicData = true;
    CString strTitle;
    CString strDateText;
    // The texts are copied out because the dialog is gone when the command returns, and they are
    // compared with the file only then.
    const auto script = [&](CDlgPFL_BasicData& d) {
        d.GetWindowText(strTitle);
        // The date and time the dialog offers are taken down here, so the stored ones can be
        // checked without knowing the present time.
        strDateText = d.m_strDate + " " + d.m_strTime;
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_LASTNAME));
        // Typed in small letters although the file must hold "MEIER": the capitals have to come
        // from the dialog.
        CHeadlessDisplay::TypeText("meier");
        // Moves on by the Tab key and not by SetFocus, so the next name lands in the right field
        // only if the tab order is right.
        CHeadlessDisplay::PressKey(VK_TAB);
        Pump();
        CHeadlessDisplay::TypeText("anna");
        Pump();
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_HEIGHT));
        CHeadlessDisplay::TypeText("180");
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_WEIGHT));
        CHeadlessDisplay::TypeText("72.5");
        Pump();
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "basicdata_e2e.png").c_str()));
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDOK));
        // Space on the focused OK button presses it, as a rider without a mouse would.
        CHeadlessDisplay::PressKey(VK_SPACE);
        Pump();
    };
    // The second script is armed from inside the gate's, after the device was stored, so it is
    // already polling when the basic-data dialog opens.
    Monitor("basicdata_e2e_gate.png", [&] { return m_bikeA->WaitForCommand(33, 0); },
            [&] { m_basicData.Arm(script); });
    EXPECT_EQ(m_basicData.runs, 1);
    EXPECT_EQ(strTitle, "Personal data");
    ASSERT_FALSE(m_dialogs.newFile.IsEmpty());
    const std::filesystem::path path(m_dialogs.newFile.GetString());
    EXPECT_EQ(path.parent_path().filename(), "PersonalFiles");
    // Compares the beginning alone: rfind with position 0 returns 0 exactly when the name starts
    // with this text. What follows the names is left open.
    EXPECT_EQ(path.filename().string().rfind("ZENTROVA_MEIER_ANNA_", 0), 0u) << path;
    ASSERT_TRUE(std::filesystem::exists(path));

    // A real personal file, opened with its password.
    CDaoDatabase file;
    file.Open(m_dialogs.newFile, FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    CPFL_GeneralSet general(&file);
    // Exactly one record: the file describes a single person.
    ASSERT_EQ(general.OpenSql("SELECT * FROM [GENERAL]"), 1);
    EXPECT_EQ(general.m_LastName, "MEIER");
    EXPECT_EQ(general.m_FirstName, "ANNA");
    EXPECT_EQ(general.m_Height, 180);
    EXPECT_FLOAT_EQ(general.m_Weight, 72.5f);
    EXPECT_EQ(general.m_SubDeviceType, "SDE_ZENTROVA");
    // Formatted with the same two flags and joined by a space like the dialog's texts, so both
    // sides follow the same regional format.
    EXPECT_EQ(general.m_Date.Format(VAR_DATEVALUEONLY) + " " + general.m_Date.Format(VAR_TIMEVALUEONLY), strDateText);
    general.Close();
    file.Close();
    // Besides the file, the person must be listed once in the persons table. A separate set on the
    // same database leaves the program's own set where it stands.
    CMPE_PersonsSet persons(g_pMPE_PersonsSet->m_pDatabase);
    EXPECT_EQ(persons.OpenSql("SELECT * FROM [PERSONS] WHERE Lastname = 'MEIER'"), 1);
}

TEST_F(DeviceAutodetectEndToEndTest, MonitoringFindsTheModelBBikeByItsAnswersSubDevice)
{
    // One bike plays both cases. The second gives model A's sub-device although it is connected as
    // model B, so a choice made from the connection would fail.
    const struct {
        const char* what;
        int nSubDevice;
        const char* title;
    } cases[] = {
        {"its own sub-device", 28, "Zentrova model B"},
        // The answer's word decides, not the first sub-device of the type.
        {"another sub-device", 3, "Zentrova model A"},
    };
    // No sub-device is chosen at first, so even the first case has to get its 28 from the bike.
    SetCurrentSubdevice(-1, TRUE);
    ASSERT_TRUE(PlugModelB(bikesim::ModelBBikeSim::DefaultIdentity, cases[0].nSubDevice));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_bikeB->SetIdentity(bikesim::ModelBBikeSim::DefaultIdentity, c.nSubDevice);
        // The simulator keeps all reports since it started. Counting from here keeps the first
        // case's identify request from satisfying the second case.
        const size_t nBefore = m_bikeB->ReceivedReports().size();
        Monitor(std::string("detect_e2e_model_b_") + std::to_string(c.nSubDevice) + ".png", [&] {
            const auto reports = m_bikeB->ReceivedReports();
            // Byte 2 of a report holds the command number; the reports before nBefore are left
            // out.
            for (size_t i = nBefore; i < reports.size(); ++i)
                if (reports[i][2] == bikesim::ModelBBikeSim::IdentifyCommand)
                    return true;
            return false;
        });
        EXPECT_EQ(CurrentSubdeviceId, c.nSubDevice);
        EXPECT_NE(Title().Find(c.title), -1) << Title().GetString();
    }
}

}  // namespace

#include "db/CCalibrationCoefs.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "dialogs/calibration/CDlgMAI_Calib.h"
#include "dialogs/calibration/CDlgMAI_CalibForce.h"
#include "dialogs/calibration/CalibrationDeviceMessages.h"
#include "device/CMorvexCommunication.h"
#include "platform/afx/CNewMenu.h"
#include "platform/user/InputInjection.h"

#include <algorithm>

namespace {

// Finds the row by the type text in column 4, so the tests do not depend on the order of the
// sensors. The result is -1 when the type is missing, which callers must check before using it as
// a row.
long CalibRowOfType(CDlgMAI_Calib& d, const char* type)
{
    for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow)
        if (CString(d.m_grid.QuickGetText(4, nRow)) == type)
            return nRow;
    return -1;
}

// Adds the calibration dialog to the gate's scripts. Each test creates the m_calib window itself
// before it calls Calibrate, since arming posts to that window.
class CalibrationEndToEndTest : public DeviceAutodetectEndToEndTest {
protected:
    // The force row selected: its page, or null.
    static CDlgMAI_CalibForce* ForcePageOf(CDlgMAI_Calib& d)
    {
        const long nRow = CalibRowOfType(d, "CD_FORCE");
        if (nRow < 0)
            return nullptr;
        // Selecting the row changes the page, so the current page is fetched after the move and
        // the pump. The cast gives null if a different kind of page came up.
        d.m_grid.GotoRow(nRow, FALSE, -1);
        Pump();
        return dynamic_cast<CDlgMAI_CalibForce*>(d.GetCurrentPage());
    }
    // Ctrl+Q, as the menu text promises, through the program's own
    // translation of a key message. The key goes to the frame's walk at
    // once: the scripts that wait for the dialogs poll with posted
    // messages, which a queue hands out before any input.
    void PressCtrlQ(const std::function<void()>& arm)
    {
        // Ctrl is pressed and pumped through first, so that it counts as held when the accelerator
        // is looked up.
        user::InjectKey(VK_CONTROL, true);
        Pump();
        // Nothing is pumped between arming and the key. The script starts polling inside the
        // command's own dialogs.
        arm();
        MSG msg{};
        msg.hwnd = m_pFrame->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = 'Q';
        msg.lParam = 1;
        // Does not return until the command has finished, with the autodetection and the
        // calibration dialog both opened and closed inside this call. Ctrl is therefore released
        // after it.
        EXPECT_TRUE(AfxPreTranslateMessage(&msg)) << "Ctrl+Q is an accelerator of the frame";
        user::InjectKey(VK_CONTROL, false);
        Pump();
    }
    // Ctrl+Q through the gate; the script acts on the calibration dialog
    // that opens once the autodetection has stored the bike.
    void Calibrate(std::function<void(CDlgMAI_Calib&)> script)
    {
        Calibrate([this] { return m_bikeA->WaitForCommand(33, 5000); }, std::move(script));
    }
    // The general form, for a bike that is asked in another way. identifyAsked and script are
    // copied into the inner lambda, which runs later, from the gate's modal loop.
    void Calibrate(std::function<bool()> identifyAsked, std::function<void(CDlgMAI_Calib&)> script)
    {
        PressCtrlQ([&] {
            m_script.Arm([this, identifyAsked, script](CDlgMAI_DeviceAutodetect& d) {
                Advance(500);
                EXPECT_TRUE(testsupport::PumpUntil(identifyAsked)) << "the bike was asked who it is";
                // The calibration script is armed only after the device was stored, while the gate
                // is still open.
                EXPECT_TRUE(testsupport::PumpUntil([&] { return d.stored != FALSE; }));
                m_calib.Arm(script);
            });
        });
        // Both scripts must have run once. A zero here means that a dialog did not open, and then
        // the checks inside its script proved nothing.
        EXPECT_EQ(m_script.runs, 1) << "the autodetection came first";
        EXPECT_EQ(m_calib.runs, 1);
    }
    // Live messages until the dialog has them all.
    void EmitAndTake(CDlgMAI_Calib& d, int n)
    {
        CMorvexCommunication* pCommunication = d.GetCommunication();
        ASSERT_NE(pCommunication, nullptr);
        // Worked out before Emit, as messages may arrive at once. If 40 were counted and 5 are
        // sent, the wait is for 45.
        const std::uint32_t nExpected = pCommunication->GetMessageCount() + static_cast<std::uint32_t>(n);
        m_bikeA->Emit(n);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pCommunication->GetMessageCount() >= nExpected; }));
        // The count belongs to the communication object; the pump gives the dialog its turn to
        // take the messages in.
        Pump();
    }
    // The bike's force word held at nRaw, one shown value taken by "Set"
    // into a new row of the force nForce.
    void ApplyForce(CDlgMAI_Calib& d, CDlgMAI_CalibForce& page, int nRaw, const char* force)
    {
        // The new row comes first, because both "Set" and the typed force go into it.
        page.SendDlgItemMessage(IDC_CALIB_FORCE_ADD, BM_CLICK);
        Pump();
        m_bikeA->HoldLiveWord(1, nRaw);
        // One message more than the averaging length, so that the previous word has left the
        // average. After 100, the display must read exactly 612 and no mixture of the two.
        EmitAndTake(d, d.m_nAveraging + 1);
        EXPECT_EQ(d.m_sample.GetText(), CString(std::to_string(nRaw).c_str()));
        page.SendDlgItemMessage(IDC_CALIB_FORCE_SET, BM_CLICK);
        Pump();
        page.SetDlgItemText(IDC_CALIB_FORCE_FORCE, force);
        Pump();
    }
    std::vector<CalibrationDeviceEntry> StoredForceEntries()
    {
        std::vector<CalibrationDeviceEntry> entries;
        CMPA_CompsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
        // A result of zero or below, whether from no rows or a failure, gives an empty list, which
        // the caller has to check. Ordering by ID keeps the entries in a fixed sequence.
        if (set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE' "
                        "ORDER BY ID") <= 0)
            return entries;
        for (; !set.IsEOF(); set.MoveNext()) {
            CCalibrationCoefs coefs;
            // The coefficients are stored packed in one field and unpacked here, lowest degree
            // first. nRow is not filled in: the caller must set it before it builds a message from
            // an entry.
            coefs.LoadFromBlob(set.m_CalibrationCoefs);
            CalibrationDeviceEntry entry;
            entry.nSensorId = set.m_SensorID;
            for (INT_PTR i = 0; i < coefs.GetCount(); ++i)
                entry.coefficients.push_back(coefs.GetAt(i));
            entries.push_back(entry);
        }
        return entries;
    }
    CDialogScriptFor<CDlgMAI_Calib> m_calib;
};

TEST_F(CalibrationEndToEndTest, CtrlQFindsTheBikeCalibratesTheForceSendsItAndTheTableComesBack)
{
    // Starts on model B's number, so the 3 checked after the dialog shows that the gate changed
    // it.
    SetCurrentSubdevice(28, TRUE);
    ASSERT_TRUE(m_calib.CreateEx(0, nullptr, "calib", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(PlugModelA());
    // Lives outside the script because it is compared after the dialog has closed.
    std::vector<double> fitted;
    Calibrate([&](CDlgMAI_Calib& c) {
        EXPECT_EQ(m_ui.waitCursorDepth, 0) << "the wait cursor ends with the dialog's making";
        CString strCaption;
        c.GetWindowText(strCaption);
        EXPECT_EQ(strCaption, "SENSORS CALIBRATION");
        // The menu button's pop-up, owned by the dialog, has its items
        // measured: unmeasured they made a narrow blank pop-up.
        CNewMenu* pMenus = m_pFrame->GetContextMenu(CurrentWorkingMode);
        // An ASSERT in here leaves the script alone, not the test. The dialog is then cancelled,
        // and the size check on fitted after the command ends the test.
        ASSERT_NE(pMenus, nullptr);
        CMenu* pCalibMenu = pMenus->GetSubMenu(IDM_CALIB_MENU_INDEX);
        ASSERT_NE(pCalibMenu, nullptr);
        MENUITEMINFO info{};
        info.cbSize = sizeof(info);
        // The item's data is needed along with its id: both are passed on in the measure request,
        // as the system does for an owner-drawn item.
        info.fMask = MIIM_DATA | MIIM_ID | MIIM_FTYPE;
        ASSERT_TRUE(::GetMenuItemInfo(pCalibMenu->GetSafeHmenu(), 0, TRUE, &info));
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = info.wID;
        measure.itemData = info.dwItemData;
        // Sent to the dialog, not the frame, because the window that owns the pop-up gets the
        // request. A wParam of 0 marks it as coming from a menu.
        c.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        EXPECT_GT(measure.itemWidth, 60u) << "as wide as its text";
        EXPECT_GT(measure.itemHeight, 10u);
        EXPECT_TRUE(m_bikeA->WaitForCommand(23, 5000)) << "live data asked for";
        CDlgMAI_CalibForce* pPage = ForcePageOf(c);
        ASSERT_NE(pPage, nullptr);
        // Two points fix a straight line: word 100 stands for force 0 and word 612 for 500. The
        // slope is 500/512 = 0.9765625 and the offset -100 times that, -97.65625.
        ApplyForce(c, *pPage, 100, "0");
        ApplyForce(c, *pPage, 612, "500");
        ASSERT_EQ(pPage->TablePoints().size(), 2u);
        pPage->SendDlgItemMessage(IDC_CALIB_FORCE_CALCULATE, BM_CLICK);
        Pump();
        fitted = {pPage->m_a[0], pPage->m_a[1]};
        EXPECT_EQ(pPage->m_nOrder, 1);
        // Traced back: 612 x 0.9765625 = 597.65625, less 97.65625 gives 500.
        EXPECT_NEAR(pPage->CalibratedValue(612, 0), 500.0, 1e-9);
        c.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "calib_e2e_force.png").c_str()));

        c.SendMessage(WM_COMMAND, ID_CALIB_EXPORT_DEVICE);
        Pump();
        // One question and no more. The recorded box returns at once, so the sending goes on
        // inside this script.
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u) << "asked before sending";
        ASSERT_TRUE(m_bikeA->WaitForCommand(34, 5000));
        // The second message follows on the stepped clock: without this advance, command 29 would
        // not come after 34.
        Advance(500);
        ASSERT_TRUE(m_bikeA->WaitForCommand(29, 5000));
        // Posted, so it stands in the queue ahead of the cancel that follows each script, and the
        // dialog closes with OK.
        c.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CurrentSubdeviceId, 3);
    // Also catches a script that stopped before the fit, in which case the vector is still empty.
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_DOUBLE_EQ(fitted[1], 500.0 / 512.0);
    EXPECT_NEAR(fitted[0], -100.0 * 500.0 / 512.0, 1e-9);

    // The parameters database holds the fit, and the bike got it.
    auto entries = StoredForceEntries();
    ASSERT_FALSE(entries.empty());
    // Every stored force row of this device type must carry the same fit.
    for (const auto& entry : entries) {
        ASSERT_EQ(entry.coefficients.size(), 2u);
        EXPECT_NEAR(entry.coefficients[0], fitted[0], 1e-9);
        EXPECT_NEAR(entry.coefficients[1], fitted[1], 1e-9);
    }
    // Overwritten at each command 29, so the payload of the last one remains.
    std::vector<std::uint8_t> coefficientPayload;
    for (const auto& command : m_bikeA->Commands())
        if (command.number == 29)
            coefficientPayload = command.payload;
    // The force row is the device's second: its position byte, its count,
    // then both coefficients as singles in 7-bit groups.
    entries.resize(1);
    // Rows count from zero, so the second is 1. One entry is kept, since the comparison covers a
    // single sensor's part of the message.
    entries[0].nRow = 1;
    std::vector<BYTE> sensorMessage, coefficientMessage;
    ASSERT_EQ(BuildCalibrationMessages(entries, TRUE, sensorMessage, coefficientMessage), 0u);
    // Twelve bytes for one sensor: position, count, and two coefficients of five bytes each,
    // because 32 bits in groups of seven need five groups. The payload may go on after them, so
    // only this first part is compared.
    ASSERT_GE(coefficientPayload.size(), 12u);
    EXPECT_EQ(std::vector<std::uint8_t>(coefficientPayload.begin(), coefficientPayload.begin() + 12),
              std::vector<std::uint8_t>(coefficientMessage.begin(), coefficientMessage.begin() + 12));
    EXPECT_EQ(coefficientPayload[0], 1);
    EXPECT_EQ(coefficientPayload[1], 2);

    // Opened again, the page shows the table it was fitted on.
    Calibrate([&](CDlgMAI_Calib& c) {
        CDlgMAI_CalibForce* pPage = ForcePageOf(c);
        ASSERT_NE(pPage, nullptr);
        ASSERT_GE(pPage->m_grid.GetNumberRows(), 2);
        // Column 0 is the force and column 1 the bike's word, so the rows read 0 to 100 and 500 to
        // 612, the two points entered before.
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(0, 0)), "0.0");
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(1, 0)), "100.0");
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(0, 1)), "500.0");
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(1, 1)), "612.0");
        EXPECT_EQ(pPage->m_nOrder, 1);
    });
    m_calib.DestroyWindow();
}

// The model-B bike on its HID simulator: the held force word is shown,
// and "Set zero" sends 48, whose answer brings the zero values.
TEST_F(CalibrationEndToEndTest, CtrlQCalibratesOnTheModelBBikeWhichAnswersSetZero)
{
    SetCurrentSubdevice(-1, TRUE);
    ASSERT_TRUE(m_calib.CreateEx(0, nullptr, "calib", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(PlugModelB(bikesim::ModelBBikeSim::DefaultIdentity, 28));
    // Counts how often a command arrived since the bike started; callers compare with an earlier
    // count when they wait for a new one.
    auto received = [&](int nCommand) {
        const auto reports = m_bikeB->ReceivedReports();
        return std::count_if(reports.begin(), reports.end(), [&](const auto& r) { return r[2] == nCommand; });
    };
    // The word is held before the stream starts, so the first live message already carries 512.
    m_bikeB->HoldLiveWord(1, 512);
    // Here the bike sends by itself at an interval, unlike model A, whose messages are emitted on
    // request.
    m_bikeB->SetLiveInterval(5);
    Calibrate([&] { return received(bikesim::ModelBBikeSim::IdentifyCommand) > 0; }, [&](CDlgMAI_Calib& c) {
        // The two requests may come in either order; both must have arrived before a live value
        // can be expected.
        EXPECT_TRUE(testsupport::PumpUntil([&] { return received(108) > 0 && received(23) > 0; }))
            << "live data asked for";
        ASSERT_NE(ForcePageOf(c), nullptr);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return c.m_sample.GetText() == "512"; }))
            << c.m_sample.GetText().GetString();
        c.SendDlgItemMessage(IDC_CALIB_RESET_ZERO, BM_CLICK);
        Pump();
        // The reset brings the state back to 0, so the 1 awaited below can only come from the
        // bike's answer to the new request.
        EXPECT_EQ(c.m_nZeroState, 0);
        const auto nBefore = received(48);
        c.SendDlgItemMessage(IDC_CALIB_SET_ZERO, BM_CLICK);
        Pump();
        // Sending and answer are awaited separately, so a failure tells whether the command or its
        // reply is missing.
        EXPECT_TRUE(testsupport::PumpUntil([&] { return received(48) > nBefore; })) << "set zero sent";
        EXPECT_TRUE(testsupport::PumpUntil([&] { return c.m_nZeroState == 1; })) << "the zero values came";
        c.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "calib_e2e_model_b.png").c_str()));
    });
    EXPECT_EQ(CurrentSubdeviceId, 28);
    // Ends the stream before the windows are taken down.
    m_bikeB->SetLiveInterval(0);
    m_calib.DestroyWindow();
}

// ---- The remote control ---------------------------------------------------

class RemoteEndToEndTest : public DeviceAutodetectEndToEndTest {
protected:
    // The extra window is made here for all remote tests; it must exist before Remote arms it.
    void SetUp() override
    {
        DeviceAutodetectEndToEndTest::SetUp();
        // A failure in the parent's SetUp has to stop this one too, as the window would otherwise
        // be made on an unfinished fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_remote.CreateEx(0, nullptr, "remote", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // The total since the bike started, not since the last call, so tests can check that a command
    // was sent exactly once.
    int Received(int nCommand) const
    {
        const auto reports = m_bikeB->ReceivedReports();
        return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const auto& r) { return r[2] == nCommand; }));
    }
    // The remote command through the gate, whose autodetection finds the
    // bike (the model-B bike unless told how the bike is asked who it is);
    // the script acts on the remote dialog that follows.
    void Remote(std::function<void(CDlgMAI_Remote&)> script)
    {
        Remote([this] { return Received(bikesim::ModelBBikeSim::IdentifyCommand) > 0; }, std::move(script));
    }
    // Same chain as for the calibration: the gate's script waits for the bike to be stored, then
    // arms the remote dialog's script, and the command returns after both dialogs have closed.
    void Remote(std::function<bool()> identifyAsked, std::function<void(CDlgMAI_Remote&)> script)
    {
        m_script.Arm([this, identifyAsked, script](CDlgMAI_DeviceAutodetect& d) {
            Advance(500);
            EXPECT_TRUE(testsupport::PumpUntil(identifyAsked));
            EXPECT_TRUE(testsupport::PumpUntil([&] { return d.stored != FALSE; }));
            m_remote.Arm(script);
        });
        m_pFrame->SendMessage(WM_COMMAND, ID_REMOTE);
        EXPECT_EQ(m_script.runs, 1) << "the autodetection came first";
        EXPECT_EQ(m_remote.runs, 1);
    }
    // Each pixel of the copy as the bike's pixel's 2 x 2 block: set black,
    // clear the display's background.
    static int WrongPixels(CBitmap& bitmap, bool bBlank)
    {
        CDC dc;
        // -1 is no possible count, so a missing device context fails the comparison with 0 as
        // well.
        if (!dc.CreateCompatibleDC(nullptr))
            return -1;
        CBitmap* pOld = dc.SelectObject(&bitmap);
        int nWrong = 0;
        for (int y = 0; y < 2 * bikesim::ModelBScreenHeight; ++y)
            for (int x = 0; x < 2 * bikesim::ModelBScreenWidth; ++x) {
                // Halving with whole numbers maps four copy pixels to one bike pixel: (6,4),
                // (7,4), (6,5) and (7,5) all ask for (3,2). With bBlank nothing is expected to be
                // set.
                const bool bSet = !bBlank && bikesim::ModelBScreenPixel(x / 2, y / 2);
                nWrong += dc.GetPixel(x, y) != (bSet ? RGB(0, 0, 0) : CDlgMAI_RemoteZentRovaB::Background);
            }
        // The bitmap belongs to the page and is handed back by selecting the old one; a bitmap can
        // be selected into one context at a time.
        dc.SelectObject(pOld);
        return nWrong;
    }
    CDialogScriptFor<CDlgMAI_Remote> m_remote;
};

TEST_F(RemoteEndToEndTest, TheModelBBikesClockVersionAndAWholeCopyOfItsDisplay)
{
    SetCurrentSubdevice(-1, TRUE);
    ASSERT_TRUE(PlugModelB(bikesim::ModelBBikeSim::DefaultIdentity, 28));
    // Makes the first copy of the display incomplete. The second copy must arrive whole, so the
    // gap applies once.
    m_bikeB->LeaveOutChunk(17);
    Remote([&](CDlgMAI_Remote& r) {
        EXPECT_TRUE(r.GetDlgItem(IDC_MAI_REMOTE_AUTODETECT)->IsWindowEnabled());
        // The dialog asks the bike after a start delay on the message clock, so nothing is
        // answered before this step.
        Advance(CDlgMAI_Remote::StartDelay);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return r.versionText == "3.00" && !r.timeText.IsEmpty(); }))
            << r.versionText.GetString();
        // The simulator's clock stands at 5 March 2011, 12:00. Both sides go through the same
        // formatting, so the check does not depend on the regional date style.
        EXPECT_EQ(r.dateText, COleDateTime(2011, 3, 5, 0, 0, 0).Format(VAR_DATEVALUEONLY));
        EXPECT_EQ(r.timeText, COleDateTime(2011, 3, 5, 12, 0, 0).Format(VAR_TIMEVALUEONLY));
        auto* pPage = dynamic_cast<CDlgMAI_RemoteZentRovaB*>(r.GetCurrentPage());
        ASSERT_NE(pPage, nullptr);
        EXPECT_FALSE(pPage->GetDlgItem(IDC_MAI_REMOTE_NOT_SUPPORTED)->IsWindowVisible());

        // A copy with a gap shows nothing.
        const std::uint32_t nMessages = r.GetCommunication()->GetMessageCount();
        // The count is noted before the click, and the wait is for one chunk fewer than a full
        // display, the one left out. This shows that the rest did arrive and the page still
        // painted nothing.
        r.SendDlgItemMessage(IDC_MAI_REMOTE_GET_DISPLAY, BM_CLICK);
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            return r.GetCommunication()->GetMessageCount() >= nMessages + bikesim::ModelBBikeSim::DisplayChunks - 1;
        }));
        Pump();
        EXPECT_EQ(pPage->GetPaintedScreens(), 0);
        // The page must not show the parts it has: each pixel is still background.
        EXPECT_EQ(WrongPixels(pPage->GetDisplayBitmap(), true), 0);

        r.SendDlgItemMessage(IDC_MAI_REMOTE_GET_DISPLAY, BM_CLICK);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetPaintedScreens() == 1; }));
        // After the complete copy every pixel of the doubled picture must match, which also shows
        // that nothing of the broken copy was mixed in.
        EXPECT_EQ(WrongPixels(pPage->GetDisplayBitmap(), false), 0);
        r.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "remote_e2e_model_b.png").c_str()));
    });
    // The clock and version come from a single request; the two display requests are the broken
    // copy and the whole one.
    EXPECT_EQ(Received(bikesim::ModelBBikeSim::ClockAndVersionCommand), 1);
    EXPECT_EQ(Received(bikesim::ModelBBikeSim::DisplayCommand), 2);
}

TEST_F(RemoteEndToEndTest, TheModelABikesClockAndVersionAndTheComputersClockSent)
{
    SetCurrentSubdevice(28, TRUE);
    ASSERT_TRUE(PlugModelA());
    Remote([&] { return m_bikeA->WaitForCommand(33, 0); }, [&](CDlgMAI_Remote& r) {
        // Replaces the computer's clock with a fixed time, so the value sent to the bike is known
        // in advance.
        r.localTime = &testsupport::NewYearsEve;
        Advance(CDlgMAI_Remote::StartDelay);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return r.versionText == "1.20" && !r.dateText.IsEmpty(); }));
        EXPECT_EQ(r.dateText, COleDateTime(2011, 3, 5, 0, 0, 0).Format(VAR_DATEVALUEONLY));
        EXPECT_NE(r.GetCurrentPage()->GetDlgItem(IDC_MAI_REMOTE_NOT_SUPPORTED), nullptr);
        r.SendDlgItemMessage(IDC_MAI_REMOTE_SET_PC_CLOCK, BM_CLICK);
        // Confirms that the command arrived before the dialog closes; the clock itself is compared
        // afterwards.
        EXPECT_TRUE(m_bikeA->WaitForCommand(27, 5000));
        r.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "remote_e2e_model_a.png").c_str()));
    });
    // Day, month, year, hour, minute, second. The end of the year gives the largest day and month,
    // and 59:58 keeps minute and second apart, so swapped fields would show.
    EXPECT_EQ(m_bikeA->Clock(), (bikesim::SimClock{31, 12, 2024, 23, 59, 58}));
}

TEST_F(RemoteEndToEndTest, TheModelBBikesClockSetFromTheTypedDateAndTime)
{
    SetCurrentSubdevice(-1, TRUE);
    ASSERT_TRUE(PlugModelB(bikesim::ModelBBikeSim::DefaultIdentity, 28));
    Remote([&](CDlgMAI_Remote& r) {
        Advance(CDlgMAI_Remote::StartDelay);
        // The first reading is awaited before anything is typed, so its answer cannot arrive
        // between the typed text and the click.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !r.timeText.IsEmpty(); }));
        // Day 15 cannot be a month, so reading the date in the wrong order would not go unnoticed.
        // The time uses leading zeros: 07:05:09 must become 7, 5 and 9.
        r.SetDlgItemText(IDC_MAI_REMOTE_DATE, "15.08.2031");
        r.SetDlgItemText(IDC_MAI_REMOTE_TIME, "07:05:09");
        Pump();
        r.SendDlgItemMessage(IDC_MAI_REMOTE_SET_CLOCK, BM_CLICK);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return Received(bikesim::ModelBBikeSim::SetClockCommand) == 1; }));
        // Reads the clock again from the bike. Without this request, the date shown could simply
        // be the typed text.
        r.SendDlgItemMessage(IDC_MAI_REMOTE_REFRESH, BM_CLICK);
        EXPECT_TRUE(testsupport::PumpUntil([&] {
            return r.dateText == COleDateTime(2031, 8, 15, 0, 0, 0).Format(VAR_DATEVALUEONLY);
        })) << "the bike's clock read back";
    });
    EXPECT_EQ(m_bikeB->Clock(), (bikesim::SimClock{15, 8, 2031, 7, 5, 9}));
}

// ---- The firmware upload -------------------------------------------------

TEST_F(DeviceAutodetectEndToEndTest, UpdateDeviceFirmwareProgramsTheModelABikeFromTheChosenFileAndGivesItItsClock)
{
    SetCurrentSubdevice(3, TRUE);
    bikesim::ModelABikeSim::Options bikeOptions;
    bikeOptions.samplesPerSecond = 0;
    // Built by hand and not with PlugModelA, because the port variable must lead to the bootloader
    // here. It is still kept in m_bikeA, so TearDown stops it and clears the variable.
    m_bikeA = std::make_unique<bikesim::ModelABikeSim>(bikeOptions);
    ASSERT_TRUE(m_bikeA->Start());
    // The bootloader on the adapter's line hands over to the bike once the
    // application starts.
    bikesim::ModelABootloaderSim::Options bootOptions;
    // The bike's own line, to which the bootloader passes the traffic on after programming. The
    // bike must have started, or there would be no path to give.
    bootOptions.application = m_bikeA->SlavePath();
    bikesim::ModelABootloaderSim bootloader(bootOptions);
    ASSERT_TRUE(bootloader.Start());
    ::setenv("MORVEX_FTDI_PORT_22000001", bootloader.SlavePath().c_str(), 1);
    ASSERT_TRUE(Arrive("22000001", 0x0403, 0x6001));
    const isp::CHexImage image = testsupport::NewFirmware(2048);
    const std::string file = ::testing::TempDir() + "firmware_e2e.hex";
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // a dialog opens it.
    std::ofstream(file, std::ios::binary) << isp::WriteHexText(image);

    // Three dialogs open one inside another, each with its own script. Each script arms the next
    // one before the action that opens it, as that action does not return until the inner dialog
    // has closed.
    CDialogScriptFor<CDlgMAI_SelectDevice> select;
    CDialogScriptFor<CFileDialog> choose;
    CDialogScriptFor<CDlgMAI_ProgramDeviceZentrova> program;
    for (CWnd* pScript : std::initializer_list<CWnd*>{&select, &choose, &program})
        ASSERT_TRUE(pScript->CreateEx(0, nullptr, "script", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CString strLog;
    select.Arm([&](CDlgMAI_SelectDevice& d) {
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "firmware_e2e_select.png").c_str()));
        choose.Arm([&](CFileDialog& f) {
            CString strTitle;
            f.GetWindowText(strTitle);
            EXPECT_EQ(strTitle, "Open device update program");
            ::SetDlgItemText(f.GetSafeHwnd(), AFX_IDC_FILE_NAME, file.c_str());
            // Armed before OK is sent to the file dialog, for the programming dialog follows from
            // that choice.
            program.Arm([&](CDlgMAI_ProgramDeviceZentrova& p) {
                // Waits for the first log text, as the upload may not be busy yet when the dialog
                // appears and the loop below would then end at once.
                EXPECT_TRUE(testsupport::PumpUntil([&] { return p.logText.Find("Device initialization") >= 0; }));
                // At most 60 steps of 500 ms, 30 seconds on the stepped clock; an upload that
                // hangs ends as a failed check instead of a blocked test.
                for (int i = 0; i < 60 && p.IsBusy(); ++i)
                    Advance(500);
                EXPECT_FALSE(p.IsBusy());
                // Copied out, since the dialog no longer exists when the log is searched.
                strLog = p.logText;
                p.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                EXPECT_TRUE(
                    GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "firmware_e2e_program.png").c_str()));
                p.SendMessage(WM_COMMAND, IDOK);
            });
            f.SendMessage(WM_COMMAND, IDOK);
        });
        d.SendDlgItemMessage(IDC_MAI_SELECT_ZENTROVA, BM_CLICK);
    });
    // Returns after all three dialogs have closed, so the results below are final.
    m_pFrame->SendMessage(WM_COMMAND, ID_UPDATE_FIRMWARE);
    EXPECT_EQ(select.runs, 1);
    EXPECT_EQ(choose.runs, 1);
    EXPECT_EQ(program.runs, 1);
    EXPECT_NE(strLog.Find("Device programming finished successfully!"), -1) << strLog.GetString();
    EXPECT_TRUE(bootloader.HandedOver());
    // Checks the memory as a whole, not the log: the flash must equal what this image leaves
    // behind.
    EXPECT_EQ(bootloader.Flash(), testsupport::FlashAfter(image));
    std::vector<int> numbers;
    for (const bikesim::ReceivedCommand& c : m_bikeA->Commands())
        numbers.push_back(c.number);
    // The full list in order, so an extra or missing command fails too. These are the commands
    // that reached the bike itself after the handover; 27 is the one that sets its clock.
    EXPECT_EQ(numbers, (std::vector<int>{73, 73, 27, 27, 49, 49}));
    bootloader.Stop();
}

// "Update device firmware..." for model B: command 114, the bike's
// programming volume, and the chosen file in place of "firmware.bin".
class ModelBFirmwareEndToEndTest : public DeviceAutodetectEndToEndTest {
protected:
    void SetUp() override
    {
        DeviceAutodetectEndToEndTest::SetUp();
        if (HasFatalFailure())
            return;
        char pattern[] = "/tmp/mvx-firmware-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_volume = m_dir / "zpc";
        std::filesystem::create_directories(m_volume);
        Write(m_volume / "firmware.bin", "old firmware");
        m_volumes = std::make_unique<bikesim::VolumeStandIn>((m_dir / "system").string());
        ::setenv(VolumesSystemRootVariable, m_volumes->Root().c_str(), 1);
        ASSERT_TRUE(m_program.CreateEx(0, nullptr, "program", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // The bike is stopped in the parent's TearDown, while m_volumes is still alive, because the
    // bike was given a plain pointer to it. The folders go last.
    void TearDown() override
    {
        if (m_program.GetSafeHwnd() != nullptr)
            m_program.DestroyWindow();
        ::unsetenv(VolumesSystemRootVariable);
        DeviceAutodetectEndToEndTest::TearDown();
        std::error_code error;
        // The form with an error code does not throw, so a failed deletion, or an empty path after
        // an early stop in SetUp, does not end the test run.
        std::filesystem::remove_all(m_dir, error);
    }
    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& path)
    {
        // A missing file gives an empty string. Comparing two files this way therefore needs one
        // that is known to have content.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static CString Log(CDlgMAI_ProgramDeviceZentrovaB& d)
    {
        CString strText;
        // Takes the text from the control on the screen, so the tests check what the rider can
        // read.
        d.GetDlgItemText(IDC_MAI_PROGRAM_LOG, strText);
        return strText;
    }
    // The dialog on the file, driven a round at a time on the stepped clock
    // until it is idle again; the rounds the worker looked come back.
    int Program(const std::filesystem::path& file, const std::function<void(CDlgMAI_ProgramDeviceZentrovaB&)>& atEnd)
    {
        CDlgMAI_ProgramDeviceZentrovaB dialog(m_pFrame);
        // Stands in for the file dialog: it hands over the path and reports a choice made.
        dialog.chooseFile = [&](CWnd*, CString& strPath) {
            strPath = file.string().c_str();
            return TRUE;
        };
        // The autodetection the dialog runs first identifies the bike; its
        // script is armed as it opens, so that its looks keep no timer waiting.
        dialog.ensureConnected = [this] {
            m_script.Arm([this](CDlgMAI_DeviceAutodetect& d) {
                Advance(500);
                EXPECT_TRUE(testsupport::PumpUntil([&] { return d.stored != FALSE; }));
            });
            return m_dialogs.RunDeviceAutodetect();
        };
        // Set by the script and returned after the dialog has closed; it stays 0 if the script did
        // not run.
        int nRounds = 0;
        m_program.Arm([&](CDlgMAI_ProgramDeviceZentrovaB& d) {
            // Idle needs both: the worker has finished, and the OK button is enabled again.
            const auto idle = [&] { return !d.IsBusy() && d.GetDlgItem(IDOK)->IsWindowEnabled(); };
            EXPECT_FALSE(idle()) << "busy until the copy is done";
            // 400 turns leave ample room for the 200 rounds of a search that finds nothing, and
            // still bound the loop.
            for (int i = 0; i < 400 && !idle(); ++i) {
                // Both values are read before the clock is stepped. Read afterwards, the count
                // might already include the new round, and the wait below would be for one too
                // many.
                const BOOL bLooking = d.IsBusy();
                const int nBefore = d.GetRoundsLooked();
                Advance(CDlgMAI_ProgramDeviceZentrovaB::RoundPause);
                if (bLooking) {
                    // The worker looks in its own time, so each step waits for its round.
                    // Otherwise the clock could run ahead and the number of rounds would vary from
                    // run to run.
                    EXPECT_TRUE(testsupport::PumpUntil([&] { return d.GetRoundsLooked() > nBefore || !d.IsBusy(); }));
                }
                Pump();
                // One picture, in the sixth turn, and only if the wait box is still up; a quick
                // copy may have finished by then.
                if (i == 5 && d.GetWaitBox() != nullptr) {
                    d.GetWaitBox()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                    EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(
                        (::testing::TempDir() + "firmware_b_wait_e2e.png").c_str()));
                }
            }
            EXPECT_TRUE(idle());
            // The wait box must be gone by the time the dialog is usable again.
            EXPECT_EQ(d.GetWaitBox(), nullptr);
            nRounds = d.GetRoundsLooked();
            atEnd(d);
        });
        // Blocks until the script above has run and closed the dialog, so its references to local
        // variables stay valid.
        dialog.DoModal();
        EXPECT_EQ(m_program.runs, 1);
        return nRounds;
    }
    CDialogScriptFor<CDlgMAI_ProgramDeviceZentrovaB> m_program;
    std::filesystem::path m_dir;
    std::filesystem::path m_volume;
    std::unique_ptr<bikesim::VolumeStandIn> m_volumes;
};

TEST_F(ModelBFirmwareEndToEndTest, TheBikeInProgrammingModeGetsTheFileInPlaceOfTheOldFirmware)
{
    SetCurrentSubdevice(-1, TRUE);
    ASSERT_TRUE(PlugModelB(bikesim::ModelBBikeSim::DefaultIdentity, 28));
    // Tells the bike which folder to offer as its drive when the programming command arrives;
    // until then no volume is there to be found.
    m_bikeB->SetProgrammingVolume(m_volumes.get(), m_volume.string());
    const std::filesystem::path update = m_dir / "update_2.bin";
    // 70003 bytes, more than 64 KB, with a different ending, so a copy cut short or limited to
    // 16-bit lengths would not match.
    Write(update, std::string(70000, '\x5a') + "end");
    Program(update, [](CDlgMAI_ProgramDeviceZentrovaB& d) {
        EXPECT_NE(Log(d).Find("----  Device programmed succesfully!  ----"), -1) << Log(d).GetString();
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "firmware_b_e2e.png").c_str()));
    });
    const auto reports = m_bikeB->ReceivedReports();
    // Counted before the second run below, which may send the command again.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const auto& r) { return r[2] == bikesim::ModelBBikeSim::ProgrammingCommand; }),
              1);
    // The old file must be gone, and the new one keeps its own name instead of taking over
    // "firmware.bin".
    EXPECT_FALSE(std::filesystem::exists(m_volume / "firmware.bin"));
    EXPECT_EQ(Read(m_volume / "update_2.bin"), Read(update));

    // A file named "firmware.bin" takes the old one's place.
    const std::filesystem::path named = m_dir / "firmware.bin";
    // The second run starts with the volume holding update_2.bin and no "firmware.bin", so the
    // text read at the end can come only from this copy.
    Write(named, "new firmware");
    Program(named, [](CDlgMAI_ProgramDeviceZentrovaB& d) {
        EXPECT_NE(Log(d).Find("succesfully"), -1) << Log(d).GetString();
    });
    EXPECT_EQ(Read(m_volume / "firmware.bin"), "new firmware");
}

// Without a bike no volume comes: the FAILED text after the 200 rounds; a
// copy that cannot be made gives it too, never the success text.
TEST_F(ModelBFirmwareEndToEndTest, NoVolumeOrAFailedCopyGivesTheFailedTextWithItsInstructions)
{
    const std::filesystem::path update = m_dir / "update_3.bin";
    Write(update, "firmware three");
    // Shared by both failures: the failed line, the last instruction and the enabled repeat button
    // must be there, and no word of success.
    const auto failed = [](CDlgMAI_ProgramDeviceZentrovaB& d) {
        EXPECT_NE(Log(d).Find("----  Device programming FAILED!  ----"), -1) << Log(d).GetString();
        EXPECT_NE(Log(d).Find("5. Press REPEATE PROGRAMMING button in dialog"), -1);
        EXPECT_EQ(Log(d).Find("succesfully"), -1);
        EXPECT_TRUE(d.GetDlgItem(IDC_MAI_PROGRAM_REPEAT)->IsWindowEnabled());
    };
    // The exact number of rounds matters: giving up early would fail here as well as searching on.
    EXPECT_EQ(Program(update, failed), CDlgMAI_ProgramDeviceZentrovaB::VolumeRounds);

    // The volume is there, but a folder stands where the copy would go.
    ASSERT_TRUE(m_volumes->Mount("ZentrovaZPC", m_volume.string()));
    // The folder has the name of the file to be copied and is not empty, so the copy can neither
    // replace it nor be written over it.
    std::filesystem::create_directories(m_volume / "update_3.bin" / "inside");
    // The number of rounds is not checked this time: the volume is found, and the failure comes
    // from the copy.
    Program(update, failed);
}

} // namespace
