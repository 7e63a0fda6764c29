/*
 * Checks CPeriodesHelper, which looks up a group object by number in a map and passes period, mark
 * and flag calls on to the record of a sub-group. Build fills that map from a tree, replacing what
 * an earlier build left, so a group added afterwards is not found. Many checks write through the
 * helper and read the record directly, or the reverse, which shows that both reach the same
 * object. Lookups that find no record answer null, 0 or -1, and writes to them change nothing.
 */
#include "session/analysis/CPeriodesHelper.h"

#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CPeriodeInfo.h"
#include "tests/session/analysis/PeriodsTestTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int NoMark = CPeriodeInfo::NoMark;

// Groups 1 and 3 below a module-list stand-in, no group 2. Group 1 carries
// sub-groups 1 and 2 and a sub-group 0; group 3 sub-groups 1 and 3.
class PeriodesHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMorvexObj* pModules = m_tree.AddNode();
        m_pGroup1 = m_tree.AddGroup(1, pModules);
        m_p1_1 = PeriodsTestTree::AddSubGroup(m_pGroup1, 1);
        m_p1_2 = PeriodsTestTree::AddSubGroup(m_pGroup1, 2);
        m_p1_0 = PeriodsTestTree::AddSubGroup(m_pGroup1, 0);
        // The numbers have gaps, group 2 and sub-group 2 of group 3, so a loop that stops at the
        // first missing number would miss records here.
        m_pGroup3 = m_tree.AddGroup(3, m_tree.AddNode());
        m_p3_1 = PeriodsTestTree::AddSubGroup(m_pGroup3, 1);
        m_p3_3 = PeriodsTestTree::AddSubGroup(m_pGroup3, 3);
    }
    // Listed by number and not in tree order, where sub-group 0 comes last in group 1. The list is
    // put together on each call from the pointers that SetUp fills.
    std::vector<CMOPFL_SubGroupPeriodes*> Records() const { return {m_p1_0, m_p1_1, m_p1_2, m_p3_1, m_p3_3}; }

    PeriodsTestTree m_tree;
    CPeriodesHelper m_helper;
    CMOPFL_GroupPeriodes* m_pGroup1 = nullptr;
    CMOPFL_GroupPeriodes* m_pGroup3 = nullptr;
    CMOPFL_SubGroupPeriodes* m_p1_0 = nullptr;
    CMOPFL_SubGroupPeriodes* m_p1_1 = nullptr;
    CMOPFL_SubGroupPeriodes* m_p1_2 = nullptr;
    CMOPFL_SubGroupPeriodes* m_p3_1 = nullptr;
    CMOPFL_SubGroupPeriodes* m_p3_3 = nullptr;
};

} // namespace

TEST_F(PeriodesHelperTest, AnEmptyMapTouchesNoRecord)
{
    EXPECT_EQ(m_helper.GetMaxGroup(), -1);
    m_helper.Build(nullptr);
    EXPECT_EQ(m_helper.GetMaxGroup(), -1);

    for (CMOPFL_SubGroupPeriodes* pRecord : Records()) {
        // The records are in the tree but not in the map, so they are filled directly. A clear or
        // reset that walked the tree would turn the 4 and the count of 1 into 0.
        pRecord->SetFlags(4);
        pRecord->AddPeriode(0, 10, 20);
    }
    m_helper.ClearEndFlags();
    m_helper.ResetAll();
    for (CMOPFL_SubGroupPeriodes* pRecord : Records()) {
        EXPECT_EQ(pRecord->GetFlags(), 4);
        EXPECT_EQ(pRecord->GetPeriodeCount(), 1);
    }

    // Emptied again after a build.
    m_helper.Build(m_tree.Root());
    EXPECT_EQ(m_helper.GetMaxGroup(), 3);
    m_helper.RemoveAll();
    EXPECT_EQ(m_helper.GetMaxGroup(), -1);
    EXPECT_EQ(m_helper.GetGroupPeriodes(1), nullptr);
}

