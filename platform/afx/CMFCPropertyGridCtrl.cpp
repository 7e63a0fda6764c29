/*
 * Runs a two-column property list: it owns the top-level items, places and paints their rows, and
 * passes mouse and keyboard input to the current item and its in-place editor. ShownRows gives the
 * row order for layout, hit testing, painting and keys; ReposProperties stores the resulting
 * rectangles in the items, where the other steps read them. Whatever changes the set of rows or
 * their size has to lead to AdjustLayout. An open editor belongs to m_pSel, so EndEditItem must
 * run before that item changes or is deleted. The owner hears of changes through registered
 * messages.
 */
#include "platform/afx/CMFCPropertyGridCtrl.h"

#include "platform/afx/CComboBox.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>

// Registered messages get their numbers at run time, the same number for the same name in each
// program of the session. A receiver therefore has to look them up by name. They go out through
// SendToOwner with the control ID in wParam and, apart from the two focus messages, the item in
// lParam.
const UINT AFX_WM_PROPERTYCHANGED = ::RegisterWindowMessage("AFX_WM_PROPERTYCHANGED");
const UINT AFX_WM_PROPERTYITEMCHANGED = ::RegisterWindowMessage("AFX_WM_PROPERTYITEMCHANGED");
const UINT AFX_WM_SELECTIONCHANGED = ::RegisterWindowMessage("AFX_WM_SELECTIONCHANGED");
const UINT AFX_WM_SETFOCUS = ::RegisterWindowMessage("AFX_WM_SETFOCUS");
const UINT AFX_WM_KILLFOCUS = ::RegisterWindowMessage("AFX_WM_KILLFOCUS");

namespace {

constexpr UINT kHeaderId = 1;
constexpr UINT kScrollId = 2;
// The splitter line above the description area.
constexpr int kDescrSplitter = 4;
// Text is drawn this far into its cell (the rows' own margin).
constexpr int kTextMargin = 3;

// The name column never gets narrower than this.
constexpr int kMinLeftColumn = 20;

// Every item below pProp in listing order, pProp first.
void CollectAll(CMFCPropertyGridProperty* pProp, std::vector<CMFCPropertyGridProperty*>& out)
{
    out.push_back(pProp);
    for (int i = 0; i < pProp->GetSubItemsCount(); ++i)
        CollectAll(pProp->GetSubItem(i), out);
}

// Gathers the rows of the grouped view. A hidden item takes its whole subtree with it, while a
// folded group is listed itself but its children are not.
void CollectShown(CMFCPropertyGridProperty* pProp, std::vector<CMFCPropertyGridProperty*>& out)
{
    if (!pProp->IsVisible())
        return;
    out.push_back(pProp);
    if (pProp->IsGroup() && pProp->IsExpanded()) {
        for (int i = 0; i < pProp->GetSubItemsCount(); ++i)
            CollectShown(pProp->GetSubItem(i), out);
    }
}

// Gathers the rows of the alphabetic view: groups are passed through and not listed. Folding is
// ignored here, so a property inside a folded group still appears, whereas one inside a hidden
// group does not.
void CollectTerminal(CMFCPropertyGridProperty* pProp, std::vector<CMFCPropertyGridProperty*>& out)
{
    if (!pProp->IsVisible())
        return;
    if (!pProp->IsGroup()) {
        out.push_back(pProp);
        return;
    }
    for (int i = 0; i < pProp->GetSubItemsCount(); ++i)
        CollectTerminal(pProp->GetSubItem(i), out);
}

}  // namespace

// ---- In-place tooltip ----

IMPLEMENT_DYNAMIC(CMFCPropertyGridToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CMFCPropertyGridToolTipCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

BOOL CMFCPropertyGridToolTipCtrl::Create(CWnd* pOwner)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW));
    // The popup is owned by the top-level window around the grid, which keeps it above that
    // window. WS_EX_NOACTIVATE keeps it from taking the activation when it appears.
    HWND hOwner = pOwner != nullptr ? ::GetAncestor(pOwner->GetSafeHwnd(), GA_ROOT) : nullptr;
    return CWnd::CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, lpszClass, "", WS_POPUP | WS_BORDER,
                          0, 0, 0, 0, hOwner, nullptr);
}

// Places the tip over a cell, widened until the text fits. rectScreen is in screen coordinates,
// and pFont should be the font the row is painted with, because the width is measured with it. The
// font is kept by pointer for OnPaint, so it has to outlive the tip.
void CMFCPropertyGridToolTipCtrl::Track(CRect rectScreen, const CString& strText, CFont* pFont, int nTextMargin)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // This runs for each mouse move over a cell; leaving an unchanged tip alone avoids moving and
    // repainting it every time.
    if (m_bShown && rectScreen == m_rectLast && strText == m_strText && pFont == m_pFont)
        return;
    m_strText = strText;
    m_rectLast = rectScreen;
    m_pFont = pFont;
    m_nTextMargin = nTextMargin;

    CClientDC dc(this);
    CFont* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    const int cxText = dc.GetTextExtent(strText).cx;
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    CRect rect = rectScreen;
    // The extra 2 makes room for the one-pixel border on both sides. Text 80 wide in a cell that
    // starts at 100, with a margin of 3, needs a right edge of 100+80+6+2 = 188; a wider cell
    // keeps its own edge.
    rect.right = std::max(rect.right, rect.left + cxText + 2 * nTextMargin + 2);
    // Kept on the screen: a long text moves left rather than off the edge.
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    // The shift is capped by rect.left, so a tip wider than the screen stops at x=0 and loses its
    // end instead of its beginning. On a 1920-pixel screen a tip from 1800 to 2000 moves left by
    // 80.
    if (cxScreen > 0 && rect.right > cxScreen)
        rect.OffsetRect(-std::min(rect.right - cxScreen, static_cast<int>(rect.left)), 0);
    SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_bShown = TRUE;
    Invalidate();
}

void CMFCPropertyGridToolTipCtrl::Deactivate()
{
    if (!m_bShown)
        return;
    m_bShown = FALSE;
    // Text and rectangle are forgotten together with the shown flag, so the next Track starts
    // afresh.
    m_strText.Empty();
    m_rectLast.SetRectEmpty();
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}

BOOL CMFCPropertyGridToolTipCtrl::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would add nothing but flicker.
    return TRUE;
}

void CMFCPropertyGridToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(&rect, ::GetSysColor(COLOR_INFOBK));
    CFont* pOld = m_pFont != nullptr ? dc.SelectObject(m_pFont) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    // The border takes one pixel: the text lands where the cell had it.
    rect.left += std::max(m_nTextMargin - 1, 0);
    dc.DrawText(m_strText, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}

LRESULT CMFCPropertyGridToolTipCtrl::OnNcHitTest(CPoint)
{
    // The tip lies over the very cell it describes. HTTRANSPARENT hands the mouse to the window of
    // the same thread beneath it, so the grid goes on getting moves and clicks there.
    return HTTRANSPARENT;
}

IMPLEMENT_DYNAMIC(CMFCPropertyGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CMFCPropertyGridCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_VSCROLL()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_SETFONT, &CMFCPropertyGridCtrl::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CMFCPropertyGridCtrl::OnGetFont)
END_MESSAGE_MAP()

CMFCPropertyGridCtrl::CMFCPropertyGridCtrl() : m_strTrue("True"), m_strFalse("False") {}

// Deletes the top-level items; whatever hangs below them is left to the items themselves. Nothing
// is sent to the owner here.
CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl()
{
    // The items go with the grid even when the window was never made.
    for (CMFCPropertyGridProperty* pProp : m_lstProps)
        delete pProp;
    m_lstProps.clear();
    m_pSel = nullptr;
}

BOOL CMFCPropertyGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // CS_DBLCLKS is what makes Windows send the double-click message OnLButtonDblClk relies on.
    // WS_CLIPCHILDREN keeps the full background fill in OnPaint from covering the header, the
    // scroll bar and an open editor.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::CreateEx(0, lpszClass, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

int CMFCPropertyGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The fonts come first, because row, header and description heights are derived from them and
    // AdjustLayout below needs all three.
    CreateFonts();
    const CRect rectEmpty(0, 0, 0, 0);
    if (!m_wndHeader.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, rectEmpty, this, kHeaderId))
        return -1;
    HDITEM hdi{};
    hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    hdi.fmt = HDF_LEFT;
    hdi.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_strLeftHeader));
    // A placeholder width: AdjustLayout at the end sets both header columns through
    // UpdateHeaderItems.
    hdi.cxy = 100;
    m_wndHeader.InsertItem(0, &hdi);
    hdi.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_strRightHeader));
    m_wndHeader.InsertItem(1, &hdi);
    m_wndHeader.ShowWindow(m_bHeaderCtrl ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!m_wndScrollVert.Create(WS_CHILD | static_cast<DWORD>(SBS_VERT), rectEmpty, this, kScrollId))
        return -1;
    // The result is not tested, because the grid works without the tip: TrackToolTip and Track
    // return when it has no window.
    m_wndToolTip.Create(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    // With ColumnMode 1 the name column is made wider than the client area, which pushes divider
    // and value cells out of sight: a client width of 200 gives 210. Otherwise the two columns
    // share the width evenly.
    m_nLeftColumnWidth = ColumnMode == 1 ? rectClient.Width() + 10 : rectClient.Width() / 2;
    AdjustLayout();
    return 0;
}

void CMFCPropertyGridCtrl::OnDestroy()
{
    // The editor is closed without storing its value, and before the base class handles the
    // destruction, while the grid's window still exists.
    EndEditItem(FALSE);
    if (m_wndToolTip.GetSafeHwnd() != nullptr)
        m_wndToolTip.DestroyWindow();
    CWnd::OnDestroy();
}

// Makes sure there is a normal font, rebuilds the bold one from it, and derives the row, header
// and description heights. It needs the window, since the text is measured on its DC. A
// description height dragged by the user is replaced here by the one computed from the row count.
void CMFCPropertyGridCtrl::CreateFonts()
{
    LOGFONT lf{};
    CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    if (m_fontNormal.GetSafeHandle() != nullptr)
        m_fontNormal.GetLogFont(&lf);
    else
        pFont->GetLogFont(&lf);
    // The normal font is created once from the GUI stock font, as the grid's own object, so
    // OnSetFont may delete it later without touching the shared stock font.
    if (m_fontNormal.GetSafeHandle() == nullptr)
        m_fontNormal.CreateFontIndirect(&lf);
    m_fontBold.DeleteObject();
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);

    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_fontNormal);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    // With a text height of 13 a row is 17 and the header 21 pixels high. Three description rows
    // then take 3*13 + 6 + 4 + 4 = 53 pixels.
    m_nRowHeight = tm.tmHeight + 4;
    m_nHeaderHeight = m_nRowHeight + 4;
    m_nDescrHeight = m_nDescrRows * tm.tmHeight + tm.tmHeight / 2 + kDescrSplitter + 4;
}

// Copies the font's attributes into a font of the grid's own, so the sender stays the owner of the
// handle it passed. A null handle, or one whose attributes cannot be read, leaves the present font
// in use.
LRESULT CMFCPropertyGridCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    LOGFONT lf{};
    const auto hFont = reinterpret_cast<HFONT>(wParam);
    if (hFont != nullptr && CFont::FromHandle(hFont)->GetLogFont(&lf) != 0) {
        // The attributes were read before this deletion, so it works even when the handle passed
        // in is the one OnGetFont returned.
        m_fontNormal.DeleteObject();
        m_fontNormal.CreateFontIndirect(&lf);
    }
    CreateFonts();
    if (m_wndHeader.GetSafeHwnd() != nullptr)
        m_wndHeader.SetFont(&m_fontNormal, FALSE);
    AdjustLayout();
    if (LOWORD(lParam) != 0)
        Invalidate();
    return 0;
}

LRESULT CMFCPropertyGridCtrl::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_fontNormal.GetSafeHandle());
}

// ---- Items ----

int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* pProp, BOOL bRedraw, BOOL bAdjustLayout)
{
    // An item that is already anywhere in the tree, even as a sub-item, is refused with -1; it
    // would otherwise be listed and deleted twice. From here on the grid owns the item.
    if (pProp == nullptr || IsInGrid(pProp))
        return -1;
    pProp->SetOwnerList(this);
    m_lstProps.push_back(pProp);
    if (bAdjustLayout) {
        AdjustLayout();
        if (bRedraw && GetSafeHwnd() != nullptr)
            pProp->Redraw();
    }
    // The index counts top-level items, as GetProperty expects it, and is not a row number.
    return static_cast<int>(m_lstProps.size()) - 1;
}

// Works for top-level items alone; a sub-item is not found in m_lstProps and gives FALSE. The
// caller's pointer is set to null once the item is gone.
BOOL CMFCPropertyGridCtrl::DeleteProperty(CMFCPropertyGridProperty*& pProp, BOOL bRedraw, BOOL bAdjustLayout)
{
    const auto it = std::find(m_lstProps.begin(), m_lstProps.end(), pProp);
    if (pProp == nullptr || it == m_lstProps.end())
        return FALSE;
    // The current item may sit deep inside the deleted branch. Its editor is closed and m_pSel
    // cleared first, or both would refer to deleted items. The owner gets no selection message for
    // this.
    if (m_pSel != nullptr && pProp->IsAncestorOrSelf(m_pSel)) {
        EndEditItem(FALSE);
        m_pSel = nullptr;
    }
    m_lstProps.erase(it);
    delete pProp;
    pProp = nullptr;
    if (bAdjustLayout)
        AdjustLayout();
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

// Takes a top-level item out without deleting it: ownership passes to the caller, and the item no
// longer points back to this grid. Null is returned when the item is not at the top level.
CMFCPropertyGridProperty* CMFCPropertyGridCtrl::DetachProperty(CMFCPropertyGridProperty* pProp, BOOL bAdjustLayout)
{
    const auto it = std::find(m_lstProps.begin(), m_lstProps.end(), pProp);
    if (pProp == nullptr || it == m_lstProps.end())
        return nullptr;
    if (m_pSel != nullptr && pProp->IsAncestorOrSelf(m_pSel)) {
        EndEditItem(FALSE);
        m_pSel = nullptr;
    }
    m_lstProps.erase(it);
    pProp->SetOwnerList(nullptr);
    if (bAdjustLayout)
        AdjustLayout();
    return pProp;
}

void CMFCPropertyGridCtrl::RemoveAll()
{
    // An open edit is thrown away here. A caller who wants to keep it ends the edit beforehand, as
    // CPropertyGridUpdateLock does.
    EndEditItem(FALSE);
    m_pSel = nullptr;
    for (CMFCPropertyGridProperty* pProp : m_lstProps)
        delete pProp;
    m_lstProps.clear();
    m_nVertScrollOffset = 0;
    AdjustLayout();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_lstProps.size()))
        return nullptr;
    return m_lstProps[static_cast<size_t>(nIndex)];
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::FindItemByData(DWORD_PTR dwData, BOOL bSearchSubItems) const
{
    for (CMFCPropertyGridProperty* pTop : m_lstProps) {
        if (!bSearchSubItems) {
            if (pTop->GetData() == dwData)
                return pTop;
            continue;
        }
        // The whole branch is searched, including folded and hidden items, with a parent before
        // its children. If several items carry the same data, the first in listing order wins.
        std::vector<CMFCPropertyGridProperty*> all;
        CollectAll(pTop, all);
        for (CMFCPropertyGridProperty* pProp : all) {
            if (pProp->GetData() == dwData)
                return pProp;
        }
    }
    return nullptr;
}

BOOL CMFCPropertyGridCtrl::IsInGrid(const CMFCPropertyGridProperty* pProp) const
{
    for (CMFCPropertyGridProperty* pTop : m_lstProps) {
        if (pTop->IsAncestorOrSelf(pProp))
            return TRUE;
    }
    return FALSE;
}

// Builds the list of rows from top to bottom afresh on each call. Nothing is cached, so it follows
// folding and visibility at once, but the rectangles in the items match it only after
// ReposProperties has run.
std::vector<CMFCPropertyGridProperty*> CMFCPropertyGridCtrl::ShownRows() const
{
    std::vector<CMFCPropertyGridProperty*> rows;
    if (m_bAlphabeticMode) {
        for (CMFCPropertyGridProperty* pTop : m_lstProps)
            CollectTerminal(pTop, rows);
        // The stable sort keeps properties whose names differ at most in case in their listing
        // order, so they do not change places between calls.
        std::stable_sort(rows.begin(), rows.end(), [](CMFCPropertyGridProperty* a, CMFCPropertyGridProperty* b) {
            return CString(a->GetName()).CompareNoCase(b->GetName()) < 0;
        });
        return rows;
    }
    for (CMFCPropertyGridProperty* pTop : m_lstProps)
        CollectShown(pTop, rows);
    return rows;
}

