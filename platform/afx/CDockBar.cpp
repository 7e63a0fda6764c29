/*
 * Docks, floats, drags and restores control bars around a frame window. CDockBar keeps rows of
 * window handles and lays them out, CMiniDockFrameWnd wraps one such dock bar as a floating
 * window, and CDockContext runs the mouse drag and picks the target side. A drop goes through the
 * frame's DockControlBar or FloatControlBar, and both end in CDockBar::DockControlBar. A bar's
 * place is recorded twice, in the dock bar's m_rows and in the bar's m_pDockBar, and a move must
 * update both. EnableDocking has to come first, since docking does nothing when no suitable dock
 * bar exists.
 */
#include "platform/afx/CDockBar.h"

#include "platform/afx/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <climits>
#include <map>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

namespace {

// The object as T when it is one (null otherwise).
template <class T>
T* KindOf(CObject* pObject, const CRuntimeClass* pClass)
{
    return pObject != nullptr && pObject->IsKindOf(pClass) ? static_cast<T*>(pObject) : nullptr;
}
// The cast type and the tested class come from the same T, so they cannot disagree.
#define KIND_OF(T, p) KindOf<T>((p), RUNTIME_CLASS(T))

// Posted to a floating frame whose last bar left: it goes once the
// message that moved the bar is over.
constexpr UINT WM_DOCK_DESTROYIFEMPTY = WM_USER + 0x0A01;

// How near a side of the frame's pane a drag must come to dock there.
constexpr int kDockBand = 24;

std::map<CFrameWnd*, CRuntimeClass*>& FloatingClasses()
{
    // Created on first use. An entry stays until AfxSetFloatingFrameClass is called with a null
    // class for the same frame.
    static std::map<CFrameWnd*, CRuntimeClass*> classes;
    return classes;
}

CControlBar* LiveBar(HWND hWnd, HWND hWndParent)
{
    // A stored handle counts only while its window exists and is still a child of this dock bar. A
    // bar that was destroyed or moved elsewhere therefore drops out of the rows without having to
    // report it.
    if (hWnd == nullptr || !::IsWindow(hWnd) || ::GetParent(hWnd) != hWndParent)
        return nullptr;
    return KIND_OF(CControlBar, CWnd::FromHandlePermanent(hWnd));
}

DWORD AlignOfDockBar(UINT nID)
{
    // An id that is not in the table gives 0. Callers combine the result with a bar's dock style,
    // so an unknown id permits no side.
    for (const auto& entry : CFrameWnd::dwDockBarMap) {
        if (entry[0] == nID)
            return entry[1] & CBRS_ALIGN_ANY;
    }
    return 0;
}

}  // namespace

// ---- CDockBar ----

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, &CDockBar::OnSizeParent)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar() = default;

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Only the CBRS bits of dwStyle are kept; the window style is fixed below. The window starts
    // with an empty rectangle and gets its size from the first layout.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD dwWndStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CWnd::Create(nullptr, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CDockBar::IsHorz() const
{
    // A floating dock bar stacks its rows downwards whatever alignment its style carries.
    return m_bFloating || (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

// Dead handles go first and then the rows they leave empty, so row numbers can shift. With rows
// {A, B} and {C}, the loss of C leaves just {A, B}.
void CDockBar::Compact()
{
    for (auto& row : m_rows) {
        row.erase(std::remove_if(row.begin(), row.end(),
                                 [this](HWND h) { return LiveBar(h, m_hWnd) == nullptr; }),
                  row.end());
    }
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const auto& row) { return row.empty(); }),
                 m_rows.end());
}

// Builds a fresh copy without dead handles or empty rows and leaves m_rows alone. Its row and
// column numbers therefore match those of m_rows only right after Compact().
std::vector<std::vector<CControlBar*>> CDockBar::GetRows() const
{
    std::vector<std::vector<CControlBar*>> rows;
    for (const auto& row : m_rows) {
        std::vector<CControlBar*> bars;
        for (HWND h : row) {
            if (CControlBar* pBar = LiveBar(h, m_hWnd))
                bars.push_back(pBar);
        }
        if (!bars.empty())
            rows.push_back(std::move(bars));
    }
    return rows;
}

