#pragma once
// The sessions of a personal-file person: one node per recorded (stored) or
// running (live) training, each with one signal container per component,
// then its intervals and, for stored sessions, its videos. Rows live in the
// file's [SESSIONS] table; the containers' rows in [SIGNALS].
//
// A save rewrites a person's sessions: the collection deletes every
// [SESSIONS], [SIGNALS] and [INTERVALS] row of the file and each session
// appends its rows again, all inside the person's save transaction, so a
// failure half-way leaves the file as it was.
//
// Sample indices count base samples (200 per second from the start date).

#include "session/CMOFile.h"
#include "model/CMorvexObj.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "session/CMOPFL_GroupList.h"
#include "session/CMOPerson.h"
#include "session/PFLNodeAccess.h"

class CMPA_CompsToDeviceSet;

// Property ids of CMOPFL_Session::SetProperty.
enum : int {
    PFLSESSION_NAME = 30,
    PFLSESSION_GROUP = 31,
    PFLSESSION_STARTDATE = 32,
    PFLSESSION_ENDDATE = 33,
    PFLSESSION_COMMENT = 34,
};

class CMOPFL_Session : public CMOSession, public CPFLSessionAccess, public CMOFilesSession {
    DECLARE_DYNCREATE(CMOPFL_Session)

public:
    enum : int {
        TypeId = 3660,
        BaseRate = 200,
    };

    CMOPFL_Session();

    // CMOII_PFL_Session {group, session ID}.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // A CMOID_PFL_Session whose key is the session ID.
    BOOL Matches(const CMOID* pId) const override;
    // The grid's setter forwards to SetProperty.
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // 1 when the value changed, else 0. Value pointers: const CString* for
    // 30 and 34, const int* for 31, const COleDateTime* for 32 and 33. Texts
    // are compared exactly, so a change of letter case is taken.
    int SetProperty(int nId, const void* pValue, BOOL bNotify);

    // --- Intervals (children of type 5060 of the intervals list 5050) ----
    // Removes the intervals from the last to the first; without bAll the
    // whole-session interval (ID 0) stays.
    void RemoveIntervals(BOOL bAll);
    // Position of the interval with that ID; -1 when there is none.
    int IndexOfIntervalId(int nIntervalId) const;
    // 0 when there is no interval.
    int GetMaxIntervalId() const;
    int GetMaxIntervalSort() const;
    // Null when there is none.
    CMorvexObj* GetLastInterval() const;
    // The intervals list below the session, or null.
    CMorvexObj* GetIntervals() const;
    // The interval edge at a position of the active signal view: the
    // interval's position with *pEdge 0 (end) or 1 (start); -1 when none is
    // found (also without a signal view showing brackets). With
    // bAvoidWholeSession an edge of the ID-0 interval is only the fallback
    // (answer 0); nSkipIndex is never answered for a start edge.
    int HitTestIntervalEdge(int nPosition, int* pEdge, CMorvexObj** ppInterval, BOOL bAvoidWholeSession,
                            int nSkipIndex) const;
    // Opens the intervals editor on the interval whose edge lies at the position.
    void EditIntervalAtEdge(int nPosition) const;

    // --- Sample times -------------------------------------------------------
    // Start date plus whole seconds; *pHundredths (may be null) the rest.
    COleDateTime SampleClockTime(int nSample, int* pHundredths) const;
    // The date of the sample in the user's locale.
    void FormatSampleTimeLocale(CString& strText, int nSample) const;
    // "HH:MM:SS.hh".
    void FormatSampleTime(CString& strText, int nSample) const;

    // CPFLSessionAccess
    void SetSampleRate(int nSampleRate) override { m_nSampleRate = nSampleRate; }
    // CMOFilesSession
    int GetSessionRecordId() const override { return m_nID; }

    int GetSampleRate() const { return m_nSampleRate; }

    // --- Members ---
    // Type id of the containers the session creates.
    int m_nContainerTypeId = 0;
    // The collection's group; -1 for sessions loaded from the file.
    int m_nGroup = -1;
    int m_nSampleRate = BaseRate;

protected:
    CMOPFL_Session(int nTypeId, LPCTSTR lpszName, WORD wStyle);

