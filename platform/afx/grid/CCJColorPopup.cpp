/*
 * Runs a small capture-holding popup window in which the user picks a colour with mouse or keys.
 * Open creates it on the heap and takes focus and capture; from then on the message handlers drive
 * it. Mouse and arrow keys share one mark, m_chosen, which holds a swatch index or one of the
 * negative button indices. Every way out goes through End, which reports to the owner and destroys
 * the window, and PostNcDestroy then frees the object. The flags m_ended and m_inDialog keep the
 * popup's own release of the capture from being taken for a cancel.
 */
#include "platform/afx/grid/CCJColorPopup.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/CColorDialog.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/grid/UGDefs.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace {

constexpr int kMargin = 4;
constexpr int kButtonHeight = 20;
// Swatch indices of the two buttons in the key order.
constexpr int kDefaultIndex = -2;
// Both values differ from -1, which HitTest and m_chosen use for no part at all.
constexpr int kCustomIndex = -3;

// Stored row by row, eight to a row, as SwatchRect lays them out; the index of a colour is also
// its swatch index.
const COLORREF kPalette[CCJColorPopup::kCount] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};

}  // namespace

IMPLEMENT_DYNAMIC(CCJColorPopup, CWnd)

BEGIN_MESSAGE_MAP(CCJColorPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

const COLORREF* CCJColorPopup::Palette()
{
    return kPalette;
}

CRect CCJColorPopup::DefaultRect()
{
    return CRect(kMargin, kMargin, kMargin + kColumns * kCell, kMargin + kButtonHeight);
}

// Index 10 is column 2, row 1: x = 4 + 2 * 18 = 40 and y = 4 + 20 + 4 + 18 = 46.
CRect CCJColorPopup::SwatchRect(int index)
{
    const int x = kMargin + (index % kColumns) * kCell;
    const int y = kMargin + kButtonHeight + kMargin + (index / kColumns) * kCell;
    return CRect(x, y, x + kCell, y + kCell);
}

// Hangs below the last swatch, so it follows when kCount or kCell changes. With 40 swatches the
// last one ends at 118 and the button spans 122 to 142.
CRect CCJColorPopup::CustomRect()
{
    const int top = SwatchRect(kCount - 1).bottom + kMargin;
    return CRect(kMargin, top, kMargin + kColumns * kCell, top + kButtonHeight);
}

// Comes to 154 by 148 with the present constants: 8 * 18 + 8 + 2 and 142 + 4 + 2.
CSize CCJColorPopup::WindowSize()
{
    // Two pixels of border.
    return CSize(kColumns * kCell + 2 * kMargin + 2, CustomRect().bottom + kMargin + 2);
}

// The caller must not delete the result, and must not keep it past the owner's notification.
// Returns null when the window could not be created.
CCJColorPopup* CCJColorPopup::Open(CPoint pt, COLORREF initial, CWnd* owner, LPCTSTR defaultText,
                                   LPCTSTR customText, COLORREF defaultColor)
{
    auto* popup = new CCJColorPopup;
    popup->m_owner = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    popup->m_initial = initial;
    popup->m_defaultColor = defaultColor;
    popup->m_defaultText = defaultText != nullptr ? defaultText : "";
    popup->m_customText = customText != nullptr ? customText : "";
    // An initial colour that is not in the palette leaves m_chosen at -1, so nothing is marked.
    for (int i = 0; i < kCount; ++i)
        if (kPalette[i] == initial)
            popup->m_chosen = i;
    const CSize size = WindowSize();
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, x = 1900 becomes 1920 - 154 = 1766. The outer max lets the left and
    // top edges win on a screen smaller than the popup. A metric of 0 skips the step, as it would
    // force the position to 0.
    if (cxScreen > 0)
        pt.x = std::max(0, std::min<int>(pt.x, cxScreen - size.cx));
    if (cyScreen > 0)
        pt.y = std::max(0, std::min<int>(pt.y, cyScreen - size.cy));
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    // The popup is owned by the top-level window, while the notification still goes to m_owner
    // itself.
    HWND ownerTop = popup->m_owner != nullptr ? ::GetAncestor(popup->m_owner, GA_ROOT) : nullptr;
    if (!popup->CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "", WS_POPUP | WS_BORDER | WS_VISIBLE, pt.x, pt.y,
                         size.cx, size.cy, ownerTop, nullptr)) {
        delete popup;
        return nullptr;
    }
    popup->SetFocus();
    // With the capture, a click elsewhere in the program also arrives here, and OnLButtonUp can
    // close the popup on it.
    popup->SetCapture();
    return popup;
}

// Last call for a destroyed window; no member may be touched afterwards.
void CCJColorPopup::PostNcDestroy()
{
    delete this;
}

