/*
 * Declares the table nodes of the object tree and the typed global pointers through which the
 * program reaches the recordsets. CMOTable holds what the nodes share, the set pointer and the way
 * the set is built, while one macro stamps out a concrete class per table. A collection creates
 * each node by its type id, inserts it into the tree and then calls Init with a record that
 * carries the open database. A set has one current row shared by the whole program, so a field
 * read after another query on that set belongs to the newer query.
 */
#pragma once
// The table objects: one node per table of the two system databases, each
// owning the program-wide recordset of its table. The recordsets live from
// start-up to shut-down; every query helper re-runs its own SQL on them.

#include "model/CMorvexObj.h"

// Names are enough here, because this header handles both classes only through pointers.
class CDaoDatabase;
class CMorvexRecordSet;

// Base of the table nodes. It knows its set only as a CMorvexRecordSet, so the fields and query
// helpers of one table are reached through the typed globals below.
class CMOTable : public CMorvexObj {
    // Gives run-time type information without creation by class; the concrete nodes add that with
    // DECLARE_DYNCREATE, which needs their default constructor.
    DECLARE_DYNAMIC(CMOTable)

public:
    // A set stands on the database of its collection, so a node must be destroyed while that
    // database still exists. CMOTablesDatabase keeps this order by removing its children before it
    // deletes the database.
    ~CMOTable() override;

    // The set this node owns; null before Init and for a missing table.
    CMorvexRecordSet* GetRecordSet() const { return m_pSet; }

protected:
    // Protected, so a node can only come into being as one of the concrete table classes, which
    // supplies the id.
    explicit CMOTable(int nTypeId);

    using SetFactory = CMorvexRecordSet* (*)(CDaoDatabase* pDatabase);
    // Builds the set on the database of the CMOII_TA_Table record. With a
    // check name the table is looked up first, and a missing one leaves the
    // set null; without one a missing table throws from the set's
    // constructor to the caller.
    void InitTable(CMOInitInfo* pInfo, SetFactory pfnCreate, LPCTSTR lpszCheckTable);

    CString m_strText;
    // Starts null and stays so until InitTable has built the set, so code that takes it from a
    // node must be ready for null.
    CMorvexRecordSet* m_pSet = nullptr;
};

// Declares one node class; MORVEX_DECLARE_TABLE(CMOTBL_MPA_Colors, 8011) gives a CMOTBL_MPA_Colors
// whose TypeId is 8011. The constructor, destructor and Init are only declared and need
// definitions elsewhere. TypeId is a plain enum, so it converts to int in the MemberTypeIds lists
// without a cast. The id is the key by which a node is created, so it must be unique. Ids need not
// follow creation order: 8025 and 8026 come before 8018. A new table also needs its id in the
// MemberTypeIds list of its collection, or no node is made for it.
#define MORVEX_DECLARE_TABLE(class_name, type_id)         \
    class class_name : public CMOTable {                 \
        DECLARE_DYNCREATE(class_name)                    \
                                                         \
    public:                                              \
        enum : int { TypeId = type_id };                 \
        class_name();                                    \
        ~class_name() override;                          \
        void Init(CMOInitInfo* pInfo = nullptr) override; \
    };

// The tables of the parameters database, in creation order.
MORVEX_DECLARE_TABLE(CMOTBL_MPA_AAMsToDevice, 8005)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_AMGraph, 8006)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_AMStatSubType, 8007)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_AMStatType, 8008)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_AMXYplot, 8009)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Calibration, 8010)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Colors, 8011)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Comps, 8012)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_CompsToDevice, 8013)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_ComputerRaceComponentsToDevice, 8014)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_ComputerRaces, 8015)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_ControlFamilies, 8016)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_ControlStyles, 8017)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_DashboardsSets, 8025)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_DashboardsThemes, 8026)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Devices, 8018)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_MorvexParametersInfo, 8019)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_GroupsName, 8020)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Languages, 8021)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_OpenedFiles, 8024)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_PAMs, 8027)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_PAMsParameters, 8028)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_PAMsToDevice, 8029)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Parameters, 8030)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_RAMsToDevice, 8031)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_ReportComps, 8033)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_ReportCompsToDevice, 8034)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Sensors, 8035)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_SensorsToDevice, 8036)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_SMs, 8037)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_SMsToDevice, 8038)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_SplitsFamilies, 8039)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_SubDevices, 8040)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_SubGroupsName, 8041)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_TrainingComponentsToDevice, 8042)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Trainings, 8043)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_TrainingSessions, 8044)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_Transfer, 8045)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_TSMs, 8046)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_TSMsToDevice, 8047)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_XYplot, 8049)
MORVEX_DECLARE_TABLE(CMOTBL_MPA_ZonesFamilies, 8050)

