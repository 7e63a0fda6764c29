#include "dialogs/modules/CDlgPFL_EditDisplay.h"

#include "config/ComboFillers.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "platform/user/controls/CommCtrl.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kRowsKey = "DisplayNumberOfRows";

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_EditDisplay, CMorvexDialog)
    ON_CBN_SELCHANGE(IDC_PFL_ED_FILTER, &CDlgPFL_EditDisplay::OnFilterChosen)
    ON_BN_CLICKED(IDC_PFL_ED_ALL_TO_USED, &CDlgPFL_EditDisplay::OnAllToUsed)
    ON_BN_CLICKED(IDC_PFL_ED_TO_USED, &CDlgPFL_EditDisplay::OnToUsed)
    ON_BN_CLICKED(IDC_PFL_ED_TO_FREE, &CDlgPFL_EditDisplay::OnToFree)
    ON_BN_CLICKED(IDC_PFL_ED_ALL_TO_FREE, &CDlgPFL_EditDisplay::OnAllToFree)
    ON_BN_CLICKED(IDC_PFL_ED_AUTOPLACE, &CDlgPFL_EditDisplay::OnAutoplace)
    ON_EN_CHANGE(IDC_PFL_ED_ROW, &CDlgPFL_EditDisplay::OnRowChanged)
    ON_EN_CHANGE(IDC_PFL_ED_COLUMN, &CDlgPFL_EditDisplay::OnColumnChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PFL_ED_ROWS_SPIN, &CDlgPFL_EditDisplay::OnRowsSpin)
END_MESSAGE_MAP()

CDlgPFL_EditDisplay::CDlgPFL_EditDisplay(CMOPFL* pFile, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_pFile(pFile)
{
    SetCentredOverOwner();
}

void CDlgPFL_EditDisplay::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_ED_FILTER, m_filterBox);
}

