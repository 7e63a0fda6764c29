#pragma once
// The statistics page of a recalled file: the zone columns of the chosen
// module with their counts and shares, and the header with the module's
// name, unit, average and stroke count.

#include "views/pages/amstat/CPFL_View_AMStat.h"

class CPFL_View_AMStat_Recall : public CPFL_View_AMStat {
    DECLARE_DYNCREATE(CPFL_View_AMStat_Recall)
    DECLARE_MESSAGE_MAP()
public:
    // The frame's bars shown with this page.
    static constexpr DWORD StatPageBars = 0x3C007;
    // Sub-menu "RecallAMStat" of the working mode's context menu.
    static constexpr int ContextSubMenu = 12;
    // The setup dialog's page of the statistics settings.
    static constexpr UINT SetupPage = 2345;

    CPFL_View_AMStat_Recall();

    void OnDraw(CDC* pDC) override;
    void DrawHeader(CDC* pDC) override;
    void DrawBars(CDC* pDC) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnSetup() override;
    void OnUpdateSetup(CCmdUI* pCmdUI) override;
    // "Sensors calibration...": the frame's signals page answers it.
    virtual void OnSensorsCalibration();
    virtual void OnUpdateSensorsCalibration(CCmdUI* pCmdUI);

protected:
    afx_msg void OnSensorsCalibrationCmd() { OnSensorsCalibration(); }
    afx_msg void OnUpdateSensorsCalibrationCmd(CCmdUI* pCmdUI) { OnUpdateSensorsCalibration(pCmdUI); }
};
