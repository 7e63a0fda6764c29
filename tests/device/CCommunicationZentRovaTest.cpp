/*
 * Checks the model-A communication object in both directions, with a recording worker in place of
 * the port and a recording receiver in place of the GUI. Received bytes go through FeedBytes into
 * the parser, which fills one ring slot per complete message and gives one result for each; the
 * tests then read slots, records and counters. Sent commands end up in the worker's list of
 * writes, where whole frames are compared. Parser state such as pedal counts, force floor and ring
 * position lives in the object and carries over from message to message, so the order of the feeds
 * within a test matters. The last test uses a real window to count posted progress messages.
 */
#include "device/CCommunicationZentRova.h"

#include "device/CCommWorker.h"
#include "device/DeviceGuiRequests.h"
#include "model/CMorvexObj.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/ModelAListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The transport as the communication object sees it: records every write.
class CRecordingWorker : public CCommWorker {
public:
    // Starts open so that a test can send without calling Open first.
    bool m_bOpen = true;
    // While this is not 0, Write answers with it and records nothing, so m_writes holds the
    // successful writes alone.
    DWORD m_dwWriteError = 0;
    int m_nOpenCalls = 0;
    std::vector<Bytes> m_writes;

    bool IsOpen() const override { return m_bOpen; }
    DWORD Open(int, DWORD, DWORD) override
    {
        ++m_nOpenCalls;
        m_bOpen = true;
        return 0;
    }
    DWORD Close() override
    {
        m_bOpen = false;
        return 0;
    }
    DWORD Write(const void* pData, DWORD dwLength, DWORD* pWritten, OVERLAPPED*, DWORD) override
    {
        if (m_dwWriteError != 0)
            return m_dwWriteError;
        const auto* p = static_cast<const BYTE*>(pData);
        // The bytes are copied during the call, so later comparisons do not depend on the sender's
        // buffer.
        m_writes.emplace_back(p, p + dwLength);
        if (pWritten != nullptr)
            *pWritten = dwLength;
        return 0;
    }
};

class CRecordingGuiRequests : public CDeviceGuiRequests {
public:
    std::vector<UINT> m_boxes;
    std::vector<std::pair<int, CMorvexObj*>> m_broadcasts;
    std::vector<double> m_crankLengths;
    std::vector<std::vector<double>> m_strokes;
    std::vector<std::vector<WORD>> m_strokeWords;

    // The flag passed along is left alone, so a box counts as open until the test itself clears
    // m_bMessageBoxOpen.
    void ShowDeviceMessage(UINT nStringId, std::atomic<int>*) override { m_boxes.push_back(nStringId); }
    void BroadcastDeviceUpdate(int nCode, CMorvexObj* pPerson) override { m_broadcasts.emplace_back(nCode, pPerson); }
    void CrankLengthReceived(CMorvexObj*, double dCrankLength) override { m_crankLengths.push_back(dCrankLength); }
    void StrokeValuesReceived(CMorvexObj*, const CStrokeValues& values, const WORD* pWords, int nWordCount) override
    {
        // The static_cast relies on the sender being a model-A object, whose stroke values have
        // this type; a receiver shared with another model would need a checked cast.
        const auto& zentrova = static_cast<const CStrokeValues_Zentrova&>(values);
        m_strokes.emplace_back(std::begin(zentrova.m_dValues), std::end(zentrova.m_dValues));
        m_strokeWords.emplace_back(pWords, pWords + nWordCount);
    }
};

