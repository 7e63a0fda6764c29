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
    // A set that read a row before answers no channel, not that row's Sort.
    EXPECT_EQ(set.OpenForDeviceType("DEV_BIKE", "TR_NONE"), 0);
    EXPECT_EQ(set.OpenForDeviceType("DEV_OTHER", "TR_X"), 0);
}

} // namespace
