#include "device/CCommunicationZentRovaB.h"

#include "device/CHIDDeviceList.h"
#include "device/DeviceGuiRequests.h"
#include "config/CMOMVX_Devices.h"
#include "platform/base/Timing.h"
#include "platform/devices/HidApi.h"
#include "session/CMOPerson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <initializer_list>
#include <thread>
#include <vector>

namespace {

using Report = std::array<BYTE, 64>;

// Model B as the HID writer sees it: every finished report is recorded
// instead of being queued on a CHIDDevice.
class CRecordingModelB : public CCommunicationZentRovaB {
public:
    std::vector<Report> m_sent;
    BOOL m_bAccept = TRUE;

protected:
    BOOL SendReport(const BYTE report[ReportLength]) override
    {
        Report r;
        std::memcpy(r.data(), report, r.size());
        m_sent.push_back(r);
        return m_bAccept;
    }
};

class CRecordingGuiRequests : public CDeviceGuiRequests {
public:
    struct Box {
        UINT nId;
        bool bGuarded;
    };
    std::vector<Box> m_boxes;
    std::vector<int> m_broadcasts;
    std::vector<double> m_crankLengths;
    std::vector<std::array<double, CStrokeValues_ZentrovaB::ValueCount>> m_strokes;

    void ShowDeviceMessage(UINT nStringId, std::atomic<int>* pBoxOpen) override
    {
        m_boxes.push_back({nStringId, pBoxOpen != nullptr});
    }
    void BroadcastDeviceUpdate(int nCode, CMorvexObj*) override { m_broadcasts.push_back(nCode); }
    void CrankLengthReceived(CMorvexObj*, double dCrankLength) override { m_crankLengths.push_back(dCrankLength); }
    void StrokeValuesReceived(CMorvexObj*, const CStrokeValues& values, const WORD*, int) override
    {
        const auto& b = dynamic_cast<const CStrokeValues_ZentrovaB&>(values);
        std::array<double, CStrokeValues_ZentrovaB::ValueCount> copy;
        std::copy(std::begin(b.m_dValues), std::end(b.m_dValues), copy.begin());
        m_strokes.push_back(copy);
    }
};

// A report of one message: byte 0 the length byte, address 20, the id,
// then the body from byte 3.
Report MakeReport(BYTE nLengthByte, BYTE nId, std::initializer_list<BYTE> body = {})
{
    Report r{};
    r[0] = nLengthByte;
    r[1] = 20;
    r[2] = nId;
    int i = 3;
    for (BYTE b : body)
        r[static_cast<size_t>(i++)] = b;
    return r;
}

class ModelBTest : public ::testing::Test {
protected:
    void SetUp() override { m_pPreviousRequests = CDeviceGuiRequests::Set(&m_requests); }
    void TearDown() override { CDeviceGuiRequests::Set(m_pPreviousRequests); }

    // What the HID worker does with a report: the bytes as words into the
    // current slot, ProcessMessage, then the next slot. Answers the result
    // and leaves the processed slot in m_pLastSlot.
    int Feed(const Report& report)
    {
        CommPacketSlot* pSlot = m_comm.CurrentSlot();
        for (size_t i = 0; i < report.size(); ++i)
            pSlot->words[i] = report[i];
        const int nResult = m_comm.ProcessMessage(pSlot, 64);
        m_pLastSlot = pSlot;
        m_comm.AdvanceRing();
        return nResult;
    }

    CRecordingGuiRequests m_requests;
    CDeviceGuiRequests* m_pPreviousRequests = nullptr;
    CRecordingModelB m_comm;
    CommPacketSlot* m_pLastSlot = nullptr;
};

struct LiveExpect {
    int nSample, nForce, nLeft, nRight, nHeart;
};

void ExpectRecords(const CommPacketSlot* pSlot, const std::array<LiveExpect, 4>& expected)
{
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const LiveSampleRecord* r = pSlot->Record(k);
        const LiveExpect& e = expected[static_cast<size_t>(k)];
        EXPECT_EQ(r->nSample, e.nSample);
        EXPECT_EQ(r->nForce, e.nForce);
        EXPECT_EQ(r->nLeftPedal, e.nLeft);
        EXPECT_EQ(r->nRightPedal, e.nRight);
        EXPECT_EQ(r->nHeartRate, e.nHeart);
    }
}

