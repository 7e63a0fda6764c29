/*
 * Draws and runs a bar of buttons by itself, without the system's toolbar control. m_buttons holds
 * each button's command, style, image and place, and m_iHot, m_iPressed and m_iTracking are
 * indexes into it. LoadToolBar or SetButtons fills it, and a layout call then gives the rectangles
 * that painting, hit-testing and tips rely on. A press and release on the same button ends in
 * FinishClick, which sends WM_COMMAND to the owner; command updates come back through CToolCmdUI
 * into SetButtonStyle. CTrueColorToolBar adds image lists cut from bitmaps of its own.
 */
#include "platform/afx/CToolBar.h"

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CToolTipCtrl.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CTrueColorToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SIZE()
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFO, 1, 0xFFFF, &CToolBar::OnToolTipText)
END_MESSAGE_MAP()

namespace {

// The classic 16-colour toolbar face: transparent in LoadToolBar's bitmaps.
constexpr COLORREF kToolbarMask = RGB(192, 192, 192);
// A separator's width (its height in a column).
constexpr int kSeparatorWidth = 8;

// The toolbar's CCmdUI: update handlers enable and check buttons.
class CToolCmdUI : public CCmdUI {
public:
    // Rebuilds the style from the current one. Disabling also drops the pressed bit, and
    // m_bEnableChanged records that a handler has spoken, which in MFC's scheme keeps DoUpdate
    // from disabling the command for want of one.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            nStyle = (nStyle | TBBS_DISABLED) & ~TBBS_PRESSED;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), nStyle);
    }
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        // 0 clears both bits, 1 sets checked, 2 sets indeterminate. Any of them turns the button
        // into a check box, so FinishClick will toggle it on a click before the command goes out.
        UINT nStyle = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nStyle |= TBBS_INDETERMINATE;
        // A checked look needs a check box button.
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), nStyle | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};

// The part of a command's string after the first '\n' (the tip), or before
// it (the prompt).
CString CommandString(UINT nID, bool bTip)
{
    // With "Open a file\nOpen" the tip is "Open" and the prompt "Open a file". A string without a
    // newline gives an empty tip and is the prompt as a whole; command 0 or a missing string gives
    // an empty result.
    CString text;
    if (nID == 0 || !text.LoadString(nID))
        return CString();
    const int nl = text.Find('\n');
    if (bTip)
        return nl >= 0 ? text.Mid(nl + 1) : CString();
    return nl >= 0 ? text.Left(nl) : text;
}

bool NearWhite(COLORREF c)
{
    // All three channels must reach 240: RGB(240, 240, 240) passes, RGB(255, 255, 239) does not.
    return GetRValue(c) >= 240 && GetGValue(c) >= 240 && GetBValue(c) >= 240;
}

}   // namespace