    // Appends the session's [SESSIONS] row (and steps the save progress).
    // A database error reaches the caller.
    void AppendSessionRow();
    // Reads ID, sample rate, name, dates and comment from the current row
    // of the person's sessions set.
    void ReadSessionRow();
    // Creates a container named lpszName as the last child and initialises it.
    CMorvexObj* AppendContainer(LPCTSTR lpszName, int nId, LPCTSTR lpszComponentType, LPCTSTR lpszCDType);
    // Creates, appends, initialises ({-1} or the group) and loads a list.
    void AppendList(int nTypeId, LPCTSTR lpszName, BOOL bVideos);
};

// A running session of a monitor file: its containers come from the
// component definitions of the file's sub-device, kept at creation so the
// save writes the channels the session was recorded with.
class CMOPFL_MoSession : public CMOPFL_Session {
    DECLARE_DYNCREATE(CMOPFL_MoSession)

public:
    CMOPFL_MoSession();

    // One live container per definition of the sub-device, group 0 and the
    // session's group, in ID order, numbered from 0.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Nothing without a database; otherwise the containers' loads, then a
    // live intervals list.
    void Load(int nFlags) override;
    // The [SESSIONS] row, one [SIGNALS] row per definition that still has
    // its container, then the children.
    int Save() override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    const CString& GetSubDeviceType() const { return m_strSubDeviceType; }

protected:
    // Opens the set on the definitions the session's containers came from.
    int OpenDefinitions(CMPA_CompsToDeviceSet& set) const;

    CString m_strSubDeviceType;
};

// A session read from the file; its containers come from its [SIGNALS] rows.
class CMOPFL_ReSession : public CMOPFL_Session {
    DECLARE_DYNCREATE(CMOPFL_ReSession)

public:
    CMOPFL_ReSession();

    // One stored container per [SIGNALS] row of the session, in ID order.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // On the current row of the person's sessions set: the values, the
    // containers' loads, then a stored intervals and a videos list.
    void Load(int nFlags) override;
    // The [SESSIONS] row, then the children (containers, intervals, videos).
    int Save() override;
};

// --- Collections -------------------------------------------------------------------

// Its group is the person's position in a monitor file (from 1), -1 in a
// recall file.
class CMOPFL_Sessions : public CMOPFL_GroupList<CMOII_PFL_Sessions, CMOID_PFL_Sessions> {
    DECLARE_DYNCREATE(CMOPFL_Sessions)

public:
    enum : int { TypeId = 3610 };

    CMOPFL_Sessions();

    // One stored session per [SESSIONS] row, in ID order; nothing without
    // a database.
    void Load(int nFlags) override;
    // Deletes the person's [SESSIONS], [SIGNALS] and [INTERVALS] rows, then
    // saves the children, in the person's save transaction. A failed delete
    // throws and the save is rolled back.
    int Save() override;

    int CountSessions() const;
    // -1 when there is none.
    int GetMaxSessionId() const;

protected:
    CMOPFL_Sessions(int nTypeId, WORD wStyle);
};

class CMOPFL_MoSessions : public CMOPFL_Sessions {
    DECLARE_DYNCREATE(CMOPFL_MoSessions)

public:
    CMOPFL_MoSessions();
};

class CMOPFL_ReSessions : public CMOPFL_Sessions {
    DECLARE_DYNCREATE(CMOPFL_ReSessions)

public:
    CMOPFL_ReSessions();
};

// --- The active signal frame, for the interval edge test -----------------------
// The views and bars of the personal-file frames install it; without it no
// edge is ever found.
class CPFLIntervalEdgeFrame {
public:
    virtual ~CPFLIntervalEdgeFrame() = default;
    // TRUE when the active personal-file frame has a signal view and its
    // intervals bar shows brackets.
    virtual BOOL ShowsIntervalBrackets() const = 0;
    // TRUE when the position lies on the drawn place of the sample in the
    // active signal view (the view's sample mapping).
    virtual BOOL IsSampleAtPosition(int nSample, int nPosition) const = 0;
    // Opens the intervals editor of the active frame's intervals bar.
    virtual void EditIntervals(int nIntervalIndex) = 0;
};
void SetPFLIntervalEdgeFrame(CPFLIntervalEdgeFrame* pFrame);
CPFLIntervalEdgeFrame* GetPFLIntervalEdgeFrame();
