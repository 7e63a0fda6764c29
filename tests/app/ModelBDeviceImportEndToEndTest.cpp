// "Transfer data from logger..." in the real main frame with the simulated
// model-B bike: the source dialog, "Device", the autodetection, the bike's
// switch into storage mode (107, 87: its storage becomes a volume and the
// bike comes back under another serial), the riders of that volume, the
// import and the way out of storage mode (88); a second later the
// finished dialog lists the new personal files, which pass their check.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "controls/windows/CUPDialog.h"
#include "db/CDatabaseFileChecks.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "device/CHIDDeviceList.h"
#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "dialogs/messages/CDlgMAI_InfoModeless.h"
#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsSource.h"
#include "dialogs/transfer/CDlgDEV_TransferSessions_ZentrovaB.h"
#include "dialogs/transfer/CDlgMAI_TransferZentrovaB_Finished.h"
#include "model/BroadcastUpdate.h"
#include "model/FindDriveByVolumeLabel.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/devices/HidApi.h"
#include "platform/display/CHeadlessDisplay.h"
#include "res/resource.h"
#include "tests/app/ModelBImportRoad.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tools/bikesim/ModelBBikeSim.h"
#include "tools/bikesim/VolumeStandInSim.h"
#include "tools/bikesim/ZpsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

using modelbroad::CProgressClockStepper;
using modelbroad::CWhenActive;
using modelbroad::SessionFile;
using modelbroad::Shot;
using modelbroad::Write;
namespace fs = std::filesystem;
using Bike = bikesim::ModelBBikeSim;

// The model-B ids of the staged installation's settings.
constexpr WORD kVendorB = 0x04d8;
// With kVendorB, this id has to be the same in the simulated bike, the interface name of the
// arrival event and the program's settings, or the plugged bike would not be recognised.
constexpr WORD kProductB = 0x0033;
// Both serials are plain decimal digits, because HasDevice turns them into the number a device is
// looked up by.
constexpr const char* kSerial = "25000001";
constexpr const char* kStorageSerial = "25500001";