CToolBar::CToolBar()
{
    // A little more above and below eases grabbing the bar.
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

CToolBar::~CToolBar()
{
    delete m_pToolTip;
    m_pToolTip = nullptr;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The rectangle carries four border widths, not a place. The control style is 0, so the
    // buttons start with the raised look, and tips are made only if dwStyle has CBRS_TOOLTIPS.
    return CreateEx(pParentWnd, 0, dwStyle,
                    CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (pParentWnd == nullptr)
        return FALSE;
    m_cxLeftBorder = rcBorders.left;
    m_cyTopBorder = rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;
    m_dwCtrlStyle = dwCtrlStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    if ((dwCtrlStyle & TBSTYLE_TOOLTIPS) != 0)
        m_dwStyle |= CBRS_TOOLTIPS;
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    if (!CWnd::Create(nullptr, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Tips are an extra: if their window cannot be made, the pointer goes back to null and the bar
    // is still created. UpdateToolTips and OnToolTipText test for that null.
    if ((m_dwStyle & CBRS_TOOLTIPS) != 0) {
        m_pToolTip = new CToolTipCtrl;
        if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
            delete m_pToolTip;
            m_pToolTip = nullptr;
        }
    }
    return TRUE;
}

// ---- Buttons and images ----

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    const void* pData = nullptr;
    std::size_t nSize = 0;
    if (lpszResourceName == nullptr || !AfxFindResourceData(lpszResourceName, RT_TOOLBAR, pData, nSize))
        return FALSE;
    auto parsed = ParseToolbarTemplate(static_cast<const unsigned char*>(pData), nSize);
    if (!parsed)
        return FALSE;
    std::vector<UINT> ids(parsed->ids.begin(), parsed->ids.end());
    // The order matters: buttons, then sizes, then the bitmap, since SetBitmap cuts the strip by
    // m_sizeImage. With 16 by 15 images the buttons become 23 by 22. If the bitmap fails to load,
    // the result is FALSE but buttons and sizes stay set.
    if (!SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    const CSize sizeImage(parsed->width, parsed->height);
    SetSizes(CSize(sizeImage.cx + 7, sizeImage.cy + 7), sizeImage);
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(lpszResourceName))
        return FALSE;
    return SetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (hbmImageWell == nullptr)
        return FALSE;
    // The old list is gone from here on, even if a later step fails. DrawImage checks the handle
    // and the image count, so a bar left with an empty list draws no pictures.
    m_imagesOwn.DeleteImageList();
    if (!m_imagesOwn.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, 0, 4))
        return FALSE;
    CBitmap* pBitmap = CBitmap::FromHandle(hbmImageWell);
    if (m_imagesOwn.Add(pBitmap, kToolbarMask) == -1)
        return FALSE;
    m_pImages = &m_imagesOwn;
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    m_buttons.assign(static_cast<size_t>(nIDCount), Button{});
    // Image numbers count real buttons only, and a separator uses iImage for its width instead:
    // ids 10, 0, 11 give image 0, an 8 pixel gap and image 1. A null array makes nIDCount
    // separators.
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        Button& b = m_buttons[static_cast<size_t>(i)];
        b.nID = lpIDArray != nullptr ? lpIDArray[i] : 0;
        if (b.nID == 0) {
            b.nStyle = TBBS_SEPARATOR;
            b.iImage = kSeparatorWidth;
        } else {
            b.nStyle = TBBS_BUTTON;
            b.iImage = iImage++;
        }
    }
    m_nCount = nIDCount;
    // These indexes referred to the old array, so a hover or press under way is dropped with it.
    m_iHot = m_iPressed = m_iTracking = -1;
    UpdateToolTips();
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // The button keeps room for its edges round the image.
    m_sizeImage = sizeImage;
    // A 16 by 15 image with a 16 by 16 button asked for gets a button of 19 by 18. Existing
    // rectangles stay as they are until the next layout.
    m_sizeButton.cx = std::max<LONG>(sizeButton.cx, sizeImage.cx + 3);
    m_sizeButton.cy = std::max<LONG>(sizeButton.cy, sizeImage.cy + 3);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CToolBar::SetHeight(int cyHeight)
{
    m_cyHeight = cyHeight;
    if (m_hWnd != nullptr)
        Invalidate();
}

// ---- Per button ----

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return 0;
    return m_buttons[static_cast<size_t>(nIndex)].nID;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    *lpRect = RECT{0, 0, 0, 0};
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return;
    const Button& b = m_buttons[static_cast<size_t>(nIndex)];
    if ((b.nStyle & TBBS_HIDDEN) == 0)
        *lpRect = b.rect;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return 0;
    return m_buttons[static_cast<size_t>(nIndex)].nStyle;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return;
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    if (b.nStyle == nStyle)
        return;   // idle updates run all the time: no needless repaint
    // The exclusive or leaves the bits that differ. A change of hidden or separator can move other
    // buttons, so it asks the frame for a new layout; enabling or checking repaints one button.
    const bool bRelayout = ((b.nStyle ^ nStyle) & (TBBS_HIDDEN | TBBS_SEPARATOR)) != 0;
    b.nStyle = nStyle;
    if ((nStyle & TBBS_DISABLED) != 0 && m_iHot == nIndex)
        m_iHot = -1;
    if (m_hWnd == nullptr)
        return;
    if (bRelayout) {
        Invalidate();
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->DelayRecalcLayout();
    } else {
        InvalidateButton(nIndex);
    }
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    nID = 0;
    nStyle = 0;
    iImage = 0;
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return;
    const Button& b = m_buttons[static_cast<size_t>(nIndex)];
    nID = b.nID;
    nStyle = b.nStyle;
    iImage = b.iImage;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return;
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    // iImage is an image number for a button but a width for a separator, so this is how a gap is
    // widened, say to 120 for a combo box. Unlike SetButtonStyle there is no test for unchanged
    // values: each call on a live window repaints the bar.
    b.nID = nID;
    b.nStyle = nStyle;
    b.iImage = iImage;
    UpdateToolTips();
    if (m_hWnd != nullptr) {
        Invalidate();
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->DelayRecalcLayout();
    }
}

CString CToolBar::GetButtonText(int nIndex) const
{
    CString text;
    GetButtonText(nIndex, text);
    return text;
}

