// The logger transfer dialog with a simulated model-A bike on a
// pseudo-terminal: the session list it asks for becomes the table, and the
// decoding of the list's entries and of the device data.

#include "dialogs/transfer/CDlgMAI_Transfer.h"
#include "dialogs/transfer/CTransferSubDlg.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CDB_PFL.h"
#include "db/CMOTables.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "model/MorvexGlobals.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "device/CComHelper.h"
#include "device/CCommunicationZentRova.h"
#include "model/gui/MessageBoxes.h"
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
#include "dialogs/transfer/CDlgMAI_TransferZentrovaB_Finished.h"
#include "dialogs/transfer/CDlgMAI_TrainingPeaks.h"
#include "dialogs/transfer/CTrainingPeaks.h"
#include "platform/base/InstallationSettings.h"
#include "tests/support/LoopbackSoapServer.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/AnsweringBasicData.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScriptedDialog.h"
#include "tests/support/SysfsUsbTree.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

using Dialog = testsupport::CScriptedDialog<CDlgMAI_Transfer>;

void Pump()
{
    user::PumpMessagesUntilIdle();
}

using testsupport::PumpUntil;

// Milliseconds of the message clock per step. It is also the precision of the measured wait, which
// is why the upper bound in the list test allows two extra steps.
constexpr int kClockStep = 50;

// Steps the message clock until the session list counts as complete; the
// milliseconds it took, or -1 after ten seconds of the clock.
int StepUntilListComplete(CDlgMAI_Transfer& d)
{
    // The result is the clock time advanced, not the real time: a list that is already complete
    // gives 0, and one that completes after twenty steps gives 1000. Real time stays short,
    // because a step waits about 20 ms at most before the clock moves on.
    for (int nWaited = 0; nWaited <= 10000; nWaited += kClockStep) {
        // The watch has time to see each step before the next.
        for (int i = 0; i < 20 && d.IsListArriving(); ++i) {
            // The watch runs on its own and reports through a posted message. Pumping delivers
            // that message, and the short sleep gives the watch time to post it.
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!d.IsListArriving())
            return nWaited;
        user::AdvanceMessageClock(kClockStep);
    }
    ADD_FAILURE() << "the list never counted as complete";
    return -1;
}

bool IsEnabled(CWnd& dialog, int id)
{
    CWnd* pItem = dialog.GetDlgItem(id);
    return pItem != nullptr && pItem->IsWindowEnabled();
}

// As with IsEnabled, a missing control gives false, so a check that something is hidden passes for
// an unknown id as well.
bool IsShown(CWnd& dialog, int id)
{
    CWnd* pItem = dialog.GetDlgItem(id);
    return pItem != nullptr && pItem->IsWindowVisible();
}

// A slot holding one message as the communication object widens it.
CommPacketSlot SlotOf(const std::string& message)
{
    // The slot starts zeroed, so the words after the message read as 0, and a message longer than
    // the slot is cut at MessageWords. Each byte goes through unsigned char, so a byte of 0x80 or
    // more becomes 128 to 255 and not a negative number.
    CommPacketSlot slot{};
    for (size_t i = 0; i < message.size() && i < CommPacketSlot::MessageWords; ++i)
        slot.words[i] = static_cast<unsigned char>(message[i]);
    return slot;
}

bikesim::LoggedSession Logged(int nRecords)
{
    // The records count up from 100 and their flag alternates, so Logged(3) holds 100 with true,
    // 101 with false and 102 with true. Logged(0) gives a session without data.
    bikesim::LoggedSession session;
    for (int i = 0; i < nRecords; ++i)
        session.records.push_back({100 + i, i % 2 == 0, false, 0});
    return session;
}

class TransferDialogTest : public SimulatedBikeDialogTest {
protected:
    void StopBikes() override
    {
        // Can be called with no bike plugged in. The port variable is removed with the bike, so a
        // later lookup isn't led to a terminal that has closed.
        if (m_bike) {
            m_bike->Stop();
            ::unsetenv("MORVEX_FTDI_PORT_22000001");
        }
    }

