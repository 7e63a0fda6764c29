/*
 * Gives the program one global pointer per database table to a record set that a table object
 * owns. A macro stamps out a class for each table, and the shared base creates and deletes the
 * set. Init of such a class hands the base a factory and, for some tables, a name to look up
 * first; the set that comes back is then published in the global. The global is null until Init
 * has run and stays null when the looked-up table is absent, so code that uses it has to allow for
 * that.
 */
#include "db/CMOTable.h"

#include "db/CMPA_AAMsToDeviceSet.h"
#include "db/CMPA_AMGraphSet.h"
#include "db/CMPA_AMXYplotSet.h"
#include "db/CMPA_CalibrationSet.h"
#include "db/CMPA_CompsSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_DashboardsSetsSet.h"
#include "db/CMPA_DashboardsThemesSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_GroupsNameSet.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_MorvexParametersInfoSet.h"
#include "db/CMPA_OpenedFilesSet.h"
#include "db/CMPA_PAMsParametersSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_RAMsToDeviceSet.h"
#include "db/CMPA_ReportCompsSet.h"
#include "db/CMPA_SMsToDeviceSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_SubGroupsNameSet.h"
#include "db/CMPA_TSMsSet.h"
#include "db/CMPA_TrainingComponentsToDeviceSet.h"
#include "db/CMPA_TrainingsSet.h"
#include "db/CMPA_TransferSet.h"
#include "db/CMPA_XYplotSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_MorvexPersonalsInfoSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/generated/ParametersSets.h"
#include "db/generated/PersonalsSets.h"
#include "model/CMOInitInfo.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoTypes.h"

// Run-time class information only: the base needs a type id to be constructed, so it cannot be
// created by class as the generated classes can.
IMPLEMENT_DYNAMIC(CMOTable, CMorvexObj)

CMOTable::CMOTable(int nTypeId)
    : CMorvexObj(nTypeId)
{
}

// The destructor of the generated class runs before this one and has already cleared the global if
// it pointed at this set. Deleting the set any earlier would leave that global dangling for a
// while.
CMOTable::~CMOTable()
{
    delete m_pSet;
    m_pSet = nullptr;
}

// Ends in one of three ways: it throws on unusable start-up data, returns with m_pSet still null
// because the table is absent, or returns with a set in m_pSet. The caller therefore has to test
// m_pSet before using it. The set is only constructed on the database here; no query is run
// through it.
void CMOTable::InitTable(CMOInitInfo* pInfo, SetFactory pfnCreate, LPCTSTR lpszCheckTable)
{
    auto* pRecord = dynamic_cast<CMOII_TA_Table*>(pInfo);
    // One test covers three cases, since the cast gives null for a null pInfo as well as for an
    // info object of another type; the third is an info object without a database. The call
    // throws, so pDatabase is not null from here on.
    if (pRecord == nullptr || pRecord->m_pDatabase == nullptr)
        AfxThrowInvalidArgException();
    CDaoDatabase* pDatabase = pRecord->m_pDatabase;

    // Starts as true so that a table passed without a name to check is taken as present, with no
    // look at the database.
    bool exists = true;
    if (lpszCheckTable != nullptr) {
        // Older parameters databases lack some tables; their sets stay null
        // and every user of them tests for that.
        try {
            CDaoTableDefInfo info;
            // Only whether this call throws matters; what it writes to info is not used. The names
            // arrive in brackets, such as "[AMGraph]", and go through AfxDaoBareName for the
            // lookup.
            pDatabase->GetTableDefInfo(AfxDaoBareName(lpszCheckTable), info, AFX_DAO_PRIMARY_INFO);
        } catch (CDaoException* e) {
            // The exception is caught as a pointer, so it has to be released here with Delete. Any
            // CDaoException counts as an absent table, while exceptions of other types pass on to
            // the caller.
            e->Delete();
            exists = false;
        }
    }
    // A second Init keeps the set made by the first, even if it brings another database. Creating
    // a new one would leak the old set and pull it from under code that still holds the global.
    if (exists && m_pSet == nullptr) {
        m_pSet = pfnCreate(pDatabase);
        m_pSet->SetDefaultDBName(pDatabase->GetName());
    }
    // Reached for an absent table too, so a missing optional table does not stop the object's own
    // initialisation.
    CMorvexObj::Init(pInfo);
}

// Defines a table class and its global pointer. The check argument is the table name to look up
// before the set is created, or nullptr for no lookup. The cast in Init is unchecked and relies on
// m_pSet being filled only by the factory for the same set_class. The destructor clears the global
// only if it still points at its own set: if objects A and B of one class are initialised in turn,
// the global holds B's set, and destroying A leaves it alone. Keep line comments out of the body,
// as the backslashes would make them swallow the rest.
#define MORVEX_IMPLEMENT_TABLE(class_name, set_class, global, check)                                     \
    IMPLEMENT_DYNCREATE(class_name, CMOTable)                                                           \
    set_class* global = nullptr;                                                                        \
    class_name::class_name()                                                                            \
        : CMOTable(TypeId)                                                                              \
    {                                                                                                   \
    }                                                                                                   \
    class_name::~class_name()                                                                           \
    {                                                                                                   \
        if (m_pSet != nullptr && global == m_pSet)                                                      \
            global = nullptr;                                                                           \
    }                                                                                                   \
    void class_name::Init(CMOInitInfo* pInfo)                                                           \
    {                                                                                                   \
        InitTable(                                                                                      \
            pInfo, [](CDaoDatabase* pDatabase) -> CMorvexRecordSet* { return new set_class(pDatabase); }, \
            check);                                                                                     \
        if (m_pSet != nullptr)                                                                          \
            global = static_cast<set_class*>(m_pSet);                                                   \
    }

