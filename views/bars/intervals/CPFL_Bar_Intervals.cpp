/*
 * Shows a session's intervals as tabs and keeps the tabs, the signals page and the other bars on
 * the same interval. The session itself is held by the signals page; the bar keeps a list of
 * unowned interval pointers in tab order. Broadcasts refill, extend or rename the tabs, and
 * SelectInterval is the common path for a new choice, passing it to the strip, the page and, if
 * asked, all listeners. Hovering captures the mouse while the pointer is over a tab, so code that
 * replaces intervals ends the hover first.
 */
#include "views/bars/intervals/CPFL_Bar_Intervals.h"

#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMOID.h"
#include "model/gui/CMyMemDC.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "views/CPFLDialogs.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/signals/CPFL_View_Signals.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Intervals, CPFL_Bar)
IMPLEMENT_DYNCREATE(CPFL_Bar_Intervals_Monitor, CPFL_Bar_Intervals)
IMPLEMENT_DYNCREATE(CPFL_Bar_Intervals_Recall, CPFL_Bar_Intervals)

BEGIN_MESSAGE_MAP(CPFL_Bar_Intervals, CPFL_Bar)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_COMMAND(ID_INTERVALS_ADD, &CPFL_Bar_Intervals::OnAdd)
    ON_COMMAND(ID_INTERVALS_DELETE, &CPFL_Bar_Intervals::OnDelete)
    ON_COMMAND(ID_INTERVALS_DELETE_ALL, &CPFL_Bar_Intervals::OnDeleteAll)
    ON_COMMAND(ID_INTERVALS_EDIT, &CPFL_Bar_Intervals::OnEdit)
    ON_COMMAND(ID_INTERVALS_COMMENT, &CPFL_Bar_Intervals::OnComment)
    ON_COMMAND(ID_INTERVALS_SHOW_BRACKETS, &CPFL_Bar_Intervals::OnShowBrackets)
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kAnyPage = ~0ULL;
constexpr ULONGLONG kAllPages = 0x7F;
// Persons and session lists are each a range of ten type ids.
constexpr int kFirstPersonTypeId = 3460;
constexpr int kFirstSessionsTypeId = 3610;
// Added to the first id: the person ids run from 3460 to 3469.
constexpr int kTypeIdRange = 9;

// The session and its subtree, each node of its source's own class.
CMOPFL_Session* CopyOfSession(const CMOPFL_Session* pSession)
{
    // The caller owns the copy. A copy of another class is deleted here and null returned.
    CMorvexObj* pCopy = CopyKeepingClasses(pSession);
    auto* pSessionCopy = dynamic_cast<CMOPFL_Session*>(pCopy);
    if (pSessionCopy == nullptr)
        delete pCopy;
    return pSessionCopy;
}

BOOL IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

} // namespace

// Sends the strip's mouse messages to the bar, so that hovering, clicks and the context menu are
// handled in one place. Wheel messages stay with the strip; their position is in screen
// coordinates and the mapping below would spoil it.
BOOL CPFL_Bar_Intervals::CStrip::PreTranslateMessage(MSG* pMsg)
{
    if (m_pParent == nullptr || pMsg->hwnd != m_hWnd || !IsMouseMessage(pMsg->message) ||
        pMsg->message == WM_MOUSEWHEEL)
        return CTabIntervals::PreTranslateMessage(pMsg);
    // The GET_ macros keep the sign: with the mouse captured, a position left of or above the
    // window is negative.
    POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    ::MapWindowPoints(m_hWnd, m_pParent->GetSafeHwnd(), &point, 1);
    m_pParent->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(point.x, point.y));
    // Goes to CWnd directly, past CTabIntervals, because the bar has already been given the
    // message.
    return CWnd::PreTranslateMessage(pMsg);
}

// The strip fills the whole client area of its parent.
void CPFL_Bar_Intervals::CStrip::GetTabRect(LPRECT lpRect, CWnd* pParent)
{
    pParent->GetClientRect(lpRect);
}