    // The bike plugged in, found and selected as the autodetection leaves it.
    bikesim::ModelABikeSim& Plug(std::vector<bikesim::LoggedSession> logCard, bool bDeviceData = true)
    {
        bikesim::ModelABikeSim::Options options;
        options.samplesPerSecond = 0;
        options.logCard = std::move(logCard);
        options.transferDeviceData = bDeviceData;
        // Replaces any earlier simulator. The options are complete before this point, because the
        // simulator receives them on construction.
        m_bike = std::make_unique<bikesim::ModelABikeSim>(options);
        // The simulator has to be started before its terminal path is read for the port variable.
        // The variable and the USB entry then both have to be in place before the rescan that
        // looks for the device.
        EXPECT_TRUE(m_bike->Start());
        ::setenv("MORVEX_FTDI_PORT_22000001", m_bike->SlavePath().c_str(), 1);
        m_sysfs.Plug("1-1", FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "22000001", "ttyUSB0");
        m_communications->RescanDevices(TRUE);
        EXPECT_EQ(g_pMOMVX_Devices->GetDeviceCount(), 1);
        // Exactly one device is expected, so marking every device found leaves one current device.
        // The cast skips children of other kinds.
        for (int i = 0; i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                pDevice->m_bIsCurrentDevice = TRUE;
        return *m_bike;
    }

    // The dialog on the model-A device, its script run, then Cancel.
    INT_PTR Run(std::function<void(Dialog&)> body)
    {
        // The scripted dialog lives for this one call, so a body must not keep a reference to it
        // after Run returns.
        Dialog dialog(nullptr, g_pMPA_DevicesSet->GetDeviceId("DE_ZENTROVA"), nullptr);
        dialog.script = [body](Dialog& d) {
            body(d);
            // An ASSERT in the body leaves only the body, so the cancel is still posted and a
            // failed test can't hang in the modal loop. The handle is checked because the body may
            // already have closed the dialog.
            if (d.GetSafeHwnd() != nullptr)
                d.PostMessage(WM_COMMAND, IDCANCEL);
        };
        return dialog.DoModal();
    }

    void Shot(CWnd& dialog, const char* name)
    {
        const std::string path = ::testing::TempDir() + name;
        // Everything including the child windows is repainted at once. Otherwise the picture could
        // show controls whose painting is still waiting in the queue.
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
        // Up to here the clock stood still and no request was allowed. Moving it by the delay
        // fires the timer that asks for the list.
        user::AdvanceMessageClock(CDlgMAI_Transfer::OpenDelay);
        Pump();
        ASSERT_TRUE(m_bike->WaitForCommand(24, 5000));
        ASSERT_TRUE(PumpUntil([&] { return d.m_grid.GetNumberRows() == 3; }));
        // All three rows are there, yet the list still counts as arriving: the bike sends no end
        // mark that the dialog could act on, so completeness is judged by the silence after the
        // last entry.
        EXPECT_TRUE(d.IsListArriving());
        EXPECT_FALSE(IsEnabled(d, IDC_MAI_TR_START));
        const int nWaited = StepUntilListComplete(d);
        EXPECT_TRUE(IsEnabled(d, IDC_MAI_TR_START));
        // Start may not come sooner than a second of clock time after the last entry. The upper
        // bound is 2000 + 2 * 50 = 2100 ms, which leaves room for the steps of this measurement.
        EXPECT_GE(nWaited, 1000);
        EXPECT_LE(nWaited, 2000 + 2 * kClockStep);

        // The middle session has no records. It gets state 11 instead of 1, the other picture, and
        // no selection, so it isn't transferred unless the user picks it.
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
        // The 30 records of the first session appear as 60, two for each record. The replaced list
        // further down shows 20 for its 10 records.
        EXPECT_STREQ(d.m_grid.QuickGetText(6, 0), "60");
        EXPECT_STREQ(d.m_grid.QuickGetText(7, 0), "100 samp/sec");
        Shot(d, "transfer_list.png");

        // A new list (58 after the card changed) replaces the table; the
        // word of the earlier watch, late, does not end it.
        const std::uint32_t nEarlier = d.GetWatchGeneration();
        m_bike->ReplaceLogCard({Logged(10)});
        ASSERT_TRUE(PumpUntil([&] { return d.m_grid.GetNumberRows() == 1; }));
        // The late message below is a real test only if the new list has its own generation; with
        // equal numbers it would rightly end the new list.
        ASSERT_NE(d.GetWatchGeneration(), nEarlier);
        d.PostMessage(CDlgMAI_Transfer::WM_TRANSFER_LIST_COMPLETE, nEarlier, 0);
        Pump();
        // The message with the earlier generation has been handled by now and has to be without
        // effect. Otherwise Start would be offered while entries could still arrive.
        EXPECT_TRUE(d.IsListArriving());
        StepUntilListComplete(d);
        EXPECT_STREQ(d.m_grid.QuickGetText(6, 0), "20");
    });
}

TEST_F(TransferDialogTest, AnEmptyDeviceSaysSoOverTheGreyedTable)
{
    Plug({});
    Run([this](Dialog& d) {
        user::AdvanceMessageClock(CDlgMAI_Transfer::OpenDelay);
        Pump();
        // The notice appears as soon as the bike reports that it holds nothing. It doesn't wait
        // for the list to count as complete.
        ASSERT_TRUE(PumpUntil([&] { return IsShown(d, IDC_MAI_TR_EMPTY); }));
        EXPECT_EQ(d.m_grid.GetNumberRows(), 0);
        EXPECT_TRUE(d.m_grid.IsDisabled());
        StepUntilListComplete(d);
        // Completeness alone doesn't enable Start; with no rows there is nothing to transfer.
        EXPECT_FALSE(IsEnabled(d, IDC_MAI_TR_START));
        Shot(d, "transfer_empty.png");
    });
}

TEST(TransferSessionEntry, EndAndLengthCrossMidnightWithTheirHundredths)
{
    // The start is 23:59:50 on the last day of the year and the length is 2000 hundredths, so 20
    // seconds. The end is therefore ten seconds past midnight, and day, month and year all have to
    // carry over.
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
    // Needs 19 bits, so like the byte length above it takes three groups of seven. A decoder that
    // joined just two groups would lose the top part of both values.
    session.sensorId = 300000;
    const CommPacketSlot slot = SlotOf(bikesim::EncodeSessionEntry(4, session));
    CTransferHelper record;
    ASSERT_TRUE(CTransferSubDlg::DecodeSessionEntry(slot, record));
    EXPECT_EQ(record.m_nSessionNumber, 4);
    EXPECT_EQ(record.m_nByteLength, 70000);
    EXPECT_EQ(record.m_arrSensorIds[0], 300000);
    EXPECT_EQ(record.m_strStart, "23:59:50:00");
    EXPECT_EQ(record.m_strEnd, "00:00:10:00");
    // The length has a point before its hundredths, while the start and end times have a colon
    // there.
    EXPECT_EQ(record.m_strLength, "00:00:20.00");
    EXPECT_EQ(record.m_dtEnd.GetYear(), 2011);
    EXPECT_EQ(record.m_dtEnd.GetMonth(), 1);
    EXPECT_EQ(record.m_dtEnd.GetDay(), 1);
    // The date shown for a session is that of its end, here the first of January, although it
    // started the day before.
    EXPECT_EQ(record.m_strDate, COleDateTime(2011, 1, 1, 0, 0, 0).Format(VAR_DATEVALUEONLY));

    CTransferHelper none;
    // An entry numbered 0 is how a bike without sessions answers. It is reported as no session, so
    // that it can't become a row.
    EXPECT_FALSE(CTransferSubDlg::DecodeSessionEntry(SlotOf(bikesim::EncodeSessionEntry(0, {})), none));
}

