/*
 * Checks workout programs, their intervals, the list of interval types and the unit system of a
 * set of workouts. Intervals are loaded from four plain values, and a type other than time or
 * distance empties them. Programs are built by hand from such intervals to test how many are still
 * free. The remaining tests read the results back through a real combo box and a recording grid.
 */
#include "config/CMOMVX_Workouts.h"

#include "model/CMOID.h"
#include "tests/support/ComboTestWindow.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A program of nTyped time intervals followed by nUntyped intervals without a type.
void AddIntervals(CMOMVX_WorkoutProgram& program, int nTyped, int nUntyped)
{
    for (int i = 0; i < nTyped + nUntyped; ++i) {
        auto* pInterval = new CMOMVX_WorkoutInterval;
        // The untyped intervals lose the 60 as well, because LoadFromRecord keeps values only for
        // time and distance.
        pInterval->LoadFromRecord(i < nTyped ? WORKOUTINTERVALTYPE_TIME : WORKOUTINTERVALTYPE_NONE, 60.0f, 0.0f,
                                  0.0f);
        program.InsertChild(pInterval, -1, TRUE);
    }
}

TEST(WorkoutProgram, FreeIntervalsCountFromTheFirstIntervalWithoutType)
{
    struct Case {
        int nTyped;
        int nUntyped;
        int nExpected;
    };
    // The answer is 25 less the index of the first untyped interval: 10 typed ones give 25 - 10 =
    // 15. With 3 typed and 1 untyped it is 22, although just 4 intervals exist. Without any
    // untyped interval the answer is 0, which is why an empty program gives 0 and not 25.
    const Case cases[] = {
        {10, 15, 15}, {0, 25, 25}, {25, 0, 0}, {0, 0, 0}, {3, 1, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nTyped) + " typed, " + std::to_string(c.nUntyped) + " untyped");
        CMOMVX_WorkoutProgram program;
        AddIntervals(program, c.nTyped, c.nUntyped);
        EXPECT_EQ(program.GetFreeIntervalCount(), c.nExpected);
    }

    // Only the first interval without a type counts; later typed ones do not.
    CMOMVX_WorkoutProgram program;
    AddIntervals(program, 2, 1);
    // The five typed intervals land behind the untyped one at index 2, so the result stays 25 - 2
    // = 23.
    AddIntervals(program, 5, 0);
    EXPECT_EQ(program.GetFreeIntervalCount(), 23);
}

TEST(WorkoutInterval, LoadKeepsTimeAndDistanceOnly)
{
    CMOMVX_WorkoutInterval interval;
    interval.Init();
    // Marks the interval first, so that the check below shows LoadFromRecord clearing the mark.
    interval.SetModified(TRUE, FALSE, FALSE);
    interval.LoadFromRecord(WORKOUTINTERVALTYPE_DISTANCE, 2000.0f, 30.0f, 105.5f);
    EXPECT_EQ(interval.GetIntervalType(), 1401u);
    EXPECT_FLOAT_EQ(interval.GetValue(), 2000.0f);
    EXPECT_FLOAT_EQ(interval.GetRestTime(), 30.0f);
    EXPECT_FLOAT_EQ(interval.GetPaceTime(), 105.5f);
    EXPECT_TRUE(interval.TestFlags(0x02));
    EXPECT_FALSE(interval.IsModified(FALSE));

    // 1402 is neither time (1400) nor distance (1401). The type becomes 0 and the three values are
    // dropped, both those passed in and those from the load before.
    interval.LoadFromRecord(1402, 5.0f, 6.0f, 7.0f);
    EXPECT_EQ(interval.GetIntervalType(), 0u);
    EXPECT_EQ(interval.GetValue(), 0.0f);
    EXPECT_EQ(interval.GetRestTime(), 0.0f);
    EXPECT_EQ(interval.GetPaceTime(), 0.0f);

    CMOMVX_WorkoutInterval source;
    source.LoadFromRecord(WORKOUTINTERVALTYPE_TIME, 600.0f, 60.0f, 120.0f);
    interval.CopyValues(&source);
    EXPECT_EQ(interval.GetIntervalType(), 1400u);
    EXPECT_FLOAT_EQ(interval.GetPaceTime(), 120.0f);

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    interval.SetName("Interval 1");
    interval.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_WorkoutInterval",
        "row Name=Interval 1 (under first) ro",
        "row Type=1400 (under first) ro",
        "row Value=600.00000 (under first) ro",
        "row RestTime=60.00000 (under first) ro",
        "row PaceTime=120.00000 (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

TEST(WorkoutIntervalTypes, ComboListsTheTypesAndFallsBackToTheFirst)
{
    testsupport::ComboTestWindow<> window;
    CComboBox& combo = window.combo;
    // This entry must be gone after filling, which shows that the combo is emptied first.
    combo.AddString("stale");

    // 7 is no interval type, so the first entry is selected. The result is the type of the
    // selected entry, not its position.
    EXPECT_EQ(FillWorkoutIntervalTypeCombo(&combo, 7), 0);
    EXPECT_EQ(window.Texts(), (std::vector<std::string>{"None", "Time", "Distance"}));
    // Each entry carries its type as item data, so a selection can be turned back into a type
    // without comparing texts.
    EXPECT_EQ(window.Data(), (std::vector<DWORD_PTR>{0, 1400, 1401}));
    EXPECT_EQ(combo.GetCurSel(), 0);

    // Type 1401 sits at position 2, and the count stays 3 because the second call replaces the
    // entries.
    EXPECT_EQ(FillWorkoutIntervalTypeCombo(&combo, 1401), 1401);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetCount(), 3);

    EXPECT_EQ(GetWorkoutIntervalTypeName(1400), "Time");
    EXPECT_EQ(GetWorkoutIntervalTypeName(0), "None");
    // The name look-up has no fallback: an unknown type gives an empty text, not "None".
    EXPECT_EQ(GetWorkoutIntervalTypeName(1402), "");
}

TEST(WorkoutsUnit, TakesTheUnitSystemAndMatchesItsNumber)
{
    CMOMVX_Unit unit;
    unit.LoadFromRecord(&UnitSystemTable[1]);
    CMOMVX_WorkoutsUnit workoutsUnit;
    // Takes key and number from a unit object, here the imperial row of the unit table.
    workoutsUnit.LoadFromRecord(&unit);
    EXPECT_EQ(workoutsUnit.GetUnitsKey(), "UNITS_IMPERIAL");
    EXPECT_EQ(workoutsUnit.GetUnitsNumber(), 2);

    const CMOID_MVX_WorkoutsUnit imperial(2);
    const CMOID_MVX_WorkoutsUnit metric(1);
    // The number agrees, but this is the identifier of a unit and not of a workouts unit, so it
    // must not match.
    const CMOID_MVX_Unit unitId(2, "UNITS_IMPERIAL");
    EXPECT_TRUE(workoutsUnit.Matches(&imperial));
    EXPECT_FALSE(workoutsUnit.Matches(&metric));
    EXPECT_FALSE(workoutsUnit.Matches(&unitId));

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    workoutsUnit.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    // Two rows share the caption Units: the key comes first, the number second.
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_WorkoutsUnit",
        "row Units=UNITS_IMPERIAL (under first) ro",
        "row Units=2 (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

} // namespace
