/*
 * Runs a pop-up menu inside its parent window: it holds the items, places itself and its submenus,
 * handles mouse and keys, and reports picks. Relayout measures the items before the layout, and
 * MoveToRect then places the window and its submenus. Input ends in m_nHot or m_nPressed;
 * UpdateHover turns the hot index into hover flags and open submenus, and Activate turns a pick
 * into a posted message. Close requests climb from submenu to parent menu through
 * WM_CTRL_MENU_NOTIFY until the top menu tells its target. Painting is requested from the parent
 * window, and a menu draws its open submenu too.
 */
#include "controls/menu/CMorvexMenu.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexMenu, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexMenu, CMorvexControl)
    ON_MESSAGE(WM_CONTEXTMENU, &CMorvexMenu::OnContextMenuMessage)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_CTRL_MENU_NOTIFY, &CMorvexMenu::OnMenuNotify)
END_MESSAGE_MAP()

namespace {

LONG Width(const RECT& r)
{
    return r.right - r.left;
}

LONG Height(const RECT& r)
{
    return r.bottom - r.top;
}

// Left edge at x, or against the right edge when the menu does not fit
// there and the area is wide enough for it.
LONG PlaceHorizontally(LONG x, LONG w, const RECT& area)
{
    // Example: x = 300, w = 120 and a right edge of 400 give 280. In an area narrower than the
    // menu x stays, and the right part is cut.
    if (x + w > area.right && Width(area) >= w)
        return area.right - w;
    return x;
}

// Below the point, else above it, else at the area's top-left corner. An
// area lower than the menu takes it below the point, cut.
POINT PlacePopup(SIZE size, POINT point, const RECT& area)
{
    // With a bottom edge of 600, a menu 200 high at y = 500 would end at 700, so it opens above,
    // from 300 to 500. At y = 150 in an area 0 to 300 neither side has room, and the corner is
    // used.
    if (!(point.y + size.cy > area.bottom && Height(area) >= size.cy))
        return POINT{PlaceHorizontally(point.x, size.cx, area), point.y};
    if (point.y - size.cy >= area.top)
        return POINT{PlaceHorizontally(point.x, size.cx, area), point.y - size.cy};
    return POINT{0, 0};
}

// Where a child menu of the size opens beside the item I (parent client
// coordinates), its first item level with the item where it can; e is
// how far the items start below the menu's top.
POINT PlaceSubmenuAt(SIZE size, const RECT& I, LONG e, const RECT& area)
{
    const LONG w = size.cx;
    const LONG h = size.cy;
    // Two candidate heights. For an item from 100 to 122, e = 5 and h = 80, levelTop is 95, so the
    // child's items start at 100, level with the item; alignedTop is 47, so the child ends at 127,
    // e below the item.
    const LONG levelTop = I.top - e;
    const LONG alignedTop = I.bottom + e - h;
    const bool fitsRight = I.right + w <= area.right;
    const bool fitsLeft = I.left - w >= area.left;
    const bool levelFits = levelTop + h <= area.bottom;
    const bool alignedFits = alignedTop >= area.top;
    // The side changes before the height does: right level, left level, right aligned, left
    // aligned. Past these four, either no side has room or no height fits, and the child may cover
    // the item.
    if (fitsRight && levelFits)
        return POINT{I.right, levelTop};
    if (fitsLeft && levelFits)
        return POINT{I.left - w, levelTop};
    if (fitsRight && alignedFits)
        return POINT{I.right, alignedTop};
    if (fitsLeft && alignedFits)
        return POINT{I.left - w, alignedTop};
    if (alignedFits)
        return POINT{PlaceHorizontally(I.right, w, area), alignedTop};
    if (levelFits)
        return POINT{PlaceHorizontally(I.right, w, area), levelTop};
    // Neither height fits, so the child stands on the area's bottom edge, or starts at its top and
    // is cut when it is higher than the area.
    if (Height(area) >= h)
        return POINT{PlaceHorizontally(I.right, w, area), area.bottom - h};
    return POINT{PlaceHorizontally(I.right, w, area), area.top};
}

RECT ClientOf(CWnd* pWnd)
{
    CRect client(0, 0, 0, 0);
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->GetClientRect(&client);
    return RECT{client.left, client.top, client.right, client.bottom};
}

bool IsPress(UINT nMessage)
{
    return nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN || nMessage == WM_MBUTTONDOWN ||
           nMessage == WM_LBUTTONDBLCLK || nMessage == WM_RBUTTONDBLCLK || nMessage == WM_MBUTTONDBLCLK;
}

}  // namespace

