#pragma once
// The control themes. Their items come with the content themes; until then the
// collection stands in the configuration root with no children.

#include "model/CMorvexObj.h"

class CMOMVX_ControlThemes : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ControlThemes)

public:
    enum : int { TypeId = 1160 };

    CMOMVX_ControlThemes();
    ~CMOMVX_ControlThemes() override;

    // Loads nothing: clears the modified marks of the collection.
    void Load(int nFlags) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_ControlThemes* g_pMOMVX_ControlThemes;
