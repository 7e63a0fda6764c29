#include "device/CMorvexCommunication.h"

#include "device/CCommWorker.h"
#include "device/UsbTypeTable.h"
#include "platform/base/KernelObject.h"
#include "platform/user/Timers.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The transport as the communication object sees it: records the calls and
// answers what the test asks for.
class RecordingWorker : public CCommWorker {
public:
    DWORD Open(int nSerialNumber, DWORD dwIn, DWORD dwOut) override
    {
        calls.push_back("Open " + std::to_string(nSerialNumber) + " " + std::to_string(dwIn) + " " +
                        std::to_string(dwOut));
        return openResult;
    }
    DWORD Setup(DWORD dwBaudRate, BYTE nDataBits, BYTE nParity, BYTE nStopBits) override
    {
        calls.push_back("Setup " + std::to_string(dwBaudRate) + " " + std::to_string(nDataBits) + " " +
                        std::to_string(nParity) + " " + std::to_string(nStopBits));
        return 0;
    }
    DWORD StartListener() override
    {
        calls.push_back("StartListener");
        return listenerResult;
    }
    DWORD Close() override
    {
        calls.push_back("Close");
        return 0;
    }

    DWORD openResult = 0;
    DWORD listenerResult = 0;
    std::vector<std::string> calls;
};

struct SentCommand {
    BOOL bStartWatchdog;
    int nCommand;
    BOOL bFlushFirst;
    std::vector<BYTE> payload;
};

// The base object at a model's address, with its worker-side posting open
// to the test and the commands it sends itself recorded.
class TestCommunication : public CMorvexCommunication {
public:
    TestCommunication() { m_nDeviceAddress = 6; }

    HANDLE WatchdogEnded() const { return m_hWatchdogEnded; }

    BOOL SendCommand(BOOL bStartWatchdog, int nCommand, BOOL bFlushFirst, const BYTE* pPayload,
                     int nLength) override
    {
        sent.push_back({bStartWatchdog, nCommand, bFlushFirst,
                        std::vector<BYTE>(pPayload, pPayload + (pPayload != nullptr ? nLength : 0))});
        return TRUE;
    }

    // What a worker does with one complete message in the current slot.
    CommPacketSlot* CompleteMessage(WORD wId, int nByteCount = 10, BOOL bPassEnd = FALSE)
    {
        CommPacketSlot* pSlot = CurrentSlot();
        pSlot->words[0] = 0x83;
        pSlot->words[1] = static_cast<WORD>(m_nDeviceAddress);
        pSlot->words[2] = wId;
        if (ProcessMessage(pSlot, nByteCount) != 0)
            PostPacket(pSlot, nByteCount, bPassEnd);
        AdvanceRing();
        return pSlot;
    }

    std::vector<SentCommand> sent;
};

CommPacketSlot MakeSlot(WORD wStart, WORD wAddress, WORD wId, WORD wWord3 = 0)
{
    CommPacketSlot slot{};
    slot.words[0] = wStart;
    slot.words[1] = wAddress;
    slot.words[2] = wId;
    slot.words[3] = wWord3;
    return slot;
}

bool FirstHalfIsZero(const CommPacketSlot* pSlot)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(pSlot->words);
    for (size_t i = 0; i < sizeof(pSlot->words); ++i) {
        if (p[i] != 0)
            return false;
    }
    return true;
}

// --- The ring ---------------------------------------------------------------

TEST(CMorvexCommunicationRing, WrapsAfter3000MessagesAndClearsEachNewSlotsMessageHalfOnly)
{
    TestCommunication comm;
    for (int i = 0; i < CMorvexCommunication::RingSlots; ++i) {
        CommPacketSlot* pSlot = comm.CurrentSlot();
        std::memset(pSlot->words, 0xAB, sizeof(pSlot->words));
        pSlot->records[0] = 0x5A;
        comm.AdvanceRing();
        ASSERT_TRUE(FirstHalfIsZero(comm.CurrentSlot())) << "after message " << i;
    }
    EXPECT_EQ(comm.GetWriteIndex(), 0);
    EXPECT_EQ(comm.CurrentSlot(), comm.SlotAt(0));
    // The records of a reused slot are the model's to overwrite.
    EXPECT_EQ(comm.SlotAt(0)->records[0], 0x5A);
    EXPECT_EQ(comm.GetMessageCount(), 3000u);
}

