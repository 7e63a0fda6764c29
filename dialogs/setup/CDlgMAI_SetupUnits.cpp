#include "dialogs/setup/CDlgMAI_SetupUnits.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_DevicesSet.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "model/CMOMVX_Errors.h"
#include "model/MaskedInput.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kErrorCode = 1001;

struct ComponentRow {
    LONG nId;
    CString strType;
    CString strName;
};

CString FormatG(double dValue)
{
    CString strText;
    strText.Format("%g", dValue);
    return strText;
}

int ComponentIdOf(const CGrid_MAI_SetupUnits& grid, long row)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(grid.GetRowData(row)));
}

BOOL UsableFactor(double dFactor)
{
    return std::isfinite(dFactor) && dFactor != 0.0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CDlgMAI_SetupUnits, CSetupSubDlg)

CDlgMAI_SetupUnits::CDlgMAI_SetupUnits() : CSetupSubDlg(IDD_MAI_SETUP_UNITS)
{
}

BOOL CDlgMAI_SetupUnits::OnInitDialog()
{
    CSetupSubDlg::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_SETUP_GRID, FALSE, FALSE, 1, FALSE, FALSE, FALSE);
    return TRUE;
}

int CDlgMAI_SetupUnits::OnOwnerCommand(int, INT_PTR)
{
    FillGrid();
    return 1;
}

void CDlgMAI_SetupUnits::FillGrid()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    m_grid.SetRedraw(FALSE);
    m_grid.RemoveAllRows();
    m_factors.clear();
    const CString strDevice = (m_pSetup != nullptr ? m_pSetup->GetDeviceType() : CString());
    CMPA_CompsSet* pComps = g_pMPA_CompsSet;
    CMPA_CompsToDeviceSet* pSet = g_pMPA_CompsToDeviceSet;
    std::vector<ComponentRow> components;
    if (pComps != nullptr && pSet != nullptr && !strDevice.IsEmpty() &&
        pComps->OpenSql("SELECT * FROM [COMPONENTS] ORDER BY ID") > 0) {
        for (; !pComps->IsEOF(); pComps->MoveNext()) {
            if (pComps->m_Visualization)
                components.push_back({pComps->m_ID, pComps->m_Type, pComps->m_Name});
        }
    }
    for (const ComponentRow& component : components) {
        if (pSet->OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND COMPONENTTYPE = ?2 ORDER BY ID",
                          {COleVariant(strDevice), COleVariant(component.strType)}) <= 0)
            continue;
        const double dMin = pSet->m_MinValue;
        const double dMax = pSet->m_MaxValue;
        const CString strUnit = pSet->m_Unit;
        const BOOL bLeft = pSet->m_DisplaySide == 1;
        CStringArray names;
        CDoubleArray factors;
        pComps->GetComponentUnits(static_cast<int>(component.nId), names, factors);
        CString strChoices;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            strChoices += names[i] + "\n";
        const long row = m_grid.AppendEmptyRow();
        m_grid.SetRowData(row, reinterpret_cast<void*>(static_cast<INT_PTR>(component.nId)));
        m_grid.QuickSetText(CGrid_MAI_SetupUnits::kNameCol, row, component.strName);
        m_grid.QuickSetText(CGrid_MAI_SetupUnits::kMinCol, row, FormatG(dMin));
        m_grid.QuickSetText(CGrid_MAI_SetupUnits::kMaxCol, row, FormatG(dMax));
        m_grid.SetDropListCell(CGrid_MAI_SetupUnits::kUnitCol, row, strUnit, strChoices, TRUE);
        m_factors.push_back(pComps->GetUnitFactor(static_cast<int>(component.nId), strUnit));
        m_grid.SetDropListCell(CGrid_MAI_SetupUnits::kDisplaySideCol, row, bLeft ? "Left" : "Right", "Right\nLeft\n",
                               TRUE);
    }
    m_grid.SetRedraw(TRUE);
    m_grid.RedrawGrid();
}

double CDlgMAI_SetupUnits::GetRowFactor(long row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < m_factors.size() ? m_factors[static_cast<std::size_t>(row)]
                                                                        : std::numeric_limits<double>::quiet_NaN();
}

