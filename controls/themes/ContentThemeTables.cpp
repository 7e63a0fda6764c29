/*
 * Turns a control kind and a theme id into the runtime class that can create the content provider.
 * GetThemeTable picks the kind's constant table, FindThemeRow scans it for the id, and
 * FindThemeClass resolves the row's name through the runtime class registry. Because rows hold
 * names instead of class pointers, this code needs no provider's header except the base's. An id
 * has a meaning only together with its kind: 1 names a different class for Gauge, Digital, Graph,
 * Grid and Polar.
 */
#include "controls/themes/ContentThemeTables.h"

#include "controls/themes/CMCTheme.h"

namespace {

// Ids need to be unique within one table only: 104 also stands in kCheckBox and kStatic, with
// other classes.
constexpr ThemeTableRow kButton[] = {
    {0, "CMCTheme_Button"},
    {104, "CMCTheme_Button_TitleInfo"},
    {201, "CMCTheme_Button_DlgHeader"},
    {203, "CMCTheme_Button_PersonsHistory_Selection"},
    {204, "CMCTheme_Button_PersonsHistory_ShiftLeft"},
    {205, "CMCTheme_Button_PersonsHistory_ShiftRight"},
};
constexpr ThemeTableRow kCheckBox[] = {
    {0, "CMCTheme_CheckBox"},
    {104, "CMCTheme_CheckBox_RavazIvid"},
};
constexpr ThemeTableRow kDevice[] = {
    {150, "CMCTheme_Device_Zentrova"},
    {151, "CMCTheme_Device_ZentrovaB"},
};
constexpr ThemeTableRow kDigital[] = {
    {1, "CMCTheme_Digital_PER_AM_Revolutions"},
};
constexpr ThemeTableRow kEdit[] = {
    {0, "CMCTheme_Edit"},
};
constexpr ThemeTableRow kGauge[] = {
    {1, "CMCTheme_Gauge_PER_AM_Revolutions"},
};
// Rows need not be sorted, as 251 before 250 shows, because the lookup walks the table from the
// top.
constexpr ThemeTableRow kGraph[] = {
    {1, "CMCTheme_Graph_PER_AM_Revolutions"},
    {2, "CMCTheme_Graph_PER_AM_Zones"},
    {3, "CMCTheme_Graph_PER_AM_XY"},
    {4, "CMCTheme_Graph_PER_SM_Trainings"},
    {5, "CMCTheme_Graph_PER_SM_Zones"},
    {6, "CMCTheme_Graph_PER_SM_XY"},
    {50, "CMCTheme_Graph_GRP_AM_Revolutions"},
    {51, "CMCTheme_Graph_GRP_AM_Zones"},
    {52, "CMCTheme_Graph_GRP_AM_XY"},
    {53, "CMCTheme_Graph_GRP_SM_Training"},
    {54, "CMCTheme_Graph_GRP_SM_TSM_Training"},
    {55, "CMCTheme_Graph_GRP_SM_Zones"},
    {56, "CMCTheme_Graph_GRP_SM_XY"},
    {251, "CMCTheme_Graph_PCM_AM_Zones"},
    {250, "CMCTheme_Graph_PCM_SM"},
    {300, "CMCTheme_Graph_GCM_SM"},
    {301, "CMCTheme_Graph_GCM_SM_TSM"},
};
// Ids 1, 4, 53, 54, 250, 300 and 301 carry the same suffix as their rows in kGraph, so keep the
// two tables in step. Not every graph id has a grid: 2 is found for Graph but gives null for Grid.
constexpr ThemeTableRow kGrid[] = {
    {0, "CMCTheme_Grid"},
    {1, "CMCTheme_Grid_PER_AM_Revolutions"},
    {4, "CMCTheme_Grid_PER_SM_Trainings"},
    {11, "CMCTheme_Grid_PER_BasicData"},
    {12, "CMCTheme_Grid_PER_TrainingSummary"},
    {14, "CMCTheme_Grid_PER_TotalSummary"},
    {53, "CMCTheme_Grid_GRP_SM_Training"},
    {54, "CMCTheme_Grid_GRP_SM_TSM_Training"},
    {250, "CMCTheme_Grid_PCM_SM"},
    {300, "CMCTheme_Grid_GCM_SM"},
    {301, "CMCTheme_Grid_GCM_SM_TSM"},
    {200, "CMCTheme_Grid_GEN_PersonsList"},
};
constexpr ThemeTableRow kList[] = {
    {0, "CMCTheme_List"},
    {202, "CMCTheme_List_GEN_SesionsList"},
};
constexpr ThemeTableRow kPolar[] = {
    {1, "CMCTheme_Polar_PER_AM_Revolutions"},
};
constexpr ThemeTableRow kRaceField[] = {
    {59, "CMCTheme_RaceField_Race"},
    {60, "CMCTheme_RaceField_Replay"},
};
constexpr ThemeTableRow kRaceTrack[] = {
    {0, "CMCTheme_RaceTrack"},
};
constexpr ThemeTableRow kScoreboard[] = {
    {0, "CMCTheme_Scoreboard"},
};
constexpr ThemeTableRow kStatic[] = {
    {0, "CMCTheme_Static"},
    {7, "CMCTheme_Static_PE_Name"},
    {9, "CMCTheme_Static_PE_NameAndTrainingDate"},
    {10, "CMCTheme_Static_PE_NameAndHistoryInterval"},
    {100, "CMCTheme_Static_TitleSessionSummary"},
    {105, "CMCTheme_Static_TitleTrainingDate"},
    {101, "CMCTheme_Static_TitleTrainingSummary"},
    {102, "CMCTheme_Static_TitleOYTraining"},
    {103, "CMCTheme_Static_TitleOGTraining_Recall"},
    {112, "CMCTheme_Static_TitleOGTraining_Monitor"},
    {104, "CMCTheme_Static_TitleInfo"},
    {106, "CMCTheme_Static_TitleCompareSignals"},
    {107, "CMCTheme_Static_TitleCompareZones"},
    {108, "CMCTheme_Static_TitleCompareSummary"},
    {109, "CMCTheme_Static_TitleCompareHistory"},
    {110, "CMCTheme_Static_TitlePersonCompareSignals"},
    {111, "CMCTheme_Static_TitlePersonCompareZones"},
};
constexpr ThemeTableRow kTimeSlider[] = {
    {8, "CMCTheme_TimeSlider_PE_Sessions"},
};

}  // namespace

