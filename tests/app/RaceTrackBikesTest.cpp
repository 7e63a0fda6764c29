// The race track bars' side of a live race on simulated bikes of both
// models: each bar opens its racer's bike at the start, sends it the
// running position, its place at the finish and the stop, disqualifies on
// request, checks idle bikes, and finds a finish where the race values
// come in, shown or not.

#include "device/CCommunicationZentRova.h"
#include "platform/user/Windows.h"
#include "platform/display/CHeadlessDisplay.h"
#include "race/CRFL_Bar_Race_RaceTrack.h"
#include "race/CRFL_Bar_Race_Semaphore.h"
#include "tests/app/ShellFrameFixtures.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "tests/app/RaceBikesFixture.h"
#include "tests/support/DeviceTargetWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using bikesim::RaceRide;
using bikesim::RaceSegment;

class RaceTrackBikesTest : public RaceBikesTest {
protected:
    struct Race {
        CRFL_Document* pDocument = nullptr;
        CRFL_View* pView = nullptr;
        CRFL_CldFrm* pFrame = nullptr;
        CSteppedRaceClock* pClock = nullptr;
        std::vector<CMORFL_Person*> racers;
        // Screenshots of the main frame during the countdown, mid-race and after the finish.
        bool bShots = false;
        std::vector<std::string> shots;
    };
    void Shoot(Race& race, const char* pszName)
    {
        if (!race.bShots)
            return;
        Pump();
        m_app->OnIdle(0);
        Pump();
        race.shots.push_back(shelltest::ScreenshotPath("race_bikes", pszName));
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->GetSafeHwnd(), race.shots.back().c_str()));
    }
    static CString RightLine(Race& race, int i)
    {
        auto* pBoard = dynamic_cast<CRFL_Bar_Race_Semaphore*>(race.pFrame->GetSemaphoreBar());
        return pBoard != nullptr && pBoard->GetRightLine(i) != nullptr ? pBoard->GetRightLine(i)->GetText() : CString();
    }
    // Two racers on two bikes of the model, the race started and past its go.
    bool StartRace(bool bModelB, double dDistance, Race& race)
    {
        if (!(bModelB ? AddModelBBikes(2) : AddModelABikes(2)))
            return false;
        race.pDocument = OpenLive(dDistance, 2, bModelB ? "SDE_ZENTROVA_B" : "SDE_ZENTROVA");
        if (race.pDocument == nullptr)
            return false;
        race.pView = ViewOf(race.pDocument);
        race.pFrame = FrameOf(race.pDocument);
        race.pClock = StepClock(race.pView);
        race.racers = Racers(race.pDocument);
        race.pView->SendMessage(WM_COMMAND, 3020, 0);
        return AwaitConnections(race.racers) && RunToGo(race);
    }
    // The countdown to its go. The model-B bikes confirm the prepare in
    // their own time: the ready test waits for them.
    bool RunToGo(Race& race)
    {
        if (!race.pClock->RunFor(1400))
            return false;
        if (race.bShots) {
            // Mid-countdown: START and a digit on the board.
            if (!race.pClock->RunFor(3000))
                return false;
            Shoot(race, "race_countdown.png");
            EXPECT_EQ(RightLine(race, 4).Left(36), CString("   ~        ~    ~   ~  ~   ~    ~  "));
            EXPECT_NE(RightLine(race, 4).Mid(36).Find('~'), -1);
        }
        if (!m_bikesB.empty() && !testsupport::PumpUntil([&] {
                return std::all_of(race.racers.begin(), race.racers.end(), [](CMORFL_Person* p) {
                    return p->GetComHelper() == nullptr || p->m_nDeviceState == 1;
                });
            }))
            return false;
        return race.pClock->RunFor(race.bShots ? 4600 : 7600) &&
               race.pDocument->GetRaceFile()->TestRaceState(RACESTATE_RUNNING);
    }
    // The next n race messages of racer i's bike, taken by the program.
    void Ride(size_t i, int n, CMORFL_Person* pRacer)
    {
        const CMORFL_AnalyseModule* pTime = pRacer->GetTimeModule();
        const INT_PTR nBefore = pTime != nullptr ? pTime->m_values.GetSize() : 0;
        if (i < m_bikesA.size())
            m_bikesA[i]->EmitRaceMessages(n);
        else
            m_bikesB[i]->QueueRaceReports(n);
        testsupport::PumpUntil([&] {
            const CMORFL_AnalyseModule* p = pRacer->GetTimeModule();
            return pRacer->m_bFinished || (p != nullptr && p->m_values.GetSize() >= nBefore + n);
        });
    }
    void SetRides(double dFirst, double dSecond)
    {
        const RaceRide first({RaceSegment{600.0, dFirst}});
        const RaceRide second({RaceSegment{600.0, dSecond}});
        for (auto& pBike : m_bikesA)
            pBike->SetRaceRide(pBike == m_bikesA.front() ? first : second);
        for (auto& pBike : m_bikesB)
            pBike->SetRaceRide(pBike == m_bikesB.front() ? first : second);
    }
    std::vector<std::uint8_t> LastPayload(size_t i, int nCommand, size_t nLength) const
    {
        if (i < m_bikesA.size()) {
            const auto payloads = PayloadsA(*m_bikesA[i], nCommand);
            return payloads.empty() ? std::vector<std::uint8_t>{} : payloads.back();
        }
        const auto reports = CommandsB(*m_bikesB[i], nCommand);
        if (reports.empty())
            return {};
        return std::vector<std::uint8_t>(reports.back().begin() + 3, reports.back().begin() + 3 + nLength);
    }
    static std::vector<std::uint8_t> Position(BYTE nPlace, double dOwn, double dLeader, double dSecond)
    {
        BYTE payload[CRFL_Bar_Race_RaceTrack::PositionPayload] = {};
        CRFL_Bar_Race_RaceTrack_Monitor::EncodePosition(nPlace, dOwn, dLeader, dSecond, payload);
        return std::vector<std::uint8_t>(std::begin(payload), std::end(payload));
    }
};

