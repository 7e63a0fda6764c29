/*
 * Shows the file's sessions as tabs and hosts the scroll bars of the signals and graph pages. The
 * selected session and the scroll positions live in the views, not in the bar: a handler writes
 * the new value to the view, then broadcasts, and OnBroadcast brings the scroll bars in line with
 * the view. The tabs carry plain session pointers in tree order, so they have to be refilled
 * whenever session objects are replaced. Setup takes two steps: Create attaches the controls, and
 * the first OnUpdateCmdUI fills the tabs where needed and opens the way for Relayout.
 */
#include "views/bars/sessions/CPFL_Bar_Sessions.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "platform/afx/AfxMsgMap.h"
#include "platform/base/UiServices.h"
#include "platform/user/ScrollBars.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "views/CPFLDialogs.h"
#include "views/bars/CGraphScrollLink.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CPFL_Bar_Sessions, CPFL_Bar)
IMPLEMENT_DYNCREATE(CPFL_Bar_Sessions_Monitor, CPFL_Bar_Sessions)
IMPLEMENT_DYNCREATE(CPFL_Bar_Sessions_Recall, CPFL_Bar_Sessions)

BEGIN_MESSAGE_MAP(CPFL_Bar_Sessions, CPFL_Bar)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_NOTIFY(NM_CLICK, CPFL_Bar_Sessions::kTabsId, &CPFL_Bar_Sessions::OnTabClick)
    ON_NOTIFY(TCN_SELCHANGE, CPFL_Bar_Sessions::kTabsId, &CPFL_Bar_Sessions::OnTabSelChange)
    ON_NOTIFY(TCN_SELCHANGING, CPFL_Bar_Sessions::kTabsId, &CPFL_Bar_Sessions::OnTabSelChange)
    ON_COMMAND(CPFL_Bar_Sessions::kCmdAdd, &CPFL_Bar_Sessions::OnAdd)
    ON_COMMAND(CPFL_Bar_Sessions::kCmdDelete, &CPFL_Bar_Sessions::OnDelete)
    ON_COMMAND(CPFL_Bar_Sessions::kCmdDeleteAll, &CPFL_Bar_Sessions::OnDeleteAll)
    ON_COMMAND(CPFL_Bar_Sessions::kCmdEdit, &CPFL_Bar_Sessions::OnEdit)
    ON_COMMAND(CPFL_Bar_Sessions::kCmdComment, &CPFL_Bar_Sessions::OnComment)
END_MESSAGE_MAP()

namespace {

// Document kind for which the bar fills its tabs by itself at the first update and shows the
// scroll controls on the signals page.
constexpr ULONGLONG kRecallKind = 32;
constexpr int kFirstPersonTypeId = 3460;
constexpr int kFirstSessionsTypeId = 3610;
constexpr int kTypeIdRange = 9;

// By the control's own style: while the bar itself is hidden every child
// reads as invisible, and the switch would be lost.
void ShowControl(CWnd& control, BOOL bShow)
{
    if (control.GetSafeHwnd() != nullptr && ((control.GetStyle() & WS_VISIBLE) != 0) != (bShow != FALSE))
        control.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Base samples of the session's longest signal container.
int LongestContainer(const CMorvexObj* pSession)
{
    // Stays 0 for a null session or one without signal containers, so callers need no check of
    // their own.
    int nLongest = 0;
    for (int i = 0; pSession != nullptr && i < pSession->GetChildCount(); ++i)
        if (const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(pSession->ChildAt(i)))
            nLongest = std::max(nLongest, static_cast<int>(pContainer->m_Samples.GetSize()));
    return nLongest;
}

// The sessions below the node in tree order (none below a session).
void CollectSessions(CMorvexObj* pNode, std::vector<CMOPFL_Session*>& sessions)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (pChild->GetTypeId() == CMOPFL_Session::TypeId) {
            if (auto* pSession = dynamic_cast<CMOPFL_Session*>(pChild))
                sessions.push_back(pSession);
        } else {
            CollectSessions(pChild, sessions);
        }
    }
}

