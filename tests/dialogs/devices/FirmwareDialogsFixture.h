/*
 * Lets a dialog find and talk to simulated bikes as if they were plugged in. SetUp leads the
 * adapter lookup, the serial lister and the registry provider to the tree in m_sysfs before it
 * makes the device list and the communications. A test then plugs a bike, calls Rescan and fetches
 * the device by its serial number, in that order. Timers move through Advance, while PumpUntil
 * waits in real time for work that the message clock does not drive. TearDown removes the
 * communications before it stops the bikes, and the lookups go last.
 */
#pragma once
// The picker, programming and upload dialogs over the staged parameters
// database, with simulated model-A bikes and bootloaders on pseudo-terminals
// behind adapters of a made-up sysfs tree, found by the dialogs' own rescan.

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "device/CMOMVX_Communication.h"
#include "platform/afx/CWinApp.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/devices/FtdiRegistryProvider.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/SysfsUsbTree.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class FirmwareDialogsTest : public DevicesDialogsTest {
protected:
    void SetUp() override
    {
        DevicesDialogsTest::SetUp();
        CMOMVX_CommunicationFtdi::SetSysfsRoot(m_sysfs.Root());
        // The lister stays installed after SetUp has returned, so it holds its own copy of the
        // path and no reference to this local.
        const std::string root = m_sysfs.Root();
        CMOMVX_Communication::SetSerialLister([root](WORD wVendorId, WORD wProductId, CStringArray& list) {
            return ListUsbSerialNumbers(wVendorId, wProductId, list, root.c_str());
        });
        AfxInstallFtdiRegistryProvider(root.c_str());
        m_devices = std::make_unique<CMOMVX_Devices>();
        m_communications = std::make_unique<CMOMVX_Communications>();
        m_communications->ResetToDefaults(FALSE);
    }
    void TearDown() override
    {
        // The windows go first, so that no dialog is left to use a communication or a device while
        // these are taken down.
        user::DestroyAllWindows();
        Pump();
        m_communications->RemoveAllChildren(FALSE);
        m_communications.reset();
        m_devices.reset();
        // The bikes stop after the communications are gone, so nothing is still talking to them.
        for (auto& bike : m_bikes)
            bike->Stop();
        // Environment variables belong to the process and outlive the fixture. Left set, they
        // would lead a later test with the same serial to a tty that is gone.
        for (const std::string& serial : m_serials)
            ::unsetenv(("MORVEX_FTDI_PORT_" + serial).c_str());
        AfxRemoveFtdiRegistryProvider();
        CMOMVX_Communication::SetSerialLister(nullptr);
        CMOMVX_CommunicationFtdi::SetSysfsRoot(nullptr);
        DevicesDialogsTest::TearDown();
    }

public:
    // Moves the clock and handles what came due before returning, so a test can check the effect
    // on the next line.
    static void Advance(DWORD ms)
    {
        user::AdvanceMessageClock(ms);
        Pump();
    }
    template <class Condition>
    static bool PumpUntil(Condition condition)
    {
        // The condition is tried before the limit, so one that already holds returns true without
        // pumping. The limit is 20 seconds of real time. The message clock stands still here: a
        // timer waiting for it needs Advance.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

protected:
    // An adapter with that serial whose line leads to the tty.
    void PlugAdapter(const std::string& serial, const std::string& tty)
    {
        ::setenv(("MORVEX_FTDI_PORT_" + serial).c_str(), tty.c_str(), 1);
        // Both names count the adapters plugged so far, so they stay distinct: the first gets port
        // 1-1 and ttyUSB0, the second 1-2 and ttyUSB1. The serial must be added after both are
        // made.
        const std::string port = "1-" + std::to_string(m_serials.size() + 1);
        m_sysfs.Plug(port, FTDI_VENDOR_ID, FTDI_PRODUCT_ID, serial, "ttyUSB" + std::to_string(m_serials.size()));
        m_serials.push_back(serial);
    }
    // The adapter's line now leads elsewhere, as after the bike restarted.
    static void Repoint(const std::string& serial, const std::string& tty)
    {
        ::setenv(("MORVEX_FTDI_PORT_" + serial).c_str(), tty.c_str(), 1);
    }

    bikesim::ModelABikeSim& StartBike()
    {
        bikesim::ModelABikeSim::Options options;
        options.samplesPerSecond = 0;
        // Held by pointer, so the reference handed out stays valid when a later bike makes the
        // vector grow.
        m_bikes.push_back(std::make_unique<bikesim::ModelABikeSim>(options));
        EXPECT_TRUE(m_bikes.back()->Start());
        return *m_bikes.back();
    }
    // The bike has to start first, because the adapter's line is led to the tty that the running
    // bike gives.
    bikesim::ModelABikeSim& PlugBike(const std::string& serial)
    {
        bikesim::ModelABikeSim& bike = StartBike();
        PlugAdapter(serial, bike.SlavePath());
        return bike;
    }
    void Rescan() { m_communications->RescanDevices(TRUE); }

    // Finds what the last rescan left in the list. Children of another type are passed over, and
    // an unknown serial gives nullptr.
    static CMOMVX_Device* Device(const char* pszSerial)
    {
        for (int i = 0; i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                if (pDevice->m_strSerialNumber == pszSerial)
                    return pDevice;
        return nullptr;
    }

    // Redraws at once, children included, so the picture shows the present state even when paint
    // messages are still waiting. It hides the base class's Shot, which just builds a path.
    static void Shot(CWnd& dialog, const char* name)
    {
        const std::string path = ::testing::TempDir() + name;
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(dialog.GetSafeHwnd(), path.c_str())) << path;
    }

    CSysfsUsbTree m_sysfs;
    std::unique_ptr<CMOMVX_Devices> m_devices;
    std::unique_ptr<CMOMVX_Communications> m_communications;
    std::vector<std::unique_ptr<bikesim::ModelABikeSim>> m_bikes;
    std::vector<std::string> m_serials;
};
