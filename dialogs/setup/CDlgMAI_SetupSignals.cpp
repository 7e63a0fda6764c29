#include "dialogs/setup/CDlgMAI_SetupSignals.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_DevicesSet.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "platform/afx/grid/CUGCell.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_Signals.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int kVisibleCol = 1;

struct SignalRow {
    CString strType;
    CString strName;
    BOOL bVisible;
    COLORREF color;
    CString strComponentType;
};

void* ColorItem(COLORREF color)
{
    return reinterpret_cast<void*>(static_cast<UINT_PTR>(color));
}

}  // namespace

IMPLEMENT_DYNCREATE(CDlgMAI_SetupMonitorSignals, CSetupSubDlg)
IMPLEMENT_DYNCREATE(CDlgMAI_SetupRecallSignals, CDlgMAI_SetupMonitorSignals)

BEGIN_MESSAGE_MAP(CDlgMAI_SetupMonitorSignals, CSetupSubDlg)
    ON_BN_CLICKED(IDC_SETUP_SELECT_ALL, &CDlgMAI_SetupMonitorSignals::OnSelectAll)
    ON_BN_CLICKED(IDC_SETUP_DESELECT_ALL, &CDlgMAI_SetupMonitorSignals::OnDeselectAll)
END_MESSAGE_MAP()

CDlgMAI_SetupMonitorSignals::CDlgMAI_SetupMonitorSignals() : CDlgMAI_SetupMonitorSignals(IDD_MAI_SETUP_MONITOR_SIGNALS, FALSE)
{
}

CDlgMAI_SetupMonitorSignals::CDlgMAI_SetupMonitorSignals(UINT nIDTemplate, BOOL bRecall)
    : CSetupSubDlg(nIDTemplate), m_bRecall(bRecall)
{
}

BOOL CDlgMAI_SetupMonitorSignals::OnInitDialog()
{
    CSetupSubDlg::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_SETUP_GRID, FALSE, TRUE, 2, FALSE, FALSE, FALSE);
    return TRUE;
}

int CDlgMAI_SetupMonitorSignals::OnOwnerCommand(int, INT_PTR)
{
    FillFromDevice();
    return 1;
}

void CDlgMAI_SetupMonitorSignals::FillFromDevice()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    m_grid.SetRedraw(FALSE);
    m_grid.RemoveAllRows();
    m_types.clear();
    std::vector<SignalRow> rows;
    const CString strDevice = (m_pSetup != nullptr ? m_pSetup->GetDeviceType() : CString());
    if (CMPA_CompsToDeviceSet* pSet = g_pMPA_CompsToDeviceSet; pSet != nullptr && !strDevice.IsEmpty()) {
        if (pSet->OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 ORDER BY ID",
                          {COleVariant(strDevice)}) > 0) {
            for (; !pSet->IsEOF(); pSet->MoveNext())
                rows.push_back({pSet->m_Type, pSet->m_Name, m_bRecall ? pSet->m_VisibleRecall : pSet->m_VisibleMonitor,
                                static_cast<COLORREF>(m_bRecall ? pSet->m_ColorRecall : pSet->m_ColorMonitor),
                                pSet->m_ComponentType});
        }
    }
    for (const SignalRow& row : rows) {
        if (std::find(m_types.begin(), m_types.end(), row.strType) != m_types.end())
            continue;
        if (g_pMPA_CompsSet == nullptr || !g_pMPA_CompsSet->GetVisualization(row.strComponentType))
            continue;
        m_grid.AddRowWithCheckAndColor(row.strName, row.bVisible, row.color, ColorItem(row.color));
        m_types.push_back(row.strType);
    }
    m_grid.SetRedraw(TRUE);
    m_grid.RedrawGrid();
}

BOOL CDlgMAI_SetupMonitorSignals::IsRowVisible(long row)
{
    CUGCell cell;
    m_grid.GetCell(kVisibleCol, row, &cell);
    return cell.GetBool();
}

COLORREF CDlgMAI_SetupMonitorSignals::GetRowColor(long row) const
{
    return static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(m_grid.GetRowData(row)));
}

void CDlgMAI_SetupMonitorSignals::SetAllVisible(BOOL bVisible)
{
    for (long row = 0; row < m_grid.GetNumberRows(); ++row)
        m_grid.SetCheckCell(kVisibleCol, row, bVisible);
    m_grid.RedrawGrid();
}