CString SessionTip(const CMOPFL_Session* pSession)
{
    // Whole seconds, the remainder dropped. 3725 seconds come out as 1:02:05.
    const int nSeconds = LongestContainer(pSession) / CMOPFL_Session::BaseRate;
    CString strLength;
    strLength.Format("%d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
    CString strTip = pSession->GetName();
    strTip += "\n" + pSession->m_StartDate.Format("%d.%m.%Y %H:%M:%S") + "\n" + strLength;
    if (!pSession->m_strComment.IsEmpty())
        strTip += "\n" + pSession->m_strComment;
    return strTip;
}

}  // namespace

CPFL_Bar_Sessions::CPFL_Bar_Sessions() : m_tabs(this)
{
    SetBarBit(0x2);
    m_nContextSubMenu = -1;
    m_bFixedSize = TRUE;
    m_nOrientation = 1;
    m_nFixedHeight = 12;
}

CPFL_Bar_Sessions::~CPFL_Bar_Sessions() = default;

void CPFL_Bar_Sessions::BindFrame(CMorvexCldFrm* pFrame, BOOL bGraphPage)
{
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
    // Without the graph page m_pageView is null, and the casts to CGraphScrollLink then turn the
    // graph scroll code into a no-op.
    m_pageView = bGraphPage && m_frame != nullptr ? m_frame->GetAMGraphView() : nullptr;
}

CPFL_View_Signals* CPFL_Bar_Sessions::GetSignalsPage() const
{
    return dynamic_cast<CPFL_View_Signals*>(m_signalsView);
}

CMorvexObj* CPFL_Bar_Sessions::GetFileObject() const
{
    // The page's own file object goes first; the frame's is the fallback while there is no page or
    // the page has none.
    if (const CPFL_View_Signals* pPage = GetSignalsPage())
        if (pPage->m_pFileObject != nullptr)
            return pPage->m_pFileObject;
    return m_frame != nullptr ? m_frame->GetFileObject() : nullptr;
}

BOOL CPFL_Bar_Sessions::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CPFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // The views are bound before the scroll bars are set up, because range and position are read
    // from the signals page.
    BindView(dynamic_cast<CMorvexCldFrm*>(pParentWnd));
    // The controls come from the dialog template. If one is not found there, the whole creation
    // fails.
    if (!m_offsetScroll.SubclassDlgItem(kOffsetScrollId, this) || !m_timeScroll.SubclassDlgItem(kTimeScrollId, this) ||
        !m_graphScroll.SubclassDlgItem(kGraphScrollId, this))
        return FALSE;
    m_offsetScroll.SetScrollRange(0, CPFL_View_Signals::MaxVerticalShift, FALSE);
    if (const CPFL_View_Signals* pPage = GetSignalsPage()) {
        m_timeScroll.SetScrollRange(pPage->m_nScrollMin, pPage->m_nScrollMax, FALSE);
        m_timeScroll.SetScrollPos(pPage->m_nScrollPos, FALSE);
        m_offsetScroll.SetScrollPos(pPage->m_nVerticalShift, FALSE);
    }
    if (!m_tabs.SubclassDlgItem(kTabsId, this) || !m_separator.SubclassDlgItem(kSeparatorId, this))
        return FALSE;
    // The tab row has to fit the bar's 12 pixels.
    if (m_tabFont.GetSafeHandle() == nullptr)
        m_tabFont.CreateFont(kTabFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                             "MS Sans Serif");
    // The control uses the font without owning it, so the font is a member and lives as long as
    // the bar.
    m_tabs.SetFont(&m_tabFont, FALSE);
    m_tabs.SetPadding(CSize(6, 0));
    // A tooltip that cannot be created does not fail the bar. That is why PreTranslateMessage and
    // UpdateTabTips test its window first.
    if (m_tooltip.Create(this)) {
        m_tooltip.SetMaxTipWidth(400);
        // The program's tooltips follow one switch, on unless set off.
        const BOOL bOn = g_pMPA_ParametersSet == nullptr ||
                         g_pMPA_ParametersSet->GetParameter("Setup_Tooltips").IsEmpty() ||
                         g_pMPA_ParametersSet->GetParameterInt("Setup_Tooltips") != 0;
        m_tooltip.Activate(bOn);
    }
    return TRUE;
}

