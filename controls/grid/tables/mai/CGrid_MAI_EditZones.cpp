/*
 * Two grids for editing zones: one shows zones with their colour, the other the zone lists that
 * can be switched on and off. Row items are the model objects themselves, so a picked colour or a
 * toggled flag is written straight into the model and the owner is then told of the modification.
 * Both grids report to the same owner interface, and row changes are kept from it while a grid is
 * disabled.
 */
#include "controls/grid/tables/mai/CGrid_MAI_EditZones.h"

#include "config/CMOMVX_ZonesFamilies.h"

#include <iterator>

namespace {

// The first value is the grid column, and kColorCol (5) must stay equal to that of "Color".
const CMorvexUCGridColumn kEditZonesColumns[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", 32, UG_ALIGNLEFT, 1},
    {1, "From", 20, UG_ALIGNRIGHT, 1},
    {2, "From", 10, UG_ALIGNRIGHT, 1},
    {3, "Till", 20, UG_ALIGNRIGHT, 1},
    {4, "Till", 10, UG_ALIGNRIGHT, 1},
    {5, "Color", -1, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kEditZonesAMColumns[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", -1, UG_ALIGNLEFT, 1},
    {1, "Active", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_EditZones, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_MAI_EditZones, CMorvexUCGrid)
    ON_MESSAGE(CPN_SELENDOK, &CGrid_MAI_EditZones::OnZoneColorPicked)
END_MESSAGE_MAP()

BOOL CGrid_MAI_EditZones::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_EditZonesGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_EditZones::DefineColumns()
{
    // Captions start at heading row -2, the upper of the two rows set in OnSetup; the one-row
    // grids use -1.
    DefineColumnsFromTable(-2, static_cast<int>(std::size(kEditZonesColumns)), kEditZonesColumns, TRUE);
}

void CGrid_MAI_EditZones::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetTH_NumberRows(2);
    SetTH_Height(36);
    SetSH_NumberCols(1);
    SetSH_Width(24);
    // The captions go to the upper row, which exists only now.
    RedefineColumns();
}

void CGrid_MAI_EditZones::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (IsDisabled() || m_dialog == nullptr)
        return;
    // The base call has to come first, as the selection count is read after it. Only a single
    // selected row has one zone to show; with none or several the fields are cleared.
    if (m_selCount == 1)
        m_dialog->ShowSelectedZone(FALSE);
    else
        m_dialog->ClearZoneFields();
}

void CGrid_MAI_EditZones::OnGetCell(int col, long row, CUGCell* cell)
{
    CMorvexUCGrid::OnGetCell(col, row, cell);
    if (col != kColorCol || row < 0)
        return;
    // The zone's colour stays visible while its row is selected.
    if (const auto* zone = static_cast<const CMOMVX_Zone*>(GetRowData(row))) {
        // Both the normal and the highlight background are set, since a selected cell is drawn
        // with the latter. A row without an item keeps the base colours.
        cell->SetBackColor(zone->GetColor());
        cell->SetHBackColor(zone->GetColor());
    }
}

LRESULT CGrid_MAI_EditZones::OnZoneColorPicked(WPARAM color, LPARAM lParam)
{
    // The colour belongs to the current row, not to a row named in the message. Without a zone
    // there, nothing is changed and -1 is returned.
    auto* zone = static_cast<CMOMVX_Zone*>(GetRowData(GetCurrentRow()));
    if (zone == nullptr)
        return -1;
    // The zone is changed before the grid and the owner are told, so that a redraw through
    // OnGetCell already reads the new colour.
    zone->SetColor(static_cast<DWORD>(color));
    OnColorPicked(color, lParam);
    if (m_dialog != nullptr) {
        m_dialog->SetModifiedFlag();
        m_dialog->RefreshControls(0, 0, nullptr);
    }
    return 0;
}

IMPLEMENT_DYNAMIC(CGrid_MAI_EditZonesAM, CMorvexUCGrid)

BOOL CGrid_MAI_EditZonesAM::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_EditZonesGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_EditZonesAM::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kEditZonesAMColumns)), kEditZonesAMColumns, TRUE);
}

void CGrid_MAI_EditZonesAM::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(24);
}

void CGrid_MAI_EditZonesAM::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->SelectAnalysisModule();
}

void CGrid_MAI_EditZonesAM::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnLClicked(col, row, updn, rect, point, processed);
    if (updn != 1 || col != kActiveCol)
        return;
    // The row's item is a zone list, not a module.
    auto* list = dynamic_cast<CMOMVX_Zones*>(static_cast<CMorvexObj*>(GetRowData(row)));
    if (list == nullptr)
        return;
    // Any non-zero state counts as active: 0 becomes 1, while 1 or 2 becomes 0.
    list->SetActive(list->GetActive() != 0 ? 0 : 1);
    CUGCell cell;
    // The cell is read, changed and written back, so its other properties survive and the shown
    // flag follows the list.
    GetCell(kActiveCol, row, &cell);
    cell.SetBool(list->GetActive() != 0);
    SetCell(kActiveCol, row, &cell);
    if (m_dialog != nullptr)
        m_dialog->SetModified(TRUE);
}
