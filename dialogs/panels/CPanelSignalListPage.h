#pragma once
// What the side-panel pages that list signals share: the list on control
// 8400 filling the page, each row on its signal's colour with the
// signal's caption, the remembered signal kept current across a refill,
// and the current row's signal made the page's choice, told once.

#include "controls/dialogbase/CRollupCtrlDlg.h"

#include <vector>

class CMOPFL_Signal;
class CMorvexUCGrid;
class CPFL_View;

class CPanelSignalListPage : public CRollupCtrlDlg {
    DECLARE_DYNAMIC(CPanelSignalListPage)

public:
    void SetContext(CObject* pContext, CObject* pView) override;
    void LayoutPage(int nLeft, int nTop, int nRight, int nBottom) override;

protected:
    explicit CPanelSignalListPage(UINT nIDTemplate);

    BOOL OnInitDialog() override;

    virtual CMorvexUCGrid& List() const = 0;
    // The candidates, in order, and those the page lists.
    virtual std::vector<CMOPFL_Signal*> Signals() const = 0;
    virtual BOOL IsListed(const CMOPFL_Signal& signal) const = 0;
    virtual CMOPFL_Signal* CurrentSignal() const = 0;
    virtual void SetCurrentSignal(CMOPFL_Signal* pSignal) = 0;
    virtual int SelectedCode() const = 0;

    void FillList();
    // With rows: the current row's signal, when it is another, becomes the
    // page's and is told; without rows the page has none.
    void SelectCurrentRow();

    CObject* m_pContext = nullptr;
    CPFL_View* m_pView = nullptr;

private:
    BOOL m_bFilling = FALSE;
};