CPFL_Bar_Intervals::CPFL_Bar_Intervals()
{
    SetBarBit(0x4);
    m_nContextSubMenu = 16;
    m_bFixedSize = TRUE;
    m_nOrientation = 1;
    // Also the height OnUpdateCmdUI gives the strip when it makes it.
    m_nFixedHeight = 10;
}

CPFL_Bar_Intervals::~CPFL_Bar_Intervals() = default;

void CPFL_Bar_Intervals::BindFrame(CMorvexCldFrm* pFrame)
{
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
}

CPFL_View_Signals* CPFL_Bar_Intervals::GetSignalsPage() const
{
    return dynamic_cast<CPFL_View_Signals*>(m_signalsView);
}

// Read from the signals page at each call, so the bar has no session pointer of its own to go
// stale. Null without a page.
CMOPFL_Session* CPFL_Bar_Intervals::GetSession() const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    return pPage != nullptr ? pPage->m_pSession : nullptr;
}

BOOL CPFL_Bar_Intervals::CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    BindView(dynamic_cast<CMorvexCldFrm*>(pParentWnd));
    return CPFL_Bar::CreatePlain(pParentWnd, dwStyle, nID);
}

BOOL CPFL_Bar_Intervals::IsShownForPage(ULONGLONG nPage)
{
    if (nPage != kAnyPage && (nPage & kAllPages) == 0)
        return FALSE;
    // Before the strip exists the page alone decides. Afterwards at least two tabs are needed, so
    // a session with a single interval hides the bar.
    return m_tabs.GetSafeHwnd() == nullptr || m_tabs.GetItemCount() > 1;
}

void CPFL_Bar_Intervals::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_bTabsCreated || GetSafeHwnd() == nullptr)
        return;
    // The strip lays out its font and scroll bar by its height when it is
    // made: a bar not laid out yet gives it the fixed height.
    CRect rect;
    GetClientRect(&rect);
    rect.bottom = rect.top + m_nFixedHeight;
    // A failed creation leaves m_bTabsCreated unset, so the next update tries again.
    if (!m_tabs.Create(this, &rect, ::GetSysColor(COLOR_BTNFACE)))
        return;
    m_bTabsCreated = TRUE;
    if (CPFL_View_Signals* pPage = GetSignalsPage())
        pPage->m_bShowIntervalBrackets = m_bShowBrackets;
    // The tabs must be filled before the selection, because SelectInterval rejects a number at or
    // above the interval count.
    FillTabs();
    SelectInterval(0, 1, TRUE);
    m_initialised = TRUE;
}

void CPFL_Bar_Intervals::DoPaint(CDC* pDC)
{
    CMyMemDC dc(pDC, nullptr);
    CPFL_Bar::DoPaint(&dc);
}

void CPFL_Bar_Intervals::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                     INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (GetSafeHwnd() == nullptr)
        return;
    // Codes with a high word, or outside the range from UPD_SETUP_CHANGED to UPD_INTERVAL_PICKED,
    // do not concern the tabs and just repaint. A new code handled in the switch must lie inside
    // this range.
    if ((nCode >> 16) != 0 || nCode < UPD_SETUP_CHANGED || nCode > UPD_INTERVAL_PICKED) {
        Invalidate(FALSE);
        return;
    }
    switch (nCode) {
    case UPD_SESSION_SELECTED:
    case UPD_INTERVALS_REBUILT:
        // Value 1: the newly selected interval is analysed, whatever the
        // broadcast carried.
        RefillTabs(0, 1, TRUE);
        ShowAndRepaintBars();
        break;
    case UPD_INTERVAL_ADDED:
        if (CMOPFL_Session* pSession = GetSession())
            if (auto* pNewest = dynamic_cast<CMOPFL_Interval*>(pSession->GetLastInterval())) {
                // The count before the increment is the new tab's index: with three tabs the new
                // one is number 3. The other tabs and the selection stay as they are.
                AddTab(m_nIntervalCount, pNewest);
                ++m_nIntervalCount;
                m_tabs.Invalidate();
            }
        ShowAndRepaintBars();
        break;
    case UPD_INTERVAL_RENAMED:
        RenumberTabs();
        break;
    // SelectInterval sends this code itself, so the case only repaints; selecting again here would
    // start a loop.
    case UPD_INTERVAL_SELECTED:
    case UPD_INTERVALS_EDITED:
        ShowAndRepaintBars();
        break;
    // Value 1 carries the tab number; SelectInterval ignores one that is out of range.
    case UPD_INTERVAL_PICKED:
        SelectInterval(static_cast<int>(nValue1), 1, TRUE);
        Invalidate(FALSE);
        break;
    default:
        Invalidate(FALSE);
        break;
    }
}

