#include "controls/coloredit/CMorvexColorEdit.h"

#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/user/Windows.h"

#include <algorithm>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexColorEdit, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexColorEdit, CMorvexPresentationControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_COLOR_PICKED, &CMorvexColorEdit::OnColorPicked)
END_MESSAGE_MAP()

namespace {

bool IsRelayed(UINT nMessage)
{
    return nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONDOWN || nMessage == WM_LBUTTONUP ||
           nMessage == WM_LBUTTONDBLCLK;
}

}  // namespace

CMorvexColorEdit::CMorvexColorEdit() : CMorvexColorEdit("")
{
}

CMorvexColorEdit::CMorvexColorEdit(LPCTSTR lpszCaption)
    : CMorvexPresentationControl(lpszCaption)
{
    if (m_strCaption.IsEmpty())
        m_strCaption = "ColorEdit";
    m_pParams = &m_layout;
    SetColor(kInitialColor);
}

CMorvexColorEdit::~CMorvexColorEdit()
{
    Close();
    m_pPicker.reset();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Configuration -----------------------------------------------------------------

void CMorvexColorEdit::AttachEditStyle()
{
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexColorEdit::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    PlacePopup();
    DropBackgroundCache();
}

void CMorvexColorEdit::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                           LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    AttachEditStyle();
    CreatePopup();
    EnableSampleContent(bSample);
}

void CMorvexColorEdit::ApplyStyle()
{
    AttachEditStyle();
    if (m_pPicker) {
        m_pPicker->LookUpStyle(m_pStyle);
        m_pPicker->ApplyStyle();
    }
    // The pop-up's size may have changed with the style.
    const RECT& rc = m_layout.m_rcWindow;
    if (rc.right > rc.left && rc.bottom > rc.top)
        PlacePopup();
    DropBackgroundCache();
}

void CMorvexColorEdit::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
}

void CMorvexColorEdit::SetColor(DWORD dwColor)
{
    m_dwColor = dwColor;
    CMColorEditPickerBtn::BuildSwatchGradient(m_swatch, dwColor);
}

void CMorvexColorEdit::NotifyOwner()
{
    PostToTarget(WM_COLOR_PICKED, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(m_dwColor));
}

// --- The pop-up -------------------------------------------------------------------------

void CMorvexColorEdit::CreatePopup()
{
    Close();
    m_pPicker.reset();
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    auto pPicker = std::make_unique<CMorvexColorEditPicker>();
    pPicker->SetControlType(kPopupTypeId);
    // No rectangle: the window stays hidden for good.
    if (!pPicker->CreateControlWindow(pParent, nullptr))
        return;
    pPicker->AttachToOwner(m_pStyle, this);
    // This control posts the leave itself.
    pPicker->SetLeaveTracking(FALSE);
    m_pPicker = std::move(pPicker);
    const RECT& rc = m_layout.m_rcWindow;
    if (rc.right > rc.left && rc.bottom > rc.top)
        PlacePopup();
}

void CMorvexColorEdit::PlacePopup()
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    CRect client(0, 0, 0, 0);
    pParent->GetClientRect(&client);
    const RECT P = client;
    const RECT R{m_layout.m_nDrawLeft, m_layout.m_nDrawTop, m_layout.m_nDrawLeft + m_layout.m_nDrawWidth,
                 m_layout.m_nDrawTop + m_layout.m_nDrawHeight};
    const LONG w = m_layout.GetPopupWidth();
    const LONG h = m_layout.GetPopupHeight();
    RECT popup{};
    // Below, else above, else cut to the larger of the two spaces; never
    // over the colour edit.
    if (P.bottom - R.bottom >= h) {
        popup.top = R.bottom;
        popup.bottom = R.bottom + h;
    } else if (R.top - P.top >= h) {
        popup.top = R.top - h;
        popup.bottom = R.top;
    } else if (P.bottom - R.bottom < R.top - P.top) {
        popup.top = P.top;
        popup.bottom = R.top;
    } else {
        popup.top = R.bottom;
        popup.bottom = P.bottom;
    }
    // Left-aligned with it, else right-aligned, else at the parent's
    // right edge, cut to the parent when that is narrower.
    if (P.right - R.left >= w) {
        popup.left = R.left;
        popup.right = R.left + w;
    } else if (R.right - P.left >= w) {
        popup.right = R.right;
        popup.left = R.right - w;
    } else {
        popup.right = P.right;
        popup.left = P.right - P.left >= w ? P.right - w : P.left;
    }
    m_rcPopup = popup;
    POINT corners[2] = {{popup.left, popup.top}, {popup.right, popup.bottom}};
    ::MapWindowPoints(pParent->GetSafeHwnd(), m_hWnd, corners, 2);
    m_rcPopupClient = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};

    Close();
    if (m_pPicker)
        m_pPicker->MoveToRect(&m_rcPopup, FALSE);
    DropBackgroundCache();
}

