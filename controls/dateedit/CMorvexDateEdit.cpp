/*
 * Runs the date edit's face and hands the mouse to a hidden calendar while the drop-down is open.
 * A press opens it and takes the capture; PreTranslateMessage then posts mouse messages that fall
 * on the drop-down's rectangle to the calendar. The calendar answers a pick with
 * WM_CAL_CELL_CLICKED, which updates the text and closes the drop-down. The calendar may be
 * missing, so each use of it is tested first. Changes of state ask the parent for a redraw through
 * WM_CTRL_REDRAW.
 */
#include "controls/dateedit/CMorvexDateEdit.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/user/Windows.h"

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexDateEdit, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexDateEdit, CMorvexControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_CAL_CELL_CLICKED, &CMorvexDateEdit::OnDatePicked)
END_MESSAGE_MAP()

CMorvexDateEdit::CMorvexDateEdit() : CMorvexControl("DateEdit"), m_layout(&m_strCaption)
{
    m_nControlType = kTypeId;
    // The layout was given the address of m_strCaption, so after a change of the text a call of
    // LayoutText is enough.
    m_pParams = &m_layout;
}

CMorvexDateEdit::~CMorvexDateEdit()
{
    // The calendar goes first, while its popup owner and this window still exist.
    m_pDropDown.reset();
    // Done here because in a base destructor this class's overrides are no longer reached.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CMorvexDateEdit::CreateControlWindow(CWnd* pParent, const RECT* pRect)
{
    if (!CMorvexControl::CreateControlWindow(pParent, pRect))
        return FALSE;
    // Held locally until its window exists. If that fails the calendar is deleted, m_pDropDown
    // stays null and the control still counts as created.
    auto pCalendar = std::make_unique<CMorvexCalendar>();
    // No rectangle: the window stays hidden; this control draws it.
    if (pCalendar->CreateControlWindow(pParent, nullptr)) {
        pCalendar->SetPopupOwner(this);
        // This control posts the leave itself.
        pCalendar->SetLeaveTracking(FALSE);
        pCalendar->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
        // The drop-down's size is the design size of the calendar's style, so the calendar is
        // configured before it is asked.
        const CMOMVX_ControlStyle* pStyle = pCalendar->GetControlStyle();
        if (pStyle != nullptr)
            m_layout.SetDropDownSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
        m_pDropDown = std::move(pCalendar);
    }
    return TRUE;
}

void CMorvexDateEdit::TakeStyle()
{
    // The layout takes ownership of the Graphics. Without a window there is nothing to measure on,
    // and it gets null.
    m_layout.CopyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexDateEdit::ShowDateText()
{
    if (!m_pDropDown)
        return;
    m_pDropDown->GetDateText(m_strCaption, m_strDateFormat.IsEmpty() ? nullptr : m_strDateFormat.GetString());
}

void CMorvexDateEdit::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // Comes before TakeStyle so that the date is already in m_strCaption when the layout is
    // refitted.
    ShowDateText();
    TakeStyle();
    EnableSampleContent(bSample);
}

void CMorvexDateEdit::ApplyStyle()
{
    TakeStyle();
    DropBackgroundCache();
}

void CMorvexDateEdit::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The parent area must be known before FitToRect, since the layout uses it to decide whether
    // the drop-down opens upwards or to the left.
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent != nullptr) {
        CRect client(0, 0, 0, 0);
        pParent->GetClientRect(&client);
        m_layout.SetParentArea(client);
    }
    m_layout.FitToRect(pRect);
    // Moved even while closed, so the calendar is in place at the next opening. It takes the
    // parent's pixels, not the local rectangle.
    if (m_pDropDown)
        m_pDropDown->MoveToRect(&m_layout.m_rcDropDown, bRepaint);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexDateEdit::SetText(const CString& text)
{
    // This text lasts until the next pick or configuration, where ShowDateText writes the
    // calendar's date over it.
    m_strCaption = text;
    m_layout.LayoutText();
}

// --- Drawing ------------------------------------------------------------------------

void CMorvexDateEdit::DrawBackgroundLayer(Graphics*)
{
    // The face changes with its state: it is all content.
}