BOOL CDlgPFL_EditDisplay::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    const CString strSubDeviceType = m_pFile != nullptr ? m_pFile->GetSubDeviceType() : CString();
    SetDlgItemText(IDC_PFL_ED_FILTER_LABEL, defeditor::FilterLabelText(strSubDeviceType));
    m_freeGrid.AttachToDialog(this, IDC_PFL_ED_FREE, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_usedGrid.AttachToDialog(this, IDC_PFL_ED_USED, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    FillUsedModules();
    FillFreeModules();
    FillSubGroupCombo(&m_filterBox, strSubDeviceType, -1, -1, TRUE);
    CString strTitle;
    strTitle.Format("Edit display [Device: %s]", moduleeditor::SubDeviceName(m_pFile).GetString());
    SetWindowText(strTitle);
    m_nRows = g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt(kRowsKey) : 1;
    ShowRows();
    UpdateControls();
    return TRUE;
}

void CDlgPFL_EditDisplay::ShowRows()
{
    defeditor::SetItemTextQuietly(*this, IDC_PFL_ED_ROWS, IntToStr(m_nRows, 10), m_bFilling);
}

void CDlgPFL_EditDisplay::SetPositionTexts(const CString& strRow, const CString& strColumn)
{
    defeditor::SetItemTextQuietly(*this, IDC_PFL_ED_ROW, strRow, m_bFilling);
    defeditor::SetItemTextQuietly(*this, IDC_PFL_ED_COLUMN, strColumn, m_bFilling);
}

void CDlgPFL_EditDisplay::FillUsedModules()
{
    SetPositionTexts(CString(), CString());
    UpdateControls();
    const std::vector<CMOPFL_AnalyseModule*> rowModules = RowModules();
    {
        CUGPaintGuard guard(m_usedGrid, true);
        m_usedGrid.RemoveAllRows();
        for (CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(m_pFile)) {
            if (!IsUsed(*pModule))
                continue;
            const long nRow = moduleeditor::AppendModuleRow(m_usedGrid, pModule, FALSE);
            if (nRow < 0)
                break;
            m_usedGrid.QuickSetText(ColRow, nRow, IntToStr(pModule->m_nRow, 10));
            m_usedGrid.QuickSetText(ColColumn, nRow, IntToStr(pModule->m_nColumn, 10));
            m_usedGrid.SetDropListCell(CGrid_PFL_EditDisplayUsedModuls::kDecimalColumn, nRow,
                                       IntToStr(pModule->m_nDecimalPlaces, 10), moduleeditor::DecimalChoices(), TRUE);
            m_usedGrid.SetColorCell(CGrid_PFL_EditDisplayUsedModuls::kColorColumn, nRow,
                                    static_cast<COLORREF>(pModule->m_nColor));
            moduleeditor::SetRowStateWithPicture(m_usedGrid, nRow,
                                                 IsTaken(*pModule, rowModules) ? StateTaken : StateFree);
        }
        m_usedGrid.ClearSelection(FALSE);
    }
    m_usedGrid.CountSelectedRows();
    m_usedGrid.RedrawGrid();
}

void CDlgPFL_EditDisplay::FillFreeModules()
{
    {
        CUGPaintGuard guard(m_freeGrid, true);
        m_freeGrid.RemoveAllRows();
        for (CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(m_pFile)) {
            if (m_usedGrid.FindRowByData(pModule) >= 0 || !m_filter.Passes(*pModule))
                continue;
            if (moduleeditor::AppendModuleRow(m_freeGrid, pModule, FALSE) < 0)
                break;
        }
        m_freeGrid.ClearSelection(FALSE);
    }
    m_freeGrid.CountSelectedRows();
    m_freeGrid.RedrawGrid();
}

bool CDlgPFL_EditDisplay::IsUsed(const CMOPFL_AnalyseModule& module)
{
    return module.m_nRow != 0 || module.m_nColumn != 0;
}

int CDlgPFL_EditDisplay::CountUsedModules() const
{
    const std::vector<CMOPFL_AnalyseModule*> modules = moduleeditor::Modules(m_pFile);
    return static_cast<int>(std::count_if(modules.begin(), modules.end(), [](auto* p) { return IsUsed(*p); }));
}

std::vector<CMOPFL_AnalyseModule*> CDlgPFL_EditDisplay::RowModules() const
{
    std::vector<CMOPFL_AnalyseModule*> modules;
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet == nullptr || m_pFile == nullptr)
        return modules;
    const int nRows = moduleeditor::OpenDeviceRows(*pSet, m_pFile->GetSubDeviceType(), -1);
    for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext())
        if (CMOPFL_AnalyseModule* pModule =
                moduleeditor::FindModule(m_pFile, pSet->m_ComponentType, pSet->m_Group, pSet->m_SubGroup))
            modules.push_back(pModule);
    return modules;
}

BOOL CDlgPFL_EditDisplay::IsTaken(const CMOPFL_AnalyseModule& module,
                                  const std::vector<CMOPFL_AnalyseModule*>& others)
{
    for (const CMOPFL_AnalyseModule* pOther : others)
        if (pOther->m_nID != module.m_nID && pOther->m_nRow != 0 && pOther->m_nColumn != 0 &&
            pOther->m_nRow == module.m_nRow && pOther->m_nColumn == module.m_nColumn)
            return TRUE;
    return FALSE;
}

BOOL CDlgPFL_EditDisplay::IsPositionFree(const CMOPFL_AnalyseModule& module) const
{
    return !IsTaken(module, RowModules());
}

void CDlgPFL_EditDisplay::CheckPositions()
{
    const std::vector<CMOPFL_AnalyseModule*> rowModules = RowModules();
    m_bPositionsValid = TRUE;
    for (long nRow = 0; nRow < m_usedGrid.GetNumberRows() && m_bPositionsValid; ++nRow)
        if (const CMOPFL_AnalyseModule* pModule = moduleeditor::RowModule(m_usedGrid, nRow))
            m_bPositionsValid = !IsTaken(*pModule, rowModules);
}

