/*
 * Checks how a sub-device's races are read from two database tables into a tree of one device with
 * race children, how those objects answer identifiers, and how a race fills a property grid. The
 * fixture sets up the databases and the tables and then writes its own rows with SQL, so that
 * LoadForSubDevice works on known data. The tests reach the result through Device() and cast the
 * children to their concrete classes. Calls to the main frame and the grid end in recorders, whose
 * counts and logs are then compared.
 */
#include "config/CMOMVX_ComputerRaces.h"

#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingGridAccess.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ComputerRacesTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        // The order matters: Exec uses g_pMOTablesMorvexParameters without a check, so the rows
        // can be written only after the databases and the tables are up.
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_races.Init();
        AddDefinitions();
    }
    void TearDown() override
    {
        // The tables go before the databases they were set up on, the reverse of SetUp.
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    static void Exec(LPCTSTR sql, const std::vector<COleVariant>& params)
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }
    static void AddRace(LONG id, LPCTSTR name, LPCTSTR subDevice, LPCTSTR type, double value, LPCTSTR time,
                        BOOL active)
    {
        // The values are bound by position, ?1 being the first entry of the list. BOOL is a plain
        // int in C++, so the flag is narrowed to short and tagged VT_BOOL to travel as a boolean
        // rather than a number.
        Exec("INSERT INTO [COMPUTERRACES] (ID, Name, SubDeviceType, RaceType, Value, Time, Active) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
             {COleVariant(id), COleVariant(name), COleVariant(subDevice), COleVariant(type), COleVariant(value),
              COleVariant(time), COleVariant(static_cast<short>(active), VT_BOOL)});
    }
    static void AddComponents(LONG id, LPCTSTR subDevice, LPCTSTR type, LPCTSTR typeName, LPCTSTR modules,
                              LPCTSTR unit)
    {
        // The groups and sub-groups are fixed, so a race with a component row has two groups and
        // no sub-group.
        Exec("INSERT INTO [COMPUTERRACECOMPONENTSTODEVICE] (ID, SubDeviceType, RaceType, RaceTypeName, "
             "AnalyseModulesList, GroupsList, SubGroupsList, Unit) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
             {COleVariant(id), COleVariant(subDevice), COleVariant(type), COleVariant(typeName), COleVariant(modules),
              COleVariant("G1,G2"), COleVariant(""), COleVariant(unit)});
    }
    static void AddDefinitions()
    {
        // The test's own race types in place of the shipped ones.
        Exec("DELETE FROM [COMPUTERRACECOMPONENTSTODEVICE]", {});
        // The IDs go in as 5, 1, 2, so a load that kept the insertion order would put Chase before
        // Sprint and fail.
        AddRace(5, "Chase", "SDE_ZENTROVA", "CR_DISTANCE", 2000.0, "00:05:00.00", TRUE);
        AddRace(1, "Sprint", "SDE_ZENTROVA", "CR_DISTANCE", 500.0, "00:01:00", FALSE);
        AddRace(2, "B race", "SDE_ZENTROVA_B", "CR_DISTANCE", 100.0, "00:00:30", TRUE);
        // Two rows of one race type: the one with the lower ID counts.
        AddComponents(9, "SDE_ZENTROVA", "CR_DISTANCE", "Distance (late row)", "AM_OTHER", "km");
        AddComponents(4, "SDE_ZENTROVA", "CR_DISTANCE", "Distance", "AM_DISTANCE,AM_SPEED", "m");
    }

    // Null for no child and also for more than one, so a load that added a second device instead
    // of replacing the first shows up here.
    CMorvexObj* Device() const { return m_races.GetChildCount() == 1 ? m_races.ChildAt(0) : nullptr; }

    std::unique_ptr<CMOTables> m_tables;
    CMOMVX_ComputerRaces m_races;
};

