#include "config/properties/CSliderProp.h"

#include "platform/afx/CMFCPropertyGridCtrl.h"

IMPLEMENT_DYNAMIC(CPropSliderCtrl, CSliderCtrl)
IMPLEMENT_DYNAMIC(CSliderProp, CMFCPropertyGridProperty)

BEGIN_MESSAGE_MAP(CPropSliderCtrl, CSliderCtrl)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_HSCROLL_REFLECT()
END_MESSAGE_MAP()

CPropSliderCtrl::CPropSliderCtrl(CSliderProp* pProp, COLORREF clrBack)
    : m_pProp(pProp), m_clrBack(clrBack)
{
    m_brush.CreateSolidBrush(clrBack);
}

CPropSliderCtrl::~CPropSliderCtrl() = default;

HBRUSH CPropSliderCtrl::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    pDC->SetBkColor(m_clrBack);
    return m_brush;
}

void CPropSliderCtrl::HScroll(UINT /*nSBCode*/, UINT /*nPos*/)
{
    // The value text follows the thumb while it moves.
    if (m_pProp == nullptr)
        return;
    m_pProp->OnUpdateValue();
    m_pProp->Redraw();
}

CSliderProp::CSliderProp(const CString& strName, long nValue, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(static_cast<LONG>(nValue), VT_I4), lpszDescr, dwData)
{
}

CSliderProp::~CSliderProp() = default;

long CSliderProp::GetPosition() const
{
    return m_varValue.lVal;
}

CPropSliderCtrl* CSliderProp::GetSlider() const
{
    return dynamic_cast<CPropSliderCtrl*>(m_pWndInPlace);
}

CWnd* CSliderProp::CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat)
{
    if (m_pWndList == nullptr)
        return nullptr;
    const COLORREF clrGrid = m_pWndList->GetBkColor();
    const COLORREF clrBack = clrGrid != static_cast<COLORREF>(-1) ? clrGrid : ::GetSysColor(COLOR_WINDOW);
    auto* pSlider = new CPropSliderCtrl(this, clrBack);
    CRect rectSlider = rectEdit;
    rectSlider.left += rectSlider.Height() + 5;
    if (!pSlider->Create(WS_VISIBLE | WS_CHILD, rectSlider, m_pWndList, AFX_PROPLIST_ID_INPLACE)) {
        delete pSlider;
        return nullptr;
    }
    pSlider->SetPos(static_cast<int>(m_varValue.lVal));
    pSlider->Invalidate();
    bDefaultFormat = TRUE;
    return pSlider;
}

BOOL CSliderProp::OnUpdateValue()
{
    CPropSliderCtrl* pSlider = GetSlider();
    if (pSlider == nullptr || pSlider->GetSafeHwnd() == nullptr)
        return TRUE;
    const LONG nOld = m_varValue.lVal;
    const LONG nNew = pSlider->GetPos();
    m_varValue = COleVariant(nNew, VT_I4);
    if (nNew != nOld && m_pWndList != nullptr)
        m_pWndList->OnPropertyChanged(this);
    return TRUE;
}