BOOL CPFL_Bar_Sessions::IsShownForPage(ULONGLONG nPage)
{
    // Accepts a single page bit or the value with all bits set. A combination such as 3 is
    // refused.
    switch (nPage) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
    case ~0ULL:
        return TRUE;
    default:
        return FALSE;
    }
}

void CPFL_Bar_Sessions::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CPFL_Bar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // The rest is one-time setup, put off from Create to the first command update.
    if (m_initialised)
        return;
    const CPFL_View_Signals* pPage = GetSignalsPage();
    const ULONGLONG nKind = pPage != nullptr ? pPage->m_nDocumentKind
                                             : (m_frame != nullptr ? m_frame->GetDocumentKind() : 0);
    if (nKind == kRecallKind) {
        RefillSessionTabs();
        // Without refresh this only sets the selection and the page's session fields; the last
        // argument has no effect in that case.
        SelectSession(0, FALSE, 1);
    }
    // Has to be set before the call below, since Relayout returns at once while the flag is off.
    // Size messages that arrive earlier are dropped for the same reason.
    m_initialised = TRUE;
    Relayout();
}

BOOL CPFL_Bar_Sessions::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control learns of mouse movement over the tabs only through the messages relayed
    // to it here.
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.RelayEvent(pMsg);
    return CPFL_Bar::PreTranslateMessage(pMsg);
}

void CPFL_Bar_Sessions::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                    INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (GetSafeHwnd() == nullptr)
        return;
    // Codes with anything in the upper 16 bits, and those outside 10 to UPD_PAGE_SWITCHED, get a
    // plain repaint. 0x10010, for instance, never reaches the switch.
    if ((nCode >> 16) != 0 || nCode < 10 || nCode > UPD_PAGE_SWITCHED) {
        Invalidate(FALSE);
        return;
    }
    CPFL_View_Signals* pPage = GetSignalsPage();
    switch (nCode) {
    case UPD_FRAME_CLOSED:
    case UPD_INTERVAL_ADDED:
    case UPD_INTERVALS_EDITED:
        break;
    case UPD_CURSOR_MOVED:
        // Setting the position from code sends no scroll message, so following a broadcast cannot
        // start another one.
        if (pPage != nullptr)
            m_timeScroll.SetScrollPos(pPage->m_nScrollPos, TRUE);
        break;
    case UPD_SIGNALS_SCROLLED:
        if (pPage != nullptr)
            m_offsetScroll.SetScrollPos(pPage->m_nVerticalShift, TRUE);
        break;
    case UPD_AMGRAPH_SCROLLED:
        if (const auto* pGraph = dynamic_cast<const CGraphScrollLink*>(m_pageView)) {
            // The range is set without a redraw; the position set next draws the bar once with
            // both.
            m_graphScroll.SetScrollRange(pGraph->GetGraphScrollMin(), pGraph->GetGraphScrollMax(), FALSE);
            m_graphScroll.SetScrollPos(pGraph->GetGraphScrollPos(), TRUE);
        }
        break;
    case UPD_PAGE_SWITCHED:
        Relayout();
        break;
    default:
        Invalidate(FALSE);
        break;
    }
}

void CPFL_Bar_Sessions::OnSize(UINT nType, int cx, int cy)
{
    CPFL_Bar::OnSize(nType, cx, cy);
    Relayout();
}

