#pragma once
// A rider of a personal file. The basic data are the file's one [GENERAL]
// row; the person owns the file's open database (exclusive while the
// person lives) and one recordset per table, through which the rider's
// sessions, signals, intervals and videos read and write their rows.
//
// A save rewrites rows (delete, then append), so it runs in one
// transaction on the file: a save that fails half-way leaves the file as
// it was. Savers below the person join that transaction (CPFL_SaveTransaction).

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "session/CMOPerson.h"

class CDaoDatabase;
class CMFCPropertyGridCtrl;
class CMFCPropertyGridProperty;
class CPFL_ComponentsSet;
class CPFL_GeneralSet;
class CPFL_IntervalsSet;
class CPFL_MorvexInfoSet;
class CPFL_SessionsSet;
class CPFL_SignalsSet;
class CPFL_VideoSet;
class CWnd;

// Property ids of CMOPFL_Person::SetValueById.
enum : int {
    PFLPERSON_LASTNAME = 1,
    PFLPERSON_FIRSTNAME = 2,
    PFLPERSON_ADDRESS = 3,
    PFLPERSON_EMAIL = 4,
    PFLPERSON_DATE = 5,
    PFLPERSON_SUBDEVICETYPE = 7,
    PFLPERSON_FILENAME = 8,
    PFLPERSON_SEX = 9,
    PFLPERSON_WEIGHT = 10,
    PFLPERSON_HEIGHT = 11,
    PFLPERSON_BIRTHYEAR = 12,
    PFLPERSON_SPORTSINCE = 13,
    PFLPERSON_COMMENT = 14,
};

class CMOPFL_Person : public CMOPerson {
    DECLARE_DYNCREATE(CMOPFL_Person)

public:
    CMOPFL_Person();
    ~CMOPFL_Person() override;
    CMOPFL_Person(const CMOPFL_Person&) = delete;
    CMOPFL_Person& operator=(const CMOPFL_Person&) = delete;

    // CMOII_PFL_Person {path, sub-device type, group}. With a path the file
    // is opened exclusively and the recordsets are made on it; a DAO error
    // of the open reaches the caller. Without one the person has no
    // database and its descendants find null recordsets.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Group 0 saves nothing. Otherwise the [GENERAL] row and the children
    // are written in one transaction; on any error it is rolled back and
    // the exception passed on.
    int Save() override;
    BOOL Matches(const CMOID* pId) const override;
    // Value pointers: const CString* for the texts, const COleDateTime* for
    // the date, const short* for 11-13, const float* for 10.
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override;
    BOOL SetValueById(int nId, const void* pValue, BOOL bNotify) { return SetValueByKey(nId, pValue, bNotify); }
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    void ResetValues() override;
    void FillInfoGrid(CMFCPropertyGridCtrl* pGrid, CWnd* pParent, int nMode) override;
    CString GetDefaultFileName() override;
    void BuildName() override;

    // --- The save transaction ------------------------------------------
    // One level per call; an inner level joins the outer one (a savepoint),
    // so only the outermost commit makes the rows lasting. FALSE, and
    // nothing begun, when the person has no database.
    BOOL BeginSaveTransaction();
    void CommitSaveTransaction();
    // Never throws: a failed rollback still leaves nothing committed.
    void RollbackSaveTransaction();
    int GetSaveTransactionDepth() const { return m_nTransactionDepth; }

    // The person a node belongs to (the node itself or its nearest person
    // ancestor), or null.
    static CMOPFL_Person* FromNode(const CMorvexObj* pNode);

    // --- Values and recordsets -------------------------------------------
    CDaoDatabase* GetDatabase() const { return m_pDatabase; }
    CPFL_MorvexInfoSet* GetInfoSet() const { return m_pInfoSet; }
    CPFL_GeneralSet* GetGeneralSet() const { return m_pGeneralSet; }
    CPFL_ComponentsSet* GetComponentsSet() const { return m_pComponentsSet; }
    CPFL_SignalsSet* GetSignalsSet() const { return m_pSignalsSet; }
    CPFL_SessionsSet* GetSessionsSet() const { return m_pSessionsSet; }
    CPFL_IntervalsSet* GetIntervalsSet() const { return m_pIntervalsSet; }
    // Null when the file has no [Videos] table.
    CPFL_VideoSet* GetVideoSet() const { return m_pVideoSet; }

