#include "controls/scrollbar/CScrollbarPair.h"

#include "controls/base/CMorvexControl.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/user/Windows.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

constexpr UINT kBarLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;

}  // namespace

CScrollbarPair::CScrollbarPair() = default;

CScrollbarPair::~CScrollbarPair() = default;

BOOL CScrollbarPair::Create(CMorvexControl& container, CMOMVX_ControlStyle* pStyle)
{
    Destroy();
    CWnd* pParent = container.GetSafeHwnd() != nullptr ? container.GetParent() : nullptr;
    if (pParent == nullptr)
        return FALSE;
    m_pContainer = &container;
    auto make = [&](int nOrientation) -> std::unique_ptr<CMorvexScrollbar> {
        auto pBar = std::make_unique<CMorvexScrollbar>();
        pBar->SetOrientation(nOrientation);
        // Made without a place: hidden until Place shows it.
        if (!pBar->CreateControlWindow(pParent, nullptr))
            return nullptr;
        pBar->AttachConfiguration(pStyle, nullptr, nullptr, "", "", FALSE);
        pBar->SetNotifyWindow(&container);
        return pBar;
    };
    m_pHorizontal = make(CScrollbarLayoutParams::kHorizontal);
    m_pVertical = make(CScrollbarLayoutParams::kVertical);
    if (!m_pHorizontal || !m_pVertical) {
        Destroy();
        return FALSE;
    }
    return TRUE;
}

void CScrollbarPair::Destroy()
{
    m_pHorizontal.reset();
    m_pVertical.reset();
    m_pContainer = nullptr;
    m_rcCorner = RECT{0, 0, 0, 0};
}

BOOL CScrollbarPair::IsShown(const CMorvexScrollbar* pBar) const
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsWindowVisible();
}

RECT CScrollbarPair::Place(const RECT& area, int nThickness, BOOL bHorizontal, BOOL bVertical)
{
    RECT content = area;
    m_rcCorner = RECT{0, 0, 0, 0};
    if (!m_pHorizontal || !m_pVertical)
        return content;
    nThickness = std::max(0, nThickness);
    if (bVertical)
        content.right = std::max(content.left, content.right - nThickness);
    if (bHorizontal)
        content.bottom = std::max(content.top, content.bottom - nThickness);
    const auto place = [](CMorvexScrollbar& bar, BOOL bWanted, const RECT& rect) {
        if (!bWanted) {
            bar.ShowControl(SW_HIDE);
            return;
        }
        bar.MoveToRect(&rect, FALSE);
        // Over the container, so that the pointer on a bar reaches the bar.
        bar.SetControlPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    };
    place(*m_pVertical, bVertical, RECT{content.right, area.top, area.right, content.bottom});
    place(*m_pHorizontal, bHorizontal, RECT{area.left, content.bottom, content.right, area.bottom});
    if (bHorizontal && bVertical)
        m_rcCorner = RECT{content.right, content.bottom, area.right, area.bottom};
    return content;
}

void CScrollbarPair::Draw(Graphics* pGraphics) const
{
    if (pGraphics == nullptr)
        return;
    for (CMorvexScrollbar* pBar : {m_pHorizontal.get(), m_pVertical.get()}) {
        if (IsShown(pBar))
            pBar->Draw(pGraphics, FALSE, kBarLayers);
    }
    if (m_rcCorner.right > m_rcCorner.left && m_rcCorner.bottom > m_rcCorner.top && IsShown(m_pVertical.get())) {
        // The bars draw in the parent's coordinates; the corner too.
        Matrix saved;
        pGraphics->GetTransform(&saved);
        pGraphics->ResetTransform();
        m_pVertical->DrawBackground(
            pGraphics, RectF(static_cast<REAL>(m_rcCorner.left), static_cast<REAL>(m_rcCorner.top),
                             static_cast<REAL>(m_rcCorner.right - m_rcCorner.left),
                             static_cast<REAL>(m_rcCorner.bottom - m_rcCorner.top)));
        pGraphics->SetTransform(&saved);
    }
}

BOOL CScrollbarPair::OnMouseWheel(short zDelta) const
{
    CMorvexScrollbar* pBar = IsShown(m_pVertical.get())     ? m_pVertical.get()
                             : IsShown(m_pHorizontal.get()) ? m_pHorizontal.get()
                                                            : nullptr;
    if (pBar == nullptr)
        return FALSE;
    return zDelta < 0 ? pBar->PageForward() : pBar->PageBack();
}

void CScrollbarPair::ResetContent()
{
    const struct {
        CMorvexScrollbar* pBar;
        int nOrientation;
    } bars[] = {
        {m_pHorizontal.get(), CScrollbarLayoutParams::kHorizontal},
        {m_pVertical.get(), CScrollbarLayoutParams::kVertical},
    };
    for (const auto& bar : bars) {
        if (bar.pBar == nullptr)
            continue;
        bar.pBar->ResetContent();
        bar.pBar->SetOrientation(bar.nOrientation);
        bar.pBar->SetNotifyWindow(m_pContainer);
    }
}