void CToolBar::GetButtonText(int nIndex, CString& rString) const
{
    rString.Empty();
    if (nIndex >= 0 && nIndex < static_cast<int>(m_buttons.size()))
        rString = m_buttons[static_cast<size_t>(nIndex)].strText;
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return FALSE;
    m_buttons[static_cast<size_t>(nIndex)].strText = lpszText != nullptr ? lpszText : "";
    if (m_hWnd != nullptr)
        InvalidateButton(nIndex);
    return TRUE;
}

int CToolBar::HitTest(CPoint point) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& b = m_buttons[i];
        // Disabled buttons do count as hits: the flyby prompt needs them, and the press and hover
        // code tests TBBS_DISABLED itself.
        if ((b.nStyle & (TBBS_HIDDEN | TBBS_SEPARATOR)) == 0 && b.rect.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

// ---- Layout ----

CSize CToolBar::Layout(BOOL bHorz, int nLength, BOOL bWrap)
{
    const CSize size = PlaceButtons(bHorz, nLength, bWrap);
    // Hit-testing and painting use the places of the latest layout; the
    // tips follow them.
    UpdateToolTips();
    return size;
}

CSize CToolBar::PlaceButtons(BOOL bHorz, int nLength, BOOL bWrap)
{
    // Where the buttons start: inside the borders (and past the gripper).
    CRect inside(0, 0, 32767, 32767);
    CalcInsideRect(inside, bHorz);
    const int x0 = inside.left;
    const int y0 = inside.top;
    // Whatever CalcInsideRect took from the 32767 square is border: a left of 6 and a right of
    // 32761 make 6 + 6 = 12. Taking that from nLength gives the room for buttons; a length of 0 or
    // less means no limit.
    const int cxBorders = x0 + (32767 - inside.right);
    const int cyBorders = y0 + (32767 - inside.bottom);
    const int nMax = nLength > 0 ? nLength - (bHorz ? cxBorders : cyBorders) : 32767;

    int x = x0;
    int y = y0;
    int nExtent = 0;   // the longest row (or column)
    int nRows = 1;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        Button& b = m_buttons[i];
        b.nStyle &= ~TBBS_WRAPPED;
        if ((b.nStyle & TBBS_HIDDEN) != 0) {
            b.rect.SetRectEmpty();
            continue;
        }
        const bool bSep = (b.nStyle & TBBS_SEPARATOR) != 0;
        const int cxSep = b.iImage > 0 ? b.iImage : kSeparatorWidth;
        if (bHorz) {
            // With 88 pixels of room and buttons 23 wide, three take 69 and a fourth would need
            // 92, so it starts a new row. The test on x > x0 keeps a button in its row when the
            // room is narrower than the button itself.
            const int cx = bSep ? cxSep : m_sizeButton.cx;
            // A row full up starts the next one; a separator there is dropped.
            if (bWrap && x > x0 && (x - x0) + cx > nMax) {
                if (i > 0)
                    m_buttons[i - 1].nStyle |= TBBS_WRAPPED;
                x = x0;
                y += m_sizeButton.cy;
                ++nRows;
                if (bSep) {
                    // The empty rectangle keeps it from being painted as a line, and x stays at
                    // x0, so the next button starts the row.
                    b.rect.SetRect(x, y - kSeparatorWidth / 2, x, y - kSeparatorWidth / 2);
                    continue;
                }
            }
            b.rect.SetRect(x, y, x + cx, y + m_sizeButton.cy);
            x += cx;
            nExtent = std::max(nExtent, x - x0);
        } else {
            // A column: separators lie across it.
            const int cy = bSep ? cxSep : m_sizeButton.cy;
            b.rect.SetRect(x, y, x + m_sizeButton.cx, y + cy);
            y += cy;
            nExtent = std::max(nExtent, y - y0);
        }
    }
    m_bLaidOutHorz = bHorz;
    if (bHorz) {
        // With rows 22 high, borders of 6 and a set height of 34, one row needs 28, the bar gets
        // 34 and the buttons move down by (34 - 6 - 22) / 2 = 3.
        int cy = nRows * m_sizeButton.cy + cyBorders;
        if (m_cyHeight > 0)
            cy = std::max(cy, m_cyHeight);
        // Buttons sit in the middle of a bar made taller by SetHeight.
        const int dy = (cy - cyBorders - nRows * m_sizeButton.cy) / 2;
        if (dy > 0)
            for (Button& b : m_buttons)
                b.rect.OffsetRect(0, dy);
        return CSize(nExtent + cxBorders, cy);
    }
    return CSize(m_sizeButton.cx + cxBorders, nExtent + cyBorders);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // -1 is no limit, so this is a single row or column. Stretching changes the size returned, not
    // the buttons' places.
    CSize size = Layout(bHorz, -1, FALSE);
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    // Docked (or asked to stretch): one row or column.
    if ((nMode & (LM_HORZDOCK | LM_VERTDOCK)) != 0 || (m_dwStyle & CBRS_SIZE_DYNAMIC) == 0 ||
        (nMode & LM_STRETCH) != 0)
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & (LM_HORZ | LM_HORZDOCK)) != 0);

    // Floating and dynamic: rows that wrap at a width.
    int nWidth = 32767;
    if ((nMode & LM_MRUWIDTH) != 0) {
        nWidth = static_cast<int>(m_nMRUWidth);
    } else if (nLength >= 0 && (nMode & LM_LENGTHY) == 0) {
        nWidth = nLength;
    } else if (nLength >= 0) {
        // A height: the narrowest wrap that fits in it.
        CSize best = Layout(TRUE, -1, FALSE);
        // Each trial is a button width narrower until the rows grow too tall: with rows 22 high,
        // borders of 6 and nLength 50, two rows (50) fit and three (72) end the search. If not
        // even one row fits, nWidth stays at 32767 and one row is the result.
        for (int w = best.cx; w > 0; w -= std::max<LONG>(1, m_sizeButton.cx)) {
            const CSize trial = Layout(TRUE, w, TRUE);
            if (trial.cy > nLength)
                break;
            nWidth = w;
        }
    }
    // The trials above moved the buttons, so this last layout must run to leave the rectangles
    // matching the size returned. A committed width is kept, and LM_MRUWIDTH later wraps at it in
    // the same way.
    const CSize size = Layout(TRUE, nWidth, TRUE);
    if ((nMode & LM_COMMIT) != 0)
        m_nMRUWidth = static_cast<UINT>(size.cx);
    return size;
}

