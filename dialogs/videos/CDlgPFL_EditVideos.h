#pragma once
// The video clips of the player's session: name, file, start and comment of
// every clip, adding and deleting clips. It changes the live clips; the
// player keeps a copy of the collection for Cancel. While a clip's start
// moves, the player's page is told, so its video line follows. A compact
// form shows only a list of the clips with the start date and time.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditVideos.h"
#include "controls/windows/CMyEdit.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/base/COleDateTime.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

class CDlgPFL_Video;
class CMOPFL;
class CMOPFL_Session;
class CMOPFL_Video;
class CMorvexObj;

class CDlgPFL_EditVideos : public CMorvexDialog, public CVideosEditorGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_VIDEOS };
    enum : int { ModeAdd = 1, ModeEdit = 3, ModeDelete = 5, ModeDeleteAll = 7, ModeComment = 9 };
    static constexpr UINT_PTR kSelectTimer = 17;
    // The [VIDEOS] file name column's width.
    static constexpr int kMaxPathLength = 255;

    // pVideo: the clip to show (none for ModeAdd). pPlayer gives the
    // session, the page to tell and the row to select after OK.
    CDlgPFL_EditVideos(CMOPFL* pFile, CMOPFL_Video* pVideo, int nMode, CDlgPFL_Video* pPlayer);
    ~CDlgPFL_EditVideos() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // CVideosEditorGridOwner: the grid's selection into the controls.
    void UpdateFromSelection(int editMode, int flag) override;

    void FillGrid();
    void FillCombo();
    void ShowSelectedVideo(BOOL bForce);
    // bLocked: the time text is wrong, only the time edits and Cancel work.
    void UpdateControls(BOOL bLocked);
    void UpdateControls() override { UpdateControls(FALSE); }
    void AddVideo();
    // The open dialog's choice into the current clip; FALSE when none was
    // taken (cancelled, or a path too long for the clip's column).
    BOOL BrowseVideoFile();
    // Takes a chosen path: refused (with a message) above kMaxPathLength.
    BOOL TakeVideoFile(const CString& strPath);
    void DeleteVideo();
    void DeleteAllVideos();
    void ToggleLayout();
    // One spin notification's delta on the current clip's start.
    void SpinTime(int nDelta);

    CMOPFL_Session* GetSession() const;
    CMorvexObj* GetVideos() const;
    CMOPFL_Video* GetCurrentVideo() const { return m_pVideo; }
    int GetRememberedRow() const { return m_nRememberedRow; }
    BOOL IsCompact() const { return m_bCompact; }
    BOOL IsLocked() const { return m_bLocked; }
    int GetOpenedHeight() const { return m_rcOpened.Height(); }

    CGrid_PFL_EditVideos m_grid;
    CMyEdit m_editName;
    CMyEdit m_editTime;
    CMyEdit m_editTimeCompact;
    CMyEdit m_editComment;
    CComboBox m_combo;
    CButton m_toggle;
    CButton m_toggleCompact;

protected:
    afx_msg void OnNameChanged();
    afx_msg void OnCommentChanged();
    afx_msg void OnTimeChanged();
    afx_msg void OnCompactTimeChanged();
    afx_msg void OnTimeSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnComboSelChange();
    afx_msg void OnComboEditChange();
    afx_msg void OnAdd() { AddVideo(); }
    afx_msg void OnBrowse() { BrowseVideoFile(); }
    afx_msg void OnDelete() { DeleteVideo(); }
    afx_msg void OnDeleteAll() { DeleteAllVideos(); }
    afx_msg void OnToggle() { ToggleLayout(); }
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void OnOK() override;
    void OnCancel() override;

private:
    void SetEditText(UINT nId, const CString& text);
    void ClearFields();
    int SelectedRow();
    void SelectRow(int nRow);
    void TellPage();
    void Broadcast(int nCode);
    void EnableItem(UINT nId, BOOL bEnable);
    // The Date and Time cells and the shared texts from the clip's start.
    void ShowStart(int nRow);
    static CString DateText(const COleDateTime& time);
    static CString TimeText(const CMOPFL_Video& video);

    CMOPFL* m_pFile;
    CMOPFL_Video* m_pVideo;
    int m_nMode;
    CDlgPFL_Video* m_pPlayer;
    int m_nRememberedRow = -1;
    // The row the selection timer selects.
    int m_nRowToSelect = -1;
    BOOL m_bCompact = FALSE;
    BOOL m_bLocked = FALSE;
    BOOL m_bSettingText = FALSE;
    CRect m_rcOpened;
    CString m_strName;
    CString m_strFileName;
    CString m_strDate;
    CString m_strTime;
    CString m_strComment;
    CBitmap m_bmpFullForm;
    CBitmap m_bmpCompactForm;
    CEditorButtonPictures m_buttonPictures;
};