// A model-A message of 10-bit words, in the device's wire format: groups
// of up to seven data bytes (the word's top seven bits), each followed by
// three bytes holding bit 0, 1 and 2 of the group's words.
Bytes Message(int nId, const std::vector<int>& words, int nAddress = 6)
{
    // Words must lie in 0 to 1023: a larger one would set bit 7 of its data byte, the bit that
    // marks a start byte. Example: {500, 289, 0, 0} becomes 3E 24 00 00 02 00 01, since 500 = 62 *
    // 8 + 4 puts bit 2 of word 0 into the third low byte and 289 = 36 * 8 + 1 puts bit 0 of word 1
    // into the first.
    Bytes body;
    for (size_t first = 0; first < words.size(); first += 7) {
        const size_t last = std::min(words.size(), first + 7);
        BYTE low[3] = {};
        for (size_t i = first; i < last; ++i) {
            body.push_back(static_cast<BYTE>(words[i] >> 3));
            for (int bit = 0; bit < 3; ++bit)
                low[bit] |= static_cast<BYTE>(((words[i] >> bit) & 1) << (i - first));
        }
        body.insert(body.end(), low, low + 3);
    }
    // The length byte counts the three header bytes too: four words give 4 + 3 + 3 = 10, hence
    // 0x8A, and eleven words in two groups give 11 + 6 + 3 = 20, hence 0x94. The size is read
    // before the insertion changes it.
    body.insert(body.begin(), {static_cast<BYTE>(0x80 | (body.size() + 3)), static_cast<BYTE>(nAddress),
                               static_cast<BYTE>(nId)});
    return body;
}

// Pedal switches and heart rate as the device packs them into word 1.
int Switches(int nHeartRate, int bLeft, int bRight)
{
    // A heart rate of 72 with the left switch down gives 288 + 1 = 289. The largest rate used,
    // 255, with both switches down gives 1023, which just fits a ten-bit word.
    return nHeartRate << 2 | bRight << 1 | bLeft;
}

using testsupport::FeedBytes;

// Each test gets a new communication object, so pedal counts, sample numbers and the ring start
// from the beginning.
class CCommunicationZentRovaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pComm = std::make_unique<CCommunicationZentRova>();
        m_pWorker = new CRecordingWorker;
        m_pComm->m_pWorker = m_pWorker;   // owned by the object from here
    }
    // The receivers are locals of the tests, so the global pointer must be cleared before the next
    // test runs.
    void TearDown() override { CDeviceGuiRequests::Set(nullptr); }

    std::vector<int> Feed(const Bytes& bytes) { return FeedBytes(*m_pComm, bytes); }

    static std::vector<WORD> SlotWords(const CommPacketSlot* pSlot, int nCount)
    {
        return {pSlot->words, pSlot->words + nCount};
    }
    // Looks at the first record of the slot, the one a model-A live message fills here.
    static void ExpectRecord(const CommPacketSlot* pSlot, int nSample, int nForce, int nLeft, int nRight, int nHeart)
    {
        const LiveSampleRecord* r = pSlot->Record(0);
        EXPECT_EQ(r->nSample, nSample);
        EXPECT_EQ(r->nForce, nForce);
        EXPECT_EQ(r->nLeftPedal, nLeft);
        EXPECT_EQ(r->nRightPedal, nRight);
        EXPECT_EQ(r->nHeartRate, nHeart);
    }

    std::unique_ptr<CCommunicationZentRova> m_pComm;
    CRecordingWorker* m_pWorker = nullptr;
};

// --- Receiving ---------------------------------------------------------------

