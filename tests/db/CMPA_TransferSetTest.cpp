#include "db/CMPA_TransferSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class TransferSetTest : public ParametersDbTest {};

TEST_F(TransferSetTest, SortOfTheFirstRowAndTheSetStaysOnTheRows)
{
    CreateTable(m_db, "Transfer",
                {{"ID", dbInteger}, {"Sort", dbInteger}, {"DeviceType", dbText, 50}, {"ComponentType", dbText, 50}, {"Type", dbText, 50}});
    Exec("INSERT INTO Transfer VALUES (5, 50, 'DEV_BIKE', 'CMP_B', 'TR_X')");
    Exec("INSERT INTO Transfer VALUES (2, 20, 'DEV_BIKE', 'CMP_A', 'TR_X')");
    Exec("INSERT INTO Transfer VALUES (1, 10, 'DEV_BIKE', 'CMP_Z', 'TR_Y')");
    CMPA_TransferSet set(&m_db);
    EXPECT_EQ(set.OpenForDeviceType("DEV_BIKE", "TR_X"), 20);
    set.MoveNext();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_ComponentType, "CMP_B");
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.OpenForDeviceType("DEV_OTHER", "TR_X"), 0);
    // A query that fails leaves the members as they were: still no channel,
    // not the Sort of the row the set was on.
    ASSERT_EQ(set.OpenForDeviceType("DEV_BIKE", "TR_X"), 20);
    set.Close();
    m_db.Connection().Exec("DROP TABLE Transfer");
    EXPECT_EQ(set.OpenForDeviceType("DEV_BIKE", "TR_X", FALSE), 0);
}

} // namespace
