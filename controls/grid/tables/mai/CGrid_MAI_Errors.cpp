/*
 * Lays out a three-column error list without a side heading and gives it a font of its own, which
 * the grid object owns.
 */
#include "controls/grid/tables/mai/CGrid_MAI_Errors.h"

#include "model/gui/DrawingGlobals.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kColumns[] = {
    {0, "Status", 10, UG_ALIGNLEFT, 1},
    {1, "Error", 65, UG_ALIGNLEFT, 1},
    {2, "Solution", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_Errors, CMorvexUCGrid)

void CGrid_MAI_Errors::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, FALSE);
}

void CGrid_MAI_Errors::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(0);
    SetSH_Width(0);
    // CreateFont needs an empty CFont, so a font from an earlier setup is deleted first; on the
    // first run there is none and the call does nothing.
    m_listFont.DeleteObject();
    m_listFont.CreateFont(ErrorsListFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                          ArialFaceName);
    SetDefFont(&m_listFont);
}
