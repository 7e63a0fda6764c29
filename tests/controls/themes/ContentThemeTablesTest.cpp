// The theme tables of the control kinds: the first row of an id names the
// provider class, and a class that is not built gives no provider.

#include "controls/themes/ContentThemeTables.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Looks rows up by kind and id together, since the same id means different things in different
// kinds: 0 has a row for Static and none for Graph.
TEST(ContentThemeTablesTest, RowsNameTheProvidersOfTheirKind)
{
    struct Case {
        ThemeTableKind kind;
        int themeId;
        const char* provider;   // null: no row
    };
    const Case cases[] = {
        {ThemeTableKind::Graph, 7, nullptr},
        {ThemeTableKind::Graph, 0, nullptr},
        {ThemeTableKind::Graph, 251, "CMCTheme_Graph_PCM_AM_Zones"},
        {ThemeTableKind::Static, 112, "CMCTheme_Static_TitleOGTraining_Monitor"},
        {ThemeTableKind::Static, 113, nullptr},
        {ThemeTableKind::Static, 0, "CMCTheme_Static"},
        {ThemeTableKind::Button, 205, "CMCTheme_Button_PersonsHistory_ShiftRight"},
        {ThemeTableKind::Grid, 200, "CMCTheme_Grid_GEN_PersonsList"},
        {ThemeTableKind::List, 202, "CMCTheme_List_GEN_SesionsList"},
        {ThemeTableKind::Device, 151, "CMCTheme_Device_ZentrovaB"},
        {ThemeTableKind::TimeSlider, 8, "CMCTheme_TimeSlider_PE_Sessions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.themeId);
        const ThemeTableRow* pRow = FindThemeRow(c.kind, c.themeId);
        // A missing row is a valid answer and comes back as null, so these cases stop before the
        // provider name is read.
        if (c.provider == nullptr) {
            EXPECT_EQ(pRow, nullptr);
        } else {
            ASSERT_NE(pRow, nullptr);
            // The names are C strings, so their text is compared and not their addresses.
            EXPECT_STREQ(pRow->lpszProviderClass, c.provider);
        }
    }
    // Theme 0, the fallback of every kind, has a row only for these.
    std::set<ThemeTableKind> withDefault;
    // The scan ends at TimeSlider, so a kind added after it in the enumeration would go unchecked
    // until this bound moves.
    for (int k = 0; k <= static_cast<int>(ThemeTableKind::TimeSlider); ++k)
        if (FindThemeRow(static_cast<ThemeTableKind>(k), 0) != nullptr)
            withDefault.insert(static_cast<ThemeTableKind>(k));
    // Comparing whole sets catches both a lost default row and a new one. A kind that gains a row
    // for theme 0 has to be added here.
    EXPECT_EQ(withDefault, (std::set<ThemeTableKind>{ThemeTableKind::Button, ThemeTableKind::CheckBox,
                                                     ThemeTableKind::Edit, ThemeTableKind::Grid,
                                                     ThemeTableKind::List, ThemeTableKind::RaceTrack,
                                                     ThemeTableKind::Scoreboard, ThemeTableKind::Static}));
}

TEST(ContentThemeTablesTest, ARowFindsItsProviderByNameAndAnIdWithoutARowNone)
{
    // An id without a row gives null from both lookups, the row's and the class's.
    EXPECT_EQ(FindThemeRow(ThemeTableKind::TimeSlider, 2), nullptr);
    EXPECT_EQ(FindThemeClass(ThemeTableKind::TimeSlider, 2), nullptr);
    // The row's class is found by its name.
    EXPECT_EQ(FindThemeClass(ThemeTableKind::Gauge, 1), CRuntimeClass::FromName("CMCTheme_Gauge_PER_AM_Revolutions"));
    // The comparison above would also hold if both sides were null, so this line proves that the
    // class really exists.
    EXPECT_NE(FindThemeClass(ThemeTableKind::Gauge, 1), nullptr);
}

// Goes through the chart ids one by one, so a row that names the wrong class, or a class that was
// not registered, is reported with its theme id.
TEST(ContentThemeTablesTest, EachChartRowFindsItsProviderAndAChartThemeWithoutARowHasNone)
{
    const std::pair<int, const char*> rows[] = {
        {1, "CMCTheme_Graph_PER_AM_Revolutions"}, {2, "CMCTheme_Graph_PER_AM_Zones"},
        {3, "CMCTheme_Graph_PER_AM_XY"},          {4, "CMCTheme_Graph_PER_SM_Trainings"},
        {5, "CMCTheme_Graph_PER_SM_Zones"},       {6, "CMCTheme_Graph_PER_SM_XY"},
        {50, "CMCTheme_Graph_GRP_AM_Revolutions"}, {51, "CMCTheme_Graph_GRP_AM_Zones"},
        {52, "CMCTheme_Graph_GRP_AM_XY"},         {53, "CMCTheme_Graph_GRP_SM_Training"},
        {54, "CMCTheme_Graph_GRP_SM_TSM_Training"}, {55, "CMCTheme_Graph_GRP_SM_Zones"},
        {56, "CMCTheme_Graph_GRP_SM_XY"},         {251, "CMCTheme_Graph_PCM_AM_Zones"},
        {250, "CMCTheme_Graph_PCM_SM"},           {300, "CMCTheme_Graph_GCM_SM"},
        {301, "CMCTheme_Graph_GCM_SM_TSM"},
    };
    for (const auto& [nTheme, name] : rows) {
        const CRuntimeClass* pClass = FindThemeClass(ThemeTableKind::Graph, nTheme);
        // Asserted before the comparison, because a null class would otherwise equal the null that
        // an unknown name gives.
        ASSERT_NE(pClass, nullptr) << nTheme;
        // Runtime classes are single objects, so equal pointers mean the same class.
        EXPECT_EQ(pClass, CRuntimeClass::FromName(name)) << nTheme;
    }
    // 7 lies in the gap between the person charts, which end at 6, and the group charts, which
    // start at 50.
    EXPECT_EQ(FindThemeRow(ThemeTableKind::Graph, 7), nullptr);
    EXPECT_EQ(FindThemeClass(ThemeTableKind::Graph, 7), nullptr);
}

}  // namespace
