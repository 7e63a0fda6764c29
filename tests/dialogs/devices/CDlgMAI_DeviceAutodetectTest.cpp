// The device autodetection over the staged parameters database, with
// simulated model-A bikes on pseudo-terminals behind adapters of a made-up
// sysfs tree: the dialog finds them itself, opens one, sends the identify
// command on the stepped message clock and acts on what the bike answers.

#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "dialogs/devices/CDlgMAI_DevicesList.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CComHelper.h"
#include "device/CMOMVX_Communication.h"
#include "device/DeviceMessages.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CSingleLock.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/dialogs/devices/SimulatedBikeFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScriptedDialog.h"
#include "tests/support/SysfsUsbTree.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Dialog = testsupport::CScriptedDialog<CDlgMAI_DeviceAutodetect>;

// The script, then Cancel: a script that stopped on a failed assertion
// must not leave the modal loop running.
std::function<void(Dialog&)> Script(std::function<void(Dialog&)> body)
{
    // Holds the body by value, as the parameter is gone when the dialog runs the script. In tests
    // that expect IDOK the dialog has already ended itself when the posted Cancel would be
    // handled.
    return [body](Dialog& d) {
        body(d);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
}

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Steps the message clock and delivers what has become due. No real time has to pass, so a test
// can tell 499 ms from 500 ms exactly.
void Advance(DWORD ms)
{
    user::AdvanceMessageClock(ms);
    Pump();
}

// Pumps until the condition holds; the bike answers from its own thread.
template <class Condition>
bool PumpUntil(Condition condition)
{
    // The limit uses real time because the bike's thread does; the stepped message clock stands
    // still during this wait and would never reach it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        Pump();
        // A short sleep between pumps leaves the processor to the bike's thread instead of
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An item the dialog does not have counts as not shown, so a check for a hidden item passes
// without it as well.
bool IsShown(CWnd& dialog, int id)
{
    CWnd* pItem = dialog.GetDlgItem(id);
    return pItem != nullptr && pItem->IsWindowVisible();
}

// Whether another thread gets the devices list within a second.
bool ListMutexIsFree()
{
    bool bTaken = false;
    // Asked from a second thread, because a thread that already holds such a lock is granted it
    // again and would see it as free.
    std::thread other([&] {
        CSingleLock lock(&g_pMOMVX_Devices->GetListMutex());
        bTaken = lock.Lock(1000) != FALSE;
    });
    // The join comes before the result is read, so the two threads do not touch bTaken at the same
    // time. The lock is given back when the other thread's lambda ends.
    other.join();
    return bTaken;
}

// The simulator is held by pointer, so a reference handed out by Plug stays valid when the vector
// grows and moves its elements.
struct Bike {
    std::string serial;
    std::unique_ptr<bikesim::ModelABikeSim> sim;
};

// Gives each simulated bike two traces that must agree: an entry in the made-up sysfs tree, by
// which the adapter is found, and an environment variable with its serial number, which leads to
// the pseudo-terminal.
class DeviceAutodetectTest : public SimulatedBikeDialogTest {
protected:
    // Clears the environment variables along with the simulators, so that a later test with the
    // same serial number is not led to a terminal that is gone.
    void StopBikes() override
    {
        for (Bike& bike : m_bikes) {
            bike.sim->Stop();
            ::unsetenv(("MORVEX_FTDI_PORT_" + bike.serial).c_str());
        }
    }

    // A model-A bike plugged in behind its adapter; found at the next rescan.
    bikesim::ModelABikeSim& Plug(const std::string& serial, bikesim::ModelABikeSim::Options options = {})
    {
        // Overrides what the caller set: a stream of samples would run alongside the commands and
        // answers these tests wait for.
        options.samplesPerSecond = 0;
        Bike bike{serial, std::make_unique<bikesim::ModelABikeSim>(options)};
        // EXPECT and not ASSERT, because this function returns a value.
        EXPECT_TRUE(bike.sim->Start());
        ::setenv(("MORVEX_FTDI_PORT_" + serial).c_str(), bike.sim->SlavePath().c_str(), 1);
        // Numbered from the vector's size before the bike is added: the first one gets port "1-1"
        // and ttyUSB0, the second "1-2" and ttyUSB1. Unplug works the port out again from the
        // index.
        const std::string port = "1-" + std::to_string(m_bikes.size() + 1);
        m_sysfs.Plug(port, FTDI_VENDOR_ID, FTDI_PRODUCT_ID, serial, "ttyUSB" + std::to_string(m_bikes.size()));
        m_bikes.push_back(std::move(bike));
        return *m_bikes.back().sim;
    }

    // A bike that takes commands but does not answer, which keeps the connection open for as long
    // as a test needs it.
    bikesim::ModelABikeSim& PlugSilent()
    {
        bikesim::ModelABikeSim::Options options;
        options.silent = true;
        return Plug("22000001", options);
    }
    // The connection half a second on: the identify command reached the
    // bike and the communication waits for the answer.
    static bool AskedToIdentify(const CDlgMAI_DeviceAutodetect& dialog, bikesim::ModelABikeSim& bike)
    {
        // Half a second is the delay after which the dialog opens the device. Callers must not
        // have advanced the clock past it.
        Advance(500);
        return bike.WaitForCommand(33, 5000) && IsOpen(dialog);
    }

    // The adapter and its tty gone, as a pulled plug leaves them.
    void Unplug(size_t nIndex)
    {
        // Index 0 is port "1-1". The bike stays in m_bikes, so the numbering of later ones is not
        // disturbed and StopBikes still stops its simulator.
        m_sysfs.Unplug("1-" + std::to_string(nIndex + 1));
        ::unsetenv(("MORVEX_FTDI_PORT_" + m_bikes[nIndex].serial).c_str());
    }

    // Looks the device up anew at each call and returns null when the list has none with this
    // serial number, which is how the tests notice a removed one.
    static CMOMVX_Device* Device(const char* pszSerial)
    {
        for (int i = 0; i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                if (pDevice->m_strSerialNumber == pszSerial)
                    return pDevice;
        return nullptr;
    }

    static bool IsOpen(const CDlgMAI_DeviceAutodetect& dialog)
    {
        return dialog.helper != nullptr && dialog.helper->GetCommunication() != nullptr;
    }

    // Port of the [DEVICES] row, "(null)" for NULL.
    static CString PortOf(int nId)
    {
        CMPA_DevicesSet devices(g_pMPA_DevicesSet->m_pDatabase);
        // Preset to "(null)", so a port that is NULL in the row can be told from an empty one. The
        // tests expect the empty one after an identification.
        CString strParity, strPort = "(null)", strStopBits;
        LONG nBaud = 0;
        int nDataBits = 0;
        devices.GetPortSettings(nId, strParity, strPort, strStopBits, nBaud, nDataBits);
        return strPort;
    }

    // Forces a full repaint first, so the picture shows the state at this moment and not the last
    // one painted.
    void Shot(CWnd& dialog, const char* name)
    {
        const std::string path = ::testing::TempDir() + name;
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(dialog.GetSafeHwnd(), path.c_str())) << path;
    }

    // The position in this vector determines a bike's port name, so entries are kept even after
    // their adapter is unplugged.
    std::vector<Bike> m_bikes;
};

TEST_F(DeviceAutodetectTest, TheOnlyBikeIsIdentifiedHalfASecondAfterOpeningAndBecomesCurrent)
{
    bikesim::ModelABikeSim& bike = Plug("22000001");
    ASSERT_TRUE(g_pMPA_DevicesSet->DeviceIdExists(6));
    // Gives the row a port to lose: the empty port expected at the end then proves that storing
    // the device cleared it.
    g_pMPA_DevicesSet->SetPort(6, "COM3");
    ASSERT_EQ(PortOf(6), "COM3");

    // The 1 asks the dialog to store what it identifies; with 0, as in the next test, it just
    // reports the device.
    Dialog dialog(nullptr, 1);
    dialog.script = Script([&](Dialog& d) {
        EXPECT_EQ(d.GetStatusText(), "Connecting to device...");
        EXPECT_TRUE(IsShown(d, IDC_MAI_DETECT_GRID));
        EXPECT_FALSE(IsShown(d, IDC_MAI_DETECT_NO_DEVICES));
        ASSERT_EQ(d.grid.GetNumberRows(), 1);
        EXPECT_EQ(d.grid.QuickGetText(0, 0), CString("Zentrova (22000001)"));
        EXPECT_EQ(d.grid.QuickGetText(1, 0), CString("22000001"));
        // Row -1 or column -1 addresses a heading in this grid; here it is the heading beside the
        // first row, which carries the device's picture.
        CUGCell heading;
        d.grid.GetCell(-1, 0, &heading);
        EXPECT_EQ(heading.GetBitmap(), &d.pictures[6]) << "the model-A picture";
        Shot(d, "device_autodetect_connecting.png");

        // One millisecond short of the delay nothing may be open or sent; the next millisecond
        // brings both.
        Advance(499);
        EXPECT_FALSE(IsOpen(d));
        EXPECT_TRUE(bike.Commands().empty());
        Advance(1);
        EXPECT_TRUE(ListMutexIsFree()) << "given back once the command was sent";
        ASSERT_TRUE(bike.WaitForCommand(33, 5000));
        // The answer comes from the bike's thread, so the test waits for the result instead of
        // stepping the clock. Once it is stored the dialog ends itself with IDOK.
        ASSERT_TRUE(PumpUntil([&] { return d.stored != FALSE; }));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.stored);
    EXPECT_EQ(dialog.triedDeviceId, 6);
    EXPECT_EQ(dialog.subDeviceId, -1);
    // The first [SUBDEVICES] row of the type, stored and announced.
    EXPECT_EQ(CurrentSubdeviceId, 3);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Morvex_CurrentSubdevice"), 3);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("DeviceAutodetection_LastDevice"), 6);
    EXPECT_EQ(PortOf(6), "");
    EXPECT_GE(m_frame.titleUpdates, 1);
    EXPECT_FALSE(IsOpen(dialog));
    // The device opened stays selected for the caller.
    EXPECT_EQ(g_pMOMVX_Devices->GetSelectedDevice(), Device("22000001"));
}

TEST_F(DeviceAutodetectTest, WithTwoBikesThePickedRowIsIdentifiedAndWithoutStoringTheDialogStays)
{
    bikesim::ModelABikeSim& first = Plug("22000001");
    bikesim::ModelABikeSim& second = Plug("22000002");

    Dialog dialog(nullptr, 0);
    dialog.script = Script([&](Dialog& d) {
        ASSERT_EQ(d.grid.GetNumberRows(), 2);
        EXPECT_EQ(d.GetStatusText(), "");
        // Ten times the delay that opens a single bike, so the dialog really waits for a choice
        // and is not just slow.
        Advance(5000);
        EXPECT_FALSE(IsOpen(d)) << "nothing opened before a row is picked";
        EXPECT_TRUE(first.Commands().empty());
        EXPECT_TRUE(second.Commands().empty());
        Shot(d, "device_autodetect_two.png");

        // Picks the second bike, so opening the first row by default would be noticed; its command
        // list must stay empty.
        d.grid.GotoRow(1, FALSE, -1);
        Pump();
        EXPECT_EQ(d.GetStatusText(), "Connecting to device...");
        Advance(500);
        ASSERT_TRUE(second.WaitForCommand(33, 5000));
        // Waits for any change of the status, so that a wrong text shows up in the next check
        // rather than as a timeout.
        ASSERT_TRUE(PumpUntil([&] { return d.GetStatusText() != "Connecting to device..."; }));
        EXPECT_EQ(d.GetStatusText(), "Detected device:   Zentrova model A");
        EXPECT_FALSE(IsOpen(d));
        EXPECT_FALSE(d.stored);
        EXPECT_TRUE(first.Commands().empty());
        EXPECT_EQ(g_pMOMVX_Devices->GetSelectedDevice(), Device("22000002"));
        Shot(d, "device_autodetect_detected.png");
        CHeadlessDisplay::PressKey(VK_ESCAPE);
        Pump();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CurrentSubdeviceId, -1) << "nothing stored without the flag";
    EXPECT_EQ(g_pMOMVX_Devices->GetSelectedDevice(), Device("22000002"));
}

TEST_F(DeviceAutodetectTest, ASilentBikeIsReportedAfterTheWatchdogAndAForgedSlotIsRefused)
{
    bikesim::ModelABikeSim& bike = PlugSilent();

    Dialog dialog(nullptr, 1);
    dialog.script = Script([&](Dialog& d) {
        ASSERT_TRUE(AskedToIdentify(d, bike));
        // A valid-looking answer that is no slot of the object's ring.
        CommPacketSlot forged{};
        forged.words[0] = 4;
        forged.words[1] = 6;
        forged.words[2] = COMMMSG_FIRMWARE_VERSION;
        // The address points to a slot on the test's own stack. Sent and not posted, so it has
        // been handled when the status is checked and the slot is still alive.
        d.SendMessage(WM_COMM_PACKET, reinterpret_cast<WPARAM>(&forged), 4);
        EXPECT_EQ(d.GetStatusText(), "Connecting to device...");
        EXPECT_FALSE(d.stored);
        EXPECT_EQ(g_pMOMVX_Devices->GetSelectedDevice(), Device("22000001"));

        // The answer watchdog gives up after its 3 seconds of the message clock.
        Advance(CMorvexCommunication::WatchdogTimeout - 1);
        EXPECT_EQ(d.GetStatusText(), "Connecting to device...");
        Advance(1);
        ASSERT_TRUE(PumpUntil([&] { return d.GetStatusText() != "Connecting to device..."; }));
        EXPECT_EQ(d.GetStatusText(), "No responce from Zentrova (22000001) !");
        EXPECT_FALSE(IsOpen(d));
        // A failed attempt clears the selection in the list and in the grid, unlike a successful
        // one, which leaves the device selected for the caller.
        EXPECT_EQ(g_pMOMVX_Devices->GetSelectedDevice(), nullptr);
        EXPECT_EQ(d.grid.m_selCount, 0);
        Shot(d, "device_autodetect_no_answer.png");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CurrentSubdeviceId, -1);
}

TEST_F(DeviceAutodetectTest, AModelAAnswerNamesTheRowThatIsStored)
{
    const struct {
        const char* what;
        int identity;
        BOOL stored;
        int subdevice;
    } cases[] = {
        {"the model-B row", 20, TRUE, 28},
        {"an id without a row", 7, FALSE, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bikesim::ModelABikeSim::Options options;
        options.identity = c.identity;
        // The serial number follows the count of bikes, 22000001 for the first case and 22000002
        // for the second, so the cases do not share a device.
        bikesim::ModelABikeSim& bike = Plug("2200000" + std::to_string(m_bikes.size() + 1), options);
        // Only the new bike is attached.
        if (m_bikes.size() > 1)
            Unplug(m_bikes.size() - 2);
        // The first case leaves 28 here. Without the reset the second could not show that nothing
        // was stored.
        CurrentSubdeviceId = -1;

        Dialog dialog(nullptr, 1);
        dialog.script = Script([&](Dialog& d) {
            Advance(500);
            ASSERT_TRUE(bike.WaitForCommand(33, 5000));
            if (c.stored) {
                ASSERT_TRUE(PumpUntil([&] { return d.stored != FALSE; }));
                // Leaves the body alone; Script still posts its Cancel, but the dialog has stored
                // the device and ends with IDOK.
                return;
            }
            // Nothing of the answer is taken; the dialog keeps waiting.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            Pump();
            EXPECT_EQ(d.GetStatusText(), "Connecting to device...");
            EXPECT_TRUE(IsOpen(d));
        });
        // The case without a row ends by the script's Cancel, since the dialog does not close on
        // an id it does not know.
        EXPECT_EQ(dialog.DoModal(), c.stored ? IDOK : IDCANCEL);
        EXPECT_EQ(dialog.stored, c.stored);
        EXPECT_EQ(CurrentSubdeviceId, c.subdevice);
        if (c.stored) {
            EXPECT_EQ(dialog.triedDeviceId, c.identity);
            EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("DeviceAutodetection_LastDevice"), c.identity);
            EXPECT_EQ(PortOf(c.identity), "");
        }
    }
}

TEST_F(DeviceAutodetectTest, WithoutDevicesTheGridHidesUntilARefreshFindsOne)
{
    Dialog dialog(nullptr, 1);
    bikesim::ModelABikeSim* pBike = nullptr;
    dialog.script = Script([&](Dialog& d) {
        EXPECT_FALSE(IsShown(d, IDC_MAI_DETECT_GRID));
        EXPECT_TRUE(IsShown(d, IDC_MAI_DETECT_NO_DEVICES));
        EXPECT_EQ(d.GetStatusText(), "");
        Shot(d, "device_autodetect_none.png");
        Advance(1000);
        EXPECT_FALSE(IsOpen(d));

        // Plugged in only now, after the empty state has been checked; the refresh has to find the
        // adapter in the sysfs tree.
        pBike = &Plug("22000001");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAI_DETECT_REFRESH, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_MAI_DETECT_REFRESH)->GetSafeHwnd()));
        EXPECT_TRUE(IsShown(d, IDC_MAI_DETECT_GRID));
        EXPECT_FALSE(IsShown(d, IDC_MAI_DETECT_NO_DEVICES));
        EXPECT_EQ(d.GetStatusText(), "Connecting to device...");
        Advance(500);
        ASSERT_TRUE(pBike->WaitForCommand(33, 5000));
        ASSERT_TRUE(PumpUntil([&] { return d.stored != FALSE; }));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(CurrentSubdeviceId, 3);
}

TEST_F(DeviceAutodetectTest, TheOpenBikePulledOutClosesTheCommunicationAndLeavesNoRowOfIt)
{
    bikesim::ModelABikeSim& bike = PlugSilent();

    Dialog dialog(nullptr, 1);
    dialog.script = Script([&](Dialog& d) {
        ASSERT_TRUE(AskedToIdentify(d, bike));
        Unplug(0);
        // The made-up tree raises no system event, so the removal is announced by hand, after the
        // adapter is gone from the tree.
        g_pMOMVX_Communications->NotifyDeviceChange(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "22000001", nullptr,
                                                    CMOMVX_Communications::DeviceRemoveComplete, TRUE);
        Pump();
        EXPECT_FALSE(IsOpen(d));
        EXPECT_EQ(Device("22000001"), nullptr);
        // No row may be left with a null device, since a later timer or row change would take its
        // device from there.
        EXPECT_EQ(d.grid.FindRowByData(nullptr), -1);
        for (long nRow = 0; nRow < d.grid.GetNumberRows(); ++nRow)
            EXPECT_NE(d.grid.GetRowData(nRow), nullptr);
        EXPECT_TRUE(IsShown(d, IDC_MAI_DETECT_NO_DEVICES) || d.grid.GetNumberRows() == 0);
        // A timer or row change now finds no device to use.
        Advance(500);
        EXPECT_FALSE(IsOpen(d));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DeviceAutodetectTest, ABikeThatCannotBeOpenedEndsTheAttemptAndGivesTheListBack)
{
    Plug("22000001");
    // The adapter stays listed, its tty is gone.
    ::unsetenv("MORVEX_FTDI_PORT_22000001");

    Dialog dialog(nullptr, 1);
    dialog.script = Script([&](Dialog& d) {
        Advance(500);
        EXPECT_FALSE(IsOpen(d));
        EXPECT_EQ(d.grid.m_selCount, 0);
        // The attempt failed before a command could be sent, so this covers the other way out on
        // which the list must be released.
        EXPECT_TRUE(ListMutexIsFree());
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.stored);
}

}  // namespace

// The devices list of a mode other than start-up's asks the autodetection
// first: a bike it identifies and stores ends the list with that device.
// Without one the list stays and offers the autodetection again a second
// later, then without storing, and again after each closed one.
class DevicesListAutodetectTest : public DeviceAutodetectTest {
protected:
    void SetUp() override
    {
        DeviceAutodetectTest::SetUp();
        // The driver needs a window of its own before a test can arm it for a dialog that has yet
        // to open.
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        // The window can be missing if SetUp stopped before creating it.
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        DeviceAutodetectTest::TearDown();
    }
    // Takes the start-up parameters and changes just the mode, so a difference in behaviour comes
    // from the mode alone.
    static CDlgMAI_DevicesList::Params ModeTwo()
    {
        CDlgMAI_DevicesList::Params params = CDlgMAI_DevicesList::StartupParams();
        params.mode = 2;
        return params;
    }
    // Gives null for a window without a permanent object and for one of another class, so the test
    // notices when the wrong dialog came up.
    static CDlgMAI_DeviceAutodetect* Autodetect(HWND hDialog)
    {
        return dynamic_cast<CDlgMAI_DeviceAutodetect*>(CWnd::FromHandlePermanent(hDialog));
    }

    testsupport::CModalDriver m_driver;
};

TEST_F(DevicesListAutodetectTest, ABikeTheAutodetectionStoresEndsTheListWithIt)
{
    bikesim::ModelABikeSim& bike = Plug("22000001");
    CDlgMAI_DevicesList list(ModeTwo());
    // Armed before the list runs, because the list opens the autodetection before it shows itself.
    // The title begins with a space and has to match.
    m_driver.Arm(" DEVICE AUTODETECT", [&](HWND hDialog) {
        CDlgMAI_DeviceAutodetect* pAutodetect = Autodetect(hDialog);
        ASSERT_NE(pAutodetect, nullptr);
        EXPECT_NE(pAutodetect->storeFlag, 0);
        Advance(500);
        ASSERT_TRUE(bike.WaitForCommand(33, 5000));
        // Storing the device closes the autodetection, and the list then ends with IDOK by itself;
        // no script has to close it.
        EXPECT_TRUE(PumpUntil([&] { return pAutodetect->stored != FALSE; }));
    });
    EXPECT_EQ(list.DoModal(), IDOK);
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(CurrentSubdeviceId, 3);
    EXPECT_EQ(list.m_currentDeviceType, CString("DE_ZENTROVA"));
    EXPECT_EQ(list.m_currentSubDeviceType.CompareNoCase("SDE_ZENTROVA"), 0);
}

// The offers counted, each one closed at once as a user would close it.
class CCountingDevicesList : public CDlgMAI_DevicesList {
public:
    using CDlgMAI_DevicesList::CDlgMAI_DevicesList;
    // One entry for each offer, in order, holding the flag it was made with: 1 for storing, 0 for
    // not.
    std::vector<int> storeFlags;

protected:
    BOOL RunAutodetectDialog(BOOL bStore) override
    {
        storeFlags.push_back(bStore);
        // FALSE tells the list that no device came of it, so it stays open and makes its next
        // offer.
        return FALSE;
    }
};

TEST_F(DevicesListAutodetectTest, WithoutABikeTheListOffersTheAutodetectionAgainWithoutStoring)
{
    using List = testsupport::CScriptedDialog<CCountingDevicesList>;
    List list(ModeTwo());
    list.script = [&](List& d) {
        EXPECT_EQ(d.storeFlags, std::vector<int>{1}) << "asked once, storing, before the list shows";
        EXPECT_TRUE(d.IsWindowVisible());
        Advance(999);
        EXPECT_EQ(d.storeFlags.size(), 1u);
        Advance(1);
        EXPECT_EQ(d.storeFlags, (std::vector<int>{1, 0})) << "a second after the first, without storing";
        Advance(1000);
        // The timer starts over after an offer is closed; it does not stop after the second one.
        EXPECT_EQ(d.storeFlags.size(), 3u) << "and again after each closed one";
        // The command asks again three seconds later.
        Advance(500);
        // Sent halfway to the next offer. Had the old one-second timer gone on, a fourth offer
        // would come 500 ms later, well within the 2999 ms that must stay quiet.
        d.SendMessage(WM_COMMAND, ID_MAI_DEVICES_AUTODETECT);
        Advance(2999);
        EXPECT_EQ(d.storeFlags.size(), 3u);
        Advance(1);
        EXPECT_EQ(d.storeFlags.size(), 4u);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(list.DoModal(), IDCANCEL);
    EXPECT_EQ(CurrentSubdeviceId, -1);
}
