/*
 * Runs the training calendar: a day picked in a view ends as a posted file id or as an open menu
 * of files. The views call PostFileToOwner or OpenDayFiles; the latter fills the file menu, then
 * places and opens it, and a pick there comes back as a message to OnFilePicked. While a menu is
 * open, PreTranslateMessage sees the mouse input first and gives it to the menu or to the views.
 * Open state, capture and marked day change together, so a menu is closed through its own close
 * method. The drawn content is kept in a bitmap until style, size or configuration changes.
 */
#include "controls/bigcalendar/CMorvexTrainingCalendar.h"

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMTrainingCalMonthsView.h"
#include "controls/bigcalendar/CMTrainingCalWeeksGrid.h"
#include "controls/bigcalendar/CTrainingCalLayoutParams.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/menu/CMorvexMenuList.h"
#include "platform/user/Windows.h"

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexTrainingCalendar, CMBigCalControl)

BEGIN_MESSAGE_MAP(CMorvexTrainingCalendar, CMBigCalControl)
    ON_WM_MBUTTONDOWN()
    ON_MESSAGE(WM_CONTEXTMENU, &CMorvexTrainingCalendar::OnContextMenuMessage)
    ON_MESSAGE(WM_CTRL_MENU_NOTIFY, &CMorvexTrainingCalendar::OnMenuNotify)
    ON_MESSAGE(WM_TRAININGCAL_MENU_PICK, &CMorvexTrainingCalendar::OnFilePicked)
    ON_MESSAGE(WM_TRAININGCAL_PASS_UP, &CMorvexTrainingCalendar::OnPassUp)
    ON_MESSAGE(WM_TRAININGCAL_PASS_UP + 1, &CMorvexTrainingCalendar::OnPassUp)
END_MESSAGE_MAP()

namespace {

constexpr UINT kMenuLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;

// The right and bottom edges lie outside, so a rectangle of zeros holds no point.
bool InRect(const RECT& r, POINT point)
{
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

}  // namespace

// The views get this control as their file host while it is still being built, so they may only
// store the pointer at that time. The three typed pointers own nothing: they point at the views
// the base holds, and their casts are right only while the views are made here with these types.
CMorvexTrainingCalendar::CMorvexTrainingCalendar()
    : CMBigCalControl("TrainingCalendar", kTypeId,
                      Views{std::make_unique<CTrainingCalLayoutParams>(), std::make_unique<CMTrainingCal12MonthsGrid>(this),
                            std::make_unique<CMTrainingCalBigMonthsGrid>(this),
                            std::make_unique<CMTrainingCalWeeksGrid>(this)})
    , m_pTrainingTwelve(static_cast<CMTrainingCal12MonthsGrid*>(m_pTwelveMonths.get()))
    , m_pTrainingBig(static_cast<CMTrainingCalBigMonthsGrid*>(m_pBigMonths.get()))
    , m_pTrainingWeeks(static_cast<CMTrainingCalWeeksGrid*>(m_pWeeks.get()))
{
}

CMorvexTrainingCalendar::~CMorvexTrainingCalendar()
{
    // The menus' owner goes: they go first, while it still exists.
    m_pPopup = nullptr;
    // Destroyed here and not with the members, since both menus were given this control as popup
    // owner and owner window.
    m_pFileMenu.reset();
    m_pContextMenu.reset();
}

const CTrainingCalLayoutParams& CMorvexTrainingCalendar::GetTrainingLayout() const
{
    // The cast holds because the constructor gives the base a CTrainingCalLayoutParams.
    return static_cast<const CTrainingCalLayoutParams&>(*m_pLayout);
}

COleDateTime CMorvexTrainingCalendar::GetWindowStart() const
{
    // Zero is the members' starting value and counts as no date yet, although COleDateTime calls
    // it valid.
    if (m_startDate.GetStatus() != COleDateTime::valid || m_startDate.m_dt == 0.0)
        return COleDateTime(2000, 1, 1, 0, 0, 0);
    int nYear = m_startDate.GetYear();
    // Eleven months back, so that the start date's month is the last of the twelve. May 2024 gives
    // 5 - 11 = -6, then 6 and the year 2023: 1 June 2023. December 2024 gives 1 and stays in its
    // year: 1 January 2024.
    int nMonth = m_startDate.GetMonth() - 11;
    if (nMonth < 1) {
        nMonth += 12;
        --nYear;
    }
    return COleDateTime(nYear, nMonth, 1, 0, 0, 0);
}

// --- Configuration -------------------------------------------------------------------

std::unique_ptr<CMorvexMenu> CMorvexTrainingCalendar::MakeMenu()
{
    auto pMenu = std::make_unique<CMorvexMenu>();
    pMenu->SetPopupOwner(this);
    pMenu->SetOwnerWindow(this);
    if (!pMenu->CreateControlWindow(GetParent(), nullptr))
        return nullptr;
    pMenu->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
    return pMenu;
}

void CMorvexTrainingCalendar::MakeMenus()
{
    if (GetSafeHwnd() == nullptr || GetParent() == nullptr)
        return;
    // Existing menus are kept, so a second configuration makes no new ones; a menu that failed
    // before is tried again. Callers must still expect null.
    if (!m_pContextMenu) {
        m_pContextMenu = MakeMenu();
        m_pPopup = m_pContextMenu.get();
    }
    if (!m_pFileMenu)
        m_pFileMenu = MakeMenu();
}

void CMorvexTrainingCalendar::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings,
                                                  CMorvexObj* pItem, LPCTSTR lpszKey, LPCTSTR lpszCaption,
                                                  BOOL bSample)
{
    // Every mouse handler may meet an open menu: both exist before any input.
    MakeMenus();
    CMBigCalControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    DropContentCache();
}