void CDlgMAI_SetupUnits::ApplyUnitChange(int col, long row)
{
    if (col == CGrid_MAI_SetupUnits::kUnitCol)
        RescaleRow(row);
}

void CDlgMAI_SetupUnits::RescaleRow(long row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_factors.size() || g_pMPA_CompsSet == nullptr)
        return;
    CString strUnit;
    m_grid.QuickGetText(CGrid_MAI_SetupUnits::kUnitCol, row, &strUnit);
    const double dNew = g_pMPA_CompsSet->GetUnitFactor(ComponentIdOf(m_grid, row), strUnit);
    double& dOld = m_factors[static_cast<std::size_t>(row)];
    if (UsableFactor(dNew) && UsableFactor(dOld)) {
        const double dRatio = dNew / dOld;
        for (int col : {CGrid_MAI_SetupUnits::kMinCol, CGrid_MAI_SetupUnits::kMaxCol}) {
            CString strValue;
            m_grid.QuickGetText(col, row, &strValue);
            m_grid.QuickSetText(col, row, FormatG(dRatio * std::atof(strValue)));
        }
    }
    dOld = dNew;
    m_grid.RedrawRow(row);
}

BOOL CDlgMAI_SetupUnits::Validate()
{
    for (long row = 0; row < m_grid.GetNumberRows(); ++row) {
        CString strName;
        m_grid.QuickGetText(CGrid_MAI_SetupUnits::kNameCol, row, &strName);
        for (int col : {CGrid_MAI_SetupUnits::kMinCol, CGrid_MAI_SetupUnits::kMaxCol}) {
            CString strValue;
            m_grid.QuickGetText(col, row, &strValue);
            const double dNoBound = std::numeric_limits<double>::quiet_NaN();
            if (CheckFloatText(strValue, TRUE, FALSE, FALSE, dNoBound, dNoBound))
                continue;
            CString strMessage;
            strMessage.Format(col == CGrid_MAI_SetupUnits::kMinCol ? "[Units] - Min value for signal [%s] not valid"
                                                                   : "[Units] - Max value for signal [%s] not valid",
                              static_cast<LPCTSTR>(strName));
            if (g_pMOMVX_Errors != nullptr)
                g_pMOMVX_Errors->AddError(0, kErrorCode, strMessage, "");
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CDlgMAI_SetupUnits::Apply()
{
    CMPA_CompsSet* pComps = g_pMPA_CompsSet;
    CMPA_CompsToDeviceSet* pSet = g_pMPA_CompsToDeviceSet;
    const CString strDevice = (m_pSetup != nullptr ? m_pSetup->GetDeviceType() : CString());
    if (pComps == nullptr || pSet == nullptr || strDevice.IsEmpty())
        return TRUE;
    for (long row = 0; row < m_grid.GetNumberRows(); ++row) {
        if (pComps->OpenSql("SELECT * FROM [COMPONENTS] WHERE ID = ?1",
                            {COleVariant(static_cast<LONG>(ComponentIdOf(m_grid, row)))}) <= 0)
            continue;
        const CString strType = pComps->m_Type;
        // The row the fill showed: matched by component, as there.
        if (pSet->OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND COMPONENTTYPE = ?2 ORDER BY ID",
                          {COleVariant(strDevice), COleVariant(strType)}) <= 0)
            continue;
        CString strMin;
        CString strMax;
        CString strUnit;
        CString strSide;
        m_grid.QuickGetText(CGrid_MAI_SetupUnits::kMinCol, row, &strMin);
        m_grid.QuickGetText(CGrid_MAI_SetupUnits::kMaxCol, row, &strMax);
        m_grid.QuickGetText(CGrid_MAI_SetupUnits::kUnitCol, row, &strUnit);
        m_grid.QuickGetText(CGrid_MAI_SetupUnits::kDisplaySideCol, row, &strSide);
        pSet->Edit();
        strMin.Replace(',', '.');
        strMax.Replace(',', '.');
        pSet->m_MinValue = std::atof(strMin);
        pSet->m_MaxValue = std::atof(strMax);
        pSet->m_Unit = strUnit;
        pSet->m_DisplaySide = static_cast<short>(strSide.CompareNoCase("Left") == 0 ? 1 : 2);
        pSet->Update();
    }
    return TRUE;
}
