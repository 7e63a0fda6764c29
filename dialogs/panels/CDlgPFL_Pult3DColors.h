#pragma once
// The colours page of a 3-D plot in the side panel: background, border and
// gradient colours and the gradient's number of divisions (2 to 30), kept
// in the plot's settings record; a plot without settings leaves every
// control inert.

#include "controls/button/CColorPickerButton.h"
#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "res/resource.h"

class CPlotData;

class CDlgPFL_Pult3DColors : public CRollupCtrlDlg {
    DECLARE_DYNCREATE(CDlgPFL_Pult3DColors)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_PULT_3D_COLORS };
    static constexpr int MinDivisions = 2;
    static constexpr int MaxDivisions = 30;

    CDlgPFL_Pult3DColors();

    void SetContext(CObject* pContext, CObject* pView) override;
    void RefreshPage() override { ShowSettings(); }
    void ShowSettings();

    // A colour as the pickers hold it, and back: each part times 255.
    static COLORREF ToColor(const float rgb[3]);
    static void FromColor(COLORREF color, float rgb[3]);

    CColorPickerButton m_backColor;
    CColorPickerButton m_borderColor;
    CColorPickerButton m_gradientMin;
    CColorPickerButton m_gradientMax;
    CSpinButtonCtrl m_divisionsSpin;

protected:
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnColorPicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnChangeDivisions();

private:
    void Redraw();

    CPlotData* m_pData = nullptr;
    CWnd* m_pView = nullptr;
};