TEST(CMorvexCommunicationRing, ReaderGetsEachPostedSlotOnceAndDropsOverrunOrRewrittenOnes)
{
    TestCommunication comm;
    CommPacketSlot* pFirst = comm.CompleteMessage(40);
    CommPacketSlot* pSecond = comm.CompleteMessage(40);

    // An intact slot reads once; its second reading is a duplicate.
    std::uint32_t nSeq = comm.BeginReadSlot(pFirst);
    EXPECT_EQ(nSeq, 1u);
    EXPECT_TRUE(comm.EndReadSlot(pFirst, nSeq));
    EXPECT_EQ(comm.BeginReadSlot(pFirst), 0u);
    EXPECT_EQ(comm.GetDroppedSlotCount(), 1);

    // Rewritten while the GUI was reading it: what was read is void.
    nSeq = comm.BeginReadSlot(pSecond);
    ASSERT_EQ(nSeq, 2u);
    for (int i = 0; i < CMorvexCommunication::RingSlots; ++i)
        comm.CompleteMessage(40);
    EXPECT_FALSE(comm.EndReadSlot(pSecond, nSeq));
    EXPECT_EQ(comm.GetDroppedSlotCount(), 2);

    // The workers are back at a slot whose post the GUI has not handled yet.
    CommPacketSlot* pLagging = comm.CompleteMessage(40);
    for (int i = 0; i < CMorvexCommunication::RingSlots - 1; ++i)
        comm.CompleteMessage(40);
    ASSERT_EQ(comm.CurrentSlot(), pLagging);
    EXPECT_EQ(comm.GetSlotSequence(pLagging), 0u);
    EXPECT_EQ(comm.BeginReadSlot(pLagging), 0u);
    EXPECT_EQ(comm.GetDroppedSlotCount(), 3);

    // A pointer outside the ring is never read.
    CommPacketSlot stray{};
    EXPECT_EQ(comm.BeginReadSlot(&stray), 0u);
}

// --- The base part of ProcessMessage ----------------------------------------

TEST(CMorvexCommunicationProcess, FirmwareWordGivesTheVersion)
{
    struct Case {
        WORD wWord;
        float fVersion;
    };
    for (const Case& c : {Case{120, 1.2f}, Case{150, 1.5f}, Case{35, 3.5f}, Case{99, 9.9f}, Case{100, 1.0f}}) {
        TestCommunication comm;
        CommPacketSlot slot = MakeSlot(0x84, 6, 28, c.wWord);
        EXPECT_EQ(comm.ProcessMessage(&slot, 4), 1) << c.wWord;
        EXPECT_FLOAT_EQ(comm.m_fFirmwareVersion, c.fVersion) << c.wWord;
        EXPECT_EQ(comm.m_pCurrentMessage, &slot);
    }
}

TEST(CMorvexCommunicationProcess, RefusesDetachingShortForeignAndId127Messages)
{
    TestCommunication comm;
    CommPacketSlot own = MakeSlot(0x8A, 6, 40);
    CommPacketSlot foreign = MakeSlot(0x8A, 20, 40);
    CommPacketSlot tooShort = MakeSlot(0x82, 6, 40);
    CommPacketSlot id127 = MakeSlot(0x8A, 6, 127);

    EXPECT_EQ(comm.ProcessMessage(&own, 10), 1);
    EXPECT_EQ(comm.ProcessMessage(&foreign, 10), 0);
    EXPECT_EQ(comm.ProcessMessage(&tooShort, 10), 0);
    EXPECT_EQ(comm.ProcessMessage(&id127, 10), 0);

    comm.SetCheckDeviceAddress(false);
    EXPECT_EQ(comm.ProcessMessage(&foreign, 10), 1);

    comm.m_bDetaching = 1;
    EXPECT_EQ(comm.ProcessMessage(&own, 10), 0);
    EXPECT_EQ(comm.m_pCurrentMessage, &foreign) << "a detaching object does not even look at the slot";
}

