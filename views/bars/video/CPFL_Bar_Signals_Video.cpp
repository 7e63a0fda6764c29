/*
 * Draws a tick scale with a marker at the video's position and lets the user drag with either
 * mouse button to seek the video. Positions pass between three measures: player units of 100
 * nanoseconds, sample indexes of the signals page, and client x. MarkerX converts from position to
 * x, and SeekToX from x back to position. Both rely on the side offsets that DrawAxis stores on a
 * screen paint, so the mouse mapping follows the last paint.
 */
#include "views/bars/video/CPFL_Bar_Signals_Video.h"

#include "model/BroadcastUpdate.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "views/CPFLDialogs.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Signals_Video, CPFL_Bar_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_Video_Monitor, CPFL_Bar_Signals_Video)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_Video_Recall, CPFL_Bar_Signals_Video)

BEGIN_MESSAGE_MAP(CPFL_Bar_Signals_Video, CPFL_Bar_Axis)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kAnyPage = ~0ULL;
constexpr ULONGLONG kSignalsPage = 1;
constexpr LONGLONG kUnitsPerSecond = 10000000;

} // namespace

CPFL_Bar_Signals_Video::CPFL_Bar_Signals_Video(BOOL bRecall)
    : CPFL_Bar_Axis(BarBit, -1, TRUE, ContentHeight), m_bRecall(bRecall ? 1 : 0)
{
}

CPFL_Bar_Signals_Video_Monitor::CPFL_Bar_Signals_Video_Monitor() : CPFL_Bar_Signals_Video(FALSE) {}

CPFL_Bar_Signals_Video_Recall::CPFL_Bar_Signals_Video_Recall() : CPFL_Bar_Signals_Video(TRUE) {}

CPFL_View_Signals* CPFL_Bar_Signals_Video::GetSignalsPage() const
{
    return dynamic_cast<CPFL_View_Signals*>(m_signalsView);
}

// Besides the page, the bar needs a video player whose window exists; without one it is hidden
// even on the signals page.
BOOL CPFL_Bar_Signals_Video::IsShownForPage(ULONGLONG nPage)
{
    if (nPage != kAnyPage && nPage != kSignalsPage)
        return FALSE;
    const CPFL_View_Signals* pPage = GetSignalsPage();
    return pPage != nullptr && pPage->m_pVideoPlayer != nullptr && pPage->m_pVideoPlayer->GetSafeHwnd() != nullptr;
}

void CPFL_Bar_Signals_Video::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode)
{
    if (pDC == nullptr)
        return;
    if (!pDC->IsPrinting()) {
        // The offsets are the widths of the vertical axis bars shown at either side, so the scale
        // lines up with the signals. They are stored because MarkerX, IsOnScale and SeekToX use
        // them after the paint. Printing leaves them as they are.
        m_nLeftOffset = m_frame != nullptr ? ShownBarWidth(m_frame->GetSignalsAxisYLeftBar()) : 0;
        m_nRightOffset = m_frame != nullptr ? ShownBarWidth(m_frame->GetSignalsAxisYRightBar()) : 0;
        nLeft += m_nLeftOffset;
        nTop += 2;
        nRight -= m_nRightOffset;
        nBottom -= 3;
    }
    // Mode -1 draws the ticks and then the marker over them. Mode 0 draws the marker alone, and
    // only on a recall bar; other modes draw nothing.
    if (nMode == -1) {
        DrawTicks(pDC, nLeft, nTop, nRight, nBottom);
        DrawPosition(pDC);
    } else if (nMode == 0 && m_bRecall) {
        DrawPosition(pDC);
    }
}

