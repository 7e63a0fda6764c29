#include "race/CRFL_Bar_Race_RaceTrack.h"

#include "config/CMOMVX_Devices.h"
#include "model/BroadcastUpdate.h"
#include "model/MorvexHelpers.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRect.h"
#include "platform/gdi/Gdiplus.h"
#include "race/CRFL_View.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_Person.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_RaceTrack, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_RaceTrack_Monitor, CRFL_Bar_Race_RaceTrack)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_RaceTrack_Recall, CRFL_Bar_Race_RaceTrack)

CRFL_Bar_Race_RaceTrack::CRFL_Bar_Race_RaceTrack() : CRFL_Bar(0x10000000, 0, 1, 28) {}

CRFL_Bar_Race_RaceTrack::~CRFL_Bar_Race_RaceTrack()
{
    CloseDevice();
}

void CRFL_Bar_Race_RaceTrack::SetRacer(CMORFL* pRaceFile, CMORFL_Person* pRacer, CMOMVX_Device* pDevice, int nIndex)
{
    m_pRaceFile = pRaceFile;
    m_pRacer = pRacer;
    m_pDevice.reset(pDevice);
    m_nIndex = nIndex;
    CString strNumber;
    strNumber.Format("%d", m_nIndex + 1);
    m_startNumber.SetText(strNumber);
}

int CRFL_Bar_Race_RaceTrack::ScaleWidth(int nClientLeft, int nClientRight, int nLeftMargin, int nRightMargin)
{
    const int w = nClientRight - nRightMargin - nClientLeft - nLeftMargin - 2;
    return w > 0 ? w / 10 * 10 : 0;
}

int CRFL_Bar_Race_RaceTrack::IconLeft(int nBarHeight, double dDistance, double dLeftEdge, double dRightEdge,
                                      int nScaleWidth)
{
    if (dDistance < dLeftEdge || dRightEdge <= dLeftEdge)
        return -1;
    return nBarHeight + static_cast<int>((dDistance - dLeftEdge) / (dRightEdge - dLeftEdge) * nScaleWidth) + 15;
}

BOOL CRFL_Bar_Race_RaceTrack::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CRFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    if (!m_startNumber.SubclassDlgItem(StartNumberId, this))
        return FALSE;
    for (int i = 0; i < ReadoutCount; ++i)
        if (!m_readouts[static_cast<size_t>(i)].SubclassDlgItem(FirstReadoutId + i, this))
            return FALSE;
    return TRUE;
}

int CRFL_Bar_Race_RaceTrack::ShownModules() const
{
    return m_pRacer != nullptr ? std::min(m_pRacer->GetDisplayedCount(), ReadoutCount) : 0;
}

int CRFL_Bar_Race_RaceTrack::IconSize() const
{
    return std::max(4, m_nFixedHeight - 8);
}

void CRFL_Bar_Race_RaceTrack::OnFirstUpdate()
{
    if (m_pRacer != nullptr)
        m_pRacer->CollectModules();
    if (m_pRaceView == nullptr)
        return;
    m_nFixedHeight = m_pRaceView->m_nRowHeight > 0 ? m_pRaceView->m_nRowHeight : m_nFixedHeight;
    m_pRaceView->m_nLeftMargin = m_nFixedHeight + IconSize() + 15;
    m_pRaceView->m_nRightMargin = RightMarginFor(ShownModules());
    // The paints before this one drew nothing of the lane, and no later
    // code need come to repaint it; the new height needs a new layout.
    m_bFullPaint = TRUE;
    if (m_pRaceFrame != nullptr)
        m_pRaceFrame->RecalcLayout();
    Invalidate(TRUE);
}

void CRFL_Bar_Race_RaceTrack::DrawBackground(CDC* pDC)
{
    if (!m_initialised || m_pRaceView == nullptr || m_pRacer == nullptr)
        return;
    const BOOL bSelected = m_pRacer->m_bSelected;
    pDC->FillSolidRect(&m_rcClient, m_pRaceView->m_colors[bSelected ? 1 : 0]);
    const COLORREF crRacer = Gdiplus::Color(m_pRacer->m_dwColor).ToCOLORREF();
    const COLORREF crLit = IsDarkColor(crRacer) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const int h = m_nFixedHeight;
    if (m_startNumber.GetSafeHwnd() != nullptr) {
        m_startNumber.SetWindowPos(nullptr, 2, 3, h, h + 2, SWP_NOZORDER | SWP_SHOWWINDOW);
        m_startNumber.SetBackgroundColor(crRacer);
        m_startNumber.SetSegmentColors(crLit, crRacer);
    }
    const int nShown = ShownModules();
    for (int i = 0; i < ReadoutCount; ++i) {
        CDigiStatic& readout = m_readouts[static_cast<size_t>(i)];
        if (readout.GetSafeHwnd() == nullptr)
            continue;
        if (i < nShown) {
            readout.SetWindowPos(nullptr, ReadoutLeft(m_rcClient.right, i, nShown), 3, 96, h + 2,
                                 SWP_NOZORDER | SWP_SHOWWINDOW);
        } else {
            readout.ShowWindow(SW_HIDE);
        }
        readout.SetBackgroundColor(crRacer);
        readout.SetSegmentColors(crLit, crRacer);
    }
}

