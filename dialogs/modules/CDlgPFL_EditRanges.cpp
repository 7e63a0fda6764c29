/*
 * Chooses the modules for the ranges bar by switching m_bRangesComponent on the modules of the
 * given collection. The base class splits the modules into its two lists through IsUsed and calls
 * SetUsed for each one it moves. Moves therefore change the collection at once, while the key
 * table is written only when OnOK calls SaveRangesSelection.
 */
#include "dialogs/modules/CDlgPFL_EditRanges.h"

#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/CMOID.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"

CDlgPFL_EditRanges::CDlgPFL_EditRanges(int nMode, CMorvexObj* pCollection, CWnd* pParent)
    : CModuleChoiceDialog(IDD, pCollection, pParent, m_freeGrid, m_usedGrid,
                          {IDC_PFL_ER_ALL_TO_USED, IDC_PFL_ER_TO_USED, IDC_PFL_ER_TO_FREE, IDC_PFL_ER_ALL_TO_FREE},
                          "Dlg_EditRangesBar_Filter_FreeAM", "Dlg_EditRangesBar_Filter_UsedAM"),
      m_nMode(nMode), m_nLimit(nMode == RangesBarMode ? RangesBarLimit : 0)
{
}

BOOL CDlgPFL_EditRanges::OnInitDialog()
{
    CModuleChoiceDialog::OnInitDialog();
    if (m_nMode == RangesBarMode)
        SetWindowText("Edit ranges bar");
    return TRUE;
}

bool CDlgPFL_EditRanges::IsUsed(const CMOPFL_AnalyseModule& module) const
{
    // This flag alone decides which of the two lists a module is in, so SetUsed moves a module by
    // changing it.
    return module.m_bRangesComponent != FALSE;
}

BOOL CDlgPFL_EditRanges::SetUsed(CMOPFL_AnalyseModule& module, bool bUsed, int nMoved)
{
    // The used grid is filled again only after the whole move, so nMoved adds the modules already
    // accepted in it. With six rows in the grid, the first two give 7 and 8 and pass; the third
    // gives 9 and is refused. FALSE ends the base's loop, and the two accepted modules stay moved.
    // In a mode other than RangesBarMode the limit is 0, so nothing can be added.
    if (bUsed && m_usedGrid.GetNumberRows() + nMoved + 1 > m_nLimit) {
        CString strMessage;
        strMessage.Format(GetResourceString(IDS_PFL_MAX_ANALYSIS_MODULES), m_nLimit);
        ShowInfoMessage(strMessage, this, FALSE);
        return FALSE;
    }
    if (m_nMode == RangesBarMode)
        module.m_bRangesComponent = bUsed ? TRUE : FALSE;
    return TRUE;
}

BOOL CDlgPFL_EditRanges::SaveRangesSelection()
{
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet == nullptr || m_pFile == nullptr || m_pCollection == nullptr || m_nMode != RangesBarMode)
        return FALSE;
    const CString strSubDeviceType = m_pFile->GetSubDeviceType();
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool& bShown) {
        const int nRows = moduleeditor::OpenDeviceRowsForSave(*pSet, strSubDeviceType, GetGroup(), bShown);
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            const CMOPFL_AnalyseModule* pModule =
                moduleeditor::FindModule(m_pCollection, pSet->m_ComponentType, pSet->m_Group, pSet->m_SubGroup);
            // Each opened row is written, with "0" where the collection has no matching module, so
            // flags from an earlier choice do not linger.
            const bool bOnBar = pModule != nullptr && pModule->m_bRangesComponent;
            moduleeditor::UpdateCurrentRow(*pSet, [&] { pSet->SetFieldIfExists("RangesComponent", bOnBar ? "1" : "0", FALSE); });
        }
    });
}

void CDlgPFL_EditRanges::OnOK()
{
    if (m_usedGrid.GetNumberRows() == 0) {
        ShowInfoMessageById(IDS_PFL_NO_ANALYSIS_MODULE_USED, this, FALSE);
        return;
    }
    CWaitCursor wait;
    // If the save fails, the dialog stays open and the choice is kept in the collection.
    if (!SaveRangesSelection())
        return;
    CModuleChoiceDialog::OnOK();
}
