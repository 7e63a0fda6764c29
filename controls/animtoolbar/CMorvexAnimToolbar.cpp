#include "controls/animtoolbar/CMorvexAnimToolbar.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/tooltip/CMorvexTooltip.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexAnimToolbar, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexAnimToolbar, CMorvexControl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

float Limited(float f)
{
    return std::clamp(f, 0.0f, 1.0f);
}

// The style's tooltip side (the bar's edges: 1 top, 2 right, 3 bottom,
// 4 left) as the tooltip's placement (1 below, 2 left, 3 above, 4 right).
int TooltipPlacement(int nSide)
{
    switch (nSide) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return 0;
    }
}

}  // namespace

CMorvexAnimToolbar::CMorvexAnimToolbar() : CMorvexControl("AnimToolbar"), m_layout(&m_nOrientationOverride)
{
    m_pParams = &m_layout;
}

CMorvexAnimToolbar::~CMorvexAnimToolbar()
{
    m_icons.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CMorvexAnimToolbar::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_layout.FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    PlaceTooltips();
    DropBackgroundCache();
}

void CMorvexAnimToolbar::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    m_layout.AttachStyle(m_pStyle);
    m_layout.Recalculate();
    ComputeScales();
    EnableSampleContent(bSample);
}

void CMorvexAnimToolbar::ApplyStyle()
{
    m_layout.AttachStyle(m_pStyle);
    m_layout.Refit();
    StyleTooltips();
    PlaceTooltips();
    ComputeScales();
    DropBackgroundCache();
}

void CMorvexAnimToolbar::SetOrientationOverride(int nOrientation)
{
    m_nOrientationOverride = nOrientation;
    m_layout.Recalculate();
    PlaceTooltips();
    DropBackgroundCache();
}

void CMorvexAnimToolbar::FitCellsToHeight(int nHeight)
{
    float fFit = 1.0f;
    if (nHeight > 0 && m_pStyle != nullptr) {
        // The frame keeps its width: what lies inside it is fitted.
        const float fInside = static_cast<float>(m_pStyle->GetDesignHeight()) - 2.0f * m_layout.m_fFrameWidth;
        if (fInside > 0.0f)
            fFit = std::max(0.0f, static_cast<float>(nHeight) - 2.0f * m_layout.m_fFrameWidth) / fInside;
    }
    if (fFit == m_layout.m_fCellFit)
        return;
    m_layout.m_fCellFit = fFit;
    ApplyStyle();
}

void CMorvexAnimToolbar::FillIcons(const AnimToolbarIcon* pIcons, int nCount, Bitmap* pBackground,
                                   BOOL bLeaveForward, BOOL bMouseActivity)
{
    m_icons.clear();
    m_nHot = m_nPressed = m_nReleased = -1;
    for (int i = 0; pIcons != nullptr && i < nCount; ++i) {
        const AnimToolbarIcon& spec = pIcons[i];
        auto pIcon = std::make_unique<CAnimIcon>();
        pIcon->m_nMessage = spec.nMessage;
        pIcon->m_pPicture.reset(spec.pPicture);
        if (pIcon->m_pPicture) {
            pIcon->m_fPictureWidth = static_cast<float>(pIcon->m_pPicture->GetWidth());
            pIcon->m_fPictureHeight = static_cast<float>(pIcon->m_pPicture->GetHeight());
        }
        if (spec.pMatrix != nullptr)
            pIcon->m_matrix = *spec.pMatrix;
        pIcon->m_pStyle = m_pStyle;
        const CString title = spec.lpszTipTitle != nullptr ? spec.lpszTipTitle : "";
        const CString text = spec.lpszTipText != nullptr ? spec.lpszTipText : "";
        if ((!title.IsEmpty() || !text.IsEmpty()) && GetSafeHwnd() != nullptr && GetParent() != nullptr) {
            auto pTip = std::make_unique<CMorvexTooltip>();
            if (pTip->CreateControlWindow(GetParent(), nullptr)) {
                pTip->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
                pTip->SetText(title);
                pTip->SetBodyText(text);
                pTip->SetFocusable(FALSE);
                pIcon->m_pTooltip = std::move(pTip);
            }
        }
        m_icons.push_back(std::move(pIcon));
    }
    m_pBackground.reset(pBackground);
    m_bLeaveForward = bLeaveForward;
    m_bMouseActivity = bMouseActivity;
    StyleTooltips();
    PlaceTooltips();
    DropBackgroundCache();
}

