#pragma once
// The polar page of the polar view's side panel: the file's shown signals
// that can be drawn as polar plots; the selected one is the view's current
// signal, and without one the view has none.

#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"
#include "dialogs/panels/CPanelSignalListPage.h"
#include "res/resource.h"
#include "views/bars/pult/CPultPageLinks.h"

class CPFL_View_Polar;

class CDlgPFL_PultPolar : public CPanelSignalListPage, public CPanelSelectGridOwner, public CPolarPultPageLink {
    DECLARE_DYNCREATE(CDlgPFL_PultPolar)

public:
    enum { IDD = IDD_PFL_PULT_POLAR };

    CDlgPFL_PultPolar();

    // The first time only; the bar refills it on an analysis-mode change.
    void RefreshPage() override;
    void FillGrid() { FillList(); }
    void RefillPolarPage() override { FillGrid(); }
    void SelectFromGrid(int) override { SelectCurrentRow(); }

    CGrid_PFL_PultPolar m_list;

protected:
    CMorvexUCGrid& List() const override { return const_cast<CGrid_PFL_PultPolar&>(m_list); }
    std::vector<CMOPFL_Signal*> Signals() const override;
    BOOL IsListed(const CMOPFL_Signal& signal) const override;
    CMOPFL_Signal* CurrentSignal() const override;
    void SetCurrentSignal(CMOPFL_Signal* pSignal) override;
    int SelectedCode() const override;

private:
    CPFL_View_Polar* PolarView() const;

    BOOL m_bListedOnce = FALSE;
};
