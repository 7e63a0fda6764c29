/*
 * Draws and runs a property row whose value is a check box in the name column. OnDrawName places
 * the box and stores its rectangle, which the mouse handlers later test, so clicks on the box work
 * once the row has been drawn. Mouse and space bar both end in Toggle, which changes the value
 * before it tells the grid. Value text, button and editor are switched off by overrides that do
 * nothing.
 */
#include "config/properties/CCheckBoxProp.h"

#include "platform/afx/CMFCPropertyGridCtrl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCheckBoxProp, CMFCPropertyGridProperty)

CCheckBoxProp::CCheckBoxProp(const CString& strName, BOOL bCheck, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(static_cast<LONG>(bCheck), VT_I4), lpszDescr, dwData)
{
}

CCheckBoxProp::~CCheckBoxProp() = default;

BOOL CCheckBoxProp::GetCheck() const
{
    // A non-zero low word means checked, so a value of 0x10000 reads as unchecked.
    return LOWORD(m_varValue.lVal) != 0 ? TRUE : FALSE;
}

void CCheckBoxProp::OnDrawName(CDC* pDC, CRect rect)
{
    m_rectCheck = rect;
    m_rectCheck.DeflateRect(1, 1);
    // The width is set to the height, which makes the click area a square at the left of the row.
    m_rectCheck.right = m_rectCheck.left + m_rectCheck.Height();

    const COLORREF clrTextOld = pDC->GetTextColor();
    CRect rectName = rect;
    rectName.left = m_rectCheck.right + 1;
    CMFCPropertyGridProperty::OnDrawName(pDC, rectName);

    // A classic box: sunken frame, window-coloured inside, a tick when set.
    CRect rectBox = m_rectCheck;
    // A row 18 high leaves a square of 16; the box takes 13 of it and starts 1 pixel in.
    const int nSide = std::min(rectBox.Width(), 13);
    rectBox.left += (rectBox.Width() - nSide) / 2;
    rectBox.top += (rectBox.Height() - nSide) / 2;
    rectBox.right = rectBox.left + nSide;
    rectBox.bottom = rectBox.top + nSide;
    if (nSide > 4) {
        pDC->FillSolidRect(rectBox, ::GetSysColor(m_bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
        pDC->Draw3dRect(rectBox, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        if (GetCheck()) {
            const COLORREF clrTick = ::GetSysColor(m_bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            // Down-stroke then up-stroke of the tick, two pixels thick.
            const int x0 = rectBox.left + 3;
            const int yMid = rectBox.top + nSide / 2;
            const int nDown = 2;
            for (int i = 0; i <= nDown; ++i)
                pDC->FillSolidRect(x0 + i, yMid - 1 + i, 1, 2, clrTick);
            // With a side of 13 this is 4: the tick covers columns 3 to 9 and leaves 3 free on
            // both sides. For a small box it is zero or less and the up-stroke is skipped.
            const int nUp = nSide - 7 - nDown;
            for (int i = 1; i <= nUp; ++i)
                pDC->FillSolidRect(x0 + nDown + i, yMid - 1 + nDown - i, 1, 2, clrTick);
        }
    }
    pDC->SetTextColor(clrTextOld);
}

void CCheckBoxProp::OnDrawValue(CDC* /*pDC*/, CRect /*rect*/)
{
}

void CCheckBoxProp::OnDrawButton(CDC* /*pDC*/, CRect /*rectButton*/)
{
}

BOOL CCheckBoxProp::OnEdit(LPPOINT /*lptClick*/)
{
    return FALSE;
}

void CCheckBoxProp::Toggle()
{
    // The upper 16 bits survive the change: 0x50001 becomes 0x50000, and the next call restores
    // 0x50001.
    const LONG nHigh = m_varValue.lVal & static_cast<LONG>(0xFFFF0000);
    m_varValue = COleVariant(static_cast<LONG>(nHigh | (LOWORD(m_varValue.lVal) == 0 ? 1 : 0)), VT_I4);
    if (m_pWndList == nullptr)
        return;
    // Repainting needs a window, but the grid is told of the change even without one.
    if (m_pWndList->GetSafeHwnd() != nullptr)
        m_pWndList->InvalidateRect(m_rectCheck);
    m_pWndList->OnPropertyChanged(this);
}

void CCheckBoxProp::OnClickName(CPoint point)
{
    if (m_bEnabled && m_rectCheck.PtInRect(point))
        Toggle();
}

BOOL CCheckBoxProp::OnDblClk(CPoint point)
{
    // Inside the box the first click of the pair has toggled already.
    if (!(m_bEnabled && m_rectCheck.PtInRect(point)))
        Toggle();
    return TRUE;
}

BOOL CCheckBoxProp::PushChar(UINT nChar)
{
    // Space takes the path of a double click outside the box, which toggles once.
    if (nChar == VK_SPACE)
        OnDblClk(CPoint(-1, -1));
    return TRUE;
}