// Fixture that swaps the program's global services for its own, lays out a storage card, opens the
// main frame and plugs the simulated bike in. Transfer then runs the menu command while armed
// drivers act on each dialog from inside its loop. SetUp and TearDown belong together: each global
// replaced in the one is put back in the other.
class ModelBDeviceImportEndToEndTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // A fatal failure in the base SetUp leaves just that function, so it has to be asked for
        // here before anything is built on the frame's environment.
        if (HasFatalFailure())
            return;
        // The devices are made before the communications and, in TearDown, released after them.
        m_devices = std::make_unique<CMOMVX_Devices>();
        m_communications = std::make_unique<CMOMVX_Communications>();
        m_communications->ResetToDefaults(FALSE);
        // The previous services are kept before the recording ones go in; from here on message
        // boxes are noted in m_ui, where Infos reads them.
        m_previousUi = &AfxGetUiServices();
        AfxSetUiServices(&m_ui);
        m_pPrevious = CShellDialogs::Get();
        CShellDialogs::Set(&m_dialogs);
        m_previousChecks = GetDatabaseFileChecks();
        InstallDatabaseFileChecks();
        // Transfer expects the source dialog to run exactly once, so its display is switched on
        // whatever the stored parameter was.
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("TransferSessionsSource_ShowDialog", "1"));
        // Both globals are read before SetCurrentSubdevice changes them; TearDown writes them back
        // directly.
        m_previousSubdevice = CurrentSubdeviceId;
        m_previousSubdeviceType = CurrentSubdeviceTypeKey;
        SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId("SDE_ZENTROVA_B"), TRUE);

        // The bike's storage card, as the bike lays it out.
        m_storage = m_dir / "card";
        // The user name "anna" is also the name of the .zps file and of the session folder below,
        // and it is the text the import grid is expected to show.
        bikesim::ZpsPerson person;
        person.strUserName = "anna";
        person.strLastName = "Berg";
        person.strFirstName = "Anna";
        Write(m_storage / "ZENTROVA Morvex/Persons/anna.zps", bikesim::MakeZpsFile(person));
        // Two session files for the one rider: a full import is therefore expected to give two
        // transferred files and two rows in the finished dialog.
        Write(m_storage / "ZENTROVA Morvex/SessionFiles/anna/07032024_090504.zse", SessionFile(7));
        Write(m_storage / "ZENTROVA Morvex/SessionFiles/anna/08032024_090504.zse", SessionFile(8));
        m_volumes = std::make_unique<bikesim::VolumeStandIn>((m_dir / "system").string());
        ::setenv(VolumesSystemRootVariable, m_volumes->Root().c_str(), 1);

        ASSERT_TRUE(MakeMainFrame());
        m_pFrame->ShowWindow(SW_SHOW);
        // The drivers are small popup windows without a parent that are not shown, so they can
        // receive messages without getting in front of the frame.
        for (CWnd* pDriver : Drivers())
            ASSERT_TRUE(pDriver->CreateEx(0, nullptr, "driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        Pump();
        ASSERT_TRUE(PlugBike());
    }
    void TearDown() override
    {
        // The clock stepper is stopped before any window goes, so that no further time passes for
        // timers while the frame is being taken down.
        m_stepper.Stop();
        DestroyMainFrame();
        for (CWnd* pDriver : Drivers())
            if (pDriver->GetSafeHwnd() != nullptr)
                pDriver->DestroyWindow();
        CHIDDeviceList::Install(nullptr);
        // SetUp can return early, so the members made there are tested before use here and below.
        if (m_communications)
            m_communications->RemoveAllChildren(FALSE);
        m_communications.reset();
        m_devices.reset();
        if (m_bike) {
            // The bike stops before the HID backend that talks to it is taken away, and its socket
            // folder is removed after both.
            m_bike->Stop();
            MvxHidSetBackend(nullptr);
        }
        if (!m_hidFolder.empty()) {
            // The overload with an error code does not throw, so a folder that cannot be removed
            // does not cut the rest of TearDown short.
            std::error_code error;
            fs::remove_all(m_hidFolder, error);
        }
        ::unsetenv(VolumesSystemRootVariable);
        CurrentSubdeviceId = m_previousSubdevice;
        CurrentSubdeviceTypeKey = m_previousSubdeviceType;
        SetDatabaseFileChecks(m_previousChecks);
        CShellDialogs::Set(m_pPrevious);
        if (m_previousUi != nullptr)
            AfxSetUiServices(m_previousUi);
        MainFrameTest::TearDown();
    }

    // One list for SetUp and TearDown: a new driver member has to be added here, or it gets no
    // window and its script cannot run.
    std::vector<CWnd*> Drivers()
    {
        return {&m_source, &m_detect, &m_import, &m_basicData, &m_finished};
    }

    bool PlugBike()
    {
        // A short folder: the socket's name has to fit its address.
        char pattern[] = "/tmp/mvx-storage-XXXXXX";
        // mkdtemp writes the final name over the X's, which is why the pattern is a writable array
        // and not a pointer to a literal.
        if (::mkdtemp(pattern) == nullptr)
            return false;
        m_hidFolder = pattern;
        const fs::path hid = m_hidFolder;
        m_bike = std::make_unique<Bike>(hid.string(), kVendorB, kProductB, kSerial);
        m_bike->SetStorageVolume(m_volumes.get(), m_storage.string());
        if (!m_bike->Start())
            return false;
        MvxHidSetBackend(MvxHidCreateSimBackend(hid.string().c_str()));
        // Shortens the wait on opening a device; it has to be set before the arrival event makes
        // the list open the bike.
        m_pFrame->GetHidDevices().m_deviceTiming.dwOpenSleep = 1;
        devnotify::DeviceEvent event;
        event.bArrival = TRUE;
        event.classGuid = GUID_DEVINTERFACE_USB_DEVICE;
        event.strName = devnotify::MakeUsbInterfaceName(kVendorB, kProductB, kSerial);
        devnotify::InjectDeviceEvent(event);
        Pump();
        // The message clock is moved on two seconds so that work delayed after the arrival comes
        // due, then the bike waits for the connection. The device may still be missing from the
        // list at that point, hence the pumping at the end.
        Advance(2000);
        if (!m_bike->WaitForConnection(10000))
            return false;
        return testsupport::PumpUntil([] { return HasDevice(kSerial); });
    }
    static bool HasDevice(const char* pszSerial)
    {
        // The list is searched by number: "25000001" becomes 25000001. Without a device list the
        // answer is simply false.
        return g_pMOMVX_Devices != nullptr &&
               g_pMOMVX_Devices->FindDeviceByConnection(static_cast<int>(std::strtoul(pszSerial, nullptr, 10))) !=
                   nullptr;
    }
    std::vector<int> Commands() const
    {
        std::vector<int> numbers;
        // Keeps the three storage commands in the order received and drops all other reports, so
        // the tests can compare the sequence exactly, as in 107, 87, 88.
        for (const bikesim::HidReport& report : m_bike->ReceivedReports())
            if (report[2] == Bike::StorageArmCommand || report[2] == Bike::StorageCommand ||
                report[2] == Bike::StorageLeaveCommand)
                numbers.push_back(report[2]);
        return numbers;
    }
    // The person who receives the sessions, typed into the basic data.
    static void EnterRider(CDlgPFL_BasicData& b)
    {
        // Typed text goes to the window with the focus, so the focus is set first, and the queue
        // is emptied before the next field takes it.
        const auto type = [&](int nId, const char* text) {
            ::SetFocus(::GetDlgItem(b.m_hWnd, nId));
            CHeadlessDisplay::TypeText(text);
            Pump();
        };
        type(IDC_PFL_BD_LASTNAME, "berg");
        type(IDC_PFL_BD_FIRSTNAME, "anna");
        type(IDC_PFL_BD_HEIGHT, "170");
        type(IDC_PFL_BD_WEIGHT, "61");
        b.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    }
    std::vector<CString> Infos() const
    {
        std::vector<CString> infos;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            infos.push_back(call.text);
        return infos;
    }

    // "Transfer data from logger...", "Device", the autodetection; the
    // import dialog gets the script once its riders are listed (none: the
    // dialog is left to end by itself).
    void Transfer(std::function<void(CDlgDEV_TransferSessions_ZentrovaB&)> script)
    {
        // Noted now because script is moved into m_import later; testing it after the run would
        // not tell whether one had been given.
        const bool bScript = script != nullptr;
        m_source.Arm([this](CDlgDEV_TransferSessionsSource& d) {
            Shot(d, "modelb_device_source_e2e.png");
            d.GetDlgItem(IDC_DEV_SOURCE_DEVICE)->SendMessage(BM_CLICK);
        });
        // The import is looked for once the autodetection is done: the looks
        // keep the loops from idling, which its own pumps wait for.
        m_detect.Arm([&](CDlgMAI_DeviceAutodetect& d) {
            Advance(500);
            EXPECT_TRUE(testsupport::PumpUntil([&] { return d.stored != FALSE; }));
            if (bScript)
                m_import.Arm(std::move(script), [](CDlgDEV_TransferSessions_ZentrovaB& i) {
                    return i.IsReady() && i.m_grid.GetNumberRows() >= 2;
                });
        });
        // Everything is armed before the command is sent, as the dialogs run inside SendMessage.
        // The detect script also refers to this function's locals, so it must have run before
        // Transfer returns. The stepper moves the clock by the dialog's poll pause meanwhile, so
        // its polls come due without real waiting.
        m_stepper.Start(CDlgDEV_TransferSessions_ZentrovaB::PollPause);
        m_pFrame->SendMessage(WM_COMMAND, ID_TRANSFER_DATA);
        m_stepper.Stop();
        EXPECT_EQ(m_source.runs, 1);
        EXPECT_EQ(m_import.runs, bScript ? 1 : 0);
    }

    CMorvexShellDialogs m_dialogs;
    CShellDialogs* m_pPrevious = nullptr;
    CDatabaseFileChecks* m_previousChecks = nullptr;
    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    std::unique_ptr<CMOMVX_Devices> m_devices;
    std::unique_ptr<CMOMVX_Communications> m_communications;
    // Declared before m_bike on purpose of lifetime: members are destroyed in reverse order, so
    // the bike, which holds a plain pointer to the volumes, goes first.
    std::unique_ptr<bikesim::VolumeStandIn> m_volumes;
    std::unique_ptr<Bike> m_bike;
    fs::path m_storage;
    fs::path m_hidFolder;
    int m_previousSubdevice = -1;
    CString m_previousSubdeviceType;
    CWhenActive<CDlgDEV_TransferSessionsSource> m_source;
    CWhenActive<CDlgMAI_DeviceAutodetect> m_detect;
    CWhenActive<CDlgDEV_TransferSessions_ZentrovaB> m_import;
    CWhenActive<CDlgPFL_BasicData> m_basicData;
    CWhenActive<CDlgMAI_TransferZentrovaB_Finished> m_finished;
    CProgressClockStepper m_stepper;
};

