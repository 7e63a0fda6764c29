#pragma once
// The plot page of the parameter XY-plot view's side panel: the view's
// analysis-module XY plots with their X and Y modules; the selected row is
// the plot the view draws, and the plot editor adds, edits, comments and
// deletes them.

#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"
#include "dialogs/panels/CPanelListPage.h"
#include "res/resource.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

class CPFL_View_AMXYplot;

class CDlgPFL_PultAMXYplot : public CPanelListPage, public CAMXYplotPanelGridOwner, public CAMXYplotListLink {
    DECLARE_DYNCREATE(CDlgPFL_PultAMXYplot)

public:
    enum { IDD = IDD_PFL_PULT_AMXYPLOT };

    CDlgPFL_PultAMXYplot();

    // The first time only: afterwards the view refills it when it loads.
    void RefreshPage() override;

    void FillPlotList() override { FillList(); }
    int GetPlotRowCount() const override { return GetRowCount(); }
    int GetSelectedPlotCount() const override { return GetSelectedCount(); }

    // ---- What the list and the view's commands call ----
    void SelectPlotFromGrid(int nForce) override { SelectFromList(nForce); }
    void AddPlot() override;
    void EditSelectedPlot() override;
    void DeleteSelectedPlot() override;
    void DeleteAllPlots() override;
    void EditPlotComment() override;

    CGrid_PFL_PultAMXYplot m_list;

protected:
    CMorvexUCGrid& List() const override { return const_cast<CGrid_PFL_PultAMXYplot&>(m_list); }
    INT_PTR RunEditor(int nMode, int nId, int& nResultRow) override;
    int EditedCode() const override;
    int SelectedCode() const override;
    int DefinitionCount() const override;
    void* DefinitionAt(int nIndex, int& nId) const override;
    void SetRowTexts(long nRow, const void* pDefinition) override;
    void* CurrentDefinition() const override;
    void SetCurrentDefinition(void* pDefinition) override;

private:
    CPFL_View_AMXYplot* PlotView() const;
};
