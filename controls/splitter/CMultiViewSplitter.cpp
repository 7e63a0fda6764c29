#include "controls/splitter/CMultiViewSplitter.h"

#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CMultiViewSplitter, CSplitterWnd)

BEGIN_MESSAGE_MAP(CMultiViewSplitter, CSplitterWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMultiViewSplitter::CMultiViewSplitter(BOOL bFixed) : m_bFixed(bFixed)
{
    if (m_bFixed) {
        // Panes separated by thin lines.
        m_cxSplitter = m_cySplitter = 1;
        m_cxBorderShare = m_cyBorderShare = 0;
        m_cxSplitterGap = m_cySplitterGap = 1;
        m_cxBorder = m_cyBorder = 1;
    }
}

CMultiViewSplitter::~CMultiViewSplitter() = default;

int CMultiViewSplitter::HitTest(CPoint pt) const
{
    if (m_bFixed)
        return noHit;
    return CSplitterWnd::HitTest(pt);
}

ULONGLONG CMultiViewSplitter::HidePaneView(int row, int col)
{
    const auto idIt = m_viewIdByPane.find(PackPane(row, col));
    if (idIt == m_viewIdByPane.end())
        return kNoView;
    CWnd* pView = GetView(idIt->second);
    if (pView == nullptr)
        return kNoView;
    pView->SetDlgCtrlID(0);
    pView->ShowWindow(SW_HIDE);
    pView->EnableWindow(FALSE);
    return idIt->second;
}

void CMultiViewSplitter::ShowViewInPane(int row, int col, ULONGLONG nViewId)
{
    m_viewIdByPane[PackPane(row, col)] = nViewId;
    CWnd* pView = GetView(nViewId);
    if (pView == nullptr)
        return;
    pView->SetDlgCtrlID(IdFromRowCol(row, col));
    pView->EnableWindow(TRUE);
    pView->ShowWindow(SW_SHOW);
    pView->SetFocus();
}

BOOL CMultiViewSplitter::GetViewPane(ULONGLONG nViewId, int& row, int& col) const
{
    const auto it = m_paneByViewId.find(nViewId);
    if (it == m_paneByViewId.end())
        return FALSE;
    row = static_cast<int>(it->second & 0xFFFF);
    col = static_cast<int>(it->second >> 16);
    return TRUE;
}

ULONGLONG CMultiViewSplitter::AddView(int row, int col, CRuntimeClass* pViewClass, ULONGLONG nViewId,
                                      CCreateContext* pContext)
{
    const ULONGLONG nPreviousId = HidePaneView(row, col);
    // The frames lay the rows out themselves; the size only starts the view.
    if (!CreateView(row, col, pViewClass, CSize(10, 10), pContext)) {
        if (nPreviousId != kNoView)
            ShowViewInPane(row, col, nPreviousId);
        return kNoView;
    }
    CWnd* pView = GetPane(row, col);
    m_paneByViewId[nViewId] = PackPane(row, col);
    m_viewByViewId[nViewId] = pView;
    ShowViewInPane(row, col, nViewId);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    return nViewId;
}

void CMultiViewSplitter::SwitchView(ULONGLONG nViewId)
{
    int row = 0;
    int col = 0;
    if (GetView(nViewId) == nullptr || !GetViewPane(nViewId, row, col))
        return;
    HidePaneView(row, col);
    ShowViewInPane(row, col, nViewId);
    RecalcLayout();
}

CWnd* CMultiViewSplitter::GetView(ULONGLONG nViewId) const
{
    const auto it = m_viewByViewId.find(nViewId);
    return it != m_viewByViewId.end() ? it->second : nullptr;
}

CWnd* CMultiViewSplitter::GetPaneView(int row, int col, ULONGLONG& nViewId) const
{
    const auto it = m_viewIdByPane.find(PackPane(row, col));
    if (it == m_viewIdByPane.end())
        return nullptr;
    CWnd* pView = GetView(it->second);
    if (pView != nullptr)
        nViewId = it->second;
    return pView;
}

void CMultiViewSplitter::CollectViews(std::vector<CBroadcastReceiver*>& views) const
{
    for (const auto& [nViewId, pView] : m_viewByViewId) {
        if (auto* pReceiver = dynamic_cast<CBroadcastReceiver*>(pView))
            views.push_back(pReceiver);
    }
}

void CMultiViewSplitter::BroadcastToViews(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                          INT_PTR nValue4, INT_PTR nValue5)
{
    // Collected first: a handler may switch views.
    std::vector<CBroadcastReceiver*> views;
    CollectViews(views);
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        (*it)->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}

void CMultiViewSplitter::OnDestroy()
{
    m_paneByViewId.clear();
    m_viewIdByPane.clear();
    m_viewByViewId.clear();
    CSplitterWnd::OnDestroy();
}
