#pragma once
// The configured themes: one object per theme id, made from a fixed table
// when the configuration root builds its collections. A configured theme
// records the kind of modules its theme shows, decides which other themes'
// messages a control of its theme takes, and turns an event of a control of
// its theme into the message that the dashboard's other controls receive.
// Nothing of it is edited or stored.

#include "config/dashboards/CMODashboardControl.h"
#include "model/CMorvexObj.h"

#include <map>
#include <span>

class CMOControlEventSource;

// One row of the theme table.
struct MVX_CONTROLTHEME_ROW {
    int nTheme;
    int nTypeId;
    int nModulesType;   // 0 none, 1 analysis modules, 2 statistics modules
};

// The events the themes translate that have one meaning for every theme.
enum : int {
    CTRL_EVENT_ITEM = 17,     // something happened to the control's item
    CTRL_EVENT_TOGGLE = 30,   // the grid switched between all rows and one summary row
    CTRL_EVENT_ROW = 31,      // the grid's current row changed
    CTRL_EVENT_HOVER = 50,    // the pointer went over a point of the chart
};

class CMOMVX_ControlTheme : public CMorvexObj {
    DECLARE_DYNAMIC(CMOMVX_ControlTheme)
public:
    ~CMOMVX_ControlTheme() override;

    // A CMOID_MVX_ControlTheme matches by theme id; else the base rule.
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Added operations, in slot order ---
    virtual void LoadFromRecord(const MVX_CONTROLTHEME_ROW& row);
    // TRUE when a control of this theme takes the messages of controls of
    // the sender's theme.
    virtual BOOL AcceptsSender(int nSenderThemeId) const;
    // FALSE for a null sender.
    virtual BOOL AcceptsSenderOf(const CMOMVX_ControlTheme* pSender) const;
    // Frees the block the control allocated (malloc) for the event and
    // clears the pointer; the themes whose events carry model objects
    // leave it as it is. Always 0.
    virtual int FreeEventData(int nEvent, void** ppBlock);
    // Fills the message for an event of the control (the control that
    // raised it); the event object and index are the event's arguments.
    // What a theme does not translate stays as the caller filled it; the
    // base fills nothing. Always TRUE.
    virtual BOOL TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void* pEventObject, int nIndex,
                                CMODashboardMessage& message);

    int GetThemeId() const { return m_nTheme; }
    int GetModulesType() const { return m_nModulesType; }

protected:
    CMOMVX_ControlTheme(int nTypeId, std::span<const int> acceptedSenders = {}, BOOL bKeepsEventData = FALSE);

    int m_nTheme = 0;
    int m_nModulesType = 0;

private:
    std::span<const int> m_acceptedSenders;   // the class's own list
    BOOL m_bKeepsEventData;
};

// The classes of the table rows. Those that translate events say so.
#define MORVEX_DECLARE_CONTROL_THEME(name)                                                                         \
    class name : public CMOMVX_ControlTheme {                                                                      \
        DECLARE_DYNCREATE(name)                                                                                    \
                                                                                                                   \
    public:                                                                                                        \
        name();                                                                                                    \
    };
#define MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(name)                                                             \
    class name : public CMOMVX_ControlTheme {                                                                      \
        DECLARE_DYNCREATE(name)                                                                                    \
                                                                                                                   \
    public:                                                                                                        \
        name();                                                                                                    \
        BOOL TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void* pEventObject, int nIndex,     \
                            CMODashboardMessage& message) override;                                                \
    };
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_None)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_PER_AM_Revolutions)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_PER_AM_Zones)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_AM_XY)
// Its chart entry (event 52) carries the statistics module itself: that
// block belongs to the model and is left to the caller.
class CMOMVX_ControlTheme_PER_SM_Trainings : public CMOMVX_ControlTheme {
    DECLARE_DYNCREATE(CMOMVX_ControlTheme_PER_SM_Trainings)

public:
    CMOMVX_ControlTheme_PER_SM_Trainings();
    int FreeEventData(int nEvent, void** ppBlock) override;
    BOOL TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void* pEventObject, int nIndex,
                        CMODashboardMessage& message) override;
};
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_SM_Zones)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_SM_XY)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_Name)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_Sessions)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_NameAndTtrainingDate)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_NameAndHistoryInterval)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_BasicData)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_PER_TrainingSummary)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PER_TrainingSummaryExt)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_PER_TotalSummary)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GRP_AM_Revolutions)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_GRP_AM_Zones)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_GRP_AM_XY)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GRP_SM_Training)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GRP_SM_TSM_Training)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_GRP_SM_Zones)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_GRP_SM_XY)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_GRP_Race)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_GRP_Race_Replay)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_PCM_AM_Zones)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_PCM_SM)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GCM_SM)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GCM_SM_TSM)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_SessionSummary)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_TrainingDate)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_Summary)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_SummaryOfYourTraining)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_SummaryOfGroupTraining_Recall)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_SummaryOfGroupTraining_Monitor)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_Info)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_CompareSignals)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_CompareZones)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_CompareSummary)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_CompareHistory)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_PersonCompareSignals)
MORVEX_DECLARE_CONTROL_THEME(CMOMVX_ControlTheme_TIT_PersonCompareZones)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GEN_PersonsList)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GEN_DlgHeader)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GEN_SesionsList)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GEN_PersonsHistory_Selection)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftLeft)
MORVEX_DECLARE_TRANSLATING_CONTROL_THEME(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftRight)
#undef MORVEX_DECLARE_CONTROL_THEME
#undef MORVEX_DECLARE_TRANSLATING_CONTROL_THEME

class CMOMVX_ControlThemes : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ControlThemes)

public:
    enum : int { TypeId = 1160 };

    // The first collection made while none lives becomes the program-wide one.
    CMOMVX_ControlThemes();
    ~CMOMVX_ControlThemes() override;

    // Frozen (never modified); the first Init makes one configured theme
    // per table row, by the row's type id, and registers it by theme id.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Loads nothing: clears the modified marks of the collection.
    void Load(int nFlags) override;

    // The configured theme of the id in the program-wide collection, null
    // when there is none.
    static CMOMVX_ControlTheme* GetTheme(int nThemeId);
    // The modules type of the first configured theme of the id in the
    // program-wide collection (tree order); 0 when there is none.
    static int GetModulesType(int nThemeId);
    // The fixed table, in its order.
    static std::span<const MVX_CONTROLTHEME_ROW> GetThemeTable();

private:
    friend class CMOMVX_ControlTheme;   // a theme that goes leaves the map

    std::map<int, CMOMVX_ControlTheme*> m_themes;   // children, not owned here
};

extern CMOMVX_ControlThemes* g_pMOMVX_ControlThemes;
