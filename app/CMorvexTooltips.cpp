#include "app/CMorvexTooltips.h"

namespace {

constexpr COLORREF kTipBackground = 0xFFFFFF;

}  // namespace

CMyMorvexTooltip::CMyMorvexTooltip(CWnd* pOwner, DWORD dwKindMask, DWORD dwViewMask, DWORD dwBehaviour,
                                   DWORD dwSetting1, DWORD dwSetting2)
    : m_pOwner(pOwner),
      m_dwKindMask(dwKindMask),
      m_dwViewMask(dwViewMask),
      m_dwBehaviour(dwBehaviour),
      m_dwSetting1(dwSetting1),
      m_dwSetting2(dwSetting2)
{
}

BOOL CMyMorvexTooltip::Create()
{
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    // The behaviour bits are the tip's styles on top of the usual ones.
    if (!m_tooltip.Create(m_pOwner, TTS_ALWAYSTIP | TTS_NOPREFIX | m_dwBehaviour))
        return FALSE;
    // The two settings are the delays before a tip shows and until it goes
    // (milliseconds; 0 keeps the control's own).
    if (m_dwSetting1 != 0)
        m_tooltip.SetDelayTime(TTDT_INITIAL, static_cast<int>(m_dwSetting1));
    if (m_dwSetting2 != 0)
        m_tooltip.SetDelayTime(TTDT_AUTOPOP, static_cast<int>(m_dwSetting2));
    // One plain background: the control paints no gradient.
    m_tooltip.SetTipBkColor(kTipBackground);
    return TRUE;
}

CMorvexTooltips::CMorvexTooltips() = default;

CMorvexTooltips::~CMorvexTooltips() = default;

void CMorvexTooltips::Add(std::unique_ptr<CMyMorvexTooltip> pTooltip)
{
    if (pTooltip != nullptr)
        m_tooltips.push_back(std::move(pTooltip));
}

void CMorvexTooltips::RelayEvent(DWORD dwKindMask, DWORD dwViewMask, MSG* pMsg)
{
    if (pMsg == nullptr)
        return;
    for (const auto& pTooltip : m_tooltips) {
        if (((pTooltip->m_dwKindMask & dwKindMask) | (pTooltip->m_dwViewMask & dwViewMask)) == 0)
            continue;
        if (pTooltip->m_tooltip.GetSafeHwnd() != nullptr)
            pTooltip->m_tooltip.RelayEvent(pMsg);
    }
}

void CMorvexTooltips::RemoveAll()
{
    m_tooltips.clear();
}