struct RaceModelCase {
    bool bModelB;
    bool bMinimised;
    int nPlaceCopies;
    int nStopCopies;
};

class RaceTrackBikesModelTest : public RaceTrackBikesTest, public ::testing::WithParamInterface<RaceModelCase> {};

TEST_P(RaceTrackBikesModelTest, TheBikesGetTheirPositionsAndPlacesAndTheRacersFinishInOrder)
{
    const RaceModelCase c = GetParam();
    {
        Race race;
        race.bShots = !c.bMinimised;
        ASSERT_TRUE(StartRace(c.bModelB, 150.0, race));
        CRaceHearing* pHeard = HearingOf(race.pDocument);
        if (c.bMinimised)
            race.pFrame->ShowWindow(SW_MINIMIZE);
        SetRides(12.0, 10.0);
        // Ten seconds of riding: 120 m and 100 m, then the positions tick.
        Ride(0, 100, race.racers[0]);
        Ride(1, 100, race.racers[1]);
        const int nSent[2] = {CommandCount(0, 80), CommandCount(1, 80)};
        ASSERT_TRUE(race.pClock->RunFor(2000));
        for (size_t i = 0; i < 2; ++i)
            ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandCount(i, 80) > nSent[i]; })) << i;
        EXPECT_EQ(LastPayload(0, 80, 11), Position(1, 120.0, 120.0, 100.0));
        EXPECT_EQ(LastPayload(1, 80, 11), Position(2, 100.0, 120.0, 100.0));
        Shoot(race, "race_midrace.png");
        if (race.bShots) {
            // The read-outs show the shown modules' values as they format them.
            auto* pTrack = dynamic_cast<CRFL_Bar_Race_RaceTrack*>(race.pFrame->GetRaceTrackBar(0));
            ASSERT_NE(pTrack, nullptr);
            const auto& shown = race.racers[0]->GetDisplayedModules();
            ASSERT_GT(shown.GetSize(), 1);
            for (INT_PTR i = 0; i < shown.GetSize(); ++i)
                EXPECT_EQ(pTrack->GetReadout(static_cast<int>(i)).GetText(),
                          shown[i]->FormatValue(shown[i]->m_dCurrentValue)) << i;
            EXPECT_EQ(race.racers[0]->GetDistanceModule()->m_dCurrentValue, 120.0);
        }

        // The leader passes 150 m: place 1, its bike closed; then the second.
        pHeard->heard.clear();
        Ride(0, 30, race.racers[0]);
        ASSERT_TRUE(race.racers[0]->m_bFinished);
        EXPECT_EQ(race.racers[0]->GetComHelper(), nullptr);
        Ride(1, 60, race.racers[1]);
        ASSERT_TRUE(race.racers[1]->m_bFinished);
        Pump();
        for (size_t i = 0; i < 2; ++i) {
            ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandCount(i, 81) == c.nPlaceCopies; })) << i;
            EXPECT_EQ(LastPayload(i, 81, 1), (std::vector<std::uint8_t>{static_cast<std::uint8_t>(i + 1)})) << i;
        }
        EXPECT_EQ(race.pView->GetFinished(), race.racers);
        EXPECT_EQ(pHeard->Codes(UPD_RACER_FINISHED).size(), 2u);
        EXPECT_EQ(pHeard->Codes(UPD_RACE_ALL_FINISHED).size(), 1u);
        EXPECT_DOUBLE_EQ(race.racers[0]->m_dCoveredDistance, 150.0);
        EXPECT_GT(race.racers[0]->m_nFinishCounter, race.racers[0]->m_nStartCounter);
        EXPECT_FALSE(race.pView->IsTimingThreadRunning());
        Shoot(race, "race_finished.png");
        m_ui.questionAnswers = {QuestionAnswer::No};
        CloseNow(race.pDocument);
        if (!HasFailure())
            shelltest::RemoveScreenshots(race.shots);
    }
}