TEST(TransferSessionEntry, NumbersPast127ContinueTheArrivingListOnlyWhereTheirSevenBitsMatch)
{
    struct Case {
        int nSent;       // the session's number before the line keeps seven bits
        int nExpected;   // what the arriving list counts to next; 0 for none
        BOOL bSession;
        int nNumber;
    };
    // The line carries the number modulo 128. For 133 it carries 5, and since the due 133 also
    // leaves 5, the entry is taken as 133. For 1 with 128 due the remainders are 1 and 0, so the
    // number stays 1 and begins a new list. A 0 counts as 128 or 256 only where that number is
    // due.
    const Case cases[] = {
        {128, 128, TRUE, 128},   // not the empty device
        {129, 129, TRUE, 129},   // not a new list
        {133, 133, TRUE, 133},
        {256, 256, TRUE, 256},
        {0, 0, FALSE, 0},        // the empty device
        {0, 5, FALSE, 0},
        {1, 0, TRUE, 1},
        {1, 5, TRUE, 1},         // a new list after a short one
        {1, 128, TRUE, 1},       // a new list: 128 was due
        {5, 6, TRUE, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nSent << " with " << c.nExpected << " due");
        bikesim::LoggedSession session;
        // A marker outside the number: finding it again shows that the rest of the entry is
        // decoded whichever way the number was settled.
        session.startMinute = 7;
        CTransferHelper record;
        // The empty device is encoded with a default session, as it has no start time to carry.
        const std::string entry = c.nSent == 0 ? bikesim::EncodeSessionEntry(0, {})
                                               : bikesim::EncodeSessionEntry(c.nSent, session);
        EXPECT_EQ(CTransferSubDlg::DecodeSessionEntry(SlotOf(entry), record, c.nExpected), c.bSession);
        // Without a session the number has to be 0, so a caller that reads the record anyway finds
        // no valid session number in it.
        EXPECT_EQ(record.m_nSessionNumber, c.nNumber);
        if (c.bSession) {
            EXPECT_EQ(record.m_dtStart.GetMinute(), 7);
        }
    }
}

TEST(TransferDeviceData, CrankGroupsAndCoefficientsAreReadAndAShortMessageIsIncomplete)
{
    // The first two values are exact in binary, so they are compared for equality after widening
    // to double. 0.001 is not exact, so it is compared at float precision.
    const float coefficients[3] = {-12.5f, 2.25f, 0.001f};
    // Crank groups 1 and 42: 170 mm.
    const CLiveDeviceInfo info = DecodeModelADeviceData(SlotOf(bikesim::EncodeDeviceData(170, coefficients)));
    EXPECT_TRUE(info.IsUsable());
    EXPECT_EQ(info.dCrankLength, 170.0);
    // The circumference is in metres and follows from the crank length: 2 * pi * 0.170 = 1.06814.
    EXPECT_NEAR(info.dPedalCircumference, 1.0681415022, 1e-9);
    EXPECT_EQ(info.dForceCoefficients[0], -12.5);
    EXPECT_EQ(info.dForceCoefficients[1], 2.25);
    EXPECT_FLOAT_EQ(static_cast<float>(info.dForceCoefficients[2]), 0.001f);

    // This message has two payload values and ends before the coefficients. It has to be marked
    // unusable, so that values which never arrived aren't taken for a calibration.
    const CLiveDeviceInfo shortInfo = DecodeModelADeviceData(SlotOf(bikesim::EncodeRawMessage(23, {0, 40})));
    EXPECT_FALSE(shortInfo.IsUsable());
}

// ---- The transfer run ----------------------------------------------------

// Acts on the finished dialog from inside its own modal loop: every loop
// hands its messages to the pre-translation hook first.
class CFinishedDialogWatch {
public:
    // The hook found here is kept, called after this one for every message, and put back by the
    // destructor. Watches therefore have to end in the reverse order of their creation.
    CFinishedDialogWatch() : m_previous(user::GetPreTranslateHook())
    {
        // The pointer is set before the hook is installed, and the destructor removes the hook
        // before it clears the pointer, so the hook belongs to a live watch for as long as it is
        // in place.
        Current() = this;
        user::SetPreTranslateHook(&Hook);
    }
    ~CFinishedDialogWatch()
    {
        user::SetPreTranslateHook(m_previous);
        Current() = nullptr;
    }
    // A copy would put the earlier hook back when it ends and cut off the watch that is still in
    // use.
    CFinishedDialogWatch(const CFinishedDialogWatch&) = delete;
    CFinishedDialogWatch& operator=(const CFinishedDialogWatch&) = delete;

    // Runs once, inside the finished dialog's own loop, and has to close that dialog. Otherwise
    // the transfer dialog waits for it without end.
    std::function<void(CDlgMAI_TransferZentrovaB_Finished&)> script;
    // Lets a test tell a finished dialog that was answered from one that never opened; in the
    // second case the script's own checks would be skipped in silence.
    int nRuns = 0;

private:
    // The hook is a plain function without a context argument, so it reaches its watch through
    // this one pointer. That allows one active watch at a time.
    static CFinishedDialogWatch*& Current()
    {
        static CFinishedDialogWatch* p = nullptr;
        return p;
    }
    static bool Hook(MSG* pMsg)
    {
        CFinishedDialogWatch* pWatch = Current();
        if (pWatch == nullptr)
            return false;
        const HWND hActive = ::GetActiveWindow();
        // The lookup takes permanent windows alone, which are the program's own objects, so the
        // cast sees the real class. The active window can also be null or another dialog, and the
        // cast then gives null.
        auto* pFinished = dynamic_cast<CDlgMAI_TransferZentrovaB_Finished*>(CWnd::FromHandlePermanent(hActive));
        if (pFinished != nullptr && pFinished->IsWindowVisible() && pWatch->script) {
            // The script is moved out and cleared before it runs. A click in it pumps messages and
            // so enters this hook again, and a script still in place would start a second time
            // inside itself. It is set to null explicitly because a moved-from function need not
            // be empty.
            auto run = std::move(pWatch->script);
            pWatch->script = nullptr;
            ++pWatch->nRuns;
            run(*pFinished);
        }
        // The script doesn't consume the message that triggered it; whether it goes on to be
        // dispatched is left to the earlier hook.
        return pWatch->m_previous != nullptr && pWatch->m_previous(pMsg);
    }

    user::PreTranslateHook m_previous;
};

// The click goes through the display at the centre of the control, as a user's would, so the
// control must exist, be visible and not be covered there. The pump runs the handler before this
// returns, including any modal dialog that the handler opens.
void ClickItem(CWnd& dialog, int id)
{
    CRect rc;
    dialog.GetDlgItem(id)->GetWindowRect(&rc);
    CHeadlessDisplay::ClickAt(rc.CenterPoint());
    Pump();
}

