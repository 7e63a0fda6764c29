#pragma once
// Shifts the drawn signals of the view's session against each other: each
// listed container gets a horizontal and a vertical display offset, and
// the vertical ones can be added to the stored samples for good.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_MoveSignals.h"
#include "controls/windows/CMyEdit.h"
#include "res/resource.h"

class CMOPFL;
class CMOPFL_SignalContainer;
class CSignalViewTools;

class CDlgPFL_MoveSignals : public CMorvexDialog, public CMoveSignalsGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_MOVE_SIGNALS };
    enum : int { ColName = 0, ColOffsetX = 1, ColOffsetY = 2 };
    // EnableControls' modes: normal, or locked on the X or the Y edit.
    enum : int { ModeNormal = 0, ModeLockX = 1, ModeLockY = 2 };

    // nWindowType picks the signals' colours; the view is the parent.
    CDlgPFL_MoveSignals(ULONGLONG nWindowType, CMOPFL* pFile, CSignalViewTools& view);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // One row per container of the session whose signal is drawn.
    void FillGrid();
    void UpdateControls() override { EnableControls(ModeNormal, 1); }
    // --- CMoveSignalsGridOwner ---
    void EnableControls(int nMode, int nFlag) override;

    void ResetAll();
    // Adds each row's Y offset to its container's samples (after a question).
    void ApplyYOffsets();
    // TRUE once samples were changed: the view refreshes its analysis.
    BOOL GetSamplesChanged() const { return m_bSamplesChanged; }

    CGrid_PFL_MoveSignals m_grid;
    CMyEdit m_editX;
    CMyEdit m_editY;

protected:
    afx_msg void OnXChanged();
    afx_msg void OnYChanged();
    afx_msg void OnXSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnYSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnResetAll();
    afx_msg void OnApplyY();

private:
    // The typed X (bX) or Y offset into the row and its container.
    void TakeOffset(BOOL bX);
    void Spin(BOOL bX, int nDelta);
    // The row's offsets into the edits.
    void ShowSelectedOffsets(int nRow);
    int SelectedRow();
    void SetEditText(CMyEdit& edit, const CString& text);
    // Adds y to every sample; FALSE (nothing changed) when one would leave
    // the 16-bit range.
    static BOOL ShiftSamples(CMOPFL_SignalContainer& container, int y);

    ULONGLONG m_nWindowType;
    CMOPFL* m_pFile;
    CSignalViewTools& m_view;
    BOOL m_bSamplesChanged = FALSE;
    BOOL m_bSettingText = FALSE;
};