    short GetGroup() const { return m_nGroup; }
    void SetGroup(short nGroup) { m_nGroup = nGroup; }
    const COleDateTime& GetDate() const { return m_Date; }
    const CString& GetFileName() const { return m_strFileName; }

protected:
    // Reads the [GENERAL] row into the values; FALSE when there is none.
    BOOL ReadGeneralRow();
    // The values of the set's current row.
    void TakeGeneralRow(CPFL_GeneralSet& set);

    CDaoDatabase* m_pDatabase = nullptr;
    CPFL_MorvexInfoSet* m_pInfoSet = nullptr;
    CPFL_GeneralSet* m_pGeneralSet = nullptr;
    CPFL_ComponentsSet* m_pComponentsSet = nullptr;
    CPFL_SignalsSet* m_pSignalsSet = nullptr;
    CPFL_SessionsSet* m_pSessionsSet = nullptr;
    CPFL_IntervalsSet* m_pIntervalsSet = nullptr;
    CPFL_VideoSet* m_pVideoSet = nullptr;

    short m_nGroup = -1;
    COleDateTime m_Date;
    CString m_strFileName;

private:
    void WriteGeneralRow();
    void DeleteRecordsets();

    int m_nTransactionDepth = 0;
};

// The person of a monitor file: its Load loads the children only, the
// [GENERAL] row is written by the first save.
class CMOPFL_MoPerson : public CMOPFL_Person {
    DECLARE_DYNCREATE(CMOPFL_MoPerson)

public:
    CMOPFL_MoPerson();
    void Load(int nFlags) override;
    // The rider of a new file whose [GENERAL] row the basic-data dialog
    // wrote: the person names the file and carries that row, which the
    // monitor's first save writes back. FALSE (only the file named) when
    // the row cannot be read.
    BOOL TakeRiderOf(const CString& strPath);
};

// The person of a stored file: its Load reads the [GENERAL] row.
class CMOPFL_RePerson : public CMOPFL_Person {
    DECLARE_DYNCREATE(CMOPFL_RePerson)

public:
    CMOPFL_RePerson();
    void Load(int nFlags) override;
};

// One save transaction on the person of a node, for the savers below a
// person (sessions, signals, intervals, videos): begun by the constructor
// (joining the person's open one), rolled back by the destructor unless
// Commit ran. Inactive, and harmless, when the node has no person with a
// database.
class CPFL_SaveTransaction {
public:
    explicit CPFL_SaveTransaction(const CMorvexObj* pNode);
    ~CPFL_SaveTransaction();
    CPFL_SaveTransaction(const CPFL_SaveTransaction&) = delete;
    CPFL_SaveTransaction& operator=(const CPFL_SaveTransaction&) = delete;

    BOOL IsActive() const { return m_pPerson != nullptr; }
    void Commit();

private:
    CMOPFL_Person* m_pPerson = nullptr;
};

// Rows of the session groups of the information grid; the sessions code
// installs it. Without it the grid shows each session's group row alone.
class CPFL_SessionInfoRows {
public:
    virtual ~CPFL_SessionInfoRows() = default;
    // Adds the rows of one session (type id 3660-3669) under its group.
    virtual void AddSessionRows(CMFCPropertyGridCtrl* pGrid, CMorvexObj* pSession,
                                CMFCPropertyGridProperty* pGroup) = 0;
};
void SetPFLSessionInfoRows(CPFL_SessionInfoRows* pRows);
CPFL_SessionInfoRows* GetPFLSessionInfoRows();

// What GetMaxVideoId reads of a video (type id 5080); the videos class
// implements it beside its CMorvexObj base.
class CPFLVideoIdAccess {
public:
    virtual ~CPFLVideoIdAccess() = default;
    virtual int GetVideoId() const = 0;
};
// The largest ID among the videos below the object; 0 when there is none.
// A new video gets this + 1.
int GetMaxVideoId(const CMorvexObj* pObject);
