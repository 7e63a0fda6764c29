/*
 * Draws a bar that the mouse drags along one axis and reports its position to a target window. The
 * Configure methods store orientation, limits and position; the layout, which is given pointers to
 * these values, works out the rectangles, and PlaceWindow puts the window over the bar. During a
 * drag only m_nDragPosition and the drag mark change. OnLButtonUp makes that position the real
 * one, while a mouse leave or a lost capture drops it through CancelDrag.
 */
#include "controls/splitter/CMorvexSplitter.h"

#include "config/controls/ControlStyleClasses.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/user/Input.h"

#include <algorithm>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexSplitter, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexSplitter, CMorvexControl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CMorvexSplitter::CMorvexSplitter()
    : CMorvexControl("")
    , m_layout(SplitterValues{&m_nOrientation, &m_nThickness, &m_nPosition, &m_nMinimumStart, &m_nMinimumEnd})
{
    m_pParams = &m_layout;
}

CMorvexSplitter::~CMorvexSplitter() = default;

// --- Configuration -----------------------------------------------------------------

void CMorvexSplitter::Configure(int nOrientation, int nAreaWidth, int nAreaHeight, int nMinimumStart,
                                int nMinimumEnd, int nPosition)
{
    m_nOrientation = nOrientation;
    // Comes after m_nOrientation is stored, since the layout was given a pointer to that member.
    m_layout.ApplyOrientation();
    m_nMinimumStart = nMinimumStart;
    m_nMinimumEnd = nMinimumEnd;
    m_nPosition = nPosition;
    // With both positions equal, a button release finds nothing to commit.
    m_nDragPosition = nPosition;
    // The layout hands over the area's size: it is measured from the
    // corner the splitter has now.
    const RECT& rc = m_layout.m_rcWindow;
    // With the corner at (10, 20) and a 300 by 200 area this is (10, 20, 310, 220).
    const RECT area{rc.left, rc.top, rc.left + nAreaWidth, rc.top + nAreaHeight};
    m_layout.FitToRect(&area);
    PlaceWindow();
}

void CMorvexSplitter::ConfigureFromEnd(int nOrientation, int nAreaWidth, int nAreaHeight, int nMinimumStart,
                                       int nMinimumEnd, int nDistance)
{
    // The length along which the bar moves: a horizontal bar travels down the height. For a width
    // of 300, a thickness of 4 and a distance of 100 the position is 196, which leaves exactly 100
    // after the bar.
    const int nLength = nOrientation == CSplitterLayoutParams::kHorizontal ? nAreaHeight : nAreaWidth;
    Configure(nOrientation, nAreaWidth, nAreaHeight, nMinimumStart, nMinimumEnd,
              nLength - GetThickness() - nDistance);
}

void CMorvexSplitter::ConfigureLeading(int nOrientation, int nAreaWidth, int nAreaHeight, int nMinSize,
                                       int nReserve, int nSize)
{
    // The size is that of the pane before the bar, so it serves as the position unchanged; the
    // reserve is the minimum for the pane after it.
    Configure(nOrientation, nAreaWidth, nAreaHeight, nMinSize, nReserve, nSize);
}

void CMorvexSplitter::ConfigureTrailing(int nOrientation, int nAreaWidth, int nAreaHeight, int nReserve,
                                        int nMinSize, int nSize)
{
    // Here the size belongs to the pane after the bar, so the reserve becomes the minimum at the
    // start and nMinSize the one at the end.
    ConfigureFromEnd(nOrientation, nAreaWidth, nAreaHeight, nReserve, nMinSize, nSize);
}

void CMorvexSplitter::SetThicknessOverride(int nThickness)
{
    // A position that ConfigureFromEnd derived from an earlier thickness is not derived again
    // here.
    m_nThickness = nThickness;
    m_layout.Recalculate();
    PlaceWindow();
}

void CMorvexSplitter::PlaceWindow()
{
    // Without a window only the layout is kept up to date. The bar's pixels are relative to the
    // area's corner: an area at x = 10 and a bar at 196 put the window at 206 in the parent. The
    // move itself repaints nothing, so OnLButtonUp asks for a repaint afterwards.
    if (GetSafeHwnd() != nullptr) {
        const RECT& bar = m_layout.m_rcBarPixels;
        const RECT& rc = m_layout.m_rcWindow;
        MoveWindow(rc.left + bar.left, rc.top + bar.top, bar.right - bar.left, bar.bottom - bar.top, FALSE);
    }
    DropBackgroundCache();
}

