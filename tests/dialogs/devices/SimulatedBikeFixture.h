/*
 * Readies the global state that a dialog needs to reach a bike, and takes it apart again. SetUp
 * opens the tables, then leads the adapter lookup and the serial lister to m_sysfs, and makes the
 * device list and the communications when both lookups are in place. TearDown goes from the
 * windows to the communications, the devices and then the bikes. A derived class brings its own
 * bikes and ends them in StopBikes.
 */
#pragma once
// The device dialogs with simulated bikes behind adapters of a made-up
// sysfs tree, over copies of the staged system databases on the headless
// display: the tables open, the device list and the communications made,
// the message clock stepped by the test.

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTables.h"
#include "device/CMOMVX_Communication.h"
#include "platform/afx/CWinApp.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/SysfsUsbTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SimulatedBikeDialogTest : public SystemDatabasesTest {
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
        ASSERT_NE(g_pMPA_DevicesSet, nullptr);
        CMOMVX_CommunicationFtdi::SetSysfsRoot(m_sysfs.Root());
        // Copied into the lister, which is kept beyond the end of SetUp.
        const std::string root = m_sysfs.Root();
        CMOMVX_Communication::SetSerialLister([root](WORD wVendorId, WORD wProductId, CStringArray& list) {
            return ListUsbSerialNumbers(wVendorId, wProductId, list, root.c_str());
        });
        m_devices = std::make_unique<CMOMVX_Devices>();
        m_communications = std::make_unique<CMOMVX_Communications>();
        m_communications->ResetToDefaults(FALSE);
        // The current sub-device is a global, so its value is kept for TearDown and the test
        // begins with -1.
        m_previousSubdevice = CurrentSubdeviceId;
        CurrentSubdeviceId = -1;
    }
    void TearDown() override
    {
        // Windows are destroyed and their last messages handled while the devices and tables still
        // exist, since a dialog may use them until it is gone.
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        m_communications->RemoveAllChildren(FALSE);
        m_communications.reset();
        m_devices.reset();
        // Called from here and not from a destructor, so the derived class's override is reached
        // while its members are still alive.
        StopBikes();
        CMOMVX_Communication::SetSerialLister(nullptr);
        CMOMVX_CommunicationFtdi::SetSysfsRoot(nullptr);
        CurrentSubdeviceId = m_previousSubdevice;
        m_tables.reset();
        m_app.reset();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        SystemDatabasesTest::TearDown();
    }
    // The bikes stop once nothing talks to them any more.
    virtual void StopBikes() {}

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CMOTables> m_tables;
    CRecordingMainFrame m_frame;
    CSysfsUsbTree m_sysfs;
    std::unique_ptr<CMOMVX_Devices> m_devices;
    std::unique_ptr<CMOMVX_Communications> m_communications;
    int m_previousSubdevice = -1;
};
