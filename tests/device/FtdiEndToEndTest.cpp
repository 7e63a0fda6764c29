// The model-A path from the adapter's tty to the target window: the FTDI
// worker over a pseudo-terminal, first alone and then opened through the
// holder against the simulated bike.

#include "device/CCommWorkerFtdi.h"
#include "device/CComHelper.h"
#include "device/CCommunicationZentRova.h"
#include "config/CMOMVX_Devices.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/CSyncObject.h"
#include "platform/base/ComStream.h"
#include "platform/base/LastError.h"
#include "platform/devices/Ftd2xx.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/ModelADeviceRecord.h"
#include "tests/support/PseudoTerminal.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kTimedOut = ERROR_TIMEOUT;

TEST(CCommWorkerFtdi, PortOperationsOverTheAdaptersTty)
{
    CPseudoTerminal pty("41000101");
    CCommWorkerFtdi worker;
    EXPECT_EQ(worker.Write("x", 1, nullptr, nullptr, 100), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(worker.GetBaudrate(), -1);
    EXPECT_EQ(worker.Open(41000199, 0, 0), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(worker.IsOpen());

    ASSERT_EQ(worker.Open(41000101, 0x8000, 0x8000), 0u);
    EXPECT_EQ(worker.Open(41000101, 0x8000, 0x8000), static_cast<DWORD>(ERROR_ALREADY_INITIALIZED));
    EXPECT_TRUE(worker.IsOpen());
    EXPECT_EQ(worker.GetEventMask(), EV_BREAK | EV_ERR | EV_RXCHAR);

    ASSERT_EQ(worker.Setup(115200, 8, EVENPARITY, TWOSTOPBITS), 0u);
    EXPECT_EQ(worker.GetBaudrate(), 115200);
    EXPECT_EQ(worker.GetParity(), EVENPARITY);
    EXPECT_EQ(worker.GetStopBits(), TWOSTOPBITS);
    EXPECT_EQ(worker.GetHandshaking(), CCommWorkerFtdi::HandshakeOff);
    for (int kind : {CCommWorkerFtdi::HandshakeHardware, CCommWorkerFtdi::HandshakeSoftware}) {
        ASSERT_EQ(worker.SetupHandshaking(kind), 0u);
        EXPECT_EQ(worker.GetHandshaking(), kind);
    }
    EXPECT_EQ(worker.SetupHandshaking(3), static_cast<DWORD>(E_INVALIDARG));
    EXPECT_EQ(worker.SetupReadTimeouts(2), static_cast<DWORD>(E_INVALIDARG));
    EXPECT_EQ(worker.GetLastErrorCode(), static_cast<LONG>(E_INVALIDARG));

    // The worker's own record with a finite time: nothing comes, 1460.
    EXPECT_EQ(worker.WaitEvent(nullptr, 30), kTimedOut);
    ASSERT_EQ(worker.SetupReadTimeouts(CCommWorkerFtdi::ReadBlocking), 0u);
    char buffer[8] = {};
    DWORD count = 9;
    EXPECT_EQ(worker.Read(buffer, 4, &count, nullptr, 30), kTimedOut);
    EXPECT_EQ(count, 0u);
    // The cancelled read took nothing: the next one gets all four bytes.
    pty.Send("wxyz");
    ASSERT_EQ(worker.Read(buffer, 4, &count, nullptr, 5000), 0u);
    EXPECT_EQ(std::string(buffer, count), "wxyz");

    ASSERT_EQ(worker.WriteText("hello", &count, nullptr, INFINITE), 0u);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(pty.Receive(5), "hello");

    EXPECT_EQ(worker.Close(), 0u);
    EXPECT_FALSE(worker.IsOpen());
    EXPECT_EQ(worker.WaitEvent(nullptr, 30), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(worker.GetEventMask(), 0u);
}

class FtdiEndToEnd : public testsupport::HeadlessAfxTest {
protected:
    static constexpr int Serial = 25000042;
    static constexpr int ForceOffset = 40;

    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        packets().clear();
        m_hWnd = testsupport::CreateTargetWindow("FtdiEndToEndTarget", &Proc);
        ASSERT_NE(m_hWnd, nullptr);

        bikesim::ModelABikeSim::Options options;
        options.forceOffset = ForceOffset;
        m_bike = std::make_unique<bikesim::ModelABikeSim>(options);
        m_bike->SetStreaming(false);   // the tests say when messages come
        ASSERT_TRUE(m_bike->Start());
        ::setenv(Variable().c_str(), m_bike->SlavePath().c_str(), 1);

        testsupport::SetModelADevice(m_device, Serial);
    }

    void TearDown() override
    {
        m_helper.Close();
        m_bike.reset();
        ::unsetenv(Variable().c_str());
        HeadlessAfxTest::TearDown();
    }

    static std::string Variable() { return "MORVEX_FTDI_PORT_" + std::to_string(Serial); }

    struct Packet {
        const CommPacketSlot* pSlot;
        LiveSampleRecord record;   // copied while handled, as the views do
        LPARAM nByteCount;
    };
    static std::vector<Packet>& packets()
    {
        static std::vector<Packet> list;
        return list;
    }
    static LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMM_PACKET) {
            const auto* pSlot = reinterpret_cast<const CommPacketSlot*>(wParam);
            packets().push_back({pSlot, *pSlot->Record(0), lParam});
        }
        return DefWindowProc(hWnd, message, wParam, lParam);
    }

    // Pumps the window's messages until the condition holds (at most 10 s).
    CCommunicationZentRova* Open()
    {
        if (!m_helper.Open(&m_device.GetMutex(), CWnd::FromHandle(m_hWnd), nullptr, &m_device, 0))
            return nullptr;
        return dynamic_cast<CCommunicationZentRova*>(m_helper.GetCommunication());
    }

    // The opened communication's FTDI listener once it listens, else null.
    static CCommWorkerFtdiEx* ListeningWorker(CCommunicationZentRova* pComm)
    {
        auto* pWorker = pComm != nullptr ? dynamic_cast<CCommWorkerFtdiEx*>(pComm->m_pWorker) : nullptr;
        if (pWorker == nullptr || !testsupport::PumpUntil([&] { return pWorker->IsListening(); }))
            return nullptr;
        return pWorker;
    }

    HWND m_hWnd = nullptr;
    std::unique_ptr<bikesim::ModelABikeSim> m_bike;
    CMOMVX_Device m_device;
    CComHelper m_helper;
};