CMorvexMenu::CMorvexMenu()
    : CMorvexControl("")
    , m_layout(&m_strCaption, &m_items)
{
    m_nControlType = kTypeId;
    m_pParams = &m_layout;
    m_items.Attach(this, &m_layout);
    // A pop-up: never reached with Tab.
    m_bTabStopAllowed = FALSE;
}

CMorvexMenu::~CMorvexMenu()
{
    delete m_pArrowImage;
    // Nulled because messages during DestroyWindow can still reach this menu, and drawing tests
    // the pointer.
    m_pArrowImage = nullptr;
    m_items.RemoveAll();
    // The window goes while the layout its handlers reach is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Filling ------------------------------------------------------------------------------------

CMorvexMenuItem* CMorvexMenu::Append(CMorvexMenuItem* pItem, int nIndex)
{
    return m_items.Insert(pItem, nIndex);
}

CMorvexMenuItem* CMorvexMenu::AddItem(const CString& text, Bitmap* pImage, UINT nMessage, INT_PTR nValue, CWnd* pTarget,
                                      BOOL bClosesMenu, LPCTSTR lpszSecondText, BOOL bOwnsImage)
{
    auto* pItem = new CMorvexMenuItem(CMorvexMenuItem::kCommand, text, lpszSecondText);
    pItem->m_pImage = pImage;
    pItem->m_bOwnsImage = bOwnsImage;
    pItem->m_nMessage = nMessage;
    pItem->m_nValue = nValue;
    pItem->m_pTarget = pTarget;
    pItem->m_bClosesMenu = bClosesMenu;
    return Append(pItem);
}

CMorvexMenuItem* CMorvexMenu::AddSeparator()
{
    return Append(new CMorvexMenuItem(CMorvexMenuItem::kSeparator, "", ""));
}

// The last parameter is ignored because the mark loaded here belongs to the item in any case.
CMorvexMenuItem* CMorvexMenu::AddCheckItem(const CString& text, UINT nMessage, INT_PTR nValue, CWnd* pTarget,
                                           BOOL bClosesMenu, BOOL bChecked, LPCTSTR lpszSecondText, BOOL)
{
    auto* pItem = new CMorvexMenuItem(CMorvexMenuItem::kCheck, text, lpszSecondText);
    // Each item loads its own mark, so it is always the item's to delete.
    pItem->m_pImage = LoadBitmapFromResource(IDR_MENU_CHECK_PNG, "PNG");
    pItem->m_bOwnsImage = TRUE;
    pItem->m_nMessage = nMessage;
    pItem->m_nValue = nValue;
    pItem->m_pTarget = pTarget;
    pItem->m_bClosesMenu = bClosesMenu;
    pItem->m_bChecked = bChecked;
    return Append(pItem);
}

// Built as an unchecked check item and turned into a radio item once it is in the array, so the
// loop below reaches it along with the rest of its group. Adding B checked to a group where A is
// checked leaves only B checked.
CMorvexMenuItem* CMorvexMenu::AddRadioItem(const CString& text, UINT nMessage, INT_PTR nValue, CWnd* pTarget,
                                           BOOL bClosesMenu, int nGroup, BOOL bChecked, LPCTSTR lpszSecondText,
                                           BOOL bOwnsImage)
{
    CMorvexMenuItem* pItem =
        AddCheckItem(text, nMessage, nValue, pTarget, bClosesMenu, FALSE, lpszSecondText, bOwnsImage);
    pItem->m_nKind = CMorvexMenuItem::kRadio;
    pItem->m_nGroup = nGroup;
    // At most one checked item in the group.
    if (bChecked) {
        for (int i = 0; i < GetItemCount(); ++i) {
            CMorvexMenuItem* pOther = GetItem(i);
            if (pOther->m_nKind == CMorvexMenuItem::kRadio && pOther->m_nGroup == nGroup)
                pOther->m_bChecked = pOther == pItem;
        }
    }
    return pItem;
}

// The child is a full menu with the same parent window as this one, so both are placed in the same
// coordinates. If this menu has no window yet, the child gets none here either, and OpenSubmenu
// does nothing with a child that has no window.
CMorvexMenuItem* CMorvexMenu::InsertSubmenu(const CString& text, Bitmap* pImage, UINT nMessage, INT_PTR nValue,
                                            CWnd* pTarget, int nIndex, LPCTSTR lpszSecondText, BOOL bOwnsImage)
{
    auto* pItem = new CMorvexMenuItem(CMorvexMenuItem::kSubmenu, text, lpszSecondText);
    pItem->m_pImage = pImage;
    pItem->m_bOwnsImage = bOwnsImage;
    pItem->m_nMessage = nMessage;
    pItem->m_nValue = nValue;
    pItem->m_pTarget = pTarget;
    pItem->m_bClosesMenu = TRUE;
    pItem->m_pParentMenu = this;

    auto* pChild = new CMorvexMenu;
    pChild->m_pParentMenu = this;
    // Without a target the picks of the child reach this menu's owner, as
    // this menu's own do.
    pChild->SetPopupOwner(pTarget != nullptr ? pTarget : GetPopupOwner());
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent != nullptr)
        pChild->CreateControlWindow(pParent, nullptr);
    // Comes after the window is created, because the child's layout gets a measuring graphics only
    // when a window exists.
    pChild->AttachConfiguration(m_pStyle, nullptr, nullptr, "", "", FALSE);
    pItem->m_pSubmenu = pChild;
    return Append(pItem, nIndex);
}

