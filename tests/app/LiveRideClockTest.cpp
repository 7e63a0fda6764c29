// The ride's time on the display bar of the real main frame: it goes on
// between the strokes, by the message clock, at the tick of the page's
// ride clock, as far as the samples taken and one tick beyond them, never
// back; F6 leaves the ride's final time. Both models, the clock stepped.

#include "session/analysis/CMOPAM_StrokeCadenceHR.h"
#include "tests/app/LiveRideFixture.h"
#include "views/bars/display/CPFL_Bar_Display.h"
#include "views/pages/signals/CRideClock.h"

#include <cstdio>
#include <string>

namespace {

using liveride::BikeModel;
using liveride::kModelA;
using liveride::kModelB;

// "h:mm:ss.hh" in milliseconds; -1 for any other text.
long long ShownMilliseconds(const CString& strText)
{
    unsigned h = 0, m = 0, s = 0, c = 0;
    char tail = 0;
    if (std::sscanf(strText.GetString(), "%u:%2u:%2u.%2u%c", &h, &m, &s, &c, &tail) != 4)
        return -1;
    return ((h * 60LL + m) * 60 + s) * 1000 + c * 10LL;
}

class LiveRideClockTest : public liveride::LiveRideTest {
protected:
    // The live page ridden (F5), its display bar and the ride time's read-out.
    void StartRide(const BikeModel& model, CPFL_View_Signals_Monitor*& pPage, CPFL_Bar_Display*& pDisplay,
                   int& nTime);
    void RideWatchingTheClock(const BikeModel& model);
    void RideWithPacketsInsideATick(const BikeModel& model);
};

void LiveRideClockTest::StartRide(const BikeModel& model, CPFL_View_Signals_Monitor*& pPage,
                                  CPFL_Bar_Display*& pDisplay, int& nTime)
{
    pPage = OpenLiveSignals(model);
    ASSERT_NE(pPage, nullptr);
    auto* pFrame = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pFrame, nullptr);
    pDisplay = dynamic_cast<CPFL_Bar_Display*>(pFrame->GetDisplayBar());
    ASSERT_NE(pDisplay, nullptr);
    ASSERT_TRUE(PressF5On(*pPage, *pPage));
    nTime = -1;
    for (int i = 0; i < pDisplay->GetItemCount() && nTime < 0; ++i)
        if (dynamic_cast<CMOPAM_ElapsedTime_PostProc_Total*>(pDisplay->GetItem(i)->GetParameter()) != nullptr)
            nTime = i;
}

void LiveRideClockTest::RideWatchingTheClock(const BikeModel& model)
{
    SCOPED_TRACE(std::string("model ") + model.name);
    CPFL_View_Signals_Monitor* pPage = nullptr;
    CPFL_Bar_Display* pDisplay = nullptr;
    int nTime = -1;
    StartRide(model, pPage, pDisplay, nTime);
    if (HasFatalFailure())
        return;
    ASSERT_GE(nTime, 0) << "the rider's file shows the ride's time";
    auto shown = [&] { return ShownMilliseconds(pDisplay->GetReadout(nTime).GetText()); };
    EXPECT_EQ(shown(), 0) << pDisplay->GetReadout(nTime).GetText().GetString();

    constexpr long long kTick = CRideClock::TickMilliseconds;
    // Records of a few hundredths at a time, fewer than a stroke's.
    const int nRecords = liveride::IsModelA(model) ? 12 : 8;
    long long nLastShown = 0;
    for (int nRound = 0; nRound < 8; ++nRound) {
        SCOPED_TRACE("round " + std::to_string(nRound));
        Feed(model, nRound * nRecords, nRecords);
        // All of the round's records: the bike may hand them over in pieces,
        // and a piece coming after the ride time is read would move it on.
        const int nWanted = 2 * (nRound + 1) * nRecords;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= nWanted; }))
            << pPage->GetSampleIndex() << " of " << nWanted;
        Pump();
        const long long nRide = static_cast<long long>(pPage->RideMilliseconds());
        const long long nArrived = shown();
        EXPECT_GE(nArrived, nLastShown) << "never back";
        // Each tick of the message clock: on from the samples, up to one tick past them.
        for (long long t = 10; t <= 2 * kTick; t += 10) {
            user::AdvanceMessageClock(10);
            Pump();
            const long long nNow = shown();
            EXPECT_GE(nNow, nLastShown) << "never back, at +" << t << " ms";
            EXPECT_LE(nNow, nRide + kTick) << "at +" << t << " ms";
            if (t >= kTick) {
                EXPECT_GE(nNow, nRide + kTick - 10) << "ticked on by itself, at +" << t << " ms";
            }
            nLastShown = nNow;
        }
    }

    const long long nFinal = static_cast<long long>(pPage->RideMilliseconds());
    pPage->SetFocus();
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    ASSERT_FALSE(pPage->IsMonitoring());
    EXPECT_EQ(shown(), nFinal / 10 * 10) << "the ride's final time";
    user::AdvanceMessageClock(10 * kTick);
    Pump();
    EXPECT_EQ(shown(), nFinal / 10 * 10) << "held after the stop";
    Shot((std::string("ride_clock_") + model.name + ".png").c_str());
    m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::No};
}

TEST_F(LiveRideClockTest, TheModelARideTimeRunsBetweenStrokesAndStopsAtTheRidesEnd)
{
    RideWatchingTheClock(kModelA);
}

TEST_F(LiveRideClockTest, TheModelBRideTimeRunsBetweenStrokesAndStopsAtTheRidesEnd)
{
    RideWatchingTheClock(kModelB);
}

// Packets that come more often than the clock's tick take its tick with
// them: the time shown after each batch is the batch's ride time, painted
// in the batch's frame, not a stale one waiting for the clock's own wake.
void LiveRideClockTest::RideWithPacketsInsideATick(const BikeModel& model)
{
    SCOPED_TRACE(std::string("model ") + model.name);
    CPFL_View_Signals_Monitor* pPage = nullptr;
    CPFL_Bar_Display* pDisplay = nullptr;
    int nTime = -1;
    StartRide(model, pPage, pDisplay, nTime);
    if (HasFatalFailure())
        return;
    ASSERT_GE(nTime, 0);
    auto shown = [&] { return ShownMilliseconds(pDisplay->GetReadout(nTime).GetText()); };
    constexpr int kRecords = 4;
    constexpr DWORD kBetween = CRideClock::TickMilliseconds * 4 / 5;
    for (int nRound = 0; nRound < 10; ++nRound) {
        SCOPED_TRACE("round " + std::to_string(nRound));
        user::AdvanceMessageClock(kBetween);
        Feed(model, nRound * kRecords, kRecords);
        const int nWanted = 2 * (nRound + 1) * kRecords;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= nWanted; }))
            << pPage->GetSampleIndex() << " of " << nWanted;
        Pump();
        const long long nRide = static_cast<long long>(pPage->RideMilliseconds());
        EXPECT_EQ(shown(), nRide / 10 * 10);
    }
    pPage->SetFocus();
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    ASSERT_FALSE(pPage->IsMonitoring());
    m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::No};
}

TEST_F(LiveRideClockTest, PacketsInsideATickTakeTheModelAClocksTickWithThem)
{
    RideWithPacketsInsideATick(kModelA);
}

TEST_F(LiveRideClockTest, PacketsInsideATickTakeTheModelBClocksTickWithThem)
{
    RideWithPacketsInsideATick(kModelB);
}

} // namespace
