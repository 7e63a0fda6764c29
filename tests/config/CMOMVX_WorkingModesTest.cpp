/*
 * Covers working modes and software packages: table look-ups, the collections built from the
 * tables, and making a mode current. The look-up and object tests need no database. The
 * ApplyWorkingMode tests store a WorkingMode parameter in the system databases, call the function,
 * and then read CurrentWorkingMode, CurrentSoftwarePackage, the stored text and the recorded frame
 * calls. Those two globals outlive a test, so a guard object puts them back.
 */
#include "config/CMOMVX_WorkingModes.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/config/FrameCallRecorder.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the program-wide mode and package as the test found them.
class ModeGlobalsGuard {
public:
    ModeGlobalsGuard() : m_nMode(CurrentWorkingMode), m_nPackage(CurrentSoftwarePackage) {}
    // As a fixture member it is destroyed after TearDown, so the old values return once the test's
    // tables are gone.
    ~ModeGlobalsGuard()
    {
        CurrentWorkingMode = m_nMode;
        CurrentSoftwarePackage = m_nPackage;
    }

private:
    int m_nMode;
    int m_nPackage;
};

class CountingReloader : public CWorkingModeReloader {
public:
    // Installs itself and remembers the reloader that was there. Several of these must end in
    // reverse order of creation, or an older pointer would be put back too early.
    CountingReloader() : m_pPrevious(CWorkingModeReloader::Set(this)) {}
    ~CountingReloader() override { CWorkingModeReloader::Set(m_pPrevious); }
    void ReloadModeDependent() override { ++reloads; }
    int reloads = 0;

private:
    CWorkingModeReloader* m_pPrevious;
};

std::vector<std::string> ModeKeys(const CMorvexObj& collection)
{
    std::vector<std::string> keys;
    for (int i = 0; i < collection.GetChildCount(); ++i) {
        const auto* pMode = dynamic_cast<const CMOMVX_WorkingMode*>(collection.ChildAt(i));
        // A child of another class gives "?", so it shows up in the comparison of the key lists
        // and is not dereferenced as null.
        keys.push_back(pMode != nullptr ? pMode->GetKey().str() : "?");
    }
    return keys;
}

// The answer for an unknown key or number depends on the function: -1 for mode and package numbers
// and for pictures, 0 for zones and splits types, an empty text for names.
TEST(WorkingModeTables, LookUpsIgnoreCaseAndAnswerTheirMissingValues)
{
    EXPECT_EQ(CMOMVX_WorkingModes::GetModeNumber("workingmode_ofw_race"), 4);
    EXPECT_EQ(CMOMVX_WorkingModes::GetModeNumber("WORKINGMODE_OFW_STANDARD"), 1);
    EXPECT_EQ(CMOMVX_WorkingModes::GetModeNumber("WORKINGMODE_NFW_GAC"), -1);
    EXPECT_EQ(CMOMVX_WorkingModes::GetModeNumber(""), -1);
    // A null key is accepted and counts as unknown, just like the empty one.
    EXPECT_EQ(CMOMVX_WorkingModes::GetModeNumber(nullptr), -1);

    // The argument is a mode number, not a table position. Race is mode 4 and has zones type 3,
    // while 8 is not in the table and gives 0.
    EXPECT_EQ(CMOMVX_WorkingModes::GetZonesType(4), 3);
    EXPECT_EQ(CMOMVX_WorkingModes::GetZonesType(8), 0);
    EXPECT_EQ(CMOMVX_WorkingModes::GetSplitsType(2), 2);
    EXPECT_EQ(CMOMVX_WorkingModes::GetSplitsTypeByKey("Workingmode_Ofw_Race"), 3);
    EXPECT_EQ(CMOMVX_WorkingModes::GetZonesTypeByKey("WORKINGMODE_OFW_STANDARD"), 1);
    EXPECT_EQ(CMOMVX_WorkingModes::GetZonesTypeByKey("WORKINGMODE_X"), 0);
    EXPECT_EQ(CMOMVX_WorkingModes::GetModePicture("WORKINGMODE_OFW_RACE"), 7470);
    EXPECT_EQ(CMOMVX_WorkingModes::GetModePicture("WORKINGMODE_X"), -1);

    EXPECT_EQ(CMOMVX_WorkingModes::GetModeName(1), "Standard mode");
    EXPECT_EQ(CMOMVX_WorkingModes::GetModeNameByKey("workingmode_ofw_scientific"), "Scientific mode");
    EXPECT_EQ(CMOMVX_WorkingModes::GetModeNameByKey("WORKINGMODE_OFW_RACE"), "Race mode");
    EXPECT_EQ(CMOMVX_WorkingModes::GetModeName(8), "");

    EXPECT_EQ(CMOMVX_SoftwarePackages::GetPackageNumber("softwarepackage_oldframework"), 1);
    EXPECT_EQ(CMOMVX_SoftwarePackages::GetPackageNumber("SOFTWAREPACKAGE_NEW"), -1);
    EXPECT_EQ(CMOMVX_SoftwarePackages::GetPackageName("SOFTWAREPACKAGE_OLDFRAMEWORK"), "Old framework");
    EXPECT_EQ(CMOMVX_SoftwarePackages::GetPackageName("SOFTWAREPACKAGE_NEW"), "");
}

class WorkingModesCollectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        m_modes.Init();
        m_packages.Init();
    }

    // Outlives the two collections declared after it, since members are destroyed in reverse
    // order.
    std::unique_ptr<CMORuntimeClasses> m_registry;
    CMOMVX_WorkingModes m_modes;
    CMOMVX_SoftwarePackages m_packages;
};

TEST_F(WorkingModesCollectionTest, ReloadsBuildTheModesAndThePackageAgainEachTime)
{
    EXPECT_EQ(g_pMOMVX_WorkingModes, &m_modes);
    EXPECT_EQ(g_pMOMVX_SoftwarePackages, &m_packages);
    CFrameCallRecorder frame;

    // Two passes, so that a reload which adds to the old children would fail with 6 modes and 2
    // packages.
    for (int pass = 0; pass < 2; ++pass) {
        m_modes.ReloadModes(FALSE);
        m_packages.ReloadPackages(FALSE);

        const std::vector<std::string> expected = {"WORKINGMODE_OFW_STANDARD", "WORKINGMODE_OFW_SCIENTIFIC",
                                                   "WORKINGMODE_OFW_RACE"};
        EXPECT_EQ(ModeKeys(m_modes), expected);
        ASSERT_EQ(m_modes.GetChildCount(), 3);
        EXPECT_EQ(m_modes.ChildAt(0)->GetName(), "Standard mode");
        EXPECT_EQ(m_modes.ChildAt(2)->GetName(), "Race mode");
        // Position and number differ: the modes at indexes 0, 1 and 2 have the numbers 1, 2 and 4.
        EXPECT_EQ(static_cast<CMOMVX_WorkingMode*>(m_modes.ChildAt(2))->GetNumber(), 4);
        EXPECT_TRUE(m_modes.ChildAt(0)->IsInitialised());
        EXPECT_TRUE(m_modes.IsModified(FALSE));

        ASSERT_EQ(m_packages.GetChildCount(), 1);
        const auto* pPackage = dynamic_cast<CMOMVX_SoftwarePackage*>(m_packages.ChildAt(0));
        ASSERT_NE(pPackage, nullptr);
        EXPECT_EQ(pPackage->GetName(), "Old framework");
        EXPECT_EQ(pPackage->GetNumber(), 1);
        EXPECT_EQ(pPackage->GetKey(), "SOFTWAREPACKAGE_OLDFRAMEWORK");
    }
    // Four reloads with FALSE have left the frame untouched. The two with TRUE below cause one
    // refill each.
    EXPECT_TRUE(frame.calls.empty());

    m_modes.ReloadModes(TRUE);
    m_packages.ReloadPackages(TRUE);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"refill", "refill"}));

    m_packages.Load(-1);
    EXPECT_FALSE(m_packages.IsModified(TRUE));
    EXPECT_EQ(m_packages.GetChildCount(), 1);
}

