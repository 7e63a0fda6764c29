#pragma once
// The signals page of the signals view's side panel: the view's shown
// signals; the selected one is the signal the view's 3-D page draws, which
// the bar hands on as its selected signal.

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"
#include "res/resource.h"

class CMOPFL_Signal;
class CPFL_View;

class CDlgPFL_PultSignals : public CRollupCtrlDlg, public CPanelSelectGridOwner {
    DECLARE_DYNCREATE(CDlgPFL_PultSignals)

public:
    enum { IDD = IDD_PFL_PULT_SIGNALS };

    CDlgPFL_PultSignals();

    // The bar and the signals view.
    void SetContext(CObject* pContext, CObject* pView) override;
    void RefreshPage() override { FillSignalList(); }
    void LayoutPage(int nLeft, int nTop, int nRight, int nBottom) override;

    void FillSignalList();
    void SelectFromGrid(int nReserved) override;
    CMOPFL_Signal* GetSelectedSignal() const { return m_pSelected; }

    CGrid_PFL_PultSignals m_list;

protected:
    BOOL OnInitDialog() override;

private:
    CObject* m_pBar = nullptr;
    CPFL_View* m_pView = nullptr;
    CMOPFL_Signal* m_pSelected = nullptr;
    BOOL m_bFilling = FALSE;
};
