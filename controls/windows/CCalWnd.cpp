#include "controls/windows/CCalWnd.h"

#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CArchive.h"
#include "platform/user/Input.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CCalWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// English short names, as the compact calendar and the date formats show them.
constexpr LPCSTR kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr LPCSTR kWeekdayHeads[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
constexpr int kSeparatorY = 46;
constexpr int kButtonsTop = 50;

COleDateTime DateOnly(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

COleDateTime FirstOfMonth(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
}

}  // namespace

CCalWnd::CCalWnd(BOOL bWhiteBackground)
    : m_bWhiteBackground(bWhiteBackground)
    , m_nEdge(::GetSystemMetrics(SM_CXEDGE))
    , m_dtLatest(2200, 1, 31, 0, 0, 0)
    , m_dtEarliest(1900, 12, 1, 0, 0, 0)
{
    m_font.Attach(::GetStockObject(DEFAULT_GUI_FONT));
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
}

CCalWnd::~CCalWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    // The stock font is not ours to delete.
    m_font.Detach();
}

COleDateTime CCalWnd::GetToday() const
{
    return DateOnly(COleDateTime::GetCurrentTime());
}

int CCalWnd::GetYear() const
{
    return m_dtShown.GetStatus() == COleDateTime::valid ? m_dtShown.GetYear() : -1;
}

// --- Creation --------------------------------------------------------------------------------

int CCalWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(&m_font);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        m_nCellWidth = tm.tmAscent + 12;
        m_nCellHeight = tm.tmHeight + 4;
    }
    const int nClientWidth = 7 * m_nCellWidth + 2 * m_nEdge + 16;
    const int nClientHeight = 6 * m_nCellHeight + 54;
    DWORD dwStyle = GetStyle();
    const DWORD dwExStyle = GetExStyle();
    if ((dwExStyle & WS_EX_TOOLWINDOW) != 0)
        dwStyle |= WS_CAPTION;
    RECT rcWindow{0, 0, nClientWidth, nClientHeight};
    ::AdjustWindowRectEx(&rcWindow, dwStyle, FALSE, dwExStyle);
    SetWindowPos(nullptr, 0, 0, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_rcSeparator = RECT{m_nEdge, kSeparatorY, nClientWidth - m_nEdge, kSeparatorY + 2};

    if (!m_weekSpin.Create(WS_CHILD | WS_VISIBLE | UDS_WRAP,
                           RECT{nClientWidth - 17, 49, nClientWidth - 1, nClientHeight - 1}, this, kWeekSpinId))
        return 0;
    if (!m_monthBox.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                           RECT{m_nEdge, 4, 82, 4 + 20 + 14 * m_nCellHeight}, this, kMonthBoxId))
        return 0;
    m_monthBox.SetFont(&m_font, FALSE);
    for (LPCSTR lpszName : kMonthNames)
        m_monthBox.AddString(lpszName);
    m_monthBox.SetCurSel(0);
    if (!m_yearBox.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{90, 4, 126, 24}, this, kYearBoxId))
        return 0;
    m_yearBox.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    if (!m_yearSpin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_NOTHOUSANDS,
                           RECT{126, 4, 140, 24}, this, kYearSpinId))
        return 0;
    m_yearSpin.SetRange32(1900, 2200);

    m_buttons.clear();
    for (int k = 0; k < kDayButtons; ++k) {
        const int r = k / 7;
        const int c = k % 7;
        const RECT rc{c * m_nCellWidth, kButtonsTop + r * m_nCellHeight, (c + 1) * m_nCellWidth,
                      kButtonsTop + (r + 1) * m_nCellHeight};
        m_buttons.push_back(std::make_unique<CCalBtn>(this, rc));
    }
    SetSelectedDate(GetToday());
    EnableToolTips(TRUE);
    return 0;
}

// --- Dates -------------------------------------------------------------------------------------

int CCalWnd::SetSelectedDate(const COleDateTime& date)
{
    m_dtSelected = DateOnly(date);
    m_dtInitial = m_dtSelected;
    m_nBoxYear = 0;
    m_nBoxMonth = 0;
    m_dtShown = FirstOfMonth(m_dtSelected);
    FillMonth(m_dtShown, 1);
    return 1;
}

