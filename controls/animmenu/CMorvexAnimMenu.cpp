/*
 * Builds a menu from an item table and runs its drawing, mouse and key input, scrolling and
 * sliding. The layout holds the geometry, scroll limits and slide state, the item array holds the
 * flags and pictures, and the input handlers change both and then ask the parent for a redraw. A
 * mouse release and the Enter or Space key meet in ActivateReleased, which updates the check state
 * and posts the item's message. Button repeat and sliding share one timer, and the layout's slide
 * state decides what a tick does. CreateItems attaches the style, adds the records and then fits
 * the layout again.
 */
#include "controls/animmenu/CMorvexAnimMenu.h"

#include "config/CurrentSubdevice.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "platform/user/Timers.h"
#include "res/resource.h"

#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexAnimMenu, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexAnimMenu, CMorvexControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// The pictures of one table slot; an id of 0 or a picture that does not
// load leaves the slot empty.
std::unique_ptr<Bitmap> Picture(UINT nId)
{
    return nId != 0 ? std::unique_ptr<Bitmap>(LoadBitmapFromResource(nId, "PNG")) : nullptr;
}

// An id of 0 and a string that fails to load both give an empty text, so callers need no check of
// their own.
CString TextOf(UINT nId)
{
    CString text;
    if (nId != 0 && !text.LoadString(nId))
        text.Empty();
    return text;
}

// Right and bottom edges are outside: with left 0 and right 10, x = 9 hits and x = 10 does not, so
// touching rectangles never share a point.
bool InRect(const RECT& rc, POINT point)
{
    return point.x >= rc.left && point.x < rc.right && point.y >= rc.top && point.y < rc.bottom;
}

}  // namespace

// m_layout is declared before m_items and so is constructed first; its constructor may keep this
// address but must not use the array yet.
CMorvexAnimMenu::CMorvexAnimMenu() : CMorvexControl("AnimMenu"), m_layout(&m_items)
{
    m_pParams = &m_layout;
}

CMorvexAnimMenu::~CMorvexAnimMenu()
{
    // The window goes while the items and the layout it may reach live.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Configuration ---------------------------------------------------------------

void CMorvexAnimMenu::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The layout is fitted before the base moves the window, so the geometry already matches the
    // new rectangle if the move leads to drawing.
    m_layout.FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexAnimMenu::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // Takes the base's m_pStyle, not the pStyle argument, which may be null; the base call
    // therefore has to come first.
    m_items.m_pStyle = m_pStyle;
    m_items.m_pLayout = &m_layout;
    // Before the window exists there is no device to make a Graphics from, so the layout gets null
    // and has to cope with it.
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
    EnableSampleContent(bSample);
}

void CMorvexAnimMenu::ApplyStyle()
{
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    // Fitted again to its rectangle: the style's design size may differ.
    m_layout.Refit();
    DropBackgroundCache();
}

// Recalculates the layout but requests no redraw; the new caption shows with the next one.
void CMorvexAnimMenu::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
}

void CMorvexAnimMenu::AttachToOwner(CMOMVX_ControlStyle* pStyle, CWnd* pOwner)
{
    SetPopupOwner(pOwner);
    AttachConfiguration(pStyle, nullptr, nullptr, "", "", FALSE);
}

// Adds to the items already present and does not clear them itself, so a second call appends. A
// null table or a count of 0 attaches the style and adds nothing.
void CMorvexAnimMenu::CreateItems(CMOMVX_ControlStyle* pStyle, const AnimMenuRecord* pTable, int nCount,
                                  CWnd* pOwner, int nSlideState)
{
    // Set before the configuration is attached, so that the first fitting already sees the
    // starting slide state.
    m_layout.m_nSlideState = nSlideState;
    SetPopupOwner(pOwner);
    AttachConfiguration(pStyle, nullptr, nullptr, "", "", FALSE);
    for (int i = 0; pTable != nullptr && i < nCount; ++i)
        AddRecord(pTable[i]);
    // The fitting inside AttachConfiguration ran before these records were added; this one places
    // them.
    ApplyStyle();
}

