#include "dialogs/definitions/CDlgPFL_EditAMXYplot.h"

#include "config/ComboFillers.h"
#include "controls/chart/plotdefs/AMModuleList.h"
#include "db/CMOTable.h"
#include "db/CMPA_AMXYplotSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_GroupsNameSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_SubGroupsNameSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"

#include <algorithm>

namespace {

enum : int { kColName = 0, kColX = 1, kColY = 2, kColComment = 3 };
enum : int { kModuleName = 0, kModuleState = 1 };

constexpr const char* kNoModule = "AN_NONE";
// An axis holds one module.
constexpr int kAxisModules = 1;

bool IsNone(const CString& strCode)
{
    return strCode.CompareNoCase(kNoModule) == 0;
}

}  // namespace

CDlgPFL_EditAMXYplot::CDlgPFL_EditAMXYplot(int nMode, int nPlotId, CMOPFL* pFile, CWnd* pParent)
    : CMorvexDialog(IDD, pParent), m_nMode(nMode), m_nRequestedId(nPlotId), m_pFile(pFile)
{
}

BEGIN_MESSAGE_MAP(CDlgPFL_EditAMXYplot, CMorvexDialog)
    ON_BN_CLICKED(IDC_PFL_AX_ADD, &CDlgPFL_EditAMXYplot::OnAdd)
    ON_BN_CLICKED(IDC_PFL_AX_DELETE, &CDlgPFL_EditAMXYplot::OnDelete)
    ON_BN_CLICKED(IDC_PFL_AX_DELETE_ALL, &CDlgPFL_EditAMXYplot::OnDeleteAll)
    ON_BN_CLICKED(IDC_PFL_AX_SET_X, &CDlgPFL_EditAMXYplot::OnSetX)
    ON_BN_CLICKED(IDC_PFL_AX_CLEAR_X, &CDlgPFL_EditAMXYplot::OnClearX)
    ON_BN_CLICKED(IDC_PFL_AX_SET_Y, &CDlgPFL_EditAMXYplot::OnSetY)
    ON_BN_CLICKED(IDC_PFL_AX_CLEAR_Y, &CDlgPFL_EditAMXYplot::OnClearY)
    ON_EN_CHANGE(IDC_PFL_AX_NAME, &CDlgPFL_EditAMXYplot::OnChangeName)
    ON_EN_CHANGE(IDC_PFL_AX_COMMENT, &CDlgPFL_EditAMXYplot::OnChangeComment)
    ON_CBN_SELCHANGE(IDC_PFL_AX_POSITION, &CDlgPFL_EditAMXYplot::OnSelchangePosition)
    ON_CBN_SELCHANGE(IDC_PFL_AX_FILTER, &CDlgPFL_EditAMXYplot::OnSelchangeFilter)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CDlgPFL_EditAMXYplot::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_AX_POSITION, m_positionBox);
    DDX_Control(pDX, IDC_PFL_AX_FILTER, m_filterBox);
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    DDX_Text(pDX, IDC_PFL_AX_NAME, m_strName);
    DDX_Text(pDX, IDC_PFL_AX_COMMENT, m_strComment);
    DDX_Text(pDX, IDC_PFL_AX_GROUP_NAME, m_strGroupName);
    m_bFilling = bWasFilling;
}