TEST_P(RaceTrackBikesModelTest, ADisqualifiedBikeIsStoppedOnceAndSkippedThenTheStopAndTheIdleCheckReachTheOthers)
{
    const RaceModelCase c = GetParam();
    Race race;
    ASSERT_TRUE(c.bModelB ? AddModelBBikes(2) : AddModelABikes(2));
    race.pDocument = OpenLive(150.0, 2, c.bModelB ? "SDE_ZENTROVA_B" : "SDE_ZENTROVA");
    ASSERT_NE(race.pDocument, nullptr);
    race.pView = ViewOf(race.pDocument);
    race.pFrame = FrameOf(race.pDocument);
    race.pClock = StepClock(race.pView);
    race.racers = Racers(race.pDocument);
    CRaceHearing* pHeard = HearingOf(race.pDocument);
    race.pView->SendMessage(WM_COMMAND, 3020, 0);
    ASSERT_TRUE(AwaitConnections(race.racers));

    // Before the bikes are prepared: the second racer's bike goes while the
    // timing thread is about to send through it.
    pHeard->heard.clear();
    CRFL_Bar* pTrack = race.pFrame->GetRaceTrackBar(1);
    ASSERT_NE(pTrack, nullptr);
    pTrack->SendMessage(WM_COMMAND, CRFL_Bar_Race_RaceTrack::DisqualifyCommand, 0);
    pTrack->SendMessage(WM_COMMAND, CRFL_Bar_Race_RaceTrack::DisqualifyCommand, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandCount(1, 82) == c.nStopCopies; }));
    EXPECT_TRUE(race.racers[1]->m_bDisqualified);
    EXPECT_EQ(race.racers[1]->GetComHelper(), nullptr);
    EXPECT_EQ(race.pView->GetDisqualified(), std::vector<CMORFL_Person*>{race.racers[1]});
    EXPECT_EQ(pHeard->Codes(UPD_RACER_FINISHED).size(), 1u);

    ASSERT_TRUE(RunToGo(race));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandCount(0, 78) == (c.bModelB ? 1 : 4); }));
    EXPECT_EQ(CommandCount(1, 77), 0);
    EXPECT_EQ(CommandCount(1, 78), 0);

    // Stop: only the connected bike is stopped.
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    race.pView->SendMessage(WM_COMMAND, 3021, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandCount(0, 82) == c.nStopCopies; }));
    EXPECT_EQ(CommandCount(1, 82), c.nStopCopies);
    EXPECT_EQ(race.racers[0]->GetComHelper(), nullptr);

    // Between races the idle check opens each bike for one 28 and closes it.
    race.pView->SendMessage(WM_RACE_NOTIFY, UPD_RACE_IDLE_CHECK, 0);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(testsupport::PumpUntil([&] { return CommandCount(i, 28) == 1; })) << i;
        EXPECT_EQ(race.racers[i]->GetComHelper(), nullptr) << i;
    }
    CloseNow(race.pDocument);
}

// Model A takes the place twice and the stop five times; model B once
// each. The model-B frame is minimised: nothing of it is painted.
INSTANTIATE_TEST_SUITE_P(BothModels, RaceTrackBikesModelTest,
                         ::testing::Values(RaceModelCase{false, false, 2, 5}, RaceModelCase{true, true, 1, 1}),
                         [](const ::testing::TestParamInfo<RaceModelCase>& param) {
                             return param.param.bModelB ? std::string("ModelBMinimised") : std::string("ModelA");
                         });

} // namespace
