/*
 * Helpers the definition editors share: reading and enabling grids, setting texts, saving in a
 * transaction, and finding analysis modules. A save passes its writes to SaveInTransaction as a
 * callback, and DeleteGroupRows and AddRow report failure to it by throwing. The look-ups for a
 * single component try the file's own module first and fall back on a row of the PAMSTODEVICE
 * table. That table is read through a shared global recordset which each query opens anew, so its
 * fields have to be used before the next query.
 */
#include "dialogs/definitions/DefinitionEditorSupport.h"

#include "controls/chart/plotdefs/AMModuleList.h"
#include "controls/grid/CMorvexUCGrid.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_SubGroupsNameSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CDialog.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"
#include "platform/dao/COleVariant.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

namespace defeditor {

// Returns row numbers in rising order, which lets callers remove entries by walking the result
// backwards. Column 0 decides whether a row counts as selected, and a grid without a window gives
// an empty result.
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

// The callback signals failure by throwing, and sets bShown if the user has already seen the
// error. FALSE means there was no database or the save failed.
BOOL SaveInTransaction(CDaoDatabase* pDatabase, const std::function<void(bool& bShown)>& writes)
{
    if (pDatabase == nullptr)
        return FALSE;
    // Lowered only once CommitTrans has returned, so a failing commit is rolled back too, while a
    // failing BeginTrans isn't.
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
            // An error in the rollback is dropped here so that the first one, which explains the
            // failure, still gets reported and freed.
            try {
                pDatabase->Rollback();
            } catch (CException* eRollback) {
                eRollback->Delete();
            }
        }
        if (!bShown)
            e->ReportError();
        // Exceptions caught by pointer belong to the catcher and have to be freed with Delete.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void DeleteGroupRows(CMorvexRecordSet& set, const CString& strSubDeviceType, int nGroup, LPCTSTR lpszTable,
                     bool& bShown)
{
    // Group is a reserved word in SQL, hence the brackets. The values are bound as parameters, so
    // a quote in the type can't break the statement.
    if (set.DeleteWhere("WHERE (SubDeviceType = ?1 AND [Group] = ?2)",
                        {COleVariant(strSubDeviceType), COleVariant(static_cast<LONG>(nGroup))}))
        return;
    // Set before the throw, so that SaveInTransaction rolls back without reporting the error a
    // second time.
    bShown = true;
    AfxThrowDaoException(0, CString("DELETE FROM ") + lpszTable);
}

void AddRow(CMorvexRecordSet& set, const std::function<void()>& fill)
{
    // Stays outside the try block, as there is no started row to cancel if AddNew itself throws.
    set.AddNew();
    try {
        fill();
        set.Update();
    } catch (CException*) {
        // Takes the recordset out of its unfinished add, so its next user doesn't find it in edit
        // mode. The rethrow passes on the same exception object, which therefore must not be
        // deleted here.
        if (set.GetEditMode() != dbEditNone)
            set.CancelUpdate();
        throw;
    }
}

CString RowNumber(long nRow)
{
    CString strNumber;
    strNumber.Format("%ld", nRow + 1);
    return strNumber;
}

// "Flow" and "l/min" give "Flow [l/min]"; an empty unit still leaves the brackets.
CString ModuleText(const CString& strName, const CString& strUnit)
{
    CString strText;
    strText.Format("%s [%s]", strName.GetString(), strUnit.GetString());
    return strText;
}

int OpenGroupModuleRows(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, int nGroup, int nSubGroup,
                        int nFilter)
{
    // A -1 in either value drops both conditions, so sub-group 3 with filter -1 lists the whole
    // group.
    if (nSubGroup == -1 || nFilter == -1)
        return set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE (SubDeviceType = ?1 AND [Group] = ?2) ORDER BY Sort, ID",
                           {COleVariant(strSubDeviceType), COleVariant(static_cast<LONG>(nGroup))});
    return set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE (SubDeviceType = ?1 AND [Group] = ?2 AND SubGroup = ?3 AND "
                       "Filter = ?4) ORDER BY Sort, ID",
                       {COleVariant(strSubDeviceType), COleVariant(static_cast<LONG>(nGroup)),
                        COleVariant(static_cast<LONG>(nSubGroup)), COleVariant(static_cast<LONG>(nFilter))});
}

int OpenModuleRow(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, const CString& strCode, int nGroup,
                  int nSubGroup)
{
    // Filter isn't part of the condition, so several rows may match; the sort order puts the one
    // with the lowest Sort, then the lowest ID, first.
    return set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE (SubDeviceType = ?1 AND ComponentType = ?2 AND "
                       "[Group] = ?3 AND SubGroup = ?4) ORDER BY Sort, ID",
                       {COleVariant(strSubDeviceType), COleVariant(strCode), COleVariant(static_cast<LONG>(nGroup)),
                        COleVariant(static_cast<LONG>(nSubGroup))});
}