void CMorvexTrainingCalendar::OnStyleBound()
{
    // Menus close while the old dates and views still stand, so the mark is taken off the day that
    // carries it.
    ClosePopup();
    // The dates are taken anew at every configuration.
    m_today = m_fixedToday.GetStatus() == COleDateTime::valid && m_fixedToday.m_dt != 0.0
                  ? m_fixedToday
                  : COleDateTime::GetCurrentTime();
    m_startDate = m_today;
}

void CMorvexTrainingCalendar::ApplyStyle()
{
    CMBigCalControl::ApplyStyle();
    DropContentCache();
}

void CMorvexTrainingCalendar::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    if (GetSafeHwnd() != nullptr && GetParent() != nullptr) {
        CRect parent(0, 0, 0, 0);
        GetParent()->GetClientRect(&parent);
        // OpenFileMenu tests its places against this copy. It is renewed only here, so a parent
        // that changes size needs a new MoveToRect before the menu fits it again.
        m_parentRect = parent;
    }
    CMBigCalControl::MoveToRect(pRect, bRepaint);
    // The content cache is of the control's size, the menus' places of
    // the parent's.
    DropContentCache();
}

void CMorvexTrainingCalendar::SetView(int nView)
{
    if (nView == m_nView)
        return;
    // Must come before the base changes the view: ClearMenuCell finds the marked day's view
    // through m_nView, and afterwards the mark would stay in the view just left.
    ClosePopup();
    CMBigCalControl::SetView(nView);
    OnLookChanged();
}

void CMorvexTrainingCalendar::RelayoutViews()
{
    if (m_bPanelPinned) {
        CloseContextMenu();
        CloseFileMenu();
    }
    CMBigCalControl::RelayoutViews();
}

// --- Menus ------------------------------------------------------------------------------

BOOL CMorvexTrainingCalendar::IsFileMenuOpen() const
{
    return m_pFileMenu && m_pFileMenu->IsOpen();
}

void CMorvexTrainingCalendar::ClosePopup()
{
    CloseContextMenu();
    CloseFileMenu();
}

