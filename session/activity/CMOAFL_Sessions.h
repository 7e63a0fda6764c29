#pragma once
// The sessions of an activity rider. A session is one [Sessions] row and,
// per rider, one [Values] row with the session's modules and values
// ("Values") and the rider's statistics items of the session
// ("StatisticData"). Dates are stored as date values; rows an older save
// wrote with text dates still load and match.

#include "session/CMOFile.h"
#include "session/CMOPerson.h"

class CMOAFL_Session : public CMOSession, public CMOFilesSession, public CMOFilesAddedSession {
    DECLARE_DYNCREATE(CMOAFL_Session)

public:
    enum : int { TypeId = 3650 };

    CMOAFL_Session();

    void Init(CMOInitInfo* pInfo = nullptr) override;
    // The [Sessions] row (new, or the first with the same start and an
    // earlier end), the rider's [Values] row, then the modules.
    int Save() override;
    int VisitChildren() override { return 1; }
    // The Values blob.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;
    // 30 name, 34 comment (const CString*), 32 start, 33 end (const COleDateTime*).
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Sets the keys and reads the rider's Values blob of the session. A
    // truncated blob is reported and leaves the session without modules.
    virtual void LoadFromRecord(LONG nId, LPCTSTR lpszName, const COleDateTime& start, const COleDateTime& end);

    // CMOFilesSession, CMOFilesAddedSession.
    int GetSessionRecordId() const override { return m_nID; }
    void SetUpAddedSession(LPCTSTR lpszName, const COleDateTime& date) override;

    // The rider's statistics items of this session, as [Values].StatisticData holds them.
    void BuildStatisticData(CByteArray& bytes) const;

    int m_nOpen = 0;
};

class CMOAFL_Sessions : public CMOSessions {
    DECLARE_DYNCREATE(CMOAFL_Sessions)

public:
    enum : int { TypeId = 3600 };

    CMOAFL_Sessions();

    // The rider's sessions of [Values], in SessionID order.
    void Load(int nFlags) override;
    // Deletes the rider's [Values] rows, then saves every session.
    int Save() override;
    int VisitChildren() override { return 1; }
};
