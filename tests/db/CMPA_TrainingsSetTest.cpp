#include "db/CMPA_TrainingsSet.h"

#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_LanguagesSet.h"
#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class TrainingsSetTest : public ParametersDbTest {};

TEST_F(TrainingsSetTest, HighestIdOfTrainingsAndComputerRaces)
{
    CreateTable(m_db, "LANGUAGES", {{"ID", dbInteger}, {"Type", dbText, 20}, {"Sort", dbInteger}, {"Active", dbBoolean}});
    CreateTable(m_db, "TRAININGS", {{"ID", dbInteger}, {"Name", dbText, 50}});
    {
        // A failed query is shown and counts as no row.
        CMPA_LanguagesSet languages(&m_db);
        CMPA_TrainingsSet gone(&m_db);
        m_db.Connection().Exec("DROP TABLE LANGUAGES");
        m_db.Connection().Exec("DROP TABLE TRAININGS");
        EXPECT_EQ(gone.OpenAll(), 0);
        EXPECT_EQ(languages.GetActiveLanguage(), "");
        EXPECT_EQ(Boxes(), 2u);
    }
    CreateTable(m_db, "TRAININGS", {{"ID", dbInteger}, {"Name", dbText, 50}});
    CreateTable(m_db, "COMPUTERRACES", {{"ID", dbLong}, {"Name", dbText, 50}});
    CMPA_TrainingsSet trainings(&m_db);
    CMPA_ComputerRacesSet races(&m_db);
    EXPECT_EQ(trainings.OpenAll(), 0);
    EXPECT_EQ(races.OpenAll(), 0);

    Exec("INSERT INTO TRAININGS VALUES (9, 'Long')");
    Exec("INSERT INTO TRAININGS VALUES (2, 'Short')");
    Exec("INSERT INTO COMPUTERRACES VALUES (100000, 'Far')");
    Exec("INSERT INTO COMPUTERRACES VALUES (5, 'Near')");
    EXPECT_EQ(trainings.OpenAll(), 9);
    EXPECT_EQ(trainings.m_Name, "Long");
    EXPECT_EQ(races.OpenAll(), 100000);
}

} // namespace