void CPFL_Bar_Sessions::Relayout()
{
    if (!m_initialised || m_tabs.GetSafeHwnd() == nullptr || m_frame == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    rect.bottom += 2;
    BOOL bSignalsControls = FALSE;
    BOOL bGraphBar = FALSE;
    // The shown page decides which controls appear and how far the tabs move right to make room.
    // The signals page of another document kind and an unknown page id return early and leave the
    // present layout untouched.
    switch (m_frame->GetShownPageId()) {
    case 1: {
        const CPFL_View_Signals* pPage = GetSignalsPage();
        if (pPage == nullptr || pPage->m_nDocumentKind != kRecallKind)
            return;
        bSignalsControls = TRUE;
        rect.left += kSignalsTabsLeft;
        break;
    }
    case 8:
        bGraphBar = TRUE;
        rect.left += kGraphTabsLeft;
        break;
    case 2:
    case 4:
    case 16:
    case 32:
    case 64:
        break;
    default:
        return;
    }
    ShowControl(m_separator, bSignalsControls);
    ShowControl(m_offsetScroll, bSignalsControls);
    ShowControl(m_timeScroll, bSignalsControls);
    ShowControl(m_graphScroll, bGraphBar);
    m_tabs.MoveWindow(&rect, TRUE);
    // Tip areas are fixed rectangles taken from the tab positions, so they are rebuilt after each
    // move of the tab control.
    UpdateTabTips();
}

// --- Tabs ---------------------------------------------------------------------------

void CPFL_Bar_Sessions::RefillSessionTabs()
{
    if (m_tabs.GetSafeHwnd() == nullptr)
        return;
    // Emptied before the file is looked up, so that no tab keeps a session pointer when there is
    // no file any more.
    m_tabs.DeleteAllItems();
    CMorvexObj* pFile = GetFileObject();
    if (pFile == nullptr)
        return;
    std::vector<CMOPFL_Session*> sessions;
    CollectSessions(pFile, sessions);
    for (int i = 0; i < static_cast<int>(sessions.size()); ++i) {
        m_tabs.InsertItem(i, sessions[static_cast<std::size_t>(i)]->GetName());
        // A tab's index is the session's place in tree order, the same number the page keeps in
        // m_nSessionIndex.
        m_tabs.SetTabData(i, sessions[static_cast<std::size_t>(i)]);
    }
    UpdateTabTips();
}

void CPFL_Bar_Sessions::UpdateTabTips()
{
    if (m_tooltip.GetSafeHwnd() == nullptr || m_tabs.GetSafeHwnd() == nullptr)
        return;
    // Tool ids are the tab index plus 1. The old tools are removed by the remembered count,
    // because the tabs may have changed since: going from 5 tabs to 3 removes ids 1 to 5 and then
    // adds 1 to 3.
    for (int i = 0; i < m_nTipCount; ++i)
        m_tooltip.DelTool(&m_tabs, static_cast<UINT_PTR>(i + 1));
    m_nTipCount = m_tabs.GetItemCount();
    for (int i = 0; i < m_nTipCount; ++i) {
        CRect rcTab;
        m_tabs.GetItemRect(i, &rcTab);
        // A tab without a session gets an empty tip, as SessionTip needs a valid pointer.
        const auto* pSession = static_cast<const CMOPFL_Session*>(m_tabs.GetTabData(i));
        m_tooltip.AddTool(&m_tabs, pSession != nullptr ? SessionTip(pSession).GetString() : "", &rcTab,
                          static_cast<UINT_PTR>(i + 1));
    }
}

void CPFL_Bar_Sessions::SelectSession(int nIndex, BOOL bRefresh, INT_PTR nValue)
{
    // An index outside the tabs changes nothing, which covers a file without sessions and a
    // remembered index that no longer exists.
    if (m_tabs.GetSafeHwnd() == nullptr || nIndex < 0 || nIndex >= m_tabs.GetItemCount())
        return;
    // Selecting from code raises no tab notification, so callers that want other windows to follow
    // ask for the refresh or broadcast themselves.
    m_tabs.SetCurSel(nIndex);
    auto* pSession = static_cast<CMOPFL_Session*>(m_tabs.GetTabData(nIndex));
    if (CPFL_View_Signals* pPage = GetSignalsPage()) {
        pPage->m_nSessionIndex = nIndex;
        pPage->m_pSession = pSession;
        // Pages of H samples, counted up.
        const int nSamples = LongestContainer(pSession);
        // Rounded up: 2 * H samples give 2, one sample more gives 3, and an empty session gives 0.
        pPage->m_nIntervalLength = nSamples / CPFL_View_Signals::H + (nSamples % CPFL_View_Signals::H != 0 ? 1 : 0);
    }
    // Callers that pass FALSE get the new state without any repaint.
    if (!bRefresh)
        return;
    Invalidate(FALSE);
    if (m_frame == nullptr)
        return;
    // The interval tabs are refilled after the page has its new session; nValue is merely handed
    // on to them.
    if (auto* pIntervals = dynamic_cast<CIntervalsBarLink*>(m_frame->GetIntervalsBar()))
        pIntervals->RefillTabs(0, nValue, TRUE);
    if (CPFL_Bar* pAxis = m_frame->GetSignalsAxisXBar(); pAxis != nullptr && pAxis->GetSafeHwnd() != nullptr)
        pAxis->Invalidate(FALSE);
    if (m_signalsView != nullptr && m_signalsView->GetSafeHwnd() != nullptr)
        m_signalsView->Invalidate(TRUE);
}

void CPFL_Bar_Sessions::OnTabClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPFL_View_Signals* pPage = GetSignalsPage();
    const int nTab = m_tabs.GetCurSel();
    if (pPage == nullptr || nTab < 0)
        return;
    // A click on the session already selected counts only while the page's interval index is not
    // 0. TCN_SELCHANGE would not report such a click, since the selection stays the same, so the
    // work hangs on NM_CLICK.
    if (nTab == pPage->m_nSessionIndex && pPage->m_nIntervalIndex == 0)
        return;
    m_tabs.SetCurSel(nTab);
    // Index and pointer are stored before the broadcast, so that receivers reading them from the
    // page find the new session.
    pPage->m_nSessionIndex = nTab;
    pPage->m_pSession = static_cast<CMOPFL_Session*>(m_tabs.GetTabData(nTab));
    BroadcastUpdate(FALSE, -1, -1, UPD_SESSION_SELECTED);
}