// ---- Update ----

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
    // m_nIndex is both the loop counter and the way Enable and SetCheck find their button. Hidden
    // buttons are updated as well, so their state is current when they are shown again.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const Button& b = m_buttons[state.m_nIndex];
        if ((b.nStyle & TBBS_SEPARATOR) != 0 || b.nID == 0)
            continue;
        state.m_nID = b.nID;
        // The bar's own handlers first, then the frame's route.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls placed on the bar (combo boxes in separators) too.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CToolBar::SetStatusText(INT_PTR nHit)
{
    // Mouse moves may call this over and over; the base hears of it when the command under the
    // pointer changes, with -1 for none.
    if (nHit == m_nFlybyHit)
        return nHit != -1;
    m_nFlybyHit = nHit;
    return CControlBar::SetStatusText(nHit);
}

void CToolBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    if ((dwNewStyle & CBRS_TOOLTIPS) != 0 && m_pToolTip == nullptr && m_hWnd != nullptr) {
        m_pToolTip = new CToolTipCtrl;
        if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
            delete m_pToolTip;
            m_pToolTip = nullptr;
        }
        UpdateToolTips();
    } else if ((dwNewStyle & CBRS_TOOLTIPS) == 0 && m_pToolTip != nullptr) {
        if (m_pToolTip->m_hWnd != nullptr)
            m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
    }
    CControlBar::OnBarStyleChange(dwOldStyle, dwNewStyle);
}

void CToolBar::UpdateToolTips()
{
    if (m_pToolTip == nullptr || m_pToolTip->m_hWnd == nullptr || m_hWnd == nullptr)
        return;
    // One tool per placed button, keyed by its index + 1 (0 is the whole
    // window). Tools are moved rather than made again, so a layout while
    // the mouse rests on a button keeps its tip coming.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& b = m_buttons[i];
        const bool bWanted = (b.nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN)) == 0 && b.nID != 0 && !b.rect.IsRectEmpty();
        TTTOOLINFO ti{};
        // A wanted tool that is absent is added, one whose place changed is moved, and one no
        // longer wanted is removed. Text comes by callback, so a new command on the same button
        // needs no change here.
        const bool bExists = m_pToolTip->GetToolInfo(ti, this, i + 1) != FALSE;
        if (bWanted && !bExists)
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &b.rect, i + 1);
        else if (bWanted && !::EqualRect(&ti.rect, &b.rect))
            m_pToolTip->SetToolRect(this, i + 1, &b.rect);
        else if (!bWanted && bExists)
            m_pToolTip->DelTool(this, i + 1);
    }
    // Tools of buttons that are gone (fewer buttons than before).
    for (int n = m_pToolTip->GetToolCount() - 1; n >= 0; --n) {
        // Counting down keeps a removal from shifting the tools still to be looked at. Tools of
        // other windows, and those that stand for a whole window, are passed over; with 5 buttons
        // left, ids from 6 up go.
        TTTOOLINFO ti{};
        ti.cbSize = sizeof ti;
        if (::SendMessage(m_pToolTip->m_hWnd, TTM_ENUMTOOLS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&ti)) &&
            ti.hwnd == m_hWnd && (ti.uFlags & TTF_IDISHWND) == 0 && ti.uId > m_buttons.size())
            m_pToolTip->DelTool(this, ti.uId);
    }
}

