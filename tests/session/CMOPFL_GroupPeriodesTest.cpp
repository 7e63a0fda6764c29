/*
 * Checks how a sub-group stores marks and periods, and how a group node builds its sub-groups from
 * configuration rows. The first tests drive a free-standing sub-group through marks, sample
 * lookup, value maps and copying. The fixture tests put rows into the parameters database, then
 * load a group node below a person and inspect the children it made. The rows have to be in place
 * before the load, because the load is what turns them into nodes.
 */
#include "session/CMOPFL_GroupPeriodes.h"

#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_Person.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Hands ownership to the caller, which is why the tests wrap the result in a unique_ptr at once.
// The group and sub-group numbers reach the node only through Init.
CMOPFL_SubGroupPeriodes* MakeSubGroup(int nGroup, int nSubGroup)
{
    auto* pSubGroup = new CMOPFL_SubGroupPeriodes;
    CMOII_PFL_SubGroupPeriodes info(nGroup, nSubGroup);
    pSubGroup->Init(&info);
    return pSubGroup;
}

} // namespace

TEST(PFLSubGroupPeriodesTest, MarksStartANewPeriodInProgress)
{
    std::unique_ptr<CMOPFL_SubGroupPeriodes> pSubGroup(MakeSubGroup(1, 0));
    pSubGroup->SetMark(2, 150);
    pSubGroup->SetMark(3, 199);
    pSubGroup->SetMark(4, 7);
    EXPECT_EQ(pSubGroup->GetMark(2), 150);
    EXPECT_EQ(pSubGroup->GetMark(3), 199);

    // Mark 1 opens a new period, so marks 2 and 3 of the one before it, 150 and 199, must fall
    // back to -10000. Without that, a new start at 200 would be paired with an end at 199.
    pSubGroup->SetMark(1, 200);
    EXPECT_EQ(pSubGroup->GetMark(1), 200);
    EXPECT_EQ(pSubGroup->GetMark(2), -10000);
    EXPECT_EQ(pSubGroup->GetMark(3), -10000);
    EXPECT_EQ(pSubGroup->GetMark(0), 0);
}

TEST(PFLSubGroupPeriodesTest, FindsAndIndexesPeriods)
{
    std::unique_ptr<CMOPFL_SubGroupPeriodes> pSubGroup(MakeSubGroup(1, 0));
    // Index -1 asks for the last period. With no periods it gives null instead of throwing, so
    // callers have to test the result.
    EXPECT_EQ(pSubGroup->GetPeriode(-1), nullptr);
    EXPECT_EQ(pSubGroup->FindPeriodeAtSample(0), -1);

    pSubGroup->AddPeriode(100, 150, 199);
    pSubGroup->AddPeriode(200, 260, 330);
    // Overlaps the second: the earlier one wins.
    CPeriodeInfo* pThird = pSubGroup->AddPeriode(250, 300, 400);
    EXPECT_EQ(pSubGroup->GetPeriodeCount(), 3);

    // Both ends of a period belong to it: 199 is still in the first and 200 already in the second.
    // Sample 300 lies in 200-330 and in 250-400 and yields index 1; 331 is the first sample that
    // only the third period holds. Samples outside them all, 99 and 401, give -1.
    const std::vector<std::pair<int, int>> cases = {{99, -1}, {100, 0}, {199, 0}, {200, 1}, {300, 1}, {331, 2},
                                                    {400, 2}, {401, -1}};
    for (const auto& [sample, index] : cases)
        EXPECT_EQ(pSubGroup->FindPeriodeAtSample(sample), index) << "sample " << sample;

    EXPECT_EQ(pSubGroup->GetPeriode(-1), pThird);
    EXPECT_EQ(pSubGroup->GetPeriode(1)->m_nMiddle, 260);
    // An index just past the end gives null, but one below -1 is an invalid argument and throws.
    EXPECT_EQ(pSubGroup->GetPeriode(3), nullptr);
    EXPECT_TRUE(ThrowsInvalidArg([&] { pSubGroup->GetPeriode(-2); }));

    pSubGroup->SetMark(1, 500);
    pSubGroup->SetFlags(4);
    pSubGroup->Clear();
    EXPECT_EQ(pSubGroup->GetPeriodeCount(), 0);
    EXPECT_EQ(pSubGroup->GetPeriode(-1), nullptr);
    // Clear keeps the period in progress and the last result.
    EXPECT_EQ(pSubGroup->GetMark(1), 500);
    EXPECT_EQ(pSubGroup->GetFlags(), 4);
}

