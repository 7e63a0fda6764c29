/*
 * Draws and runs a dashboard grid: data cells with row and column headers, a title, two scroll
 * bars and cells that open pop-ups. The content calls store cells in the matrix, the layout works
 * out which of them are in view and where, and the selection records what is picked. Painting goes
 * through a cached ground and a cached content picture, which are dropped on changes and rebuilt
 * at the next paint. Mouse and key messages are taken in PreTranslateMessage, where an open pop-up
 * comes first, then the bars, then the grid itself, and the results are posted out as grid events.
 * After a batch of cell calls UpdateLayout has to run, so that places, bars and picture match the
 * new content.
 */
#include "controls/dashgrid/CMorvexGrid.h"

#include "config/CMOMVX_Colors.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "config/dashboards/CMCS_Grid.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/base/ControlMessages.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/dashgrid/CGCListItem.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGCList.h"
#include "controls/dashgrid/CMorvexGridColorPicker.h"
#include "controls/drawing/CLayerOpacity.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/menu/CMorvexMenuList.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/CMOID.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/CSingleLock.h"
#include "platform/user/Input.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Gdiplus;

// Mouse moves, left presses and releases, the wheel and key presses have no entry in this map,
// because PreTranslateMessage handles them before they are dispatched. The map takes what the bars
// and pop-ups send back, the focus changes, the pointer leaving, and double, right and middle
// clicks.
IMPLEMENT_DYNCREATE(CMorvexGrid, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexGrid, CMorvexPresentationControl)
    ON_MESSAGE(WM_CTRL_SCROLL_CHANGED, &CMorvexGrid::OnScrollChanged)
    ON_MESSAGE(WM_CTRL_ITEM_PICKED, &CMorvexGrid::OnItemPicked)
    ON_MESSAGE(WM_COLOR_PICKED, &CMorvexGrid::OnColorPicked)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MBUTTONDOWN()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_CONTEXTMENU, &CMorvexGrid::OnContextMenuMessage)
END_MESSAGE_MAP()

namespace {

// DrawForegroundLayer draws pop-ups with these two layers.
constexpr UINT kPopupLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;
constexpr ARGB kFocusGrey = 0xFF404040;

bool KeyDown(int vk)
{
    // The high bit is set while the key is down. The low bit is the toggle state, so testing the
    // whole value for non-zero would go wrong after every second press. GetKeyState matches the
    // message being handled, not the instant of the call.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// With multi-select, Shift (from an anchor) picks the range and Ctrl
// toggles; otherwise the item is picked alone.
template <class Range, class Toggle, class Alone>
void PickWithKeys(BOOL bMulti, bool bAnchor, Range range, Toggle toggle, Alone alone)
{
    // The order settles the overlaps: Shift with an anchor wins over Ctrl, so Ctrl and Shift
    // together pick a range. Shift without an anchor falls through, which toggles if Ctrl is down
    // too and picks alone otherwise. Without multi-select the keys change nothing.
    if (bMulti && bAnchor && KeyDown(VK_SHIFT))
        range();
    else if (bMulti && KeyDown(VK_CONTROL))
        toggle();
    else
        alone();
}

RectF ToRectF(const RECT& rc)
{
    return RectF(static_cast<REAL>(rc.left), static_cast<REAL>(rc.top), static_cast<REAL>(rc.right - rc.left),
                 static_cast<REAL>(rc.bottom - rc.top));
}

bool InRectF(const RectF& rc, const PointF& pt)
{
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
    // on the border of two touching areas falls in one of them. A rectangle without width or
    // height holds no point.
    return pt.X >= rc.X && pt.X < rc.X + rc.Width && pt.Y >= rc.Y && pt.Y < rc.Y + rc.Height;
}

// The open pop-up's cell closed and forgotten; FALSE when none was open.
template <class Cell>
BOOL Shut(Cell*& pOpen)
{
    // The pointer is taken by reference, so the cell's open flag and the grid's own pointer are
    // cleared together. The answer tells the caller whether there is a mouse capture to give back
    // or to hand on.
    if (pOpen == nullptr)
        return FALSE;
    pOpen->m_bOpen = 0;
    pOpen = nullptr;
    return TRUE;
}

// Themes whose double clicks are reported, whose rows and whose column
// headers may be dragged.
bool ReportsDoubleClicks(int nTheme)
{
    // ThemeId answers 0 when no settings are attached, so a grid without settings is among these.
    return nTheme == 0 || nTheme == 1 || nTheme == 4;
}

}  // namespace

CMorvexGrid::CMorvexGrid()
    : CMorvexPresentationControl("")
{
    // m_pParams points at a member and owns nothing. The layout and the selection both get the
    // matrix's address here, before any content call can reach them.
    m_pParams = &m_layout;
    m_layout.SetMatrix(&m_matrix);
    m_selection.SetMatrix(&m_matrix);
    m_pDragPicture.reset(LoadBitmapFromResource(IDR_GRID_DRAG_PNG, "PNG"));
}

CMorvexGrid::~CMorvexGrid()
{
    // The window goes first: its handlers reach the matrix and the bars.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    // Both pointers lead to cells in the matrix, so they are cleared before the matrix is emptied.
    // The layout gives up its bar pointers before the bars are destroyed, and the selection is
    // cleared while the matrix still has its cells.
    m_pOpenCombo = nullptr;
    m_pOpenColor = nullptr;
    m_layout.SetScrollbars(nullptr, nullptr);
    m_bars.Destroy();
    m_selection.Clear();
    m_matrix.SetSize(0, 0);
}

// --- Themes and the configured themes' view -----------------------------------------------

BOOL CMorvexGrid::SupportsTheme(int nThemeId)
{
    return FindThemeRow(ThemeTableKind::Grid, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexGrid::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::Grid, nThemeId);
}

int CMorvexGrid::ThemeId() const
{
    return m_pSettings != nullptr ? m_pSettings->m_nThemeId : 0;
}

int CMorvexGrid::GetEventThemeId() const
{
    return ThemeId();
}

CMorvexObj* CMorvexGrid::GetEventItem() const
{
    return m_pItem;
}

int CMorvexGrid::GetEventItemId() const
{
    return m_pItem != nullptr ? m_pItem->GetRecordId() : -1;
}

CMCSettings* CMorvexGrid::GetEventSettings() const
{
    return m_pSettings;
}

int CMorvexGrid::GetCurrentRow() const
{
    // The focus wins over the selection, so after the arrow keys have moved the focus this answers
    // the focused row even though another one is still selected. GetCurrentColumn works the same
    // way.
    if (m_nFocusRow >= 0)
        return m_nFocusRow;
    return m_selection.GetTopmostSelectedRow();
}

int CMorvexGrid::GetCurrentColumn() const
{
    if (m_nFocusColumn >= 0)
        return m_nFocusColumn;
    return m_selection.GetLeftmostSelectedColumn();
}

// --- Configuration ---------------------------------------------------------------------------

void CMorvexGrid::AttachMatrix()
{
    // Takes m_pStyle as it stands, so the style has to be in place first. The bar pointers handed
    // to the layout can be null here, when the grid had no window and the bars were not created
    // yet.
    m_matrix.Attach(m_pStyle, &m_layout, &m_selection);
    m_layout.SetScrollbars(GetHorizontalBar(), GetVerticalBar());
    m_selection.TakeStyle(m_pStyle);
}

void CMorvexGrid::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                      LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // The bars are created once, and only when there is a window to hold them. This comes before
    // AttachMatrix, which passes them to the layout.
    if (GetHorizontalBar() == nullptr && GetSafeHwnd() != nullptr)
        m_bars.Create(*this);
    // Without a window there is nothing to make a Graphics on, and the layout gets null. The style
    // and the title go in before Refit and Layout run, and UpdateScrollbars comes after Layout
    // because it copies the layout's totals, page sizes and bar flags into the bars.
    m_layout.TakeStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.SetTitle(m_strTitle);
    m_layout.Refit();
    AttachMatrix();
    m_layout.Layout(TRUE);
    ClosePopup();
    UpdateScrollbars();
    EnableSampleContent(bSample);
}

void CMorvexGrid::ApplyStyle()
{
    m_layout.TakeStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
    AttachMatrix();
    const CColorStyleValues v(m_pStyle);
    const ARGB text = v.Color("CellTextColor", 0xFF000000);
    const ARGB back = v.Color("CellBackColor", 0xFFFFFFFF);
    // Every data cell is set to the style's two plain colours, so colours given cell by cell, such
    // as through SetCellStyled, do not outlive a change of style. Header cells and gradients set
    // on a cell are left as they are.
    for (int r = 0; r < m_matrix.GetRowCount(); ++r) {
        for (int c = 0; c < m_matrix.GetColumnCount(); ++c) {
            CGridCell* pCell = m_matrix.GetCell(r, c);
            pCell->m_textColor = text;
            pCell->m_backColor = back;
            // The list of a combo cell is a control with a look of its own, so it gets the new
            // style separately. It looks the style up before applying it.
            if (auto* pCombo = dynamic_cast<CGridCellCombo*>(pCell)) {
                pCombo->GetList()->LookUpStyle(m_pStyle);
                pCombo->GetList()->ApplyStyle();
            }
        }
    }
    m_matrix.UpdateLayout();
    ClosePopup();
    UpdateScrollbars();
    PlaceScrollbars();
    // Both cached pictures still show the old colours. Dropping them makes the next paint build
    // them from the new style.
    DropContentCache();
    DropBackgroundCache();
}

void CMorvexGrid::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    // The open cell lives in the matrix, so its pop-up is closed before SetSize(0, 0) takes the
    // cells away. The selection is cleared before that as well, so that it does not go on naming
    // rows that are gone.
    ClosePopup();
    m_strCaption.Empty();
    m_strSecondText.Empty();
    ComposeTitle();
    m_nFilled = 0;
    m_selection.Clear();
    m_matrix.SetSize(0, 0);
    m_pTitleImage.reset();
    // The bars stay with the grid, hidden, so that no stray bar shows.
    m_bars.ResetContent();
    for (CMorvexScrollbar* pBar : {GetHorizontalBar(), GetVerticalBar()}) {
        if (pBar != nullptr)
            pBar->ShowControl(SW_HIDE);
    }
    m_bHorizontalShown = FALSE;
    m_bVerticalShown = FALSE;
    m_bLeaveRequested = FALSE;
    m_bRelayMouseLeave = FALSE;
    m_nZoneHighlight = -1;
    m_pHoveredDetails = nullptr;
    // m_hovered and m_pressed hold the visible row in x and the visible column in y, counted from
    // the first one in view. m_pressedCell keeps the same order but holds the matrix row and
    // column. {-1, -1} stands for no cell.
    m_hovered = m_pressed = m_pressedCell = POINT{-1, -1};
    m_nFocusRow = m_nFocusColumn = m_nFocusRowHeader = m_nFocusColumnHeader = -1;
    // -1 stands for nothing posted. Without this, hover selection would take the first item of the
    // new content for a repeat whenever it had the same index as the last one posted.
    m_nLastCell = m_nLastRow = m_nLastColumn = m_nLastRowHeader = m_nLastColumnHeader = -1;
    m_pending = PendingDrag{};
    m_layout.m_nFirstRow = 0;
    m_layout.m_fHorizontalOffset = 0.0f;
    m_layout.Layout(TRUE);
    DropContentCache();
}

void CMorvexGrid::ComposeTitle()
{
    if (m_strCaption.IsEmpty() && m_strSecondText.IsEmpty())
        m_strTitle.Empty();
    else
        m_strTitle.Format("%s %s", static_cast<LPCSTR>(m_strCaption), static_cast<LPCSTR>(m_strSecondText));
    // With a caption alone the format leaves a trailing space, which is cut off here: "Sales" and
    // an empty second text give "Sales " and then "Sales".
    m_strTitle.TrimRight();
    m_layout.SetTitle(m_strTitle);
}

void CMorvexGrid::SetText(const CString& text)
{
    m_strCaption = text;
    ComposeTitle();
    m_layout.Recalculate();
    m_layout.Layout(TRUE);
    DropContentCache();
}

void CMorvexGrid::SetSecondText(const CString& text)
{
    m_strSecondText = text;
    // Calling SetText with the unchanged caption composes the title from both texts and refreshes
    // layout and cache in the one place that does so.
    SetText(m_strCaption);
}

void CMorvexGrid::SetDataSource(CMorvexObj* pSource)
{
    CMorvexPresentationControl::SetDataSource(pSource);
    m_layout.Recalculate();
    m_layout.Layout(TRUE);
    DropContentCache();
}

void CMorvexGrid::ClearPresentation()
{
    ClearRows();
}

BOOL CMorvexGrid::OnObjectNotify(const CMODashboardMessage& message)
{
    if (!CMorvexPresentationControl::OnObjectNotify(message))
        return FALSE;
    constexpr int kFocusObject = 'f';
    if (message.nCode == kFocusObject) {
        // The message names a row by index and a column by its object: the first column whose
        // header is bound to that object is taken. A null object, a row outside the matrix or an
        // object no header has leaves -1, and then an existing selection is cleared instead.
        int nColumn = -1;
        if (message.pObject != nullptr && message.nIndex >= 0 && message.nIndex < m_matrix.GetRowCount()) {
            for (int c = 0; c < m_matrix.GetColumnCount() && nColumn < 0; ++c) {
                if (m_matrix.GetColumnHeader(c)->m_pObject == message.pObject)
                    nColumn = c;
            }
        }
        if (nColumn >= 0) {
            m_selection.SelectCell(message.nIndex, nColumn);
            m_layout.EnsureCellVisible(message.nIndex, nColumn);
        } else if (!m_selection.GetCells().empty() || !m_selection.GetRowHeaders().empty() ||
                   !m_selection.GetColumnHeaders().empty()) {
            ClearSelection();
        }
        Redraw();
    }
    return TRUE;
}

// --- Pop-up registration ---------------------------------------------------------------------

CMorvexMenu* CMorvexGrid::GetContextMenu()
{
    // Made on first use, and not before the grid has a window and a parent, because the menu's
    // window is created in the parent. If that fails, the local pointer deletes the new menu, the
    // member stays null and the next call tries again.
    if (!m_pContextMenu && GetSafeHwnd() != nullptr && GetParent() != nullptr) {
        auto pMenu = std::make_unique<CMorvexMenu>();
        if (pMenu->CreateControlWindow(GetParent(), nullptr)) {
            pMenu->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
            pMenu->SetPopupOwner(this);
            m_pContextMenu = std::move(pMenu);
        }
    }
    return m_pContextMenu.get();
}

void CMorvexGrid::RegisterPopups(CMorvexMenuList* pList)
{
    if (pList != nullptr && GetContextMenu() != nullptr)
        pList->AddMenu(m_pContextMenu.get());
}

void CMorvexGrid::UnregisterPopups(CMorvexMenuList* pList)
{
    // Tests the member and not GetContextMenu, which would create a menu only to take it out of
    // the list.
    if (pList != nullptr && m_pContextMenu)
        pList->RemoveMenu(m_pContextMenu.get());
}

// --- Content API --------------------------------------------------------------------------------

ARGB CMorvexGrid::AlternateBackColor(int nRow, int nColumn) const
{
    const CColorStyleValues v(m_pStyle);
    const ARGB back = v.Color("CellBackColor", 0xFFFFFFFF);
    if (!m_layout.m_bAlternate)
        return back;
    // With a block width n the colour changes every n columns as well as every row. For n = 2,
    // columns 0 and 1 of row 0 get the plain colour and columns 2 and 3 the alternate one, and row
    // 1 has it the other way round. With n = 0 only the row counts.
    const int n = m_layout.m_nColorBlockWidth;
    const bool bEvenRow = nRow % 2 == 0;
    const bool bFirst = n <= 0 ? bEvenRow : bEvenRow == ((nColumn / n) % 2 == 0);
    return bFirst ? back : v.Color("CellAltBackColor", back);
}

void CMorvexGrid::KeepFocusInRange()
{
    // std::min leaves a focus of -1, meaning none, as it is. When no rows remain the last row is
    // -1, so the focus goes by itself. A focus on row 7 of 10 moves to row 4 when 5 rows are left.
    const int nLastRow = m_matrix.GetRowCount() - 1;
    const int nLastColumn = m_matrix.GetColumnCount() - 1;
    m_nFocusRow = std::min(m_nFocusRow, nLastRow);
    m_nFocusRowHeader = std::min(m_nFocusRowHeader, nLastRow);
    m_nFocusColumn = std::min(m_nFocusColumn, nLastColumn);
    m_nFocusColumnHeader = std::min(m_nFocusColumnHeader, nLastColumn);
}

int CMorvexGrid::SetDimensions(int nRows, int nColumns)
{
    // A smaller size can take away the very cell whose pop-up is open, so the pop-up is closed
    // while its cell still exists.
    if (m_pOpenCombo != nullptr || m_pOpenColor != nullptr)
        ClosePopup();
    m_matrix.SetSize(nRows, nColumns);
    KeepFocusInRange();
    // The index of the last row, so a grid of no rows answers -1.
    return nRows - 1;
}

int CMorvexGrid::AddRow()
{
    // Growing the matrix cannot put the focus out of range, so nothing has to be clamped here. The
    // layout and the bars are not touched: a caller adding many rows runs UpdateLayout once after
    // the last one.
    m_matrix.SetSize(m_matrix.GetRowCount() + 1, m_matrix.GetColumnCount());
    return m_matrix.GetRowCount() - 1;
}

CGridCell* CMorvexGrid::SetCell(int nRow, int nColumn, const CString& text, Bitmap* pPicture, CMorvexObj* pObject,
                                BOOL bWiden)
{
    // kStyleColor as the text colour means that the style's colour is looked up at painting time.
    // The ground colour is different: it is worked out here from row and column and stored in the
    // cell as a fixed value.
    return m_matrix.SetCell(nRow, nColumn, text, pPicture, pObject, CMorvexGridMatrix::kStyleColor,
                            AlternateBackColor(nRow, nColumn), bWiden);
}

CGridCell* CMorvexGrid::SetCellStyled(int nRow, int nColumn, const CString& text, Bitmap* pPicture,
                                      CMorvexObj* pObject, ARGB textColor, ARGB backColor, BOOL bWiden)
{
    return m_matrix.SetCell(nRow, nColumn, text, pPicture, pObject, textColor, backColor, bWiden);
}

CGridCell* CMorvexGrid::SetCheckBoxCell(int nRow, int nColumn, BOOL bChecked, const CString& text,
                                        CMorvexObj* pObject, BOOL bWiden)
{
    return m_matrix.SetCheckBoxCell(nRow, nColumn, bChecked, text, pObject, CMorvexGridMatrix::kStyleColor,
                                    AlternateBackColor(nRow, nColumn), bWiden);
}

CGridCell* CMorvexGrid::SetDetailsCell(int nRow, int nColumn, const CString& text, Bitmap* pPicture,
                                       CMorvexObj* pObject, BOOL bWiden)
{
    return m_matrix.SetDetailsCell(nRow, nColumn, this, text, pPicture, pObject, CMorvexGridMatrix::kStyleColor,
                                   AlternateBackColor(nRow, nColumn), bWiden);
}

CGridCellCombo* CMorvexGrid::SetComboCell(int nRow, int nColumn, CMorvexObj* pObject, BOOL bWiden)
{
    return m_matrix.SetComboCell(nRow, nColumn, this, pObject, CMorvexGridMatrix::kStyleColor,
                                 AlternateBackColor(nRow, nColumn), bWiden);
}

CGridCell* CMorvexGrid::SetImageCell(int nRow, int nColumn, Bitmap* pPicture, CMorvexObj* pObject)
{
    return m_matrix.SetImageCell(nRow, nColumn, pPicture, pObject, CMorvexGridMatrix::kStyleColor,
                                 AlternateBackColor(nRow, nColumn));
}

CGridCell* CMorvexGrid::SetImageCellStyled(int nRow, int nColumn, Bitmap* pPicture, CMorvexObj* pObject,
                                           ARGB textColor, ARGB backColor)
{
    return m_matrix.SetImageCell(nRow, nColumn, pPicture, pObject, textColor, backColor);
}