// The span views arrays with static lifetime, so it and the row pointers taken from it stay valid
// for the whole run.
std::span<const ThemeTableRow> GetThemeTable(ThemeTableKind kind)
{
    switch (kind) {
    case ThemeTableKind::Button:
        return kButton;
    case ThemeTableKind::CheckBox:
        return kCheckBox;
    case ThemeTableKind::Device:
        return kDevice;
    case ThemeTableKind::Digital:
        return kDigital;
    case ThemeTableKind::Edit:
        return kEdit;
    case ThemeTableKind::Gauge:
        return kGauge;
    case ThemeTableKind::Graph:
        return kGraph;
    case ThemeTableKind::Grid:
        return kGrid;
    case ThemeTableKind::List:
        return kList;
    case ThemeTableKind::Polar:
        return kPolar;
    case ThemeTableKind::RaceField:
        return kRaceField;
    case ThemeTableKind::RaceTrack:
        return kRaceTrack;
    case ThemeTableKind::Scoreboard:
        return kScoreboard;
    case ThemeTableKind::Static:
        return kStatic;
    case ThemeTableKind::TimeSlider:
        return kTimeSlider;
    }
    // Reached only with a value outside the enumerators. The empty span makes the lookups below
    // end with null. Without a default label, a compiler can warn when a new kind lacks its case.
    return {};
}

const ThemeTableRow* FindThemeRow(ThemeTableKind kind, int nThemeId)
{
    for (const ThemeTableRow& row : GetThemeTable(kind))
        if (row.nThemeId == nThemeId)
            return &row;
    return nullptr;
}

const CRuntimeClass* FindThemeClass(ThemeTableKind kind, int nThemeId)
{
    const ThemeTableRow* pRow = FindThemeRow(kind, nThemeId);
    if (pRow == nullptr)
        return nullptr;
    // The lookup is by exact name, so the string in the row must match the name in the class's
    // IMPLEMENT_DYNCREATE; a misspelt row compiles and yields null here.
    const CRuntimeClass* pClass = CRuntimeClass::FromName(pRow->lpszProviderClass);
    // A class declared without DYNCREATE has no create function and could not be built from here.
    // The base check lets a caller treat the created object as a CMCTheme. For example, Gauge with
    // id 1 passes through its row to CMCTheme_Gauge_PER_AM_Revolutions, while Gauge with id 0 has
    // no row and stops earlier.
    if (pClass == nullptr || pClass->m_pfnCreateObject == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMCTheme)))
        return nullptr;
    return pClass;
}