int CMFCPropertyGridCtrl::GetShownRowIndex(const CMFCPropertyGridProperty* pProp) const
{
    const auto rows = ShownRows();
    const auto it = std::find(rows.begin(), rows.end(), pProp);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::HitTest(CPoint pt, int* pnArea, BOOL bPropsOnly) const
{
    // The description area starts where the list ends. Its hits return null as well, and only the
    // area code tells them from a miss.
    if (!bPropsOnly && m_bDescriptionArea && pt.y >= m_rectList.bottom) {
        if (pnArea != nullptr)
            *pnArea = CMFCPropertyGridProperty::ClickDescription;
        return nullptr;
    }
    // A partly scrolled row has a rectangle that reaches above or below the list, so this test
    // keeps clicks on the header or the description from landing on it.
    if (!m_rectList.PtInRect(pt))
        return nullptr;
    for (CMFCPropertyGridProperty* pProp : ShownRows()) {
        if (pProp->m_Rect.PtInRect(pt)) {
            if (pnArea != nullptr)
                *pnArea = pProp->HitTest(pt);
            return pProp;
        }
    }
    return nullptr;
}

// ---- Layout ----

void CMFCPropertyGridCtrl::AdjustLayout()
{
    // Before the window exists there is nothing to lay out, so items can be added early; OnCreate
    // runs the layout for them later.
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);

    m_rectList = rectClient;
    if (m_bHeaderCtrl) {
        m_wndHeader.SetWindowPos(nullptr, rectClient.left, rectClient.top, rectClient.Width(), m_nHeaderHeight,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        m_rectList.top += m_nHeaderHeight;
    }
    // The list gives up the description's height but does not turn upside down: in a window too
    // low for it the list becomes empty, with bottom equal to top.
    if (m_bDescriptionArea)
        m_rectList.bottom = std::max(m_rectList.top, m_rectList.bottom - m_nDescrHeight);

    m_wndToolTip.Deactivate();
    // SetScrollSizes must come before ReposProperties: it takes the scroll bar's width off
    // m_rectList and corrects the offset, and the row rectangles are built from both.
    SetScrollSizes();
    ReposProperties();
    UpdateHeaderItems();
    // The rows may have moved under an open editor, so it is closed and not carried along.
    if (m_pSel != nullptr && m_pSel->IsInPlaceEditing())
        EndEditItem();
    Invalidate();
}

void CMFCPropertyGridCtrl::SetScrollSizes()
{
    const int nRows = static_cast<int>(ShownRows().size());
    // Only whole rows count. A list 200 pixels high with rows of 17 has a page of 11.
    m_nVertScrollPage = m_nRowHeight > 0 ? m_rectList.Height() / m_nRowHeight : 0;
    m_nVertScrollTotal = nRows;
    const BOOL bScroll = nRows > m_nVertScrollPage && m_nVertScrollPage > 0;
    if (bScroll) {
        const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
        m_rectList.right -= cxScroll;
        m_wndScrollVert.SetWindowPos(nullptr, m_rectList.right, m_rectList.top, cxScroll, m_rectList.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        si.nMin = 0;
        si.nMax = nRows - 1;
        si.nPage = static_cast<UINT>(m_nVertScrollPage);
        // With fewer rows than before, for example after folding, the old offset may point past
        // the end. For 30 rows and a page of 11 the last offset is 19, where rows 19 to 29 fill
        // the page. The upper bound is positive because bScroll means more rows than a page.
        m_nVertScrollOffset = std::clamp(m_nVertScrollOffset, 0, nRows - m_nVertScrollPage);
        si.nPos = m_nVertScrollOffset;
        m_wndScrollVert.SetScrollInfo(&si, TRUE);
    } else {
        m_nVertScrollOffset = 0;
        m_wndScrollVert.ShowWindow(SW_HIDE);
    }
}

void CMFCPropertyGridCtrl::ReposProperties()
{
    // Everything first loses its place: folded and hidden rows stay empty.
    for (CMFCPropertyGridProperty* pTop : m_lstProps) {
        std::vector<CMFCPropertyGridProperty*> all;
        CollectAll(pTop, all);
        for (CMFCPropertyGridProperty* pProp : all) {
            pProp->m_Rect.SetRectEmpty();
            pProp->m_rectButton.SetRectEmpty();
        }
    }
    // The offset counts rows, not pixels. With the list top at 21, rows of 17 and an offset of 3,
    // the first row starts at 21-51 = -30 and the fourth lands exactly on 21. Rows outside the
    // list keep such rectangles, and painting and hit testing skip them.
    int y = m_rectList.top - m_nVertScrollOffset * m_nRowHeight;
    for (CMFCPropertyGridProperty* pProp : ShownRows()) {
        const CRect rectOld = pProp->m_Rect;
        pProp->m_Rect = CRect(m_rectList.left, y, m_rectList.right, y + m_nRowHeight);
        y += m_nRowHeight;
        // The button's place depends on the row's rectangle, so it is set after it. GetValueRect
        // later ends the value cell where the button begins.
        pProp->AdjustButtonRect();
        if (rectOld != pProp->m_Rect)
            pProp->OnPosSizeChanged(rectOld);
    }
}

void CMFCPropertyGridCtrl::UpdateHeaderItems()
{
    if (m_wndHeader.GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH;
    // The header column is two pixels wider than the name column, and SetLeftColumnWidthFromHeader
    // takes the same two off. A width of 150 goes out as 152 and comes back as 150, so the
    // header's notification finds no change and the exchange stops.
    hdi.cxy = m_nLeftColumnWidth + 2;
    m_wndHeader.SetItem(0, &hdi);
    // Wider than what is left, so the second header column reaches past the right edge and leaves
    // no bare strip.
    hdi.cxy = rectClient.Width() + 10;
    m_wndHeader.SetItem(1, &hdi);
}

void CMFCPropertyGridCtrl::SetLeftColumnWidthFromHeader(int nHeaderWidth)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    if (ColumnMode == 1) {
        m_nLeftColumnWidth = rectClient.Width() + 10;
    } else {
        // Leaves room for a scroll bar and a little of the value column. In a client area of 400
        // with a scroll bar of 17 the limit is 378, so a header width of 152 gives 150 and one of
        // 500 gives 378.
        const int nMax = rectClient.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 5;
        m_nLeftColumnWidth = std::min(std::max(nHeaderWidth - 2, kMinLeftColumn), nMax);
    }
}

void CMFCPropertyGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    EndEditItem();
    // Each size change splits the columns evenly again, so a width the user dragged does not
    // outlast it.
    m_nLeftColumnWidth = ColumnMode == 1 ? cx + 10 : cx / 2;
    AdjustLayout();
}

BOOL CMFCPropertyGridCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (pNMHDR != nullptr && pNMHDR->hwndFrom == m_wndHeader.GetSafeHwnd() && pNMHDR->code == HDN_ITEMCHANGED) {
        const auto* pHeader = reinterpret_cast<const NMHEADER*>(lParam);
        // Only the first header column sets the divider; the second one's width follows from the
        // client area. The mask is tested because cxy holds a width only when HDI_WIDTH is set.
        if (pHeader->iItem == 0 && pHeader->pitem != nullptr && (pHeader->pitem->mask & HDI_WIDTH) != 0) {
            const int nOld = m_nLeftColumnWidth;
            SetLeftColumnWidthFromHeader(pHeader->pitem->cxy);
            if (nOld != m_nLeftColumnWidth) {
                // The editor sits at the old column position, so it is closed before the rows are
                // placed again.
                EndEditItem();
                ReposProperties();
                Invalidate();
            }
        }
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

// ---- Current item ----

void CMFCPropertyGridCtrl::SetCurSel(CMFCPropertyGridProperty* pProp, BOOL bRedraw)
{
    CMFCPropertyGridProperty* pOldSel = m_pSel;
    // Choosing the current item again does nothing and sends nothing, so callers need not test for
    // it first.
    if (pOldSel == pProp)
        return;
    // EndEditItem works on m_pSel, so the old item's editor has to be closed before m_pSel is
    // changed.
    if (pOldSel != nullptr && pOldSel->IsInPlaceEditing())
        EndEditItem();

    m_pSel = pProp;
    // The owner is told after m_pSel has changed but before the two items hear of it. SendMessage
    // returns when the owner has finished, so its handler runs in the middle of this method.
    OnChangeSelection(m_pSel, pOldSel);

    if (pOldSel != nullptr) {
        pOldSel->OnKillSelection(pProp);
        if (bRedraw && GetSafeHwnd() != nullptr)
            InvalidateRect(pOldSel->m_Rect);
    }
    if (pProp != nullptr) {
        pProp->OnSetSelection(pOldSel);
        if (bRedraw && GetSafeHwnd() != nullptr)
            InvalidateRect(pProp->m_Rect);
    }
    if (bRedraw && GetSafeHwnd() != nullptr) {
        // The description shows the new item.
        if (m_bDescriptionArea) {
            CRect rectClient;
            GetClientRect(&rectClient);
            CRect rectDescr(rectClient.left, m_rectList.bottom, rectClient.right, rectClient.bottom);
            InvalidateRect(rectDescr);
        }
        // Paints at once, so the new row shows before the owner handles the message below.
        UpdateWindow();
    }
    // This second message is for value rows; groups and a cleared selection are reported by
    // OnChangeSelection alone.
    if (pProp != nullptr && !pProp->IsGroup())
        SendToOwner(AFX_WM_PROPERTYITEMCHANGED, reinterpret_cast<LPARAM>(pProp));
}

void CMFCPropertyGridCtrl::OnChangeSelection(CMFCPropertyGridProperty* pNewSel, CMFCPropertyGridProperty*)
{
    SendToOwner(AFX_WM_SELECTIONCHANGED, reinterpret_cast<LPARAM>(pNewSel));
}

// Marks the item modified before the owner is told, so the owner's handler already finds the flag
// set.
void CMFCPropertyGridCtrl::OnPropertyChanged(CMFCPropertyGridProperty* pProp) const
{
    if (pProp == nullptr)
        return;
    pProp->SetModifiedFlag();
    SendToOwner(AFX_WM_PROPERTYCHANGED, reinterpret_cast<LPARAM>(pProp));
}

void CMFCPropertyGridCtrl::SendToOwner(UINT nMessage, LPARAM lParam) const
{
    if (GetSafeHwnd() == nullptr)
        return;
    // SendToOwner does nothing without a grid window or an owner window, so changes made before
    // creation go unreported.
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    ::SendMessage(pOwner->m_hWnd, nMessage, static_cast<WPARAM>(GetDlgCtrlID()), lParam);
}

void CMFCPropertyGridCtrl::EnsureVisible(CMFCPropertyGridProperty* pProp, BOOL bExpandParents)
{
    if (pProp == nullptr)
        return;
    // The alphabetic list ignores folding, so parents need no opening there. The flags are set
    // directly, which lets one AdjustLayout serve all the parents together.
    if (bExpandParents && !m_bAlphabeticMode) {
        BOOL bChanged = FALSE;
        for (CMFCPropertyGridProperty* p = pProp->GetParent(); p != nullptr; p = p->GetParent()) {
            if (!p->IsExpanded()) {
                p->m_bExpanded = TRUE;
                bChanged = TRUE;
            }
        }
        if (bChanged)
            AdjustLayout();
    }
    const int nIndex = GetShownRowIndex(pProp);
    if (nIndex < 0 || m_nVertScrollPage <= 0)
        return;
    // Scrolls no further than needed. With a page of 11 and an offset of 0, row 15 asks for offset
    // 15-11+1 = 5, which shows rows 5 to 15 with the wanted one at the bottom. A row already in
    // view changes nothing.
    if (nIndex < m_nVertScrollOffset)
        SetScrollOffset(nIndex);
    else if (nIndex >= m_nVertScrollOffset + m_nVertScrollPage)
        SetScrollOffset(nIndex - m_nVertScrollPage + 1);
}

void CMFCPropertyGridCtrl::SetScrollOffset(int nOffset)
{
    const int nMax = std::max(0, m_nVertScrollTotal - m_nVertScrollPage);
    // Callers may pass offsets out of range, as the wheel and SB_BOTTOM do. With 30 rows and a
    // page of 11, 30 becomes 19 and -3 becomes 0.
    nOffset = std::clamp(nOffset, 0, nMax);
    if (nOffset == m_nVertScrollOffset)
        return;
    // An editor would stay behind while its row scrolls away, so it is closed before the
    // rectangles change.
    EndEditItem();
    m_wndToolTip.Deactivate();
    m_nVertScrollOffset = nOffset;
    if (m_wndScrollVert.GetSafeHwnd() != nullptr)
        m_wndScrollVert.SetScrollPos(nOffset, TRUE);
    ReposProperties();
    InvalidateRect(m_rectList);
}

// Makes the item current, brings it into view and opens its editor. Groups and disabled items are
// refused. TRUE also comes back when the editor was already open; lptClick is handed to the item
// and may be null when no click started it.
BOOL CMFCPropertyGridCtrl::EditItem(CMFCPropertyGridProperty* pProp, LPPOINT lptClick)
{
    if (pProp == nullptr || pProp->IsGroup() || !pProp->IsEnabled())
        return FALSE;
    if (pProp != m_pSel)
        SetCurSel(pProp);
    if (pProp->IsInPlaceEditing())
        return TRUE;
    // This must come before OnEdit: scrolling moves the row's rectangle and calls EndEditItem,
    // which would close an editor that had just been opened.
    EnsureVisible(pProp);
    if (!pProp->OnEdit(lptClick))
        return FALSE;
    InvalidateRect(pProp->m_Rect);
    if (pProp->m_pWndInPlace != nullptr && pProp->m_pWndInPlace->GetSafeHwnd() != nullptr)
        pProp->m_pWndInPlace->SetFocus();
    return TRUE;
}

// Closes the current item's editor, after storing its value if bUpdateData is set. TRUE also means
// that none was open. FALSE means the item refused the value or the closing, and the editor may
// still be there, so a caller about to move on has to look at the result.
BOOL CMFCPropertyGridCtrl::EndEditItem(BOOL bUpdateData)
{
    CMFCPropertyGridProperty* pProp = m_pSel;
    if (pProp == nullptr || !pProp->IsInPlaceEditing())
        return TRUE;
    if (bUpdateData && !pProp->OnUpdateValue())
        return FALSE;
    // The focus may be in the drop-down or the spin as well: it must not be
    // left on a destroyed window.
    const BOOL bHadFocus = IsFocusInEditor(pProp);
    if (!pProp->OnEndEdit())
        return FALSE;
    if (GetSafeHwnd() != nullptr) {
        if (bHadFocus)
            SetFocus();
        InvalidateRect(pProp->m_Rect);
    }
    return TRUE;
}

BOOL CMFCPropertyGridCtrl::IsFocusInEditor(const CMFCPropertyGridProperty* pProp) const
{
    HWND hFocus = ::GetFocus();
    if (pProp == nullptr || hFocus == nullptr)
        return FALSE;
    for (const CWnd* pWnd : {static_cast<const CWnd*>(pProp->m_pWndInPlace), static_cast<const CWnd*>(pProp->m_pWndCombo),
                             static_cast<const CWnd*>(pProp->m_pWndSpin)}) {
        // IsChild covers focus on a window inside an editor, such as the edit field of a combo
        // box.
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
            (hFocus == pWnd->m_hWnd || ::IsChild(pWnd->m_hWnd, hFocus)))
            return TRUE;
    }
    return FALSE;
}

BOOL CMFCPropertyGridCtrl::ClickCurrentButton()
{
    CMFCPropertyGridProperty* pProp = m_pSel;
    if (pProp == nullptr || pProp->IsGroup() || !pProp->IsEnabled())
        return FALSE;
    const DWORD dwFlags = pProp->GetFlags();
    // A row with only a button needs no editor. Other rows need a list or a button and have to be
    // in editing before the click is passed on; otherwise FALSE lets the caller treat the key as
    // not handled.
    if ((dwFlags & AFX_PROP_HAS_BUTTON_ONLY) == 0) {
        if ((dwFlags & (AFX_PROP_HAS_LIST | AFX_PROP_HAS_BUTTON)) == 0 || !EditItem(pProp) ||
            !pProp->IsInPlaceEditing())
            return FALSE;
    }
    // A list only drops down here: its pick tells the owner itself.
    ClickButton(pProp, CPoint(-1, -1));
    return TRUE;
}

// Compares the item's text before and after the click and reports a change only if the two differ,
// so a dialog that is cancelled without changing the value stays silent.
void CMFCPropertyGridCtrl::ClickButton(CMFCPropertyGridProperty* pProp, CPoint point)
{
    const CString strBefore = pProp->FormatProperty();
    pProp->OnClickButton(point);
    // Membership is tested first, so an item that the click took out of the grid is neither
    // formatted nor reported.
    if (IsInGrid(pProp) && strBefore != pProp->FormatProperty())
        OnPropertyChanged(pProp);
}

// ---- Look ----

void CMFCPropertyGridCtrl::EnableHeaderCtrl(BOOL bEnable, LPCTSTR lpszLeftColumn, LPCTSTR lpszRightColumn)
{
    m_bHeaderCtrl = bEnable;
    // The texts are kept even without a window; OnCreate gives them to the header later. Null
    // counts as empty text.
    m_strLeftHeader = lpszLeftColumn != nullptr ? lpszLeftColumn : "";
    m_strRightHeader = lpszRightColumn != nullptr ? lpszRightColumn : "";
    if (m_wndHeader.GetSafeHwnd() == nullptr)
        return;
    HDITEM hdi{};
    hdi.mask = HDI_TEXT;
    hdi.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_strLeftHeader));
    m_wndHeader.SetItem(0, &hdi);
    hdi.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_strRightHeader));
    m_wndHeader.SetItem(1, &hdi);
    m_wndHeader.ShowWindow(bEnable ? SW_SHOWNOACTIVATE : SW_HIDE);
    AdjustLayout();
}

