/*
 * Builds a tree of device, trainings and sessions from the parameters database. InitDevice hands
 * the device its sub-device type, and Init gives trainings and sessions the ids that their Load
 * queries by, so Init has to run before Load. The loads of device and training remove the old
 * children, insert one child per row and then load those children, so one call on the device
 * reaches down to the components of the sessions. The levels share global recordsets and reopen
 * them, so values must be copied out of a set before a child loads.
 */
#include "config/CMOMVX_Trainings.h"

#include "db/CMOTable.h"
#include "db/CMPA_TrainingComponentsToDeviceSet.h"
#include "db/CMPA_TrainingsSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOInitInfo.h"
#include "config/properties/ConfigurationGridRows.h"

// Runtime creation goes through the default constructor, which cannot take ids; they arrive
// afterwards through Init.
IMPLEMENT_DYNCREATE(CMOMVX_Trainings, CMOMVX_PreparedItems)
IMPLEMENT_DYNCREATE(CMOMVX_TrainingDevice, CMOMVX_PreparedItemsDevice)
IMPLEMENT_DYNCREATE(CMOMVX_Training, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_TrainingSession, CMOMVX_ComponentItem)

CMOMVX_Trainings* g_pMOMVX_Trainings = nullptr;

// --- CMOMVX_Trainings ------------------------------------------------------------

CMOMVX_Trainings::CMOMVX_Trainings()
    : CMOMVX_PreparedItems(TypeId, CMOMVX_TrainingDevice::TypeId)
{
    SetImages(18, 19);
    g_pMOMVX_Trainings = this;
}

CMOMVX_Trainings::~CMOMVX_Trainings()
{
    // If A and then B are constructed, the pointer names B. Destroying A leaves it alone;
    // destroying B makes it null even while A still exists.
    if (g_pMOMVX_Trainings == this)
        g_pMOMVX_Trainings = nullptr;
}

void CMOMVX_Trainings::InitDevice(CMorvexObj& device, LPCTSTR lpszSubDeviceType)
{
    // The info object lives only for this call, so the device has to take what it needs from it
    // inside Init.
    CMOII_MVX_TrainingDevice info(lpszSubDeviceType);
    device.Init(&info);
}

// --- CMOMVX_TrainingDevice ---------------------------------------------------------

CMOMVX_TrainingDevice::CMOMVX_TrainingDevice()
    : CMOMVX_PreparedItemsDevice(TypeId)
{
    SetImages(22, 23);
}

void CMOMVX_TrainingDevice::Init(CMOInitInfo* pInfo)
{
    InitSubDevice<CMOII_MVX_TrainingDevice>(pInfo);
}

void CMOMVX_TrainingDevice::Load(int)
{
    RemoveAllChildren(TRUE);
    CMPA_TrainingsSet* pSet = g_pMPA_TrainingsSet;
    // Without a set, or with a result of zero or less, nothing is inserted and the device stays
    // empty after the removal above.
    if (pSet != nullptr && pSet->OpenSql("SELECT * FROM [TRAININGS] WHERE SUBDEVICETYPE = ?1 ORDER BY ID",
                                         {COleVariant(m_strSubDeviceType)}) > 0)
        InsertChildPerRow(*this, *pSet, CMOMVX_Training::TypeId, [](const CMPA_TrainingsSet& row) {
            return CMOII_MVX_Training(row.m_ID, row.m_SubDeviceType);
        });
    // Loading waits until all rows have become children, because CMOMVX_Training::Load reopens
    // this same g_pMPA_TrainingsSet and would replace the rows while they are being walked.
    LoadDescendantsOfType(*this, CMOMVX_Training::TypeId);
    SetModified(FALSE, TRUE, FALSE);
}

BOOL CMOMVX_TrainingDevice::Matches(const CMOID* pId) const
{
    return MatchesSubDevice<CMOID_MVX_TrainingDevice>(pId);
}

// --- CMOMVX_Training ---------------------------------------------------------------

CMOMVX_Training::CMOMVX_Training()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(20, 21);
}

