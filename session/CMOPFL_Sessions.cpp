/*
 * Keeps the sessions of a personal file as a tree and moves them between that tree and the rows of
 * the file's database. The list walks the session rows and makes one stored session per row, which
 * reads its values from the row the shared recordset stands on; a live session instead gets its
 * signal containers from the program's component definitions. Saving goes the other way: the list
 * has the old rows deleted, and the sessions append theirs inside a transaction of the person. The
 * recordsets belong to the person, so a node must hang below a person with a database before its
 * Init, Load or Save can reach them. The rest answers questions about a session's intervals and
 * sample times and fills the information grid.
 */
#include "session/CMOPFL_Sessions.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CPFL_SignalsSet.h"
#include "db/generated/PersonalFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/PFLNodeHelpers.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CMOPFL_Session, CMOSession)
IMPLEMENT_DYNCREATE(CMOPFL_MoSession, CMOPFL_Session)
IMPLEMENT_DYNCREATE(CMOPFL_ReSession, CMOPFL_Session)
IMPLEMENT_DYNCREATE(CMOPFL_Sessions, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MoSessions, CMOPFL_Sessions)
IMPLEMENT_DYNCREATE(CMOPFL_ReSessions, CMOPFL_Sessions)

namespace {

constexpr int FirstSessionTypeId = 3660;
// Added to the first id, with both ends included: 3660 + 9 makes 3669 the last session type.
constexpr int SessionTypeRange = 9;
constexpr int ReSessionClassId = 3662;
constexpr int MoContainerClassId = 5041;
constexpr int ReContainerClassId = 5042;
constexpr int ContainerTypeId = 5040;
constexpr int IntervalsTypeId = 5050;
constexpr int IntervalTypeId = 5060;
constexpr int MoIntervalsClassId = 5051;
constexpr int ReIntervalsClassId = 5052;
constexpr int ReVideosClassId = 5072;

// Not owned. While it is null, edge hit tests find nothing and no edit is started.
CPFLIntervalEdgeFrame* g_pIntervalEdgeFrame = nullptr;

BOOL IsSessionType(int nTypeId)
{
    return nTypeId >= FirstSessionTypeId && nTypeId <= FirstSessionTypeId + SessionTypeRange;
}

// The person of the node when it has an open file, else null.
CMOPFL_Person* PersonWithFile(const CMorvexObj* pNode)
{
    CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(pNode);
    return pPerson != nullptr && pPerson->GetDatabase() != nullptr ? pPerson : nullptr;
}

// A set of the program's component definitions of its own, so that a walk
// over it is not moved by the look-ups others make on the shared set.
std::unique_ptr<CMPA_CompsToDeviceSet> NewDefinitionSet()
{
    // Callers take null as "no definitions": a live session then gets no containers, and a stored
    // one falls back on the types in its rows.
    if (g_pMPA_CompsToDeviceSet == nullptr || g_pMPA_CompsToDeviceSet->m_pDatabase == nullptr)
        return nullptr;
    return std::make_unique<CMPA_CompsToDeviceSet>(g_pMPA_CompsToDeviceSet->m_pDatabase);
}

// The intervals (type 5060) of an intervals list, in child order.
std::vector<CMorvexObj*> IntervalsOf(const CMorvexObj* pIntervals)
{
    // A position in this vector counts intervals only, so it can differ from the child index when
    // the list holds other nodes. The index results of the session's methods are positions of this
    // kind.
    std::vector<CMorvexObj*> intervals;
    if (pIntervals == nullptr)
        return intervals;
    for (int i = 0; i < pIntervals->GetChildCount(); ++i) {
        CMorvexObj* pChild = pIntervals->ChildAt(i);
        if (pChild != nullptr && pChild->GetTypeId() == IntervalTypeId)
            intervals.push_back(pChild);
    }
    return intervals;
}

int IntervalIdOf(const CMorvexObj* pInterval)
{
    const auto* p = dynamic_cast<const CMOPFL_Interval*>(pInterval);
    // An ID of -1 can never raise the maximum in GetMaxIntervalId, which starts at 0.
    return p != nullptr ? p->m_nID : -1;
}

// --- Information grid rows of a session --------------------------------------

class CSessionInfoRows : public CPFL_SessionInfoRows {
public:
    void AddSessionRows(CMFCPropertyGridCtrl* pGrid, CMorvexObj* pNode, CMFCPropertyGridProperty* pGroup) override
    {
        CMOPropertyGridAccess* pAccess = CMorvexObj::GetPropertyGridAccess();
        const auto* pSession = dynamic_cast<const CMOPFL_Session*>(pNode);
        // Without grid access, or for a node that is not a session of this family, the group row
        // stays without details.
        if (pAccess == nullptr || pSession == nullptr)
            return;
        const COleDateTimeSpan length = pSession->m_EndDate - pSession->m_StartDate;
        AddPFLReadOnlyRow(*pAccess, pGrid, "Length:", length.Format("%H:%M:%S"), pGroup);
        AddPFLReadOnlyRow(*pAccess, pGrid, "Date:", FormatDateTimeValue(pSession->m_StartDate.m_dt, 2), pGroup);
        AddPFLReadOnlyRow(*pAccess, pGrid, "Start:", pSession->m_StartDate.Format("%H:%M:%S"), pGroup);
        AddPFLReadOnlyRow(*pAccess, pGrid, "End:", pSession->m_EndDate.Format("%H:%M:%S"), pGroup);

        CMFCPropertyGridProperty* pSignals = AddPFLGroupRow(*pAccess, pGrid, "Signals", pGroup);
        const CMOID signalsId(CMOPFL_Signals::TypeId, 9);
        const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(pSession);
        const auto* pSignalList =
            pPerson != nullptr ? dynamic_cast<const CMOPFL_Signals*>(pPerson->FindDescendant(&signalsId)) : nullptr;
        for (int i = 0; i < pSession->GetChildCount(); ++i) {
            const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(pSession->ChildAt(i));
            if (pContainer == nullptr)
                continue;
            // The container's own name is the fallback caption; it stays when the person has no
            // signal list or the list has no signal of this type.
            CString caption = pContainer->GetName();
            if (pSignalList != nullptr) {
                if (const CMOPFL_Signal* pSignal = pSignalList->FindSignal(pContainer->m_strCDType))
                    pSignal->FormatCaption(caption, TRUE, FALSE, TRUE);
            }
            AddPFLReadOnlyRow(*pAccess, pGrid, caption, CString(), pSignals);
        }

        const std::vector<CMorvexObj*> intervals = IntervalsOf(pSession->GetIntervals());
        for (size_t i = 0; i < intervals.size(); ++i) {
            const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(intervals[i]);
            if (pInterval == nullptr)
                continue;
            CString caption;
            // Numbered by position from 1, not by ID: the first interval shows as "Interval 1"
            // even when its ID is 0.
            caption.Format("Interval %d", static_cast<int>(i) + 1);
            CMFCPropertyGridProperty* pIntervalGroup = AddPFLGroupRow(*pAccess, pGrid, caption, pGroup);
            AddPFLReadOnlyRow(*pAccess, pGrid, "Length:", pInterval->FormatLength(), pIntervalGroup);
            AddPFLReadOnlyRow(*pAccess, pGrid, "Start:", pInterval->FormatSampleTime(pInterval->m_nStartSample),
                              pIntervalGroup);
            AddPFLReadOnlyRow(*pAccess, pGrid, "End:", pInterval->FormatSampleTime(pInterval->m_nEndSample),
                              pIntervalGroup);
        }
    }
};

// Must stand above the flag below, whose initialiser hands out its address; objects of one source
// file are initialised in the order of their definitions.
CSessionInfoRows g_sessionInfoRows;
// The person's information grid finds the rows once this code is linked.
const bool g_bSessionInfoRowsInstalled = (SetPFLSessionInfoRows(&g_sessionInfoRows), true);

} // namespace