TEST(PFLSubGroupPeriodesTest, NewPeriodsTakeTheValueMapsAsTheyStand)
{
    std::unique_ptr<CMOPFL_SubGroupPeriodes> pSubGroup(MakeSubGroup(1, 2));
    // Map 2 stays empty on purpose: the later lookup of AN_HR there must fail although map 3 holds
    // that key. Map numbers start at 1, so 0 has no map.
    pSubGroup->GetValueMap(1)->SetAt("AN_CADENCE", 90);
    pSubGroup->GetValueMap(3)->SetAt("AN_HR", 140);
    EXPECT_EQ(pSubGroup->GetValueMap(0), nullptr);

    CPeriodeInfo* pFirst = pSubGroup->AddPeriode(0, 60, 133);
    // Changed after the first period was added. That period must still answer 90 and only the next
    // one 91, so a period keeps its own values and does not look into the live map.
    pSubGroup->GetValueMap(1)->SetAt("AN_CADENCE", 91);
    CPeriodeInfo* pSecond = pSubGroup->AddPeriode(134, 200, 266);

    int nValue = 0;
    EXPECT_TRUE(pFirst->GetValue(1, "AN_CADENCE", nValue));
    EXPECT_EQ(nValue, 90);
    EXPECT_TRUE(pFirst->GetValue(3, "AN_HR", nValue));
    EXPECT_EQ(nValue, 140);
    EXPECT_FALSE(pFirst->GetValue(2, "AN_HR", nValue));
    EXPECT_TRUE(pSecond->GetValue(1, "AN_CADENCE", nValue));
    EXPECT_EQ(nValue, 91);
}

TEST(PFLSubGroupPeriodesTest, CopyTakesMarksAndPeriodsWithoutTheirValues)
{
    std::unique_ptr<CMOPFL_SubGroupPeriodes> pSource(MakeSubGroup(2, 3));
    pSource->GetValueMap(1)->SetAt("AN_CADENCE", 90);
    pSource->AddPeriode(0, 60, 133);
    pSource->AddPeriode(134, 200, 266);
    pSource->SetMark(1, 267);
    pSource->SetMark(2, 330);
    pSource->SetFlags(2);

    // The copy never gets an Init, so its group 2 and sub-group 3 can come only from CopyValues.
    CMOPFL_SubGroupPeriodes copy;
    copy.CopyValues(pSource.get());
    EXPECT_TRUE(copy.Matches(std::make_unique<CMOID_PFL_SubGroupPeriodes>(2, 3).get()));
    EXPECT_FALSE(copy.Matches(std::make_unique<CMOID_PFL_SubGroupPeriodes>(2, 4).get()));
    EXPECT_EQ(copy.GetMark(1), 267);
    EXPECT_EQ(copy.GetMark(2), 330);
    EXPECT_EQ(copy.GetFlags(), 2);
    ASSERT_EQ(copy.GetPeriodeCount(), 2);
    const CPeriodeInfo* pCopied = copy.GetPeriode(1);
    // Another address with the same samples: the copy has period objects of its own and does not
    // share those of the source.
    ASSERT_NE(pCopied, pSource->GetPeriode(1));
    EXPECT_EQ(pCopied->m_nStart, 134);
    EXPECT_EQ(pCopied->m_nEnd, 266);
    EXPECT_TRUE(copy.GetPeriode(0)->GetValues(1)->IsEmpty());
}

// --- Group periods from the configuration rows ------------------------------------

class PFLGroupPeriodesTest : public PFLDatabaseTest {
protected:
    CDaoDatabase* ParametersDatabase() const
    {
        // Relies on the parameters database being the first child of the tables object; the cast
        // is unchecked, so another order there would break every test that adds rows.
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }
    void AddRow(int nId, const char* subDevice, int nSort, int nGroup, int nSubGroup)
    {
        // Group is bracketed because it is an SQL keyword.
        ParametersDatabase()->Execute(
            "INSERT INTO [PAMSTODEVICE] (ID, SubDeviceType, ComponentType, Name, Sort, [Group], SubGroup) "
            "VALUES (?1, ?2, 'AN_CADENCE', 'Cadence', ?3, ?4, ?5)",
            {COleVariant(static_cast<LONG>(nId)), COleVariant(subDevice), COleVariant(static_cast<LONG>(nSort)),
             COleVariant(static_cast<LONG>(nGroup)), COleVariant(static_cast<LONG>(nSubGroup))});
    }
    // The group periods below a rider without a file, as the file objects make them.
    CMOPFL_GroupPeriodes* LoadGroupPeriodes(int nGroup)
    {
        m_person = std::make_unique<CMOPFL_RePerson>();
        CMOII_PFL_Person personInfo("", "SDE_ZENTROVA", nGroup);
        m_person->Init(&personInfo);
        auto* pPeriodes = new CMOPFL_GroupPeriodes;
        // The node goes below the person before it loads: its own info carries a group number but
        // no device type, and rows of other device types must be left out.
        m_person->InsertChild(pPeriodes, -1, FALSE);
        CMOII_PFL_GroupPeriodes info(nGroup);
        pPeriodes->Init(&info);
        pPeriodes->Load(-1);
        return pPeriodes;
    }
    static std::vector<std::string> Names(const CMorvexObj* pNode)
    {
        std::vector<std::string> names;
        for (int i = 0; i < pNode->GetChildCount(); ++i)
            names.push_back(pNode->ChildAt(i)->GetName().GetString());
        return names;
    }

