#include "dialogs/races/CDlgRFL_EditRAMs.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_RAMsToDeviceSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "dialogs/modules/ModuleEditorSupport.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/COleVariant.h"
#include "session/race/CMORFL_AnalyseModules.h"

#include <functional>

BEGIN_MESSAGE_MAP(CDlgRFL_EditRAMs, CMorvexDialog)
    ON_COMMAND_RANGE(IDC_RFL_ER_ALL_TO_USED, IDC_RFL_ER_ALL_TO_FREE, &CDlgRFL_EditRAMs::OnMoveButton)
END_MESSAGE_MAP()

namespace {

CString CaptionOf(const CString& strName, const CString& strUnit)
{
    CString text;
    text.Format("%s [%s]", strName.GetString(), strUnit.GetString());
    return text;
}

void CollectModules(CMorvexObj* pNode, std::vector<CMORFL_AnalyseModule*>& modules)
{
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (auto* pModule = dynamic_cast<CMORFL_AnalyseModule*>(pChild))
            modules.push_back(pModule);
        CollectModules(pChild, modules);
    }
}

} // namespace

CDlgRFL_EditRAMs::CDlgRFL_EditRAMs(CMorvexObj* pModules, LPCTSTR lpszSubDeviceType, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_pModules(pModules), m_strSubDeviceType(lpszSubDeviceType)
{
    SetCentredOverOwner();
}

std::vector<CMORFL_AnalyseModule*> CDlgRFL_EditRAMs::Modules() const
{
    std::vector<CMORFL_AnalyseModule*> modules;
    CollectModules(m_pModules, modules);
    return modules;
}

BOOL CDlgRFL_EditRAMs::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CString strTitle;
    strTitle.Format(GetResourceString(IDS_RFL_EDIT_RAMS_TITLE).GetString(),
                    g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceName(m_strSubDeviceType).GetString()
                                                    : m_strSubDeviceType.GetString());
    SetWindowText(strTitle);
    m_free.AttachToDialog(this, IDC_RFL_ER_FREE, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_chosen.AttachToDialog(this, IDC_RFL_ER_USED, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    FillGrids();
    UpdateControls();
    return TRUE;
}

void CDlgRFL_EditRAMs::FillGrids()
{
    if (m_free.GetSafeHwnd() == nullptr || m_chosen.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    {
        CUGPaintGuard freeGuard(m_free, true);
        CUGPaintGuard chosenGuard(m_chosen, true);
        m_free.RemoveAllRows();
        m_chosen.RemoveAllRows();
        for (CMORFL_AnalyseModule* pModule : Modules()) {
            CMorvexUCGrid& grid = pModule->m_bDisplayActive ? static_cast<CMorvexUCGrid&>(m_chosen) : m_free;
            const long nRow = grid.AppendEmptyRow();
            if (nRow < 0)
                break;
            grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            grid.QuickSetText(0, nRow, CaptionOf(pModule->GetName(), pModule->m_strUnit));
            grid.QuickSetText(1, nRow, CaptionOf(pModule->m_strShortName, pModule->m_strUnit));
            grid.SetRowData(nRow, pModule);
            if (&grid == &m_chosen) {
                m_chosen.SetDropListCell(CGrid_RFL_EditRAMsRight::kDecimalCol, nRow,
                                         IntToStr(pModule->m_nDecimalPlaces, 10), "0\n1\n2\n3\n4\n5\n", TRUE);
                m_chosen.SetColorCell(CGrid_RFL_EditRAMsRight::kColorCol, nRow,
                                      static_cast<COLORREF>(pModule->m_nColor));
            }
        }
        m_free.ClearSelection(FALSE);
        m_chosen.ClearSelection(FALSE);
    }
    for (CMorvexUCGrid* pGrid : {static_cast<CMorvexUCGrid*>(&m_free), static_cast<CMorvexUCGrid*>(&m_chosen)}) {
        pGrid->CountSelectedRows();
        pGrid->RedrawGrid();
    }
}

void CDlgRFL_EditRAMs::ChooseModules(BOOL bAll)
{
    int nChosen = 0;
    for (const CMORFL_AnalyseModule* pModule : Modules())
        nChosen += pModule->m_bDisplayActive ? 1 : 0;
    // The rows' modules first: the refill after the limit needs them all.
    std::vector<CMORFL_AnalyseModule*> rows;
    for (long nRow : defeditor::SelectedRows(m_free, bAll))
        if (auto* pModule = static_cast<CMORFL_AnalyseModule*>(m_free.GetRowData(nRow)))
            rows.push_back(pModule);
    int nAdded = 0;
    for (CMORFL_AnalyseModule* pModule : rows) {
        if (nAdded >= MaxChosenModules - nChosen) {
            CString strMessage;
            strMessage.Format(GetResourceString(IDS_PFL_MAX_ANALYSIS_MODULES).GetString(), MaxChosenModules);
            ShowInfoMessage(strMessage, this, FALSE);
            break;
        }
        pModule->m_bDisplayActive = TRUE;
        ++nAdded;
    }
    FillGrids();
    SetModifiedFlag();
    UpdateControls();
}

void CDlgRFL_EditRAMs::DropModules(BOOL bAll)
{
    for (long nRow : defeditor::SelectedRows(m_chosen, bAll))
        if (auto* pModule = static_cast<CMORFL_AnalyseModule*>(m_chosen.GetRowData(nRow)))
            pModule->m_bDisplayActive = FALSE;
    FillGrids();
    SetModifiedFlag();
    UpdateControls();
}

void CDlgRFL_EditRAMs::OnMoveButton(UINT nId)
{
    switch (nId) {
    case IDC_RFL_ER_ALL_TO_USED: ChooseModules(TRUE); break;
    case IDC_RFL_ER_TO_USED: ChooseModules(FALSE); break;
    case IDC_RFL_ER_TO_FREE: DropModules(FALSE); break;
    case IDC_RFL_ER_ALL_TO_FREE: DropModules(TRUE); break;
    default: break;
    }
}

void CDlgRFL_EditRAMs::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_free.GetSafeHwnd() == nullptr || m_chosen.GetSafeHwnd() == nullptr)
        return;
    m_free.CountSelectedRows();
    m_chosen.CountSelectedRows();
    defeditor::EnableItem(*this, IDC_RFL_ER_TO_FREE, m_chosen.m_selCount > 0);
    defeditor::EnableItem(*this, IDC_RFL_ER_TO_USED, m_free.m_selCount > 0);
    defeditor::EnableItem(*this, IDC_RFL_ER_ALL_TO_FREE, m_chosen.GetNumberRows() > 0);
    defeditor::EnableItem(*this, IDC_RFL_ER_ALL_TO_USED, m_free.GetNumberRows() > 0);
    defeditor::EnableItem(*this, IDOK, m_bModified);
}

BOOL CDlgRFL_EditRAMs::StoreChoice()
{
    CMPA_RAMsToDeviceSet* pSet = g_pMPA_RAMsToDeviceSet;
    if (pSet == nullptr || g_pMOTablesMorvexParameters == nullptr)
        return FALSE;
    const std::vector<CMORFL_AnalyseModule*> modules = Modules();
    return defeditor::SaveInTransaction(g_pMOTablesMorvexParameters->GetDatabase(), [&](bool& bShown) {
        const int nRows = pSet->OpenSql("SELECT * FROM [RAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT, ID",
                                        {COleVariant(m_strSubDeviceType)});
        if (nRows < 0) {
            bShown = true;
            AfxThrowDaoException(0, "SELECT FROM [RAMSTODEVICE]");
        }
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            const CMORFL_AnalyseModule* pModule = nullptr;
            for (const CMORFL_AnalyseModule* pCandidate : modules)
                if (pCandidate->m_strModuleType.CompareNoCase(pSet->m_AnalysisModuleType) == 0) {
                    pModule = pCandidate;
                    break;
                }
            // A row of a module the race has not got keeps what it holds.
            if (pModule == nullptr)
                continue;
            moduleeditor::UpdateCurrentRow(*pSet, [&] {
                pSet->SetFieldIfExists("DisplayActive", pModule->m_bDisplayActive ? "1" : "0", FALSE);
                pSet->SetFieldIfExists("DecimalPlaces", IntToStr(pModule->m_nDecimalPlaces, 10), FALSE);
                pSet->SetFieldIfExists("Color", IntToStr(pModule->m_nColor, 10), FALSE);
            });
        }
    });
}

void CDlgRFL_EditRAMs::OnOK()
{
    BOOL bChosen = FALSE;
    for (const CMORFL_AnalyseModule* pModule : Modules())
        bChosen = bChosen || pModule->m_bDisplayActive;
    if (!bChosen) {
        ShowInfoMessageById(IDS_PFL_NO_ANALYSIS_MODULE_USED, this, FALSE);
        return;
    }
    CWaitCursor wait;
    if (!StoreChoice())
        return;
    CMorvexDialog::OnOK();
}
