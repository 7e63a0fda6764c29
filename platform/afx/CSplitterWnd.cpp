/*
 * Lays out a fixed grid of child windows with draggable bars between them, paints the bars and the
 * pane borders, and passes the panes' commands and notifications on to the frame. Two arrays of
 * row and column records hold the sizes: CreateView, the Set...Info calls and dragging write ideal
 * sizes, RecalcLayout turns them into current sizes and moves the panes, and drawing and hit
 * testing read the current ones. CreateStatic must come first because it allocates the arrays;
 * CreateView then fills the cells. A drag runs from OnLButtonDown through StartTracking and
 * OnMouseMove to StopTracking, which stores the new ideal size and lays out again.
 */
#include "platform/afx/CSplitterWnd.h"

#include <algorithm>
#include <climits>

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CView.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// The window border the classic look uses inside the pane borders.
constexpr int kBorder = 1;

// Lays one direction out: ideal sizes first, the last pane takes the rest;
// a pane below its minimum is not shown and its room goes to the one
// before it.
void LayoutRowCol(CSplitterWnd::CRowColInfo* pInfoArray, int nMax, int nSize, int nSizeSplitter)
{
    if (nSize < 0)
        nSize = 0;   // really too small: everything gets zero
    for (int i = 0; i < nMax - 1; i++) {
        // This overwrites the stored ideal, so a pane hidden here stays hidden when the window
        // grows, until SetRowInfo, SetColumnInfo, CreateView or a drag gives it a new ideal.
        if (pInfoArray[i].nIdealSize < pInfoArray[i].nMinSize)
            pInfoArray[i].nIdealSize = 0;   // too small to see
        pInfoArray[i].nCurSize = pInfoArray[i].nIdealSize;
    }
    // INT_MAX makes the last pane take the "does not fit" branch below, which hands it whatever is
    // left. With 296 pixels, a gap of 7 and a first pane of 80, the last one gets 296 - 80 - 7 =
    // 209.
    pInfoArray[nMax - 1].nCurSize = INT_MAX;

    CSplitterWnd::CRowColInfo* pInfo = pInfoArray;
    // Inside the body nLeft is the number of panes still to come, so it is 0 for the last one,
    // which has no bar after it.
    for (int nLeft = nMax; nLeft-- > 0; pInfo++) {
        if (nSize == 0) {
            pInfo->nCurSize = 0;   // no room left
            continue;
        }
        // The first pane is exempt because there is no pane before it to take the room. With 113
        // left after a pane of 80 and a gap of 7, a last pane with minimum 150 is hidden and the
        // first grows to 80 + 113 + 7 = 200.
        if (nSize < pInfo->nMinSize && pInfo != pInfoArray) {
            // Below its minimum: hidden, the room (and the bar's) to the pane before.
            pInfo->nCurSize = 0;
            (pInfo - 1)->nCurSize += nSize + nSizeSplitter;
            nSize = 0;
        } else if (nSize < pInfo->nCurSize) {
            pInfo->nCurSize = nSize;   // does not fit: as much as there is
            nSize = 0;
        } else {
            nSize -= pInfo->nCurSize;
        }
        if (nLeft != 0) {
            // The bar after this pane.
            nSize -= nSizeSplitter;
            // The bar may need more than is left; clamping to zero sends the remaining panes into
            // the "no room" branch instead of giving them negative sizes.
            if (nSize < 0)
                nSize = 0;
        }
    }
}

}  // namespace

// Each gap must equal the bar plus twice the border share, here 7 = 7 + 2 * 0. RecalcLayout steps
// by the gap while DrawAllSplitBars steps by share, bar and share, so a subclass that breaks this
// sum gets bars drawn away from the spaces between its panes.
CSplitterWnd::CSplitterWnd()
    : m_cxSplitter(3 + 2 + 2),
      m_cySplitter(3 + 2 + 2),
      m_cxBorderShare(0),
      m_cyBorderShare(0),
      m_cxSplitterGap(3 + 2 + 2),
      m_cySplitterGap(3 + 2 + 2),
      m_cxBorder(2),
      m_cyBorder(2)
{
}