// The tables of the personals database, in creation order.
MORVEX_DECLARE_TABLE(CMOTBL_MPE_MorvexPersonalsInfo, 8200)
MORVEX_DECLARE_TABLE(CMOTBL_MPE_AFLs, 8205)
MORVEX_DECLARE_TABLE(CMOTBL_MPE_FLs, 8210)
MORVEX_DECLARE_TABLE(CMOTBL_MPE_Persons, 8215)
MORVEX_DECLARE_TABLE(CMOTBL_MPE_PersonsStatisticData, 8220)
MORVEX_DECLARE_TABLE(CMOTBL_MPE_RFLs, 8335)

// The program-wide recordsets: null before start-up, after shut-down and
// for a table the database lacks.
class CMPA_AAMsToDeviceSet;
// Forward declarations keep the generated set headers out of files that only include this one. A
// file that calls a helper or reads a field must include the header of that set.
class CMPA_AMGraphSet;
class CMPA_AMStatSubTypeSet;
class CMPA_AMStatTypeSet;
class CMPA_AMXYplotSet;
class CMPA_CalibrationSet;
class CMPA_ColorsSet;
class CMPA_CompsSet;
class CMPA_CompsToDeviceSet;
class CMPA_ComputerRaceComponentsToDeviceSet;
class CMPA_ComputerRacesSet;
class CMPA_ControlFamiliesSet;
class CMPA_ControlStylesSet;
class CMPA_DashboardsSetsSet;
class CMPA_DashboardsThemesSet;
class CMPA_DevicesSet;
class CMPA_MorvexParametersInfoSet;
class CMPA_GroupsNameSet;
class CMPA_LanguagesSet;
class CMPA_OpenedFilesSet;
class CMPA_PAMsSet;
class CMPA_PAMsParametersSet;
class CMPA_PAMsToDeviceSet;
class CMPA_ParametersSet;
class CMPA_RAMsToDeviceSet;
class CMPA_ReportCompsSet;
class CMPA_ReportCompsToDeviceSet;
class CMPA_SensorsSet;
class CMPA_SensorsToDeviceSet;
class CMPA_SMsSet;
class CMPA_SMsToDeviceSet;
class CMPA_SplitsFamiliesSet;
class CMPA_SubDevicesSet;
class CMPA_SubGroupsNameSet;
class CMPA_TrainingComponentsToDeviceSet;
class CMPA_TrainingsSet;
class CMPA_TrainingSessionsSet;
class CMPA_TransferSet;
class CMPA_TSMsSet;
class CMPA_TSMsToDeviceSet;
class CMPA_XYplotSet;
class CMPA_ZonesFamiliesSet;
// From here on the sets belong to the personals database.
class CMPE_MorvexPersonalsInfoSet;
class CMPE_AFLsSet;
class CMPE_FLsSet;
class CMPE_PersonsSet;
class CMPE_PersonsStatisticDataSet;
class CMPE_RFLsSet;
// Each pointer has the type of its own set, so no cast is needed to use the table's helpers. The
// nodes own the sets, so code that borrows a pointer from here must not delete it.
extern CMPA_AAMsToDeviceSet* g_pMPA_AAMsToDeviceSet;
extern CMPA_AMGraphSet* g_pMPA_AMGraphSet;
extern CMPA_AMStatSubTypeSet* g_pMPA_AMStatSubTypeSet;
extern CMPA_AMStatTypeSet* g_pMPA_AMStatTypeSet;
extern CMPA_AMXYplotSet* g_pMPA_AMXYplotSet;
// Holds the calibration rows by type and id; the coefficient blobs of a device are read from the
// CompsToDevice set instead.
extern CMPA_CalibrationSet* g_pMPA_CalibrationSet;
extern CMPA_ColorsSet* g_pMPA_ColorsSet;
// The SQL name of this table is COMPONENTS, not Comps.
extern CMPA_CompsSet* g_pMPA_CompsSet;
// The SQL name of this table is COMPONENTSTODEVICE.
extern CMPA_CompsToDeviceSet* g_pMPA_CompsToDeviceSet;
extern CMPA_ComputerRaceComponentsToDeviceSet* g_pMPA_ComputerRaceComponentsToDeviceSet;
extern CMPA_ComputerRacesSet* g_pMPA_ComputerRacesSet;
extern CMPA_ControlFamiliesSet* g_pMPA_ControlFamiliesSet;
extern CMPA_ControlStylesSet* g_pMPA_ControlStylesSet;
extern CMPA_DashboardsSetsSet* g_pMPA_DashboardsSetsSet;
extern CMPA_DashboardsThemesSet* g_pMPA_DashboardsThemesSet;
extern CMPA_DevicesSet* g_pMPA_DevicesSet;
extern CMPA_MorvexParametersInfoSet* g_pMPA_MorvexParametersInfoSet;
extern CMPA_GroupsNameSet* g_pMPA_GroupsNameSet;
extern CMPA_LanguagesSet* g_pMPA_LanguagesSet;
extern CMPA_OpenedFilesSet* g_pMPA_OpenedFilesSet;
extern CMPA_PAMsSet* g_pMPA_PAMsSet;
extern CMPA_PAMsParametersSet* g_pMPA_PAMsParametersSet;
extern CMPA_PAMsToDeviceSet* g_pMPA_PAMsToDeviceSet;
extern CMPA_ParametersSet* g_pMPA_ParametersSet;
extern CMPA_RAMsToDeviceSet* g_pMPA_RAMsToDeviceSet;
extern CMPA_ReportCompsSet* g_pMPA_ReportCompsSet;
extern CMPA_ReportCompsToDeviceSet* g_pMPA_ReportCompsToDeviceSet;
extern CMPA_SensorsSet* g_pMPA_SensorsSet;
extern CMPA_SensorsToDeviceSet* g_pMPA_SensorsToDeviceSet;
extern CMPA_SMsSet* g_pMPA_SMsSet;
extern CMPA_SMsToDeviceSet* g_pMPA_SMsToDeviceSet;
extern CMPA_SplitsFamiliesSet* g_pMPA_SplitsFamiliesSet;
// ComponentDefinedForSubDevice opens a temporary set on this table instead of using this one, so
// it leaves the current row here alone.
extern CMPA_SubDevicesSet* g_pMPA_SubDevicesSet;
extern CMPA_SubGroupsNameSet* g_pMPA_SubGroupsNameSet;
extern CMPA_TrainingComponentsToDeviceSet* g_pMPA_TrainingComponentsToDeviceSet;
extern CMPA_TrainingsSet* g_pMPA_TrainingsSet;
extern CMPA_TrainingSessionsSet* g_pMPA_TrainingSessionsSet;
extern CMPA_TransferSet* g_pMPA_TransferSet;
extern CMPA_TSMsSet* g_pMPA_TSMsSet;
extern CMPA_TSMsToDeviceSet* g_pMPA_TSMsToDeviceSet;
extern CMPA_XYplotSet* g_pMPA_XYplotSet;
extern CMPA_ZonesFamiliesSet* g_pMPA_ZonesFamiliesSet;
// The personals collection is created second, so these pointers are still null while the
// parameters tables are being loaded.
extern CMPE_MorvexPersonalsInfoSet* g_pMPE_MorvexPersonalsInfoSet;
extern CMPE_AFLsSet* g_pMPE_AFLsSet;
extern CMPE_FLsSet* g_pMPE_FLsSet;
extern CMPE_PersonsSet* g_pMPE_PersonsSet;
extern CMPE_PersonsStatisticDataSet* g_pMPE_PersonsStatisticDataSet;
extern CMPE_RFLsSet* g_pMPE_RFLsSet;
