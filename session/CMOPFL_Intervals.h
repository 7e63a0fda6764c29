#pragma once
// The intervals of a personal-file session: named stretches of the
// session's samples, one collection below each session. The first interval
// (ID 0) of a live session covers the whole session; the others come from
// the user or a logger transfer. Rows live in the file's [INTERVALS] table;
// the interval ID is only the position in the loaded list and is not stored.
//
// Sample numbers count base samples (200 per second) from the session's
// start date.

#include "model/CMorvexObj.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "session/CMOPFL_GroupList.h"
#include "session/PFLNodeAccess.h"

// Value ids of CMOPFL_Interval::SetValueById.
enum : int {
    PFLINTERVAL_NAME = 21,
    PFLINTERVAL_STARTSAMPLE = 22,
    PFLINTERVAL_ENDSAMPLE = 23,
    PFLINTERVAL_COMMENT = 24,
    PFLINTERVAL_SORT = 25,
};

class CMOPFL_Interval : public CMorvexObj, public CPFLIntervalAccess {
    DECLARE_DYNCREATE(CMOPFL_Interval)

public:
    static constexpr int TypeId = 5060;

    CMOPFL_Interval();

    // CMOII_PFL_Interval {interval ID, sort}.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // The current row of the person's intervals set (the collection's query
    // has positioned it).
    void Load(int nFlags) override;
    // Appends the interval's row; a database error reaches the caller.
    int Save() override;
    // A CMOID_PFL_Interval whose key is the interval's ID.
    BOOL Matches(const CMOID* pId) const override;
    // Value pointers: const CString* for 21 and 24, const int* for 22, 23
    // and 25. Texts are compared exactly, so a change of letter case is
    // taken. 1 when the value changed.
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override;
    BOOL SetValueById(int nId, const void* pValue, BOOL bNotify) { return SetValueByKey(nId, pValue, bNotify); }
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    // Everything but the drawing offsets.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Added operations ----------------------------------------------------
    // Back to the construction values; the ID stays.
    virtual void ResetValues();

    // The clock time of a sample: the session's start date plus whole
    // seconds; *pHundredths gets the rest. 0.0 (and *pHundredths untouched)
    // without a session above.
    COleDateTime SampleClockTime(int nSample, int* pHundredths) const;
    // "HH:MM:SS.hh" of SampleClockTime.
    CString FormatSampleTime(int nSample) const;
    // "HH:MM:SS.hh" from StartSample to EndSample.
    CString FormatLength() const;
    CString GetDescriptionHtml() const;

    // --- CPFLIntervalAccess ------------------------------------------------------
    void SetSessionId(int nSessionId) override { m_nSessionID = nSessionId; }
    void SetStartSample(int nStartSample) override { m_nStartSample = nStartSample; }

    // --- Fields ------------------------------------------------------------------
    int m_nID = 0;
    int m_nSort = -1;
    int m_nSessionID = -1;
    int m_nStartSample = -1;
    int m_nEndSample = -1;
    // Drawing offsets of the views; in memory only.
    int m_nRecallOffsetX = 0;
    int m_nRecallOffsetY = 0;
    int m_nCompareOffsetX = 0;
    int m_nCompareOffsetY = 0;
    CString m_strComment;

protected:
    CMOPFL_Interval(int nTypeId, LPCTSTR lpszName, WORD wStyle);
};

// The interval of a live session.
class CMOPFL_MoInterval : public CMOPFL_Interval {
    DECLARE_DYNCREATE(CMOPFL_MoInterval)

public:
    CMOPFL_MoInterval();
};

// The interval of a stored session.
class CMOPFL_ReInterval : public CMOPFL_Interval {
    DECLARE_DYNCREATE(CMOPFL_ReInterval)

public:
    CMOPFL_ReInterval();
};

// Its group is the session list's group in a monitor file, -1 for stored
// sessions.
class CMOPFL_Intervals : public CMOPFL_GroupList<CMOII_PFL_Intervals, CMOID_PFL_Intervals> {
    DECLARE_DYNCREATE(CMOPFL_Intervals)

public:
    static constexpr int TypeId = 5050;

    CMOPFL_Intervals();

    // The session's [INTERVALS] rows by Sort, one interval each; IDs are
    // their positions from 0.
    void Load(int nFlags) override;

protected:
    CMOPFL_Intervals(int nTypeId, LPCTSTR lpszName, WORD wStyle);
};

// The intervals of a live session. Its rows are removed beforehand by the
// session list's save, so its save only appends.
class CMOPFL_MoIntervals : public CMOPFL_Intervals {
    DECLARE_DYNCREATE(CMOPFL_MoIntervals)

public:
    CMOPFL_MoIntervals();
};

// The intervals of a stored session: its save replaces the session's rows.
class CMOPFL_ReIntervals : public CMOPFL_Intervals {
    DECLARE_DYNCREATE(CMOPFL_ReIntervals)

public:
    CMOPFL_ReIntervals();

    // Deletes the session's [INTERVALS] rows, then the intervals append
    // theirs, all in the person's save transaction.
    int Save() override;
};
