// The model-B bike's storage through the real main frame with the
// simulated bike, whose storage switch (107, 87: its storage becomes a
// volume and the bike comes back under another serial; 88 ends it) the
// program drives:
// - "Transfer data from logger...": the source dialog, "Device", the
//   autodetection, the riders of the volume, the import and the way out of
//   storage mode; a second later the finished dialog lists the new
//   personal files, which pass their check.
// - "Edit workouts...": the bike's Workouts.zwo is edited and goes back.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "controls/windows/CUPDialog.h"
#include "db/CDatabaseFileChecks.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "device/CHIDDeviceList.h"
#include "config/WorkoutsFile.h"
#include "dialogs/devices/CDlgDEV_AddWorkoutIntervals.h"
#include "dialogs/devices/CDlgDEV_EditWorkouts.h"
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
#include "tools/bikesim/ZwoFile.h"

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
constexpr WORD kProductB = 0x0033;
constexpr const char* kSerial = "25000001";
constexpr const char* kStorageSerial = "25500001";

class ModelBStorageEndToEndTest : public modelbroad::ModelBRoadTest {
protected:
    void SetUp() override
    {
        ModelBRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        m_devices = std::make_unique<CMOMVX_Devices>();
        m_communications = std::make_unique<CMOMVX_Communications>();
        m_communications->ResetToDefaults(FALSE);
        // The bike's storage card, as the bike lays it out.
        m_storage = m_dir / "card";
        bikesim::ZpsPerson person;
        person.strUserName = "anna";
        person.strLastName = "Berg";
        person.strFirstName = "Anna";
        Write(m_storage / "ZENTROVA Morvex/Persons/anna.zps", bikesim::MakeZpsFile(person));
        Write(m_storage / "ZENTROVA Morvex/SessionFiles/anna/07032024_090504.zse", SessionFile(7));
        Write(m_storage / "ZENTROVA Morvex/SessionFiles/anna/08032024_090504.zse", SessionFile(8));
        ASSERT_TRUE(OpenFrame({&m_source, &m_detect, &m_import, &m_basicData, &m_finished, &m_workouts,
                               &m_addIntervals}));
        ASSERT_TRUE(PlugBike());
    }
    void TearDown() override
    {
        m_stepper.Stop();
        DestroyMainFrame();
        CHIDDeviceList::Install(nullptr);
        if (m_communications)
            m_communications->RemoveAllChildren(FALSE);
        m_communications.reset();
        m_devices.reset();
        if (m_bike) {
            m_bike->Stop();
            MvxHidSetBackend(nullptr);
        }
        if (!m_hidFolder.empty()) {
            std::error_code error;
            fs::remove_all(m_hidFolder, error);
        }
        ModelBRoadTest::TearDown();
    }

    bool PlugBike()
    {
        // A short folder: the socket's name has to fit its address.
        char pattern[] = "/tmp/mvx-storage-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return false;
        m_hidFolder = pattern;
        const fs::path hid = m_hidFolder;
        m_bike = std::make_unique<Bike>(hid.string(), kVendorB, kProductB, kSerial);
        m_bike->SetStorageVolume(m_volumes.get(), m_storage.string());
        if (!m_bike->Start())
            return false;
        MvxHidSetBackend(MvxHidCreateSimBackend(hid.string().c_str()));
        m_pFrame->GetHidDevices().m_deviceTiming.dwOpenSleep = 1;
        devnotify::DeviceEvent event;
        event.bArrival = TRUE;
        event.classGuid = GUID_DEVINTERFACE_USB_DEVICE;
        event.strName = devnotify::MakeUsbInterfaceName(kVendorB, kProductB, kSerial);
        devnotify::InjectDeviceEvent(event);
        Pump();
        Advance(2000);
        if (!m_bike->WaitForConnection(10000))
            return false;
        return testsupport::PumpUntil([] { return HasDevice(kSerial); });
    }
    // The program only asks the bike to leave: it switches in its own time.
    bool BikeLeftStorage()
    {
        return testsupport::PumpUntil([this] { return !m_bike->IsInStorageMode(); });
    }
    static bool HasDevice(const char* pszSerial)
    {
        return g_pMOMVX_Devices != nullptr &&
               g_pMOMVX_Devices->FindDeviceByConnection(static_cast<int>(std::strtoul(pszSerial, nullptr, 10))) !=
                   nullptr;
    }
    std::vector<int> Commands() const
    {
        std::vector<int> numbers;
        for (const bikesim::HidReport& report : m_bike->ReceivedReports())
            if (report[2] == Bike::StorageArmCommand || report[2] == Bike::StorageCommand ||
                report[2] == Bike::StorageLeaveCommand)
                numbers.push_back(report[2]);
        return numbers;
    }
    // "Transfer data from logger...", "Device", the autodetection; the
    // import dialog gets the script once its riders are listed (none: the
    // dialog is left to end by itself).
    void Transfer(std::function<void(CDlgDEV_TransferSessions_ZentrovaB&)> script)
    {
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
        m_stepper.Start(CDlgDEV_TransferSessions_ZentrovaB::PollPause);
        m_pFrame->SendMessage(WM_COMMAND, ID_TRANSFER_DATA);
        m_stepper.Stop();
        EXPECT_EQ(m_source.runs, 1);
        EXPECT_EQ(m_import.runs, bScript ? 1 : 0);
    }