void CPFL_Bar_Signals_Video::DrawTicks(CDC* pDC, int nLeft, int, int nRight, int nBottom)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pDC == nullptr || pPage == nullptr)
        return;
    const int nOrigin = pPage->m_nOriginX;
    // The 2 pixels taken off keep the black line, one pixel right of the white one, inside the
    // right edge. With nLeft 40, nRight 640 and an origin of 10 the width is 588, so the last pair
    // can stand at 638 and 639.
    const int nWidth = nRight - nOrigin - nLeft - 2;
    for (int i = 0; i <= nWidth; i += 2) {
        // A length of 0 means that no tick belongs at this distance from the origin.
        const int nLength = TickLength(i);
        if (nLength == 0)
            continue;
        const int x = nLeft + nOrigin + i;
        // Up from the base line, engraved as the time axis's.
        Line(pDC, m_blackPen, x + 1, nBottom, x + 1, nBottom - nLength);
        Line(pDC, m_whitePen, x, nBottom, x, nBottom - nLength);
    }
}

int CPFL_Bar_Signals_Video::VideoStartSample() const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    return pPage != nullptr ? pPage->TimeToSampleIndex(pPage->m_dVideoStart, pPage->m_nVideoStartMilliseconds) : 0;
}

int CPFL_Bar_Signals_Video::MarkerX() const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage == nullptr || pPage->m_nVideoPosition < 0)
        return -1;
    // Dividing the units in a second by the samples in a second gives the units per sample, so the
    // offset is in whole samples from the video's start.
    const LONGLONG nOffset = pPage->m_nVideoPosition / (kUnitsPerSecond / CPFL_View_Signals::R);
    // The 1 added here is taken off again in SeekToX; the two must change together or a click
    // would land beside the marker.
    const int g = pPage->SampleToX(VideoStartSample() + static_cast<int>(nOffset)) + m_nLeftOffset + 1;
    // A marker that would fall within the left axis bar's width is reported as -1, which
    // DrawPosition takes as nothing to draw.
    return g < m_nLeftOffset ? -1 : g;
}

CString CPFL_Bar_Signals_Video::FormatPosition(LONGLONG nPosition)
{
    const LONGLONG nMilliseconds = nPosition / 10000;
    CString text;
    // Minutes are not carried into hours. Position 754321234 is 75432 milliseconds and gives
    // "01:15:432"; a full hour gives "60:00:000".
    text.Format("%02d:%02d:%03d", static_cast<int>(nMilliseconds / 1000 / 60),
                static_cast<int>(nMilliseconds / 1000 % 60), static_cast<int>(nMilliseconds % 1000));
    return text;
}

void CPFL_Bar_Signals_Video::DrawPosition(CDC* pDC)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    const int g = MarkerX();
    if (pDC == nullptr || pPage == nullptr || g < 0)
        return;
    // The marker covers the ticks beneath it.
    static constexpr int kDepth[] = {7, 8, 9, 10, 11, 12, 11, 10, 9, 8, 7};
    CPen face(PS_SOLID, 0, ::GetSysColor(COLOR_BTNFACE));
    // Fills the marker's body column by column, deepest in the middle, where i = 5 reaches 12. The
    // outlines follow, since the fill would cover them.
    for (int i = 0; i < 11; ++i)
        Line(pDC, face, g - 5 + i, 3, g - 5 + i, kDepth[i]);
    CPen shade(PS_SOLID, 0, RGB(96, 96, 96));
    auto polyline = [pDC](CPen& pen, std::initializer_list<POINT> points) {
        CPen* pOld = pDC->SelectObject(&pen);
        const POINT* p = points.begin();
        pDC->MoveTo(p->x, p->y);
        for (++p; p != points.end(); ++p)
            pDC->LineTo(p->x, p->y);
        // The former pen goes back before the local pens are destroyed, as a GDI pen must not be
        // deleted while a DC has it selected.
        pDC->SelectObject(pOld);
    };
    // The black line is the closed outline with its tip at (g, 12). White along the upper left and
    // grey along the right and lower edges make the marker look raised.
    polyline(m_blackPen, {{g + 5, 3}, {g + 5, 7}, {g, 12}, {g - 5, 7}, {g - 5, 3}, {g + 5, 3}});
    polyline(m_whitePen, {{g - 4, 7}, {g - 4, 4}, {g + 4, 4}});
    polyline(shade, {{g + 4, 4}, {g + 4, 7}, {g, 11}, {g - 4, 7}});

    int xText = -1;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The time is written in the margin beside the scale: the left one if an axis bar is shown
    // there, else the right one. With neither there is no room, and the text is left out.
    if (m_nLeftOffset >= 1)
        xText = 2;
    else if (m_nRightOffset > 0)
        xText = rcClient.right - m_nRightOffset;
    if (xText < 0)
        return;
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(xText, 4, FormatPosition(pPage->m_nVideoPosition));
    // The DC belongs to the caller, so each setting changed for the text is put back.
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

