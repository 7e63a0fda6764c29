#include "db/CMorvexDatabaseFileChecks.h"
#include "db/DatabaseFileHelpers.h"
#include "platform/dao/CDaoConnection.h"
#include "tests/db/DatabaseCheckFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

TEST_F(InstalledChecksTest, DamagedSystemDatabaseGivesItsBoxAndIsLetGo)
{
    struct Case {
        const CString& path;
        MorvexDatabaseKind kind;
        const char* damage;
        const char* box;
        std::string record;
    };
    const std::string parameters(ParametersDatabasePath.GetString());
    const std::string personals(PersonalsDatabasePath.GetString());
    const Case cases[] = {
        {ParametersDatabasePath, MorvexDatabaseKind::Parameters, "DROP TABLE [PAMS]",
         "MorvexParameters database - couldn't be opened", "MorvexParameters.mvb: Error in [PAMS] table []"},
        {ParametersDatabasePath, MorvexDatabaseKind::Parameters,
         "UPDATE [_MorvexParametersInfo_] SET [Value] = '2.60.19.0' WHERE DESCRIPTION = '_Version_'",
         "MorvexParameters database - version not valid", parameters + ": Earlier database version!"},
        {PersonalsDatabasePath, MorvexDatabaseKind::Personals, "DROP TABLE [RFLs]",
         "MorvexPersonals database - couldn't be opened", "MorvexPersonals.mvb: Error in [RFLs] table []"},
        {PersonalsDatabasePath, MorvexDatabaseKind::Personals,
         "UPDATE [_MorvexPersonalsInfo_] SET [Value] = '1.0.0.6' WHERE DESCRIPTION = '_Version_'",
         "MorvexPersonals database - version not valid", personals + ": Earlier database version!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const std::string sound = std::string(c.path.GetString()) + ".sound";
        std::filesystem::copy_file(c.path.GetString(), sound, std::filesystem::copy_options::overwrite_existing);
        {
            CDaoDatabase db;
            OpenForTest(db, c.path, c.kind);
            db.Connection().Exec(c.damage);
        }
        m_ui.Clear();
        m_dialogs.clear();
        EXPECT_FALSE(OpenSystemDatabases());
        EXPECT_EQ(InfoBoxes(), std::vector<CString>{c.box});
        ASSERT_EQ(m_dialogs.size(), 1u);
        EXPECT_EQ(m_dialogs[0].at(0).message, c.record);
        // Nothing holds the damaged file any more.
        CDaoDatabase again;
        again.Open(c.path, TRUE, FALSE, MakeDatabaseConnect(c.kind));
        EXPECT_TRUE(again.IsOpen());
        again.Close();
        std::filesystem::rename(sound, c.path.GetString());
    }
    m_ui.Clear();
    EXPECT_TRUE(OpenSystemDatabases());
    EXPECT_TRUE(InfoBoxes().empty());
}
