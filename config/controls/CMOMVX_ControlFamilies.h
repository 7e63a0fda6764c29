#pragma once
// The control families. Their items come with the control styles; until then
// the collection stands in the configuration root with no children.

#include "model/CMorvexObj.h"

class CMOMVX_ControlFamilies : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ControlFamilies)

public:
    enum : int { TypeId = 1150 };

    CMOMVX_ControlFamilies();
    ~CMOMVX_ControlFamilies() override;

    // Loads nothing: clears the modified marks of the collection.
    void Load(int nFlags) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_ControlFamilies* g_pMOMVX_ControlFamilies;