void CMorvexColorEdit::Close()
{
    if (!m_bOpen)
        return;
    m_bOpen = FALSE;
    ReleaseMouse();
}

// --- Drawing -------------------------------------------------------------------------------

ColorEditState CMorvexColorEdit::GetShownState() const
{
    if (m_bOpen)
        return ColorEditState::Open;
    return m_bHover ? ColorEditState::Hover : ColorEditState::Normal;
}

void CMorvexColorEdit::DrawContentLayer(Graphics* pGraphics)
{
    const CColorEditLayoutParams::StateLook& look = m_layout.GetLook(GetShownState());
    DrawFramedBackground(pGraphics, m_layout.m_rcOuter, false, m_layout.m_fFrameWidth, m_layout.m_fCornerRadius,
                         look.fill, look.frame);
    DrawFramedBackground(pGraphics, m_layout.m_rcSwatch, false, m_layout.m_fSwatchFrameWidth,
                         m_layout.m_fSwatchCornerRadius, m_swatch, look.swatchFrame);
    DrawFramedBackground(pGraphics, m_layout.m_rcButton, false, m_layout.m_fButtonFrameWidth,
                         m_layout.m_fButtonCornerRadius, look.buttonFill, look.buttonFrame);
    const SolidBrush arrow{Color(look.arrow)};
    pGraphics->FillPolygon(&arrow, m_layout.m_arrow.data(), static_cast<INT>(m_layout.m_arrow.size()));
}

void CMorvexColorEdit::DrawForegroundLayer(Graphics* pGraphics)
{
    // The pop-up's own Draw puts it at its place in the parent.
    if (m_bOpen && m_pPicker)
        m_pPicker->Draw(pGraphics, TRUE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
}

// --- Input ------------------------------------------------------------------------------------

BOOL CMorvexColorEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->hwnd == m_hWnd && m_bOpen && IsRelayed(pMsg->message) && m_pPicker &&
        m_pPicker->GetSafeHwnd() != nullptr) {
        const POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        if (::PtInRect(&m_rcPopupClient, point)) {
            m_pPicker->PostMessage(pMsg->message, pMsg->wParam,
                                   MAKELPARAM(point.x - m_rcPopupClient.left, point.y - m_rcPopupClient.top));
            return TRUE;
        }
        m_pPicker->PostMessage(WM_MOUSELEAVE, 0, 0);
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

void CMorvexColorEdit::TrackLeave()
{
    if (m_bTrackLeave && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

void CMorvexColorEdit::OnLButtonDown(UINT, CPoint)
{
    TrackLeave();
    // A toggle: while open, any click that did not go to the pop-up
    // closes it.
    if (m_bOpen) {
        Close();
    } else {
        m_bOpen = TRUE;
        CaptureMouse();
    }
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexColorEdit::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    const POINT pt{point.x, point.y};
    const BOOL bHover = ::PtInRect(&m_layout.m_rcBounds, pt);
    if (bHover != m_bHover) {
        m_bHover = bHover;
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
}

void CMorvexColorEdit::OnMouseLeave()
{
    m_bLeaveTracked = FALSE;
    if (m_bHover) {
        m_bHover = FALSE;
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
    Default();
}

LRESULT CMorvexColorEdit::OnColorPicked(WPARAM wParam, LPARAM lParam)
{
    // Only the own pop-up's pick counts.
    if (!m_pPicker || wParam != reinterpret_cast<WPARAM>(m_pPicker.get()))
        return 0;
    Close();
    const DWORD dwColor = static_cast<DWORD>(lParam);
    if (dwColor != m_dwColor) {
        SetColor(dwColor);
        NotifyOwner();
    }
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    return 0;
}