TEST_F(ModelBTest, LiveReportDecodesFourSamplesWithPedalEdgesAndHeartRateLimits)
{
    // Sample 0 is the Part's 120/200/0xC1: the left switch is already
    // down, which is no 0 -> 1 change yet.
    ASSERT_EQ(1, Feed(MakeReport(0x0F, 53, {120, 200, 0xC1, 29, 0, 0x00, 241, 1, 0x01, 30, 60, 0x03})));
    ExpectRecords(m_pLastSlot, {{{0, 803, 0, 0, 120}, {1, 0, 0, 0, 0}, {2, 4, 1, 0, 0}, {3, 240, 1, 1, 30}}});

    // Held switches do not count again; released and pressed again they do.
    ASSERT_EQ(1, Feed(MakeReport(0x0F, 53, {240, 0, 0x03, 100, 0, 0x00, 100, 0, 0x03, 100, 0, 0x03})));
    ExpectRecords(m_pLastSlot, {{{4, 0, 1, 1, 240}, {5, 0, 1, 1, 100}, {6, 0, 2, 2, 100}, {7, 0, 2, 2, 100}}});
    EXPECT_EQ(2, m_comm.GetLeftPedalCount());
    EXPECT_EQ(2, m_comm.GetRightPedalCount());
}

TEST_F(ModelBTest, DeviceInformationSetsTheForceFloorAndResetsThePedalCounts)
{
    Feed(MakeReport(0x0F, 53, {100, 0, 0x00, 100, 0, 0x01}));
    ASSERT_EQ(1, m_comm.GetLeftPedalCount());

    CMOPerson person;
    m_comm.SetMonitorTarget(nullptr, nullptr, &person);
    const float fCrank = 172.5f;
    BYTE crank[4];
    std::memcpy(crank, &fCrank, sizeof(crank));
    // Force offset 900 = 0x0384, little-endian.
    ASSERT_EQ(1, Feed(MakeReport(0x0B, 23, {0x84, 0x03, crank[0], crank[1], crank[2], crank[3]})));
    EXPECT_EQ(900, m_comm.m_channelOffsets[1]);
    EXPECT_EQ(0, m_comm.GetLeftPedalCount());
    EXPECT_EQ(1, m_comm.m_bDeviceInfoReceived.load());
    ASSERT_EQ(1u, m_requests.m_crankLengths.size());
    EXPECT_DOUBLE_EQ(172.5, m_requests.m_crankLengths[0]);

    // 803 is raised to the floor, 1020 passes.
    Feed(MakeReport(0x0F, 53, {120, 200, 0xC1, 120, 255, 0x00}));
    EXPECT_EQ(900, m_pLastSlot->Record(0)->nForce);
    EXPECT_EQ(1020, m_pLastSlot->Record(1)->nForce);
    m_comm.SetMonitorTarget(nullptr, nullptr, nullptr);
}

