/*
 * Builds and takes down the surroundings a calibration dialog needs, and gives tests the helpers
 * to drive one. SetUp puts the tables, device list and communications in place with no bike
 * present; a test that needs one calls PlugBike, which makes it the selected device. Stored
 * calibrations go in and out of the parameter database as blobs, through Blob and StoredValues.
 * Since the message clock stands still and the bike works on its own thread, tests move time with
 * Advance and wait for bike data with PumpUntil or EmitAndTake. TearDown undoes the global
 * settings, which would otherwise reach the next test.
 */
#pragma once
// The calibration dialogs over copies of the staged system databases, on
// the headless display, with a simulated model-A bike on a pseudo-terminal
// behind an adapter of a made-up sysfs tree as the selected device. The
// bike streams only what a test emits; the message clock is stepped.

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CCalibrationCoefs.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CComHelper.h"
#include "device/CMOMVX_Communication.h"
#include "dialogs/calibration/CDlgMAI_CalibBase.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScriptedDialog.h"
#include "tests/support/SysfsUsbTree.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace calibtest {

inline void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Moves the stepped clock and then pumps, so that timers that became due are handled before the
// test goes on. It relies on the manual clock that SetUp switches on.
inline void Advance(DWORD ms)
{
    user::AdvanceMessageClock(ms);
    Pump();
}

// The bike answers from its own thread.
using testsupport::PumpUntil;

inline std::vector<double> Values(const CCalibrationValueList& list)
{
    std::vector<double> values;
    for (INT_PTR i = 0; i < list.GetCount(); ++i)
        values.push_back(list.GetAt(i));
    return values;
}

// Packs values with the coefficient writer. Tests use the same blob for CALIBRATIONDEFS, and
// StoredValues reads both columns with one class, so both must keep one layout.
inline void Blob(const std::vector<double>& values, CByteArray& blob)
{
    CCalibrationValues source;
    for (const double d : values)
        source.Add(d);
    CCalibrationCoefs coefs;
    coefs.SaveToBlob(blob, &source);
}

