#pragma once
// The base of the editors that split a module collection into free and
// used modules: two lists with a filter switch each (kept in two settings
// rows), the sub-group filter, and the four move buttons. The editor says
// which modules it lists, which are used, and how it saves them.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/PFLGridSupport.h"
#include "dialogs/modules/ModuleEditorSupport.h"
#include "platform/afx/CComboBox.h"

#include <vector>

class CMOPFL;
class CMOPFL_AnalyseModule;
class CMOPFL_AnalyseModules;

class CModuleChoiceDialog : public CMorvexDialog, public CGridModulesOwner, public CGridControlsOwner {
    DECLARE_MESSAGE_MAP()

public:
    // The ids of a template's controls that differ between the editors.
    struct Ids {
        UINT nAllToUsed;
        UINT nToUsed;
        UINT nToFree;
        UINT nAllToFree;
    };
    static constexpr UINT FreeListId = 8419;
    static constexpr UINT UsedListId = 8421;
    static constexpr UINT FreeFilterId = 5234;
    static constexpr UINT UsedFilterId = 5246;
    static constexpr UINT FilterLabelId = 8056;
    static constexpr UINT FilterId = 7611;

    CModuleChoiceDialog(UINT nTemplate, CMorvexObj* pCollection, CWnd* pParent, CMorvexUCGrid& freeList,
                        CMorvexUCGrid& usedList, const Ids& ids, LPCTSTR lpszFreeKey, LPCTSTR lpszUsedKey);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void MarkModified() override;
    void UpdateControls() override;

    void FillFreeList();
    void FillUsedList();
    void SetModulesUsed(BOOL bAll);
    void SetModulesFree(BOOL bAll);

    CMOPFL* GetFile() const { return m_pFile; }
    int GetGroup() const;
    const moduleeditor::Filter& GetFilter() const { return m_filter; }

    CComboBox m_filterBox;

protected:
    // The modules the lists may show.
    virtual bool IsListed(const CMOPFL_AnalyseModule& module) const = 0;
    virtual bool IsUsed(const CMOPFL_AnalyseModule& module) const = 0;
    // FALSE ends the move (a limit reached); nMoved counts the modules
    // already moved by this press.
    virtual BOOL SetUsed(CMOPFL_AnalyseModule& module, bool bUsed, int nMoved) = 0;
    // The used list's further cells of a new row.
    virtual void FillUsedRow(long, CMOPFL_AnalyseModule&) {}
    virtual BOOL UsesColouredHeadings() const = 0;

    void FillList(CMorvexUCGrid& list, bool bUsed, BOOL bFiltered);

    afx_msg void OnFilterChosen();
    afx_msg void OnFreeFilter();
    afx_msg void OnUsedFilter();
    // The move buttons of both templates, by their ids.
    afx_msg void OnMoveButton(UINT nId);

    CMOPFL_AnalyseModules* m_pCollection;
    CMOPFL* m_pFile = nullptr;
    CMorvexUCGrid& m_freeList;
    CMorvexUCGrid& m_usedList;
    Ids m_ids;
    CString m_strFreeKey;
    CString m_strUsedKey;
    BOOL m_bFreeFiltered = TRUE;
    BOOL m_bUsedFiltered = TRUE;
    moduleeditor::Filter m_filter;
};
