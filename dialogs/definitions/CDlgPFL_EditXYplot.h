#pragma once
// The XY-plot definitions of a personal file's sub-device type and its
// person's group: a layout type and up to two signals on each axis per
// plot. The editor works on its own copy of the list and on OK replaces
// the stored rows of that group in one transaction.

#include "controls/chart/plotdefs/CXYplots.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditXYplot.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/COXImageListBox.h"
#include "res/resource.h"

#include <vector>

class CMOPFL;
class CMOPFL_Signal;

class CDlgPFL_EditXYplot : public CMorvexDialog, public CXYplotEditorGridOwner, public CGridControlsOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_XYPLOT };
    enum : int { ModeNew = 1, ModeEdit = 3, ModeDelete = 5, ModeDeleteAll = 7, ModeComment = 9 };
    // The most signals on one axis.
    static constexpr int MaxSignals = 2;
    static constexpr UINT_PTR FocusTimer = 18;

    CDlgPFL_EditXYplot(CMOPFL* pFile, int nMode, int nPlotId, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- What the lists call ----
    void ShowSelectedPlot() override;
    void ClearSelectedPlot() override;
    void UpdateControls() override;

    void FillPlotList();
    void FillFreeSignals();
    // The resolvable names of the list, joined with ", ".
    CString FormatXList(const CXYplot& plot) const;
    CString FormatYList(const CXYplot& plot) const;
    void AddToXAxis();
    void AddToYAxis();
    void RemoveFromXAxis();
    void RemoveFromYAxis();
    void AddPlot();
    BOOL DeletePlot();
    BOOL DeleteAllPlots();
    // One transaction: the group's rows replaced; FALSE, with nothing
    // changed and the error shown, on any failure.
    BOOL SavePlots();

    // The single selected row of the plot list, -1 otherwise; kept after
    // the dialog has closed.
    int GetSelectedRow() const { return m_nSelectedRow; }
    CXYplots& GetPlots() { return m_plots; }
    CXYplot* GetCurrentPlot() const { return m_pCurrentPlot; }

    CGrid_PFL_EditXYplot m_plotList;
    CGrid_PFL_EditXYplotFreeSignals m_freeList;
    CGrid_PFL_EditXYplotX m_xList;
    CGrid_PFL_EditXYplotY m_yList;
    COXImageListBox m_typeList;

protected:
    void OnOK() override;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnAddToX();
    afx_msg void OnRemoveFromX();
    afx_msg void OnAddToY();
    afx_msg void OnRemoveFromY();
    afx_msg void OnChangeName();
    afx_msg void OnChangeComment();
    afx_msg void OnSelchangeType();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

private:
    CString SubDeviceType() const;
    int PersonGroup() const;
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

    CMOPFL* m_pFile = nullptr;
    int m_nMode = 3;
    int m_nRememberedId = -1;
    CXYplots m_plots;
    CXYplot* m_pCurrentPlot = nullptr;
    int m_nModified = 0;
    CString m_strName;
    CString m_strComment;
    // Row of the X or Y list -> index in the plot's names.
    std::vector<int> m_xEntries;
    std::vector<int> m_yEntries;
    int m_nSelectedRow = -1;
    BOOL m_bFilling = FALSE;
    CEditorButtonPictures m_buttonPictures;
};
