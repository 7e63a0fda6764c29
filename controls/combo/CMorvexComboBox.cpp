/*
 * Runs a drop-down selector that draws its own box and acts for a list whose window stays hidden.
 * Configuration attaches the style, creates the list and only then adds sample items, since
 * AddItem needs the list. PlaceList works out the list's rectangle from its items and closes it,
 * and it runs again after a change of items, style or place. While the list is open,
 * PreTranslateMessage passes the mouse on to it, and a pick comes back as WM_CTRL_ITEM_SELECTED.
 * The current index is kept both here and in the list, and the two must agree: stepping starts
 * from this one, drawing reads the list's.
 */
#include "controls/combo/CMorvexComboBox.h"

#include "controls/base/ControlMessages.h"
#include "controls/combo/CComboListItem.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexComboBox, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexComboBox, CMorvexPresentationControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_CTRL_ITEM_SELECTED, &CMorvexComboBox::OnItemSelected)
END_MESSAGE_MAP()

namespace {

// The mouse messages passed on to the open list. The leave is not among them: PreTranslateMessage
// posts it once the pointer is outside the list.
bool IsRelayed(UINT nMessage)
{
    return nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONDOWN || nMessage == WM_LBUTTONUP ||
           nMessage == WM_LBUTTONDBLCLK;
}

// The design preview's items, added three times over.
struct SampleItem {
    const char* pszText;
    // Not the index: the sixth item has index 5 and value 6. Notifications carry the index.
    int nValue;
    UINT nImage;   // 0: none
};
constexpr SampleItem kSampleItems[] = {
    {"Value 0", 0, CMorvexComboBox::kSampleImageA},
    {"Value 1", 1, 0},
    {"Value 2", 2, CMorvexComboBox::kSampleImageB},
    {"Value 3", 3, 0},
    {"neki jos duzi text", 4, 0},
    {"Oblo", 6, CMorvexComboBox::kSampleImageA},
    {"Kocko", 7, 0},
    {"Cosko", 8, 0},
    {"Value 4", 9, CMorvexComboBox::kSampleImageB},
    {"Value 5", 10, 0},
    {"Value 6", 11, CMorvexComboBox::kSampleImageA},
    {"Value 7", 12, 0},
};
constexpr int kSampleRounds = 3;

}  // namespace

CMorvexComboBox::CMorvexComboBox()
    : CMorvexPresentationControl("")
{
    m_pParams = &m_layout;
}

CMorvexComboBox::~CMorvexComboBox()
{
    // Closing first gives the mouse back, and the layout drops its pointer before the list is
    // deleted. The window is destroyed here because m_layout is gone by the time the base
    // destructor runs.
    Close();
    m_layout.SetList(nullptr);
    m_pList.reset();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Configuration -----------------------------------------------------------------

void CMorvexComboBox::AttachBoxStyle()
{
    // Without a window there is nothing to measure on, so the layout gets a null graphics.
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexComboBox::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // PlaceList works from the layout's rectangles, so the layout is fitted before it.
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    PlaceList();
    DropBackgroundCache();
}

void CMorvexComboBox::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The steps below use m_pStyle rather than pStyle, so the base call comes first. The list has
    // to exist before the sample content, as AddItem refuses items without it.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    AttachBoxStyle();
    CreateList();
    EnableSampleContent(bSample);
}

void CMorvexComboBox::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    Close();
    m_bHover = FALSE;
    // The current item goes without a call of NotifyOwner, so a caller that needs to tell others
    // has to do so itself.
    m_nCurrent = -1;
    if (m_pList)
        m_pList->RemoveAllItems();
    m_layout.LayoutCurrentItem();
    PlaceList();
    Redraw();
}

void CMorvexComboBox::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    // Pictures are loaded anew in every round, as each item takes its own.
    for (int nRound = 0; nRound < kSampleRounds; ++nRound) {
        for (const SampleItem& item : kSampleItems) {
            // A picture the resources lack leaves the item without one.
            Bitmap* pImage = item.nImage != 0 ? LoadBitmapFromResource(item.nImage, "PNG") : nullptr;
            AddItem(item.pszText, pImage, item.nValue);
        }
    }
}

void CMorvexComboBox::ApplyStyle()
{
    // The box comes first, then the list, then its place: the new style's item sizes and frame
    // widths change the rectangle PlaceList computes. A box with an empty rectangle skips that
    // last step.
    AttachBoxStyle();
    if (m_pList) {
        m_pList->LookUpStyle(m_pStyle);
        m_pList->ApplyStyle();
    }
    const RECT& rc = m_layout.m_rcWindow;
    if (rc.right > rc.left && rc.bottom > rc.top)
        PlaceList();
    DropBackgroundCache();
}

void CMorvexComboBox::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
}

