#pragma once
// Which analysis modules the live signal page's display bar shows, at
// which row and column, in which colour and with how many decimals, and
// the number of rows the automatic placement fills. Works on the file's
// live modules (the opener keeps copies for Cancel); OK writes the layout
// and the number of rows into the parameters database in one transaction.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditDisplay.h"
#include "dialogs/modules/ModuleEditorSupport.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

#include <vector>

class CMOPFL;
class CMOPFL_AnalyseModule;

class CDlgPFL_EditDisplay : public CMorvexDialog, public CDisplayUsedModulesGridOwner, public CGridControlsOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_DISPLAY };
    enum : int { ColRow = 2, ColColumn = 3 };
    static constexpr int MaxUsedModules = 40;
    static constexpr int MaxRows = 3;
    static constexpr UINT StateFree = 1;
    static constexpr UINT StateTaken = 5;

    CDlgPFL_EditDisplay(CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void SetModified(BOOL bModified) override;
    void UpdateControls() override;
    void MarkModified() override { m_bModified = TRUE; }
    void ShowCurrentPosition() override;
    void ClearCurrentPosition() override;

    void FillFreeModules();
    void FillUsedModules();
    int CountUsedModules() const;
    BOOL IsPositionFree(const CMOPFL_AnalyseModule& module) const;
    void CheckPositions();
    void UpdateConflictStates();
    void MoveToUsed(BOOL bAll);
    void MoveToFree(BOOL bAll);
    void Autoplace();
    // FALSE, with nothing written and the error shown, when a write fails.
    BOOL SaveDisplay();

    int GetNumberOfRows() const { return m_nRows; }
    BOOL ArePositionsValid() const { return m_bPositionsValid; }

    CGrid_PFL_EditDisplayFreeModuls m_freeGrid;
    CGrid_PFL_EditDisplayUsedModuls m_usedGrid;
    CComboBox m_filterBox;

protected:
    void OnOK() override;
    afx_msg void OnFilterChosen();
    afx_msg void OnAllToUsed() { MoveToUsed(TRUE); }
    afx_msg void OnToUsed() { MoveToUsed(FALSE); }
    afx_msg void OnToFree() { MoveToFree(FALSE); }
    afx_msg void OnAllToFree() { MoveToFree(TRUE); }
    afx_msg void OnAutoplace() { Autoplace(); }
    afx_msg void OnRowChanged() { TakePosition(IDC_PFL_ED_ROW, ColRow); }
    afx_msg void OnColumnChanged() { TakePosition(IDC_PFL_ED_COLUMN, ColColumn); }
    afx_msg void OnRowsSpin(NMHDR* pNMHDR, LRESULT* pResult);

private:
    static bool IsUsed(const CMOPFL_AnalyseModule& module);
    // The file's modules the key-table rows of its sub-device type name
    // (for each row the first in tree order), in the rows' order; none
    // after an error of the query (shown).
    std::vector<CMOPFL_AnalyseModule*> RowModules() const;
    static BOOL IsTaken(const CMOPFL_AnalyseModule& module, const std::vector<CMOPFL_AnalyseModule*>& others);
    void TakePosition(int nEditId, int nColumn);
    void SetPositionTexts(const CString& strRow, const CString& strColumn);
    void ShowRows();

    CMOPFL* m_pFile;
    BOOL m_bPositionsValid = TRUE;
    moduleeditor::Filter m_filter;
    int m_nRows = 1;
    BOOL m_bFilling = FALSE;
};