BOOL CMorvexMenu::RemoveItem(int nIndex)
{
    // Indexes shift when an item goes, so the hot and pressed ones are forgotten first, and open
    // submenus are closed while their items still exist.
    ResetSelection();
    return m_items.RemoveAt(nIndex);
}

void CMorvexMenu::RemoveAllItems()
{
    ResetSelection();
    m_items.RemoveAll();
}

void CMorvexMenu::RecalcLayout()
{
    m_layout.Layout();
}

RECT CMorvexMenu::GetMenuRect() const
{
    return RECT{0, 0, static_cast<LONG>(std::ceil(m_layout.GetWidth())),
                static_cast<LONG>(std::ceil(m_layout.GetHeight()))};
}

void CMorvexMenu::Relayout()
{
    m_items.MeasureAll();
    m_layout.Layout();
}

// --- Opening and closing ------------------------------------------------------------------------------

BOOL CMorvexMenu::OpenAt(POINT ptParent)
{
    if (GetItemCount() == 0 || GetSafeHwnd() == nullptr)
        return FALSE;
    // Only the corner counts, since MoveToRect takes the size from the layout. Moving comes before
    // showing, so a hidden menu does not appear at its old place first.
    const RECT at{ptParent.x, ptParent.y, ptParent.x, ptParent.y};
    MoveToRect(&at, FALSE);
    BringWindowToTop();
    ShowWindow(SW_SHOW);
    m_bOpen = TRUE;
    Redraw();
    return TRUE;
}

void CMorvexMenu::Hide()
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
    // Also closes the submenus, which are sibling windows and would stay visible if only this
    // window were hidden.
    ResetSelection();
    m_bOpen = FALSE;
    Redraw();
}

// Clearing m_bLeaveTracked makes the next mouse message ask for a leave notice again.
void CMorvexMenu::ForgetPress()
{
    m_bLeaveTracked = FALSE;
    m_nPressed = -1;
    m_nReleased = -1;
}

// Recurses through CloseSubmenu, so the whole chain of open submenus collapses. It does not
// redraw; that is left to the callers.
void CMorvexMenu::ResetSelection()
{
    ForgetPress();
    m_nHot = -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        CMorvexMenuItem& item = *GetItem(i);
        item.m_bHover = FALSE;
        CloseSubmenu(item);
    }
}

// Called when the mouse leaves. The hot item is found again from the hover flags; if the pointer
// has moved into its open submenu, the item stays lit and the submenu open. Otherwise -1 clears
// the highlight and closes the submenus.
void CMorvexMenu::ClearHover()
{
    ForgetPress();
    m_nHot = -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItem(i)->m_bHover) {
            m_nHot = i;
            break;
        }
    }
    if (m_nHot >= 0) {
        const CMorvexMenuItem& item = *GetItem(m_nHot);
        const CMorvexMenu* pChild = item.m_pSubmenu;
        if (pChild != nullptr && pChild->m_bOpen && pChild->GetSafeHwnd() != nullptr &&
            ::PtInRect(&pChild->m_layout.m_rcBounds, pChild->CursorInClient()))
            return;
    }
    SetHotIndex(-1);
}

// An index out of range counts as none. Setting the same index again still brings the hover flags
// and submenus in line.
void CMorvexMenu::SetHotIndex(int nIndex)
{
    if (nIndex < -1 || nIndex >= GetItemCount())
        nIndex = -1;
    m_nHot = nIndex;
    UpdateHover();
    Redraw();
}

