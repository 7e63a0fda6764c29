#pragma once
// What the definition editors share: the rows a list has selected, a list
// switched on or off with its grey, and the saves that replace a set of
// rows in one transaction of the parameters database.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

class CDaoDatabase;
class CMPA_PAMsToDeviceSet;
class CMorvexUCGrid;

namespace defeditor {

// The selected rows (every row with bAll), top to bottom.
std::vector<long> SelectedRows(const CMorvexUCGrid& grid, BOOL bAll);
// Enabled, or greyed and disabled.
void SetGridEnabled(CMorvexUCGrid& grid, BOOL bEnable);
// Runs the writes in one transaction: FALSE, with every write rolled back
// and the error shown once, when one throws. A write that showed its own
// error sets bShown before it throws.
BOOL SaveInTransaction(CDaoDatabase* pDatabase, const std::function<void(bool& bShown)>& writes);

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

}  // namespace defeditor
