/*
 * Builds and tears down the table branch of the object tree. CMOTables creates the two
 * collections, and each collection opens its database, then creates, inserts and initialises one
 * node per type id in its list. The shared work is in OpenAndCreateMembers; the collections supply
 * the path, the connect string, the id list and whether the members are loaded. Tear-down runs the
 * other way, with the nodes gone before their database is deleted.
 */
#include "db/CMOTables.h"

#include "db/CMOTable.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"

#include <memory>

CMOTables* g_pMOTables = nullptr;
CMOTablesMorvexParameters* g_pMOTablesMorvexParameters = nullptr;
CMOTablesMorvexPersonals* g_pMOTablesMorvexPersonals = nullptr;

IMPLEMENT_DYNCREATE(CMOTables, CMorvexObj)

CMOTables::CMOTables()
    : CMorvexObj(TypeId)
{
    g_pMOTables = this;
}

CMOTables::~CMOTables()
{
    // The test keeps a pointer that a later instance has taken over.
    if (g_pMOTables == this)
        g_pMOTables = nullptr;
}

void CMOTables::Init(CMOInitInfo* pInfo)
{
    // The order matters: the parameters collection is complete before the personals one is
    // started.
    for (int nTypeId : {int(CMOTablesMorvexParameters::TypeId), int(CMOTablesMorvexPersonals::TypeId)}) {
        CMorvexObj* pChild = CreateObjectByTypeId(nTypeId);
        if (pChild == nullptr)
            continue;
        // Inserted before Init, so the tree already holds the child if Init throws.
        InsertChild(pChild, -1, TRUE);
        pChild->Init();
        // Filling the tree at start-up is not an edit, so the node is marked unmodified.
        pChild->SetModified(FALSE, TRUE, FALSE);
    }
    CMorvexObj::Init(pInfo);
}

IMPLEMENT_DYNAMIC(CMOTablesDatabase, CMorvexObj)

CMOTablesDatabase::CMOTablesDatabase(int nTypeId)
    : CMorvexObj(nTypeId)
{
}

CMOTablesDatabase::~CMOTablesDatabase()
{
    // The members' recordsets go before the database they stand on.
    RemoveAllChildren(FALSE);
    // Still null when Open never succeeded, and deleting null does nothing.
    delete m_pDatabase;
    m_pDatabase = nullptr;
}

