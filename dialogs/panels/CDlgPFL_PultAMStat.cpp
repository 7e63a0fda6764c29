/*
 * Lists the analysis modules of the view's file in a grid, narrowed by a sub-group combo, and
 * makes the selected row the view's current module. The first display and a filter change both end
 * in FillModuleList, which picks modules through IsListed, writes each average with ShowAverage
 * and finishes by reporting the selection. SetContext has to supply the view first, because File
 * and Modules reach the data only through it.
 */
#include "dialogs/panels/CDlgPFL_PultAMStat.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/ComboFillers.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "dialogs/panels/CPanelListPage.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "views/pages/amstat/CPFL_View_AMStat.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CDlgPFL_PultAMStat, CRollupCtrlDlg)

BEGIN_MESSAGE_MAP(CDlgPFL_PultAMStat, CRollupCtrlDlg)
    ON_CBN_SELCHANGE(IDC_PFL_PULT_FILTER, &CDlgPFL_PultAMStat::OnFilterChanged)
END_MESSAGE_MAP()

namespace {

const CMOID kModuleLists(CMOPFL_AnalyseModules::TypeId, 0);
// The view's command that runs the zones editor between its codes.
constexpr UINT kCmdEditZones = 2880;

} // namespace

CDlgPFL_PultAMStat::CDlgPFL_PultAMStat() : CRollupCtrlDlg(IDD) {}

void CDlgPFL_PultAMStat::SetContext(CObject* pContext, CObject* pView)
{
    m_pContext = pContext;
    // A view of another class becomes null here; File and Modules then return null and EditZones
    // does nothing.
    m_pView = dynamic_cast<CPFL_View_AMStat*>(pView);
}

BOOL CDlgPFL_PultAMStat::OnInitDialog()
{
    CRollupCtrlDlg::OnInitDialog();
    m_filter.SubclassDlgItem(IDC_PFL_PULT_FILTER, this);
    m_list.AttachToDialog(this, IDC_PFL_PULT_LIST, FALSE, TRUE, 2, TRUE, FALSE, FALSE);
    return TRUE;
}

void CDlgPFL_PultAMStat::RefreshPage()
{
    if (m_bListedOnce)
        return;
    m_bListedOnce = TRUE;
    RefreshFilterAndModules();
}

void CDlgPFL_PultAMStat::LayoutPage(int nLeft, int nTop, int nRight, int nBottom)
{
    if (m_filter.GetSafeHwnd() != nullptr) {
        CRect combo;
        m_filter.GetWindowRect(&combo);
        // GetWindowRect gives screen coordinates, while MoveWindow expects the dialog's client
        // coordinates.
        ScreenToClient(&combo);
        m_filter.MoveWindow(combo.left, nTop + 2, std::max(nRight - combo.left - 2, 20), combo.Height(), TRUE);
    }
    // The bottom edge is held at or below the list's top, so a very low panel gives an empty list
    // area and not a negative height: nTop 0 and nBottom 10 give 25 to 25.
    CPanelListPage::LayOutList(m_list, nLeft, nTop + ListTop, nRight, std::max(nBottom, nTop + ListTop));
}

CMOPFL* CDlgPFL_PultAMStat::File() const
{
    return m_pView != nullptr ? m_pView->m_pFileObject : nullptr;
}

CMOPFL_AnalyseModules* CDlgPFL_PultAMStat::Modules() const
{
    const CMOPFL* pFile = File();
    // Returns the first modules list only; FillModuleList goes on through the others by passing
    // the previous match back in.
    return pFile != nullptr ? dynamic_cast<CMOPFL_AnalyseModules*>(pFile->NextDescendant(&kModuleLists, -1, nullptr))
                            : nullptr;
}