// Leaves at most the hot item's submenu open in this menu. With m_nHot at -1 no item matches, and
// all are closed.
void CMorvexMenu::UpdateHover()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CMorvexMenuItem& item = *GetItem(i);
        item.m_bHover = i == m_nHot;
        if (item.m_nKind != CMorvexMenuItem::kSubmenu)
            continue;
        if (item.m_bHover)
            OpenSubmenu(item);
        else
            CloseSubmenu(item);
    }
}

// Placing comes before showing, so the child does not flash at an old position. SW_SHOWNA shows it
// without activating it, which leaves the keyboard focus where it is.
void CMorvexMenu::OpenSubmenu(CMorvexMenuItem& item)
{
    CMorvexMenu* pChild = item.m_pSubmenu;
    if (pChild == nullptr || pChild->m_bOpen || pChild->GetItemCount() == 0 || pChild->GetSafeHwnd() == nullptr)
        return;
    PlaceSubmenu(item);
    pChild->ShowWindow(SW_SHOWNA);
    pChild->BringWindowToTop();
    pChild->m_bOpen = TRUE;
}

void CMorvexMenu::CloseSubmenu(CMorvexMenuItem& item)
{
    CMorvexMenu* pChild = item.m_pSubmenu;
    if (pChild == nullptr || !pChild->m_bOpen)
        return;
    // Closes the child's own submenus before the child itself disappears.
    pChild->ResetSelection();
    if (pChild->GetSafeHwnd() != nullptr)
        pChild->ShowWindow(SW_HIDE);
    pChild->m_bOpen = FALSE;
}

// Runs after each move of this menu. PlaceSubmenu moves a child with MoveToRect, which places that
// child's submenus in turn, so the whole tree follows, closed submenus included.
void CMorvexMenu::PlaceSubmenus()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        const CMorvexMenuItem& item = *GetItem(i);
        if (item.m_nKind == CMorvexMenuItem::kSubmenu)
            PlaceSubmenu(item);
    }
}

void CMorvexMenu::PlaceSubmenu(const CMorvexMenuItem& item)
{
    CMorvexMenu* pChild = item.m_pSubmenu;
    if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    pChild->Relayout();
    const RECT menu = pChild->GetMenuRect();
    const RectF& r = item.m_rcItem;
    const LONG dx = m_layout.m_nDrawLeft;
    const LONG dy = m_layout.m_nDrawTop;
    // The item's rectangle is in this menu's coordinates; adding the place noted by SetBounds
    // takes it to the parent's. An item from x = 5 to 163 in a menu at 200 gives 205 to 363. Floor
    // and ceil round outward to cover partial pixels.
    const RECT I{dx + static_cast<LONG>(std::floor(r.X)), dy + static_cast<LONG>(std::floor(r.Y)),
                 dx + static_cast<LONG>(std::ceil(r.X + r.Width)), dy + static_cast<LONG>(std::ceil(r.Y + r.Height))};
    const LONG e = static_cast<LONG>(std::floor(m_layout.m_fItemsY));
    const POINT at = PlaceSubmenuAt(SIZE{menu.right, menu.bottom}, I, e, ClientOf(GetParent()));
    const RECT corner{at.x, at.y, at.x, at.y};
    // MoveToRect runs the corner through PlacePopup once more, which leaves it unchanged when the
    // child fits to the right and below.
    pChild->MoveToRect(&corner, FALSE);
}

// --- Picks and notifications -----------------------------------------------------------------------

void CMorvexMenu::Activate(int nIndex)
{
    // Enter without a hot item arrives here with -1 and picks nothing.
    if (nIndex < 0 || nIndex >= GetItemCount())
        return;
    CMorvexMenuItem& item = *GetItem(nIndex);
    switch (item.m_nKind) {
    case CMorvexMenuItem::kCommand:
        break;
    case CMorvexMenuItem::kCheck:
        // The receiver reads the new state from the item.
        item.m_bChecked = !item.m_bChecked;
        break;
    case CMorvexMenuItem::kRadio:
        // Picking the checked radio item again sends no message and leaves the menu open.
        if (item.m_bChecked)
            return;
        for (int i = 0; i < GetItemCount(); ++i) {
            CMorvexMenuItem& other = *GetItem(i);
            if (other.m_nKind == CMorvexMenuItem::kRadio && other.m_nGroup == item.m_nGroup)
                other.m_bChecked = &other == &item;
        }
        break;
    default:
        return;
    }
    // The pick is posted but the close notice below is sent, so the notice is handled before the
    // target gets to the pick. The check marks have already changed by then.
    Post(item);
    Redraw();
    if (item.m_bClosesMenu)
        SendMenuNotify(1, item.m_pTarget);
}