void SetPFLIntervalEdgeFrame(CPFLIntervalEdgeFrame* pFrame)
{
    g_pIntervalEdgeFrame = pFrame;
}

CPFLIntervalEdgeFrame* GetPFLIntervalEdgeFrame()
{
    return g_pIntervalEdgeFrame;
}

// --- CMOPFL_Session -----------------------------------------------------------------

CMOPFL_Session::CMOPFL_Session() : CMOPFL_Session(TypeId, nullptr, 0) {}

CMOPFL_Session::CMOPFL_Session(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOSession(nTypeId, lpszName, wStyle)
{
}

void CMOPFL_Session::Init(CMOInitInfo* pInfo)
{
    // Any other record leaves group and ID unchanged. The ID has to be set here because the stored
    // session looks up its signal rows by it right after this call.
    if (const auto* pRecord = dynamic_cast<const CMOII_PFL_Session*>(pInfo)) {
        m_nGroup = pRecord->m_nGroup;
        m_nID = pRecord->m_nSessionId;
    }
    CMOSession::Init(pInfo);
}

BOOL CMOPFL_Session::Matches(const CMOID* pId) const
{
    // A session key is compared by ID alone, without the group; other keys go to the base test.
    if (const auto* pKey = CMOID::As<CMOID_PFL_Session>(pId))
        return pKey->m_nId == m_nID;
    return CMOSession::Matches(pId);
}

int CMOPFL_Session::SetProperty(int nId, const void* pValue, BOOL bNotify)
{
    // A null value and an unknown id both give 0, the same answer as a value that was already set.
    // The result thus tells whether something changed, not whether the id is known.
    if (pValue == nullptr)
        return 0;
    BOOL bChanged = FALSE;
    switch (nId) {
    case PFLSESSION_NAME:
        bChanged = TakePFLText(m_strName, pValue);
        break;
    case PFLSESSION_GROUP:
        bChanged = TakePFLInt(m_nGroup, pValue);
        break;
    case PFLSESSION_STARTDATE:
        bChanged = TakePFLDate(m_StartDate, pValue);
        break;
    case PFLSESSION_ENDDATE:
        bChanged = TakePFLDate(m_EndDate, pValue);
        break;
    case PFLSESSION_COMMENT:
        bChanged = TakePFLText(m_strComment, pValue);
        break;
    default:
        return 0;
    }
    // The session is marked modified only when the value really differs and the caller asked for
    // notification.
    if (bChanged && bNotify)
        SetModified(TRUE, FALSE, TRUE);
    return bChanged ? 1 : 0;
}

BOOL CMOPFL_Session::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    return SetProperty(nKey, pValue, bNotify);
}