// Sessions below the node, in tree order.
std::vector<CMOPFL_Session*> SessionsBelow(CMorvexObj* pNode)
{
    // A node's child comes before the sessions below that child, so the result keeps the order of
    // the tree. A null node gives an empty list, which lets the callers pass the result of a
    // failed open.
    std::vector<CMOPFL_Session*> sessions;
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i) {
        if (auto* pSession = dynamic_cast<CMOPFL_Session*>(pNode->ChildAt(i)))
            sessions.push_back(pSession);
        const std::vector<CMOPFL_Session*> below = SessionsBelow(pNode->ChildAt(i));
        sessions.insert(sessions.end(), below.begin(), below.end());
    }
    return sessions;
}

// Sessions of the open transfer file that were ended (stored).
int EndedSessions(CMorvexObj* pRoot)
{
    // A session counts once its end lies after its start. One that is still being received doesn't
    // count yet, so waiting for this number to grow means waiting for a session to be finished.
    int n = 0;
    for (const CMOPFL_Session* pSession : SessionsBelow(pRoot))
        n += pSession->m_EndDate > pSession->m_StartDate ? 1 : 0;
    return n;
}

// The transfer into real personal files: the rider's file made from the
// staged template by the basic-data dialog the test answers, the sessions
// requested from the simulated bike, saved and read back as recall reads
// them.
class TransferRunTest : public TransferDialogTest {
protected:
    void SetUp() override
    {
        TransferDialogTest::SetUp();
        // Made after the base setup and released after the base teardown, so it is still there
        // while the base takes its own objects down.
        m_errors = std::make_unique<CMOMVX_Errors>();
        m_pPreviousChecks = GetDatabaseFileChecks();
        InstallDatabaseFileChecks();
        // The tree root, the file checks, the basic-data dialog and the message services are
        // shared by the process. Their earlier values are kept so that TearDown can put them back.
        m_pPreviousRoot = CMorvexObj::GetTreeRoot();
        CMorvexObj::SetTreeRoot(&m_root);
        // Called when the basic-data dialog is answered, so the file comes into being during the
        // test and not here. The path is noted in m_files for the checks on disk.
        m_basicData.makeFile = [this] {
            m_files.push_back(MakePersonalFileFromTemplate(m_dir, "ZENT_NOVAK_JANA.pdb", "SDE_ZENTROVA", "NOVAK", "JANA", 1));
            return m_files.back();
        };
        m_basicData.strLastName = "NOVAK";
        m_basicData.strFirstName = "JANA";
        m_pPreviousBasicData = CPersonBasicDataDialog::Set(&m_basicData);
        // The boxes recorded, not shown.
        m_pAppUi = AfxSetUiServices(&m_ui);
        // Whatever the setup itself reported is dropped, so the tests can compare the complete
        // list of messages.
        m_ui.Clear();
    }
    void TearDown() override
    {
        CPersonBasicDataDialog::Set(m_pPreviousBasicData);
        AfxSetUiServices(m_pAppUi);
        // The windows are destroyed and their messages handled while the test's tree is still in
        // place, because the dialogs work on it. The root is exchanged after that, and its
        // children are deleted last.
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        m_recall.reset();
        CMorvexObj::SetTreeRoot(m_pPreviousRoot);
        m_root.DeleteAllChildren();
        SetDatabaseFileChecks(m_pPreviousChecks);
        TransferDialogTest::TearDown();
        m_errors.reset();
    }

    // Opens the list, waits for it in full.
    void ListArrives(Dialog& d, long nRows)
    {
        // An ASSERT in a helper ends the helper and not the test. After a failure here the caller
        // goes on, so its later checks may fail as a consequence.
        user::AdvanceMessageClock(CDlgMAI_Transfer::OpenDelay);
        Pump();
        ASSERT_TRUE(PumpUntil([&] { return d.m_grid.GetNumberRows() == nRows; }));
        StepUntilListComplete(d);
    }

    // The dialog run over a list of nRows rows, all transferred with the
    // mouse's start; the dialog's result.
    INT_PTR TransferAll(int nRows)
    {
        // Each session takes two pauses: the first leads to its request, the second comes after it
        // was saved and moves on to the next row. After the last one the finished dialog opens
        // inside Pump, so the caller needs a CFinishedDialogWatch that closes it.
        return Run([&](Dialog& d) {
            ListArrives(d, nRows);
            ClickItem(d, IDC_MAI_TR_START);
            for (int k = 1; k <= nRows; ++k) {
                user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
                Pump();
                ASSERT_TRUE(PumpUntil([&] { return EndedSessions(&m_root) == k; }));
                user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
                Pump();
            }
        });
    }

    // The commands the bike got from the nth on.
    std::vector<std::pair<int, int>> CommandsFrom(size_t nFirst) const
    {
        // Each command becomes its number and its first payload value, or -1 where it has no
        // payload. A request for the first row is thus {25, 0} and a command without payload {28,
        // -1}.
        std::vector<std::pair<int, int>> out;
        const std::vector<bikesim::ReceivedCommand> commands = m_bike->Commands();
        for (size_t i = nFirst; i < commands.size(); ++i)
            out.emplace_back(commands[i].number, commands[i].payload.empty() ? -1 : commands[i].payload[0]);
        return out;
    }

    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }

    std::unique_ptr<CMOMVX_Errors> m_errors;
    // Stands in for the program's tree. The open transfer file hangs below it while a transfer
    // runs, so a child count of 0 means that the file was closed.
    CMorvexObj m_root;
    CMorvexObj* m_pPreviousRoot = nullptr;
    testsupport::CAnsweringBasicData m_basicData;
    CPersonBasicDataDialog* m_pPreviousBasicData = nullptr;
    CUiServices* m_pAppUi = nullptr;
    CDatabaseFileChecks* m_pPreviousChecks = nullptr;
    std::vector<CString> m_files;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
};

bikesim::LoggedSession LoggedAt(int nRecords, int nHour)
{
    // The hour is what tells the sessions apart later, when the stored files are read back.
    bikesim::LoggedSession session = Logged(nRecords);
    session.startHour = nHour;
    return session;
}