void CMorvexMenu::Post(const CMorvexMenuItem& item)
{
    // The item's own target wins over the menu's. The message carries a pointer to this menu,
    // which must still exist when the posted message is handled.
    CWnd* pTarget = item.m_pTarget != nullptr ? item.m_pTarget : GetNotifyTarget();
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->PostMessage(item.m_nMessage, static_cast<WPARAM>(item.m_nValue), reinterpret_cast<LPARAM>(this));
}

void CMorvexMenu::SendMenuNotify(WPARAM wParam, CWnd* pFirstTarget)
{
    // A submenu reports to its parent menu only; pFirstTarget matters just in the top menu. The
    // value 1 follows a pick or Escape, 0 a press outside or ClosePopup.
    CWnd* pTo = m_pParentMenu;
    if (pTo == nullptr)
        pTo = pFirstTarget != nullptr ? pFirstTarget : GetNotifyTarget();
    if (pTo != nullptr && pTo->GetSafeHwnd() != nullptr)
        pTo->SendMessage(WM_CTRL_MENU_NOTIFY, wParam, 0);
}

LRESULT CMorvexMenu::OnMenuNotify(WPARAM wParam, LPARAM)
{
    // From a submenu: on up the chain, as exactly 0 or 1.
    SendMenuNotify(wParam != 0 ? 1 : 0);
    return 0;
}

void CMorvexMenu::ClosePopup()
{
    SendMenuNotify(0);
}

BOOL CMorvexMenu::IsOwnWindow(HWND hwnd) const
{
    // Refused first, since a menu without a window has a null handle of its own and would match.
    if (hwnd == nullptr)
        return FALSE;
    if (hwnd == m_hWnd)
        return TRUE;
    for (int i = 0; i < GetItemCount(); ++i) {
        const CMorvexMenu* pChild = GetItem(i)->m_pSubmenu;
        if (pChild != nullptr && pChild->IsOwnWindow(hwnd))
            return TRUE;
    }
    return FALSE;
}

// The point is tested against m_rcBounds, so it has to be in this menu's client coordinates. A
// press in a submenu at any depth, on the popup owner or on the owner window asks for no close
// here.
void CMorvexMenu::OnMouseDownElsewhere(HWND hwnd, const POINT* pPoint)
{
    // A closed menu has nothing to close.
    if (!m_bOpen || pPoint == nullptr || IsOwnWindow(hwnd))
        return;
    for (const CWnd* pOwner : {GetPopupOwner(), GetOwnerWindow()}) {
        if (pOwner != nullptr && pOwner->GetSafeHwnd() == hwnd)
            return;
    }
    if (!::PtInRect(&m_layout.m_rcBounds, *pPoint))
        SendMenuNotify(0);
}

// --- Control operations ---------------------------------------------------------------------------------

void CMorvexMenu::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    Relayout();
    const SIZE size{static_cast<LONG>(std::ceil(m_layout.GetWidth())),
                    static_cast<LONG>(std::ceil(m_layout.GetHeight()))};
    const POINT corner{pRect->left, pRect->top};
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    const POINT at = pParent != nullptr ? PlacePopup(size, corner, ClientOf(pParent)) : corner;
    const RECT placed{at.x, at.y, at.x + size.cx, at.y + size.cy};
    if (GetSafeHwnd() != nullptr)
        MoveWindow(placed.left, placed.top, size.cx, size.cy, bRepaint);
    // Noted before the submenus are placed, because PlaceSubmenu reads the new place from the
    // layout.
    m_layout.SetBounds(placed);
    PlaceSubmenus();
    DropBackgroundCache();
}

void CMorvexMenu::ResetContent()
{
    // Nothing stays selected: an Enter after the reset picks nothing.
    ResetSelection();
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
    m_bOpen = FALSE;
    m_bIgnoreNextMove = FALSE;
    m_bHoverTracking = TRUE;
}

// The layout owns the new Graphics; without a window it keeps the one it had.
void CMorvexMenu::LoadLayoutStyle()
{
    m_layout.LoadStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Recalculate();
}

void CMorvexMenu::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                      LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // First, because LoadLayoutStyle reads m_pStyle rather than the parameter.
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    LoadLayoutStyle();
    // The menu can be attached again, so the former arrow is freed before the new one is loaded.
    delete m_pArrowImage;
    m_pArrowImage = LoadBitmapFromResource(IDR_MENU_ARROW_PNG, "PNG");
    m_items.Attach(this, &m_layout);
    Relayout();
    EnableSampleContent(bSample);
}

