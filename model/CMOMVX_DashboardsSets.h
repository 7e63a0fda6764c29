#pragma once
// The dashboard sets. Their loading comes with the dashboards; until then the
// collection stands in the configuration root with no children.

#include "model/CMorvexObj.h"

class CMOMVX_DashboardsSets : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_DashboardsSets)

public:
    enum : int { TypeId = 2505 };

    CMOMVX_DashboardsSets();
    ~CMOMVX_DashboardsSets() override;

    // Loads nothing: clears the modified marks of the collection.
    void Load(int nFlags) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_DashboardsSets* g_pMOMVX_DashboardsSets;