void CCalWnd::SetDateText(const COleDateTime& date, const CString& text)
{
    const COleDateTime day = DateOnly(date);
    if (text.IsEmpty())
        m_dateTexts.RemoveKey(day.m_dt);
    else
        m_dateTexts.SetAt(day.m_dt, text);
    for (const auto& pButton : m_buttons) {
        if (pButton->m_date == day) {
            pButton->m_strTip = text;
            // Its marker comes and goes with the text.
            pButton->SetHover(pButton->m_bHover);
        }
    }
}

CString CCalWnd::GetDateText(const COleDateTime& date) const
{
    CString text;
    m_dateTexts.Lookup(DateOnly(date).m_dt, text);
    return text;
}

void CCalWnd::SerializeDateTexts(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_dateTexts.GetCount()));
        POSITION pos = m_dateTexts.GetStartPosition();
        while (pos != nullptr) {
            DATE date = 0.0;
            CString text;
            m_dateTexts.GetNextAssoc(pos, date, text);
            ar << static_cast<double>(date);
            ar << static_cast<int>(COleDateTime::valid);
            ar << text;
        }
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        double date = 0.0;
        int nStatus = 0;
        CString text;
        ar >> date;
        ar >> nStatus;
        ar >> text;
        if (nStatus == static_cast<int>(COleDateTime::valid))
            SetDateText(COleDateTime(date), text);
    }
}

BOOL CCalWnd::ClampDate(COleDateTime& date)
{
    const COleDateTime* pBound = date < m_dtEarliest ? &m_dtEarliest : date > m_dtLatest ? &m_dtLatest : nullptr;
    if (pBound == nullptr)
        return TRUE;
    date = *pBound;
    if (m_monthBox.GetSafeHwnd() != nullptr)
        m_monthBox.SetCurSel(pBound->GetMonth() - 1);
    return FALSE;
}

int CCalWnd::FillMonth(const COleDateTime& anchor, int nDay)
{
    const int m = anchor.GetMonth();
    const int y = anchor.GetYear();
    const COleDateTime today = GetToday();
    COleDateTime start(y, m, nDay, 0, 0, 0);
    // The last Sunday strictly before the day.
    const int nBack = start.GetDayOfWeek() == 1 ? 7 : start.GetDayOfWeek() - 1;
    start -= COleDateTimeSpan(nBack, 0, 0, 0);
    m_pSelectedBtn = nullptr;
    COleDateTime d = start;
    for (const auto& pButton : m_buttons) {
        CCalBtn& button = *pButton;
        button.Reset();
        int nKind = CCalBtn::kOtherMonth;
        if (d.GetMonth() == m && d.GetYear() == y) {
            nKind = CCalBtn::kShownMonth;
            UpdateMonthYearBoxes(y, m);
        }
        if (d == today)
            nKind = CCalBtn::kToday;
        CString tip;
        m_dateTexts.Lookup(d.m_dt, tip);
        button.m_strTip = tip;
        button.SetDay(nKind, d);
        if (d == m_dtSelected) {
            button.SetSelected(true);
            m_pSelectedBtn = &button;
        }
        d = COleDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), 0, 0, 0) + COleDateTimeSpan(1, 0, 0, 0);
        d = DateOnly(d);
    }
    m_nShownMonth = m_monthBox.GetSafeHwnd() != nullptr ? m_monthBox.GetCurSel() + 1 : m;
    m_nShownYear = GetYear();
    return m_nShownYear;
}

void CCalWnd::UpdateMonthYearBoxes(int nYear, int nMonth)
{
    if (nYear != m_nBoxYear) {
        m_nBoxYear = nYear;
        CString text;
        text.Format("%04d", nYear);
        if (m_yearBox.GetSafeHwnd() != nullptr)
            m_yearBox.SetWindowText(text);
    }
    if (nMonth != m_nBoxMonth) {
        m_nBoxMonth = nMonth;
        if (m_monthBox.GetSafeHwnd() != nullptr)
            m_monthBox.SetCurSel(nMonth - 1);
    }
}

