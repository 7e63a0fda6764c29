// The race page's timing thread on the stepped race clock: the countdown
// with its beeps, the prepare (77) and start-position (78) commands to two
// simulated bikes of each model, a model-B bike that never confirms, the
// position ticks of a running race and the ticks of a replay.

#include "config/CMOMVX_Devices.h"
#include "device/CCommWorkerFtdi.h"
#include "device/CCommunicationZentRova.h"
#include "device/CDeviceGuiDispatcher.h"
#include "device/CHIDDeviceList.h"
#include "device/CMorvexCommunication.h"
#include "device/CPersonComHelper.h"
#include "platform/devices/HidApi.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/RaceBikesFixture.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/ModelADeviceRecord.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {


// Drives the race page's timing thread through a stepped clock, so that seconds of countdown, race
// or replay pass only when a test calls RunFor. Each test opens a race, swaps in the clock,
// connects simulated bikes if it needs them, and only then sends command 3020 to start. The
// results are read from the codes the frame heard, the beep log, the commands the bikes received
// and the waits the thread asked for. Bike traffic runs in real time beside the stepped clock, so
// the tests pump messages until it has arrived before they step on.
std::vector<user::BeepRecord> BeepsSince(size_t nBefore)
{
    std::vector<user::BeepRecord> all = user::BeepLog();
    // The start is clamped to the log's size, so a log shorter than nBefore gives an empty list
    // instead of an iterator past the end.
    return std::vector<user::BeepRecord>(all.begin() + static_cast<std::ptrdiff_t>(std::min(nBefore, all.size())),
                                   all.end());
}

class RaceTimingTest : public RaceBikesTest {
protected:
    // Gives the racer a new helper, which the racer then owns, and opens the device through its
    // holder. The cast is sound because the helper was set one line earlier. The device and its
    // mutex go in by address, so the device must outlive the connection.
    bool OpenBike(CMORFL_Person* pRacer, CMOMVX_Device& device, CWnd* pTarget)
    {
        pRacer->SetComHelper(std::make_unique<CPersonComHelper>(pRacer));
        auto* pWrapper = static_cast<CPersonComHelper*>(pRacer->GetComHelper());
        return pWrapper->GetHolder().Open(&device.GetMutex(), pTarget, pRacer, &device, 0) != 0;
    }
    // Two model-A bikes on pseudo-terminals, one per racer.
    bool ConnectModelA(const std::vector<CMORFL_Person*>& racers, CWnd* pTarget)
    {
        for (size_t r = 0; r < racers.size(); ++r) {
            bikesim::ModelABikeSim::Options options;
            m_bikesA.push_back(std::make_unique<bikesim::ModelABikeSim>(options));
            m_bikesA.back()->SetStreaming(false);
            if (!m_bikesA.back()->Start())
                return false;
            const std::string serial = std::to_string(26000101 + r);
            // The port variable is keyed by serial number, 26000101 for the first bike and
            // 26000102 for the second. It has to be set before OpenBike, and the device record
            // must carry the same serial as a number.
            m_ftdiSerials.push_back(serial);
            ::setenv(("MORVEX_FTDI_PORT_" + serial).c_str(), m_bikesA.back()->SlavePath().c_str(), 1);
            testsupport::SetModelADevice(m_devicesA[r], std::atoi(serial.c_str()));
            if (!OpenBike(racers[r], m_devicesA[r], pTarget))
                return false;
            auto* pComm = dynamic_cast<CCommunicationZentRova*>(
                static_cast<CPersonComHelper*>(racers[r]->GetComHelper())->GetHolder().GetCommunication());
            auto* pWorker = pComm != nullptr ? dynamic_cast<CCommWorkerFtdiEx*>(pComm->m_pWorker) : nullptr;
            // An open port is not enough: the test goes on only once the worker thread listens, so
            // that the start does not race with the thread's own startup.
            if (pWorker == nullptr || !testsupport::PumpUntil([&] { return pWorker->IsListening(); }))
                return false;
        }
        return true;
    }
    // Two model-B bikes over the simulated HID transport, in the program's device list.
    bool ConnectModelB(const std::vector<CMORFL_Person*>& racers, CWnd* pTarget)
    {
        for (size_t r = 0; r < racers.size(); ++r) {
            CMOMVX_Device* pDevice = AddModelBBike(std::to_string(26000201 + r));
            if (pDevice == nullptr || !OpenBike(racers[r], *pDevice, pTarget))
                return false;
            // The racer's channel is opened first and the bike then entered in the program's
            // device list under the same serial number; the simulator confirms the connection
            // before the next bike is handled.
            MainFrame()->GetHidDevices().CreateDevice(VendorB, ProductB, pDevice->m_nSerialNumber);
            if (!m_bikesB.back()->WaitForConnection(10000))
                return false;
        }
        return true;
    }
    // The countdown's codes in order, as the page's own frame heard them.
    static std::vector<std::pair<int, INT_PTR>> Countdown(const CRaceHearing& frame)
    {
        // Other codes the frame heard are dropped but the order is kept, so one comparison checks
        // codes, values and sequence together.
        std::vector<std::pair<int, INT_PTR>> codes;
        for (const HeardRaceCode& h : frame.heard)
            if (h.code == UPD_RACE_COUNTDOWN || h.code == UPD_RACE_COUNTDOWN_TICK || h.code == UPD_RACE_GO)
                codes.emplace_back(h.code, h.value);
        return codes;
    }

