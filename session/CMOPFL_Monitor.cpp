/*
 * Builds the tree of a live recording from riders lent by a process-wide list, and reads the
 * serial-port settings from the device table. The list has to be installed before Init runs, since
 * Init walks it just once. A rider's place in the list, counted from 1, goes down to the nodes as
 * the group number. Nodes are put under their parent before their own Init and Load, so that these
 * can already climb to the person and its open file.
 */
#include "session/CMOPFL_Monitor.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "model/MorvexHelpers.h"
#include "platform/base/CProgressBar.h"
#include "session/CMOPFL_Person.h"

IMPLEMENT_DYNCREATE(CMOPFL_Monitor, CMOPFL)
IMPLEMENT_DYNCREATE(CMOPFL_MonitorZentRova, CMOPFL_Monitor)
IMPLEMENT_DYNCREATE(CMOPFL_MonitorZentRovaB, CMOPFL_Monitor)

namespace {

// Not owned: Set deletes nothing, so whoever installs a list must remove it before destroying it.
CMonitorPersonList* g_pMonitorPersonList = nullptr;

struct MonitorFileClassRow {
    char szDeviceType[56];
    LONG nTypeId;
    int nFurther;
};

const MonitorFileClassRow kMonitorFileClasses[] = {
    {"DE_ZENTROVA", 3101, 2},
    {"DE_ZENTROVA_B", 3102, 3},
};

// Nodes are created through the registry by these numbers, so their class headers are not needed
// here.
constexpr LONG kMoSignalsTypeId = 5021;
constexpr LONG kMoSessionsTypeId = 3611;
constexpr LONG kAnalyseModulesTypeId = 3310;
// Has to equal CMOPFL_GroupPeriodes::TypeId.
constexpr LONG kGroupPeriodesTypeId = 5011;
// Steps of one rider's subtree in Init.
constexpr int kStepsPerPerson = 7;

// Creates a node by type id and appends it to pParent; null when its class is not built yet.
CMorvexObj* AppendNew(CMorvexObj* pParent, LONG nTypeId, LPCTSTR lpszName)
{
    CMorvexObj* pNode = CreateObjectByTypeId(nTypeId, lpszName);
    // A null result is passed on, and the callers then leave out that branch of the tree.
    if (pNode != nullptr)
        pParent->InsertChild(pNode, -1, TRUE);
    return pNode;
}

} // namespace

CMonitorPersonList* CMonitorPersonList::Get()
{
    return g_pMonitorPersonList;
}

CMonitorPersonList* CMonitorPersonList::Set(CMonitorPersonList* pList)
{
    CMonitorPersonList* pPrevious = g_pMonitorPersonList;
    g_pMonitorPersonList = pList;
    return pPrevious;
}

// "DE_ZENTROVA" gives 3101 and "DE_ZENTROVA_B" gives 3102.
int GetMonitorFileTypeId(LPCTSTR lpszDeviceType)
{
    for (const MonitorFileClassRow& row : kMonitorFileClasses) {
        if (CompareCollated(row.szDeviceType, lpszDeviceType) == 0)
            return row.nTypeId;
    }
    return -1;
}

CMOPFL_Monitor::CMOPFL_Monitor() : CMOPFL(TypeId, nullptr, 0)
{
    SetImages(1, 2);
}

CMOPFL_Monitor::~CMOPFL_Monitor() = default;