// Turns one record into an item, or into the pictures of a scroll button, which take no place in
// the item array. Item indexes can therefore differ from table indexes.
void CMorvexAnimMenu::AddRecord(const AnimMenuRecord& record)
{
    if (record.nSubdevice != 255 && record.nSubdevice != CurrentSubdeviceId)
        return;
    const int nKind = record.nKind;
    if (nKind == 6 || nKind == 7) {
        // Plain, hover, pressed and disabled from the first, second,
        // fourth and fifth slot.
        auto& pictures = nKind == 6 ? m_layout.m_upPictures : m_layout.m_downPictures;
        // Maps the four button looks to the record's five slots, leaving out slot 2, the selected
        // look: the pressed picture, index 2, comes from nButtons[3]. The picture arrays must not
        // grow beyond these four entries.
        const int kSlots[] = {0, 1, 3, 4};
        for (size_t i = 0; i < pictures.size(); ++i)
            pictures[i] = Picture(record.nButtons[kSlots[i]]);
        return;
    }
    if (nKind < CMorvexAnimMenuItem::kCommand || nKind > CMorvexAnimMenuItem::kRadio)
        return;
    auto pItem = std::make_unique<CMorvexAnimMenuItem>();
    pItem->m_nKind = nKind;
    pItem->m_strCaption = TextOf(record.nCaptionId);
    pItem->m_strSecondText = TextOf(record.nSecondTextId);
    if (nKind == CMorvexAnimMenuItem::kSeparator) {
        pItem->m_bSeparator = TRUE;
        // For a separator the checked flag means that no line is drawn; DrawContentLayer reads it
        // that way.
        pItem->m_bChecked = record.bNoLine;
        pItem->m_fSeparatorHeight = record.fSeparatorHeight;
        pItem->m_strCaption.Empty();
        pItem->m_strSecondText.Empty();
    } else {
        for (int i = 0; i < CMorvexAnimMenuItem::kLooks; ++i) {
            pItem->m_buttons[static_cast<size_t>(i)] = Picture(record.nButtons[i]);
            // Check and radio items use the common check mark for all five looks, and the record's
            // own icon ids are ignored for them.
            const UINT nIcon = nKind == CMorvexAnimMenuItem::kCommand ? record.nIcons[i] : IDR_MENU_CHECK_PNG;
            pItem->m_icons[static_cast<size_t>(i)] = Picture(nIcon);
        }
        pItem->m_nMessage = record.nMessage;
        pItem->m_nWParam = record.nWParam;
        if (nKind != CMorvexAnimMenuItem::kCommand)
            pItem->m_bChecked = record.bChecked;
        if (nKind == CMorvexAnimMenuItem::kRadio)
            pItem->m_nRadioGroup = record.nRadioGroup;
    }
    m_items.Add(std::move(pItem));
}

// States from kInFromLeft upwards are the moving ones and need the timer; a resting state is just
// entered and redrawn. The order of the enum's values matters here and in OnTimer.
void CMorvexAnimMenu::StartSlide(int nState, UINT nPeriod)
{
    m_layout.StartSlide(nState);
    if (nState >= CAnimMenuLayoutParams::kInFromLeft)
        StartTimer(kSlideTimer, nPeriod);
    Redraw();
}

// --- Drawing ------------------------------------------------------------------------------

void CMorvexAnimMenu::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawPanelBackground(pGraphics, m_layout);
}

void CMorvexAnimMenu::DrawScrollButton(Graphics* pGraphics, bool bUp)
{
    const BOOL bPressed = bUp ? m_bUpPressed : m_bDownPressed;
    const BOOL bHot = bUp ? m_bUpHot : m_bDownHot;
    const BOOL bCan = bUp ? m_layout.m_bCanScrollUp : m_layout.m_bCanScrollDown;
    // Pressed wins over hover, and hover over whether the column can still move that way. The
    // result indexes both the colours and the pictures.
    const int nLook = bPressed ? CAnimMenuLayoutParams::kButtonPressed
                      : bHot   ? CAnimMenuLayoutParams::kButtonHover
                      : bCan   ? CAnimMenuLayoutParams::kButtonPlain
                               : CAnimMenuLayoutParams::kButtonDisabled;
    const RectF& rc = bUp ? m_layout.m_rcUp : m_layout.m_rcDown;
    const CAnimMenuLayoutParams::ScrollLook& look = m_layout.m_scrollLooks[static_cast<size_t>(nLook)];
    Bitmap* pPicture = (bUp ? m_layout.m_upPictures : m_layout.m_downPictures)[static_cast<size_t>(nLook)].get();
    if (pPicture != nullptr)
        pGraphics->DrawImage(pPicture, rc);
    else
        DrawFramedBackground(pGraphics, rc, false, m_layout.m_fScrollFrameWidth, m_layout.m_fScrollCornerRadius,
                             look.fill, look.frame);
    // The triangle goes on top of the picture as well as of the drawn frame.
    const auto& triangle = bUp ? m_layout.m_upTriangle : m_layout.m_downTriangle;
    pGraphics->FillPolygon(look.pTriangle.get(), triangle.data(), 3);
}

