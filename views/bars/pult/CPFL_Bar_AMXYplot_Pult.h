#pragma once
// The control panel of the parameter XY-plot page: the "AMXYplot" page lists
// the file's parameter XY plots; the view's list commands reach it through the bar.

#include "views/bars/pult/CPFL_Bar_Pult.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

class CPFL_Bar_AMXYplot_Pult : public CPFL_Bar_Pult, public CAMXYplotListLink {
    DECLARE_DYNAMIC(CPFL_Bar_AMXYplot_Pult)
public:
    CPFL_Bar_AMXYplot_Pult();

    // --- CAMXYplotListLink, forwarded to the page (nothing without it) ---
    int GetPlotRowCount() const override;
    int GetSelectedPlotCount() const override;
    void FillPlotList() override;
    void AddPlot() override;
    void EditSelectedPlot() override;
    void DeleteSelectedPlot() override;
    void DeleteAllPlots() override;
    void EditPlotComment() override;

    CAMXYplotListLink* GetPlotsPage() const { return m_pPlots; }

protected:
    void CreatePages() override;

private:
    CAMXYplotListLink* m_pPlots = nullptr;
};

class CPFL_Bar_AMXYplot_Pult_Monitor : public CPFL_Bar_AMXYplot_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_AMXYplot_Pult_Monitor)
};

class CPFL_Bar_AMXYplot_Pult_Recall : public CPFL_Bar_AMXYplot_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_AMXYplot_Pult_Recall)
};
