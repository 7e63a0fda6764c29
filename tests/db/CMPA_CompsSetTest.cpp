/*
 * Runs the component set against a two-row table that the fixture rebuilds for each test. Lookups
 * by type or id must fall back to a fixed default when no row matches, even right after a
 * successful lookup. Unit names and factors are written as one pair of arrays and read back
 * through the same row, chosen by id or, with -1, by the row the set stands on.
 */
#include "db/CMPA_CompsSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class CompsSetTest : public ParametersDbTest {
protected:
    void SetUp() override
    {
        ParametersDbTest::SetUp();
        CreateTable(m_db, "Components",
                    {{"ID", dbLong, 0, dbAutoIncrField},
                     {"Type", dbText, 50},
                     {"Name", dbText, 50},
                     {"Visualization", dbBoolean},
                     {"Units", dbLongBinary}});
        Exec("INSERT INTO Components (Type, Name, Visualization) VALUES ('CMP_SPEED', 'Speed', 1)");
        // The doubled quote is SQL escaping: the stored type is CMP_O'BRIEN, and the row gets ID
        // 2.
        Exec("INSERT INTO Components (Type, Name, Visualization) VALUES ('CMP_O''BRIEN', 'Quoted', 0)");
    }
    // Names and factors pair up by index, so mph goes with 0.621371. A failed ASSERT here leaves
    // the helper, not the calling test.
    void StoreUnits(CMPA_CompsSet& set, int nId)
    {
        CStringArray names;
        names.Add("km/h");
        names.Add("mph");
        CDoubleArray factors;
        factors.Add(1.0);
        factors.Add(0.621371);
        ASSERT_TRUE(set.SetComponentUnits(nId, names, factors));
    }
};

TEST_F(CompsSetTest, LookupsByTypeAndId)
{
    CMPA_CompsSet set(&m_db);
    EXPECT_EQ(set.GetComponentId("CMP_SPEED"), 1);
    // A key with a quote is bound, not pasted.
    EXPECT_EQ(set.GetComponentId("CMP_O'BRIEN"), 2);
    EXPECT_EQ(set.GetComponentId("CMP_NONE"), -1);
    EXPECT_TRUE(set.GetVisualization("CMP_SPEED"));
    EXPECT_FALSE(set.GetVisualization("CMP_NONE"));   // not the speed row read just before
    EXPECT_EQ(set.GetComponentNameById(2), "Quoted");
    EXPECT_EQ(set.GetComponentNameById(99), "");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(CompsSetTest, UnitsRoundTripAndFactorIgnoresCase)
{
    CMPA_CompsSet set(&m_db);
    StoreUnits(set, 1);

    // A second set has read nothing yet, so what it returns must come from the database.
    CMPA_CompsSet reader(&m_db);
    CStringArray names;
    CDoubleArray factors;
    ASSERT_TRUE(reader.GetComponentUnits(1, names, factors));
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[1], "mph");
    EXPECT_DOUBLE_EQ(reader.GetUnitFactor(1, "MPH"), 0.621371);
    // An unknown unit gives the neutral factor 1.0, which leaves a multiplied value as it is.
    EXPECT_DOUBLE_EQ(reader.GetUnitFactor(1, "knots"), 1.0);
    // A component without units.
    EXPECT_DOUBLE_EQ(reader.GetUnitFactor(2, "mph"), 1.0);
}

TEST_F(CompsSetTest, IdMinusOneWorksOnTheCurrentRow)
{
    CMPA_CompsSet set(&m_db);
    ASSERT_EQ(set.GetComponentId("CMP_O'BRIEN"), 2);
    // The lookup above left the set on row 2, so -1 must write there; the two counts below prove
    // that row 1 was not touched.
    StoreUnits(set, -1);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Components WHERE ID = 2 AND Units IS NOT NULL"), 1);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Components WHERE ID = 1 AND Units IS NOT NULL"), 0);
    EXPECT_DOUBLE_EQ(set.GetUnitFactor(-1, "Mph"), 0.621371);
}

TEST_F(CompsSetTest, StoringUnitsOfAMissingRowThrows)
{
    CMPA_CompsSet set(&m_db);
    CStringArray names;
    CDoubleArray factors;
    // The table holds IDs 1 and 2, so there is no row 42 to edit. The caller gets a DAO error
    // here, not a FALSE result.
    EXPECT_NE(DaoErrorOf([&] { set.SetComponentUnits(42, names, factors); }), 0);
}

} // namespace