// ---- Paint ----

void CToolBar::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if ((m_buttons[i].nStyle & TBBS_HIDDEN) == 0)
            DrawButton(pDC, static_cast<int>(i));
}

void CToolBar::DrawButton(CDC* pDC, int nIndex)
{
    const Button& b = m_buttons[static_cast<size_t>(nIndex)];
    const CRect& r = b.rect;
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const bool bFlat = (m_dwCtrlStyle & TBSTYLE_FLAT) != 0;

    if ((b.nStyle & TBBS_SEPARATOR) != 0) {
        // Flat bars mark a separator with a line; on raised bars the gap is left plain. A
        // separator dropped at a wrap has an empty rectangle and is passed over too.
        if (!bFlat || r.IsRectEmpty())
            return;
        // An etched line across the gap.
        if (m_bLaidOutHorz) {
            const int x = r.left + r.Width() / 2 - 1;
            pDC->FillSolidRect(x, r.top + 1, 1, r.Height() - 2, clrShadow);
            pDC->FillSolidRect(x + 1, r.top + 1, 1, r.Height() - 2, clrHilite);
        } else {
            const int y = r.top + r.Height() / 2 - 1;
            pDC->FillSolidRect(r.left + 1, y, r.Width() - 2, 1, clrShadow);
            pDC->FillSolidRect(r.left + 1, y + 1, r.Width() - 2, 1, clrHilite);
        }
        return;
    }

    const bool bDisabled = (b.nStyle & TBBS_DISABLED) != 0;
    // m_iPressed is the button held by the mouse, TBBS_PRESSED a state set by code; either shows
    // it down, but a disabled button is never drawn down or hot.
    const bool bPressed = !bDisabled && ((b.nStyle & TBBS_PRESSED) != 0 || m_iPressed == nIndex);
    const bool bChecked = (b.nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
    const bool bHot = !bDisabled && m_iHot == nIndex;

    pDC->FillSolidRect(&r, clrFace);
    // The start column flips from row to row: with r.left at 10, row 5 starts at 12 and row 6 at
    // 11, both in steps of 2, which makes a checkerboard inside the edge.
    if (bChecked && !bPressed) {
        // A checked button's face is a dither of the face and the highlight.
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 1 + ((y + r.left) & 1); x < r.right - 1; x += 2)
                pDC->SetPixelV(x, y, clrHilite);
    }
    if (bPressed || bChecked) {
        pDC->Draw3dRect(&r, clrShadow, clrHilite);
    } else if (!bFlat) {
        pDC->Draw3dRect(&r, clrHilite, ::GetSysColor(COLOR_3DDKSHADOW));
        CRect inner(r);
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(&inner, clrFace, clrShadow);
    } else if (bHot) {
        pDC->Draw3dRect(&r, clrHilite, clrShadow);
    }

    const CSize sizeText = b.strText.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(b.strText);
    // Image and text are centred as one block with a pixel between. In a button 40 high, a 15 high
    // image and 13 high text start at (40 - 15 - 14) / 2 = 5, and the text at 5 + 15 + 1 = 21.
    CPoint pt(r.left + (r.Width() - m_sizeImage.cx) / 2,
              r.top + (r.Height() - m_sizeImage.cy - (sizeText.cy > 0 ? sizeText.cy + 1 : 0)) / 2);
    if (bPressed || bChecked)
        pt.Offset(1, 1);
    DrawImage(pDC, nIndex, pt, bDisabled, bHot);

    if (!b.strText.IsEmpty()) {
        CRect rText(r.left, pt.y + m_sizeImage.cy + 1, r.right, r.bottom);
        pDC->SetBkMode(TRANSPARENT);
        CGdiObject* pOldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
        if (bDisabled) {
            CRect rEtch(rText);
            rEtch.OffsetRect(1, 1);
            pDC->SetTextColor(clrHilite);
            pDC->DrawText(b.strText, &rEtch, DT_CENTER | DT_TOP | DT_SINGLELINE);
        }
        pDC->SetTextColor(bDisabled ? clrShadow : ::GetSysColor(COLOR_BTNTEXT));
        pDC->DrawText(b.strText, &rText, DT_CENTER | DT_TOP | DT_SINGLELINE);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
    }
}