void CCalWnd::ShowMonthOf(const COleDateTime& date)
{
    m_dtShown = FirstOfMonth(date);
    ClampDate(m_dtShown);
    FillMonth(m_dtShown, 1);
}

// --- Commands and the children -------------------------------------------------------------

BOOL CCalWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (lParam == 0 && nCode == 0) {
        switch (nId) {
        case kShowSelectedMonth: ShowMonthOf(m_dtSelected); return TRUE;
        case kShowCurrentMonth: ShowMonthOf(GetToday()); return TRUE;
        case kRestoreInitialDate:
            m_dtSelected = m_dtInitial;
            ShowMonthOf(m_dtSelected);
            return TRUE;
        default: break;
        }
    }
    if (nId == kMonthBoxId && nCode == CBN_SELCHANGE) {
        m_dtShown = COleDateTime(m_dtShown.GetYear(), m_monthBox.GetCurSel() + 1, 1, 0, 0, 0);
        ClampDate(m_dtShown);
        FillMonth(m_dtShown, 1);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CCalWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr == nullptr)
        return FALSE;
    if (pHdr->code == TTN_NEEDTEXTA || pHdr->code == TTN_NEEDTEXTW) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        char text[kTipLength + 1] = {};
        const BOOL bTip = GetToolText(cursor, text, sizeof(text));
        if (bTip) {
            if (pHdr->code == TTN_NEEDTEXTA) {
                auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
                std::strncpy(pInfo->szText, text, sizeof(pInfo->szText) - 1);
                pInfo->szText[sizeof(pInfo->szText) - 1] = '\0';
            } else {
                // The texts are 8-bit: each byte widened.
                auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                size_t i = 0;
                for (; text[i] != '\0' && i + 1 < std::size(pInfo->szText); ++i)
                    pInfo->szText[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
                pInfo->szText[i] = L'\0';
            }
        }
        if (pResult != nullptr)
            *pResult = bTip ? 1 : 0;
        return TRUE;
    }
    if (pHdr->code == UDN_DELTAPOS && (pHdr->idFrom == kYearSpinId || pHdr->idFrom == kWeekSpinId)) {
        const auto* pUpDown = reinterpret_cast<NMUPDOWN*>(lParam);
        if (pHdr->idFrom == kYearSpinId) {
            const int nYear = std::clamp(m_dtShown.GetYear() + pUpDown->iDelta, 1900, 2200);
            m_dtShown = COleDateTime(nYear, m_dtShown.GetMonth(), 1, 0, 0, 0);
            ClampDate(m_dtShown);
            FillMonth(m_dtShown, 1);
        } else {
            m_dtShown = DateOnly(m_dtShown + COleDateTimeSpan(pUpDown->iDelta <= 0 ? -7 : 7, 0, 0, 0));
            ClampDate(m_dtShown);
            FillMonth(m_dtShown, m_dtShown.GetDay());
        }
        // The spin keeps its position: the boxes show the date.
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

// --- Mouse ------------------------------------------------------------------------------------

CCalBtn* CCalWnd::ButtonAt(POINT point) const
{
    for (const auto& pButton : m_buttons)
        if (::PtInRect(&pButton->GetRect(), point))
            return pButton.get();
    return nullptr;
}

void CCalWnd::OnLButtonDown(UINT, CPoint point)
{
    Default();
    m_bPressed = TRUE;
    SetCapture();
    if (m_pPressedBtn != nullptr)
        m_pPressedBtn->ClearPressMark();
    m_pPressedBtn = ButtonAt(POINT{point.x, point.y});
}

void CCalWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
    CCalBtn* pButton = ButtonAt(POINT{point.x, point.y});
    if (m_bPressed && pButton != nullptr) {
        if (m_pPressedBtn != nullptr && m_pPressedBtn != pButton)
            m_pPressedBtn->ClearPressMark();
        pButton->SetPressMark();
        m_pPressedBtn = pButton;
    }
    if (pButton != m_pHoverBtn) {
        if (m_pHoverBtn != nullptr)
            m_pHoverBtn->SetHover(false);
        m_pHoverBtn = pButton;
        if (pButton != nullptr)
            pButton->SetHover(true);
    }
    Default();
}

