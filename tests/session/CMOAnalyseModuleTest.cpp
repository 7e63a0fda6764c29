/*
 * Drives analysis modules with single stroke values and checks where each value ends up. A value
 * is put into the module's parameter, checked there, appended to the module's list, summed up,
 * sorted into zones and written to the statistic item bound to the module. Binding walks the
 * person's tree from the last session to the item with the same start date, so that tree has to be
 * complete before BindStatisticItem. The last test lets a module list reset and bind the modules
 * below it in one Load.
 */
#include "session/CMOAnalyseModule.h"

#include "model/CMOID.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "session/CMOPerson.h"
#include "session/CMOSM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A parameter object as the parameter families give one: it holds the
// current stroke value and a running summary, and its check accepts only a
// band of values (like the heart-rate average), turning others into 0.
class CTestParameter : public CMorvexObj, public CAnalyseParameterAccess {
public:
    CTestParameter() : CMorvexObj(9079, "Parameter") {}

    BOOL HasAverageStatistic() const override { return TRUE; }
    BOOL HasTotalStatistic() const override { return TRUE; }
    BOOL HasMaximumStatistic() const override { return FALSE; }
    BOOL HasMinimumStatistic() const override { return TRUE; }
    // Both limits are accepted, and only accepted values join the sum and the count. After 100,
    // 250, 200 and 60 the total is 360 over 3 values, so the average is 120; counting the rejected
    // stroke would make it 90.
    BOOL CheckCurrentValue() override
    {
        if (m_dCurrent >= 30.0 && m_dCurrent <= 240.0) {
            m_dTotal += m_dCurrent;
            ++m_nCounted;
            return TRUE;
        }
        m_dCurrent = 0.0;
        return FALSE;
    }
    double GetCurrentValue() const override { return m_dCurrent; }
    double GetAverageValue() const override { return m_nCounted > 0 ? m_dTotal / m_nCounted : 0.0; }
    double GetTotalValue() const override { return m_dTotal; }
    double GetReferenceValue() const override { return m_dReference; }
    // The current value, the recorded bindings and the reference value stay as they are, so tests
    // can still read them after a reset.
    void ResetParameter() override
    {
        ++m_nResets;
        m_dTotal = 0.0;
        m_nCounted = 0;
    }
    // Keeps each argument, so a test can tell both how often the parameter was bound and with
    // what.
    void BindParameterInputs(INT_PTR nArg) override { m_bindings.push_back(nArg); }
    BOOL CheckComponents() override { return TRUE; }
    void LoadParameterDeviceConstant() override { ++m_nConstantLoads; }

    double m_dCurrent = 0.0;
    double m_dTotal = 0.0;
    int m_nCounted = 0;
    double m_dReference = 0.0;
    int m_nResets = 0;
    std::vector<INT_PTR> m_bindings;
    int m_nConstantLoads = 0;
};

class CTestAnalyseModule : public CMOAnalyseModule {
public:
    explicit CTestAnalyseModule(int nTypeId = 3420) : CMOAnalyseModule(nTypeId, "Module")
    {
        // The second, typed pointer lets Stroke and the tests reach the fields directly. A later
        // SetParameter does not update it.
        SetParameter(m_pTestParameter = new CTestParameter);
    }
    // The value must be in the parameter first, since AppendStrokeValue takes it from there and
    // runs the check on it.
    void Stroke(double dValue)
    {
        m_pTestParameter->m_dCurrent = dValue;
        AppendStrokeValue();
    }
    CTestParameter* m_pTestParameter;
};

class CTestSession : public CMOSession {
public:
    // The start date, an OLE day number, is what ties a session to its statistic item.
    explicit CTestSession(double dStart) : CMOSession(3660, "Session") { m_StartDate = COleDateTime(dStart); }
};

// Zone bounds are fractions of the range, not values: 0 to 0.5 and 0.5 to 1 of 0-300 meet at 150.
// A stroke of 100 is at 0.33 and hits zone 0, one of 200 is at 0.67 and hits zone 1.
CMOMVX_Zones* MakeZones()
{
    auto* pZones = new CMOMVX_Zones;
    pZones->SetRangeX(0.0, 300.0);
    for (double dFrom : {0.0, 0.5}) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(dFrom, dFrom + 0.5);
        pZones->InsertChild(pZone, -1, FALSE);
    }
    return pZones;
}

UINT HitsOf(const CMOMVX_Zones& zones, int nZone)
{
    return zones.GetZone(nZone)->GetHits();
}