TEST_F(WorkingModesCollectionTest, PackageLoadTakesOnlyTheModesOfItsMask)
{
    CMOMVX_SoftwarePackage other;
    // The package has no mode in its mask, so loading the modes for it must give an empty
    // collection.
    SoftwarePackageRow row = {"SOFTWAREPACKAGE_OTHER", 2, 0, 0};
    other.LoadFromRecord(&row);
    // Fills the collection with three modes first. The count of 0 below then shows that
    // LoadFromRecord clears the old children before it adds those of the package.
    m_modes.ReloadModes(FALSE);
    m_modes.LoadFromRecord(&other);
    EXPECT_EQ(m_modes.GetChildCount(), 0);

    CMOMVX_SoftwarePackage old;
    // The table's own package has all three modes in its mask, so the same call brings the count
    // from 0 back to 3.
    old.LoadFromRecord(&SoftwarePackageTable[0]);
    m_modes.LoadFromRecord(&old);
    EXPECT_EQ(m_modes.GetChildCount(), 3);
    EXPECT_EQ(m_modes.ChildAt(1)->GetName(), "Scientific mode");
}

TEST(WorkingModeObject, MatchesByNumberOrKeyAndCopiesItsFields)
{
    CMOMVX_WorkingMode mode;
    // Table row 2 is the race mode, with number 4.
    mode.LoadFromRecord(&WorkingModeTable[2]);

    // Number and key are alternatives: this identifier has only the number, the next only the key,
    // in another case.
    const CMOID_MVX_WorkingMode byNumber(4, "");
    const CMOID_MVX_WorkingMode byKey(-1, "workingmode_ofw_race");
    const CMOID_MVX_WorkingMode neither(1, "WORKINGMODE_OFW_STANDARD");
    // Both number and key agree with the mode, but the identifier belongs to the package class and
    // must not match.
    const CMOID_MVX_SoftwarePackage otherClass(4, "WORKINGMODE_OFW_RACE");
    EXPECT_TRUE(mode.Matches(&byNumber));
    EXPECT_TRUE(mode.Matches(&byKey));
    EXPECT_FALSE(mode.Matches(&neither));
    EXPECT_FALSE(mode.Matches(&otherClass));
    // A plain CMOID holds no mode number or key. It matches all the same, so those two are only
    // required from the mode's own identifier class.
    const CMOID range(2520, 1);
    EXPECT_TRUE(mode.Matches(&range));

    // An unloaded mode (number -1, no key) matches no identifier of its class.
    CMOMVX_WorkingMode empty;
    // Compared blindly, -1 would equal -1 and an empty key an empty key. Both values mean "not
    // set" and must not count as agreement.
    const CMOID_MVX_WorkingMode unset(-1, "");
    EXPECT_FALSE(empty.Matches(&unset));

    // The table row supplies no name; whoever loads the mode sets it separately.
    mode.SetName("Race mode");
    CMOMVX_WorkingMode copy;
    copy.CopyValues(&mode);
    EXPECT_EQ(copy.GetNumber(), 4);
    EXPECT_EQ(copy.GetKey(), "WORKINGMODE_OFW_RACE");
    EXPECT_EQ(copy.GetName(), "Race mode");
}

TEST(WorkingModeObject, GridShowsNameNumberAndKey)
{
    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    // The name is set before LoadFromRecord and still appears in the grid, so loading a record
    // does not reset it.
    CMOMVX_SoftwarePackage package;
    package.SetName("Old framework");
    package.LoadFromRecord(&SoftwarePackageTable[0]);
    package.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);

    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_SoftwarePackage",
        "row Name=Old framework (under first) ro",
        "row SoftwarePackage ID=1 (under first) ro",
        "row SoftwarePackage=SOFTWAREPACKAGE_OLDFRAMEWORK (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

class ApplyWorkingModeTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        // The tables need the databases opened by the base class, so they are made second and, in
        // TearDown, released first.
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        // Every test of this fixture stores its mode through this pointer. A failure here keeps
        // the test body from running with a null one.
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    }
    void TearDown() override
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    ModeGlobalsGuard m_guard;
    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(ApplyWorkingModeTest, StoredModeBecomesCurrentAndUnknownOnesGiveScientific)
{
    struct Case {
        const char* stored;
        int expected;
    };
    // The look-up ignores case. A key outside the table and an empty setting both fall back to 2,
    // the scientific mode.
    const Case cases[] = {
        {"workingmode_ofw_race", 4},
        {"WORKINGMODE_OFW_STANDARD", 1},
        {"WORKINGMODE_OFW_SCIENTIFIC", 2},
        {"WORKINGMODE_NFW_GAC", 2},
        {"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("WorkingMode", c.stored));
        // Neither global may keep its value from the previous case: the last three all expect 2
        // and would pass on what was left over.
        CurrentWorkingMode = 0;
        CurrentSoftwarePackage = 0;
        // The fallback counts as success too, so the return value does not tell whether the stored
        // key was known.
        EXPECT_TRUE(CMOMVX_WorkingModes::ApplyWorkingMode(FALSE, FALSE));
        EXPECT_EQ(CurrentWorkingMode, c.expected);
        EXPECT_EQ(CurrentSoftwarePackage, 1);
        // The stored text stays as it was.
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("WorkingMode"), c.stored);
    }
    // Every wait cursor begun has been ended. The next line makes sure that one was begun at all,
    // since a depth of 0 alone would not show it.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_FALSE(m_ui.CallsOf(CRecordingUiServices::Kind::BeginWaitCursor).empty());
}

TEST_F(ApplyWorkingModeTest, ReloadAndFrameUpdateFollowTheirFlags)
{
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("WorkingMode", "WORKINGMODE_OFW_RACE"));
    CountingReloader reloader;
    CFrameCallRecorder frame;

    // With both flags off the mode still becomes current, but neither the reloader nor the frame
    // hears of it.
    CMOMVX_WorkingModes::ApplyWorkingMode(FALSE, FALSE);
    EXPECT_EQ(reloader.reloads, 0);
    EXPECT_TRUE(frame.calls.empty());

    // The recorder claims to be in full screen, so the update has to leave that state before it
    // changes menu and toolbars.
    frame.fullScreen = TRUE;
    CMOMVX_WorkingModes::ApplyWorkingMode(TRUE, TRUE);
    EXPECT_EQ(reloader.reloads, 1);
    // The order counts: full screen ends first, then the menu, then the toolbars. Menu 3908 goes
    // with race; the next test shows 3907 for scientific and 3906 for standard.
    const std::vector<std::string> expected = {
        "toggle full screen",
        "menu 3908 forced",
        "toolbars 1 0 0x20000000 0 none 1 0",
    };
    EXPECT_EQ(frame.calls, expected);
    EXPECT_FALSE(frame.fullScreen);
}

TEST_F(ApplyWorkingModeTest, FrameGivenAnUnsupportedModeStoresAndUsesScientific)
{
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("WorkingMode", "WORKINGMODE_OFW_RACE"));
    CFrameCallRecorder frame;

    // Mode 8 is not in the table. Unlike ApplyWorkingMode, which leaves an unknown stored text as
    // it is, this call also overwrites the setting with the mode it falls back to.
    EXPECT_TRUE(CMOMVX_WorkingModes::ApplyModeToFrame(8, 1));
    EXPECT_EQ(CurrentWorkingMode, 2);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("WorkingMode"), "WORKINGMODE_OFW_SCIENTIFIC");
    ASSERT_FALSE(frame.calls.empty());
    EXPECT_EQ(frame.calls[0], "menu 3907 forced");

    // A supported mode leaves the setting alone.
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("WorkingMode", "WORKINGMODE_OFW_RACE"));
    // Mode and setting differ on purpose: had the call stored its mode, the race key below would
    // have become the standard one.
    CurrentWorkingMode = 1;
    CMOMVX_WorkingModes::ApplyModeToFrame(1, 1);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("WorkingMode"), "WORKINGMODE_OFW_RACE");
    // The first call recorded two entries, menu and toolbars, so the second call's menu entry is
    // at index 2.
    EXPECT_EQ(frame.calls[2], "menu 3906 forced");
}

} // namespace