TEST_F(TransferRunTest, TheChosenRowsArriveOneByOneInTheRidersFileAndTheFinishedDialogListsIt)
{
    // The second session is empty and so starts unselected; rows 0, 2 and 3 are the ones
    // transferred. Different hours and record counts make a mixed-up order visible.
    Plug({LoggedAt(300, 9), Logged(0), LoggedAt(200, 10), LoggedAt(100, 11)});
    CFinishedDialogWatch watch;
    std::vector<CString> listed;
    watch.script = [&](CDlgMAI_TransferZentrovaB_Finished& finished) {
        for (long nRow = 0; nRow < finished.m_grid.GetNumberRows(); ++nRow) {
            EXPECT_TRUE(finished.m_grid.IsSelected(0, nRow)) << nRow;
            listed.push_back(finished.m_grid.QuickGetText(0, nRow));
        }
        Shot(finished, "transfer_finished.png");
        ClickItem(finished, IDC_MAI_TF_CLOSE);
    };
    Run([&](Dialog& d) {
        ListArrives(d, 4);
        // The mouse starts it.
        ClickItem(d, IDC_MAI_TR_START);
        // The click returns after the person was chosen, so the file exists and the run has begun
        // by this line.
        ASSERT_EQ(m_basicData.nRuns, 1);
        EXPECT_EQ(m_basicData.strSubDeviceType, "SDE_ZENTROVA");
        ASSERT_TRUE(d.IsRunning());
        CString strStart;
        d.GetDlgItemText(IDC_MAI_TR_START, strStart);
        EXPECT_EQ(strStart, "Stop transfer");
        const std::vector<int> rows = {0, 2, 3};
        for (size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(rows[k]);
            CString strStatus;
            d.GetDlgItemText(IDC_MAI_TR_STATUS, strStatus);
            CString strExpected;
            // The text counts from one while the rows count from zero, so row 2 is shown as
            // session 3.
            strExpected.Format("Transfer of session %d in progress...", rows[k] + 1);
            EXPECT_EQ(strStatus, strExpected);
            user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
            Pump();
            // The bike is done sending before the program has read and saved everything. Waiting
            // for both keeps the next clock step from coming while a session is still being
            // stored.
            ASSERT_TRUE(PumpUntil([&] { return m_bike->SessionsSent() == static_cast<int>(k + 1); }));
            // Saved once the end message was read.
            ASSERT_TRUE(PumpUntil([&] { return EndedSessions(&m_root) == static_cast<int>(k + 1); }));
            if (k == 0)
                Shot(d, "transfer_running.png");
            user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
            Pump();
        }
        // The finished dialog ran and was closed inside the last Pump of the loop, so the count is
        // final here.
        EXPECT_EQ(watch.nRuns, 1);
    });
    std::vector<std::pair<int, int>> expected;
    for (int nRow : {0, 2, 3}) {
        // Four commands 28 go out ahead of each request 25, and the request names the row counted
        // from zero. The gap between 0 and 2 shows that the empty row was not requested.
        expected.insert(expected.end(), 4, {28, -1});
        expected.emplace_back(25, nRow);
    }
    std::vector<std::pair<int, int>> sent;
    // Other commands, such as the 24 that asks for the list, are left out because they are no part
    // of the order checked here.
    for (const auto& command : CommandsFrom(0))
        if (command.first == 28 || command.first == 25)
            sent.push_back(command);
    EXPECT_EQ(sent, expected);
    ASSERT_EQ(m_files.size(), 1u);
    // Three sessions went into one file, so the finished dialog has to list it once and not once
    // per session.
    EXPECT_EQ(listed, std::vector<CString>{m_files[0]});
    EXPECT_EQ(m_root.GetChildCount(), 0) << "the transfer file left the tree";

    // Recall shows the three sessions with every record.
    EXPECT_TRUE(CDB_PFL(m_files[0], FALSE).CheckFile(TRUE, FALSE));
    // The file is read again from disk by the recall code, independently of the objects that wrote
    // it.
    m_recall = std::make_unique<CMOPFL_RecallFiles>();
    CMOPFL_Recall* pFile = PFLDatabases::OpenStoredFile(*m_recall, m_files[0]);
    const std::vector<CMOPFL_Session*> sessions = SessionsBelow(pFile);
    ASSERT_EQ(sessions.size(), 3u);
    const int hours[] = {9, 10, 11};
    for (size_t i = 0; i < sessions.size(); ++i)
        EXPECT_EQ(sessions[i]->m_StartDate.GetHour(), hours[i]) << i;
}

TEST_F(TransferRunTest, TheSpaceBarStopsARunningTransferAndTheConfirmedStopDeletesTheNewFile)
{
    // Twelve seconds on the line: time enough to stop it.
    Plug({LoggedAt(60000, 9)});
    Run([&](Dialog& d) {
        ListArrives(d, 1);
        ClickItem(d, IDC_MAI_TR_START);
        ASSERT_TRUE(d.IsRunning());
        user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
        Pump();
        // The stop has to meet a session that is under way. Pressed earlier, it would end a run in
        // which the bike had nothing to abort.
        ASSERT_TRUE(PumpUntil([&] { return m_bike->IsTransferring(); }));
        ASSERT_EQ(m_files.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(m_files[0].GetString()));
        // The answer given to the question whether the new file goes to the trash.
        m_ui.trashAnswers = {TRUE};
        // The last click was on the start button. The focus is moved to the dialog, so the key is
        // handled there and is no press of that button.
        d.SetFocus();
        CHeadlessDisplay::PressKey(VK_SPACE);
        Pump();
        // Stopping has to reach the bike as command 55; ending the run in the dialog alone would
        // leave the line busy with the rest of the session.
        ASSERT_TRUE(m_bike->WaitForCommand(55, 5000));
        ASSERT_TRUE(PumpUntil([&] { return !d.IsRunning(); }));
        EXPECT_FALSE(m_bike->IsTransferring());
        // Deleted through the trash.
        const auto trashed = m_ui.CallsOf(CRecordingUiServices::Kind::MoveToTrash);
        ASSERT_EQ(trashed.size(), 1u);
        EXPECT_EQ(trashed[0].text, m_files[0]);
        // Comparing the whole list also shows that the stop raised no second message.
        EXPECT_EQ(InfoTexts(), std::vector<CString>{"Data transfer canceled!"});
        CString strStart;
        d.GetDlgItemText(IDC_MAI_TR_START, strStart);
        EXPECT_EQ(strStart, "Start transfer");
        EXPECT_EQ(m_root.GetChildCount(), 0);
    });
}

