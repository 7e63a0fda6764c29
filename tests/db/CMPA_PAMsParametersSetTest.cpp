/*
 * Checks that a number passed by the caller is turned into a parameter key and looked up for one
 * sub-device. The tests use code 1 for AMP_PHASE1_END_ANGLE and code 3 for AMP_FORCE_MARGINE.
 */
#include "db/CMPA_PAMsParametersSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class PAMsParametersSetTest : public ParametersDbTest {};

TEST_F(PAMsParametersSetTest, ValueOfTheParameterKeyOfTheCode)
{
    CreateTable(m_db, "PAMsParameters",
                {{"ID", dbLong, 0, dbAutoIncrField}, {"SubDeviceType", dbText, 50}, {"Type", dbText, 50}, {"Value", dbDouble}});
    Exec("INSERT INTO PAMsParameters (SubDeviceType, Type, Value) VALUES ('SDE_ERGO', 'AMP_PHASE1_END_ANGLE', 180.5)");
    Exec("INSERT INTO PAMsParameters (SubDeviceType, Type, Value) VALUES ('SDE_ERGO', 'AMP_FORCE_MARGINE', 0.25)");
    // The same key with another value: the lookup must match the sub-device as well, or 0.25 and 9
    // would be mixed up.
    Exec("INSERT INTO PAMsParameters (SubDeviceType, Type, Value) VALUES ('SDE_OTHER', 'AMP_FORCE_MARGINE', 9)");
    CMPA_PAMsParametersSet set(&m_db);
    EXPECT_DOUBLE_EQ(set.GetParameterValue("SDE_ERGO", 1), 180.5);
    EXPECT_DOUBLE_EQ(set.GetParameterValue("SDE_ERGO", 3), 0.25);
    EXPECT_DOUBLE_EQ(set.GetParameterValue("SDE_OTHER", 3), 9.0);
    // No row: 0, not the value the previous query left behind.
    EXPECT_DOUBLE_EQ(set.GetParameterValue("SDE_OTHER", 1), 0.0);
    EXPECT_DOUBLE_EQ(set.GetParameterValue("SDE_NONE", 3), 0.0);
}

} // namespace
