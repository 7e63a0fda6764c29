#include "dialogs/modules/CDlgPFL_EditPAMs.h"

#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "dialogs/modules/CDlgPFL_EditPAMsOrder.h"
#include "dialogs/modules/CDlgPFL_EditPAMsParameters.h"
#include "model/CMOID.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"

namespace {

constexpr int kConfigurationChanged = 102;

CString Decimal(long nValue)
{
    CString text;
    text.Format("%ld", nValue);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_EditPAMs, CModuleChoiceDialog)
    ON_BN_CLICKED(IDC_PFL_EP_EDIT_ORDER, &CDlgPFL_EditPAMs::OnEditOrder)
    ON_BN_CLICKED(IDC_PFL_EP_EDIT_VALUES, &CDlgPFL_EditPAMs::OnEditValues)
END_MESSAGE_MAP()

CDlgPFL_EditPAMs::CDlgPFL_EditPAMs(CMorvexObj* pCollection, CWnd* pParent)
    : CModuleChoiceDialog(IDD, pCollection, pParent, m_freeGrid, m_usedGrid,
                          {IDC_PFL_EP_ALL_TO_USED, IDC_PFL_EP_TO_USED, IDC_PFL_EP_TO_FREE, IDC_PFL_EP_ALL_TO_FREE},
                          "Dlg_EditAnalysisModules_Filter_FreeAM", "Dlg_EditAnalysisModules_Filter_UsedAM")
{
}

BOOL CDlgPFL_EditPAMs::OnInitDialog()
{
    CModuleChoiceDialog::OnInitDialog();
    CString strTitle;
    strTitle.Format("Edit analysis modules [Device: %s]", moduleeditor::SubDeviceName(m_pFile).GetString());
    SetWindowText(strTitle);
    return TRUE;
}

bool CDlgPFL_EditPAMs::IsListed(const CMOPFL_AnalyseModule& module) const
{
    return m_pFile != nullptr && m_pFile->HasAllSignals(module.m_strComponentsList);
}

bool CDlgPFL_EditPAMs::IsUsed(const CMOPFL_AnalyseModule& module) const
{
    return module.m_bAnalyseActive != FALSE;
}

BOOL CDlgPFL_EditPAMs::SetUsed(CMOPFL_AnalyseModule& module, bool bUsed, int)
{
    module.m_bAnalyseActive = bUsed ? TRUE : FALSE;
    return TRUE;
}

void CDlgPFL_EditPAMs::FillUsedRow(long nRow, CMOPFL_AnalyseModule& module)
{
    m_usedGrid.SetDropListCell(CGrid_PFL_EditPAMsRight::kDecimalColumn, nRow, Decimal(module.m_nDecimalPlaces),
                               moduleeditor::DecimalChoices(), TRUE);
    m_usedGrid.SetColorCell(CGrid_PFL_EditPAMsRight::kColorColumn, nRow, static_cast<COLORREF>(module.m_nColor));
}

BOOL CDlgPFL_EditPAMs::SaveModuleSelection()
{
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet == nullptr || m_pFile == nullptr || m_pCollection == nullptr)
        return FALSE;
    const CString strSubDeviceType = m_pFile->GetSubDeviceType();
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool& bShown) {
        const int nRows = moduleeditor::OpenDeviceRowsForSave(*pSet, strSubDeviceType, GetGroup(), bShown);
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            const CMOID_MAI_AnalyseModule key(static_cast<int>(pSet->m_ID), "", pSet->m_Group, pSet->m_SubGroup);
            const auto* pModule = dynamic_cast<const CMOPFL_AnalyseModule*>(m_pCollection->FindDescendant(&key));
            // A module the file cannot compute (a signal it lacks) is not
            // in the collection: its row keeps the state stored for the
            // files that have the signals.
            if (pModule == nullptr && !m_pFile->HasAllSignals(pSet->m_ComponentsList))
                continue;
            moduleeditor::UpdateCurrentRow(*pSet, [&] {
                if (pModule != nullptr) {
                    pSet->SetFieldIfExists("Color", IntToStr(pModule->m_nColor, 10), FALSE);
                    pSet->SetFieldIfExists("DecimalPlaces", IntToStr(pModule->m_nDecimalPlaces, 10), FALSE);
                    pSet->SetFieldIfExists("AnalyseActive", pModule->m_bAnalyseActive ? "1" : "0", FALSE);
                } else {
                    pSet->SetFieldIfExists("AnalyseActive", "0", FALSE);
                }
            });
        }
    });
}

void CDlgPFL_EditPAMs::OnOK()
{
    bool bComputed = false;
    for (const CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(m_pCollection))
        bComputed = bComputed || (pModule->m_bAnalyse && pModule->m_bAnalyseActive);
    if (!bComputed) {
        ShowInfoMessageById(IDS_PFL_NO_ANALYSIS_MODULE_USED, this, FALSE);
        return;
    }
    CWaitCursor wait;
    // A failed save keeps the editor open with the user's choice.
    if (!SaveModuleSelection())
        return;
    m_freeGrid.RemoveAllRows();
    m_usedGrid.RemoveAllRows();
    m_pCollection->CreateModules(0);
    CModuleChoiceDialog::OnOK();
}

void CDlgPFL_EditPAMs::OnEditOrder()
{
    // The order editor lists the stored selection.
    if (m_bModified && !SaveModuleSelection())
        return;
    CDlgPFL_EditPAMsOrder dialog(m_pFile, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_freeGrid.RemoveAllRows();
    m_usedGrid.RemoveAllRows();
    if (m_pCollection != nullptr)
        m_pCollection->Broadcast(kConfigurationChanged, 0, 0, 0, 0, 0);
    FillFreeList();
    FillUsedList();
    m_usedGrid.ClearSelection(TRUE);
    MarkModified();
    UpdateControls();
}

void CDlgPFL_EditPAMs::OnEditValues()
{
    CDlgPFL_EditPAMsParameters dialog(m_pFile, this);
    if (dialog.DoModal() != IDOK)
        return;
    MarkModified();
    UpdateControls();
}