TEST_F(FtdiEndToEnd, EveryLiveMessageOfTheBikeArrivesAsOnePacket)
{
    CCommunicationZentRova* pComm = Open();
    ASSERT_NE(pComm, nullptr);
    auto* pWorker = dynamic_cast<CCommWorkerFtdiEx*>(pComm->m_pWorker);
    ASSERT_NE(pWorker, nullptr) << "the USB-type table gives model A the FTDI listener";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pWorker->IsListening(); }));

    std::vector<bikesim::RideSample> expected;
    const int nMessages = 1500;
    for (int burst = 0; burst < nMessages / 100; ++burst) {
        for (int i = 0; i < 100; ++i) {
            expected.push_back(m_bike->NextSample());
            m_bike->Emit(1);
        }
    }
    ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() >= static_cast<size_t>(nMessages); }))
        << packets().size() << " packets";
    Pump();
    ASSERT_EQ(packets().size(), static_cast<size_t>(nMessages));
    EXPECT_EQ(pComm->GetWriteIndex(), nMessages);

    int nLeftRises = 0;
    bool bLeftWas = true;
    for (int i = 0; i < nMessages; ++i) {
        const Packet& p = packets()[i];
        EXPECT_EQ(p.pSlot, pComm->SlotAt(i));
        EXPECT_GT(p.nByteCount, 0);
        EXPECT_EQ(p.record.nSample, static_cast<std::int16_t>(packets()[0].record.nSample + i));
        EXPECT_EQ(p.record.nForce, expected[i].force) << i;
        EXPECT_EQ(p.record.nHeartRate, expected[i].heartRate) << i;
        nLeftRises += expected[i].leftPedal && !bLeftWas ? 1 : 0;
        bLeftWas = expected[i].leftPedal;
    }
    EXPECT_GT(nLeftRises, 0);
    EXPECT_EQ(packets().back().record.nLeftPedal, nLeftRises);

    // A second open of the running worker is refused and leaves it working.
    EXPECT_EQ(pWorker->Open(Serial, 0x8000, 0x8000), static_cast<DWORD>(ERROR_ALREADY_INITIALIZED));
    m_bike->Emit(3);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() == static_cast<size_t>(nMessages + 3); }));
}

