#pragma once
// What the analysis-module editors share: the modules of a file or a
// collection in tree order, the sub-group filter, the rows of their lists
// and the key-table rows they write, bound by parameters.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

class CComboBox;
class CMOPFL;
class CMOPFL_AnalyseModule;
class CMPA_PAMsToDeviceSet;
class CMorvexRecordSet;
class CMorvexObj;
class CMorvexUCGrid;

namespace moduleeditor {

// The personal file the node lies in, or null.
CMOPFL* FileOf(const CMorvexObj* pNode);
// The sub-device's name of the file's type, for the titles.
CString SubDeviceName(const CMOPFL* pFile);
// The personal-file modules under the node, in tree order.
std::vector<CMOPFL_AnalyseModule*> Modules(const CMorvexObj* pRoot);
// The first module under the node of that key, group and sub-group.
CMOPFL_AnalyseModule* FindModule(const CMorvexObj* pRoot, const CString& strKey, int nGroup, int nSubGroup);

// Group, sub-group and filter value of the chosen sub-group; -1 for none.
struct Filter {
    int nGroup = -1;
    int nSubGroup = -1;
    int nValue = -1;

    bool Passes(const CMOPFL_AnalyseModule& module) const;
    // The filter box's choice: a [SUBGROUPSNAME] row, or none for "All"
    // and for no choice.
    void Choose(const CComboBox& box);
};

// A row for the module: its number, "Name" and "Short name" with the unit
// in columns 0 and 1, the module as row data; the heading in the module's
// colour when bColouredHeading. The row, or -1.
long AppendModuleRow(CMorvexUCGrid& grid, CMOPFL_AnalyseModule* pModule, BOOL bColouredHeading);
// The module a row holds, or null.
CMOPFL_AnalyseModule* RowModule(const CMorvexUCGrid& grid, long nRow);
// The modules of the selected rows (of every row with bAll), top to bottom.
std::vector<CMOPFL_AnalyseModule*> ChosenModules(const CMorvexUCGrid& grid, BOOL bAll);
// The row's state (forced) with its picture in the side heading.
void SetRowStateWithPicture(CMorvexUCGrid& grid, long nRow, UINT nState);
// The six decimal-places choices.
CString DecimalChoices();

// The key-table rows of the sub-device type (and group unless -1), in the
// order the editors walk them; the row count, -1 after a shown error.
int OpenDeviceRows(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, int nGroup);
// The same inside a save: an error (shown by the set) ends the transaction
// it runs in, with bShown raised.
int OpenDeviceRowsForSave(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, int nGroup, bool& bShown);
// The current row put into edit mode, written and updated; a write that
// throws leaves no edit pending and ends the transaction it runs in.
void UpdateCurrentRow(CMorvexRecordSet& set, const std::function<void()>& write);

}  // namespace moduleeditor