void CCalWnd::OnMouseLeave()
{
    if (m_pHoverBtn != nullptr)
        m_pHoverBtn->SetHover(false);
    m_pHoverBtn = nullptr;
    m_bTracking = FALSE;
}

void CCalWnd::OnLButtonUp(UINT, CPoint point)
{
    Default();
    m_bPressed = FALSE;
    ::ReleaseCapture();
    if (m_pPressedBtn != nullptr)
        m_pPressedBtn->ClearPressMark();
    m_pPressedBtn = nullptr;
    CCalBtn* pButton = ButtonAt(POINT{point.x, point.y});
    // Off the days the selection stays, and stays shown.
    if (pButton == nullptr)
        return;
    if (m_pSelectedBtn != nullptr)
        m_pSelectedBtn->SetSelected(false);
    m_dtSelected = pButton->m_date;
    if (!ClampDate(m_dtSelected)) {
        // The bound stands in for the day: shown selected, not posted.
        m_dtShown = FirstOfMonth(m_dtSelected);
        FillMonth(m_dtShown, 1);
        return;
    }
    m_dtShown = FirstOfMonth(m_dtSelected);
    pButton->SetSelected(true);
    m_pSelectedBtn = pButton;
    // A day of another month (today among them too) shows its month.
    if (pButton->m_nKind != CCalBtn::kShownMonth &&
        (m_dtSelected.GetMonth() != m_nShownMonth || m_dtSelected.GetYear() != m_nShownYear))
        FillMonth(m_dtSelected, 1);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->PostMessage(WM_CALWND_DATE_PICKED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CCalWnd::OnContextMenu(CWnd*, CPoint)
{
    // No context menu, and none of the parent's.
}

// --- Tooltips ---------------------------------------------------------------------------------

INT_PTR CCalWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (pTI == nullptr)
        return -1;
    // A new tool at every point, so that the tip asks again.
    const UINT_PTR nId = static_cast<UINT_PTR>(point.y) * 65536 + static_cast<UINT_PTR>(point.x);
    pTI->hwnd = m_hWnd;
    pTI->uId = nId;
    GetClientRect(&pTI->rect);
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    pTI->uFlags |= TTF_ALWAYSTIP;
    return static_cast<INT_PTR>(nId);
}

BOOL CCalWnd::GetToolText(POINT point, char* pBuffer, int nSize) const
{
    const CCalBtn* pButton = ButtonAt(point);
    if (pButton == nullptr || pBuffer == nullptr || nSize <= 0)
        return FALSE;
    const int n = std::min(pButton->m_strTip.GetLength(), std::min(nSize - 1, kTipLength));
    std::memcpy(pBuffer, pButton->m_strTip.GetString(), static_cast<size_t>(n));
    pBuffer[n] = '\0';
    return TRUE;
}

// --- Painting ----------------------------------------------------------------------------------

BOOL CCalWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, m_bWhiteBackground ? RGB(255, 255, 255) : ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CCalWnd::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOld = dc.SelectObject(&m_font);
    // The etched line under the heads.
    const RECT& s = m_rcSeparator;
    dc.FillSolidRect(s.left, s.top, s.right - s.left, 1, ::GetSysColor(COLOR_3DSHADOW));
    dc.FillSolidRect(s.left, s.top + 1, s.right - s.left, 1, ::GetSysColor(COLOR_3DHILIGHT));
    dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    for (int c = 0; c < 7; ++c) {
        RECT head{c * m_nCellWidth, kSeparatorY - m_nCellHeight, (c + 1) * m_nCellWidth, kSeparatorY};
        dc.DrawText(kWeekdayHeads[c], -1, &head, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (const auto& pButton : m_buttons)
        pButton->Paint(&dc, m_bWhiteBackground != FALSE);
    dc.SelectObject(pOld);
}
