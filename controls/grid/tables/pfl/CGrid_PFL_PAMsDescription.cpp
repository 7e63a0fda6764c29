/*
 * Sets up a read-out of analysis modules; there is no owner pointer and no row-change handler.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_PAMsDescription.h"

#include "controls/grid/tables/pfl/PFLGridSupport.h"

namespace {

const CMorvexUCGridColumn kModules[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},  {0, "Name", 20, UG_ALIGNLEFT, 1},         {1, "Short name", 10, UG_ALIGNLEFT, 1},
    {2, "Unit", 8, UG_ALIGNLEFT, 1},   {3, "Description", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_PAMsDescription, CMorvexUCGrid)

void CGrid_PFL_PAMsDescription::DefineColumns() { pflgrid::DefineTable(*this, kModules, TRUE); }

void CGrid_PFL_PAMsDescription::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    // The default height is set for the whole grid, so rows without a height of their own get 40.
    SetDefRowHeight(40);
    pflgrid::SetSideHeading(*this, 30);
}
