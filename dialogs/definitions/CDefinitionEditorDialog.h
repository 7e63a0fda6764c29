#pragma once
// What the definition editors of a personal file share: the opening modes,
// the name and comment of the edited definition, adding and deleting
// definitions of the list, and the save on OK that keeps the editor open
// when it fails.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/PFLGridSupport.h"
#include "dialogs/pictures/CEditorButtonPictures.h"

class CMOPFL;
class CMorvexUCGrid;

class CDefinitionEditorDialog : public CMorvexDialog, public CGridControlsOwner {
    DECLARE_MESSAGE_MAP()

public:
    // Opening modes; any other value shows the list with nothing selected.
    enum : int { ModeNew = 1, ModeEdit = 3, ModeDelete = 5, ModeDeleteAll = 7, ModeComment = 9 };

    // The single selected row of the list, -1 otherwise; kept after the
    // dialog has closed.
    int GetSelectedRow() const { return m_nSelectedRow; }
    BOOL IsChanged() const { return m_bChanged; }

protected:
    // The editor's own controls, questions and list columns.
    struct Controls {
        int nName;
        int nComment;
        int nAdd;
        int nDelete;
        int nDeleteAll;
        UINT nDeleteQuestion;
        UINT nDeleteAllQuestion;
        UINT_PTR nFocusTimer;
        int nNameColumn;
        int nCommentColumn;
    };

    // Raises m_bFilling for its life, so that the controls' change notices
    // are not taken for the user's.
    class FillingScope {
    public:
        explicit FillingScope(BOOL& bFilling) : m_rFilling(bFilling), m_bWas(bFilling) { bFilling = TRUE; }
        ~FillingScope() { m_rFilling = m_bWas; }
        FillingScope(const FillingScope&) = delete;
        FillingScope& operator=(const FillingScope&) = delete;

    private:
        BOOL& m_rFilling;
        BOOL m_bWas;
    };

    CDefinitionEditorDialog(UINT nIDTemplate, CWnd* pParent, BOOL bBroadcastOnDestroy, const Controls& controls,
                            int nMode, int nRequestedId, CMOPFL* pFile);

    // ---- What each editor provides ----
    // The dialog's and the lists' one update of the controls.
    void UpdateControls() override = 0;
    virtual CMorvexUCGrid& DefinitionList() = 0;
    // The edited definition's name or comment, null without one.
    virtual CString* EditedText(BOOL bComment) = 0;
    virtual void AddDefinition() = 0;
    virtual int DefinitionCount() const = 0;
    // The cells and the row data of the list's row for the definition of
    // the index; its ID.
    virtual int SetDefinitionRow(int nIndex, long nRow) = 0;
    // The list's current definition into the edits, or nothing edited.
    virtual void ShowSelectedDefinition() = 0;
    virtual void ClearSelectedDefinition() = 0;
    // The edited definition out of the list, nothing edited after it.
    virtual void RemoveEditedDefinition() = 0;
    virtual void RemoveAllDefinitions() = 0;
    // One transaction; FALSE, with nothing changed and the error shown, on
    // any failure.
    virtual BOOL SaveDefinitions() = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // In delete-all mode the question comes before anything is loaded:
    // FALSE, with the dialog ended, when it is declined.
    BOOL ConfirmDeleteAllFirst();
    // The last step of OnInitDialog: the opening mode's action.
    void RunOpeningMode();
    void ShowButtonPictures();
    // One row a definition; the requested one becomes the current row.
    void FillDefinitionList();
    BOOL DeleteEditedDefinition();
    BOOL DeleteAllDefinitions();
    // A selection the list makes while it is filled is no change.
    void MarkChangedByUser();
    void MarkChanged();
    // The controls every editor enables alike; the selected row is taken.
    void UpdateSharedControls(BOOL bEdited, BOOL bComplete, BOOL bSingle);

    CString SubDeviceType() const;
    // The group of the file's first person, 0 without one.
    int FirstPersonGroup() const;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnChangeName();
    afx_msg void OnChangeComment();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    CMOPFL* m_pFile = nullptr;
    int m_nMode = -1;
    int m_nRequestedId = -1;
    BOOL m_bChanged = FALSE;
    CString m_strName;
    CString m_strComment;
    int m_nSelectedRow = -1;
    BOOL m_bFilling = FALSE;

private:
    void OnChangeText(BOOL bComment);

    Controls m_controls;
    CEditorButtonPictures m_buttonPictures;
};