BOOL CDlgMAI_SetupMonitorSignals::Apply()
{
    ApplyToDevice();
    return TRUE;
}

void CDlgMAI_SetupMonitorSignals::ApplyToDevice()
{
    CMPA_CompsToDeviceSet* pSet = g_pMPA_CompsToDeviceSet;
    const CString strDevice = (m_pSetup != nullptr ? m_pSetup->GetDeviceType() : CString());
    if (pSet == nullptr || strDevice.IsEmpty() || m_grid.GetSafeHwnd() == nullptr)
        return;
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        const long row = static_cast<long>(i);
        const BOOL bVisible = IsRowVisible(row);
        const COLORREF color = GetRowColor(row);
        if (pSet->OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND TYPE = ?2 ORDER BY ID",
                          {COleVariant(strDevice), COleVariant(m_types[i])}) <= 0)
            continue;
        // Every sub-device's row of the type.
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            pSet->Edit();
            if (m_bRecall) {
                pSet->m_VisibleRecall = bVisible;
                pSet->m_ColorRecall = static_cast<LONG>(color);
            } else {
                pSet->m_VisibleMonitor = bVisible;
                pSet->m_ColorMonitor = static_cast<LONG>(color);
            }
            pSet->Update();
        }
    }
}

CDlgMAI_SetupRecallSignals::CDlgMAI_SetupRecallSignals()
    : CDlgMAI_SetupMonitorSignals(IDD_MAI_SETUP_RECALL_SIGNALS, TRUE)
{
}

void CDlgMAI_SetupRecallSignals::CollectFileSignals(std::vector<CMorvexObj*>& signals) const
{
    std::function<void(CMorvexObj*)> walk = [&](CMorvexObj* pNode) {
        for (int i = 0; i < pNode->GetChildCount(); ++i) {
            CMorvexObj* pChild = pNode->ChildAt(i);
            auto* pSignal = dynamic_cast<CMOPFL_Signal*>(pChild);
            if (pSignal != nullptr && pSignal->GetTypeId() == CMOPFL_Signal::TypeId && pSignal->GetVisualization())
                signals.push_back(pSignal);
            walk(pChild);
        }
    };
    if (m_pSetup != nullptr && m_pSetup->GetFileObject() != nullptr)
        walk(m_pSetup->GetFileObject());
}

int CDlgMAI_SetupRecallSignals::OnOwnerCommand(int nCommand, INT_PTR nValue)
{
    if (m_pSetup == nullptr || m_pSetup->GetFileObject() == nullptr)
        return CDlgMAI_SetupMonitorSignals::OnOwnerCommand(nCommand, nValue);
    if (m_grid.GetSafeHwnd() == nullptr)
        return 1;
    m_grid.SetRedraw(FALSE);
    m_grid.RemoveAllRows();
    m_types.clear();
    std::vector<CMorvexObj*> signals;
    CollectFileSignals(signals);
    for (CMorvexObj* pNode : signals) {
        auto* pSignal = static_cast<CMOPFL_Signal*>(pNode);
        m_grid.AddRowWithCheckAndColor(pSignal->m_strSignalName, pSignal->m_bReVisible, pSignal->m_crReColor,
                                       ColorItem(pSignal->m_crReColor));
    }
    m_grid.SetRedraw(TRUE);
    m_grid.RedrawGrid();
    return 1;
}

BOOL CDlgMAI_SetupRecallSignals::Apply()
{
    if (m_pSetup == nullptr || m_pSetup->GetFileObject() == nullptr)
        return CDlgMAI_SetupMonitorSignals::Apply();
    if (m_grid.GetSafeHwnd() == nullptr)
        return TRUE;
    std::vector<CMorvexObj*> signals;
    CollectFileSignals(signals);
    for (std::size_t i = 0; i < signals.size() && static_cast<long>(i) < m_grid.GetNumberRows(); ++i) {
        auto* pSignal = static_cast<CMOPFL_Signal*>(signals[i]);
        const BOOL bVisible = IsRowVisible(static_cast<long>(i));
        const COLORREF color = GetRowColor(static_cast<long>(i));
        if ((bVisible != FALSE) == (pSignal->m_bReVisible != FALSE) && color == pSignal->m_crReColor)
            continue;
        // The file saves the signal with its new look.
        pSignal->m_bReVisible = bVisible;
        pSignal->m_crReColor = color;
        pSignal->SetModified(TRUE, FALSE, TRUE);
    }
    return TRUE;
}
