#pragma once
// What the definition editors share: the rows a list has selected, a list
// switched on or off with its grey, and the saves that replace a set of
// rows in one transaction of the parameters database.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

class CComboBox;
class CDaoDatabase;
class CMOAnalyseModule;
class CMOPFL;
class CMPA_PAMsToDeviceSet;
class CMorvexObj;
class CMorvexRecordSet;
class CMorvexUCGrid;
class CWnd;

namespace defeditor {

// The selected rows (every row with bAll), top to bottom.
std::vector<long> SelectedRows(const CMorvexUCGrid& grid, BOOL bAll);
// Enabled, or greyed and disabled.
void SetGridEnabled(CMorvexUCGrid& grid, BOOL bEnable);
// Runs the writes in one transaction: FALSE, with every write rolled back
// and the error shown once, when one throws. A write that showed its own
// error sets bShown before it throws.
BOOL SaveInTransaction(CDaoDatabase* pDatabase, const std::function<void(bool& bShown)>& writes);
// Inside those writes: the table's rows of the sub-device type and group
// deleted; throws, with bShown set, when the delete failed.
void DeleteGroupRows(CMorvexRecordSet& set, const CString& strSubDeviceType, int nGroup, LPCTSTR lpszTable,
                     bool& bShown);
// Inside those writes: one new row, its fields set by fill; the edit is
// cancelled when a write throws.
void AddRow(CMorvexRecordSet& set, const std::function<void()>& fill);

// The 1-based row number of a row heading.
CString RowNumber(long nRow);
// "name [unit]".
CString ModuleText(const CString& strName, const CString& strUnit);

// The key-table rows of the analysis modules of the sub-device type and
// group, narrowed to the sub-group and filter unless either is -1; the row
// count, -1 after a reported error. The keys come from the file: they are
// bound, never pasted into the SQL.
int OpenGroupModuleRows(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, int nGroup, int nSubGroup,
                        int nFilter);
// The key-table row of one module, as above.
int OpenModuleRow(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, const CString& strCode, int nGroup,
                  int nSubGroup);
// A module the file lacks as a components text shows it: its key-table
// short name in capitals in parentheses; empty without a key-table row.
CString LackingModuleText(const CString& strSubDeviceType, const CString& strCode, int nGroup, int nSubGroup);

// ---- Controls of a dialog ----
void ShowItem(CWnd& dialog, int nId, BOOL bShow);
void EnableItem(CWnd& dialog, int nId, BOOL bEnable);
// The text set with bFilling raised, so that the edit's change notice is
// not taken for the user's.
void SetItemTextQuietly(CWnd& dialog, int nId, const CString& strText, BOOL& bFilling);
// After a list was filled: the requested row (-1 none) becomes the
// current row, the list enabled for the move so that it counts its
// selection; without one the selection is cleared. TRUE when a row was
// made current.
BOOL GoToRequestedRow(CMorvexUCGrid& grid, long nRow);
// The item of the list's current row, null without one.
void* CurrentRowData(const CMorvexUCGrid& grid);
// The focus to the dialog's control when it takes it.
void FocusIfEnabled(CWnd& dialog, int nId);
// The cell of the list's current row, redrawn; nothing without one.
void SetCurrentRowText(CMorvexUCGrid& grid, int nCol, const CString& strText);

// ---- Analysis modules of a file ----
// The filter label: the device's filter name of the sub-device type and ":".
CString FilterLabelText(const CString& strSubDeviceType);
// The file's persons (type id 3460 exactly).
int PersonCount(const CMOPFL* pFile);
// The file's module collection of the group, or null.
CMorvexObj* GroupModules(const CMOPFL* pFile, int nGroup);
// The collection's module of the number, or null.
CMOAnalyseModule* ModuleByNumber(const CMorvexObj* pModules, int nNumber);
// The filter box's choice: "All" (item data 0) drops the sub-group and the
// filter value, another entry takes its [SUBGROUPSNAME] row's group,
// sub-group and filter. FALSE without a choice.
BOOL ApplyFilterChoice(const CComboBox& box, int& nGroup, int& nSubGroup, int& nFilter);
// A listed module as a components column shows it: the file's module's
// short caption with unit, else LackingModuleText.
CString ComponentText(const CMOPFL* pFile, const CString& strCode, int nGroup, int nSubGroup);
// One row for a listed module: the file's (its colour and captions, state
// 2) or, when the file lacks it, the key table's in red (state 6, no row
// data). nShortCol -1 for none. FALSE, and no row, when neither has it.
BOOL AppendListedModuleRow(CMorvexUCGrid& grid, const CMOPFL* pFile, const CString& strCode, int nGroup,
                           int nSubGroup, const CString& strHeading, int nNameCol, int nShortCol, int nStateCol);

}  // namespace defeditor