    std::unique_ptr<CMOMVX_Devices> m_devices;
    std::unique_ptr<CMOMVX_Communications> m_communications;
    std::unique_ptr<Bike> m_bike;
    fs::path m_storage;
    fs::path m_hidFolder;
    CWhenActive<CDlgDEV_TransferSessionsSource> m_source;
    CWhenActive<CDlgMAI_DeviceAutodetect> m_detect;
    CWhenActive<CDlgDEV_TransferSessions_ZentrovaB> m_import;
    CWhenActive<CDlgPFL_BasicData> m_basicData;
    CWhenActive<CDlgMAI_TransferZentrovaB_Finished> m_finished;
    CWhenActive<CDlgDEV_EditWorkouts> m_workouts;
    CWhenActive<CDlgDEV_AddWorkoutIntervals> m_addIntervals;
    CProgressClockStepper m_stepper;
};

TEST_F(ModelBStorageEndToEndTest, TheRidersSessionsComeFromTheBikesStorageAndTheBikeLeavesIt)
{
    Transfer([this](CDlgDEV_TransferSessions_ZentrovaB& d) {
        Shot(d, "modelb_device_import_e2e.png");
        EXPECT_TRUE(m_bike->IsInStorageMode());
        EXPECT_EQ(m_bike->Serial(), kStorageSerial);
        // The bike came back under its storage serial and is the current device.
        ASSERT_NE(g_pMOMVX_Devices->GetSelectedDevice(), nullptr);
        EXPECT_EQ(g_pMOMVX_Devices->GetSelectedDevice()->m_strSerialNumber, kStorageSerial);
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 1)), "anna");
        d.m_grid.GotoRow(1, FALSE, -1);
        m_basicData.Arm(modelbroad::EnterRider);
        d.GetDlgItem(IDC_DEV_TSB_IMPORT_ALL)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(m_basicData.runs, 1);
    EXPECT_EQ(Infos(), std::vector<CString>{"Sessions imported succesfully!"});
    // The leave command goes out in the writer's time: the bike has had it
    // once it has left.
    EXPECT_TRUE(BikeLeftStorage());
    EXPECT_EQ(Commands(), (std::vector<int>{107, 87, 88}));
    EXPECT_EQ(m_bike->Serial(), kSerial);
    EXPECT_TRUE(FindDriveByVolumeLabel(kSerial).IsEmpty()) << "the volume went with storage mode";
    ASSERT_EQ(m_pFrame->m_transferredFiles.GetSize(), 2);

    modelbroad::ExpectFinishedFiles(m_finished, 2, "modelb_device_finished_e2e.png", [] {
        Advance(1000);
        Pump();
    });
}

// Esc in the wait box: "Transfer brooken!", no copy left behind, and the
// bike out of storage mode again.
TEST_F(ModelBStorageEndToEndTest, ABrokenRunLeavesNoCopyAndTakesTheBikeOutOfStorageMode)
{
    Transfer([this](CDlgDEV_TransferSessions_ZentrovaB& d) {
        d.m_grid.GotoRow(1, FALSE, -1);
        m_basicData.Arm(modelbroad::EnterRider);
        d.GetDlgItem(IDC_DEV_TSB_IMPORT_ALL)->SendMessage(BM_CLICK);
        // The copies are made and the wait box is up: Esc there before the
        // first import step.
        ASSERT_NE(d.m_pWaitBox, nullptr);
        ASSERT_TRUE(d.m_pWaitBox->IsWindowVisible());
        d.m_pWaitBox->OnCancel();
    });
    const std::vector<CString> infos = Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), CString("Transfer brooken!")), infos.end());
    // The leave command goes out in the writer's time: the bike has had it
    // once it has left.
    EXPECT_TRUE(BikeLeftStorage());
    EXPECT_EQ(Commands(), (std::vector<int>{107, 87, 88}));
    EXPECT_EQ(m_pFrame->m_transferredFiles.GetSize(), 0);
    for (const auto& entry : fs::directory_iterator(PersonalFilesDirectory.GetString()))
        EXPECT_NE(entry.path().extension(), ".zse") << entry.path();
}