// Serves both TCN_SELCHANGING and TCN_SELCHANGE. For the first, a result of 0 permits the change;
// another value would block it.
void CPFL_Bar_Sessions::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

// --- Scrolling ----------------------------------------------------------------------

int CPFL_Bar_Sessions::ScrolledPosition(UINT nCode, UINT nThumb, int p, int m, int M)
{
    // p is the position, m and M the ends of the range. A page step moves by 5 or not at all: in a
    // range of 0 to 20, page left takes 5 to 0 but leaves 3 alone, and page right takes 15 to 20
    // but leaves 16.
    switch (nCode) {
    case SB_LINELEFT: return m < p ? p - 1 : p;
    case SB_LINERIGHT: return p <= M - 1 ? p + 1 : p;
    case SB_PAGELEFT: return p >= m + 5 ? p - 5 : p;
    case SB_PAGERIGHT: return p <= M - 5 ? p + 5 : p;
    // The minimum rather than 0: a range that does not start at 0 keeps its position inside it.
    case SB_LEFT: return p > m ? m : p;
    case SB_RIGHT: return p < M ? M : p;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(nThumb);
    default: return p;
    }
}

int CPFL_Bar_Sessions::ScrolledOffset(UINT nCode, UINT nThumb, int o)
{
    constexpr int kMax = CPFL_View_Signals::MaxVerticalShift;
    // The page steps have strict limits here, unlike those in ScrolledPosition: page up takes 6 to
    // 1 and leaves 5 where it is, and page down likewise stops at kMax - 5.
    switch (nCode) {
    case SB_LINEUP: return o > 0 ? o - 1 : o;
    case SB_LINEDOWN: return o < kMax ? o + 1 : o;
    case SB_PAGEUP: return o > 5 ? o - 5 : o;
    case SB_PAGEDOWN: return o < kMax - 5 ? o + 5 : o;
    case SB_TOP: return o > 0 ? 0 : o;
    case SB_BOTTOM: return o < kMax ? kMax : o;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(nThumb);
    default: return o;
    }
}