// Frees just the size records. Both pointers are null if CreateStatic never got as far as
// allocating, and delete[] accepts that.
CSplitterWnd::~CSplitterWnd()
{
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // Sixteen is the limit because pane ids are built as row * 16 + col, and because the hit codes
    // have room for 15 bars in each direction. A 1 x 1 grid is refused since it would have no bar.
    if (nRows < 1 || nRows > 16 || nCols < 1 || nCols > 16 || (nRows == 1 && nCols == 1))
        return FALSE;
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;

    // The counts and arrays are set before CreateEx because WM_CREATE and WM_SIZE can arrive
    // during that call, and the layout reads both. Deleting first covers a second call after a
    // failed creation or after the window is gone.
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
    // Minimum and ideal sizes start at zero: CreateView sets the ideals.
    m_pRowInfo = new CRowColInfo[static_cast<std::size_t>(m_nMaxRows)];
    m_pColInfo = new CRowColInfo[static_cast<std::size_t>(m_nMaxCols)];

    // No background brush: the panes and bars cover the client area.
    // No class cursor either: the mouse-move handler sets it.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr);
    // These styles are masked off whatever the caller passes, so scroll bars and a window border
    // take no room from the client area that the layout divides.
    const DWORD dwCreateStyle = dwStyle & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL | WS_BORDER);
    return CreateEx(0, lpszClass, nullptr, dwCreateStyle, 0, 0, 0, 0, pParentWnd->m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr);
}

int CSplitterWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The splitter draws the panes' borders: the frame gives up its own edge.
    CWnd* pParent = GetParent();
    // SWP_FRAMECHANGED makes Windows work out the parent's non-client area again; without it the
    // removed edge would still take up its space.
    if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_CLIENTEDGE) != 0)
        pParent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return 0;
}

// Creates one pane as a child with the id of its cell. There is no separate pane table: that id is
// what later lets GetPane and RecalcLayout find the window.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (m_hWnd == nullptr || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr)
        return FALSE;
    if (GetDlgItem(IdFromRowCol(row, col)) != nullptr)
        return FALSE;   // the pane is there already

    // The sizes belong to the whole column and row, so the last call wins. Creating (0, 0) with
    // width 80 and then (1, 0) with width 100 leaves column 0 with an ideal width of 100.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;

    BOOL bSendInitialUpdate = FALSE;
    CCreateContext contextT;
    if (pContext == nullptr) {
        // Made after the frame: it joins the active pane's document and is
        // initialised at once.
        auto* pOldView = dynamic_cast<CView*>(GetActivePane());
        // Without an active view in this grid the context stays as constructed, and the new view
        // is created with no document from here.
        if (pOldView != nullptr) {
            contextT.m_pLastView = pOldView;
            contextT.m_pCurrentDoc = pOldView->GetDocument();
        }
        pContext = &contextT;
        bSendInitialUpdate = TRUE;
    }

    CObject* pObject = pViewClass->CreateObject();
    if (pObject == nullptr)
        return FALSE;
    // The check has to come before the static_cast below. No window exists yet at this point, so a
    // plain delete is enough to dispose of the object.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return FALSE;
    }
    auto* pWnd = static_cast<CWnd*>(pObject);
    // No border: the splitter draws one round every pane.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    const CRect rect(CPoint(0, 0), sizeInit);
    // A failed Create has deleted the view (PostNcDestroy).
    if (!pWnd->Create(nullptr, nullptr, dwStyle, rect, this, static_cast<UINT>(IdFromRowCol(row, col)), pContext))
        return FALSE;
    // Sent after Create has succeeded, when the view has its window. A caller that passed its own
    // context gets no initial update from here.
    if (bSendInitialUpdate)
        pWnd->SendMessage(WM_INITIALUPDATE);
    // The splitter may have been sized before its panes were there (the
    // frame lays out while it makes its client).
    CRect client;
    GetClientRect(&client);
    // An empty client area means the splitter has not been sized yet; OnSize will lay the panes
    // out when it is.
    if (!client.IsRectEmpty())
        RecalcLayout();
    return TRUE;
}

// ---- Grid information ----

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    // m_nMaxRows is 0 until CreateStatic has run, so this test also keeps the null array from
    // being indexed. Out of range gives zeros, not an error.
    if (row < 0 || row >= m_nMaxRows) {
        cyCur = cyMin = 0;
        return;
    }
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    // One bad argument rejects the whole call, so the ideal and the minimum change together or not
    // at all. The new values do not move a pane until RecalcLayout runs.
    if (row < 0 || row >= m_nMaxRows || cyIdeal < 0 || cyMin < 0)
        return;
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    if (col < 0 || col >= m_nMaxCols) {
        cxCur = cxMin = 0;
        return;
    }
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    // Same contract as SetRowInfo: a bad index or a negative size leaves the column as it was.
    if (col < 0 || col >= m_nMaxCols || cxIdeal < 0 || cxMin < 0)
        return;
    m_pColInfo[col].nIdealSize = cxIdeal;
    m_pColInfo[col].nMinSize = cxMin;
}

