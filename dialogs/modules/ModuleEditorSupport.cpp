#include "dialogs/modules/ModuleEditorSupport.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_SubGroupsNameSet.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CComboBox.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"

namespace moduleeditor {

CMOPFL* FileOf(const CMorvexObj* pNode)
{
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent())
        if (const auto* pFile = dynamic_cast<const CMOPFL*>(p))
            return const_cast<CMOPFL*>(pFile);
    return nullptr;
}

CString SubDeviceName(const CMOPFL* pFile)
{
    if (pFile == nullptr || g_pMPA_SubDevicesSet == nullptr)
        return CString();
    return g_pMPA_SubDevicesSet->GetSubDeviceName(pFile->GetSubDeviceType());
}

std::vector<CMOPFL_AnalyseModule*> Modules(const CMorvexObj* pRoot)
{
    std::vector<CMOPFL_AnalyseModule*> modules;
    if (pRoot == nullptr)
        return modules;
    const CMOID range(AnalyseModuleFirstTypeId, AnalyseModuleLastTypeId - AnalyseModuleFirstTypeId);
    CMorvexObjArray found;
    pRoot->CollectMatches(&range, found, -1, FALSE);
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(found.GetAt(i)))
            modules.push_back(pModule);
    return modules;
}

CMOPFL_AnalyseModule* FindModule(const CMorvexObj* pRoot, const CString& strKey, int nGroup, int nSubGroup)
{
    if (pRoot == nullptr)
        return nullptr;
    const CMOID_MAI_AnalyseModule key(-1, strKey, nGroup, nSubGroup);
    return dynamic_cast<CMOPFL_AnalyseModule*>(pRoot->FindDescendant(&key));
}

bool Filter::Passes(const CMOPFL_AnalyseModule& module) const
{
    if (nGroup == -1 || nSubGroup == -1 || nValue == -1)
        return true;
    return module.m_nGroup == nGroup && module.m_nSubGroup == nSubGroup && module.m_nFilter == nValue;
}

void Filter::Choose(const CComboBox& box)
{
    nGroup = nSubGroup = nValue = -1;
    const int nSel = box.GetCurSel();
    const int nId = nSel >= 0 ? static_cast<int>(box.GetItemData(nSel)) : 0;
    if (nId == 0 || g_pMPA_SubGroupsNameSet == nullptr)
        return;
    int nRowGroup = -1;
    int nRowSubGroup = -1;
    int nRowValue = -1;
    if (g_pMPA_SubGroupsNameSet->GetSubGroupById(nId, nRowGroup, nRowSubGroup, nRowValue)) {
        nGroup = nRowGroup;
        nSubGroup = nRowSubGroup;
        nValue = nRowValue;
    }
}

long AppendModuleRow(CMorvexUCGrid& grid, CMOPFL_AnalyseModule* pModule, BOOL bColouredHeading)
{
    const long nRow = grid.AppendEmptyRow();
    if (nRow < 0)
        return -1;
    grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
    if (bColouredHeading) {
        const auto color = static_cast<COLORREF>(pModule->m_nColor);
        grid.QuickSetBackColor(-1, nRow, color);
        grid.QuickSetTextColor(-1, nRow, IsDarkColor(color) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
    grid.QuickSetText(0, nRow, pModule->GetCaption(TRUE, FALSE, TRUE));
    grid.QuickSetText(1, nRow, pModule->GetCaption(FALSE, TRUE, TRUE));
    grid.SetRowData(nRow, pModule);
    return nRow;
}

CMOPFL_AnalyseModule* RowModule(const CMorvexUCGrid& grid, long nRow)
{
    if (nRow < 0 || nRow >= grid.GetNumberRows())
        return nullptr;
    return static_cast<CMOPFL_AnalyseModule*>(grid.GetRowData(nRow));
}

std::vector<CMOPFL_AnalyseModule*> ChosenModules(const CMorvexUCGrid& grid, BOOL bAll)
{
    std::vector<CMOPFL_AnalyseModule*> modules;
    for (long nRow : defeditor::SelectedRows(grid, bAll))
        if (CMOPFL_AnalyseModule* pModule = RowModule(grid, nRow))
            modules.push_back(pModule);
    return modules;
}

void SetRowStateWithPicture(CMorvexUCGrid& grid, long nRow, UINT nState)
{
    grid.SetRowState(nRow, nState, TRUE);
    if (nState < static_cast<UINT>(RowStateBitmapCount) && RowStateBitmaps[nState].GetSafeHandle() != nullptr)
        grid.QuickSetBitmap(-1, nRow, &RowStateBitmaps[nState]);
}

CString DecimalChoices()
{
    return "0\n1\n2\n3\n4\n5";
}

int OpenDeviceRows(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, int nGroup)
{
    if (nGroup == -1)
        return set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE SubDeviceType = ?1 ORDER BY Sort, [Group], ID",
                           {COleVariant(strSubDeviceType)});
    return set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE (SubDeviceType = ?1 AND [Group] = ?2) ORDER BY Sort, [Group], ID",
                       {COleVariant(strSubDeviceType), COleVariant(static_cast<LONG>(nGroup))});
}

int OpenDeviceRowsForSave(CMPA_PAMsToDeviceSet& set, const CString& strSubDeviceType, int nGroup, bool& bShown)
{
    const int nRows = OpenDeviceRows(set, strSubDeviceType, nGroup);
    if (nRows < 0) {
        bShown = true;
        AfxThrowDaoException(0, "SELECT FROM [PAMSTODEVICE]");
    }
    return nRows;
}

void UpdateCurrentRow(CMorvexRecordSet& set, const std::function<void()>& write)
{
    set.Edit();
    try {
        write();
        set.Update();
    } catch (CException*) {
        if (set.GetEditMode() != dbEditNone)
            set.CancelUpdate();
        throw;
    }
}

}  // namespace moduleeditor