CGridCell* CMorvexGrid::SetColumnHeader(int nColumn, const CString& text, Bitmap* pPicture, CMorvexObj* pObject,
                                        BOOL bWiden)
{
    return m_matrix.SetColumnHeader(nColumn, text, pPicture, pObject, bWiden);
}

CGridCell* CMorvexGrid::SetColumnHeaderStyled(int nColumn, const CString& text, Bitmap* pPicture,
                                              CMorvexObj* pObject, ARGB textColor, ARGB backColor, BOOL bWiden)
{
    return m_matrix.SetColumnHeaderStyled(nColumn, text, pPicture, pObject, textColor, backColor, bWiden);
}

CGridCell* CMorvexGrid::SetRowHeader(int nRow, const CString& text, Bitmap* pPicture, CMorvexObj* pObject,
                                     BOOL bWiden)
{
    return m_matrix.SetRowHeader(nRow, text, pPicture, pObject, bWiden);
}

void CMorvexGrid::SetTitleImage(Bitmap* pPicture)
{
    // The grid takes the picture over and deletes the one it had, so the caller must not delete
    // it. Null takes the picture away.
    m_pTitleImage.reset(pPicture);
    DropContentCache();
}

void CMorvexGrid::MeasureRows(int nFirst, int nLast)
{
    m_matrix.MeasureRows(nFirst, nLast);
}

void CMorvexGrid::UpdateLayout()
{
    // The matrix comes first, Layout then places what is in view, the bars take their ranges from
    // the result, and only then are they moved or hidden. Through UpdateScrollbars the horizontal
    // scroll goes back to the left edge, while the first visible row is kept.
    m_matrix.UpdateLayout();
    m_layout.Layout(TRUE);
    UpdateScrollbars();
    PlaceScrollbars();
    DropContentCache();
}

void CMorvexGrid::UpdateScrollbars()
{
    m_bHorizontalShown = m_layout.m_bHorizontalBar;
    m_bVerticalShown = m_layout.m_bVerticalBar;
    CMorvexScrollbar* pHorizontal = GetHorizontalBar();
    CMorvexScrollbar* pVertical = GetVerticalBar();
    // With either bar missing only the two shown flags are taken over, and the horizontal offset
    // stays as it was.
    if (pHorizontal == nullptr || pVertical == nullptr)
        return;
    pHorizontal->SetMinimum(0.0f);
    pHorizontal->SetMaximum(m_layout.GetTotalWidth());
    pHorizontal->SetPageSize(m_layout.m_rcData.Width);
    pHorizontal->SetLineStep(kHorizontalLine);
    // The bar's position and the layout's offset go back to 0 together, since either alone would
    // leave the thumb and the columns apart. UpdateScrollbarsKeepingPlace is the one to call when
    // the user's place must survive.
    pHorizontal->SetPosition(0.0f);
    m_layout.SetHorizontalOffset(0.0f);
    pVertical->SetMinimum(0.0f);
    // The vertical bar counts rows, not pixels: 100 rows with 20 of them fully visible give a
    // range of 0 to 100, a page of 20 and a step of 1.
    pVertical->SetMaximum(static_cast<float>(m_matrix.GetRowCount()));
    pVertical->SetPageSize(static_cast<float>(m_layout.m_nFullyVisibleRows));
    pVertical->SetLineStep(1.0f);
    pVertical->SetPosition(static_cast<float>(std::max(0, m_layout.m_nFirstRow)));
}

void CMorvexGrid::PlaceScrollbars()
{
    m_bHorizontalShown = m_layout.m_bHorizontalBar;
    m_bVerticalShown = m_layout.m_bVerticalBar;
    const struct {
        CMorvexScrollbar* pBar;
        BOOL bShown;
        RECT rc;
    } bars[] = {
        {GetHorizontalBar(), m_bHorizontalShown, m_layout.m_rcHorizontalBarWindow},
        {GetVerticalBar(), m_bVerticalShown, m_layout.m_rcVerticalBarWindow},
    };
    for (const auto& bar : bars) {
        if (bar.pBar == nullptr)
            continue;
        // A bar that is wanted but has an empty rectangle is hidden too, as there is no room to
        // show it in.
        if (!bar.bShown || bar.rc.right <= bar.rc.left || bar.rc.bottom <= bar.rc.top) {
            bar.pBar->ShowControl(SW_HIDE);
            continue;
        }
        bar.pBar->MoveToRect(&bar.rc, FALSE);
        // Over the grid, so that the pointer on a bar reaches the bar.
        bar.pBar->SetControlPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

void CMorvexGrid::SetFirstVisibleRow(int nRow)
{
    // The layout's own row is compared before and after, not nRow, so a request that moves nothing
    // keeps the cached content. When the rows do move, an open pop-up would be left standing away
    // from its cell, so it is closed.
    const int nBefore = m_layout.m_nFirstRow;
    m_layout.SetFirstVisibleRow(nRow);
    if (m_layout.m_nFirstRow != nBefore) {
        ForgetPopups();
        DropContentCache();
    }
}

void CMorvexGrid::ScrollToEnd()
{
    // With 100 rows and 20 fully visible the first row becomes 80. At least 1 is taken off, so
    // that a view too low for one full row asks for row 99 and not for row 100, which does not
    // exist.
    SetFirstVisibleRow(m_matrix.GetRowCount() - std::max(1, m_layout.m_nFullyVisibleRows));
}

// Adds up the size at which the whole grid shows without scrolling: frames on both sides, the
// header bands, the columns, the rows and the title. The widths and heights come from the layout,
// so it has to be up to date before this is called.
SIZE CMorvexGrid::GetContentSize() const
{
    const CGridLayoutParams& g = m_layout;
    const float ff = g.m_fGridFrameWidth;
    float fInner = 2.0f * ff + g.GetTotalWidth();
    if (g.m_bRowHeadersShown)
        fInner += g.m_rcRowBand.Width;
    float fWidth = fInner;
    float fTitleHeight = 0.0f;
    if (g.m_bTitleShown) {
        // The title can be wider than the columns, so the larger one counts: 300 for columns and
        // frames against a title of 320 with a padding of 5 gives 330.
        fWidth = std::max(fWidth, g.m_rcTitle.Width + 2.0f * g.m_fTitlePaddingX);
        fTitleHeight = g.m_rcTitle.Height + 2.0f * g.m_fTitlePaddingY + g.m_fContentMarginY;
    } else {
        // The title's own padding stands in for one of the content margins, so one margin is added
        // with a title and two without.
        fTitleHeight = 2.0f * g.m_fContentMarginY;
    }
    fWidth += 2.0f * (g.m_fFrameWidth + g.m_fContentMarginX);
    float fHeight = 2.0f * g.m_fFrameWidth + 2.0f * ff + fTitleHeight + g.GetTotalHeight();
    if (g.m_bColumnHeadersShown)
        fHeight += g.m_fColumnHeaderHeight + ff;
    return SIZE{static_cast<LONG>(std::ceil(fWidth)), static_cast<LONG>(std::ceil(fHeight))};
}

// Takes off the same frames, title and column headers that GetContentSize adds, and divides what
// is left by the row height, rounding down: 250 at a row height of 24 gives 10 rows. A null
// rectangle means the present drawing height.
int CMorvexGrid::CountFittingRows(const RECT* pRect, BOOL bWithScrollbar) const
{
    const CGridLayoutParams& g = m_layout;
    const float fHeight = pRect != nullptr ? static_cast<float>(pRect->bottom - pRect->top) : g.m_fDrawHeight;
    float fRest = fHeight - 2.0f * g.m_fFrameWidth - 2.0f * g.m_fGridFrameWidth;
    fRest -= g.m_bTitleShown ? g.m_rcTitle.Height + 2.0f * g.m_fTitlePaddingY + g.m_fContentMarginY
                             : 2.0f * g.m_fContentMarginY;
    if (g.m_bColumnHeadersShown)
        fRest -= g.m_fColumnHeaderHeight + g.m_fGridFrameWidth;
    if (bWithScrollbar)
        fRest -= g.m_fScrollbarThickness;
    // Keeps a row height of 0 out of the division, and answers 0 when the frames and headers use
    // up all the height.
    if (fRest <= 0.0f || g.GetRowHeight() <= 0)
        return 0;
    return static_cast<int>(std::floor(fRest / static_cast<float>(g.GetRowHeight())));
}

namespace {

// The bound object of a cell the matrix has; a cell it has not is the
// caller's fault.
CMorvexObj* ObjectOf(const CGridCell* pCell)
{
    if (pCell == nullptr)
        AfxThrowInvalidArgException();
    return pCell->m_pObject;
}

}  // namespace

CMorvexObj* CMorvexGrid::GetCellObject(int nRow, int nColumn) const
{
    return ObjectOf(m_matrix.GetCell(nRow, nColumn));
}

CMorvexObj* CMorvexGrid::GetRowObject(int nRow) const
{
    // A negative index answers null, so the -1 that stands for no row can be passed straight in.
    // GetCellObject makes no such exception: its cell has to exist or ObjectOf throws.
    return nRow < 0 ? nullptr : ObjectOf(m_matrix.GetRowHeader(nRow));
}

CMorvexObj* CMorvexGrid::GetColumnObject(int nColumn) const
{
    return nColumn < 0 ? nullptr : ObjectOf(m_matrix.GetColumnHeader(nColumn));
}

void CMorvexGrid::ClearSelection()
{
    m_selection.Clear();
    // Lets the same row be posted again under hover selection, where PostIndexSelected holds back
    // repeats.
    m_nLastRow = -1;
    DropContentCache();
}

void CMorvexGrid::SetColorBlockWidth(int nWidth)
{
    // The wish and the width in use are stored side by side: 3 is used as it stands, -1 takes the
    // style's AlternateColumnGroup. Cells already set keep their ground colours, because
    // AlternateBackColor is asked when a cell is set and not when it is painted.
    m_layout.m_nColorBlockOverride = nWidth;
    m_layout.m_nColorBlockWidth = nWidth >= 0 ? nWidth : CColorStyleValues(m_pStyle).Int("AlternateColumnGroup");
}

void CMorvexGrid::ClearRows()
{
    // Going through SetDimensions closes an open pop-up and turns the row focus into -1, since the
    // last row is then -1. The columns and their headers stay.
    SetDimensions(0, m_matrix.GetColumnCount());
    m_nFilled = 0;
    // The columns keep the widths they were measured to.
    m_layout.m_nFirstRow = 0;
    m_layout.Layout(TRUE);
    m_layout.SetFirstVisibleRow(0);
    m_nZoneHighlight = -1;
    UpdateScrollbars();
    PlaceScrollbars();
    DropContentCache();
}

void CMorvexGrid::SetColumnAlignment(int nColumn, int nAlignment)
{
    // The index goes straight into a vector, so it is checked first and a column that does not
    // exist raises an exception. Layout and cache are not refreshed here; that is left to the
    // caller.
    if (nColumn < 0 || nColumn >= m_matrix.GetColumnCount())
        AfxThrowInvalidArgException();
    m_matrix.m_cellAlignments[static_cast<size_t>(nColumn)] = nAlignment;
}

void CMorvexGrid::SetZoneHighlight(int nIndex)
{
    // Without this test every repeated call would throw the content away and ask for a repaint.
    // The index itself is not checked here, because DrawZoneHighlight draws nothing for one that
    // is negative or past the last zone.
    if (nIndex == m_nZoneHighlight)
        return;
    m_nZoneHighlight = nIndex;
    Redraw();
}

void CMorvexGrid::SetFocusCell(int nRow, int nColumn)
{
    m_nFocusRow = nRow;
    m_nFocusColumn = nColumn;
    DropContentCache();
}

// --- Placement ---------------------------------------------------------------------------------

void CMorvexGrid::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // Whether a bar stands at its end has to be read before FitToRect and Layout change the sizes.
    // A grid scrolled to its last row or column then stays at the end in its new size.
    const bool bHorizontalAtEnd = m_bHorizontalShown && CScrollbarPair::IsAtEnd(GetHorizontalBar());
    const bool bVerticalAtEnd = m_bVerticalShown && CScrollbarPair::IsAtEnd(GetVerticalBar());
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;
    m_layout.FitToRect(pRect);
    m_layout.Layout(FALSE);
    m_matrix.UpdateLayout();
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);

    bool bKept = false;
    const float fDataWidth = m_layout.m_rcData.Width;
    const float fTotal = m_layout.GetTotalWidth();
    const float fOffset = m_layout.m_fHorizontalOffset;
    // Besides a bar at its end this catches a view that has grown past the columns: with a total
    // of 500, an offset of 300 and a new data width of 250 only 200 would be left to show, so the
    // offset goes back to 500 - 250 = 250.
    if (bHorizontalAtEnd || (fOffset > 0.0f && fTotal - fOffset < fDataWidth)) {
        m_layout.SetHorizontalOffset(std::max(0.0f, fTotal - fDataWidth));
        if (CMorvexScrollbar* pBar = GetHorizontalBar())
            pBar->SetPosition(m_layout.m_fHorizontalOffset);
        bKept = true;
    }
    const int nRows = m_matrix.GetRowCount();
    const int nFirst = m_layout.m_nFirstRow;
    const int nFully = m_layout.m_nFullyVisibleRows;
    // The same for the rows: 100 rows, first row 85 and 20 now fully visible give 99 < 105, so the
    // first row goes back to 80. A grid that starts at row 0 has nothing to go back to and is left
    // alone.
    if ((bVerticalAtEnd && nFirst != 0) || (nFirst != 0 && nRows - 1 < nFirst + nFully)) {
        m_layout.SetFirstVisibleRow(std::max(0, nRows - std::max(1, nFully)));
        bKept = true;
    }
    UpdateScrollbarsKeepingPlace();
    PlaceScrollbars();
    DropBackgroundCache();
    DropContentCache();
    // A move that keeps the size and the scroll place does not ask the parent for a repaint from
    // here.
    if (bKept || nOldWidth != m_layout.m_nDrawWidth || nOldHeight != m_layout.m_nDrawHeight)
        Redraw();
}

void CMorvexGrid::UpdateScrollbarsKeepingPlace()
{
    m_bHorizontalShown = m_layout.m_bHorizontalBar;
    m_bVerticalShown = m_layout.m_bVerticalBar;
    // Each bar is served on its own, unlike in UpdateScrollbars, so one missing bar does not keep
    // the other from being updated. Range and page size go in before the position, which belongs
    // to the new range.
    if (CMorvexScrollbar* pBar = GetHorizontalBar()) {
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(m_layout.GetTotalWidth());
        pBar->SetPageSize(m_layout.m_rcData.Width);
        pBar->SetLineStep(kHorizontalLine);
        pBar->SetPosition(m_layout.m_fHorizontalOffset);
    }
    if (CMorvexScrollbar* pBar = GetVerticalBar()) {
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(static_cast<float>(m_matrix.GetRowCount()));
        pBar->SetPageSize(static_cast<float>(m_layout.m_nFullyVisibleRows));
        pBar->SetLineStep(1.0f);
        pBar->SetPosition(static_cast<float>(m_layout.m_nFirstRow));
    }
}

// --- Painting -------------------------------------------------------------------------------------

