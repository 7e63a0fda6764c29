/*
 * Checks the unit systems and levels: building the units collection, finding objects by number or
 * key, and copying and showing their fields. ReloadUnits builds the children, while Load only
 * clears the modified marks, so the two are tested one after the other on the same collection.
 * Frame calls and grid rows are captured by recorders. The last test needs every earlier
 * collection to be gone, because it starts from null program-wide pointers.
 */
#include "config/CMOMVX_Levels.h"
#include "config/CMOMVX_Units.h"

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "tests/config/FrameCallRecorder.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Another registry may already be in place, so one is made only when the global pointer is
        // null.
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        m_units.Init();
    }

    // Declared before m_units and therefore destroyed after it, so the collection and its children
    // go while the registry still exists.
    std::unique_ptr<CMORuntimeClasses> m_registry;
    CMOMVX_Units m_units;
};

TEST_F(UnitsTest, ReloadMakesMetricAndImperialEachTime)
{
    CFrameCallRecorder frame;
    // The second pass shows that a reload replaces the children: appending would give 4 instead of
    // 2.
    for (int pass = 0; pass < 2; ++pass) {
        m_units.ReloadUnits(FALSE);
        ASSERT_EQ(m_units.GetChildCount(), 2);
        const auto* pMetric = dynamic_cast<CMOMVX_Unit*>(m_units.ChildAt(0));
        const auto* pImperial = dynamic_cast<CMOMVX_Unit*>(m_units.ChildAt(1));
        ASSERT_NE(pMetric, nullptr);
        ASSERT_NE(pImperial, nullptr);
        EXPECT_EQ(pMetric->GetName(), "Metric");
        EXPECT_EQ(pMetric->GetNumber(), 1);
        EXPECT_EQ(pMetric->GetKey(), "UNITS_METRIC");
        EXPECT_EQ(pImperial->GetName(), "Imperial");
        EXPECT_EQ(pImperial->GetNumber(), 2);
        EXPECT_TRUE(pImperial->IsInitialised());
    }
    // FALSE keeps both reloads away from the frame; TRUE below asks it for exactly one refill.
    EXPECT_TRUE(frame.calls.empty());
    m_units.ReloadUnits(TRUE);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"refill"});

    EXPECT_TRUE(m_units.IsModified(FALSE));
    m_units.Load(-1);
    EXPECT_FALSE(m_units.IsModified(TRUE));
    EXPECT_EQ(m_units.GetChildCount(), 2);
}

TEST(UnitNames, NameOfAKeyIgnoresCase)
{
    EXPECT_EQ(CMOMVX_Units::GetUnitsName("units_imperial"), "Imperial");
    EXPECT_EQ(CMOMVX_Units::GetUnitsName("UNITS_METRIC"), "Metric");
    EXPECT_EQ(CMOMVX_Units::GetUnitsName("UNITS_NAUTICAL"), "");
}

TEST(UnitAndLevel, MatchByNumberOrKeyCopyAndShowTheirFields)
{
    CMOMVX_Unit unit;
    unit.LoadFromRecord(&UnitSystemTable[1]);
    // One agreeing part is enough. This identifier has the number and an empty key, the next one
    // the key in another case and the number -1.
    const CMOID_MVX_Unit byNumber(2, "");
    const CMOID_MVX_Unit byKey(-1, "Units_Imperial");
    const CMOID_MVX_Unit other(1, "UNITS_METRIC");
    // Carries the unit's own number and key but belongs to the level class, so the identifier's
    // class has to be compared too.
    const CMOID_MVX_Level levelId(2, "UNITS_IMPERIAL");
    EXPECT_TRUE(unit.Matches(&byNumber));
    EXPECT_TRUE(unit.Matches(&byKey));
    EXPECT_FALSE(unit.Matches(&other));
    EXPECT_FALSE(unit.Matches(&levelId));

    const KeyNumberNameRow levelRow = {"LEVEL_BEGINNER", 3, 0};
    CMOMVX_Level level;
    level.LoadFromRecord(&levelRow);
    const CMOID_MVX_Level byLevelKey(-1, "level_beginner");
    const CMOID_MVX_Level unset(-1, "");
    EXPECT_TRUE(level.Matches(&byLevelKey));
    EXPECT_FALSE(level.Matches(&unset));
    EXPECT_FALSE(level.Matches(&byNumber));

    // LoadFromRecord takes the number and key but no name. The level, which is given none here,
    // shows an empty Name row below.
    unit.SetName("Imperial");
    CMOMVX_Unit copy;
    copy.CopyValues(&unit);
    EXPECT_EQ(copy.GetNumber(), 2);
    EXPECT_EQ(copy.GetKey(), "UNITS_IMPERIAL");
    EXPECT_EQ(copy.GetName(), "Imperial");

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    copy.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    level.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_Unit",
        "row Name=Imperial (under first) ro",
        "row Type ID=2 (under first) ro",
        "row Type=UNITS_IMPERIAL (under first) ro",
        "expand",
        "group Morvex object: CMOMVX_Level",
        "row Name= (under first) ro",
        "row Type ID=3 (under first) ro",
        "row Type=LEVEL_BEGINNER (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

TEST(CollectionPointers, FirstInstanceKeepsThePointerUntilItGoes)
{
    // The fixture's collection above dies with each test, which is what brings the pointer back to
    // null for this one.
    ASSERT_EQ(g_pMOMVX_Units, nullptr);
    ASSERT_EQ(g_pMOMVX_Levels, nullptr);
    auto first = std::make_unique<CMOMVX_Units>();
    auto levels = std::make_unique<CMOMVX_Levels>();
    {
        CMOMVX_Units second;
        CMOMVX_Levels otherLevels;
        // Each class keeps its own pointer, and a later instance takes it neither when it is made
        // nor when the block ends.
        EXPECT_EQ(g_pMOMVX_Units, first.get());
        EXPECT_EQ(g_pMOMVX_Levels, levels.get());
    }
    EXPECT_EQ(g_pMOMVX_Units, first.get());
    first.reset();
    levels.reset();
    EXPECT_EQ(g_pMOMVX_Units, nullptr);
    EXPECT_EQ(g_pMOMVX_Levels, nullptr);
}

} // namespace
