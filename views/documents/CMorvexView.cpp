/*
 * Gives the pages their shared start-up, activation and drawing groundwork, with empty hooks for
 * the rest. OnInitialUpdate fetches the menu and toolbar ids and sets m_bInitialised, which
 * OnActivateView needs before it touches toolbars or the splitter. Activation makes this view the
 * splitter's current page and reloads its data if another page was current. OnDraw only records
 * the client area and screen size.
 */
#include "views/documents/CMorvexView.h"

#include "controls/splitter/CMultiViewSplitter.h"
#include "model/CMainFrameAccess.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/CChildFrameHost.h"
#include "views/documents/CMorvexCldFrm.h"

IMPLEMENT_DYNAMIC(CMorvexView, CView)

BEGIN_MESSAGE_MAP(CMorvexView, CView)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMorvexView::CMorvexView(ULONGLONG nDocumentKind, ULONGLONG nViewType)
    : m_nDocumentKind(nDocumentKind), m_nViewType(nViewType)
{
    m_rcPlot.SetRectEmpty();
    // Creates the region empty, so it has a valid handle before it is first given a shape.
    m_clipRegion.CreateRectRgn(0, 0, 0, 0);
}

CMorvexView::~CMorvexView() = default;

CMorvexViewDrawingState& CMorvexView::DrawingState()
{
    // One state serves all views: the screen size written by one view's OnDraw is what the others
    // read.
    static CMorvexViewDrawingState state;
    return state;
}

BOOL CMorvexView::ReservedHook1(INT_PTR nArgument) { return FALSE; }
void CMorvexView::ReservedHook2() {}
void CMorvexView::ReservedHook3() {}
void CMorvexView::ReservedHook4() {}
void CMorvexView::ProcessLiveRecord(const BYTE* pRecord, int nBytes) {}

void CMorvexView::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                              INT_PTR nValue5)
{
    if (nCode == UPD_APPLY_BAR_SETUP)
        ApplySetup();
}

void CMorvexView::OnViewSize(UINT nType, int cx, int cy)
{
    Default();
}

void CMorvexView::ReloadData(LONGLONG nSelector) {}
void CMorvexView::ShowContextMenu(CPoint point) {}
void CMorvexView::UpdateLayout() {}
BOOL CMorvexView::EraseBackground(CDC* pDC) { return TRUE; }

void CMorvexView::ApplySetup()
{
    if (m_hWnd != nullptr)
        SetFocus();
}

void CMorvexView::BindObjects()
{
    // Needs the view to be inside its frame already; the pointer is null when that frame is not a
    // CMorvexCldFrm.
    m_pParentFrame = dynamic_cast<CMorvexCldFrm*>(GetParentFrame());
}

LRESULT CMorvexView::OnDevicePacket(WPARAM wParam, LPARAM lParam) { return 0; }

void CMorvexView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (CChildFrameHost* pHost = CChildFrameHost::Get()) {
        m_nMenuId = pHost->GetViewMenuId(m_nDocumentKind, m_nViewType);
        m_nToolbarId = pHost->GetViewToolbarId(m_nDocumentKind, m_nViewType);
    }
    // Until this is set, an activation only reaches the base class.
    m_bInitialised = TRUE;
}

void CMorvexView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Cleared on every call, deactivation too, so the flag speaks only for the latest one.
    m_bReloadedOnActivation = FALSE;
    if (bActivate && m_bInitialised) {
        if (CChildFrameHost* pHost = CChildFrameHost::Get()) {
            // A view whose toolbars do not follow it still makes the call, but with both masks 0.
            const DWORD dwKind = m_bToolbarsFollowView ? static_cast<DWORD>(m_nDocumentKind) : 0;
            const DWORD dwView = m_bToolbarsFollowView ? static_cast<DWORD>(m_nViewType) : 0;
            pHost->ShowToolbarsForState(dwKind, 0, dwView, 0, TRUE, FALSE);
        }
        // If the splitter's current id is 4 and this view's is 8, the id becomes 8, the data is
        // reloaded and the flag is set; the next activation finds 8 and skips all that. Without a
        // splitter the lookup gives 0, so a view with a nonzero type reloads on each activation.
        if (GetActiveViewType() != m_nViewType) {
            CMainFrameAccess* pAccess = CMainFrameAccess::Get();
            CMorvexCldFrm* pFrame = pAccess != nullptr ? pAccess->GetActiveChildFrame() : nullptr;
            // The id is set before ReloadData, so a GetActiveViewType call made during the reload
            // already gives this view when its frame is the active one.
            if (CMultiViewSplitter* pSplitter = pFrame != nullptr ? pFrame->GetPageSplitter() : nullptr)
                pSplitter->SetActiveViewId(m_nViewType);
            ReloadData(-2);
            SetFocus();
            m_bReloadedOnActivation = TRUE;
        }
    }
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CMorvexView::OnDraw(CDC* pDC)
{
    GetClientRect(&m_rcPlot);
    // Printing is left out, because HORZRES and VERTRES would then give the printed page's size in
    // place of the screen's.
    if (pDC != nullptr && !pDC->IsPrinting()) {
        DrawingState().nScreenWidth = pDC->GetDeviceCaps(HORZRES);
        DrawingState().nScreenHeight = pDC->GetDeviceCaps(VERTRES);
    }
}

void CMorvexView::TrackMouseOverBars(UINT nFlags, int x, int y)
{
    Default();
    CChildFrameHost* pHost = CChildFrameHost::Get();
    if (pHost == nullptr || !pHost->IsCursorOverMainFrameBars())
        return;
    if (m_bButtonDown)
        Default();
    // The bars are told of the release as well, since a button let go over them would otherwise be
    // reported to the view that holds the capture.
    pHost->UpdateAllBars(UPD_BAR_MOUSE_RELEASED);
    ::ReleaseCapture();
}

BOOL CMorvexView::OnEraseBkgnd(CDC* pDC)
{
    // The pages paint their whole area through a memory context.
    return FALSE;
}