// --- Open, stop and the fixed commands ----------------------------------------

TEST(CMorvexCommunicationOpen, OpensSetsUpAndStartsTheWorkerAndUndoesAFailedStart)
{
    struct Case {
        DWORD openResult;
        DWORD listenerResult;
        BOOL bOpened;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {0, 0, TRUE, {"Open 4711 32768 32768", "Setup 57600 8 2 1", "StartListener"}},
        {5, 0, FALSE, {"Open 4711 32768 32768"}},
        {0, 1, FALSE, {"Open 4711 32768 32768", "Setup 57600 8 2 1", "StartListener", "Close"}},
    };
    for (const Case& c : cases) {
        TestCommunication comm;
        auto* pWorker = new RecordingWorker;
        pWorker->openResult = c.openResult;
        pWorker->listenerResult = c.listenerResult;
        comm.m_pWorker = pWorker;
        comm.m_nSerialNumber = 4711;
        comm.m_nBaudRate = 57600;
        comm.m_nDataBits = 8;
        comm.m_strParity = "Even";
        comm.m_strStopBits = "1.5";

        EXPECT_EQ(comm.Open(), c.bOpened);
        EXPECT_EQ(comm.m_bActive.load(), c.bOpened ? 1 : 0);
        EXPECT_EQ(pWorker->calls, c.calls);

        pWorker->calls.clear();
        EXPECT_EQ(comm.StopAcquisition(TRUE), 1);
        EXPECT_EQ(comm.m_bActive.load(), 0);
        EXPECT_EQ(pWorker->calls, std::vector<std::string>{"Close"});
    }
}

TEST(CMorvexCommunicationOpen, WithoutAWorkerNothingOpens)
{
    CMorvexCommunication comm;
    EXPECT_FALSE(comm.Open());
    EXPECT_EQ(comm.m_bActive.load(), 0);
    EXPECT_EQ(CreateUsbTypeWorker(USBTYPE_NONE), nullptr);
    ASSERT_NE(FindUsbTypeRow(USBTYPE_HID), nullptr);
    EXPECT_STREQ(FindUsbTypeRow(USBTYPE_HID)->WorkerClass, "CCommWorkerHid");
}