void CPFL_Bar_Intervals::ShowAndRepaintBars()
{
    if (m_frame == nullptr)
        return;
    m_frame->ShowIntervalsBar(FALSE, TRUE);
    m_frame->InvalidateBars(0xFFFFFFFFu, 0xFFFFFFFFu);
}

// Null for an index outside the list, which lets HoverTab pass -1 for no tab.
CMOPFL_Interval* CPFL_Bar_Intervals::GetIntervalAt(int nTab) const
{
    return nTab >= 0 && nTab < static_cast<int>(m_intervals.size()) ? m_intervals[static_cast<std::size_t>(nTab)]
                                                                     : nullptr;
}

// Appends without clearing, so m_intervals must be empty beforehand; RefillTabs sees to that.
// Children that are not intervals get no tab and no number.
void CPFL_Bar_Intervals::FillTabs()
{
    m_nIntervalCount = 0;
    CMOPFL_Session* pSession = GetSession();
    const CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i) {
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(i));
        if (pInterval == nullptr)
            continue;
        AddTab(m_nIntervalCount, pInterval);
        ++m_nIntervalCount;
    }
}

// Tab 0 bears the session's name, the others their number and name, such as "(2) Sprint".
void CPFL_Bar_Intervals::AddTab(int nIndex, CMOPFL_Interval* pInterval)
{
    CString strText;
    if (nIndex == 0) {
        if (const CMOPFL_Session* pSession = GetSession())
            strText = pSession->GetName();
    } else {
        strText.Format("(%d) %s", nIndex, pInterval->GetName().GetString());
    }
    // Pushed before the tab is inserted, because the size less one is the entry's index and goes
    // along with the tab. Without a strip the list still grows.
    m_intervals.push_back(pInterval);
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.InsertItem(-1, strText, static_cast<DWORD>(m_intervals.size() - 1), 1);
}

// Rewrites texts and pointers in place, so the selection and the scroll position are not disturbed
// by a refill. It adds and removes no tabs; both bounds checks keep it within what the strip and
// the list already hold.
void CPFL_Bar_Intervals::RenumberTabs()
{
    CMOPFL_Session* pSession = GetSession();
    const CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    int nCount = 0;
    for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i) {
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(i));
        if (pInterval == nullptr)
            continue;
        CString strText;
        strText.Format("(%d) %s", nCount, pInterval->GetName().GetString());
        if (nCount < m_tabs.GetItemCount())
            m_tabs.SetItemText(nCount, strText);
        if (nCount < static_cast<int>(m_intervals.size()))
            m_intervals[static_cast<std::size_t>(nCount)] = pInterval;
        ++nCount;
    }
    m_nIntervalCount = nCount;
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.Invalidate();
}

// Rebuilds strip and list from the page's session. The hover ends first, since the page may still
// hold an interval that is about to go. If the session has no intervals, the selection step does
// nothing and m_nSelectedTab keeps its old value.
void CPFL_Bar_Intervals::RefillTabs(int nSelection, INT_PTR nValue, BOOL bNotify)
{
    HideHover();
    m_intervals.clear();
    if (m_tabs.GetSafeHwnd() != nullptr) {
        m_tabs.DeleteAllItems();
        m_tabs.Invalidate();
    }
    FillTabs();
    SelectInterval(nSelection, nValue, bNotify);
}

CWnd* CPFL_Bar_Intervals::GetEditedView() const
{
    return m_signalsView;
}