void CDlgPFL_PultAMStat::RefreshFilterAndModules()
{
    const CMOPFL* pFile = File();
    const CMOPFL_AnalyseModules* pModules = Modules();
    if (m_filter.GetSafeHwnd() == nullptr || pFile == nullptr || pModules == nullptr)
        return;
    const int nSel = m_filter.GetCurSel();
    // The choice is remembered by its item data, since refilling the combo can move the same entry
    // to another index.
    const DWORD_PTR nRemembered = nSel >= 0 ? m_filter.GetItemData(nSel) : static_cast<DWORD_PTR>(-1);
    FillSubGroupCombo(&m_filter, pFile->GetSubDeviceType(), pModules->GetGroup(), -1, TRUE);
    // Entry 0 is the fallback when the remembered choice is no longer offered.
    int nIndex = 0;
    for (int i = 0; i < m_filter.GetCount(); ++i)
        if (m_filter.GetItemData(i) == nRemembered)
            nIndex = i;
    m_filter.SetCurSel(m_filter.GetCount() > 0 ? nIndex : -1);
    // The list shows what the combo shows: a lone sub-group, offered
    // without "All", filters as if it had been chosen.
    m_nGroup = m_nSubGroup = m_nFilter = -1;
    if (m_filter.GetCount() > 0) {
        m_nGroup = pModules->GetGroup();
        // A failed choice or a sub-group of -1 resets all three values together, which IsListed
        // reads as no filter.
        if (!defeditor::ApplyFilterChoice(m_filter, m_nGroup, m_nSubGroup, m_nFilter) || m_nSubGroup == -1)
            m_nGroup = m_nSubGroup = m_nFilter = -1;
    }
    FillModuleList();
}

// Derives the filter as RefreshFilterAndModules does, but leaves the combo's entries as they are.
// The group comes from the modules list and is set before the choice is applied.
void CDlgPFL_PultAMStat::OnFilterChanged()
{
    const CMOPFL_AnalyseModules* pModules = Modules();
    m_nGroup = pModules != nullptr ? pModules->GetGroup() : -1;
    m_nSubGroup = m_nFilter = -1;
    if (!defeditor::ApplyFilterChoice(m_filter, m_nGroup, m_nSubGroup, m_nFilter) || m_nSubGroup == -1)
        m_nGroup = m_nSubGroup = m_nFilter = -1;
    FillModuleList();
}

BOOL CDlgPFL_PultAMStat::IsListed(const CMOPFL_AnalyseModule& module) const
{
    if (!module.m_bVisualAMStatActive)
        return FALSE;
    // The filter counts only when all three values are set. Group 2, sub-group 5 and filter -1
    // list every active module; 2, 5 and 1 list just the active modules with exactly those values.
    if (m_nGroup == -1 || m_nSubGroup == -1 || m_nFilter == -1)
        return TRUE;
    return module.m_nGroup == m_nGroup && module.m_nSubGroup == m_nSubGroup && module.m_nFilter == m_nFilter;
}

void CDlgPFL_PultAMStat::ShowAverage(long nRow, CMOPFL_AnalyseModule& module)
{
    constexpr int col = CGrid_PFL_PultAMStat::kColoredColumn;
    COLORREF color = RGB(255, 255, 255);
    CString strText;
    auto* pParameter = dynamic_cast<CMOAM*>(module.GetParameter());
    const double dAverage = pParameter != nullptr ? pParameter->GetValue(AMV_AVERAGE) : NAN;
    // NAN stands for a missing parameter and fails isfinite, so pParameter is not null inside this
    // block. A module without values or without a finite average keeps an empty text on white.
    if (module.GetValueCount() > 0 && std::isfinite(dAverage)) {
        DWORD dwZone = RGB(255, 255, 255);
        const CMOMVX_Zones* pZones = module.GetZones();
        // White stays when the module has no zones or GetZoneColor finds none for the average. The
        // mask clears the top byte, so 0x010000FF becomes 0x000000FF, plain red.
        if (pZones != nullptr && pZones->GetChildCount() > 0 && pZones->GetZoneColor(dAverage, dwZone))
            color = static_cast<COLORREF>(dwZone & 0xFFFFFF);
        pParameter->FormatValue(strText, dAverage);
    }
    m_list.QuickSetText(col, nRow, strText);
    CUGCell cell;
    // The cell is read back after its text is set, so that storing it again with the colour keeps
    // the text.
    m_list.GetCell(col, nRow, &cell);
    cell.SetCellExtra(static_cast<int>(color));
    m_list.SetCell(col, nRow, &cell);
}

