#pragma once
// The intervals of the session a personal-file view shows: name, start,
// end and comment of every user interval, adding and deleting intervals,
// and picking one as the view's interval. It changes the live intervals
// and announces every change, so the views redraw at once; the bar that
// opened it keeps a copy of the session for Cancel. A compact form shows
// only a list of the intervals and their start and end times.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditIntervals.h"
#include "controls/windows/CMyEdit.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

#include <vector>

class CEditorBarLink;
class CIntervalsBarLink;
class CMOPFL_Interval;
class CMOPFL_Session;
class CMorvexObj;

class CDlgPFL_EditIntervals : public CMorvexDialog, public CIntervalsEditorGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_INTERVALS };
    // A tenth of a second of base samples per spin step.
    static constexpr int kSpinStep = 20;

    // nMode: EditModeAdd adds an interval at once, EditModeDelete deletes
    // the shown interval and EditModeDeleteAll all of them (both then
    // close with IDOK, whatever the answer), anything else edits. pBar
    // gives the session; pParent is the window the dialog belongs to.
    CDlgPFL_EditIntervals(CMorvexObj* pPerson, CMOPFL_Interval* pInterval, int nMode, CEditorBarLink* pBar,
                          CWnd* pParent);
    ~CDlgPFL_EditIntervals() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Normal mode, start side.
    void UpdateControls() override;
    // --- CIntervalsEditorGridOwner ---
    // Error mode leaves only the start (bStartSide) or the end edits
    // usable; normal mode enables by the selection and the modified flag.
    void UpdateControls(BOOL bErrorMode, BOOL bStartSide) override;
    void SelectCommand() override { OnSelect(); }

    // Rebuilds the rows from the session; the initial interval's row
    // becomes current and is loaded.
    void FillGrid();
    // The row into the edits when it is not the loaded one (or forced).
    void LoadRow(int nRow, BOOL bForce);
    // Every row's name, samples and comment into its interval.
    void ApplyRows();
    // Asks to delete the intervals whose start is their end; answers
    // whether they were deleted.
    BOOL DeleteZeroRangeIntervals();

    // The session of the bar's view, or null.
    CMOPFL_Session* GetSession() const;
    CMorvexObj* GetPerson() const { return m_pPerson; }
    BOOL IsCompact() const { return m_bCompact; }
    int GetLoadedRow() const { return m_nLoadedRow; }
    int GetRowStart(int nRow) const { return m_startSamples.at(static_cast<std::size_t>(nRow)); }
    int GetRowEnd(int nRow) const { return m_endSamples.at(static_cast<std::size_t>(nRow)); }
    int GetSessionStart() const { return m_nSessionStart; }
    int GetSessionEnd() const { return m_nSessionEnd; }
    // The window height the dialog opened with (the full form's).
    int GetOpenedHeight() const { return m_rcOpened.Height(); }

    CGrid_PFL_EditIntervals m_grid;
    CMyEdit m_editName;
    CMyEdit m_editFrom;
    CMyEdit m_editTill;
    CMyEdit m_editComment;
    CMyEdit m_editFromCompact;
    CMyEdit m_editTillCompact;
    CComboBox m_list;
    CButton m_toggle;
    CButton m_toggleCompact;

protected:
    afx_msg void OnChangeName();
    afx_msg void OnChangeTime(UINT nId);
    afx_msg void OnChangeComment();
    afx_msg void OnEditChangeList();
    afx_msg void OnSelChangeList();
    afx_msg void OnDeltaPos(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnSelect();
    afx_msg void OnToggleForm();
    void OnOK() override;
    void OnCancel() override;

private:
    // A start (bStart) or end text typed into one of its two edits.
    void TakeTimeText(BOOL bStart, CMyEdit& source);
    // One spin step of the start or the end.
    void StepTime(BOOL bStart, int nDelta);
    // The row's new start or end in its cell, the interval moved there and
    // its length shown.
    void ShowTimeInRow(BOOL bStart, int nRow, const CString& text);
    // Sets an edit's text without running its change handler.
    void SetEditText(CWnd& edit, const CString& text);
    void ClearEdits();
    void FillList();
    // The selected row when exactly one is, else -1.
    int SelectedRow();
    // Whether "Select" would pick another interval than the view's.
    BOOL CanSelect();
    void MakeRowCurrent(int nRow);
    void AfterEdit(BOOL bRepaintView);
    void Broadcast(int nCode, INT_PTR nValue = 0);
    void EnableItem(UINT nId, BOOL bEnable);
    void ShowForm(BOOL bCompact);

    CMorvexObj* m_pPerson;
    CMOPFL_Interval* m_pInitialInterval;
    int m_nMode;
    CEditorBarLink* m_pBar;
    CIntervalsBarLink* m_pIntervalsBar;
    // Start and end sample of each row, exactly (the texts hold hundredths).
    std::vector<int> m_startSamples;
    std::vector<int> m_endSamples;
    int m_nSessionStart = 0;
    int m_nSessionEnd = 0;
    CString m_strSessionStart;
    int m_nLoadedRow = -1;
    BOOL m_bCompact = TRUE;
    // The dialog sets a text itself: its change handler stays out.
    BOOL m_bSettingText = FALSE;
    CRect m_rcOpened;
    CBitmap m_bmpFullForm;
    CBitmap m_bmpCompactForm;
    CEditorButtonPictures m_buttonPictures;
};