void CPFL_Bar_Intervals::RepaintEditedView()
{
    if (m_signalsView != nullptr && m_signalsView->GetSafeHwnd() != nullptr) {
        m_signalsView->Invalidate(FALSE);
        // Paints at once instead of waiting for the message queue to run empty.
        m_signalsView->UpdateWindow();
    }
}

void CPFL_Bar_Intervals::RefreshEditorTabs()
{
    // The tabs are counted before the refill: a deleted interval's tab may be gone.
    CMOPFL_Session* pSession = GetSession();
    const CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    const int nCount = pIntervals != nullptr ? pIntervals->GetChildCount() : 0;
    // With tab 4 of five selected and one interval deleted, 4 is no longer below the count of 4
    // and tab 0 is chosen. No broadcast is sent.
    RefillTabs(m_nSelectedTab >= 0 && m_nSelectedTab < nCount ? m_nSelectedTab : 0, 0, FALSE);
}

// Updates the bar, the strip and the page, and broadcasts last, so listeners find the new interval
// in place. nValue travels with the broadcast and has no effect here.
void CPFL_Bar_Intervals::SelectInterval(int nTab, INT_PTR nValue, BOOL bNotify)
{
    // A number from a broadcast may name no tab at all.
    if (nTab < 0 || nTab >= m_nIntervalCount)
        return;
    m_nSelectedTab = nTab;
    if (m_tabs.GetSafeHwnd() != nullptr) {
        m_tabs.SetCurSel(nTab);
        m_tabs.Invalidate();
    }
    CMOPFL_Interval* pInterval = GetIntervalAt(nTab);
    // The page gets its own session and session index back; just the interval changes.
    if (CPFL_View_Signals* pPage = GetSignalsPage())
        pPage->SetCurrentInterval(pPage->m_pSession, pPage->m_nSessionIndex, pInterval, nTab);
    if (bNotify)
        BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_SELECTED, nValue);
}

// Without a strip the point comes back unchanged.
CPoint CPFL_Bar_Intervals::BarToStrip(CPoint point) const
{
    if (m_tabs.GetSafeHwnd() != nullptr)
        ::MapWindowPoints(m_hWnd, m_tabs.GetSafeHwnd(), &point, 1);
    return point;
}

