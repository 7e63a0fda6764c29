/*
 * Creates a property grid, sizes it to the page and turns the grid's registered change message
 * into a virtual call with the changed property. Derived pages fill the grid and react to the
 * change, using CheckedValue to read a check box as 0 or 1.
 */
#include "dialogs/panels/CPanelPropertyPage.h"

#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/afx/CView.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPanelPropertyPage, CRollupCtrlDlg)

BEGIN_MESSAGE_MAP(CPanelPropertyPage, CRollupCtrlDlg)
    ON_REGISTERED_MESSAGE(AFX_WM_PROPERTYCHANGED, &CPanelPropertyPage::OnGridPropertyChanged)
END_MESSAGE_MAP()

CPanelPropertyPage::CPanelPropertyPage(UINT nIDTemplate) : CRollupCtrlDlg(nIDTemplate) {}

void CPanelPropertyPage::SetContext(CObject* pContext, CObject* pView)
{
    m_pContext = pContext;
    m_pView = dynamic_cast<CView*>(pView);
}

BOOL CPanelPropertyPage::OnInitDialog()
{
    CRollupCtrlDlg::OnInitDialog();
    // Check lists: the names take the width. Made small; the layout gives
    // it the page.
    m_properties.ColumnMode = 1;
    m_properties.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 50, 50), this, IDC_PFL_PULT_PROPERTIES);
    m_properties.EnableHeaderCtrl(TRUE, "Property", "Value");
    m_properties.SetVSDotNetLook(TRUE);
    m_properties.MarkModifiedProperties(TRUE);
    return TRUE;
}

void CPanelPropertyPage::LayoutPage(int nLeft, int nTop, int nRight, int nBottom)
{
    if (m_properties.GetSafeHwnd() == nullptr)
        return;
    m_properties.MoveWindow(nLeft, nTop, nRight - nLeft, nBottom - nTop, TRUE);
    m_properties.ShowWindow(SW_SHOW);
}

BOOL CPanelPropertyPage::CheckedValue(const CMFCPropertyGridProperty& property, int& nValue)
{
    const COleVariant& value = property.GetValue();
    // Another variant type leaves nValue unchanged. For VT_I4 only the low 16 bits count: 1 and -1
    // both give 1, while 0x10000 gives 0.
    if (value.vt != VT_I4)
        return FALSE;
    nValue = (value.lVal & 0xFFFF) != 0 ? 1 : 0;
    return TRUE;
}

LRESULT CPanelPropertyPage::OnGridPropertyChanged(WPARAM, LPARAM lParam)
{
    // The grid passes the address of the changed property in LPARAM; a null one is dropped, so
    // OnPropertyChanged can rely on a valid pointer.
    if (auto* pProperty = reinterpret_cast<CMFCPropertyGridProperty*>(lParam))
        OnPropertyChanged(pProperty);
    return 0;
}