// Draws the up button, then the items clipped to the viewport, then the down button under the
// restored clip. The clip keeps half-scrolled items from painting over the buttons.
void CMorvexAnimMenu::DrawContentLayer(Graphics* pGraphics)
{
    SetHighQualityRendering(pGraphics);
    Region saved;
    pGraphics->GetClip(&saved);
    if (m_layout.m_bScrolling) {
        DrawScrollButton(pGraphics, true);
        pGraphics->SetClip(m_layout.m_rcViewport, CombineModeIntersect);
    }
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const CMorvexAnimMenuItem& item = *m_items.GetAt(i);
        if (item.m_nKind == CMorvexAnimMenuItem::kSeparator) {
            if (!item.m_bChecked && m_layout.m_pSeparatorPen) {
                // A pen is centred on its line, so half the width is added: at Y = 40 and width 2
                // the line runs at 41 and covers 40 to 42.
                const float y = item.m_size.Y + m_layout.m_fSeparatorWidth / 2.0f;
                pGraphics->DrawLine(m_layout.m_pSeparatorPen.get(), item.m_size.X, y,
                                    item.m_size.X + item.m_size.Width, y);
            }
            continue;
        }
        const size_t nLook = static_cast<size_t>(item.GetLook());
        const CAnimMenuLayoutParams::ItemLook& look = m_layout.m_itemLooks[nLook];
        if (m_layout.m_bItemBackgrounds)
            DrawFramedBackground(pGraphics, item.m_rcBackground, false, m_layout.m_fItemFrameWidth,
                                 m_layout.m_fItemCornerRadius, look.fill, look.frame);
        if (Bitmap* pButton = item.m_buttons[nLook].get())
            pGraphics->DrawImage(pButton, item.m_rcButton);
        if (item.m_bShowCaption && m_layout.m_pCaptionFont)
            DrawTextWithShadow(pGraphics, item.m_strCaption, *m_layout.m_pCaptionFont, item.m_rcCaption,
                               m_layout.m_fCaptionShadow, m_layout.m_fCaptionShadow, m_layout.m_pFormat.get(),
                               look.pCaption.get(), look.pCaptionShadow.get());
        if (item.m_bShowSecondText && m_layout.m_pSecondFont)
            DrawTextWithShadow(pGraphics, item.m_strSecondText, *m_layout.m_pSecondFont, item.m_rcSecondText,
                               m_layout.m_fSecondShadow, m_layout.m_fSecondShadow, m_layout.m_pFormat.get(),
                               look.pSecond.get(), look.pSecondShadow.get());
        const bool bCheckable =
            item.m_nKind == CMorvexAnimMenuItem::kCheck || item.m_nKind == CMorvexAnimMenuItem::kRadio;
        // A command shows its icon whenever the layout gave it room; a check or radio item also
        // has to be checked, since its icon is the mark itself.
        if (item.m_bShowIcon && (!bCheckable || item.m_bChecked)) {
            if (Bitmap* pIcon = item.m_icons[nLook].get())
                pGraphics->DrawImage(pIcon, item.m_rcIcon);
        }
    }
    if (m_layout.m_bScrolling) {
        pGraphics->SetClip(&saved, CombineModeReplace);
        DrawScrollButton(pGraphics, false);
    }
}

// --- Input -----------------------------------------------------------------------------------

void CMorvexAnimMenu::TrackLeave()
{
    // One request is enough until the leave message arrives; OnMouseLeave clears m_bTracking so
    // that the next move asks again.
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
}

