/*
 * Implements controls that show nothing but a framed background. The shared base class does the
 * styling, placing and painting; the concrete kinds at the end add only a caption and a layout
 * type. Style and size both go into the layout object, from which the background is drawn.
 */
#include "controls/placeholders/CMorvexPlaceholder.h"


using namespace Gdiplus;

IMPLEMENT_DYNAMIC(CMorvexPlaceholder, CMorvexControl)

CMorvexPlaceholder::CMorvexPlaceholder(LPCTSTR lpszCaption, std::unique_ptr<CPlaceholderLayoutParams> pLayout)
    : CMorvexControl(lpszCaption)
    , m_pLayout(std::move(pLayout))
{
    // The base works through this plain pointer, while m_pLayout keeps the ownership.
    m_pParams = m_pLayout.get();
}

CMorvexPlaceholder::~CMorvexPlaceholder()
{
    // The window goes while the layout it may still reach is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CMorvexPlaceholder::TakeStyle()
{
    // The layout takes over the Graphics, or gets null while there is no window.
    m_pLayout->Setup(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
}

void CMorvexPlaceholder::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The base call comes first because TakeStyle reads m_pStyle.
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    TakeStyle();
    m_pLayout->Recalculate();
    EnableSampleContent(bSample);
}

void CMorvexPlaceholder::ApplyStyle()
{
    TakeStyle();
    // Fits the new style to the place the control already has, as Setup returns it to its design
    // size.
    m_pLayout->Refit();
    DropBackgroundCache();
}

void CMorvexPlaceholder::SetText(const CString& text)
{
    m_strCaption = text;
    m_pLayout->Recalculate();
}

void CMorvexPlaceholder::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The geometry is fitted before the window moves, so a paint caused by the move finds the new
    // size.
    m_pLayout->FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexPlaceholder::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawPanelBackground(pGraphics, *m_pLayout);
}

// Each kind creates its own layout and passes it to the base, which owns it from then on.
#define MORVEX_IMPLEMENT_PLACEHOLDER(Name, Layout, Caption)                                  \
    IMPLEMENT_DYNCREATE(Name, CMorvexPlaceholder)                                            \
    Name::Name() : CMorvexPlaceholder(Caption, std::make_unique<Layout>()) {}                \
    Name::~Name() = default;

MORVEX_IMPLEMENT_PLACEHOLDER(CMorvexPlayer, CPlayerLayoutParams, "Player")
MORVEX_IMPLEMENT_PLACEHOLDER(CMorvexSlider, CSliderLayoutParams, "Slider")
MORVEX_IMPLEMENT_PLACEHOLDER(CMorvexSpinner, CSpinnerLayoutParams, "Spinner")
MORVEX_IMPLEMENT_PLACEHOLDER(CMorvexVuMeter, CVuMeterLayoutParams, "VuMeter")