BOOL CMOPFL_Session::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOSession::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationNumberRow(pGrid, "SampleRate", m_nSampleRate);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationTextRow(pGrid, "Start date", m_StartDate.Format());
    AddConfigurationTextRow(pGrid, "End date", m_EndDate.Format());
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOPFL_Session::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    // A source of another class adds nothing here and goes straight to the base. Children are not
    // touched at this level.
    if (const auto* pSession = dynamic_cast<const CMOPFL_Session*>(pSource)) {
        m_nGroup = pSession->m_nGroup;
        m_nID = pSession->m_nID;
        m_nSampleRate = pSession->m_nSampleRate;
        m_StartDate = pSession->m_StartDate;
        m_EndDate = pSession->m_EndDate;
        m_strComment = pSession->m_strComment;
    }
    return CMOSession::CopyValues(pSource, nIgnored);
}

// --- Intervals -------------------------------------------------------------------------

CMorvexObj* CMOPFL_Session::GetIntervals() const
{
    // The first child of the intervals type answers; null means that the session has no list yet,
    // which the callers read as "no intervals".
    for (int i = 0; i < GetChildCount(); ++i) {
        CMorvexObj* pChild = ChildAt(i);
        if (pChild != nullptr && pChild->GetTypeId() == IntervalsTypeId)
            return pChild;
    }
    return nullptr;
}

void CMOPFL_Session::RemoveIntervals(BOOL bAll)
{
    CMorvexObj* pIntervals = GetIntervals();
    if (pIntervals == nullptr)
        return;
    // Runs backwards, since a removal shifts the later children down and a forward walk would skip
    // the one after it.
    for (int i = pIntervals->GetChildCount() - 1; i >= 0; --i) {
        CMorvexObj* pChild = pIntervals->ChildAt(i);
        if (pChild == nullptr || pChild->GetTypeId() != IntervalTypeId)
            continue;
        // Unless everything is to go, the interval with ID 0 stays; it is the one the edge hit
        // test treats as the whole session.
        if (!bAll && IntervalIdOf(pChild) == 0)
            continue;
        pIntervals->RemoveChildAt(i, TRUE);
    }
}

