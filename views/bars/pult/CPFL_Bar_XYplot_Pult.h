#pragma once
// The control panel of the XY-plot page: the "XYplots" list, and the 3-D
// plot's "Properties" and "Colors", which take input only while the chosen
// plot is the 3-D one.

#include "views/bars/pult/CPFL_Bar_Pult.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

class CPFL_Bar_XYplot_Pult : public CPFL_Bar_Pult, public CXYplotListLink {
    DECLARE_DYNAMIC(CPFL_Bar_XYplot_Pult)
public:
    // What the 3-D pages were last set for.
    enum : int { PlotClassNone = 0, PlotClass2D = 1, PlotClass3D = 16 };

    CPFL_Bar_XYplot_Pult();

    // 290: the pages follow the chosen plot, refresh, and the view takes the focus.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // The 3-D pages enabled and expanded for the 3-D plot, disabled and
    // collapsed for another; nothing while the plot stays of its class.
    void AdjustPagesToPlot();
    void RefreshPages() { RefreshAllPages(); }
    int GetPlotClass() const { return m_nPlotClass; }

    // --- CXYplotListLink, forwarded to the "XYplots" page ---
    int GetXYplotRowCount() const override;
    int GetSelectedXYplotCount() const override;
    void FillXYplotList() override;
    void AddXYplot() override;
    void EditSelectedXYplot() override;
    void DeleteSelectedXYplot() override;
    void DeleteAllXYplots() override;
    void EditXYplotFromView() override;

    CXYplotListLink* GetXYplotsPage() const { return m_pXYplots; }

protected:
    void CreatePages() override;

private:
    void ShowPlotPages(BOOL bShow);

    CXYplotListLink* m_pXYplots = nullptr;
    int m_nPlotClass = PlotClassNone;
    BOOL m_bFollowingPlot = FALSE;
};

class CPFL_Bar_XYplot_Pult_Monitor : public CPFL_Bar_XYplot_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_XYplot_Pult_Monitor)
};

class CPFL_Bar_XYplot_Pult_Recall : public CPFL_Bar_XYplot_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_XYplot_Pult_Recall)
};