void CMorvexTrainingCalendar::RegisterPopups(CMorvexMenuList* pList)
{
    if (pList == nullptr)
        return;
    // The list gets bare pointers and the control stays the owner, so UnregisterPopups has to run
    // while the menus still exist.
    if (m_pContextMenu)
        pList->AddMenu(m_pContextMenu.get());
    if (m_pFileMenu)
        pList->AddMenu(m_pFileMenu.get());
}

void CMorvexTrainingCalendar::UnregisterPopups(CMorvexMenuList* pList)
{
    if (pList == nullptr)
        return;
    if (m_pContextMenu)
        pList->RemoveMenu(m_pContextMenu.get());
    if (m_pFileMenu)
        pList->RemoveMenu(m_pFileMenu.get());
}

void CMorvexTrainingCalendar::CloseContextMenu()
{
    // Leaving early matters: RestoreMouse must run only for a menu that is open, or a close call
    // without one would disturb a capture held for a drag.
    if (!m_pContextMenu || !m_pContextMenu->IsOpen())
        return;
    m_pContextMenu->ResetSelection();
    RestoreMouse();
    m_pContextMenu->SetOpen(FALSE);
    OnLookChanged();
}

void CMorvexTrainingCalendar::ClearMenuCell()
{
    // Only the current view is cleared, since a day can be marked only by a click in the view that
    // is showing.
    switch (m_nView) {
    case kBigMonths: m_pTrainingBig->ClearMenuCell(); break;
    case kWeeks: m_pTrainingWeeks->ClearMenuCell(); break;
    default: m_pTrainingTwelve->ClearMenuCell(); break;
    }
}

void CMorvexTrainingCalendar::CloseFileMenu()
{
    // This runs at every button press, mostly with no menu open, and must then leave the capture
    // alone.
    if (!IsFileMenuOpen())
        return;
    m_pFileMenu->ShowControl(SW_HIDE);
    m_pFileMenu->ResetSelection();
    ClearMenuCell();
    RestoreMouse();
    m_pFileMenu->SetOpen(FALSE);
    OnLookChanged();
}

void CMorvexTrainingCalendar::FillFileMenu(const CString& caption, const CMBigCalFileItems& files)
{
    if (!m_pFileMenu)
        return;
    // The same menu serves every day, so the last day's files go first.
    m_pFileMenu->RemoveAllItems();
    m_pFileMenu->SetText(caption);
    m_pFileMenu->AddSeparator();
    for (int i = 0; i < files.GetSize(); ++i) {
        const CMBigCalFileItem& file = files.GetAt(i);
        // The file's id travels with the item and returns as wParam of WM_TRAININGCAL_MENU_PICK,
        // which OnFilePicked posts on.
        m_pFileMenu->AddItem(file.GetTimeText(), GetTrainingLayout().GetFileTypeImage(file.m_strFileType),
                             WM_TRAININGCAL_MENU_PICK, file.m_nId, nullptr, TRUE, nullptr, FALSE);
    }
    // Comes after the last item, because OpenFileMenu takes the menu's width and height from this
    // layout.
    m_pFileMenu->RecalcLayout();
}