TEST_F(TransferRunTest, ACancelledPersonChoiceStartsNothing)
{
    Plug({LoggedAt(100, 9)});
    // The person dialog still opens and is counted below, but its answer is cancel, so there is no
    // file for the sessions to go into.
    m_basicData.nAnswer = IDCANCEL;
    Run([&](Dialog& d) {
        ListArrives(d, 1);
        ClickItem(d, IDC_MAI_TR_START);
        EXPECT_EQ(m_basicData.nRuns, 1);
        EXPECT_FALSE(d.IsRunning());
        // Moves the clock past the point at which a started run would send its request. Without
        // this step the check that no request was sent would prove nothing.
        user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
        Pump();
        CString strStart;
        d.GetDlgItemText(IDC_MAI_TR_START, strStart);
        EXPECT_EQ(strStart, "Start transfer");
        EXPECT_TRUE(IsEnabled(d, IDC_MAI_TR_START));
        // These 200 ms are real time, given to the line and the simulator to deliver a request, if
        // there were one.
        EXPECT_FALSE(m_bike->WaitForCommand(25, 200));
        EXPECT_EQ(m_root.GetChildCount(), 0);
    });
}

TEST_F(TransferRunTest, TheBikePulledOutDuringATransferCancelsTheDialogAndKeepsTheSoundFile)
{
    Plug({LoggedAt(60000, 9)});
    const INT_PTR nResult = Run([&](Dialog& d) {
        ListArrives(d, 1);
        ClickItem(d, IDC_MAI_TR_START);
        user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
        Pump();
        ASSERT_TRUE(PumpUntil([&] { return m_bike->IsTransferring(); }));
        // The device is gone from the tree and its port variable removed before the notice is
        // given, so a handler that looks for the device again can't find it.
        m_sysfs.Unplug("1-1");
        ::unsetenv("MORVEX_FTDI_PORT_22000001");
        g_pMOMVX_Communications->NotifyDeviceChange(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "22000001", nullptr,
                                                    CMOMVX_Communications::DeviceRemoveComplete, TRUE);
        // Lets the dialog work through what the notice queued, so the checks that follow see the
        // run already ended.
        Pump();
        // Cancelled: the transfer ended and its file left the tree.
        EXPECT_FALSE(d.IsRunning());
        EXPECT_EQ(m_root.GetChildCount(), 0);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    ASSERT_EQ(m_files.size(), 1u);
    // The file holds the rider and passes its check: it stays.
    EXPECT_TRUE(std::filesystem::exists(m_files[0].GetString()));
    EXPECT_EQ(m_root.GetChildCount(), 0);
}

TEST_F(TransferRunTest, ClosingWhileTheListArrivesEndsTheWatchAtOnce)
{
    // The clock never moves: only the stop can end the watch's period.
    Plug({LoggedAt(100, 9), LoggedAt(100, 10)});
    Run([&](Dialog& d) {
        user::AdvanceMessageClock(CDlgMAI_Transfer::OpenDelay);
        Pump();
        ASSERT_TRUE(PumpUntil([&] { return d.m_grid.GetNumberRows() == 2; }));
        // Makes sure that the watch is still waiting when the dialog closes. On a completed list
        // the test would pass without checking anything.
        EXPECT_TRUE(d.IsListArriving());
    });
    SUCCEED() << "the dialog closed and joined its watch";
}

TEST_F(TransferRunTest, ABikeThatStopsAnsweringEndsTheTransferWithAWordAndKeepsWhatWasStored)
{
    Plug({LoggedAt(100, 9), LoggedAt(100, 10)});
    Run([&](Dialog& d) {
        ListArrives(d, 2);
        ClickItem(d, IDC_MAI_TR_START);
        user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
        Pump();
        ASSERT_TRUE(PumpUntil([&] { return EndedSessions(&m_root) == 1; }));
        // From here the bike receives commands but gives no reply. The first session is already
        // saved, so there is something to keep.
        m_bike->SetSilent(true);
        user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
        Pump();
        user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
        Pump();
        ASSERT_TRUE(m_bike->WaitForCommand(25, 5000));
        EXPECT_TRUE(d.IsRunning());
        // Moves the clock by the whole watchdog period at once, so the lack of an answer is
        // noticed without waiting for it in real time.
        user::AdvanceMessageClock(CMorvexCommunication::WatchdogTimeout);
        ASSERT_TRUE(PumpUntil([&] { return !d.IsRunning(); }));
        EXPECT_EQ(InfoTexts(), std::vector<CString>{GetResourceString(IDS_TRANSFER_NO_ANSWER)});
        // Unlike a stop confirmed by the user, a silent bike leads to no deletion, because the
        // file already holds a complete session.
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MoveToTrash).empty());
    });
    ASSERT_EQ(m_files.size(), 1u);
    m_recall = std::make_unique<CMOPFL_RecallFiles>();
    EXPECT_EQ(SessionsBelow(PFLDatabases::OpenStoredFile(*m_recall, m_files[0])).size(), 1u);
}

TEST_F(TransferRunTest, WithoutTheCalibrationGroupsTheForceStaysRawAtTheBikesCrankLengthAndTheUserIsToldOnce)
{
    // The second argument leaves out the device data, so the run has to go on without the
    // coefficients.
    Plug({LoggedAt(100, 9), LoggedAt(100, 10)}, false);
    CFinishedDialogWatch watch;
    int nCrank = -1;
    // None of the expected values is -1, so a script that never ran or a cast that failed shows up
    // in the checks.
    double coefficients[3] = {-1, -1, -1};
    // The values are read while the finished dialog is open. Its parent, the transfer dialog,
    // still exists then and with it the communication object that holds them.
    watch.script = [&](CDlgMAI_TransferZentrovaB_Finished& finished) {
        if (auto* pModelA = dynamic_cast<CCommunicationZentRova*>(
                static_cast<CDlgMAI_Transfer*>(finished.GetParent())->GetCommunication())) {
            nCrank = pModelA->m_nTransferCrankLength;
            coefficients[0] = pModelA->m_dForceCoef0;
            coefficients[1] = pModelA->m_dForceCoef1;
            coefficients[2] = pModelA->m_dForceCoef2;
        }
        ClickItem(finished, IDC_MAI_TF_CLOSE);
    };
    TransferAll(2);
    EXPECT_EQ(watch.nRuns, 1);
    EXPECT_EQ(nCrank, 175) << "the crank length the bike reported";
    // The coefficients 0, 1 and 0 leave a force value as it was measured.
    EXPECT_EQ(coefficients[0], 0.0);
    EXPECT_EQ(coefficients[1], 1.0);
    EXPECT_EQ(coefficients[2], 0.0);
    // Two sessions were transferred but one message is expected; a message for each session would
    // make this list longer.
    EXPECT_EQ(InfoTexts(), std::vector<CString>{GetResourceString(IDS_TRANSFER_RAW_FORCE)});
}

