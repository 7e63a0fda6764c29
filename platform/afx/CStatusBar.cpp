/*
 * Keeps a row of text panes, computes their rectangles and paints them, with a grip that resizes
 * the parent frame. m_panes holds what each pane is and m_paneRects where it lies; LayoutPanes
 * rebuilds the second from the first, so a change of widths, stretching or pane count has to go
 * through it before the repaint. The window text messages are served from the first ID_SEPARATOR
 * pane, while OnUpdateCmdUI walks the other panes with a CStatusCmdUI that turns enable and check
 * states into pane style bits. A press in the grip starts a captured drag that lasts until the
 * button is released.
 */
#include "platform/afx/CStatusBar.h"

#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength)
    ON_MESSAGE(WM_SETFONT, &CStatusBar::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CStatusBar::OnGetFont)
END_MESSAGE_MAP()

namespace {

// A pane's box round its text: a one-pixel edge and the padding inside it.
constexpr int kPaneEdge = 1;
constexpr int kTextPadX = 3;
constexpr int kTextPadY = 1;
constexpr int kPaneGap = 2;   // between two panes
// The grip never sizes the frame below this.
constexpr int kMinFrameCx = 120;
constexpr int kMinFrameCy = 60;

}  // namespace

// The indicators' CCmdUI: an indicator that is off keeps its pane but shows
// no text; a checked one pops out.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override
    {
        // Set before the comparison below, so the call is recorded even when the style stays the
        // same.
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        const UINT nOld = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        // Only the disabled bit changes; the border, pop-out and stretch bits survive the update.
        const UINT nNew = bOn ? (nOld & ~SBPS_DISABLED) : (nOld | SBPS_DISABLED);
        if (nNew != nOld)
            pBar->SetPaneStyle(static_cast<int>(m_nIndex), nNew);
    }
    void SetCheck(int nCheck = 1) override
    {
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        const UINT nOld = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        // Any non-zero check state pops the pane out, so an indeterminate state looks the same as
        // a checked one.
        const UINT nNew = nCheck != 0 ? (nOld | SBPS_POPOUT) : (nOld & ~SBPS_POPOUT);
        if (nNew != nOld)
            pBar->SetPaneStyle(static_cast<int>(m_nIndex), nNew);
    }
    void SetRadio(BOOL bOn = TRUE) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

CStatusBar::CStatusBar()
{
    // The bar's own edges: a gap above the panes, none at the sides.
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar()
{
    // The window goes while the panes and this class's handlers still exist, so messages sent
    // during its destruction find live members.
    DestroyWindow();
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // A frame the user can size gets the grip, as the framework's bar does.
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME) != 0)
        dwCtrlStyle |= SBARS_SIZEGRIP;
    m_dwCtrlStyle = dwCtrlStyle;
    // The CBRS_ bits describe the bar and are kept here; they are masked out of the window style
    // below, where the same bits would be read as window styles.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS;
    CRect rect(0, 0, 0, 0);
    if (!CWnd::Create(nullptr, nullptr, dwWndStyle, rect, pParentWnd, nID))
        return FALSE;
    // Panes set before the window existed have only empty rectangles; this gives them their real
    // ones.
    LayoutPanes();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // Every pane is built afresh, so texts, styles and widths set earlier are lost. A negative
    // count is taken as 0.
    m_panes.assign(static_cast<size_t>(std::max(nIDCount, 0)), Pane{});
    m_nCount = static_cast<int>(m_panes.size());
    BOOL bResult = TRUE;
    for (int i = 0; i < m_nCount; ++i) {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        // Without an id array all the panes become ID_SEPARATOR panes.
        pane.nID = lpIDArray != nullptr ? lpIDArray[i] : ID_SEPARATOR;
        if (pane.nID != ID_SEPARATOR) {
            // A missing string is only noted, so the panes after it are still loaded.
            if (!pane.strText.LoadString(pane.nID))
                bResult = FALSE;
            CClientDC dc(this);
            HGDIOBJ hOld = dc.SelectObject(static_cast<HGDIOBJ>(BarFont()));
            // The width is measured once, from the string table's text. A later SetPaneText leaves
            // it alone, and a longer text is then cut with an ellipsis.
            pane.cxText = dc.GetTextExtent(pane.strText).cx;
            dc.SelectObject(hOld);
        } else {
            // The message pane: reached by index, a quarter of the screen
            // unless it is the first, which takes what the others leave.
            pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    LayoutPanes();
    if (m_hWnd != nullptr)
        Invalidate();
    return bResult;
}

// Returns the lowest index when several panes share an id, which makes the first ID_SEPARATOR pane
// the message pane.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_panes[static_cast<size_t>(i)].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return 0;
    return m_panes[static_cast<size_t>(nIndex)].nID;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    // Checked against the rectangles rather than m_nCount, as it is m_paneRects that is read.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_paneRects.size())) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    *lpRect = m_paneRects[static_cast<size_t>(nIndex)];
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= m_nCount) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

