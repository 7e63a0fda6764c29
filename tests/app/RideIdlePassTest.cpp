// The idle passes of the real main frame during a ride: a streaming bike
// would bring one after each packet, so the loop paces them to ten a
// second of the message clock while a key still has its pass at once.
// Their command states are read from memory, not from the database,
// before, during and after monitoring, for both models.

#include "app/CMorvexApp.h"
#include "platform/afx/CToolBar.h"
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

    // Rounds of the program's own loop (the device's thread posts on its
    // own time) until the condition holds; false after ten seconds.
    template <typename Condition>
    bool LoopUntil(Condition condition)
    {
        return testsupport::PumpUntil(condition, [this] { m_app->PumpPendingMessages(); });
    }

    // The state of the shown toolbar button of the command, as
    // GetButtonStyle has it; 0 when no shown toolbar has it.
    UINT ButtonState(UINT nID) const
    {
        CMorvexToolbars& toolbars = MainFrame()->GetToolbars();
        for (int i = 0; i < toolbars.GetCount(); ++i) {
            CToolBar& bar = toolbars.GetAt(i)->toolbar;
            const int nIndex = bar.GetSafeHwnd() != nullptr && bar.IsWindowVisible() ? bar.CommandToIndex(nID) : -1;
            if (nIndex >= 0)
                return bar.GetButtonStyle(nIndex);
        }
        return 0;
    }
    bool IsChecked(UINT nID) const { return (ButtonState(nID) & TBBS_CHECKED) != 0; }

    void StreamCountingIdlePasses(const BikeModel& model)
    {
        CPFL_View_Signals_Monitor* pPage = OpenLiveSignals(model);
        ASSERT_NE(pPage, nullptr);
        ASSERT_TRUE(PressF5On(*pPage, *pPage));
        // Model B's reports carry four records each.
        const int nPerPacket = liveride::IsModelA(model) ? 1 : 4;
        const unsigned long nPassesBefore = m_app->GetIdlePassCount();
        for (int nPacket = 0; nPacket < 100; ++nPacket) {
            const int nBefore = pPage->GetSampleIndex();
            Feed(model, nPacket * nPerPacket, nPerPacket);
            ASSERT_TRUE(LoopUntil([&] { return pPage->GetSampleIndex() > nBefore; })) << "packet " << nPacket;
            user::AdvanceMessageClock(10);
        }
        m_app->PumpPendingMessages();
        const unsigned long nPasses = m_app->GetIdlePassCount() - nPassesBefore;
        // One pass per pacing interval, give or take the first and last.
        const unsigned long nPaced = 1000 / CWinApp::kIdlePacing;
        EXPECT_GE(nPasses, nPaced - 1);
        EXPECT_LE(nPasses, nPaced + 1);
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

namespace {

// A second of ride, one packet each 10 ms of the message clock, each
// handled in a round of its own as a bike that streams brings them: one
// idle pass per pacing interval, not one per packet, and every record on
// the page.
TEST_F(RideIdlePassTest, AStreamingModelABringsPacedIdlePasses)
{
    StreamCountingIdlePasses(kModelA);
}

TEST_F(RideIdlePassTest, AStreamingModelBBringsPacedIdlePasses)
{
    StreamCountingIdlePasses(kModelB);
}

// ">" is checked once monitoring began, at the pass that comes after the
// bike's information (paced); "<" at the pass that F6 brings, at once.
TEST_F(RideIdlePassTest, TheRidesCommandStatesFollowAtTheNextIdlePass)
{
    CPFL_View_Signals_Monitor* pPage = OpenLiveSignals(kModelA);
    ASSERT_NE(pPage, nullptr);
    pPage->SetFocus();
    m_app->PumpPendingMessages();
    user::AdvanceMessageClock(CWinApp::kIdlePacing);
    m_app->PumpPendingMessages();
    EXPECT_FALSE(IsChecked(ID_MONITOR_CONNECT));
    EXPECT_TRUE(IsChecked(ID_MONITOR_DISCONNECT));

    CHeadlessDisplay::PressKey(VK_F5);
    ASSERT_TRUE(LoopUntil([&] { return pPage->IsMonitoring() != FALSE; }));
    const unsigned long nPasses = m_app->GetIdlePassCount();
    ASSERT_TRUE(LoopUntil([&] {
        user::AdvanceMessageClock(10);
        return m_app->GetIdlePassCount() > nPasses;
    }));
    EXPECT_TRUE(IsChecked(ID_MONITOR_CONNECT));
    EXPECT_FALSE(IsChecked(ID_MONITOR_DISCONNECT));

    // Packets keep the pacing going; the key's pass comes all the same.
    Feed(kModelA, 0, 10);
    ASSERT_TRUE(LoopUntil([&] { return pPage->GetSampleIndex() >= 10; }));
    CHeadlessDisplay::PressKey(VK_F6);
    m_app->PumpPendingMessages();
    ASSERT_FALSE(pPage->IsMonitoring());
    EXPECT_FALSE(IsChecked(ID_MONITOR_CONNECT));
    EXPECT_TRUE(IsChecked(ID_MONITOR_DISCONNECT));
    m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::No};
}

}  // namespace
