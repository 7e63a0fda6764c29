/*
 * Draws a button with a colour swatch and handles the exchange with the colour popup. A click
 * comes back from the parent as a reflected BN_CLICKED and opens the popup with this button as its
 * target. The popup's CPN_SELENDOK sets the colour here and is then passed on to the parent.
 */
#include "controls/button/CColorPickerButton.h"

#include "platform/afx/grid/CCJColorPopup.h"
#include "platform/afx/grid/UGDefs.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CColorPickerButton, CButton)

BEGIN_MESSAGE_MAP(CColorPickerButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CColorPickerButton::OnClicked)
    ON_MESSAGE(CPN_SELENDOK, &CColorPickerButton::OnSelEndOk)
END_MESSAGE_MAP()

void CColorPickerButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Without this style Windows sends no draw request and DrawItem would not run.
    ModifyStyle(0, BS_OWNERDRAW);
}

void CColorPickerButton::SetColor(COLORREF color)
{
    m_color = color;
    // The colour may be set before the window exists; it is then only stored and shows at the
    // first paint.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CColorPickerButton::OnClicked()
{
    CRect rect;
    // Screen coordinates, so the popup opens at the button's lower left corner.
    GetWindowRect(&rect);
    CCJColorPopup::Open(CPoint(rect.left, rect.bottom), m_color, this, "Default", "Custom", m_defaultColor);
}

LRESULT CColorPickerButton::OnSelEndOk(WPARAM wParam, LPARAM)
{
    // Set before the parent is told, so a handler that calls GetColor already reads the new
    // colour.
    SetColor(static_cast<COLORREF>(wParam));
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(CPN_SELENDOK, wParam, static_cast<LPARAM>(GetDlgCtrlID()));
    return 0;
}

void CColorPickerButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    const BOOL bDisabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    const BOOL bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    pDC->Draw3dRect(&rect, ::GetSysColor(bPressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                    ::GetSysColor(bPressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    // The swatch at the left, the caption beside it.
    CRect swatch(rect.left + 4, rect.top + 4, rect.left + 4 + rect.Height() - 8, rect.bottom - 4);
    // The swatch is a square, its side the button's height less 8: 16 for a button 24 high. When
    // disabled it takes the face colour, which leaves only its outline.
    pDC->FillSolidRect(&swatch, bDisabled ? ::GetSysColor(COLOR_BTNFACE) : m_color);
    pDC->FrameRect(&swatch, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
    CString strText;
    GetWindowText(strText);
    CRect textRect(swatch.right + 4, rect.top, rect.right - 2, rect.bottom);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(bDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    CFont* pOld = pDC->SelectObject(GetFont());
    pDC->DrawText(strText, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
}