// Gives an empty rectangle when there is no strip or no pixel on its middle line hits the tab.
CRect CPFL_Bar_Intervals::GetTabRectInBar(int nTab)
{
    CRect rect;
    if (m_tabs.GetSafeHwnd() == nullptr)
        return rect;
    CRect strip;
    m_tabs.GetClientRect(&strip);
    // The widths are those of the last drawing: walk the strip for the span of the tab.
    int nLeft = -1;
    int nRight = -1;
    const int y = strip.CenterPoint().y;
    for (int x = 0; x < strip.right; ++x) {
        if (m_tabs.HitTestTab(x, y) == nTab) {
            if (nLeft < 0)
                nLeft = x;
            nRight = x;
        }
    }
    if (nLeft < 0)
        return rect;
    // The right edge is exclusive: hits from 12 to 40 give 12 to 41, a width of 29.
    rect.SetRect(nLeft, strip.top, nRight + 1, strip.bottom);
    ::MapWindowPoints(m_tabs.GetSafeHwnd(), m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CPFL_Bar_Intervals::OnBarMouseMove(UINT nFlags, CPoint point)
{
    CMainFrameAccess* pAccess = CMainFrameAccess::Get();
    // Hovering works in the active child frame alone, so a bar in a background frame does not take
    // the mouse.
    if (pAccess != nullptr && m_frame != nullptr && pAccess->GetActiveChildFrame() == m_frame)
        HoverTab(point);
    Default();
}

// Finds the tab under the pointer and shows its interval on the page and in the properties pane.
// With brackets off, or outside the bar's region, the hover ends instead.
void CPFL_Bar_Intervals::HoverTab(CPoint point)
{
    if (!m_bShowBrackets) {
        HideHover();
        return;
    }
    CPropertiesPaneLink* pPane = GetPropertiesPane();
    if (m_hRegion == nullptr || !::PtInRegion(m_hRegion, point.x, point.y)) {
        HideHover();
        if (pPane != nullptr)
            pPane->ShowInterval(nullptr);
        return;
    }
    const CPoint inStrip = BarToStrip(point);
    int nTab = m_tabs.GetSafeHwnd() != nullptr ? m_tabs.HitTestTab(inStrip.x, inStrip.y) : -1;
    // The strip may report a tab beyond the known intervals; it counts as none.
    if (nTab >= m_nIntervalCount)
        nTab = -1;
    // Page and pane are told only when the tab changes, not on each mouse move.
    if (nTab != m_nHoverTab) {
        CMOPFL_Interval* pInterval = GetIntervalAt(nTab);
        if (CPFL_View_Signals* pPage = GetSignalsPage())
            pPage->SetHoverInterval(pInterval, nTab);
        if (pPane != nullptr)
            pPane->ShowInterval(pInterval);
        m_nHoverTab = nTab;
    }
    // The capture is held while a tab is hovered, so the bar also gets the move that leaves its
    // window and can end the hover. It is released only if this bar holds it.
    if (nTab == -1) {
        if (CWnd::GetCapture() == this)
            ::ReleaseCapture();
    } else if (CWnd::GetCapture() != this) {
        SetCapture();
    }
}

void CPFL_Bar_Intervals::HideHover()
{
    if (CPFL_View_Signals* pPage = GetSignalsPage())
        pPage->SetHoverInterval(nullptr, -1);
    // Reset before the release: ReleaseCapture sends WM_CAPTURECHANGED, and OnCaptureChanged calls
    // this method again. By then the capture is gone, so the test below stops a second release.
    m_nHoverTab = -1;
    if (GetSafeHwnd() != nullptr && CWnd::GetCapture() == this)
        ::ReleaseCapture();
}

// Lets the dialog edit the live session and keeps a copy for undoing. OK deletes the copy; any
// other result puts it in the session's place. TRUE is returned for OK alone, FALSE also when
// page, session, ancestors or copy are lacking and no dialog was run.
BOOL CPFL_Bar_Intervals::EditIntervals(int nMode)
{
    CWaitCursor wait;
    CPFL_View_Signals* pPage = GetSignalsPage();
    CMOPFL_Session* pSession = GetSession();
    if (pPage == nullptr || pSession == nullptr)
        return FALSE;
    const CMOID persons(kFirstPersonTypeId, kTypeIdRange);
    const CMOID sessionLists(kFirstSessionsTypeId, kTypeIdRange);
    CMorvexObj* pPerson = pSession->FindAncestor(&persons);
    CMorvexObj* pSessions = pSession->FindAncestor(&sessionLists);
    // The parent is needed for the way back, where the copy replaces the session among its
    // children.
    if (pPerson == nullptr || pSessions == nullptr || pSession->GetParent() == nullptr)
        return FALSE;
    CMOPFL_Session* pCopy = CopyOfSession(pSession);
    if (pCopy == nullptr)
        return FALSE;
    HideHover();
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    // Without a dialog provider the result counts as Cancel, so the copy is still put to use and
    // not leaked.
    const INT_PTR nResult =
        pDialogs != nullptr ? pDialogs->RunEditIntervals(pPerson, GetSelectedIntervalObject(), nMode, this)
                            : static_cast<INT_PTR>(IDCANCEL);
    if (nResult == IDOK) {
        delete pCopy;
        BroadcastUpdate(FALSE, -1, -1, UPD_INTERVALS_EDITED);
        return TRUE;
    }
    // The copy takes the edited session's place; nothing may point into the old one after.
    CMorvexObj* pParent = pSession->GetParent();
    pParent->ReplaceChildAt(pCopy, pParent->IndexOfChild(pSession), FALSE);
    // The page must have the copy before the refill, because FillTabs asks the page for the
    // session. The interval is null until RefillTabs selects one from the copy.
    pPage->SetCurrentInterval(pCopy, pPage->m_nSessionIndex, nullptr, -1);
    RefillTabs(m_nSelectedTab >= 0 ? m_nSelectedTab : 0, 0, FALSE);
    if (m_nSelectedTab < 0)
        SelectInterval(0, 0, FALSE);
    if (m_frame != nullptr)
        if (auto* pSessionsBar = dynamic_cast<CSessionsBarLink*>(m_frame->GetSessionsBar()))
            pSessionsBar->RefillAndSelect(pPage->m_nSessionIndex, 1);
    // Sent last, once page, tabs and sessions bar all refer to the copy; the refill before it
    // stays silent.
    BroadcastUpdate(FALSE, -1, -1, UPD_SESSION_RELOADED);
    return FALSE;
}

// Ends the hover, and with it the mouse capture, before the dialog opens.
void CPFL_Bar_Intervals::CommentSelectedInterval()
{
    HideHover();
    CommentInterval(m_nSelectedTab);
}

void CPFL_Bar_Intervals::CommentInterval(int nTab)
{
    CWaitCursor wait;
    CMOPFL_Session* pSession = GetSession();
    const CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    auto* pInterval = pIntervals != nullptr && nTab >= 0 && nTab < pIntervals->GetChildCount()
                          ? dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(nTab))
                          : nullptr;
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pInterval == nullptr || pDialogs == nullptr)
        return;
    // The dialog works on this local text, so the interval changes only after OK.
    CString strText = pInterval->m_strComment;
    CString strTitle;
    strTitle.Format("Interval: [%s] comment", pInterval->GetName().GetString());
    if (pDialogs->RunComment(strText, strTitle, m_signalsView) == IDOK)
        pInterval->SetValueById(PFLINTERVAL_COMMENT, &strText, TRUE);
}

