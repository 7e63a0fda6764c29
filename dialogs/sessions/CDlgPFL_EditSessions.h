#pragma once
// The sessions editor: renames and comments the sessions of a personal
// file's person and deletes sessions, working on the session objects
// themselves and keeping the sessions bar's tabs in step. The bar that
// opens it keeps a copy of the sessions to put back after Cancel.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditSessions.h"
#include "controls/windows/CMyEdit.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CButton.h"
#include "res/resource.h"

class CEditorBarLink;
class CMOPFL_Session;
class CMorvexObj;
class CSessionsBarLink;

class CDlgPFL_EditSessions : public CMorvexDialog, public CGridRowLoaderOwner {
    DECLARE_DYNAMIC(CDlgPFL_EditSessions)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_SESSIONS };
    // Grid columns.
    enum : int { ColName = 0, ColDate, ColFrom, ColTill, ColLength, ColComment, ColCount };

    // pSessions: the person's sessions container; pSession: the row to
    // select first (null: the first); nMode: EditModeDelete and
    // EditModeDeleteAll act at once and close, any other edits; pBar: the
    // sessions bar, also the parent.
    CDlgPFL_EditSessions(CMorvexObj* pSessions, CMOPFL_Session* pSession, int nMode, CWnd* pBar);
    ~CDlgPFL_EditSessions() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateControls() override;

    // What the grid calls when its current row changed.
    void LoadRow() override { LoadRowForced(FALSE); }
    void LoadRowForced(BOOL bForce);
    // The rows rebuilt from the container; pSelect's row made current and
    // loaded, otherwise no row selected.
    void FillGrid(CMOPFL_Session* pSelect);
    // Every row's name and comment into its session.
    void WriteBack();

    // "Delete": the selected row's session, after the question.
    void DeleteSelected();
    // "Delete all": every session but the first, after the question.
    void DeleteAllButFirst();

    // The session of a row, null past the rows.
    CMOPFL_Session* RowSession(long nRow) const;
    long GetLoadedRow() const { return m_nLoadedRow; }

    CGrid_PFL_EditSessions m_grid;
    CMyEdit m_name;
    CMyEdit m_comment;
    CButton m_add;
    CButton m_delete;
    CButton m_deleteAll;

protected:
    void OnOK() override;
    // The first row whose name is empty, or -1.
    long FindUnnamedRow() const;
    afx_msg void OnChangeName();
    afx_msg void OnChangeComment();
    afx_msg void OnAdd() {}
    afx_msg void OnDelete() { DeleteSelected(); }
    afx_msg void OnDeleteAll() { DeleteAllButFirst(); }

private:
    void AddSessionRow(CMOPFL_Session* pSession);
    // After a deletion: edits emptied, rows rebuilt, the bar refilled on
    // its first tab, everyone told the sessions changed.
    void AfterDeletion();
    // The edits' texts set by the dialog, not typed.
    void SetEditTexts(const CString& strName, const CString& strComment);

    CMorvexObj* m_pSessions;
    CMOPFL_Session* m_pFirstSession;
    int m_nMode;
    CEditorBarLink* m_pBarLink;
    CSessionsBarLink* m_pSessionsLink;
    long m_nLoadedRow = -1;
    BOOL m_bSettingTexts = FALSE;
    CEditorButtonPictures m_buttonPictures;
};