TEST_F(ModelBDeviceImportEndToEndTest, TheRidersSessionsComeFromTheBikesStorageAndTheBikeLeavesIt)
{
    // The script runs while the import dialog is open, so the bike is checked here in storage
    // mode, and again after Transfer has returned, when it must have left it.
    Transfer([this](CDlgDEV_TransferSessions_ZentrovaB& d) {
        Shot(d, "modelb_device_import_e2e.png");
        EXPECT_TRUE(m_bike->IsInStorageMode());
        EXPECT_EQ(m_bike->Serial(), kStorageSerial);
        // The bike came back under its storage serial and is the current device.
        ASSERT_NE(g_pMOMVX_Devices->GetSelectedDevice(), nullptr);
        EXPECT_EQ(g_pMOMVX_Devices->GetSelectedDevice()->m_strSerialNumber, kStorageSerial);
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 1)), "anna");
        d.m_grid.GotoRow(1, FALSE, -1);
        // Armed before the click, because the import opens the basic data dialog itself and the
        // driver has to be waiting for it.
        m_basicData.Arm(EnterRider);
        d.GetDlgItem(IDC_DEV_TSB_IMPORT_ALL)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(m_basicData.runs, 1);
    EXPECT_EQ(Infos(), std::vector<CString>{"Sessions imported succesfully!"});
    // Arm, switch and leave, each sent once: a repeated or missing command would change the list
    // and fail here.
    EXPECT_EQ(Commands(), (std::vector<int>{107, 87, 88}));
    EXPECT_FALSE(m_bike->IsInStorageMode());
    EXPECT_EQ(m_bike->Serial(), kSerial);
    EXPECT_TRUE(FindDriveByVolumeLabel(kSerial).IsEmpty()) << "the volume went with storage mode";
    ASSERT_EQ(m_pFrame->m_transferredFiles.GetSize(), 2);

    std::vector<CString> listed;
    // The finished dialog comes after the transfer command has ended, so its driver is armed here
    // and the clock is then moved on by the 1000 ms it waits for.
    m_finished.Arm([&](CDlgMAI_TransferZentrovaB_Finished& f) {
        for (long nRow = 0; nRow < f.m_grid.GetNumberRows(); ++nRow)
            listed.push_back(f.m_grid.QuickGetText(0, nRow));
        Shot(f, "modelb_device_finished_e2e.png");
        f.GetDlgItem(IDC_MAI_TF_CLOSE)->SendMessage(BM_CLICK);
    });
    Advance(1000);
    Pump();
    EXPECT_EQ(m_finished.runs, 1);
    ASSERT_EQ(listed.size(), 2u);
    for (const CString& name : listed) {
        // The grid lists names relative to the personal files directory, so the directory is put
        // in front to reach the file.
        const CString path = PersonalFilesDirectory + name;
        ASSERT_TRUE(fs::exists(path.GetString())) << path.GetString();
        EXPECT_NE(GetDatabaseFileChecks()->CheckPersonalFile(path, FALSE, FALSE), 0) << path.GetString();
    }
    // The .zse files are copies made for the import; what stays in the directory must be the
    // personal files without them.
    for (const auto& entry : fs::directory_iterator(PersonalFilesDirectory.GetString()))
        EXPECT_NE(entry.path().extension(), ".zse") << entry.path();
}

