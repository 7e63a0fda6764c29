/*
 * Places a progress control over a pane of the main window's status bar, next to a message written
 * into that pane, and feeds it from nested progress reports. Create finds the bar and registers a
 * layout hook, so Resize runs again whenever the panes are laid out. The sink keeps one state per
 * running operation on a stack and shows the top one through a single control, which it creates on
 * demand and deletes when the stack empties. Reports are still recorded when there is no status
 * bar to show them on.
 */
#include "platform/afx/CStatusProgressBar.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CStatusBar.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Windows.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusProgressBar, CProgressCtrl)

namespace {

// The status bar of the main window, when it has one.
CStatusBar* MainStatusBar()
{
    CWnd* pMain = AfxGetMainWnd();
    // The checks come before the casts: the main window may be a dialog, and its message bar some
    // other kind of window.
    if (pMain == nullptr || pMain->m_hWnd == nullptr || !pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return nullptr;
    CWnd* pBar = static_cast<CFrameWnd*>(pMain)->GetMessageBar();
    if (pBar == nullptr || !pBar->IsKindOf(RUNTIME_CLASS(CStatusBar)))
        return nullptr;
    return static_cast<CStatusBar*>(pBar);
}

}  // namespace

CStatusProgressBar::CStatusProgressBar() = default;

CStatusProgressBar::CStatusProgressBar(LPCTSTR lpszMessage, int nSize, int nMaxValue, BOOL bSmooth, int nPane)
{
    Create(lpszMessage, nSize, nMaxValue, bSmooth, nPane);
}

CStatusProgressBar::~CStatusProgressBar()
{
    // The order matters: Clear needs the window to still exist, and the hook has to be gone before
    // this object is, since the bar would otherwise call Resize on a dead pointer.
    Clear();
    if (CStatusBar* pBar = GetStatusBar())
        pBar->SetPaneLayoutHook(nullptr, nullptr);
    DestroyWindow();
}

BOOL CStatusProgressBar::Create(LPCTSTR lpszMessage, int nSize, int nMaxValue, BOOL bSmooth, int nPane)
{
    CStatusBar* pBar = MainStatusBar();
    if (pBar == nullptr)
        return FALSE;
    m_strMessage = lpszMessage != nullptr ? lpszMessage : "";
    m_nSize = std::clamp(nSize, 0, 100);
    m_nPane = nPane;
    // An existing control is reused only on the same bar; on another bar it is destroyed and built
    // again as that bar's child. It starts with an empty rectangle, and Resize gives it the real
    // one.
    if (m_hWnd == nullptr || m_hStatusBar != pBar->m_hWnd) {
        DestroyWindow();
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (bSmooth ? DWORD(PBS_SMOOTH) : 0);
        if (!CProgressCtrl::Create(dwStyle, CRect(0, 0, 0, 0), pBar, 1))
            return FALSE;
    } else {
        ModifyStyle(bSmooth ? 0 : DWORD(PBS_SMOOTH), bSmooth ? DWORD(PBS_SMOOTH) : 0);
        ShowWindow(SW_SHOW);
    }
    // Stored before Resize, which finds the bar through this handle.
    m_hStatusBar = pBar->m_hWnd;
    pBar->SetPaneLayoutHook(&CStatusProgressBar::OnPaneLayout, this);
    SetRange(0, nMaxValue, 1);
    SetPos(0);
    return Resize();
}

CStatusBar* CStatusProgressBar::GetStatusBar() const
{
    // The handle is kept instead of a pointer and tested on each use, so a bar destroyed before
    // this object gives null here and not a dangling pointer.
    if (m_hStatusBar == nullptr || !::IsWindow(m_hStatusBar))
        return nullptr;
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hStatusBar);
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CStatusBar)) ? static_cast<CStatusBar*>(pWnd) : nullptr;
}

void CStatusProgressBar::OnPaneLayout(CStatusBar*, void* pContext)
{
    static_cast<CStatusProgressBar*>(pContext)->Resize();
}

BOOL CStatusProgressBar::Resize()
{
    CStatusBar* pBar = GetStatusBar();
    if (pBar == nullptr || m_hWnd == nullptr)
        return FALSE;
    // The message first, two spaces' margin round it, then the control over
    // nSize percent of what is left of the pane.
    CClientDC dc(pBar);
    // The bar answers with null when no font was set, so the same default as its own is chosen;
    // otherwise the measured width would not match the drawn text.
    HFONT hFont = reinterpret_cast<HFONT>(pBar->SendMessage(WM_GETFONT));
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ hOld = dc.SelectObject(static_cast<HGDIOBJ>(hFont));
    const int cxText = dc.GetTextExtent(m_strMessage).cx;
    const int cxMargin = dc.GetTextExtent(CString("  ")).cx;
    dc.SelectObject(hOld);

    CRect rect;
    pBar->GetItemRect(m_nPane, &rect);
    if (!m_strMessage.IsEmpty())
        rect.left += cxText + 2 * cxMargin;
    // For a pane from 0 to 400, a message 60 wide and a margin of 6, the left edge becomes 72. At
    // 50 percent, half of the remaining 328 is taken off the right, so the control spans 72 to
    // 236.
    rect.right -= (rect.right - rect.left) * (100 - m_nSize) / 100;
    // One pixel less at the top and bottom keeps the pane's border lines visible.
    rect.DeflateRect(0, 1);
    // After Clear the control is hidden but the hook still calls this; the test keeps the old
    // message from overwriting the idle text.
    if ((GetStyle() & WS_VISIBLE) != 0)
        pBar->SetPaneText(m_nPane, m_strMessage);
    if (rect.right <= rect.left) {
        // No room: the message alone.
        MoveWindow(0, 0, 0, 0);
        return TRUE;
    }
    MoveWindow(&rect);
    return TRUE;
}