void CMorvexDateEdit::DrawContentLayer(Graphics* pGraphics)
{
    // Open outranks hot: the face keeps its open look while the pointer is on it.
    const DateEditState state = m_bOpen ? DateEditState::Open : m_bHot ? DateEditState::Hot : DateEditState::Normal;
    const CDateEditLayoutParams::Look& look = m_layout.GetLook(state);
    Region saved;
    // The clip is put back at the end, so this layer's drawing leaves it as it was for the next
    // one.
    pGraphics->GetClip(&saved);
    DrawFramedBackground(pGraphics, m_layout.m_rcPanel, true, m_layout.m_fBorderWidth, m_layout.m_fCornerRadius,
                         look.fill, look.frame);
    if (!m_layout.m_bTextEmpty && m_layout.m_pFont) {
        const SolidBrush text{Color(look.text)};
        const SolidBrush shadow{Color(look.shadow)};
        DrawTextWithShadow(pGraphics, m_strCaption, *m_layout.m_pFont, m_layout.m_rcText, m_layout.m_fShadowOffset,
                           m_layout.m_fShadowOffset, m_layout.m_pFormat.get(), &text, &shadow);
    }
    pGraphics->SetClip(&saved);
}

void CMorvexDateEdit::DrawForegroundLayer(Graphics* pGraphics)
{
    // The calendar's own Draw puts it at its place in the parent.
    if (m_bOpen && m_pDropDown)
        m_pDropDown->Draw(pGraphics, TRUE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
}

// --- Input ---------------------------------------------------------------------------

BOOL CMorvexDateEdit::PreTranslateMessage(MSG* pMsg)
{
    // The range covers mouse moves and the left button's press, release and double-click. Other
    // messages go the normal way.
    if (pMsg != nullptr && pMsg->hwnd == m_hWnd && m_bOpen && pMsg->message >= WM_MOUSEMOVE &&
        pMsg->message <= WM_LBUTTONDBLCLK && m_pDropDown && m_pDropDown->GetSafeHwnd() != nullptr) {
        const POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        const RECT& rc = m_layout.m_rcLocalDropDown;
        if (::PtInRect(&rc, point)) {
            // The point is moved to the calendar's origin: with the drop-down at (0, 24), a click
            // at (30, 50) arrives as (30, 26). TRUE stops the message here, so it does not count
            // as a press outside.
            m_pDropDown->PostMessage(pMsg->message, pMsg->wParam, MAKELPARAM(point.x - rc.left, point.y - rc.top));
            return TRUE;
        }
        // The calendar's own leave tracking is off, so this is how it learns that the pointer is
        // no longer over it.
        m_pDropDown->PostMessage(WM_MOUSELEAVE, 0, 0);
    }
    return CMorvexControl::PreTranslateMessage(pMsg);
}

void CMorvexDateEdit::TrackLeave()
{
    // One request at a time. Windows drops the request once WM_MOUSELEAVE is sent, so OnMouseLeave
    // resets the flag and the next move asks again.
    if (m_bTrackLeave && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

void CMorvexDateEdit::Close()
{
    m_bOpen = FALSE;
    ReleaseMouse();
    if (m_pDropDown)
        m_pDropDown->SetView(m_nStartView);
}

void CMorvexDateEdit::OnLButtonDown(UINT, CPoint)
{
    TrackLeave();
    if (!m_bOpen) {
        m_bOpen = TRUE;
        // With the capture, presses outside this window arrive here too and can close the
        // drop-down.
        CaptureMouse();
    } else {
        // A press outside the drop-down: the browsing is discarded.
        Close();
        if (m_pDropDown)
            m_pDropDown->SyncToDate();
    }
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexDateEdit::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second of two quick presses arrives as a double-click; treated as a press, it still
    // opens or closes the drop-down.
    if ((nFlags & MK_LBUTTON) != 0)
        OnLButtonDown(nFlags, point);
    else
        Default();
}

void CMorvexDateEdit::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    // Tested against the face because captured moves also come from outside it. The redraw is
    // posted only when the state changes.
    const BOOL bHot = ::PtInRect(&m_layout.m_rcFace, POINT{point.x, point.y});
    if (bHot != m_bHot) {
        m_bHot = bHot;
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
    Default();
}

void CMorvexDateEdit::OnMouseLeave()
{
    m_bLeaveTracked = FALSE;
    if (m_bHot) {
        m_bHot = FALSE;
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
    Default();
}

LRESULT CMorvexDateEdit::OnDatePicked(WPARAM, LPARAM lParam)
{
    // Only the own drop-down's pick counts.
    if (!m_pDropDown || lParam != reinterpret_cast<LPARAM>(m_pDropDown.get()))
        return 0;
    // The text is read back from the calendar and must be in m_strCaption before LayoutText
    // measures it.
    ShowDateText();
    m_layout.LayoutText();
    DropBackgroundCache();
    Close();
    return 0;
}