void CRFL_Bar_Race_RaceTrack::DrawLane(CDC* pDC)
{
    if (!m_initialised || m_pRaceView == nullptr || m_pRacer == nullptr)
        return;
    CRFL_View& view = *m_pRaceView;
    const CRect& rc = m_rcClient;
    const int h = m_nFixedHeight;
    CRect lane(rc.left + h + 4, rc.top + 1, rc.right - view.m_nRightMargin, rc.bottom - 1);
    pDC->FillSolidRect(&lane, view.m_colors[m_pRacer->m_bSelected ? 1 : 0]);
    const int x0 = rc.left + view.m_nLeftMargin + 1;
    const int w = rc.right - view.m_nRightMargin - rc.left - view.m_nLeftMargin - 2;
    CPen* pOldPen = pDC->SelectObject(&view.m_pens[2]);
    pDC->MoveTo(x0, rc.top);
    pDC->LineTo(x0 + 2 * ((w / 10) * 5) + 1, rc.top);
    CFont* pOldFont = pDC->SelectObject(&SharedFonts[view.m_nRowHeight == 12 ? 7 : 8]);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(view.m_colors[2]);
    const UINT nOldAlign = pDC->SetTextAlign(TA_BOTTOM | TA_LEFT);
    CString strName;
    strName.Format("%s %s", m_pRacer->m_strFirstName.GetString(), m_pRacer->m_strLastName.GetString());
    pDC->TextOut(rc.left + view.m_nLeftMargin + 11, rc.bottom, strName);
    if (m_pRacer->m_bDisqualified) {
        pDC->SetTextAlign(TA_BOTTOM | TA_RIGHT);
        pDC->TextOut(rc.right - view.m_nRightMargin - 10, rc.bottom, CString("Disqualified !"));
    }
    pDC->SetTextAlign(nOldAlign);
    // The icon, a square in the racer's colour whose right edge sits on
    // the scale position of the racer's distance.
    const int nLeft = IconLeft(h, m_pRacer->m_dCoveredDistance, view.m_dLeftEdge, view.m_dRightEdge, w / 10 * 10);
    if (nLeft >= 0) {
        const int nSize = IconSize();
        pDC->FillSolidRect(nLeft - nSize, 4, nSize, nSize, Gdiplus::Color(m_pRacer->m_dwColor).ToCOLORREF());
    }
    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldPen);
}

void CRFL_Bar_Race_RaceTrack::DoPaint(CDC* pDC)
{
    UpdateRegion();
    if (m_bFullPaint)
        DrawBackground(pDC);
    m_bFullPaint = TRUE;
    DrawLane(pDC);
    RefreshHover();
}

void CRFL_Bar_Race_RaceTrack::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                          INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode < 10 || nCode > 10665 || m_hWnd == nullptr)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
        Invalidate(FALSE);
        break;
    case UPD_RACE_PARAMETERS_EDITED:
        if (m_pRacer != nullptr)
            m_pRacer->CollectModules();
        if (m_pRaceView != nullptr)
            m_pRaceView->m_nRightMargin = RightMarginFor(ShownModules());
        Invalidate(TRUE);
        break;
    case UPD_RACER_SELECTION_ON:
        m_bSelectionMode = TRUE;
        break;
    case UPD_RACER_SELECTION_OFF:
        if (m_pRacer != nullptr)
            m_pRacer->m_bSelected = FALSE;
        m_bSelectionMode = FALSE;
        Invalidate(TRUE);
        break;
    case UPD_RACE_COLOURS_CHANGED:
    case UPD_RACE_ROW_HEIGHT_CHANGED:
        if (m_pRaceView != nullptr && m_pRaceView->m_nRowHeight > 0) {
            m_nFixedHeight = m_pRaceView->m_nRowHeight;
            m_pRaceView->m_nLeftMargin = m_nFixedHeight + IconSize() + 15;
        }
        Invalidate(TRUE);
        break;
    case UPD_RACE_POSITIONS:
        m_bFullPaint = FALSE;
        Invalidate(TRUE);
        break;
    case UPD_REPLAY_STARTED:
    case UPD_REPLAY_STOPPED:
    case UPD_RACE_RECALL_VIEW_READY:
        m_nReplayIndex = -1;
        Invalidate(TRUE);
        break;
    case UPD_RACE_WINDOW_MOVED:
        m_bFullPaint = nValue1 != 0;
        Invalidate(TRUE);
        break;
    case UPD_RACE_PAGE_SWITCHED:
        m_bFullPaint = TRUE;
        Invalidate(TRUE);
        break;
    default:
        break;
    }
}