// Upper case in round brackets marks a component the file doesn't hold: "Flow" becomes "(FLOW)".
// Without the table or a matching row the text is empty.
CString LackingModuleText(const CString& strSubDeviceType, const CString& strCode, int nGroup, int nSubGroup)
{
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet == nullptr || OpenModuleRow(*pSet, strSubDeviceType, strCode, nGroup, nSubGroup) < 1)
        return CString();
    CString strShort = pSet->m_ShortName;
    strShort.MakeUpper();
    return "(" + strShort + ")";
}

// A dialog without the control is left alone, so callers needn't check for it; EnableItem does the
// same.
void ShowItem(CWnd& dialog, int nId, BOOL bShow)
{
    if (CWnd* pItem = dialog.GetDlgItem(nId))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void EnableItem(CWnd& dialog, int nId, BOOL bEnable)
{
    if (CWnd* pItem = dialog.GetDlgItem(nId))
        pItem->EnableWindow(bEnable);
}

// Setting an edit control's text sends its change notice before the call returns, so raising the
// flag around it is enough. The former value is restored, which lets the call sit inside a larger
// fill.
void SetItemTextQuietly(CWnd& dialog, int nId, const CString& strText, BOOL& bFilling)
{
    const BOOL bWasFilling = bFilling;
    bFilling = TRUE;
    if (CWnd* pItem = dialog.GetDlgItem(nId))
        pItem->SetWindowText(strText);
    bFilling = bWasFilling;
}

BOOL GoToRequestedRow(CMorvexUCGrid& grid, long nRow)
{
    grid.RedrawGrid();
    // A negative row means there is nothing to go to: the selection is cleared and FALSE returned.
    if (nRow < 0) {
        grid.ClearSelection(TRUE);
        return FALSE;
    }
    SetGridEnabled(grid, TRUE);
    grid.GotoRow(nRow, TRUE, -1);
    // Counted after the move, so m_selCount matches the new selection.
    grid.CountSelectedRows();
    return TRUE;
}

// The range check covers an emptied grid, whose current row may no longer exist. The caller must
// cast the result to the type it stored in the row.
void* CurrentRowData(const CMorvexUCGrid& grid)
{
    const long nRow = grid.GetCurrentRow();
    return nRow >= 0 && nRow < grid.GetNumberRows() ? grid.GetRowData(nRow) : nullptr;
}

void FocusIfEnabled(CWnd& dialog, int nId)
{
    CWnd* pItem = dialog.GetDlgItem(nId);
    // The cast is unchecked, so the window passed in must really be a CDialog.
    if (pItem != nullptr && pItem->IsWindowEnabled())
        static_cast<CDialog&>(dialog).GotoDlgCtrl(pItem);
}

// Writes to whichever row is current, so the caller must make sure that row belongs to the
// definition being edited.
void SetCurrentRowText(CMorvexUCGrid& grid, int nCol, const CString& strText)
{
    const long nRow = grid.GetCurrentRow();
    if (nRow < 0 || nRow >= grid.GetNumberRows())
        return;
    grid.QuickSetText(nCol, nRow, strText);
    grid.RedrawRow(nRow);
}

CString FilterLabelText(const CString& strSubDeviceType)
{
    CString strFilterName;
    if (g_pMPA_SubDevicesSet != nullptr && g_pMPA_DevicesSet != nullptr)
        strFilterName = g_pMPA_DevicesSet->GetFilterName(g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(strSubDeviceType));
    return strFilterName + ":";
}

int PersonCount(const CMOPFL* pFile)
{
    constexpr int kPersonTypeId = 3460;
    return pFile != nullptr ? pFile->CountInTypeRange(kPersonTypeId, 0, -1) : 0;
}

// Null when there is no file or it has no modules for the group; ModuleByNumber accepts that null,
// so the two calls can be chained.
CMorvexObj* GroupModules(const CMOPFL* pFile, int nGroup)
{
    if (pFile == nullptr)
        return nullptr;
    const CMOID_PFL_AnalyseModules id(nGroup);
    return pFile->FindDescendant(&id);
}

CMOAnalyseModule* ModuleByNumber(const CMorvexObj* pModules, int nNumber)
{
    if (pModules == nullptr)
        return nullptr;
    const CMOID_MAI_AnalyseModule id(nNumber, "");
    return dynamic_cast<CMOAnalyseModule*>(pModules->FindDescendant(&id));
}

// The item data is the ID of a sub-group row, with 0 for "All", which leaves nGroup as it was.
// FALSE means that nothing is selected; an ID the table doesn't know gives TRUE with the three
// values unchanged.
BOOL ApplyFilterChoice(const CComboBox& box, int& nGroup, int& nSubGroup, int& nFilter)
{
    const int nSel = box.GetCurSel();
    if (nSel < 0)
        return FALSE;
    const int nId = static_cast<int>(box.GetItemData(nSel));
    if (nId == 0) {
        // "All" shows as chosen: no sub-group and no filter value.
        nSubGroup = -1;
        nFilter = -1;
        return TRUE;
    }
    // The look-up fills local copies, so one that fails halfway can't leave the caller with a
    // mixed set of values.
    int nRowGroup = nGroup;
    int nRowSubGroup = -1;
    int nRowFilter = -1;
    if (g_pMPA_SubGroupsNameSet != nullptr &&
        g_pMPA_SubGroupsNameSet->GetSubGroupById(nId, nRowGroup, nRowSubGroup, nRowFilter)) {
        nGroup = nRowGroup;
        nSubGroup = nRowSubGroup;
        nFilter = nRowFilter;
    }
    return TRUE;
}

CString ComponentText(const CMOPFL* pFile, const CString& strCode, int nGroup, int nSubGroup)
{
    if (const CMOAnalyseModule* pModule = FindListedAnalyseModule(pFile, strCode, nGroup, nSubGroup))
        return pModule->GetCaption(FALSE, TRUE, TRUE);
    return LackingModuleText(pFile != nullptr ? pFile->GetSubDeviceType() : CString(), strCode, nGroup, nSubGroup);
}

// Everything is looked up before a row is appended, so a component known neither to the file nor
// to the table returns FALSE and leaves the grid as it was.
BOOL AppendListedModuleRow(CMorvexUCGrid& grid, const CMOPFL* pFile, const CString& strCode, int nGroup,
                           int nSubGroup, const CString& strHeading, int nNameCol, int nShortCol, int nStateCol)
{
    constexpr COLORREF kMissingText = RGB(255, 0, 0);
    constexpr UINT kStateHeld = 2;
    constexpr UINT kStateMissing = 6;
    CMOAnalyseModule* pModule = FindListedAnalyseModule(pFile, strCode, nGroup, nSubGroup);
    COLORREF color = 0;
    CString strName;
    CString strShort;
    if (pModule != nullptr) {
        color = static_cast<COLORREF>(pModule->m_nColor);
        strName = pModule->GetCaption(TRUE, FALSE, TRUE);
        strShort = pModule->GetCaption(FALSE, TRUE, TRUE);
    } else {
        CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
        if (pSet == nullptr || pFile == nullptr ||
            OpenModuleRow(*pSet, pFile->GetSubDeviceType(), strCode, nGroup, nSubGroup) < 1)
            return FALSE;
        color = static_cast<COLORREF>(pSet->m_Color);
        strName = ModuleText(pSet->m_Name, pSet->m_Unit);
        strShort = ModuleText(pSet->m_ShortName, pSet->m_Unit);
    }
    const long nRow = grid.AppendEmptyRow();
    if (nRow < 0)
        return FALSE;
    const UINT nState = pModule != nullptr ? kStateHeld : kStateMissing;
    grid.QuickSetText(-1, nRow, strHeading);
    grid.QuickSetBackColor(-1, nRow, color);
    if (pModule != nullptr)
        grid.QuickSetTextColor(-1, nRow, IsDarkColor(color) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    for (int nCol : {nNameCol, nShortCol}) {
        // A negative column number means the grid doesn't show that text.
        if (nCol < 0)
            continue;
        grid.QuickSetText(nCol, nRow, nCol == nNameCol ? strName : strShort);
        if (pModule == nullptr)
            grid.QuickSetTextColor(nCol, nRow, kMissingText);
    }
    // For a component the file lacks this stores null, so a reader of the row data has to expect
    // it.
    grid.SetRowData(nRow, pModule);
    grid.SetRowState(nRow, nState, TRUE);
    // The state doubles as the index of the picture; if it is out of range or the bitmap isn't
    // loaded, the row goes without one.
    if (nState < static_cast<UINT>(RowStateBitmapCount) && RowStateBitmaps[nState].GetSafeHandle() != nullptr)
        grid.QuickSetBitmap(nStateCol, nRow, &RowStateBitmaps[nState]);
    return TRUE;
}

}  // namespace defeditor