// Replaces id, style and width together and lays out again every time; the pane's text is kept.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = std::max(cxWidth, 0);
    LayoutPanes();
    if (m_hWnd != nullptr)
        Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return 0;
    return m_panes[static_cast<size_t>(nIndex)].nStyle;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    if (pane.nStyle == nStyle)
        return;
    // The exclusive-or leaves the bits that differ, and only a change of SBPS_STRETCH moves panes.
    // Going from 0x08000100 to 0x0C000100 differs in SBPS_DISABLED alone, so just that one pane is
    // repainted.
    const bool bRelayout = ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pane.nStyle = nStyle;
    if (bRelayout) {
        LayoutPanes();
        if (m_hWnd != nullptr)
            Invalidate();
    } else if (m_hWnd != nullptr) {
        InvalidateRect(&m_paneRects[static_cast<size_t>(nIndex)]);
    }
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return CString();
    return m_panes[static_cast<size_t>(nIndex)].strText;
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = GetPaneText(nIndex);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // A null text is stored as an empty one.
    const CString text = lpszNewText != nullptr ? lpszNewText : "";
    // An unchanged text is not drawn again: menu prompts repeat often.
    if (pane.strText == text)
        return TRUE;
    pane.strText = text;
    // With bUpdate FALSE the new text is stored, but it shows only when something else repaints
    // the pane.
    if (bUpdate && m_hWnd != nullptr && nIndex < static_cast<int>(m_paneRects.size()))
        InvalidateRect(&m_paneRects[static_cast<size_t>(nIndex)]);
    return TRUE;
}

BOOL CStatusBar::HasSizeGrip() const
{
    // Worked out on every call rather than stored, so the grip comes and goes as the frame is
    // maximised or restored.
    if ((m_dwCtrlStyle & SBARS_SIZEGRIP) == 0 || m_hWnd == nullptr)
        return FALSE;
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return FALSE;
    // A maximised frame cannot be sized from its corner.
    return (::GetWindowLong(hParent, GWL_STYLE) & WS_THICKFRAME) != 0 && !::IsZoomed(hParent);
}

