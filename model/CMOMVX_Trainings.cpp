/*
 * Loads a tree of one training device, its trainings and their sessions from shared recordsets.
 * LoadForSubDevice starts it, and each level works in two passes: while its own query is open a
 * parent only creates its children and gives them their ids through Init, and afterwards it has
 * them load themselves. Init must therefore come before Load, since Load puts those ids into its
 * query. A session finally looks up its component lists by sub-device and training type and splits
 * them into arrays.
 */
#include "model/CMOMVX_Trainings.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_TrainingComponentsToDeviceSet.h"
#include "db/CMPA_TrainingsSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/ConfigurationGridRows.h"

IMPLEMENT_DYNCREATE(CMOMVX_Trainings, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_TrainingDevice, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Training, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_TrainingSession, CMorvexObj)

CMOMVX_Trainings* g_pMOMVX_Trainings = nullptr;

namespace {

// Loads every descendant of one type id in tree order. The parent's own
// query has run to its end before this: each child re-runs the query of
// the shared recordset it reads from.
void LoadDescendantsOfType(CMorvexObj& parent, int nTypeId)
{
    const CMOID ofType(nTypeId, 0);
    // The walk continues from p after p has loaded. That works because a Load replaces only the
    // nodes below p, never p itself.
    for (CMorvexObj* p = parent.NextDescendant(&ofType, -1, nullptr); p != nullptr;
         p = parent.NextDescendant(&ofType, -1, p))
        p->Load(-1);
}

} // namespace

// Cuts at each comma and keeps the pieces as they are, spaces included: "a, b" gives "a" and " b".
// Gaps count, so "a,,b" gives three items with an empty one in the middle. An empty text gives no
// items.
void SplitCommaList(const CString& text, CStringArray& items)
{
    items.RemoveAll();
    CString rest = text;
    // The loop ends when nothing is left, so a comma at the end adds no empty item: "a," gives
    // just "a".
    while (!rest.IsEmpty()) {
        const int nComma = rest.Find(',');
        if (nComma < 0) {
            // The last piece has no comma after it, so it is added whole.
            items.Add(rest);
            break;
        }
        items.Add(rest.Left(nComma));
        rest = rest.Mid(nComma + 1);
    }
}

// --- CMOMVX_Trainings ------------------------------------------------------------

CMOMVX_Trainings::CMOMVX_Trainings()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(18, 19);
    // The newest collection takes the pointer even while an older one holds it. The destructor
    // clears it only if it still points to the object being destroyed.
    g_pMOMVX_Trainings = this;
}

CMOMVX_Trainings::~CMOMVX_Trainings()
{
    if (g_pMOMVX_Trainings == this)
        g_pMOMVX_Trainings = nullptr;
}