TEST_F(CCommunicationZentRovaTest, RecordedStreamFillsConsecutiveSlots)
{
    // Noise before the first start byte; a 10-byte live message (force 500,
    // left switch already down, heart rate 72); a 13-byte device information
    // (force offset 2 * 128 + 44 = 300, crank length 170.0f = 43 2A 00 00).
    const Bytes part1 = {0x05, 0x33,
                         0x8A, 0x06, 0x78, 0x3E, 0x24, 0x00, 0x00, 0x02, 0x00, 0x01,
                         0x8D, 0x06, 0x17, 0x02, 0x2C, 0x00, 0x00, 0x2A, 0x43, 0x00, 0x00, 0x00, 0x00};
    // A 20-byte live message: eleven words, the second group's low bits in
    // the trailer. Force 200 (below the offset), right switch down, heart
    // rate 241; word 7 = 5, word 10 = 1023.
    const Bytes part2 = {0x94, 0x06, 0x78, 0x19, 0x78, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,
                         0x02, 0x00, 0x00, 0x00, 0x7F, 0x09, 0x08, 0x09};
    // Force 700 with left down and heart rate 30; force 0 with left still
    // down and 240; a message cut off by the next start byte; firmware 120;
    // stray bytes after it.
    const Bytes part3 = {0x8A, 0x06, 0x78, 0x57, 0x0F, 0x00, 0x00, 0x02, 0x00, 0x01,
                         0x8A, 0x06, 0x78, 0x00, 0x78, 0x00, 0x00, 0x02, 0x00, 0x00,
                         0x8A, 0x06, 0x78, 0x3E,
                         0x8A, 0x06, 0x1C, 0x78, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x11, 0x22};

    // Two results for two messages: the noise bytes in front produce none.
    EXPECT_EQ(Feed(part1), (std::vector<int>{1, 1}));
    EXPECT_EQ(m_pComm->m_channelOffsets[1], 300);
    EXPECT_DOUBLE_EQ(m_pComm->GetCrankLength(), 170.0);
    EXPECT_EQ(m_pComm->m_bDeviceInfoReceived.load(), 1);

    EXPECT_EQ(Feed(part2), (std::vector<int>{1}));
    // Count and words belong to the message just fed, so they are read before part3 goes in.
    ASSERT_EQ(m_pComm->GetDecodedWordCount(), 11);
    // Word 1 is 0x78 * 8 = 960 plus bits 1 and 2 from the trailer, 966, which is heart rate 241
    // with the right switch down (241 * 4 + 2). Word 7 has a zero data byte and takes its 5 from
    // the trailer alone; word 10 is 127 * 8 + 7 = 1023.
    const std::vector<int> expected = {200, 966, 0, 0, 0, 0, 0, 5, 0, 0, 1023};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(m_pComm->GetDecodedWord(i), expected[i]) << "word " << i;

    EXPECT_EQ(Feed(part3), (std::vector<int>{1, 1, 1}));
    // Two, one and three complete messages make six slots; the message that was cut off takes
    // none.
    EXPECT_EQ(m_pComm->GetWriteIndex(), 6);

    // Word 0 is the length with the start bit removed, 0x8A becoming 10; the other words are the
    // raw bytes, not the ten-bit values.
    EXPECT_EQ(SlotWords(m_pComm->SlotAt(0), 10), (std::vector<WORD>{10, 6, 120, 62, 36, 0, 0, 2, 0, 1}));
    // The live decoding runs over this message as well, which explains its odd record further
    // down: 2 * 8 = 16 is taken as force, and 44 * 8 = 352 as heart rate 352 / 4 = 88 with both
    // switches up. Those open switches are also the release that lets the next left press count.
    EXPECT_EQ(SlotWords(m_pComm->SlotAt(1), 13), (std::vector<WORD>{13, 6, 23, 2, 44, 0, 0, 42, 67, 0, 0, 0, 0}));
    EXPECT_EQ(m_pComm->SlotAt(2)->words[0], 20);
    // Left was down from the start: no press until it was released once.
    ExpectRecord(m_pComm->SlotAt(0), 0, 500, 0, 0, 72);
    // The offset arrives with this message, after its record was written.
    ExpectRecord(m_pComm->SlotAt(1), 1, 16, 0, 0, 88);
    // Force 200 is raised to the floor of 300, and heart rate 241 lies above the limit of 240 and
    // is stored as 0.
    ExpectRecord(m_pComm->SlotAt(2), 2, 300, 0, 1, 0);
    ExpectRecord(m_pComm->SlotAt(3), 3, 700, 1, 1, 30);
    // The right count stays at 1 after the switch opens again: the records carry running totals,
    // not switch states.
    ExpectRecord(m_pComm->SlotAt(4), 4, 300, 1, 1, 240);
    EXPECT_EQ(m_pComm->SlotAt(5)->words[2], 28);
    EXPECT_FLOAT_EQ(m_pComm->m_fFirmwareVersion, 1.2f);
    // Neither the cut-off message nor the stray bytes leave anything in the slot waiting to be
    // filled.
    EXPECT_EQ(SlotWords(m_pComm->SlotAt(6), 4), (std::vector<WORD>{0, 0, 0, 0}));
}