    // Keeps the tree alive after LoadGroupPeriodes has returned a raw pointer into it. Another
    // call replaces the person, and pointers from the earlier call are then no longer valid.
    std::unique_ptr<CMOPFL_Person> m_person;
};

TEST_F(PFLGroupPeriodesTest, OneSubGroupPerDistinctSubGroupOfTheRidersGroup)
{
    // Three rows fit group 2 and this device type. In Sort order they give sub-group 3 (Sort 1),
    // then 1 (Sort 3), then 1 again (Sort 5), which adds no second node. Sub-groups 7, 9 and 5
    // belong to another group, another device type and group 0, so the highest number stays 3.
    AddRow(1, "SDE_ZENTROVA", 5, 2, 1);
    AddRow(2, "SDE_ZENTROVA", 1, 2, 3);
    AddRow(3, "SDE_ZENTROVA", 3, 2, 1);
    AddRow(4, "SDE_ZENTROVA", 2, 1, 7);
    AddRow(5, "SDE_ZENTROVA_B", 2, 2, 9);
    AddRow(6, "SDE_ZENTROVA", 4, 0, 5);

    CMOPFL_GroupPeriodes* pPeriodes = LoadGroupPeriodes(2);
    // By Sort of the first row of each sub-group; other groups and models add none.
    EXPECT_EQ(Names(pPeriodes), (std::vector<std::string>{"SubGroupPeriodes 3", "SubGroupPeriodes 1"}));
    EXPECT_EQ(pPeriodes->GetMaxSubGroup(), 3);
    EXPECT_FALSE(pPeriodes->IsModified(TRUE));
    const auto* pSubGroup = dynamic_cast<const CMOPFL_SubGroupPeriodes*>(pPeriodes->ChildAt(1));
    ASSERT_NE(pSubGroup, nullptr);
    EXPECT_EQ(pSubGroup->GetGroup(), 2);
    EXPECT_EQ(pSubGroup->GetSubGroup(), 1);
    CMOID_PFL_GroupPeriodes id(2);
    EXPECT_EQ(m_person->FindDescendant(&id), pPeriodes);

    // A second load rebuilds rather than adds.
    pPeriodes->Load(-1);
    EXPECT_EQ(pPeriodes->GetChildCount(), 2);
}

TEST_F(PFLGroupPeriodesTest, GroupZeroHasNoSubGroups)
{
    AddRow(1, "SDE_ZENTROVA", 1, 0, 0);
    AddRow(2, "SDE_ZENTROVA", 2, 0, 1);

    CMOPFL_GroupPeriodes* pPeriodes = LoadGroupPeriodes(0);
    EXPECT_EQ(pPeriodes->GetChildCount(), 0);
    // With no sub-groups the maximum is -1, since 0 is a real sub-group number, as the next test
    // shows.
    EXPECT_EQ(pPeriodes->GetMaxSubGroup(), -1);
}

TEST_F(PFLGroupPeriodesTest, ClearAllEmptiesEverySubGroup)
{
    AddRow(1, "SDE_ZENTROVA", 1, 1, 0);
    AddRow(2, "SDE_ZENTROVA", 2, 1, 1);
    CMOPFL_GroupPeriodes* pPeriodes = LoadGroupPeriodes(1);
    // An ASSERT, because the loops below index both children without checking.
    ASSERT_EQ(pPeriodes->GetChildCount(), 2);
    for (int i = 0; i < 2; ++i)
        static_cast<CMOPFL_SubGroupPeriodes*>(pPeriodes->ChildAt(i))->AddPeriode(0, 10, 20);

    pPeriodes->ClearAll();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<CMOPFL_SubGroupPeriodes*>(pPeriodes->ChildAt(i))->GetPeriodeCount(), 0);
}