// The result is the position among the intervals, in child order, or -1 when no interval has the
// ID.
int CMOPFL_Session::IndexOfIntervalId(int nIntervalId) const
{
    const std::vector<CMorvexObj*> intervals = IntervalsOf(GetIntervals());
    for (size_t i = 0; i < intervals.size(); ++i) {
        if (IntervalIdOf(intervals[i]) == nIntervalId)
            return static_cast<int>(i);
    }
    return -1;
}

int CMOPFL_Session::GetMaxIntervalId() const
{
    // 0 is the answer for an empty list and also for one that holds only the interval with ID 0.
    int nMax = 0;
    for (const CMorvexObj* pInterval : IntervalsOf(GetIntervals()))
        nMax = std::max(nMax, IntervalIdOf(pInterval));
    return nMax;
}

int CMOPFL_Session::GetMaxIntervalSort() const
{
    int nMax = 0;
    for (const CMorvexObj* pInterval : IntervalsOf(GetIntervals())) {
        if (const auto* p = dynamic_cast<const CMOPFL_Interval*>(pInterval))
            nMax = std::max(nMax, p->m_nSort);
    }
    return nMax;
}

CMorvexObj* CMOPFL_Session::GetLastInterval() const
{
    const std::vector<CMorvexObj*> intervals = IntervalsOf(GetIntervals());
    return intervals.empty() ? nullptr : intervals.back();
}

// Walks the intervals in child order and returns the first one with an edge at the position; edge
// 0 is the end and 1 the start. An edge that the two filter arguments hold back is remembered and
// used only when no other edge answers. The out pointers may be null and are left alone on -1.
int CMOPFL_Session::HitTestIntervalEdge(int nPosition, int* pEdge, CMorvexObj** ppInterval, BOOL bAvoidWholeSession,
                                        int nSkipIndex) const
{
    const CPFLIntervalEdgeFrame* pFrame = g_pIntervalEdgeFrame;
    if (pFrame == nullptr || !pFrame->ShowsIntervalBrackets())
        return -1;
    CMorvexObj* pCandidate = nullptr;
    int nCandidateEdge = 0;
    const std::vector<CMorvexObj*> intervals = IntervalsOf(GetIntervals());
    for (size_t i = 0; i < intervals.size(); ++i) {
        const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(intervals[i]);
        if (pInterval == nullptr)
            continue;
        const int nIndex = static_cast<int>(i);
        // The interval with ID 0 spans the same ground as others, so the caller can ask to have it
        // held back in their favour.
        const BOOL bMayAnswer = !bAvoidWholeSession || pInterval->m_nID != 0;
        int nEdge = -1;
        // The end is tested before the start, so an interval whose two edges fall on the same
        // position is taken by its end.
        if (pFrame->IsSampleAtPosition(pInterval->m_nEndSample, nPosition)) {
            nEdge = 0;
            if (bMayAnswer) {
                if (pEdge != nullptr)
                    *pEdge = 0;
                if (ppInterval != nullptr)
                    *ppInterval = intervals[i];
                return nIndex;
            }
        } else if (pFrame->IsSampleAtPosition(pInterval->m_nStartSample, nPosition)) {
            nEdge = 1;
            // The index to skip counts for starts only; the end of that same interval can still
            // answer above.
            if (bMayAnswer && nIndex != nSkipIndex) {
                if (pEdge != nullptr)
                    *pEdge = 1;
                if (ppInterval != nullptr)
                    *ppInterval = intervals[i];
                return nIndex;
            }
        }
        // Reached only by an edge that was held back. A later one replaces an earlier one, so the
        // last remains as the fallback.
        if (nEdge != -1) {
            pCandidate = intervals[i];
            nCandidateEdge = nEdge;
        }
    }
    if (pCandidate == nullptr)
        return -1;
    if (pEdge != nullptr)
        *pEdge = nCandidateEdge;
    if (ppInterval != nullptr)
        *ppInterval = pCandidate;
    // For the fallback the return value is 0 and the interval itself comes through ppInterval.
    return 0;
}

