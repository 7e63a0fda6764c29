// The logger transfer dialog with a simulated model-A bike on a
// pseudo-terminal: the session list it asks for becomes the table, and the
// decoding of the list's entries and of the device data.

#include "dialogs/transfer/CDlgMAI_Transfer.h"
#include "dialogs/transfer/CTransferSubDlg.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_DevicesSet.h"
#include "device/CComHelper.h"
#include "device/CMOMVX_Communication.h"
#include "device/ModelADeviceData.h"
#include "platform/afx/CWinApp.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/dialogs/devices/SimulatedBikeFixture.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScriptedDialog.h"
#include "tests/support/SysfsUsbTree.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Dialog = testsupport::CScriptedDialog<CDlgMAI_Transfer>;

void Pump()
{
    user::PumpMessagesUntilIdle();
}

template <class Condition>
bool PumpUntil(Condition condition, int nSeconds = 10)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool IsEnabled(CWnd& dialog, int id)
{
    CWnd* pItem = dialog.GetDlgItem(id);
    return pItem != nullptr && pItem->IsWindowEnabled();
}

bool IsShown(CWnd& dialog, int id)
{
    CWnd* pItem = dialog.GetDlgItem(id);
    return pItem != nullptr && pItem->IsWindowVisible();
}

// A slot holding one message as the communication object widens it.
CommPacketSlot SlotOf(const std::string& message)
{
    CommPacketSlot slot{};
    for (size_t i = 0; i < message.size() && i < CommPacketSlot::MessageWords; ++i)
        slot.words[i] = static_cast<unsigned char>(message[i]);
    return slot;
}

bikesim::LoggedSession Logged(int nRecords)
{
    bikesim::LoggedSession session;
    for (int i = 0; i < nRecords; ++i)
        session.records.push_back({100 + i, i % 2 == 0, false, 0});
    return session;
}

class TransferDialogTest : public SimulatedBikeDialogTest {
protected:
    void StopBikes() override
    {
        if (m_bike) {
            m_bike->Stop();
            ::unsetenv("MORVEX_FTDI_PORT_22000001");
        }
    }

    // The bike plugged in, found and selected as the autodetection leaves it.
    bikesim::ModelABikeSim& Plug(std::vector<bikesim::LoggedSession> logCard)
    {
        bikesim::ModelABikeSim::Options options;
        options.samplesPerSecond = 0;
        options.logCard = std::move(logCard);
        m_bike = std::make_unique<bikesim::ModelABikeSim>(options);
        EXPECT_TRUE(m_bike->Start());
        ::setenv("MORVEX_FTDI_PORT_22000001", m_bike->SlavePath().c_str(), 1);
        m_sysfs.Plug("1-1", FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "22000001", "ttyUSB0");
        m_communications->RescanDevices(TRUE);
        EXPECT_EQ(g_pMOMVX_Devices->GetDeviceCount(), 1);
        for (int i = 0; i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                pDevice->m_bIsCurrentDevice = TRUE;
        return *m_bike;
    }

    // The dialog on the model-A device, its script run, then Cancel.
    void Run(std::function<void(Dialog&)> body)
    {
        Dialog dialog(nullptr, g_pMPA_DevicesSet->GetDeviceId("DE_ZENTROVA"), nullptr);
        dialog.script = [body](Dialog& d) {
            body(d);
            d.PostMessage(WM_COMMAND, IDCANCEL);
        };
        dialog.DoModal();
    }

    void Shot(CWnd& dialog, const char* name)
    {
        const std::string path = ::testing::TempDir() + name;
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(dialog.GetSafeHwnd(), path.c_str())) << path;
    }

    std::unique_ptr<bikesim::ModelABikeSim> m_bike;
};

