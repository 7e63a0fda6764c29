#pragma once
// The object of one open race file: the race's general data, the race
// state word the race view sets while a race runs, and below it the racers
// (CMORFL_Person) with their race modules.
//
// Two forms: the monitor (a live race, type id 3150) makes live racers,
// the recall (a replay, 3170) replay racers; each has a model-A and a
// model-B variant that owns the model's file special fields.
//
// The database stays open, exclusively, for the object's life. A save
// rewrites the racers' value rows, so it runs in one transaction on the
// file: a save that fails half-way leaves the file as last saved.

#include "platform/base/CString.h"
#include "session/CMOFile.h"

#include <atomic>
#include <memory>

class CDaoDatabase;
class CProgressBar;
class CRFL_GeneralSet;
class CRFL_MorvexInfoSet;
class CRFL_PersonsSet;
class CRFL_ValuesSet;

// Bits of the race state word.
enum : DWORD {
    RACESTATE_START_REQUESTED = 1,
    RACESTATE_RUNNING = 2,
    RACESTATE_STOPPED = 4,
    RACESTATE_SETTLING = 8,
    RACESTATE_FINISHED = 16,
};

// Value ids of CMORFL::SetValueById: texts take a const CString*, 65 a const float*.
enum : int {
    RFLVALUE_NAME = 60,
    RFLVALUE_COMPETITIONNAME = 61,
    RFLVALUE_CLASSNAME = 62,
    RFLVALUE_RACENAME = 63,
    RFLVALUE_COMMENT = 64,
    RFLVALUE_VALUE = 65,
};

inline constexpr const char* RFLFileFilter = "Morvex race files (*.rdb)|*.rdb|All files (*.*)|*.*||";

class CMORFL : public CMOFile {
    DECLARE_DYNCREATE(CMORFL)

public:
    enum : int {
        MonitorTypeId = 3150,
        RecallTypeId = 3170,
        FirstTypeId = 3150,
        TypeRange = 49,
        RaceFileType = 2,
    };
    // Sent by the race view when a monitored race has ended.
    static constexpr int RaceEndedBroadcastCode = 10579;