void CDlgPFL_PultAMStat::FillModuleList()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    const long nCurrent = m_list.GetCurrentRow();
    // The row is remembered by its module pointer, which is only compared and never dereferenced,
    // because a new filter can shift the row numbers.
    const void* pRemembered =
        nCurrent >= 0 && nCurrent < m_list.GetNumberRows() ? m_list.GetRowData(nCurrent) : nullptr;
    long nRememberedRow = -1;
    // While this is set, OnGridSelectionChanged ignores selection events, so rebuilding the rows
    // does not switch the view's module. It must be cleared before the closing call below, which
    // would otherwise do nothing.
    m_bFilling = TRUE;
    {
        CUGPaintGuard guard(m_list, true);
        const CMOPFL* pFile = File();
        for (CMorvexObj* pList = pFile != nullptr ? pFile->NextDescendant(&kModuleLists, -1, nullptr) : nullptr;
             pList != nullptr; pList = pFile->NextDescendant(&kModuleLists, -1, pList))
            for (int i = 0; i < pList->GetChildCount(); ++i) {
                auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i));
                if (pModule == nullptr || !IsListed(*pModule))
                    continue;
                const long nRow = CPanelListPage::AppendColoredRow(m_list, static_cast<COLORREF>(pModule->m_nColor),
                                                                   pModule->GetCaption(FALSE, TRUE, TRUE), pModule);
                if (nRow < 0)
                    break;
                ShowAverage(nRow, *pModule);
                if (pModule == pRemembered)
                    nRememberedRow = nRow;
            }
        m_list.ClearSelection(FALSE);
    }
    m_bFilling = FALSE;
    CPanelListPage::GotoRememberedRow(m_list, nRememberedRow);
    OnGridSelectionChanged(0);
}

void CDlgPFL_PultAMStat::FocusModuleList()
{
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.SetFocus();
}

void CDlgPFL_PultAMStat::OnGridSelectionChanged(int)
{
    if (m_bFilling || m_list.GetSafeHwnd() == nullptr || m_list.GetNumberRows() == 0)
        return;
    const long nRow = m_list.GetCurrentRow();
    auto* pModule = nRow >= 0 ? static_cast<CMOPFL_AnalyseModule*>(m_list.GetRowData(nRow)) : nullptr;
    // Choosing the module that is already selected stops here, so refilling the list around it
    // sends no new broadcast. An empty list returns even earlier and leaves m_pSelected as it was.
    if (pModule == nullptr || pModule == m_pSelected)
        return;
    CWaitCursor wait;
    // Stored before the view and the broadcast are called, so a nested call for the same row ends
    // at the check above.
    m_pSelected = pModule;
    if (m_pView != nullptr)
        m_pView->SetCurrentModule(pModule);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMSTAT_CHANGED);
}

void CDlgPFL_PultAMStat::EditZones()
{
    // SendMessage returns only after the view has handled the command.
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
        m_pView->SendMessage(WM_COMMAND, kCmdEditZones, 0);
}

void CDlgPFL_PultAMStat::RememberModuleRow()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_nRememberedRow = m_list.GetCurrentRow();
    m_nRememberedTopRow = m_list.GetTopRow();
}

void CDlgPFL_PultAMStat::ReturnToRememberedModuleRow()
{
    // The remembered row is a plain number, so it is checked against the present list: row 7 is
    // ignored once only 5 rows are left, and so is the initial -1.
    if (m_list.GetSafeHwnd() == nullptr || m_nRememberedRow < 0 || m_nRememberedRow >= m_list.GetNumberRows())
        return;
    m_list.GotoRow(m_nRememberedRow, FALSE, m_nRememberedTopRow);
    OnGridSelectionChanged(0);
}