TEST(CMOAnalyseModuleTest, MatchesByIdOrKeyAndByGroupAndSubGroup)
{
    CTestAnalyseModule module;
    module.m_nID = 12;
    module.m_strModuleType = "AN_CADENCE";
    module.m_nGroup = 1;
    module.m_nSubGroup = 3;
    // A -1 or an empty name leaves that criterion out. Group and subgroup only narrow a match by
    // number or name, and a key with nothing set matches no module, as the last row shows.
    const struct {
        int nNumber;
        const char* name;
        int nGroup, nSubGroup;
        BOOL bMatch;
    } cases[] = {
        {12, "", -1, -1, TRUE},
        {12, "AN_OTHER", -1, -1, TRUE},  // the number decides when given
        {13, "AN_CADENCE", -1, -1, FALSE},
        {-1, "an_cadence", -1, -1, TRUE},
        {-1, "AN_CADENCE", 1, 3, TRUE},
        {-1, "AN_CADENCE", 2, -1, FALSE},
        {-1, "AN_CADENCE", -1, 4, FALSE},
        {12, "", 1, -1, TRUE},
        {-1, "", -1, -1, FALSE},
    };
    for (const auto& c : cases) {
        const CMOID_MAI_AnalyseModule key(c.nNumber, c.name, c.nGroup, c.nSubGroup);
        EXPECT_EQ(module.Matches(&key), c.bMatch) << c.nNumber << " " << c.name << " " << c.nGroup << "/" << c.nSubGroup;
    }
    // Other identifiers go to the node's own match.
    const CMOID range(3405, 39);
    EXPECT_TRUE(module.Matches(&range));
    // Number and name are those of the module, but the identifier is of another class, so the
    // module's own comparison must not apply.
    const CMOID_MAI_SM statistics(12, "AN_CADENCE");
    EXPECT_FALSE(module.Matches(&statistics));
}

TEST(CMOAnalyseModuleTest, FlagsComeFromTheParameter)
{
    CTestAnalyseModule module;
    EXPECT_TRUE(module.HasAverage());
    EXPECT_TRUE(module.HasTotal());
    EXPECT_FALSE(module.HasMaximum());
    EXPECT_TRUE(module.HasMinimum());
    module.SetParameter(nullptr);
    // HasMaximum is left out because it was already false with the parameter in place and would
    // prove nothing here.
    EXPECT_FALSE(module.HasAverage() || module.HasTotal() || module.HasMinimum());
}

TEST(CMOAnalyseModuleTest, StrokesFeedValuesSummaryAndZonesAndRejectedValuesCountAsZeroOnly)
{
    CTestAnalyseModule module;
    module.SetZones(MakeZones());
    // The entry only gives Reset something to clear.
    module.m_boundObjects.Add(&module);
    module.m_dTotal = 55.0;  // the reset leaves the total alone
    module.Reset();
    EXPECT_EQ(module.m_boundObjects.GetSize(), 0);
    // The minimum starts at 2^64, above any stroke value used here, so the first accepted stroke
    // replaces it.
    EXPECT_EQ(module.GetMinimum(), std::ldexp(1.0, 64));
    EXPECT_EQ(module.GetTotal(), 55.0);
    EXPECT_EQ(module.m_pTestParameter->m_nResets, 1);

    module.Stroke(100.0);
    EXPECT_EQ(module.GetMaximum(), 100.0);
    EXPECT_EQ(module.GetMinimum(), 100.0);
    EXPECT_TRUE(module.IsModified(FALSE));

    module.Stroke(250.0);  // rejected by the check: appended as 0
    module.Stroke(200.0);
    module.Stroke(60.0);

    ASSERT_EQ(module.GetValueCount(), 4);
    EXPECT_EQ(module.GetValues()[1], 0.0);
    EXPECT_EQ(module.GetLastValue(), 60.0);
    EXPECT_EQ(module.GetMaximum(), 200.0);
    // The list holds a 0 for the rejected stroke, yet the minimum stays 60: a rejected value never
    // reaches the summary.
    EXPECT_EQ(module.GetMinimum(), 60.0);
    EXPECT_DOUBLE_EQ(module.GetAverage(), 120.0);
    // 100 + 200 + 60. The 55 from before the reset is not carried in, because the total is taken
    // over from the parameter, whose own sum began at 0.
    EXPECT_EQ(module.GetTotal(), 360.0);
    // 100 and 60 fall into the lower half of 0-300, 200 into the upper.
    EXPECT_EQ(HitsOf(*module.GetZones(), 0), 2u);
    // Three hits for four list entries: the rejected stroke falls into no zone, although its 0
    // would lie in the lower one.
    EXPECT_EQ(HitsOf(*module.GetZones(), 1), 1u);

    module.ResetAll();
    EXPECT_FALSE(module.HasValues());
    EXPECT_EQ(HitsOf(*module.GetZones(), 0), 0u);
    module.Stroke(40.0);
    // 40 is below the earlier maximum of 200, so this holds only if ResetAll restarted the maximum
    // as well.
    EXPECT_EQ(module.GetMaximum(), 40.0);
    EXPECT_EQ(module.GetMinimum(), 40.0);
}