void CMOPFL_Session::EditIntervalAtEdge(int nPosition) const
{
    int nEdge = 0;
    CMorvexObj* pInterval = nullptr;
    // Passes FALSE and -1, so no edge is held back: the first hit in child order answers, and its
    // position goes to the frame.
    const int nIndex = HitTestIntervalEdge(nPosition, &nEdge, &pInterval, FALSE, -1);
    if (nIndex != -1 && g_pIntervalEdgeFrame != nullptr)
        g_pIntervalEdgeFrame->EditIntervals(nIndex);
}

// --- Sample times ------------------------------------------------------------------

COleDateTime CMOPFL_Session::SampleClockTime(int nSample, int* pHundredths) const
{
    // Samples count at BaseRate here, not at the session's m_nSampleRate. The part beyond the last
    // whole second becomes hundredths, rounded down: a remainder of half the BaseRate gives 50.
    if (pHundredths != nullptr)
        *pHundredths = (nSample % BaseRate) * 100 / BaseRate;
    // Whole seconds only; a caller that passes no pointer for the hundredths loses the fraction.
    return m_StartDate + COleDateTimeSpan(0, 0, 0, nSample / BaseRate);
}

void CMOPFL_Session::FormatSampleTimeLocale(CString& strText, int nSample) const
{
    strText = SampleClockTime(nSample, nullptr).Format(VAR_DATEVALUEONLY);
}

void CMOPFL_Session::FormatSampleTime(CString& strText, int nSample) const
{
    int nHundredths = 0;
    const COleDateTime time = SampleClockTime(nSample, &nHundredths);
    CString hundredths;
    // Two digits are needed, as the number follows the point: 5 hundredths must read ".05", since
    // ".5" would mean 50.
    hundredths.Format("%02d", nHundredths);
    strText = time.Format("%H:%M:%S.") + hundredths;
}

// --- Rows and children ---------------------------------------------------------------

void CMOPFL_Session::AppendSessionRow()
{
    CString progress;
    progress.Format("Save Session: %s", m_strName.GetString());
    // The progress moves on even when there is no file and the row is then not written.
    StepPFLSaveProgress(this, progress);
    CMOPFL_Person* pPerson = PersonWithFile(this);
    CPFL_SessionsSet* pSet = pPerson != nullptr ? pPerson->GetSessionsSet() : nullptr;
    if (pSet == nullptr)
        return;
    // The new row exists only in the edit buffer until Update; moving the set before that would
    // drop it.
    pSet->AddNew();
    pSet->SetFieldIfExists("ID", IntToStr(m_nID, 10), FALSE);
    pSet->SetFieldIfExists("SampleRate", IntToStr(m_nSampleRate, 10), FALSE);
    pSet->SetFieldIfExists("Name", m_strName, FALSE);
    // Date values, not texts: they come back to the second whatever the
    // user's date format (the bound columns are written only when present).
    pSet->m_StartDate = m_StartDate;
    pSet->m_EndDate = m_EndDate;
    pSet->SetFieldIfExists("Comment", m_strComment, FALSE);
    pSet->Update();
}

// Takes the row the shared set stands on and does not search for the session's ID, so the caller
// must have placed the set. When it stands on no row, all values stay as they are.
void CMOPFL_Session::ReadSessionRow()
{
    const CMOPFL_Person* pPerson = PersonWithFile(this);
    const CPFL_SessionsSet* pSet = pPerson != nullptr ? pPerson->GetSessionsSet() : nullptr;
    if (!PFLSetOnRow(pSet))
        return;
    // The short columns arrive sign-extended.
    m_nID = pSet->m_ID;
    m_nSampleRate = pSet->m_SampleRate;
    m_strName = pSet->m_Name;
    m_StartDate = pSet->m_StartDate;
    m_EndDate = pSet->m_EndDate;
    m_strComment = pSet->m_Comment;
}

CMorvexObj* CMOPFL_Session::AppendContainer(LPCTSTR lpszName, int nId, LPCTSTR lpszComponentType,
                                            LPCTSTR lpszCDType)
{
    // The record lives on the stack, so it serves only the child's Init during this call. The
    // derived constructors choose the container class through m_nContainerTypeId.
    CMOII_PFL_SignalContainer info(nId, lpszComponentType, lpszCDType);
    return AppendPFLChild(*this, m_nContainerTypeId, lpszName, &info);
}

