#pragma once
// The dashboard layouts. Their items come with the dashboards; until then the
// collection stands in the configuration root with no children.

#include "model/CMorvexObj.h"

class CMOMVX_Layouts : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Layouts)

public:
    enum : int { TypeId = 1120 };

    CMOMVX_Layouts();
    ~CMOMVX_Layouts() override;

    // Loads nothing: clears the modified marks of the collection.
    void Load(int nFlags) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_Layouts* g_pMOMVX_Layouts;