// ---- Panes ----

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    // The range check matters beyond validity: column 16 of row 0 would produce the same id as
    // column 0 of row 1 and return the wrong pane.
    if (m_hWnd == nullptr || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

// Reverses IdFromRowCol: an offset of 35 from the first pane id gives row 35 / 16 = 2 and column
// 35 % 16 = 3. Only direct children count, so a control inside a view, or a view inside a nested
// splitter, is not a pane here. On failure both outputs become -1.
BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr && ::GetParent(pWnd->m_hWnd) == m_hWnd) {
        const int nID = ::GetDlgCtrlID(pWnd->m_hWnd);
        if (nID >= static_cast<int>(AFX_IDW_PANE_FIRST) && nID <= static_cast<int>(AFX_IDW_PANE_LAST)) {
            if (pRow != nullptr)
                *pRow = (nID - static_cast<int>(AFX_IDW_PANE_FIRST)) / 16;
            if (pCol != nullptr)
                *pCol = (nID - static_cast<int>(AFX_IDW_PANE_FIRST)) % 16;
            return TRUE;
        }
    }
    if (pRow != nullptr)
        *pRow = -1;
    if (pCol != nullptr)
        *pCol = -1;
    return FALSE;
}

CWnd* CSplitterWnd::ParentFramePane() const
{
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
}

// The focus is consulted only when the frame has no active view. If the frame's active view lies
// outside this grid the answer is null, even if a pane has the focus.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pView = ParentFramePane();
    if (pView == nullptr)
        pView = CWnd::GetFocus();
    if (pView != nullptr && !IsChildPane(pView, pRow, pCol))
        pView = nullptr;
    // Repeats the -1 outputs for the case where no window was found at all and IsChildPane was
    // never called.
    if (pView == nullptr) {
        if (pRow != nullptr)
            *pRow = -1;
        if (pCol != nullptr)
            *pCol = -1;
    }
    return pView;
}

// A non-null pWnd wins and the indices are then ignored, which is why StopTracking can pass -1, -1
// with the window it remembered.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pPane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pPane == nullptr)
        return;
    auto* pView = dynamic_cast<CView*>(pPane);
    CFrameWnd* pFrame = GetParentFrame();
    if (pView != nullptr && pFrame != nullptr)
        pFrame->SetActiveView(pView);
    else
        pPane->SetFocus();
}

// ---- Layout ----

void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(&rect);
    // Negative amounts shrink the rectangle: a 300 x 200 client with borders of 2 becomes (2,
    // 2)-(298, 198), that is 296 x 196.
    rect.InflateRect(-m_cxBorder, -m_cyBorder);
}

// Turns ideal sizes into current sizes, then places the panes. With a client 300 wide, borders of
// 2, a gap of 7 and a first column of 80, the columns span 2..82 and 89..298. Call it after any
// change to ideals, minimums or metrics.
void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_pRowInfo == nullptr || m_pColInfo == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);
    CRect rectInside;
    GetInsideRect(rectInside);

    LayoutRowCol(m_pColInfo, m_nCols, rectInside.Width(), m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, rectInside.Height(), m_cySplitterGap);

    // All panes move at once.
    HDWP hDWP = ::BeginDeferWindowPos(m_nRows * m_nCols);
    // Positions start at the client area less the borders, while the sizes above came from the
    // overridable GetInsideRect, so an override changes how much room is shared out but not where
    // the first pane starts.
    int x = rectClient.left;
    for (int col = 0; col < m_nCols; col++) {
        const int cx = m_pColInfo[col].nCurSize;
        int y = rectClient.top;
        for (int row = 0; row < m_nRows; row++) {
            const int cy = m_pRowInfo[row].nCurSize;
            CWnd* pWnd = GetPane(row, col);
            // A cell with no pane yet is skipped but keeps its room, since x and y advance
            // regardless.
            if (pWnd != nullptr) {
                CRect rect(x, y, x + cx, y + cy);
                // A pane with its own sunken edge draws it over the splitter's border.
                if ((pWnd->GetExStyle() & WS_EX_CLIENTEDGE) != 0 || dynamic_cast<CSplitterWnd*>(pWnd) != nullptr)
                    rect.InflateRect(2, 2);
                CRect rectOld;
                pWnd->GetWindowRect(&rectOld);
                ScreenToClient(&rectOld);
                // The old rectangle was converted to the splitter's client coordinates to make
                // this comparison valid. Panes that have not moved are left alone, which spares
                // them a needless move.
                if (rect != rectOld) {
                    const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
                    // DeferWindowPos may return a different handle, so the result must replace the
                    // old one. If it returns null, the panes that follow are placed directly.
                    if (hDWP != nullptr)
                        hDWP = ::DeferWindowPos(hDWP, pWnd->m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                                rect.Height(), flags);
                    else
                        pWnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), flags);
                }
            }
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    if (hDWP != nullptr)
        ::EndDeferWindowPos(hDWP);

    // The bars and borders are drawn again at their new places.
    DrawAllSplitBars(nullptr, rectInside.right, rectInside.bottom);
}

