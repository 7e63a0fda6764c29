#include "db/CMorvexDatabaseFileChecks.h"
#include "db/DatabaseFileHelpers.h"
#include "tests/db/DatabaseCheckFixture.h"

#include <gtest/gtest.h>

namespace {

class InstalledChecksTest : public DatabaseCheckTest {
protected:
    void SetUp() override
    {
        DatabaseCheckTest::SetUp();
        m_previousChecks = GetDatabaseFileChecks();
        InstallDatabaseFileChecks();
    }
    void TearDown() override
    {
        SetDatabaseFileChecks(m_previousChecks);
        DatabaseCheckTest::TearDown();
    }
    CDatabaseFileChecks* m_previousChecks = nullptr;
};

} // namespace

TEST_F(InstalledChecksTest, StagedInstallationPassesTheStartUpAndTemplateChecks)
{
    EXPECT_EQ(InstallDatabaseFileChecks(), GetDatabaseFileChecks());
    EXPECT_TRUE(OpenSystemDatabases());
    EXPECT_TRUE(CheckPersonalFileTemplate());
    EXPECT_TRUE(CheckRaceFileTemplate());
    EXPECT_TRUE(InfoBoxes().empty());
    EXPECT_TRUE(m_dialogs.empty());
}

TEST_F(InstalledChecksTest, SystemDatabaseHeldElsewhereStopsTheStartUp)
{
    struct Case {
        const CString& path;
        MorvexDatabaseKind kind;
        const char* box;
    };
    for (const Case& c : {Case{ParametersDatabasePath, MorvexDatabaseKind::Parameters,
                               "MorvexParameters database - couldn't be opened"},
                          Case{PersonalsDatabasePath, MorvexDatabaseKind::Personals,
                               "MorvexPersonals database - couldn't be opened"}}) {
        SCOPED_TRACE(c.box);
        m_ui.Clear();
        CDaoDatabase holder;
        holder.Open(c.path, TRUE, FALSE, MakeDatabaseConnect(c.kind));
        EXPECT_FALSE(OpenSystemDatabases());
        EXPECT_EQ(InfoBoxes(), std::vector<CString>{c.box});
    }
}

TEST_F(InstalledChecksTest, WrongParametersVersionIsReportedAsSuch)
{
    {
        CDaoDatabase db;
        OpenForTest(db, ParametersDatabasePath, MorvexDatabaseKind::Parameters);
        db.Execute("UPDATE [_MorvexParametersInfo_] SET [Value] = '2.60.19.0' WHERE DESCRIPTION = '_Version_'");
    }
    EXPECT_FALSE(OpenSystemDatabases());
    EXPECT_EQ(InfoBoxes(), std::vector<CString>{"MorvexParameters database - version not valid"});
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0].at(0).message, std::string(ParametersDatabasePath.GetString()) + ": Earlier database version!");
}
