/*
 * Lists the racers found below a race file in a grid and writes a separate race file for each
 * selected one. Opening the dialog attaches the grid, fills it and then sets the export button's
 * state. Every filled row carries its racer as row data, and the export gets back from the
 * selected row numbers to the racers that way. The rows hold plain pointers into the race file's
 * tree, so that tree has to outlive them.
 */
#include "dialogs/races/CDlgRFL_ExportPerson.h"

#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_Person.h"
#include "session/race/PersonalRaceExport.h"

BEGIN_MESSAGE_MAP(CDlgRFL_ExportPerson, CMorvexDialog)
    ON_BN_CLICKED(IDC_RFL_EX_EXPORT, &CDlgRFL_ExportPerson::OnExport)
END_MESSAGE_MAP()

namespace {

// Walks the tree depth first, a parent before its children, so the racers come out in tree order.
// The children of a racer are searched as well, and a null node adds nothing.
void CollectRacers(CMorvexObj* pNode, std::vector<CMORFL_Person*>& racers)
{
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (auto* pRacer = dynamic_cast<CMORFL_Person*>(pChild))
            racers.push_back(pRacer);
        CollectRacers(pChild, racers);
    }
}

} // namespace

CDlgRFL_ExportPerson::CDlgRFL_ExportPerson(CMORFL* pRaceFile, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_pRaceFile(pRaceFile)
{
    SetCentredOverOwner();
}

BOOL CDlgRFL_ExportPerson::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_RFL_EX_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    FillGrid();
    UpdateControls();
    return TRUE;
}

void CDlgRFL_ExportPerson::FillGrid()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    std::vector<CMORFL_Person*> racers;
    CollectRacers(m_pRaceFile, racers);
    {
        // The guard lives only for this block, so it is gone before the recount and the redraw
        // below.
        CUGPaintGuard guard(m_grid, true);
        m_grid.RemoveAllRows();
        for (CMORFL_Person* pRacer : racers) {
            const long nRow = m_grid.AppendEmptyRow();
            // A negative number means no row was appended; the remaining racers are then left out
            // of the list.
            if (nRow < 0)
                break;
            CString strName;
            strName.Format("%s %s", pRacer->m_strLastName.GetString(), pRacer->m_strFirstName.GetString());
            m_grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_grid.QuickSetText(0, nRow, strName);
            m_grid.SetRowData(nRow, pRacer);
        }
        m_grid.ClearSelection(FALSE);
    }
    m_grid.CountSelectedRows();
    m_grid.RedrawGrid();
}

void CDlgRFL_ExportPerson::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    m_grid.CountSelectedRows();
    defeditor::EnableItem(*this, IDC_RFL_EX_EXPORT, m_grid.m_selCount > 0);
}

void CDlgRFL_ExportPerson::OnExport()
{
    if (AskQuestionById(IDS_RFL_ASK_EXPORT_RACES, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    // The selection is read after the question, and one answer covers all selected rows.
    const std::vector<long> rows = defeditor::SelectedRows(m_grid, FALSE);
    // The list is taken from its end: if it holds rows 2, 5 and 7, the file for row 7 is written
    // first and its path comes first in m_exported.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // The cast holds because FillGrid stores nothing but CMORFL_Person pointers as row data.
        auto* pRacer = static_cast<CMORFL_Person*>(m_grid.GetRowData(*it));
        CString strPath;
        // The export reports its own failure.
        if (pRacer != nullptr && ExportRacerRace(*pRacer, FALSE, &strPath))
            m_exported.push_back(strPath);
    }
}
