/*
 * Chooses which analysis and statistics modules a dashboard control shows. The theme number
 * decides the kind of module and whether one owner or all owners supply it. BindControl first has
 * NormalizeDataNames put the item's theme and names in order, then clears the control and fills
 * its lists from the persons or statistics holders. The lists receive plain pointers to objects
 * found in those trees, so they are valid just as long as the objects are.
 */
#include "config/dashboards/CMorvexControlHelper.h"

#include "config/dashboards/CMODashboardControl.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "model/AnalyseModuleNames.h"
#include "model/CMOID.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CMorvexControlHelper, CObject)

namespace {

// What a theme shows of the helper's objects.
enum class ThemeData {
    None,
    PersonModules,      // the first person's analysis modules
    PersonStatistics,   // the first holder's statistics modules
    GroupModules,       // one analysis module of every person
    GroupStatistics,    // one statistics module of every holder
};

// A theme number that is missing here counts as showing no modules, and BindControl then leaves
// the control untouched. A new module theme must therefore be added to this switch.
ThemeData DataOfTheme(int nTheme)
{
    switch (nTheme) {
    case 1: case 2: case 3:
        return ThemeData::PersonModules;
    case 4: case 5: case 6:
        return ThemeData::PersonStatistics;
    case 50: case 51: case 52: case 251:
        return ThemeData::GroupModules;
    case 53: case 54: case 55: case 56: case 250: case 300: case 301:
        return ThemeData::GroupStatistics;
    default:
        return ThemeData::None;
    }
}

BOOL ShowsAnalysisModules(ThemeData data)
{
    return data == ThemeData::PersonModules || data == ThemeData::GroupModules;
}

// The first keys of the key table's activity parameters and of its
// statistics modules.
constexpr LPCTSTR DefaultAnalysisName = "AAM_CADENCE_AVR";
constexpr LPCTSTR DefaultStatisticsName = "SM_TIME";

constexpr int FirstAnalysisModuleType = 3405, AnalysisModuleTypeRange = 39;
constexpr int StatisticsModuleType = 3401;

CMorvexObj* FindAnalysisModule(const CMorvexObj* pPerson, const CString& name)
{
    // The Find and First functions accept a null owner and answer null, and AddModule drops null.
    // Callers can therefore chain them without checks.
    const CMOID_MAI_AnalyseModule id(-1, name);
    return pPerson != nullptr ? pPerson->FindDescendant(&id) : nullptr;
}

CMorvexObj* FirstAnalysisModule(const CMorvexObj* pPerson)
{
    const CMOID id(FirstAnalysisModuleType, AnalysisModuleTypeRange);
    return pPerson != nullptr ? pPerson->FindDescendant(&id) : nullptr;
}

CMorvexObj* FindStatisticsModule(const CMorvexObj* pHolder, const CString& name)
{
    const CMOID_MAI_SM id(-1, name);
    return pHolder != nullptr ? pHolder->FindDescendant(&id) : nullptr;
}

CMorvexObj* FirstStatisticsModule(const CMorvexObj* pHolder)
{
    const CMOID id(StatisticsModuleType, 0);
    return pHolder != nullptr ? pHolder->FindDescendant(&id) : nullptr;
}

// The four lists of the control, or none of them.
struct DataLists {
    std::vector<CMorvexObj*>* pAll = nullptr;
    std::vector<CMorvexObj*>* pAnalysis = nullptr;
    std::vector<CMorvexObj*>* pStatistics = nullptr;

    explicit DataLists(CMODashboardControl& control)
        : pAll(control.GetDataList(CMODashboardControl::DataAll))
        , pAnalysis(control.GetDataList(CMODashboardControl::DataAnalysis))
        , pStatistics(control.GetDataList(CMODashboardControl::DataStatistics))
    {
    }
    // The lists are used together, so a control that lacks even one of them gets no data.
    BOOL Exist() const { return pAll != nullptr && pAnalysis != nullptr && pStatistics != nullptr; }
    // A module goes into the common list and the list of its kind, in the same order in both.
    void AddModule(CMorvexObj* pModule, std::vector<CMorvexObj*>& kindList) const
    {
        if (pModule == nullptr)
            return;
        pAll->push_back(pModule);
        kindList.push_back(pModule);
    }
};

// The named module of every owner in turn; when none has it, every
// owner's first module instead.
using FindNamed = CMorvexObj* (*)(const CMorvexObj*, const CString&);
using FindFirst = CMorvexObj* (*)(const CMorvexObj*);
// With three persons of whom the first and third have the named module, two modules are added and
// the second person is left out. The fallback runs when no owner at all has it, and then adds up
// to three first modules. The test reads pAll, so that list must be empty on entry.
void AddOnePerOwner(const CMorvexObjArray& owners, const CString& name, FindNamed find, FindFirst first,
                    const DataLists& lists, std::vector<CMorvexObj*>& kindList)
{
    for (INT_PTR i = 0; i < owners.GetSize(); ++i)
        lists.AddModule(find(owners[i], name), kindList);
    if (lists.pAll->empty()) {
        for (INT_PTR i = 0; i < owners.GetSize(); ++i)
            lists.AddModule(first(owners[i]), kindList);
    }
}

} // namespace