void CMOMVX_Trainings::Init(CMOInitInfo* pInfo)
{
    // Set before the base Init, which therefore already runs with the flag in place.
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Trainings::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

// Replaces the whole tree by one device node for the given type. The frame's tree is refilled even
// if that node could not be created, so it does not go on showing the removed ones.
void CMOMVX_Trainings::LoadForSubDevice(LPCTSTR lpszSubDeviceType)
{
    RemoveAllChildren(TRUE);
    CString strName;
    // Without the recordset the device node simply gets an empty name; the type for the queries
    // comes from the parameter.
    if (g_pMPA_SubDevicesSet != nullptr)
        strName = g_pMPA_SubDevicesSet->GetSubDeviceName(lpszSubDeviceType);
    if (CMorvexObj* pDevice = CreateObjectByTypeId(CMOMVX_TrainingDevice::TypeId, strName)) {
        InsertChild(pDevice, -1, TRUE);
        // Lives only to the end of this block. Init copies the type out of it, and Load then uses
        // the copy; without Init the query would ask for an empty type.
        CMOII_MVX_TrainingDevice info(lpszSubDeviceType);
        pDevice->Init(&info);
        pDevice->Load(-1);
    }
    if (auto* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
    SetModified(FALSE, TRUE, FALSE);
}

// --- CMOMVX_TrainingDevice ---------------------------------------------------------

CMOMVX_TrainingDevice::CMOMVX_TrainingDevice()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(22, 23);
}

void CMOMVX_TrainingDevice::Init(CMOInitInfo* pInfo)
{
    // An info object of another kind, or null, leaves the type as it was. The base class gets the
    // object in either case.
    if (auto* pDevice = dynamic_cast<CMOII_MVX_TrainingDevice*>(pInfo))
        m_strSubDeviceType = pDevice->m_strDeviceName;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_TrainingDevice::Load(int)
{
    // Makes a repeated Load start from nothing, so the trainings are not added a second time.
    RemoveAllChildren(TRUE);
    if (CMPA_TrainingsSet* pSet = g_pMPA_TrainingsSet) {
        if (pSet->OpenSql("SELECT * FROM [TRAININGS] WHERE SUBDEVICETYPE = ?1 ORDER BY ID",
                          {COleVariant(m_strSubDeviceType)}) > 0) {
            for (; !pSet->IsEOF(); pSet->MoveNext()) {
                CMorvexObj* pTraining = CreateObjectByTypeId(CMOMVX_Training::TypeId, pSet->m_Name);
                if (pTraining == nullptr)
                    break;
                InsertChild(pTraining, -1, TRUE);
                CMOII_MVX_Training info(pSet->m_ID, pSet->m_SubDeviceType);
                // Only passes the id on. The training reads its own record later, when this loop
                // is done with the recordset.
                pTraining->Init(&info);
            }
        }
    }
    // CMOMVX_Training::Load queries by ID on the same g_pMPA_TrainingsSet. Inside the loop above,
    // with trainings 1, 2 and 3, loading 1 would replace the three rows by that of ID 1, and 2 and
    // 3 would never be reached.
    LoadDescendantsOfType(*this, CMOMVX_Training::TypeId);
    SetModified(FALSE, TRUE, FALSE);
}

BOOL CMOMVX_TrainingDevice::Matches(const CMOID* pId) const
{
    if (const auto* pDevice = CMOID::As<CMOID_MVX_TrainingDevice>(pId))
        return pDevice->m_strDeviceName.CompareNoCase(m_strSubDeviceType) == 0;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_TrainingDevice::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "SubDevice Type", m_strSubDeviceType);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_TrainingDevice::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    // The second argument is not passed on, so the base class uses its default.
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pDevice = dynamic_cast<const CMOMVX_TrainingDevice*>(pSource))
        m_strSubDeviceType = pDevice->m_strSubDeviceType;
    return nResult;
}

// --- CMOMVX_Training ---------------------------------------------------------------

CMOMVX_Training::CMOMVX_Training()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(20, 21);
}