void CMorvexAnimToolbar::StyleTooltips()
{
    for (const auto& pIcon : m_icons) {
        pIcon->m_fCellWidth = m_layout.m_fIconWidth;
        pIcon->m_fCellHeight = m_layout.m_fIconHeight;
        if (pIcon->m_pTooltip) {
            pIcon->m_pTooltip->SetDistance(m_layout.m_fTooltipValue);
            pIcon->m_pTooltip->SetPlacement(TooltipPlacement(m_layout.m_nTooltipSide));
        }
    }
}

void CMorvexAnimToolbar::PlaceTooltips()
{
    const int n = GetIconCount();
    for (int k = 0; k < n; ++k) {
        if (CMorvexTooltip* pTip = m_icons[static_cast<size_t>(k)]->m_pTooltip.get()) {
            const POINT anchor = m_layout.TooltipAnchor(k, n);
            pTip->SetAnchor(anchor.x, anchor.y);
        }
    }
}

void CMorvexAnimToolbar::ComputeScales()
{
    m_fNormal = Limited(m_layout.m_fNormalScale);
    m_fPressed = Limited(m_layout.m_fPressedScale);
    const float s0 = Limited(m_layout.m_fMinimumScale);
    const float s2 = std::clamp(Limited(m_layout.m_fEdgeScale), s0, 1.0f);
    const float s1 = (s0 + s2) / 2.0f;
    const float s3 = std::clamp(Limited(m_layout.m_fCentreScale), s2, 1.0f);
    m_fScales = {s0, s1, s2, s3};
    m_d1 = s1 - s0;
    m_d2 = s2 - s0;
    m_d3 = s2 - s1;
    m_d4 = s3 - s2;
}

float CMorvexAnimToolbar::ScaleOf(int i) const
{
    const CAnimIcon* pIcon = GetIcon(i);
    if (pIcon == nullptr || !pIcon->m_bEnabled)
        return m_fNormal;
    if (i == m_nPressed && m_layout.m_bPressedZoom)
        return m_fPressed;
    if (!m_layout.m_bMagnify || m_nHot < 0)
        return m_fNormal;
    const float s0 = m_fScales[0];
    const float p = m_fMain;
    const float a = std::fabs(p);
    const float c = m_layout.m_bCrossFalloff ? m_fCross : 1.0f;
    const int n = GetIconCount();
    if (i == m_nHot) {
        // The first and last icons grow towards the bar's ends.
        if ((i == 0 && p < 0.0f) || (i == n - 1 && p > 0.0f))
            return s0 + (1.0f - a) * (m_d4 + m_d2) * c;
        return s0 + ((1.0f - a) * m_d4 + m_d2) * c;
    }
    if (i == m_nHot - 1)
        return p < 0.0f ? s0 + (m_d1 + a * m_d3) * c : s0 + (1.0f - a) * m_d1 * c;
    if (i == m_nHot + 1)
        return p >= 0.0f ? s0 + (m_d1 + a * m_d3) * c : s0 + (1.0f - a) * m_d1 * c;
    return s0;
}

// --- Drawing -----------------------------------------------------------------------------------

void CMorvexAnimToolbar::DrawBackgroundLayer(Graphics* pGraphics)
{
    if (GetBackgroundCache() == nullptr) {
        const RectF& rc = m_layout.m_rcBackground;
        std::unique_ptr<Bitmap> pCache =
            NewBackgroundBitmap(static_cast<INT>(rc.Width), static_cast<INT>(rc.Height));
        if (!pCache)
            return;
        {
            Graphics g(pCache.get());
            SetHighQualityRendering(&g);
            DrawFramedBackground(&g, rc, true, m_layout.m_fFrameWidth, m_layout.m_fCornerRadius, m_layout.m_fill,
                                 m_layout.m_frame);
            const RectF& content = m_layout.m_rcContent;
            Bitmap* pPicture = m_pBackground.get();
            const float fw = pPicture != nullptr ? static_cast<float>(pPicture->GetWidth()) : 0.0f;
            const float fh = pPicture != nullptr ? static_cast<float>(pPicture->GetHeight()) : 0.0f;
            if (fw > 0.0f && fh > 0.0f && content.Width > 0.0f && content.Height > 0.0f &&
                m_layout.m_nPictureMode != 1) {
                RectF at(content.X, content.Y, fw, fh);
                if (m_layout.m_nPictureMode == 2) {
                    const float k = std::min({1.0f, content.Width / fw, content.Height / fh});
                    at.Width = fw * k;
                    at.Height = fh * k;
                    at.X = content.X + (content.Width - at.Width) / 2.0f;
                    at.Y = content.Y + (content.Height - at.Height) / 2.0f;
                } else if (m_layout.m_nPictureMode == 3) {
                    at = content;
                }
                g.DrawImage(pPicture, at);
            }
        }
        SetBackgroundCache(pCache.release());
    }
    DrawBackgroundCache(pGraphics);
}