// Goes over the bars and then the pane borders, painting with a real DC or invalidating with a
// null one. The order matters, as borders are laid over the bar edges. With a first column of 80
// the bar spans 82..89, and the borders of the two panes span 0..84 and 87..300, which leaves 3
// pixels of plain bar face at 84..87.
void CSplitterWnd::DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside)
{
    CRect rect;
    GetClientRect(&rect);
    rect.left += m_cxBorder;
    for (int col = 0; col < m_nCols - 1; col++) {
        rect.left += m_pColInfo[col].nCurSize + m_cxBorderShare;
        rect.right = rect.left + m_cxSplitter;
        if (rect.left > cxInside)
            break;   // not shown
        OnDrawSplitter(pDC, splitBar, rect);
        rect.left = rect.right + m_cxBorderShare;
    }

    GetClientRect(&rect);
    rect.top += m_cyBorder;
    for (int row = 0; row < m_nRows - 1; row++) {
        rect.top += m_pRowInfo[row].nCurSize + m_cyBorderShare;
        rect.bottom = rect.top + m_cySplitter;
        if (rect.top > cyInside)
            break;
        OnDrawSplitter(pDC, splitBar, rect);
        rect.top = rect.bottom + m_cyBorderShare;
    }

    // A border round each pane, overlapping the bars' edges.
    GetClientRect(&rect);
    int x = rect.left;
    for (int col = 0; col < m_nCols; col++) {
        const int cx = m_pColInfo[col].nCurSize + 2 * m_cxBorder;
        int y = rect.top;
        for (int row = 0; row < m_nRows; row++) {
            const int cy = m_pRowInfo[row].nCurSize + 2 * m_cyBorder;
            OnDrawSplitter(pDC, splitBorder, CRect(x, y, x + cx, y + cy));
            y += cy + m_cySplitterGap - 2 * m_cyBorder;
        }
        x += cx + m_cxSplitterGap - 2 * m_cxBorder;
    }
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rectArg)
{
    if (pDC == nullptr) {
        // RDW_NOCHILDREN keeps the panes from being repainted with the bars; the drawing itself
        // happens later in OnPaint.
        RedrawWindow(&rectArg, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CRect rect = rectArg;
    switch (nType) {
        case splitBorder:
            // Sunken: the classic two-line edge round the pane. A thin
            // border (one pixel) keeps only the outer line.
            if (rect.Width() > 0 && rect.Height() > 0 && m_cxBorder > 0 && m_cyBorder > 0) {
                pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
                if (m_cxBorder > 1 && m_cyBorder > 1) {
                    rect.InflateRect(-kBorder, -kBorder);
                    pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_WINDOWFRAME), ::GetSysColor(COLOR_BTNFACE));
                }
            }
            // Returns before the fill at the end, which would otherwise paint over the inside of
            // the pane.
            return;
        case splitIntersection: break;
        case splitBox:
            pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOWFRAME));
            rect.InflateRect(-kBorder, -kBorder);
            pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
            rect.InflateRect(-kBorder, -kBorder);
            break;
        case splitBar: break;
    }
    // Bars and intersections are filled whole; a box has been shrunk twice by now, so the fill
    // stays inside its two edges.
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