TEST_F(TransferRunTest, RowsBeyondWhatARequestCanNameAreLeftOutWithAWord)
{
    // The list's session numbers are seven bits: a table this long is
    // made by hand.
    Plug({LoggedAt(10, 9)});
    Run([&](Dialog& d) {
        ListArrives(d, 1);
        // The first row came from the bike and serves as the pattern. The added rows share its
        // sub-device, because a mixed selection would be refused before the limit is reached.
        const CTransferHelper* pFirst = d.GetRecord(0);
        for (int i = 1; i < 130; ++i) {
            auto* pRecord = new CTransferHelper;
            pRecord->m_nSessionNumber = i + 1;
            pRecord->m_nSubdeviceId = pFirst->m_nSubdeviceId;
            pRecord->m_nMemoryMode = pFirst->m_nMemoryMode;
            pRecord->m_nSampleRate = pFirst->m_nSampleRate;
            pRecord->m_nByteLength = pFirst->m_nByteLength;
            pRecord->m_dtStart = pFirst->m_dtStart;
            pRecord->m_dtEnd = pFirst->m_dtEnd;
            pRecord->m_arrSensorIds.Add(pFirst->m_arrSensorIds[0]);
            // The record is handed over to the dialog here, and the test doesn't delete it.
            d.AddSessionRow(pRecord);
        }
        ClickItem(d, IDC_MAI_TR_START);
        ASSERT_TRUE(d.IsRunning());
        // A request carries the row in seven bits, so 0 to 127 can be named. Of the 130 rows the
        // first 128 are queued, and rows 128 and 129 are left out with a single message.
        ASSERT_EQ(d.GetQueue().size(), 128u);
        EXPECT_EQ(d.GetQueue().back(), 127);
        EXPECT_EQ(InfoTexts(), std::vector<CString>{GetResourceString(IDS_TRANSFER_BEYOND_ROWS)});
    });
}

TEST_F(TransferRunTest, ABikeHoldingMoreThan127SessionsListsThemAllAndRow127BringsThe128th)
{
    // The line keeps seven bits of a session number: 128 arrives as 0 and
    // 129 as 1.
    std::vector<bikesim::LoggedSession> card;
    for (int i = 0; i < 130; ++i) {
        // The start time encodes the position in the list: entry 127 starts at 127 / 60 = 2 hours
        // and 127 % 60 = 7 minutes. A session stored later can be traced back to its row by that.
        bikesim::LoggedSession session = LoggedAt(100, i / 60);
        session.startMinute = i % 60;
        card.push_back(session);
    }
    Plug(card);
    CFinishedDialogWatch watch;
    watch.script = [&](CDlgMAI_TransferZentrovaB_Finished& finished) { ClickItem(finished, IDC_MAI_TF_CLOSE); };
    Run([&](Dialog& d) {
        ListArrives(d, 130);
        // The 128th entry arrives with number 0, which on its own means an empty device. The
        // notice must not appear because of it.
        EXPECT_FALSE(IsShown(d, IDC_MAI_TR_EMPTY));
        for (long nRow = 0; nRow < 130; ++nRow) {
            CString strNumber;
            strNumber.Format("%ld", nRow + 1);
            EXPECT_EQ(CString(d.m_grid.QuickGetText(0, nRow)), strNumber);
            ASSERT_NE(d.GetRecord(nRow), nullptr);
            // The shown number is counted by the dialog, while the minute comes from the entry
            // itself, so together they prove that each row holds the right session.
            EXPECT_EQ(d.GetRecord(nRow)->m_dtStart.GetMinute(), nRow % 60) << nRow;
        }
        d.m_grid.ClearSelection(TRUE);
        // Row 127 is the last one a request can name and belongs to the session whose number no
        // longer fits into seven bits.
        d.m_grid.SelectWholeRow(127);
        d.UpdateControls();
        ClickItem(d, IDC_MAI_TR_START);
        ASSERT_TRUE(d.IsRunning());
        user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
        Pump();
        ASSERT_TRUE(PumpUntil([&] { return EndedSessions(&m_root) == 1; }));
        const std::vector<CMOPFL_Session*> sessions = SessionsBelow(&m_root);
        ASSERT_EQ(sessions.size(), 1u);
        // 02:07 is the start given to entry 127 above, so the bike sent the session that was meant
        // and not the first or the last one.
        EXPECT_EQ(sessions[0]->m_StartDate.GetHour(), 2);
        EXPECT_EQ(sessions[0]->m_StartDate.GetMinute(), 7);
        user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
        Pump();
    });
    EXPECT_EQ(watch.nRuns, 1);
    std::vector<std::pair<int, int>> requested;
    for (const auto& command : CommandsFrom(0))
        if (command.first == 25)
            requested.push_back(command);
    // The whole list of requests is compared: one request, for the row counted from zero, although
    // the session is numbered 128.
    EXPECT_EQ(requested, (std::vector<std::pair<int, int>>{{25, 127}}));
}