void CMorvexAnimToolbar::DrawContentLayer(Graphics* pGraphics)
{
    SetHighQualityRendering(pGraphics);
    const int n = GetIconCount();
    BYTE answer = FALSE;
    for (int i = 0; i < n; ++i) {
        CAnimIcon& icon = *m_icons[static_cast<size_t>(i)];
        // An owner that does not answer leaves the previous icon's answer.
        SendToTarget(icon.m_nMessage, 0, reinterpret_cast<LPARAM>(&answer));
        icon.m_bEnabled = answer != 0;
        icon.m_bPressed = i == m_nPressed;
        icon.m_bHot = i == m_nHot;
        if (icon.m_pTooltip)
            icon.m_pTooltip->SetFocusable(i == m_nHot);
    }
    for (int i = 0; i < n; ++i) {
        CAnimIcon& icon = *m_icons[static_cast<size_t>(i)];
        icon.m_fScale = ScaleOf(i);
        const PointF at = m_layout.CellAt(i, n);
        icon.Draw(pGraphics, m_layout, at.X, at.Y);
    }
}

void CMorvexAnimToolbar::DrawForegroundLayer(Graphics* pGraphics)
{
    if (m_layout.m_nTooltipsOnTop != 1)
        return;
    // Only the hot icon's tooltip is shown, and only a shown one paints.
    for (const auto& pIcon : m_icons) {
        if (pIcon->m_pTooltip)
            pIcon->m_pTooltip->Draw(pGraphics, TRUE, CTRL_LAYER_FOREGROUND);
    }
}

// --- Input ------------------------------------------------------------------------------------------

BOOL CMorvexAnimToolbar::PreTranslateMessage(MSG* pMsg)
{
    // Double clicks are not clicks: two quick clicks act once.
    if (pMsg != nullptr && pMsg->hwnd == m_hWnd && pMsg->message == WM_LBUTTONDBLCLK)
        return TRUE;
    return CMorvexControl::PreTranslateMessage(pMsg);
}

void CMorvexAnimToolbar::TrackLeave()
{
    // A hosted toolbar lies under its host's window and hears the mouse
    // through it: the host tells it when the mouse left.
    if (GetOwnerWindow() != nullptr)
        return;
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
}

void CMorvexAnimToolbar::OnMouseMove(UINT, CPoint point)
{
    if (m_bMouseActivity && GetPopupOwner() != nullptr)
        GetPopupOwner()->PostMessage(WM_CTRL_MOUSE_ACTIVITY, 0, 0);
    TrackLeave();
    if (m_nPressed != -1)
        return;
    const int nHot = m_nHot;
    const float fMain = m_fMain;
    const float fCross = m_fCross;
    m_nHot = m_layout.HitTest(POINT{point.x, point.y}, GetIconCount(), &m_fMain, &m_fCross);
    // The magnification follows the mouse on screen, not at some later
    // paint.
    if (m_nHot != nHot || (m_nHot != -1 && (m_fMain != fMain || m_fCross != fCross)))
        Redraw();
}

void CMorvexAnimToolbar::OnLButtonDown(UINT, CPoint point)
{
    if (m_bMouseActivity && GetPopupOwner() != nullptr)
        GetPopupOwner()->PostMessage(WM_CTRL_MOUSE_ACTIVITY, 0, 0);
    TrackLeave();
    const int nHit = HitTest(POINT{point.x, point.y});
    const CAnimIcon* pIcon = GetIcon(nHit);
    m_nPressed = pIcon != nullptr && pIcon->m_bEnabled ? nHit : -1;
    Redraw();
}

void CMorvexAnimToolbar::OnLButtonUp(UINT, CPoint point)
{
    m_nReleased = HitTest(POINT{point.x, point.y});
    const int nPressed = m_nPressed;
    m_nPressed = -1;
    if (nPressed != -1 && m_nReleased == nPressed) {
        PostToTarget(m_icons[static_cast<size_t>(nPressed)]->m_nMessage, 0, 0);
        if (CWnd* pHost = GetOwnerWindow(); pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
            pHost->PostMessage(WM_CTRL_HOST_COLLAPSE, 0, 0);
    }
    Redraw();
}

void CMorvexAnimToolbar::OnMouseLeave()
{
    m_nHot = m_nPressed = m_nReleased = -1;
    m_bTracking = FALSE;
    if (m_bLeaveForward && GetPopupOwner() != nullptr)
        GetPopupOwner()->PostMessage(WM_MOUSELEAVE, 0, 0);
    Redraw();
    Default();
}

void CMorvexAnimToolbar::Redraw()
{
    if (GetSafeHwnd() != nullptr)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}
