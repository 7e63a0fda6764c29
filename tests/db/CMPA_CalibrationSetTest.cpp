/*
 * Looks calibrations up by type and by id in a one-row table. A hit gives the stored value, a miss
 * -1 for an id and an empty text for a name or title.
 */
#include "db/CMPA_CalibrationSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class CalibrationSetTest : public ParametersDbTest {};

TEST_F(CalibrationSetTest, IdNameAndTitle)
{
    CreateTable(m_db, "Calibration",
                {{"ID", dbLong, 0, dbAutoIncrField}, {"Type", dbText, 50}, {"Name", dbText, 50}, {"DisplayTitel", dbText, 50}});
    Exec("INSERT INTO Calibration (Type, Name, DisplayTitel) VALUES ('CAL_FORCE', 'Force', 'Force calibration')");
    CMPA_CalibrationSet set(&m_db);
    // The first autoincrement row gets ID 1, so ID 2 below has no row.
    EXPECT_EQ(set.GetCalibrationId("CAL_FORCE"), 1);
    EXPECT_EQ(set.GetCalibrationId("CAL_NONE"), -1);
    EXPECT_EQ(set.GetCalibrationName(1), "Force");
    EXPECT_EQ(set.GetTextById(1), "Force calibration");
    EXPECT_EQ(set.GetCalibrationName(2), "");
    EXPECT_EQ(set.GetTextById(2), "");
}

} // namespace
