#pragma once
// The XY-plot definitions of a personal file's sub-device type and its
// person's group: a layout type and up to two signals on each axis per
// plot. The editor works on its own copy of the list and on OK replaces
// the stored rows of that group in one transaction.

#include "controls/chart/plotdefs/CXYplots.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditXYplot.h"
#include "dialogs/definitions/CDefinitionEditorDialog.h"
#include "platform/afx/COXImageListBox.h"
#include "res/resource.h"

#include <vector>

class CMOPFL;
class CMOPFL_Signal;

class CDlgPFL_EditXYplot : public CDefinitionEditorDialog, public CXYplotEditorGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_XYPLOT };
    // The most signals on one axis.
    static constexpr int MaxSignals = 2;

    CDlgPFL_EditXYplot(CMOPFL* pFile, int nMode, int nPlotId, CWnd* pParent);

    BOOL OnInitDialog() override;

    // ---- What the lists call ----
    void ShowSelectedPlot() override;
    void ClearSelectedPlot() override;
    void UpdateControls() override;

    void FillFreeSignals();
    // The resolvable names of the list, joined with ", ".
    CString FormatXList(const CXYplot& plot) const;
    CString FormatYList(const CXYplot& plot) const;
    void AddToXAxis();
    void AddToYAxis();
    void RemoveFromXAxis();
    void RemoveFromYAxis();

    CXYplots& GetPlots() { return m_plots; }
    CXYplot* GetCurrentPlot() const { return m_pCurrentPlot; }

    CGrid_PFL_EditXYplot m_plotList;
    CGrid_PFL_EditXYplotFreeSignals m_freeList;
    CGrid_PFL_EditXYplotX m_xList;
    CGrid_PFL_EditXYplotY m_yList;
    COXImageListBox m_typeList;

protected:
    CMorvexUCGrid& DefinitionList() override { return m_plotList; }
    CString* EditedText(BOOL bComment) override;
    void AddDefinition() override;
    int DefinitionCount() const override { return m_plots.GetCount(); }
    int SetDefinitionRow(int nIndex, long nRow) override;
    void ShowSelectedDefinition() override { ShowSelectedPlot(); }
    void ClearSelectedDefinition() override { ClearSelectedPlot(); }
    void RemoveEditedDefinition() override;
    void RemoveAllDefinitions() override;
    // The rows of the person's group replaced.
    BOOL SaveDefinitions() override;

    afx_msg void OnAddToX();
    afx_msg void OnRemoveFromX();
    afx_msg void OnAddToY();
    afx_msg void OnRemoveFromY();
    afx_msg void OnSelchangeType();

private:
    // The file's signal of the name, or null.
    CMOPFL_Signal* FindSignal(const CString& strName) const;
    // The signal's place among the signals of its collection.
    static int SignalPosition(const CMOPFL_Signal& signal);
    BOOL IsMonitorWindow() const;
    BOOL IsComplete(const CXYplot& plot) const;
    BOOL HasSingleSelection() const;
    CString FormatList(const CStringArray& names) const;
    void FillAxisList(CMorvexUCGrid& grid, const CStringArray& names, std::vector<int>& entries);
    void AppendSignalRow(CMorvexUCGrid& grid, CMOPFL_Signal& signal, const CString& strName);
    void AddToAxis(CStringArray& names, CMorvexUCGrid& axis, std::vector<int>& entries, int nColumn);
    void RemoveFromAxis(CStringArray& names, CMorvexUCGrid& axis, std::vector<int>& entries, int nColumn);
    void FillTypeList();

    CXYplots m_plots;
    CXYplot* m_pCurrentPlot = nullptr;
    // Row of the X or Y list -> index in the plot's names.
    std::vector<int> m_xEntries;
    std::vector<int> m_yEntries;
};