// When the bar is not found, nRow and nCol keep the values the caller gave them.
BOOL CDockBar::FindBar(const CControlBar* pBar, int& nRow, int& nCol) const
{
    const auto rows = GetRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == pBar) {
                nRow = static_cast<int>(r);
                nCol = static_cast<int>(c);
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CDockBar::HasBar(const CControlBar* pBar) const
{
    int r = 0;
    int c = 0;
    return FindBar(pBar, r, c);
}

std::vector<CControlBar*> CDockBar::GetRowBars(const CControlBar* pBar) const
{
    for (auto& row : GetRows()) {
        if (std::find(row.begin(), row.end(), pBar) != row.end())
            return row;
    }
    // A bar that is not docked here gives an empty row.
    return {};
}

int CDockBar::GetDockedCount() const
{
    int n = 0;
    for (const auto& row : GetRows())
        n += static_cast<int>(row.size());
    return n;
}

int CDockBar::GetDockedVisibleCount() const
{
    int n = 0;
    for (const auto& row : GetRows()) {
        for (CControlBar* pBar : row)
            n += pBar->IsVisible() ? 1 : 0;
    }
    return n;
}

// Records the handle only; the caller sets the bar's parent, style and m_pDockBar. Positions are
// clamped: with two rows, nRow 5 becomes 2, which is past the end and so starts a new row even
// without bNewRow. An nCol of INT_MAX appends to the row.
void CDockBar::InsertBar(CControlBar* pBar, int nRow, int nCol, BOOL bNewRow)
{
    Compact();
    nRow = std::clamp(nRow, 0, static_cast<int>(m_rows.size()));
    if (bNewRow || nRow == static_cast<int>(m_rows.size())) {
        m_rows.insert(m_rows.begin() + nRow, std::vector<HWND>{pBar->m_hWnd});
        return;
    }
    auto& row = m_rows[static_cast<std::size_t>(nRow)];
    nCol = std::clamp(nCol, 0, static_cast<int>(row.size()));
    row.insert(row.begin() + nCol, pBar->m_hWnd);
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    bool found = false;
    for (auto& row : m_rows) {
        // The search is by handle and not through LiveBar, so a bar that already has a new parent
        // is still found. DockControlBar relies on this, as it reparents first.
        auto it = std::find(row.begin(), row.end(), pBar->m_hWnd);
        if (it != row.end()) {
            row.erase(it);
            found = true;
        }
    }
    Compact();
    if (!found)
        return FALSE;
    // The pointer is cleared only if it still names this dock bar, so a bar already assigned to
    // another one keeps its new link.
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    // A floating frame does not outlive its last bar.
    if (m_bFloating && GetDockedCount() == 0) {
        if (CWnd* pFrame = GetParent()) {
            // The frame is hidden now but destroyed later by the posted message, because this call
            // may be running inside that frame's own mouse handling.
            pFrame->ShowWindow(SW_HIDE);
            pFrame->PostMessage(WM_DOCK_DESTROYIFEMPTY);
        }
    }
    return TRUE;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    // Docking without a rectangle asks for no particular place, so a bar that is already here
    // stays where it is.
    if (lpRect == nullptr && pBar->m_pDockBar == this && HasBar(pBar))
        return;
    // Moving within this dock bar: the place is chosen among the others.
    if (HasBar(pBar)) {
        // The bar leaves its row first so that its old position does not count when the new one is
        // chosen.
        for (auto& row : m_rows)
            row.erase(std::remove(row.begin(), row.end(), pBar->m_hWnd), row.end());
        Compact();
    }
    const BOOL bHorz = IsHorz();
    // Where the rectangle falls among the rows as they are laid out now.
    const auto rows = GetRows();
    // Without a rectangle, or with one beyond the last row, the bar gets a new row at the end.
    int nRow = static_cast<int>(rows.size());
    int nCol = 0;
    BOOL bNewRow = TRUE;
    if (lpRect != nullptr) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // nEnd is the row's far edge and nAfter counts the position past the last bar that
            // starts before the rectangle. In a horizontal row with bars at left 0 and 100 and
            // bottom 26, a rectangle at left 60, top 10 lies above 26 and gives column 1, between
            // the two. At top 40 the row is passed over.
            int nEnd = -1;
            int nAfter = 0;
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                CRect rectBar;
                rows[r][c]->GetWindowRect(&rectBar);
                ScreenToClient(&rectBar);
                nEnd = std::max<int>(nEnd, bHorz ? rectBar.bottom : rectBar.right);
                if ((bHorz ? rect.left > rectBar.left : rect.top > rectBar.top))
                    nAfter = static_cast<int>(c) + 1;
            }
            if ((bHorz ? rect.top : rect.left) < nEnd) {
                nRow = static_cast<int>(r);
                nCol = nAfter;
                bNewRow = FALSE;
                break;
            }
        }
    }

    // Reparent first: taking the bar from a floating frame may end that frame.
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    if (pBar->GetParent() != this)
        pBar->SetParent(this);
    // This call clears m_pDockBar on the bar, so the new pointer can be set only after it.
    if (pOldDockBar != nullptr && pOldDockBar != this)
        pOldDockBar->RemoveControlBar(pBar);
    InsertBar(pBar, nRow, nCol, bNewRow);

    // A docked bar takes the side of its dock bar, while a floating one keeps its own alignment so
    // that a vertical bar can stay vertical.
    const DWORD dwAlign = m_bFloating ? (pBar->m_dwStyle & CBRS_ALIGN_ANY) : (m_dwStyle & CBRS_ALIGN_ANY);
    // The alignment, floating and border bits are removed before new ones are added; otherwise
    // those of the old place would mix with the new. Docked bars get all borders, floating ones
    // none.
    DWORD dwStyle = pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING | CBRS_BORDER_ANY);
    if (m_bFloating)
        dwStyle |= CBRS_FLOATING | (dwAlign != 0 ? dwAlign : CBRS_ALIGN_TOP);
    else
        dwStyle |= dwAlign | CBRS_BORDER_ANY;
    pBar->SetBarStyle(dwStyle);
    pBar->m_pDockBar = this;
    // The last docked place is remembered only when the bar is really docked, so that
    // ToggleDocking can bring a floating bar back to it.
    if (pBar->m_pDockContext != nullptr && !m_bFloating) {
        pBar->m_pDockContext->m_uMRUDockID = static_cast<UINT>(GetDlgCtrlID());
        if (lpRect != nullptr)
            pBar->m_pDockContext->m_rectMRUDockPos = *lpRect;
    }
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The bHorz argument is overridden: the direction follows from the dock bar itself, not from
    // the caller.
    bHorz = IsHorz();
    Compact();
    // A query gets no position handle, so it measures the bars without moving their windows. The 8
    // is only a starting size; the system enlarges the structure when needed.
    HDWP hDWP = m_bLayoutQuery ? nullptr : ::BeginDeferWindowPos(8);
    int nOffset = 0;      // across the rows
    int nMaxLength = 0;   // along them
    const DWORD dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    for (const auto& row : GetRows()) {
        struct Placed {
            CControlBar* pBar;
            CSize size;
        };
        std::vector<Placed> placed;
        int nThickness = 0;
        for (CControlBar* pBar : row) {
            // A delayed show or hide of a docked bar happens with its dock
            // bar's layout (a query only pretends).
            if (!m_bLayoutQuery)
                pBar->RecalcDelayShow(nullptr);
            // A hidden bar takes no length, and a row with only hidden bars adds no thickness.
            if (!pBar->IsVisible())
                continue;
            const DWORD dwBarMode = m_bFloating ? (LM_HORZ | LM_MRUWIDTH) : dwMode;
            // A floating bar is asked for its last used width, unless it is vertical and then gets
            // the vertical mode. Docked bars get the mode of their side.
            CSize size = pBar->CalcDynamicLayout(-1, m_bFloating && (pBar->m_dwStyle & CBRS_ORIENT_VERT) != 0
                                                         ? LM_VERTDOCK
                                                         : dwBarMode);
            placed.push_back({pBar, size});
            nThickness = std::max<int>(nThickness, bHorz ? size.cy : size.cx);
        }
        if (placed.empty())
            continue;
        int nPos = 0;
        for (const Placed& p : placed) {
            // In a horizontal row with bars of 100x26 and 60x30, the thickness is 30, the bars go
            // to (0, 0, 100, 30) and (100, 0, 160, 30), and the next row starts at offset 30.
            const int nLength = bHorz ? p.size.cx : p.size.cy;
            // Every bar of a row takes the row's thickness.
            CRect rect = bHorz ? CRect(nPos, nOffset, nPos + nLength, nOffset + nThickness)
                               : CRect(nOffset, nPos, nOffset + nThickness, nPos + nLength);
            if (hDWP != nullptr)
                hDWP = ::DeferWindowPos(hDWP, p.pBar->m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                        rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
            nPos += nLength;
        }
        nMaxLength = std::max(nMaxLength, nPos);
        nOffset += nThickness;
    }
    if (hDWP != nullptr)
        ::EndDeferWindowPos(hDWP);

    int nLength = nMaxLength;
    // Stretching applies only if something was laid out, so a dock bar without visible bars
    // collapses to 0 by 0. With one 160 by 30 row in an 800 wide layout the result is 800 by 30.
    if (bStretch && nOffset > 0)
        nLength = std::max<int>(nLength, bHorz ? m_rectLayout.Width() : m_rectLayout.Height());
    return bHorz ? CSize(nLength, nOffset) : CSize(nOffset, nLength);
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // The flag and rectangle are passed to CalcFixedLayout through members, as its parameters have
    // no place for them. The old values are put back afterwards so that they hold just for this
    // message.
    const BOOL bQuery = m_bLayoutQuery;
    const CRect rectLayout = m_rectLayout;
    // A null position handle means that the sender only wants sizes, so no window may move.
    m_bLayoutQuery = lpLayout->hDWP == nullptr;
    m_rectLayout = lpLayout->rect;
    const LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = bQuery;
    m_rectLayout = rectLayout;
    return lResult;
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The docked bars update themselves: each gets WM_IDLEUPDATECMDUI.
}

void CDockBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

void CDockBar::OnDestroy()
{
    // The bars may outlive this dock bar, so their pointers to it are cleared before the rows are
    // dropped.
    for (const auto& row : GetRows()) {
        for (CControlBar* pBar : row) {
            if (pBar->m_pDockBar == this)
                pBar->m_pDockBar = nullptr;
        }
    }
    m_rows.clear();
    CControlBar::OnDestroy();
}

// ---- CMiniDockFrameWnd ----

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_MESSAGE(WM_DOCK_DESTROYIFEMPTY, &CMiniDockFrameWnd::OnDestroyIfEmpty)
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    // The popup starts with no size and hidden; RecalcLayout sizes it round its bar, and
    // FloatControlBar places and shows it.
    const DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_CLIPCHILDREN;
    if (!CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW)), "",
                  dwStyle, 0, 0, 0, 0, AfxSafeHwnd(pParent), nullptr, nullptr))
        return FALSE;
    if (!m_wndDockBar.Create(this, CBRS_ALIGN_TOP | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    // The floating frame's own menu bar, title and view logic stay unused.
    return TRUE;
}

CControlBar* CMiniDockFrameWnd::GetBar() const
{
    const auto rows = m_wndDockBar.GetRows();
    // Taking front() twice needs no further check because GetRows leaves out empty rows.
    return rows.empty() ? nullptr : rows.front().front();
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_wndDockBar.m_hWnd == nullptr)
        return;
    if (CControlBar* pBar = GetBar()) {
        CString title;
        pBar->GetWindowText(title);
        SetWindowText(title);
    }
    // This layout must really move the bars, so query mode is switched off before the call.
    m_wndDockBar.m_bLayoutQuery = FALSE;
    const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    m_wndDockBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame round that client size.
    CRect rectWindow(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&rectWindow, GetStyle(), FALSE, GetExStyle());
    // The adjusted rectangle can start at negative coordinates, so only its width and height are
    // used, and SWP_NOMOVE keeps the frame where it is.
    SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMiniDockFrameWnd::OnClose()
{
    // The close box hides the bar; the frame stays for when it comes back.
    if (CControlBar* pBar = GetBar()) {
        // The dock site is asked first and the owner second, because ShowControlBar belongs to the
        // frame that manages the bar. With neither, the bar's window is simply hidden.
        CFrameWnd* pSite = pBar->m_pDockSite != nullptr ? pBar->m_pDockSite : KIND_OF(CFrameWnd, GetOwner());
        if (pSite != nullptr)
            pSite->ShowControlBar(pBar, FALSE, FALSE);
        else
            pBar->ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CControlBar* pBar = GetBar();
    // A press on the caption starts the docking drag in place of the system's window move. Other
    // hits, such as the close box, take the default route.
    if (nHitTest == HTCAPTION && pBar != nullptr && pBar->m_pDockContext != nullptr) {
        pBar->m_pDockContext->StartDrag(point);
        return;
    }
    CFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    CControlBar* pBar = GetBar();
    if (nHitTest == HTCAPTION && pBar != nullptr && pBar->m_pDockContext != nullptr) {
        // A double click on the caption docks the bar again and replaces the default action.
        pBar->m_pDockContext->ToggleDocking();
        return;
    }
    CFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

LRESULT CMiniDockFrameWnd::OnDestroyIfEmpty(WPARAM, LPARAM)
{
    // The count is checked again because a bar may have been docked here between the posting and
    // the arrival of the message.
    if (m_wndDockBar.GetDockedCount() == 0)
        DestroyWindow();
    return 0;
}

// ---- CDockContext ----

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar), m_pDockSite(pBar->m_pDockSite) {}

// Gives the id of the dock bar a drop at screen point pt would go to, or 0 to float. A dock bar
// under the pointer wins at once; otherwise it is the nearest side within kDockBand of the inner
// area, provided that the bar permits that side.
UINT CDockContext::DockBarIdAt(CPoint pt) const
{
    CFrameWnd* pSite = m_pBar->m_pDockSite;
    if (pSite == nullptr)
        return 0;
    // The sides of the area the dock bars leave to the pane, and the dock
    // bars themselves.
    CRect rectClient;
    pSite->GetClientRect(&rectClient);
    pSite->ClientToScreen(&rectClient);
    if (!rectClient.PtInRect(pt))
        return 0;
    // Starts as the whole client area and shrinks past each dock bar, so that distances are
    // measured from the edges of the pane and not of the frame.
    CRect rectInner(rectClient);
    for (const auto& entry : CFrameWnd::dwDockBarMap) {
        CDockBar* pDockBar = AfxGetDockBar(pSite, entry[0]);
        if (pDockBar == nullptr)
            continue;
        CRect rect;
        pDockBar->GetWindowRect(&rect);
        if (rect.Width() > 0 && rect.Height() > 0 && rect.PtInRect(pt) &&
            (m_pBar->m_dwDockStyle & entry[1] & CBRS_ALIGN_ANY) != 0)
            return entry[0];
        switch (entry[1] & CBRS_ALIGN_ANY) {
        case CBRS_ALIGN_TOP: rectInner.top = std::max(rectInner.top, rect.bottom); break;
        case CBRS_ALIGN_BOTTOM: rectInner.bottom = std::min(rectInner.bottom, rect.top); break;
        case CBRS_ALIGN_LEFT: rectInner.left = std::max(rectInner.left, rect.right); break;
        case CBRS_ALIGN_RIGHT: rectInner.right = std::min(rectInner.right, rect.left); break;
        default: break;
        }
    }
    struct Side {
        UINT nID;
        int nDistance;
    };
    const Side sides[] = {
        {AFX_IDW_DOCKBAR_TOP, pt.y - rectInner.top},
        {AFX_IDW_DOCKBAR_BOTTOM, rectInner.bottom - pt.y},
        {AFX_IDW_DOCKBAR_LEFT, pt.x - rectInner.left},
        {AFX_IDW_DOCKBAR_RIGHT, rectInner.right - pt.x},
    };
    UINT nBest = 0;
    int nBestDistance = kDockBand;
    for (const Side& side : sides) {
        // With the inner top at 26 and the pointer at y 40, the distance of 14 is within 24, so
        // top is chosen; a left distance of 10 would then replace it. Negative means outside that
        // edge, and a tie keeps the earlier side.
        if (side.nDistance < 0 || side.nDistance >= nBestDistance)
            continue;
        // The side needs both the bar's permission and an existing dock bar in the frame.
        if ((m_pBar->m_dwDockStyle & AlignOfDockBar(side.nID)) == 0 || AfxGetDockBar(pSite, side.nID) == nullptr)
            continue;
        nBest = side.nID;
        nBestDistance = side.nDistance;
    }
    return nBest;
}

void CDockContext::Move(CPoint pt)
{
    // Only notes the point and the target; no window moves during the drag, so cancelling has
    // nothing to undo.
    m_ptLast = pt;
    m_uDropDockID = DockBarIdAt(pt);
}

void CDockContext::StartDrag(CPoint pt)
{
    m_pDockSite = m_pBar->m_pDockSite;
    // A bar that has no dock site cannot be dragged, and a drag in progress is not started again
    // from a message dispatched inside the loop.
    if (m_pDockSite == nullptr || m_bDragging)
        return;
    m_bDragging = TRUE;
    m_ptStart = m_ptLast = pt;
    m_pBar->GetWindowRect(&m_rectStart);
    m_uDropDockID = m_pBar->IsFloating() ? 0 : DockBarIdAt(pt);

    // The bar holds the capture while the loop below takes the mouse and
    // Esc itself; everything else is dispatched as usual.
    const HWND hWndBar = m_pBar->m_hWnd;
    ::SetCapture(hWndBar);
    bool bDrop = false;
    bool bMoved = false;
    // The loop also ends when another window takes the capture. bDrop is then still false, so this
    // counts as a cancel.
    while (::GetCapture() == hWndBar) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The button came up where no message says so: drop there.
            if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) {
                // The key state is polled only when the queue is empty, so a button-up message
                // that is still waiting is handled first.
                bDrop = bMoved;
                break;
            }
            if (!::GetMessage(&msg, nullptr, 0, 0)) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
        }
        // WM_QUIT is posted again after being taken from the queue, so that the outer message loop
        // sees it and ends too.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // The message holds coordinates relative to its window. The macros keep the sign,
            // which matters because the captured mouse can be left of or above the bar.
            CPoint ptScreen(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(msg.hwnd, &ptScreen);
            // A shift of 2 pixels still counts as a click and 3 as a drag. Once set, bMoved stays
            // set even if the pointer returns to its start.
            if (std::abs(ptScreen.x - m_ptStart.x) > 2 || std::abs(ptScreen.y - m_ptStart.y) > 2)
                bMoved = true;
            Move(ptScreen);
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            CPoint ptScreen(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(msg.hwnd, &ptScreen);
            Move(ptScreen);
            // A press and release without real movement drops nothing, so a simple click leaves
            // the bar in place.
            bDrop = bMoved;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_RBUTTONDOWN)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (::GetCapture() == hWndBar)
        ::ReleaseCapture();
    m_bDragging = FALSE;
    // A cancelled drag leaves the bar where it was.
    if (bDrop && ::IsWindow(hWndBar))
        EndDrag(m_ptLast);
}

void CDockContext::EndDrag(CPoint pt)
{
    CFrameWnd* pSite = m_pDockSite;
    // The bar keeps its top-left where the press was relative to it.
    const CPoint ptOffset = m_ptStart - m_rectStart.TopLeft();
    // For a bar at (100, 50) pressed at (110, 55) the offset is (10, 5), so a release at (300,
    // 200) puts the floating bar at (290, 195).
    const CPoint ptTopLeft = pt - ptOffset;
    if (m_uDropDockID != 0) {
        CRect rect(ptTopLeft, m_rectStart.Size());
        // A point on the dock bar places the bar where the pointer is.
        rect.MoveToXY(pt.x, pt.y);
        pSite->DockControlBar(m_pBar, m_uDropDockID, &rect);
    } else {
        // Only a bar that is already floating vertically keeps its alignment; a bar coming from a
        // left or right dock bar floats horizontally.
        pSite->FloatControlBar(m_pBar, ptTopLeft,
                               (m_pBar->m_dwStyle & CBRS_ORIENT_VERT) != 0 && m_pBar->IsFloating()
                                   ? (m_pBar->m_dwStyle & CBRS_ALIGN_ANY)
                                   : CBRS_ALIGN_TOP);
    }
    pSite->RecalcLayout();
}

void CDockContext::ToggleDocking()
{
    CFrameWnd* pSite = m_pBar->m_pDockSite;
    if (pSite == nullptr)
        return;
    if (m_pBar->IsFloating()) {
        UINT nID = m_uMRUDockID;
        // The remembered side is used only if the bar still permits it. An id of 0 leaves the
        // choice to AfxDockControlBar.
        if (nID == 0 || (AlignOfDockBar(nID) & m_pBar->m_dwDockStyle) == 0)
            nID = 0;
        pSite->DockControlBar(m_pBar, nID, m_rectMRUDockPos.IsRectEmpty() ? nullptr : &m_rectMRUDockPos);
    } else {
        CPoint pt = m_ptMRUFloatPos;
        // Two negative coordinates stand for no remembered position. The bar then floats 16 pixels
        // right of and below its present place: from (100, 50) to (116, 66).
        if (pt.x < 0 && pt.y < 0) {
            CRect rect;
            m_pBar->GetWindowRect(&rect);
            pt = rect.TopLeft() + CSize(16, 16);
        }
        CRect rect;
        m_pBar->GetWindowRect(&rect);
        // The docked rectangle must be saved before the bar floats, because its window rectangle
        // changes with the move.
        m_rectMRUDockPos = rect;
        pSite->FloatControlBar(m_pBar, pt, CBRS_ALIGN_TOP);
    }
    pSite->RecalcLayout();
}

// ---- The frame's docking ----

CDockBar* AfxGetDockBar(CFrameWnd* pFrame, UINT nDockBarID)
{
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr)
        return nullptr;
    for (HWND h = ::GetWindow(pFrame->m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Only direct children of the frame are looked at. A child that has the id but is no
        // CDockBar is passed over and the search goes on.
        if (static_cast<UINT>(::GetDlgCtrlID(h)) != nDockBarID)
            continue;
        if (auto* pDockBar = KIND_OF(CDockBar, CWnd::FromHandlePermanent(h)))
            return pDockBar;
    }
    return nullptr;
}

void AfxSetFloatingFrameClass(CFrameWnd* pFrame, CRuntimeClass* pClass)
{
    // A null class removes the entry, and FloatControlBar falls back to CMiniDockFrameWnd.
    if (pClass == nullptr)
        FloatingClasses().erase(pFrame);
    else
        FloatingClasses()[pFrame] = pClass;
}

std::vector<CControlBar*> AfxGetDockingBars(CFrameWnd* pFrame)
{
    std::vector<CControlBar*> bars;
    if (pFrame == nullptr)
        return bars;
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        // Leaves out the dock bars themselves and bars that sit in none. The order is that of
        // m_listControlBars, on which the numbering of bars with a shared id in the saved state
        // depends.
        if (pBar != nullptr && !pBar->IsDockBar() && pBar->m_pDockBar != nullptr && pBar->m_hWnd != nullptr)
            bars.push_back(pBar);
    }
    return bars;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    for (const auto& entry : dwDockBarMap) {
        // Sides that already have a dock bar are skipped, so a second call with more sides adds
        // just the new ones; it removes none.
        if ((entry[1] & dwDockStyle & CBRS_ALIGN_ANY) == 0 || AfxGetDockBar(this, entry[0]) != nullptr)
            continue;
        auto* pDockBar = new CDockBar(FALSE);
        // The dock bar is made on the heap with no pointer kept here, so it is set to delete
        // itself with its window. Later it is found by id through AfxGetDockBar.
        pDockBar->m_bAutoDelete = TRUE;
        if (!pDockBar->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | entry[1],
                              entry[0])) {
            delete pDockBar;
            continue;
        }
    }
}

