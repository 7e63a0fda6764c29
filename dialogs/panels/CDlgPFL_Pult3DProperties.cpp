#include "dialogs/panels/CDlgPFL_Pult3DProperties.h"

#include "platform/afx/CButton.h"
#include "platform/afx/CScrollBar.h"
#include "platform/afx/DDX.h"
#include "plot3d/CPlotData.h"

#include <cmath>

namespace {

constexpr int kLinkButtons[] = {IDC_PFL_3D_LINK_NO, IDC_PFL_3D_LINK_XY, IDC_PFL_3D_LINK_XZ, IDC_PFL_3D_LINK_YZ,
                                IDC_PFL_3D_LINK_XYZ};

int ToPosition(float fFactor)
{
    return static_cast<int>(std::lround(fFactor * CDlgPFL_Pult3DProperties::PositionsPerUnit));
}

float ToFactor(int nPosition)
{
    return static_cast<float>(nPosition) / CDlgPFL_Pult3DProperties::PositionsPerUnit;
}

}  // namespace

IMPLEMENT_DYNCREATE(CDlgPFL_Pult3DProperties, CRollupCtrlDlg)

BEGIN_MESSAGE_MAP(CDlgPFL_Pult3DProperties, CRollupCtrlDlg)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CDlgPFL_Pult3DProperties::CDlgPFL_Pult3DProperties() : CRollupCtrlDlg(IDD)
{
}

void CDlgPFL_Pult3DProperties::SetContext(CObject* pContext, CObject* pView)
{
    m_pData = dynamic_cast<CPlotData*>(pContext);
    m_pView = dynamic_cast<CWnd*>(pView);
}

BOOL CDlgPFL_Pult3DProperties::OnInitDialog()
{
    CRollupCtrlDlg::OnInitDialog();
    m_scaleX.SubclassDlgItem(IDC_PFL_3D_SCALE_X, this);
    m_scaleY.SubclassDlgItem(IDC_PFL_3D_SCALE_Y, this);
    m_scaleZ.SubclassDlgItem(IDC_PFL_3D_SCALE_Z, this);
    for (CSliderCtrl* pSlider : {&m_scaleX, &m_scaleY, &m_scaleZ})
        pSlider->SetRange(0, 100);
    ShowSettings();
    return TRUE;
}