TEST_F(FtdiEndToEnd, AStreamNobodyWatchesIsReadInRestsThatTheRidesStartOrACommandEnds)
{
    CCommunicationZentRova* pComm = Open();
    CCommWorkerFtdiEx* pWorker = ListeningWorker(pComm);
    ASSERT_NE(pWorker, nullptr);
    // Rests far longer than the wait below: only the start can end them.
    pWorker->SetIdleStreamPause(3600 * 1000);

    m_bike->Emit(1);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() == 1 && pWorker->IsResting(); }));
    m_bike->Emit(3);
    pComm->WatchStream(TRUE);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() == 4; })) << packets().size() << " packets";
    // Watched, every record is read as it comes.
    m_bike->Emit(2);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() == 6; })) << packets().size() << " packets";
    EXPECT_FALSE(pWorker->IsResting());
    pComm->WatchStream(FALSE);

    // After the ride it rests again; a command's answer is read as it comes.
    m_bike->Emit(1);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pWorker->IsResting(); }));
    ASSERT_EQ(pComm->m_bDeviceInfoReceived.load(), 0);
    pComm->RequestDeviceInfo(0);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return pComm->m_bDeviceInfoReceived.load() == 1; }));
}

TEST_F(FtdiEndToEnd, ChunksAreParsedAcrossReadsAndConsumedUnparsedWhileBusy)
{
    CCommunicationZentRova* pComm = Open();
    CCommWorkerFtdiEx* pWorker = ListeningWorker(pComm);
    ASSERT_NE(pWorker, nullptr);

    // A message split over two reads is posted with the second read's count.
    const std::string message = bikesim::EncodeMessage(bikesim::ModelABikeSim::LiveMessageId, {300, 100 << 2, 0, 0});
    ASSERT_EQ(message.size(), 10u);
    m_bike->WriteRaw(message.substr(0, 4));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pComm->m_nLastReadCount.load() == 4; }));
    m_bike->WriteRaw(message.substr(4));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() == 1; }));
    EXPECT_EQ(packets()[0].nByteCount, 6);
    EXPECT_EQ(packets()[0].record.nForce, 300);
    EXPECT_EQ(packets()[0].record.nHeartRate, 100);

    // While busy the bytes are read and dropped: the ring stays put.
    pComm->m_bBusy = 1;
    pComm->m_nLastReadCount = 0;
    m_bike->Emit(5);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pComm->m_nLastReadCount.load() == 50; }));
    pComm->m_bBusy = 0;
    m_bike->Emit(1);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() >= 2; }));
    Pump();
    EXPECT_EQ(packets().size(), 2u);
    EXPECT_EQ(pComm->GetWriteIndex(), 2);
}

TEST_F(FtdiEndToEnd, DeviceInformationIsAskedForAndAnswered)
{
    CCommunicationZentRova* pComm = Open();
    ASSERT_NE(pComm, nullptr);
    pComm->RequestDeviceInfo(0);
    ASSERT_TRUE(m_bike->WaitForCommand(23, 5000));
    const std::vector<bikesim::ReceivedCommand> commands = m_bike->Commands();
    ASSERT_EQ(commands.size(), 1u) << "the flush frame is no command";
    EXPECT_TRUE(commands[0].payload.empty());

    // The listener writes these holding the device mutex.
    auto underMutex = [&](auto read) {
        CSingleLock lock(&m_device.GetMutex(), TRUE);
        return read();
    };
    ASSERT_TRUE(testsupport::PumpUntil([&] { return underMutex([&] { return pComm->m_fFirmwareVersion > 0; }); }));
    EXPECT_EQ(pComm->m_bDeviceInfoReceived.load(), 1);
    EXPECT_EQ(underMutex([&] { return pComm->m_channelOffsets[1]; }), ForceOffset);
    EXPECT_FLOAT_EQ(underMutex([&] { return pComm->m_fFirmwareVersion; }), 1.2f);
    EXPECT_FALSE(pComm->IsWatchdogRunning()) << "the answer ended the watchdog";
}