BOOL CPFL_Bar_Signals_Video::IsOnScale(int x) const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Both ends are excluded. With offsets of 40 and 30 and a client width of 700, x from 42 to
    // 668 is on the scale.
    return m_nLeftOffset + 1 < x && x < rcClient.right - m_nRightOffset - 1;
}

BOOL CPFL_Bar_Signals_Video::SeekToX(int x)
{
    CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage == nullptr || !IsOnScale(x))
        return FALSE;
    const int nSample = pPage->XToSample(x - m_nLeftOffset - 1);
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs != nullptr && pPage->m_pVideoPlayer != nullptr && pPage->m_pVideoPlayer->GetSafeHwnd() != nullptr)
        pDialogs->SeekVideoPlayer(pPage->m_pVideoPlayer,
                                  static_cast<LONGLONG>(nSample - VideoStartSample()) * UnitsPerSample);
    // TRUE tells that the point was on the scale, even when there was no player to seek.
    return TRUE;
}

void CPFL_Bar_Signals_Video::BeginDrag(BOOL& bDrag, int x)
{
    if (!IsOnScale(x))
        return;
    SetFocus();
    // With the capture held, moves and the button's release still arrive when the mouse leaves the
    // bar during a drag.
    SetCapture();
    bDrag = TRUE;
    SeekToX(x);
}

void CPFL_Bar_Signals_Video::OnLButtonDown(UINT nFlags, CPoint point)
{
    CPFL_Bar_Axis::OnLButtonDown(nFlags, point);
    BeginDrag(m_bLeftDrag, point.x);
}

void CPFL_Bar_Signals_Video::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The bar has no menu: the base shows none.
    CPFL_Bar_Axis::OnRButtonDown(nFlags, point);
    BeginDrag(m_bRightDrag, point.x);
}

void CPFL_Bar_Signals_Video::OnBarMouseMove(UINT nFlags, CPoint point)
{
    // Points off the scale are ignored by SeekToX, so the video stays at the last valid position
    // while the drag goes on.
    if (m_bLeftDrag || m_bRightDrag)
        SeekToX(point.x);
    CPFL_Bar_Axis::OnBarMouseMove(nFlags, point);
}

void CPFL_Bar_Signals_Video::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Seeks to the point of release, which works only while m_bLeftDrag is still set; the flag
    // must be cleared after this.
    OnBarMouseMove(nFlags, point);
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    m_bLeftDrag = FALSE;
    Default();
}

void CPFL_Bar_Signals_Video::OnRButtonUp(UINT nFlags, CPoint point)
{
    // Unlike the left button, no last seek is made here: the video stays where the last mouse move
    // put it.
    Default();
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    m_bRightDrag = FALSE;
}

void CPFL_Bar_Signals_Video::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (GetSafeHwnd() == nullptr)
        return;
    // These updates do not repaint the bar from here, though the base has already received them.
    // Any other code repaints it without erasing the background.
    if (nCode == UPD_SIGNALS_SCROLLED || nCode == UPD_INTERVAL_ADDED || nCode == UPD_INTERVALS_EDITED)
        return;
    Invalidate(FALSE);
}
