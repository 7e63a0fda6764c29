#pragma once
// What the definition editors share: the rows a list has selected, a list
// switched on or off with its grey, and the saves that replace a set of
// rows in one transaction of the parameters database.

#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

class CDaoDatabase;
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

}  // namespace defeditor
