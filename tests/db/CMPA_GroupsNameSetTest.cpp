/*
 * Checks group names of a sub-device and the numbers of a sub-group. Groups are opened in the
 * order of their number, and single names are looked up by sub-device and number. The sub-group
 * test builds its own table and reads 16-bit columns into int variables, which must keep their old
 * values when the id is missing.
 */
#include "db/CMPA_GroupsNameSet.h"
#include "db/CMPA_SubGroupsNameSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class GroupsNameSetTest : public ParametersDbTest {
protected:
    void SetUp() override
    {
        ParametersDbTest::SetUp();
        // "Group" is an SQL keyword: the queries must quote it.
        CreateTable(m_db, "GroupsName",
                    {{"ID", dbLong, 0, dbAutoIncrField}, {"SubDeviceType", dbText, 50}, {"Group", dbInteger}, {"Name", dbText, 50}});
        // Inserted as 3, 1, 2, so ID order would put Legs first, while order by number starts with
        // Power.
        for (auto [group, name] : {std::pair{3, "Legs"}, std::pair{1, "Power"}, std::pair{2, "Pedals"}})
            Exec("INSERT INTO GroupsName (SubDeviceType, [Group], Name) VALUES ('SDE_ERGO', ?1, ?2)",
                 {COleVariant(static_cast<LONG>(group)), COleVariant(name)});
    }
};

TEST_F(GroupsNameSetTest, GroupsByNumber)
{
    CMPA_GroupsNameSet set(&m_db);
    ASSERT_EQ(set.OpenForSubDevice("SDE_ERGO"), 3);
    EXPECT_EQ(set.m_Name, "Power");
    set.MoveLast();
    EXPECT_EQ(set.m_Name, "Legs");
    EXPECT_EQ(set.GetGroupName("SDE_ERGO", 2), "Pedals");
    EXPECT_EQ(set.GetGroupName("SDE_ERGO", 9), "");
    EXPECT_EQ(set.OpenForSubDevice("SDE_NONE"), 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(GroupsNameSetTest, SubGroupWidensItsNumbers)
{
    CreateTable(m_db, "SubGroupsName",
                {{"ID", dbLong, 0, dbAutoIncrField}, {"Group", dbInteger}, {"SubGroup", dbInteger}, {"Filter", dbInteger}});
    // The value -2 must keep its sign when widened to int, and 32767 is the largest value a signed
    // 16-bit column holds.
    Exec("INSERT INTO SubGroupsName ([Group], SubGroup, Filter) VALUES (4, -2, 32767)");
    CMPA_SubGroupsNameSet set(&m_db);
    int group = 0, subGroup = 0, filter = 0;
    EXPECT_TRUE(set.GetSubGroupById(1, group, subGroup, filter));
    EXPECT_EQ(group, 4);
    EXPECT_EQ(subGroup, -2);
    EXPECT_EQ(filter, 32767);

    // An id no row has answers FALSE and leaves the outputs, not the row read before.
    int otherGroup = -7, otherSubGroup = -7, otherFilter = -7;
    EXPECT_FALSE(set.GetSubGroupById(99, otherGroup, otherSubGroup, otherFilter));
    EXPECT_EQ(otherGroup, -7);
    EXPECT_EQ(otherSubGroup, -7);
    EXPECT_EQ(otherFilter, -7);
}

} // namespace