void CMFCPropertyGridCtrl::EnableDescriptionArea(BOOL bEnable)
{
    m_bDescriptionArea = bEnable;
    AdjustLayout();
}

void CMFCPropertyGridCtrl::SetDescriptionRows(int nDescRows)
{
    // A negative count becomes zero. CreateFonts then works out the new area height, and before
    // creation the stored count waits for OnCreate.
    m_nDescrRows = std::max(nDescRows, 0);
    if (GetSafeHwnd() != nullptr) {
        CreateFonts();
        AdjustLayout();
    }
}

void CMFCPropertyGridCtrl::SetVSDotNetLook(BOOL bSet)
{
    m_bVSDotNetLook = bSet;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CMFCPropertyGridCtrl::MarkModifiedProperties(BOOL bMark, BOOL bRedraw)
{
    m_bMarkModifiedProperties = bMark;
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate();
}

void CMFCPropertyGridCtrl::SetAlphabeticMode(BOOL bSet)
{
    if (m_bAlphabeticMode == bSet)
        return;
    // The edit ends while the old row order still holds, since the switch gives the rows new
    // places.
    EndEditItem();
    m_bAlphabeticMode = bSet;
    // A group is not listed alphabetically: it cannot stay current.
    if (bSet && m_pSel != nullptr && m_pSel->IsGroup())
        SetCurSel(nullptr, FALSE);
    m_nVertScrollOffset = 0;
    AdjustLayout();
}

void CMFCPropertyGridCtrl::SetBoolLabels(LPCTSTR lpszTrue, LPCTSTR lpszFalse)
{
    m_strTrue = lpszTrue != nullptr ? lpszTrue : "";
    m_strFalse = lpszFalse != nullptr ? lpszFalse : "";
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CMFCPropertyGridCtrl::SetListDelimiter(TCHAR c)
{
    m_cListDelimeter = c;
}

void CMFCPropertyGridCtrl::SetCustomColors(COLORREF clrBackground, COLORREF clrText, COLORREF clrGroupBackground,
                                           COLORREF clrGroupText, COLORREF clrDescriptionBackground,
                                           COLORREF clrDescriptionText, COLORREF clrLine)
{
    m_clrBackground = clrBackground;
    m_clrText = clrText;
    m_clrGroupBackground = clrGroupBackground;
    m_clrGroupText = clrGroupText;
    m_clrDescriptionBackground = clrDescriptionBackground;
    m_clrDescriptionText = clrDescriptionText;
    m_clrLine = clrLine;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

COLORREF CMFCPropertyGridCtrl::GetEffectiveBkColor() const
{
    // The value -1 means that no colour of the grid's own was set. The system colour is read at
    // each call, so a changed colour scheme shows at the next paint. The other colour getters
    // follow the same rule.
    return m_clrBackground != static_cast<COLORREF>(-1) ? m_clrBackground : ::GetSysColor(COLOR_WINDOW);
}

COLORREF CMFCPropertyGridCtrl::GetEffectiveTextColor() const
{
    return m_clrText != static_cast<COLORREF>(-1) ? m_clrText : ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CMFCPropertyGridCtrl::GetEffectiveGroupBkColor() const
{
    return m_clrGroupBackground != static_cast<COLORREF>(-1) ? m_clrGroupBackground : ::GetSysColor(COLOR_BTNFACE);
}

COLORREF CMFCPropertyGridCtrl::GetEffectiveLineColor() const
{
    if (m_clrLine != static_cast<COLORREF>(-1))
        return m_clrLine;
    return m_bVSDotNetLook ? ::GetSysColor(COLOR_BTNFACE) : ::GetSysColor(COLOR_3DSHADOW);
}

void CMFCPropertyGridCtrl::ExpandAll(BOOL bExpand)
{
    // Folding has no effect on the alphabetic list, so the flags stay as they are for the return
    // to groups.
    if (m_bAlphabeticMode)
        return;
    for (CMFCPropertyGridProperty* pTop : m_lstProps) {
        std::vector<CMFCPropertyGridProperty*> all;
        CollectAll(pTop, all);
        for (CMFCPropertyGridProperty* pProp : all) {
            // The flag is set directly and not through Expand, so one AdjustLayout below serves
            // all the groups.
            if (pProp->IsGroup())
                pProp->m_bExpanded = bExpand;
        }
    }
    // A current row folded away gives up being current.
    if (!bExpand && m_pSel != nullptr && GetShownRowIndex(m_pSel) < 0) {
        // The row is out of the list, so its edit is dropped. Clearing m_pSel directly means the
        // owner gets no selection message.
        EndEditItem(FALSE);
        m_pSel = nullptr;
    }
    AdjustLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

// ---- Painting ----

BOOL CMFCPropertyGridCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;   // OnPaint fills everything
}

void CMFCPropertyGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    OnFillBackground(&dc, rectClient);
    CFont* pOldFont = dc.SelectObject(&m_fontNormal);
    dc.SetBkMode(TRANSPARENT);
    OnDrawList(&dc);
    if (m_bDescriptionArea) {
        // The description uses the client's full width, while m_rectList may have been narrowed by
        // the scroll bar.
        CRect rectDescr(rectClient.left, m_rectList.bottom, rectClient.right, rectClient.bottom);
        OnDrawDescription(&dc, rectDescr);
    }
    dc.SelectObject(pOldFont);
}

void CMFCPropertyGridCtrl::OnFillBackground(CDC* pDC, CRect rectClient)
{
    pDC->FillSolidRect(&rectClient, GetEffectiveBkColor());
}

void CMFCPropertyGridCtrl::OnDrawList(CDC* pDC)
{
    // The left margin (expand boxes) in the group colour, as the flat look has it.
    if (m_bVSDotNetLook) {
        CRect rectMargin(m_rectList.left, m_rectList.top, m_rectList.left + m_nRowHeight, m_rectList.bottom);
        pDC->FillSolidRect(&rectMargin, GetEffectiveGroupBkColor());
    }
    const int nSaved = pDC->SaveDC();
    // The first and last visible rows may stick out of the list; clipping keeps them off the
    // header and the description. RestoreDC removes the clip again before the description is
    // painted.
    pDC->IntersectClipRect(&m_rectList);
    for (CMFCPropertyGridProperty* pProp : ShownRows()) {
        if (pProp->m_Rect.bottom <= m_rectList.top)
            continue;
        // Rows come in the order in which ReposProperties stacked them, so the first one below the
        // list ends the loop.
        if (pProp->m_Rect.top >= m_rectList.bottom)
            break;
        OnDrawProperty(pDC, pProp);
    }
    pDC->RestoreDC(nSaved);
}

BOOL CMFCPropertyGridCtrl::OnDrawProperty(CDC* pDC, CMFCPropertyGridProperty* pProp) const
{
    const CRect rect = pProp->m_Rect;
    if (rect.IsRectEmpty())
        return FALSE;
    // Without group rows there is nothing to indent under, so the alphabetic list is flat.
    const int nLevel = m_bAlphabeticMode ? 0 : pProp->GetHierarchyLevel();
    const int nIndent = nLevel * m_nRowHeight;
    const BOOL bSelected = pProp == m_pSel;
    const COLORREF clrLine = GetEffectiveLineColor();
    constexpr COLORREF kDefault = static_cast<COLORREF>(-1);
    // Grey for a disabled item comes before the item's own colour, and that before the grid's.
    const COLORREF clrText = !pProp->IsEnabled()                 ? ::GetSysColor(COLOR_GRAYTEXT)
                             : pProp->m_clrText != kDefault ? pProp->m_clrText
                                                             : GetEffectiveTextColor();
    // OnDrawProperty is const, but SelectObject wants a non-const font; the fonts are only
    // selected, not changed.
    auto* self = const_cast<CMFCPropertyGridCtrl*>(this);

    CRect rectExpand(rect.left + nIndent, rect.top, rect.left + nIndent + m_nRowHeight, rect.bottom);
    if (pProp->IsGroup() && !m_bAlphabeticMode) {
        CRect rectGroup(rect.left + nIndent, rect.top, rect.right, rect.bottom);
        if (pProp->m_clrBackground != kDefault)
            pDC->FillSolidRect(&rectGroup, pProp->m_clrBackground);
        else if (m_bVSDotNetLook)
            pDC->FillSolidRect(&rectGroup, GetEffectiveGroupBkColor());
        CRect rectName = GetNameRect(pProp);
        if (bSelected) {
            // The current row stays marked without focus, but in the pale face colour.
            const COLORREF clrSel = m_bFocused ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_BTNFACE);
            pDC->FillSolidRect(&rectName, clrSel);
        }
        const COLORREF clrGroupText =
            pProp->m_clrText == kDefault && m_clrGroupText != kDefault ? m_clrGroupText : clrText;
        pDC->SetTextColor(bSelected && m_bFocused ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : clrGroupText);
        CFont* pOld = pDC->SelectObject(&self->m_fontBold);
        pProp->OnDrawName(pDC, rectName);
        pDC->SelectObject(pOld);
        if (pProp->GetSubItemsCount() > 0)
            pProp->OnDrawExpandBox(pDC, rectExpand);
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrLine);
        return TRUE;
    }

    const int xDivider = rect.left + m_nLeftColumnWidth;
    CRect rectName = GetNameRect(pProp);
    const int xName = rectName.left;
    const CRect rectValue = GetValueRect(pProp);
    if (pProp->m_clrBackground != kDefault)
        pDC->FillSolidRect(xName, rect.top, rect.right - xName, rect.Height(), pProp->m_clrBackground);
    if (bSelected) {
        const COLORREF clrSel = m_bFocused ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_BTNFACE);
        pDC->FillSolidRect(&rectName, clrSel);
    }
    pDC->SetTextColor(bSelected && m_bFocused ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : clrText);
    pProp->OnDrawName(pDC, rectName);

    if (rectValue.right > rectValue.left && !pProp->IsInPlaceEditing()) {
        // The selection fills only the name cell, so the value goes back to the normal text
        // colour.
        pDC->SetTextColor(clrText);
        const BOOL bBold = m_bMarkModifiedProperties && pProp->IsModified();
        CFont* pOld = pDC->SelectObject(bBold ? &self->m_fontBold : &self->m_fontNormal);
        pProp->OnDrawValue(pDC, rectValue);
        pDC->SelectObject(pOld);
    }
    if (!pProp->m_rectButton.IsRectEmpty())
        pProp->OnDrawButton(pDC, pProp->m_rectButton);

    // The grid lines come last, because the fills above would paint over them.
    pDC->FillSolidRect(xDivider, rect.top, 1, rect.Height(), clrLine);
    pDC->FillSolidRect(xName, rect.bottom - 1, rect.right - xName, 1, clrLine);
    return TRUE;
}

