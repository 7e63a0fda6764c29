#pragma once
// The analysis-module XY-plot definitions of a personal file's sub-device
// type and groups: one module on each axis per plot. The twin of the graph
// editor; OK replaces the stored rows of those groups in one transaction,
// and closing, however it closes, tells the program the setup changed.

#include "controls/chart/plotdefs/CAMXYplots.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditAMXYplot.h"
#include "dialogs/definitions/CAMDefinitionEditorDialog.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

class CMOAnalyseModule;
class CMOPFL;
class CMorvexObj;

class CDlgPFL_EditAMXYplot : public CAMDefinitionEditorDialog, public CAMXYplotEditorGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_AMXYPLOT };

    CDlgPFL_EditAMXYplot(int nMode, int nPlotId, CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;

    // ---- What the lists call ----
    void MarkModified() override;
    void ShowSelectedPlot() override;
    void ClearSelectedPlot() override;
    void UpdateControls() override;

    void FillFreeModuleList(BOOL bClear = FALSE);
    void FillXModuleList(BOOL bClear = FALSE);
    void FillYModuleList(BOOL bClear = FALSE);
    CString BuildXComponentText(const CAMXYplot& plot) const;
    CString BuildYComponentText(const CAMXYplot& plot) const;
    void SetXModule();
    void ClearXModule();
    void SetYModule();
    void ClearYModule();

    CAMXYplots& GetPlots() { return m_plots; }
    CAMXYplot* GetEditedPlot() const { return m_pEditedPlot; }

    CGrid_PFL_EditAMXYplot m_plotList;
    CGrid_PFL_EditAMXYplotFreeAM m_freeList;
    CGrid_PFL_EditAMXYplotX m_xList;
    CGrid_PFL_EditAMXYplotY m_yList;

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
    void RefillModuleLists() override;
    // Every row of the list's groups replaced.
    BOOL SaveDefinitions() override;

    afx_msg void OnSetX();
    afx_msg void OnClearX();
    afx_msg void OnSetY();
    afx_msg void OnClearY();

private:
    // One axis of the edited plot.
    struct Axis {
        CString* pCode;
        int* pGroup;
        int* pSubGroup;
    };
    Axis XAxis() const;
    Axis YAxis() const;
    BOOL IsComplete(const CAMXYplot& plot) const;
    BOOL HasNoModules(const CAMXYplot& plot) const;
    BOOL HasSingleSelection() const;
    CString ComponentText(const CString& strCode, int nGroup, int nSubGroup) const;
    void FillAxisList(CMorvexUCGrid& grid, const CString& strCode, int nGroup, int nSubGroup, BOOL bClear);
    void SetAxisModule(const Axis& axis, int nColumn, BOOL bX);
    void ClearAxisModule(const Axis& axis, CMorvexUCGrid& grid, int nColumn, BOOL bX);
    void AfterAxisChanged(int nColumn, BOOL bX, CMorvexUCGrid& cleared);

    CAMXYplot* m_pEditedPlot = nullptr;
    CAMXYplots m_plots;
};