TEST_F(TransferRunTest, WithSeparateFilesClickedEverySessionEndsInItsOwnListedFile)
{
    Plug({LoggedAt(100, 9), LoggedAt(100, 10), LoggedAt(100, 11)});
    CFinishedDialogWatch watch;
    std::vector<CString> listed;
    watch.script = [&](CDlgMAI_TransferZentrovaB_Finished& finished) {
        for (long nRow = 0; nRow < finished.m_grid.GetNumberRows(); ++nRow)
            listed.push_back(finished.m_grid.QuickGetText(0, nRow));
        ClickItem(finished, IDC_MAI_TF_CLOSE);
    };
    Run([&](Dialog& d) {
        ListArrives(d, 3);
        // Clicked before the start, so the setting is stored by the time the run decides where the
        // sessions go.
        ClickItem(d, IDC_MAI_TR_SEPARATE_FILES);
        EXPECT_TRUE(g_pMPA_ParametersSet->GetParameterBool("TransferToSeparateFiles"));
        ClickItem(d, IDC_MAI_TR_START);
        for (int k = 1; k <= 3; ++k) {
            user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
            Pump();
            ASSERT_TRUE(PumpUntil([&] { return EndedSessions(&m_root) == k; }));
            user::AdvanceMessageClock(CDlgMAI_Transfer::SessionPause);
            Pump();
        }
    });
    ASSERT_EQ(watch.nRuns, 1);
    ASSERT_EQ(listed.size(), 3u);
    // The first session stays in the file made for the rider; new files are made for the sessions
    // after it.
    EXPECT_EQ(listed[0], m_files[0]);
    // The names of the further files end in the start time of their session, so ten o'clock gives
    // 100000 and eleven o'clock 110000.
    const CString strPrefix = PersonalFilesDirectory + g_pMPA_SubDevicesSet->GetFilePrefix("SDE_ZENTROVA") + "_NOVAK_JANA_05032011_";
    EXPECT_EQ(listed[1], strPrefix + "100000.pdb");
    EXPECT_EQ(listed[2], strPrefix + "110000.pdb");
    for (const CString& strFile : listed) {
        EXPECT_TRUE(CDB_PFL(strFile, FALSE).CheckFile(TRUE, FALSE)) << strFile.GetString();
        // A new recall tree for each file, so the count covers the sessions of that file alone.
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        EXPECT_EQ(SessionsBelow(PFLDatabases::OpenStoredFile(*m_recall, strFile)).size(), 1u) << strFile.GetString();
    }
}

TEST_F(TransferRunTest, ASelectionItCannotTransferIsRefusedWithItsWordAndStartsNothing)
{
    struct Case {
        const char* what;
        std::vector<long> selected;
        int nMessage;
    };
    // Row 1 comes from another sub-device, row 2 has no data.
    const Case cases[] = {
        {"two sub-devices", {0, 1}, IDS_NOT_SAME_DEVICE},
        {"only rows without biomechanical data", {2}, IDS_NO_BIOMECHANICAL_DATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bikesim::LoggedSession other = LoggedAt(100, 10);
        // Differs from the sub-device of the first session, which makes rows 0 and 1 a mixed
        // selection.
        other.subDeviceId = 4;
        Plug({LoggedAt(100, 9), other, Logged(0)});
        // Drops the messages of the previous case, so the comparison below sees those of this one.
        m_ui.Clear();
        Run([&](Dialog& d) {
            ListArrives(d, 3);
            d.m_grid.ClearSelection(TRUE);
            for (long nRow : c.selected)
                d.m_grid.SelectWholeRow(nRow);
            d.UpdateControls();
            ClickItem(d, IDC_MAI_TR_START);
            EXPECT_FALSE(d.IsRunning());
            // The refusal comes before the person is asked for, so no file is made for a transfer
            // that can't take place.
            EXPECT_EQ(m_basicData.nRuns, 0);
            EXPECT_EQ(InfoTexts(), std::vector<CString>{GetResourceString(c.nMessage)});
        });
        // The bike stops before it is released, and the communications are emptied and reset after
        // that. The next Plug expects to find exactly one device and would fail with one left
        // over.
        StopBikes();
        m_bike.reset();
        m_communications->RemoveAllChildren(FALSE);
        m_communications->ResetToDefaults(FALSE);
    }
}

// The program's upload, its dialog answered by the test: the account typed
// and "Send..." clicked.
class CTypingTrainingPeaksRunner : public CTrainingPeaksRunner {
public:
    void Run(int nMode, const std::vector<CString>& files, CWnd* pParent) override
    {
        // The dialog takes a pointer to a list it may change, while the caller's list is constant,
        // so it works on a copy that lives until DoModal returns.
        std::vector<CString> list = files;
        testsupport::CScriptedDialog<CDlgMAI_TrainingPeaks> dialog(nMode, &list, pParent);
        dialog.script = [&](CDlgMAI_TrainingPeaks& d) {
            ++nRuns;
            d.SetDlgItemText(IDC_MAI_TP_USERNAME, "rider");
            d.SetDlgItemText(IDC_MAI_TP_PASSWORD, "s3cret");
            // Send closes the dialog when the upload is through, so the script needs no cancel.
            ClickItem(d, IDC_MAI_TP_SEND);
        };
        dialog.DoModal();
    }
    int nRuns = 0;
};

TEST_F(TransferRunTest, SendInTheFinishedDialogUploadsEveryTransferredSessionAndClosesTheTransfer)
{
    // A local of the test, so it outlives the transfer and the upload that starts from the
    // finished dialog.
    testsupport::CLoopbackSoapServer server;
    AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, server.Host().c_str());
    AfxSetInstallationString("TrainingPeaks_ServiceCertificates", server.CaFile().c_str());
    std::filesystem::create_directories(UploadDirectory.GetString());
    CTypingTrainingPeaksRunner runner;
    // The earlier runner is kept and put back before the checks, because this one ends with the
    // test.
    CTrainingPeaksRunner* pPrevious = CTrainingPeaksRunner::Set(&runner);
    Plug({LoggedAt(300, 9), LoggedAt(200, 10)});
    CFinishedDialogWatch watch;
    watch.script = [&](CDlgMAI_TransferZentrovaB_Finished& finished) { ClickItem(finished, IDC_MAI_TF_SEND); };
    // The result is kept and checked after the shared settings have been put back, so a failing
    // check can't leave them changed.
    const INT_PTR nResult = TransferAll(2);
    CTrainingPeaksRunner::Set(pPrevious);
    AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, nullptr);
    AfxSetInstallationString("TrainingPeaks_ServiceCertificates", nullptr);
    EXPECT_EQ(nResult, IDCANCEL) << "the files are kept, none opened";
    EXPECT_EQ(watch.nRuns, 1);
    EXPECT_EQ(runner.nRuns, 1);
    // A message box would mean that the transfer or the upload had something to report. Its text
    // is given as the failure, which says more than a wrong count.
    for (const CString& text : InfoTexts())
        ADD_FAILURE() << text.GetString();
    // One document a session, each interval the whole session.
    EXPECT_EQ(server.Requests().size(), 2u);
}

} // namespace