void CMFCPropertyGridCtrl::OnDrawDescription(CDC* pDC, CRect rect)
{
    const COLORREF clrBk = m_clrDescriptionBackground != static_cast<COLORREF>(-1) ? m_clrDescriptionBackground
                                                                                   : ::GetSysColor(COLOR_BTNFACE);
    pDC->FillSolidRect(&rect, clrBk);
    // The splitter line the user sees between the rows and the description.
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, ::GetSysColor(COLOR_3DSHADOW));
    // The text starts below the strip that IsOnDescriptionSplitter takes as its drag zone. Without
    // a current item the area stays blank.
    rect.top += kDescrSplitter;
    rect.DeflateRect(4, 0);
    if (m_pSel == nullptr)
        return;
    pDC->SetTextColor(m_clrDescriptionText != static_cast<COLORREF>(-1) ? m_clrDescriptionText
                                                                          : ::GetSysColor(COLOR_WINDOWTEXT));
    m_pSel->OnDrawDescription(pDC, rect);
}

HBRUSH CMFCPropertyGridCtrl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The editors sit on the row: the grid's colours, not the dialog's.
    if (m_pSel != nullptr && pWnd != nullptr && pWnd == m_pSel->m_pWndInPlace) {
        pDC->SetTextColor(GetEffectiveTextColor());
        pDC->SetBkColor(GetEffectiveBkColor());
        if (m_clrBackground == static_cast<COLORREF>(-1))
            return ::GetSysColorBrush(COLOR_WINDOW);
    }
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---- Mouse ----

