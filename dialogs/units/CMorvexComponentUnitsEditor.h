#pragma once
// The component units editor behind the setup units grid's seam.

#include "controls/grid/tables/mai/CGrid_MAI_SetupUnits.h"

class CMorvexComponentUnitsEditor : public CComponentUnitsEditor {
public:
    // component is the grid row's item, the [COMPONENTS] ID; a row
    // without one opens nothing.
    INT_PTR EditUnits(void* component) override;
};
