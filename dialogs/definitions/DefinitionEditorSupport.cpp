#include "dialogs/definitions/DefinitionEditorSupport.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "platform/dao/COleVariant.h"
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

CString RowNumber(long nRow)
{
    CString strNumber;
    strNumber.Format("%ld", nRow + 1);
    return strNumber;
}

CString ModuleText(const CString& strName, const CString& strUnit)
{
    CString strText;
    strText.Format("%s [%s]", strName.GetString(), strUnit.GetString());
    return strText;
}

int OpenGroupModuleRows(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, int nGroup, int nSubGroup,
                        int nFilter)
{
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
    return set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE (SubDeviceType = ?1 AND ComponentType = ?2 AND "
                       "[Group] = ?3 AND SubGroup = ?4) ORDER BY Sort, ID",
                       {COleVariant(strSubDeviceType), COleVariant(strCode), COleVariant(static_cast<LONG>(nGroup)),
                        COleVariant(static_cast<LONG>(nSubGroup))});
}

CString LackingModuleText(const CString& strSubDeviceType, const CString& strCode, int nGroup, int nSubGroup)
{
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet == nullptr || OpenModuleRow(*pSet, strSubDeviceType, strCode, nGroup, nSubGroup) < 1)
        return CString();
    CString strShort = pSet->m_ShortName;
    strShort.MakeUpper();
    return "(" + strShort + ")";
}

}  // namespace defeditor