// Esc in the wait box: "Transfer brooken!", no copy left behind, and the
// bike out of storage mode again.
TEST_F(ModelBDeviceImportEndToEndTest, ABrokenRunLeavesNoCopyAndTakesTheBikeOutOfStorageMode)
{
    Transfer([this](CDlgDEV_TransferSessions_ZentrovaB& d) {
        d.m_grid.GotoRow(1, FALSE, -1);
        m_basicData.Arm(EnterRider);
        d.GetDlgItem(IDC_DEV_TSB_IMPORT_ALL)->SendMessage(BM_CLICK);
        // The copies are made and the wait box is up: Esc there before the
        // first import step.
        ASSERT_NE(d.m_pWaitBox, nullptr);
        ASSERT_TRUE(d.m_pWaitBox->IsWindowVisible());
        d.m_pWaitBox->OnCancel();
    });
    const std::vector<CString> infos = Infos();
    // Searched for rather than compared with the whole list, so other information boxes around the
    // break do not matter.
    EXPECT_NE(std::find(infos.begin(), infos.end(), CString("Transfer brooken!")), infos.end());
    // The same sequence as after a full import: breaking off must still send the leave command,
    // 88.
    EXPECT_EQ(Commands(), (std::vector<int>{107, 87, 88}));
    EXPECT_FALSE(m_bike->IsInStorageMode());
    EXPECT_EQ(m_pFrame->m_transferredFiles.GetSize(), 0);
    for (const auto& entry : fs::directory_iterator(PersonalFilesDirectory.GetString()))
        EXPECT_NE(entry.path().extension(), ".zse") << entry.path();
}

