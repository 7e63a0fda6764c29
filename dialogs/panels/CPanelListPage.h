#pragma once
// What the side-panel pages that list a view's chart definitions share:
// the list on control 8400 filling the page, the owner view, and the
// editor actions: the definition editor run modally with the page as its
// parent, its edit code broadcast after OK, and the editor's own result
// row (or the page's first row) selected afterwards.

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "platform/base/CString.h"

class CMOPFL;
class CMorvexUCGrid;
class CPFL_View;

class CPanelListPage : public CRollupCtrlDlg {
    DECLARE_DYNAMIC(CPanelListPage)

public:
    // The editors' opening modes.
    enum : int { ModeNew = 1, ModeEdit = 3, ModeDelete = 5, ModeDeleteAll = 7, ModeComment = 9 };

    void SetContext(CObject* pContext, CObject* pView) override;
    void LayoutPage(int nLeft, int nTop, int nRight, int nBottom) override;

    // A page's list moved to the rectangle, shown, its columns rebuilt.
    static void LayOutList(CMorvexUCGrid& list, int nLeft, int nTop, int nRight, int nBottom);
    // A row whose numbered heading wears the item's colour (white text on a
    // dark one), the caption in column 0, the item as row data; the row,
    // negative when none was added.
    static long AppendColoredRow(CMorvexUCGrid& list, COLORREF color, const CString& strCaption, void* pItem);
    // After a fill: the list redrawn, the remembered row current, else row 0.
    static void GotoRememberedRow(CMorvexUCGrid& list, long nRememberedRow);

    int GetRowCount() const;
    int GetSelectedCount() const;
    CPFL_View* GetOwnerView() const { return m_pView; }
    // The ID of the definition of the list's current row, -1 without one.
    int GetSelectedId() const;

protected:
    explicit CPanelListPage(UINT nIDTemplate);

    BOOL OnInitDialog() override;

    virtual CMorvexUCGrid& List() const = 0;
    // The page's editor, run modally: its result, and the row of its own
    // list that was its single selected row (negative when none).
    virtual INT_PTR RunEditor(int nMode, int nId, int& nResultRow) = 0;
    // Broadcast after the editor's OK, and after a new current definition.
    virtual int EditedCode() const = 0;
    virtual int SelectedCode() const = 0;
    // The view's definitions, in the view's order.
    virtual int DefinitionCount() const = 0;
    virtual void* DefinitionAt(int nIndex, int& nId) const = 0;
    // FALSE leaves the definition out of the list.
    virtual BOOL IsListed(const void* /*pDefinition*/) const { return TRUE; }
    virtual void SetRowTexts(long nRow, const void* pDefinition) = 0;
    virtual void* CurrentDefinition() const = 0;
    virtual void SetCurrentDefinition(void* pDefinition) = 0;

    // The view's definitions listed again: the row of the current row's ID
    // stays current, else row 0; an empty list leaves the view without a
    // current definition and tells the views so.
    void FillList();
    // The current row's definition becomes the view's, unless it is the
    // view's already and bForce is not set.
    void SelectFromList(BOOL bForce);

    // The definition an action passes: none (-1), the selected one (the
    // action does nothing without it), or the selected one when there is one.
    enum class Passed { None, Selected, SelectedIfAny };
    // What the page selects after the editor's OK.
    enum class AfterEdit { ResultRow, FirstRow, Nothing };
    void RunAction(int nMode, Passed passed, AfterEdit after);

    // A module of a definition as the lists show it: the file's module's
    // short name; for one the file lacks, its key-table short name in
    // capitals in parentheses; nothing when neither has it.
    static CString ModuleText(const CMOPFL* pFile, const CString& strCode, int nGroup, int nSubGroup);
    static void AppendText(CString& strText, const CString& strEntry);

    CMOPFL* File() const;

    CPFL_View* m_pView = nullptr;
    CObject* m_pContext = nullptr;
    BOOL m_bListedOnce = FALSE;
    // Set while the list is filled, so that its row changes select nothing.
    BOOL m_bFilling = FALSE;
};