void CDlgPFL_EditDisplay::UpdateConflictStates()
{
    const std::vector<CMOPFL_AnalyseModule*> rowModules = RowModules();
    bool bChanged = false;
    for (long nRow = 0; nRow < m_usedGrid.GetNumberRows(); ++nRow) {
        const CMOPFL_AnalyseModule* pModule = moduleeditor::RowModule(m_usedGrid, nRow);
        if (pModule == nullptr)
            continue;
        const UINT nState = IsTaken(*pModule, rowModules) ? StateTaken : StateFree;
        if (m_usedGrid.GetRowState(nRow) != nState) {
            moduleeditor::SetRowStateWithPicture(m_usedGrid, nRow, nState);
            bChanged = true;
        }
    }
    if (bChanged)
        m_usedGrid.RedrawGrid();
}

void CDlgPFL_EditDisplay::SetModified(BOOL bModified)
{
    m_bModified = bModified;
    CheckPositions();
    UpdateConflictStates();
    UpdateControls();
}

void CDlgPFL_EditDisplay::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_freeGrid.GetSafeHwnd() == nullptr || m_usedGrid.GetSafeHwnd() == nullptr)
        return;
    m_freeGrid.CountSelectedRows();
    m_usedGrid.CountSelectedRows();
    defeditor::EnableItem(*this, IDC_PFL_ED_TO_FREE, m_usedGrid.m_selCount > 0);
    defeditor::EnableItem(*this, IDC_PFL_ED_TO_USED, m_freeGrid.m_selCount > 0);
    defeditor::EnableItem(*this, IDC_PFL_ED_ALL_TO_FREE, m_usedGrid.GetNumberRows() > 0);
    defeditor::EnableItem(*this, IDC_PFL_ED_ALL_TO_USED, m_freeGrid.GetNumberRows() > 0);
    defeditor::EnableItem(*this, IDC_PFL_ED_ROW, m_usedGrid.m_selCount == 1);
    defeditor::EnableItem(*this, IDC_PFL_ED_COLUMN, m_usedGrid.m_selCount == 1);
    defeditor::EnableItem(*this, IDOK, m_bModified && m_bPositionsValid);
}

void CDlgPFL_EditDisplay::OnFilterChosen()
{
    m_filter.Choose(m_filterBox);
    FillFreeModules();
    UpdateControls();
}

void CDlgPFL_EditDisplay::MoveToUsed(BOOL bAll)
{
    for (CMOPFL_AnalyseModule* pModule : moduleeditor::ChosenModules(m_freeGrid, bAll)) {
        if (CountUsedModules() >= MaxUsedModules) {
            CString strMessage;
            strMessage.Format(GetResourceString(IDS_PFL_MAX_ANALYSIS_MODULES), MaxUsedModules);
            ShowInfoMessage(strMessage, this, FALSE);
            break;
        }
        pModule->m_nRow = 1;
        pModule->m_nColumn = 1;
    }
    FillUsedModules();
    FillFreeModules();
    SetModified(TRUE);
}

void CDlgPFL_EditDisplay::MoveToFree(BOOL bAll)
{
    const std::vector<CMOPFL_AnalyseModule*> modules = moduleeditor::ChosenModules(m_usedGrid, bAll);
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        (*it)->m_nRow = 0;
        (*it)->m_nColumn = 0;
    }
    FillUsedModules();
    FillFreeModules();
    SetModified(TRUE);
}

void CDlgPFL_EditDisplay::ShowCurrentPosition()
{
    const CMOPFL_AnalyseModule* pModule =
        static_cast<const CMOPFL_AnalyseModule*>(defeditor::CurrentRowData(m_usedGrid));
    if (pModule == nullptr) {
        ClearCurrentPosition();
        return;
    }
    SetPositionTexts(IntToStr(pModule->m_nRow, 10), IntToStr(pModule->m_nColumn, 10));
    UpdateControls();
    if (CWnd* pEdit = GetDlgItem(IDC_PFL_ED_ROW))
        pEdit->SetFocus();
}

void CDlgPFL_EditDisplay::ClearCurrentPosition()
{
    SetPositionTexts(CString(), CString());
    UpdateControls();
}