void CSplitterWnd::OnPaint()
{
    // The paint DC has to be constructed even if nothing ends up drawn, since it is what validates
    // the window and ends the WM_PAINT requests.
    CPaintDC dc(this);
    CRect rectInside;
    GetInsideRect(rectInside);
    DrawAllSplitBars(&dc, rectInside.right, rectInside.bottom);
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    // A minimised or empty window is not laid out, so the current sizes are not all driven to
    // zero.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RecalcLayout();
    CWnd::OnSize(nType, cx, cy);
}

// ---- Hit testing and tracking ----

int CSplitterWnd::HitTest(CPoint pt) const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);

    // The gaps count, borders included.
    CRect rect = rectClient;
    int col = 0;
    for (; col < m_nCols - 1; col++) {
        rect.left += m_pColInfo[col].nCurSize;
        rect.right = rect.left + m_cxSplitterGap;
        if (rect.PtInRect(pt))
            break;
        rect.left = rect.right;
    }
    rect = rectClient;
    int row = 0;
    for (; row < m_nRows - 1; row++) {
        rect.top += m_pRowInfo[row].nCurSize;
        rect.bottom = rect.top + m_cySplitterGap;
        if (rect.PtInRect(pt))
            break;
        rect.top = rect.bottom;
    }

    // A loop that ran to its end leaves its index at the last column or row, which means no bar
    // was hit that way. Intersections are packed 15 to a row: row 1, column 2 gives 301 + 1 * 15 +
    // 2 = 318, and StartTracking and StopTracking unpack it with the same 15.
    if (col != m_nCols - 1) {
        if (row != m_nRows - 1)
            return splitterIntersection1 + row * 15 + col;
        return hSplitterBar1 + col;
    }
    if (row != m_nRows - 1)
        return vSplitterBar1 + row;
    return noHit;
}

// The caller must have set m_rectLimit to the inside rectangle first, because this narrows it
// along one axis only. For column 0 of width 80 inside 2..298, the tracker becomes 82..89, the
// left limit 2, the right limit 298 - 7 = 291 and the x offset -(7 / 2) = -3.
void CSplitterWnd::GetHitRect(int ht, CRect& rectHit)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);
    int cx = rectClient.Width();
    int cy = rectClient.Height();
    int x = rectClient.left;
    int y = rectClient.top;

    // The tracker covers the bar itself; it may move from the top of its
    // row (or the left of its column) to the far edge less its own size.
    m_ptTrackOffset = CPoint(0, 0);
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
        const int nRow = ht - vSplitterBar1;
        for (int row = 0; row < nRow; row++)
            y += m_pRowInfo[row].nCurSize + m_cySplitterGap;
        m_rectLimit.top = y;
        y += m_pRowInfo[nRow].nCurSize + m_cyBorderShare;
        m_rectLimit.bottom -= m_cySplitter;
        cy = m_cySplitter;
        m_ptTrackOffset.y = -(cy / 2);
    } else if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        const int nCol = ht - hSplitterBar1;
        for (int col = 0; col < nCol; col++)
            x += m_pColInfo[col].nCurSize + m_cxSplitterGap;
        m_rectLimit.left = x;
        x += m_pColInfo[nCol].nCurSize + m_cxBorderShare;
        m_rectLimit.right -= m_cxSplitter;
        cx = m_cxSplitter;
        m_ptTrackOffset.x = -(cx / 2);
    }
    rectHit = CRect(x, y, x + cx, y + cy);
}

// Begins a drag: works out trackers and limits, takes the capture and the focus, and shows the
// inverted bar. It can return without starting, so callers check m_bTracking afterwards.
void CSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit || m_bTracking)
        return;
    GetInsideRect(m_rectLimit);   // GetHitRect narrows it
    if (ht >= splitterIntersection1 && ht <= splitterIntersection225) {
        // Both ways: two trackers.
        const int row = (ht - splitterIntersection1) / 15;
        const int col = (ht - splitterIntersection1) % 15;
        GetHitRect(row + vSplitterBar1, m_rectTracker);
        // The second GetHitRect call resets the whole offset to zero before setting x, so the y
        // part is saved here and put back. The limits need no such care: each call narrows a
        // different axis.
        const int yTrackOffset = m_ptTrackOffset.y;
        m_bTracking2 = TRUE;
        GetHitRect(col + hSplitterBar1, m_rectTracker2);
        m_ptTrackOffset.y = yTrackOffset;
    } else if ((ht >= vSplitterBar1 && ht <= vSplitterBar15) || (ht >= hSplitterBar1 && ht <= hSplitterBar15)) {
        GetHitRect(ht, m_rectTracker);
    } else {
        return;   // splitter boxes belong to dynamic splitters
    }

    // The active view keeps its focused control for later.
    if (auto* pView = dynamic_cast<CView*>(GetActivePane())) {
        if (CFrameWnd* pFrame = GetParentFrame())
            pView->OnActivateFrame(WA_INACTIVE, pFrame);
    }
    SetCapture();
    // The focus is what brings Enter and Escape to OnKeyDown during the drag.
    SetFocus();
    // Pending painting is done now, before the tracker is drawn. A paint arriving later would wipe
    // the inverted bar, and the next inversion would then leave a mark instead of removing one.
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);

    m_bTracking = TRUE;
    m_htTrack = ht;
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
    SetSplitCursor(ht);
}