TEST_F(CCommunicationZentRovaTest, PedalCountsHeartRateAndForceFloor)
{
    m_pComm->m_channelOffsets[1] = 300;
    struct Case {
        int nForce, nHeart, bLeft, bRight;
        int nExpForce, nExpLeft, nExpRight, nExpHeart;
    };
    // The rows run in order on one object, so counts carry over. Row 0 has both switches up and
    // arms them; left goes down in row 1, is held to row 3, opens in row 4 and counts again in row
    // 5. Heart rates 29, 241 and 255 fall outside 30 to 240 and become 0.
    const Case cases[] = {
        {299, 29, 0, 0, 300, 0, 0, 0},
        {301, 30, 1, 0, 301, 1, 0, 30},
        {1023, 240, 1, 1, 1023, 1, 1, 240},
        {0, 241, 1, 1, 300, 1, 1, 0},   // held down: no new press
        {0, 0, 0, 1, 300, 1, 1, 0},
        {0, 255, 1, 0, 300, 2, 1, 0},
    };
    int nRow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(nRow);
        // Taken before the feed, because a completed message moves the write index on.
        const int nIndex = m_pComm->GetWriteIndex();
        ASSERT_EQ(Feed(Message(120, {c.nForce, Switches(c.nHeart, c.bLeft, c.bRight), 0, 0})), (std::vector<int>{1}));
        ExpectRecord(m_pComm->SlotAt(nIndex), nRow, c.nExpForce, c.nExpLeft, c.nExpRight, c.nExpHeart);
        ++nRow;
    }
    EXPECT_EQ(m_pComm->GetLeftPedalCount(), 2);
    EXPECT_EQ(m_pComm->GetRightPedalCount(), 1);
}

TEST_F(CCommunicationZentRovaTest, RingWrapsAfter3000Messages)
{
    // The modulo keeps the force within ten bits while the index runs to 2999.
    for (int i = 0; i < CMorvexCommunication::RingSlots; ++i)
        ASSERT_EQ(Feed(Message(120, {i % 1024, 0, 0, 0})).size(), 1u);
    EXPECT_EQ(m_pComm->GetWriteIndex(), 0);

    Feed(Message(121, {7, 0, 0, 0}));
    EXPECT_EQ(m_pComm->GetWriteIndex(), 1);
    // Id 121 instead of 120 shows that the oldest slot has been overwritten. The sample number
    // does not wrap with the ring but goes on to 3000, and the last slot still holds its own
    // message.
    EXPECT_EQ(m_pComm->SlotAt(0)->words[2], 121);
    ExpectRecord(m_pComm->SlotAt(0), 3000, 7, 0, 0, 0);
    EXPECT_EQ(m_pComm->SlotAt(2999)->Record(0)->nSample, 2999);
}