BOOL CMFCPropertyGridCtrl::IsOnDivider(CPoint point) const
{
    if (ColumnMode == 1 || point.y >= m_rectList.bottom || point.y < m_rectList.top)
        return FALSE;
    const int x = m_rectList.left + m_nLeftColumnWidth;
    // The grab zone is five pixels wide, as the line itself is hard to hit: for a divider at 150
    // it runs from 148 to 152.
    return point.x >= x - 2 && point.x <= x + 2;
}

BOOL CMFCPropertyGridCtrl::IsOnDescriptionSplitter(CPoint point) const
{
    if (!m_bDescriptionArea || m_nDescrHeight <= 0)
        return FALSE;
    CRect rectClient;
    GetClientRect(&rectClient);
    return point.x >= rectClient.left && point.x < rectClient.right && point.y >= m_rectList.bottom &&
           point.y < m_rectList.bottom + kDescrSplitter;
}

CRect CMFCPropertyGridCtrl::GetNameRect(const CMFCPropertyGridProperty* pProp) const
{
    const CRect rect = pProp->m_Rect;
    const int nLevel = m_bAlphabeticMode ? 0 : pProp->GetHierarchyLevel();
    if (pProp->IsGroup() && !m_bAlphabeticMode)
        return CRect(rect.left + (nLevel + 1) * m_nRowHeight, rect.top, rect.right, rect.bottom - 1);
    // Level 0 and level 1 values both start one row height in, which keeps the left margin free.
    // With rows of 17 a value starts at 17, 17 and 34 for levels 0, 1 and 2, while a group at
    // level 1 starts at 34 to leave room for its expand box.
    const int xName = rect.left + std::max(nLevel, 1) * m_nRowHeight;
    return CRect(xName, rect.top, std::min(static_cast<int>(rect.left) + m_nLeftColumnWidth, static_cast<int>(rect.right)),
                 rect.bottom - 1);
}

CRect CMFCPropertyGridCtrl::GetValueRect(const CMFCPropertyGridProperty* pProp) const
{
    const CRect rect = pProp->m_Rect;
    // Starts just right of the divider line and stops above the bottom line. In ColumnMode 1 the
    // left edge lies beyond the right one, and OnDrawProperty then paints no value.
    CRect rectValue(rect.left + m_nLeftColumnWidth + 1, rect.top, rect.right, rect.bottom - 1);
    if (!pProp->m_rectButton.IsRectEmpty())
        rectValue.right = pProp->m_rectButton.left;
    return rectValue;
}

void CMFCPropertyGridCtrl::TrackToolTip(CPoint point)
{
    if (m_wndToolTip.GetSafeHwnd() == nullptr)
        return;
    CString strText;
    CRect rect;
    BOOL bBold = FALSE;
    int nArea = CMFCPropertyGridProperty::ClickName;
    CMFCPropertyGridProperty* pProp = IsOnDivider(point) ? nullptr : HitTest(point, &nArea);
    if (pProp != nullptr && nArea == CMFCPropertyGridProperty::ClickName) {
        strText = pProp->GetNameTooltip();
        rect = GetNameRect(pProp);
        // The font choice repeats the one in OnDrawProperty, so the tip's text matches the row in
        // width and look. A change there has to be made here too.
        bBold = pProp->IsGroup() && !m_bAlphabeticMode;
    } else if (pProp != nullptr && nArea == CMFCPropertyGridProperty::ClickValue && !pProp->IsInPlaceEditing()) {
        strText = pProp->GetValueTooltip();
        rect = GetValueRect(pProp);
        bBold = m_bMarkModifiedProperties && pProp->IsModified();
    }
    // An item with nothing more to show gives an empty text, which hides the tip. Points on the
    // divider, the button or the expand box end up here as well.
    if (strText.IsEmpty() || !rect.PtInRect(point)) {
        m_wndToolTip.Deactivate();
        return;
    }
    ClientToScreen(&rect);
    m_wndToolTip.Track(rect, strText, bBold ? &m_fontBold : &m_fontNormal, kTextMargin);
    // The tip goes when the pointer leaves the grid.
    TRACKMOUSEEVENT tme{};
    // A TME_LEAVE request is used up when the leave message comes, so it is made again each time
    // the pointer is over a cell with a tip.
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    ::TrackMouseEvent(&tme);
}

void CMFCPropertyGridCtrl::OnMouseLeave()
{
    m_wndToolTip.Deactivate();
    CWnd::OnMouseLeave();
}

void CMFCPropertyGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Handling a press can call into items and the owner. A press that arrives in the meantime
    // goes to the base class alone, and each way out below clears the flag, or the grid would
    // ignore later clicks.
    if (m_bInLButtonDown) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_bInLButtonDown = TRUE;
    CWnd::OnLButtonDown(nFlags, point);
    m_wndToolTip.Deactivate();
    if (::GetFocus() != m_hWnd)
        SetFocus();

    if (IsOnDescriptionSplitter(point)) {
        EndEditItem();
        m_bTrackingDescr = TRUE;
        // Remembers how far below the list's edge the line was grabbed, so it does not jump to the
        // pointer at the first move.
        m_nDescrTrackOffset = point.y - m_rectList.bottom;
        SetCapture();
        m_bInLButtonDown = FALSE;
        return;
    }
    if (IsOnDivider(point)) {
        EndEditItem();
        m_bTracking = TRUE;
        SetCapture();
        m_bInLButtonDown = FALSE;
        return;
    }

    int nArea = CMFCPropertyGridProperty::ClickName;
    CMFCPropertyGridProperty* pHit = HitTest(point, &nArea);
    if (pHit == nullptr) {
        m_bInLButtonDown = FALSE;
        return;
    }
    // Read before SetCurSel makes the item current, because a button-only row reacts just to a
    // click on a row that was current already.
    const BOOL bWasCurrent = pHit == m_pSel;
    // If the old editor will not close, for example because its value is refused, the click is
    // dropped and the old row stays current.
    if (!bWasCurrent && m_pSel != nullptr && m_pSel->IsInPlaceEditing() && !EndEditItem()) {
        m_bInLButtonDown = FALSE;
        return;
    }
    SetCurSel(pHit);

    switch (nArea) {
    case CMFCPropertyGridProperty::ClickExpandBox:
        if (pHit->IsGroup() && !m_bAlphabeticMode) {
            pHit->Expand(!pHit->IsExpanded());
        }
        break;
    case CMFCPropertyGridProperty::ClickName:
        pHit->OnClickName(point);
        break;
    case CMFCPropertyGridProperty::ClickValue:
        if ((pHit->GetFlags() & AFX_PROP_HAS_BUTTON_ONLY) != 0 && pHit->m_rectButton.PtInRect(point)) {
            // The button is the only way such a row changes.
            if (bWasCurrent)
                ClickButton(pHit, CPoint(-1, -1));
            break;
        }
        if (pHit->IsEnabled() && !pHit->IsGroup()) {
            if (EditItem(pHit, &point) && pHit->IsInPlaceEditing()) {
                // The same press that opens the editor also works its button or goes on into the
                // editor, so one click is enough.
                if (pHit->m_rectButton.PtInRect(point))
                    ClickButton(pHit, point);
                else
                    pHit->OnClickValue(WM_LBUTTONDOWN, point);
            }
        }
        break;
    default:
        break;
    }
    m_bInLButtonDown = FALSE;
}

void CMFCPropertyGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTrackingDescr) {
        m_bTrackingDescr = FALSE;
        ReleaseCapture();
    }
    if (m_bTracking) {
        m_bTracking = FALSE;
        ReleaseCapture();
        ReposProperties();
        UpdateHeaderItems();
        Invalidate();
    }
    // The editor got the press that opened it; it gets the release too, or
    // it keeps the mouse.
    if (m_pSel != nullptr && m_pSel->IsInPlaceEditing() && m_pSel->m_pWndInPlace != nullptr &&
        m_pSel->m_pWndInPlace->GetSafeHwnd() != nullptr && ::GetCapture() == m_pSel->m_pWndInPlace->m_hWnd)
        m_pSel->OnClickValue(WM_LBUTTONUP, point);
    CWnd::OnLButtonUp(nFlags, point);
}

void CMFCPropertyGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // With the client bottom at 300 and the list ending at 247, a grab at 250 stores an offset of
    // 3. Moving to 240 then gives a height of 300-(240-3) = 63 in place of 53.
    if (m_bTrackingDescr) {
        CRect rectClient;
        GetClientRect(&rectClient);
        // At least one line of description and one row of the list stay.
        const int nMin = kDescrSplitter + m_nRowHeight;
        // The upper limit is raised to nMin in a very low window, because std::clamp needs its
        // bounds in order.
        const int nMax = std::max(nMin, rectClient.Height() - (m_bHeaderCtrl ? m_nHeaderHeight : 0) - m_nRowHeight);
        // The line keeps the spot where it was taken hold of.
        const int nHeight =
            std::clamp(static_cast<int>(rectClient.bottom - (point.y - m_nDescrTrackOffset)), nMin, nMax);
        if (nHeight != m_nDescrHeight) {
            m_nDescrHeight = nHeight;
            AdjustLayout();
        }
        return;
    }
    if (m_bTracking) {
        CRect rectClient;
        GetClientRect(&rectClient);
        const int nMax = rectClient.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 5;
        // As in the header path, a client area of 400 with a 17-pixel scroll bar stops at 378. In
        // one only 30 wide nMax would be 8, so the bound is raised to the minimum of 20 to keep
        // std::clamp valid.
        const int nWidth = std::clamp(static_cast<int>(point.x - m_rectList.left), kMinLeftColumn,
                                      std::max(nMax, kMinLeftColumn));
        if (nWidth != m_nLeftColumnWidth) {
            m_nLeftColumnWidth = nWidth;
            ReposProperties();
            UpdateHeaderItems();
            Invalidate();
        }
        return;
    }
    TrackToolTip(point);
    CWnd::OnMouseMove(nFlags, point);
}

void CMFCPropertyGridCtrl::OnCancelMode()
{
    // Something else, such as a dialog, is taking over the input; without this a drag would go on
    // after the button was released elsewhere.
    if (m_bTracking || m_bTrackingDescr) {
        m_bTracking = FALSE;
        m_bTrackingDescr = FALSE;
        ReleaseCapture();
    }
    m_wndToolTip.Deactivate();
    EndEditItem();
    CWnd::OnCancelMode();
}

BOOL CMFCPropertyGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // During a drag the cursor keeps its shape wherever the pointer is, and a column drag does
        // not change shape when it crosses the description's line.
        if (m_bTrackingDescr || (!m_bTracking && IsOnDescriptionSplitter(point))) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
            return TRUE;
        }
        if (m_bTracking || IsOnDivider(point)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CMFCPropertyGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bInLButtonDblClk) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    m_bInLButtonDblClk = TRUE;
    CWnd::OnLButtonDblClk(nFlags, point);
    m_wndToolTip.Deactivate();

    if (point.y < m_rectList.bottom && std::abs(point.x - (m_rectList.left + m_nLeftColumnWidth)) <= 2) {
        // Back to the even split.
        CRect rectClient;
        GetClientRect(&rectClient);
        m_nLeftColumnWidth = rectClient.Width() / 2;
        HDITEM hdi{};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = m_nLeftColumnWidth + 2;
        m_wndHeader.SetItem(0, &hdi);
        hdi.cxy = rectClient.Width() + 10;
        m_wndHeader.SetItem(1, &hdi);
        // The header's own notification may have clamped it; the reset wins.
        m_nLeftColumnWidth = rectClient.Width() / 2;
        EndEditItem();
        ReposProperties();
        Invalidate();
        m_bInLButtonDblClk = FALSE;
        return;
    }

    int nArea = CMFCPropertyGridProperty::ClickName;
    CMFCPropertyGridProperty* pHit = HitTest(point, &nArea);
    // The first press of the double-click has normally made this row current already; any other
    // row is left alone.
    if (pHit != nullptr && pHit == m_pSel) {
        if (pHit->IsGroup() && !m_bAlphabeticMode) {
            // On the expand box the first press has already toggled the group, so a second toggle
            // here would undo it.
            if (nArea != CMFCPropertyGridProperty::ClickExpandBox)
                pHit->Expand(!pHit->IsExpanded());
        } else if (pHit->IsEnabled()) {
            // The item hears the double-click even when it opens no editor
            // (a check-box row toggles on it).
            EditItem(pHit, &point);
            pHit->OnDblClk(point);
        }
    }
    m_bInLButtonDblClk = FALSE;
}

void CMFCPropertyGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_bInRButtonDown) {
        CWnd::OnRButtonDown(nFlags, point);
        return;
    }
    m_bInRButtonDown = TRUE;
    CWnd::OnRButtonDown(nFlags, point);
    m_wndToolTip.Deactivate();
    if (::GetFocus() != m_hWnd)
        SetFocus();
    int nArea = CMFCPropertyGridProperty::ClickName;
    CMFCPropertyGridProperty* pHit = HitTest(point, &nArea);
    if (pHit != nullptr) {
        // Taken before SetCurSel, after which the two would be equal and the item could not learn
        // whether this click selected it.
        const BOOL bSelChanged = pHit != m_pSel;
        SetCurSel(pHit);
        if (nArea == CMFCPropertyGridProperty::ClickValue)
            pHit->OnRClickValue(point, bSelChanged);
        else if (nArea == CMFCPropertyGridProperty::ClickName)
            pHit->OnRClickName(point);
    }
    m_bInRButtonDown = FALSE;
}