POINT CMorvexAnimMenu::CursorInClient() const
{
    POINT point{0, 0};
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

// Makes either one scroll button or one item hot, never both. A button that cannot scroll further
// does not count as hit; its pressed flag is then cleared too, which ends a held scroll at the end
// of the column.
void CMorvexAnimMenu::UpdateHot(POINT point)
{
    if (m_layout.m_bScrolling && InRect(m_layout.m_rcUpPixels, point) && m_layout.m_bCanScrollUp) {
        m_bUpHot = TRUE;
        m_bDownHot = FALSE;
        m_nHot = -1;
    } else if (m_layout.m_bScrolling && InRect(m_layout.m_rcDownPixels, point) && m_layout.m_bCanScrollDown) {
        m_bDownHot = TRUE;
        m_bUpHot = FALSE;
        m_nHot = -1;
    } else {
        m_nHot = m_layout.HitTest(point);
        m_bUpHot = m_bDownHot = FALSE;
        m_bUpPressed = m_bDownPressed = FALSE;
    }
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CMorvexAnimMenuItem& item = *m_items.GetAt(i);
        if (m_nPressed != -1) {
            // A press in progress shows on its item only.
            item.m_bHot = FALSE;
            item.m_bPressed = i == m_nPressed;
        } else {
            item.m_bHot = i == m_nHot;
        }
    }
}

void CMorvexAnimMenu::OnMouseMove(UINT, CPoint point)
{
    // The first move after a handled key is dropped, because Windows can send a move with the
    // mouse at rest and it would replace the hot item chosen by the key.
    if (m_bKeyboardMoved) {
        m_bKeyboardMoved = FALSE;
        return;
    }
    if (::GetFocus() != m_hWnd)
        SetFocus();
    TrackLeave();
    UpdateHot(POINT{point.x, point.y});
    Redraw();
}

// A press on a usable scroll button scrolls one unit at once and starts the repeat; elsewhere it
// marks the enabled item under the point. Nothing is activated before the button goes up.
void CMorvexAnimMenu::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    const POINT pt{point.x, point.y};
    const bool bUp = m_layout.m_bScrolling && m_layout.m_bCanScrollUp && InRect(m_layout.m_rcUpPixels, pt);
    const bool bDown =
        !bUp && m_layout.m_bScrolling && m_layout.m_bCanScrollDown && InRect(m_layout.m_rcDownPixels, pt);
    if (bUp || bDown) {
        CaptureMouse();
        m_nPressed = -1;
        // The flags are set before Scroll, because Scroll calls UpdateHot, which may clear them
        // again when the column reaches its end.
        m_bUpPressed = bUp;
        m_bDownPressed = bDown;
        m_bRepeatFirst = TRUE;
        m_bReleased = FALSE;
        Scroll(bUp, 1);
        StartTimer(kFirstRepeatTimer, kFirstRepeat);
    } else {
        const int nHit = m_layout.HitTest(pt);
        const CMorvexAnimMenuItem* pHit = m_items.GetAt(nHit);
        // A miss and a disabled item both give -1, so the release will activate nothing.
        m_nPressed = pHit != nullptr && pHit->m_bEnabled ? nHit : -1;
    }
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CMorvexAnimMenuItem& item = *m_items.GetAt(i);
        item.m_bHot = FALSE;
        item.m_bPressed = i == m_nPressed;
    }
    Redraw();
}

void CMorvexAnimMenu::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Windows delivers the second press of a quick pair as a double click; treating it as a press
    // makes fast clicks on a scroll button or check item count one by one.
    OnLButtonDown(nFlags, point);
}

// Changes the check state before notifying, so the target finds the new state in the item.
// Separators and an index without an item do nothing.
void CMorvexAnimMenu::ActivateReleased(int nIndex)
{
    CMorvexAnimMenuItem* pItem = m_items.GetAt(nIndex);
    if (pItem == nullptr)
        return;
    switch (pItem->m_nKind) {
    case CMorvexAnimMenuItem::kCommand:
        Notify(*pItem);
        break;
    case CMorvexAnimMenuItem::kCheck:
        pItem->m_bChecked = !pItem->m_bChecked;
        Notify(*pItem);
        break;
    case CMorvexAnimMenuItem::kRadio:
        // A checked radio item stays as it is and tells nobody.
        if (pItem->m_bChecked)
            break;
        // Clears the whole group, wherever its items stand in the menu, before checking the new
        // one; other groups keep their choice.
        for (int i = 0; i < m_items.GetCount(); ++i) {
            CMorvexAnimMenuItem& other = *m_items.GetAt(i);
            if (other.m_nKind == CMorvexAnimMenuItem::kRadio && other.m_nRadioGroup == pItem->m_nRadioGroup)
                other.m_bChecked = FALSE;
        }
        pItem->m_bChecked = TRUE;
        Notify(*pItem);
        break;
    default:
        break;
    }
}

