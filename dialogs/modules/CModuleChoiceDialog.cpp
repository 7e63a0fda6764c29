/*
 * Runs a choice between two lists, free and used, for dialogs that derive from it. The modules
 * themselves hold the choice: the derived class tells through IsListed and IsUsed where a module
 * belongs and changes that in SetUsed. A move button leads to SetModulesUsed or SetModulesFree,
 * which change the modules and then fill both grids again from the collection. The derived class
 * also supplies the grids, button IDs and filter keys, and writes the result to the database.
 */
#include "dialogs/modules/CModuleChoiceDialog.h"

#include "config/ComboFillers.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"

BEGIN_MESSAGE_MAP(CModuleChoiceDialog, CMorvexDialog)
    ON_CBN_SELCHANGE(CModuleChoiceDialog::FilterId, &CModuleChoiceDialog::OnFilterChosen)
    ON_BN_CLICKED(CModuleChoiceDialog::FreeFilterId, &CModuleChoiceDialog::OnFreeFilter)
    ON_BN_CLICKED(CModuleChoiceDialog::UsedFilterId, &CModuleChoiceDialog::OnUsedFilter)
    // The selection editor's move buttons lie in 5113-5120, the ranges
    // editor's in 5219-5222.
    ON_COMMAND_RANGE(5113, 5120, &CModuleChoiceDialog::OnMoveButton)
    ON_COMMAND_RANGE(5219, 5222, &CModuleChoiceDialog::OnMoveButton)
END_MESSAGE_MAP()

CModuleChoiceDialog::CModuleChoiceDialog(UINT nTemplate, CMorvexObj* pCollection, CWnd* pParent,
                                         CMorvexUCGrid& freeList, CMorvexUCGrid& usedList, const Ids& ids,
                                         LPCTSTR lpszFreeKey, LPCTSTR lpszUsedKey)
    : CMorvexDialog(nTemplate, pParent, FALSE), m_pCollection(dynamic_cast<CMOPFL_AnalyseModules*>(pCollection)),
      m_freeList(freeList), m_usedList(usedList), m_ids(ids), m_strFreeKey(lpszFreeKey), m_strUsedKey(lpszUsedKey)
{
    SetCentredOverOwner();
}

void CModuleChoiceDialog::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, FilterId, m_filterBox);
}

// Gives -1 when there is no collection, which is also the case if the constructor was given an
// object of another type, since its dynamic_cast then yields null.
int CModuleChoiceDialog::GetGroup() const
{
    return m_pCollection != nullptr ? m_pCollection->GetGroup() : -1;
}