void CMorvexMenu::FillSampleContent()
{
    RemoveAllItems();
    AddItem("Open", nullptr, WM_NULL, 0, nullptr, TRUE, "Ctrl+O");
    AddItem("Save", nullptr, WM_NULL, 0, nullptr, TRUE, "Ctrl+S");
    AddSeparator();
    AddCheckItem("Show grid", WM_NULL, 0, nullptr, TRUE, TRUE);
    AddRadioItem("Metric units", WM_NULL, 0, nullptr, TRUE, 1, TRUE);
    AddRadioItem("Imperial units", WM_NULL, 0, nullptr, TRUE, 1, FALSE);
    AddSeparator();
    CMorvexMenuItem* pExport = InsertSubmenu("Export", nullptr, WM_NULL, 0, nullptr);
    pExport->m_pSubmenu->AddItem("As picture", nullptr, WM_NULL, 0, nullptr);
    pExport->m_pSubmenu->AddItem("As table", nullptr, WM_NULL, 0, nullptr);
    RecalcLayout();
}

// Recurses down the tree, each child taking the style of its own parent menu. LoadLayoutStyle lays
// out with the old measurements, so Relayout measures the items with the new fonts at the end.
void CMorvexMenu::ApplyStyle()
{
    LoadLayoutStyle();
    for (int i = 0; i < GetItemCount(); ++i) {
        // Submenus wear this menu's style.
        if (CMorvexMenu* pChild = GetItem(i)->m_pSubmenu) {
            pChild->LookUpStyle(m_pStyle);
            pChild->ApplyStyle();
        }
    }
    Relayout();
    DropBackgroundCache();
}

void CMorvexMenu::SetText(const CString& text)
{
    m_strCaption = text;
    // The caption does not affect the items' sizes, so Layout without measuring is enough; the
    // cache goes because the caption is painted into it.
    m_layout.Layout();
    DropBackgroundCache();
}

// --- Drawing --------------------------------------------------------------------------------------------------