void CPFL_Bar_Sessions::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const HWND hBar = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    // The null test matters: a scroll bar without a window also reports a null handle and would
    // otherwise match a message that names no control.
    if (hBar != nullptr && hBar == m_timeScroll.GetSafeHwnd()) {
        if (CPFL_View_Signals* pPage = GetSignalsPage()) {
            const int nNew = ScrolledPosition(nSBCode, nPos, pPage->m_nScrollPos, pPage->m_nScrollMin,
                                              pPage->m_nScrollMax);
            // Messages that move nothing, such as the end-of-scroll code that falls to the default
            // case, stop here and cause no broadcast.
            if (nNew != pPage->m_nScrollPos) {
                // The page gets the position before the broadcast, because OnBroadcast, here too,
                // reads it back from the page.
                pPage->m_nScrollPos = nNew;
                m_timeScroll.SetScrollPos(nNew, TRUE);
                BroadcastUpdate(FALSE, -1, -1, UPD_CURSOR_MOVED);
                // Gives the keyboard focus to the page after the scroll bar has been used.
                if (pPage->GetSafeHwnd() != nullptr)
                    pPage->SetFocus();
            }
        }
    } else if (hBar != nullptr && hBar == m_graphScroll.GetSafeHwnd()) {
        if (auto* pGraph = dynamic_cast<CGraphScrollLink*>(m_pageView)) {
            // The graph view owns its position and is reached through CGraphScrollLink alone; the
            // order is the same as for the time bar: view, scroll bar, broadcast, focus.
            const int nOld = pGraph->GetGraphScrollPos();
            const int nNew =
                ScrolledPosition(nSBCode, nPos, nOld, pGraph->GetGraphScrollMin(), pGraph->GetGraphScrollMax());
            if (nNew != nOld) {
                pGraph->SetGraphScrollPos(nNew);
                m_graphScroll.SetScrollPos(nNew, TRUE);
                BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SCROLLED);
                if (m_pageView->GetSafeHwnd() != nullptr)
                    m_pageView->SetFocus();
            }
        }
    }
    CPFL_Bar::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPFL_Bar_Sessions::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const HWND hBar = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    CPFL_View_Signals* pPage = GetSignalsPage();
    // The shift is stored in the signals page, so without a page the message goes straight to the
    // base class.
    if (hBar != nullptr && hBar == m_offsetScroll.GetSafeHwnd() && pPage != nullptr) {
        const int nNew = ScrolledOffset(nSBCode, nPos, pPage->m_nVerticalShift);
        if (nNew != pPage->m_nVerticalShift) {
            pPage->m_nVerticalShift = nNew;
            m_offsetScroll.SetScrollPos(nNew, TRUE);
            BroadcastUpdate(FALSE, -1, -1, UPD_SIGNALS_SCROLLED);
            if (pPage->GetSafeHwnd() != nullptr)
                pPage->SetFocus();
        }
    }
    CPFL_Bar::OnVScroll(nSBCode, nPos, pScrollBar);
}

// --- CSessionsBarLink ---------------------------------------------------------------

int CPFL_Bar_Sessions::GetCurrentSessionIndex() const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    // The page's index decides, not the tab control's selection; -1 means there is no page.
    return pPage != nullptr ? pPage->m_nSessionIndex : -1;
}

CMOPFL_Session* CPFL_Bar_Sessions::GetCurrentSession() const
{
    const int nIndex = GetCurrentSessionIndex();
    // The page's index is checked against the tabs because they can be empty or fewer than when it
    // was stored.
    if (m_tabs.GetSafeHwnd() == nullptr || nIndex < 0 || nIndex >= m_tabs.GetItemCount())
        return nullptr;
    return static_cast<CMOPFL_Session*>(m_tabs.GetTabData(nIndex));
}

int CPFL_Bar_Sessions::GetSessionTabCount() const
{
    return m_tabs.GetSafeHwnd() != nullptr ? m_tabs.GetItemCount() : 0;
}

BOOL CPFL_Bar_Sessions::HasSelectedSession() const
{
    // Asks the tab control itself, so the answer does not depend on a signals page, unlike
    // GetCurrentSession.
    return m_tabs.GetSafeHwnd() != nullptr && m_tabs.GetCurSel() >= 0;
}

void CPFL_Bar_Sessions::RefillAndSelect(int nIndex, INT_PTR nValue)
{
    // The tabs are rebuilt first, since nIndex refers to the new set and SelectSession reads the
    // session pointer from it.
    RefillSessionTabs();
    SelectSession(nIndex, TRUE, nValue);
}

CWnd* CPFL_Bar_Sessions::GetEditedView() const
{
    return m_signalsView;
}