HFONT CStatusBar::BarFont() const
{
    // m_hFont stays null until a WM_SETFONT supplies a font; measuring and painting both come
    // through here, so they agree on the fallback.
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int CStatusBar::TextHeight() const
{
    // The device context takes a non-const window, hence the cast; the bar itself is not changed.
    CClientDC dc(const_cast<CStatusBar*>(this));
    HGDIOBJ hOld = dc.SelectObject(static_cast<HGDIOBJ>(BarFont()));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(hOld);
    return tm.tmHeight;
}

CRect CStatusBar::GripRect() const
{
    CRect client;
    GetClientRect(&client);
    // The grip is a square as wide as the bar is high below its top border: a client height of 19
    // with a border of 2 gives 17 by 17.
    const int cy = client.Height() - m_cyTopBorder;
    return CRect(client.right - cy, client.top + m_cyTopBorder, client.right, client.bottom);
}

void CStatusBar::LayoutPanes()
{
    // The rectangles are resized even without a window, so an index valid in m_panes is valid in
    // m_paneRects too.
    m_paneRects.assign(m_panes.size(), CRect(0, 0, 0, 0));
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int top = client.top + m_cyTopBorder;
    const int bottom = client.bottom - m_cyBottomBorder;
    // The grip's width is taken off first, so the stretched pane ends before the grip instead of
    // running under it.
    const int cxRight = client.right - m_cxRightBorder - (HasSizeGrip() ? GripRect().Width() : 0);

    // The stretchy pane (the first one marked) gets what the others leave,
    // but never less than its own width: the indicators go off the end.
    int nStretch = -1;
    int cxUsed = m_cxLeftBorder;
    for (int i = 0; i < m_nCount; ++i) {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        if (nStretch < 0 && (pane.nStyle & SBPS_STRETCH) != 0)
            nStretch = i;
        // Has to add up exactly what the placing loop below uses: text width, edge and padding on
        // both sides, and a gap before all but the first pane.
        cxUsed += pane.cxText + 2 * (kPaneEdge + kTextPadX) + (i > 0 ? kPaneGap : 0);
    }
    // With a right limit of 400 and text widths of 100 (stretching) and 40, the panes use 108 + 48
    // + 2 = 158 and 242 is left over. The first pane then spans 0 to 350 and the second 352 to
    // 400. When the panes need more than there is, the extra is 0 and nothing shrinks.
    const int cxExtra = std::max(cxRight - cxUsed, 0);

    int x = client.left + m_cxLeftBorder;
    for (int i = 0; i < m_nCount; ++i) {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        if (i > 0)
            x += kPaneGap;
        int cx = pane.cxText + 2 * (kPaneEdge + kTextPadX);
        if (i == nStretch)
            cx += cxExtra;
        m_paneRects[static_cast<size_t>(i)] = CRect(x, top, x + cx, bottom);
        x += cx;
    }
    // Called last, when all the rectangles are final, because the hook may read them back through
    // GetItemRect. A hook that causes another layout would come back here without end; SetPaneText
    // does not cause one.
    if (m_pfnLayoutHook != nullptr)
        m_pfnLayoutHook(this, m_pLayoutContext);
}

// There is one slot, so a new hook replaces the former one and a null stops the calls. The context
// is handed back as it is and has to stay valid until the hook is removed.
void CStatusBar::SetPaneLayoutHook(void (*pfn)(CStatusBar* pBar, void* pContext), void* pContext)
{
    m_pfnLayoutHook = pfn;
    m_pLayoutContext = pContext;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    int cx = m_cxLeftBorder + m_cxRightBorder;
    for (int i = 0; i < m_nCount; ++i)
        cx += m_panes[static_cast<size_t>(i)].cxText + 2 * (kPaneEdge + kTextPadX) + (i > 0 ? kPaneGap : 0);
    // A font 13 pixels high gives 13 + 2 * (1 + 1) + 2 + 0 = 19.
    const int cy = TextHeight() + 2 * (kPaneEdge + kTextPadY) + m_cyTopBorder + m_cyBottomBorder;
    // When stretching, the width summed from the panes is not used.
    return CSize(bStretch ? 32767 : cx, cy);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    // One object serves the whole loop, so its index and id are set again for each pane before any
    // handler sees it.
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[static_cast<size_t>(i)].nID;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // The key indicators follow the toggle state unless a handler says otherwise.
        int nVK = 0;
        if (state.m_nID == ID_INDICATOR_CAPS)
            nVK = VK_CAPITAL;
        else if (state.m_nID == ID_INDICATOR_NUM)
            nVK = VK_NUMLOCK;
        else if (state.m_nID == ID_INDICATOR_SCRL)
            nVK = VK_SCROLL;
        // The low bit of GetKeyState is the toggle state, not whether the key is held down. This
        // runs before the handlers so that they can override it.
        if (nVK != 0)
            state.Enable((::GetKeyState(nVK) & 1) != 0);
        // The bar's own handlers first, then the frame's route; an indicator
        // without a handler is left as it is.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // FALSE asks that an indicator without a handler not be disabled, which would undo the key
        // state set above.
        if (pTarget != nullptr)
            state.DoUpdate(pTarget, FALSE);
    }
}