void CToolBar::DrawImage(CDC* pDC, int nIndex, CPoint pt, BOOL bDisabled, BOOL bHot)
{
    const Button& b = m_buttons[static_cast<size_t>(nIndex)];
    if (m_pImages == nullptr || m_pImages->GetSafeHandle() == nullptr || b.iImage < 0 ||
        b.iImage >= m_pImages->GetImageCount())
        return;
    if (!bDisabled) {
        CImageList* pList = (bHot && m_pHotImages != nullptr && m_pHotImages->GetSafeHandle() != nullptr)
                                ? m_pHotImages
                                : m_pImages;
        pList->Draw(pDC, b.iImage, pt, ILD_TRANSPARENT);
        return;
    }
    // This list may hold fewer images than the normal one, so it has its own count check; a
    // missing image falls through to the embossed drawing.
    if (m_pDisabledImages != nullptr && m_pDisabledImages->GetSafeHandle() != nullptr &&
        b.iImage < m_pDisabledImages->GetImageCount()) {
        m_pDisabledImages->Draw(pDC, b.iImage, pt, ILD_TRANSPARENT);
        return;
    }

    // Embossed: the image's shape (opaque pixels that are not white) in the
    // highlight one pixel down-right, then in the shadow on top.
    const int cx = m_sizeImage.cx;
    const int cy = m_sizeImage.cy;
    CDC dcBlack;
    CDC dcWhite;
    CBitmap bmBlack;
    CBitmap bmWhite;
    // The bitmaps are made for pDC because a new memory DC holds a one-pixel monochrome bitmap,
    // and one made to match that would lose the colours.
    if (!dcBlack.CreateCompatibleDC(pDC) || !dcWhite.CreateCompatibleDC(pDC) ||
        !bmBlack.CreateCompatibleBitmap(pDC, cx, cy) || !bmWhite.CreateCompatibleBitmap(pDC, cx, cy))
        return;
    CBitmap* pOldBlack = dcBlack.SelectObject(&bmBlack);
    CBitmap* pOldWhite = dcWhite.SelectObject(&bmWhite);
    dcBlack.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
    dcWhite.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    // The same image on two backgrounds tells opaque from see-through: a transparent pixel reads
    // black on one and white on the other, a red one reads red on both. Opaque white reads white
    // on both and is left out by NearWhite.
    m_pImages->Draw(&dcBlack, b.iImage, CPoint(0, 0), ILD_TRANSPARENT);
    m_pImages->Draw(&dcWhite, b.iImage, CPoint(0, 0), ILD_TRANSPARENT);
    std::vector<unsigned char> shape(static_cast<size_t>(cx * cy), 0);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            const COLORREF onBlack = dcBlack.GetPixel(x, y);
            const COLORREF onWhite = dcWhite.GetPixel(x, y);
            // Transparent pixels take the background's colour.
            const bool bTransparent = onBlack == RGB(0, 0, 0) && onWhite == RGB(255, 255, 255);
            if (!bTransparent && !NearWhite(onBlack))
                shape[static_cast<size_t>(y * cx + x)] = 1;
        }
    }
    // The bitmaps are destroyed before the DCs, as they were declared later, and a bitmap still
    // selected in a DC cannot be deleted.
    dcBlack.SelectObject(pOldBlack);
    dcWhite.SelectObject(pOldWhite);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Where the two colours overlap the shadow must come last: the highlight of pixel (2, 2) lands
    // on (3, 3), and if that is part of the shape too, the shadow covers it there. What stays
    // light is the rim.
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (shape[static_cast<size_t>(y * cx + x)] != 0)
                pDC->SetPixelV(pt.x + x + 1, pt.y + y + 1, clrHilite);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (shape[static_cast<size_t>(y * cx + x)] != 0)
                pDC->SetPixelV(pt.x + x, pt.y + y, clrShadow);
}

void CToolBar::InvalidateButton(int nIndex)
{
    // Callers pass -1 for no button, so an old and a new index can both be handed over unchecked.
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return;
    CRect r(m_buttons[static_cast<size_t>(nIndex)].rect);
    if (!r.IsRectEmpty())
        InvalidateRect(&r, TRUE);
}

// ---- Mouse ----

