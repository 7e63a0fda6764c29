/*
 * Checks that the active language is the first active row by Sort, and that setting one moves the
 * flag. A text that matches no row still clears the flag everywhere.
 */
#include "db/CMPA_LanguagesSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class LanguagesSetTest : public ParametersDbTest {
protected:
    void SetUp() override
    {
        ParametersDbTest::SetUp();
        CreateTable(m_db, "LANGUAGES", {{"ID", dbInteger}, {"Type", dbText, 20}, {"Sort", dbInteger}, {"Active", dbBoolean}});
        // Sort order differs from ID order: FR comes first.
        Exec("INSERT INTO LANGUAGES VALUES (1, 'LANG_EN', 20, 0)");
        Exec("INSERT INTO LANGUAGES VALUES (2, 'LANG_FR', 10, 0)");
        Exec("INSERT INTO LANGUAGES VALUES (3, 'LANG_DE', 30, 0)");
    }
    // Counts with a set of its own, so the set under test keeps its state.
    int ActiveRows()
    {
        CMPA_LanguagesSet set(&m_db);
        return set.OpenSql("SELECT * FROM [LANGUAGES] WHERE ACTIVE = TRUE");
    }
};

TEST_F(LanguagesSetTest, NoneActiveGivesEmpty)
{
    CMPA_LanguagesSet set(&m_db);
    EXPECT_EQ(set.GetActiveLanguage(), "");
}

TEST_F(LanguagesSetTest, FirstActiveInSortOrder)
{
    // This activates EN with sort 20 and DE with sort 30. FR would sort first with 10 but is
    // inactive, so EN is the answer.
    Exec("UPDATE LANGUAGES SET Active = TRUE WHERE ID <> 2");
    CMPA_LanguagesSet set(&m_db);
    EXPECT_EQ(set.GetActiveLanguage(), "LANG_EN");
}

TEST_F(LanguagesSetTest, SetActiveLanguageIgnoresCaseAndClearsTheOthers)
{
    Exec("UPDATE LANGUAGES SET Active = TRUE WHERE ID = 3");
    CMPA_LanguagesSet set(&m_db);
    set.SetActiveLanguage("lang_fr");
    EXPECT_EQ(ActiveRows(), 1);
    EXPECT_EQ(set.GetActiveLanguage(), "LANG_FR");

    // The old flag goes even though no row takes it over, so no language is active afterwards.
    set.SetActiveLanguage("LANG_XX");
    EXPECT_EQ(ActiveRows(), 0);
}

} // namespace