TEST_F(ModelBTest, SecondMessageIsTakenOnlyWhenBitSevenAndTheGuardAllowIt)
{
    struct Case {
        const char* name;
        BYTE nLengthByte;
        BYTE nFirstId;
        BYTE nByte7;
        int nResult;
        int nDeviceBusy;
    };
    const Case cases[] = {
        {"both messages in turn", 0x83, 91, 92, 1, 0},
        {"no bit 7: the second is not looked at", 0x03, 91, 92, 1, 1},
        {"first message covers byte 7", 0x88, 91, 92, 1, 1},
        {"second id 0 is no message", 0x83, 91, 0, 1, 1},
        {"second id unknown", 0x83, 91, 127, 1, 1},
        {"second message ends the report", 0x83, 91, 101, 0, 1},
        {"first message ends the report", 0x83, 101, 91, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_comm.m_bDeviceBusy = 0;
        Report r = MakeReport(c.nLengthByte, c.nFirstId);
        r[7] = c.nByte7;
        EXPECT_EQ(c.nResult, Feed(r));
        EXPECT_EQ(c.nDeviceBusy, m_comm.m_bDeviceBusy.load());
    }

    // A live report with bit 7 set is decoded once, whatever byte 7 holds.
    m_comm.m_bDeviceBusy = 0;
    Report live = MakeReport(0x8F, 53, {120, 200, 0xC1, 120, 91, 0x00});
    ASSERT_EQ(91, live[7]);
    EXPECT_EQ(1, Feed(live));
    EXPECT_EQ(0, m_comm.m_bDeviceBusy.load());
    EXPECT_EQ(803, m_pLastSlot->Record(0)->nForce);
}

// Block b holds the values b * 100 + j; block 9 also carries the split and
// the point count in bytes 54 and 55.
Report ForceCurveBlock(int nBlock)
{
    Report r = MakeReport(0xB8, 86, {static_cast<BYTE>(nBlock)});
    for (int j = 0; j < 25; ++j) {
        const int nValue = nBlock * 100 + j;
        r[static_cast<size_t>(4 + 2 * j)] = static_cast<BYTE>(nValue & 0xFF);
        r[static_cast<size_t>(5 + 2 * j)] = static_cast<BYTE>(nValue >> 8);
    }
    if (nBlock == 9) {
        r[54] = 40;
        r[55] = 220;
    }
    return r;
}

TEST_F(ModelBTest, ForceCurveIsDeliveredOnlyAfterBlocksZeroToNine)
{
    CMOPerson person;
    m_comm.SetMonitorTarget(nullptr, nullptr, &person);

    for (int b = 1; b <= 9; ++b)
        EXPECT_EQ(1, Feed(ForceCurveBlock(b)));
    EXPECT_EQ(0, person.m_nCurveCounter.load());

    // A block 0 in the middle starts again: blocks 0..4, then 0..9 make one curve.
    for (int b = 0; b <= 4; ++b)
        Feed(ForceCurveBlock(b));
    EXPECT_EQ(0, person.m_nCurveCounter.load());
    for (int b = 0; b <= 9; ++b)
        Feed(ForceCurveBlock(b));
    EXPECT_EQ(1, person.m_nCurveCounter.load());
    EXPECT_EQ(220, person.m_nCurvePointCount.load());
    EXPECT_EQ(40, person.m_nCurveSplitValue.load());
    EXPECT_EQ(0, person.m_forceCurve[0]);
    EXPECT_EQ(324, person.m_forceCurve[3 * 25 + 24]);
    EXPECT_EQ(924, person.m_forceCurve[249]);
    EXPECT_FALSE(m_comm.IsCollectingForceCurve());

    // A block after the curve without a new block 0 delivers nothing.
    Feed(ForceCurveBlock(9));
    EXPECT_EQ(1, person.m_nCurveCounter.load());

    // Reopening a stopped device starts the person's curve afresh (and
    // fails here: there is no worker to open).
    EXPECT_FALSE(m_comm.Reopen(0));
    EXPECT_EQ(0, person.m_nCurveCounter.load());
    EXPECT_EQ(0, person.m_forceCurve[249]);

    m_comm.SetMonitorTarget(nullptr, nullptr, nullptr);
    EXPECT_EQ(0, Feed(ForceCurveBlock(0)));
}

TEST_F(ModelBTest, TransferMessagesFillTheTransferBuffer)
{
    m_comm.m_nReceivedWords = 5;
    Feed(MakeReport(0x03, 50));
    EXPECT_EQ(0, m_comm.m_nReceivedWords);

    // 14 bytes with bit 7 set: a group of seven data bytes and their top
    // bits, then two data bytes and theirs.
    Feed(MakeReport(0x8E, 51, {1, 2, 3, 4, 5, 6, 7, 0x05, 8, 9, 0x02}));
    // Words 3..8 as they are.
    Feed(MakeReport(0x09, 54, {10, 11, 12, 13, 14, 200}));
    const std::vector<short> expected = {129, 2, 131, 4, 5, 6, 7, 8, 137, 10, 11, 12, 13, 14, 200};
    ASSERT_EQ(15, m_comm.m_nReceivedWords);
    std::vector<short> actual;
    for (int i = 0; i < m_comm.m_nReceivedWords; ++i)
        actual.push_back(m_comm.m_transferSamples[i]);
    EXPECT_EQ(expected, actual);
}

TEST_F(ModelBTest, StrokeValuesAreLittleEndianFloatsAndAreNeverPosted)
{
    CMOPerson person;
    m_comm.SetMonitorTarget(nullptr, nullptr, &person);
    Report r = MakeReport(0xA3, 84);
    for (int i = 0; i < 8; ++i) {
        const float f = 1.5f * static_cast<float>(i + 1);
        std::memcpy(&r[static_cast<size_t>(3 + 4 * i)], &f, sizeof(f));
    }
    EXPECT_EQ(0, Feed(r));
    ASSERT_EQ(1u, m_requests.m_strokes.size());
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(1.5 * (i + 1), m_requests.m_strokes[0][static_cast<size_t>(i)]);

    m_comm.SetMonitorTarget(nullptr, nullptr, nullptr);
    EXPECT_EQ(0, Feed(r));
    EXPECT_EQ(1u, m_requests.m_strokes.size());
}

TEST_F(ModelBTest, DeviceBoxesAreGuardedExceptTheBusyBox)
{
    EXPECT_EQ(1, Feed(MakeReport(0x03, 100)));
    EXPECT_EQ(0, Feed(MakeReport(0x03, 101)));   // a box is open: none shown
    EXPECT_EQ(1, Feed(MakeReport(0x03, 111)));
    EXPECT_EQ(1, Feed(MakeReport(0x03, 111)));
    ASSERT_EQ(3u, m_requests.m_boxes.size());
    EXPECT_EQ(10439u, m_requests.m_boxes[0].nId);
    EXPECT_TRUE(m_requests.m_boxes[0].bGuarded);
    EXPECT_EQ(10623u, m_requests.m_boxes[1].nId);
    EXPECT_FALSE(m_requests.m_boxes[1].bGuarded);

    m_comm.m_bMessageBoxOpen = 0;   // what the GUI does when the box closes
    Feed(MakeReport(0x03, 101));
    EXPECT_EQ(10302u, m_requests.m_boxes.back().nId);

    Feed(MakeReport(0x03, 109));
    Feed(MakeReport(0x03, 110));
    EXPECT_EQ((std::vector<int>{23, 24}), m_requests.m_broadcasts);
}

TEST_F(ModelBTest, CommandReportLayout)
{
    const BYTE payload[] = {1, 2, 3};
    ASSERT_TRUE(m_comm.SendCommand(TRUE, 7, TRUE, payload, 3));
    ASSERT_EQ(1u, m_comm.m_sent.size());
    Report expected{};
    expected[0] = 0x86;
    expected[1] = 0x14;
    expected[2] = 7;
    expected[3] = 1;
    expected[4] = 2;
    expected[5] = 3;
    EXPECT_EQ(expected, m_comm.m_sent[0]);

    m_comm.RequestDeviceInfo(0);
    ASSERT_EQ(3u, m_comm.m_sent.size());
    EXPECT_EQ(108, m_comm.m_sent[1][2]);
    EXPECT_EQ(23, m_comm.m_sent[2][2]);
    EXPECT_EQ(0x83, m_comm.m_sent[2][0]);
}

TEST_F(ModelBTest, SendFailsOrIsDroppedWithoutHangingAndReleasesTheLock)
{
    // Dropped while the GUI is busy with the device, and reported as sent.
    m_comm.m_bBusy = 1;
    EXPECT_TRUE(m_comm.SendCommand(FALSE, 48, FALSE, nullptr, 0));
    m_comm.m_bBusy = 0;
    EXPECT_TRUE(m_comm.m_sent.empty());

    // A device that stays busy fails the send instead of holding the GUI.
    m_comm.m_dwDeviceBusyTimeout = 20;
    m_comm.m_bDeviceBusy = 1;
    EXPECT_FALSE(m_comm.SendCommand(FALSE, 48, FALSE, nullptr, 0));
    EXPECT_TRUE(m_comm.m_sent.empty());

    // Message 92 from the reader thread lets a waiting sender go on; the
    // lock was given back by the failed send.
    m_comm.m_dwDeviceBusyTimeout = 60000;
    std::thread reader([this] { Feed(MakeReport(0x03, 92)); });
    EXPECT_TRUE(m_comm.SendCommand(FALSE, 48, FALSE, nullptr, 0));
    reader.join();
    ASSERT_EQ(1u, m_comm.m_sent.size());

    // A refused report fails the send.
    m_comm.m_bAccept = FALSE;
    EXPECT_FALSE(m_comm.SendCommand(FALSE, 48, FALSE, nullptr, 0));
}

TEST_F(ModelBTest, ACommandAskedWithTheWatchdogWaitsForAnyAnswer)
{
    m_comm.SendCommand(FALSE, 108, FALSE, nullptr, 0);
    EXPECT_FALSE(m_comm.IsWatchdogRunning());
    m_comm.RequestDeviceInfo(0);
    EXPECT_TRUE(m_comm.IsWatchdogRunning()) << "a silent bike is told";
    Feed(MakeReport(0x03, 92));
    EXPECT_FALSE(m_comm.IsWatchdogRunning());

    // A command that never went out waits for nothing.
    m_comm.m_bAccept = FALSE;
    EXPECT_FALSE(m_comm.SendCommand(TRUE, 48, FALSE, nullptr, 0));
    EXPECT_FALSE(m_comm.IsWatchdogRunning());
}

// The HID side of a bike that is always there: reads find nothing, writes
// are recorded.
class CRecordingHidBackend : public CHidBackend {
public:
    void* Open(WORD, WORD, const wchar_t*) override { return this; }
    int ReadTimeout(void*, BYTE*, size_t, int nMilliseconds) override
    {
        Sleep(static_cast<DWORD>(std::min(nMilliseconds, 5)));
        return 0;
    }
    int Write(void*, const BYTE* pData, size_t nLength) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_writes.emplace_back(pData, pData + nLength);
        m_written.notify_all();
        return static_cast<int>(nLength);
    }
    void Close(void*) override {}
    std::vector<CString> EnumerateSerials(WORD, WORD) override { return {}; }

    std::vector<std::vector<BYTE>> WaitForWrites(size_t nCount)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_written.wait_for(lock, std::chrono::seconds(20), [&] { return m_writes.size() >= nCount; });
        return m_writes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_written;
    std::vector<std::vector<BYTE>> m_writes;
};

