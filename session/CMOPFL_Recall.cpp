/*
 * Builds the object tree of a stored personal file and loads it in the same pass. Init creates the
 * person first, since the person opens the database and the other nodes are appended below it;
 * signals, sessions and analysis modules follow, each initialised and then loaded. Load therefore
 * has little left to do: it reads the device settings and clears the modified marks. A small table
 * gives the type id that belongs to a device-type key.
 */
#include "session/CMOPFL_Recall.h"

#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "model/MorvexHelpers.h"
#include "platform/base/CProgressBar.h"
#include "session/CMOPFL_Person.h"

IMPLEMENT_DYNCREATE(CMOPFL_Recall, CMOPFL)
IMPLEMENT_DYNCREATE(CMOPFL_RecallZentRova, CMOPFL_Recall)
IMPLEMENT_DYNCREATE(CMOPFL_RecallZentRovaB, CMOPFL_Recall)

namespace {

struct RecallFileClassRow {
    LPCTSTR lpszDeviceType;
    LONG nTypeId;
};

const RecallFileClassRow kRecallFileClasses[] = {
    {"DE_ZENTROVA", 3121},
    {"DE_ZENTROVA_B", 3122},
};

constexpr LONG kRePersonTypeId = 3462;
constexpr LONG kReSignalsTypeId = 5022;
constexpr LONG kReSessionsTypeId = 3612;
constexpr LONG kAnalyseModulesTypeId = 3310;
constexpr LONG kGroupPeriodesTypeId = 5011;

// Creates a node by type id and appends it to pParent; null when its class is not built yet.
CMorvexObj* AppendNew(CMorvexObj* pParent, LONG nTypeId, LPCTSTR lpszName)
{
    CMorvexObj* pNode = CreateObjectByTypeId(nTypeId, lpszName);
    if (pNode != nullptr)
        pParent->InsertChild(pNode, -1, TRUE);
    // The parent is null-checked by no one here, but a null return is normal, so callers test it
    // before they use the node.
    return pNode;
}

} // namespace

int GetRecallFileTypeId(LPCTSTR lpszDeviceType)
{
    for (const RecallFileClassRow& row : kRecallFileClasses) {
        if (CompareCollated(row.lpszDeviceType, lpszDeviceType) == 0)
            return row.nTypeId;
    }
    return -1;
}

CMOPFL_Recall::CMOPFL_Recall() : CMOPFL(TypeId, nullptr, 0)
{
    SetImages(3, 4);
}

CMOPFL_Recall::~CMOPFL_Recall() = default;

void CMOPFL_Recall::Init(CMOInitInfo* pInfo)
{
    // With another kind of record, or none, the sub-device type stays as it was and is passed to
    // the person like that.
    const auto* pRecord = dynamic_cast<const CMOII_PFL*>(pInfo);
    if (pRecord != nullptr && pRecord->m_pOpenFile != nullptr)
        m_strSubDeviceType = pRecord->m_pOpenFile->m_strSubDeviceType;

    // Seven steps of 20 fill the range.
    CProgressBar bar("Progress", 20, 140);
    // One step here and six through the lambda make 7 x 20 = 140. A further stage needs a larger
    // range.
    bar.SetStep(20);
    bar.StepIt();
    const auto step = [&bar](LPCTSTR lpszText) {
        bar.SetText(lpszText);
        bar.StepIt();
    };

    step("Load Person");
    CMorvexObj* pNode = AppendNew(this, kRePersonTypeId, "Person");
    auto* pPerson = dynamic_cast<CMOPFL_Person*>(pNode);
    if (pPerson != nullptr) {
        // The person opens the file's database and reads its group from [GENERAL].
        CMOII_PFL_Person personInfo(GetName(), m_strSubDeviceType, -1);
        pPerson->Init(&personInfo);
        pPerson->Load(-1);

        step("Load Signals");
        if (CMorvexObj* pSignals = AppendNew(pPerson, kReSignalsTypeId, "Signals")) {
            CMOII_PFL_Signals signalsInfo(-1);
            pSignals->Init(&signalsInfo);
            pSignals->Load(-1);
        }

        step("Load Sessions");
        if (CMorvexObj* pSessions = AppendNew(pPerson, kReSessionsTypeId, "Sessions")) {
            CMOII_PFL_Sessions sessionsInfo(-1);
            pSessions->Init(&sessionsInfo);
            pSessions->Load(-1);
        }

        step("Load AnalyseModules");
        CMorvexObj* pModules = AppendNew(pPerson, kAnalyseModulesTypeId, "AnalyseModules");

        step("Load GroupPeriodes");
        CMorvexObj* pPeriodes = nullptr;
        if (pModules != nullptr) {
            // The group is known only after the person's Load, as the person was created with -1.
            // Group 3 gives the node name "GroupPeriodes 3".
            const int nGroup = pPerson->GetGroup();
            CString strName;
            strName.Format("GroupPeriodes %d", nGroup);
            // The periods are appended and initialised before the modules load, but their own Load
            // waits until the modules are done.
            if ((pPeriodes = AppendNew(pModules, kGroupPeriodesTypeId, strName)) != nullptr) {
                CMOII_PFL_GroupPeriodes periodesInfo(nGroup);
                pPeriodes->Init(&periodesInfo);
            }
            CMOII_AnalyseModules modulesInfo(nGroup);
            pModules->Init(&modulesInfo);
            pModules->Load(-1);
        }

        step("Load GroupPeriodes");
        if (pPeriodes != nullptr)
            pPeriodes->Load(-1);
    }
    // Runs last, on the finished tree, and also when no person could be made.
    CMOPFL::Init(pInfo);
}

void CMOPFL_Recall::Load(int nFlags)
{
    // The subtree is not loaded again here, because Init has already done it.
    LoadDeviceSettings(nFlags, 0);
    SetModified(FALSE, TRUE, TRUE);
}

BOOL CMOPFL_Recall::Matches(const CMOID* pId) const
{
    return CMorvexObj::Matches(pId);
}

CMorvexFileSpecialFields* CMOPFL_Recall::GetSpecialFields()
{
    return nullptr;
}