void CDlgPFL_Pult3DProperties::Check(int nId, BOOL bCheck)
{
    CheckDlgButton(nId, bCheck ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CDlgPFL_Pult3DProperties::IsChecked(int nId) const
{
    return IsDlgButtonChecked(nId) == BST_CHECKED;
}

void CDlgPFL_Pult3DProperties::Enable(int nId, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->EnableWindow(bEnable);
}

void CDlgPFL_Pult3DProperties::CheckOneOf(int nFirst, int nLast, int nId)
{
    for (int n = nFirst; n <= nLast; ++n)
        Check(n, n == nId);
}

void CDlgPFL_Pult3DProperties::ShowSettings()
{
    if (m_pData == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CPlotData& data = *m_pData;
    Check(IDC_PFL_3D_ROTATE, data.m_nMouseMode == CPlotData::MouseRotate);
    Check(IDC_PFL_3D_MOVE, data.m_nMouseMode == CPlotData::MouseMove);
    Check(IDC_PFL_3D_AXIS, data.m_bAxis);
    Check(IDC_PFL_3D_SIDE, data.m_bSide);
    Check(IDC_PFL_3D_LEGEND, data.m_bLegend);
    Check(IDC_PFL_3D_BORDER, data.m_bBorder);
    Check(IDC_PFL_3D_BASE, data.m_bBase);
    Enable(IDC_PFL_3D_AXIS, data.m_bBorder);
    const BOOL bSolid = data.m_nDrawType == CPlotData::DrawSolid;
    CheckOneOf(IDC_PFL_3D_FLAT, IDC_PFL_3D_SOLID,
               bSolid ? IDC_PFL_3D_SOLID : data.m_nDrawType == CPlotData::DrawGrid ? IDC_PFL_3D_GRID : IDC_PFL_3D_FLAT);
    Enable(IDC_PFL_3D_SIDE, bSolid);
    Enable(IDC_PFL_3D_BASE, bSolid);
    if (data.m_nDrawType != CPlotData::DrawSolid && data.m_nDrawType != CPlotData::DrawGrid) {
        Enable(IDC_PFL_3D_BORDER, FALSE);
        Enable(IDC_PFL_3D_AXIS, TRUE);
    }
    m_scaleX.SetPos(ToPosition(data.m_fScaleX));
    m_scaleY.SetPos(ToPosition(data.m_fScaleY));
    m_scaleZ.SetPos(ToPosition(data.m_fScaleZ));
    const int nLink = data.m_nLinkMode >= 0 && data.m_nLinkMode <= CPlotData::LinkXYZ ? data.m_nLinkMode : 0;
    CheckOneOf(IDC_PFL_3D_LINK_NO, IDC_PFL_3D_LINK_XYZ, kLinkButtons[nLink]);
}

BOOL CDlgPFL_Pult3DProperties::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || m_pData == nullptr)
        return CRollupCtrlDlg::OnCommand(wParam, lParam);
    switch (nId) {
    case IDC_PFL_3D_MOVE: OnMouseMode(CPlotData::MouseMove); return TRUE;
    case IDC_PFL_3D_ROTATE: OnMouseMode(CPlotData::MouseRotate); return TRUE;
    case IDC_PFL_3D_FLAT: OnDrawType(CPlotData::DrawFlat); return TRUE;
    case IDC_PFL_3D_GRID: OnDrawType(CPlotData::DrawGrid); return TRUE;
    case IDC_PFL_3D_SOLID: OnDrawType(CPlotData::DrawSolid); return TRUE;
    case IDC_PFL_3D_AXIS:
    case IDC_PFL_3D_SIDE:
    case IDC_PFL_3D_LEGEND:
    case IDC_PFL_3D_BASE:
    case IDC_PFL_3D_BORDER: OnComponent(nId); return TRUE;
    default: break;
    }
    for (int nMode = 0; nMode <= CPlotData::LinkXYZ; ++nMode) {
        if (nId == kLinkButtons[nMode]) {
            OnLink(nMode);
            return TRUE;
        }
    }
    return CRollupCtrlDlg::OnCommand(wParam, lParam);
}

void CDlgPFL_Pult3DProperties::OnMouseMode(int nMode)
{
    Check(IDC_PFL_3D_MOVE, nMode == CPlotData::MouseMove);
    Check(IDC_PFL_3D_ROTATE, nMode == CPlotData::MouseRotate);
    m_pData->m_nMouseMode = nMode;
}

void CDlgPFL_Pult3DProperties::OnDrawType(int nType)
{
    CheckOneOf(IDC_PFL_3D_FLAT, IDC_PFL_3D_SOLID, IDC_PFL_3D_FLAT + nType);
    Enable(IDC_PFL_3D_SIDE, nType == CPlotData::DrawSolid);
    Enable(IDC_PFL_3D_BASE, nType == CPlotData::DrawSolid);
    Enable(IDC_PFL_3D_AXIS, m_pData->m_bBorder);
    m_pData->m_nDrawType = nType;
    Redraw();
}

void CDlgPFL_Pult3DProperties::OnComponent(int nId)
{
    const BOOL bChecked = IsChecked(nId);
    switch (nId) {
    case IDC_PFL_3D_AXIS: m_pData->m_bAxis = bChecked; break;
    case IDC_PFL_3D_SIDE: m_pData->m_bSide = bChecked; break;
    case IDC_PFL_3D_LEGEND: m_pData->m_bLegend = bChecked; break;
    case IDC_PFL_3D_BASE: m_pData->m_bBase = bChecked; break;
    default:
        // Without a border there is no axis.
        m_pData->m_bBorder = bChecked;
        m_pData->m_bAxis = bChecked ? IsChecked(IDC_PFL_3D_AXIS) : FALSE;
        Enable(IDC_PFL_3D_AXIS, bChecked);
        break;
    }
    Redraw();
}

void CDlgPFL_Pult3DProperties::OnLink(int nMode)
{
    CheckOneOf(IDC_PFL_3D_LINK_NO, IDC_PFL_3D_LINK_XYZ, kLinkButtons[nMode]);
    m_pData->m_nLinkMode = nMode;
    m_scaleX.EnableWindow(TRUE);
    m_scaleY.EnableWindow(nMode != CPlotData::LinkXY && nMode != CPlotData::LinkXYZ);
    m_scaleZ.EnableWindow(nMode == CPlotData::LinkNone || nMode == CPlotData::LinkXY);
    switch (nMode) {
    case CPlotData::LinkXY: m_scaleY.SetPos(m_scaleX.GetPos()); break;
    case CPlotData::LinkXZ: m_scaleZ.SetPos(m_scaleX.GetPos()); break;
    case CPlotData::LinkYZ: m_scaleZ.SetPos(m_scaleY.GetPos()); break;
    case CPlotData::LinkXYZ:
        m_scaleY.SetPos(m_scaleX.GetPos());
        m_scaleZ.SetPos(m_scaleX.GetPos());
        break;
    default: break;
    }
}

void CDlgPFL_Pult3DProperties::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Line moves (the arrow keys) change nothing until a page or thumb move.
    if (m_pData == nullptr || (nSBCode != TB_PAGEUP && nSBCode != TB_PAGEDOWN && nSBCode != TB_THUMBTRACK)) {
        CRollupCtrlDlg::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CPlotData& data = *m_pData;
    data.m_fScaleX = ToFactor(m_scaleX.GetPos());
    data.m_fScaleY = ToFactor(m_scaleY.GetPos());
    data.m_fScaleZ = ToFactor(m_scaleZ.GetPos());
    switch (data.m_nLinkMode) {
    case CPlotData::LinkXY:
        m_scaleY.SetPos(m_scaleX.GetPos());
        data.m_fScaleY = data.m_fScaleX;
        break;
    case CPlotData::LinkXZ:
        m_scaleZ.SetPos(m_scaleX.GetPos());
        data.m_fScaleZ = data.m_fScaleX;
        break;
    case CPlotData::LinkYZ:
        m_scaleZ.SetPos(m_scaleY.GetPos());
        data.m_fScaleZ = data.m_fScaleY;
        break;
    case CPlotData::LinkXYZ:
        m_scaleY.SetPos(m_scaleX.GetPos());
        m_scaleZ.SetPos(m_scaleX.GetPos());
        data.m_fScaleY = data.m_fScaleZ = data.m_fScaleX;
        break;
    default: break;
    }
    Redraw();
}

void CDlgPFL_Pult3DProperties::Redraw()
{
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
        m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