BOOL CMorvexSplitter::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->hwnd == m_hWnd &&
        (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MBUTTONDOWN))
        RelayMouseDown(pMsg);
    // The plain window's processing, not the control base's.
    return CWnd::PreTranslateMessage(pMsg);
}

void CMorvexSplitter::MoveToRect(const RECT* pRect, BOOL)
{
    if (pRect == nullptr)
        return;
    m_layout.FitToRect(pRect);
    PlaceWindow();
}

void CMorvexSplitter::ResetContent()
{
}

void CMorvexSplitter::CopyStyle()
{
    // A style of another type gives null here, and the layout is handed that null.
    m_pSplitterStyle = dynamic_cast<CMOMVX_ControlStyleSplitter*>(m_pStyle);
    m_layout.CopyStyle(m_pSplitterStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    // A placed splitter keeps its area: the style gives the design size only.
    const RECT rc = m_layout.m_rcWindow;
    // An empty rectangle means no area was set yet. rc is a copy because FitToRect gets its
    // address while working on the layout that owns m_rcWindow.
    if (rc.right > rc.left && rc.bottom > rc.top)
        m_layout.FitToRect(&rc);
    else
        m_layout.Recalculate();
}

void CMorvexSplitter::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // Follows the base call, which receives the style, because CopyStyle reads m_pStyle.
    CopyStyle();
    EnableSampleContent(bSample);
}

void CMorvexSplitter::FillSampleContent()
{
}

void CMorvexSplitter::ApplyStyle()
{
    CopyStyle();
    DropBackgroundCache();
}

// --- Hit tests ------------------------------------------------------------------------

BOOL CMorvexSplitter::HitTest(const PointF& point) const
{
    // The drawing offset is taken off the point first. Both edges count as hits: a bar at X = 196
    // with a width of 4 accepts 196 and 200.
    const RectF& bar = m_layout.m_rcBar;
    const float x = point.X - m_layout.m_fOffsetX;
    const float y = point.Y - m_layout.m_fOffsetY;
    return x >= bar.X && x <= bar.X + bar.Width && y >= bar.Y && y <= bar.Y + bar.Height;
}

int CMorvexSplitter::HitTestHandle(const PointF& point, BOOL) const
{
    if (!HitTest(point))
        return 0;
    // The answer depends on the orientation alone, not on where along the bar the point lies; 0 is
    // kept for a miss.
    return m_layout.IsHorizontal() ? 2 : 8;
}

// --- Drawing ------------------------------------------------------------------------------

int CMorvexSplitter::Draw(Graphics* pGraphics, BOOL bClip, UINT nLayers)
{
    if (pGraphics == nullptr)
        return InvalidParameter;
    nLayers &= ~static_cast<UINT>(CTRL_LAYER_ITEM_NUMBER);
    if (!bClip)
        return CMorvexControl::Draw(pGraphics, FALSE, nLayers);
    // The caller's clip narrowed to the bar (or the area), in device
    // coordinates like the base's own clip.
    Matrix saved;
    // GDI+ runs a clip rectangle through the current transform, so the transform is reset while
    // the clip is read, narrowed and later restored, and put back for the drawing itself.
    pGraphics->GetTransform(&saved);
    pGraphics->ResetTransform();
    Region savedClip;
    pGraphics->GetClip(&savedClip);
    // Only a call for the foreground layer alone gets the whole area. Combined with another layer
    // it would be cut to the bar, which is why the overload below draws clipped layers one at a
    // time.
    RectF clip = nLayers == CTRL_LAYER_FOREGROUND ? m_layout.m_rcArea : m_layout.m_rcBar;
    clip.X += static_cast<REAL>(m_layout.m_nDrawLeft);
    clip.Y += static_cast<REAL>(m_layout.m_nDrawTop);
    pGraphics->SetClip(clip, CombineModeIntersect);
    pGraphics->SetTransform(&saved);
    const int nStatus = CMorvexControl::Draw(pGraphics, FALSE, nLayers);
    pGraphics->ResetTransform();
    pGraphics->SetClip(&savedClip, CombineModeReplace);
    pGraphics->SetTransform(&saved);
    return nStatus;
}