void CDlgPFL_EditDisplay::TakePosition(int nEditId, int nColumn)
{
    auto* pModule = static_cast<CMOPFL_AnalyseModule*>(defeditor::CurrentRowData(m_usedGrid));
    if (m_bFilling || pModule == nullptr)
        return;
    CString strText;
    GetDlgItemText(nEditId, strText);
    strText.Trim();
    if (strText.IsEmpty())
        strText = "0";
    const int nValue = std::atoi(strText);
    (nColumn == ColRow ? pModule->m_nRow : pModule->m_nColumn) = nValue;
    defeditor::SetCurrentRowText(m_usedGrid, nColumn, IntToStr(nValue, 10));
    m_usedGrid.RedrawGrid();
    SetModified(TRUE);
}

void CDlgPFL_EditDisplay::OnRowsSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    if (nDelta > 0 && m_nRows > 1)
        --m_nRows;
    else if (nDelta < 0 && m_nRows < MaxRows)
        ++m_nRows;
    ShowRows();
    *pResult = 0;
}

void CDlgPFL_EditDisplay::Autoplace()
{
    const int nUsed = CountUsedModules();
    // A missing settings row reads as 0 rows: placed as one.
    const int nRows = std::max(m_nRows, 1);
    const int nPerRow = (nUsed + nRows - 1) / nRows;
    const std::vector<CMOPFL_AnalyseModule*> modules = moduleeditor::Modules(m_pFile);
    size_t nNext = 0;
    for (int nDisplayRow = 1; nDisplayRow <= nRows && nNext < modules.size(); ++nDisplayRow) {
        int nColumn = 0;
        for (; nNext < modules.size() && nColumn < nPerRow; ++nNext) {
            CMOPFL_AnalyseModule* pModule = modules[nNext];
            if (pModule->m_nRow == 0 || pModule->m_nColumn == 0)
                continue;
            pModule->m_nRow = nDisplayRow;
            pModule->m_nColumn = ++nColumn;
        }
    }
    FillUsedModules();
    SetModified(TRUE);
}

BOOL CDlgPFL_EditDisplay::SaveDisplay()
{
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet == nullptr || g_pMPA_ParametersSet == nullptr || m_pFile == nullptr)
        return FALSE;
    const CString strSubDeviceType = m_pFile->GetSubDeviceType();
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool& bShown) {
        if (!g_pMPA_ParametersSet->SetParameter(kRowsKey, IntToStr(m_nRows, 10))) {
            bShown = true;
            AfxThrowDaoException(0, "UPDATE [Parameters]");
        }
        const int nRows = moduleeditor::OpenDeviceRowsForSave(*pSet, strSubDeviceType, -1, bShown);
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            CMOPFL_AnalyseModule* pModule =
                moduleeditor::FindModule(m_pFile, pSet->m_ComponentType, pSet->m_Group, pSet->m_SubGroup);
            // Half a position is none: the module is free next time.
            if (pModule != nullptr && (pModule->m_nRow == 0 || pModule->m_nColumn == 0))
                pModule->m_nRow = pModule->m_nColumn = 0;
            moduleeditor::UpdateCurrentRow(*pSet, [&] {
                pSet->SetFieldIfExists("Row", pModule != nullptr ? IntToStr(pModule->m_nRow, 10) : CString("0"), FALSE);
                pSet->SetFieldIfExists("Column", pModule != nullptr ? IntToStr(pModule->m_nColumn, 10) : CString("0"),
                                       FALSE);
                if (pModule != nullptr) {
                    pSet->SetFieldIfExists("Color", IntToStr(pModule->m_nColor, 10), FALSE);
                    pSet->SetFieldIfExists("DecimalPlaces", IntToStr(pModule->m_nDecimalPlaces, 10), FALSE);
                }
            });
        }
    });
}

void CDlgPFL_EditDisplay::OnOK()
{
    CWaitCursor wait;
    // A failed save keeps the editor open with the layout.
    if (!SaveDisplay())
        return;
    CMorvexDialog::OnOK();
}
