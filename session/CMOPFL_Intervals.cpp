/*
 * Reads, edits, shows and appends the intervals of a session through the one recordset that the
 * person node higher in the tree holds open. The collection runs the query and moves the cursor,
 * while an interval reads the row the cursor stands on, so the two must go in step. Saving adds
 * one row per interval inside a level of the person's transaction, and for a stored session the
 * collection has the old rows deleted before that. The time texts are worked out from sample
 * numbers and the session's start date, so they need a session above the node.
 */
#include "session/CMOPFL_Intervals.h"

#include "db/generated/PersonalFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPerson.h"
#include "session/PFLNodeHelpers.h"

// The runtime class chain puts CMOPFL_Intervals directly under CMorvexObj, although its C++ base
// is the CMOPFL_GroupList template.
IMPLEMENT_DYNCREATE(CMOPFL_Interval, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MoInterval, CMOPFL_Interval)
IMPLEMENT_DYNCREATE(CMOPFL_ReInterval, CMOPFL_Interval)
IMPLEMENT_DYNCREATE(CMOPFL_Intervals, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MoIntervals, CMOPFL_Intervals)
IMPLEMENT_DYNCREATE(CMOPFL_ReIntervals, CMOPFL_Intervals)

namespace {

// Sample 250 is thus 1 whole second and 50 samples, shown as 1.25 seconds.
constexpr int SamplesPerSecond = 200;
constexpr int SecondsPerDay = 24 * 60 * 60;

// The person's intervals set, or null when the node has no person with a file.
CPFL_IntervalsSet* IntervalsSetOf(const CMorvexObj* pNode)
{
    // The climb starts at the node itself, so intervals and collections can both ask.
    const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(pNode);
    return pPerson != nullptr ? pPerson->GetIntervalsSet() : nullptr;
}

// "HH:MM:SS.hh" of a number of whole seconds, read as a time of day.
CString ClockText(long long nSeconds, int nHundredths)
{
    // 90000 seconds wrap to 3600 and read "01:00:00".
    long long nDaySeconds = nSeconds % SecondsPerDay;
    // A C++ remainder keeps the sign of the dividend: -1 stays -1 and becomes 86399, which reads
    // "23:59:59".
    if (nDaySeconds < 0)
        nDaySeconds += SecondsPerDay;
    CString text;
    text.Format("%02d:%02d:%02d.%02d", static_cast<int>(nDaySeconds / 3600), static_cast<int>(nDaySeconds / 60 % 60),
                static_cast<int>(nDaySeconds % 60), nHundredths);
    return text;
}

} // namespace

// --- Interval ----------------------------------------------------------------------

CMOPFL_Interval::CMOPFL_Interval() : CMOPFL_Interval(TypeId, nullptr, MOSTYLE_COUNTED) {}

CMOPFL_Interval::CMOPFL_Interval(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMorvexObj(nTypeId, lpszName, wStyle)
{
}

// A record of another kind, or none, leaves ID and sort as they are; the base Init runs either
// way.
void CMOPFL_Interval::Init(CMOInitInfo* pInfo)
{
    if (const auto* pRecord = dynamic_cast<const CMOII_PFL_Interval*>(pInfo)) {
        m_nID = pRecord->m_nIntervalId;
        m_nSort = pRecord->m_nSort;
    }
    CMorvexObj::Init(pInfo);
}

// Neither queries nor moves the set. Without an open set, or with the cursor past the last row,
// the fields keep their values.
void CMOPFL_Interval::Load(int)
{
    CPFL_IntervalsSet* pSet = IntervalsSetOf(this);
    if (pSet != nullptr && pSet->IsOpen() && !pSet->IsEOF()) {
        m_strName = pSet->m_Name;
        m_nSort = pSet->m_Sort;
        m_nSessionID = pSet->m_SessionID;
        m_nStartSample = pSet->m_StartSample;
        m_nEndSample = pSet->m_EndSample;
        m_strComment = pSet->m_Comment;
    }
    SetModified(FALSE, TRUE, TRUE);
}

// Without a person's file no row is written and the base result is returned.
int CMOPFL_Interval::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    const int nResult = CMorvexObj::Save();
    CPFL_IntervalsSet* pSet = IntervalsSetOf(this);
    if (pSet == nullptr)
        return nResult;
    CString progress;
    progress.Format("Save Interval: %s", m_strName.GetString());
    StepPFLSaveProgress(this, progress);
    // Opened after the base save, so it covers this row alone. An exception before Commit leaves
    // the scope and rolls this level back; under a saving person it is nested in the person's own
    // level.
    CPFL_SaveTransaction transaction(this);
    pSet->AddNew();
    pSet->SetFieldIfExists("StartSample", IntToStr(m_nStartSample, 10), FALSE);
    pSet->SetFieldIfExists("EndSample", IntToStr(m_nEndSample, 10), FALSE);
    pSet->SetFieldIfExists("Sort", IntToStr(m_nSort, 10), FALSE);
    pSet->SetFieldIfExists("SessionID", IntToStr(m_nSessionID, 10), FALSE);
    pSet->SetFieldIfExists("Name", m_strName, FALSE);
    pSet->SetFieldIfExists("Comment", m_strComment, FALSE);
    pSet->Update();
    transaction.Commit();
    return nResult;
}