TEST_F(PeriodesHelperTest, EndFlagsAndResetVisitTheMappedGroupsAndEverySubGroup)
{
    m_helper.Build(m_tree.Root());
    ASSERT_EQ(m_helper.GetMaxGroup(), 3);
    // The maximum is the highest group number and not a count: two groups give 3 here. Numbers
    // below it can be absent, so code that walks up to it must expect null.
    EXPECT_EQ(m_helper.GetGroupPeriodes(2), nullptr);
    // A group 0 added after the build is not in the map.
    CMOPFL_SubGroupPeriodes* pUnmapped = PeriodsTestTree::AddSubGroup(m_tree.AddGroup(0), 1);

    for (CMOPFL_SubGroupPeriodes* pRecord : Records())
        m_helper.SetEndFlags(pRecord->GetGroup(), pRecord->GetSubGroup(), 6);
    // Set on the record itself, as the helper cannot reach group 0. It is the control whose flags
    // must outlive ClearEndFlags.
    pUnmapped->SetFlags(6);
    for (CMOPFL_SubGroupPeriodes* pRecord : Records())
        EXPECT_EQ(pRecord->GetFlags(), 6);

    m_helper.ClearEndFlags();
    // Sub-group 3 of group 3 lies past a gap; sub-group 0 counts too.
    EXPECT_EQ(m_p1_1->GetFlags(), 0);
    EXPECT_EQ(m_p1_2->GetFlags(), 0);
    EXPECT_EQ(m_p3_1->GetFlags(), 0);
    EXPECT_EQ(m_p3_3->GetFlags(), 0);
    EXPECT_EQ(m_p1_0->GetFlags(), 0);
    EXPECT_EQ(pUnmapped->GetFlags(), 6);

    for (CMOPFL_SubGroupPeriodes* pRecord : Records()) {
        // A stored period and the marks of the current one are separate state in a record.
        // ResetAll takes the count from 1 to 0, while mark 1 stays at 21.
        m_helper.AddPeriode(pRecord->GetGroup(), pRecord->GetSubGroup(), 0, 10, 20);
        m_helper.SetPeriodePoint(pRecord->GetGroup(), pRecord->GetSubGroup(), 1, 21);
    }
    pUnmapped->AddPeriode(0, 10, 20);
    m_helper.ResetAll();
    // Every record of a mapped group, the current period untouched.
    for (CMOPFL_SubGroupPeriodes* pRecord : Records()) {
        EXPECT_EQ(pRecord->GetPeriodeCount(), 0);
        EXPECT_EQ(pRecord->GetMark(1), 21);
    }
    EXPECT_EQ(pUnmapped->GetPeriodeCount(), 1);
}

TEST_F(PeriodesHelperTest, PointsAndPeriodsOfARecord)
{
    m_helper.Build(m_tree.Root());
    m_helper.SetPeriodePoint(3, 3, 1, 100);
    m_helper.SetPeriodePoint(3, 3, 2, 150);
    m_helper.SetPeriodePoint(3, 3, 3, 199);
    EXPECT_EQ(m_helper.GetPeriodePoint(3, 3, 2), 150);
    EXPECT_EQ(m_helper.GetPeriodePoint(3, 3, 3), 199);
    // Setting point 1 starts a new period and drops the 150 and 199 of the old one. Point 1
    // therefore has to be set before points 2 and 3, or their values are lost.
    m_helper.SetPeriodePoint(3, 3, 1, 200);
    EXPECT_EQ(m_helper.GetPeriodePoint(3, 3, 1), 200);
    EXPECT_EQ(m_helper.GetPeriodePoint(3, 3, 2), NoMark);
    EXPECT_EQ(m_helper.GetPeriodePoint(3, 3, 3), NoMark);
    // On an existing record point 4 answers 0, whereas a missing record answers -1.
    EXPECT_EQ(m_helper.GetPeriodePoint(3, 3, 4), 0);
    EXPECT_EQ(m_p3_3->GetMark(1), 200);

    // The first argument becomes m_nStart, and the three starts 0, 134 and 267 differ, so the
    // start alone tells which period a lookup returned.
    m_helper.AddPeriode(3, 3, 0, 60, 133);
    m_helper.AddPeriode(3, 3, 134, 200, 266);
    m_helper.AddPeriode(3, 3, 267, 330, 400);
    EXPECT_EQ(m_helper.GetPeriodeCount(3, 3), 3);
    EXPECT_EQ(m_helper.GetPeriodeCount(3, 1), 0);
    EXPECT_EQ(m_helper.GetSubGroupPeriodes(3, 3), m_p3_3);

    // Index -1 means the last period, here the same one as index 2. Other negative numbers do not
    // count further back: -2 gives null, as does 3, one past the end.
    const struct {
        int index;
        int start;  // -1: no period
    } cases[] = {{-1, 267}, {0, 0}, {2, 267}, {3, -1}, {-2, -1}, {-5, -1}};
    for (const auto& c : cases) {
        const CPeriodeInfo* pPeriode = m_helper.GetPeriode(3, 3, c.index);
        if (c.start < 0) {
            EXPECT_EQ(pPeriode, nullptr) << "index " << c.index;
        } else {
            // ASSERT ends the test on null, before the next line dereferences the pointer.
            ASSERT_NE(pPeriode, nullptr) << "index " << c.index;
            EXPECT_EQ(pPeriode->m_nStart, c.start) << "index " << c.index;
        }
    }
}

