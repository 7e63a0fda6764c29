#pragma once
// The analysis modules with their descriptions, in rows of two lines and
// more; it passes nothing on.

#include "controls/grid/CMorvexUCGrid.h"

class CGrid_PFL_PAMsDescription : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_PAMsDescription)
public:
    void DefineColumns() override;
    void OnSetup() override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }
};