TEST_F(FtdiEndToEnd, ClosingMidStreamReturnsOnceTheListenerEnded)
{
    CCommunicationZentRova* pComm = Open();
    CCommWorkerFtdiEx* pWorker = ListeningWorker(pComm);
    ASSERT_NE(pWorker, nullptr);

    // Once the port is closed nobody reads: the rest is lost, not waited on.
    std::thread feeder([&] { m_bike->Emit(2000, true); });
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pComm->GetWriteIndex() > 10; }));
    pComm->StopAcquisition(TRUE);
    EXPECT_FALSE(pWorker->IsOpen());
    EXPECT_FALSE(pWorker->IsListening());
    // Nothing parses any more: the ring stands still however much comes.
    const int nIndex = pComm->GetWriteIndex();
    feeder.join();
    // Dropped when the adapter's buffer is full: nobody reads a closed port.
    m_bike->Emit(20, true);
    Pump();
    EXPECT_EQ(pComm->GetWriteIndex(), nIndex);

    // The port can be opened again and the stream goes on.
    ASSERT_TRUE(pComm->Open());
    m_bike->Emit(5);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pComm->GetWriteIndex() >= nIndex + 5; }));
}

TEST_F(FtdiEndToEnd, AVanishingBikeEndsTheListenerByItself)
{
    CCommunicationZentRova* pComm = Open();
    CCommWorkerFtdiEx* pWorker = ListeningWorker(pComm);
    ASSERT_NE(pWorker, nullptr);

    m_bike->Stop();   // the adapter is pulled out
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !pWorker->IsListening(); }));
    EXPECT_EQ(pComm->StopAcquisition(TRUE), 1);
    EXPECT_FALSE(pWorker->IsOpen());
}

// A device mutex that counts who takes it.
class CCountingMutex : public CMutex {
public:
    BOOL Lock(DWORD dwTimeout = INFINITE) override
    {
        ++locks;
        return CMutex::Lock(dwTimeout);
    }
    std::atomic<int> locks{0};
};

TEST_F(FtdiEndToEnd, AClosedHolderNoLongerReachesTheDeviceItServed)
{
    // Closed once, the holder leaves the mutex alone: closing again and
    // destroying it take no lock.
    CCountingMutex mutex;
    {
        CComHelper helper;
        ASSERT_TRUE(helper.Open(&mutex, CWnd::FromHandle(m_hWnd), nullptr, &m_device, 0));
        m_bike->Emit(1);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() == 1; }));
        EXPECT_TRUE(helper.Close());
        const int nLocks = mutex.locks.load();
        EXPECT_GT(nLocks, 0);
        EXPECT_TRUE(helper.Close());
        EXPECT_EQ(helper.GetCommunication(), nullptr);
        EXPECT_EQ(mutex.locks.load(), nLocks);
        mutex.locks = 0;
    }
    EXPECT_EQ(mutex.locks.load(), 0);

    // The device record goes after the close (the bike left the list): the
    // holder closes again, opens another device and is destroyed safely.
    packets().clear();
    auto pGone = std::make_unique<CMOMVX_Device>();
    testsupport::SetModelADevice(*pGone, Serial);
    auto pHelper = std::make_unique<CComHelper>();
    ASSERT_TRUE(pHelper->Open(&pGone->GetMutex(), CWnd::FromHandle(m_hWnd), nullptr, pGone.get(), 0));
    EXPECT_TRUE(pHelper->Close());
    pGone.reset();
    EXPECT_TRUE(pHelper->Close());
    ASSERT_TRUE(pHelper->Open(&mutex, CWnd::FromHandle(m_hWnd), nullptr, &m_device, 0));
    m_bike->Emit(2);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return packets().size() == 2; }));
    EXPECT_TRUE(pHelper->Close());
    mutex.locks = 0;
    pHelper.reset();
    EXPECT_EQ(mutex.locks.load(), 0);
}

} // namespace
