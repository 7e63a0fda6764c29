#include "dialogs/panels/CDlgPFL_Pult3DColors.h"

#include "platform/afx/grid/UGDefs.h"
#include "plot3d/CPlotData.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CDlgPFL_Pult3DColors, CRollupCtrlDlg)

BEGIN_MESSAGE_MAP(CDlgPFL_Pult3DColors, CRollupCtrlDlg)
    ON_MESSAGE(CPN_SELENDOK, &CDlgPFL_Pult3DColors::OnColorPicked)
    ON_EN_CHANGE(IDC_PFL_3D_DIVISIONS, &CDlgPFL_Pult3DColors::OnChangeDivisions)
END_MESSAGE_MAP()

CDlgPFL_Pult3DColors::CDlgPFL_Pult3DColors() : CRollupCtrlDlg(IDD)
{
}

void CDlgPFL_Pult3DColors::SetContext(CObject* pContext, CObject* pView)
{
    m_pData = dynamic_cast<CPlotData*>(pContext);
    m_pView = dynamic_cast<CWnd*>(pView);
}

COLORREF CDlgPFL_Pult3DColors::ToColor(const float rgb[3])
{
    auto part = [](float f) { return static_cast<BYTE>(std::clamp(static_cast<int>(f * 255.0F), 0, 255)); };
    return RGB(part(rgb[0]), part(rgb[1]), part(rgb[2]));
}

void CDlgPFL_Pult3DColors::FromColor(COLORREF color, float rgb[3])
{
    rgb[0] = static_cast<float>(GetRValue(color)) / 255.0F;
    rgb[1] = static_cast<float>(GetGValue(color)) / 255.0F;
    rgb[2] = static_cast<float>(GetBValue(color)) / 255.0F;
}

BOOL CDlgPFL_Pult3DColors::OnInitDialog()
{
    CRollupCtrlDlg::OnInitDialog();
    m_backColor.SubclassDlgItem(IDC_PFL_3D_BACK_COLOR, this);
    m_borderColor.SubclassDlgItem(IDC_PFL_3D_BORDER_COLOR, this);
    m_gradientMin.SubclassDlgItem(IDC_PFL_3D_GRADIENT_MIN, this);
    m_gradientMax.SubclassDlgItem(IDC_PFL_3D_GRADIENT_MAX, this);
    m_divisionsSpin.SubclassDlgItem(IDC_PFL_3D_DIVISIONS_SPIN, this);
    ShowSettings();
    return TRUE;
}

void CDlgPFL_Pult3DColors::ShowSettings()
{
    if (m_pData == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CPlotData& data = *m_pData;
    for (int nId : {IDC_PFL_3D_GRADIENT_MIN, IDC_PFL_3D_GRADIENT_MAX, IDC_PFL_3D_DIVISIONS, IDC_PFL_3D_DIVISIONS_SPIN})
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->EnableWindow(data.m_bGradient);
    m_backColor.SetColor(ToColor(data.m_backColor));
    m_borderColor.SetColor(ToColor(data.m_borderColor));
    m_gradientMin.SetColor(ToColor(data.m_gradientMin));
    m_gradientMax.SetColor(ToColor(data.m_gradientMax));
    m_divisionsSpin.SetRange(MinDivisions, MaxDivisions);
    m_divisionsSpin.SetPos(data.m_nDivisions);
}

LRESULT CDlgPFL_Pult3DColors::OnColorPicked(WPARAM wParam, LPARAM lParam)
{
    if (m_pData == nullptr)
        return 0;
    const auto color = static_cast<COLORREF>(wParam);
    switch (static_cast<int>(lParam)) {
    case IDC_PFL_3D_BORDER_COLOR: FromColor(color, m_pData->m_borderColor); break;
    case IDC_PFL_3D_BACK_COLOR: FromColor(color, m_pData->m_backColor); break;
    case IDC_PFL_3D_GRADIENT_MIN: FromColor(color, m_pData->m_gradientMin); break;
    case IDC_PFL_3D_GRADIENT_MAX: FromColor(color, m_pData->m_gradientMax); break;
    default: return 0;
    }
    Redraw();
    return 0;
}

void CDlgPFL_Pult3DColors::OnChangeDivisions()
{
    if (m_pData == nullptr || m_divisionsSpin.GetSafeHwnd() == nullptr)
        return;
    // The spin's own position, which stays in its range: text it cannot
    // read, or a number outside 2-30, leaves the divisions where they are.
    BOOL bBad = FALSE;
    const int nPos = m_divisionsSpin.GetPos32(&bBad);
    m_pData->m_nDivisions = std::clamp(nPos, MinDivisions, MaxDivisions);
    Redraw();
}

void CDlgPFL_Pult3DColors::Redraw()
{
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
        m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