TEST_F(CCommunicationZentRovaTest, ProcessMessageAnswersByMessageId)
{
    struct Case {
        int nId;
        int nResult;
    };
    // 76 without a target person and 101 without a receiver do nothing but
    // are still not posted.
    const Case cases[] = {{0, 0}, {23, 1}, {28, 1}, {50, 1}, {52, 1}, {56, 1}, {75, 1}, {76, 0},
                          {100, 1}, {101, 0}, {109, 1}, {120, 1}, {127, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Feed(Message(c.nId, {0, 0, 0, 0})), (std::vector<int>{c.nResult})) << "id " << c.nId;

    EXPECT_EQ(Feed(Message(120, {0, 0, 0, 0}, 7)), (std::vector<int>{0})) << "other address";
    // Stays off for the rest of the test, so the address cases come before the detaching one.
    m_pComm->SetCheckDeviceAddress(false);
    EXPECT_EQ(Feed(Message(120, {0, 0, 0, 0}, 7)), (std::vector<int>{1})) << "address not checked";
    // The same message with the accepted address answered 1 above, so the 0 comes from this flag.
    m_pComm->m_bDetaching = 1;
    EXPECT_EQ(Feed(Message(120, {0, 0, 0, 0})), (std::vector<int>{0})) << "detaching";
}

TEST_F(CCommunicationZentRovaTest, TransferMessagesFillTheTransferBuffer)
{
    // Block: one group of seven data bytes with their top-bit word (bit 0
    // set), then two data bytes and their top-bit word (bit 1 set).
    const Bytes block = {0x8E, 0x06, 51, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x01, 0x10, 0x20, 0x02};
    // Six words are taken from this message, 0x11 to 0x16; the closing 0x17 does not reach the
    // buffer. With the nine from the block that makes 15.
    const Bytes words = {0x8A, 0x06, 54, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
    // A leftover count, to show that message 50 sets it back to 0 before the data arrives.
    m_pComm->m_nReceivedWords = 99;
    Feed(Message(50, {0, 0, 0, 0}));
    EXPECT_EQ(m_pComm->m_nReceivedWords, 0);
    EXPECT_EQ(Feed(block), (std::vector<int>{1}));
    EXPECT_EQ(Feed(words), (std::vector<int>{1}));

    const std::vector<short> expected = {129, 2, 3, 4, 5, 6, 7, 16, 160, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16};
    ASSERT_EQ(m_pComm->m_nReceivedWords, static_cast<int>(expected.size()));
    ASSERT_EQ(m_pComm->m_transferSamples.GetSize(), static_cast<INT_PTR>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m_pComm->m_transferSamples[static_cast<INT_PTR>(i)], expected[i]) << i;
}

TEST_F(CCommunicationZentRovaTest, GuiRequestsGoToTheReceiver)
{
    CRecordingGuiRequests requests;
    CDeviceGuiRequests::Set(&requests);

    // A second box is not asked for while the first is open.
    Feed(Message(100, {0, 0, 0, 0}));
    Feed(Message(100, {0, 0, 0, 0}));
    EXPECT_EQ(requests.m_boxes, (std::vector<UINT>{10439}));
    // Stands in for the GUI closing the box; without it the request for message 101 would be held
    // back too.
    m_pComm->m_bMessageBoxOpen = 0;
    Feed(Message(101, {0, 0, 0, 0}));
    EXPECT_EQ(requests.m_boxes, (std::vector<UINT>{10439, 10302}));

    CMorvexObj person;
    m_pComm->SetMonitorTarget(nullptr, nullptr, &person);
    Feed(Message(109, {0, 0, 0, 0}));
    Feed(Message(110, {0, 0, 0, 0}));
    EXPECT_EQ(requests.m_broadcasts,
              (std::vector<std::pair<int, CMorvexObj*>>{{23, &person}, {24, &person}}));

    // Bytes 5 to 8 are 00 00 2A 43, the float 0x432A0000 with its lowest byte first, which is
    // 170.0.
    Feed({0x8D, 0x06, 0x17, 0x02, 0x2C, 0x00, 0x00, 0x2A, 0x43, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(requests.m_crankLengths, (std::vector<double>{170.0}));
}

TEST_F(CCommunicationZentRovaTest, StrokeValuesAreDecodedForTheTargetPerson)
{
    CRecordingGuiRequests requests;
    CDeviceGuiRequests::Set(&requests);

    // 58 bytes: each float is four septets, lowest byte last, and a fifth
    // word with their top bits (bit 4 for the second byte).
    Bytes message(58, 0);
    message[0] = 0x80 | 58;
    message[1] = 6;
    message[2] = 76;
    // Writes one float as five words. In the calls below the data bytes stand lowest first, and
    // 0x10 in the fifth word adds 0x80 to the third: 00 00 48 42 becomes 00 00 C8 42, or
    // 0x42C80000.
    auto put = [&](int nFirst, std::initializer_list<BYTE> septets) {
        std::copy(septets.begin(), septets.end(), message.begin() + nFirst);
    };
    put(3, {0, 0, 0x20, 0x40, 0});          // elapsed time 2.5 (0x40200000)
    put(23, {0, 0, 0x48, 0x42, 0x10});      // power 100 (0x42C80000)
    put(28, {0, 0, 0x48, 0x42, 0x10});      // average power 100
    put(48, {0, 0, 0x7A, 0x44, 0x10});      // total work 2000 (0x44FA0000), in thousandths
    message[53] = 20;
    message[57] = 0x40;                     // heart rate 20 + 128

    // The same bytes are fed with and without a person, so the missing target is the sole reason
    // that nothing is delivered.
    EXPECT_EQ(Feed(message), (std::vector<int>{0}));
    EXPECT_TRUE(requests.m_strokes.empty()) << "no target person";

    CMorvexObj person;
    m_pComm->SetMonitorTarget(nullptr, nullptr, &person);
    EXPECT_EQ(Feed(message), (std::vector<int>{0}));
    ASSERT_EQ(requests.m_strokes.size(), 1u);
    const std::vector<double>& v = requests.m_strokes[0];
    EXPECT_DOUBLE_EQ(v[CStrokeValues_Zentrova::ElapsedTime], 2.5);
    EXPECT_DOUBLE_EQ(v[CStrokeValues_Zentrova::Power], 100.0);
    EXPECT_DOUBLE_EQ(v[CStrokeValues_Zentrova::AveragePower], 100.0);
    EXPECT_DOUBLE_EQ(v[CStrokeValues_Zentrova::TotalWork], 2.0);
    EXPECT_DOUBLE_EQ(v[CStrokeValues_Zentrova::HeartRate], 148.0);
    EXPECT_DOUBLE_EQ(v[CStrokeValues_Zentrova::Cadence], 0.0);
    // The message carries no velocity: its remaining bytes are zero, and the value is computed
    // from a power of 100, about 28.65.
    EXPECT_NEAR(v[CStrokeValues_Zentrova::AverageVelocity], 5.2252 * std::pow(100.0, 0.3695), 1e-9);
    // The receiver gets the words of the whole message, header included.
    EXPECT_EQ(requests.m_strokeWords[0].size(), 58u);
}

// --- Sending ------------------------------------------------------------------

TEST_F(CCommunicationZentRovaTest, CommandFrames)
{
    EXPECT_TRUE(m_pComm->SendCommand(FALSE, 7, FALSE, nullptr, 0));
    EXPECT_TRUE(m_pComm->SendCommand(FALSE, 1234, TRUE, nullptr, 0));
    // The 32-bit value travels as five groups of seven bits, highest first: 0x12345678 gives 01 11
    // 51 2C 78 behind the digits 0 1 0 6. Groups below 0x80 cannot be mistaken for the closing
    // 0xFF. As with the TRUE in the call before, a frame of zeros goes out first.
    m_pComm->SendValueCommand(0x12345678);
    EXPECT_EQ(m_pWorker->m_writes, (std::vector<Bytes>{
                                       {0, 0, 0, 7, 0xFF},
                                       {0, 0, 0, 0, 0xFF},
                                       {1, 2, 3, 4, 0xFF},
                                       {0, 0, 0, 0, 0xFF},
                                       {0, 1, 0, 6, 0x01, 0x11, 0x51, 0x2C, 0x78, 0xFF},
                                   }));
}

TEST_F(CCommunicationZentRovaTest, SendCommandFailuresReleaseTheLock)
{
    const Bytes frame7 = {0, 0, 0, 7, 0xFF};
    // Each failing or dropped send must leave the lock free: the send after
    // it would otherwise fail on the lock's time-out.
    m_pWorker->m_dwWriteError = 5;
    EXPECT_FALSE(m_pComm->SendCommand(FALSE, 7, FALSE, nullptr, 0));
    EXPECT_FALSE(m_pComm->SendCommand(FALSE, 7, TRUE, nullptr, 0)) << "failed flush";
    m_pWorker->m_dwWriteError = 0;

    m_pComm->m_bBusy = 1;
    EXPECT_TRUE(m_pComm->SendCommand(FALSE, 7, FALSE, nullptr, 0)) << "dropped while busy, reported as sent";
    m_pComm->m_bBusy = 0;
    EXPECT_TRUE(m_pWorker->m_writes.empty());

    // A frame has room for four decimal digits, so 9999 is the largest number it can carry.
    EXPECT_FALSE(m_pComm->SendCommand(FALSE, 10000, FALSE, nullptr, 0)) << "not four digits";

    m_pWorker->m_bOpen = false;
    EXPECT_FALSE(m_pComm->SendCommand(FALSE, 7, FALSE, nullptr, 0)) << "port never opened";
    m_pWorker->m_bOpen = true;

    EXPECT_TRUE(m_pComm->SendCommand(FALSE, 7, FALSE, nullptr, 0));
    // One recorded frame for the whole test: neither the dropped send nor the refused ones reached
    // the worker's list.
    EXPECT_EQ(m_pWorker->m_writes, std::vector<Bytes>{frame7});
}

TEST_F(CCommunicationZentRovaTest, SendFailsWhileAnotherThreadHoldsTheLock)
{
    // The two flags fix the order: the send starts once the other thread has the lock, and the
    // lock is given back after that send has failed. The send must give up by itself, since
    // bRelease is set after it returns.
    std::atomic<bool> bHeld{false};
    std::atomic<bool> bRelease{false};
    std::thread holder([&] {
        EXPECT_TRUE(m_pComm->AcquireCommandLock());
        bHeld = true;
        while (!bRelease)
            std::this_thread::yield();
        m_pComm->ReleaseCommandLock();
    });
    while (!bHeld)
        std::this_thread::yield();
    EXPECT_FALSE(m_pComm->SendCommand(FALSE, 7, FALSE, nullptr, 0));
    bRelease = true;
    // Joining first makes sure the lock is free before the send that has to succeed.
    holder.join();
    EXPECT_TRUE(m_pWorker->m_writes.empty());
    EXPECT_TRUE(m_pComm->SendCommand(FALSE, 7, FALSE, nullptr, 0));
    EXPECT_EQ(m_pWorker->m_writes.size(), 1u);
}

TEST_F(CCommunicationZentRovaTest, EncodeValue)
{
    struct Case {
        const char* pszName;
        int nType;
        std::uint32_t nBits;   // the value's bytes
        BOOL bSwap;
        Bytes expected;
    };
    const float fOne = 1.0f;
    std::uint32_t nOne;
    std::memcpy(&nOne, &fOne, sizeof(nOne));
    // Values go out in groups of seven bits, highest first: 0x1234 gives 0, 0x24, 0x34. The top
    // group shows the signedness, since -1 shifted right by 28 keeps its sign and gives 0x7F,
    // while the unsigned maximum gives 0x0F. Swapping reverses the bytes before the split:
    // 0x3F800000 becomes 0x0000803F, whose groups are 0, 0, 2, 0, 0x3F.
    const Case cases[] = {
        {"int16 0x1234", 2, 0x1234, FALSE, {0x00, 0x24, 0x34}},
        {"int16 0xFFFF", 2, 0xFFFF, FALSE, {0x03, 0x7F, 0x7F}},
        {"int32 -1", 4, 0xFFFFFFFF, FALSE, {0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},
        {"uint32 max", 5, 0xFFFFFFFF, FALSE, {0x0F, 0x7F, 0x7F, 0x7F, 0x7F}},
        {"float 1.0", 6, nOne, FALSE, {0x03, 0x7C, 0x00, 0x00, 0x00}},
        {"float 1.0 swapped", 6, nOne, TRUE, {0x00, 0x00, 0x02, 0x00, 0x3F}},
        {"unknown type", 3, 1, FALSE, {}},
    };
    for (const Case& c : cases) {
        BYTE out[8] = {};
        // Type 2 gets a pointer to a real 16-bit object, so the result does not depend on which
        // half of nBits comes first in memory.
        std::uint16_t n16 = static_cast<std::uint16_t>(c.nBits);
        const void* pValue = c.nType == 2 ? static_cast<const void*>(&n16) : static_cast<const void*>(&c.nBits);
        const int nWritten = m_pComm->EncodeValue(c.nType, out, pValue, c.bSwap);
        EXPECT_EQ(Bytes(out, out + nWritten), c.expected) << c.pszName;
    }
}

TEST_F(CCommunicationZentRovaTest, ReopenResetsTheParserOnlyWhenStopped)
{
    // The first message has both switches up and arms them; without it the second would count no
    // press.
    Feed(Message(120, {0, Switches(0, 0, 0), 0, 0}));
    Feed(Message(120, {0, Switches(0, 1, 1), 0, 0}));
    ASSERT_EQ(m_pComm->GetLeftPedalCount(), 1);

    // While active, Reopen answers success but touches neither the worker nor the counts.
    m_pComm->m_bActive = 1;
    EXPECT_TRUE(m_pComm->Reopen(0));
    EXPECT_EQ(m_pWorker->m_nOpenCalls, 0);
    EXPECT_EQ(m_pComm->GetLeftPedalCount(), 1);

    m_pComm->m_bActive = 0;
    EXPECT_TRUE(m_pComm->Reopen(0));
    EXPECT_EQ(m_pWorker->m_nOpenCalls, 1);
    EXPECT_EQ(m_pComm->m_bActive.load(), 1);
    EXPECT_EQ(m_pComm->GetLeftPedalCount(), 0);
    EXPECT_EQ(m_pComm->GetRightPedalCount(), 0);
    // Disarmed again: a switch still down is no new press.
    Feed(Message(120, {0, Switches(0, 1, 1), 0, 0}));
    EXPECT_EQ(m_pComm->GetLeftPedalCount(), 0);
}

// --- Progress of a transfer, against a real window -------------------------------

class CCommunicationZentRovaWindow : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // The counter is static because the window procedure has no object to work on, so it must
        // be reset for each test.
        s_nProgressSteps = 0;
        m_hWnd = testsupport::CreateTargetWindow("ZentRovaTestTarget", &Proc);
        ASSERT_NE(m_hWnd, nullptr);
        m_comm.SetMonitorTarget(nullptr, CWnd::FromHandle(m_hWnd), nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hWnd);
        HeadlessAfxTest::TearDown();
    }
    static LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMM_PROGRESS_STEP)
            ++s_nProgressSteps;
        return DefWindowProc(hWnd, message, wParam, lParam);
    }

    static inline int s_nProgressSteps = 0;
    HWND m_hWnd = nullptr;
    CCommunicationZentRova m_comm;
};

TEST_F(CCommunicationZentRovaWindow, TransferProgressIsPostedOncePerStep)
{
    // A progress message falls due once the word count reaches m_nNextProgress, which then moves
    // on by this step.
    m_comm.m_nProgressStep = 10;
    m_comm.m_nNextProgress = 0;
    const Bytes words = {0x8A, 0x06, 54, 1, 2, 3, 4, 5, 6, 0};
    FeedBytes(m_comm, Message(50, {0, 0, 0, 0}));
    // Six words a message: thresholds 0 and 10 are reached by the first and
    // the third; the listener never waits for the window.
    for (int i = 0; i < 4; ++i)
        FeedBytes(m_comm, words);
    // Still 0 because the messages are posted: they wait in the queue until Pump runs, whereas a
    // sent one would already have been counted.
    EXPECT_EQ(s_nProgressSteps, 0);
    Pump();
    // The word counts before the four messages are 0, 6, 12 and 18. Thus 0 meets threshold 0, 12
    // passes threshold 10, and 18 stays below 20, which remains as the next one.
    EXPECT_EQ(s_nProgressSteps, 2);
    EXPECT_EQ(m_comm.m_nNextProgress, 20);
}

} // namespace