// OnPaint fills the whole client area itself, so erasing first would only flicker.
BOOL CCJColorPopup::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCJColorPopup::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    for (int part : {kDefaultIndex, kCustomIndex}) {
        CRect r = part == kDefaultIndex ? DefaultRect() : CustomRect();
        const bool hot = m_chosen == part;
        // Swapping the two edge colours makes the marked button look pressed in.
        dc.Draw3dRect(&r, ::GetSysColor(hot ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                      ::GetSysColor(hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        dc.DrawText(part == kDefaultIndex ? m_defaultText : m_customText, &r,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    for (int i = 0; i < kCount; ++i) {
        CRect r = SwatchRect(i);
        if (i == m_chosen)
            dc.Draw3dRect(&r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        // An 18 pixel cell leaves a 12 pixel grey square, then 10 pixels of colour inside it. The
        // grey rim keeps light colours visible, and the outer 3 pixels have room for the mark.
        r.DeflateRect(3, 3);
        dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNSHADOW));
        r.DeflateRect(1, 1);
        dc.FillSolidRect(&r, kPalette[i]);
    }
}

int CCJColorPopup::HitTest(CPoint point) const
{
    if (DefaultRect().PtInRect(point))
        return kDefaultIndex;
    if (CustomRect().PtInRect(point))
        return kCustomIndex;
    for (int i = 0; i < kCount; ++i)
        if (SwatchRect(i).PtInRect(point))
            return i;
    return -1;
}

void CCJColorPopup::OnMouseMove(UINT, CPoint point)
{
    const int hit = HitTest(point);
    // Over a gap or outside the window the last mark stays, so Return still has something to pick.
    // The second test avoids a repaint for each move within one part.
    if (hit != -1 && hit != m_chosen) {
        m_chosen = hit;
        Invalidate(FALSE);
    }
}

void CCJColorPopup::OnLButtonUp(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Under capture the point is still in client coordinates, but may be negative or beyond the
    // edges.
    if (!client.PtInRect(point)) {
        End(false, m_initial);
        return;
    }
    // A release in the gaps between the parts hits nothing and leaves the popup open.
    const int hit = HitTest(point);
    if (hit == kDefaultIndex)
        End(true, m_defaultColor);
    else if (hit == kCustomIndex)
        OpenCustom();
    else if (hit >= 0)
        End(true, kPalette[hit]);
}

void CCJColorPopup::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_ESCAPE:
        End(false, m_initial);
        return;
    case VK_RETURN:
        // With nothing marked (-1) Return does nothing.
        if (m_chosen == kDefaultIndex)
            End(true, m_defaultColor);
        else if (m_chosen == kCustomIndex)
            OpenCustom();
        else if (m_chosen >= 0)
            End(true, kPalette[m_chosen]);
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Through the swatches; the buttons sit above and below them.
        int i = m_chosen;
        // From the custom button any arrow goes to the last swatch, 39; from the default button or
        // no mark it goes to the first. Among the swatches, Up from 3 reaches the default button,
        // and Down from 35 the custom one, as 35 + 8 is past 39. Left and Right run on across row
        // ends and stop at 0 and 39.
        if (i < 0)
            i = i == kCustomIndex ? kCount - 1 : 0;
        else if (nChar == VK_LEFT)
            i = std::max(0, i - 1);
        else if (nChar == VK_RIGHT)
            i = std::min(kCount - 1, i + 1);
        else if (nChar == VK_UP)
            i = i >= kColumns ? i - kColumns : kDefaultIndex;
        else
            i = i + kColumns < kCount ? i + kColumns : kCustomIndex;
        m_chosen = i;
        Invalidate(FALSE);
        return;
    }
    default:
        return;
    }
}

void CCJColorPopup::OnCaptureChanged(CWnd*)
{
    // Another window took the mouse (not our own colour dialog): give up.
    if (!m_ended && !m_inDialog)
        End(false, m_initial);
}

void CCJColorPopup::OpenCustom()
{
    // Must be set before ReleaseCapture, which sends WM_CAPTURECHANGED at once; otherwise
    // OnCaptureChanged would end the popup here.
    m_inDialog = true;
    ::ReleaseCapture();
    ShowWindow(SW_HIDE);
    CColorDialog dlg(m_initial, CC_FULLOPEN, CWnd::FromHandle(m_owner));
    const INT_PTR result = dlg.DoModal();
    m_inDialog = false;
    // A cancelled dialog cancels the whole popup; it does not return to the palette.
    End(result == IDOK, result == IDOK ? dlg.GetColor() : m_initial);
}

void CCJColorPopup::End(bool picked, COLORREF color)
{
    if (m_ended)
        return;
    // Set before the capture is released and the owner is told, so that a nested call from
    // OnCaptureChanged or the owner's handler returns above and the owner hears once.
    m_ended = true;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Copied to locals because the object may be deleted while the owner handles the message;
    // after it, no member is read.
    const HWND owner = m_owner;
    const HWND self = m_hWnd;
    // Gone before the owner hears: its handler may open the popup again.
    ShowWindow(SW_HIDE);
    if (owner != nullptr && ::IsWindow(owner))
        ::SendMessage(owner, picked ? CPN_SELENDOK : CPN_SELENDCANCEL, static_cast<WPARAM>(color), 0);
    // DestroyWindow leads to PostNcDestroy and so to delete this; it has to be the last step.
    if (::IsWindow(self))
        ::DestroyWindow(self);
}