int CMorvexSplitter::Draw(Graphics* pGraphics, int nLayer, int nFlags)
{
    UINT nLayers = static_cast<UINT>(nLayer) & (CTRL_LAYER_CONTENT | CTRL_LAYER_FOREGROUND);
    // A request for the background stands for the whole splitter: bar and drag marks.
    if (nLayer & CTRL_LAYER_BACKGROUND)
        nLayers |= CTRL_LAYER_CONTENT | CTRL_LAYER_FOREGROUND;
    const BOOL bClip = nFlags != 0;
    if (!bClip)
        return Draw(pGraphics, FALSE, nLayers);
    // Clipped, each layer on its own: the bar to the bar, the drag marks to
    // the area.
    int nStatus = Ok;
    if (nLayers & CTRL_LAYER_CONTENT)
        nStatus = Draw(pGraphics, TRUE, static_cast<UINT>(CTRL_LAYER_CONTENT));
    if (nLayers & CTRL_LAYER_FOREGROUND)
        nStatus = Draw(pGraphics, TRUE, static_cast<UINT>(CTRL_LAYER_FOREGROUND));
    return nStatus;
}

void CMorvexSplitter::DrawContentLayer(Graphics* pGraphics)
{
    const CSplitterLayoutParams& l = m_layout;
    if (l.m_rcBar.Width <= 0.0f || l.m_rcBar.Height <= 0.0f)
        return;
    DrawFramedBackground(pGraphics, l.m_rcBar, false, l.m_fFrameWidth, 0.0f, l.m_bar, l.m_barFrame);
    SolidBrush grip(Color(l.m_gripColor));
    for (const auto& triangle : l.m_grips)
        pGraphics->FillPolygon(&grip, triangle, 3);
}

void CMorvexSplitter::DrawForegroundLayer(Graphics* pGraphics)
{
    if (!m_bDragging)
        return;
    const CSplitterLayoutParams& l = m_layout;
    // Half the pixels are opaque black and the other half fully transparent, so what lies below
    // shows through the mark.
    HatchBrush hatch(HatchStyle50Percent, Color(0xFF000000), Color(0x00FFFFFF));
    pGraphics->FillRectangle(&hatch, l.m_rcDrag);
    if (!l.m_bShowDragFrame)
        return;
    Pen pen(Color(l.m_bCannotMove ? l.m_dragFrameBlockedColor : l.m_dragFrameColor), l.m_fDragFrameWidth);
    pGraphics->DrawRectangle(&pen, l.m_rcArea);
}

// --- Input ----------------------------------------------------------------------------------

void CMorvexSplitter::TrackLeave()
{
    if (!m_bTrackLeave || m_bLeaveTracked || GetSafeHwnd() == nullptr)
        return;
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    // Windows ends leave tracking once it has sent WM_MOUSELEAVE, so OnMouseLeave clears this
    // flag. Storing the call's result lets a failed request be tried again at the next button
    // press or release.
    m_bLeaveTracked = ::TrackMouseEvent(&tme);
}

void CMorvexSplitter::SetOrientationCursor() const
{
    ::SetCursor(::LoadCursor(nullptr, m_layout.IsHorizontal() ? IDC_SIZENS : IDC_SIZEWE));
}

void CMorvexSplitter::RequestRepaint() const
{
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexSplitter::Post(UINT nMessage, int nPosition) const
{
    // The sender's pointer tells the receiver which splitter speaks. The position travels along
    // because m_nPosition still holds the old value while a drag is running.
    PostToTarget(nMessage, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(nPosition));
}

void CMorvexSplitter::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    m_bDragging = TRUE;
    SetOrientationCursor();
    CaptureMouse();
    Post(WM_SPLITTER_DRAG_START, m_nPosition);
    // Later moves are measured from this position and the pressed point, not from the previous
    // move, so clamping at a limit builds up no error.
    m_nDragStart = m_nPosition;
    m_nDragPosition = m_nPosition;
    m_layout.m_rcDrag = m_layout.m_rcBar;
    m_ptDragStart = point;
    m_nLastAlong = m_layout.IsHorizontal() ? point.y : point.x;
    if (m_bLiveDrag)
        Post(WM_SPLITTER_DRAG_MOVE, m_nPosition);
    RequestRepaint();
}

