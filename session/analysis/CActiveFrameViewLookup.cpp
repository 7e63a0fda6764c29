/*
 * Holds one look-up pointer for the whole program and forwards the free functions to it, answering
 * null, 0 or nothing while no look-up is installed.
 */
#include "session/analysis/CActiveFrameViewLookup.h"

namespace {

CActiveFrameViewLookup* g_pLookup = nullptr;

} // namespace

CActiveFrameViewLookup* CActiveFrameViewLookup::Get()
{
    return g_pLookup;
}

// Deletes nothing, so the previous look-up stays with its owner and can be put back by passing the
// returned pointer in again.
CActiveFrameViewLookup* CActiveFrameViewLookup::Set(CActiveFrameViewLookup* pLookup)
{
    CActiveFrameViewLookup* pPrevious = g_pLookup;
    g_pLookup = pLookup;
    return pPrevious;
}

CWnd* GetActiveFrameView(int nViewId, int nPane)
{
    return g_pLookup != nullptr ? g_pLookup->GetActiveFrameView(nViewId, nPane) : nullptr;
}

ULONGLONG GetActiveFrameViewType()
{
    return g_pLookup != nullptr ? g_pLookup->GetActiveViewType() : 0;
}

void HighlightFrameViewPeriod(CWnd* pView, CDC* pDC, int nGroup, int nSubGroup, int nPeriod, int nFlag)
{
    if (g_pLookup != nullptr && pView != nullptr && pDC != nullptr)
        g_pLookup->HighlightPeriod(pView, pDC, nGroup, nSubGroup, nPeriod, nFlag);
}

CAnalyseHelper* GetFrameViewAnalyseHelper(CWnd* pView)
{
    return g_pLookup != nullptr && pView != nullptr ? g_pLookup->GetViewAnalyseHelper(pView) : nullptr;
}
