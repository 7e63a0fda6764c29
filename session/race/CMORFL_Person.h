#pragma once
// A racer of a race file: a copy of the [PERSONS] row made when the race
// was created, its bike (DeviceID, and during a live race the holder of
// its communication), its race results and its race modules. The live form
// (CMORFL_MoPerson) builds its modules from [RAMSTODEVICE] and takes the
// values its bike sends while IsRacing holds; the replay form
// (CMORFL_RePerson) reads the stored ones.

#include "platform/base/CArray.h"
#include "session/CMOPerson.h"

class CMORFL;
class CMORFL_AnalyseModule;
class CMORFL_AnalyseModules;
class CMORFL_Person;

// Told on the GUI thread once a race message's values were taken: the
// racer's track finds its finish there, painted or not.
class CRaceValuesListener {
public:
    virtual ~CRaceValuesListener() = default;
    virtual void OnRaceValuesTaken(CMORFL_Person& racer) = 0;
};

class CMORFL_Person : public CMOPerson {
    DECLARE_DYNCREATE(CMORFL_Person)

public:
    enum : int { TypeId = 3470, TypeRange = 9 };
    static constexpr int MaxDisplayedModules = 6;

    CMORFL_Person();
    ~CMORFL_Person() override;

    // CMOII_RFL_Person {record id, sub-device type}; the live and replay
    // forms add their module list.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // The children (so the modules build or load), then the [PERSONS] row.
    void Load(int nFlags) override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    void ResetValues() override { ResetRaceState(); }
    void BuildName() override { UpdateName(); }

    // Covered distance 0; finished only when disqualified; not modified.
    void ResetRaceState();
    void UpdateName();
    // The race is running (bit 2) and this racer has not finished.
    BOOL IsRacing() const;
    // Live race: every module's race values become {0.0}; replay: only the
    // current values go back to 0.
    void ResetModuleValues();
    // Fills the module references: all modules in order, the displayed
    // ones (at most six; later ones are switched off), distance and time.
    void CollectModules();
    // Drops the module references: the module list calls it before it
    // rebuilds its modules, which deletes the old ones.
    void ForgetModules();
    // The racer's race into a race file of its own (see RaceExport.h).
    BOOL ExportPersonalRace(BOOL bAsk);

    CMORFL* GetRaceFile() const { return m_pRaceFile; }
    CMORFL_AnalyseModules* GetModules() const;
    // One listener (null: none); not owned.
    void SetRaceValuesListener(CRaceValuesListener* pListener) { m_pRaceValuesListener = pListener; }
    CRaceValuesListener* GetRaceValuesListener() const { return m_pRaceValuesListener; }
    int GetRecordId() const { return m_nRecordId; }

    const CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*>& GetAllModules() const { return m_allModules; }
    const CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*>& GetDisplayedModules() const { return m_displayed; }
    int GetModuleCount() const { return static_cast<int>(m_allModules.GetSize()); }
    int GetDisplayedCount() const { return static_cast<int>(m_displayed.GetSize()); }
    CMORFL_AnalyseModule* GetDistanceModule() const { return m_pDistanceModule; }
    CMORFL_AnalyseModule* GetTimeModule() const { return m_pTimeModule; }

    int m_nRecordId = -1;
    SHORT m_nSort = 0;
    SHORT m_nPosition = 0;
    LONG m_nFinalTime = 0;
    BOOL m_bDisqualified = FALSE;
    BOOL m_bFinished = FALSE;
    double m_dCoveredDistance = 0.0;
    int m_nRank = 0;
    BOOL m_bSelected = FALSE;
    LONGLONG m_nStartCounter = 0;
    LONGLONG m_nFinishCounter = 0;
    LONGLONG m_nCounterFrequency = 0;

protected:
    // The module list a form makes (3321 or 3322), or 0 for none.
    virtual int GetModulesTypeId() const { return 0; }
    // The exact type id of the race file a form loads from.
    virtual int GetRaceFileTypeId() const { return 0; }
    void ReadPersonsRow();

    CMORFL* m_pRaceFile = nullptr;
    CRaceValuesListener* m_pRaceValuesListener = nullptr;
    CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*> m_allModules;
    CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*> m_displayed;
    CMORFL_AnalyseModule* m_pDistanceModule = nullptr;
    CMORFL_AnalyseModule* m_pTimeModule = nullptr;
};

class CMORFL_MoPerson : public CMORFL_Person {
    DECLARE_DYNCREATE(CMORFL_MoPerson)

public:
    // The race values of one race message, value i to module i, while
    // IsRacing holds; then the distance is capped at the race distance and
    // the listener is told. FALSE when nothing was taken.
    BOOL TakeRaceValues(const double* pValues, int nCount);

protected:
    int GetModulesTypeId() const override { return 3321; }
    int GetRaceFileTypeId() const override { return 3150; }
};

class CMORFL_RePerson : public CMORFL_Person {
    DECLARE_DYNCREATE(CMORFL_RePerson)

protected:
    int GetModulesTypeId() const override { return 3322; }
    int GetRaceFileTypeId() const override { return 3170; }
};

// The racer a node belongs to, or null.
CMORFL_Person* RFLRacerOf(const CMorvexObj* pNode);