void CToolBar::SetHot(int nIndex)
{
    if (nIndex == m_iHot)
        return;
    const int iOld = m_iHot;
    m_iHot = nIndex;
    InvalidateButton(iOld);
    InvalidateButton(nIndex);
    // TrackMouseEvent reports one leave and then stops. m_bTrackingLeave remembers a request in
    // force, and OnMouseLeave clears it so that the next hover asks again.
    if (nIndex >= 0 && !m_bTrackingLeave) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTrackingLeave = ::TrackMouseEvent(&tme);
    }
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    const int hit = HitTest(point);
    // m_iTracking is the button that took the press and stays put until it ends; m_iPressed is
    // that button or -1, depending on where the pointer is.
    if (m_iTracking >= 0) {
        // While pressed the button shows down only with the pointer over it.
        const int iPressed = hit == m_iTracking ? hit : -1;
        if (iPressed != m_iPressed) {
            const int iOld = m_iPressed;
            m_iPressed = iPressed;
            InvalidateButton(iOld);
            InvalidateButton(m_iTracking);
        }
        return;
    }
    const bool bEnabled = hit >= 0 && (m_buttons[static_cast<size_t>(hit)].nStyle & TBBS_DISABLED) == 0;
    if ((m_dwCtrlStyle & TBSTYLE_FLAT) != 0)
        SetHot(bEnabled ? hit : -1);
    else
        SetHot(-1);   // classic bars have no hot look
    // Flyby: the command's prompt while over a button (disabled ones too).
    if ((m_dwStyle & CBRS_FLYBY) != 0)
        SetStatusText(hit >= 0 ? static_cast<INT_PTR>(m_buttons[static_cast<size_t>(hit)].nID) : -1);
    // SetHot asks for the leave message for a hot button. Classic bars and disabled buttons get
    // here without one, and the flyby prompt needs it to be taken back.
    if (hit >= 0 && !m_bTrackingLeave) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTrackingLeave = ::TrackMouseEvent(&tme);
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CToolBar::OnMouseLeave()
{
    m_bTrackingLeave = FALSE;
    // While a button is held the mouse is captured and the press goes on outside the bar, so hover
    // and prompt stay as they are.
    if (m_iTracking < 0)
        SetHot(-1);
    if ((m_dwStyle & CBRS_FLYBY) != 0 && m_iTracking < 0)
        SetStatusText(-1);
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int hit = HitTest(point);
    if (hit < 0) {
        // Free space: the base drags a docked bar.
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    if ((m_buttons[static_cast<size_t>(hit)].nStyle & TBBS_DISABLED) != 0)
        return;
    // From here until release the capture brings mouse messages to the bar from outside it too.
    // UpdateWindow paints the pressed look now instead of after other messages; no command is sent
    // yet.
    m_iTracking = m_iPressed = hit;
    SetCapture();
    InvalidateButton(hit);
    UpdateWindow();
}

void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click on a button is a second press.
    if (HitTest(point) >= 0)
        OnLButtonDown(nFlags, point);
    else
        CControlBar::OnLButtonDblClk(nFlags, point);
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_iTracking < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    const int iTracking = m_iTracking;
    const bool bInside = HitTest(point) == iTracking;
    // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED at once, and OnCaptureChanged
    // would take a set m_iTracking for a lost press. FinishClick comes last, when the bar holds no
    // press, since the command may run a dialog or other long work.
    m_iTracking = m_iPressed = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    InvalidateButton(iTracking);
    if (bInside)
        FinishClick(iTracking);
}

void CToolBar::FinishClick(int nIndex)
{
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    if ((b.nStyle & TBBS_CHECKBOX) != 0) {
        if ((b.nStyle & TBBS_GROUP) != 0) {
            // A check group: this one in, the others of its run out.
            int first = nIndex;
            // The run is found by walking left, then right, over neighbours that have both group
            // bits. With a separator at 2 and group buttons 3 to 5, a click on 4 goes back to 3,
            // clears 3 to 5 and then checks 4. Clicking the checked one leaves it checked.
            while (first > 0 && (m_buttons[static_cast<size_t>(first - 1)].nStyle & TBBS_CHECKGROUP) == TBBS_CHECKGROUP)
                --first;
            for (int i = first; i < static_cast<int>(m_buttons.size()) &&
                                (m_buttons[static_cast<size_t>(i)].nStyle & TBBS_CHECKGROUP) == TBBS_CHECKGROUP;
                 ++i)
                SetButtonStyle(i, m_buttons[static_cast<size_t>(i)].nStyle & ~TBBS_CHECKED);
            SetButtonStyle(nIndex, b.nStyle | TBBS_CHECKED);
        } else {
            SetButtonStyle(nIndex, b.nStyle ^ TBBS_CHECKED);
        }
    }
    // Read before sending: the handler may call SetButtons, and b would then refer to an element
    // that is gone. The check state is already changed when the command arrives.
    const UINT nID = b.nID;
    // The command goes to the owner (the frame), as the control's click.
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->m_hWnd != nullptr)
        pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CToolBar::OnCancelMode()
{
    if (m_iTracking >= 0) {
        const int iOld = m_iTracking;
        m_iTracking = m_iPressed = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        InvalidateButton(iOld);
    }
    SetHot(-1);
    CControlBar::OnCancelMode();
}