TEST(ModelBSendPathTest, ReportReachesTheBikesHidDeviceThroughItsWriter)
{
    constexpr WORD kVendor = 0x1234;
    constexpr WORD kProduct = 0x5678;
    auto backend = std::make_shared<CRecordingHidBackend>();
    const std::shared_ptr<CHidBackend> previous = MvxHidGetBackend();
    MvxHidSetBackend(backend);
    {
        CMOMVX_Devices devices;
        auto* pDevice = new CMOMVX_Device;
        pDevice->m_strSerialNumber = "20123";
        pDevice->m_nSerialNumber = 20123;
        pDevice->m_dwVendorID = kVendor;
        pDevice->m_dwProductID = kProduct;
        devices.InsertChild(pDevice, -1, FALSE);

        CHIDDeviceList list;
        list.m_deviceTiming.dwOpenSleep = 1;
        list.CreateDevice(kVendor, kProduct, 20123);
        CHIDDeviceList* pPreviousList = CHIDDeviceList::Install(&list);

        CCommunicationZentRovaB comm;
        comm.m_strSerialNumber = "20123";
        comm.m_nSerialNumber = 20123;
        comm.m_wVendorId = kVendor;
        comm.m_wProductId = kProduct;
        const BYTE payload[] = {1, 2};
        EXPECT_TRUE(comm.SendCommand(FALSE, 7, FALSE, payload, 2));

        const auto writes = backend->WaitForWrites(1);
        ASSERT_EQ(1u, writes.size());
        std::vector<BYTE> expected(65, 0);
        expected[1] = 0x85;
        expected[2] = 0x14;
        expected[3] = 7;
        expected[4] = 1;
        expected[5] = 2;
        EXPECT_EQ(expected, writes[0]);

        // A bike the devices collection does not know, and one without a
        // HID device, are refused.
        comm.m_strSerialNumber = "20124";
        comm.m_nSerialNumber = 20124;
        EXPECT_FALSE(comm.SendCommand(FALSE, 7, FALSE, payload, 2));
        CHIDDeviceList::Install(nullptr);
        comm.m_strSerialNumber = "20123";
        comm.m_nSerialNumber = 20123;
        EXPECT_FALSE(comm.SendCommand(FALSE, 7, FALSE, payload, 2));
        CHIDDeviceList::Install(pPreviousList);
    }
    MvxHidSetBackend(previous);
}

