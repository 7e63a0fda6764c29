#pragma once
// The analysis-module graph definitions of a personal file's sub-device
// type and groups: the editor works on its own copy of the list, moves
// modules between the free and the used list of the selected graph, and on
// OK replaces the stored rows of those groups in one transaction.

#include "controls/chart/plotdefs/CAMGraphs.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditAMGraph.h"
#include "controls/windows/CMyMorvexComboBox.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/COXImageListBox.h"
#include "res/resource.h"

#include <vector>

class CMOAnalyseModule;
class CMOPFL;
class CMorvexObj;

class CDlgPFL_EditAMGraph : public CMorvexDialog, public CAMGraphEditorGridOwner, public CGridControlsOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_AMGRAPH };
    // Opening modes; any other value shows the list with nothing selected.
    enum : int { ModeNew = 1, ModeEdit = 3, ModeDelete = 5, ModeDeleteAll = 7, ModeComment = 9 };
    // The most modules a graph draws.
    static constexpr int MaxModules = 8;
    static constexpr UINT_PTR FocusTimer = 14;

    CDlgPFL_EditAMGraph(int nMode, int nGraphId, CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- What the lists call ----
    void MarkModified() override;
    void ShowSelectedGraph() override;
    void ClearSelectedGraph() override;
    void UpdateControls() override;

    void FillGraphList();
    void FillFreeModuleList(BOOL bClear = FALSE);
    void FillUsedModuleList(BOOL bClear = FALSE);
    // The graph's modules as the list's Components column shows them.
    CString BuildComponentsText(const CAMGraph& graph);
    void AddModules();
    void RemoveModules(BOOL bAll);
    void AddGraph();
    BOOL DeleteSelectedGraph();
    BOOL DeleteAllGraphs();
    // One transaction: every row of the list's groups replaced; FALSE, with
    // nothing changed and the error shown, on any failure.
    BOOL SaveGraphs();

    // The single selected row of the graph list, -1 otherwise; kept after
    // the dialog has closed.
    int GetSelectedRow() const { return m_nSelectedRow; }
    CAMGraphs& GetGraphs() { return m_graphs; }
    CAMGraph* GetEditedGraph() const { return m_pEditedGraph; }
    int GetCurrentGroup() const { return m_nCurrentGroup; }
    BOOL IsChanged() const { return m_bChanged; }

    CGrid_PFL_EditAMGraph m_graphList;
    CGrid_PFL_EditAMGraphFreeAM m_freeList;
    CGrid_PFL_EditAMGraphUsedAM m_usedList;
    COXImageListBox m_typeList;
    CComboBox m_drawTypeBox;
    CMyMorvexComboBox m_positionBox;
    CComboBox m_filterBox;

protected:
    void OnOK() override;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnAddModules();
    afx_msg void OnRemoveModules();
    afx_msg void OnRemoveAllModules();
    afx_msg void OnChangeName();
    afx_msg void OnChangeComment();
    afx_msg void OnSelchangeType();
    afx_msg void OnSelchangeDrawType();
    afx_msg void OnSelchangePosition();
    afx_msg void OnSelchangeFilter();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

private:
    CString SubDeviceType() const;
    BOOL IsComplete(const CAMGraph& graph) const;
    BOOL HasSingleSelection() const;
    // The file's module of the code, group and sub-group, or null.
    CMOAnalyseModule* FileModule(const CString& strCode, int nGroup, int nSubGroup) const;
    // The module's number in the group collection; -1 when it lacks it.
    int ModuleNumber(int nIndex) const;
    void FillTypeList();
    CString TypeText(const CAMGraph& graph) const;
    // After the used modules changed.
    void AfterModulesChanged(CMorvexUCGrid& cleared);

    int m_nMode = -1;
    int m_nRequestedId = -1;
    BOOL m_bChanged = FALSE;
    int m_nCurrentGroup = 0;
    int m_nSubGroupFilter = -1;
    int m_nFilterValue = -1;
    CAMGraph* m_pEditedGraph = nullptr;
    CAMGraphs m_graphs;
    CMorvexObj* m_pGroupModules = nullptr;
    CMOPFL* m_pFile = nullptr;
    CString m_strName;
    CString m_strComment;
    CString m_strGroupName;
    // Row of the used list -> index in the edited graph's module arrays.
    std::vector<int> m_usedEntries;
    int m_nSelectedRow = -1;
    // Set while the editor fills its own fields.
    BOOL m_bFilling = FALSE;
    CEditorButtonPictures m_buttonPictures;
};
