/*
 * Connects the side-panel lists to the pages that own them. Attaching a list stores its owner, and
 * row changes, right presses, double clicks and keys then become calls on that owner through small
 * shared templates, which take the owner's methods as member pointers. Each handler runs the base
 * handler first. The lists differ in their table, menu number and page type, and the statistics
 * list also paints one column in colours kept in its cells.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"

#include "controls/grid/tables/GridTablesCommon.h"
#include "controls/grid/tables/pfl/PFLGridSupport.h"
#include "model/MorvexHelpers.h"

namespace {

// Shared by the analysis-module graphs and the polar list, so a change here shows in both. The 24
// of the number column is repeated in the SetSideHeading call of each.
const CMorvexUCGridColumn kGraphs[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", 30, UG_ALIGNLEFT, 1},
    {1, "Comps", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kStatistics[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Analyse modul name", 67, UG_ALIGNLEFT, 1},
    {1, "Avr.", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kAMXYplots[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", 30, UG_ALIGNLEFT, 1},
    {1, "X comps", 30, UG_ALIGNLEFT, 1},
    {2, "Y comps", -1, UG_ALIGNLEFT, 1},
};
// The number column is 20 here, not 24; OnSetup of the XY-plots list passes the same 20.
const CMorvexUCGridColumn kXYplots[] = {
    {-1, "Nr.", 20, UG_ALIGNLEFT, 0},    {0, "Name", 0, UG_ALIGNLEFT, 1},    {1, "X comp.", 42, UG_ALIGNLEFT, 1},
    {2, "Y comp.", 42, UG_ALIGNLEFT, 1}, {3, "Typ.", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kSignals[] = {
    {-1, "Nr.", 20, UG_ALIGNLEFT, 0},
    {0, "Signal", -1, UG_ALIGNLEFT, 1},
};

// The page's context menu opens on the right button's press.
bool IsPress(int updn) { return updn == 1; }

// The owner's item follows the list, unless the list is greyed.
template <class Owner>
void SelectInOwner(const CMorvexUCGrid& grid, Owner* owner, void (Owner::*select)(int))
{
    // The 0 fills the parameter the owners call reserved. No row is passed or tested, so the owner
    // reads the selection itself and may find none.
    if (!grid.IsDisabled() && owner != nullptr)
        (owner->*select)(0);
}

// A right press selects the row's item, then opens the page's menu.
template <class Owner>
void SelectAndOpenMenu(const CMorvexUCGrid& grid, int updn, Owner* owner, void (Owner::*select)(int), int menu)
{
    // The handler is called for the press and for the release; without this test one click would
    // open the menu twice. With updn 1 the code goes on, with 0 it returns.
    if (!IsPress(updn))
        return;
    // Selecting comes before the menu, so that a command chosen there meets the item that was
    // clicked.
    SelectInOwner(grid, owner, select);
    // The tests for a greyed list and a null owner sit in SelectInOwner and cover the selection
    // alone; the menu is opened regardless of them.
    TrackGridContextMenu(menu, nullptr);
}

// A double click on a data row edits its item.
template <class Owner>
void EditOnDataRow(const CMorvexUCGrid& grid, long row, Owner* owner, void (Owner::*edit)())
{
    // Double clicks outside the data rows are dropped, as there is no item to edit there.
    if (pflgrid::IsDataRow(row) && !grid.IsDisabled() && owner != nullptr)
        (owner->*edit)();
}

// Space edits the selected item, Insert adds one, Delete deletes it.
template <class Owner>
void ActOnPanelKey(UINT key, Owner* owner, void (Owner::*edit)(), void (Owner::*add)(), void (Owner::*remove)())
{
    // There is no test for a greyed list here, unlike in the helpers above: the key arrives
    // through PanelKey, which is given the grid. A value other than the three keys does nothing.
    if (owner == nullptr)
        return;
    if (key == VK_SPACE)
        (owner->*edit)();
    else if (key == VK_INSERT)
        (owner->*add)();
    else if (key == VK_DELETE)
        (owner->*remove)();
}

}  // namespace

// ---- Analysis-module graphs ----

IMPLEMENT_DYNAMIC(CGrid_PFL_PultAMGraph, CMorvexUCGrid)

BOOL CGrid_PFL_PultAMGraph::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Stored before the base attaches the control, so a callback raised meanwhile can already use
    // it. It stays null if the owner does not offer this interface, and the helpers then skip
    // their calls. The other lists below do the same with their own interfaces.
    m_dialog = pflgrid::OwnerAs<CAMGraphPanelGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_PultAMGraph::DefineColumns() { pflgrid::DefineTable(*this, kGraphs, FALSE); }

void CGrid_PFL_PultAMGraph::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_PultAMGraph::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    SelectInOwner(*this, m_dialog, &CAMGraphPanelGridOwner::SelectGraphFromGrid);
}

void CGrid_PFL_PultAMGraph::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // The same owner method serves row changes and right presses, so a press on the row that is
    // already current still selects its item.
    SelectAndOpenMenu(*this, updn, m_dialog, &CAMGraphPanelGridOwner::SelectGraphFromGrid, kContextMenu);
}

void CGrid_PFL_PultAMGraph::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    EditOnDataRow(*this, row, m_dialog, &CAMGraphPanelGridOwner::EditSelectedGraph);
}

void CGrid_PFL_PultAMGraph::OnKeyUp(UINT* vcKey, BOOL processed)
{
    CMorvexUCGrid::OnKeyUp(vcKey, processed);
    // The page type tells PanelKey which page this list's keys belong to; PanelViewAMGraph is 8. A
    // list given another list's value would answer for the wrong page.
    const UINT key = pflgrid::PanelKey(*this, vcKey, PanelViewAMGraph);
    ActOnPanelKey(key, m_dialog, &CAMGraphPanelGridOwner::EditSelectedGraph, &CAMGraphPanelGridOwner::AddGraph,
                  &CAMGraphPanelGridOwner::DeleteSelectedGraph);
}

// ---- Analysis-module statistics ----

IMPLEMENT_DYNAMIC(CGrid_PFL_PultAMStat, CMorvexUCGrid)

BOOL CGrid_PFL_PultAMStat::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CAMStatPanelGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

// The one table in this file that is defined with TRUE.
void CGrid_PFL_PultAMStat::DefineColumns() { pflgrid::DefineTable(*this, kStatistics, TRUE); }

void CGrid_PFL_PultAMStat::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_PultAMStat::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    SelectInOwner(*this, m_dialog, &CAMStatPanelGridOwner::OnGridSelectionChanged);
}

void CGrid_PFL_PultAMStat::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    SelectAndOpenMenu(*this, updn, m_dialog, &CAMStatPanelGridOwner::OnGridSelectionChanged, kContextMenu);
}

void CGrid_PFL_PultAMStat::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    // This page has no separate edit method for its items: a double click and Space both lead to
    // EditZones.
    EditOnDataRow(*this, row, m_dialog, &CAMStatPanelGridOwner::EditZones);
}

void CGrid_PFL_PultAMStat::OnKeyUp(UINT* vcKey, BOOL processed)
{
    CMorvexUCGrid::OnKeyUp(vcKey, processed);
    // Space is the single key handled. The statistics owner has no methods to add or delete, so
    // ActOnPanelKey cannot be used here.
    if (pflgrid::PanelKey(*this, vcKey, PanelViewAMStatistics) == VK_SPACE && m_dialog != nullptr)
        m_dialog->EditZones();
}

void CGrid_PFL_PultAMStat::OnGetCell(int col, long row, CUGCell* cell)
{
    // The base fills in the cell first; the colours set below would otherwise be open to being
    // overwritten.
    CMorvexUCGrid::OnGetCell(col, row, cell);
    // Negative rows are headings and hold no colour, so they keep the look the base gave them.
    if (col != kColoredColumn || row < 0)
        return;
    // The colour is read from a separate copy of the stored cell, and just the cell being drawn is
    // changed.
    CUGCell stored;
    GetCell(col, row, &stored);
    // The extra value is read as a COLORREF, with red in the lowest byte: 255 gives pure red, and
    // 0 gives black, not "no colour".
    const COLORREF color = static_cast<COLORREF>(stored.GetCellExtra());
    // The highlighted background gets the same colour, so that selecting the row does not hide it.
    cell->SetBackColor(color);
    cell->SetHBackColor(color);
    // The text is white or black depending on the background, and is set for the highlighted state
    // too, since that background is the same.
    const COLORREF text = IsDarkColor(color) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    cell->SetTextColor(text);
    cell->SetHTextColor(text);
}

// ---- Analysis-module XY plots ----

IMPLEMENT_DYNAMIC(CGrid_PFL_PultAMXYplot, CMorvexUCGrid)

BOOL CGrid_PFL_PultAMXYplot::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CAMXYplotPanelGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_PultAMXYplot::DefineColumns() { pflgrid::DefineTable(*this, kAMXYplots, FALSE); }

void CGrid_PFL_PultAMXYplot::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_PultAMXYplot::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    SelectInOwner(*this, m_dialog, &CAMXYplotPanelGridOwner::SelectPlotFromGrid);
}

void CGrid_PFL_PultAMXYplot::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // Apart from the owner's methods, the difference from the graphs list is the menu:
    // kContextMenu is 37 in this class and 32 there.
    SelectAndOpenMenu(*this, updn, m_dialog, &CAMXYplotPanelGridOwner::SelectPlotFromGrid, kContextMenu);
}

void CGrid_PFL_PultAMXYplot::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    EditOnDataRow(*this, row, m_dialog, &CAMXYplotPanelGridOwner::EditSelectedPlot);
}

void CGrid_PFL_PultAMXYplot::OnKeyUp(UINT* vcKey, BOOL processed)
{
    CMorvexUCGrid::OnKeyUp(vcKey, processed);
    // The value for this page is 16; the page types are separate bits, so a new one needs a bit
    // that is still free.
    const UINT key = pflgrid::PanelKey(*this, vcKey, PanelViewAMXYplot);
    ActOnPanelKey(key, m_dialog, &CAMXYplotPanelGridOwner::EditSelectedPlot, &CAMXYplotPanelGridOwner::AddPlot,
                  &CAMXYplotPanelGridOwner::DeleteSelectedPlot);
}

// ---- XY plots ----

IMPLEMENT_DYNAMIC(CGrid_PFL_PultXYplots, CMorvexUCGrid)

BOOL CGrid_PFL_PultXYplots::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CXYplotsPanelGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_PultXYplots::DefineColumns() { pflgrid::DefineTable(*this, kXYplots, FALSE); }

void CGrid_PFL_PultXYplots::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    // Matches the width of the number column in kXYplots.
    pflgrid::SetSideHeading(*this, 20);
}

void CGrid_PFL_PultXYplots::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    SelectInOwner(*this, m_dialog, &CXYplotsPanelGridOwner::SelectPlotFromGrid);
}

void CGrid_PFL_PultXYplots::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    SelectAndOpenMenu(*this, updn, m_dialog, &CXYplotsPanelGridOwner::SelectPlotFromGrid, kContextMenu);
}

void CGrid_PFL_PultXYplots::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    EditOnDataRow(*this, row, m_dialog, &CXYplotsPanelGridOwner::EditSelectedXYplot);
}

void CGrid_PFL_PultXYplots::OnKeyUp(UINT* vcKey, BOOL processed)
{
    CMorvexUCGrid::OnKeyUp(vcKey, processed);
    const UINT key = pflgrid::PanelKey(*this, vcKey, PanelViewXYplots);
    // The order of the member pointers is edit, add, delete. They have the same type, so a swapped
    // pair would compile and make Space or Delete do the wrong thing.
    ActOnPanelKey(key, m_dialog, &CXYplotsPanelGridOwner::EditSelectedXYplot, &CXYplotsPanelGridOwner::AddXYplot,
                  &CXYplotsPanelGridOwner::DeleteSelectedXYplot);
}

// ---- Polar ----

IMPLEMENT_DYNAMIC(CGrid_PFL_PultPolar, CMorvexUCGrid)

BOOL CGrid_PFL_PultPolar::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // The polar and signals lists share this interface, whose one method is the selection; that is
    // why neither offers editing by double click.
    m_dialog = pflgrid::OwnerAs<CPanelSelectGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_PultPolar::DefineColumns() { pflgrid::DefineTable(*this, kGraphs, FALSE); }

void CGrid_PFL_PultPolar::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_PultPolar::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    SelectInOwner(*this, m_dialog, &CPanelSelectGridOwner::SelectFromGrid);
}

void CGrid_PFL_PultPolar::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // SelectAndOpenMenu would also open a menu, which this list lacks, so the press test and the
    // selection are written out. The release is ignored to avoid selecting twice.
    if (IsPress(updn))
        SelectInOwner(*this, m_dialog, &CPanelSelectGridOwner::SelectFromGrid);
}

// ---- Signals ----

IMPLEMENT_DYNAMIC(CGrid_PFL_PultSignals, CMorvexUCGrid)

BOOL CGrid_PFL_PultSignals::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CPanelSelectGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_PultSignals::DefineColumns() { pflgrid::DefineTable(*this, kSignals, FALSE); }

void CGrid_PFL_PultSignals::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 20);
}

void CGrid_PFL_PultSignals::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // As in the other lists, a greyed signals list leaves the owner's selection as it was.
    SelectInOwner(*this, m_dialog, &CPanelSelectGridOwner::SelectFromGrid);
}

void CGrid_PFL_PultSignals::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    if (IsPress(updn))
        SelectInOwner(*this, m_dialog, &CPanelSelectGridOwner::SelectFromGrid);
}

void CGrid_PFL_PultSignals::OnKeyUp(UINT* vcKey, BOOL processed)
{
    CMorvexUCGrid::OnKeyUp(vcKey, processed);
    // The key is tested directly, without PanelKey, so no page type limits it. The owner is not
    // needed either, because the change is broadcast; a greyed list sends nothing.
    if (vcKey != nullptr && *vcKey == VK_ESCAPE && !IsDisabled())
        pflgrid::BroadcastSetupChanged();
}