void AfxDockControlBar(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pFrame == nullptr || pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    if (pDockBar == nullptr) {
        // The bar's own side first, else the first side both allow.
        for (const auto& entry : CFrameWnd::dwDockBarMap) {
            if ((entry[1] & CBRS_ALIGN_ANY) == (pBar->m_dwStyle & CBRS_ALIGN_ANY)) {
                pDockBar = AfxGetDockBar(pFrame, entry[0]);
                if (pDockBar != nullptr)
                    break;
            }
        }
        for (const auto& entry : CFrameWnd::dwDockBarMap) {
            if (pDockBar != nullptr)
                break;
            // The first loop matches the side in the bar's current style. This one accepts any
            // side in its dock style, in table order, and stops as soon as a dock bar is found.
            if ((entry[1] & pBar->m_dwDockStyle & CBRS_ALIGN_ANY) != 0)
                pDockBar = AfxGetDockBar(pFrame, entry[0]);
        }
    }
    if (pDockBar == nullptr)
        return;
    pBar->m_pDockSite = pFrame;
    // The context has to exist before DockControlBar runs, because that method stores the last
    // docked place in it.
    if (pBar->m_pDockContext == nullptr)
        pBar->m_pDockContext = new CDockContext(pBar);
    pBar->m_pDockContext->m_pDockSite = pFrame;
    // Commands keep going to the frame from inside a dock bar.
    if (pBar->GetOwner() == nullptr || pBar->GetOwner() == pBar->GetParent())
        pBar->SetOwner(pFrame);
    pDockBar->DockControlBar(pBar, lpRect);
    // The layout is only requested here, so several bars can be docked in a row before it runs.
    pFrame->DelayRecalcLayout();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    // An id without a dock bar ends up like 0: the null pointer makes AfxDockControlBar choose the
    // side.
    AfxDockControlBar(this, pBar, nDockBarID == 0 ? nullptr : AfxGetDockBar(this, nDockBarID), lpRect);
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    pBar->m_pDockSite = this;
    if (pBar->m_pDockContext == nullptr)
        pBar->m_pDockContext = new CDockContext(pBar);
    pBar->m_pDockContext->m_pDockSite = this;
    if (pBar->GetOwner() == nullptr || pBar->GetOwner() == pBar->GetParent())
        pBar->SetOwner(this);

    CMiniDockFrameWnd* pMiniFrame = nullptr;
    // A bar that already floats keeps its frame and is only turned and moved; a new frame is made
    // just for a bar that comes from elsewhere.
    if (pBar->m_pDockBar != nullptr && pBar->m_pDockBar->IsFloatingDockBar())
        pMiniFrame = KIND_OF(CMiniDockFrameWnd, pBar->m_pDockBar->GetParent());
    if (pMiniFrame == nullptr) {
        CRuntimeClass* pClass = RUNTIME_CLASS(CMiniDockFrameWnd);
        auto it = FloatingClasses().find(this);
        if (it != FloatingClasses().end())
            pClass = it->second;
        pMiniFrame = KIND_OF(CMiniDockFrameWnd, pClass->CreateObject());
        if (pMiniFrame == nullptr)
            return;
        if (!pMiniFrame->Create(this, dwStyle))
            return;   // the frame deleted itself with its window
    }
    // The floating orientation comes from dwStyle.
    pBar->SetBarStyle((pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY));
    // The style must be set before this call, because a floating dock bar takes the alignment from
    // the bar. If the bar is already in this frame, the call returns at once.
    pMiniFrame->m_wndDockBar.DockControlBar(pBar);
    pMiniFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pMiniFrame->RecalcLayout();
    // The frame appears without taking the activation from the main window. For a hidden bar it is
    // not shown.
    if (pBar->IsVisible())
        pMiniFrame->ShowWindow(SW_SHOWNA);
    pBar->m_pDockContext->m_ptMRUFloatPos = point;
    DelayRecalcLayout();
}