void CMOPFL_Session::AppendList(int nTypeId, LPCTSTR lpszName, BOOL bVideos)
{
    CMOII_PFL_Videos videosInfo(-1);
    CMOII_PFL_Intervals intervalsInfo(-1);
    // Both records are built and one is picked; the cast gives the two branches a common pointer
    // type.
    CMOInitInfo* pInfo = bVideos ? static_cast<CMOInitInfo*>(&videosInfo) : &intervalsInfo;
    // The list is loaded at once, so the callers append it after their own loop over the children
    // and do not load it twice.
    if (CMorvexObj* pList = AppendPFLChild(*this, nTypeId, lpszName, pInfo))
        pList->Load(-1);
}

// --- CMOPFL_MoSession --------------------------------------------------------------

CMOPFL_MoSession::CMOPFL_MoSession() : CMOPFL_Session(TypeId, nullptr, MOSTYLE_COUNTED)
{
    m_nContainerTypeId = MoContainerClassId;
}

int CMOPFL_MoSession::OpenDefinitions(CMPA_CompsToDeviceSet& set) const
{
    // Init and Save both go through this query with the kept sub-device type and group. They must
    // see the same definitions in the same order, since the position serves as container id and as
    // row number.
    return OpenLiveComponentDefinitions(set, m_strSubDeviceType, m_nGroup);
}

void CMOPFL_MoSession::Init(CMOInitInfo* pInfo)
{
    CMOPFL_Session::Init(pInfo);
    // The file's own sub-device, kept for the save: the program's current
    // one may have changed since, and would drop or mislabel channels.
    m_strSubDeviceType = PFLSubDeviceTypeOf(this);

    std::unique_ptr<CMPA_CompsToDeviceSet> pSet = NewDefinitionSet();
    if (pSet == nullptr || OpenDefinitions(*pSet) <= 0)
        return;
    // The position in the definitions becomes the container's id, counted from 0; it advances even
    // when no container could be made.
    for (int i = 0; !pSet->IsEOF(); ++i, pSet->MoveNext()) {
        CMorvexObj* pContainer = AppendContainer(pSet->m_Name, i, pSet->m_ComponentType, pSet->m_Type);
        if (auto* pSignalContainer = dynamic_cast<CMOPFL_SignalContainer*>(pContainer))
            pSignalContainer->LoadFromRecord(*pSet);
    }
}

void CMOPFL_MoSession::Load(int nFlags)
{
    CMOPFL_Person* pPerson = PersonWithFile(this);
    if (pPerson == nullptr)
        return;
    SetModified(FALSE, TRUE, TRUE);
    // A live session is not read from a row; it keeps its values unless
    // the sessions set stands on one.
    ReadSessionRow();
    if (CPFL_ComponentsSet* pComponents = pPerson->GetComponentsSet())
        pComponents->OpenSql("SELECT * FROM [COMPONENTS] ORDER BY ID");
    for (int i = 0; i < GetChildCount(); ++i) {
        CMorvexObj* pChild = ChildAt(i);
        if (pChild != nullptr && pChild->GetTypeId() == ContainerTypeId)
            pChild->Load(nFlags);
    }
    AppendList(MoIntervalsClassId, "Intervals", FALSE);
}

int CMOPFL_MoSession::Save()
{
    // A session marked this way writes neither its own row nor its signals, and its children are
    // not saved either.
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    // Joins the transaction that a saving person has open, or begins one. An exception anywhere
    // before Commit makes the destructor roll back, so no session row stays without its signal
    // rows.
    CPFL_SaveTransaction transaction(this);
    AppendSessionRow();

    CMOPFL_Person* pPerson = PersonWithFile(this);
    CPFL_SignalsSet* pSignals = pPerson != nullptr ? pPerson->GetSignalsSet() : nullptr;
    std::unique_ptr<CMPA_CompsToDeviceSet> pDefinitions = NewDefinitionSet();
    if (pSignals != nullptr && pDefinitions != nullptr && OpenDefinitions(*pDefinitions) > 0) {
        // Rows are numbered by the definition's position, so a removed
        // container leaves a gap instead of renumbering the others.
        for (int i = 0; !pDefinitions->IsEOF(); ++i, pDefinitions->MoveNext()) {
            // Containers are matched to definitions by type, not by child position. With
            // definitions A, B and C and the container of B removed, A is written as row 0 and C
            // as row 2.
            const CString type = pDefinitions->m_Type;
            for (int c = 0; c < GetChildCount(); ++c) {
                auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(ChildAt(c));
                if (pContainer != nullptr && pContainer->m_strCDType == type) {
                    pContainer->AppendSignalRow(*pSignals, i, m_nID);
                    // One row per definition: the first container of the type is written and
                    // further ones are passed over.
                    break;
                }
            }
        }
    }
    // Runs before the commit, so that an error in it also undoes the rows written above.
    const int nResult = CMOPFL_Session::Save();
    transaction.Commit();
    return nResult;
}