void CMorvexSplitter::DragTo(CPoint point)
{
    const bool bHorizontal = m_layout.IsHorizontal();
    const int nAlong = bHorizontal ? point.y : point.x;
    // A move across the bar changes nothing.
    if (nAlong == m_nLastAlong)
        return;
    m_nLastAlong = nAlong;
    const int nDelta = nAlong - (bHorizontal ? m_ptDragStart.y : m_ptDragStart.x);
    if (!m_layout.m_bCannotMove) {
        // Back at the start is the start, even where the start lies outside
        // the limits.
        int nPosition = m_nDragStart;
        // From a start of 100 with limits 50 and 180, a delta of 120 gives 220 and is cut to 180,
        // and a delta of -70 gives 50. The upper limit is applied last, so it wins when the area
        // is too small for both limits.
        if (nDelta != 0)
            nPosition = std::min(std::max(m_nDragStart + nDelta, m_nMinimumStart), m_layout.GetUpperLimit());
        if (nPosition != m_nDragPosition) {
            // Only the drag mark follows; m_nPosition and the window stay until the button is
            // released.
            m_nDragPosition = nPosition;
            (bHorizontal ? m_layout.m_rcDrag.Y : m_layout.m_rcDrag.X) = static_cast<REAL>(nPosition);
            RequestRepaint();
        }
    }
    // Sent for each move along the axis, even when a limit kept the position the same.
    if (m_bLiveDrag)
        Post(WM_SPLITTER_DRAG_MOVE, m_nDragPosition);
}

void CMorvexSplitter::OnMouseMove(UINT, CPoint point)
{
    if (m_bDragging)
        DragTo(point);
    else
        SetOrientationCursor();
}

void CMorvexSplitter::OnLButtonUp(UINT, CPoint)
{
    TrackLeave();
    // The drag ends before the capture goes: giving it up may bring the
    // held-back mouse leave at once.
    const BOOL bWasDragging = m_bDragging;
    m_bDragging = FALSE;
    // With m_bDragging already clear, OnCaptureChanged returns early if the release triggers it,
    // and m_nDragPosition survives for the commit below.
    if (IsCapturingMouse())
        ReleaseMouse();
    if (bWasDragging) {
        // A bar dragged from 100 to 140 and back to 100 commits nothing and posts no drag end; a
        // live drag then gets a last move message with the position.
        if (m_nDragPosition != m_nPosition) {
            m_nPosition = m_nDragPosition;
            // The bar is recomputed before PlaceWindow, which takes the window's place from the
            // layout.
            m_layout.UpdateBar();
            m_layout.UpdateGripGlyphs();
            PlaceWindow();
            Post(WM_SPLITTER_DRAG_END, m_nPosition);
        } else if (m_bLiveDrag) {
            Post(WM_SPLITTER_DRAG_MOVE, m_nPosition);
        }
        RequestRepaint();
    }
    SetOrientationCursor();
}

void CMorvexSplitter::CancelDrag()
{
    // m_nPosition was never touched by the drag, so going back needs only the drag position and
    // mark reset. This also runs on a plain mouse leave, where no repaint is asked for.
    const BOOL bWasDragging = m_bDragging;
    m_bDragging = FALSE;
    m_nDragPosition = m_nPosition;
    m_layout.m_rcDrag = m_layout.m_rcBar;
    if (bWasDragging)
        RequestRepaint();
}

void CMorvexSplitter::OnMouseLeave()
{
    // Cleared even if the drag goes on, since the tracking is used up either way; the button
    // release arms it again.
    m_bLeaveTracked = FALSE;
    // While the splitter holds the capture the drag goes on outside the bar.
    if (m_bDragging && GetSafeHwnd() != nullptr && ::GetCapture() == m_hWnd)
        return;
    CancelDrag();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CMorvexSplitter::OnCaptureChanged(CWnd* pWnd)
{
    if (pWnd == this || !m_bDragging)
        return;
    // The capture already belongs elsewhere, so only the flag is cleared and nothing is released.
    SetCapturingMouse(FALSE);
    CancelDrag();
}