BOOL CStatusProgressBar::SetRange(int nLower, int nUpper, int nStep)
{
    // Without a window nothing is stored, so the limits kept here stay those last given to a
    // control.
    if (m_hWnd == nullptr)
        return FALSE;
    m_nLower = nLower;
    m_nUpper = nUpper;
    SetRange32(nLower, nUpper);
    SetStep(nStep);
    return TRUE;
}

int CStatusProgressBar::SetPos(int nPos)
{
    return m_hWnd != nullptr ? CProgressCtrl::SetPos(nPos) : 0;
}

int CStatusProgressBar::OffsetPos(int nPos)
{
    return m_hWnd != nullptr ? CProgressCtrl::OffsetPos(nPos) : 0;
}

int CStatusProgressBar::SetStep(int nStep)
{
    // The step is remembered even without a window, and the former value comes from this member
    // rather than from the control.
    const int nPrevious = m_nStep;
    m_nStep = nStep;
    if (m_hWnd != nullptr)
        CProgressCtrl::SetStep(nStep);
    return nPrevious;
}

int CStatusProgressBar::StepIt()
{
    return m_hWnd != nullptr ? CProgressCtrl::StepIt() : 0;
}

int CStatusProgressBar::GetPos() const
{
    return m_hWnd != nullptr ? CProgressCtrl::GetPos() : 0;
}

void CStatusProgressBar::SetText(LPCTSTR lpszMessage)
{
    m_strMessage = lpszMessage != nullptr ? lpszMessage : "";
    Resize();
}

BOOL CStatusProgressBar::SetSize(int nSize)
{
    m_nSize = std::clamp(nSize, 0, 100);
    return Resize();
}

void CStatusProgressBar::Clear()
{
    if (m_hWnd == nullptr)
        return;
    // Hidden rather than destroyed: a following Create shows it again.
    ShowWindow(SW_HIDE);
    // The first pane gets the idle message back; any other pane is simply emptied.
    CString idle;
    if (m_nPane == 0)
        idle.LoadString(AFX_IDS_IDLEMESSAGE);
    if (CStatusBar* pBar = GetStatusBar()) {
        pBar->SetPaneText(m_nPane, idle);
        // Paints at once, so the old message does not linger while the program is too busy to
        // handle its messages.
        pBar->UpdateWindow();
    }
}

// ---- The services' progress ----

CStatusBarProgressSink::~CStatusBarProgressSink()
{
    delete m_pBar;
}

void CStatusBarProgressSink::Show(const State& state)
{
    if (m_pBar == nullptr) {
        m_pBar = new CStatusProgressBar;
        if (!m_pBar->Create(state.text, state.widthPercent, state.maximum, FALSE, 0)) {
            // No main window with a status bar: the progress is not shown.
            delete m_pBar;
            m_pBar = nullptr;
            return;
        }
    } else {
        // The same control is set up again for another state; the range goes in before the
        // position below, because the control limits positions to its range.
        m_pBar->SetRange(0, state.maximum, 1);
        m_pBar->SetText(state.text);
        m_pBar->SetSize(state.widthPercent);
    }
    m_pBar->SetPos(state.pos);
}

void CStatusBarProgressSink::ProgressBegin(const CString& text, int maximum, int widthPercent)
{
    // A negative maximum becomes 0, which also keeps the limits in ProgressSetPos in order, as
    // std::clamp requires.
    m_stack.push_back(State{text, std::max(maximum, 0), 0, std::clamp(widthPercent, 1, 100)});
    Show(m_stack.back());
}

void CStatusBarProgressSink::ProgressSetPos(int pos)
{
    if (m_stack.empty())
        return;
    // With a maximum of 10, a position of 12 is stored as 10. It is stored even when no control
    // exists, so a later Show starts from the right place.
    m_stack.back().pos = std::clamp(pos, 0, m_stack.back().maximum);
    if (m_pBar != nullptr)
        m_pBar->SetPos(m_stack.back().pos);
}

void CStatusBarProgressSink::ProgressStep()
{
    if (m_stack.empty())
        return;
    State& state = m_stack.back();
    // Steps past the maximum are ignored.
    state.pos = std::min(state.pos + 1, state.maximum);
    if (m_pBar != nullptr)
        m_pBar->SetPos(state.pos);
}

void CStatusBarProgressSink::ProgressSetText(const CString& text)
{
    if (m_stack.empty())
        return;
    m_stack.back().text = text;
    if (m_pBar != nullptr)
        m_pBar->SetText(text);
}

void CStatusBarProgressSink::ProgressEnd()
{
    if (m_stack.empty())
        return;
    m_stack.pop_back();
    if (!m_stack.empty()) {
        // The outer operation returns with its own text, range and position: one that stood at 30
        // of 100 shows that again after an inner one ends.
        Show(m_stack.back());
        return;
    }
    // The last one: the bar goes and the pane shows the idle message.
    delete m_pBar;
    m_pBar = nullptr;
}

CStatusBarProgressSink& AfxGetStatusBarProgressSink()
{
    // Never destroyed: the services may report progress during shutdown.
    static auto* pSink = new CStatusBarProgressSink;
    return *pSink;
}

void AfxInstallStatusBarProgressSink()
{
    // The services receive a bare pointer, which stays valid because the sink lives until the
    // process ends.
    user::InstallWindowUiServices().SetProgressSink(&AfxGetStatusBarProgressSink());
}
