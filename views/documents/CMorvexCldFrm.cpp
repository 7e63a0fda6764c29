/*
 * Keeps a child frame's control bars in step with the page shown and ties the frame to the
 * broadcast. AddBar fills a list of bars the frame does not own; showing, repainting and
 * broadcasting all walk that list and choose bars by their kind and view masks. A bar's m_shown
 * flag holds its switched-on state, which ShowBar writes and ShowBarsForView combines with the
 * masks and the bar's own answer for the view. The frame is in the broadcast from OnCreate to
 * OnDestroy, and page handling is left to overrides, as the base versions are empty.
 */
#include "views/documents/CMorvexCldFrm.h"

#include "model/MorvexGlobals.h"
#include "platform/afx/CWinApp.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CMorvexControlBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMorvexCldFrm, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMorvexCldFrm, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_MDIACTIVATE()
    ON_MESSAGE(WM_MORVEX_RELEASE_OBJECT, &CMorvexCldFrm::OnReleaseObject)
END_MESSAGE_MAP()

namespace {
constexpr UINT kChildFrameIcon = 3700;
constexpr DWORD kEveryBar = 0xFFFFFFFFu;
}

CMorvexCldFrm::CMorvexCldFrm() = default;

CMorvexCldFrm::~CMorvexCldFrm()
{
    // After a normal OnDestroy this is a second removal; it covers a frame object deleted without
    // that message.
    RemoveBroadcastFrame(this);
    for (CObject*& pObject : m_pOwnedBarObjects) {
        delete pObject;
        pObject = nullptr;
    }
    for (CObject*& pObject : m_pOwnedObjects) {
        delete pObject;
        pObject = nullptr;
    }
    // The derived frames have left the main frame's list by now: with the
    // last one gone, the main frame shows its bars for no document.
    if (CChildFrameHost* pHost = CChildFrameHost::Get()) {
        if (pHost->GetChildFrameCount() == 0)
            pHost->ShowControlBarsForState(0, 0);
    }
}

void CMorvexCldFrm::SetFileObject(CMorvexObj* pFileObject)
{
    m_pFileObject = pFileObject;
}

void CMorvexCldFrm::AttachDocument(CDocument* pDocument)
{
    m_pAttachedDocument = pDocument;
}

CMultiViewSplitter* CMorvexCldFrm::GetPageSplitter() const
{
    return nullptr;
}

void CMorvexCldFrm::SwitchView(ULONGLONG nViewType, BOOL bForce, BOOL bNotify)
{
}

void CMorvexCldFrm::RelayoutViews(int nWhich)
{
}

void CMorvexCldFrm::ReleaseObjectFromFrame(CObject* pObject)
{
}

void CMorvexCldFrm::AddBar(CMorvexControlBar* pBar)
{
    // Null and repeated bars are dropped, so one broadcast reaches a bar once however often it was
    // added.
    if (pBar != nullptr && std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end())
        m_bars.push_back(pBar);
}

void CMorvexCldFrm::ShowBarsForView(DWORD dwKindMask, DWORD dwViewMask, DWORD dwValue1, DWORD dwValue2)
{
    // Windows lets only one window be locked at a time, so the call can fail; the result is kept
    // to unlock only a lock taken here.
    const BOOL bLocked = m_hWnd != nullptr && LockWindowUpdate();
    for (CMorvexControlBar* pBar : m_bars) {
        if (pBar == nullptr || pBar->m_hWnd == nullptr)
            continue;
        // One shared bit in either pair is enough: kind masks 0x30 and 0x10 share 0x10, so the bar
        // qualifies even if its view masks share nothing.
        const BOOL bMasks = ((dwKindMask & pBar->m_dwKindMask) | (dwViewMask & pBar->m_dwViewMask)) != 0;
        // m_shown is only read here, so a bar hidden because the view does not suit it comes back
        // on a page that does.
        const BOOL bShow = bMasks && pBar->IsShownForView(dwValue1, dwValue2) && pBar->m_shown;
        ShowControlBar(pBar, bShow, TRUE);
    }
    if (bLocked)
        UnlockWindowUpdate();
    InvalidateBars(kEveryBar, kEveryBar);
    RecalcLayout();
}

void CMorvexCldFrm::BroadcastToBars(DWORD dwKindMask, DWORD dwViewMask, int nCode, INT_PTR nValue1, INT_PTR nValue2,
                                    INT_PTR nValue3, INT_PTR nValue4, INT_PTR nValue5)
{
    if (dwKindMask == 0 && dwViewMask == 0)
        return;
    // A bar's handler may change the list; walk a copy.
    const std::vector<CMorvexControlBar*> bars = m_bars;
    // The copy keeps the walk valid but not the bars alive: a handler must not delete a bar that
    // is still to come.
    for (CMorvexControlBar* pBar : bars) {
        // No window is required here, unlike in ShowBarsForView and InvalidateBars, so a bar
        // without one still gets the code.
        if (pBar != nullptr && pBar->MasksMeet(dwKindMask, dwViewMask))
            pBar->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    }
    if (m_hWnd != nullptr)
        RecalcLayout();
}