BOOL CDlgPFL_EditAMXYplot::OnInitDialog()
{
    m_bFilling = TRUE;
    CMorvexDialog::OnInitDialog();
    defeditor::SetItemTextQuietly(*this, IDC_PFL_AX_FILTER_LABEL, defeditor::FilterLabelText(SubDeviceType()), m_bFilling);

    // Delete all asks before anything is filled.
    if (m_nMode == ModeDeleteAll && AskQuestionById(IDS_PFL_ASK_DELETE_ALL_AMXYPLOTS, FALSE, FALSE, this, FALSE) != IDOK) {
        m_bFilling = FALSE;
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_plots.Load(m_pFile);
    const std::vector<int> groups = CollectPFLPersonGroups(m_pFile);
    m_nCurrentGroup = groups.empty() ? 0 : groups.front();
    m_pGroupModules = defeditor::GroupModules(m_pFile, m_nCurrentGroup);

    m_plotList.AttachToDialog(this, IDC_PFL_AX_LIST, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    m_freeList.AttachToDialog(this, IDC_PFL_AX_FREE, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_xList.AttachToDialog(this, IDC_PFL_AX_X, TRUE, TRUE, 2, TRUE, TRUE, TRUE);
    m_yList.AttachToDialog(this, IDC_PFL_AX_Y, TRUE, TRUE, 2, TRUE, TRUE, TRUE);
    m_buttonPictures.Show(*this, IDC_PFL_AX_ADD, IDC_PFL_AX_DELETE, IDC_PFL_AX_DELETE_ALL);
    m_bFilling = FALSE;

    switch (m_nMode) {
    case ModeNew:
        AddPlot();
        SetTimer(FocusTimer, 100, nullptr);
        break;
    case ModeDelete:
        FillPlotList();
        if (DeleteSelectedPlot())
            OnOK();
        else
            EndDialog(IDCANCEL);
        break;
    case ModeDeleteAll:
        m_plots.Clear();
        m_bChanged = TRUE;
        OnOK();
        break;
    default:
        if (m_nMode != ModeEdit && m_nMode != ModeComment)
            m_nRequestedId = -1;
        FillPlotList();
        UpdateControls();
        SetTimer(FocusTimer, 100, nullptr);
        break;
    }
    return FALSE;
}

void CDlgPFL_EditAMXYplot::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != FocusTimer)
        return;
    KillTimer(FocusTimer);
    if (m_nMode == ModeNew)
        return;
    if (CWnd* pEdit = GetDlgItem(m_nMode == ModeComment ? IDC_PFL_AX_COMMENT : IDC_PFL_AX_NAME)) {
        if (pEdit->IsWindowEnabled())
            GotoDlgCtrl(pEdit);
    }
}

// ---- Look-ups ---------------------------------------------------------------

CDlgPFL_EditAMXYplot::Axis CDlgPFL_EditAMXYplot::XAxis() const
{
    return {&m_pEditedPlot->m_strXModule, &m_pEditedPlot->m_nXGroup, &m_pEditedPlot->m_nXSubGroup};
}

CDlgPFL_EditAMXYplot::Axis CDlgPFL_EditAMXYplot::YAxis() const
{
    return {&m_pEditedPlot->m_strYModule, &m_pEditedPlot->m_nYGroup, &m_pEditedPlot->m_nYSubGroup};
}

CString CDlgPFL_EditAMXYplot::SubDeviceType() const
{
    return m_pFile != nullptr ? m_pFile->GetSubDeviceType() : CString();
}

BOOL CDlgPFL_EditAMXYplot::IsComplete(const CAMXYplot& plot) const
{
    return !plot.m_strName.IsEmpty() && !IsNone(plot.m_strXModule) && !IsNone(plot.m_strYModule);
}

BOOL CDlgPFL_EditAMXYplot::HasNoModules(const CAMXYplot& plot) const
{
    return IsNone(plot.m_strXModule) && IsNone(plot.m_strYModule);
}

BOOL CDlgPFL_EditAMXYplot::HasSingleSelection() const
{
    return m_pEditedPlot != nullptr && m_plotList.GetSafeHwnd() != nullptr && m_plotList.m_selCount == 1;
}

CString CDlgPFL_EditAMXYplot::ComponentText(const CString& strCode, int nGroup, int nSubGroup) const
{
    return IsNone(strCode) ? CString() : defeditor::ComponentText(m_pFile, strCode, nGroup, nSubGroup);
}

CString CDlgPFL_EditAMXYplot::BuildXComponentText(const CAMXYplot& plot) const
{
    return ComponentText(plot.m_strXModule, plot.m_nXGroup, plot.m_nXSubGroup);
}

CString CDlgPFL_EditAMXYplot::BuildYComponentText(const CAMXYplot& plot) const
{
    return ComponentText(plot.m_strYModule, plot.m_nYGroup, plot.m_nYSubGroup);
}

// ---- Small window helpers ---------------------------------------------------

// ---- The plot list ----------------------------------------------------------

void CDlgPFL_EditAMXYplot::FillPlotList()
{
    if (m_plotList.GetSafeHwnd() == nullptr)
        return;
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    long nRequestedRow = -1;
    {
        CWaitCursor wait;
        CUGPaintGuard guard(m_plotList, true);
        ClearSelectedPlot();
        for (int i = 0; i < m_plots.GetCount(); ++i) {
            CAMXYplot* pPlot = m_plots.GetAt(i);
            const long nRow = m_plotList.AppendEmptyRow();
            if (nRow < 0)
                break;
            m_plotList.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_plotList.QuickSetText(kColName, nRow, pPlot->m_strName);
            m_plotList.QuickSetText(kColX, nRow, BuildXComponentText(*pPlot));
            m_plotList.QuickSetText(kColY, nRow, BuildYComponentText(*pPlot));
            m_plotList.QuickSetText(kColComment, nRow, pPlot->m_strComment);
            m_plotList.SetRowData(nRow, pPlot);
            if (pPlot->m_nID == m_nRequestedId)
                nRequestedRow = nRow;
        }
    }
    if (defeditor::GoToRequestedRow(m_plotList, nRequestedRow))
        ShowSelectedPlot();
    m_bFilling = bWasFilling;
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::MarkModified()
{
    if (!m_bFilling)
        m_bChanged = TRUE;
}

void CDlgPFL_EditAMXYplot::ShowSelectedPlot()
{
    if (m_plotList.GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    auto* pPlot = static_cast<CAMXYplot*>(defeditor::CurrentRowData(m_plotList));
    if (pPlot == nullptr || pPlot == m_pEditedPlot)
        return;
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    m_pEditedPlot = pPlot;
    m_strName = pPlot->m_strName;
    m_strComment = pPlot->m_strComment;
    m_strGroupName = g_pMPA_GroupsNameSet != nullptr
                         ? g_pMPA_GroupsNameSet->GetGroupName(pPlot->m_strSubDeviceType, pPlot->m_nGroup)
                         : CString();
    m_nCurrentGroup = pPlot->m_nGroup;
    m_nRequestedId = pPlot->m_nID;
    m_pGroupModules = defeditor::GroupModules(m_pFile, m_nCurrentGroup);
    FillGroupCombo(&m_positionBox, SubDeviceType(), pPlot->m_nGroup);
    FillXModuleList();
    FillYModuleList();
    FillFreeModuleList();
    UpdateData(FALSE);
    m_bFilling = bWasFilling;
    UpdateControls();
    defeditor::FocusIfEnabled(*this, IDC_PFL_AX_NAME);
}

void CDlgPFL_EditAMXYplot::ClearSelectedPlot()
{
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    m_strName.Empty();
    m_strComment.Empty();
    m_strGroupName.Empty();
    m_positionBox.ResetContent();
    FillFreeModuleList(TRUE);
    FillXModuleList(TRUE);
    FillYModuleList(TRUE);
    UpdateData(FALSE);
    m_pEditedPlot = nullptr;
    m_bFilling = bWasFilling;
    UpdateControls();
}

// ---- The module lists -------------------------------------------------------

void CDlgPFL_EditAMXYplot::FillFreeModuleList(BOOL bClear)
{
    if (m_freeList.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    {
        CUGPaintGuard guard(m_freeList, true);
        m_freeList.RemoveAllRows();
        if (bClear)
            return;
        CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
        const int nRows = pSet != nullptr ? defeditor::OpenGroupModuleRows(*pSet, SubDeviceType(), m_nCurrentGroup,
                                                                            m_nSubGroupFilter, m_nFilterValue)
                                          : 0;
        // Only the X module is left out: it may still go on Y as well.
        const CMOAnalyseModule* pX =
            m_pEditedPlot != nullptr
                ? FindListedAnalyseModule(m_pFile, m_pEditedPlot->m_strXModule, m_pEditedPlot->m_nXGroup,
                                          m_pEditedPlot->m_nXSubGroup)
                : nullptr;
        for (; nRows > 0 && !pSet->IsEOF(); pSet->MoveNext()) {
            if (!pSet->m_Analyse || pSet->m_Group != m_nCurrentGroup || (pX != nullptr && pX->m_nID == pSet->m_ID))
                continue;
            if (FindListedAnalyseModule(m_pFile, pSet->m_ComponentType, pSet->m_Group, pSet->m_SubGroup) == nullptr ||
                m_pFile == nullptr || !m_pFile->HasAllSignals(pSet->m_ComponentsList))
                continue;
            const long nRow = m_freeList.AppendEmptyRow();
            if (nRow < 0)
                break;
            m_freeList.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_freeList.QuickSetBackColor(-1, nRow, static_cast<COLORREF>(pSet->m_Color));
            m_freeList.QuickSetText(kModuleName, nRow, defeditor::ModuleText(pSet->m_Name, pSet->m_Unit));
            m_freeList.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(pSet->m_ID)));
        }
        m_freeList.ClearSelection(FALSE);
    }
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    FillSubGroupCombo(&m_filterBox, SubDeviceType(), m_nCurrentGroup, m_nFilterValue, TRUE);
    m_bFilling = bWasFilling;
    m_freeList.RedrawGrid();
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::FillAxisList(CMorvexUCGrid& grid, const CString& strCode, int nGroup, int nSubGroup,
                                        BOOL bClear)
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    {
        CUGPaintGuard guard(grid, true);
        grid.RemoveAllRows();
        if (bClear || IsNone(strCode))
            return;
        defeditor::AppendListedModuleRow(grid, m_pFile, strCode, nGroup, nSubGroup, "1", kModuleName, -1, kModuleState);
        grid.ClearSelection(FALSE);
    }
    grid.RedrawGrid();
}

void CDlgPFL_EditAMXYplot::FillXModuleList(BOOL bClear)
{
    if (m_pEditedPlot == nullptr)
        bClear = TRUE;
    FillAxisList(m_xList, bClear ? CString(kNoModule) : m_pEditedPlot->m_strXModule,
                 bClear ? -1 : m_pEditedPlot->m_nXGroup, bClear ? -1 : m_pEditedPlot->m_nXSubGroup, bClear);
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::FillYModuleList(BOOL bClear)
{
    if (m_pEditedPlot == nullptr)
        bClear = TRUE;
    FillAxisList(m_yList, bClear ? CString(kNoModule) : m_pEditedPlot->m_strYModule,
                 bClear ? -1 : m_pEditedPlot->m_nYGroup, bClear ? -1 : m_pEditedPlot->m_nYSubGroup, bClear);
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::AfterAxisChanged(int nColumn, BOOL bX, CMorvexUCGrid& cleared)
{
    if (m_pEditedPlot != nullptr)
        defeditor::SetCurrentRowText(m_plotList, nColumn, bX ? BuildXComponentText(*m_pEditedPlot) : BuildYComponentText(*m_pEditedPlot));
    m_plotList.RedrawGrid();
    if (bX)
        FillXModuleList();
    else
        FillYModuleList();
    FillFreeModuleList();
    cleared.ClearSelection(TRUE);
    m_bChanged = TRUE;
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::SetAxisModule(const Axis& axis, int nColumn, BOOL bX)
{
    const std::vector<long> rows = defeditor::SelectedRows(m_freeList, FALSE);
    if (rows.empty())
        return;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int nNumber = static_cast<int>(reinterpret_cast<INT_PTR>(m_freeList.GetRowData(*it)));
        const CMOAnalyseModule* pModule = defeditor::ModuleByNumber(m_pGroupModules, nNumber);
        if (pModule == nullptr)
            continue;
        if (!IsNone(*axis.pCode)) {
            CString strMessage;
            strMessage.Format(GetResourceString(IDS_PFL_MAX_ANALYSIS_MODULES), kAxisModules);
            ShowInfoMessage(strMessage, this, FALSE);
            break;
        }
        *axis.pCode = pModule->m_strModuleType;
        *axis.pGroup = pModule->m_nGroup;
        *axis.pSubGroup = pModule->m_nSubGroup;
    }
    AfterAxisChanged(nColumn, bX, m_freeList);
}

void CDlgPFL_EditAMXYplot::ClearAxisModule(const Axis& axis, CMorvexUCGrid& grid, int nColumn, BOOL bX)
{
    if (defeditor::SelectedRows(grid, FALSE).empty())
        return;
    *axis.pCode = kNoModule;
    *axis.pGroup = -1;
    *axis.pSubGroup = -1;
    AfterAxisChanged(nColumn, bX, grid);
}

void CDlgPFL_EditAMXYplot::SetXModule()
{
    if (m_pEditedPlot != nullptr)
        SetAxisModule(XAxis(), kColX, TRUE);
}

void CDlgPFL_EditAMXYplot::SetYModule()
{
    if (m_pEditedPlot != nullptr)
        SetAxisModule(YAxis(), kColY, FALSE);
}

void CDlgPFL_EditAMXYplot::ClearXModule()
{
    if (m_pEditedPlot != nullptr)
        ClearAxisModule(XAxis(), m_xList, kColX, TRUE);
}

void CDlgPFL_EditAMXYplot::ClearYModule()
{
    if (m_pEditedPlot != nullptr)
        ClearAxisModule(YAxis(), m_yList, kColY, FALSE);
}

void CDlgPFL_EditAMXYplot::OnSetX() { SetXModule(); }

void CDlgPFL_EditAMXYplot::OnClearX() { ClearXModule(); }

void CDlgPFL_EditAMXYplot::OnSetY() { SetYModule(); }

void CDlgPFL_EditAMXYplot::OnClearY() { ClearYModule(); }

// ---- Plots ------------------------------------------------------------------

void CDlgPFL_EditAMXYplot::AddPlot()
{
    const int nTableMax = g_pMPA_AMXYplotSet != nullptr ? g_pMPA_AMXYplotSet->GetLastId() : 0;
    auto* pPlot = new CAMXYplot;
    pPlot->m_nID = 1 + std::max(m_plots.GetMaxId(), nTableMax);
    pPlot->m_strName = "New";
    pPlot->m_strSubDeviceType = SubDeviceType();
    pPlot->m_nGroup = m_nCurrentGroup;
    pPlot->m_strXModule = kNoModule;
    pPlot->m_strYModule = kNoModule;
    pPlot->m_nXGroup = pPlot->m_nYGroup = -1;
    pPlot->m_nXSubGroup = pPlot->m_nYSubGroup = -1;
    m_plots.Add(pPlot);
    m_nRequestedId = pPlot->m_nID;
    FillPlotList();
    m_bChanged = TRUE;
    UpdateControls();
}

BOOL CDlgPFL_EditAMXYplot::DeleteSelectedPlot()
{
    if (AskQuestionById(IDS_PFL_ASK_DELETE_AMXYPLOT, FALSE, FALSE, this, FALSE) != IDOK)
        return FALSE;
    CAMXYplot* pPlot = m_pEditedPlot;
    m_pEditedPlot = nullptr;
    m_plots.Remove(pPlot);
    m_nRequestedId = -1;
    FillPlotList();
    m_bChanged = TRUE;
    UpdateControls();
    return TRUE;
}

BOOL CDlgPFL_EditAMXYplot::DeleteAllPlots()
{
    if (AskQuestionById(IDS_PFL_ASK_DELETE_ALL_AMXYPLOTS, FALSE, FALSE, this, FALSE) != IDOK)
        return FALSE;
    m_pEditedPlot = nullptr;
    m_plots.Clear();
    m_nRequestedId = -1;
    FillPlotList();
    m_bChanged = TRUE;
    UpdateControls();
    return TRUE;
}

void CDlgPFL_EditAMXYplot::OnAdd() { AddPlot(); }

void CDlgPFL_EditAMXYplot::OnDelete() { DeleteSelectedPlot(); }

void CDlgPFL_EditAMXYplot::OnDeleteAll() { DeleteAllPlots(); }

// ---- Edits ------------------------------------------------------------------

void CDlgPFL_EditAMXYplot::OnChangeName()
{
    if (m_bFilling || m_pEditedPlot == nullptr)
        return;
    UpdateData(TRUE);
    m_pEditedPlot->m_strName = m_strName;
    defeditor::SetCurrentRowText(m_plotList, kColName, m_strName);
    m_bChanged = TRUE;
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::OnChangeComment()
{
    if (m_bFilling || m_pEditedPlot == nullptr)
        return;
    UpdateData(TRUE);
    m_pEditedPlot->m_strComment = m_strComment;
    defeditor::SetCurrentRowText(m_plotList, kColComment, m_strComment);
    m_bChanged = TRUE;
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::OnSelchangePosition()
{
    if (m_bFilling)
        return;
    const int nSel = m_positionBox.GetCurSel();
    if (nSel < 0)
        return;
    UpdateData(TRUE);
    // The offered modules follow; the plot keeps the group it was made in.
    m_nCurrentGroup = static_cast<int>(m_positionBox.GetItemData(nSel));
    m_nSubGroupFilter = -1;
    m_pGroupModules = defeditor::GroupModules(m_pFile, m_nCurrentGroup);
    m_strGroupName =
        g_pMPA_GroupsNameSet != nullptr ? g_pMPA_GroupsNameSet->GetGroupName(SubDeviceType(), m_nCurrentGroup) : CString();
    UpdateData(FALSE);
    FillFreeModuleList();
    FillXModuleList();
    FillYModuleList();
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::OnSelchangeFilter()
{
    if (m_bFilling)
        return;
    if (!defeditor::ApplyFilterChoice(m_filterBox, m_nCurrentGroup, m_nSubGroupFilter, m_nFilterValue))
        return;
    FillFreeModuleList();
    FillXModuleList();
    FillYModuleList();
    UpdateControls();
}

// ---- Controls ---------------------------------------------------------------

void CDlgPFL_EditAMXYplot::UpdateControls()
{
    if (m_plotList.GetSafeHwnd() == nullptr || m_bFilling)
        return;
    m_plotList.CountSelectedRows();
    const BOOL bEdited = m_pEditedPlot != nullptr;
    const BOOL bComplete = bEdited && IsComplete(*m_pEditedPlot);
    const BOOL bSingle = HasSingleSelection();
    const BOOL bNoModules = bEdited && HasNoModules(*m_pEditedPlot);
    const BOOL bFreeSelected = bEdited && !defeditor::SelectedRows(m_freeList, FALSE).empty();
    const int nPersons = defeditor::PersonCount(m_pFile);

    defeditor::EnableItem(*this, IDOK, m_bChanged && (!bEdited || bComplete));
    defeditor::SetGridEnabled(m_plotList, bEdited ? bComplete : m_plotList.GetNumberRows() > 0);
    defeditor::SetGridEnabled(m_freeList, bEdited);
    defeditor::SetGridEnabled(m_xList, bEdited);
    defeditor::SetGridEnabled(m_yList, bEdited);
    defeditor::EnableItem(*this, IDC_PFL_AX_FILTER, bEdited);
    defeditor::EnableItem(*this, IDC_PFL_AX_NAME, bSingle);
    defeditor::EnableItem(*this, IDC_PFL_AX_COMMENT, bSingle);
    defeditor::EnableItem(*this, IDC_PFL_AX_SET_X, bFreeSelected);
    defeditor::EnableItem(*this, IDC_PFL_AX_SET_Y, bFreeSelected);
    defeditor::EnableItem(*this, IDC_PFL_AX_CLEAR_X, bEdited && !defeditor::SelectedRows(m_xList, FALSE).empty());
    defeditor::EnableItem(*this, IDC_PFL_AX_CLEAR_Y, bEdited && !defeditor::SelectedRows(m_yList, FALSE).empty());
    defeditor::EnableItem(*this, IDC_PFL_AX_ADD, !bEdited || bComplete);
    defeditor::EnableItem(*this, IDC_PFL_AX_DELETE, m_plotList.m_selCount > 0);
    defeditor::EnableItem(*this, IDC_PFL_AX_DELETE_ALL, m_plotList.GetNumberRows() > 0);
    defeditor::ShowItem(*this, IDC_PFL_AX_GROUP_NAME, bEdited ? !(bNoModules && nPersons != 1) : TRUE);
    defeditor::ShowItem(*this, IDC_PFL_AX_POSITION, bNoModules && nPersons > 1);
    m_nSelectedRow = m_plotList.m_selCount == 1 ? m_plotList.GetCurrentRow() : -1;
}

// ---- Save -------------------------------------------------------------------

BOOL CDlgPFL_EditAMXYplot::SavePlots()
{
    CMPA_AMXYplotSet* pSet = g_pMPA_AMXYplotSet;
    if (pSet == nullptr)
        return FALSE;
    const CString strSubDeviceType = SubDeviceType();
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool& bShown) {
        for (int i = 0; i < m_plots.GetGroupCount(); ++i) {
            if (!pSet->DeleteWhere("WHERE (SubDeviceType = ?1 AND [Group] = ?2)",
                                   {COleVariant(strSubDeviceType), COleVariant(static_cast<LONG>(m_plots.GetGroupAt(i)))})) {
                bShown = true;
                AfxThrowDaoException(0, "DELETE FROM [AMXYPLOT]");
            }
        }
        for (int i = 0; i < m_plots.GetCount(); ++i) {
            CAMXYplot* pPlot = m_plots.GetAt(i);
            pSet->AddNew();
            try {
                pSet->SetFieldIfExists("ID", IntToStr(pPlot->m_nID, 10), FALSE);
                pSet->SetFieldIfExists("Name", pPlot->m_strName, FALSE);
                pSet->SetFieldIfExists("SubDeviceType", pPlot->m_strSubDeviceType, FALSE);
                pSet->SetFieldIfExists("Group", IntToStr(pPlot->m_nGroup, 10), FALSE);
                SavePlotDefinitionToBlob(*pPlot, pSet->m_AnalyseModulesList);
                pSet->SetFieldIfExists("Comment", pPlot->m_strComment, FALSE);
                pSet->Update();
            } catch (CException*) {
                if (pSet->GetEditMode() != dbEditNone)
                    pSet->CancelUpdate();
                throw;
            }
        }
    });
}

void CDlgPFL_EditAMXYplot::OnOK()
{
    UpdateData(TRUE);
    // A failed save keeps the editor open with every edit.
    if (!SavePlots())
        return;
    UpdateControls();
    CMorvexDialog::OnOK();
}