void CToolBar::OnCaptureChanged(CWnd* pWnd)
{
    // Someone else took the mouse: the press is off.
    if (m_iTracking >= 0 && (pWnd == nullptr || pWnd->m_hWnd != m_hWnd)) {
        const int iOld = m_iTracking;
        m_iTracking = m_iPressed = -1;
        InvalidateButton(iOld);
    }
    CControlBar::OnCaptureChanged(pWnd);
}

void CToolBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdateToolTips();
}

BOOL CToolBar::OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    // Only our own tips ask by button; the text is read when the tip shows,
    // so it follows the string table and the buttons' current commands.
    if (m_pToolTip == nullptr || pNMHDR == nullptr || pNMHDR->hwndFrom != m_pToolTip->m_hWnd || nID == 0 ||
        nID > m_buttons.size())
        return FALSE;
    auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    // The text sits in a member because lpszText is read after this handler has returned; a local
    // string would be gone by then. Tool ids start at 1, so nID 3 is m_buttons[2].
    m_strTipText = CommandString(m_buttons[nID - 1].nID, true);
    pInfo->szText[0] = '\0';
    pInfo->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_strTipText));
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}

// ---- CTrueColorToolBar ----

BOOL CTrueColorToolBar::LoadTrueColorToolBar(int nBtnWidth, UINT uToolBar, UINT uToolBarHot, UINT uToolBarDisabled)
{
    // The normal images come first and set the button and image sizes. 0 leaves out the hot or
    // disabled set. A failure part way keeps the sets already loaded.
    if (!SetTrueColorToolBar(TB_SETIMAGELIST, uToolBar, nBtnWidth))
        return FALSE;
    if (uToolBarHot != 0 && !SetTrueColorToolBar(TB_SETHOTIMAGELIST, uToolBarHot, nBtnWidth))
        return FALSE;
    if (uToolBarDisabled != 0 && !SetTrueColorToolBar(TB_SETDISABLEDIMAGELIST, uToolBarDisabled, nBtnWidth))
        return FALSE;
    return TRUE;
}

BOOL CTrueColorToolBar::SetTrueColorToolBar(UINT uToolBarType, UINT uToolBar, int nBtnWidth)
{
    if (nBtnWidth <= 0)
        return FALSE;
    CBitmap bitmap;
    BITMAP bm{};
    if (!bitmap.LoadBitmap(uToolBar) || bitmap.GetBitmap(&bm) == 0 || bm.bmWidth < nBtnWidth)
        return FALSE;

    COLORREF crMask = m_crMask;
    if (crMask == CLR_DEFAULT) {
        // The kit takes the first pixel of the bitmap's bits: the bottom-left
        // one of the usual bottom-up bitmap.
        CDC dc;
        if (!dc.CreateCompatibleDC(nullptr))
            return FALSE;
        CBitmap* pOld = dc.SelectObject(&bitmap);
        crMask = dc.GetPixel(0, bm.bmHeight - 1);
        // Taken out again before Add, since a bitmap can be selected into one DC at a time and the
        // image list has to read it.
        dc.SelectObject(pOld);
    }

    // The TB_ values just choose the list here; no message is sent with them.
    CImageList* pList = uToolBarType == TB_SETHOTIMAGELIST        ? &m_ToolBarImagesHot
                        : uToolBarType == TB_SETDISABLEDIMAGELIST ? &m_ToolBarImagesDisabled
                                                                  : &m_ToolBarImages;
    pList->DeleteImageList();
    // A bitmap 320 by 24 with nBtnWidth 32 gives room for 10 images, and the buttons become 39 by
    // 31.
    if (!pList->Create(nBtnWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, bm.bmWidth / nBtnWidth, 0))
        return FALSE;
    if (pList->Add(&bitmap, crMask) == -1)
        return FALSE;

    if (uToolBarType == TB_SETHOTIMAGELIST) {
        SetHotImageList(pList);
    } else if (uToolBarType == TB_SETDISABLEDIMAGELIST) {
        SetDisabledImageList(pList);
    } else {
        // The buttons grow to the images.
        SetSizes(CSize(nBtnWidth + 7, bm.bmHeight + 7), CSize(nBtnWidth, bm.bmHeight));
        SetImageList(pList);
    }
    if (m_hWnd != nullptr) {
        Invalidate();
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->DelayRecalcLayout();
    }
    return TRUE;
}
