/*
 * Runs the person and session recordsets against a database file created for each test. The
 * fixture swaps in recording UI services and creates the file; a test then adds just the table it
 * needs, calls the set and checks the outcome by an SQL count or the returned number.
 */
#include "db/CAFL_PersonsSet.h"
#include "db/CAFL_SessionsSet.h"

#include "platform/base/UiServices.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

namespace {

// Persons and Sessions of an activity file.
class ActivityFileHelpersTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_previousUi = AfxSetUiServices(&m_ui);
        m_db.Create(PathOf("activity.adb"), CString(dbLangGeneral) + ";pwd=kettle");
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the database is closed before the base fixture's TearDown, and
        // the earlier UI services return before m_ui is destroyed.
        m_db.Close();
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    CDaoDatabase m_db;
};

TEST_F(ActivityFileHelpersTest, AddPersonLeavesTheOtherDetailsNull)
{
    // No Sex column: an older layout, skipped without error.
    CreateTable(m_db, "Persons",
                {{"ID", dbInteger},
                 {"UserName", dbText, 50},
                 {"LastName", dbText, 50},
                 {"FirstName", dbText, 50},
                 {"Address", dbText, 50},
                 {"Email", dbText, 50},
                 {"Birthyear", dbInteger},
                 {"SportSince", dbInteger}});
    // If AddPerson wrote into this row or took over its 'x', the Address IS NULL condition below
    // would fail.
    m_db.Execute("INSERT INTO [Persons] (ID, Address) VALUES (9, 'x')");
    CAFL_PersonsSet set(&m_db);
    set.AddPerson("anna", "O'Brien", "Anna");
    // The quote is doubled only for the SQL text; AddPerson gets the plain O'Brien.
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Persons WHERE UserName = 'anna' AND LastName = 'O''Brien' AND "
                           "FirstName = 'Anna' AND Address IS NULL AND Email IS NULL AND Birthyear IS NULL AND "
                           "SportSince IS NULL"),
              1);
}

TEST_F(ActivityFileHelpersTest, CountsSessionsOfExactlyTheStartDate)
{
    CreateTable(m_db, "Sessions", {{"ID", dbLong}, {"StartDate", dbDate}});
    const COleDateTime start(2024, 3, 7, 9, 5, 4);
    const COleDateTime later(2024, 3, 7, 9, 5, 5);
    CAFL_SessionsSet set(&m_db);
    EXPECT_EQ(set.CountSessionsStartingAt(start), 0);
    m_db.Execute("INSERT INTO [Sessions] VALUES (1, ?1)", {COleVariant(start)});
    m_db.Execute("INSERT INTO [Sessions] VALUES (2, ?1)", {COleVariant(later)});
    m_db.Execute("INSERT INTO [Sessions] VALUES (3, ?1)", {COleVariant(start)});
    // A row without a StartDate must not count: rows 1 and 3 match start, and row 2 is one second
    // later.
    m_db.Execute("INSERT INTO [Sessions] (ID) VALUES (4)");
    EXPECT_EQ(set.CountSessionsStartingAt(start), 2);
    EXPECT_EQ(set.CountSessionsStartingAt(later), 1);
}

} // namespace