void CStatusBar::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The whole client area is filled first, which also wipes the old text and grip; the text is
    // then drawn transparently over it.
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    HGDIOBJ hOldFont = pDC->SelectObject(static_cast<HGDIOBJ>(BarFont()));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int i = 0; i < m_nCount && i < static_cast<int>(m_paneRects.size()); ++i) {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        CRect rect = m_paneRects[static_cast<size_t>(i)];
        if ((pane.nStyle & SBPS_NOBORDERS) == 0) {
            // Light at the top left and dark at the bottom right looks raised; the swapped colours
            // look sunken, the normal state.
            if ((pane.nStyle & SBPS_POPOUT) != 0)
                pDC->Draw3dRect(&rect, clrHilite, clrShadow);
            else
                pDC->Draw3dRect(&rect, clrShadow, clrHilite);
        }
        // The border is already drawn, so a pane that is off remains as an empty box.
        if ((pane.nStyle & SBPS_DISABLED) != 0 || pane.strText.IsEmpty())
            continue;
        // Takes 4 pixels off each side, the same amount the layout added, so a pane that does not
        // stretch has exactly cxText left for its text.
        rect.DeflateRect(kPaneEdge + kTextPadX, kPaneEdge);
        // A leading tab centres the text, a second one puts it at the right.
        CString text = pane.strText;
        UINT nAlign = DT_LEFT;
        if (!text.IsEmpty() && text[0] == '\t') {
            text = text.Mid(1);
            nAlign = DT_CENTER;
            if (!text.IsEmpty() && text[0] == '\t') {
                text = text.Mid(1);
                nAlign = DT_RIGHT;
            }
        }
        // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
        pDC->DrawText(text, &rect, nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(hOldFont);

    if (HasSizeGrip()) {
        // Three diagonal ridges in the bottom-right corner.
        const CRect grip = GripRect();
        for (int n = 0; n < 3; ++n) {
            // The ridges lie 4, 8 and 12 pixels from the corner, each a highlight line with a
            // shadow line one pixel nearer the corner.
            const int d = 4 + n * 4;
            for (int k = 0; k < 2; ++k) {
                const COLORREF clr = k == 0 ? clrHilite : clrShadow;
                const int o = d - k;
                for (int t = 0; t <= o; ++t) {
                    // Walks from the bottom edge up to the right edge. With an offset of 4 it sets
                    // five pixels, from 4 left of the corner pixel to 4 above it.
                    const int px = grip.right - 1 - o + t;
                    const int py = grip.bottom - 1 - t;
                    // On a low bar the outer ridges are cut off at the grip's square.
                    if (px >= grip.left && py >= grip.top)
                        pDC->SetPixel(px, py, clr);
                }
            }
        }
    }
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // The stretched pane and the grip both depend on the client size, so the layout is redone and
    // the whole bar repainted.
    LayoutPanes();
    Invalidate();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window text is the message pane's (the ID_SEPARATOR one).
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return FALSE;
    return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int nMax = static_cast<int>(wParam);
    auto* buffer = reinterpret_cast<LPTSTR>(lParam);
    if (buffer == nullptr || nMax <= 0)
        return 0;
    // Without an ID_SEPARATOR pane the index is -1, which GetPaneText answers with an empty
    // string.
    const CString text = GetPaneText(CommandToIndex(ID_SEPARATOR));
    // One place is kept for the terminator: a buffer of 5 receives "Read" from "Ready", and 4 is
    // returned.
    const int n = std::min(text.GetLength(), nMax - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaneText(CommandToIndex(ID_SEPARATOR)).GetLength();
}

LRESULT CStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is only borrowed: it is not deleted here, so the sender has to keep the font
    // alive while the bar uses it.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    // The indicators keep the widths they were given; only the layout follows.
    LayoutPanes();
    if (lParam != 0)
        Invalidate();
    return 0;
}

LRESULT CStatusBar::OnGetFont(WPARAM, LPARAM)
{
    // Returns the font that was set, so it is null while BarFont is using its fallback; callers
    // that measure text have to handle that.
    return reinterpret_cast<LRESULT>(m_hFont);
}

BOOL CStatusBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // This message carries no position, so the cursor is looked up and converted for the test
    // against the grip.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (HasSizeGrip() && GripRect().PtInRect(pt)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENWSE));
        // TRUE ends the processing, which keeps the default cursor from replacing this one.
        return TRUE;
    }
    return CControlBar::OnSetCursor(pWnd, nHitTest, message);
}

void CStatusBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!HasSizeGrip() || !GripRect().PtInRect(point)) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    // The grip sizes the frame from its bottom-right corner while held.
    CRect frame;
    ::GetWindowRect(::GetParent(m_hWnd), &frame);
    // The starting size and cursor position stay fixed during the drag, and each move is computed
    // from them, so rounding and limits do not add up.
    m_sizeFrameStart = frame.Size();
    m_ptGripStart = point;
    ClientToScreen(&m_ptGripStart);
    m_bTrackingGrip = TRUE;
    // With the capture, moves and the release reach the bar even when the cursor has left it.
    SetCapture();
}

void CStatusBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTrackingGrip) {
        CControlBar::OnMouseMove(nFlags, point);
        return;
    }
    // Screen coordinates are needed because the bar moves with the frame's bottom edge, which
    // would shift client coordinates during the drag.
    ClientToScreen(&point);
    // A frame 800 wide whose grip was pressed at x = 1000 becomes 750 wide at x = 950. Below the
    // minimum the size stays at the limit while the cursor goes on.
    const int cx = std::max(m_sizeFrameStart.cx + point.x - m_ptGripStart.x, kMinFrameCx);
    const int cy = std::max(m_sizeFrameStart.cy + point.y - m_ptGripStart.y, kMinFrameCy);
    ::SetWindowPos(::GetParent(m_hWnd), nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CStatusBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bTrackingGrip) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    m_bTrackingGrip = FALSE;
    ::ReleaseCapture();
}