    // Held by the fixture and not by ConnectModelA, because the open connections keep using these
    // devices after that method returns. There are two, so ConnectModelA takes at most two racers.
    CMOMVX_Device m_devicesA[2];
};

TEST_F(RaceTimingTest, TheCountdownRunsSevenToOneAndBeepsAsTheSettingSays)
{
    // Each number is heard twice, first as a tick and then as the countdown value: (TICK, 7),
    // (COUNTDOWN, 7) down to 1, then GO with -1, 15 entries in all.
    std::vector<std::pair<int, INT_PTR>> expected;
    for (int n = 7; n >= 1; --n) {
        expected.emplace_back(UPD_RACE_COUNTDOWN_TICK, n);
        expected.emplace_back(UPD_RACE_COUNTDOWN, n);
    }
    expected.emplace_back(UPD_RACE_GO, -1);
    for (BOOL bBeep : {TRUE, FALSE}) {
        SCOPED_TRACE(bBeep);
        // Racers without bikes: no command goes out and the countdown runs all the same.
        CRFL_Document* pDocument = OpenLive(400.0, 2);
        ASSERT_NE(pDocument, nullptr);
        CRFL_View* pView = ViewOf(pDocument);
        CRaceHearing* pFrame = HearingOf(pDocument);
        CSteppedRaceClock* pClock = StepClock(pView);
        pView->m_bBeepOnStart = bBeep;
        // The beep log keeps growing across both rounds, so its size is noted before the start and
        // only later beeps are compared.
        const size_t nBeeps = user::BeepLog().size();
        pFrame->heard.clear();
        pView->SendMessage(WM_COMMAND, 3020, 0);
        ASSERT_TRUE(pClock->RunFor(9000));
        EXPECT_EQ(Countdown(*pFrame), expected);
        EXPECT_EQ(pDocument->GetRaceFile()->GetRaceState(), DWORD{RACESTATE_RUNNING});

        std::vector<std::pair<DWORD, DWORD>> beeps;
        for (const user::BeepRecord& beep : BeepsSince(nBeeps))
            beeps.emplace_back(beep.frequency, beep.duration);
        // Six beeps, fewer than the seven numbers counted down: five short ones of 50 ms and a
        // last one of 500 ms.
        const std::vector<std::pair<DWORD, DWORD>> wanted = {{1500, 50}, {1500, 50}, {1500, 50}, {1500, 50},
                                                             {1500, 50}, {1500, 500}};
        EXPECT_EQ(beeps, (bBeep ? wanted : std::vector<std::pair<DWORD, DWORD>>{}));

        // A running race: positions every two seconds.
        pFrame->heard.clear();
        ASSERT_TRUE(pClock->RunFor(4000));
        EXPECT_EQ(pFrame->Codes(UPD_RACE_POSITIONS).size(), 2u);
        EXPECT_EQ(pFrame->Codes(UPD_RACE_POSITIONS_SENT).size(), 2u);
        m_ui.questionAnswers = {QuestionAnswer::No};
        CloseNow(pDocument);
    }
}