// A bike that never shows its volume: 10285 after the 140 polls, and the
// dialog closes.
TEST_F(ModelBStorageEndToEndTest, AVolumeThatNeverComesEndsTheDialogWithTheInitializationMessage)
{
    m_bike->SetStorageSwitch(Bike::StorageSwitch::Refused);
    Transfer(nullptr);
    EXPECT_EQ(Infos(), std::vector<CString>{"Initialization process failed!\r\nPlease try again later!"});
    EXPECT_EQ(m_pFrame->m_transferredFiles.GetSize(), 0);
    EXPECT_GE(m_stepper.steps, CDlgDEV_TransferSessions_ZentrovaB::VolumePolls);
}

// The bike pulled out while the riders are listed: the dialog closes with
// Cancel a second later.
TEST_F(ModelBStorageEndToEndTest, TheBikePulledOutWhileReadyClosesTheDialog)
{
    Transfer([this](CDlgDEV_TransferSessions_ZentrovaB& d) {
        m_bike->Stop();
        ASSERT_TRUE(testsupport::PumpUntil([] { return !HasDevice(kStorageSerial); }, [] {
            g_pMOMVX_Communications->RescanDevices(FALSE);
            Pump();
        }));
        EXPECT_TRUE(d.IsWindowVisible());
        Advance(1000);
        Pump();
    });
    EXPECT_EQ(m_pFrame->m_transferredFiles.GetSize(), 0);
    EXPECT_TRUE(Infos().empty());
}

// ---- The workouts editor ---------------------------------------------------

class ModelBWorkoutsEndToEndTest : public ModelBStorageEndToEndTest {
protected:
    void SetUp() override
    {
        ModelBStorageEndToEndTest::SetUp();
        if (HasFatalFailure())
            return;
        bikesim::ZwoProgram full{"ABCDEFGHIJKLMNOPQRST", "Twenty-five intervals", {}};
        for (int i = 0; i < WorkoutMaxIntervals; ++i)
            full.slots.push_back({1400, 60.0f * (i + 1), 30, 45});
        const std::vector<bikesim::ZwoProgram> metric = {
            full, {"Hill repeats", "Four hard climbs", {{1400, 300, 60, 90}, {1401, 2000, 30, 120}, {1400, 600, 0, 0}}}};
        const std::vector<bikesim::ZwoProgram> imperial = {{"Miles", "Imperial", {{1401, 1.25f, 45, 75}}}};
        Write(VolumeFile(), bikesim::MakeZwoFile(metric, imperial));
    }
    fs::path VolumeFile() const { return m_storage / "ZENTROVA Morvex/Workouts/Workouts.zwo"; }

    // Device > "Edit workouts..." with the script on the editor once its
    // programs are listed.
    void EditWorkouts(std::function<void(CDlgDEV_EditWorkouts&)> script)
    {
        m_detect.Arm([&](CDlgMAI_DeviceAutodetect& d) {
            Advance(500);
            EXPECT_TRUE(testsupport::PumpUntil([&] { return d.stored != FALSE; }));
            m_workouts.Arm(std::move(script),
                           [](CDlgDEV_EditWorkouts& w) { return w.m_programs.GetNumberRows() > 0; });
        });
        m_stepper.Start(CDlgDEV_EditWorkouts::PollPause);
        m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_WORKOUTS);
        m_stepper.Stop();
        EXPECT_EQ(m_workouts.runs, 1);
    }
    static void Choose(CComboBox& combo, int nData, CWnd& owner, UINT nId)
    {
        for (int i = 0; i < combo.GetCount(); ++i)
            if (static_cast<int>(combo.GetItemData(i)) == nData)
                combo.SetCurSel(i);
        owner.SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.m_hWnd));
    }
    static CString Text(CWnd& dialog, UINT nId)
    {
        CString strText;
        dialog.GetDlgItemText(nId, strText);
        return strText;
    }
    static bool Enabled(CWnd& dialog, UINT nId) { return dialog.GetDlgItem(nId)->IsWindowEnabled() != FALSE; }
    std::unique_ptr<CMOMVX_Workouts> ReadBack(const fs::path& path) const
    {
        std::vector<std::unique_ptr<CMOMVX_Unit>> units;
        std::vector<const CMOMVX_Unit*> pointers;
        for (const KeyNumberNameRow& row : UnitSystemTable) {
            units.push_back(std::make_unique<CMOMVX_Unit>());
            units.back()->LoadFromRecord(&row);
            pointers.push_back(units.back().get());
        }
        std::unique_ptr<CMOMVX_Workouts> pWorkouts;
        EXPECT_EQ(ReadWorkoutsFile(path.string().c_str(), pointers, pWorkouts), WorkoutsReadResult::Read);
        return pWorkouts;
    }
    static const CMOMVX_WorkoutInterval* IntervalOf(const CMOMVX_Workouts& w, int nUnit, int nProgram, int nSlot)
    {
        return dynamic_cast<const CMOMVX_WorkoutInterval*>(w.ChildAt(nUnit)->ChildAt(nProgram)->ChildAt(nSlot));
    }
};

