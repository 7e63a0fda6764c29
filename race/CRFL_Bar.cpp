/*
 * Ties a bar to its race frame and page, and turns the first command update into a single
 * OnFirstUpdate call. BindView supplies the pointers that derived bars draw from.
 */
#include "race/CRFL_Bar.h"

#include "model/BroadcastUpdate.h"
#include "race/CRFL_CldFrm.h"
#include "race/CRFL_View.h"

IMPLEMENT_DYNAMIC(CRFL_Bar, CPFL_Bar)

CRFL_Bar::CRFL_Bar(DWORD dwHigh, DWORD dwLow, int nOrientation, int nFixedSize, ULONGLONG nAcceptedPage)
    : m_nAcceptedPage(nAcceptedPage)
{
    m_dwKindMask = dwHigh;
    m_dwViewMask = dwLow;
    m_nContextSubMenu = -1;
    m_bFixedSize = TRUE;
    m_nOrientation = nOrientation;
    // The one size is a height for orientation 1 and a width otherwise: (1, 28) gives a bar 28
    // high.
    if (nOrientation == 1)
        m_nFixedHeight = nFixedSize;
    else
        m_nFixedWidth = nFixedSize;
}

void CRFL_Bar::DoPaint(CDC* pDC)
{
    CPFL_Bar::DoPaint(pDC);
}

void CRFL_Bar::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                           INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}

void CRFL_Bar::BindView(CMorvexCldFrm* pFrame)
{
    // A frame of another class leaves both pointers null, so derived bars test them before use.
    m_pRaceFrame = dynamic_cast<CRFL_CldFrm*>(pFrame);
    m_pRaceView = m_pRaceFrame != nullptr ? m_pRaceFrame->GetRaceView() : nullptr;
}

BOOL CRFL_Bar::IsShownForPage(ULONGLONG nPage)
{
    if (nPage == static_cast<ULONGLONG>(-1))
        return TRUE;
    return nPage == m_nAcceptedPage;
}

void CRFL_Bar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    if (m_initialised)
        return;
    // Set before the call, so an update arriving during OnFirstUpdate cannot start it again.
    m_initialised = TRUE;
    OnFirstUpdate();
}