TEST_F(RaceTimingTest, AReplayTicksEveryFiftyMillisecondsAndMarksEveryTwoSeconds)
{
    const CString path = MakeRace(COleDateTime(2025, 4, 2, 8, 0, 0), 400.0, 2);
    RunAndSave(path, "Heat");
    CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CRaceHearing* pFrame = HearingOf(pDocument);
    CSteppedRaceClock* pClock = StepClock(pView);
    pFrame->heard.clear();
    pView->SendMessage(WM_COMMAND, 3020, 0);
    ASSERT_TRUE(pClock->RunFor(2000));
    EXPECT_EQ(pFrame->Codes(UPD_REPLAY_STARTED).size(), 1u);
    const std::vector<INT_PTR> ticks = pFrame->ValuesOf(UPD_REPLAY_TICK);
    // Ticks fall at 0, 50, 100 and so on up to 2000 ms, both ends included: 2000 / 50 + 1 = 41.
    // The two-second mark, value 1, comes once, so the start does not count as one. The elapsed
    // time is in hundredths of a second, hence 200 for 2000 ms.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 0), 41);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 1), 1);
    EXPECT_EQ(pView->m_nElapsedReplayTime.load(), 200);
    // Stopped: the replay stops and the thread is gone.
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    pView->SendMessage(WM_COMMAND, 3021, 0);
    Pump();
    EXPECT_FALSE(pView->IsTimingThreadRunning());
    EXPECT_EQ(pFrame->Codes(UPD_REPLAY_STOPPED).size(), 1u);
    CloseNow(pDocument);
}

TEST_F(RaceTimingTest, TwoModelABikesGetFourCopiesOfEachCommandAndNoReadyWait)
{
    CRFL_Document* pDocument = OpenLive(400.0, 2);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CSteppedRaceClock* pClock = StepClock(pView);
    ASSERT_TRUE(ConnectModelA(Racers(pDocument), pView));
    pView->SendMessage(WM_COMMAND, 3020, 0);
    ASSERT_TRUE(pClock->RunFor(3000));
    for (auto& pBike : m_bikesA) {
        ASSERT_TRUE(pBike->WaitForCommand(78, 10000));
        // The copies cross the pseudo-terminal in real time, so the fourth may arrive after the
        // clock has finished its steps. The count of 77 is read without a wait, which relies on
        // the prepare commands going out ahead of the 78s.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandCountA(*pBike, 78) == 4; }));
        EXPECT_EQ(CommandCountA(*pBike, 77), 4);
    }
    const std::vector<DWORD> waits = pClock->Waits();
    // The ready wait polls in steps of 100 ms, as the test of the silent bike shows, so no wait of
    // that length means that model A was not waited for.
    EXPECT_EQ(std::count(waits.begin(), waits.end(), DWORD{100}), 0);
    EXPECT_EQ(std::count(waits.begin(), waits.end(), DWORD{1000}), 1);
    m_ui.questionAnswers = {QuestionAnswer::No};
    CloseNow(pDocument);
}

