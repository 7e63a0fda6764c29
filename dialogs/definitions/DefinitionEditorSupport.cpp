#include "dialogs/definitions/DefinitionEditorSupport.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoDatabase.h"

namespace defeditor {

std::vector<long> SelectedRows(const CMorvexUCGrid& grid, BOOL bAll)
{
    std::vector<long> rows;
    for (long nRow = 0; grid.GetSafeHwnd() != nullptr && nRow < grid.GetNumberRows(); ++nRow) {
        if (bAll || grid.IsSelected(0, nRow))
            rows.push_back(nRow);
    }
    return rows;
}

void SetGridEnabled(CMorvexUCGrid& grid, BOOL bEnable)
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    grid.SetDisabled(!bEnable);
    grid.EnableWindow(bEnable);
}

BOOL SaveInTransaction(CDaoDatabase* pDatabase, const std::function<void(bool& bShown)>& writes)
{
    if (pDatabase == nullptr)
        return FALSE;
    bool bInTransaction = false;
    bool bShown = false;
    try {
        pDatabase->BeginTrans();
        bInTransaction = true;
        writes(bShown);
        pDatabase->CommitTrans();
        bInTransaction = false;
    } catch (CException* e) {
        if (bInTransaction) {
            try {
                pDatabase->Rollback();
            } catch (CException* eRollback) {
                eRollback->Delete();
            }
        }
        if (!bShown)
            e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

}  // namespace defeditor
