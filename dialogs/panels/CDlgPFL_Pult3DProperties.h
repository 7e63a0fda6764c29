#pragma once
// The properties page of a 3-D plot in the side panel: mouse mode, draw
// type, drawn components and the X, Y and Z scale factors, with linked
// axes. It changes the plot's settings in place and redraws the view; a
// plot without settings leaves every control inert.

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "platform/afx/CSliderCtrl.h"
#include "res/resource.h"

class CPlotData;
class CScrollBar;

class CDlgPFL_Pult3DProperties : public CRollupCtrlDlg {
    DECLARE_DYNCREATE(CDlgPFL_Pult3DProperties)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_PULT_3D_PROPERTIES };
    // A slider position is the factor times this.
    static constexpr float PositionsPerUnit = 50.0F;

    CDlgPFL_Pult3DProperties();

    // The plot's settings record (null for a plot without one) and its view.
    void SetContext(CObject* pContext, CObject* pView) override;
    void RefreshPage() override { ShowSettings(); }
    void ShowSettings();

    CSliderCtrl m_scaleX;
    CSliderCtrl m_scaleY;
    CSliderCtrl m_scaleZ;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void Check(int nId, BOOL bCheck);
    BOOL IsChecked(int nId) const;
    void Enable(int nId, BOOL bEnable);
    void CheckOneOf(int nFirst, int nLast, int nId);
    void OnMouseMode(int nMode);
    void OnDrawType(int nType);
    void OnComponent(int nId);
    void OnLink(int nMode);
    void Redraw();

    CPlotData* m_pData = nullptr;
    CWnd* m_pView = nullptr;
};
