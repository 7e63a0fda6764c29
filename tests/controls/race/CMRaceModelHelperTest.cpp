/*
 * Builds small races by hand, writes states, distances and times straight into the racers, and
 * checks what the race model makes of them. A rider supplies a person with modules, adding it to
 * the model yields a racer, PrepareRace sets up splits and start values, and UpdateRankings orders
 * the racers and writes their texts. Split results are also tried alone, without a model.
 * Listeners that count or record their calls show whom the model tells of an event, whom it skips,
 * and what happens when the list changes during a call.
 */
#include "controls/race/CMRaceModelHelper.h"

#include "session/CMOAnalyseModule.h"
#include "session/CMOPerson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A rider with the three modules a racer is fed by (or some of them).
struct Rider {
    // The default list holds the modules a racer needs to count as fed; a test passes a shorter
    // one to leave a module out. Each string serves both as the module's name and as its
    // m_strModuleType.
    explicit Rider(const char* pszName, std::vector<const char*> modules = {"AAM_DISTANCE_TOT", "AAM_VELOCITY_STR",
                                                                          "AAM_TIME_TOT"})
        : person(3450, pszName)
    {
        person.m_strFirstName = pszName;
        person.m_strLastName = "Rider";
        for (const char* pszModule : modules) {
            auto* pModule = new CMOAnalyseModule(3420, pszModule);
            pModule->m_strModuleType = pszModule;
            person.InsertChild(pModule, -1, FALSE);
        }
    }
    CMOPerson person;
};

class RaceModelTest : public ::testing::Test {
protected:
    // The person is passed twice, as the racer and as the source of its modules; with nullptr in
    // second place the racer would lack them. The model's list holds pointers, so the returned
    // reference stays good while further racers are added.
    CMRacerItem& Add(Rider& rider)
    {
        const int i = model.AddRacer(&rider.person, &rider.person);
        return *model.m_racers[static_cast<size_t>(i)];
    }
    std::vector<std::string> RankedNames() const
    {
        std::vector<std::string> names;
        for (const CMRacerItem* pRacer : model.m_rankings)
            names.push_back(pRacer->m_strName.GetString());
        return names;
    }

    CMRaceModelHelper model{"", nullptr, 300, FALSE};
};

// Counts its calls; can take listeners off lists while it is called.
class CountingListener : public CMRMPreRaceEventListener {
public:
    void OnPreRace() override
    {
        // pModel is used only when removeOnCall has entries, so a listener that just counts can
        // leave it null.
        ++nCalls;
        for (auto [nList, pListener] : removeOnCall)
            pModel->RemoveListener(nList, pListener);
    }
    int nCalls = 0;
    CMRaceModelHelper* pModel = nullptr;
    std::vector<std::pair<int, CMRaceModelEventListener*>> removeOnCall;
};

// Must outlive the model it listens to, since it is called while that model is being destroyed.
class DestroyListener : public CMRMModelDestroyEventListener {
public:
    void OnModelDestroy() override { ++nCalls; }
    int nCalls = 0;
};

class PositionsListener : public CMRMPositionsChangedEventListener {
public:
    void OnPositionsChanged(BOOL bTexts) override { flags.push_back(bTexts); }
    std::vector<BOOL> flags;
};

TEST_F(RaceModelTest, PreparingWithoutRacersBuildsSplitsAndTellsPreRace)
{
    CountingListener listener;
    model.AddListener(RACELIST_PRERACE, &listener);
    model.m_bPrepared = FALSE;
    model.PrepareRace(TRUE);
    EXPECT_EQ(model.GetSplitCount(), 10);
    EXPECT_EQ(listener.nCalls, 1);
    EXPECT_TRUE(model.m_rankings.empty());
    EXPECT_TRUE(model.m_bPrepared);
    EXPECT_EQ(model.m_dReferenceDistance, 300.0);
}

