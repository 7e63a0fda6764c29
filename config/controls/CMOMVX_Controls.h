#pragma once
// The control types. Their items come with the control styles; until then the
// collection stands in the configuration root with no children.

#include "model/CMorvexObj.h"

class CMOMVX_Controls : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Controls)

public:
    enum : int { TypeId = 1140 };

    CMOMVX_Controls();
    ~CMOMVX_Controls() override;

    // Loads nothing: clears the modified marks of the collection.
    void Load(int nFlags) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_Controls* g_pMOMVX_Controls;