void CMorvexComboBox::SetFocusable(BOOL bFocusable)
{
    // Both sides are reduced to TRUE or FALSE, so 2 and 1 count as the same and cause no redraw.
    if ((bFocusable ? TRUE : FALSE) == (m_bFocusable ? TRUE : FALSE))
        return;
    CMorvexPresentationControl::SetFocusable(bFocusable);
    if (!m_bFocusable && m_bOpen)
        Close();
    Redraw();
}

// --- Items and the list ---------------------------------------------------------------------

int CMorvexComboBox::AddItem(const CString& text, Bitmap* pImage, int nValue)
{
    // The picture is handed over with the call, so it is deleted even when there is no list to
    // take it.
    if (!m_pList) {
        delete pImage;
        return -1;
    }
    const int nIndex = m_pList->AddItem(new CComboListItem(text, pImage, nValue));
    PlaceList();
    return nIndex;
}

void CMorvexComboBox::CreateList()
{
    // The same order as in the destructor: the capture is released and the layout's pointer
    // cleared while the old list still exists.
    Close();
    m_layout.SetList(nullptr);
    m_pList.reset();
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    // Held locally until the window exists: if creation fails the list is deleted here and m_pList
    // stays null, which AddItem, GetCount and the drawing allow for.
    auto pList = std::make_unique<CMorvexComboList>();
    pList->SetControlType(kListTypeId);
    // No rectangle: the window stays hidden for good.
    if (!pList->CreateControlWindow(pParent, nullptr))
        return;
    m_pList = std::move(pList);
    m_layout.SetList(m_pList.get());
    m_pList->AttachToOwner(m_pStyle, this);
    // This control posts the leave itself.
    m_pList->SetLeaveTracking(FALSE);
    m_layout.LayoutCurrentItem();
    const RECT& rc = m_layout.m_rcWindow;
    if (rc.right > rc.left && rc.bottom > rc.top)
        PlaceList();
}

// Works out the list's place twice: m_rcList in the parent's client area, where its window lies,
// and m_layout.m_rcList in this control's own, where the mouse is tested. Both have the same size.
void CMorvexComboBox::PlaceList()
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent == nullptr || !m_pList)
        return;
    const CComboListLayoutParams& list = m_pList->GetLayoutParams();
    const RECT& R = m_layout.m_rcWindow;
    const int ox = static_cast<int>(m_layout.m_fOffsetX);
    // The parts are added as floats and cut once: Y 0, an offset of 3.5 and a height of 24.8 give
    // 28.
    const int nContentBottom =
        static_cast<int>(m_layout.m_rcContent.Y + m_layout.m_fOffsetY + m_layout.m_rcContent.Height);
    const LONG left = R.left + ox;
    const LONG top = R.top + nContentBottom;
    // Room for the vertical bar is included whether or not it is shown. A widest item of 150, a
    // bar of 16, a frame of 1 and a padding of 2 give 150 + 16 + 2 * 3 = 172.
    LONG right = left + static_cast<LONG>(m_pList->GetItems().GetWidest() + list.m_fBarThickness +
                                          2.0f * (list.m_fFrameWidth + list.m_fPadX));
    // The items and the list's own frame and padding: a list that fits
    // shows no bar.
    LONG bottom = top + static_cast<LONG>(2.0f * (list.m_fFrameWidth + list.m_fPadY) +
                                          m_pList->GetItems().GetTotalHeight());
    CRect client(0, 0, 0, 0);
    pParent->GetClientRect(&client);
    right = std::min<LONG>(right, client.right);
    // A box at or below the parent's lower edge gets a list of height 0, not a negative one.
    bottom = std::max<LONG>(top, std::min<LONG>(bottom, client.bottom));
    // Never narrower than the combo box, even past the parent's edge.
    const LONG nBoxWidth = static_cast<LONG>(std::floor(m_layout.m_fDrawWidth));
    // With left at 12, a parent 160 wide leaves 148 for the list; a box 160 wide then pushes right
    // out to 172.
    if (right - left < nBoxWidth)
        right = left + nBoxWidth;
    m_rcList = RECT{left, top, right, bottom};
    m_layout.m_rcList = RECT{ox, nContentBottom, ox + (right - left), nContentBottom + (bottom - top)};
    // The list is about to move, perhaps from under the pointer, so it is closed before its window
    // follows.
    Close();
    m_pList->MoveToRect(&m_rcList, FALSE);
}

void CMorvexComboBox::Close()
{
    // m_bOpen and the capture go together, as OnLButtonDown sets both, so a closed box does not
    // release a capture it never took. Repainting is left to the caller.
    if (!m_bOpen)
        return;
    m_bOpen = FALSE;
    ReleaseMouse();
}