// A bike that never shows its volume: 10285 after the 140 polls, and the
// dialog closes.
TEST_F(ModelBDeviceImportEndToEndTest, AVolumeThatNeverComesEndsTheDialogWithTheInitializationMessage)
{
    // Set after SetUp has plugged the bike, so it connects normally and just the switch into
    // storage mode is refused.
    m_bike->SetStorageSwitch(Bike::StorageSwitch::Refused);
    Transfer(nullptr);
    EXPECT_EQ(Infos(), std::vector<CString>{"Initialization process failed!\r\nPlease try again later!"});
    EXPECT_EQ(m_pFrame->m_transferredFiles.GetSize(), 0);
    // Each step of the stepper is one poll pause, so fewer steps than VolumePolls would mean the
    // dialog gave up before using all its polls.
    EXPECT_GE(m_stepper.steps, CDlgDEV_TransferSessions_ZentrovaB::VolumePolls);
}

// The bike pulled out while the riders are listed: the dialog closes with
// Cancel a second later.
TEST_F(ModelBDeviceImportEndToEndTest, TheBikePulledOutWhileReadyClosesTheDialog)
{
    Transfer([this](CDlgDEV_TransferSessions_ZentrovaB& d) {
        m_bike->Stop();
        // The storage serial is looked for, as the bike carries that one while its riders are
        // listed. The second function rescans and pumps between looks, so the list notices that
        // the bike is gone.
        ASSERT_TRUE(testsupport::PumpUntil([] { return !HasDevice(kStorageSerial); }, [] {
            g_pMOMVX_Communications->RescanDevices(FALSE);
            Pump();
        }));
        // Losing the device does not close the dialog at once; it is still visible until the clock
        // has moved on by 1000 ms.
        EXPECT_TRUE(d.IsWindowVisible());
        Advance(1000);
        Pump();
    });
    EXPECT_EQ(m_pFrame->m_transferredFiles.GetSize(), 0);
    // This way out is silent: neither the success text nor a failure message may appear.
    EXPECT_TRUE(Infos().empty());
}

}  // namespace
