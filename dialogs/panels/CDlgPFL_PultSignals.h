#pragma once
// The signals page of the signals view's side panel: the view's shown
// signals; the selected one is the signal the view's 3-D page draws, which
// the bar hands on as its selected signal.

#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"
#include "dialogs/panels/CPanelSignalListPage.h"
#include "res/resource.h"
#include "views/bars/CSignalsPultBarLink.h"

class CDlgPFL_PultSignals : public CPanelSignalListPage, public CPanelSelectGridOwner, public CSignalsPultBarLink {
    DECLARE_DYNCREATE(CDlgPFL_PultSignals)

public:
    enum { IDD = IDD_PFL_PULT_SIGNALS };

    CDlgPFL_PultSignals();

    void RefreshPage() override { FillSignalList(); }
    void FillSignalList() { FillList(); }
    void SelectFromGrid(int) override { SelectCurrentRow(); }
    CMOPFL_Signal* GetSelectedSignal() const override { return m_pSelected; }

    CGrid_PFL_PultSignals m_list;

protected:
    CMorvexUCGrid& List() const override { return const_cast<CGrid_PFL_PultSignals&>(m_list); }
    std::vector<CMOPFL_Signal*> Signals() const override;
    BOOL IsListed(const CMOPFL_Signal& signal) const override;
    CMOPFL_Signal* CurrentSignal() const override { return m_pSelected; }
    void SetCurrentSignal(CMOPFL_Signal* pSignal) override { m_pSelected = pSignal; }
    int SelectedCode() const override;

private:
    CMOPFL_Signal* m_pSelected = nullptr;
};