void CMorvexComboBox::NotifyOwner()
{
    // Posted, so the target acts after the current handler has returned. The index travels in
    // wParam and is not touched by a later step.
    PostToTarget(WM_CTRL_ITEM_SELECTED, static_cast<WPARAM>(m_nCurrent), reinterpret_cast<LPARAM>(this));
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(WM_CTRL_HOST_COLLAPSE, 0, 0);
}

// Serves the keyboard steps. The list is told before the layout is redone, because the item drawn
// is the list's current one. A click does not come through here, as the list already holds that
// pick.
void CMorvexComboBox::Select(int nIndex)
{
    m_nCurrent = nIndex;
    if (m_pList)
        m_pList->SetCurrent(nIndex);
    m_layout.LayoutCurrentItem();
    NotifyOwner();
}

void CMorvexComboBox::StepTo(int nTarget)
{
    Close();
    const int n = GetCount();
    if (n == 0)
        return;
    // With no current item every step takes the first.
    const int nIndex = m_nCurrent == -1 ? 0 : std::clamp(nTarget, 0, n - 1);
    // At index 4 of 5 the Down key asks for 5, which is clamped back to 4: nothing is selected or
    // posted, and only the redraw follows.
    if (nIndex != m_nCurrent)
        Select(nIndex);
    Redraw();
}

void CMorvexComboBox::SelectPrevious()
{
    StepTo(m_nCurrent - 1);
}

void CMorvexComboBox::SelectNext()
{
    StepTo(m_nCurrent + 1);
}

void CMorvexComboBox::SelectFirst()
{
    StepTo(0);
}

void CMorvexComboBox::SelectLast()
{
    StepTo(GetCount() - 1);
}

// --- Drawing -------------------------------------------------------------------------------

ComboBoxState CMorvexComboBox::GetShownState() const
{
    // The order decides: an unusable box shows Disabled whatever else holds, and an open one shows
    // Open even under the pointer.
    if (!m_bFocusable)
        return ComboBoxState::Disabled;
    if (m_bOpen)
        return ComboBoxState::Open;
    return m_bHover ? ComboBoxState::Hover : ComboBoxState::Normal;
}

void CMorvexComboBox::DrawContentLayer(Graphics* pGraphics)
{
    const ComboBoxState state = GetShownState();
    const CComboBoxLayoutParams::StateLook& look = m_layout.GetLook(state);
    // A box higher than the control is cut at the control's edges, also
    // by a host that does not clip.
    Region outer;
    pGraphics->GetClip(&outer);
    pGraphics->IntersectClip(RectF(0.0f, 0.0f, std::floor(m_layout.m_fDrawWidth), std::floor(m_layout.m_fDrawHeight)));
    DrawFramedBackground(pGraphics, m_layout.m_rcBox, false, m_layout.m_fFrameWidth, m_layout.m_fCornerRadius,
                         look.fill, look.frame);
    // A null item leaves just the text area empty; the button and arrow are still drawn.
    const CComboListItem* pItem = m_pList ? m_pList->GetItem(m_pList->GetCurrent()) : nullptr;
    if (pItem != nullptr) {
        // A long item ends at the text area, under the button.
        Region box;
        pGraphics->GetClip(&box);
        pGraphics->IntersectClip(m_layout.m_rcTextArea);
        if (!pItem->m_strText.IsEmpty() && m_layout.m_pFont != nullptr) {
            const SolidBrush text{Color(look.text)};
            const SolidBrush shadow{Color(look.shadow)};
            DrawTextWithShadow(pGraphics, pItem->m_strText, *m_layout.m_pFont, m_layout.m_rcText,
                               m_layout.m_fShadowOffset, m_layout.m_fShadowOffset, m_layout.m_pFormat.get(), &text,
                               &shadow);
        }
        if (Bitmap* pImage = pItem->GetImage())
            pGraphics->DrawImage(pImage, m_layout.m_rcImage, 0.0f, 0.0f, m_layout.m_imagePixels.Width,
                                 m_layout.m_imagePixels.Height, UnitPixel);
        // Back to the box's clip, or the button and arrow would be cut off at the text area.
        pGraphics->SetClip(&box, CombineModeReplace);
    }
    DrawFramedBackground(pGraphics, m_layout.m_rcButton, false, m_layout.m_fButtonFrameWidth,
                         m_layout.m_fButtonCornerRadius, look.buttonFill, look.buttonFrame);
    const SolidBrush arrow{Color(look.arrow)};
    pGraphics->FillPolygon(&arrow, m_layout.m_arrow.data(), static_cast<INT>(m_layout.m_arrow.size()));
    // The outline round the text area marks the keyboard focus. A disabled box shows none, even if
    // it still holds the focus.
    if (state != ComboBoxState::Disabled && IsFocused())
        DrawRoundRect(pGraphics, m_layout.m_rcTextArea, 0.0f);
    pGraphics->SetClip(&outer, CombineModeReplace);
}

