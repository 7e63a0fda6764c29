#include "controls/windows/CMyMorvexComboBox.h"

#include "controls/chart/AMGraphTables.h"
#include "db/CMOTables.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/ComboTestWindow.h"
#include "tests/support/ParametersComboTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Data = std::vector<DWORD_PTR>;

std::vector<std::string> KeptStrings(const CMyMorvexComboBox& combo, int nCount)
{
    std::vector<std::string> strings;
    for (int i = 0; i < nCount; ++i)
        strings.emplace_back(static_cast<LPCTSTR>(combo.GetItemString(i)));
    return strings;
}

TEST(CMyMorvexComboBox, KeepsOneStringPerIndex)
{
    testsupport::ComboTestWindow<CMyMorvexComboBox> window;
    CMyMorvexComboBox& combo = window.combo;
    EXPECT_EQ(combo.GetCurSelData(), static_cast<DWORD_PTR>(-1));

    combo.SetItemData(combo.AddString("a"), 5);
    combo.SetItemData(combo.AddString("b"), 6);
    combo.SetCurSel(1);
    EXPECT_EQ(combo.GetCurSelData(), 6u);

    // Setting past the end grows the array with empty strings.
    combo.SetItemString(2, "third");
    combo.SetItemString(0, "first");
    EXPECT_EQ(KeptStrings(combo, 4), (std::vector<std::string>{"first", "", "third", ""}));
    combo.SetItemString(2, "replaced");
    EXPECT_EQ(combo.GetItemString(2), "replaced");

    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetItemString(0), "");
    EXPECT_EQ(combo.GetCurSelData(), static_cast<DWORD_PTR>(-1));
}

TEST(AMGraphTables, DrawTypesOfAGraphTypeSelectTheGivenOrTheDefault)
{
    testsupport::ComboTestWindow<> window;
    struct Case {
        int nGraphType;
        int nDrawType;
        Texts texts;
        Data data;
        int nSelected;
    };
    const Case cases[] = {
        {1, 1, {"Flat", "Smooth"}, {1, 2}, 0},
        {1, 7, {"Flat", "Smooth"}, {1, 2}, 1},   // the line's default is smooth
        {2, 2, {"Flat"}, {1}, 0},
        {3, 1, {}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("graph " + std::to_string(c.nGraphType) + ", draw " + std::to_string(c.nDrawType));
        FillGraphDrawTypeCombo(&window.combo, c.nGraphType, c.nDrawType);
        EXPECT_EQ(window.Texts(), c.texts);
        EXPECT_EQ(window.Data(), c.data);
        EXPECT_EQ(window.combo.GetCurSel(), c.nSelected);
    }
}

using KeyedTypeCombosTest = testsupport::ParametersComboTest<CMyMorvexComboBox>;

TEST_F(KeyedTypeCombosTest, RaceAndTrainingTypesKeepTheirKeys)
{
    Exec("DELETE FROM [COMPUTERRACECOMPONENTSTODEVICE]");
    Exec("DELETE FROM [TRAININGCOMPONENTSTODEVICE]");
    const struct {
        LONG nId;
        const char* sub;
        const char* key;
        const char* name;
    } rows[] = {{8, "SDE_X", "RACE_SPRINT", "Sprint"}, {3, "SDE_X", "RACE_LONG", "Long distance"},
                {5, "SDE_Y", "RACE_OTHER", "Other"}};
    for (const auto& r : rows) {
        Exec("INSERT INTO [COMPUTERRACECOMPONENTSTODEVICE] (ID, SubDeviceType, RaceType, RaceTypeName) "
             "VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(r.nId), COleVariant(r.sub), COleVariant(r.key), COleVariant(r.name)});
        Exec("INSERT INTO [TRAININGCOMPONENTSTODEVICE] (ID, SubDeviceType, TrainingType, TrainingTypeName) "
             "VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(r.nId), COleVariant(r.sub), COleVariant(CString("T") + r.key),
              COleVariant(CString("Training ") + r.name)});
    }
    m_combo.SetItemString(5, "stale");

    FillComputerRaceTypeCombo(&m_combo, "SDE_X", "RACE_SPRINT");
    EXPECT_EQ(m_window->Texts(), (Texts{"Long distance", "Sprint"}));
    EXPECT_EQ(m_window->Data(), (Data{3, 8}));
    EXPECT_EQ(KeptStrings(m_combo, 3), (std::vector<std::string>{"RACE_LONG", "RACE_SPRINT", ""}));
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    EXPECT_EQ(m_combo.GetItemString(5), "");

    // The key must match exactly; none selected otherwise.
    FillComputerRaceTypeCombo(&m_combo, "SDE_X", "race_sprint");
    EXPECT_EQ(m_combo.GetCurSel(), -1);

    FillTrainingTypeCombo(&m_combo, "SDE_X", "TRACE_LONG");
    EXPECT_EQ(m_window->Texts(), (Texts{"Training Long distance", "Training Sprint"}));
    EXPECT_EQ(KeptStrings(m_combo, 2), (std::vector<std::string>{"TRACE_LONG", "TRACE_SPRINT"}));
    EXPECT_EQ(m_combo.GetCurSel(), 0);

    FillTrainingTypeCombo(&m_combo, "SDE_NONE", "TRACE_LONG");
    EXPECT_EQ(m_combo.GetCount(), 0);
}

}  // namespace