void CMOMVX_Training::Init(CMOInitInfo* pInfo)
{
    // With null or another kind of info the id keeps its value, which is -1 on a new object.
    if (auto* pTraining = dynamic_cast<CMOII_MVX_Training*>(pInfo))
        m_nId = pTraining->m_nId;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Training::Load(int)
{
    RemoveAllChildren(TRUE);
    const COleVariant id(static_cast<LONG>(m_nId));
    if (CMPA_TrainingsSet* pSet = g_pMPA_TrainingsSet) {
        // The fields change only when a row is found. Otherwise they keep their earlier values,
        // while the sessions below are rebuilt all the same.
        if (pSet->OpenSql("SELECT * FROM [TRAININGS] WHERE ID = ?1", {id}) > 0) {
            m_strRecordName = pSet->m_Name;
            m_strSubDeviceType = pSet->m_SubDeviceType;
            m_strComment = pSet->m_Comment;
        }
    }
    CMPA_TrainingSessionsSet* pSessions = g_pMPA_TrainingSessionsSet;
    if (pSessions != nullptr && pSessions->OpenSql("SELECT * FROM [TRAININGSESSIONS] WHERE TRAININGID = ?1", {id}) > 0)
        InsertChildPerRow(*this, *pSessions, CMOMVX_TrainingSession::TypeId, [](const CMPA_TrainingSessionsSet& row) {
            // The training id goes first and the session id second, matching m_nNumber1 and
            // m_nNumber2 in CMOMVX_TrainingSession::Init.
            return CMOII_MVX_TrainingSession(row.m_TrainingID, row.m_ID);
        });
    // This is again a separate pass: a session's Load reopens both the sessions set just walked
    // and the trainings set read above.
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
    AddConfigurationTextRow(pGrid, "Name", m_strRecordName);
    AddConfigurationTextRow(pGrid, "SubDevice Type", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Training::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    // The cast is also the type check: a source of another class contributes no training fields.
    // The sessions below the source are not copied by these lines.
    if (const auto* pTraining = dynamic_cast<const CMOMVX_Training*>(pSource)) {
        m_nId = pTraining->m_nId;
        m_strRecordName = pTraining->m_strRecordName;
        m_strSubDeviceType = pTraining->m_strSubDeviceType;
        m_strComment = pTraining->m_strComment;
    }
    return nResult;
}

int CMOMVX_Training::GetMaxSessionId() const
{
    // Starting at 0 keeps a session that still has the default id -1 from counting. Ids 3, 7 and 5
    // give 7.
    int nMax = 0;
    const CMOID sessions(CMOMVX_TrainingSession::TypeId, 0);
    // The search takes the last hit as its starting point, so passing p back moves on to the next
    // session and null begins anew.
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
    : CMOMVX_ComponentItem(TypeId)
{
    SetImages(24, 25);
}

void CMOMVX_TrainingSession::Init(CMOInitInfo* pInfo)
{
    if (auto* pSession = dynamic_cast<CMOII_MVX_TrainingSession*>(pInfo)) {
        m_nTrainingId = pSession->m_nNumber1;
        m_nSessionId = pSession->m_nNumber2;
    }
    CMorvexObj::Init(pInfo);
}

void CMOMVX_TrainingSession::Load(int)
{
    RemoveAllChildren(TRUE);
    const COleVariant trainingId(static_cast<LONG>(m_nTrainingId));
    if (CMPA_TrainingSessionsSet* pSet = g_pMPA_TrainingSessionsSet) {
        // The session is looked up by both ids, the same pair that Matches compares; the session
        // id alone does not select a row.
        if (pSet->OpenSql("SELECT * FROM [TRAININGSESSIONS] WHERE TRAININGID = ?1 AND ID = ?2",
                          {trainingId, COleVariant(static_cast<LONG>(m_nSessionId))}) > 0) {
            m_strRecordName = pSet->m_Name;
            m_strTrainingType = pSet->m_Type;
            m_dValue = pSet->m_Value;
            m_strComment = pSet->m_Comment;
        }
    }
    if (CMPA_TrainingsSet* pSet = g_pMPA_TrainingsSet) {
        // The sub-device type is read from the training's row, found through the training id.
        if (pSet->OpenSql("SELECT * FROM [TRAININGS] WHERE ID = ?1", {trainingId}) > 0)
            m_strSubDeviceType = pSet->m_SubDeviceType;
    }
    // This has to follow both reads: it queries by the training type from the first and the
    // sub-device type from the second. Run earlier, it would fetch the components for the previous
    // values.
    LoadComponents();
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_TrainingSession::LoadComponents()
{
    CMPA_TrainingComponentsToDeviceSet* pSet = g_pMPA_TrainingComponentsToDeviceSet;
    // Setting the pointer to null folds "no set" and "no row" into one case, so the two statements
    // below need a single test and a former type's name and lists do not linger.
    if (pSet != nullptr &&
        pSet->OpenSql("SELECT * FROM [TRAININGCOMPONENTSTODEVICE] WHERE SUBDEVICETYPE = ?1 AND TRAININGTYPE = ?2",
                      {COleVariant(m_strSubDeviceType), COleVariant(m_strTrainingType)}) <= 0)
        pSet = nullptr;
    m_strTrainingTypeName = pSet != nullptr ? pSet->m_TrainingTypeName : CString();
    TakeComponents(pSet);
}

BOOL CMOMVX_TrainingSession::Matches(const CMOID* pId) const
{
    if (const auto* pSession = CMOID::As<CMOID_MVX_TrainingSession>(pId))
        return pSession->m_nNumber1 == m_nTrainingId && pSession->m_nNumber2 == m_nSessionId;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_TrainingSession::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    AddItemRows(pGrid, m_nSessionId, m_strTrainingType, m_strTrainingTypeName, "Analysis Modules List");
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_TrainingSession::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    // Copying an object onto itself stops here, before CopyItemValues is given the same object as
    // source and target.
    const auto* pSession = dynamic_cast<const CMOMVX_TrainingSession*>(pSource);
    if (pSession == nullptr || pSession == this)
        return nResult;
    m_nTrainingId = pSession->m_nTrainingId;
    m_nSessionId = pSession->m_nSessionId;
    m_strComment = pSession->m_strComment;
    m_strTrainingType = pSession->m_strTrainingType;
    m_strTrainingTypeName = pSession->m_strTrainingTypeName;
    CopyItemValues(*pSession);
    return nResult;
}