// Halves are rounded up: a tenth of 1005 is 100.5 and gives 101, three tenths are 301.5 and give
// 302. Given splits are not rounded, so 250.5 stays as the distance, while its name drops the half
// and reads 250m.
TEST(RaceModelSplitsTest, AutomaticSplitsFallOnTenthsRoundedAndGivenOnesReplaceThem)
{
    struct Case {
        int nDistance;
        std::vector<double> given;
        std::vector<double> expected;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {300, {}, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}, {"30m", "60m", "90m"}},
        {1005, {}, {101, 201, 302, 402, 503, 603, 704, 804, 905, 1005}, {"101m", "201m", "302m"}},
        {1000, {250.5, 750}, {250.5, 750}, {"250m", "750m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDistance);
        CMRaceModelHelper model("", nullptr, c.nDistance, FALSE);
        for (double d : c.given)
            model.AddSplit(d);
        Rider rider("Anna");
        model.AddRacer(&rider.person, &rider.person);
        model.PrepareRace(TRUE);
        std::vector<double> distances;
        for (const CMRaceSplitResult* pSplit : model.m_splitResults)
            distances.push_back(pSplit->m_dDistance);
        EXPECT_EQ(distances, c.expected);
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(model.m_splitResults[i]->m_strName, c.names[i].c_str());
        // Each racer gets a zeroed time per split, the first split next.
        const CMRacerResultDeskriptor& result = model.m_racers[0]->m_result;
        ASSERT_EQ(result.m_splitTimes.size(), c.expected.size());
        EXPECT_EQ(result.m_splitTimes.back().dDistance, c.expected.back());
        EXPECT_EQ(result.m_nNextSplit, 0);
    }
    // Neither given nor automatic: no splits, no next split.
    CMRaceModelHelper model("", nullptr, 300, FALSE);
    model.m_bAutomaticSplits = false;
    Rider rider("Anna");
    model.AddRacer(&rider.person, &rider.person);
    model.PrepareRace(TRUE);
    EXPECT_EQ(model.GetSplitCount(), 0);
    // With an empty list 0 would already lie past the end, so -1 says that there is no split to
    // wait for.
    EXPECT_EQ(model.m_racers[0]->m_result.m_nNextSplit, -1);
}

// PrepareRace(FALSE) puts a finisher back to racing with distance and finish time at zero but
// leaves both out states alone; PrepareRace(TRUE) clears those too. A racer short of a module is
// flagged and passed over by both calls.
TEST_F(RaceModelTest, PreparationResetsFedRacersOnlyAndKeepsOutOfRaceStatesWithoutResetAll)
{
    Rider finisher("Fin"), out3("Out3"), out4("Out4"), unfed("Unfed", {"AAM_DISTANCE_TOT", "AAM_VELOCITY_STR"});
    CMRacerItem& f = Add(finisher);
    CMRacerItem& o3 = Add(out3);
    CMRacerItem& o4 = Add(out4);
    CMRacerItem& u = Add(unfed);
    f.m_result.m_nState = RACER_FINISHED;
    f.m_result.m_dFinishTime = 50.0;
    o3.m_result.m_nState = RACER_OUT_3;
    o4.m_result.m_nState = RACER_OUT_4;
    // All start from the same distance, so 0 afterwards shows a reset and 120 a racer left alone.
    for (CMRacerItem* p : {&f, &o3, &o4, &u})
        p->m_dDistance = 120.0;
    u.m_result.m_nState = RACER_FINISHED;
    u.m_strRankText = "kept";

    model.PrepareRace(FALSE);
    EXPECT_EQ(f.m_result.m_nState, RACER_RACING);
    EXPECT_EQ(f.m_result.m_dFinishTime, 0.0);
    EXPECT_EQ(f.m_dDistance, 0.0);
    EXPECT_EQ(o3.m_result.m_nState, RACER_OUT_3);
    EXPECT_EQ(o4.m_result.m_nState, RACER_OUT_4);
    // The racer without its time module keeps all it had.
    EXPECT_TRUE(u.m_bNoModules);
    EXPECT_FALSE(f.m_bNoModules);
    EXPECT_EQ(u.m_result.m_nState, RACER_FINISHED);
    EXPECT_EQ(u.m_dDistance, 120.0);
    EXPECT_TRUE(u.m_result.m_splitTimes.empty());

    model.PrepareRace(TRUE);
    EXPECT_EQ(o3.m_result.m_nState, RACER_RACING);
    EXPECT_EQ(o4.m_result.m_nState, RACER_RACING);
    EXPECT_EQ(u.m_result.m_nState, RACER_FINISHED);
}

// Finishers come first by time, 55 s before 60 s, then the racing ones by projected time, then
// state 3, then state 4. The out value counts only within one state, the higher first: E with 9
// leads C with 1, yet A with 5 stands behind C because of its state.
TEST_F(RaceModelTest, RankingPutsFinishersThenRacersThenOutOfRaceByOutValue)
{
    Rider a("A"), b("B"), c("C"), d("D"), e("E"), f("F"), g("G");
    CMRacerItem& ra = Add(a);   // out 4, out value 5
    CMRacerItem& rb = Add(b);   // racing, far
    CMRacerItem& rc = Add(c);   // out 3, out value 1
    CMRacerItem& rd = Add(d);   // finished 60 s
    CMRacerItem& re = Add(e);   // out 3, out value 9
    CMRacerItem& rf = Add(f);   // racing, near
    CMRacerItem& rg = Add(g);   // finished 55 s
    ra.m_result.m_nState = RACER_OUT_4;
    ra.m_result.m_dOutValue = 5;
    rc.m_result.m_nState = RACER_OUT_3;
    rc.m_result.m_dOutValue = 1;
    re.m_result.m_nState = RACER_OUT_3;
    re.m_result.m_dOutValue = 9;
    rd.m_result.m_nState = RACER_FINISHED;
    rd.m_result.m_dFinishTime = 60;
    rg.m_result.m_nState = RACER_FINISHED;
    rg.m_result.m_dFinishTime = 55;
    rb.m_dDistance = 250;
    rb.m_dVelocity = 10;
    rb.m_dTime = 25;
    rf.m_dDistance = 100;
    rf.m_dVelocity = 5;
    rf.m_dTime = 10;
    // PrepareRace, which sets this distance, is not run here, and the projections below need the
    // full 300 m.
    model.m_dReferenceDistance = model.m_nDistance;
    model.UpdateRankings();
    EXPECT_EQ(RankedNames(), (std::vector<std::string>{"G Rider", "D Rider", "B Rider", "F Rider", "E Rider",
                                                      "C Rider", "A Rider"}));
    // Projections run to the finish: 25 + 50 / 10 and 10 + 200 / 5.
    EXPECT_DOUBLE_EQ(rb.m_dProjectedTime, 30.0);
    EXPECT_DOUBLE_EQ(rf.m_dProjectedTime, 50.0);
    EXPECT_EQ(rb.m_result.m_nRank, 3);
    EXPECT_EQ(model.m_dRunnerUp, 300.0);
}

TEST_F(RaceModelTest, EqualFinishTimesShareARankAndTheNextTakesItsPosition)
{
    Rider a("A"), b("B"), c("C");
    for (auto [pRider, dTime] : {std::pair{&a, 61.5}, {&b, 61.5}, {&c, 62.25}}) {
        CMRacerItem& racer = Add(*pRider);
        racer.m_result.m_nState = RACER_FINISHED;
        racer.m_result.m_dFinishTime = dTime;
    }
    model.UpdateRankings();
    std::vector<int> ranks;
    for (const CMRacerItem* pRacer : model.m_rankings)
        ranks.push_back(pRacer->m_result.m_nRank);
    EXPECT_EQ(ranks, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(RankedNames(), (std::vector<std::string>{"A Rider", "B Rider", "C Rider"}));
    // From the second place on the text ends with a gap, shown even for a tie as +0:000. 61.5 s
    // reads 1:01:500, and 62.25 - 61.5 gives +0:750.
    EXPECT_EQ(model.m_rankings[0]->m_strRankingText, "A Rider\n 1\n1:01:500");
    EXPECT_EQ(model.m_rankings[1]->m_strRankingText, "B Rider\n 1\n1:01:500\n+0:000");
    EXPECT_EQ(model.m_rankings[2]->m_strRankingText, "C Rider\n 3\n1:02:250\n+0:750");
}

// Without a velocity there is no finish to project, and such a racer stands behind one that has a
// projection: B at 100 m leads A at 280 m. Among the standing ones the longer distance wins.
TEST_F(RaceModelTest, AStandingRacerGetsNoProjectionAndRanksByDistanceBehindMovingOnes)
{
    Rider a("A"), b("B"), c("C");
    CMRacerItem& standingFar = Add(a);
    CMRacerItem& moving = Add(b);
    CMRacerItem& standingNear = Add(c);
    standingFar.m_dDistance = 280;
    standingNear.m_dDistance = 50;
    moving.m_dDistance = 100;
    moving.m_dVelocity = 8;
    moving.m_dTime = 12;
    model.m_dReferenceDistance = model.m_nDistance;
    model.UpdateRankings();
    EXPECT_EQ(RankedNames(), (std::vector<std::string>{"B Rider", "A Rider", "C Rider"}));
    EXPECT_FALSE(standingFar.m_bProjected);
    // 12 + (300 - 100) / 8 is 37 s, written under the rank; without a projection the text is the
    // rank alone.
    EXPECT_EQ(model.m_rankings[0]->m_strRankText, " 1\n37:000");
    EXPECT_EQ(standingFar.m_strRankText, " 2");
}

// AddPending only queues an item; GetSortedResults merges the queue into the sorted list and
// leaves it empty. Times 10, 12, 10 come out as 10, 10, 12, with gaps to the first of 0, 0 and 2.
TEST(RaceSplitResultTest, ItemsMergeByTimeBehindTheFirstAndEqualTimesShareARank)
{
    CMRaceSplitResult split(150.0);
    split.m_bRanked = true;
    for (double dTime : {10.0, 12.0, 10.0})
        split.AddPending(new CMRaceSplitResultItem{nullptr, 0, dTime, 0.0});
    const auto& sorted = split.GetSortedResults();
    ASSERT_EQ(sorted.size(), 3u);
    std::vector<int> ranks;
    std::vector<double> gaps;
    for (const CMRaceSplitResultItem* pItem : sorted) {
        ranks.push_back(pItem->nRank);
        gaps.push_back(pItem->dGap);
    }
    EXPECT_EQ(ranks, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(gaps, (std::vector<double>{0.0, 0.0, 2.0}));
    EXPECT_TRUE(split.m_pending.empty());
    // A later, faster reading never goes before the first.
    split.AddPending(new CMRaceSplitResultItem{nullptr, 0, 9.0, 0.0});
    // The 9.0 goes in front of the other 10 and the 12, but index 0 keeps the entry that was
    // already there.
    EXPECT_EQ(split.GetSortedResults()[1]->dTime, 9.0);
}

TEST_F(RaceModelTest, FiringSkipsTheSenderAndCallsEveryOtherListenerOnce)
{
    CountingListener first, sender, last;
    for (CountingListener* p : {&first, &sender, &last})
        model.AddListener(RACELIST_PRERACE, p);
    model.FireEvent(RACELIST_PRERACE, &sender);
    EXPECT_EQ(first.nCalls, 1);
    EXPECT_EQ(sender.nCalls, 0);
    EXPECT_EQ(last.nCalls, 1);

    PositionsListener positions;
    model.AddListener(RACELIST_POSITIONS_CHANGED, &positions);
    int nFlag = 1;
    // The flag travels through a pointer: one that points to 1 arrives as TRUE, a null pointer as
    // FALSE. The plain FireEvent that follows adds no entry, so just two flags are expected.
    model.FireEventWithArgs(RACELIST_POSITIONS_CHANGED, nullptr, &nFlag, 0);
    model.FireEventWithArgs(RACELIST_POSITIONS_CHANGED, nullptr, nullptr, 0);
    // Notify without arguments does nothing on this face.
    model.FireEvent(RACELIST_POSITIONS_CHANGED, nullptr);
    EXPECT_EQ(positions.flags, (std::vector<BOOL>{TRUE, FALSE}));
    model.RemoveListener(RACELIST_POSITIONS_CHANGED, &positions);
    model.RemoveListener(RACELIST_POSITIONS_CHANGED, &positions);
    EXPECT_EQ(model.GetListenerCount(RACELIST_POSITIONS_CHANGED), 0);
}

// The list changes while it is being walked. A listener taken off is not called even though it was
// on the list when the event began, and the third one is not missed although the entries ahead of
// it are gone.
TEST_F(RaceModelTest, AHandlerThatRemovesItselfAndALaterListenerStopsThatOnesCall)
{
    CountingListener remover, removed, after;
    remover.pModel = &model;
    remover.removeOnCall = {{RACELIST_PRERACE, &remover}, {RACELIST_PRERACE, &removed}};
    for (CountingListener* p : {&remover, &removed, &after})
        model.AddListener(RACELIST_PRERACE, p);
    model.FireEvent(RACELIST_PRERACE, nullptr);
    EXPECT_EQ(remover.nCalls, 1);
    EXPECT_EQ(removed.nCalls, 0);
    EXPECT_EQ(after.nCalls, 1);
    EXPECT_EQ(model.GetListenerCount(RACELIST_PRERACE), 1);
}

// The listeners stand outside the inner block, so they are still alive when the model ends with
// it. The rider is made after the model and therefore goes first: the model's destructor runs when
// the person no longer exists.
TEST(RaceModelDestroyTest, DestroyingTellsOnlyTheModelDestroyListeners)
{
    CountingListener preRace;
    DestroyListener destroy;
    PositionsListener positions;
    {
        CMRaceModelHelper model("", nullptr, 300, FALSE);
        model.AddListener(RACELIST_PRERACE, &preRace);
        model.AddListener(RACELIST_POSITIONS_CHANGED, &positions);
        model.AddListener(RACELIST_MODEL_DESTROY, &destroy);
        Rider rider("Anna");
        model.AddRacer(&rider.person, nullptr);
    }
    EXPECT_EQ(destroy.nCalls, 1);
    EXPECT_EQ(preRace.nCalls, 0);
    EXPECT_TRUE(positions.flags.empty());
}

TEST(RaceModelRacerTest, ARacerTakesItsPersonsNameNumberAndColour)
{
    CMRaceModelHelper model("Cup", nullptr, 300, FALSE);
    Rider anna("Anna");
    anna.person.m_dwColor = 0xFF102030;
    model.AddRacer(&anna.person, nullptr);
    // The same person may be added twice: each call makes a racer of its own and returns its
    // index, here 1, while the racer's number counts from one and reads 2. Only this second racer
    // is given a source of modules.
    EXPECT_EQ(model.AddRacer(&anna.person, &anna.person), 1);
    const CMRacerItem& first = *model.m_racers[0];
    const CMRacerItem& second = *model.m_racers[1];
    EXPECT_EQ(first.m_strName, "Anna Rider");
    EXPECT_EQ(second.m_strNumber, "2");
    EXPECT_TRUE(first.m_bDarkColor);
    EXPECT_TRUE(first.LacksModules());
    EXPECT_FALSE(second.LacksModules());
    EXPECT_EQ(model.m_date.GetStatus(), COleDateTime::valid);
}

}  // namespace