namespace {

// Ends the status-bar progress however the Init ends.
class ProgressScope {
public:
    ProgressScope(const CString& title, int count) { AfxGetUiServices().ProgressBegin(title, count); }
    ~ProgressScope() { AfxGetUiServices().ProgressEnd(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
};

// Falls back to an empty caption when the class table does not exist yet or has no row for the id.
CString DefaultCaption(int nTypeId)
{
    const CMORuntimeClassRow* pRow =
        g_pMORuntimeClasses != nullptr ? g_pMORuntimeClasses->Lookup(nTypeId) : nullptr;
    return pRow != nullptr ? pRow->GetDefaultCaption() : CString();
}

} // namespace

void CMOTablesDatabase::OpenAndCreateMembers(const CString& path, const CString& connect,
                                             const std::vector<int>& memberIds, BOOL bLoadMembers)
{
    // A repeated Init returns here, so the database is not opened twice and no member is created
    // twice.
    if (m_pDatabase != nullptr)
        return;
    // One step per member: 42 for the parameters and 6 for the personals. Made before the open, so
    // a throwing Open ends the progress too.
    ProgressScope progress("Progress", static_cast<int>(memberIds.size()));

    // Until release the pointer owns the object, so a throwing Open frees it and leaves
    // m_pDatabase null, and Init can be tried again.
    auto pDatabase = std::make_unique<CDaoDatabase>();
    pDatabase->Open(path, TRUE, FALSE, connect);
    m_pDatabase = pDatabase.release();

    CUiServices& ui = AfxGetUiServices();
    for (int nTypeId : memberIds) {
        CString text;
        // Format takes variable arguments, so the text goes in through GetString.
        // CMOTBL_MPA_Colors with the caption "Colors" would show "Load Colors table".
        text.Format("Load %s table", DefaultCaption(nTypeId).GetString());
        ui.ProgressSetText(text);
        ui.ProgressStep();

        CMorvexObj* pMember = CreateObjectByTypeId(nTypeId);
        // An id that yields no object is skipped; its progress step is already counted, so the bar
        // still reaches its end.
        if (pMember == nullptr)
            continue;
        InsertChild(pMember, -1, TRUE);
        // Carries the open database to the node. It lives for this one pass only, so a node must
        // not keep its address.
        CMOII_TA_Table record(m_pDatabase);
        pMember->Init(&record);
        if (bLoadMembers)
            pMember->Load(-1);
        else
            pMember->SetModified(FALSE, TRUE, FALSE);
    }
    // Reached only when no member has thrown.
    CMorvexObj::Init(nullptr);
}

IMPLEMENT_DYNCREATE(CMOTablesMorvexParameters, CMOTablesDatabase)

CMOTablesMorvexParameters::CMOTablesMorvexParameters()
    : CMOTablesDatabase(TypeId)
{
    g_pMOTablesMorvexParameters = this;
}

CMOTablesMorvexParameters::~CMOTablesMorvexParameters()
{
    if (g_pMOTablesMorvexParameters == this)
        g_pMOTablesMorvexParameters = nullptr;
}

const std::vector<int>& CMOTablesMorvexParameters::MemberTypeIds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<int> ids = {
        CMOTBL_MPA_AAMsToDevice::TypeId,
        CMOTBL_MPA_AMGraph::TypeId,
        CMOTBL_MPA_AMStatSubType::TypeId,
        CMOTBL_MPA_AMStatType::TypeId,
        CMOTBL_MPA_AMXYplot::TypeId,
        CMOTBL_MPA_Calibration::TypeId,
        CMOTBL_MPA_Colors::TypeId,
        CMOTBL_MPA_Comps::TypeId,
        CMOTBL_MPA_CompsToDevice::TypeId,
        CMOTBL_MPA_ComputerRaceComponentsToDevice::TypeId,
        CMOTBL_MPA_ComputerRaces::TypeId,
        CMOTBL_MPA_ControlFamilies::TypeId,
        CMOTBL_MPA_ControlStyles::TypeId,
        CMOTBL_MPA_DashboardsSets::TypeId,
        CMOTBL_MPA_DashboardsThemes::TypeId,
        CMOTBL_MPA_Devices::TypeId,
        CMOTBL_MPA_MorvexParametersInfo::TypeId,
        CMOTBL_MPA_GroupsName::TypeId,
        CMOTBL_MPA_Languages::TypeId,
        CMOTBL_MPA_OpenedFiles::TypeId,
        CMOTBL_MPA_PAMs::TypeId,
        CMOTBL_MPA_PAMsParameters::TypeId,
        CMOTBL_MPA_PAMsToDevice::TypeId,
        CMOTBL_MPA_Parameters::TypeId,
        CMOTBL_MPA_RAMsToDevice::TypeId,
        CMOTBL_MPA_ReportComps::TypeId,
        CMOTBL_MPA_ReportCompsToDevice::TypeId,
        CMOTBL_MPA_Sensors::TypeId,
        CMOTBL_MPA_SensorsToDevice::TypeId,
        CMOTBL_MPA_SMs::TypeId,
        CMOTBL_MPA_SMsToDevice::TypeId,
        CMOTBL_MPA_SplitsFamilies::TypeId,
        CMOTBL_MPA_SubDevices::TypeId,
        CMOTBL_MPA_SubGroupsName::TypeId,
        CMOTBL_MPA_TrainingComponentsToDevice::TypeId,
        CMOTBL_MPA_Trainings::TypeId,
        CMOTBL_MPA_TrainingSessions::TypeId,
        CMOTBL_MPA_Transfer::TypeId,
        CMOTBL_MPA_TSMs::TypeId,
        CMOTBL_MPA_TSMsToDevice::TypeId,
        CMOTBL_MPA_XYplot::TypeId,
        CMOTBL_MPA_ZonesFamilies::TypeId,
    };
    return ids;
}

void CMOTablesMorvexParameters::Init(CMOInitInfo*)
{
    // TRUE loads each member right after its Init, unlike the personals.
    OpenAndCreateMembers(ParametersDatabasePath, MakeDatabaseConnect(MorvexDatabaseKind::Parameters),
                         MemberTypeIds(), TRUE);
}

IMPLEMENT_DYNCREATE(CMOTablesMorvexPersonals, CMOTablesDatabase)

CMOTablesMorvexPersonals::CMOTablesMorvexPersonals()
    : CMOTablesDatabase(TypeId)
{
    g_pMOTablesMorvexPersonals = this;
}

CMOTablesMorvexPersonals::~CMOTablesMorvexPersonals()
{
    if (g_pMOTablesMorvexPersonals == this)
        g_pMOTablesMorvexPersonals = nullptr;
}

const std::vector<int>& CMOTablesMorvexPersonals::MemberTypeIds()
{
    static const std::vector<int> ids = {
        CMOTBL_MPE_MorvexPersonalsInfo::TypeId, CMOTBL_MPE_AFLs::TypeId,
        CMOTBL_MPE_FLs::TypeId,                 CMOTBL_MPE_Persons::TypeId,
        CMOTBL_MPE_PersonsStatisticData::TypeId, CMOTBL_MPE_RFLs::TypeId,
    };
    return ids;
}

void CMOTablesMorvexPersonals::Init(CMOInitInfo*)
{
    // FALSE leaves the members initialised but not loaded; they are only marked unmodified.
    OpenAndCreateMembers(PersonalsDatabasePath, MakeDatabaseConnect(MorvexDatabaseKind::Personals),
                         MemberTypeIds(), FALSE);
}