// Ends a drag for any reason: button release, key, lost capture or cancelled mode. Calling it with
// no drag running does nothing, so the handlers need not check first.
void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Cleared first: releasing the capture comes back as WM_CAPTURECHANGED.
    m_bTracking = FALSE;
    const BOOL bTracking2 = m_bTracking2;
    m_bTracking2 = FALSE;
    // The capture may already have gone to another window, which must not lose it because of this
    // drag.
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();

    // Inverting the same rectangle again restores the pixels. This must happen before the layout
    // below moves the panes under it.
    OnInvertTracker(m_rectTracker);
    if (bTracking2)
        OnInvertTracker(m_rectTracker2);

    CWnd* pOldActiveView = GetActivePane();

    // The tracker's top (left) edge less the shared border is the new end
    // of the row (column) above (left of) it.
    if (bAccept) {
        if (m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15) {
            TrackRowSize(m_rectTracker.top - m_cyBorderShare, m_htTrack - vSplitterBar1);
            RecalcLayout();
        } else if (m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15) {
            // Dragging the first bar from 82 to 120 gives column 0 an ideal of 120 - 2 = 118, and
            // with 296 inside the last of two columns becomes 296 - 118 - 7 = 171.
            TrackColumnSize(m_rectTracker.left - m_cxBorderShare, m_htTrack - hSplitterBar1);
            RecalcLayout();
        } else if (m_htTrack >= splitterIntersection1 && m_htTrack <= splitterIntersection225) {
            const int row = (m_htTrack - splitterIntersection1) / 15;
            const int col = (m_htTrack - splitterIntersection1) % 15;
            // Both sizes are stored before one layout, because each is measured from current sizes
            // that RecalcLayout replaces.
            TrackRowSize(m_rectTracker.top - m_cyBorderShare, row);
            TrackColumnSize(m_rectTracker2.left - m_cxBorderShare, col);
            RecalcLayout();
        }
    }
    m_htTrack = noHit;
    if (pOldActiveView != nullptr && pOldActiveView == GetActivePane())
        SetActivePane(-1, -1, pOldActiveView);   // give the focus back
}

void CSplitterWnd::TrackRowSize(int y, int row)
{
    // y is where the row should end: its height counts from its top.
    int top = m_cyBorder;
    for (int i = 0; i < row; i++)
        top += m_pRowInfo[i].nCurSize + m_cySplitterGap;
    // The result can be negative when the border share is not zero: a bar dragged right up to the
    // row's top ends at top minus the share. Offsets come from current sizes, since those are what
    // the user sees.
    const int cy = std::max(0, y - top);
    m_pRowInfo[row].nIdealSize = cy < m_pRowInfo[row].nMinSize ? 0 : cy;   // too small: the row goes
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    int left = m_cxBorder;
    for (int i = 0; i < col; i++)
        left += m_pColInfo[i].nCurSize + m_cxSplitterGap;
    // Same calculation as TrackRowSize, along x. Only the column left of the bar gets a new ideal;
    // the layout makes the later ones fit.
    const int cx = std::max(0, x - left);
    m_pColInfo[col].nIdealSize = cx < m_pColInfo[col].nMinSize ? 0 : cx;
}

void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    // Inversion cancels itself, so calls must come in pairs with the same rectangle: once to show
    // the tracker, once to remove it. An override has to keep that property.
    pDC->InvertRect(&rect);
    ReleaseDC(pDC);
}

