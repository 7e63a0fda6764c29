#pragma once
// A plain node of the configuration root with no fields in use.

#include "model/CMorvexObj.h"

class CMOMVX_SportConnection : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_SportConnection)

public:
    enum : int { TypeId = 2512 };

    CMOMVX_SportConnection();
    // Only clears the modified marks.
    void Load(int nFlags) override;
};
