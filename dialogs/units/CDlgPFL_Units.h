#pragma once
// The display unit of a signal's component, picked from a one-list pop-up:
// a click on another unit converts every open signal of the component and
// the component's rows for the file's device type.

#include "controls/dialogbase/CMorvexDialog.h"
#include "model/CMorvexUnits.h"
#include "platform/afx/CListBox.h"
#include "res/resource.h"

class CMOPFL_Signal;

class CDlgPFL_Units : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_UNITS };

    CDlgPFL_Units(CMOPFL_Signal& signal, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void FillUnitList();
    // The list's row of the signal's unit at opening, -1 when not listed.
    int GetOpenedIndex() const { return m_nOpenedIndex; }
    // Converts to the unit of that row; FALSE (nothing changed) when the
    // component's rows could not all be rewritten.
    BOOL ChangeUnit(int nRow);

    CListBox m_list;

protected:
    afx_msg void OnUnitSelected();

private:
    // The component's units as stored; FALSE without a row.
    BOOL ReadUnits(CStringArray& names, CDoubleArray& factors) const;
    // Every [COMPONENTSTODEVICE] row of the component on the file's device
    // type, in one transaction.
    BOOL RewriteDeviceRows(const CString& strUnit, double dFactor);
    // Every open signal of the component, through the object tree.
    void ConvertOpenSignals(const CString& strUnit, double dFactor);

    CMOPFL_Signal& m_signal;
    int m_nOpenedIndex = -1;
};
