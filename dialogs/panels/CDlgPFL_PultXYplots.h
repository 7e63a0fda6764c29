#pragma once
// The plot page of the XY-plot view's side panel: the view's signal XY
// plots whose signals the file has all, with their signals and layout; the
// selected row is the plot the view draws, and the XY-plot editor adds,
// edits and deletes them.

#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"
#include "dialogs/panels/CPanelListPage.h"
#include "res/resource.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

class CStringArray;
class CPFL_View_XYplot;

class CDlgPFL_PultXYplots : public CPanelListPage, public CXYplotsPanelGridOwner, public CXYplotListLink {
    DECLARE_DYNCREATE(CDlgPFL_PultXYplots)

public:
    enum { IDD = IDD_PFL_PULT_XYPLOTS };

    CDlgPFL_PultXYplots();

    // Filled every time.
    void RefreshPage() override { FillList(); }

    void FillXYplotList() override { FillList(); }
    int GetXYplotRowCount() const override { return GetRowCount(); }
    int GetSelectedXYplotCount() const override { return GetSelectedCount(); }

    // ---- What the list and the view's commands call ----
    void SelectPlotFromGrid(int nForce) override { SelectFromList(nForce); }
    void AddXYplot() override;
    void EditSelectedXYplot() override;
    void DeleteSelectedXYplot() override;
    void DeleteAllXYplots() override;
    // The comment command: the editor opens on the selected plot.
    void EditXYplotFromView() override;

    CGrid_PFL_PultXYplots m_list;

protected:
    CMorvexUCGrid& List() const override { return const_cast<CGrid_PFL_PultXYplots&>(m_list); }
    INT_PTR RunEditor(int nMode, int nId, int& nResultRow) override;
    int EditedCode() const override;
    int SelectedCode() const override;
    int DefinitionCount() const override;
    void* DefinitionAt(int nIndex, int& nId) const override;
    // A plot naming a signal the file lacks is left out.
    BOOL IsListed(const void* pDefinition) const override;
    void SetRowTexts(long nRow, const void* pDefinition) override;
    void* CurrentDefinition() const override;
    void SetCurrentDefinition(void* pDefinition) override;

private:
    CPFL_View_XYplot* PlotView() const;
    BOOL HasSignals(const CStringArray& names) const;
};