BOOL CMOPFL_Interval::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_PFL_Interval>(pId))
        return pKey->m_nId == m_nID;
    return CMorvexObj::Matches(pId);
}

// The key decides how pValue is read and nothing checks it, so a wrong pointer type goes
// unnoticed. An unknown key gives FALSE without asking the base class.
BOOL CMOPFL_Interval::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    if (pValue == nullptr)
        return FALSE;
    BOOL bChanged = FALSE;
    switch (nKey) {
    case PFLINTERVAL_NAME:
        bChanged = TakePFLText(m_strName, pValue);
        break;
    case PFLINTERVAL_STARTSAMPLE:
        bChanged = TakePFLInt(m_nStartSample, pValue);
        break;
    case PFLINTERVAL_ENDSAMPLE:
        bChanged = TakePFLInt(m_nEndSample, pValue);
        break;
    case PFLINTERVAL_COMMENT:
        bChanged = TakePFLText(m_strComment, pValue);
        break;
    case PFLINTERVAL_SORT:
        bChanged = TakePFLInt(m_nSort, pValue);
        break;
    default:
        return FALSE;
    }
    // Setting an equal value does not mark the interval as modified. With bNotify off a change is
    // still taken, only without the report.
    if (bChanged && bNotify)
        SetModified(TRUE, FALSE, TRUE);
    return bChanged;
}

// Start and end appear here as plain sample numbers; GetDescriptionHtml shows them as clock times.
BOOL CMOPFL_Interval::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationNumberRow(pGrid, "Sort", m_nSort);
    AddConfigurationNumberRow(pGrid, "Session ID", m_nSessionID);
    AddConfigurationNumberRow(pGrid, "Start Sample", m_nStartSample);
    AddConfigurationNumberRow(pGrid, "End Sample", m_nEndSample);
    AddConfigurationNumberRow(pGrid, "Recall offset X", m_nRecallOffsetX);
    AddConfigurationNumberRow(pGrid, "Recall offset Y", m_nRecallOffsetY);
    AddConfigurationNumberRow(pGrid, "Compare offset X", m_nCompareOffsetX);
    AddConfigurationNumberRow(pGrid, "Compare offset Y", m_nCompareOffsetY);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return 1;
}

int CMOPFL_Interval::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pSource);
    // A source of another class goes to the base class alone. The name is not among the fields
    // copied below.
    if (pInterval == nullptr)
        return CMorvexObj::CopyValues(pSource, nIgnored);
    m_nID = pInterval->m_nID;
    m_nSort = pInterval->m_nSort;
    m_nSessionID = pInterval->m_nSessionID;
    m_nStartSample = pInterval->m_nStartSample;
    m_nEndSample = pInterval->m_nEndSample;
    m_strComment = pInterval->m_strComment;
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

void CMOPFL_Interval::ResetValues()
{
    m_nSort = -1;
    m_nSessionID = -1;
    m_nStartSample = -1;
    m_nEndSample = -1;
    m_nRecallOffsetX = 0;
    m_nRecallOffsetY = 0;
    m_nCompareOffsetX = 0;
    m_nCompareOffsetY = 0;
    m_strName.Empty();
    m_strComment.Empty();
}

COleDateTime CMOPFL_Interval::SampleClockTime(int nSample, int* pHundredths) const
{
    const CMOSession* pSession = PFLSessionOf(this);
    if (pSession == nullptr)
        return COleDateTime(0.0);
    // Multiplying before dividing keeps the fraction: 50 left-over samples give 50 * 100 / 200 =
    // 25, while 50 / 200 would be 0. Odd samples are cut down, so sample 1 gives 0.
    if (pHundredths != nullptr)
        *pHundredths = nSample % SamplesPerSecond * 100 / SamplesPerSecond;
    // The span takes whole seconds, hence the separate way for the hundredths. With a start at
    // 10:00:00, sample 250 gives 10:00:01 and 25.
    return pSession->m_StartDate + COleDateTimeSpan(0, 0, 0, nSample / SamplesPerSecond);
}

CString CMOPFL_Interval::FormatSampleTime(int nSample) const
{
    // Must start at 0, since SampleClockTime leaves it untouched without a session.
    int nHundredths = 0;
    const COleDateTime time = SampleClockTime(nSample, &nHundredths);
    CString text;
    text.Format("%s%02d", time.Format("%H:%M:%S.").GetString(), nHundredths);
    return text;
}