void CMOPFL_Monitor::Init(CMOInitInfo* pInfo)
{
    const auto* pRecord = dynamic_cast<const CMOII_PFL*>(pInfo);
    // Needed before the loop, because each rider's init record carries this value.
    if (pRecord != nullptr && pRecord->m_pOpenFile != nullptr)
        m_strSubDeviceType = pRecord->m_pOpenFile->m_strSubDeviceType;

    const CMonitorPersonList* pList = CMonitorPersonList::Get();
    const int nPersons = pList != nullptr ? pList->GetPersonCount() : 0;
    CProgressBar bar("Progress", 20, kStepsPerPerson * nPersons);
    bar.StepIt();
    bar.SetText("Load Persons");
    const auto step = [&bar](LPCTSTR lpszText) {
        bar.SetText(lpszText);
        bar.StepIt();
    };

    // Riders count from 1, list places from 0. A null entry uses up its number: with the second of
    // three missing, the others get 1 and 3.
    for (int i = 1; i <= nPersons; ++i) {
        CMOPFL_Person* pPerson = pList->GetPersonAt(i - 1);
        if (pPerson == nullptr)
            continue;
        step("Load Persons");
        // The file owns the person from here on; the list only lent it.
        InsertChild(pPerson, -1, TRUE);
        CMOII_PFL_Person personInfo(pPerson->GetFileName(), m_strSubDeviceType, i);
        // Opens the rider's file and stores i as the group, which the nodes below rely on. If the
        // file cannot be opened, the exception leaves this Init as well.
        pPerson->Init(&personInfo);
        pPerson->Load(-1);

        step("Load Signals");
        if (CMorvexObj* pSignals = AppendNew(pPerson, kMoSignalsTypeId, "Signals")) {
            CMOII_PFL_Signals signalsInfo(i);
            pSignals->Init(&signalsInfo);
            pSignals->Load(-1);
        }

        step("Load Sessions");
        if (CMorvexObj* pSessions = AppendNew(pPerson, kMoSessionsTypeId, "Sessions")) {
            CMOII_PFL_Sessions sessionsInfo(i);
            pSessions->Init(&sessionsInfo);
            pSessions->Load(-1);
        }

        step("Load AnalyseModules");
        CMorvexObj* pModules = AppendNew(pPerson, kAnalyseModulesTypeId, "AnalyseModules");
        // Declared out here because the last two steps come back to both nodes.
        CMorvexObj* pPeriodes = nullptr;
        if (pModules != nullptr) {
            CString strName;
            strName.Format("GroupPeriodes %d", static_cast<int>(pPerson->GetGroup()));
            if ((pPeriodes = AppendNew(pModules, kGroupPeriodesTypeId, strName)) != nullptr) {
                // The group is asked of the person after its Load, not taken from i.
                CMOII_PFL_GroupPeriodes periodesInfo(pPerson->GetGroup());
                pPeriodes->Init(&periodesInfo);
            }
        }

        step("Load Analysis modules");
        if (pModules != nullptr) {
            CMOII_AnalyseModules modulesInfo(i);
            pModules->Init(&modulesInfo);
            // The modules load with the periods object already among their children; that object's
            // own Load waits until they are done.
            pModules->Load(-1);
        }

        step("Load GroupPeriodes");
        if (pPeriodes != nullptr)
            pPeriodes->Load(-1);
    }
    // The base class comes last, when the riders' subtrees stand.
    CMOPFL::Init(pInfo);
}

// If the device set is missing or has no row for the type, the port values stay as they were, at
// first empty texts and zeros.
void CMOPFL_Monitor::Load(int nFlags)
{
    LoadDeviceSettings(nFlags, 0);
    const CString strDeviceType = GetDeviceType();
    // The device type travels as a bound parameter, so no character in it can change the
    // statement.
    if (g_pMPA_DevicesSet != nullptr &&
        g_pMPA_DevicesSet->OpenSql("SELECT * FROM [DEVICES] WHERE TYPE = ?1",
                                   {COleVariant(strDeviceType.GetString())}) > 0) {
        m_strPort = g_pMPA_DevicesSet->m_Port;
        m_nBaudRate = g_pMPA_DevicesSet->m_BaudRate;
        m_nDataBits = g_pMPA_DevicesSet->m_DataBits;
        m_strParity = g_pMPA_DevicesSet->m_Parity;
        m_strStopBits = g_pMPA_DevicesSet->m_StopBits;
    }
    SetModified(FALSE, TRUE, TRUE);
}

void CMOPFL_Monitor::Refresh(int nArg, BOOL bModified, BOOL bNotify)
{
    CMOPFL::Refresh(nArg, bModified, bNotify);
}

int CMOPFL_Monitor::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    // A source that is not a monitor file hands over only what the base class copies.
    if (const auto* pMonitor = dynamic_cast<const CMOPFL_Monitor*>(pSource)) {
        m_strPort = pMonitor->m_strPort;
        m_nBaudRate = pMonitor->m_nBaudRate;
        m_nDataBits = pMonitor->m_nDataBits;
        m_strParity = pMonitor->m_strParity;
        m_strStopBits = pMonitor->m_strStopBits;
        m_nRecordCount = pMonitor->m_nRecordCount;
    }
    return CMOPFL::CopyValues(pSource, nIgnored);
}

// Null means no special fields, which callers must test for; the two device classes answer with
// their own member.
CMorvexFileSpecialFields* CMOPFL_Monitor::GetSpecialFields()
{
    return nullptr;
}