TEST(CMorvexCommunicationCommands, ValueCommandSendsFiveSeptetsWithArithmeticTopGroup)
{
    struct Case {
        std::int32_t nValue;
        std::vector<BYTE> groups;
    };
    const std::vector<Case> cases = {
        {0x12345678, {0x01, 0x11, 0x51, 0x2C, 0x78}},
        {-1, {0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},
        {static_cast<std::int32_t>(0x80000000u), {0x78, 0x00, 0x00, 0x00, 0x00}},
        {0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestCommunication comm;
        comm.SendValueCommand(c.nValue);
        ASSERT_EQ(comm.sent.size(), 1u);
        EXPECT_FALSE(comm.sent[0].bStartWatchdog);
        EXPECT_EQ(comm.sent[0].nCommand, 106);
        EXPECT_TRUE(comm.sent[0].bFlushFirst);
        EXPECT_EQ(comm.sent[0].payload, c.groups) << c.nValue;
    }
    // Unsigned values keep a logical top group.
    BYTE groups[5];
    CMorvexCommunication::SplitSeptets(0x80000000u, groups);
    EXPECT_EQ(groups[0], 0x08);

    TestCommunication comm;
    comm.SendCommand48();
    ASSERT_EQ(comm.sent.size(), 1u);
    EXPECT_TRUE(comm.sent[0].bStartWatchdog);
    EXPECT_EQ(comm.sent[0].nCommand, 48);
    EXPECT_TRUE(comm.sent[0].bFlushFirst);
    EXPECT_TRUE(comm.sent[0].payload.empty());
}

// --- The command lock ---------------------------------------------------------

TEST(CMorvexCommunicationLock, AWaiterTimesOutWhileTheLockIsHeldAndGetsItOnceReleased)
{
    CMorvexCommunication comm;
    ASSERT_TRUE(comm.AcquireCommandLock());

    BOOL bOtherGotIt = TRUE;
    std::thread([&] { bOtherGotIt = comm.AcquireCommandLock(50); }).join();
    EXPECT_FALSE(bOtherGotIt);
    // Not recursive either: the holder itself waits in vain.
    EXPECT_FALSE(comm.AcquireCommandLock(10));

    comm.ReleaseCommandLock();
    std::thread([&] {
        bOtherGotIt = comm.AcquireCommandLock(1000);
        comm.ReleaseCommandLock();
    }).join();
    EXPECT_TRUE(bOtherGotIt);

    // A closed object has no lock to give.
    comm.CloseCommunication();
    EXPECT_FALSE(comm.AcquireCommandLock(10));
    EXPECT_EQ(comm.m_bClosed.load(), 1);
}

// --- The watchdog and posting, against a real window ------------------------------

class CMorvexCommunicationWindow : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        received().clear();
        m_hWnd = testsupport::CreateTargetWindow("DeviceTestTarget", &Proc);
        ASSERT_NE(m_hWnd, nullptr);
        comm.SetMonitorTarget(nullptr, CWnd::FromHandle(m_hWnd), nullptr);
    }

    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    static std::vector<Received>& received()
    {
        static std::vector<Received> list;
        return list;
    }
    static LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMM_PACKET || message == WM_COMM_NO_ANSWER)
            received().push_back({message, wParam, lParam});
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
    static int Count(UINT message)
    {
        int n = 0;
        for (const Received& r : received())
            n += r.message == message ? 1 : 0;
        return n;
    }

    HWND m_hWnd = nullptr;
    TestCommunication comm;
};

TEST_F(CMorvexCommunicationWindow, SilenceAfterTwoCommandsPostsOneNoAnswer)
{
    comm.StartWatchdog();
    // The second command replaces the first one's watchdog.
    comm.StartWatchdog();
    ASSERT_TRUE(comm.IsWatchdogRunning());
    // Nothing answers: the watchdog gives up after its time on the message
    // clock (the fixture's manual one).
    const HANDLE hEnded = comm.WatchdogEnded();
    user::AdvanceMessageClock(CMorvexCommunication::WatchdogTimeout);
    ASSERT_EQ(WaitForSingleObject(hEnded, 10000), WAIT_OBJECT_0);
    Pump();
    EXPECT_EQ(Count(WM_COMM_NO_ANSWER), 1);
    comm.StopWatchdog();
    EXPECT_FALSE(comm.IsWatchdogRunning());
    Pump();
    EXPECT_EQ(Count(WM_COMM_NO_ANSWER), 1);
}

TEST_F(CMorvexCommunicationWindow, AnAnswerOrAStopEndsTheWatchdogAtOnceWithoutMessage)
{
    comm.StartWatchdog();
    const auto start = std::chrono::steady_clock::now();
    // Any message counts as the answer.
    comm.CompleteMessage(40);
    EXPECT_FALSE(comm.IsWatchdogRunning());

    comm.StartWatchdog();
    comm.StopWatchdog();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(comm.IsWatchdogRunning());
    // Well inside the watchdog's own three seconds: it was woken, not timed out.
    EXPECT_LT(elapsed, std::chrono::milliseconds(CMorvexCommunication::WatchdogTimeout / 2));
    Pump();
    EXPECT_EQ(Count(WM_COMM_NO_ANSWER), 0);
    EXPECT_EQ(Count(WM_COMM_PACKET), 1);
}