void CMorvexGrid::Redraw()
{
    // Nothing is painted here: the content goes at once and the parent gets a posted request.
    // Several calls within one handler therefore cost a few messages, not several paints of the
    // content.
    DropContentCache();
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// Paints the frame and ground into a bitmap once and does nothing while that bitmap exists, so a
// change of size or style has to go through DropBackgroundCache. If the bitmap cannot be made the
// cache stays null, and the next paint tries again.
void CMorvexGrid::BuildBackground()
{
    const int nWidth = static_cast<int>(m_layout.m_fDrawWidth);
    const int nHeight = static_cast<int>(m_layout.m_fDrawHeight);
    if (GetBackgroundCache() != nullptr || nWidth <= 0 || nHeight <= 0)
        return;
    std::unique_ptr<Bitmap> pCache = NewBackgroundBitmap(nWidth, nHeight);
    if (pCache) {
        Graphics g(pCache.get());
        SetHighQualityRendering(&g);
        const CColorStyleValues v(m_pStyle);
        DrawFramedBackground(&g, m_layout.m_rcControl, false, m_layout.m_fFrameWidth, m_layout.m_fCornerRadius,
                             v.Gradient("BackgroundGradient"), v.Gradient("BorderGradient"));
    }
    SetBackgroundCache(pCache.release());
}

// Paints the content into a new bitmap, either on a transparent one when pGround is null or on a
// copy of the ground. DrawContentLayer needs the first kind and DrawGroundAndContent the second,
// and m_bContentOnGround records which one the cache holds.
void CMorvexGrid::BuildContentCache(Bitmap* pGround)
{
    const int nWidth = static_cast<int>(m_layout.m_fDrawWidth);
    const int nHeight = static_cast<int>(m_layout.m_fDrawHeight);
    if (nWidth <= 0 || nHeight <= 0)
        return;
    // On the ground every pixel is laid by its copy: nothing to clear.
    std::unique_ptr<Bitmap> pCache =
        pGround != nullptr ? NewUnclearedContentBitmap(nWidth, nHeight) : NewContentBitmap(nWidth, nHeight);
    if (pCache) {
        Graphics g(pCache.get());
        if (pGround != nullptr) {
            // Copying replaces the pixels with their alpha, which is needed because this bitmap
            // was not cleared: blending would mix in whatever it held. The mode is set back before
            // BuildContent, whose texts and translucent fills have to blend.
            g.SetCompositingMode(CompositingModeSourceCopy);
            RECT cover{0, 0, 0, 0};
            if (GetDataCover(&cover)) {
                // The bands round the cover, as whole-pixel clips.
                const auto band = [&](LONG l, LONG t, LONG r, LONG b) {
                    if (r <= l || b <= t)
                        return;
                    g.SetClip(Rect(l, t, r - l, b - t), CombineModeReplace);
                    g.DrawImage(pGround, 0, 0, nWidth, nHeight);
                };
                // Top and bottom run the full width, left and right only the height of the cover,
                // so no pixel is copied twice. For a picture of 400 by 300 and a cover from 10, 50
                // to 390, 290 the bands are 400 by 50, 400 by 10 and twice 10 by 240. The cover
                // itself stays unset until BuildContent fills it.
                band(0, 0, nWidth, cover.top);
                band(0, cover.bottom, nWidth, nHeight);
                band(0, cover.top, cover.left, cover.bottom);
                band(cover.right, cover.top, nWidth, cover.bottom);
                g.ResetClip();
            } else {
                g.DrawImage(pGround, 0, 0, nWidth, nHeight);
            }
            g.SetCompositingMode(CompositingModeSourceOver);
        }
        // DrawBandOnKeptGrounds copies finished pixels out of the bitmap being painted and finds
        // it through this pointer. It is null outside BuildContent, which makes that method step
        // back.
        m_pBuilding = pCache.get();
        BuildContent(&g);
        m_pBuilding = nullptr;
    }
    // Worked out before release() empties pCache, after which the test would come out false each
    // time.
    m_bContentOnGround = pGround != nullptr && pCache != nullptr;
    SetContentCache(pCache.release());
}

bool CMorvexGrid::GetDataCover(RECT* pBox) const
{
    // BuildContent fills the data area with the cell area's gradient
    // through a clip that holds it, smoothed and unshifted: the pixels it
    // wholly covers take the fill's colour whatever lay there.
    const RectF& rc = m_layout.m_rcData;
    if (!(rc.Width > 0.0f && rc.Height > 0.0f))
        return false;
    // Through a translucent fill the ground would have to show, so an area that is not opaque has
    // no cover and the whole ground is copied.
    if (!FillsOpaque(CColorStyleValues(m_pStyle).Gradient("CellAreaGradient")))
        return false;
    const LONG nWidth = static_cast<LONG>(m_layout.m_fDrawWidth);
    const LONG nHeight = static_cast<LONG>(m_layout.m_fDrawHeight);
    // Rounds inwards, so that only pixels wholly inside count, and keeps within the bitmap: X =
    // 10.4 with a width of 100 gives 11 to 110. The half-covered pixels at the edge need the
    // ground under them.
    pBox->left = std::max<LONG>(0, static_cast<LONG>(std::ceil(rc.X)));
    pBox->top = std::max<LONG>(0, static_cast<LONG>(std::ceil(rc.Y)));
    pBox->right = std::min<LONG>(nWidth, static_cast<LONG>(std::floor(rc.X + rc.Width)));
    pBox->bottom = std::min<LONG>(nHeight, static_cast<LONG>(std::floor(rc.Y + rc.Height)));
    return pBox->right > pBox->left && pBox->bottom > pBox->top;
}

void CMorvexGrid::DrawBackgroundLayer(Graphics* pGraphics)
{
    BuildBackground();
    if (GetBackgroundCache() != nullptr)
        DrawBackgroundCache(pGraphics);
}

void CMorvexGrid::DrawOverContent(Graphics* pGraphics)
{
    // Bars and zone tint go onto the target at each paint and are never part of the cached
    // content. A hidden bar is passed as null.
    CScrollbarPair::DrawBars(pGraphics, m_bHorizontalShown ? GetHorizontalBar() : nullptr,
                             m_bVerticalShown ? GetVerticalBar() : nullptr, m_layout.m_rcCorner);
    DrawZoneHighlight(pGraphics);
}

void CMorvexGrid::DrawContentLayer(Graphics* pGraphics)
{
    // FillContent comes before the test of the cache, so that a cache it drops is rebuilt within
    // the same paint.
    FillContent();
    // A content that already has the ground under it cannot be used here, where the ground is a
    // layer of its own: it would be laid a second time. It is rebuilt on a transparent bitmap.
    if (GetContentCache() == nullptr || m_bContentOnGround)
        BuildContentCache(nullptr);
    if (Bitmap* pCache = GetContentCache())
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
    DrawOverContent(pGraphics);
}

BOOL CMorvexGrid::DrawGroundAndContent(Graphics* pGraphics)
{
    // One picture of both layers: the content painted over a copy of the
    // ground.
    BuildBackground();
    Bitmap* pGround = GetBackgroundCache();
    // FALSE means that nothing has been drawn at all, so the caller has not got half a picture on
    // its hands.
    if (pGround == nullptr)
        return FALSE;
    FillContent();
    if (GetContentCache() == nullptr || !m_bContentOnGround)
        BuildContentCache(pGround);
    if (Bitmap* pContent = GetContentCache())
        CLayerOpacity::Draw(pGraphics, pContent, 0, 0, GetBackgroundOpacity());
    DrawOverContent(pGraphics);
    return TRUE;
}

Rect CMorvexGrid::GetGroundCover(UINT)
{
    return GetBackgroundCache() != nullptr ? GetBackgroundOpacity() : Rect();
}

void CMorvexGrid::DropBackgroundCache()
{
    CMorvexPresentationControl::DropBackgroundCache();
    // A content painted on the old ground goes with it.
    if (m_bContentOnGround)
        DropContentCache();
}

void CMorvexGrid::DrawForegroundLayer(Graphics* pGraphics)
{
    // Each pop-up's own Draw puts it at its place in the parent.
    if (m_pOpenCombo != nullptr)
        m_pOpenCombo->GetList()->Draw(pGraphics, TRUE, kPopupLayers);
    if (m_pOpenColor != nullptr)
        m_pOpenColor->GetPicker()->Draw(pGraphics, TRUE, kPopupLayers);
    if (m_pContextMenu && m_pContextMenu->IsOpen())
        m_pContextMenu->Draw(pGraphics, TRUE, kPopupLayers);
}

void CMorvexGrid::DrawZoneHighlight(Graphics* g)
{
    auto* pZones = dynamic_cast<CMOMVX_Zones*>(m_pDataSource);
    if (pZones == nullptr || m_nZoneHighlight < 0)
        return;
    // The matrix is locked before the layout, in the same order as in BuildContent. Taking them
    // the other way round in one place would let two threads wait for each other for ever.
    CSingleLock matrixLock(&m_matrix.m_lock, TRUE);
    CSingleLock layoutLock(&m_layout.m_lock, TRUE);
    // SetZoneHighlight stores the index unchecked, and the zones can have become fewer since, so
    // it is checked against the present count before GetZone.
    if (m_nZoneHighlight >= pZones->GetChildCount())
        return;
    // Zone colours are COLORREF order.
    const DWORD dwColor = SwapRedBlueBytes(pZones->GetZone(m_nZoneHighlight)->GetColor()) & 0x00FFFFFF;
    // The same colour in two strengths: opaque, and with alpha 0x4F, which is 79 of 255 or about
    // 31 percent, so that the content shows through. A zone colour of 0x000000FF, red in COLORREF
    // order, gives 0xFFFF0000 and 0x4FFF0000.
    const ARGB opaque = 0xFF000000 | dwColor;
    const ARGB faint = 0x4F000000 | dwColor;
    const CColorStyleValues v(m_pStyle);
    if (v.Int("TintBorder") != 0 && m_layout.m_fFrameWidth > 0.0f) {
        const bool bSwap = v.Int("TintDirection") == 1;
        CColorGradient ring;
        ring.SetType(3);
        ring.AddStopArgb(0.0f, bSwap ? faint : opaque);
        ring.AddStopArgb(1.0f, bSwap ? opaque : faint);
        FillRoundFrame(g, m_layout.m_rcControl, m_layout.m_fFrameWidth, m_layout.m_fCornerRadius, ring);
    }
    if (v.Int("TintInterior") != 0) {
        GraphicsPath path;
        AddFramedInteriorPath(path, m_layout.m_rcControl, m_layout.m_fFrameWidth, m_layout.m_fCornerRadius);
        const SolidBrush brush{Color(faint)};
        g->FillPath(&brush, &path);
    }
}

void CMorvexGrid::TakePaintLook()
{
    // The style is asked for these values once per content picture, since the cells and headers
    // use them over and over. DrawHeaderCell, DrawDataCell and DrawCellBorders read m_look, so
    // this has to run before any of them.
    const CColorStyleValues v(m_pStyle);
    PaintLook& k = m_look;
    k.selection = v.Gradient("SelectionGradient");
    k.selectionFrame = v.Gradient("SelectionBorderGradient");
    k.selectedText = v.Color("SelectedTextColor", 0xFF000000);
    k.selectedShadow = v.Color("SelectedShadowColor", 0);
    k.cellText = v.Color("CellTextColor", 0xFF000000);
    k.cellShadow = v.Color("CellShadowColor", 0);
    k.horizontalLine = v.Color("HorizontalLineColor", 0xFF000000);
    k.verticalLine = v.Color("VerticalLineColor", 0xFF000000);
    // The area is the front part of the style's names: "ColumnHeader" gives
    // ColumnHeaderCornerRadius, ColumnHeaderBorderWidth, ColumnHeaderGradient and
    // ColumnHeaderBorderGradient. The names of the text and shadow colours are passed whole, as
    // those of the column headers do not follow that pattern.
    const auto header = [&](PaintLook::Header& h, const CString& area, LPCSTR text, LPCSTR shadow) {
        h.fRadius = v.Float(area + "CornerRadius");
        h.fBorder = v.Float(area + "BorderWidth");
        h.ground = v.Gradient(area + "Gradient");
        h.frame = v.Gradient(area + "BorderGradient");
        h.text = v.Color(text, 0xFF000000);
        h.shadow = v.Color(shadow, 0);
    };
    header(k.column, "ColumnHeader", "HeaderTextColor", "HeaderShadowColor");
    header(k.row, "RowHeader", "RowHeaderTextColor", "RowHeaderShadowColor");
}

void CMorvexGrid::BuildContent(Graphics* g)
{
    SetHighQualityRendering(g);
    TakePaintLook();
    // Both locks are held to the end of the painting, so that other code taking them cannot change
    // the rows or places between reading an index and using it.
    CSingleLock matrixLock(&m_matrix.m_lock, TRUE);
    CSingleLock layoutLock(&m_layout.m_lock, TRUE);
    const CGridLayoutParams& L = m_layout;
    const CColorStyleValues v(m_pStyle);
    const BOOL bFocus = IsFocused();

    if (L.m_bTitleShown && L.m_pTitleFont) {
        const SolidBrush text{Color(v.Color("TitleColor", 0xFF000000))};
        const SolidBrush shadow{Color(v.Color("TitleShadowColor", 0))};
        DrawTextWithShadow(g, m_strTitle, *L.m_pTitleFont, L.m_rcTitle, L.m_fTitleShadowOffset, L.m_fTitleShadowOffset,
                           L.m_pFormat.get(), &text, &shadow);
    }
    if (L.m_bCornerButton && L.m_rcCornerButton.Width > 0.0f && L.m_rcCornerButton.Height > 0.0f) {
        // The clip set for the inside of the corner must not cut the bands drawn after it, so the
        // one found here is put back after the picture.
        Region saved;
        g->GetClip(&saved);
        const float fRadius = v.Float("CornerCellCornerRadius");
        const float fBorder = v.Float("CornerCellBorderWidth");
        if (fRadius > 0.0f) {
            DrawFramedBackground(g, L.m_rcCornerButton, true, fBorder, fRadius, v.Gradient("CornerCellGradient"),
                                 v.Gradient("CornerCellBorderGradient"));
        } else {
            // Square: two rectangle fills and a rectangle clip, no mask.
            const RectF& rc = L.m_rcCornerButton;
            const RectF inner(rc.X + fBorder, rc.Y + fBorder, rc.Width - 2.0f * fBorder, rc.Height - 2.0f * fBorder);
            if (fBorder > 0.0f)
                FillRectGradient(g, rc, v.Gradient("CornerCellBorderGradient"));
            FillRectGradient(g, inner, v.Gradient("CornerCellGradient"));
            g->SetClip(inner, CombineModeIntersect);
        }
        if (m_pTitleImage)
            g->DrawImage(m_pTitleImage.get(), L.m_rcCornerPicture, 0.0f, 0.0f,
                         static_cast<REAL>(m_pTitleImage->GetWidth()), static_cast<REAL>(m_pTitleImage->GetHeight()),
                         UnitPixel);
        g->SetClip(&saved, CombineModeReplace);
    }
    // A first column below 0 means that none is in view. Otherwise both ends count: columns 3 to 7
    // are 5 columns.
    const int nColumnsInView = L.m_nFirstColumn >= 0 ? L.m_nLastColumn - L.m_nFirstColumn + 1 : 0;
    // The number of row header places serves as the number of rows in view for the data cells too,
    // whether or not the header band is shown.
    const int nRowsInView = static_cast<int>(L.m_rowHeaderPlaces.size());
    Region outer;
    g->GetClip(&outer);
    // The kept picture of the band has no focus frame, so a band holding the focus is painted cell
    // by cell below. When DrawBandOnKeptGrounds refuses, it has drawn nothing and left the clip
    // alone, so the second branch starts from the same state.
    if (L.m_bColumnHeadersShown && nColumnsInView > 0 && !(bFocus && m_nFocusZone == zoneColumnHeaders) &&
        DrawBandOnKeptGrounds(g, true, outer, v.Gradient("CellAreaGradient"))) {
        g->SetClip(&outer, CombineModeReplace);
    } else if (L.m_bColumnHeadersShown && nColumnsInView > 0) {
        g->SetClip(L.m_rcColumnBand, CombineModeIntersect);
        FillRectGradient(g, L.m_rcColumnBand, v.Gradient("CellAreaGradient"));
        for (int i = 0; i < static_cast<int>(L.m_columnHeaderPlaces.size()); ++i) {
            const int c = L.m_nFirstColumn + i;
            const bool bCellFocus = bFocus && m_nFocusZone == zoneColumnHeaders && m_nFocusColumnHeader == c;
            DrawHeaderCell(g, *m_matrix.GetColumnHeader(c), L.m_columnHeaderPlaces[static_cast<size_t>(i)], true,
                           bCellFocus);
        }
        g->SetClip(&outer, CombineModeReplace);
    }
    // The row band goes the same two ways as the column band, with its own kept picture.
    if (L.m_bRowHeadersShown && nRowsInView > 0 &&
        !(bFocus && m_nFocusZone == zoneRowHeaders) &&
        DrawBandOnKeptGrounds(g, false, outer, v.Gradient("CellAreaGradient"))) {
        g->SetClip(&outer, CombineModeReplace);
    } else if (L.m_bRowHeadersShown && nRowsInView > 0) {
        g->SetClip(L.m_rcRowBand, CombineModeIntersect);
        FillRectGradient(g, L.m_rcRowBand, v.Gradient("CellAreaGradient"));
        for (int j = 0; j < nRowsInView; ++j) {
            const int r = L.m_nFirstRow + j;
            const bool bCellFocus = bFocus && m_nFocusZone == zoneRowHeaders && m_nFocusRowHeader == r;
            DrawHeaderCell(g, *m_matrix.GetRowHeader(r), L.m_rowHeaderPlaces[static_cast<size_t>(j)], false,
                           bCellFocus);
        }
        g->SetClip(&outer, CombineModeReplace);
    }
    if (L.m_rcData.Width > 0.0f && L.m_rcData.Height > 0.0f) {
        // Whole pixels: the cells' clips in it are rectangles without masks.
        const float fLeft = std::floor(L.m_rcData.X);
        const float fTop = std::floor(L.m_rcData.Y);
        m_rcDataClip = RectF(fLeft, fTop, std::ceil(L.m_rcData.X + L.m_rcData.Width) - fLeft,
                             std::ceil(L.m_rcData.Y + L.m_rcData.Height) - fTop);
        g->SetClip(m_rcDataClip, CombineModeReplace);
        // Where the rows lay their own opaque grounds a fill of one colour
        // below them shows nothing: it goes round them only.
        const CColorGradient area = v.Gradient("CellAreaGradient");
        RECT cover{0, 0, 0, 0};
        if (L.m_bDataShown && FillsOneColour(area) && GetRowGroundCover(nRowsInView, nColumnsInView, &cover)) {
            // Only the clip differs from band to band, while the fill is given the whole data area
            // each time, just as in the undivided case.
            const auto band = [&](float l, float t, float r, float b) {
                if (r <= l || b <= t)
                    return;
                g->SetClip(RectF(l, t, r - l, b - t), CombineModeReplace);
                FillRectGradient(g, L.m_rcData, area);
            };
            const RectF& d = m_rcDataClip;
            const auto x0 = static_cast<float>(cover.left);
            const auto y0 = static_cast<float>(cover.top);
            const auto x1 = static_cast<float>(cover.right);
            const auto y1 = static_cast<float>(cover.bottom);
            band(d.X, d.Y, d.GetRight(), y0);
            band(d.X, y1, d.GetRight(), d.GetBottom());
            band(d.X, y0, x0, y1);
            band(x1, y0, d.GetRight(), y1);
            g->SetClip(m_rcDataClip, CombineModeReplace);
        } else {
            FillRectGradient(g, L.m_rcData, area);
        }
        if (L.m_bDataShown) {
            std::vector<bool> laid;
            for (int j = 0; j < nRowsInView; ++j) {
                // The grounds of a row are laid before its cells, and laid tells DrawDataCell
                // which cells must not fill theirs again: a second fill of a translucent colour
                // would come out darker. Texts put off during the row are drawn by DrawRowTexts at
                // its end, before the next row begins.
                FillRowGrounds(g, j, nColumnsInView, laid);
                for (int i = 0; i < nColumnsInView; ++i) {
                    const int r = L.m_nFirstRow + j;
                    const int c = L.m_nFirstColumn + i;
                    // The places are stored row by row: with 5 columns in view, visible row 2 and
                    // visible column 3 are place 2 * 5 + 3 = 13. The cell itself is fetched by its
                    // matrix indices.
                    DrawDataCell(g, *m_matrix.GetCell(r, c),
                                 L.m_cellPlaces[static_cast<size_t>(j * nColumnsInView + i)], j, i, IsFocusCell(r, c),
                                 laid[static_cast<size_t>(i)]);
                }
                DrawRowTexts(g);
            }
            // The lines come after all rows, since the ground of a later cell would cover a line
            // drawn earlier along its edge.
            DrawGridLines(g);
        }
        g->SetClip(&outer, CombineModeReplace);
        // Drawn after the outer clip is back, so that a frame on the edge of the data area is not
        // cut off by the data clip.
        if (bFocus)
            DrawFocusMarks(g);
    }
    const float ff = L.m_fGridFrameWidth;
    if (ff != 0.0f) {
        const Pen pen(Color(v.Color("FrameLineColor", 0xFF000000)), ff);
        if (L.m_bColumnHeadersShown)
            g->DrawRectangle(&pen, L.m_rcColumnBand);
        if (L.m_bRowHeadersShown && m_matrix.GetRowCount() > 0)
            g->DrawRectangle(&pen, L.m_rcRowBand);
        g->DrawRectangle(&pen, L.m_rcContent);
    }
}

namespace {

void AppendGradientKey(std::vector<float>& key, const CColorGradient& gradient)
{
    // The number of stops goes in ahead of the stops. Without it two gradients with different
    // numbers of stops, written one after the other, could run into each other and give the same
    // key.
    key.push_back(static_cast<float>(gradient.GetType()));
    key.push_back(static_cast<float>(gradient.GetParam1()));
    key.push_back(static_cast<float>(gradient.GetParam2()));
    key.push_back(static_cast<float>(gradient.GetStopCount()));
    for (INT_PTR i = 0; i < gradient.GetStopCount(); ++i) {
        key.push_back(gradient.GetStopPosition(i));
        // Exact as floats: the colour in two halves.
        key.push_back(static_cast<float>(gradient.GetStopColor(i) >> 16));
        // A float holds whole numbers exactly up to 2^24, too few for 32 bits of colour:
        // 0xFF336699 goes in as 0xFF33 = 65331 and 0x6699 = 26265.
        key.push_back(static_cast<float>(gradient.GetStopColor(i) & 0xFFFF));
    }
}

}  // namespace

// Paints a header band with the grounds of its cells taken from a picture kept since an earlier
// paint, so that only pictures and texts are drawn anew. The key holds the numbers the grounds
// depend on: the band, the border, the drawing modes, three gradients and each cell's rectangle.
// False means that the band does not suit this way, and nothing has been drawn.
bool CMorvexGrid::DrawBandOnKeptGrounds(Graphics* g, bool bColumn, const Region& outer, const CColorGradient& area)
{
    const CGridLayoutParams& L = m_layout;
    const PaintLook::Header& h = bColumn ? m_look.column : m_look.row;
    const RectF& band = bColumn ? L.m_rcColumnBand : L.m_rcRowBand;
    const std::vector<GridCellPlaces>& places = bColumn ? L.m_columnHeaderPlaces : L.m_rowHeaderPlaces;
    const int nFirst = bColumn ? L.m_nFirstColumn : L.m_nFirstRow;
    const auto header = [&](int i) -> CGridCell& {
        return bColumn ? *m_matrix.GetColumnHeader(nFirst + i) : *m_matrix.GetRowHeader(nFirst + i);
    };
    const int nCells = static_cast<int>(places.size());
    const auto whole = [](float f) { return std::floor(f) == f; };
    Matrix world;
    // The pixels the band's fill wholly covers, and the cells on them, are
    // laid by opaque fills whatever lay there: those are kept.
    const float fLeft = std::ceil(band.X);
    const float fTop = std::ceil(band.Y);
    const float fRight = std::floor(band.GetRight());
    const float fBottom = std::floor(band.GetBottom());
    // Each test guards the match between kept and fresh pixels. A moved or clipped Graphics would
    // put the copy in the wrong place or cut it, and round corners or translucent fills would
    // carry the pixels of an earlier page into this one.
    if (m_pBuilding == nullptr || nCells <= 0 || !outer.IsInfinite(g) || g->GetTransform(&world) != Ok ||
        world.IsIdentity() == FALSE || !(fRight > fLeft) || !(fBottom > fTop) || h.fRadius > 0.0f ||
        h.fBorder < 0.0f || !FillsOpaque(area) || !FillsOpaque(h.ground) || (h.fBorder > 0.0f && !FillsOpaque(h.frame)))
        return false;
    std::vector<float> key{band.X, band.Y, band.Width, band.Height, h.fBorder,
                           static_cast<float>(g->GetSmoothingMode()), static_cast<float>(g->GetPixelOffsetMode())};
    AppendGradientKey(key, area);
    AppendGradientKey(key, h.ground);
    AppendGradientKey(key, h.frame);
    // The end of the cell before, starting at the band's own edge. A first column scrolled partly
    // out, beginning at 95 in a band from 100, therefore fails the test below and sends the whole
    // band to the slower way.
    float fEnd = bColumn ? band.X : band.Y;
    for (int i = 0; i < nCells; ++i) {
        // A cell with a gradient or colour of its own, or a selected one, has a ground the key
        // knows nothing about, so one such cell is enough to refuse the band. Edges off whole
        // pixels would be smoothed into their neighbours and are refused too.
        const CGridCell& cell = header(i);
        const RectF& rc = places[static_cast<size_t>(i)].rcCell;
        // Cells apart, one after the other: what one draws in itself meets
        // no other.
        if (cell.m_pBackGradient || cell.m_backColor != CMorvexGridMatrix::kStyleColor || cell.m_bSelected ||
            !whole(rc.X) || !whole(rc.Y) || !whole(rc.Width) || !whole(rc.Height) || (bColumn ? rc.X : rc.Y) < fEnd ||
            !(rc.Width > 0.0f) || !(rc.Height > 0.0f))
            return false;
        fEnd = bColumn ? rc.GetRight() : rc.GetBottom();
        key.insert(key.end(), {rc.X, rc.Y, rc.Width, rc.Height});
    }
    // The clip stays on the band from here on, and the caller puts its own back after a true
    // answer.
    g->SetClip(band, CombineModeIntersect);
    const Rect pixels(static_cast<INT>(fLeft), static_cast<INT>(fTop), static_cast<INT>(fRight - fLeft),
                      static_cast<INT>(fBottom - fTop));
    // The band's edge pixels take its fill over what lies there, each page.
    FillRectGradient(g, band, area);
    const auto ground = [&](const RectF& rc) {
        const RectF inner(rc.X + h.fBorder, rc.Y + h.fBorder, rc.Width - 2.0f * h.fBorder, rc.Height - 2.0f * h.fBorder);
        if (h.fBorder > 0.0f)
            FillRectGradient(g, rc, h.frame);
        FillRectGradient(g, inner, h.ground);
    };
    KeptBand& kept = m_keptBands[bColumn ? 1 : 0];
    // The floats are compared exactly: a band moved or scrolled by a fraction counts as another
    // band and is painted again.
    if (kept.pPicture && kept.key == key) {
        g->DrawImage(kept.pPicture.get(), pixels.X, pixels.Y, pixels.Width, pixels.Height);
        // A cell reaching past the kept pixels (the last one, cut) is filled
        // again: on the kept ones its opaque fill lays what they hold.
        for (int i = 0; i < nCells; ++i) {
            const RectF& rc = places[static_cast<size_t>(i)].rcCell;
            if (rc.X < fLeft || rc.Y < fTop || rc.GetRight() > fRight || rc.GetBottom() > fBottom)
                ground(rc);
        }
    } else {
        for (int i = 0; i < nCells; ++i)
            ground(places[static_cast<size_t>(i)].rcCell);
        // Copied after the grounds and before pictures and texts, so that the kept picture holds
        // grounds alone and can serve other texts. The pixels are whole band coordinates, which
        // match the bitmap only because the transform was found to be the identity. A failed copy
        // leaves null, and the next paint fills the grounds again.
        kept.pPicture.reset(m_pBuilding->Clone(pixels, PixelFormat32bppPARGB));
        kept.key = std::move(key);
    }
    // The last argument tells DrawHeaderCell that the grounds are there: it then sets the clip and
    // draws picture and text. The focus is false because BuildContent does not come here for a
    // band that holds it.
    for (int i = 0; i < nCells; ++i)
        DrawHeaderCell(g, header(i), places[static_cast<size_t>(i)], bColumn, false, false);
    return true;
}

void CMorvexGrid::DrawHeaderCell(Graphics* g, CGridCell& cell, const GridCellPlaces& places, bool bColumn,
                                 bool bFocus, bool bGround)
{
    const PaintLook::Header& h = bColumn ? m_look.column : m_look.row;
    // Several steps below narrow the clip, and the one found here is put back before the method
    // ends, so the next header starts from the band's clip again.
    Region saved;
    g->GetClip(&saved);
    // Square cells clip to their rectangle, which costs no mask.
    const bool bRound = h.fRadius > 0.0f;
    // Besides painting, this narrows the clip of a square cell to the inside of its frame, so that
    // a long text or a large picture cannot run over the border. That is why the clip is set even
    // when bGround is false and nothing is filled.
    const auto framed = [&](const CColorGradient& ground, const CColorGradient& frame) {
        if (bRound) {
            DrawFramedBackground(g, places.rcCell, true, h.fBorder, h.fRadius, ground, frame);
            return;
        }
        // The frame's gradient under the whole cell, the ground's inside it.
        const RectF inner(places.rcCell.X + h.fBorder, places.rcCell.Y + h.fBorder,
                          places.rcCell.Width - 2.0f * h.fBorder, places.rcCell.Height - 2.0f * h.fBorder);
        if (bGround) {
            if (h.fBorder > 0.0f)
                FillRectGradient(g, places.rcCell, frame);
            FillRectGradient(g, inner, ground);
        }
        g->SetClip(inner, CombineModeIntersect);
    };
    // A gradient set on the cell comes first, then a colour set on the cell, then the style's
    // ground. A cell with a colour of its own is filled plainly, with neither a frame nor a
    // narrowed clip.
    if (cell.m_pBackGradient)
        framed(*cell.m_pBackGradient, h.frame);
    else if (cell.m_backColor != CMorvexGridMatrix::kStyleColor) {
        const SolidBrush brush{Color(cell.m_backColor)};
        g->FillRectangle(&brush, places.rcCell);
    } else {
        framed(h.ground, h.frame);
    }
    if (cell.m_bSelected) {
        if (bColumn) {
            framed(m_look.selection, m_look.selectionFrame);
        } else {
            FillRectGradient(g, places.rcCell, m_look.selection);
            g->SetClip(places.rcContent, CombineModeIntersect);
        }
    }
    if (Bitmap* pPicture = cell.GetPicture())
        g->DrawImage(pPicture, places.rcPicture, 0.0f, 0.0f, static_cast<REAL>(pPicture->GetWidth()),
                     static_cast<REAL>(pPicture->GetHeight()), UnitPixel);
    const Font* pFont = bColumn ? m_layout.m_pColumnHeaderFont.get() : m_layout.m_pRowHeaderFont.get();
    if (!cell.m_strText.IsEmpty() && pFont != nullptr) {
        const float fShadow = m_layout.m_fCellShadowOffset;
        // Selection decides the text colour before the cell's own colour is looked at, so that the
        // text stays readable on the selection's ground.
        if (cell.m_bSelected) {
            const SolidBrush text{Color(m_look.selectedText)};
            const SolidBrush shadow{Color(m_look.selectedShadow)};
            DrawTextWithShadow(g, cell.m_strText, *pFont, places.rcText, fShadow, fShadow, m_layout.m_pFormat.get(),
                               &text, &shadow);
        } else if (cell.m_textColor == CMorvexGridMatrix::kStyleColor) {
            const SolidBrush text{Color(h.text)};
            const SolidBrush shadow{Color(h.shadow)};
            DrawTextWithShadow(g, cell.m_strText, *pFont, places.rcText, fShadow, fShadow, m_layout.m_pFormat.get(),
                               &text, &shadow);
        } else {
            // An explicit colour stands alone, without the style's shadow.
            const SolidBrush text{Color(cell.m_textColor)};
            DrawTextWithShadow(g, cell.m_strText, *pFont, places.rcText, 0.0f, 0.0f, m_layout.m_pFormat.get(), &text,
                               &text);
        }
    }
    // The clip is put back before the focus frame is drawn: the frame runs along the edge of the
    // cell, which the inner clip would cut away.
    g->SetClip(&saved, CombineModeReplace);
    if (bFocus)
        DrawRoundRect(g, places.rcCell, h.fRadius);
}

bool CMorvexGrid::IsFocusCell(int nRow, int nColumn) const
{
    // A single cell is framed in cell mode alone. Where rows or columns are linked, DrawFocusMarks
    // draws the frame round the whole row or column instead.
    return IsFocused() && m_nFocusZone == zoneData && m_layout.m_bCellMode && m_nFocusRow == nRow &&
           m_nFocusColumn == nColumn;
}

bool CMorvexGrid::HasPlainGround(const CGridCell& cell, bool bFocus) const
{
    // These tests have to agree with the ones by which DrawDataCell fills a ground. If they
    // differed, a run would cover an empty cell that is meant to show the area behind it, or leave
    // out one that is meant to be filled.
    const bool bPlainEmpty = cell.m_nKind == CGridCell::kindText && cell.m_strText.IsEmpty() &&
                             cell.GetPicture() == nullptr;
    // The focus frame may reach into the next cells, which must cover it as
    // before: a focused cell fills its own ground.
    return !bFocus && !cell.m_pBackGradient && (!bPlainEmpty || m_layout.m_bPaintEmptyCells);
}

// Splits one visible row into runs of neighbouring cells that share a ground colour and touch
// without a gap. Colours red, red and blue on touching cells give two runs, columns 0 to 1 and
// column 2. Cells without a plain ground belong to no run and end the one before them. The column
// numbers in a run count from the first column in view.
void CMorvexGrid::RowGroundRuns(int nVisibleRow, int nColumnsInView, std::vector<GroundRun>& runs) const
{
    const CGridLayoutParams& L = m_layout;
    const int r = L.m_nFirstRow + nVisibleRow;
    runs.clear();
    for (int i = 0; i < nColumnsInView;) {
        const CGridCell& first = *m_matrix.GetCell(r, L.m_nFirstColumn + i);
        if (!HasPlainGround(first, IsFocusCell(r, L.m_nFirstColumn + i))) {
            ++i;
            continue;
        }
        RECT run = L.m_cellPlaces[static_cast<size_t>(nVisibleRow * nColumnsInView + i)].rcPixels;
        int k = i + 1;
        for (; k < nColumnsInView; ++k) {
            const CGridCell& next = *m_matrix.GetCell(r, L.m_nFirstColumn + k);
            const RECT& rc = L.m_cellPlaces[static_cast<size_t>(nVisibleRow * nColumnsInView + k)].rcPixels;
            if (next.m_backColor != first.m_backColor || !HasPlainGround(next, IsFocusCell(r, L.m_nFirstColumn + k)) ||
                rc.left != run.right || rc.top != run.top || rc.bottom != run.bottom)
                break;
            run.right = rc.right;
        }
        GroundRun ground;
        // A cell at the edge can reach out of the data area, so the run is cut to the data clip.
        // That gives the fill its right extent without setting a clip.
        RectF::Intersect(ground.rc, ToRectF(run), m_rcDataClip);
        ground.color = first.m_backColor;
        ground.nFirst = i;
        ground.nLast = k - 1;
        runs.push_back(ground);
        // k is the first cell that did not fit the run, so it starts the next one and no cell is
        // looked at as a start twice.
        i = k;
    }
}

void CMorvexGrid::FillRowGrounds(Graphics* g, int nVisibleRow, int nColumnsInView, std::vector<bool>& laid)
{
    // A fill per cell cost more than the rest of a page of short texts:
    // touching cells of one colour are filled as one, to the same pixels.
    laid.assign(static_cast<size_t>(nColumnsInView), false);
    // m_groundRuns is emptied and filled again for each row, so its memory is reused over the
    // page.
    RowGroundRuns(nVisibleRow, nColumnsInView, m_groundRuns);
    for (const GroundRun& run : m_groundRuns) {
        const SolidBrush brush{Color(run.color)};
        g->FillRectangle(&brush, run.rc);
        for (int m = run.nFirst; m <= run.nLast; ++m)
            laid[static_cast<size_t>(m)] = true;
    }
}

bool CMorvexGrid::GetRowGroundCover(int nRowsInView, int nColumnsInView, RECT* pBox) const
{
    // The runs lie on whole pixels (cell pixels within the whole-pixel
    // data clip): a row covers its span when one chain of opaque runs
    // touching each other holds every column.
    std::vector<GroundRun> runs;
    bool bAny = false;
    for (int j = 0; j < nRowsInView; ++j) {
        // RowGroundRuns cuts to m_rcDataClip, so BuildContent has to set that for the present
        // layout before it asks for a cover.
        RowGroundRuns(j, nColumnsInView, runs);
        // The runs have to begin at the first column in view and end at the last. The first row
        // that fails ends the search, and the rows above it still count.
        if (runs.empty() || runs.front().nFirst != 0 || runs.back().nLast != nColumnsInView - 1)
            break;
        bool bChain = true;
        for (size_t k = 0; k < runs.size() && bChain; ++k) {
            const GroundRun& run = runs[k];
            // A run counts if its colour is opaque and it starts one column after the last run,
            // exactly where that one ends and at the same height. Comparing floats for equality
            // works here because the edges are whole numbers.
            bChain = (run.color >> 24) == 0xFF && run.rc.Width > 0.0f && run.rc.Height > 0.0f &&
                     (k == 0 || (run.nFirst == runs[k - 1].nLast + 1 && run.rc.X == runs[k - 1].rc.GetRight() &&
                                 run.rc.Y == runs[k - 1].rc.Y && run.rc.Height == runs[k - 1].rc.Height));
        }
        if (!bChain)
            break;
        const RECT row{static_cast<LONG>(runs.front().rc.X), static_cast<LONG>(runs.front().rc.Y),
                       static_cast<LONG>(runs.back().rc.GetRight()), static_cast<LONG>(runs.front().rc.GetBottom())};
        // The box is written once a first row is found, so with a false answer it is as the caller
        // left it.
        if (!bAny) {
            *pBox = row;
            bAny = true;
        } else if (row.left == pBox->left && row.right == pBox->right && row.top == pBox->bottom) {
            // Rows are stacked while they keep the same left and right edge and touch: 50 to 70
            // and 70 to 90 become 50 to 90. A row that does not fit ends the search, which makes
            // the cover smaller but keeps every pixel in it covered.
            pBox->bottom = row.bottom;
        } else {
            break;
        }
    }
    return bAny;
}

// Lays the ground and the selection, then the picture, the text and the parts of the cell's kind,
// then its borders and focus frame. A clip is set only when something could reach past the cell.
// Plain texts are often not drawn at once but queued, and DrawRowTexts then draws several of them
// in one call.
void CMorvexGrid::DrawDataCell(Graphics* g, CGridCell& cell, const GridCellPlaces& places, int nVisibleRow,
                               int nVisibleColumn, bool bFocus, bool bGroundLaid)
{
    const CGridLayoutParams& L = m_layout;
    const bool bPlainEmpty = cell.m_nKind == CGridCell::kindText && cell.m_strText.IsEmpty() &&
                             cell.GetPicture() == nullptr;
    // Nothing of such a cell would be visible. Its borders are skipped as well, but the lines of
    // DrawGridLines still pass round it.
    if (bPlainEmpty && !L.m_bPaintEmptyCells && !cell.m_bSelected && !bFocus)
        return;
    const CColorStyleValues v(m_pStyle);
    const RectF rcPixels = ToRectF(places.rcPixels);
    RectF rcClip;
    RectF::Intersect(rcClip, rcPixels, m_rcDataClip);
    // True when the text and its shadow lie within the visible part of the cell, so that no clip
    // is needed. In a cell ending at 100, a text ending at 98 fits with a shadow offset of 2 and
    // does not fit with one of 3.
    const bool bInside = cell.m_nKind == CGridCell::kindText && cell.GetPicture() == nullptr &&
                         places.rcText.X >= rcClip.X && places.rcText.Y >= rcClip.Y &&
                         places.rcText.GetRight() + std::fabs(L.m_fCellShadowOffset) <= rcClip.GetRight() &&
                         places.rcText.GetBottom() + std::fabs(L.m_fCellShadowOffset) <= rcClip.GetBottom();
    // A plain cell draws only within its pixels, which no other cell's
    // share: the texts of the cells before it may wait while it draws, and
    // its own text without a shadow, inside it, may join them.
    const bool bCellLines = (L.m_bHorizontalLines && L.m_fCellBorderHeight > 0.0f) ||
                            (L.m_bVerticalLines && L.m_fCellBorderWidth > 0.0f);
    const bool bPlain = !bFocus && !bCellLines && cell.m_nKind == CGridCell::kindText &&
                        cell.GetPicture() == nullptr && (cell.m_strText.IsEmpty() || bInside);
    // Only texts without a shadow and with every byte below 0x80 can wait; the rest are drawn at
    // once. The cast is needed because a char can be signed: a byte of 0x80 or more would then be
    // negative and pass the comparison.
    const bool bTextWaits = bPlain && !cell.m_strText.IsEmpty() && L.m_pCellFont && L.m_fCellShadowOffset == 0.0f &&
                            std::all_of(cell.m_strText.str().begin(), cell.m_strText.str().end(),
                                        [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    // Waiting texts are drawn before anything that could touch them: a cell that is not plain, or
    // one whose visible part meets the cells they belong to. Otherwise this cell's fill could
    // cover a text that should lie beside or above it.
    if (!m_rowTexts.empty() && (!bPlain || rcClip.IntersectsWith(m_rowTextCells)))
        DrawRowTexts(g);
    // The grounds fill the clipped cell itself; the clip is set only for
    // what might reach past it.
    if ((!bPlainEmpty || L.m_bPaintEmptyCells) && !bGroundLaid) {
        if (cell.m_pBackGradient) {
            FillRectGradientInBounds(g, rcClip, rcPixels, *cell.m_pBackGradient);
        } else {
            const SolidBrush brush{Color(cell.m_backColor)};
            g->FillRectangle(&brush, rcClip);
        }
    }
    // The selection goes over the ground and not in its place, so a translucent selection lets the
    // cell's own colour show through.
    if (cell.m_bSelected)
        FillRectGradientInBounds(g, rcClip, rcPixels, m_look.selection);
    // The clip is set after the fills, which are cut to rcClip already, and is needed for
    // pictures, buttons and texts that could reach into the next cell.
    if (!bInside)
        g->SetClip(rcClip, CombineModeReplace);

    const bool bPressed = m_pressed.x == nVisibleRow && m_pressed.y == nVisibleColumn;
    const bool bHovered = m_hovered.x == nVisibleRow && m_hovered.y == nVisibleColumn;
    // The look of a part: pressed, open, hovered, else normal.
    const auto look = [&](LPCSTR name, bool bOpen, LPCSTR pressedOrOpen) {
        CString key = name;
        if (bPressed && pressedOrOpen != nullptr && CString(pressedOrOpen) == "Pressed")
            key += "Pressed";
        else if (bOpen)
            key += "Open";
        else if (bHovered)
            key += "Hot";
        return key;
    };
    const auto framed = [&](const RectF& rc, LPCSTR base, const CString& state) {
        // state is the base name with a suffix, and the suffix is cut out here: base "ComboButton"
        // and state "ComboButtonHot" leave "Hot", giving ComboButtonHotGradient and
        // ComboButtonHotBorderGradient. Border width and radius are read under the base name and
        // are the same in each state. A state that does not begin with its base would give wrong
        // names.
        const CString rest = state.Mid(static_cast<int>(strlen(base)));
        DrawFramedBackground(g, rc, false, v.Float(CString(base) + "BorderWidth"),
                             v.Float(CString(base) + "CornerRadius"), v.Gradient(CString(base) + rest + "Gradient"),
                             v.Gradient(CString(base) + rest + "BorderGradient"));
    };
    const auto arrowColour = [&](bool bOpen) {
        return bOpen ? v.Color("ComboArrowOpenColor", 0xFFFFFFFF)
               : bHovered ? v.Color("ComboArrowHotColor", 0xFF000000)
                          : v.Color("ComboArrowColor", 0xFF000000);
    };
    const auto picture = [&]() {
        if (Bitmap* pPicture = cell.GetPicture())
            g->DrawImage(pPicture, places.rcPicture, 0.0f, 0.0f, static_cast<REAL>(pPicture->GetWidth()),
                         static_cast<REAL>(pPicture->GetHeight()), UnitPixel);
    };
    const auto text = [&]() {
        if (cell.m_strText.IsEmpty() || !L.m_pCellFont)
            return;
        const float fShadow = L.m_fCellShadowOffset;
        const ARGB textColor = cell.m_bSelected                                     ? m_look.selectedText
                               : cell.m_textColor == CMorvexGridMatrix::kStyleColor ? m_look.cellText
                                                                                     : cell.m_textColor;
        if (bTextWaits) {
            // All the waiting texts are drawn with one brush, so a change of colour sends out
            // those collected so far.
            if (!m_rowTexts.empty() && textColor != m_rowTextColor)
                DrawRowTexts(g);
            // The box round the cells of the waiting texts grows with each one. The test before
            // the ground fill uses it to see whether a new cell meets them.
            if (m_rowTexts.empty())
                m_rowTextCells = rcClip;
            else
                RectF::Union(m_rowTextCells, m_rowTextCells, rcClip);
            m_rowTextColor = textColor;
            m_rowTexts.push_back(StringBox{cell.m_strText.str().c_str(), cell.m_strText.GetLength(), places.rcText});
            return;
        }
        const SolidBrush main{Color(textColor)};
        const SolidBrush shadow{Color(cell.m_bSelected ? m_look.selectedShadow : m_look.cellShadow)};
        DrawTextWithShadow(g, cell.m_strText, *L.m_pCellFont, places.rcText, fShadow, fShadow, L.m_pFormat.get(),
                           &main, &shadow);
    };
    switch (cell.m_nKind) {
    case CGridCell::kindCheckBox: {
        const CString state = bPressed ? CString("CheckBoxPressed") : bHovered ? CString("CheckBoxHot") : CString("CheckBox");
        // The box has its place in the cell's own m_rcPicture, and the check mark is stretched
        // over the same rectangle.
        framed(cell.m_rcPicture, "CheckBox", state);
        if (cell.GetCheck() && L.m_pCheckMark)
            g->DrawImage(L.m_pCheckMark.get(), cell.m_rcPicture, 0.0f, 0.0f, static_cast<REAL>(L.m_nCheckMarkWidth),
                         static_cast<REAL>(L.m_nCheckMarkHeight), UnitPixel);
        text();
        break;
    }
    case CGridCell::kindCombo: {
        // The kind decides the cast, so a cell marked kindCombo has to be a CGridCellCombo;
        // nothing checks it here. The same goes for the colour and details cells below.
        auto& combo = static_cast<CGridCellCombo&>(cell);
        picture();
        text();
        framed(combo.m_rcButton, "ComboButton", look("ComboButton", combo.m_bOpen != 0, nullptr));
        const SolidBrush arrow{Color(arrowColour(combo.m_bOpen != 0))};
        g->FillPolygon(&arrow, combo.m_arrow, 3);
        break;
    }
    case CGridCell::kindColor: {
        auto& colour = static_cast<CGridCellColorPicker&>(cell);
        const bool bOpen = colour.m_bOpen != 0;
        const CString frameName = bOpen ? "ColorSwatchOpenBorderGradient"
                                  : bHovered ? "ColorSwatchHotBorderGradient"
                                             : "ColorSwatchBorderGradient";
        DrawFramedBackground(g, colour.m_rcSwatch, false, v.Float("ColorSwatchBorderWidth"),
                             v.Float("ColorSwatchCornerRadius"), colour.m_swatch, v.Gradient(frameName));
        framed(colour.m_rcButton, "ColorButton", look("ColorButton", bOpen, nullptr));
        PointF arrow[3];
        const RectF& rc = colour.m_rcButton;
        // A triangle pointing down, centred on the button and twice as wide as it is high. A
        // button of 16 by 20 with a largest size of 10 gives min(16 - 2, 10) = 10, and round a
        // centre of 50, 50 the points are 45, 47.5 and 55, 47.5 and 50, 52.5.
        const float fSide = std::min(std::min(rc.Width, rc.Height) - 2.0f, L.m_fComboArrowMaxSize);
        const float cx = rc.X + rc.Width / 2.0f;
        const float cy = rc.Y + rc.Height / 2.0f;
        arrow[0] = PointF(cx - fSide / 2.0f, cy - fSide / 4.0f);
        arrow[1] = PointF(cx + fSide / 2.0f, cy - fSide / 4.0f);
        arrow[2] = PointF(cx, cy + fSide / 4.0f);
        const SolidBrush brush{Color(arrowColour(bOpen))};
        g->FillPolygon(&brush, arrow, 3);
        break;
    }
    case CGridCell::kindDetails: {
        auto& details = static_cast<CGridCellDetails&>(cell);
        picture();
        text();
        // OnHover sets m_pHoveredDetails only while the pointer is on the button itself, so
        // elsewhere in the cell the button keeps its normal look. A pressed button shows as
        // pressed whether or not the pointer is on it.
        const bool bOver = m_pHoveredDetails == &details;
        const CString state = details.m_bPressed ? "DetailsButtonPressed" : bOver ? "DetailsButtonHot" : "DetailsButton";
        framed(ToRectF(details.m_rcButton), "DetailsButton", state);
        const SolidBrush dot{Color(details.m_bPressed ? v.Color("DetailsDotPressedColor", 0xFFFFFFFF)
                                   : bOver           ? v.Color("DetailsDotHotColor", 0xFF000000)
                                                     : v.Color("DetailsDotColor", 0xFF000000))};
        for (const RECT& rc : details.m_rcDots)
            g->FillRectangle(&dot, ToRectF(rc));
        break;
    }
    default:
        picture();
        text();
        break;
    }
    // Back to the data clip, because the next cells may draw without setting a clip of their own
    // and rely on this one.
    if (!bInside)
        g->SetClip(m_rcDataClip, CombineModeReplace);
    DrawCellBorders(g, places.rcPixels);
    if (bFocus)
        DrawRoundRect(g, places.rcCell, 0.0f);
}

void CMorvexGrid::DrawRowTexts(Graphics* g)
{
    if (m_rowTexts.empty())
        return;
    const SolidBrush brush{Color(m_rowTextColor)};
    g->DrawStrings(m_rowTexts.data(), static_cast<INT>(m_rowTexts.size()), m_layout.m_pCellFont.get(),
                   m_layout.m_pFormat.get(), &brush);
    // An empty list is what makes the next waiting text start a new box and colour. If the texts
    // stayed in it they would be drawn again with the next batch.
    m_rowTexts.clear();
}

void CMorvexGrid::DrawCellBorders(Graphics* g, const RECT& rc)
{
    const CGridLayoutParams& L = m_layout;
    // These borders and the lines of DrawGridLines exclude each other: here the border height has
    // to be above 0, there 0 or less, and the vertical lines follow the border width in the same
    // way.
    if (L.m_bHorizontalLines && L.m_fCellBorderHeight > 0.0f) {
        const Pen pen(Color(m_look.horizontalLine), L.m_fHorizontalLineWidth);
        const REAL l = static_cast<REAL>(rc.left);
        const REAL r = static_cast<REAL>(rc.right);
        // Half a pixel inwards from the edge: a cell from 40 to 60 gets its lines at 40.5 and
        // 59.5, both within the cell.
        g->DrawLine(&pen, l, static_cast<REAL>(rc.top) + 0.5f, r, static_cast<REAL>(rc.top) + 0.5f);
        g->DrawLine(&pen, l, static_cast<REAL>(rc.bottom) - 0.5f, r, static_cast<REAL>(rc.bottom) - 0.5f);
    }
    if (L.m_bVerticalLines && L.m_fCellBorderWidth > 0.0f) {
        const Pen pen(Color(m_look.verticalLine), L.m_fVerticalLineWidth);
        const REAL t = static_cast<REAL>(rc.top);
        const REAL b = static_cast<REAL>(rc.bottom);
        g->DrawLine(&pen, static_cast<REAL>(rc.left) + 0.5f, t, static_cast<REAL>(rc.left) + 0.5f, b);
        g->DrawLine(&pen, static_cast<REAL>(rc.right) - 0.5f, t, static_cast<REAL>(rc.right) - 0.5f, b);
    }
}

void CMorvexGrid::DrawGridLines(Graphics* g)
{
    const CGridLayoutParams& L = m_layout;
    // Without a column or a row in view there are no spans to take the ends of the lines from, and
    // -1 would be used as an index below.
    if (L.m_nFirstColumn < 0 || L.m_nLastRow < L.m_nFirstRow)
        return;
    const CColorStyleValues v(m_pStyle);
    const RECT& first = L.m_columnSpans[static_cast<size_t>(L.m_nFirstColumn)];
    const RECT& last = L.m_columnSpans[static_cast<size_t>(L.m_nLastColumn)];
    const float h = static_cast<float>(L.GetRowHeight());
    const float fTop = std::ceil(L.m_rcData.Y);
    const int nRowsInView = L.m_nLastRow - L.m_nFirstRow + 1;
    if (L.m_bHorizontalLines && L.m_fCellBorderHeight <= 0.0f) {
        const Pen pen(Color(v.Color("HorizontalLineColor", 0xFF000000)), L.m_fHorizontalLineWidth);
        // One line more than there are rows, to close the last one: 3 rows of 20 from a top of 50
        // give lines at 50.5, 70.5, 90.5 and 110.5.
        for (int j = 0; j <= nRowsInView; ++j) {
            const REAL y = fTop + static_cast<float>(j) * h + 0.5f;
            g->DrawLine(&pen, static_cast<REAL>(first.left), y, static_cast<REAL>(last.right), y);
        }
    }
    if (L.m_bVerticalLines && L.m_fCellBorderWidth <= 0.0f) {
        const Pen pen(Color(v.Color("VerticalLineColor", 0xFF000000)), L.m_fVerticalLineWidth);
        const REAL yBottom = fTop + static_cast<float>(nRowsInView) * h;
        // The loop runs one past the last column. That extra turn takes the right edge of the last
        // column, as there is no further span whose left edge could serve.
        for (int c = L.m_nFirstColumn; c <= L.m_nLastColumn + 1; ++c) {
            const LONG x = c <= L.m_nLastColumn ? L.m_columnSpans[static_cast<size_t>(c)].left : last.right;
            g->DrawLine(&pen, static_cast<REAL>(x) + 0.5f, fTop, static_cast<REAL>(x) + 0.5f, yBottom);
        }
    }
}

void CMorvexGrid::DrawFocusMarks(Graphics* g)
{
    const CGridLayoutParams& L = m_layout;
    const float h = static_cast<float>(L.GetRowHeight());
    // With linked rows the focus frames the whole row over the columns in view. The row comes from
    // the data focus or from the row header focus, whichever zone is active, and one scrolled out
    // of view gets no frame.
    if (L.m_bRowsLinked && (m_nFocusZone == zoneData || m_nFocusZone == zoneRowHeaders)) {
        const int r = m_nFocusZone == zoneData ? m_nFocusRow : m_nFocusRowHeader;
        if (r >= L.m_nFirstRow && r <= L.m_nLastRow && L.m_nFirstColumn >= 0) {
            const float y = std::ceil(L.m_rcData.Y) + static_cast<float>(r - L.m_nFirstRow) * h;
            const float x = static_cast<float>(L.m_columnSpans[static_cast<size_t>(L.m_nFirstColumn)].left);
            const float r2 = static_cast<float>(L.m_columnSpans[static_cast<size_t>(L.m_nLastColumn)].right);
            // One less each way puts the right and bottom lines of the frame inside the row:
            // columns from 100 to 300 give a frame 199 wide.
            DrawRoundRect(g, RectF(x, y, r2 - x - 1.0f, h - 1.0f), 0.0f);
        }
    }
    if (L.m_bColumnsLinked && (m_nFocusZone == zoneData || m_nFocusZone == zoneColumnHeaders)) {
        const int c = m_nFocusZone == zoneData ? m_nFocusColumn : m_nFocusColumnHeader;
        // The test for c >= 0 is not covered by the others: when no column is in view the first
        // column is below 0, and a focus of -1 could pass and be used as an index.
        if (c >= L.m_nFirstColumn && c <= L.m_nLastColumn && c >= 0) {
            const RECT& span = L.m_columnSpans[static_cast<size_t>(c)];
            const float y = std::ceil(L.m_rcData.Y);
            const float fHeight = static_cast<float>(L.m_nLastRow - L.m_nFirstRow + 1) * h;
            DrawRoundRect(g, RectF(static_cast<REAL>(span.left), y, static_cast<REAL>(span.right - span.left - 1),
                                   fHeight - 1.0f),
                          0.0f);
        }
    }
}

// --- Hit tests ---------------------------------------------------------------------------------------

PointF CMorvexGrid::ToLayout(POINT point) const
{
    // Mouse points count from the corner of the window, the layout's rectangles do not include the
    // offset. A point has to go through here before any hit test on the layout.
    return PointF(static_cast<REAL>(point.x) - m_layout.m_fOffsetX, static_cast<REAL>(point.y) - m_layout.m_fOffsetY);
}

// HitTestCell answers the column in x and the row in y. This method turns them round and counts
// from the first ones in view: matrix row 12 and column 4, with first row 10 and first column 3,
// give {2, 1}. Mixing up the two kinds of point swaps rows and columns without any error.
POINT CMorvexGrid::HitVisibleCell(const PointF& pt) const
{
    const POINT cell = m_layout.HitTestCell(pt.X, pt.Y);
    if (cell.x < 0 || cell.y < 0 || cell.y < m_layout.m_nFirstRow || cell.y > m_layout.m_nLastRow ||
        cell.x < m_layout.m_nFirstColumn || cell.x > m_layout.m_nLastColumn)
        return POINT{-1, -1};
    return POINT{cell.y - m_layout.m_nFirstRow, cell.x - m_layout.m_nFirstColumn};
}

CGridCell* CMorvexGrid::VisibleCell(int nVisibleRow, int nVisibleColumn) const
{
    // The {-1, -1} of HitVisibleCell gives null, so its answer can be passed in unchecked. The
    // callers' dynamic_cast then gives null as well.
    if (nVisibleRow < 0 || nVisibleColumn < 0)
        return nullptr;
    return m_matrix.GetCell(m_layout.m_nFirstRow + nVisibleRow, m_layout.m_nFirstColumn + nVisibleColumn);
}

const GridCellPlaces* CMorvexGrid::VisiblePlaces(int nVisibleRow, int nVisibleColumn) const
{
    const int nColumnsInView = m_layout.m_nFirstColumn >= 0 ? m_layout.m_nLastColumn - m_layout.m_nFirstColumn + 1 : 0;
    const size_t nIndex = static_cast<size_t>(nVisibleRow * nColumnsInView + nVisibleColumn);
    // The column is checked on its own, because the index alone would not show the mistake: with 5
    // columns in view, row 0 and column 6 make index 6, which is a cell of row 1.
    if (nVisibleRow < 0 || nVisibleColumn < 0 || nVisibleColumn >= nColumnsInView ||
        nIndex >= m_layout.m_cellPlaces.size())
        return nullptr;
    return &m_layout.m_cellPlaces[nIndex];
}

// --- Messages up -------------------------------------------------------------------------------------

void CMorvexGrid::PostEvent(UINT nEvent, LPARAM lParam)
{
    // The event number is added to the base message, and the grid goes along as wParam so that the
    // receiver knows which grid is speaking. The message is posted, so it arrives after the
    // present handler has finished.
    PostToTarget(WM_GRID_CELL_EVENT + nEvent, reinterpret_cast<WPARAM>(this), lParam);
}

void CMorvexGrid::PostCellSelected(int nRow, int nColumn)
{
    const int nPacked = static_cast<int>(PackCell(nRow, nColumn));
    // Under hover selection each small move over a cell comes through here, so repeats are held
    // back. A click without hover selection is posted even for the same cell, and so is a row
    // below 0, which reports that nothing is selected any more.
    if (m_selection.m_bHoverSelects && nRow >= 0 && nPacked == m_nLastCell)
        return;
    m_nLastCell = nPacked;
    m_nLastRow = nRow;
    m_nLastColumn = nColumn;
    PostEvent(GRID_EVENT_CELL_CHANGED, PackCell(nRow, nColumn));
}

void CMorvexGrid::PostIndexSelected(UINT nEvent, int nIndex)
{
    // Each of these events has its own last value, so a row and a row header with the same index
    // do not hold each other back. An event without one is posted every time.
    int* pLast = nEvent == GRID_EVENT_ROW_CHANGED              ? &m_nLastRow
                 : nEvent == GRID_EVENT_COLUMN_CHANGED         ? &m_nLastColumn
                 : nEvent == GRID_EVENT_ROW_HEADER_SELECTED    ? &m_nLastRowHeader
                 : nEvent == GRID_EVENT_COLUMN_HEADER_SELECTED ? &m_nLastColumnHeader
                                                               : nullptr;
    if (pLast != nullptr) {
        if (m_selection.m_bHoverSelects && nIndex >= 0 && *pLast == nIndex)
            return;
        *pLast = nIndex;
    }
    PostEvent(nEvent, static_cast<LPARAM>(nIndex));
}

UINT CMorvexGrid::DataEvent() const
{
    // The cell event is also the answer for modeNone, which OnSpace and OnPress rule out before
    // they ask.
    switch (m_selection.m_nCellMode) {
    case CMorvexGridSelection::modeRows:
        return GRID_EVENT_ROW_CHANGED;
    case CMorvexGridSelection::modeColumns:
        return GRID_EVENT_COLUMN_CHANGED;
    default:
        return GRID_EVENT_CELL_CHANGED;
    }
}

// Clears the selection and reports it with -1 in the event that fits the present mode. The two
// Post methods also reset the remembered last value, so the next pick is reported.
void CMorvexGrid::ClearAndPost(UINT nEvent)
{
    ClearSelection();
    if (nEvent == GRID_EVENT_CELL_CHANGED)
        PostCellSelected(-1, -1);
    else
        PostIndexSelected(nEvent, -1);
}

void CMorvexGrid::TrackLeave()
{
    // Windows reports the pointer leaving once per request. The flag keeps further mouse messages
    // from asking again, and OnMouseLeave clears it so that the next one does.
    if (m_bTrackMouseLeave && !m_bLeaveRequested)
        m_bLeaveRequested = RequestMouseLeave();
}

// --- Input ---------------------------------------------------------------------------------------------

BOOL CMorvexGrid::PreTranslateMessage(MSG* pMsg)
{
    // Messages for other windows go on unchanged. Their points count from other corners and would
    // hit the wrong cells here.
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexPresentationControl::PreTranslateMessage(pMsg);
    if (RelayToOpenPopup(pMsg))
        return TRUE;
    // Used by the mouse cases only. For a key message lParam carries no point, and for the wheel
    // it counts from the corner of the screen.
    const POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    switch (pMsg->message) {
    case WM_KEYDOWN:
        // The key is acted on but not held back: it still goes to the base class afterwards.
        if (m_bFocusable)
            OnKey(static_cast<UINT>(pMsg->wParam));
        break;
    case WM_MOUSEWHEEL:
        if (m_bFocusable && m_bars.OnMouseWheel(static_cast<short>(HIWORD(pMsg->wParam))))
            return TRUE;
        break;
    case WM_MOUSEMOVE:
        if (!m_bFocusable)
            break;
        TrackLeave();
        if (RelayToBars(*pMsg))
            return TRUE;
        // The button has to be down still. A press whose release went to another window would
        // otherwise turn into a drag when the pointer comes back.
        if (m_pending.bActive && (pMsg->wParam & MK_LBUTTON) != 0)
            TryPendingDrag(point);
        OnHover(point);
        break;
    case WM_LBUTTONDOWN:
        if (!m_bFocusable)
            break;
        TrackLeave();
        if (RelayToBars(*pMsg))
            return TRUE;
        RelayMouseDown(pMsg);
        OnPress(point);
        break;
    case WM_LBUTTONUP:
        if (!m_bFocusable)
            break;
        TrackLeave();
        if (RelayToBars(*pMsg))
            return TRUE;
        OnRelease(point);
        break;
    case WM_LBUTTONDBLCLK:
        // A double click on a bar is handled here as a further press. One on the grid is let
        // through and reaches OnLButtonDblClk when it is dispatched.
        if (m_bFocusable && RelayToBars(*pMsg))
            return TRUE;
        break;
    default:
        break;
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

// Offers a mouse message to the shown bars and answers whether one of them used it, in which case
// the grid leaves it alone. The bars' handlers are called directly, with the point counted from
// the bar's corner.
BOOL CMorvexGrid::RelayToBars(const MSG& msg)
{
    const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    const auto bounds = [&](const RectF& rc) {
        // Brings the bar's layout rectangle into window coordinates, the reverse of ToLayout, and
        // rounds outwards: a bar from 380.5 to 395.5 is hit from 380 up to 396.
        return RECT{static_cast<LONG>(std::floor(rc.X + m_layout.m_fOffsetX)),
                    static_cast<LONG>(std::floor(rc.Y + m_layout.m_fOffsetY)),
                    static_cast<LONG>(std::ceil(rc.X + rc.Width + m_layout.m_fOffsetX)),
                    static_cast<LONG>(std::ceil(rc.Y + rc.Height + m_layout.m_fOffsetY))};
    };
    const struct {
        CMorvexScrollbar* pBar;
        RECT rc;
    } bars[] = {
        {m_bVerticalShown ? GetVerticalBar() : nullptr, bounds(m_layout.m_rcVerticalBar)},
        {m_bHorizontalShown ? GetHorizontalBar() : nullptr, bounds(m_layout.m_rcHorizontalBar)},
    };
    BOOL bConsumed = FALSE;
    for (const auto& bar : bars) {
        if (bar.pBar == nullptr)
            continue;
        const BOOL bIn = ::PtInRect(&bar.rc, point);
        // A bar dragging its thumb hears the pointer wherever it is.
        const BOOL bTracking = bar.pBar->IsTracking();
        const CPoint local(point.x - bar.rc.left, point.y - bar.rc.top);
        switch (msg.message) {
        case WM_MOUSEMOVE:
            // OnMouseMove stands first in the expression, so that the earlier results cannot skip
            // the call. A move over the bar counts as used even if the bar makes nothing of it, so
            // the cells behind it do not light up.
            if (bIn || bTracking)
                bConsumed = bar.pBar->OnMouseMove(static_cast<UINT>(msg.wParam), local) || bConsumed || bIn;
            else
                bar.pBar->OnMouseLeave();
            break;
        case WM_LBUTTONDOWN:
            if (bIn) {
                bar.pBar->OnLButtonDown(static_cast<UINT>(msg.wParam), local);
                bConsumed = TRUE;
            }
            break;
        case WM_LBUTTONUP:
            if (bIn || bTracking) {
                bar.pBar->OnLButtonUp(static_cast<UINT>(msg.wParam), local);
                bConsumed = TRUE;
            }
            break;
        case WM_LBUTTONDBLCLK:
            // Of two quick clicks the second arrives as a double click. Treating it as a press
            // keeps every second click on the bar from being lost.
            if (bIn && (msg.wParam & MK_LBUTTON) != 0) {
                bar.pBar->OnLButtonDown(static_cast<UINT>(msg.wParam), local);
                bConsumed = TRUE;
            }
            break;
        default:
            break;
        }
    }
    return bConsumed;
}

// While a pop-up is open the grid gets the mouse messages and passes them on to it by posting.
// TRUE means that the grid must not act on the message itself. Without an open pop-up, or when it
// has no window, nothing is done.
BOOL CMorvexGrid::RelayToOpenPopup(MSG* pMsg)
{
    CMorvexControl* pPopup = m_pOpenCombo != nullptr ? static_cast<CMorvexControl*>(m_pOpenCombo->GetList())
                             : m_pOpenColor != nullptr ? static_cast<CMorvexControl*>(m_pOpenColor->GetPicker())
                                                       : nullptr;
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
        return FALSE;
    const POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    const BOOL bInside = ::PtInRect(&m_rcOpenPopup, point);
    // m_rcOpenPopup is in the grid's window coordinates, and the pop-up wants the point from its
    // own corner: 130, 90 with the pop-up at 100, 50 becomes 30, 40.
    const LPARAM local = MAKELPARAM(point.x - m_rcOpenPopup.left, point.y - m_rcOpenPopup.top);
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
        // Passed on with lParam unchanged. The answer is FALSE, so the grid goes on to handle the
        // same key or wheel turn.
        pPopup->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return FALSE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (bInside) {
            pPopup->PostMessage(pMsg->message, pMsg->wParam, local);
            return TRUE;
        }
        // Outside the pop-up the grid carries on with the message. The pop-up is told that the
        // pointer has left, so that none of its items stays lit.
        pPopup->PostMessage(WM_MOUSELEAVE, 0, 0);
        return FALSE;
    // A quick second press outside arrives as a double click: it closes
    // the pop-up as a press does.
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONDOWN: {
        if (bInside) {
            pPopup->PostMessage(pMsg->message, pMsg->wParam, local);
            return TRUE;
        }
        pPopup->PostMessage(WM_MOUSELEAVE, 0, 0);
        // A press on the open cell's own button only closes the pop-up.
        CGridCell* pOpen = m_pOpenCombo != nullptr ? static_cast<CGridCell*>(m_pOpenCombo)
                                                   : static_cast<CGridCell*>(m_pOpenColor);
        // The pressed cell is looked up before ClosePopup runs, and pOpen was copied because that
        // call clears both pointers.
        const POINT hit = HitVisibleCell(ToLayout(point));
        const BOOL bSameCell = VisibleCell(hit.x, hit.y) == pOpen;
        ClosePopup();
        // Without this answer the press would go on to OnPress, which would find the cell closed
        // and open it again at once.
        if (bSameCell) {
            Redraw();
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

void CMorvexGrid::OnKey(UINT nKey)
{
    switch (nKey) {
    case VK_TAB:
        MoveZone(KeyDown(VK_SHIFT));
        break;
    case VK_SPACE:
        OnSpace();
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        MoveFocus(nKey);
        break;
    default:
        break;
    }
}

void CMorvexGrid::MoveZone(BOOL bBackward)
{
    // Steps through the zones in the order of Tab and skips those the layout does not let take the
    // focus. With data and row headers allowed but no column headers, Tab goes from the data to
    // the row headers and then out of the grid.
    const auto focusable = [this](int nZone) {
        switch (nZone) {
        case zoneData:
            return m_layout.m_bDataFocusable != FALSE;
        case zoneColumnHeaders:
            return m_layout.m_bColumnHeadersFocusable != FALSE;
        case zoneRowHeaders:
            return m_layout.m_bRowHeadersFocusable != FALSE;
        default:
            return true;
        }
    };
    // none, data cells, column headers, row headers, none.
    int nZone = m_nFocusZone;
    // zoneNone counts as focusable, so the loop ends there at the latest, even when no zone of the
    // grid may take the focus.
    do {
        nZone = bBackward ? (nZone == zoneNone ? zoneRowHeaders : nZone - 1) : (nZone == zoneRowHeaders ? zoneNone : nZone + 1);
    } while (!focusable(nZone));
    m_nFocusZone = nZone;
    if (nZone == zoneNone) {
        // Past the last zone the focus goes to the next control of the parent, or to the previous
        // one with a wParam of 1. OnKillFocus asks for the repaint when the focus really leaves.
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(WM_NEXTDLGCTL, bBackward ? 1 : 0, 0);
        return;
    }
    Redraw();
}

void CMorvexGrid::MoveFocus(UINT nKey)
{
    const int nRows = m_matrix.GetRowCount();
    const int nColumns = m_matrix.GetColumnCount();
    const int nPage = std::max(1, m_layout.m_nFullyVisibleRows);
    // Moves one index by the pressed key and keeps it within 0 and nCount - 1. False means that
    // there is nothing to move over, and the header zones then stop without a repaint.
    const auto step = [&](int& nIndex, int nCount, int nTopmost, bool bRows) {
        if (nCount <= 0)
            return false;
        if (nIndex < 0) {
            // Without a focus the first key only shows it, on the topmost selected entry or else
            // on the first, and does not move it yet. Page Up over rows is the exception and goes
            // on to move a page up from there.
            nIndex = nTopmost >= 0 ? nTopmost : 0;
            if (!(bRows && nKey == VK_PRIOR))
                return true;
        }
        switch (nKey) {
        case VK_UP:
        case VK_LEFT:
            nIndex = std::max(0, nIndex - 1);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            nIndex = std::min(nCount - 1, nIndex + 1);
            break;
        case VK_PRIOR:
            nIndex = std::max(0, nIndex - nPage);
            break;
        case VK_NEXT:
            nIndex = std::min(nCount - 1, nIndex + nPage);
            break;
        case VK_HOME:
            nIndex = 0;
            break;
        case VK_END:
            nIndex = nCount - 1;
            break;
        default:
            break;
        }
        return true;
    };
    // Home and End are in neither group: in the data zone they move over the rows, in the column
    // headers over the columns.
    const bool bVertical = nKey == VK_UP || nKey == VK_DOWN || nKey == VK_PRIOR || nKey == VK_NEXT;
    const bool bHorizontal = nKey == VK_LEFT || nKey == VK_RIGHT;
    switch (m_nFocusZone) {
    case zoneData:
        if (nColumns <= 0 || nRows <= 0)
            return;
        if (bHorizontal) {
            step(m_nFocusColumn, nColumns, m_selection.GetLeftmostSelectedColumn(), false);
            // The other half of the cell gets a value too, from the selection or else 0. A focused
            // cell needs both, and OnSpace treats one with a negative half as no focus.
            if (m_nFocusRow < 0)
                m_nFocusRow = std::max(0, m_selection.GetTopmostSelectedRow());
            m_layout.EnsureColumnVisible(m_nFocusColumn);
        } else {
            step(m_nFocusRow, nRows, m_selection.GetTopmostSelectedRow(), true);
            if (m_nFocusColumn < 0)
                m_nFocusColumn = std::max(0, m_selection.GetLeftmostSelectedColumn());
            m_layout.EnsureRowVisible(m_nFocusRow);
        }
        break;
    case zoneRowHeaders:
        if (bHorizontal || !step(m_nFocusRowHeader, nRows, m_selection.GetTopmostSelectedRowHeader(), true))
            return;
        m_layout.EnsureRowVisible(m_nFocusRowHeader);
        break;
    case zoneColumnHeaders:
        if (bVertical || !step(m_nFocusColumnHeader, nColumns, m_selection.GetLeftmostSelectedColumnHeader(), false))
            return;
        m_layout.EnsureColumnVisible(m_nFocusColumnHeader);
        break;
    default:
        return;
    }
    // The step may have scrolled the grid, so the bars are given the new place, and a pop-up that
    // belonged to the old one is closed.
    UpdateScrollbarsKeepingPlace();
    ForgetPopups();
    Redraw();
}

void CMorvexGrid::OnSpace()
{
    const CMorvexGridSelection& s = m_selection;
    switch (m_nFocusZone) {
    case zoneData: {
        const int r = m_nFocusRow;
        const int c = m_nFocusColumn;
        const bool bFocused = r >= 0 && c >= 0 && r < m_matrix.GetRowCount() && c < m_matrix.GetColumnCount();
        if (s.m_nCellMode == CMorvexGridSelection::modeNone)
            break;
        // Space without a focus on an existing cell clears the selection and reports it.
        if (!bFocused) {
            ClearAndPost(DataEvent());
            break;
        }
        CGridCell* pCell = m_matrix.GetCell(r, c);
        // Space ticks a box only in cell mode; with rows or columns it just selects them. The
        // toggle is posted before the selection event.
        if (s.m_nCellMode == CMorvexGridSelection::modeCells && pCell->m_nKind == CGridCell::kindCheckBox) {
            pCell->ToggleCheck();
            PostEvent(GRID_EVENT_CELL_TOGGLED, PackCell(r, c));
        }
        SelectDataHit(r, c);
        break;
    }
    case zoneColumnHeaders:
        if (m_nFocusColumnHeader < 0) {
            ClearSelection();
            // The event goes out in modeCells alone. In the other header modes the selection is
            // cleared without one.
            if (s.m_nColumnHeaderMode == CMorvexGridSelection::modeCells)
                ClearAndPost(GRID_EVENT_COLUMN_HEADER_SELECTED);
            break;
        }
        SelectColumnHeaderHit(m_nFocusColumnHeader);
        break;
    case zoneRowHeaders:
        if (m_nFocusRowHeader < 0) {
            ClearSelection();
            if (s.m_nRowHeaderMode == CMorvexGridSelection::modeCells)
                ClearAndPost(GRID_EVENT_ROW_HEADER_SELECTED);
            break;
        }
        SelectRowHeaderHit(m_nFocusRowHeader);
        break;
    default:
        return;
    }
    Redraw();
}

// modeCells picks the header itself, modeRows the whole column under it, and the other modes do
// nothing. Each has its own anchor, so a range of headers does not start from a column picked
// earlier.
void CMorvexGrid::SelectColumnHeaderHit(int nColumn)
{
    CMorvexGridSelection& s = m_selection;
    const BOOL bMulti = s.m_bColumnHeaderMultiSelect;
    if (s.m_nColumnHeaderMode == CMorvexGridSelection::modeCells) {
        PickWithKeys(
            bMulti, s.m_nColumnHeaderAnchor >= 0,
            [&] { s.SelectColumnHeaderRange(s.m_nColumnHeaderAnchor, nColumn); },
            [&] { s.ToggleColumnHeader(nColumn); }, [&] { s.SelectColumnHeader(nColumn); });
        // The event names the header that was hit, also when Shift picked a range or Ctrl took the
        // header out again. What is selected now has to be read from the selection.
        PostIndexSelected(GRID_EVENT_COLUMN_HEADER_SELECTED, nColumn);
    } else if (s.m_nColumnHeaderMode == CMorvexGridSelection::modeRows) {
        // Header mode 3: the whole column.
        PickWithKeys(
            bMulti, s.m_nColumnAnchor >= 0, [&] { s.SelectColumnRange(s.m_nColumnAnchor, nColumn); },
            [&] { s.ToggleColumn(nColumn); }, [&] { s.SelectColumn(nColumn, TRUE); });
        PostIndexSelected(GRID_EVENT_COLUMN_CHANGED, nColumn);
    }
}

void CMorvexGrid::SelectRowHeaderHit(int nRow)
{
    CMorvexGridSelection& s = m_selection;
    const BOOL bMulti = s.m_bRowHeaderMultiSelect;
    if (s.m_nRowHeaderMode == CMorvexGridSelection::modeCells) {
        PickWithKeys(
            bMulti, s.m_nRowHeaderAnchor >= 0, [&] { s.SelectRowHeaderRange(s.m_nRowHeaderAnchor, nRow); },
            [&] { s.ToggleRowHeader(nRow); }, [&] { s.SelectRowHeader(nRow); });
        PostIndexSelected(GRID_EVENT_ROW_HEADER_SELECTED, nRow);
    } else if (s.m_nRowHeaderMode == CMorvexGridSelection::modeRows) {
        // The whole row, with the anchor that SelectDataHit uses in row mode as well, so a range
        // can start in a cell and end at a row header.
        PickWithKeys(
            bMulti, s.m_nRowAnchor >= 0, [&] { s.SelectRowRange(s.m_nRowAnchor, nRow); },
            [&] { s.ToggleRow(nRow); }, [&] { s.SelectRow(nRow, TRUE); });
        PostIndexSelected(GRID_EVENT_ROW_CHANGED, nRow);
    }
}

void CMorvexGrid::SelectDataHit(int nRow, int nColumn)
{
    CMorvexGridSelection& s = m_selection;
    const BOOL bMulti = s.m_bCellMultiSelect;
    // In row mode the column is not used and in column mode the row is not, which lets OnRelease
    // pass 0 as the column of a row.
    switch (s.m_nCellMode) {
    case CMorvexGridSelection::modeCells:
        PickWithKeys(
            bMulti, s.m_nAnchorRow >= 0,
            [&] { s.SelectCellRange(s.m_nAnchorRow, s.m_nAnchorColumn, nRow, nColumn); },
            [&] { s.ToggleCell(nRow, nColumn); }, [&] { s.SelectCell(nRow, nColumn); });
        PostCellSelected(nRow, nColumn);
        break;
    case CMorvexGridSelection::modeRows:
        PickWithKeys(
            bMulti, s.m_nRowAnchor >= 0, [&] { s.SelectRowRange(s.m_nRowAnchor, nRow); },
            [&] { s.ToggleRow(nRow); }, [&] { s.SelectRow(nRow, TRUE); });
        PostIndexSelected(GRID_EVENT_ROW_CHANGED, nRow);
        break;
    case CMorvexGridSelection::modeColumns:
        PickWithKeys(
            bMulti, s.m_nColumnAnchor >= 0, [&] { s.SelectColumnRange(s.m_nColumnAnchor, nColumn); },
            [&] { s.ToggleColumn(nColumn); }, [&] { s.SelectColumn(nColumn, TRUE); });
        PostIndexSelected(GRID_EVENT_COLUMN_CHANGED, nColumn);
        break;
    default:
        break;
    }
}

void CMorvexGrid::OnPress(POINT point)
{
    // Done first, because OnSetFocus chooses a zone and a focus cell from the selection. The press
    // below then puts its own in their place; the other way round they would be overwritten.
    if (::GetFocus() != m_hWnd)
        SetFocus();
    if (m_pContextMenu && m_pContextMenu->IsOpen())
        m_pContextMenu->ClosePopup();
    const PointF pt = ToLayout(point);
    const POINT visible = HitVisibleCell(pt);
    m_pressed = visible;
    CGridCell* pCell = VisibleCell(visible.x, visible.y);
    // Kept as matrix indices, unlike m_pressed. If the grid scrolls between press and release,
    // OnRelease still compares with the cell that was pressed.
    m_pressedCell = pCell != nullptr ? POINT{pCell->m_nRow, pCell->m_nColumn} : POINT{-1, -1};
    if (auto* pCombo = dynamic_cast<CGridCellCombo*>(pCell)) {
        // The other kind of pop-up is closed before this one opens, so a combo list and a colour
        // picker are not open side by side. A press on the cell whose list is open closes it.
        CloseColor();
        if (m_pOpenCombo == pCombo)
            CloseCombo();
        else
            OpenCombo(*pCombo, visible.x, visible.y);
    } else if (auto* pColor = dynamic_cast<CGridCellColorPicker*>(pCell)) {
        CloseCombo();
        if (m_pOpenColor == pColor)
            CloseColor();
        else
            OpenColor(*pColor, visible.x, visible.y);
    } else if (auto* pDetails = dynamic_cast<CGridCellDetails*>(pCell)) {
        const POINT layoutPoint{static_cast<LONG>(pt.X), static_cast<LONG>(pt.Y)};
        if (::PtInRect(&pDetails->m_rcButton, layoutPoint)) {
            // The pop-up is closed before the event is posted, and the pressed look stays until
            // OnRelease takes it back.
            ClosePopup();
            pDetails->m_bPressed = 1;
            PostEvent(GRID_EVENT_DETAILS_CLICKED, PackCell(pDetails->m_nRow, pDetails->m_nColumn));
        }
    }

    const CMorvexGridSelection& s = m_selection;
    const POINT cell = m_layout.HitTestCell(pt.X, pt.Y);
    const int nColumnHeader = m_layout.HitTestColumnHeader(pt.X, pt.Y);
    const int nRowHeader = m_layout.HitTestRowHeader(pt.X, pt.Y);
    if (InRectF(m_layout.m_rcData, pt) && s.m_nCellMode != CMorvexGridSelection::modeNone) {
        if (cell.x >= 0 && cell.y >= 0) {
            if (m_layout.m_bDataFocusable)
                m_nFocusZone = zoneData;
            m_nFocusRow = cell.y;
            m_nFocusColumn = cell.x;
            // A row that may be dragged is not selected yet, since a press does not show whether a
            // click or a drag will follow. TryPendingDrag decides when the pointer moves, and
            // OnRelease selects the row if it never became a drag.
            if (s.m_nCellMode == CMorvexGridSelection::modeRows && CanDragRow()) {
                m_pending = PendingDrag{TRUE, TRUE, cell.y, point};
            } else {
                SelectDataHit(cell.y, cell.x);
            }
        } else if (s.m_bClearOnEmptyClick) {
            ClearAndPost(DataEvent());
        }
    } else if (m_layout.m_bColumnHeadersShown && InRectF(m_layout.m_rcColumnBand, pt) &&
               s.m_nColumnHeaderMode != CMorvexGridSelection::modeNone) {
        if (nColumnHeader >= 0) {
            // Headers that may take the focus get it themselves. Otherwise, with linked columns,
            // the data focus moves to that column and keeps its row.
            if (m_layout.m_bColumnHeadersFocusable) {
                m_nFocusZone = zoneColumnHeaders;
                m_nFocusColumnHeader = nColumnHeader;
            } else if (m_layout.m_bColumnsLinked) {
                m_nFocusZone = zoneData;
                m_nFocusColumn = nColumnHeader;
            }
            if (CanDragColumn(nColumnHeader))
                m_pending = PendingDrag{TRUE, FALSE, nColumnHeader, point};
            else
                SelectColumnHeaderHit(nColumnHeader);
        } else if (s.m_bClearOnEmptyClick) {
            ClearAndPost(s.m_nColumnHeaderMode == CMorvexGridSelection::modeCells ? GRID_EVENT_COLUMN_HEADER_SELECTED
                                                                                  : GRID_EVENT_COLUMN_CHANGED);
        }
    } else if (m_layout.m_bRowHeadersShown && InRectF(m_layout.m_rcRowBand, pt) &&
               s.m_nRowHeaderMode != CMorvexGridSelection::modeNone) {
        if (nRowHeader >= 0) {
            if (m_layout.m_bRowHeadersFocusable) {
                m_nFocusZone = zoneRowHeaders;
                m_nFocusRowHeader = nRowHeader;
            } else if (m_layout.m_bRowsLinked) {
                m_nFocusZone = zoneData;
                m_nFocusRow = nRowHeader;
            }
            SelectRowHeaderHit(nRowHeader);
        } else if (s.m_bClearOnEmptyClick) {
            ClearAndPost(s.m_nRowHeaderMode == CMorvexGridSelection::modeCells ? GRID_EVENT_ROW_HEADER_SELECTED
                                                                               : GRID_EVENT_ROW_CHANGED);
        }
    }
    Redraw();
}

void CMorvexGrid::OnRelease(POINT point)
{
    const PointF pt = ToLayout(point);
    // Copied before it is reset, since the check box test further down still needs it.
    const POINT pressedCell = m_pressedCell;
    m_pressed = m_pressedCell = POINT{-1, -1};
    if (m_pending.bActive) {
        // A press that never became a drag is a click.
        const PendingDrag pending = m_pending;
        // Cleared before the selection is made, so the click is used up and a later move cannot
        // start a drag from it.
        m_pending = PendingDrag{};
        if (pending.bRow)
            SelectDataHit(pending.nIndex, 0);
        else
            SelectColumnHeaderHit(pending.nIndex);
    }
    const POINT cell = m_layout.HitTestCell(pt.X, pt.Y);
    // The matrix indices go in as row and column, y before x. A point on no cell has x below 0 and
    // gives null.
    CGridCell* pCell = cell.x >= 0 ? m_matrix.GetCell(cell.y, cell.x) : nullptr;
    // Only a press and release on the same box toggles it: a drag onto a
    // box leaves it as it was.
    if (pCell != nullptr && pCell->m_nKind == CGridCell::kindCheckBox && pressedCell.x == cell.y &&
        pressedCell.y == cell.x) {
        pCell->ToggleCheck();
        PostEvent(GRID_EVENT_CELL_TOGGLED, PackCell(cell.y, cell.x));
    } else if (m_layout.m_bCornerButton && InRectF(m_layout.m_rcCornerButton, pt)) {
        PostEvent(GRID_EVENT_BUTTON_CLICKED, 0);
    }
    // The button may go up far from the details cell that was pressed, so each one in view loses
    // its pressed look.
    for (int j = 0; j < static_cast<int>(m_layout.m_rowHeaderPlaces.size()); ++j) {
        const int nColumnsInView =
            m_layout.m_nFirstColumn >= 0 ? m_layout.m_nLastColumn - m_layout.m_nFirstColumn + 1 : 0;
        for (int i = 0; i < nColumnsInView; ++i) {
            if (auto* pDetails = dynamic_cast<CGridCellDetails*>(VisibleCell(j, i)))
                pDetails->m_bPressed = 0;
        }
    }
    Redraw();
}

void CMorvexGrid::OnHover(POINT point)
{
    const PointF pt = ToLayout(point);
    const POINT visible = HitVisibleCell(pt);
    CGridCellDetails* pDetails = dynamic_cast<CGridCellDetails*>(VisibleCell(visible.x, visible.y));
    // Only the button counts as hovered, not the whole cell, so elsewhere in the cell the pointer
    // is set back to null.
    if (pDetails != nullptr) {
        const POINT layoutPoint{static_cast<LONG>(pt.X), static_cast<LONG>(pt.Y)};
        if (!::PtInRect(&pDetails->m_rcButton, layoutPoint))
            pDetails = nullptr;
    }
    // Compared before the new values are stored. Without the comparison each small move of the
    // mouse would throw away the content picture and ask for a repaint.
    const bool bChanged = visible.x != m_hovered.x || visible.y != m_hovered.y || pDetails != m_pHoveredDetails;
    m_hovered = visible;
    m_pHoveredDetails = pDetails;
    if (m_selection.m_bHoverSelects)
        HoverSelect(point);
    if (bChanged)
        Redraw();
}

void CMorvexGrid::HoverSelect(POINT point)
{
    const PointF pt = ToLayout(point);
    CMorvexGridSelection& s = m_selection;
    if (InRectF(m_layout.m_rcData, pt)) {
        const POINT cell = m_layout.HitTestCell(pt.X, pt.Y);
        // Empty space in the data area keeps the selection as it is, unlike a place outside all
        // three areas, which clears it at the end.
        if (cell.x < 0)
            return;
        // The last value posted for the present mode. While the pointer stays on the same cell,
        // row or column the method ends here and leaves the selection alone.
        const int nBefore = s.m_nCellMode == CMorvexGridSelection::modeCells  ? m_nLastCell
                            : s.m_nCellMode == CMorvexGridSelection::modeRows ? m_nLastRow
                                                                              : m_nLastColumn;
        const int nNow = s.m_nCellMode == CMorvexGridSelection::modeCells ? static_cast<int>(PackCell(cell.y, cell.x))
                         : s.m_nCellMode == CMorvexGridSelection::modeRows ? cell.y
                                                                           : cell.x;
        if (nBefore == nNow)
            return;
        SelectDataHit(cell.y, cell.x);
        // The header cells' selections went with it.
        if (m_nLastRowHeader >= 0)
            PostIndexSelected(GRID_EVENT_ROW_HEADER_SELECTED, -1);
        if (m_nLastColumnHeader >= 0)
            PostIndexSelected(GRID_EVENT_COLUMN_HEADER_SELECTED, -1);
        DropContentCache();
        return;
    }
    const int nColumnHeader = m_layout.HitTestColumnHeader(pt.X, pt.Y);
    if (nColumnHeader >= 0) {
        if (s.m_nColumnHeaderMode == CMorvexGridSelection::modeCells && nColumnHeader == m_nLastColumnHeader)
            return;
        if (s.m_nColumnHeaderMode == CMorvexGridSelection::modeRows && nColumnHeader == m_nLastColumn)
            return;
        SelectColumnHeaderHit(nColumnHeader);
        DropContentCache();
        return;
    }
    const int nRowHeader = m_layout.HitTestRowHeader(pt.X, pt.Y);
    if (nRowHeader >= 0) {
        if (s.m_nRowHeaderMode == CMorvexGridSelection::modeCells && nRowHeader == m_nLastRowHeader)
            return;
        if (s.m_nRowHeaderMode == CMorvexGridSelection::modeRows && nRowHeader == m_nLastRow)
            return;
        SelectRowHeaderHit(nRowHeader);
        DropContentCache();
        return;
    }
    // The pointer is over neither cells nor headers, so whatever hovering had selected is taken
    // back.
    ClearAllPosting();
}

void CMorvexGrid::ClearAllPosting()
{
    // Nothing posted since the last clearing means nothing to take back. This keeps a pointer
    // moving over empty ground from sending the five events again with each move.
    const bool bAny = m_nLastCell != -1 || m_nLastRow != -1 || m_nLastColumn != -1 || m_nLastRowHeader != -1 ||
                      m_nLastColumnHeader != -1;
    if (!bAny)
        return;
    m_selection.Clear();
    m_nLastCell = m_nLastRow = m_nLastColumn = m_nLastRowHeader = m_nLastColumnHeader = -1;
    PostEvent(GRID_EVENT_CELL_CHANGED, PackCell(-1, -1));
    PostEvent(GRID_EVENT_ROW_CHANGED, -1);
    PostEvent(GRID_EVENT_COLUMN_CHANGED, -1);
    PostEvent(GRID_EVENT_ROW_HEADER_SELECTED, -1);
    PostEvent(GRID_EVENT_COLUMN_HEADER_SELECTED, -1);
    DropContentCache();
}

void CMorvexGrid::OnMouseLeave()
{
    m_bLeaveRequested = FALSE;
    for (CMorvexScrollbar* pBar : {GetHorizontalBar(), GetVerticalBar()}) {
        // A bar whose thumb is being dragged is left alone, as the pointer may well leave the
        // window in the middle of the drag.
        if (pBar != nullptr && !pBar->IsTracking())
            pBar->OnMouseLeave();
    }
    // The pressed cell is forgotten too, so a press that left the window and came back does not
    // tick a check box on release.
    m_hovered = m_pressed = m_pressedCell = POINT{-1, -1};
    m_pHoveredDetails = nullptr;
    if (m_selection.m_bHoverSelects)
        ClearAllPosting();
    if (m_bRelayMouseLeave)
        PostToTarget(WM_MOUSELEAVE, 0, 0);
    Redraw();
    Default();
}

void CMorvexGrid::OnLButtonDblClk(UINT, CPoint point)
{
    if (!m_bFocusable)
        return;
    TrackLeave();
    if (ReportsDoubleClicks(ThemeId())) {
        const PointF pt = ToLayout(POINT{point.x, point.y});
        const CMorvexGridSelection& s = m_selection;
        const POINT cell = m_layout.HitTestCell(pt.X, pt.Y);
        const int nColumnHeader = m_layout.HitTestColumnHeader(pt.X, pt.Y);
        const int nRowHeader = m_layout.HitTestRowHeader(pt.X, pt.Y);
        if (cell.x >= 0 && cell.y >= 0) {
            // The report follows what a single click picks in this mode: the cell, the row or the
            // column. With modeNone nothing is sent.
            if (s.m_nCellMode == CMorvexGridSelection::modeCells)
                PostEvent(GRID_EVENT_CELL_DBLCLK, PackCell(cell.y, cell.x));
            else if (s.m_nCellMode == CMorvexGridSelection::modeRows)
                PostEvent(GRID_EVENT_ROW_DBLCLK, cell.y);
            else if (s.m_nCellMode == CMorvexGridSelection::modeColumns)
                PostEvent(GRID_EVENT_COLUMN_DBLCLK, cell.x);
        } else if (nColumnHeader >= 0 && s.m_nColumnHeaderMode == 3) {
            PostEvent(GRID_EVENT_COLUMN_HEADING_DBLCLK, nColumnHeader);
        } else if (nRowHeader >= 0 && s.m_nRowHeaderMode == 2) {
            PostEvent(GRID_EVENT_ROW_HEADING_DBLCLK, nRowHeader);
        } else if (nRowHeader >= 0 && s.m_nRowHeaderMode == 3) {
            PostEvent(GRID_EVENT_ROW_DBLCLK, nRowHeader);
        }
    }
    Default();
}

// A right press closes an open context menu and reports what lies under the pointer, but does not
// select it. The receiver has to take the row or cell from the event and not from the selection.
void CMorvexGrid::OnRButtonDown(UINT, CPoint point)
{
    if (!m_bFocusable)
        return;
    TrackLeave();
    if (m_pContextMenu && m_pContextMenu->IsOpen())
        m_pContextMenu->ClosePopup();
    const PointF pt = ToLayout(POINT{point.x, point.y});
    const POINT cell = m_layout.HitTestCell(pt.X, pt.Y);
    if (InRectF(m_layout.m_rcData, pt) && cell.x >= 0 && cell.y >= 0) {
        switch (m_selection.m_nCellMode) {
        case CMorvexGridSelection::modeCells:
            PostEvent(GRID_EVENT_CELL_RBUTTON, PackCell(cell.y, cell.x));
            break;
        case CMorvexGridSelection::modeRows:
            PostEvent(GRID_EVENT_ROW_RBUTTON, cell.y);
            break;
        case CMorvexGridSelection::modeColumns:
            PostEvent(GRID_EVENT_COLUMN_RBUTTON, cell.x);
            break;
        default:
            break;
        }
    }
    Redraw();
}

void CMorvexGrid::OnMButtonDown(UINT, CPoint)
{
    if (!m_bFocusable)
        return;
    TrackLeave();
    if (m_pContextMenu && m_pContextMenu->IsOpen())
        m_pContextMenu->ClosePopup();
    Redraw();
}

LRESULT CMorvexGrid::OnContextMenuMessage(WPARAM, LPARAM)
{
    // Answered here and not passed on, because the default handling would send WM_CONTEXTMENU to
    // the parent.
    return 0;
}

UINT CMorvexGrid::OnGetDlgCode()
{
    // In a dialog, Tab and the arrow keys move between controls unless the control asks for them.
    // MoveZone and MoveFocus need those keys, so the two flags are added to what the default
    // answer holds.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS | DLGC_WANTTAB;
}

void CMorvexGrid::OnSetFocus(CWnd* pOldWnd)
{
    if (!m_bFocusable)
        return;
    CMorvexPresentationControl::OnSetFocus(pOldWnd);
    // Starts outside and steps once in the direction of Tab: forwards it reaches the first zone
    // that may take the focus, and with Shift held the last one. A press of the mouse also comes
    // through here, and OnPress sets its own zone afterwards.
    m_nFocusZone = zoneNone;
    {
        const BOOL bBackward = KeyDown(VK_SHIFT);
        const auto focusable = [this](int nZone) {
            return nZone == zoneNone || (nZone == zoneData && m_layout.m_bDataFocusable) ||
                   (nZone == zoneColumnHeaders && m_layout.m_bColumnHeadersFocusable) ||
                   (nZone == zoneRowHeaders && m_layout.m_bRowHeadersFocusable);
        };
        int nZone = zoneNone;
        do {
            nZone = bBackward ? (nZone == zoneNone ? zoneRowHeaders : nZone - 1)
                              : (nZone == zoneRowHeaders ? zoneNone : nZone + 1);
        } while (!focusable(nZone));
        m_nFocusZone = nZone;
    }
    const int nTopRow = m_selection.GetTopmostSelectedRow();
    const int nLeftColumn = m_selection.GetLeftmostSelectedColumn();
    // What is selected takes the focus, else the first row and column in view. With no rows at all
    // the row is -1, which stands for no focus.
    const int nFirstRow = m_matrix.GetRowCount() > 0 ? m_layout.m_nFirstRow : -1;
    const int nFirstColumn = m_layout.m_nFirstColumn;
    bool bAny = false;
    if (m_layout.m_bDataFocusable) {
        m_nFocusRow = nTopRow >= 0 ? nTopRow : nFirstRow;
        m_nFocusColumn = nLeftColumn >= 0 ? nLeftColumn : nFirstColumn;
        bAny = true;
    }
    if (m_layout.m_bColumnHeadersFocusable) {
        const int n = m_selection.GetLeftmostSelectedColumnHeader();
        m_nFocusColumnHeader = n >= 0 ? n : nFirstColumn;
        bAny = true;
    }
    if (m_layout.m_bRowHeadersFocusable) {
        const int n = m_selection.GetTopmostSelectedRowHeader();
        m_nFocusRowHeader = n >= 0 ? n : nFirstRow;
        bAny = true;
    }
    if (bAny)
        Redraw();
}

void CMorvexGrid::OnKillFocus(CWnd* pNewWnd)
{
    CMorvexPresentationControl::OnKillFocus(pNewWnd);
    // The zone and focus cells stay as they were. The frames depend on IsFocused too, so the new
    // picture has none.
    Redraw();
}

LRESULT CMorvexGrid::OnScrollChanged(WPARAM, LPARAM lParam)
{
    // A pop-up stands at the place its cell had before the scroll, so it is closed for both bars.
    ForgetPopups();
    auto* pBar = reinterpret_cast<CMorvexScrollbar*>(lParam);
    if (pBar != nullptr && pBar == GetVerticalBar()) {
        // Adding 0.5 before rounding down gives the nearest row: a position of 12.4 is row 12 and
        // one of 12.5 is row 13.
        const int nRow = static_cast<int>(std::floor(pBar->GetPosition() + 0.5f));
        if (nRow != m_layout.m_nFirstRow)
            m_layout.SetFirstVisibleRow(nRow);
    } else if (pBar != nullptr && pBar == GetHorizontalBar()) {
        m_layout.SetHorizontalOffset(pBar->GetPosition());
    }
    // The cells have moved under a resting pointer and no mouse move follows, so the cursor's
    // place is fetched and picked as if it had just arrived there.
    if (m_selection.m_bHoverSelects) {
        POINT cursor{0, 0};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        HoverSelect(cursor);
    }
    Redraw();
    return 0;
}

LRESULT CMorvexGrid::OnItemPicked(WPARAM wParam, LPARAM lParam)
{
    auto* pList = reinterpret_cast<CMorvexGCList*>(lParam);
    auto* pCombo = pList != nullptr ? dynamic_cast<CGridCellCombo*>(pList->GetCell()) : nullptr;
    // A press on the list's bar or empty space hits no item: the cell
    // keeps its value and the list stays open for the bar to scroll.
    if (pCombo == nullptr || static_cast<int>(wParam) < 0)
        return 0;
    // Only a choice that the cell takes over is laid out and posted. The new text can change the
    // layout, so the bars are updated with the user's place kept.
    if (pCombo->TakeListSelection()) {
        m_matrix.UpdateLayout();
        UpdateScrollbarsKeepingPlace();
        PlaceScrollbars();
        PostEvent(GRID_EVENT_COMBO_PICKED, PackCell(pCombo->m_nRow, pCombo->m_nColumn));
    }
    // The pick can come from a list that is no longer the open one, and then the open one stays.
    if (pCombo == m_pOpenCombo)
        CloseCombo();
    Redraw();
    return 0;
}

LRESULT CMorvexGrid::OnColorPicked(WPARAM wParam, LPARAM lParam)
{
    auto* pPicker = reinterpret_cast<CMorvexGridColorPicker*>(wParam);
    auto* pCell = pPicker != nullptr ? dynamic_cast<CGridCellColorPicker*>(pPicker->GetCell()) : nullptr;
    if (pCell == nullptr)
        return 0;
    const DWORD dwColor = static_cast<DWORD>(lParam);
    // Picking the colour the cell already has posts nothing, but the pop-up still closes below.
    if (dwColor != pCell->GetColor()) {
        pCell->SetColor(dwColor);
        // The same message number goes on with other contents: the picker sent itself and the
        // colour, the target gets the grid and the packed row and column and has to ask the cell
        // for the colour.
        PostToTarget(WM_COLOR_PICKED, reinterpret_cast<WPARAM>(this), PackCell(pCell->m_nRow, pCell->m_nColumn));
    }
    if (m_pOpenColor != nullptr)
        CloseColor();
    Redraw();
    return 0;
}

// --- Pop-ups -----------------------------------------------------------------------------------------

RECT CMorvexGrid::CellInParent(int nVisibleRow, int nVisibleColumn) const
{
    const GridCellPlaces* pPlaces = VisiblePlaces(nVisibleRow, nVisibleColumn);
    // Moves the cell from layout coordinates into the parent's, where pop-ups are placed: a cell
    // at 10, 20 with offsets of 5 and the grid's window at 100, 200 comes to 115, 225. A cell that
    // is not in view starts from an empty rectangle.
    RECT rc = pPlaces != nullptr ? pPlaces->rcPixels : RECT{0, 0, 0, 0};
    ::OffsetRect(&rc, m_layout.m_rcWindow.left + static_cast<int>(m_layout.m_fOffsetX),
                 m_layout.m_rcWindow.top + static_cast<int>(m_layout.m_fOffsetY));
    return rc;
}

RECT CMorvexGrid::PlacePopup(const RECT& cell, RECT preferred, BOOL bCombo) const
{
    RECT client{0, 0, 0, 0};
    if (CWnd* pParent = GetParent())
        pParent->GetClientRect(&client);
    LONG w = preferred.right - preferred.left;
    const LONG h = preferred.bottom - preferred.top;
    RECT rc{0, 0, 0, 0};
    // Below the cell first, then above, and if neither has room the larger side with the height
    // cut. In a client area of 0 to 300 with a cell from 180 to 200, a pop-up 150 high goes above,
    // to 30 to 180. One 190 high fits nowhere and gets the 180 above, not the 100 below.
    if (cell.bottom + h <= client.bottom) {
        rc.top = cell.bottom;
        rc.bottom = cell.bottom + h;
    } else if (cell.top - h >= client.top) {
        rc.top = cell.top - h;
        rc.bottom = cell.top;
    } else if (client.bottom - cell.bottom >= cell.top - client.top) {
        rc.top = cell.bottom;
        rc.bottom = client.bottom;
    } else {
        rc.top = client.top;
        rc.bottom = cell.top;
    }
    // A list starts at the cell's left edge, is at least as wide as the cell and is cut at the
    // right edge of the client area. A colour picker keeps its width and is moved instead: level
    // with the cell's left edge, else with its right edge, else against the side of the client
    // area.
    if (bCombo) {
        w = std::max(w, cell.right - cell.left);
        rc.left = cell.left;
        rc.right = std::min(cell.left + w, client.right);
    } else if (cell.left + w <= client.right) {
        rc.left = cell.left;
        rc.right = cell.left + w;
    } else if (client.right - client.left < w) {
        rc.left = client.left;
        rc.right = client.left + w;
    } else if (cell.right - w >= client.left) {
        rc.left = cell.right - w;
        rc.right = cell.right;
    } else {
        rc.left = client.right - w;
        rc.right = client.right;
    }
    return rc;
}

void CMorvexGrid::OpenCombo(CGridCellCombo& cell, int nVisibleRow, int nVisibleColumn)
{
    CMorvexGCList* pList = cell.GetList();
    if (pList == nullptr || pList->GetItemCount() == 0)
        return;
    // Another list that was open hands its capture on.
    const BOOL bWasOpen = Shut(m_pOpenCombo);
    if (!cell.m_pListRect) {
        cell.m_pListRect =
            std::make_unique<RECT>(PlacePopup(CellInParent(nVisibleRow, nVisibleColumn), pList->GetPreferredSize(), TRUE));
        pList->MoveToRect(cell.m_pListRect.get(), FALSE);
    }
    // From the parent's coordinates to those of the grid's window, since RelayToOpenPopup compares
    // the rectangle with the grid's own mouse points.
    m_rcOpenPopup = *cell.m_pListRect;
    ::OffsetRect(&m_rcOpenPopup, -m_layout.m_rcWindow.left, -m_layout.m_rcWindow.top);
    cell.m_bOpen = 1;
    m_pOpenCombo = &cell;
    // The capture is taken for the first list only. With another list open before, Shut left the
    // capture in place, and a second one would not be matched by the single RestoreMouse in
    // CloseCombo.
    if (!bWasOpen)
        CaptureMouse();
}

void CMorvexGrid::OpenColor(CGridCellColorPicker& cell, int nVisibleRow, int nVisibleColumn)
{
    CMorvexGridColorPicker* pPicker = cell.GetPicker();
    if (pPicker == nullptr)
        return;
    const BOOL bWasOpen = Shut(m_pOpenColor);
    if (!cell.m_pPickerRect) {
        cell.m_pPickerRect = std::make_unique<RECT>(
            PlacePopup(CellInParent(nVisibleRow, nVisibleColumn), pPicker->GetPreferredSize(), FALSE));
        pPicker->MoveToRect(cell.m_pPickerRect.get(), FALSE);
    }
    m_rcOpenPopup = *cell.m_pPickerRect;
    ::OffsetRect(&m_rcOpenPopup, -m_layout.m_rcWindow.left, -m_layout.m_rcWindow.top);
    // Set at each opening, as the cell's colour can have changed since the picker was last shown.
    pPicker->SelectColor(cell.GetColor());
    cell.m_bOpen = 1;
    m_pOpenColor = &cell;
    if (!bWasOpen)
        CaptureMouse();
}

void CMorvexGrid::CloseCombo()
{
    // Only a pop-up that was really open gives the mouse back. ClosePopup runs in many places with
    // nothing open, and an unconditional RestoreMouse would have no CaptureMouse to go with it.
    if (Shut(m_pOpenCombo))
        RestoreMouse();
}

void CMorvexGrid::CloseColor()
{
    if (Shut(m_pOpenColor))
        RestoreMouse();
}

void CMorvexGrid::ClosePopup()
{
    CloseCombo();
    CloseColor();
}

void CMorvexGrid::ForgetPopups()
{
    if (m_pOpenCombo != nullptr || m_pOpenColor != nullptr) {
        ClosePopup();
        // The content cache can stay, because pop-ups are drawn in the foreground layer and are
        // not part of it. The parent is asked for a repaint to take the closed one off the screen.
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
}

// --- Drags -------------------------------------------------------------------------------------------

BOOL CMorvexGrid::CanDragRow() const
{
    const int nTheme = ThemeId();
    return nTheme == 12 || nTheme == 200;
}

BOOL CMorvexGrid::CanDragColumn(int nColumn) const
{
    const int nTheme = ThemeId();
    if (nTheme == 1) {
        const auto* pGrid = dynamic_cast<const CMCS_Grid*>(m_pSettings);
        // In theme 1 the first column can be dragged only if the settings are a CMCS_Grid with
        // m_bDetail set. With other settings the cast gives null and the column stays put.
        return nColumn >= 1 || (pGrid != nullptr && pGrid->m_bDetail != 0);
    }
    return nTheme == 4 && nColumn >= 1;
}

void CMorvexGrid::TryPendingDrag(POINT point)
{
    const int dx = std::abs(point.x - m_pending.start.x);
    const int dy = std::abs(point.y - m_pending.start.y);
    // Within the system's drag distance the press stays pending and can still become a click. With
    // a distance of 4 a move by 4 does nothing, and one by 5 in either direction starts the drag.
    if (dx <= ::GetSystemMetrics(SM_CXDRAG) && dy <= ::GetSystemMetrics(SM_CYDRAG))
        return;
    const PendingDrag pending = m_pending;
    // Cleared before the drag begins, so that a mouse message handled while it runs neither starts
    // a second one nor counts as a click in OnRelease.
    m_pending = PendingDrag{};
    m_pressed = m_pressedCell = POINT{-1, -1};
    const BOOL bLinked = StartRowOrColumnDrag(pending.bRow, pending.nIndex);
    if (bLinked)
        return;
    // No link: a click when the pointer is still over what was pressed.
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    // The cursor's place is read anew, since the pointer can have moved on while the drag was
    // being tried.
    const PointF pt = ToLayout(cursor);
    if (pending.bRow) {
        const POINT cell = m_layout.HitTestCell(pt.X, pt.Y);
        if (cell.y == pending.nIndex)
            SelectDataHit(cell.y, cell.x);
    } else if (m_layout.HitTestColumnHeader(pt.X, pt.Y) == pending.nIndex) {
        SelectColumnHeaderHit(pending.nIndex);
    }
    Redraw();
}

// Builds the picture shown at the pointer, works out the rectangle the drag starts from and hands
// over to StartDrag. The answer is TRUE when a target took the drop as a link; TryPendingDrag
// otherwise checks for a click.
BOOL CMorvexGrid::StartRowOrColumnDrag(BOOL bRow, int nIndex)
{
    const int nTheme = ThemeId();
    const int nKind = bRow && nTheme == 200 ? kDragKindPerson : kDragKindModule;
    CMorvexObj* pObject = bRow ? GetRowObject(nIndex) : GetColumnObject(nIndex);
    CString text;
    Bitmap* pPicture = nullptr;
    // Rows of theme 200 are shown by the text of column 1 and without a picture. With only one
    // column the text stays empty. The other drags show "Add" with the object's name and the drag
    // picture.
    if (bRow && nTheme == 200) {
        if (m_matrix.GetColumnCount() > 1)
            text = m_matrix.GetCell(nIndex, 1)->m_strText;
    } else {
        text.Format("Add %s", pObject != nullptr ? static_cast<LPCSTR>(pObject->GetName()) : "");
        pPicture = m_pDragPicture.get();
    }
    HICON hIcon = nullptr;
    BuildDragImage(&hIcon, text, pPicture, m_layout.GetMeasure());
    m_dropSource.SetDragIcon(hIcon);
    m_dropSource.SetDragStarted(FALSE);
    RECT start{0, 0, 0, 0};
    if (bRow) {
        // Counted from the first visible row: row 12 with first row 10 and a row height of 20
        // starts 40 below the top of the data area.
        const int j = nIndex - m_layout.m_nFirstRow;
        const float h = static_cast<float>(m_layout.GetRowHeight());
        const float y = m_layout.m_rcData.Y + static_cast<float>(j) * h;
        start = RECT{static_cast<LONG>(m_layout.m_rcData.X), static_cast<LONG>(y),
                     static_cast<LONG>(std::ceil(m_layout.m_rcData.X + m_layout.m_rcData.Width)),
                     static_cast<LONG>(std::ceil(y + h))};
    } else {
        // m_columnSpans is indexed by the matrix column, not by its place in view, so nIndex goes
        // in as it is. The height is that of the whole header band.
        const RECT& span = m_layout.m_columnSpans[static_cast<size_t>(nIndex)];
        start = RECT{span.left, static_cast<LONG>(m_layout.m_rcColumnBand.Y), span.right,
                     static_cast<LONG>(std::ceil(m_layout.m_rcColumnBand.Y + m_layout.m_rcColumnBand.Height))};
    }
    // The object never travels: a target asks the live grid for it.
    return StartDrag(nKind, 0, &m_dataSource, &m_dropSource, start);
}

// --- Design-time sample content ------------------------------------------------------------------

namespace {

// The persons sample's riders, surname first.
const char* const kSamplePersons[] = {
    "Halvorsen Ingrid", "Moreau Bastien", "Kowalczyk Agata", "Ferreira Tiago", "Lindqvist Emil", "Okafor Adaeze",
};

// The values sample's cell colours (ARGB).
constexpr ARGB kSampleColors[] = {0xFFFF0000, 0xFFFF8000, 0xFFFFFF00, 0xFF00FF00, 0xFF008000};

const char* const kListA[] = {
    "Test test test test test", "proba", "Da vidimo 10290129 12312", "Test nesto", "da da da da", "aaaaaaaaaaa",
};

Bitmap* SamplePicture(UINT nId)
{
    return LoadBitmapFromResource(nId, "PNG");
}

bool InList(int nTheme, std::initializer_list<int> themes)
{
    return std::find(themes.begin(), themes.end(), nTheme) != themes.end();
}

}  // namespace

void CMorvexGrid::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    SetTitleImage(SamplePicture(IDR_GRID_CORNER_PNG));
    const CMOMVX_DashboardItem* pItem = GetItem();
    if (pItem == nullptr) {
        // Every cell kind, the alternating colours and cells of their own.
        SetText("Grid");
        // The size has to be set before any cell or header is, since those calls name rows and
        // columns of an existing matrix. The sample without an item ends with a return of its own
        // and does not reach the theme samples below.
        SetDimensions(18, 4);
        SetColumnHeader(0, "Header 1", nullptr, nullptr, FALSE);
        SetColumnHeader(1, "Header 2", nullptr, nullptr, FALSE);
        SetColumnHeader(2, "Header 3", SamplePicture(IDR_PUSHPIN_PNG), nullptr, FALSE);
        SetColumnHeader(3, "Header 4", nullptr, nullptr, FALSE);
        for (int r = 0; r < 18; ++r) {
            CString header;
            header.Format("%d.", r + 1);
            SetRowHeader(r, header, SamplePicture(IDR_PUSHPIN_PNG), nullptr, FALSE);
        }
        const auto combo = [this](int r, int c, int nSelected, bool bPictures) {
            // The list is filled first, with the item at nSelected marked, and TakeListSelection
            // then brings the marked item into the cell. With -1 no item is marked.
            CGridCellCombo* pCombo = SetComboCell(r, c, nullptr, FALSE);
            for (int i = 0; i < 6; ++i) {
                // Each item gets a newly loaded picture, never one shared between two items.
                Bitmap* pPicture = bPictures && (i == 0 || i == 3 || i == 5) ? SamplePicture(IDR_PUSHPIN_PNG) : nullptr;
                pCombo->GetList()->AddItem(kListA[i], pPicture, 0, i == nSelected);
            }
            pCombo->TakeListSelection();
        };
        const auto colour = [this](int r, int c, DWORD dwColor) {
            m_matrix.SetColorPickerCell(r, c, this, dwColor, CMorvexGridMatrix::kStyleColor, AlternateBackColor(r, c),
                                        FALSE);
        };
        const auto text = [this](int r, int c, const char* pszText, UINT nPicture = 0) {
            SetCell(r, c, pszText, nPicture != 0 ? SamplePicture(nPicture) : nullptr, nullptr, FALSE);
        };
        const char* const kLong = "999999 999 99999999 99999999";
        combo(0, 0, -1, true);
        SetCheckBoxCell(0, 1, FALSE, "", nullptr, FALSE);
        text(0, 2, "Test test");
        text(0, 3, "4");
        for (int r = 1; r < 14; ++r) {
            static const char* const kFirst[] = {"",  "Upper Upper", "", "1", "Test test", kLong, "1",
                                                 "Check check check", kLong, "1", "Upper Upper", kLong, "1", "Test test"};
            // Rows repeat by threes: "2" "Test test" "4", then "6", a
            // picture and "8", then "10" "11" "12".
            const int nKind = r % 3;
            // Column 0 of row 2 is left out because a colour cell is put there further down. Other
            // cells set below, such as those at 1, 1 and 6, 2, take the place of what this loop
            // put in.
            if (r != 2)
                text(r, 0, kFirst[r]);
            if (nKind == 2) {
                text(r, 1, "10", IDR_SAMPLE_PNG);
                text(r, 2, "11");
                text(r, 3, "12");
            } else if (nKind == 0) {
                text(r, 1, "2");
                text(r, 2, "Test test");
                text(r, 3, "4");
            } else {
                text(r, 1, "6");
                SetCell(r, 2, "", SamplePicture(IDR_PUSHPIN_PNG), nullptr, FALSE);
                text(r, 3, "8");
            }
        }
        // The rows that differ from the pattern.
        combo(1, 1, -1, false);
        colour(2, 0, 0xFFFF0000);
        text(6, 2, "Check check check", IDR_PUSHPIN_PNG);
        SetCheckBoxCell(13, 1, TRUE, "Moze i neki tekst", nullptr, FALSE);
        SetDetailsCell(14, 0, kLong, nullptr, nullptr, FALSE);
        SetDetailsCell(14, 1, "10", SamplePicture(IDR_SAMPLE_PNG), nullptr, FALSE);
        SetDetailsCell(14, 2, "11", nullptr, nullptr, FALSE);
        SetDetailsCell(14, 3, "12", nullptr, nullptr, FALSE);
        combo(15, 0, 0, false);
        combo(15, 1, 1, false);
        text(15, 2, "Check check check", IDR_PUSHPIN_PNG);
        text(15, 3, "4");
        colour(16, 0, 0xFF00FF00);
        colour(16, 1, 0xFF0000FF);
        SetCell(16, 2, "", SamplePicture(IDR_PUSHPIN_PNG), nullptr, FALSE);
        colour(16, 3, 0xFFFF0000);
        text(17, 0, kLong);
        text(17, 1, "10", IDR_SAMPLE_PNG);
        combo(17, 2, 2, false);
        combo(17, 3, -1, false);
        const struct {
            int r, c;
            ARGB back;
        } kBacks[] = {{3, 1, 0xFFFFFF00}, {3, 2, 0xFFFFFF00}, {4, 0, 0xFF00FF00},
                      {4, 1, 0xFF00FF00}, {6, 1, 0xFF00FFFF}, {6, 2, 0xFF00FFFF}};
        for (const auto& b : kBacks)
            m_matrix.GetCell(b.r, b.c)->m_backColor = b.back;
        // The matrix grows by one row after the others are filled, and that row gets a header but
        // no cell content. The layout and the bars are updated after it, so they count all 19
        // rows.
        m_matrix.SetSize(19, 4);
        m_matrix.SetRowHeader(18, "19.", nullptr, nullptr, FALSE);
        m_matrix.UpdateLayout();
        UpdateScrollbars();
        PlaceScrollbars();
        DropContentCache();
        return;
    }
    const int nTheme = ThemeId();
    const std::vector<CString>& names = pItem->GetDataNames();
    const int n = static_cast<int>(names.size());
    // The numbers run on down each column in steps of 2. With ten rows the first column goes from
    // 56.4 to 74.4 and the second starts at 76.4.
    double v = 56.4;
    CString number;
    if (InList(nTheme, {1, 2, 4, 5, 11, 12, 13, 14, 50, 51, 200, 251})) {
        SetDimensions(10, n);
        for (int c = 0; c < n; ++c) {
            SetColumnHeader(c, names[static_cast<size_t>(c)], nullptr, nullptr, FALSE);
            for (int r = 0; r < 10; ++r) {
                // The row headers are needed once, so they are set while the first column is being
                // filled.
                if (c == 0) {
                    number.Format("%d.", r + 1);
                    SetRowHeader(r, number, nullptr, nullptr, FALSE);
                }
                number.Format("%.1f", v);
                SetCellStyled(r, c, number, nullptr, nullptr, 0xFF000000,
                              kSampleColors[std::rand() % 5] | 0xFF000000, FALSE);
                v += 2.0;
            }
        }
    } else if (InList(nTheme, {53, 54, 55, 250, 300, 301})) {
        const CMOID_MVX_ColorsType id(0, "COLORSTYPE_PERSONS");
        const CMorvexObj* pColors =
            g_pMOMVX_Colors != nullptr ? g_pMOMVX_Colors->FindDescendant(&id) : nullptr;
        // Used for the name cells when there are no person colours, or fewer of them than rows.
        const ARGB fallback = CColorStyleValues(m_pStyle).Color("CellBackColor", 0xFFFFFFFF);
        // One column more than there are data names: column 0 holds the persons, so data name i
        // goes to column i + 1.
        SetDimensions(6, n + 1);
        SetColumnHeader(0, "Name", nullptr, nullptr, FALSE);
        for (int i = 0; i < n; ++i) {
            SetColumnHeader(i + 1, names[static_cast<size_t>(i)], nullptr, nullptr, FALSE);
            for (int r = 0; r < 6; ++r) {
                // The row headers and the name column are filled along with the first data column,
                // for the same reason as above.
                if (i == 0) {
                    number.Format("%d.", r + 1);
                    SetRowHeader(r, number, nullptr, nullptr, FALSE);
                    // Without the person colours the cells keep the style's.
                    const auto* pColor = pColors != nullptr && r < pColors->GetChildCount()
                                             ? dynamic_cast<const CMOMVX_Color*>(pColors->ChildAt(r))
                                             : nullptr;
                    const ARGB back =
                        pColor != nullptr ? (SwapRedBlueBytes(pColor->m_dwColor) | 0xFF000000) : fallback;
                    SetCellStyled(r, 0, kSamplePersons[r], nullptr, nullptr, 0xFF000000, back, FALSE);
                }
                number.Format("%.1f", v);
                SetCell(r, i + 1, number, nullptr, nullptr, FALSE);
                v += 2.0;
            }
        }
    }
}
