/*
 * Runs one check of GetLastId against three plot set classes, each on a table created for it.
 */
#include "db/CMPA_AMGraphSet.h"
#include "db/CMPA_AMXYplotSet.h"
#include "db/CMPA_XYplotSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class LastIdTest : public ParametersDbTest {
protected:
    template <class TSet>
    void ExpectLastIds(const char* table)
    {
        CreateTable(m_db, table, {{"ID", dbLong}, {"Name", dbText, 50}});
        TSet set(&m_db);
        // An empty table has no highest ID and must give 0.
        EXPECT_EQ(set.GetLastId(), 0) << table;
        // The highest ID is neither first nor last, so returning either end would fail.
        for (int id : {7, 3, 12, 5})
            Exec(CString("INSERT INTO [") + table + "] (ID) VALUES (?1)", {COleVariant(static_cast<LONG>(id))});
        EXPECT_EQ(set.GetLastId(), 12) << table;
    }
};

TEST_F(LastIdTest, HighestIdOrZeroForEveryPlotTable)
{
    ExpectLastIds<CMPA_AMGraphSet>("AMGraph");
    ExpectLastIds<CMPA_AMXYplotSet>("AMXYplot");
    ExpectLastIds<CMPA_XYplotSet>("XYplot");
    EXPECT_EQ(Boxes(), 0u);
}

} // namespace