void CMorvexTrainingCalendar::OpenFileMenu(const RECT& cell)
{
    // An empty menu never opens, so FillFileMenu has to run first.
    if (!m_pFileMenu || m_pFileMenu->GetItemCount() <= 0 || GetSafeHwnd() == nullptr || GetParent() == nullptr)
        return;
    const RECT menu = m_pFileMenu->GetMenuRect();
    const LONG w = menu.right - menu.left;
    const LONG h = menu.bottom - menu.top;
    // A copy, as the mapping below writes the parent's coordinates into it; the fit is tested
    // against the parent's client area.
    RECT c = cell;
    ::MapWindowPoints(m_hWnd, GetParent()->GetSafeHwnd(), reinterpret_cast<POINT*>(&c), 2);
    const RECT& b = m_parentRect;
    struct Place {
        LONG x, y;
        bool fits;
    };
    // The order is the preference: below, right, right with bottoms level, above, left, left with
    // bottoms level. With a parent of 800 by 600, a cell from (700,100) to (740,130) and a menu of
    // 120 by 200, the first four end at x 820 or 860 and fail; the fifth starts at 700 - 120 = 580
    // and ends at y 300, so the menu opens at (580,100).
    const Place places[] = {
        {c.left, c.bottom, c.left + w <= b.right && c.bottom + h <= b.bottom},
        {c.right, c.top, c.right + w <= b.right && c.top + h <= b.bottom},
        {c.right, c.bottom - h, c.right + w <= b.right && c.bottom - h >= b.top},
        {c.left, c.top - h, c.left + w <= b.right && c.top - h >= b.top},
        {c.left - w, c.top, c.left - w >= b.left && c.top + h <= b.bottom},
        {c.left - w, c.bottom - h, c.left - w >= b.left && c.bottom - h >= b.top},
    };
    // None fits: the parent's top left corner.
    RECT r{0, 0, w, h};
    for (const Place& place : places) {
        if (place.fits) {
            r = RECT{place.x, place.y, place.x + w, place.y + h};
            break;
        }
    }
    m_pFileMenu->MoveToRect(&r, FALSE);
    // Where the menu stands now, in this window's coordinates.
    RECT placed{0, 0, 0, 0};
    // Read back from the window in screen coordinates and then mapped, because RelayToMenu
    // compares this rectangle with mouse positions in this control's client area.
    m_pFileMenu->GetWindowRect(&placed);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
    m_fileMenuRect = placed;
    // The menu may lie outside this control; the capture brings the mouse messages there to this
    // window, where PreTranslateMessage hands them over.
    CaptureMouse();
    m_pFileMenu->SetOpen(TRUE);
    OnLookChanged();
}

void CMorvexTrainingCalendar::OpenDayFiles(const CMBigCalBtn& day)
{
    // Filling comes first, since the menu's size decides where it can open.
    FillFileMenu(day.m_date.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT), day.m_files);
    OpenFileMenu(CBigCalLayoutParams::OuterPixels(day.m_rcCell));
}

void CMorvexTrainingCalendar::PostFileToOwner(int nId)
{
    // The message is posted, so the receiver handles it after the click's own processing is over.
    PostToTarget(WM_TIMESLIDER_CHANGED, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(nId));
}

void CMorvexTrainingCalendar::OnPanelAboutToShow()
{
    CloseContextMenu();
    CloseFileMenu();
}

LRESULT CMorvexTrainingCalendar::OnMenuNotify(WPARAM wParam, LPARAM)
{
    // A zero wParam closes the file menu alone and leaves the context menu open.
    if (wParam != 0)
        CloseContextMenu();
    CloseFileMenu();
    return 0;
}

LRESULT CMorvexTrainingCalendar::OnFilePicked(WPARAM wParam, LPARAM)
{
    PostFileToOwner(static_cast<int>(wParam));
    return 0;
}

LRESULT CMorvexTrainingCalendar::OnPassUp(WPARAM, LPARAM)
{
    // The current message is forwarded with its own number, which lets one handler serve both
    // mapped messages.
    const MSG* pMsg = GetCurrentMessage();
    PostMessageToOwner(pMsg);
    return 0;
}

LRESULT CMorvexTrainingCalendar::OnContextMenuMessage(WPARAM, LPARAM)
{
    // A right click opens nothing here and goes no further.
    return 0;
}

// --- Input ------------------------------------------------------------------------------

void CMorvexTrainingCalendar::OnBeforeButtonDown()
{
    // Closing before the press is handled takes the old day's mark off before another day can be
    // marked.
    CloseFileMenu();
}

