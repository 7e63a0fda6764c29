#pragma once
// The branch of the configuration tree that lists the pages of the setup
// dialog. A page object holds no settings (they are rows of the Parameters
// table); its type id is the number the setup dialog registers the page
// under, so the tree item that shows it selects that page.

#include "model/CMorvexObj.h"

class CMOMVX_Setup : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Setup)

public:
    enum : int { TypeId = 2300 };

    CMOMVX_Setup();
    ~CMOMVX_Setup() override;

    // Frozen (never marked modified), then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Adds the pages (without removing any already there). The languages and
    // working-mode pages come only while the main frame has no child frame
    // open: neither setting can change under an open file.
    void Load(int nFlags) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_Setup* g_pMOMVX_Setup;

// A page: no fields; Init freezes it, Load only clears its modified marks.
#define MORVEX_DECLARE_SETUP_PAGE(class_name, type_id)    \
    class class_name : public CMorvexObj {               \
        DECLARE_DYNCREATE(class_name)                    \
                                                         \
    public:                                              \
        enum : int { TypeId = type_id };                 \
        class_name();                                    \
        void Init(CMOInitInfo* pInfo = nullptr) override; \
        void Load(int nFlags) override;                  \
    };

MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_MonitorSignals, 2305)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_RecallSignals, 2310)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Parameters, 2320)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Signals_Parameters, 2325)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Report_Parameters, 2330)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_AMGraph_Parameters, 2335)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_AMXYplot_Parameters, 2340)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_AMStat_Parameters, 2345)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Polar_Parameters, 2350)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_XYplot_Parameters, 2355)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Units, 2360)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Calibration, 2365)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Race, 2380)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Analysis, 2400)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_Languages, 2405)
MORVEX_DECLARE_SETUP_PAGE(CMOMVX_Setup_WorkingMode, 2410)

#undef MORVEX_DECLARE_SETUP_PAGE
