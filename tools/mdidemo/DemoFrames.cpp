#include "tools/mdidemo/DemoFrames.h"

#include "tools/mdidemo/DemoResources.h"
#include "tools/mdidemo/DemoTrace.h"
#include "tools/mdidemo/DemoViews.h"

#include "platform/afx/CDocument.h"

namespace {

std::string FrameName(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return "none";
    CDocument* pDoc = pFrame->GetActiveDocument();
    return pDoc != nullptr ? std::string(pDoc->GetTitle()) : std::string("-");
}

} // namespace

// ---- CDemoMainFrame ----

IMPLEMENT_DYNAMIC(CDemoMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CDemoMainFrame, CMDIFrameWnd)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoMainFrame::OnTrace)
END_MESSAGE_MAP()

BOOL CDemoMainFrame::OnTrace(UINT)
{
    DemoTrace().Add("main frame");
    return (DemoTrace().m_stopAt & DemoLevelMainFrame) != 0;
}

// ---- CDemoChildFrame ----

IMPLEMENT_DYNCREATE(CDemoChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CDemoChildFrame, CMDIChildWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_MDIACTIVATE, &CDemoChildFrame::OnMdiActivateMessage)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoChildFrame::OnTrace)
    ON_COMMAND(ID_DEMO_FRAME_ONLY, &CDemoChildFrame::OnFrameOnly)
END_MESSAGE_MAP()

BOOL CDemoChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Two rows, one column: the drawing on top, the list below; the row
    // sizes follow the frame in OnSize.
    if (!m_wndSplitter.CreateStatic(this, 2, 1))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CDemoDrawView), CSize(100, 200), pContext) ||
        !m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CDemoListView), CSize(100, 100), pContext))
        return FALSE;
    m_bSplitterMade = true;
    SetActiveView(static_cast<CView*>(m_wndSplitter.GetPane(0, 0)), FALSE);
    return TRUE;
}

void CDemoChildFrame::OnSize(UINT nType, int cx, int cy)
{
    if (m_bSplitterMade && nType != SIZE_MINIMIZED && cy > 0)
        m_wndSplitter.SetRowInfo(0, cy * kTopRowPercent / 100, 10);
    // The base lays out the splitter over the client (RecalcLayout), which
    // places the rows.
    CMDIChildWnd::OnSize(nType, cx, cy);
}

LRESULT CDemoChildFrame::OnMdiActivateMessage(WPARAM wParam, LPARAM lParam)
{
    const HWND activated = reinterpret_cast<HWND>(lParam);
    const BOOL bActivate = activated == m_hWnd;
    // The active child as the client answers it while the message is out.
    CMDIChildWnd* pActive = GetMDIFrame() != nullptr ? GetMDIFrame()->MDIGetActive() : nullptr;
    DemoTrace().Add(std::string("mdiactivate ") + FrameName(this) + (bActivate ? " on" : " off") +
                    " (active " + FrameName(pActive) + ")");
    CMDIChildWnd::OnMDIActivate(bActivate, CWnd::FromHandle(activated), CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

BOOL CDemoChildFrame::OnTrace(UINT)
{
    DemoTrace().Add("child frame " + FrameName(this));
    return (DemoTrace().m_stopAt & DemoLevelChildFrame) != 0;
}

void CDemoChildFrame::OnFrameOnly()
{
    DemoTrace().Add("frame only " + FrameName(this));
}