    CMORFL(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMORFL() override;
    CMORFL(const CMORFL&) = delete;
    CMORFL& operator=(const CMORFL&) = delete;

    // CMOII_RFL naming the open request: opens the file exclusively, makes
    // the record sets, adds one racer per [PERSONS] row in Sort order and
    // loads them. A DAO error reaches the caller.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // LoadGeneral, then not modified.
    void Load(int nFlags) override;
    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override;
    // [GENERAL] and every racer's rows in one transaction; on an error the
    // file is rolled back and the exception passed on.
    int Save() override;
    int VisitChildren() override { return 1; }
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override { return SetValueById(nKey, pValue, bNotify); }
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    CMorvexFileSpecialFields* GetSpecialFields() override { return m_pSpecialFields.get(); }

    // 1 when the value differed and was stored (and, with bNotify, the file
    // marked modified); Name and Comment compare without regard to case.
    BOOL SetValueById(int nId, const void* pValue, BOOL bNotify);
    // Reads [GENERAL]. A file without a row, or with a distance of 0 or
    // less, is refused (AcceptGeneral) and throws CUserException.
    virtual void LoadGeneral();
    // FALSE after a message in the error list and in a box when a race
    // file cannot be opened: no [GENERAL] row, a distance of 0 or less, or
    // (nTypeId -1) a sub-device type that maps to no form.
    static BOOL AcceptGeneral(LPCTSTR lpszPath, BOOL bHasRow, double dValue, LPCTSTR lpszSubDeviceType, int nTypeId);

    // The race view's timing thread sets the word while the GUI reads it.
    void SetRaceState(DWORD dwBits, BOOL /*bClearFirst*/) { m_dwRaceState = dwBits; }
    void ClearRaceState(DWORD dwBits, BOOL bClearAll)
    {
        if (bClearAll)
            m_dwRaceState = 0;
        else
            m_dwRaceState &= ~dwBits;
    }
    BOOL TestRaceState(DWORD dwBits) const { return (m_dwRaceState & dwBits) != 0; }
    DWORD GetRaceState() const { return m_dwRaceState; }

    // The nearest file list above (3050-3079), or null.
    CMOFiles* GetFilesList() const;
    // The document kind of that list (256 monitor, 512 recall), else 0.
    int GetDocumentKind() const;

    CDaoDatabase* GetDatabase() const { return m_pDatabase.get(); }
    CRFL_MorvexInfoSet* GetInfoSet() const { return m_pInfoSet.get(); }
    CRFL_GeneralSet* GetGeneralSet() const { return m_pGeneralSet.get(); }
    CRFL_PersonsSet* GetPersonsSet() const { return m_pPersonsSet.get(); }
    CRFL_ValuesSet* GetValuesSet() const { return m_pValuesSet.get(); }
    CProgressBar* GetProgressBar() const { return m_pProgress.get(); }
    // The range the load's progress bar had: 20 for each racer and one more.
    int GetLoadProgressRange() const { return m_nLoadProgressRange; }

    CString m_strFileName;
    CString m_strName;
    CString m_strTown;
    CString m_strCountry;
    CString m_strSex;
    CString m_strCompetitionName;
    CString m_strRaceName;
    CString m_strClassName;
    CString m_strRaceType;
    CString m_strComment;
    double m_dValue = 0.0;   // race distance, metres

protected:
    // The racer class Init makes: 3471 or 3472.
    virtual int GetRacerTypeId() const { return 3471; }
    std::unique_ptr<CMorvexFileSpecialFields> m_pSpecialFields;

private:
    void WriteGeneral();

    std::atomic<DWORD> m_dwRaceState{0};
    int m_nLoadProgressRange = 0;
    std::unique_ptr<CDaoDatabase> m_pDatabase;
    std::unique_ptr<CRFL_MorvexInfoSet> m_pInfoSet;
    std::unique_ptr<CRFL_GeneralSet> m_pGeneralSet;
    std::unique_ptr<CRFL_PersonsSet> m_pPersonsSet;
    std::unique_ptr<CRFL_ValuesSet> m_pValuesSet;
    std::unique_ptr<CProgressBar> m_pProgress;
};

class CMORFL_Monitor : public CMORFL {
    DECLARE_DYNCREATE(CMORFL_Monitor)

public:
    CMORFL_Monitor();
};

class CMORFL_Recall : public CMORFL {
    DECLARE_DYNCREATE(CMORFL_Recall)

public:
    CMORFL_Recall();
    // A CMOID_RFL_Recall matches by its sub-device type (case-sensitive).
    BOOL Matches(const CMOID* pId) const override;

protected:
    int GetRacerTypeId() const override { return 3472; }
};

#define MORVEX_DECLARE_RFL_VARIANT(name, form)                                                     \
    class name : public form {                                                                      \
        DECLARE_DYNCREATE(name)                                                                     \
                                                                                                    \
    public:                                                                                         \
        name();                                                                                     \
    };
MORVEX_DECLARE_RFL_VARIANT(CMORFL_MonitorZentRova, CMORFL_Monitor)
MORVEX_DECLARE_RFL_VARIANT(CMORFL_MonitorZentRovaB, CMORFL_Monitor)
MORVEX_DECLARE_RFL_VARIANT(CMORFL_RecallZentRova, CMORFL_Recall)
MORVEX_DECLARE_RFL_VARIANT(CMORFL_RecallZentRovaB, CMORFL_Recall)
#undef MORVEX_DECLARE_RFL_VARIANT

// The form for a bike model's device type key; -1 for any other key.
int GetRaceMonitorTypeId(LPCTSTR lpszDeviceType);
int GetRaceRecallTypeId(LPCTSTR lpszDeviceType);
// The bike picture of a size 1 (46x40) to 4 (13x12); -1 for another key or size.
int GetRaceDeviceBitmapId(LPCTSTR lpszDeviceType, int nSize);

// The race file a node belongs to, or null.
CMORFL* RFLFileOf(const CMorvexObj* pNode);