void CMorvexAnimMenu::OnLButtonUp(UINT, CPoint point)
{
    TrackLeave();
    ReleaseMouse();
    m_bUpPressed = m_bDownPressed = FALSE;
    // The repeat timer is not stopped here; its next tick sees this flag and stops it.
    m_bReleased = TRUE;
    m_nReleased = m_layout.HitTest(POINT{point.x, point.y});
    const int nPressed = m_nPressed;
    // Press and release must meet on the same item. Pressed on 2 and released on 3, nothing is
    // activated, yet item 2 becomes the selected and hot one below. After a press on a scroll
    // button the index is -1 and the selection stays.
    if (nPressed != -1 && m_nReleased == nPressed)
        ActivateReleased(nPressed);
    m_nPressed = -1;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CMorvexAnimMenuItem& item = *m_items.GetAt(i);
        item.m_bPressed = FALSE;
        item.m_bHot = i == nPressed;
        // The pressed item is the selected one, wherever the button went up.
        if (nPressed != -1)
            item.m_bSelected = i == nPressed;
    }
    Redraw();
}

void CMorvexAnimMenu::OnMouseLeave()
{
    m_nHot = m_nPressed = m_nReleased = -1;
    m_bTracking = FALSE;
    m_bUpPressed = m_bDownPressed = m_bUpHot = m_bDownHot = FALSE;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        m_items.GetAt(i)->m_bHot = FALSE;
        m_items.GetAt(i)->m_bPressed = FALSE;
    }
    Redraw();
    Default();
}

BOOL CMorvexAnimMenu::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Just the sign of the delta counts: a turn of 120 and one of 240 both scroll five units up.
    Scroll(zDelta > 0, 5);
    return TRUE;
}

void CMorvexAnimMenu::Notify(const CMorvexAnimMenuItem& item)
{
    // The message is posted, so the target handles it after this call has returned; the menu must
    // still exist then for the pointer in lParam to be usable.
    PostToTarget(item.m_nMessage, static_cast<WPARAM>(item.m_nWParam), reinterpret_cast<LPARAM>(this));
}

// Scrolls when the menu is shown or sliding in; in the other slide states, or at the end of the
// column, it does nothing. It also works without a window, moving the layout alone.
void CMorvexAnimMenu::Scroll(bool bUp, int nUnits)
{
    const int nState = m_layout.m_nSlideState;
    if (nState != CAnimMenuLayoutParams::kShown && nState != CAnimMenuLayoutParams::kInFromLeft &&
        nState != CAnimMenuLayoutParams::kInFromRight)
        return;
    if (!m_layout.m_bScrolling || !(bUp ? m_layout.m_bCanScrollUp : m_layout.m_bCanScrollDown))
        return;
    // A slide-in ends at once, without a message, and its timer with it.
    if (nState != CAnimMenuLayoutParams::kShown && m_bTimer && m_nTimer == kSlideTimer)
        StopTimer();
    m_layout.m_nSlideState = CAnimMenuLayoutParams::kShown;
    if (bUp)
        m_layout.ScrollUp(nUnits);
    else
        m_layout.ScrollDown(nUnits);
    // The column has moved under a cursor that may be at rest, so the hot item is looked up again.
    if (GetSafeHwnd() != nullptr)
        UpdateHot(CursorInClient());
    Redraw();
}

// The menu keeps one timer at a time. The old one is stopped first, while m_nTimer still holds its
// id, because StopTimer kills by that id.
void CMorvexAnimMenu::StartTimer(UINT_PTR nId, UINT nPeriod)
{
    if (m_bTimer)
        StopTimer();
    if (GetSafeHwnd() == nullptr)
        return;
    ::SetTimer(m_hWnd, nId, nPeriod, nullptr);
    m_nTimer = nId;
    m_bTimer = TRUE;
}

void CMorvexAnimMenu::StopTimer()
{
    if (m_bTimer && GetSafeHwnd() != nullptr)
        ::KillTimer(m_hWnd, m_nTimer);
    m_bTimer = FALSE;
}