void CPFL_Bar_Intervals::ToggleBrackets()
{
    HideHover();
    m_bShowBrackets = !m_bShowBrackets;
    if (CPFL_View_Signals* pPage = GetSignalsPage()) {
        // The page holds its own flag, which has to be set along with the bar's; OnUpdateCmdUI
        // copies it too when the strip is made.
        pPage->m_bShowIntervalBrackets = m_bShowBrackets;
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->Invalidate(FALSE);
    }
}

void CPFL_Bar_Intervals::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_tabs.GetSafeHwnd() != nullptr) {
        // The strip handles the click first, in its own coordinates, and may change its current
        // tab. The bar then compares that tab with the page's interval, so a click that changes
        // nothing sends no broadcast.
        m_tabs.OnLButtonDown(nFlags, BarToStrip(point));
        const CPFL_View_Signals* pPage = GetSignalsPage();
        const int nCurrent = m_tabs.GetCurSel();
        if (pPage != nullptr && nCurrent != pPage->m_nIntervalIndex)
            SelectInterval(nCurrent, 1, TRUE);
    }
    Default();
}

void CPFL_Bar_Intervals::OnRButtonDown(UINT nFlags, CPoint point)
{
    // Hover and capture end before the base handles the click.
    HideHover();
    CPFL_Bar::OnRButtonDown(nFlags, point);
}

void CPFL_Bar_Intervals::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    HideHover();
}

void CPFL_Bar_Intervals::OnCaptureChanged(CWnd* pWnd)
{
    // If the bar itself is the new holder, the hover goes on. Otherwise another window took the
    // mouse or it was released, and the page and the pane are cleared.
    if (pWnd != this) {
        HideHover();
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->ShowInterval(nullptr);
    }
    Default();
}

// The four edit commands differ only in the mode the dialog is given; EditIntervals does the
// updating, so its result is not used.
void CPFL_Bar_Intervals::OnAdd() { EditIntervals(EditModeAdd); }
void CPFL_Bar_Intervals::OnDelete() { EditIntervals(EditModeDelete); }
void CPFL_Bar_Intervals::OnDeleteAll() { EditIntervals(EditModeDeleteAll); }
void CPFL_Bar_Intervals::OnEdit() { EditIntervals(EditModeEdit); }
void CPFL_Bar_Intervals::OnComment() { CommentSelectedInterval(); }
void CPFL_Bar_Intervals::OnShowBrackets() { ToggleBrackets(); }
