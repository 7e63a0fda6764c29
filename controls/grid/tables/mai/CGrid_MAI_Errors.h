#pragma once
// The program's errors and warnings with their solutions, in Arial; nothing
// is passed on.

#include "controls/grid/CMorvexUCGrid.h"

class CGrid_MAI_Errors : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_Errors)
public:
    void DefineColumns() override;
    void OnSetup() override;

private:
    CFont m_listFont;
};