std::vector<BYTE> Payload(const Report& r)
{
    return std::vector<BYTE>(r.begin() + 3, r.begin() + 3 + ((r[0] & 0x7F) - 3));
}

TEST_F(ModelBTest, QueuedSixBytePayloadIsNumberedPerRepetition)
{
    const CString payload("\x11\x12\x13\x14\x15\x16");
    m_comm.QueueCommand(70, payload, TRUE, 3);
    ASSERT_EQ(1u, m_comm.m_sent.size());
    EXPECT_EQ(93, m_comm.m_sent[0][2]);
    EXPECT_TRUE(m_comm.IsQueueRunning());

    // While the queue runs, further commands join it instead of going out.
    const BYTE extra[] = {5, 0, 9};
    EXPECT_TRUE(m_comm.SendOrQueueCommand(FALSE, 71, extra, 3, 0));
    EXPECT_EQ(1u, m_comm.m_sent.size());

    // Queue ready: everything up to the first end marker goes out. The
    // device may be busy: the reader thread does not wait on itself.
    m_comm.m_bDeviceBusy = 1;
    m_comm.m_dwDeviceBusyTimeout = 5000;
    Feed(MakeReport(0x83, 91, {0, 0, 0, 0, 95}));
    ASSERT_EQ(5u, m_comm.m_sent.size());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Report& r = m_comm.m_sent[static_cast<size_t>(1 + i)];
        EXPECT_EQ(70, r[2]);
        EXPECT_EQ((std::vector<BYTE>{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, static_cast<BYTE>(i)}), Payload(r));
    }
    EXPECT_EQ(94, m_comm.m_sent[4][2]);
    EXPECT_EQ(0x83, m_comm.m_sent[4][0]);

    // Step done with commands left: start again; the rest (71 and its
    // end) goes with the next ready; an empty queue stops it.
    Feed(MakeReport(0x03, 96));
    EXPECT_EQ(93, m_comm.m_sent.back()[2]);
    Feed(MakeReport(0x03, 97));
    ASSERT_EQ(8u, m_comm.m_sent.size());
    EXPECT_EQ(71, m_comm.m_sent[6][2]);
    EXPECT_EQ((std::vector<BYTE>{5}), Payload(m_comm.m_sent[6]));   // a text: ends at its first zero
    EXPECT_EQ(94, m_comm.m_sent[7][2]);
    Feed(MakeReport(0x03, 96));
    EXPECT_FALSE(m_comm.IsQueueRunning());
    EXPECT_EQ(8u, m_comm.m_sent.size());
}