class CalibrationDialogTest : public SystemDatabasesTest {
protected:
    // Ties three things together: the USB entry in the made-up tree, the name of the port
    // variable, and the search for the device in PlugBike.
    static constexpr const char* kSerial = "22000001";

    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        // From here on message time passes only through Advance, so timer results do not depend on
        // how fast the machine runs.
        user::SetManualMessageClock(true);
        m_app = std::make_unique<CWinApp>("Morvex");
        // Boxes recorded and answered from the queues, not shown.
        AfxSetUiServices(&m_ui);
        // The tables come before the devices and communications, and TearDown releases them after
        // both.
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMPA_DevicesSet, nullptr);
        CMOMVX_CommunicationFtdi::SetSysfsRoot(m_sysfs.Root());
        const std::string root = m_sysfs.Root();
        // The lister stays installed after SetUp returns, so it holds its own copy of the root
        // path. It has to be in place before the communications are reset, or the search could
        // look at the machine's real USB devices.
        CMOMVX_Communication::SetSerialLister([root](WORD wVendorId, WORD wProductId, CStringArray& list) {
            return ListUsbSerialNumbers(wVendorId, wProductId, list, root.c_str());
        });
        m_devices = std::make_unique<CMOMVX_Devices>();
        m_communications = std::make_unique<CMOMVX_Communications>();
        m_communications->ResetToDefaults(FALSE);
        // Kept before the selection below overwrites it; TearDown writes it back.
        m_previousSubdevice = CurrentSubdeviceId;
        // The first sub-device of model A.
        SetCurrentSubdevice(3, FALSE);
    }
    void TearDown() override
    {
        // An unexpected message box fails the test here even if the test never looked for one.
        // Info and question boxes are left for the tests to check.
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
        // Windows go first, while the tables, devices and communications their handlers may use
        // still exist; the pump then works off what is left in the queue.
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        m_communications->RemoveAllChildren(FALSE);
        m_communications.reset();
        m_devices.reset();
        // Null in tests that never called PlugBike.
        if (m_bike) {
            m_bike->Stop();
            ::unsetenv((std::string("MORVEX_FTDI_PORT_") + kSerial).c_str());
        }
        // The lister and the sysfs root are global, so both are cleared rather than left pointing
        // at this test's tree.
        CMOMVX_Communication::SetSerialLister(nullptr);
        CMOMVX_CommunicationFtdi::SetSysfsRoot(nullptr);
        CurrentSubdeviceId = m_previousSubdevice;
        CurrentSubdeviceTypeKey.Empty();
        m_tables.reset();
        m_app.reset();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        SystemDatabasesTest::TearDown();
    }

    // The bike plugged in and made the selected device; it streams only
    // what the test emits.
    bikesim::ModelABikeSim& PlugBike()
    {
        // Order matters here: the bike must run before its terminal path can go into the port
        // variable, and both the variable and the USB entry must exist before the rescan looks for
        // devices.
        bikesim::ModelABikeSim::Options options;
        options.samplesPerSecond = 0;
        m_bike = std::make_unique<bikesim::ModelABikeSim>(options);
        EXPECT_TRUE(m_bike->Start());
        ::setenv((std::string("MORVEX_FTDI_PORT_") + kSerial).c_str(), m_bike->SlavePath().c_str(), 1);
        m_sysfs.Plug("1-1", FTDI_VENDOR_ID, FTDI_PRODUCT_ID, kSerial, "ttyUSB0");
        m_communications->RescanDevices(TRUE);
        // The rescan only lists the device; the mark on the entry with the matching serial number
        // is what makes it the selected one.
        for (int i = 0; i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                if (pDevice->m_strSerialNumber == kSerial)
                    pDevice->m_bIsCurrentDevice = TRUE;
        // Not a fatal check, because GoogleTest allows those only in functions that return void.
        EXPECT_NE(g_pMOMVX_Devices->GetSelectedDevice(), nullptr);
        return *m_bike;
    }

    void Execute(const char* sql) { g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql); }
    // The stored coefficients of the model-A rows of a type.
    void StoreCoefficients(const char* type, const std::vector<double>& values)
    {
        // The update names only the device and component type, so if several rows share the type,
        // they all receive the same coefficients.
        CByteArray blob;
        Blob(values, blob);
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(
            "UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONCOEFS = ?1 WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = ?2",
            {COleVariant(blob), COleVariant(type)});
    }
    // The blobs of every model-A row of a type, in ID order.
    std::vector<std::vector<double>> StoredValues(const char* type, bool bDefinitions)
    {
        std::vector<std::vector<double>> rows;
        CMPA_CompsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
        // A result of zero or less gives an empty list, so a test should check the number of rows
        // before it indexes one.
        if (set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = ?1 ORDER BY ID",
                        {COleVariant(type)}) <= 0)
            return rows;
        for (; !set.IsEOF(); set.MoveNext()) {
            // A fresh object for each row, so no values carry over from the row before.
            CCalibrationDefs values;
            values.LoadFromBlob(bDefinitions ? set.m_CalibrationDefs : set.m_CalibrationCoefs);
            rows.push_back(Values(values));
        }
        return rows;
    }
    // Emits live messages and waits until the dialog has them all.
    void EmitAndTake(CDlgMAI_CalibBase& dialog, int n)
    {
        CMorvexCommunication* pCommunication = dialog.GetCommunication();
        ASSERT_NE(pCommunication, nullptr);
        // Taken before Emit, since the bike's thread may deliver messages at once. With 40
        // messages counted and n = 5 the wait ends at 45; read afterwards, the target could lie
        // too high and never be reached.
        const std::uint32_t nExpected = pCommunication->GetMessageCount() + static_cast<std::uint32_t>(n);
        m_bike->Emit(n);
        ASSERT_TRUE(PumpUntil([&] { return pCommunication->GetMessageCount() >= nExpected; }));
        // The count can be reached before the dialog has handled the last message, so the queue is
        // emptied once more.
        Pump();
    }
    int CommandCount(int number) const
    {
        // Held in one local list, so begin and end belong to the same snapshot. Needs a plugged
        // bike.
        const auto commands = m_bike->Commands();
        return static_cast<int>(
            std::count_if(commands.begin(), commands.end(), [&](const auto& c) { return c.number == number; }));
    }
    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }
    static bool IsShown(CWnd& dialog, int id)
    {
        // A control that does not exist counts as not shown, so a mistyped id also passes a check
        // for hidden.
        CWnd* pItem = dialog.GetDlgItem(id);
        return pItem != nullptr && pItem->IsWindowVisible();
    }
    static CString TextOf(CWnd& window, int id)
    {
        CString text;
        window.GetDlgItemText(id, text);
        return text;
    }
    static void Click(CWnd& window, int id)
    {
        // Sends the button's notification straight to the window instead of moving the mouse; the
        // handler has run when this returns, and the pump takes care of what it posted.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(window.GetDlgItem(id)->GetSafeHwnd()));
        Pump();
    }
    void Shot(CWnd& window, const char* name)
    {
        const std::string path = ::testing::TempDir() + name;
        // Painting is forced now, children included, because the screenshot would otherwise show
        // what was drawn before the last changes.
        window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(window.GetSafeHwnd(), path.c_str())) << path;
    }
    // Must build the same path as Shot, as tests read the picture back through it.
    std::string ShotPath(const char* name) const { return ::testing::TempDir() + name; }

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CMOTables> m_tables;
    CRecordingMainFrame m_frame;
    CSysfsUsbTree m_sysfs;
    std::unique_ptr<CMOMVX_Devices> m_devices;
    std::unique_ptr<CMOMVX_Communications> m_communications;
    // Empty until PlugBike; EmitAndTake and CommandCount use it without a check.
    std::unique_ptr<bikesim::ModelABikeSim> m_bike;
    int m_previousSubdevice = -1;
};

} // namespace calibtest