void CMOMVX_Training::Init(CMOInitInfo* pInfo)
{
    // Takes only the id. The sub-device type comes from the record itself in Load.
    if (auto* pTraining = dynamic_cast<CMOII_MVX_Training*>(pInfo))
        m_nId = pTraining->m_nId;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Training::Load(int)
{
    RemoveAllChildren(TRUE);
    const COleVariant id(static_cast<LONG>(m_nId));
    if (CMPA_TrainingsSet* pSet = g_pMPA_TrainingsSet) {
        // When no row is found the members keep their earlier values. The sessions are queried all
        // the same, as that needs only the id.
        if (pSet->OpenSql("SELECT * FROM [TRAININGS] WHERE ID = ?1", {id}) > 0) {
            // Copied into members right away, because the sessions loaded below run their own
            // query on this recordset.
            m_strRecordName = pSet->m_Name;
            m_strSubDeviceType = pSet->m_SubDeviceType;
            m_strComment = pSet->m_Comment;
        }
    }
    if (CMPA_TrainingSessionsSet* pSet = g_pMPA_TrainingSessionsSet) {
        if (pSet->OpenSql("SELECT * FROM [TRAININGSESSIONS] WHERE TRAININGID = ?1", {id}) > 0) {
            for (; !pSet->IsEOF(); pSet->MoveNext()) {
                CMorvexObj* pSession = CreateObjectByTypeId(CMOMVX_TrainingSession::TypeId, pSet->m_Name);
                if (pSession == nullptr)
                    break;
                InsertChild(pSession, -1, TRUE);
                // A session is known by two numbers, training first and session second. Its Load
                // and Matches use both.
                CMOII_MVX_TrainingSession info(pSet->m_TrainingID, pSet->m_ID);
                pSession->Init(&info);
            }
        }
    }
    LoadDescendantsOfType(*this, CMOMVX_TrainingSession::TypeId);
    SetModified(FALSE, TRUE, FALSE);
}

BOOL CMOMVX_Training::Matches(const CMOID* pId) const
{
    if (const auto* pTraining = CMOID::As<CMOID_MVX_Training>(pId))
        return pTraining->m_nId == m_nId;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_Training::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nId);
    // The name read by Load, kept apart from the node's own name. It stays empty until Load has
    // found the record.
    AddConfigurationTextRow(pGrid, "Name", m_strRecordName);
    AddConfigurationTextRow(pGrid, "SubDevice Type", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Training::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pTraining = dynamic_cast<const CMOMVX_Training*>(pSource)) {
        m_nId = pTraining->m_nId;
        m_strRecordName = pTraining->m_strRecordName;
        m_strSubDeviceType = pTraining->m_strSubDeviceType;
        m_strComment = pTraining->m_strComment;
    }
    return nResult;
}

// Walks the sessions in the tree, not the table, so the training has to be loaded first. Ids 3, 7
// and 5 give 7, and a training without sessions gives 0.
int CMOMVX_Training::GetMaxSessionId() const
{
    int nMax = 0;
    const CMOID sessions(CMOMVX_TrainingSession::TypeId, 0);
    for (CMorvexObj* p = NextDescendant(&sessions, -1, nullptr); p != nullptr;
         p = NextDescendant(&sessions, -1, p)) {
        if (const auto* pSession = dynamic_cast<const CMOMVX_TrainingSession*>(p); pSession != nullptr &&
                                                                                  pSession->m_nSessionId > nMax)
            nMax = pSession->m_nSessionId;
    }
    return nMax;
}

// --- CMOMVX_TrainingSession --------------------------------------------------------

CMOMVX_TrainingSession::CMOMVX_TrainingSession()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(24, 25);
}

void CMOMVX_TrainingSession::Init(CMOInitInfo* pInfo)
{
    // m_nNumber1 is the training's id and m_nNumber2 the session's, the order in which
    // CMOMVX_Training::Load passes them.
    if (auto* pSession = dynamic_cast<CMOII_MVX_TrainingSession*>(pInfo)) {
        m_nTrainingId = pSession->m_nNumber1;
        m_nSessionId = pSession->m_nNumber2;
    }
    CMorvexObj::Init(pInfo);
}