TEST(CMOAnalyseModuleTest, CopyLeavesParameterAndStatisticItemBehind)
{
    CTestAnalyseModule source;
    source.Stroke(90.0);
    CMOSMItem item;
    source.SetStatisticItem(&item);

    // The copy begins without a parameter. If it took over the item, strokes on the copy would
    // overwrite the source's statistic.
    CMOAnalyseModule copy(3420);
    copy.CopyValues(&source);
    EXPECT_EQ(copy.GetValueCount(), 1);
    EXPECT_EQ(copy.GetParameter(), nullptr);
    EXPECT_EQ(copy.GetStatisticItem(), nullptr);
}

// Person > sessions > session, and the person's statistics module with an
// item per session; the analysis module hangs in the person's module list.
class StatisticItemBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_person = std::make_unique<CMorvexObj>(3460, "Person");
        m_pSessions = new CMorvexObj(3610, "Sessions");
        m_person->InsertChild(m_pSessions, -1, FALSE);
        auto* pStatistics = new CMorvexObj(3351, "SMs");
        m_person->InsertChild(pStatistics, -1, FALSE);
        m_pStatistic = new CMOSM;
        // With no number set, the statistics module can be found by its key alone. The keys differ
        // in case here, "SM_POWER" and "sm_power", so the lookup has to ignore case.
        m_pStatistic->m_nID = -1;
        m_pStatistic->m_strModuleType = "SM_POWER";
        pStatistics->InsertChild(m_pStatistic, -1, FALSE);
        auto* pList = new CMOAnalyseModules(3300, "AnalyseModules");
        m_person->InsertChild(pList, -1, FALSE);
        m_pModule = new CTestAnalyseModule(3410);
        m_pModule->m_strSMType = "sm_power";
        pList->InsertChild(m_pModule, -1, FALSE);
    }

    // Item and value are appended as a pair, because an item's position among the children is also
    // the index of its value in m_values. Adding one without the other would send strokes to the
    // wrong entry.
    CMOSMItem* AddItem(double dStart)
    {
        auto* pItem = new CMOSMItem;
        pItem->m_StartDate = COleDateTime(dStart);
        m_pStatistic->InsertChild(pItem, -1, FALSE);
        m_pStatistic->m_values.Add(0.0);
        return pItem;
    }

    std::unique_ptr<CMorvexObj> m_person;
    CMorvexObj* m_pSessions = nullptr;
    CMOSM* m_pStatistic = nullptr;
    CTestAnalyseModule* m_pModule = nullptr;
};

TEST_F(StatisticItemBindingTest, BindsTheLastSessionsItemAndWritesEveryStrokeIntoIt)
{
    AddItem(45000.0);
    CMOSMItem* pToday = AddItem(45001.0);
    m_pSessions->InsertChild(new CTestSession(45000.0), -1, FALSE);
    m_pSessions->InsertChild(new CTestSession(45001.0), -1, FALSE);

    // This stroke comes before the binding, so its disappearance shows that binding resets the
    // module.
    m_pModule->Stroke(120.0);
    m_pModule->BindStatisticItem();
    EXPECT_FALSE(m_pModule->HasValues());  // bound after a reset
    ASSERT_EQ(m_pModule->GetStatisticItem(), pToday);

    m_pModule->Stroke(150.0);
    m_pModule->Stroke(300.0);  // rejected: the item takes the 0 too
    m_pModule->Stroke(170.0);
    EXPECT_EQ(pToday->m_dValue, 170.0);
    ASSERT_EQ(m_pStatistic->m_values.GetSize(), 2);
    // The item of the earlier session keeps its value; strokes go only to the bound item's entry.
    EXPECT_EQ(m_pStatistic->m_values[0], 0.0);
    EXPECT_EQ(m_pStatistic->m_values[1], 170.0);
}

