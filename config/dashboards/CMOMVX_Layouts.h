#pragma once
// The configuration collection of the dashboard layouts (CMOMVX_Layout.h).
// Each container control owns the layout that places its items, so the
// collection itself holds no children.

#include "model/CMorvexObj.h"

class CMOMVX_Layouts : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Layouts)

public:
    enum : int { TypeId = 1120 };

    // The first instance becomes g_pMOMVX_Layouts.
    CMOMVX_Layouts();
    ~CMOMVX_Layouts() override;

    // Frozen before the base Init: the collection never becomes modified.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Loads nothing: clears the modified marks of the collection.
    void Load(int nFlags) override;
};

// The first instance constructed; cleared when that instance goes.
extern CMOMVX_Layouts* g_pMOMVX_Layouts;