void CMorvexMenu::DrawBackgroundLayer(Graphics* pGraphics)
{
    const CMenuLayoutParams& layout = m_layout;
    const int nWidth = static_cast<int>(layout.GetWidth());
    const int nHeight = static_cast<int>(layout.GetHeight());
    // Painted once and reused until DropBackgroundCache, since frame, gutter and caption do not
    // depend on hover or press.
    if (GetBackgroundCache() == nullptr && nWidth > 0 && nHeight > 0) {
        auto* pCache = new Bitmap(nWidth, nHeight, PixelFormat32bppPARGB);
        {
            // The inner block ends this Graphics before the bitmap is stored and drawn.
            Graphics g(pCache);
            SetHighQualityRendering(&g);
            DrawFramedBackground(&g, layout.m_rcBackground, true, layout.m_fBorderWidth, layout.m_fCornerRadius,
                                 layout.m_background, layout.m_border);
            DrawFramedBackground(&g, layout.m_rcGutter, false, layout.m_fGutterBorderWidth,
                                 layout.m_fGutterCornerRadius, layout.m_gutterBackground, layout.m_gutterBorder);
            if (layout.m_bHasCaption && layout.m_pCaptionFont) {
                const SolidBrush text{Color(layout.m_captionColor)};
                const SolidBrush shadow{Color(layout.m_captionShadowColor)};
                DrawTextWithShadow(&g, m_strCaption, *layout.m_pCaptionFont, layout.m_rcCaption,
                                   layout.m_fCaptionShadowOffset, layout.m_fCaptionShadowOffset,
                                   layout.m_pFormat.get(), &text, &shadow);
            }
        }
        SetBackgroundCache(pCache);
    }
    if (Bitmap* pCache = GetBackgroundCache())
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

void CMorvexMenu::DrawContentLayer(Graphics* pGraphics)
{
    const CMenuLayoutParams& layout = m_layout;
    const bool bFocused = GetSafeHwnd() != nullptr && ::GetFocus() == m_hWnd;
    for (int i = 0; i < GetItemCount(); ++i) {
        const CMorvexMenuItem& item = *GetItem(i);
        if (item.IsSeparator()) {
            const Pen pen(Color(layout.m_separatorColor), layout.m_fSeparatorWidth);
            // A pen paints to both sides of its line, so half its width is added: a top of 40 and
            // a width of 2 give y = 41, covering 40 to 42.
            const float y = item.m_fLineY + layout.m_fSeparatorWidth / 2.0f;
            if (item.m_fLineLength > 0.0f && layout.m_fSeparatorWidth > 0.0f)
                pGraphics->DrawLine(&pen, item.m_fLineX, y, item.m_fLineX + item.m_fLineLength, y);
            continue;
        }
        const CMenuLayoutParams::ItemLook* pLook = &layout.m_plain;
        // Pressed goes before hover, except for submenu items, which open on hover and show no
        // pressed look.
        if (i == m_nPressed && item.m_nKind != CMorvexMenuItem::kSubmenu)
            pLook = &layout.m_pressed;
        else if (item.m_bHover)
            pLook = &layout.m_hover;
        if (pLook != &layout.m_plain) {
            DrawFramedBackground(pGraphics, item.m_rcItem, false, layout.m_fItemBorderWidth,
                                 layout.m_fItemCornerRadius, pLook->background, pLook->border);
            if (bFocused) {
                const Pen frame(Color(layout.m_focusFrameColor), 1.0f);
                const RectF& r = item.m_rcItem;
                // Half a pixel inward puts the one-pixel pen on pixel centres: an item from 5 to
                // 163 gets its side lines at 5.5 and 162.5.
                pGraphics->DrawRectangle(&frame, r.X + 0.5f, r.Y + 0.5f, r.Width - 1.0f, r.Height - 1.0f);
            }
        }
        if (item.m_bHasText && layout.m_pItemFont) {
            const SolidBrush text{Color(pLook->text)};
            const SolidBrush shadow{Color(pLook->textShadow)};
            DrawTextWithShadow(pGraphics, item.m_strText, *layout.m_pItemFont, item.m_rcText,
                               layout.m_fItemTextShadowOffset, layout.m_fItemTextShadowOffset,
                               layout.m_pFormat.get(), &text, &shadow);
        }
        if (item.m_bHasSecondText && layout.m_pSecondFont) {
            const SolidBrush text{Color(pLook->second)};
            const SolidBrush shadow{Color(pLook->secondShadow)};
            DrawTextWithShadow(pGraphics, item.m_strSecondText, *layout.m_pSecondFont, item.m_rcSecondText,
                               layout.m_fSecondTextShadowOffset, layout.m_fSecondTextShadowOffset,
                               layout.m_pFormat.get(), &text, &shadow);
        }
        if (item.ShowsImage())
            pGraphics->DrawImage(item.m_pImage, item.m_rcImage);
        if (item.m_nKind == CMorvexMenuItem::kSubmenu && m_pArrowImage != nullptr)
            pGraphics->DrawImage(m_pArrowImage, item.m_rcArrow);
    }
    // Open submenus over this menu, in the same paint.
    for (int i = 0; i < GetItemCount(); ++i) {
        const CMorvexMenuItem& item = *GetItem(i);
        if (item.m_bHover && item.m_pSubmenu != nullptr && item.m_pSubmenu->m_bOpen &&
            item.m_pSubmenu->GetItemCount() > 0)
            item.m_pSubmenu->Draw(pGraphics, TRUE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
    }
}

// Only a posted request, so several state changes in one handler are finished before the parent
// acts on it.
void CMorvexMenu::Redraw()
{
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// --- Input ---------------------------------------------------------------------------------------------------------

CPoint CMorvexMenu::CursorInClient() const
{
    POINT point{0, 0};
    ::GetCursorPos(&point);
    if (GetSafeHwnd() != nullptr)
        ::ScreenToClient(m_hWnd, &point);
    return CPoint(point.x, point.y);
}

// One request lasts until the mouse leaves; a failed one leaves the flag off, so the next mouse
// message tries again.
void CMorvexMenu::TrackLeave()
{
    if (m_bHoverTracking && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

LRESULT CMorvexMenu::OnContextMenuMessage(WPARAM, LPARAM)
{
    // A right click on a menu opens nothing.
    return 0;
}

void CMorvexMenu::OnMouseMove(UINT, CPoint point)
{
    // Windows also sends a mouse move when windows appear or vanish under a resting pointer. After
    // a key the next move is swallowed, or it could undo the selection made by the keyboard.
    if (m_bIgnoreNextMove) {
        m_bIgnoreNextMove = FALSE;
        return;
    }
    if (::GetFocus() != m_hWnd)
        SetFocus();
    TrackLeave();
    const int nHot = m_layout.HitTest(point);
    // Sliding off the pressed item cancels the press for good: pressing item 2, moving to 3 and
    // back and releasing on 2 picks nothing.
    const bool bPressGone = m_nPressed >= 0 && nHot != m_nPressed;
    if (bPressGone)
        m_nPressed = -1;
    if (nHot != m_nHot)
        SetHotIndex(nHot);
    else if (bPressGone)
        Redraw();
}

void CMorvexMenu::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    m_nPressed = m_layout.HitTest(point);
    Redraw();
}

void CMorvexMenu::OnLButtonUp(UINT, CPoint point)
{
    TrackLeave();
    m_nReleased = m_layout.HitTest(point);
    // Taken out before Activate, which may close the menu and reset the selection. A pick needs
    // press and release on the same item.
    const int nPressed = m_nPressed;
    m_nPressed = -1;
    Redraw();
    if (m_nReleased >= 0 && m_nReleased == nPressed)
        Activate(m_nReleased);
}

void CMorvexMenu::OnMouseLeave()
{
    m_bLeaveTracked = FALSE;
    if (m_bHoverTracking)
        ClearHover();
    Default();
}

BOOL CMorvexMenu::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexControl::PreTranslateMessage(pMsg);
    if (IsPress(pMsg->message)) {
        // Straight to the menu, never relayed as a press elsewhere; a
        // double click is one more press.
        const UINT nMessage = pMsg->message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : pMsg->message;
        SendMessage(nMessage, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    // HandleKey counts on at least one item; a key it refuses goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && GetItemCount() > 0 && HandleKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CMorvexControl::PreTranslateMessage(pMsg);
}

// The parent menu is told as well, because a key in a submenu can hand the focus and highlight
// back to it.
void CMorvexMenu::IgnoreNextMove()
{
    m_bIgnoreNextMove = TRUE;
    if (m_pParentMenu != nullptr)
        m_pParentMenu->m_bIgnoreNextMove = TRUE;
}

// Returns TRUE for each key it knows, even when nothing changes, such as the left arrow in a top
// menu; the key is then not passed on.
BOOL CMorvexMenu::HandleKey(UINT nKey)
{
    const int nCount = GetItemCount();
    const auto isSeparator = [this](int i) { return GetItem(i)->IsSeparator() != FALSE; };
    switch (nKey) {
    case VK_RETURN:
    case VK_SPACE:
        IgnoreNextMove();
        Activate(m_nHot);
        return TRUE;
    case VK_ESCAPE:
        // In a submenu Escape only goes back one level; in the top menu it asks for closing with
        // 1, as a pick does.
        if (m_pParentMenu != nullptr)
            return HandleKey(VK_LEFT);
        IgnoreNextMove();
        SendMenuNotify(1);
        return TRUE;
    case VK_HOME: {
        int n = 0;
        while (n < nCount && isSeparator(n))
            ++n;
        SetHotIndex(n < nCount ? n : 0);
        break;
    }
    case VK_END: {
        int n = nCount - 1;
        while (n >= 0 && isSeparator(n))
            --n;
        SetHotIndex(n >= 0 ? n : nCount - 1);
        break;
    }
    case VK_DOWN: {
        // Starts at the top after the last item or without a hot one, then skips separators: in
        // the sample menu, Save at 1 meets the separator at 2 and goes on to 3. Running off the
        // end also leads to 0.
        int n = m_nHot < 0 || m_nHot >= nCount - 1 ? 0 : m_nHot + 1;
        while (n < nCount && isSeparator(n))
            ++n;
        SetHotIndex(n < nCount ? n : 0);
        break;
    }
    case VK_UP: {
        // The mirror image: from item 0 or no item to the last, then upwards over separators.
        int n = m_nHot <= 0 ? nCount - 1 : m_nHot - 1;
        while (n >= 0 && isSeparator(n))
            --n;
        SetHotIndex(n >= 0 ? n : nCount - 1);
        break;
    }
    case VK_RIGHT: {
        CMorvexMenu* pChild = m_nHot >= 0 ? GetItem(m_nHot)->m_pSubmenu : nullptr;
        if (pChild != nullptr && pChild->GetItemCount() > 0) {
            OpenSubmenu(*GetItem(m_nHot));
            // The child highlights its first item and takes the focus, because each menu handles
            // only keys sent to its own window. OpenSubmenu does nothing when hover has already
            // opened it.
            pChild->HandleKey(VK_HOME);
            if (pChild->GetSafeHwnd() != nullptr)
                pChild->SetFocus();
        }
        break;
    }
    case VK_LEFT:
        if (m_pParentMenu != nullptr) {
            // Back to the parent: its submenu item stays highlighted and
            // this menu stays open.
            ResetSelection();
            Redraw();
            // The parent's m_nHot has not changed, so the same item is lit and its submenu is kept
            // open.
            m_pParentMenu->UpdateHover();
            if (m_pParentMenu->GetSafeHwnd() != nullptr)
                m_pParentMenu->SetFocus();
        }
        break;
    default:
        return FALSE;
    }
    IgnoreNextMove();
    return TRUE;
}
