#pragma once
// The analysis-module graph definitions of a personal file's sub-device
// type and groups: the editor works on its own copy of the list, moves
// modules between the free and the used list of the selected graph, and on
// OK replaces the stored rows of those groups in one transaction.

#include "controls/chart/plotdefs/CAMGraphs.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditAMGraph.h"
#include "dialogs/definitions/CAMDefinitionEditorDialog.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/COXImageListBox.h"
#include "res/resource.h"

#include <vector>

class CMOAnalyseModule;
class CMOPFL;
class CMorvexObj;

class CDlgPFL_EditAMGraph : public CAMDefinitionEditorDialog, public CAMGraphEditorGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_AMGRAPH };
    // The most modules a graph draws.
    static constexpr int MaxModules = 8;

    CDlgPFL_EditAMGraph(int nMode, int nGraphId, CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;

    // ---- What the lists call ----
    void MarkModified() override;
    void ShowSelectedGraph() override;
    void ClearSelectedGraph() override;
    void UpdateControls() override;

    void FillFreeModuleList(BOOL bClear = FALSE);
    void FillUsedModuleList(BOOL bClear = FALSE);
    // The graph's modules as the list's Components column shows them.
    CString BuildComponentsText(const CAMGraph& graph);
    void AddModules();
    void RemoveModules(BOOL bAll);

    CAMGraphs& GetGraphs() { return m_graphs; }
    CAMGraph* GetEditedGraph() const { return m_pEditedGraph; }

    CGrid_PFL_EditAMGraph m_graphList;
    CGrid_PFL_EditAMGraphFreeAM m_freeList;
    CGrid_PFL_EditAMGraphUsedAM m_usedList;
    COXImageListBox m_typeList;
    CComboBox m_drawTypeBox;

protected:
    CMorvexUCGrid& DefinitionList() override { return m_graphList; }
    CString* EditedText(BOOL bComment) override;
    void AddDefinition() override;
    int DefinitionCount() const override { return m_graphs.GetCount(); }
    int SetDefinitionRow(int nIndex, long nRow) override;
    void ShowSelectedDefinition() override { ShowSelectedGraph(); }
    void ClearSelectedDefinition() override { ClearSelectedGraph(); }
    void RemoveEditedDefinition() override;
    void RemoveAllDefinitions() override;
    void RefillModuleLists() override;
    // Every row of the list's groups replaced.
    BOOL SaveDefinitions() override;

    afx_msg void OnAddModules();
    afx_msg void OnRemoveModules();
    afx_msg void OnRemoveAllModules();
    afx_msg void OnSelchangeType();
    afx_msg void OnSelchangeDrawType();

private:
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

    CAMGraph* m_pEditedGraph = nullptr;
    CAMGraphs m_graphs;
    // Row of the used list -> index in the edited graph's module arrays.
    std::vector<int> m_usedEntries;
};