TEST_F(RaceTimingTest, TwoModelBBikesArePreparedThenGivenTheirStartPositions)
{
    CRFL_Document* pDocument = OpenLive(1000.0, 2, "SDE_ZENTROVA_B");
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CSteppedRaceClock* pClock = StepClock(pView);
    const std::vector<CMORFL_Person*> racers = Racers(pDocument);
    ASSERT_TRUE(ConnectModelB(racers, pView));
    pView->SendMessage(WM_COMMAND, 3020, 0);
    // To the first tick, then each bike's 200 ms before its prepare command.
    ASSERT_TRUE(pClock->RunFor(1000 + 200 + 200));
    for (auto& pBike : m_bikesB)
        ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandsB(*pBike, 77).size() == 1; }));
    // Both confirmations must have been handled before the clock moves on; otherwise the thread
    // would spend the next 200 ms polling the ready flags instead of sending 78.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return racers[0]->m_nDeviceState == 1 && racers[1]->m_nDeviceState == 1; }));
    ASSERT_TRUE(pClock->RunFor(200));
    for (auto& pBike : m_bikesB)
        ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandsB(*pBike, 78).size() == 1; }));

    // The distance as model A's type 6 encoder writes it: a float in five
    // septets, byte order swapped.
    BYTE distance[5] = {};
    const float fDistance = 1000.0f;
    CCommunicationZentRova encoder;
    ASSERT_EQ(encoder.EncodeValue(6, distance, &fDistance, TRUE), 5);
    // Nine bytes, compared with report offsets 3 to 11; the encoded distance sits at offsets 5 to
    // 9.
    const std::vector<BYTE> prepare = {0, 7, distance[0], distance[1], distance[2], distance[3], distance[4], 2, 0};
    for (size_t r = 0; r < 2; ++r) {
        const bikesim::HidReport report = CommandsB(*m_bikesB[r], 77).front();
        EXPECT_EQ(std::vector<BYTE>(report.begin() + 3, report.begin() + 12), prepare) << r;
        // Start positions run against the racer order: racer 0 gets 2 and racer 1 gets 1.
        EXPECT_EQ(static_cast<int>(CommandsB(*m_bikesB[r], 78).front()[3]), 2 - static_cast<int>(r)) << r;
    }
    EXPECT_EQ(pClock->Waits()[50], 200u);
    m_ui.questionAnswers = {QuestionAnswer::No};
    CloseNow(pDocument);
}

TEST_F(RaceTimingTest, AModelBBikeThatNeverConfirmsStopsTheStartWithAnError)
{
    CRFL_Document* pDocument = OpenLive(1000.0, 2, "SDE_ZENTROVA_B");
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CSteppedRaceClock* pClock = StepClock(pView);
    const std::vector<CMORFL_Person*> racers = Racers(pDocument);
    ASSERT_TRUE(ConnectModelB(racers, pView));
    // Silenced only after connecting, since ConnectModelB waits for each bike's connection and
    // would fail on a mute one.
    m_bikesB[1]->SetSilent(true);
    m_ui.Clear();
    pView->SendMessage(WM_COMMAND, 3020, 0);
    ASSERT_TRUE(pClock->RunFor(1000 + 400));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return racers[0]->m_nDeviceState == 1; }));
    // 101 tests of the ready flags, each followed by 100 ms.
    EXPECT_FALSE(pClock->RunFor(101 * 100 + 1));
    Pump();
    const std::vector<DWORD> waits = pClock->Waits();
    EXPECT_EQ(std::count(waits.begin(), waits.end(), DWORD{100}), 101);
    EXPECT_EQ(InfoTexts(), (std::vector<CString>{"Error by starting"}));
    EXPECT_FALSE(pView->IsTimingThreadRunning());
    EXPECT_EQ(pDocument->GetRaceFile()->GetRaceState(), DWORD{RACESTATE_SETTLING});
    // Even the bike that did confirm gets no start position: 78 goes out only when both are ready.
    for (auto& pBike : m_bikesB)
        EXPECT_TRUE(CommandsB(*pBike, 78).empty());
    CloseNow(pDocument);
}

} // namespace
