#pragma once
// The analysis-module XY-plot definitions of a personal file's sub-device
// type and groups: one module on each axis per plot. The twin of the graph
// editor; OK replaces the stored rows of those groups in one transaction,
// and closing, however it closes, tells the program the setup changed.

#include "controls/chart/plotdefs/CAMXYplots.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditAMXYplot.h"
#include "controls/windows/CMyMorvexComboBox.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

class CMOAnalyseModule;
class CMOPFL;
class CMorvexObj;

class CDlgPFL_EditAMXYplot : public CMorvexDialog, public CAMXYplotEditorGridOwner, public CGridControlsOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_AMXYPLOT };
    enum : int { ModeNew = 1, ModeEdit = 3, ModeDelete = 5, ModeDeleteAll = 7, ModeComment = 9 };
    static constexpr UINT_PTR FocusTimer = 15;

    CDlgPFL_EditAMXYplot(int nMode, int nPlotId, CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- What the lists call ----
    void MarkModified() override;
    void ShowSelectedPlot() override;
    void ClearSelectedPlot() override;
    void UpdateControls() override;

    void FillPlotList();
    void FillFreeModuleList(BOOL bClear = FALSE);
    void FillXModuleList(BOOL bClear = FALSE);
    void FillYModuleList(BOOL bClear = FALSE);
    CString BuildXComponentText(const CAMXYplot& plot) const;
    CString BuildYComponentText(const CAMXYplot& plot) const;
    void SetXModule();
    void ClearXModule();
    void SetYModule();
    void ClearYModule();
    void AddPlot();
    BOOL DeleteSelectedPlot();
    BOOL DeleteAllPlots();
    BOOL SavePlots();

    int GetSelectedRow() const { return m_nSelectedRow; }
    CAMXYplots& GetPlots() { return m_plots; }
    CAMXYplot* GetEditedPlot() const { return m_pEditedPlot; }

    CGrid_PFL_EditAMXYplot m_plotList;
    CGrid_PFL_EditAMXYplotFreeAM m_freeList;
    CGrid_PFL_EditAMXYplotX m_xList;
    CGrid_PFL_EditAMXYplotY m_yList;
    CMyMorvexComboBox m_positionBox;
    CComboBox m_filterBox;

protected:
    void OnOK() override;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnSetX();
    afx_msg void OnClearX();
    afx_msg void OnSetY();
    afx_msg void OnClearY();
    afx_msg void OnChangeName();
    afx_msg void OnChangeComment();
    afx_msg void OnSelchangePosition();
    afx_msg void OnSelchangeFilter();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

private:
    // One axis of the edited plot.
    struct Axis {
        CString* pCode;
        int* pGroup;
        int* pSubGroup;
    };
    Axis XAxis() const;
    Axis YAxis() const;
    CString SubDeviceType() const;
    BOOL IsComplete(const CAMXYplot& plot) const;
    BOOL HasNoModules(const CAMXYplot& plot) const;
    BOOL HasSingleSelection() const;
    CString ComponentText(const CString& strCode, int nGroup, int nSubGroup) const;
    void FillAxisList(CMorvexUCGrid& grid, const CString& strCode, int nGroup, int nSubGroup, BOOL bClear);
    void SetAxisModule(const Axis& axis, int nColumn, BOOL bX);
    void ClearAxisModule(const Axis& axis, CMorvexUCGrid& grid, int nColumn, BOOL bX);
    void AfterAxisChanged(int nColumn, BOOL bX, CMorvexUCGrid& cleared);

    int m_nMode = -1;
    int m_nRequestedId = -1;
    BOOL m_bChanged = FALSE;
    int m_nCurrentGroup = 0;
    int m_nSubGroupFilter = -1;
    int m_nFilterValue = -1;
    CAMXYplot* m_pEditedPlot = nullptr;
    CAMXYplots m_plots;
    CMorvexObj* m_pGroupModules = nullptr;
    CMOPFL* m_pFile = nullptr;
    CString m_strName;
    CString m_strComment;
    CString m_strGroupName;
    int m_nSelectedRow = -1;
    BOOL m_bFilling = FALSE;
    CEditorButtonPictures m_buttonPictures;
};