TEST_F(StatisticItemBindingTest, WithoutSessionOrItemTheModuleKeepsNoItem)
{
    CMOSMItem* pOld = AddItem(45000.0);
    // An old item is set beforehand, so the null below shows that a failed binding clears it.
    // Otherwise strokes would go on into the item of an earlier session.
    m_pModule->SetStatisticItem(pOld);
    m_pModule->BindStatisticItem();  // no session yet
    EXPECT_EQ(m_pModule->GetStatisticItem(), nullptr);

    m_pSessions->InsertChild(new CTestSession(45002.0), -1, FALSE);
    m_pModule->SetStatisticItem(pOld);
    m_pModule->BindStatisticItem();  // no item for the last session
    EXPECT_EQ(m_pModule->GetStatisticItem(), nullptr);
}

TEST_F(StatisticItemBindingTest, AnEmptyStatisticKeyOnlyResets)
{
    CMOSMItem* pItem = AddItem(45000.0);
    m_pSessions->InsertChild(new CTestSession(45000.0), -1, FALSE);
    // A session and an item with the same date exist, so only the empty key keeps the binding from
    // being made. The item set before stays, unlike after a failed search.
    m_pModule->m_strSMType.Empty();
    m_pModule->SetStatisticItem(pItem);
    m_pModule->Stroke(100.0);
    // Taken right before the call, so that exactly one further reset is counted.
    const int nResets = m_pModule->m_pTestParameter->m_nResets;
    m_pModule->BindStatisticItem();
    EXPECT_FALSE(m_pModule->HasValues());
    EXPECT_EQ(m_pModule->m_pTestParameter->m_nResets, nResets + 1);
    EXPECT_EQ(m_pModule->GetStatisticItem(), pItem);
}

TEST(CMOAnalyseModulesTest, LoadResetsAndBindsEveryModuleAtAnyDepthInTheModuleRange)
{
    CMOAnalyseModules list(3310, "AnalyseModules");
    auto* pFirst = new CTestAnalyseModule(3405);
    pFirst->m_pTestParameter->m_dReference = 0.01;
    list.InsertChild(pFirst, -1, FALSE);
    // The group's own type id is outside the module range, but the search still has to go down
    // into it to reach the nested module.
    auto* pGroup = new CMorvexObj(5011, "GroupPeriodes");
    list.InsertChild(pGroup, -1, FALSE);
    auto* pNested = new CTestAnalyseModule(3444);
    pNested->m_pTestParameter->m_dReference = 0.005;
    pGroup->InsertChild(pNested, -1, FALSE);
    // Type id 3401 (a statistics module) lies outside the range.
    auto* pOutside = new CTestAnalyseModule(3401);
    pOutside->m_pTestParameter->m_dReference = 9.0;
    list.InsertChild(pOutside, -1, FALSE);
    pFirst->Stroke(100.0);
    pNested->Stroke(100.0);
    pOutside->Stroke(100.0);

    // Each module found is reset and its parameter bound with 0, then the list takes over the
    // parameter's reference value. The outside module keeps its stroke, which shows it was not
    // touched.
    list.Load(-1);

    EXPECT_FALSE(pFirst->HasValues());
    EXPECT_FALSE(pNested->HasValues());
    EXPECT_TRUE(pOutside->HasValues());
    EXPECT_EQ(pFirst->m_pTestParameter->m_bindings, std::vector<INT_PTR>{0});
    EXPECT_EQ(pNested->m_pTestParameter->m_nConstantLoads, 1);
    EXPECT_TRUE(pOutside->m_pTestParameter->m_bindings.empty());
    // The reference value of the last module bound, in tree order.
    EXPECT_EQ(list.m_dReferenceValue, 0.005);
    // A stroke marks its module as modified, as the summary test shows; after Load the list must
    // not report a change.
    EXPECT_FALSE(list.IsModified(TRUE));

    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    list.CollectAnalyseModules(modules);
    ASSERT_EQ(modules.GetSize(), 2);
    EXPECT_EQ(modules[0], pFirst);
    EXPECT_EQ(modules[1], pNested);

    // The detector slots of the base do nothing.
    EXPECT_EQ(list.DetectStroke(0, 1, FALSE, 1, 1.0f, 0, 1.0f, 0, FALSE), 0);
    EXPECT_EQ(list.QueryDetector(0), 0);
}

} // namespace