// Ignores the timer id and goes by the slide state: below kInFromLeft a tick repeats a held scroll
// button, otherwise it advances the slide.
void CMorvexAnimMenu::OnTimer(UINT_PTR)
{
    const int nState = m_layout.m_nSlideState;
    if (nState < CAnimMenuLayoutParams::kInFromLeft) {
        // A click shorter than the first 50 ms ends here: the press scrolled one unit, and the
        // first tick stops the timer without scrolling again.
        if (m_bReleased && m_bTimer) {
            StopTimer();
            m_bReleased = FALSE;
            m_bRepeatFirst = FALSE;
            return;
        }
        if (m_bUpPressed)
            Scroll(true, 1);
        else if (m_bDownPressed)
            Scroll(false, 1);
        // The first tick swaps the 50 ms timer for one with the style's repeat period, which then
        // runs until the release.
        if (m_bRepeatFirst && m_bTimer) {
            StopTimer();
            StartTimer(kRepeatTimer, static_cast<UINT>(m_layout.m_nScrollRepeat));
            m_bRepeatFirst = FALSE;
        }
        return;
    }
    const BOOL bEnd = m_layout.SlideStep();
    const POINT cursor = CursorInClient();
    const RECT design = m_layout.GetFittedPixelRect();
    if (InRect(design, cursor))
        UpdateHot(cursor);
    Redraw();
    if (bEnd) {
        // The timer is stopped before the target hears of the end, so a handler that starts the
        // next slide keeps its new timer. The message is sent, not posted, and nothing after it
        // touches the menu.
        StopTimer();
        SendToTarget(WM_CTRL_SLIDE_DONE, static_cast<WPARAM>(m_layout.m_nSlideState),
                     reinterpret_cast<LPARAM>(this));
    }
}

// Needs at least one item, which PreTranslateMessage checks; with none, End would look at index
// -1. Returns TRUE when the key is used up.
BOOL CMorvexAnimMenu::HandleKey(UINT nKey)
{
    const int nCount = m_items.GetCount();
    auto setOnlyHot = [this, nCount](int nIndex) {
        m_nHot = nIndex;
        for (int i = 0; i < nCount; ++i)
            m_items.GetAt(i)->m_bHot = i == nIndex;
    };
    auto isSeparator = [this](int i) { return m_items.GetAt(i)->m_nKind == CMorvexAnimMenuItem::kSeparator; };
    switch (nKey) {
    case VK_RETURN:
    case VK_SPACE:
        if (m_nHot >= 0 && !isSeparator(m_nHot))
            ActivateReleased(m_nHot);
        break;
    case VK_END: {
        int nIndex = nCount - 1;
        // Steps back over trailing separators: with a command, a command and a separator it goes
        // from 2 to 1. If there are separators alone, the last entry becomes hot.
        while (nIndex > 0 && isSeparator(nIndex))
            --nIndex;
        setOnlyHot(isSeparator(nIndex) ? nCount - 1 : nIndex);
        break;
    }
    case VK_HOME: {
        int nIndex = 0;
        while (nIndex < nCount - 1 && isSeparator(nIndex))
            ++nIndex;
        setOnlyHot(isSeparator(nIndex) ? 0 : nIndex);
        break;
    }
    case VK_UP:
        Scroll(true, 2);
        break;
    case VK_DOWN:
        Scroll(false, 2);
        break;
    default:
        return FALSE;
    }
    m_bKeyboardMoved = TRUE;
    Redraw();
    return TRUE;
}

// Handles messages meant for this very window; those for other windows go to the base untouched.
BOOL CMorvexAnimMenu::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->hwnd == m_hWnd) {
        const UINT nMessage = pMsg->message;
        if (nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN || nMessage == WM_MBUTTONDOWN) {
            // Button presses are sent straight to the window procedure and reported as handled, so
            // the base's translation does not see them and they are not dispatched a second time.
            SendMessage(nMessage, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        if (nMessage == WM_KEYDOWN && m_items.GetCount() > 0 && HandleKey(static_cast<UINT>(pMsg->wParam)))
            return TRUE;
    }
    return CMorvexControl::PreTranslateMessage(pMsg);
}

// The parent does the repainting. The request is posted, so callers can finish changing the state
// before it is handled.
void CMorvexAnimMenu::Redraw()
{
    if (GetSafeHwnd() != nullptr)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}