TEST_F(CMorvexCommunicationWindow, AWatchedStreamIsReArmedByEveryMessageAndToldOnceWhenItStalls)
{
    constexpr DWORD kTimeout = CMorvexCommunication::WatchdogTimeout;
    comm.WatchStream(TRUE);
    ASSERT_TRUE(comm.IsWatchdogRunning());
    const HANDLE hEnded = comm.WatchdogEnded();
    // Messages just inside the watchdog's time, for four times that time:
    // each one moves it on instead of ending it.
    for (int i = 0; i < 4; ++i) {
        user::AdvanceMessageClock(kTimeout - 1);
        comm.CompleteMessage(53);
        EXPECT_EQ(comm.GetWatchdogDue(), user::MessageClockNow() + kTimeout);
    }
    EXPECT_TRUE(comm.IsWatchdogRunning());
    EXPECT_NE(WaitForSingleObject(hEnded, 0), WAIT_OBJECT_0);
    Pump();
    EXPECT_EQ(Count(WM_COMM_NO_ANSWER), 0);

    // The stream stalls: one no-answer, whatever comes or does not after it.
    user::AdvanceMessageClock(kTimeout);
    ASSERT_EQ(WaitForSingleObject(hEnded, 10000), WAIT_OBJECT_0);
    Pump();
    EXPECT_EQ(Count(WM_COMM_NO_ANSWER), 1);
    user::AdvanceMessageClock(10 * kTimeout);
    comm.CompleteMessage(53);
    Pump();
    EXPECT_EQ(Count(WM_COMM_NO_ANSWER), 1);

    // Off: a message ends a command's watchdog again.
    comm.WatchStream(FALSE);
    EXPECT_FALSE(comm.IsWatchdogRunning());
    comm.StartWatchdog();
    comm.CompleteMessage(53);
    EXPECT_FALSE(comm.IsWatchdogRunning());
}

TEST_F(CMorvexCommunicationWindow, PacketsArePostedWithTheirSlotAndCountUntilTheWindowIsGone)
{
    CommPacketSlot* pFirst = comm.CompleteMessage(40, 13);
    comm.CompleteMessage(127, 13);   // refused: not posted, but the ring moves on
    EXPECT_EQ(comm.GetWriteIndex(), 2);
    EXPECT_TRUE(received().empty()) << "posted, not sent";
    Pump();
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].message, static_cast<UINT>(WM_COMM_PACKET));
    EXPECT_EQ(reinterpret_cast<CommPacketSlot*>(received()[0].wParam), pFirst);
    EXPECT_EQ(received()[0].lParam, 13);

    DestroyWindow(m_hWnd);
    comm.CompleteMessage(40, 13);
    EXPECT_EQ(comm.GetWriteIndex(), 3);
    Pump();
    EXPECT_EQ(received().size(), 1u);
}

// A window whose handler takes the packets that waited, as the live page does.
class CMorvexCommunicationBatches : public CMorvexCommunicationWindow {
protected:
    void SetUp() override
    {
        CMorvexCommunicationWindow::SetUp();
        taken().clear();
        s_pComm = &comm;
        m_hBatchWnd = testsupport::CreateTargetWindow("DeviceTestBatchTarget", &BatchProc);
        ASSERT_NE(m_hBatchWnd, nullptr);
        comm.SetMonitorTarget(nullptr, CWnd::FromHandle(m_hBatchWnd), nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hBatchWnd);
        s_pComm = nullptr;
        CMorvexCommunicationWindow::TearDown();
    }
    static std::vector<const CommPacketSlot*>& taken()
    {
        static std::vector<const CommPacketSlot*> list;
        return list;
    }
    static LRESULT BatchProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_COMM_PACKET)
            return DefWindowProc(hWnd, message, wParam, lParam);
        received().push_back({message, wParam, lParam});
        const auto* pPosted = reinterpret_cast<const CommPacketSlot*>(wParam);
        const CommPacketSlot* pSlot = pPosted;
        int nByteCount = static_cast<int>(lParam);
        do {
            EXPECT_EQ(nByteCount, 10);
            taken().push_back(pSlot);
        } while (s_pComm->TakeWaitingPacket(hWnd, pPosted, &pSlot, &nByteCount));
        return 0;
    }

    static inline TestCommunication* s_pComm = nullptr;
    HWND m_hBatchWnd = nullptr;
};