int CMOPFL_MoSession::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    // A copy may never go through Init on a file of its own. Without the source's sub-device type
    // its Save would ask for the definitions of an empty type.
    if (const auto* pSession = dynamic_cast<const CMOPFL_MoSession*>(pSource))
        m_strSubDeviceType = pSession->m_strSubDeviceType;
    return CMOPFL_Session::CopyValues(pSource, nIgnored);
}

// --- CMOPFL_ReSession --------------------------------------------------------------

CMOPFL_ReSession::CMOPFL_ReSession() : CMOPFL_Session(TypeId, nullptr, MOSTYLE_COUNTED)
{
    m_nContainerTypeId = ReContainerClassId;
}

void CMOPFL_ReSession::Init(CMOInitInfo* pInfo)
{
    // Must come first: it sets the ID by which the signal rows are looked up below.
    CMOPFL_Session::Init(pInfo);
    CMOPFL_Person* pPerson = PersonWithFile(this);
    CPFL_SignalsSet* pSignals = pPerson != nullptr ? pPerson->GetSignalsSet() : nullptr;
    if (pSignals == nullptr)
        return;
    // The types only: each container reads its own row's samples.
    std::vector<CString> types;
    // The types are gathered into a vector before a container is made, so the loop below does not
    // depend on where the signals set stands. A session without signal rows gets no containers.
    if (pSignals->ReadSessionTypes(m_nID, types) <= 0)
        return;

    const CString subDeviceType = PFLSubDeviceTypeOf(this);
    std::unique_ptr<CMPA_CompsToDeviceSet> pDefinitions = NewDefinitionSet();
    CPFL_ComponentsSet* pComponents = pPerson->GetComponentsSet();
    for (const CString& type : types) {
        // A row the device or the file does not know still gets its
        // container, keyed by the row's own type so its samples load.
        CString name = type;
        CString componentType;
        CString cdType = type;
        // Stays -1 when the file's [COMPONENTS] has no row of this type.
        int nComponentId = -1;
        // With a definition, its names replace the row's. Without one, a type "X" gives a
        // container named "X" with an empty component type.
        if (pDefinitions != nullptr && OpenComponentDefinition(*pDefinitions, subDeviceType, type) > 0) {
            name = pDefinitions->m_Name;
            componentType = pDefinitions->m_ComponentType;
            cdType = pDefinitions->m_Type;
        }
        // The type goes in as a parameter, so quotes in it cannot break the statement. It is the
        // row's own type, not the one from the definition.
        if (pComponents != nullptr &&
            pComponents->OpenSql("SELECT * FROM [COMPONENTS] WHERE TYPE = ?1", {COleVariant(type)}) > 0)
            nComponentId = pComponents->m_ID;
        AppendContainer(name, nComponentId, componentType, cdType);
    }
}

void CMOPFL_ReSession::Load(int nFlags)
{
    SetModified(FALSE, TRUE, TRUE);
    // Depends on CMOPFL_Sessions::Load, which calls this while the sessions set stands on this
    // session's row.
    ReadSessionRow();
    // At this point the children are the containers made by Init; the two lists are appended and
    // loaded afterwards.
    for (int i = 0; i < GetChildCount(); ++i) {
        CMorvexObj* pChild = ChildAt(i);
        if (pChild != nullptr && pChild->GetTypeId() == ContainerTypeId)
            pChild->Load(nFlags);
    }
    AppendList(ReIntervalsClassId, "Intervals", FALSE);
    AppendList(ReVideosClassId, "Videos", TRUE);
}

