#pragma once
// Which analysis modules the ranges bar of the signal page shows (their
// RangesComponent flag), at most eight. Works on the collection it is
// given (the opener's copy); OK writes the flags into the key-table rows of
// the file's sub-device type and the collection's group, in one
// transaction. Only mode 4096, the ranges bar's, is defined.

#include "controls/grid/tables/pfl/CGrid_PFL_EditRanges.h"
#include "dialogs/modules/CModuleChoiceDialog.h"
#include "res/resource.h"

class CDlgPFL_EditRanges : public CModuleChoiceDialog {
public:
    enum { IDD = IDD_PFL_EDIT_RANGES };
    static constexpr int RangesBarMode = 4096;
    static constexpr int RangesBarLimit = 8;

    CDlgPFL_EditRanges(int nMode, CMorvexObj* pCollection, CWnd* pParent);

    BOOL OnInitDialog() override;
    // FALSE, with nothing written and the error shown, when a write fails.
    BOOL SaveRangesSelection();

    CGrid_PFL_EditRangesLeft m_freeGrid;
    CGrid_PFL_EditRangesRight m_usedGrid;

protected:
    bool IsListed(const CMOPFL_AnalyseModule&) const override { return m_nMode == RangesBarMode; }
    bool IsUsed(const CMOPFL_AnalyseModule& module) const override;
    BOOL SetUsed(CMOPFL_AnalyseModule& module, bool bUsed, int nMoved) override;
    BOOL UsesColouredHeadings() const override { return TRUE; }
    void OnOK() override;

private:
    int m_nMode;
    int m_nLimit;
};
