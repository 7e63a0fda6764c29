/*
 * Checks the repair that leaves exactly one default row for a pair of sub-device and window type.
 * Each test inserts rows with chosen flags, runs the repair and reads the flags back as a string
 * in ID order. The result tells whether the pair has rows at all, not whether a flag had to
 * change.
 */
#include "db/CMPA_DashboardsSetsSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

class DashboardsSetsSetTest : public ParametersDbTest {
protected:
    void SetUp() override
    {
        ParametersDbTest::SetUp();
        CreateTable(m_db, "DashboardsSets",
                    {{"ID", dbLong, 0, dbAutoIncrField},
                     {"SubDeviceType", dbText, 50},
                     {"WndType", dbText, 50},
                     {"Default", dbBoolean}});
    }
    // Rows go in by list order, so the position of a digit in Defaults matches the position of its
    // flag here.
    void Rows(const char* sub, std::initializer_list<int> defaults)
    {
        for (int d : defaults)
            Exec("INSERT INTO DashboardsSets (SubDeviceType, WndType, [Default]) VALUES (?1, 'WND_MONITOR', ?2)",
                 {COleVariant(sub), COleVariant(static_cast<LONG>(d))});
    }
    // The Default flags of the sub-device's rows in ID order, as digits.
    std::string Defaults(const char* sub)
    {
        // Reads with a statement of its own, so the check does not depend on the recordset class
        // under test.
        CDaoStatement st(m_db.Connection().Handle(),
                         "SELECT [Default] FROM DashboardsSets WHERE SubDeviceType = ?1 ORDER BY ID");
        st.BindText(1, sub);
        std::string flags;
        while (st.Step())
            flags += st.ColumnInt(0) != 0 ? '1' : '0';
        return flags;
    }
};

TEST_F(DashboardsSetsSetTest, KeepsTheFirstDefaultOrMakesTheLowestIdOne)
{
    struct Case {
        std::initializer_list<int> before;
        const char* after;
    };
    // In {0, 1, 1} the second row is the first default, so it stays and the third is cleared. {0,
    // 1} is already right and must stay as it is.
    const Case cases[] = {{{0, 1, 1}, "010"}, {{0, 0, 0}, "100"}, {{1, 0, 1}, "100"}, {{0, 1}, "01"}};
    int n = 0;
    for (const Case& c : cases) {
        // All cases share one table, so each gets its own sub-device; otherwise the rows of
        // earlier cases would count too.
        const CString sub = CString("SDE_") + std::to_string(n++).c_str();
        Rows(sub, c.before);
        CMPA_DashboardsSetsSet set(&m_db);
        EXPECT_TRUE(set.EnsureSingleDefault(sub, "WND_MONITOR"));
        EXPECT_EQ(Defaults(sub), c.after) << sub.GetString();
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(DashboardsSetsSetTest, OtherWindowsAndSubDevicesAreLeftAlone)
{
    Rows("SDE_A", {1, 1});
    Exec("INSERT INTO DashboardsSets (SubDeviceType, WndType, [Default]) VALUES ('SDE_A', 'WND_RECALL', 1)");
    CMPA_DashboardsSetsSet set(&m_db);
    EXPECT_FALSE(set.EnsureSingleDefault("SDE_B", "WND_MONITOR"));
    EXPECT_TRUE(set.EnsureSingleDefault("SDE_A", "WND_MONITOR"));
    // The monitor rows 1, 1 become 1, 0, and the recall row keeps its 1.
    EXPECT_EQ(Defaults("SDE_A"), "101");
}

} // namespace