int CMOPFL_ReSession::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    // Covers the session row and whatever the base Save writes; both become part of the outer
    // transaction when the person is saving.
    CPFL_SaveTransaction transaction(this);
    AppendSessionRow();
    const int nResult = CMOPFL_Session::Save();
    transaction.Commit();
    return nResult;
}

// --- CMOPFL_Sessions ---------------------------------------------------------------

CMOPFL_Sessions::CMOPFL_Sessions() : CMOPFL_Sessions(TypeId, 0) {}

CMOPFL_Sessions::CMOPFL_Sessions(int nTypeId, WORD wStyle) : CMOPFL_GroupList(nTypeId, nullptr, wStyle) {}

void CMOPFL_Sessions::Load(int nFlags)
{
    CMOPFL_Person* pPerson = PersonWithFile(this);
    CPFL_SessionsSet* pSet = pPerson != nullptr ? pPerson->GetSessionsSet() : nullptr;
    if (pSet == nullptr)
        return;
    // An empty table is not an error: the list stays empty and is still marked unmodified below.
    if (pSet->OpenSql("SELECT * FROM [SESSIONS] ORDER BY ID") > 0) {
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            CString caption;
            // A session "Ride" from 10:00 to 11:30 gets the caption "Ride (10:00:00 - 11:30:00)".
            caption.Format("%s (%s - %s)", pSet->m_Name.GetString(), pSet->m_StartDate.Format("%H:%M:%S").GetString(),
                           pSet->m_EndDate.Format("%H:%M:%S").GetString());
            CMOII_PFL_Session info(-1, pSet->m_ID);
            CMorvexObj* pSession = AppendPFLChild(*this, ReSessionClassId, caption, &info);
            // A session that could not be made ends the walk, as the later rows ask for the same
            // class.
            if (pSession == nullptr)
                break;
            // Has to run before MoveNext, because the session reads its values from the current
            // row. Nothing called from here may move or reopen the person's sessions set, or the
            // walk would lose its place.
            pSession->Load(nFlags);
        }
    }
    SetModified(FALSE, TRUE, TRUE);
}

int CMOPFL_Sessions::Save()
{
    // Tested before anything is deleted, so a list marked this way leaves the rows in the file
    // untouched.
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    // Without an open file there is no save transaction to delete in.
    CMOPFL_Person* pPerson = PersonWithFile(this);
    if (pPerson == nullptr || !pPerson->GetDatabase()->IsOpen())
        return CMorvexObj::Save();
    // The statements have no condition: all rows of the three tables go, not just those of changed
    // sessions. Every session to be kept must therefore be in the tree, with its signals and
    // intervals loaded, when this runs.
    return SaveReplacingRows(*pPerson->GetDatabase(),
                             {pPerson->GetSessionsSet(), pPerson->GetSignalsSet(), pPerson->GetIntervalsSet()},
                             {"DELETE FROM [SESSIONS]", "DELETE FROM [SIGNALS]", "DELETE FROM [INTERVALS]"});
}

int CMOPFL_Sessions::CountSessions() const
{
    int nCount = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        const CMorvexObj* pChild = ChildAt(i);
        // Children outside the range 3660 to 3669 are not counted.
        if (pChild != nullptr && IsSessionType(pChild->GetTypeId()))
            ++nCount;
    }
    return nCount;
}

int CMOPFL_Sessions::GetMaxSessionId() const
{
    // Starts at -1, so that the maximum plus 1 is 0 for a list without sessions; for IDs 0, 1 and
    // 4 the result is 4.
    int nMax = -1;
    for (int i = 0; i < GetChildCount(); ++i) {
        const auto* pSession = dynamic_cast<const CMOSession*>(ChildAt(i));
        if (pSession != nullptr && IsSessionType(pSession->GetTypeId()))
            nMax = std::max(nMax, pSession->m_nID);
    }
    return nMax;
}

CMOPFL_MoSessions::CMOPFL_MoSessions() : CMOPFL_Sessions(TypeId, 0) {}

CMOPFL_ReSessions::CMOPFL_ReSessions() : CMOPFL_Sessions(TypeId, 0) {}
