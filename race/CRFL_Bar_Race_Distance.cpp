/*
 * Draws a metre scale that lines up with the race tracks, and captions over their read-out
 * columns. The window, margins, colours and pens are read from the bound race page at each paint,
 * while the captions are cached and rebuilt on the first update and when the race parameters are
 * edited. Broadcasts merely invalidate the bar; the drawing is left to DoPaint.
 */
#include "race/CRFL_Bar_Race_Distance.h"

#include "model/BroadcastUpdate.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRect.h"
#include "race/CRFL_Bar_Race_RaceTrack.h"
#include "race/CRFL_Document.h"
#include "race/CRFL_View.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Person.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Distance, CRFL_Bar)
IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Distance_Top, CRFL_Bar_Race_Distance)
IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Distance_Bottom, CRFL_Bar_Race_Distance)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Distance_Top_Monitor, CRFL_Bar_Race_Distance_Top)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Distance_Top_Recall, CRFL_Bar_Race_Distance_Top)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Distance_Bottom_Monitor, CRFL_Bar_Race_Distance_Bottom)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Distance_Bottom_Recall, CRFL_Bar_Race_Distance_Bottom)

// The lower scale's labels stand on a line 17 pixels below its top, under
// the ticks: at the upper scale's 12 pixels they were cut in half.
CRFL_Bar_Race_Distance::CRFL_Bar_Race_Distance(BOOL bBottom)
    : CRFL_Bar(0, 4, 1, bBottom ? 18 : 12), m_bBottom(bBottom)
{
}

std::vector<CRFL_Bar_Race_Distance::Tick> CRFL_Bar_Race_Distance::Ticks(double dLeftEdge, double dZoomWidth, int x0,
                                                                        int nWidth)
{
    std::vector<Tick> ticks;
    // A window of no width has no scale (and would divide by zero).
    if (!(dZoomWidth > 0.0) || !std::isfinite(dZoomWidth) || !std::isfinite(dLeftEdge))
        return ticks;
    // Ticks stand on multiples of a tenth of the window, not on its edge. For a left edge of 250
    // and a width of 1000 the step is 100 and the first tick 200; over 500 pixels that one falls
    // 25 left of x0 and is dropped, and 300 to 1200 remain.
    const double dStep = dZoomWidth / 10.0;
    const double dFirst = std::trunc(dLeftEdge / dStep) * dStep;
    // Eleven rounds, because a left edge that is itself a multiple has a tick at both ends: 0 to
    // 1000 for a window from 0.
    for (int k = 0; k <= 10; ++k) {
        const double m = dFirst + k * dStep;
        const int x = static_cast<int>((m - dLeftEdge) / dZoomWidth * nWidth) + x0;
        if (x >= x0)
            ticks.push_back({x, m});
    }
    return ticks;
}

CString CRFL_Bar_Race_Distance::TickLabel(double dMetres)
{
    CString s;
    // %g drops trailing zeros and keeps six significant digits: 1500 gives "1500m", 0.5 gives
    // "0.5m".
    s.Format("%gm", dMetres);
    return s;
}

void CRFL_Bar_Race_Distance::RebuildCaptions()
{
    m_captions.clear();
    const CMORFL* pFile = m_pRaceView != nullptr ? m_pRaceView->GetRaceFile() : nullptr;
    if (pFile == nullptr)
        return;
    for (int i = 0; i < pFile->GetChildCount(); ++i) {
        auto* pRacer = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i));
        // Children that are not racers are passed over. The first racer found supplies the
        // captions for the whole scale, and the break below ends the search there.
        if (pRacer == nullptr)
            continue;
        pRacer->CollectModules();
        const auto& shown = pRacer->GetDisplayedModules();
        for (INT_PTR m = 0; m < shown.GetSize(); ++m) {
            CString s;
            s.Format("%s [%s]", shown[m]->GetNotifyName().GetString(), shown[m]->GetModuleUnitText().GetString());
            m_captions.push_back(s);
        }
        break;
    }
}

void CRFL_Bar_Race_Distance::OnFirstUpdate()
{
    RebuildCaptions();
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CRFL_Bar_Race_Distance::DoPaint(CDC* pDC)
{
    UpdateRegion();
    if (m_pRaceView == nullptr)
        return;
    CRFL_View& view = *m_pRaceView;
    const CRect& rc = m_rcClient;
    pDC->FillSolidRect(&rc, view.m_colors[0]);
    // Without an object tree there is no race to scale, so the bar stays a plain background.
    if (view.m_pDocument == nullptr || view.m_pDocument->m_pObjectTree == nullptr) {
        RefreshHover();
        return;
    }
    CFont* pOldFont = pDC->SelectObject(&SharedFonts[0]);
    CPen* pOldPen = pDC->SelectObject(&view.m_pens[2]);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(view.m_colors[2]);
    // The width helper and the x0 formula match those of the track bars; changing one side alone
    // would shift the ticks against the icons.
    const int nWidth = CRFL_Bar_Race_RaceTrack::ScaleWidth(rc.left, rc.right, view.m_nLeftMargin, view.m_nRightMargin);
    const int x0 = rc.left + view.m_nLeftMargin + 1;
    if (m_bBottom) {
        pDC->MoveTo(x0, rc.top);
        // LineTo leaves out its end point, hence the extra pixel.
        pDC->LineTo(x0 + nWidth + 1, rc.top);
    }
    // TA_RIGHT makes each label end at its tick.
    const UINT nOldAlign = pDC->SetTextAlign(m_bBottom ? TA_BOTTOM | TA_RIGHT : TA_TOP | TA_RIGHT);
    for (const Tick& tick : Ticks(view.m_dLeftEdge, view.m_dZoomWidth, x0, nWidth)) {
        if (m_bBottom) {
            pDC->MoveTo(tick.x, rc.top + 1);
            pDC->LineTo(tick.x, rc.top + 4);
            pDC->TextOut(tick.x, rc.top + 17, TickLabel(tick.dMetres));
        } else {
            pDC->MoveTo(tick.x, rc.bottom);
            pDC->LineTo(tick.x, rc.bottom - 4);
            pDC->TextOut(tick.x, rc.top + 2, TickLabel(tick.dMetres));
        }
    }
    pDC->SetTextAlign(m_bBottom ? TA_BOTTOM | TA_LEFT : TA_TOP | TA_LEFT);
    const int nShown = static_cast<int>(m_captions.size());
    // Three captions in a bar 800 wide start at 500, 600 and 700.
    for (int i = 0; i < nShown; ++i)
        pDC->TextOut(CaptionLeft(rc.right, i, nShown), m_bBottom ? rc.top + 16 : rc.top + 2, m_captions[i]);
    // The pen and font belong to the view and to the shared set, so they must not stay selected in
    // the device context.
    pDC->SetTextAlign(nOldAlign);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldFont);
    RefreshHover();
}

void CRFL_Bar_Race_Distance::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (m_hWnd == nullptr)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
        Invalidate(FALSE);
        break;
    case UPD_RACE_PARAMETERS_EDITED:
        // The displayed modules may have changed, so the cached captions are rebuilt before the
        // repaint.
        RebuildCaptions();
        Invalidate(TRUE);
        break;
    case UPD_RACE_COLOURS_CHANGED:
    case UPD_RACE_ROW_HEIGHT_CHANGED:
    case UPD_RACE_WINDOW_MOVED:
        Invalidate(TRUE);
        break;
    default:
        break;
    }
}