void CSplitterWnd::SetSplitCursor(int ht)
{
    LPCSTR idc = IDC_ARROW;
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
        idc = IDC_SIZENS;
    else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
        idc = IDC_SIZEWE;
    else if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
        idc = IDC_SIZEALL;
    ::SetCursor(::LoadCursor(nullptr, idc));
}

// Returning TRUE ends the processing of WM_SETCURSOR, so default handling does not replace the
// sizing cursor. Panes and non-client areas go to the base class.
BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Over the splitter itself the mouse-move handler sets the cursor.
    if (nHitTest == HTCLIENT && pWnd == this && !m_bTracking)
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint pt)
{
    // The capture can be lost without this object having ended the drag; the tracker is then
    // dropped and the sizes stay as they were.
    if (m_bTracking && CWnd::GetCapture() != this)
        StopTracking(FALSE);

    if (!m_bTracking) {
        SetSplitCursor(HitTest(pt));
        return;
    }

    pt.Offset(m_ptTrackOffset);
    // std::clamp requires its lower bound not to exceed the upper one. In a client 9 high the
    // limits are top 2 and bottom 7 - 7 = 0, so the upper bound is raised to 2.
    pt.y = std::clamp(static_cast<int>(pt.y), static_cast<int>(m_rectLimit.top),
                      std::max(static_cast<int>(m_rectLimit.top), static_cast<int>(m_rectLimit.bottom)));
    pt.x = std::clamp(static_cast<int>(pt.x), static_cast<int>(m_rectLimit.left),
                      std::max(static_cast<int>(m_rectLimit.left), static_cast<int>(m_rectLimit.right)));

    const bool bRows = m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15;
    const bool bCols = m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15;
    const bool bBoth = m_htTrack >= splitterIntersection1 && m_htTrack <= splitterIntersection225;
    // Nothing is redrawn unless the position changed, which avoids flicker. Otherwise the old bar
    // is inverted away before the rectangle moves, then inverted at the new place.
    if ((bRows || bBoth) && m_rectTracker.top != pt.y) {
        OnInvertTracker(m_rectTracker);
        m_rectTracker.OffsetRect(0, pt.y - m_rectTracker.top);
        OnInvertTracker(m_rectTracker);
    }
    // A column bar dragged alone uses the first tracker; the second serves for columns only when
    // an intersection is dragged.
    CRect& rectX = bBoth ? m_rectTracker2 : m_rectTracker;
    if ((bCols || bBoth) && rectX.left != pt.x) {
        OnInvertTracker(rectX);
        rectX.OffsetRect(pt.x - rectX.left, 0);
        OnInvertTracker(rectX);
    }
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint pt)
{
    if (m_bTracking)
        return;
    StartTracking(HitTest(pt));
    if (!m_bTracking)
        return;
    // The bar follows the mouse from where it was taken, not from its middle.
    if (m_bTracking2) {
        // Replaces the centred offset from GetHitRect. Pressing at x = 88 on a bar starting at 82
        // gives -6, so moving to 100 puts the bar at 94 and it does not jump when first moved.
        m_ptTrackOffset = CPoint(m_rectTracker2.left - pt.x, m_rectTracker.top - pt.y);
    } else if (m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15) {
        m_ptTrackOffset.y = m_rectTracker.top - pt.y;
    } else {
        m_ptTrackOffset.x = m_rectTracker.left - pt.x;
    }
}

// The window class has CS_DBLCLKS, so the second of two quick presses arrives here and not as
// WM_LBUTTONDOWN; without this handler it would start no drag.
void CSplitterWnd::OnLButtonDblClk(UINT, CPoint pt)
{
    // Static splitters have nothing to split or join: a second press.
    OnLButtonDown(0, pt);
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    StopTracking(TRUE);
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // The release made by StopTracking itself also lands here, but m_bTracking is already cleared
    // by then and the call returns at once.
    if (pWnd != this)
        StopTracking(FALSE);
}

// While a bar is dragged, keys other than Enter and Escape are swallowed.
void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bTracking) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (nChar == VK_RETURN)
        StopTracking(TRUE);
    else if (nChar == VK_ESCAPE)
        StopTracking(FALSE);
}

// The base class and its handlers get the command first. Only what they leave goes to the frame,
// whose non-zero answer counts as handled.
BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame != nullptr && pFrame->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

// Unlike OnCommand, this reports the notification as handled whenever a frame exists, and the
// frame's answer goes into *pResult, which must therefore point to valid storage.
BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return FALSE;
    *pResult = pFrame->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}
