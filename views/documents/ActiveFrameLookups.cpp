/*
 * Looks up the active child frame anew on each call and asks its page splitter for the current
 * page id or for a page's window. The two side panes work the other way round: they are held as
 * plain pointers that outside code sets and clears, and the typed getters cast them on each call.
 * A file-level object passes the same lookups on to the analysis code through
 * CActiveFrameViewLookup.
 */
#include "views/documents/ActiveFrameLookups.h"

#include "controls/splitter/CMultiViewSplitter.h"
#include "model/CMainFrameAccess.h"
#include "platform/afx/CCmdTarget.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/documents/CMorvexCldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CPFL_View.h"
#include "views/documents/CPropertiesPaneLink.h"

namespace {

CWnd* g_pAnalysesBarView = nullptr;
CWnd* g_pPropertiesBarView = nullptr;

// Null when there is no main frame access, no active child frame, or a frame such as the base one
// that has no splitter.
CMultiViewSplitter* ActiveSplitter()
{
    CMainFrameAccess* pAccess = CMainFrameAccess::Get();
    CMorvexCldFrm* pFrame = pAccess != nullptr ? pAccess->GetActiveChildFrame() : nullptr;
    return pFrame != nullptr ? pFrame->GetPageSplitter() : nullptr;
}

// The analysis below the windows asks for the frame's pages through this.
class CFrameViewLookup : public CActiveFrameViewLookup {
public:
    CFrameViewLookup() { Set(this); }
    ~CFrameViewLookup() override
    {
        // Clears the slot only while it still holds this object, so a lookup set later by other
        // code stays in place.
        if (Get() == this)
            Set(nullptr);
    }
    CWnd* GetActiveFrameView(int nViewId, int) override
    {
        return ::GetActiveFrameView(nViewId == -2 ? kShownPage : static_cast<ULONGLONG>(nViewId));
    }
    // The leading :: is needed: without it the name finds this member, which would call itself
    // without end.
    ULONGLONG GetActiveViewType() override { return ::GetActiveViewType(); }
    void HighlightPeriod(CWnd* pView, CDC* pDC, int nGroup, int nSubGroup, int nPeriod, int nFlag) override
    {
        if (auto* pPage = dynamic_cast<CPFL_View*>(pView))
            pPage->DrawOverlay(pDC, nGroup, nSubGroup, nPeriod, nFlag);
    }
    CAnalyseHelper* GetViewAnalyseHelper(CWnd* pView) override
    {
        auto* pPage = dynamic_cast<CPFL_View*>(pView);
        return pPage != nullptr && pPage->m_pPFLDocument != nullptr ? &pPage->m_pPFLDocument->GetAnalyseHelper()
                                                                     : nullptr;
    }
};

CFrameViewLookup g_frameViewLookup;

} // namespace

ULONGLONG GetActiveViewType()
{
    CMultiViewSplitter* pSplitter = ActiveSplitter();
    return pSplitter != nullptr ? pSplitter->GetActiveViewId() : 0;
}

CWnd* GetActiveFrameView(ULONGLONG nPageId)
{
    CMultiViewSplitter* pSplitter = ActiveSplitter();
    if (pSplitter == nullptr)
        return nullptr;
    if (nPageId == kShownPage) {
        // The shown page is taken from pane 0, 0; the id variable only fills the third argument
        // and is dropped.
        ULONGLONG nShown = 0;
        return pSplitter->GetPaneView(0, 0, nShown);
    }
    return pSplitter->GetView(nPageId);
}

CWnd* GetAnalysesBarView() { return g_pAnalysesBarView; }
CWnd* GetPropertiesBarView() { return g_pPropertiesBarView; }
void SetAnalysesBarView(CWnd* pView) { g_pAnalysesBarView = pView; }
void SetPropertiesBarView(CWnd* pView) { g_pPropertiesBarView = pView; }

// CPropertiesPaneLink comes from the registered window's dynamic type, so a window that does not
// implement it gives null, as does an empty slot.
CPropertiesPaneLink* GetPropertiesPane() { return dynamic_cast<CPropertiesPaneLink*>(g_pPropertiesBarView); }
CAnalysisPaneLink* GetAnalysisPane() { return dynamic_cast<CAnalysisPaneLink*>(g_pAnalysesBarView); }

void CAnalysisPaneLink::UpdatePaneCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}