// ---- Bar state ----

namespace {

CString BarSection(LPCTSTR lpszProfileName, int n)
{
    CString section;
    // Profile "Main" and number 2 give the section "Main-Bar2".
    section.Format("%s-Bar%d", lpszProfileName, n);
    return section;
}

// One bar's saved state as read from the profile. An nDockBarID of 0 means floating, and then
// ptFloat and bHorzFloat apply; otherwise nRow and nCol do.
struct SavedBar {
    UINT nID = 0;
    int nSameId = 0;   // the how-manyth bar with that id, for ids shared
    BOOL bVisible = TRUE;
    UINT nDockBarID = 0;
    int nRow = 0;
    int nCol = 0;
    CPoint ptFloat;
    BOOL bHorzFloat = TRUE;
};

}  // namespace

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // The helper takes a non-const frame, but the bars are only read here.
    auto* pThis = const_cast<CFrameWnd*>(this);
    const auto bars = AfxGetDockingBars(pThis);
    std::map<UINT, int> seen;
    int n = 0;
    for (CControlBar* pBar : bars) {
        const CString section = BarSection(lpszProfileName, n);
        const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
        pApp->WriteProfileInt(section, "BarID", static_cast<int>(nID));
        // A new map entry starts at 0, so bars with ids 5, 7 and 5 are written with 0, 0 and 1.
        pApp->WriteProfileInt(section, "SameID", seen[nID]++);
        pApp->WriteProfileInt(section, "Visible", pBar->IsVisible() ? 1 : 0);
        CDockBar* pDockBar = pBar->m_pDockBar;
        if (pDockBar->IsFloatingDockBar()) {
            CRect rect;
            // For a floating bar the position saved is that of its frame window, which is what
            // FloatControlBar sets on loading.
            pDockBar->GetParent()->GetWindowRect(&rect);
            pApp->WriteProfileInt(section, "Docking", 0);
            pApp->WriteProfileInt(section, "XPos", rect.left);
            pApp->WriteProfileInt(section, "YPos", rect.top);
            pApp->WriteProfileInt(section, "Horz", (pBar->m_dwStyle & CBRS_ORIENT_VERT) == 0 ? 1 : 0);
            if (pBar->m_pDockContext != nullptr)
                pApp->WriteProfileInt(section, "MRUDockID", static_cast<int>(pBar->m_pDockContext->m_uMRUDockID));
        } else {
            int nRow = 0;
            int nCol = 0;
            pDockBar->FindBar(pBar, nRow, nCol);
            pApp->WriteProfileInt(section, "Docking", pDockBar->GetDlgCtrlID());
            pApp->WriteProfileInt(section, "Row", nRow);
            pApp->WriteProfileInt(section, "Column", nCol);
        }
        ++n;
    }
    CString summary;
    summary.Format("%s-Summary", lpszProfileName);
    // The count limits what LoadBarState reads, so sections with higher numbers left from an
    // earlier save are ignored.
    pApp->WriteProfileInt(summary, "Bars", n);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    CString summary;
    summary.Format("%s-Summary", lpszProfileName);
    // Without a saved summary the count is 0 and no bar is moved.
    const int nBars = static_cast<int>(pApp->GetProfileInt(summary, "Bars", 0));
    std::vector<SavedBar> saved;
    for (int n = 0; n < nBars; ++n) {
        const CString section = BarSection(lpszProfileName, n);
        SavedBar s;
        s.nID = pApp->GetProfileInt(section, "BarID", 0);
        s.nSameId = static_cast<int>(pApp->GetProfileInt(section, "SameID", 0));
        s.bVisible = pApp->GetProfileInt(section, "Visible", 1) != 0;
        s.nDockBarID = pApp->GetProfileInt(section, "Docking", 0);
        s.nRow = static_cast<int>(pApp->GetProfileInt(section, "Row", 0));
        s.nCol = static_cast<int>(pApp->GetProfileInt(section, "Column", 0));
        s.ptFloat = CPoint(static_cast<int>(pApp->GetProfileInt(section, "XPos", 0)),
                           static_cast<int>(pApp->GetProfileInt(section, "YPos", 0)));
        s.bHorzFloat = pApp->GetProfileInt(section, "Horz", 1) != 0;
        saved.push_back(s);
    }
    // The k-th bar with an id takes the k-th saved entry with that id.
    const auto bars = AfxGetDockingBars(this);
    // The list is taken before any bar is moved, since RemoveControlBar clears m_pDockBar and such
    // a bar would be missing from a new list. nSame counts down only on a matching id: with ids 5,
    // 7, 5 and nSame 1, the first 5 lowers it to 0 and the second is returned.
    auto findBar = [&bars](UINT nID, int nSame) -> CControlBar* {
        for (CControlBar* pBar : bars) {
            if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nID && nSame-- == 0)
                return pBar;
        }
        return nullptr;
    };
    // Docked bars in row and column order rebuild their rows.
    std::vector<std::pair<SavedBar, CControlBar*>> docked;
    for (const SavedBar& s : saved) {
        CControlBar* pBar = findBar(s.nID, s.nSameId);
        if (pBar == nullptr)
            continue;
        if (s.nDockBarID == 0) {
            // Floating bars are placed at once, while docked ones wait until their order is known.
            // A bar whose saved dock bar does not exist stays where it is.
            FloatControlBar(pBar, s.ptFloat, s.bHorzFloat ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
        } else if (AfxGetDockBar(this, s.nDockBarID) != nullptr) {
            docked.emplace_back(s, pBar);
            // Out of its row now, so the rows come back in the saved order.
            if (pBar->m_pDockBar != nullptr && !pBar->m_pDockBar->IsFloatingDockBar())
                pBar->m_pDockBar->RemoveControlBar(pBar);
        }
    }
    // Sorting by dock bar, row and column lets the loop below build rows by appending. Entries
    // with equal keys keep their saved order.
    std::stable_sort(docked.begin(), docked.end(), [](const auto& a, const auto& b) {
        if (a.first.nDockBarID != b.first.nDockBarID)
            return a.first.nDockBarID < b.first.nDockBarID;
        if (a.first.nRow != b.first.nRow)
            return a.first.nRow < b.first.nRow;
        return a.first.nCol < b.first.nCol;
    });
    UINT nLastDock = 0;
    int nLastRow = -1;
    int nRowIndex = -1;
    for (auto& [s, pBar] : docked) {
        CDockBar* pDockBar = AfxGetDockBar(this, s.nDockBarID);
        if (s.nDockBarID != nLastDock) {
            nLastDock = s.nDockBarID;
            nLastRow = -1;
            nRowIndex = -1;
        }
        // nRowIndex counts rows actually built, so gaps in the saved numbers close up: saved rows
        // 0, 2, 2 become 0, 1, 1, and only the first two start a new row.
        const bool bNewRow = s.nRow != nLastRow;
        if (bNewRow) {
            nLastRow = s.nRow;
            ++nRowIndex;
        }
        CDockBar* pOld = pBar->m_pDockBar;
        if (pBar->GetParent() != pDockBar)
            pBar->SetParent(pDockBar);
        // Bars from a docked place were already taken out above, so this mostly serves floating
        // ones, whose emptied frame is hidden and then destroyed.
        if (pOld != nullptr)
            pOld->RemoveControlBar(pBar);
        // The bar is inserted by row number and not through DockControlBar, which would choose the
        // place from a rectangle. INT_MAX is clamped to the end of the row.
        pDockBar->InsertBar(pBar, nRowIndex, INT_MAX, bNewRow);
        pBar->m_pDockBar = pDockBar;
        // Gives the bar the same style bits that DockControlBar sets for a docked bar.
        const DWORD dwStyle =
            (pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING | CBRS_BORDER_ANY)) |
            (pDockBar->GetBarStyle() & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
        pBar->SetBarStyle(dwStyle);
        if (pBar->m_pDockContext != nullptr)
            pBar->m_pDockContext->m_uMRUDockID = s.nDockBarID;
    }
    // A floating bar's frame shows and hides with it at once.
    for (const SavedBar& s : saved) {
        // Docked bars are shown or hidden with a delay, which the dock bar's layout carries out
        // through RecalcDelayShow.
        if (CControlBar* pBar = findBar(s.nID, s.nSameId))
            ShowControlBar(pBar, s.bVisible, s.nDockBarID != 0);
    }
    RecalcLayout();
}
