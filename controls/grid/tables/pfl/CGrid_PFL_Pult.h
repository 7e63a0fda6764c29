#pragma once
// The lists of the side-panel pages of the personal-file views: analysis-
// module graphs, statistics and XY plots, polar items, signals and XY plots.

#include "controls/grid/CMorvexUCGrid.h"

// What the analysis-module graphs page offers its list.
class CAMGraphPanelGridOwner {
public:
    virtual void SelectGraphFromGrid(int reserved) = 0;
    virtual void AddGraph() = 0;
    virtual void EditSelectedGraph() = 0;
    virtual void DeleteSelectedGraph() = 0;

protected:
    ~CAMGraphPanelGridOwner() = default;
};

// What the statistics page offers its list.
class CAMStatPanelGridOwner {
public:
    virtual void OnGridSelectionChanged(int reserved) = 0;
    virtual void EditZones() = 0;

protected:
    ~CAMStatPanelGridOwner() = default;
};

// What the analysis-module XY-plots page offers its list.
class CAMXYplotPanelGridOwner {
public:
    virtual void SelectPlotFromGrid(int reserved) = 0;
    virtual void AddPlot() = 0;
    virtual void EditSelectedPlot() = 0;
    virtual void DeleteSelectedPlot() = 0;

protected:
    ~CAMXYplotPanelGridOwner() = default;
};

// What the XY-plots page offers its list.
class CXYplotsPanelGridOwner {
public:
    virtual void SelectPlotFromGrid(int reserved) = 0;
    virtual void AddXYplot() = 0;
    virtual void EditSelectedXYplot() = 0;
    virtual void DeleteSelectedXYplot() = 0;

protected:
    ~CXYplotsPanelGridOwner() = default;
};

// What the polar and the signals pages offer their lists.
class CPanelSelectGridOwner {
public:
    virtual void SelectFromGrid(int reserved) = 0;

protected:
    ~CPanelSelectGridOwner() = default;
};

// The page types whose keys the lists take.
enum : ULONGLONG {
    PanelViewAMStatistics = 4,
    PanelViewAMGraph = 8,
    PanelViewAMXYplot = 16,
    PanelViewXYplots = 64,
};

class CGrid_PFL_PultAMGraph : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_PultAMGraph)
public:
    static constexpr int kContextMenu = 32;
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CAMGraphPanelGridOwner* m_dialog = nullptr;
};

// Column 1 ("Avr.") of a data row shows the colour the page keeps in the
// cell's second integer, with white text on a dark one.
class CGrid_PFL_PultAMStat : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_PultAMStat)
public:
    static constexpr int kContextMenu = 27;
    static constexpr int kColoredColumn = 1;
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CAMStatPanelGridOwner* m_dialog = nullptr;
};

class CGrid_PFL_PultAMXYplot : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_PultAMXYplot)
public:
    static constexpr int kContextMenu = 37;
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CAMXYplotPanelGridOwner* m_dialog = nullptr;
};

class CGrid_PFL_PultXYplots : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_PultXYplots)
public:
    static constexpr int kContextMenu = 58;
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CXYplotsPanelGridOwner* m_dialog = nullptr;
};

// No menu and no keys.
class CGrid_PFL_PultPolar : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_PultPolar)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CPanelSelectGridOwner* m_dialog = nullptr;
};

// No menu; Esc over any page sends update code 10.
class CGrid_PFL_PultSignals : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_PultSignals)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CPanelSelectGridOwner* m_dialog = nullptr;
};