TEST_F(TransferDialogTest, TheBikesListBecomesRowsAndStartIsOfferedASecondAfterTheLastEntry)
{
    bikesim::LoggedSession empty = Logged(0);
    Plug({Logged(30), empty, Logged(20)});
    Run([this](Dialog& d) {
        // The list is asked for 100 ms after the device opened.
        EXPECT_FALSE(m_bike->WaitForCommand(24, 50));
        user::AdvanceMessageClock(CDlgMAI_Transfer::OpenDelay);
        Pump();
        ASSERT_TRUE(m_bike->WaitForCommand(24, 5000));
        ASSERT_TRUE(PumpUntil([&] { return d.m_grid.GetNumberRows() == 3; }));
        const auto arrived = std::chrono::steady_clock::now();
        EXPECT_TRUE(d.IsListArriving());
        EXPECT_FALSE(IsEnabled(d, IDC_MAI_TR_START));
        ASSERT_TRUE(PumpUntil([&] { return IsEnabled(d, IDC_MAI_TR_START); }));
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - arrived).count();
        EXPECT_GE(waited, 0.9);
        EXPECT_LE(waited, 2.5);

        const UINT states[] = {1, 11, 1};
        const BOOL selected[] = {TRUE, FALSE, TRUE};
        const CBitmap* pictures[] = {&d.m_rowWith, &d.m_rowWithout, &d.m_rowWith};
        for (long nRow = 0; nRow < 3; ++nRow) {
            EXPECT_EQ(d.m_grid.GetRowState(nRow), states[nRow]) << nRow;
            EXPECT_EQ(d.m_grid.IsSelected(0, nRow) != 0, selected[nRow] != 0) << nRow;
            CUGCell cell;
            d.m_grid.GetCell(8, nRow, &cell);
            EXPECT_EQ(cell.GetBitmap(), pictures[nRow]) << nRow;
        }
        EXPECT_STREQ(d.m_grid.QuickGetText(6, 0), "60");
        EXPECT_STREQ(d.m_grid.QuickGetText(7, 0), "100 samp/sec");
        Shot(d, "transfer_list.png");

        // A new list (58 after the card changed) replaces the table.
        m_bike->ReplaceLogCard({Logged(10)});
        ASSERT_TRUE(PumpUntil([&] { return d.m_grid.GetNumberRows() == 1 && !d.IsListArriving(); }));
        EXPECT_STREQ(d.m_grid.QuickGetText(6, 0), "20");
    });
}

TEST_F(TransferDialogTest, AnEmptyDeviceSaysSoOverTheGreyedTable)
{
    Plug({});
    Run([this](Dialog& d) {
        user::AdvanceMessageClock(CDlgMAI_Transfer::OpenDelay);
        Pump();
        ASSERT_TRUE(PumpUntil([&] { return IsShown(d, IDC_MAI_TR_EMPTY); }));
        EXPECT_EQ(d.m_grid.GetNumberRows(), 0);
        EXPECT_TRUE(d.m_grid.IsDisabled());
        ASSERT_TRUE(PumpUntil([&] { return !d.IsListArriving(); }));
        EXPECT_FALSE(IsEnabled(d, IDC_MAI_TR_START));
        Shot(d, "transfer_empty.png");
    });
}

TEST(TransferSessionEntry, EndAndLengthCrossMidnightWithTheirHundredths)
{
    bikesim::LoggedSession session;
    session.startHour = 23;
    session.startMinute = 59;
    session.startSecond = 50;
    session.startHundredths = 0;
    session.startDay = 31;
    session.startMonth = 12;
    session.startYear = 2010;
    session.lengthHundredths = 2000;
    session.byteLength = 70000;   // beyond 14 bits
    session.sensorId = 300000;
    const CommPacketSlot slot = SlotOf(bikesim::EncodeSessionEntry(4, session));
    CTransferHelper record;
    ASSERT_TRUE(CTransferSubDlg::DecodeSessionEntry(slot, record));
    EXPECT_EQ(record.m_nSessionNumber, 4);
    EXPECT_EQ(record.m_nByteLength, 70000);
    EXPECT_EQ(record.m_arrSensorIds[0], 300000);
    EXPECT_EQ(record.m_strStart, "23:59:50:00");
    EXPECT_EQ(record.m_strEnd, "00:00:10:00");
    EXPECT_EQ(record.m_strLength, "00:00:20.00");
    EXPECT_EQ(record.m_dtEnd.GetYear(), 2011);
    EXPECT_EQ(record.m_dtEnd.GetMonth(), 1);
    EXPECT_EQ(record.m_dtEnd.GetDay(), 1);
    EXPECT_EQ(record.m_strDate, COleDateTime(2011, 1, 1, 0, 0, 0).Format(VAR_DATEVALUEONLY));

    CTransferHelper none;
    EXPECT_FALSE(CTransferSubDlg::DecodeSessionEntry(SlotOf(bikesim::EncodeSessionEntry(0, {})), none));
}

TEST(TransferDeviceData, CrankGroupsAndCoefficientsAreReadAndAShortMessageIsIncomplete)
{
    const float coefficients[3] = {-12.5f, 2.25f, 0.001f};
    // Crank groups 1 and 42: 170 mm.
    const CLiveDeviceInfo info = DecodeModelADeviceData(SlotOf(bikesim::EncodeDeviceData(170, coefficients)));
    EXPECT_TRUE(info.IsUsable());
    EXPECT_EQ(info.dCrankLength, 170.0);
    EXPECT_NEAR(info.dPedalCircumference, 1.0681415022, 1e-9);
    EXPECT_EQ(info.dForceCoefficients[0], -12.5);
    EXPECT_EQ(info.dForceCoefficients[1], 2.25);
    EXPECT_FLOAT_EQ(static_cast<float>(info.dForceCoefficients[2]), 0.001f);

    const CLiveDeviceInfo shortInfo = DecodeModelADeviceData(SlotOf(bikesim::EncodeRawMessage(23, {0, 40})));
    EXPECT_FALSE(shortInfo.IsUsable());
}

} // namespace