BOOL CMFCPropertyGridCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One notch is a delta of 120 and moves three rows; a delta of -240 moves six rows down.
    // Smaller deltas round to zero and are not handled here.
    const int nSteps = zDelta / WHEEL_DELTA;
    if (nSteps == 0 || m_nVertScrollTotal <= m_nVertScrollPage)
        return FALSE;
    SetScrollOffset(m_nVertScrollOffset - nSteps * 3);
    return TRUE;
}

void CMFCPropertyGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr || pScrollBar->m_hWnd != m_wndScrollVert.m_hWnd) {
        CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    int nOffset = m_nVertScrollOffset;
    switch (nSBCode) {
    case SB_LINEUP: --nOffset; break;
    case SB_LINEDOWN: ++nOffset; break;
    case SB_PAGEUP: nOffset -= m_nVertScrollPage; break;
    case SB_PAGEDOWN: nOffset += m_nVertScrollPage; break;
    case SB_TOP: nOffset = 0; break;
    // Past the last valid offset on purpose: SetScrollOffset cuts it down to the final page.
    case SB_BOTTOM: nOffset = m_nVertScrollTotal; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nOffset = static_cast<int>(nPos); break;
    default: return;
    }
    SetScrollOffset(nOffset);
}

// ---- Keyboard ----

UINT CMFCPropertyGridCtrl::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CMFCPropertyGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const auto rows = ShownRows();
    if (rows.empty()) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const int nCount = static_cast<int>(rows.size());
    const auto it = std::find(rows.begin(), rows.end(), m_pSel);
    // -1 stands for no current row, or for one that is not listed. Up and Down then go to the
    // first row, and the paging keys count from row 0.
    const int nCur = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    int nNew = nCur;
    switch (nChar) {
    case VK_UP: nNew = nCur < 0 ? 0 : std::max(nCur - 1, 0); break;
    case VK_DOWN: nNew = nCur < 0 ? 0 : std::min(nCur + 1, nCount - 1); break;
    case VK_HOME: nNew = 0; break;
    case VK_END: nNew = nCount - 1; break;
    // A page step is one row less than the page, so one row stays as a landmark: with a page of 11
    // it moves 10 rows. The inner maximum keeps the step at one row or more in a tiny window.
    case VK_PRIOR: nNew = std::max((nCur < 0 ? 0 : nCur) - std::max(m_nVertScrollPage - 1, 1), 0); break;
    case VK_NEXT: nNew = std::min((nCur < 0 ? 0 : nCur) + std::max(m_nVertScrollPage - 1, 1), nCount - 1); break;
    case VK_LEFT:
    case VK_SUBTRACT:
        if (m_pSel != nullptr && m_pSel->IsGroup() && m_pSel->IsExpanded() && !m_bAlphabeticMode)
            m_pSel->Expand(FALSE);
        return;
    case VK_RIGHT:
    case VK_ADD:
        if (m_pSel != nullptr && m_pSel->IsGroup() && !m_pSel->IsExpanded() && !m_bAlphabeticMode)
            m_pSel->Expand(TRUE);
        return;
    case VK_RETURN:
        if (m_pSel != nullptr && m_pSel->IsGroup()) {
            if (!m_bAlphabeticMode)
                m_pSel->Expand(!m_pSel->IsExpanded());
        } else if (m_pSel != nullptr) {
            EditItem(m_pSel);
        }
        return;
    case VK_F2:
        if (m_pSel != nullptr && !m_pSel->IsGroup())
            EditItem(m_pSel);
        return;
    case VK_F4:
        ClickCurrentButton();
        return;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (nNew >= 0 && nNew < nCount && rows[static_cast<size_t>(nNew)] != m_pSel) {
        // SetCurSel comes first; EnsureVisible may scroll, and scrolling closes the editor of
        // whichever item is current.
        SetCurSel(rows[static_cast<size_t>(nNew)]);
        EnsureVisible(m_pSel);
    }
}

void CMFCPropertyGridCtrl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt+Down drops the list down, as in a combo box.
    if (nChar == VK_DOWN && ClickCurrentButton())
        return;
    CWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CMFCPropertyGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Typing on a value row starts its editor with the key.
    if (m_pSel != nullptr && !m_pSel->IsGroup() && m_pSel->IsEnabled() && nChar >= 0x20 && nChar != 0x7F) {
        if (!m_pSel->IsInPlaceEditing() && !EditItem(m_pSel))
            return;
        // The key came to the grid and not to the new editor, so it is handed on; otherwise the
        // first typed character would be lost.
        m_pSel->PushChar(nChar);
        return;
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CMFCPropertyGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Keys pressed in the editor go to its window and not to the grid's OnKeyDown, so they are
    // caught here before dispatch. IsChild includes windows inside the editor, such as a combo
    // box's edit field.
    const BOOL bFromEditor = m_pSel != nullptr && m_pSel->IsInPlaceEditing() && m_pSel->m_pWndInPlace != nullptr &&
                             m_pSel->m_pWndInPlace->GetSafeHwnd() != nullptr &&
                             (pMsg->hwnd == m_pSel->m_pWndInPlace->m_hWnd ||
                              ::IsChild(m_pSel->m_pWndInPlace->m_hWnd, pMsg->hwnd));
    if (bFromEditor && pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_DOWN && ClickCurrentButton())
        return TRUE;
    if (bFromEditor && pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_F4:
            if (ClickCurrentButton())
                return TRUE;
            break;
        case VK_SPACE:
            if (m_pSel->m_bButtonIsFocused) {
                ClickCurrentButton();
                return TRUE;
            }
            break;
        case VK_RETURN:
            if (m_pSel->m_bButtonIsFocused) {
                ClickCurrentButton();
                return TRUE;
            }
            // A dropped-down list takes Enter itself.
            if (m_pSel->m_pWndCombo != nullptr && ::SendMessage(m_pSel->m_pWndCombo->m_hWnd, CB_GETDROPPEDSTATE, 0, 0))
                break;
            // If the value is refused, the editor stays open with the focus, but Enter is still
            // swallowed so that it does not reach a dialog's default button.
            if (EndEditItem())
                SetFocus();
            return TRUE;
        case VK_ESCAPE:
            if (m_pSel->m_pWndCombo != nullptr && ::SendMessage(m_pSel->m_pWndCombo->m_hWnd, CB_GETDROPPEDSTATE, 0, 0))
                break;
            // Drops the typed text by skipping OnUpdateValue. Returning TRUE keeps Escape from
            // closing a surrounding dialog.
            EndEditItem(FALSE);
            SetFocus();
            return TRUE;
        case VK_TAB:
            // The item may use Tab itself; if it does not, the key goes on to the base class.
            if (m_pSel->OnActivateByTab())
                return TRUE;
            break;
        default:
            break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CMFCPropertyGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    m_bFocused = TRUE;
    if (m_pSel != nullptr) {
        // The current row's colour depends on m_bFocused, so it is repainted when the focus comes
        // or goes.
        InvalidateRect(m_pSel->m_Rect);
        UpdateWindow();
    }
    SendToOwner(AFX_WM_SETFOCUS, 0);
}

void CMFCPropertyGridCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // Focus moving into our own editor keeps the row looking current.
    if (pNewWnd != nullptr && ::IsChild(m_hWnd, pNewWnd->m_hWnd))
        return;
    m_bFocused = FALSE;
    if (m_pSel != nullptr)
        InvalidateRect(m_pSel->m_Rect);
}

// ---- Update lock ----

CPropertyGridUpdateLock::CPropertyGridUpdateLock(CMFCPropertyGridCtrl& grid, BOOL bClear) : m_grid(grid)
{
    // The lock is remembered only if it was really obtained, so Unlock does not release one that
    // this object does not hold.
    m_bLocked = m_grid.GetSafeHwnd() != nullptr && m_grid.LockWindowUpdate();
    if (bClear) {
        // Stores an open edit first, because RemoveAll would throw it away.
        m_grid.EndEditItem(TRUE);
        m_grid.RemoveAll();
    }
}

CPropertyGridUpdateLock::~CPropertyGridUpdateLock()
{
    Unlock();
}

void CPropertyGridUpdateLock::Unlock()
{
    if (!m_bLocked)
        return;
    // Clearing the flag makes a second call harmless, so the destructor may follow an explicit
    // Unlock.
    m_bLocked = FALSE;
    m_grid.UnlockWindowUpdate();
}