CString CMOPFL_Interval::FormatLength() const
{
    // Both clock times are the session start plus whole seconds, so their
    // difference is exact in seconds; without a session both are 0.
    if (PFLSessionOf(this) == nullptr)
        return ClockText(0, 0);
    // From sample 150 (0.75 s) to 450 (2.25 s) this gives 2 - 0 = 2 seconds and 25 - 75 = -50
    // hundredths; the borrow below makes it 1 second and 50, "00:00:01.50".
    long long nSeconds = m_nEndSample / SamplesPerSecond - m_nStartSample / SamplesPerSecond;
    // Each end is cut to hundredths before subtracting, so the length agrees with the two times
    // shown beside it.
    int nHundredths = m_nEndSample % SamplesPerSecond * 100 / SamplesPerSecond -
                      m_nStartSample % SamplesPerSecond * 100 / SamplesPerSecond;
    if (nHundredths < 0) {
        --nSeconds;
        nHundredths += 100;
    }
    return ClockText(nSeconds, nHundredths);
}

CString CMOPFL_Interval::GetDescriptionHtml() const
{
    CString html;
    // The temporary strings live until the Format call has ended, so the raw pointers taken from
    // them stay valid for it.
    html.Format("<center><h2>Interval</h2><br><h4><hr color=blue></center><br><table border=0 cellspacing=0 "
                "cellpadding=0><tr><td width=100 align=left>Name</td><td width=10 align=center>:</td><td "
                "width=100 align=left>%s</td></tr><tr><td align=left>Length</td><td align=center>:</td><td "
                "align=left>%s</td></tr><tr><td align=left>Start time</td><td align=center>:</td><td "
                "align=left>%s</td></tr><tr><td align=left>End time</td><td align=center>:</td><td "
                "align=left>%s</td></tr></table></h4>",
                m_strName.GetString(), FormatLength().GetString(), FormatSampleTime(m_nStartSample).GetString(),
                FormatSampleTime(m_nEndSample).GetString());
    return html;
}

// TypeId is the inherited 5060, so the type id does not tell live, stored and plain intervals
// apart; the style is 0 where the plain one is MOSTYLE_COUNTED.
CMOPFL_MoInterval::CMOPFL_MoInterval() : CMOPFL_Interval(TypeId, nullptr, 0) {}

CMOPFL_ReInterval::CMOPFL_ReInterval() : CMOPFL_Interval(TypeId, nullptr, 0) {}

// --- Intervals collection ---------------------------------------------------------

CMOPFL_Intervals::CMOPFL_Intervals() : CMOPFL_Intervals(TypeId, nullptr, 0) {}

CMOPFL_Intervals::CMOPFL_Intervals(int nTypeId, LPCTSTR lpszName, WORD wStyle)
    : CMOPFL_GroupList(nTypeId, lpszName, wStyle)
{
}

void CMOPFL_Intervals::Load(int nFlags)
{
    CPFL_IntervalsSet* pSet = IntervalsSetOf(this);
    const CMOSession* pSession = PFLSessionOf(this);
    if (pSet == nullptr || pSession == nullptr)
        return;
    CString sql;
    // The order of this query settles the interval IDs, because the loop counter becomes the ID.
    sql.Format("SELECT * FROM [INTERVALS] WHERE SESSIONID = %d ORDER BY SORT", pSession->m_nID);
    if (pSet->OpenSql(sql) <= 0)
        return;
    for (int i = 0; !pSet->IsEOF(); ++i) {
        // The sort of -1 only holds the place until the interval's Load takes it from the row.
        CMOII_PFL_Interval info(i, -1);
        CMorvexObj* pInterval = AppendPFLChild(*this, CMOPFL_Interval::TypeId, pSet->m_Name, &info);
        if (pInterval == nullptr)
            break;
        // Must come before MoveNext, as the interval reads the current row of the same set.
        pInterval->Load(nFlags);
        pSet->MoveNext();
    }
}

CMOPFL_MoIntervals::CMOPFL_MoIntervals() : CMOPFL_Intervals(TypeId, nullptr, 0) {}

CMOPFL_ReIntervals::CMOPFL_ReIntervals() : CMOPFL_Intervals(TypeId, nullptr, 0) {}

int CMOPFL_ReIntervals::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    const CMOSession* pSession = PFLSessionOf(this);
    // A non-null intervals set means there is a database too, because the person creates and
    // deletes them together; GetDatabase is dereferenced below on that ground.
    if (pPerson == nullptr || pPerson->GetIntervalsSet() == nullptr || pSession == nullptr)
        return CMOPFL_Intervals::Save();
    CString sql;
    sql.Format("DELETE FROM [INTERVALS] WHERE SESSIONID = %d", pSession->m_nID);
    // The old rows have to go first: an interval's Save only appends, so without the delete each
    // save would add the whole list once more. Rows of other sessions are not touched.
    return SaveReplacingRows(*pPerson->GetDatabase(), {}, {sql});
}