void CMorvexTrainingCalendar::OnMButtonDown(UINT, CPoint)
{
    CloseContextMenu();
    CloseFileMenu();
    Default();
}

bool CMorvexTrainingCalendar::RelayToMenu(CMorvexMenu& menu, const RECT& rect, const MSG& msg)
{
    // The signed macros are needed: under the capture, a point left of or above this control has
    // negative coordinates.
    const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (!InRect(rect, point)) {
        menu.ClearHover();
        return false;
    }
    // Moved to the menu's own origin: with the rectangle's corner at (580,100), a click at
    // (600,130) arrives as (20,30).
    menu.PostMessage(msg.message, msg.wParam, MAKELPARAM(point.x - rect.left, point.y - rect.top));
    return true;
}

BOOL CMorvexTrainingCalendar::PreTranslateMessage(MSG* pMsg)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMBigCalControl::PreTranslateMessage(pMsg);
    // Both states are read once, before a close below can change them.
    const bool bContextOpen = m_pContextMenu && m_pContextMenu->IsOpen();
    const bool bFileOpen = IsFileMenuOpen() != FALSE;
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
        // The context menu takes every move, even outside its rectangle, so no day turns hot
        // behind it. The file menu takes only the moves that fall on it.
        if (bContextOpen) {
            if (RelayToMenu(*m_pContextMenu, m_contextMenuRect, *pMsg))
                ResetHover();
            return TRUE;
        }
        if (bFileOpen && RelayToMenu(*m_pFileMenu, m_fileMenuRect, *pMsg)) {
            // The menu's items are highlighted, not the days under it.
            ResetHover();
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        if (bContextOpen) {
            if (!RelayToMenu(*m_pContextMenu, m_contextMenuRect, *pMsg)) {
                // A click beside the context menu only closes it: the message is used up, so it
                // can't pick a day as well. The file menu goes too unless the click fell on it.
                CloseContextMenu();
                const POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
                if (bFileOpen && !InRect(m_fileMenuRect, point))
                    CloseFileMenu();
            }
            return TRUE;
        }
        // Outside the menu the press reaches the handler, which closes it.
        if (bFileOpen && RelayToMenu(*m_pFileMenu, m_fileMenuRect, *pMsg))
            return TRUE;
        break;
    default:
        break;
    }
    return CMBigCalControl::PreTranslateMessage(pMsg);
}

// --- Drawing ----------------------------------------------------------------------------

void CMorvexTrainingCalendar::DrawContentLayer(Graphics* pGraphics)
{
    const INT nWidth = m_pLayout->m_nDrawWidth;
    const INT nHeight = m_pLayout->m_nDrawHeight;
    // Draws the base's content into a bitmap once and copies it afterwards. With no size or no
    // bitmap nothing is cached, and the next drawing tries again.
    if (GetContentCache() == nullptr && nWidth > 0 && nHeight > 0) {
        std::unique_ptr<Bitmap> pBitmap = NewContentBitmap(nWidth, nHeight);
        if (pBitmap) {
            Graphics g(pBitmap.get());
            g.SetSmoothingMode(SmoothingModeHighQuality);
            g.SetTextRenderingHint(TextRenderingHintAntiAlias);
            g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
            g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
            CMBigCalControl::DrawContentLayer(&g);
            // The cache takes the bitmap over here, hence release and not get.
            SetContentCache(pBitmap.release());
        }
    }
    // Width and height are given because GDI+ would otherwise scale the bitmap by its resolution.
    if (Bitmap* pCache = GetContentCache())
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

void CMorvexTrainingCalendar::DrawForegroundLayer(Graphics* pGraphics)
{
    // The file menu is drawn first, so an open context menu lies over it.
    if (IsFileMenuOpen())
        m_pFileMenu->Draw(pGraphics, TRUE, kMenuLayers);
    if (m_pContextMenu && m_pContextMenu->IsOpen())
        m_pContextMenu->Draw(pGraphics, TRUE, kMenuLayers);
}
