#pragma once
// What the side-panel pages made of a property grid share: the grid made
// on initialisation with its "Property" / "Value" header, VS.NET look and
// changed rows marked, the page's view kept on binding, the grid filling
// the page on layout, and the grid's change notification handed to the
// page with the changed property.

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"

class CMFCPropertyGridProperty;
class CView;

class CPanelPropertyPage : public CRollupCtrlDlg {
    DECLARE_DYNAMIC(CPanelPropertyPage)
    DECLARE_MESSAGE_MAP()

public:
    void SetContext(CObject* pContext, CObject* pView) override;
    void LayoutPage(int nLeft, int nTop, int nRight, int nBottom) override;

    CMFCPropertyGridCtrl m_properties;

protected:
    explicit CPanelPropertyPage(UINT nIDTemplate);

    BOOL OnInitDialog() override;
    virtual void OnPropertyChanged(CMFCPropertyGridProperty* pProperty) = 0;
    // The property's value as a check box holds it; FALSE for another type.
    static BOOL CheckedValue(const CMFCPropertyGridProperty& property, int& nValue);

    CObject* m_pContext = nullptr;
    CView* m_pView = nullptr;

private:
    afx_msg LRESULT OnGridPropertyChanged(WPARAM wParam, LPARAM lParam);
};