BOOL CModuleChoiceDialog::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_pFile = moduleeditor::FileOf(m_pCollection);
    // The stored filter states have to be read before the lists are filled, because both fills use
    // them. Without the parameter set the flags keep their initial values.
    if (g_pMPA_ParametersSet != nullptr) {
        m_bFreeFiltered = g_pMPA_ParametersSet->GetParameterInt(m_strFreeKey) != 0;
        m_bUsedFiltered = g_pMPA_ParametersSet->GetParameterInt(m_strUsedKey) != 0;
    }
    CheckDlgButton(FreeFilterId, m_bFreeFiltered ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(UsedFilterId, m_bUsedFiltered ? BST_CHECKED : BST_UNCHECKED);
    const CString strSubDeviceType = m_pFile != nullptr ? m_pFile->GetSubDeviceType() : CString();
    SetDlgItemText(FilterLabelId, defeditor::FilterLabelText(strSubDeviceType));
    // Both grids are attached before the fills, as FillList returns without doing anything for a
    // grid that has no window.
    m_freeList.AttachToDialog(this, FreeListId, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_usedList.AttachToDialog(this, UsedListId, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    FillUsedList();
    FillFreeList();
    FillSubGroupCombo(&m_filterBox, strSubDeviceType, GetGroup(), -1, TRUE);
    UpdateControls();
    return TRUE;
}

void CModuleChoiceDialog::FillList(CMorvexUCGrid& list, bool bUsed, BOOL bFiltered)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    {
        CUGPaintGuard guard(list, true);
        list.RemoveAllRows();
        for (CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(m_pCollection)) {
            // A module appears if the derived class lists it, it belongs on this side and, with
            // this list's filter on, it passes the filter. With the filter off, the chosen
            // sub-group has no effect on the list.
            if (!IsListed(*pModule) || IsUsed(*pModule) != bUsed || (bFiltered && !m_filter.Passes(*pModule)))
                continue;
            const long nRow = moduleeditor::AppendModuleRow(list, pModule, UsesColouredHeadings());
            if (nRow < 0)
                break;
            // Only the used list gets this call, through which a derived class can fill further
            // cells of the row.
            if (bUsed)
                FillUsedRow(nRow, *pModule);
        }
        list.ClearSelection(FALSE);
    }
    list.CountSelectedRows();
    list.RedrawGrid();
}

void CModuleChoiceDialog::FillFreeList()
{
    FillList(m_freeList, false, m_bFreeFiltered);
}

void CModuleChoiceDialog::FillUsedList()
{
    FillList(m_usedList, true, m_bUsedFiltered);
}

// The grids stay as they were during the loop, so SetUsed is told in nMoved how many modules were
// accepted before this one. A refusal ends the loop but does not take back the earlier moves; the
// lists are filled again either way.
void CModuleChoiceDialog::SetModulesUsed(BOOL bAll)
{
    int nMoved = 0;
    for (CMOPFL_AnalyseModule* pModule : moduleeditor::ChosenModules(m_freeList, bAll)) {
        if (!SetUsed(*pModule, true, nMoved))
            break;
        ++nMoved;
    }
    FillFreeList();
    FillUsedList();
    MarkModified();
    UpdateControls();
}

void CModuleChoiceDialog::SetModulesFree(BOOL bAll)
{
    for (CMOPFL_AnalyseModule* pModule : moduleeditor::ChosenModules(m_usedList, bAll))
        SetUsed(*pModule, false, 0);
    FillFreeList();
    FillUsedList();
    // Has to come before UpdateControls, which enables OK from m_bModified.
    MarkModified();
    UpdateControls();
}

void CModuleChoiceDialog::MarkModified()
{
    m_bModified = TRUE;
}

void CModuleChoiceDialog::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_freeList.GetSafeHwnd() == nullptr || m_usedList.GetSafeHwnd() == nullptr)
        return;
    // Both counts are refreshed before they are read. The single-move buttons need a selection,
    // the move-all buttons only a row in the list they take from.
    m_freeList.CountSelectedRows();
    m_usedList.CountSelectedRows();
    defeditor::EnableItem(*this, static_cast<int>(m_ids.nToFree), m_usedList.m_selCount > 0);
    defeditor::EnableItem(*this, static_cast<int>(m_ids.nToUsed), m_freeList.m_selCount > 0);
    defeditor::EnableItem(*this, static_cast<int>(m_ids.nAllToFree), m_usedList.GetNumberRows() > 0);
    defeditor::EnableItem(*this, static_cast<int>(m_ids.nAllToUsed), m_freeList.GetNumberRows() > 0);
    defeditor::EnableItem(*this, IDOK, m_bModified);
}

void CModuleChoiceDialog::OnFilterChosen()
{
    m_filter.Choose(m_filterBox);
    // Only a list whose filter is on depends on the chosen entry. The other is left alone and so
    // keeps its selection.
    if (m_bUsedFiltered)
        FillUsedList();
    if (m_bFreeFiltered)
        FillFreeList();
    UpdateControls();
}

void CModuleChoiceDialog::OnFreeFilter()
{
    m_bFreeFiltered = IsDlgButtonChecked(FreeFilterId) == BST_CHECKED;
    // The state is handed to the parameter set at once and not on OK, so Cancel does not take it
    // back.
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterBool(m_strFreeKey, m_bFreeFiltered);
    FillFreeList();
    UpdateControls();
}

void CModuleChoiceDialog::OnUsedFilter()
{
    m_bUsedFiltered = IsDlgButtonChecked(UsedFilterId) == BST_CHECKED;
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterBool(m_strUsedKey, m_bUsedFiltered);
    FillUsedList();
    UpdateControls();
}

void CModuleChoiceDialog::OnMoveButton(UINT nId)
{
    // The comparison passed as the argument gives bAll: TRUE for the move-all button, FALSE for
    // the other. An ID from the mapped ranges that is not in m_ids does nothing.
    if (nId == m_ids.nAllToUsed || nId == m_ids.nToUsed)
        SetModulesUsed(nId == m_ids.nAllToUsed);
    else if (nId == m_ids.nToFree || nId == m_ids.nAllToFree)
        SetModulesFree(nId == m_ids.nAllToFree);
}
