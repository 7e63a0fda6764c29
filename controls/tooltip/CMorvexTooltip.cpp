#include "controls/tooltip/CMorvexTooltip.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"
#include "res/resource.h"

#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexTooltip, CMorvexControl)

CMorvexTooltip::CMorvexTooltip() : m_layout(*this, m_colorMatrix)
{
    m_pParams = &m_layout;
    m_nControlType = kTypeId;
    // Never shown as a window: no tab stop, no focus by Tab.
    m_bTabStopAllowed = FALSE;
}

CMorvexTooltip::~CMorvexTooltip()
{
    // The window goes while the layout is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Control ------------------------------------------------------------------------------

BOOL CMorvexTooltip::CreateControlWindow(CWnd* pParent, const RECT* pRect)
{
    // The base would load the kind's name as the caption, which is the title.
    const CString title = m_strCaption;
    const BOOL bCreated = CMorvexControl::CreateControlWindow(pParent, pRect);
    m_strCaption = title;
    return bCreated;
}

void CMorvexTooltip::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_layout.SetBounds(*pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexTooltip::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                         LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    if (m_pStyle != nullptr)
        m_layout.StartAtDesignSize(m_pStyle->GetDesignWidth(), m_pStyle->GetDesignHeight());
    m_layout.SetBounds(m_layout.m_rcWindow);
    DropBackgroundCache();
    ShowControl(SW_HIDE);
    EnableSampleContent(bSample);
}

void CMorvexTooltip::ApplyStyle()
{
    Relayout();
}

void CMorvexTooltip::Relayout()
{
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    if (m_pStyle != nullptr)
        m_layout.StartAtDesignSize(m_pStyle->GetDesignWidth(), m_pStyle->GetDesignHeight());
    Remeasure();
}

void CMorvexTooltip::Remeasure()
{
    m_layout.Recalculate();
    DropBackgroundCache();
}

void CMorvexTooltip::FillSampleContent()
{
    m_strCaption = "Multiline\ntitle";
    m_strBodyText = "Multiline\ntext\nmore text\neven more text";
    const std::unique_ptr<Bitmap> pPicture(LoadBitmapFromResource(IDR_PUSHPIN_PNG, "PNG"));
    SetPicture(pPicture.get());
}

void CMorvexTooltip::SetDesignSize(int nWidth, int nHeight)
{
    // The base measures again; the balloon keeps its size all the same.
    CMorvexControl::SetDesignSize(nWidth, nHeight);
    DropBackgroundCache();
}

// --- Content ---------------------------------------------------------------------------------

void CMorvexTooltip::SetText(const CString& text)
{
    m_strCaption = text;
    Remeasure();
}

void CMorvexTooltip::SetBodyText(const CString& text)
{
    m_strBodyText = text;
    Remeasure();
}

void CMorvexTooltip::SetPicture(const Bitmap* pBitmap)
{
    m_pPicture.reset();
    if (pBitmap != nullptr && pBitmap->GetWidth() > 0 && pBitmap->GetHeight() > 0)
        m_pPicture.reset(pBitmap->Clone(0, 0, static_cast<INT>(pBitmap->GetWidth()),
                                        static_cast<INT>(pBitmap->GetHeight()), PixelFormat32bppPARGB));
    Remeasure();
}

// --- Overrides -------------------------------------------------------------------------------

void CMorvexTooltip::SetPlacement(int nPlacement)
{
    m_nPlacement = nPlacement;
    Remeasure();
}

void CMorvexTooltip::SetAlignment(int nAlignment)
{
    m_nAlignment = nAlignment;
    Remeasure();
}

void CMorvexTooltip::SetDistance(float fDistance)
{
    m_fDistance = fDistance;
    Remeasure();
}

void CMorvexTooltip::SetTransparency(float fTransparency)
{
    m_fTransparency = fTransparency;
    Remeasure();
}

// --- Anchor ------------------------------------------------------------------------------------

void CMorvexTooltip::SetAnchor(int x, int y)
{
    m_anchor = POINT{x, y};
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The cache is drawn relative to the anchor and stays as it is.
    m_layout.SetAnchor(x, y);
}

// --- Drawing -------------------------------------------------------------------------------------

int CMorvexTooltip::Draw(Graphics* pGraphics, BOOL bClip, UINT nLayers)
{
    if (pGraphics == nullptr)
        return InvalidParameter;
    if (!m_bFocusable || (nLayers != CTRL_LAYER_BACKGROUND && nLayers != CTRL_LAYER_FOREGROUND))
        return Ok;
    pGraphics->GetTransform(m_layout.m_pSavedTransform.get());
    pGraphics->ResetTransform();
    // Saved and restored under the identity transform, in the caller's
    // device coordinates; the balloon reaches past any clip it was given.
    if (bClip) {
        pGraphics->GetClip(m_layout.m_pSavedClip.get());
        pGraphics->ResetClip();
    }
    pGraphics->TranslateTransform(static_cast<REAL>(m_layout.m_nDrawLeft), static_cast<REAL>(m_layout.m_nDrawTop),
                                  MatrixOrderPrepend);
    DrawBackgroundLayer(pGraphics);
    const Status status = pGraphics->GetLastStatus();
    pGraphics->ResetTransform();
    if (bClip)
        pGraphics->SetClip(m_layout.m_pSavedClip.get(), CombineModeReplace);
    pGraphics->SetTransform(m_layout.m_pSavedTransform.get());
    return status;
}

void CMorvexTooltip::DrawBackgroundLayer(Graphics* pGraphics)
{
    if (pGraphics == nullptr)
        return;
    if (GetBackgroundCache() == nullptr)
        RenderBalloon();
    Bitmap* pCache = GetBackgroundCache();
    if (pCache == nullptr)
        return;
    const REAL fWidth = static_cast<REAL>(pCache->GetWidth());
    const REAL fHeight = static_cast<REAL>(pCache->GetHeight());
    const RectF target(m_layout.m_fBalloonX, m_layout.m_fBalloonY, fWidth, fHeight);
    const ColorMatrix matrix = GetColorMatrix();
    ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    pGraphics->DrawImage(pCache, target, 0.0f, 0.0f, fWidth, fHeight, UnitPixel, &attributes);
}

void CMorvexTooltip::RenderBalloon()
{
    const CTooltipLayoutParams& l = m_layout;
    const int nWidth = static_cast<int>(std::ceil(l.m_fBalloonWidth));
    const int nHeight = static_cast<int>(std::ceil(l.m_fBalloonHeight));
    // Nothing to show: an empty balloon, no picture.
    if (nWidth <= 0 || nHeight <= 0)
        return;
    auto pBitmap = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
    if (pBitmap->GetLastStatus() != Ok)
        return;
    {
        Graphics g(pBitmap.get());
        SetHighQualityRendering(&g);
        PaintBalloon(g);
    }
    SetBackgroundCache(pBitmap.release());
}

void CMorvexTooltip::PaintBalloon(Graphics& g) const
{
    const CTooltipLayoutParams& l = m_layout;
    DrawFramedBackground(&g, RectF(0.0f, 0.0f, l.m_fBalloonWidth, l.m_fBalloonHeight), false, l.m_fFrameWidth,
                         l.m_fCornerRadius, l.m_background, l.m_frame);
    if (l.m_bHasTitle) {
        const SolidBrush text{Color(l.m_titleColor)};
        const SolidBrush shadow{Color(l.m_titleShadowColor)};
        const RectF rect(l.m_titlePos.X + l.m_fTitlePaddingX, l.m_titlePos.Y + l.m_fTitlePaddingY,
                         l.m_titleSize.Width, l.m_titleSize.Height);
        DrawTextWithShadow(&g, m_strCaption, *l.m_pTitleFont, rect, l.m_fTitleShadowOffset, l.m_fTitleShadowOffset,
                           l.m_pTitleFormat.get(), &text, &shadow);
    }
    if (l.m_bHasText) {
        const SolidBrush text{Color(l.m_textColor)};
        const SolidBrush shadow{Color(l.m_textShadowColor)};
        const RectF rect(l.m_bodyPos.X + l.m_textPos.X + l.m_fTextPaddingX,
                         l.m_bodyPos.Y + l.m_textPos.Y + l.m_fTextPaddingY, l.m_textSize.Width, l.m_textSize.Height);
        DrawTextWithShadow(&g, m_strBodyText, *l.m_pTextFont, rect, l.m_fTextShadowOffset, l.m_fTextShadowOffset,
                           l.m_pTextFormat.get(), &text, &shadow);
    }
    if (l.m_bHasPicture && m_pPicture) {
        const RectF rect(l.m_bodyPos.X + l.m_pictureOffset.X + l.m_pictureRect.X,
                         l.m_bodyPos.Y + l.m_pictureOffset.Y + l.m_pictureRect.Y, l.m_pictureRect.Width,
                         l.m_pictureRect.Height);
        g.DrawImage(m_pPicture.get(), rect);
    }
}