// One line per table; the last argument decides what happens when the database lacks it. For
// CMOTBL_MPA_Trainings, "[Trainings]" is looked up, the lookup throws, m_pSet stays null and so
// does g_pMPA_TrainingsSet. For CMOTBL_MPA_Devices, with nullptr, the set is created without a
// lookup, so a missing table is not noticed during Init. Give a name here only if the users of the
// global test it for null.
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_AAMsToDevice, CMPA_AAMsToDeviceSet, g_pMPA_AAMsToDeviceSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_AMGraph, CMPA_AMGraphSet, g_pMPA_AMGraphSet, "[AMGraph]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_AMStatSubType, CMPA_AMStatSubTypeSet, g_pMPA_AMStatSubTypeSet, "[AMStatSubType]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_AMStatType, CMPA_AMStatTypeSet, g_pMPA_AMStatTypeSet, "[AMStatType]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_AMXYplot, CMPA_AMXYplotSet, g_pMPA_AMXYplotSet, "[AMXYplot]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Calibration, CMPA_CalibrationSet, g_pMPA_CalibrationSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Colors, CMPA_ColorsSet, g_pMPA_ColorsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Comps, CMPA_CompsSet, g_pMPA_CompsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_CompsToDevice, CMPA_CompsToDeviceSet, g_pMPA_CompsToDeviceSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_ComputerRaceComponentsToDevice, CMPA_ComputerRaceComponentsToDeviceSet, g_pMPA_ComputerRaceComponentsToDeviceSet, "[COMPUTERRACECOMPONENTSTODEVICE]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_ComputerRaces, CMPA_ComputerRacesSet, g_pMPA_ComputerRacesSet, "[COMPUTERRACES]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_ControlFamilies, CMPA_ControlFamiliesSet, g_pMPA_ControlFamiliesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_ControlStyles, CMPA_ControlStylesSet, g_pMPA_ControlStylesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_DashboardsSets, CMPA_DashboardsSetsSet, g_pMPA_DashboardsSetsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_DashboardsThemes, CMPA_DashboardsThemesSet, g_pMPA_DashboardsThemesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Devices, CMPA_DevicesSet, g_pMPA_DevicesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_MorvexParametersInfo, CMPA_MorvexParametersInfoSet, g_pMPA_MorvexParametersInfoSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_GroupsName, CMPA_GroupsNameSet, g_pMPA_GroupsNameSet, "[GroupsName]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Languages, CMPA_LanguagesSet, g_pMPA_LanguagesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_OpenedFiles, CMPA_OpenedFilesSet, g_pMPA_OpenedFilesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_PAMs, CMPA_PAMsSet, g_pMPA_PAMsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_PAMsParameters, CMPA_PAMsParametersSet, g_pMPA_PAMsParametersSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_PAMsToDevice, CMPA_PAMsToDeviceSet, g_pMPA_PAMsToDeviceSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Parameters, CMPA_ParametersSet, g_pMPA_ParametersSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_RAMsToDevice, CMPA_RAMsToDeviceSet, g_pMPA_RAMsToDeviceSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_ReportComps, CMPA_ReportCompsSet, g_pMPA_ReportCompsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_ReportCompsToDevice, CMPA_ReportCompsToDeviceSet, g_pMPA_ReportCompsToDeviceSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Sensors, CMPA_SensorsSet, g_pMPA_SensorsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_SensorsToDevice, CMPA_SensorsToDeviceSet, g_pMPA_SensorsToDeviceSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_SMs, CMPA_SMsSet, g_pMPA_SMsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_SMsToDevice, CMPA_SMsToDeviceSet, g_pMPA_SMsToDeviceSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_SplitsFamilies, CMPA_SplitsFamiliesSet, g_pMPA_SplitsFamiliesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_SubDevices, CMPA_SubDevicesSet, g_pMPA_SubDevicesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_SubGroupsName, CMPA_SubGroupsNameSet, g_pMPA_SubGroupsNameSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_TrainingComponentsToDevice, CMPA_TrainingComponentsToDeviceSet, g_pMPA_TrainingComponentsToDeviceSet, "[TrainingComponentsToDevice]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Trainings, CMPA_TrainingsSet, g_pMPA_TrainingsSet, "[Trainings]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_TrainingSessions, CMPA_TrainingSessionsSet, g_pMPA_TrainingSessionsSet, "[TRAININGSESSIONS]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_Transfer, CMPA_TransferSet, g_pMPA_TransferSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_TSMs, CMPA_TSMsSet, g_pMPA_TSMsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_TSMsToDevice, CMPA_TSMsToDeviceSet, g_pMPA_TSMsToDeviceSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_XYplot, CMPA_XYplotSet, g_pMPA_XYplotSet, "[XYplot]")
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPA_ZonesFamilies, CMPA_ZonesFamiliesSet, g_pMPA_ZonesFamiliesSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPE_MorvexPersonalsInfo, CMPE_MorvexPersonalsInfoSet, g_pMPE_MorvexPersonalsInfoSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPE_AFLs, CMPE_AFLsSet, g_pMPE_AFLsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPE_FLs, CMPE_FLsSet, g_pMPE_FLsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPE_Persons, CMPE_PersonsSet, g_pMPE_PersonsSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPE_PersonsStatisticData, CMPE_PersonsStatisticDataSet, g_pMPE_PersonsStatisticDataSet, nullptr)
MORVEX_IMPLEMENT_TABLE(CMOTBL_MPE_RFLs, CMPE_RFLsSet, g_pMPE_RFLsSet, nullptr)