void CPFL_Bar_Sessions::RepaintEditedView()
{
    if (m_signalsView != nullptr && m_signalsView->GetSafeHwnd() != nullptr)
        m_signalsView->RedrawWindow();
}

void CPFL_Bar_Sessions::RefreshEditorTabs()
{
    // Without a page the index is -1, and the first session is taken.
    RefillAndSelect(std::max(GetCurrentSessionIndex(), 0), 0);
}

void CPFL_Bar_Sessions::OnAdd() { EditSessions(EditModeAdd); }
void CPFL_Bar_Sessions::OnDelete() { EditSessions(EditModeDelete); }
void CPFL_Bar_Sessions::OnDeleteAll() { EditSessions(EditModeDeleteAll); }
void CPFL_Bar_Sessions::OnEdit() { EditSessions(EditModeEdit); }

// Runs the session editor on the live objects, with a clone of the whole session list kept for
// going back. OK keeps the edited list and drops the clone; any other answer puts the clone in the
// list's place. TRUE is returned only for OK.
BOOL CPFL_Bar_Sessions::EditSessions(int nMode)
{
    CWaitCursor wait;
    CMOPFL_Session* pSession = GetCurrentSession();
    if (pSession == nullptr)
        return FALSE;
    const CMOID persons(kFirstPersonTypeId, kTypeIdRange);
    const CMOID sessionLists(kFirstSessionsTypeId, kTypeIdRange);
    // The session must have an ancestor matching each id, and the list a parent to be replaced in;
    // otherwise nothing is cloned or opened.
    if (pSession->FindAncestor(&persons) == nullptr)
        return FALSE;
    CMorvexObj* pSessions = pSession->FindAncestor(&sessionLists);
    CMorvexObj* pParent = pSessions != nullptr ? pSessions->GetParent() : nullptr;
    if (pParent == nullptr)
        return FALSE;
    // Cloned before the dialog opens, as the clone has to hold the state from before the first
    // change.
    CMorvexObj* pCopy = CloneObject(pSessions, TRUE, nullptr, FALSE, TRUE);
    if (pCopy == nullptr)
        return FALSE;
    // An index is remembered instead of a pointer, because the session objects are different ones
    // after the list has been replaced.
    const int nRemembered = GetCurrentSessionIndex();

    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    const INT_PTR nAnswer =
        pDialogs != nullptr ? pDialogs->RunEditSessions(pSessions, pSession, nMode, this) : INT_PTR{IDCANCEL};
    if (nAnswer == IDOK) {
        delete pCopy;
        return TRUE;
    }
    // The pages must not keep pointers into the container that goes.
    if (CPFL_View_Signals* pPage = GetSignalsPage()) {
        if (pPage->m_pSessionsObject == pSessions)
            pPage->m_pSessionsObject = pCopy;
        pPage->m_pSession = nullptr;
        pPage->m_pInterval = nullptr;
    }
    // The clone takes the old list's position among the parent's children and is part of the tree
    // from here on, so it is not deleted on this path.
    pParent->ReplaceChildAt(pCopy, pParent->IndexOfChild(pSessions), FALSE);
    // The tabs still carry pointers into the replaced list, so they are refilled before
    // SelectSession takes the page's new session from them.
    RefillSessionTabs();
    SelectSession(nRemembered, TRUE, 0);
    // Sent last, when page and tabs already refer to the restored sessions.
    BroadcastUpdate(FALSE, -1, -1, UPD_SESSION_RELOADED);
    return FALSE;
}

void CPFL_Bar_Sessions::CommentSession()
{
    CWaitCursor wait;
    CMOPFL_Session* pSession = GetCurrentSession();
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pSession == nullptr || pDialogs == nullptr)
        return;
    // The dialog edits a copy of the text, so a cancel leaves the session's comment as it was.
    CString strText = pSession->m_strComment;
    CString strTitle;
    strTitle.Format("Session: [%s] comment", pSession->GetName().GetString());
    if (pDialogs->RunComment(strText, strTitle, m_signalsView) == IDOK)
        pSession->SetProperty(PFLSESSION_COMMENT, &strText, TRUE);
}