BOOL NormalizeDataNames(CMOMVX_DashboardItem& item)
{
    CMODashboardControl* pControl = item.GetControl();
    // A theme reset to 0 shows no modules, so the function then ends with FALSE below and the
    // names stay as they were.
    if (pControl != nullptr && !pControl->SupportsTheme(item.GetTheme()))
        item.SetTheme(0);
    const ThemeData data = DataOfTheme(item.GetTheme());
    if (data == ThemeData::None)
        return FALSE;
    std::vector<CString> names = item.GetDataNames();
    // Unknown keys are dropped; the remaining names keep their order, and duplicates stay.
    std::erase_if(names, [](const CString& name) { return GetAnalyseModuleKeyTypeId(name) == -1; });
    // The list is never empty after this, which BindControl needs for names.front(). Theme 4
    // without a usable name gets "SM_TIME", theme 1 gets "AAM_CADENCE_AVR".
    if (names.empty())
        names.emplace_back(ShowsAnalysisModules(data) ? DefaultAnalysisName : DefaultStatisticsName);
    item.SetDataNames(names);
    return TRUE;
}

void CMorvexControlHelper::Assign(const CMorvexControlHelper& other)
{
    if (&other == this)
        return;
    m_persons.Copy(other.m_persons);
    m_statisticsHolders.Copy(other.m_statisticsHolders);
}

void CMorvexControlHelper::RemoveAll()
{
    m_persons.RemoveAll();
    m_statisticsHolders.RemoveAll();
}

void CMorvexControlHelper::BindControl(CMOMVX_DashboardItem& item, CMODashboardControl& control) const
{
    if (!NormalizeDataNames(item))
        return;
    // Clearing comes before filling, because the fallbacks take an empty pAll to mean that no name
    // was found.
    control.ClearBoundData();
    const DataLists lists(control);
    if (!lists.Exist())
        return;
    // Read after normalising, so these are the cleaned names and there is at least one.
    const std::vector<CString>& names = item.GetDataNames();
    switch (DataOfTheme(item.GetTheme())) {
    case ThemeData::PersonModules:
        if (!m_persons.IsEmpty()) {
            const CMorvexObj* pPerson = m_persons[0];
            for (const CString& name : names)
                lists.AddModule(FindAnalysisModule(pPerson, name), *lists.pAnalysis);
            // Runs when none of the names gave a module; one hit among several names is enough to
            // skip it.
            if (lists.pAll->empty())
                lists.AddModule(FirstAnalysisModule(pPerson), *lists.pAnalysis);
        }
        // Statistics are added even without a person. They come from the holder's direct children,
        // not from deeper levels, and go into pStatistics alone, so pAll keeps just the analysis
        // modules.
        if (!m_statisticsHolders.IsEmpty() && m_statisticsHolders[0] != nullptr) {
            const CMorvexObj* pHolder = m_statisticsHolders[0];
            const CMOID statistics(StatisticsModuleType, 0);
            for (int i = 0; i < pHolder->GetChildCount(); ++i) {
                if (CMorvexObj* pChild = pHolder->ChildAt(i); pChild->Matches(&statistics))
                    lists.pStatistics->push_back(pChild);
            }
        }
        break;
    // There is no fallback here: names that the first holder lacks leave the lists empty.
    case ThemeData::PersonStatistics:
        if (!m_statisticsHolders.IsEmpty()) {
            for (const CString& name : names)
                lists.AddModule(FindStatisticsModule(m_statisticsHolders[0], name), *lists.pStatistics);
        }
        break;
    case ThemeData::GroupModules:
        // Group themes use the first name and ignore any others.
        AddOnePerOwner(m_persons, names.front(), FindAnalysisModule, FirstAnalysisModule, lists, *lists.pAnalysis);
        break;
    case ThemeData::GroupStatistics:
        AddOnePerOwner(m_statisticsHolders, names.front(), FindStatisticsModule, FirstStatisticsModule, lists,
                       *lists.pStatistics);
        break;
    // Not reached, since NormalizeDataNames has already answered FALSE for such a theme.
    case ThemeData::None:
        break;
    }
}