// The steps depend on each other: the session record gives the training type, the training's
// record gives the sub-device type, and LoadComponents needs both for its query.
void CMOMVX_TrainingSession::Load(int)
{
    RemoveAllChildren(TRUE);
    const COleVariant trainingId(static_cast<LONG>(m_nTrainingId));
    if (CMPA_TrainingSessionsSet* pSet = g_pMPA_TrainingSessionsSet) {
        if (pSet->OpenSql("SELECT * FROM [TRAININGSESSIONS] WHERE TRAININGID = ?1 AND ID = ?2",
                          {trainingId, COleVariant(static_cast<LONG>(m_nSessionId))}) > 0) {
            m_strRecordName = pSet->m_Name;
            m_strTrainingType = pSet->m_Type;
            m_dValue = pSet->m_Value;
            m_strComment = pSet->m_Comment;
        }
    }
    if (CMPA_TrainingsSet* pSet = g_pMPA_TrainingsSet) {
        // The sub-device type is taken from the training the session belongs to. If that row is
        // missing the earlier value stays.
        if (pSet->OpenSql("SELECT * FROM [TRAININGS] WHERE ID = ?1", {trainingId}) > 0)
            m_strSubDeviceType = pSet->m_SubDeviceType;
    }
    LoadComponents();
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_TrainingSession::LoadComponents()
{
    // Cleared before the query, so a type without a component row ends with empty texts and not
    // with those of the type loaded before.
    m_strTrainingTypeName.Empty();
    m_strAnalyseModulesList.Empty();
    m_strGroupsList.Empty();
    m_strSubGroupsList.Empty();
    m_strUnit.Empty();
    if (CMPA_TrainingComponentsToDeviceSet* pSet = g_pMPA_TrainingComponentsToDeviceSet) {
        if (pSet->OpenSql("SELECT * FROM [TRAININGCOMPONENTSTODEVICE] WHERE SUBDEVICETYPE = ?1 AND TRAININGTYPE = ?2",
                          {COleVariant(m_strSubDeviceType), COleVariant(m_strTrainingType)}) > 0) {
            // Only the first row found is used.
            m_strTrainingTypeName = pSet->m_TrainingTypeName;
            m_strAnalyseModulesList = pSet->m_AnalyseModulesList;
            m_strGroupsList = pSet->m_GroupsList;
            m_strSubGroupsList = pSet->m_SubGroupsList;
            m_strUnit = pSet->m_Unit;
        }
    }
    // Done whether or not a row was found, so the arrays always follow the texts; an empty text
    // empties its array. Code that changes a text has to split it again.
    SplitCommaList(m_strAnalyseModulesList, m_analyseModules);
    SplitCommaList(m_strGroupsList, m_groups);
    SplitCommaList(m_strSubGroupsList, m_subGroups);
}

BOOL CMOMVX_TrainingSession::Matches(const CMOID* pId) const
{
    if (const auto* pSession = CMOID::As<CMOID_MVX_TrainingSession>(pId))
        return pSession->m_nNumber1 == m_nTrainingId && pSession->m_nNumber2 == m_nSessionId;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_TrainingSession::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nSessionId);
    AddConfigurationTextRow(pGrid, "Name", m_strRecordName);
    AddConfigurationTextRow(pGrid, "SubDevice Type", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "Type", m_strTrainingType);
    AddConfigurationTextRow(pGrid, "Type Name", m_strTrainingTypeName);
    AddConfigurationTextRow(pGrid, "Analysis Modules List", m_strAnalyseModulesList);
    AddConfigurationTextRow(pGrid, "Groups List", m_strGroupsList);
    AddConfigurationTextRow(pGrid, "SubGroups List", m_strSubGroupsList);
    AddConfigurationTextRow(pGrid, "Unit", m_strUnit);
    AddConfigurationFloatRow(pGrid, "Value", m_dValue);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_TrainingSession::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    const auto* pSession = dynamic_cast<const CMOMVX_TrainingSession*>(pSource);
    // A session copied onto itself stops here, before each array would be given to its own Copy.
    if (pSession == nullptr || pSession == this)
        return nResult;
    m_nTrainingId = pSession->m_nTrainingId;
    m_nSessionId = pSession->m_nSessionId;
    m_strRecordName = pSession->m_strRecordName;
    m_strComment = pSession->m_strComment;
    m_strSubDeviceType = pSession->m_strSubDeviceType;
    m_strTrainingType = pSession->m_strTrainingType;
    m_strTrainingTypeName = pSession->m_strTrainingTypeName;
    m_strAnalyseModulesList = pSession->m_strAnalyseModulesList;
    m_strGroupsList = pSession->m_strGroupsList;
    m_strSubGroupsList = pSession->m_strSubGroupsList;
    m_strUnit = pSession->m_strUnit;
    m_dValue = pSession->m_dValue;
    // The arrays are copied ready-made, so the target has no need to split the texts or query the
    // table again.
    m_analyseModules.Copy(pSession->m_analyseModules);
    m_groups.Copy(pSession->m_groups);
    m_subGroups.Copy(pSession->m_subGroups);
    // LoadComponents does not fill this array, so copying the texts would not bring it along.
    m_modules.Copy(pSession->m_modules);
    return nResult;
}