TEST_F(ComputerRacesTest, LoadsTheSubDevicesRacesInIdOrderWithTheirComponents)
{
    // The recorder has to exist before the load, or the refill would not be counted.
    CRecordingMainFrame frame;
    m_races.LoadForSubDevice("SDE_ZENTROVA");

    EXPECT_EQ(g_pMOMVX_ComputerRaces, &m_races);
    EXPECT_EQ(frame.refills, 1);
    // A cast of null gives null, so the next check covers both a missing device and one of the
    // wrong class.
    auto* pDevice = dynamic_cast<CMOMVX_ComputerRaceDevice*>(Device());
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(pDevice->GetName(), "Zentrova model A");
    EXPECT_EQ(pDevice->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_FALSE(pDevice->IsModified(TRUE));
    ASSERT_EQ(pDevice->GetChildCount(), 2);

    auto* pSprint = dynamic_cast<CMOMVX_ComputerRace*>(pDevice->ChildAt(0));
    auto* pChase = dynamic_cast<CMOMVX_ComputerRace*>(pDevice->ChildAt(1));
    ASSERT_NE(pSprint, nullptr);
    ASSERT_NE(pChase, nullptr);
    EXPECT_EQ(pSprint->m_nId, 1);
    EXPECT_EQ(pSprint->m_strTime, "00:01:00");
    EXPECT_FALSE(pSprint->m_bActive);
    EXPECT_EQ(pChase->m_nId, 5);
    EXPECT_EQ(pChase->GetName(), "Chase");
    EXPECT_EQ(pChase->m_strRecordName, "Chase");
    EXPECT_EQ(pChase->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_EQ(pChase->m_strRaceType, "CR_DISTANCE");
    EXPECT_DOUBLE_EQ(pChase->m_dValue, 2000.0);
    EXPECT_EQ(pChase->m_strTime, "00:05:00.00");
    EXPECT_TRUE(pChase->m_bActive);
    // Row 9 was inserted before row 4, yet the name and unit come from row 4.
    EXPECT_EQ(pChase->m_strRaceTypeName, "Distance");
    EXPECT_EQ(pChase->m_strUnit, "m");
    ASSERT_EQ(pChase->m_analyseModules.GetSize(), 2);
    EXPECT_EQ(pChase->m_analyseModules[1], "AM_SPEED");
    EXPECT_EQ(pChase->m_groups.GetSize(), 2);
    // An empty list text gives no entries, not one empty entry.
    EXPECT_EQ(pChase->m_subGroups.GetSize(), 0);

    // The next sub-device replaces the device; its race type has no components.
    m_races.LoadForSubDevice("SDE_ZENTROVA_B");
    ASSERT_NE(Device(), nullptr);
    EXPECT_EQ(Device()->GetName(), "Zentrova model B");
    ASSERT_EQ(Device()->GetChildCount(), 1);
    auto* pB = dynamic_cast<CMOMVX_ComputerRace*>(Device()->ChildAt(0));
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pB->m_nId, 2);
    // Without a component row the race is still loaded, with its component fields left empty.
    EXPECT_EQ(pB->m_strRaceTypeName, "");
    EXPECT_EQ(pB->m_analyseModules.GetSize(), 0);
    EXPECT_EQ(frame.refills, 2);
}

TEST_F(ComputerRacesTest, RaceMatchesItsIdTogetherWithItsSubDevice)
{
    m_races.LoadForSubDevice("SDE_ZENTROVA");

    const CMOID_MVX_ComputerRace chase(5, "sde_zentrova");
    // Race 5 belongs to the other sub-device, and race 2 below exists in the table but not among
    // the loaded races. Both must fail although their IDs are in use.
    const CMOID_MVX_ComputerRace otherDevice(5, "SDE_ZENTROVA_B");
    const CMOID_MVX_ComputerRace missing(2, "SDE_ZENTROVA");
    const CMorvexObj* pFound = m_races.FindDescendant(&chase);
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetName(), "Chase");
    EXPECT_EQ(m_races.FindDescendant(&otherDevice), nullptr);
    EXPECT_EQ(m_races.FindDescendant(&missing), nullptr);

    const CMOID_MVX_ComputerRaceDevice device("Sde_Zentrova");
    EXPECT_EQ(m_races.FindDescendant(&device), Device());
    // A plain identifier of the race type with 0 finds the first race in child order, here Sprint
    // with ID 1.
    const CMOID firstRace(CMOMVX_ComputerRace::TypeId, 0);
    EXPECT_EQ(m_races.FindDescendant(&firstRace), Device()->ChildAt(0));
}

TEST_F(ComputerRacesTest, RaceShowsItsFieldsInTheGrid)
{
    m_races.LoadForSubDevice("SDE_ZENTROVA");
    ASSERT_NE(Device(), nullptr);
    CMorvexObj* pChase = Device()->ChildAt(1);

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    // The recorder's address merely fills the control parameter; it is no real control and must
    // not be used as one.
    pChase->FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    // The access pointer is static and the recorder is a local, so it is cleared before the
    // recorder goes out of scope.
    CMorvexObj::SetPropertyGridAccess(nullptr);
    // The whole log is compared, so the row order counts too. The value row is built with
    // DoubleToStr and follows that function's formatting.
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_ComputerRace",
        "row ID=5 (under first) ro",
        "row Name=Chase (under first) ro",
        "row SubDevice Type=SDE_ZENTROVA (under first) ro",
        "row Type=CR_DISTANCE (under first) ro",
        "row Type Name=Distance (under first) ro",
        "row Analyse Modules List=AM_DISTANCE,AM_SPEED (under first) ro",
        "row Groups List=G1,G2 (under first) ro",
        "row SubGroups List= (under first) ro",
        "row Unit=m (under first) ro",
        "row Value=" + DoubleToStr(2000.0, 0, 5).str() + " (under first) ro",
        "row Time=00:05:00.00 (under first) ro",
        "row Active=1 (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

} // namespace
