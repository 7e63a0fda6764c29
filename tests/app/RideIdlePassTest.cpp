// The idle passes of the real main frame during a ride: a streaming bike
// brings one after each packet, so what they cost is paid many times a
// second. Their command states are read from memory, not from the
// database, before, during and after monitoring, for both models.

#include "platform/dao/CDaoConnection.h"
#include "tests/app/LiveRideFixture.h"

#include <string>

namespace {

using liveride::BikeModel;
using liveride::kModelA;
using liveride::kModelB;

class RideIdlePassTest : public liveride::LiveRideTest {
protected:
    // The statements that n idle passes of the program ran.
    unsigned long long StatementsOfIdlePasses(int n)
    {
        const unsigned long long nBefore = CDaoConnection::StatementsRun();
        for (int i = 0; i < n; ++i)
            m_app->OnIdle(0);
        return CDaoConnection::StatementsRun() - nBefore;
    }

    void RideCountingIdleStatements(const BikeModel& model)
    {
        SCOPED_TRACE(std::string("model ") + model.name);
        CPFL_View_Signals_Monitor* pPage = OpenLiveSignals(model);
        ASSERT_NE(pPage, nullptr);
        Pump();
        // The first pass may read what it keeps.
        m_app->OnIdle(0);
        EXPECT_EQ(StatementsOfIdlePasses(20), 0u) << "before monitoring";

        ASSERT_TRUE(PressF5On(*pPage, *pPage));
        Feed(model, 0, model.nChunk);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= model.nChunk; }));
        EXPECT_EQ(StatementsOfIdlePasses(20), 0u) << "while monitoring";

        pPage->SetFocus();
        CHeadlessDisplay::PressKey(VK_F6);
        Pump();
        ASSERT_FALSE(pPage->IsMonitoring());
        EXPECT_EQ(StatementsOfIdlePasses(20), 0u) << "after monitoring";
        m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::No};
    }
};

TEST_F(RideIdlePassTest, IdlePassesOfAModelARideRunNoStatement)
{
    RideCountingIdleStatements(kModelA);
}

TEST_F(RideIdlePassTest, IdlePassesOfAModelBRideRunNoStatement)
{
    RideCountingIdleStatements(kModelB);
}

} // namespace
