#pragma once
// A rider of an activity file: its personal data come from the file's
// [Persons] row, its colour from the persons' colour list by its place in
// the open-file list, and below it hang its sessions, the two statistics
// lists and its activity modules. The monitor form (CMOAFL_MoPerson) is
// the rider whose bike sends stroke records; recall and compare forms read
// their sessions and pick the one the open-file entry names.

#include "session/CMOPerson.h"

class COpenFile;
class CMOAFL;
class CMOAFL_AnalyseModules;

class CMOAFL_Person : public CMOPerson {
    DECLARE_DYNCREATE(CMOAFL_Person)

public:
    enum : int { TypeId = 3450, FirstTypeId = 3450, LastTypeId = 3459 };

    CMOAFL_Person();
    ~CMOAFL_Person() override;

    // CMOII_AFL_Person {record id, sub-device type}; the device type follows
    // from the sub-device, then the person's Init.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // A rider without a valid record id (its lookup failed) saves nothing.
    int Save() override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL SetValueByKey(int, const void*, BOOL) override { return 0; }
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    void BuildName() override { UpdateName(); }

    // --- Added operations ---
    void ResetLiveState();
    void UpdateName();
    // Ends the open session; one without values is removed with its items.
    void CloseSession(DATE dtEnd);
    // nMode 2 reads the [Persons] row; see the forms.
    virtual void LoadFromFile(int nMode, COpenFile* pEntry, BOOL bCreateDashboard);
    virtual void Reload(int nMode);

    CMOAFL_AnalyseModules* GetModules() const { return m_pModules; }
    CMorvexObj* GetCurrentSession() const override { return m_pCurrentSession; }
    int GetRecordId() const { return m_nRecordId; }
    BOOL HasRecordId() const { return m_nRecordId >= 0; }

    int m_nRecordId = 0;
    CString m_strUserName;
    SHORT m_nSort = 0;
    SHORT m_nPosition = 0;
    int m_nLiveCounter1 = 0;
    int m_nLiveCounter2 = 0;
    int m_nFinishMarker1 = 0;
    int m_nFinishMarker2 = 0;
    int m_nPersonFinishedActivity = 0;

protected:
    // Steps after the person's own load: [Persons] (when bReadRow), name,
    // sessions, statistics lists, modules and colour.
    void LoadChildren(CMOAFL* pFile, BOOL bReadRow);
    void ReadPersonsRow(CMOAFL& file);
    void TakeColour();
    // The current session by the entry's date (0: the first one, whose date
    // the entry then takes).
    void ChooseSession(COpenFile* pEntry);
    void InsertDashboardSets();

    CMOAFL_AnalyseModules* m_pModules = nullptr;      // a child
    CMorvexObj* m_pCurrentSession = nullptr;          // a child's child
    CMorvexObj* m_pStatistics = nullptr;              // a child
    CMorvexObj* m_pTrainingStatistics = nullptr;      // a child
};

class CMOAFL_MoPerson : public CMOAFL_Person {
    DECLARE_DYNCREATE(CMOAFL_MoPerson)

public:
    void LoadFromFile(int nMode, COpenFile* pEntry, BOOL bCreateDashboard) override;
};

class CMOAFL_RePerson : public CMOAFL_Person {
    DECLARE_DYNCREATE(CMOAFL_RePerson)

public:
    void LoadFromFile(int nMode, COpenFile* pEntry, BOOL bCreateDashboard) override;
    void Reload(int nMode) override;
};

class CMOAFL_CoPerson : public CMOAFL_RePerson {
    DECLARE_DYNCREATE(CMOAFL_CoPerson)
};

// The rider a node belongs to, or null.
CMOAFL_Person* AFLRiderOf(const CMorvexObj* pNode);