TEST_F(ModelBTest, QueueReadySendsAtMostTenCommands)
{
    m_comm.QueueCommand(60, CString(), TRUE, 12);
    // A send that fails keeps its command for the next ready message.
    m_comm.m_bAccept = FALSE;
    Feed(MakeReport(0x03, 95));
    EXPECT_EQ(13, m_comm.GetQueuedCommandCount());
    m_comm.m_bAccept = TRUE;
    m_comm.m_sent.clear();
    Feed(MakeReport(0x03, 95));
    EXPECT_EQ(10u, m_comm.m_sent.size());
    EXPECT_EQ(3, m_comm.GetQueuedCommandCount());
    Feed(MakeReport(0x03, 95));
    ASSERT_EQ(13u, m_comm.m_sent.size());
    EXPECT_EQ(94, m_comm.m_sent.back()[2]);
}

TEST(ModelBEncodeValueTest, LittleEndianPerType)
{
    CCommunicationZentRovaB comm;
    const std::uint16_t n16 = 0x1234;
    const std::int32_t n32 = -2;
    const std::uint32_t u32 = 0x01020304;
    const float f = 1.0f;
    struct Case {
        int nType;
        const void* pValue;
        BOOL bSwap;
        std::vector<BYTE> expected;
    };
    const Case cases[] = {
        {2, &n16, FALSE, {0x34, 0x12}},
        {4, &n32, FALSE, {0xFE, 0xFF, 0xFF, 0xFF}},
        {5, &u32, FALSE, {0x04, 0x03, 0x02, 0x01}},
        {6, &f, FALSE, {0x00, 0x00, 0x80, 0x3F}},
        {6, &f, TRUE, {0x00, 0x00, 0x80, 0x3F}},
        {3, &u32, FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        BYTE out[8] = {};
        const int n = comm.EncodeValue(c.nType, out, c.pValue, c.bSwap);
        EXPECT_EQ(std::vector<BYTE>(out, out + n), c.expected);
    }
}

} // namespace