void CMorvexComboBox::DrawForegroundLayer(Graphics* pGraphics)
{
    // The list's own Draw puts it at its place in the parent.
    if (m_bOpen && m_pList)
        m_pList->Draw(pGraphics, TRUE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
}

void CMorvexComboBox::Redraw()
{
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// --- Input ------------------------------------------------------------------------------------

BOOL CMorvexComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexPresentationControl::PreTranslateMessage(pMsg);
    if (m_bOpen && IsRelayed(pMsg->message) && m_pList && m_pList->GetSafeHwnd() != nullptr) {
        // Under capture the pointer may be left of or above the control, and these macros keep the
        // sign of such coordinates.
        const POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        const RECT& list = m_layout.m_rcList;
        if (::PtInRect(&list, point)) {
            // Posted rather than sent, because only queued messages pass through the list's
            // PreTranslateMessage, where its scroll bars get their share. For a list at left 2 and
            // top 27, a press at (20, 60) arrives as (18, 33).
            m_pList->PostMessage(pMsg->message, pMsg->wParam,
                                 MAKELPARAM(point.x - list.left, point.y - list.top));
            // Ends the message here; otherwise OnLButtonDown would take a press in the list for a
            // click on the open box and close it.
            return TRUE;
        }
        // Outside, a press goes on to this control and closes the list.
        m_pList->PostMessage(WM_MOUSELEAVE, 0, 0);
    }
    // The key still goes on to the base class after the step.
    if (pMsg->message == WM_KEYDOWN && m_bFocusable) {
        switch (pMsg->wParam) {
        case VK_END:
            SelectLast();
            break;
        case VK_HOME:
            SelectFirst();
            break;
        case VK_RIGHT:
        case VK_DOWN:
            SelectNext();
            break;
        case VK_LEFT:
        case VK_UP:
            SelectPrevious();
            break;
        default:
            break;
        }
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

void CMorvexComboBox::TrackLeave()
{
    // One request covers one leave, so OnMouseLeave clears the flag and the next mouse message
    // asks again. A failed request is retried in the same way.
    if (m_bTrackLeave && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

void CMorvexComboBox::OnLButtonDown(UINT, CPoint)
{
    TrackLeave();
    if (!m_bFocusable)
        return;
    // The keys step the box that was clicked.
    if (::GetFocus() != m_hWnd)
        SetFocus();
    // SetFocus has already run the loser's OnKillFocus, so another combo box has closed and
    // released the mouse before this one captures it. An empty box does not open.
    if (m_bOpen) {
        Close();
    } else if (GetCount() > 0) {
        m_bOpen = TRUE;
        // The list's window is hidden and gets no mouse of its own; the capture brings the
        // messages over its picture to this control.
        CaptureMouse();
    }
    Redraw();
}

void CMorvexComboBox::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    if (!m_bFocusable)
        return;
    const POINT pt{point.x, point.y};
    // Only the button and the text area count as hover, and a redraw is asked for only when that
    // changes.
    const BOOL bHover = ::PtInRect(&m_layout.m_rcButtonBounds, pt) || ::PtInRect(&m_layout.m_rcTextBounds, pt);
    if (bHover != m_bHover) {
        m_bHover = bHover;
        Redraw();
    }
}

void CMorvexComboBox::OnMouseLeave()
{
    m_bLeaveTracked = FALSE;
    if (m_bHover) {
        m_bHover = FALSE;
        Redraw();
    }
    Default();
}

UINT CMorvexComboBox::OnGetDlgCode()
{
    // Keeps a dialog from using the arrow keys to move the focus to another control.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

void CMorvexComboBox::OnSetFocus(CWnd* pOldWnd)
{
    CMorvexPresentationControl::OnSetFocus(pOldWnd);
    Redraw();
}

void CMorvexComboBox::OnKillFocus(CWnd* pNewWnd)
{
    CMorvexPresentationControl::OnKillFocus(pNewWnd);
    // A box without the keyboard must not keep the capture, which would hold the mouse back from
    // other windows.
    Close();
    Redraw();
}

LRESULT CMorvexComboBox::OnItemSelected(WPARAM, LPARAM lParam)
{
    // Only the own list's pick counts.
    if (!m_pList || lParam != reinterpret_cast<LPARAM>(m_pList.get()))
        return 0;
    Close();
    // The list sets its current item before it posts, so the pick is read from there. A click on
    // the item already current closes the list and notifies nobody.
    const int nPicked = m_pList->GetCurrent();
    if (nPicked != m_nCurrent) {
        m_nCurrent = nPicked;
        m_layout.LayoutCurrentItem();
        NotifyOwner();
    }
    Redraw();
    return 0;
}