TEST_F(CMorvexCommunicationBatches, OneMessageIsOutAtATimeAndTakesTheWaitingPacketsInOrder)
{
    std::vector<const CommPacketSlot*> completed;
    // One by one until the window's handler first asks for waiting packets.
    completed.push_back(comm.CompleteMessage(40));
    completed.push_back(comm.CompleteMessage(40));
    Pump();
    EXPECT_EQ(received().size(), 2u);
    EXPECT_EQ(taken(), completed);

    // Those that come while a message is out go with it.
    for (int i = 0; i < 3; ++i)
        completed.push_back(comm.CompleteMessage(40));
    Pump();
    EXPECT_EQ(received().size(), 3u);
    EXPECT_EQ(taken(), completed);

    // A pass's packets wait for its end and go with one message, however
    // soon after the last post it ends (the clock standing still): each
    // pass is posted, none is held for the next.
    for (int nPass = 0; nPass < 3; ++nPass) {
        for (int i = 0; i < nPass + 1; ++i) {
            completed.push_back(comm.CompleteMessage(40, 10, TRUE));
            Pump();
            EXPECT_EQ(received().size(), 3u + nPass) << "the pass is not over";
        }
        comm.PostWaitingPacket();
        Pump();
        EXPECT_EQ(received().size(), 4u + nPass);
        EXPECT_EQ(taken(), completed);
    }

    // One that waits goes first to a window that takes packets one by one.
    const CommPacketSlot* pWaiting = comm.CompleteMessage(40, 10, TRUE);
    comm.SetMonitorTarget(nullptr, CWnd::FromHandle(m_hWnd), nullptr);
    const CommPacketSlot* pLast = comm.CompleteMessage(40, 10, TRUE);
    Pump();
    ASSERT_EQ(received().size(), 8u);
    EXPECT_EQ(taken(), completed);
    EXPECT_EQ(reinterpret_cast<const CommPacketSlot*>(received()[6].wParam), pWaiting);
    EXPECT_EQ(reinterpret_cast<const CommPacketSlot*>(received()[7].wParam), pLast);
}

TEST_F(CMorvexCommunicationBatches, LiveRecordsReachTheLivePageOnlyWhileARideWatchesTheStream)
{
    // The page has taken a batch: it is the live page, which the stream's
    // records reach only while a ride watches it.
    EXPECT_TRUE(comm.TakesUnwatchedRecords());
    comm.CompleteMessage(40);
    Pump();
    ASSERT_EQ(received().size(), 1u);
    EXPECT_FALSE(comm.TakesUnwatchedRecords());

    // Before the ride the stream wakes nobody; other messages still go.
    for (BOOL bPassEnd : {FALSE, TRUE, TRUE, TRUE})
        comm.CompleteMessage(COMMMSG_LIVE_SAMPLES, 10, bPassEnd);
    comm.PostWaitingPacket();
    Pump();
    EXPECT_EQ(received().size(), 1u);
    const CommPacketSlot* pInfo = comm.CompleteMessage(COMMMSG_DEVICE_INFO);
    Pump();
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(taken().back(), pInfo);

    // Riding: every record, in order.
    comm.WatchStream(TRUE);
    std::vector<const CommPacketSlot*> ride;
    for (int i = 0; i < 3; ++i)
        ride.push_back(comm.CompleteMessage(COMMMSG_LIVE_SAMPLES));
    Pump();
    EXPECT_EQ(std::vector<const CommPacketSlot*>(taken().end() - 3, taken().end()), ride);

    // After the stop: nobody is woken again.
    comm.WatchStream(FALSE);
    const size_t nPosts = received().size();
    comm.CompleteMessage(COMMMSG_LIVE_SAMPLES);
    Pump();
    EXPECT_EQ(received().size(), nPosts);
}

} // namespace