TEST_F(PeriodesHelperTest, MissingGroupsAndRecordsAnswerNothingAndTakeNothing)
{
    m_helper.Build(m_tree.Root());
    // This is the record a wrapped 65537 would reach, since 65537 - 65536 = 1. Its own values 50
    // and 2 differ from the 300 and 4 written below, so a misdirected write shows.
    m_p1_1->AddPeriode(0, 10, 20);
    m_p1_1->SetMark(1, 50);
    m_p1_1->SetFlags(2);

    // 65537 would wrap onto group 1 as a 16-bit key.
    const struct {
        // Group 2 is a gap, 4 lies above the highest group and -1 below the lowest. The last three
        // pairs name a group that exists but a sub-group it lacks.
        int group;
        int subGroup;
    } cases[] = {{2, 1}, {4, 1}, {-1, 1}, {65537, 1}, {1, 3}, {1, -1}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " sub-group " << c.subGroup);
        EXPECT_EQ(m_helper.GetSubGroupPeriodes(c.group, c.subGroup), nullptr);
        EXPECT_EQ(m_helper.GetPeriodeCount(c.group, c.subGroup), 0);
        EXPECT_EQ(m_helper.GetPeriode(c.group, c.subGroup, -1), nullptr);
        EXPECT_EQ(m_helper.GetPeriode(c.group, c.subGroup, 0), nullptr);
        EXPECT_EQ(m_helper.GetPeriodePoint(c.group, c.subGroup, 1), -1);
        m_helper.AddPeriode(c.group, c.subGroup, 100, 110, 120);
        m_helper.SetPeriodePoint(c.group, c.subGroup, 1, 300);
        m_helper.SetEndFlags(c.group, c.subGroup, 4);
    }
    EXPECT_EQ(m_helper.GetGroupPeriodes(65537), nullptr);
    for (CMOPFL_SubGroupPeriodes* pRecord : Records()) {
        EXPECT_EQ(pRecord->GetPeriodeCount(), pRecord == m_p1_1 ? 1 : 0);
        EXPECT_NE(pRecord->GetMark(1), 300);
        EXPECT_NE(pRecord->GetFlags(), 4);
    }
}

TEST(PeriodesHelperBuildTest, TheLaterObjectOfAGroupWinsInTreeOrder)
{
    PeriodsTestTree tree;
    CMorvexObj* pFirstList = tree.AddNode();
    CMorvexObj* pDeep = tree.AddNode(pFirstList);
    // This object lies one level deeper than the other group 2. Depth first it is visited before
    // pLate, which then replaces it in the map; a walk level by level would reach it last and keep
    // it instead.
    CMOPFL_GroupPeriodes* pEarly = tree.AddGroup(2, pDeep);
    CMOPFL_GroupPeriodes* pOther = tree.AddGroup(5, pFirstList);
    // Depth first the deeper object of the first list comes before this one.
    CMOPFL_GroupPeriodes* pLate = tree.AddGroup(2, tree.AddNode());
    PeriodsTestTree::AddSubGroup(pEarly, 1);
    // Both objects of group 2 have a sub-group 1, so the record found for (2, 1) shows which of
    // them the map holds.
    CMOPFL_SubGroupPeriodes* pLateRecord = PeriodsTestTree::AddSubGroup(pLate, 1);

    CPeriodesHelper helper;
    helper.Build(tree.Root());
    EXPECT_EQ(helper.GetMaxGroup(), 5);
    EXPECT_EQ(helper.GetGroupPeriodes(2), pLate);
    EXPECT_EQ(helper.GetGroupPeriodes(5), pOther);
    EXPECT_EQ(helper.GetSubGroupPeriodes(2, 1), pLateRecord);

    // Built from one branch only, nothing of the earlier build is left.
    helper.Build(pDeep);
    // The maximum drops from 5 to 2 because pDeep has only pEarly below it. Without emptying the
    // map first, group 5 would still be found.
    EXPECT_EQ(helper.GetMaxGroup(), 2);
    EXPECT_EQ(helper.GetGroupPeriodes(2), pEarly);
    EXPECT_EQ(helper.GetGroupPeriodes(5), nullptr);
}