void CMorvexCldFrm::InvalidateBars(DWORD dwKindMask, DWORD dwViewMask)
{
    for (CMorvexControlBar* pBar : m_bars) {
        if (pBar == nullptr || pBar->m_hWnd == nullptr || !pBar->IsVisible())
            continue;
        // Every bar meets -1, -1.
        if (pBar->MasksMeet(dwKindMask, dwViewMask))
            pBar->Invalidate(FALSE);
    }
}

void CMorvexCldFrm::ShowBar(CMorvexControlBar* pBar, BOOL bToggle, BOOL bShow)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    // Toggling goes by what is on screen, not by m_shown: a switched-on bar that the current view
    // hides counts as hidden and gets TRUE.
    const BOOL bNewState = bToggle ? !pBar->IsVisible() : bShow;
    ShowControlBar(pBar, bNewState, TRUE);
    pBar->m_shown = bNewState;
    // A bar that refuses is hidden again, yet m_shown keeps the new state for the next
    // ShowBarsForView.
    if (!pBar->IsShownForView(kEveryBar, kEveryBar))
        ShowControlBar(pBar, FALSE, TRUE);
    InvalidateBars(kEveryBar, kEveryBar);
    RecalcLayout();
    RelayoutViews(-1);
}

BOOL CMorvexCldFrm::HasPageViews() const
{
    return FALSE;
}

void CMorvexCldFrm::CollectPageViews(std::vector<CBroadcastReceiver*>& views)
{
}

void CMorvexCldFrm::CollectBars(std::vector<Bar>& bars)
{
    for (CMorvexControlBar* pBar : m_bars) {
        // The masks change from DWORD to int, so a mask with all bits set arrives as -1.
        if (pBar != nullptr)
            bars.push_back({pBar, static_cast<int>(pBar->m_dwKindMask), static_cast<int>(pBar->m_dwViewMask)});
    }
}

void CMorvexCldFrm::RecalcLayout(BOOL bNotify)
{
    // BroadcastToBars and others may run while the frame has no window; the base layout needs one.
    if (m_hWnd != nullptr)
        CMDIChildWnd::RecalcLayout(bNotify);
}

BOOL CMorvexCldFrm::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call and assigned whole, so no style bit chosen before it survives in
    // these modes.
    if (CurrentWorkingMode == 1 || CurrentWorkingMode == 2 || CurrentWorkingMode == 4)
        cs.style = MORVEX_CHILD_FRAME_STYLE;
    return TRUE;
}

int CMorvexCldFrm::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CWinApp* pApp = AfxGetApp())
        m_hIcon = pApp->LoadIcon(kChildFrameIcon);
    if (m_hIcon != nullptr) {
        SetIcon(m_hIcon, TRUE);
        SetIcon(m_hIcon, FALSE);
    }
    // Comes last, so a frame whose base creation failed never enters the broadcast.
    AddBroadcastFrame(this);
    return 0;
}

void CMorvexCldFrm::OnDestroy()
{
    // Leaves before the base handling, so no broadcast reaches a frame that is being torn down.
    RemoveBroadcastFrame(this);
    CMDIChildWnd::OnDestroy();
}

void CMorvexCldFrm::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    // The size must be stored before RelayoutViews, because the overrides lay out the panes in it.
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    RelayoutViews(-1);
}

void CMorvexCldFrm::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // The default handling sizes a child to the MDI client; the cover may be
    // larger, so it is applied after.
    CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
    CRect rcCover;
    if (CChildFrameHost* pHost = CChildFrameHost::Get(); pHost != nullptr && pHost->GetDesktopCover(rcCover)) {
        lpMMI->ptMaxSize.x = rcCover.Width();
        lpMMI->ptMaxSize.y = rcCover.Height();
        // The track size has to grow as well: it caps every size the window can take, so ptMaxSize
        // alone would not be enough.
        lpMMI->ptMaxTrackSize.x = rcCover.Width();
        lpMMI->ptMaxTrackSize.y = rcCover.Height();
    }
}

void CMorvexCldFrm::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    // When activation passes between two of these frames, the one being left sees the other in
    // pActivateWnd and does nothing, so the order of the two messages does not matter. The active
    // frame is cleared only when the next window is null or of another kind.
    if (bActivate)
        SetActiveBroadcastFrame(this);
    else if (dynamic_cast<CMorvexCldFrm*>(pActivateWnd) == nullptr)
        SetActiveBroadcastFrame(nullptr);
}

LRESULT CMorvexCldFrm::OnReleaseObject(WPARAM wParam, LPARAM lParam)
{
    auto* pObject = reinterpret_cast<CObject*>(wParam);
    if (pObject == nullptr)
        return 0;
    // The frame drops its references first, as the object may be deleted just below. Only an
    // object still listed in ReleasedObjects is deleted, so the pointer is not deleted here when
    // the list does not hold it.
    ReleaseObjectFromFrame(pObject);
    if (ReleasedObjects.Contains(pObject))
        ReleasedObjects.DeleteObject(pObject);
    return 0;
}
