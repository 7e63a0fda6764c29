/*
 * Wraps the system trackbar control: the methods turn their arguments into TBM_* messages to
 * m_hWnd and cast the answers back. Position, range, ticks and selection live in the control and
 * nothing is cached here, so a getter reports what the control holds at that moment. The window
 * has to exist before the other methods are of use.
 */
#include "platform/afx/CSliderCtrl.h"

#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The style is passed on as it is, so WS_CHILD and the TBS_* flags for orientation and ticks
    // have to come from the caller.
    return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETPOS, 0, 0)); }
void CSliderCtrl::SetPos(int nPos) { ::SendMessage(m_hWnd, TBM_SETPOS, TRUE, static_cast<LPARAM>(nPos)); }

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMIN, 0, 0)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMAX, 0, 0)); }

// The minimum goes in without a redraw, so the control repaints at most once, after both ends are
// set.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Two messages keep 32-bit ends whole (TBM_SETRANGE packs 16 bits each).
    ::SendMessage(m_hWnd, TBM_SETRANGEMIN, FALSE, static_cast<LPARAM>(nMin));
    ::SendMessage(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), static_cast<LPARAM>(nMax));
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), static_cast<LPARAM>(nMin));
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), static_cast<LPARAM>(nMax));
}

int CSliderCtrl::GetLineSize() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETLINESIZE, 0, 0)); }

// Returns the previous line size, which a caller can keep to restore it later; SetPageSize does
// the same for the page.
int CSliderCtrl::SetLineSize(int nSize)
{
    return static_cast<int>(::SendMessage(m_hWnd, TBM_SETLINESIZE, 0, static_cast<LPARAM>(nSize)));
}

int CSliderCtrl::GetPageSize() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETPAGESIZE, 0, 0)); }

int CSliderCtrl::SetPageSize(int nSize)
{
    return static_cast<int>(::SendMessage(m_hWnd, TBM_SETPAGESIZE, 0, static_cast<LPARAM>(nSize)));
}

// Works only on a control with TBS_AUTOTICKS. On a range of 0 to 100, a frequency of 10 puts a
// tick at each tenth position.
void CSliderCtrl::SetTicFreq(int nFreq) { ::SendMessage(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(nFreq), 0); }

BOOL CSliderCtrl::SetTic(int nTic)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TBM_SETTIC, 0, static_cast<LPARAM>(nTic)));
}

void CSliderCtrl::ClearTics(BOOL bRedraw) { ::SendMessage(m_hWnd, TBM_CLEARTICS, static_cast<WPARAM>(bRedraw), 0); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(::SendMessage(m_hWnd, TBM_GETNUMTICS, 0, 0)); }

int CSliderCtrl::GetTic(int nTic) const
{
    return static_cast<int>(::SendMessage(m_hWnd, TBM_GETTIC, static_cast<WPARAM>(nTic), 0));
}

// Answers in client coordinates, where GetTic gives the tick's logical position in the range; both
// take a zero-based index.
int CSliderCtrl::GetTicPos(int nTic) const
{
    return static_cast<int>(::SendMessage(m_hWnd, TBM_GETTICPOS, static_cast<WPARAM>(nTic), 0));
}

// Only the second message asks for a redraw, so no half-changed selection is painted. The control
// needs TBS_ENABLESELRANGE to have a selection range.
void CSliderCtrl::SetSelection(int nMin, int nMax)
{
    ::SendMessage(m_hWnd, TBM_SETSELSTART, FALSE, static_cast<LPARAM>(nMin));
    ::SendMessage(m_hWnd, TBM_SETSELEND, TRUE, static_cast<LPARAM>(nMax));
}

void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    nMin = static_cast<int>(::SendMessage(m_hWnd, TBM_GETSELSTART, 0, 0));
    nMax = static_cast<int>(::SendMessage(m_hWnd, TBM_GETSELEND, 0, 0));
}

void CSliderCtrl::ClearSel(BOOL bRedraw) { ::SendMessage(m_hWnd, TBM_CLEARSEL, static_cast<WPARAM>(bRedraw), 0); }

void CSliderCtrl::GetChannelRect(LPRECT lprc) const
{
    ::SendMessage(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

void CSliderCtrl::GetThumbRect(LPRECT lprc) const
{
    ::SendMessage(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

// The control ignores this unless it has the TBS_FIXEDLENGTH style.
void CSliderCtrl::SetThumbLength(int nLength)
{
    ::SendMessage(m_hWnd, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(nLength), 0);
}

int CSliderCtrl::GetThumbLength() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETTHUMBLENGTH, 0, 0)); }

// Returns the buddy that was at that end before. fLocation TRUE means the left or top end, FALSE
// the right or bottom.
CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(
        m_hWnd, TBM_SETBUDDY, static_cast<WPARAM>(fLocation), reinterpret_cast<LPARAM>(AfxSafeHwnd(pWndBuddy)))));
}

CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const
{
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(::SendMessage(m_hWnd, TBM_GETBUDDY, static_cast<WPARAM>(fLocation), 0)));
}