TEST_F(ModelBWorkoutsEndToEndTest, TheProgramsAreEditedAndGoBackToTheBikeWithFiftySlotsEach)
{
    EditWorkouts([this](CDlgDEV_EditWorkouts& d) {
        Shot(d, "modelb_workouts_e2e.png");
        ASSERT_EQ(d.m_programs.GetNumberRows(), 2);
        // A name that fills its field reads whole.
        EXPECT_EQ(CString(d.m_programs.QuickGetText(0, 0)), "ABCDEFGHIJKLMNOPQRST");
        // 25 used intervals: nothing is free.
        EXPECT_FALSE(Enabled(d, IDC_DEV_EW_INTERVAL_ADD));
        EXPECT_EQ(CString(d.m_intervals.QuickGetText(0, 0)), "Time [hh:mm:ss]");
        EXPECT_EQ(CString(d.m_intervals.QuickGetText(1, 1)), "00:02:00");

        // The second program: its second interval becomes none, which
        // clears the third; then three distances are added after the first.
        d.m_programs.GotoRow(1, FALSE, -1);
        d.SelectProgram();
        ASSERT_EQ(d.GetCurrentProgram()->GetName(), "Hill repeats");
        EXPECT_EQ(CString(d.m_intervals.QuickGetText(1, 1)), "2000") << "metres without decimals";
        d.m_intervals.GotoRow(1, FALSE, -1);
        d.SelectInterval();
        Choose(d.m_type, WORKOUTINTERVALTYPE_NONE, d, IDC_DEV_EW_TYPE);
        EXPECT_EQ(d.m_intervals.GetNumberRows(), 2) << "the listing ends at the first free slot";
        EXPECT_EQ(d.GetCurrentProgram()->GetChildCount(), WorkoutProgramSlots);
        EXPECT_EQ(d.GetCurrentProgram()->GetFreeIntervalCount(), WorkoutMaxIntervals - 1);
        m_addIntervals.Arm([this](CDlgDEV_AddWorkoutIntervals& a) {
            Choose(a.m_type, WORKOUTINTERVALTYPE_DISTANCE, a, IDC_DEV_AW_TYPE);
            EXPECT_EQ(Text(a, IDC_DEV_AW_VALUE_LABEL), "Distance [meters]");
            a.SetDlgItemText(IDC_DEV_AW_VALUE, "1500");
            a.SetDlgItemText(IDC_DEV_AW_REST, "01:00");
            a.SetDlgItemText(IDC_DEV_AW_PACE, "02:00");
            // 0 and more than the free count are refused.
            for (const char* pszRepeats : {"0", "25"}) {
                a.SetDlgItemText(IDC_DEV_AW_REPEATS, pszRepeats);
                a.SendMessage(WM_COMMAND, IDOK);
                EXPECT_TRUE(a.IsWindowVisible());
                EXPECT_EQ(Infos().back(), "Error!\r\nAllowed range 1 - 24");
            }
            a.SetDlgItemText(IDC_DEV_AW_REPEATS, "3");
            Shot(a, "modelb_workouts_add_e2e.png");
            a.SendMessage(WM_COMMAND, IDOK);
        });
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEV_EW_INTERVAL_ADD, BN_CLICKED));
        EXPECT_EQ(m_addIntervals.runs, 1);
        EXPECT_EQ(d.m_intervals.GetNumberRows(), 5);
        EXPECT_EQ(CString(d.m_intervals.QuickGetText(1, 3)), "1500");

        // The first program's intervals all go; the other unit system shows miles.
        d.m_programs.GotoRow(0, FALSE, -1);
        d.SelectProgram();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEV_EW_INTERVAL_DELETE_ALL, BN_CLICKED));
        EXPECT_EQ(d.GetCurrentProgram()->GetFreeIntervalCount(), WorkoutMaxIntervals);
        EXPECT_TRUE(Enabled(d, IDC_DEV_EW_INTERVAL_ADD));
        Choose(d.m_units, 2, d, IDC_DEV_EW_UNITS);
        ASSERT_EQ(d.m_programs.GetNumberRows(), 1);
        EXPECT_EQ(CString(d.m_intervals.QuickGetText(0, 0)), "Distance (miles)");
        EXPECT_EQ(CString(d.m_intervals.QuickGetText(1, 0)), "1.25");
        // "Delete" keeps the program's 50 slots: a free one comes at the end.
        d.m_intervals.GotoRow(0, FALSE, -1);
        d.SelectInterval();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEV_EW_INTERVAL_DELETE, BN_CLICKED));
        EXPECT_EQ(d.GetCurrentProgram()->GetChildCount(), WorkoutProgramSlots);
        EXPECT_EQ(d.GetCurrentProgram()->GetFreeIntervalCount(), WorkoutMaxIntervals);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    // The leave command goes out in the writer's time: the bike has had it
    // once it has left.
    EXPECT_TRUE(BikeLeftStorage());
    EXPECT_EQ(Commands(), (std::vector<int>{107, 87, 88, 107, 87, 88}));
    // The bike's file: three programs of 50 slots.
    EXPECT_EQ(fs::file_size(VolumeFile()), static_cast<std::uintmax_t>(WorkoutsFileHeaderSize + 3 * WorkoutProgramRecordSize));
    const auto pWorkouts = ReadBack(VolumeFile());
    ASSERT_NE(pWorkouts, nullptr);
    EXPECT_EQ(IntervalOf(*pWorkouts, 0, 0, 0)->GetIntervalType(), WORKOUTINTERVALTYPE_NONE);
    EXPECT_EQ(IntervalOf(*pWorkouts, 0, 1, 0)->GetValue(), 300.0f);
    EXPECT_EQ(IntervalOf(*pWorkouts, 0, 1, 1)->GetIntervalType(), WORKOUTINTERVALTYPE_DISTANCE);
    EXPECT_EQ(IntervalOf(*pWorkouts, 0, 1, 3)->GetValue(), 1500.0f);
    EXPECT_EQ(IntervalOf(*pWorkouts, 0, 1, 3)->GetPaceTime(), 120.0f);
    EXPECT_EQ(IntervalOf(*pWorkouts, 0, 1, 4)->GetIntervalType(), WORKOUTINTERVALTYPE_NONE);
    EXPECT_EQ(pWorkouts->ChildAt(0)->ChildAt(0)->GetName(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(IntervalOf(*pWorkouts, 1, 0, 0)->GetIntervalType(), WORKOUTINTERVALTYPE_NONE);
}

// A local file that cannot be written sends nothing: the error shows and
// the editor stays open.
TEST_F(ModelBWorkoutsEndToEndTest, ALocalFileThatCannotBeWrittenIsNotSent)
{
    const auto before = fs::file_size(VolumeFile());
    EditWorkouts([this](CDlgDEV_EditWorkouts& d) {
        const fs::path local(CDlgDEV_EditWorkouts::LocalFilePath().GetString());
        fs::remove(local);
        fs::create_directories(local / "in the way");
        d.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        ASSERT_FALSE(Infos().empty());
        EXPECT_NE(Infos().back().Find("cannot be written"), -1) << Infos().back().GetString();
        fs::remove_all(local);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_TRUE(BikeLeftStorage());
    EXPECT_EQ(Commands(), (std::vector<int>{107, 87, 88}));
    EXPECT_EQ(fs::file_size(VolumeFile()), before);
}

// A device type that cannot edit workouts: 10203 and the editor closes,
// without touching the bike.
TEST_F(ModelBWorkoutsEndToEndTest, ADeviceWithoutWorkoutsEditingClosesTheEditor)
{
    g_pMPA_DevicesSet->m_pDatabase->Execute("UPDATE [DEVICES] SET [EditWorkouts] = 0 WHERE [Type] = 'DE_ZENTROVA_B'");
    m_detect.Arm([](CDlgMAI_DeviceAutodetect& d) {
        Advance(500);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return d.stored != FALSE; }));
    });
    m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_WORKOUTS);
    EXPECT_EQ(Infos(), std::vector<CString>{"This device doesn't support editing of workouts!"});
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
