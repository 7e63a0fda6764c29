#pragma once
// The content providers of the chart, one per chart theme. They keep a
// live chart moving: a refresh hands the modules' new values to the
// series container, keeps the horizontal scroll bar in step and lets the
// view follow the newest value unless the rider holds it (panning, the
// thumb dragged, or scrolled back); and they turn the other items'
// notifications into hover, module and data-name changes of the chart.
// They keep no state of their own.

#include "controls/themes/CMCTheme.h"

class CMorvexGraph;
class CMOMVX_ControlStyle;

class CMCTheme_Graph : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Graph)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    // The base's, then the content is painted anew.
    int UpdateData(int nFlag) override;
    // The value refresh.
    void FillContent() override;
    // The general handling: hover (102), module and hover (104, 106, 107),
    // data names (112). Always TRUE.
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;

    CMorvexGraph* GetGraph() const { return m_pGraph; }
    // Held: the view stays where the rider put it.
    bool IsHeld() const;

protected:
    // The value refresh; true when the new values are in view (the content
    // cache was dropped).
    bool RefreshValues();
    // The zone refresh: values taken, the scroll bar left alone.
    void RefreshZones();
    // The person refresh of the multi-person chart.
    void RefreshPersons();
    // Codes 104, 106 and 107 bind the found module without a hover; the
    // rest as the general handling.
    BOOL OnZoneNotify(const CMODashboardMessage& message);

    CMorvexGraph* m_pGraph = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// The value refresh, the hover following the pointer over new values.
class CMCTheme_Graph_PER_AM_Revolutions : public CMCTheme_Graph {
    DECLARE_DYNCREATE(CMCTheme_Graph_PER_AM_Revolutions)
public:
    void FillContent() override;
};

// The zone refresh and the zone handling (themes 2, 51, 251).
class CMCTheme_Graph_PER_AM_Zones : public CMCTheme_Graph {
    DECLARE_DYNCREATE(CMCTheme_Graph_PER_AM_Zones)
public:
    void FillContent() override;
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;
};

// The person refresh and the zone handling.
class CMCTheme_Graph_GRP_AM_Revolutions : public CMCTheme_Graph {
    DECLARE_DYNCREATE(CMCTheme_Graph_GRP_AM_Revolutions)
public:
    void FillContent() override;
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;
};

class CMCTheme_Graph_GRP_AM_Zones : public CMCTheme_Graph_PER_AM_Zones {
    DECLARE_DYNCREATE(CMCTheme_Graph_GRP_AM_Zones)
};

class CMCTheme_Graph_PCM_AM_Zones : public CMCTheme_Graph_PER_AM_Zones {
    DECLARE_DYNCREATE(CMCTheme_Graph_PCM_AM_Zones)
};

// The value refresh and the general handling.
#define MORVEX_DECLARE_VALUE_GRAPH_THEME(name)                                                                     \
    class name : public CMCTheme_Graph {                                                                           \
        DECLARE_DYNCREATE(name)                                                                                    \
    };
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_PER_AM_XY)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_PER_SM_Trainings)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_PER_SM_Zones)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_PER_SM_XY)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_GRP_AM_XY)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_GRP_SM_Training)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_GRP_SM_TSM_Training)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_GRP_SM_Zones)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_GRP_SM_XY)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_PCM_SM)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_GCM_SM)
MORVEX_DECLARE_VALUE_GRAPH_THEME(CMCTheme_Graph_GCM_SM_TSM)
#undef MORVEX_DECLARE_VALUE_GRAPH_THEME
