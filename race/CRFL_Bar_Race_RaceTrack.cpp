/*
 * Shows one racer as a lane: start number, name, an icon at the covered distance, and read-outs of
 * the displayed modules. Broadcasts drive it: they change the racer or the bar's flags and
 * invalidate, and DoPaint draws from that state. The live variant also holds the connection to the
 * racer's bike, tells it place and distances, and detects the finish; the replay variant walks
 * through the recorded series instead. The page's margins are shared state, written by the track
 * bars and read by the distance scales.
 */
#include "race/CRFL_Bar_Race_RaceTrack.h"

#include "config/CMOMVX_Devices.h"
#include "device/CComHelper.h"
#include "device/CCommunicationZentRova.h"
#include "device/CMorvexCommunication.h"
#include "device/CPersonComHelper.h"
#include "device/DeviceMessages.h"
#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/Timing.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRect.h"
#include "platform/gdi/Gdiplus.h"
#include "race/CRFL_View.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Person.h"
#include "views/CChildFrameHost.h"

#include <algorithm>
#include <memory>
#include <mutex>

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_RaceTrack, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_RaceTrack_Monitor, CRFL_Bar_Race_RaceTrack)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_RaceTrack_Recall, CRFL_Bar_Race_RaceTrack)

BEGIN_MESSAGE_MAP(CRFL_Bar_Race_RaceTrack, CRFL_Bar)
    ON_MESSAGE(WM_COMM_PACKET, &CRFL_Bar_Race_RaceTrack::OnCommPacket)
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(CRFL_Bar_Race_RaceTrack::DisqualifyCommand, &CRFL_Bar_Race_RaceTrack::OnDisqualify)
    ON_UPDATE_COMMAND_UI(CRFL_Bar_Race_RaceTrack::DisqualifyCommand, &CRFL_Bar_Race_RaceTrack::OnUpdateDisqualify)
    ON_COMMAND(CRFL_Bar_Race_RaceTrack::ExportCommand, &CRFL_Bar_Race_RaceTrack::OnExport)
    ON_UPDATE_COMMAND_UI(CRFL_Bar_Race_RaceTrack::ExportCommand, &CRFL_Bar_Race_RaceTrack::OnUpdateExport)
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kMonitorKind = 256;
constexpr ULONGLONG kRecallKind = 512;
// Model A is sent the stop command five times and the place twice; other models get each once.
constexpr int kStopCopiesA = 5;
constexpr int kPlaceCopiesA = 2;

// Raw counter ticks; they become a time only together with the counter frequency, which
// CheckFinish stores beside them.
LONGLONG CounterNow()
{
    LARGE_INTEGER value{};
    ::QueryPerformanceCounter(&value);
    return value.QuadPart;
}

} // namespace

CRFL_Bar_Race_RaceTrack::CRFL_Bar_Race_RaceTrack() : CRFL_Bar(0x10000000, 0, 1, 28) {}

CRFL_Bar_Race_RaceTrack::~CRFL_Bar_Race_RaceTrack()
{
    CloseDevice();
}

// The bar takes ownership of pDevice and frees the one it held before; the race file and the racer
// are merely pointed to. Indexes count from 0 and start numbers from 1, so index 0 shows "1".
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

// Rounds the room between the margins down to a multiple of ten, so that a tenth of the scale is a
// whole number of pixels. A client of 0 to 800 with margins 50 and 210 leaves 538, which gives
// 530. Margins that leave no room give 0, not a negative width.
int CRFL_Bar_Race_RaceTrack::ScaleWidth(int nClientLeft, int nClientRight, int nLeftMargin, int nRightMargin)
{
    const int w = nClientRight - nRightMargin - nClientLeft - nLeftMargin - 2;
    return w > 0 ? w / 10 * 10 : 0;
}

// Gives the icon's left edge, or -1 when the racer is left of the window or the window is empty.
// Height 28, distance 250, window 0 to 1000 and scale 530 give 28 + 132 + 15 = 175. The left
// margin is height + icon + 15, so an icon 20 wide has its right edge at 195, which is the margin
// of 63 plus 132.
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
    // The read-outs' control ids run on from FirstReadoutId without gaps; one that cannot be
    // attached fails the whole creation.
    for (int i = 0; i < ReadoutCount; ++i)
        if (!m_readouts[static_cast<size_t>(i)].SubclassDlgItem(FirstReadoutId + i, this))
            return FALSE;
    return TRUE;
}

// Capped at ReadoutCount, because the result bounds the index into m_readouts; without a racer it
// is 0.
int CRFL_Bar_Race_RaceTrack::ShownModules() const
{
    return m_pRacer != nullptr ? std::min(m_pRacer->GetDisplayedCount(), ReadoutCount) : 0;
}

// Without a loaded bitmap the size is taken from the bar's height: 28 gives 20, and 10 gives the
// minimum of 4.
int CRFL_Bar_Race_RaceTrack::IconSize() const
{
    return m_iconSize.cx > 0 ? m_iconSize.cx : std::max(4, m_nFixedHeight - 8);
}

// Loads the page's icon and colours it for this racer. The lane's background colour is painted
// into the bitmap, so it has to be built again whenever the selection, the colours or the row
// height change.
void CRFL_Bar_Race_RaceTrack::BuildIcon()
{
    // The old bitmap is released first, since LoadBitmap needs an object with no handle attached.
    if (m_icon.GetSafeHandle() != nullptr)
        m_icon.DeleteObject();
    // Cleared before the early return, so that a failed load makes IconSize fall back to the bar's
    // height.
    m_iconSize = CSize(0, 0);
    if (m_pRaceView == nullptr || m_pRacer == nullptr || m_pRaceView->m_nIconBitmapId <= 0 ||
        !m_icon.LoadBitmap(static_cast<UINT>(m_pRaceView->m_nIconBitmapId)))
        return;
    // The template's purple pixels take the racer's colour. m_dwColor is in GDI+ order, and
    // ToCOLORREF swaps it to the order GDI expects.
    ReplaceBitmapColor(this, &m_icon, RGB(128, 0, 128), Gdiplus::Color(m_pRacer->m_dwColor).ToCOLORREF());
    ReplaceBackgroundColor(this, &m_icon, m_pRaceView->m_colors[m_pRacer->m_bSelected ? 1 : 0]);
    BITMAP bm{};
    if (m_icon.GetBitmap(&bm) != 0)
        m_iconSize = CSize(bm.bmWidth, bm.bmHeight);
}

void CRFL_Bar_Race_RaceTrack::OnFirstUpdate()
{
    if (m_pRacer != nullptr)
        m_pRacer->CollectModules();
    if (m_pRaceView == nullptr)
        return;
    // The order matters: the margin below needs the icon's size and the new row height. A height
    // of 28 with an icon of 20 gives a left margin of 63.
    BuildIcon();
    m_nFixedHeight = m_pRaceView->m_nRowHeight > 0 ? m_pRaceView->m_nRowHeight : m_nFixedHeight;
    // The margins belong to the page, so what this bar writes moves the other tracks and the
    // distance scales as well.
    m_pRaceView->m_nLeftMargin = m_nFixedHeight + IconSize() + 15;
    m_pRaceView->m_nRightMargin = RightMarginFor(ShownModules());
    // The paints before this one drew nothing of the lane, and no later
    // code need come to repaint it; the new height needs a new layout.
    m_bFullPaint = TRUE;
    if (m_pRaceFrame != nullptr)
        m_pRaceFrame->RecalcLayout();
    Invalidate(TRUE);
}

// Paints the whole bar and places the child controls. DoPaint skips it for partial repaints, so
// that moving the icon does not move and recolour each control.
void CRFL_Bar_Race_RaceTrack::DrawBackground(CDC* pDC)
{
    if (!m_initialised || m_pRaceView == nullptr || m_pRacer == nullptr)
        return;
    const BOOL bSelected = m_pRacer->m_bSelected;
    pDC->FillSolidRect(&m_rcClient, m_pRaceView->m_colors[bSelected ? 1 : 0]);
    const COLORREF crRacer = Gdiplus::Color(m_pRacer->m_dwColor).ToCOLORREF();
    // Lit segments are white on a dark racer colour and black on a light one, to stay readable.
    const COLORREF crLit = IsDarkColor(crRacer) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const int h = m_nFixedHeight;
    if (m_startNumber.GetSafeHwnd() != nullptr) {
        m_startNumber.SetWindowPos(nullptr, 2, 3, h, h + 2, SWP_NOZORDER | SWP_SHOWWINDOW);
        m_startNumber.SetBackgroundColor(crRacer);
        m_startNumber.SetSegmentColors(crLit, crRacer);
    }
    const int nShown = ShownModules();
    // Runs over all read-outs and not just the shown ones, so that those left over after a
    // parameter was removed are hidden.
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

// Draws what changes during a race. It clears its own background, so it can run without
// DrawBackground.
void CRFL_Bar_Race_RaceTrack::DrawLane(CDC* pDC)
{
    if (!m_initialised || m_pRaceView == nullptr || m_pRacer == nullptr)
        return;
    CRFL_View& view = *m_pRaceView;
    const CRect& rc = m_rcClient;
    const int h = m_nFixedHeight;
    // The start number ends at h + 2 and the read-outs stand in the right margin; the rectangle
    // keeps clear of both.
    CRect lane(rc.left + h + 4, rc.top + 1, rc.right - view.m_nRightMargin, rc.bottom - 1);
    pDC->FillSolidRect(&lane, view.m_colors[m_pRacer->m_bSelected ? 1 : 0]);
    const int x0 = rc.left + view.m_nLeftMargin + 1;
    const int w = rc.right - view.m_nRightMargin - rc.left - view.m_nLeftMargin - 2;
    CPen* pOldPen = pDC->SelectObject(&view.m_pens[2]);
    pDC->MoveTo(x0, rc.top);
    // 2 * ((w / 10) * 5) is w rounded down to a multiple of ten, the same length ScaleWidth gives:
    // 538 becomes 530. The added pixel makes up for the end point LineTo leaves out.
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
    // At the finish the race time, at every paint from then on.
    if (m_pRacer->m_bFinished && !m_pRacer->m_bDisqualified && m_pRaceFile != nullptr &&
        m_pRaceFile->m_dValue <= m_pRacer->m_dCoveredDistance) {
        const int nTime = FinishTime();
        // A negative time means that there is none to show: the racer has no time module or, in a
        // replay, no recorded samples.
        if (nTime >= 0) {
            pDC->SetTextAlign(TA_BOTTOM | TA_RIGHT);
            pDC->TextOut(rc.right - view.m_nRightMargin - 80, rc.bottom, FormatRaceClock(nTime * 10, TRUE, TRUE));
        }
    }
    pDC->SetTextAlign(nOldAlign);
    // The icon, its right edge on the scale position of the racer's distance.
    const int nLeft = IconLeft(h, m_pRacer->m_dCoveredDistance, view.m_dLeftEdge, view.m_dRightEdge, w / 10 * 10);
    if (nLeft >= 0 && m_icon.GetSafeHandle() != nullptr) {
        CDC memDC;
        if (memDC.CreateCompatibleDC(pDC)) {
            CBitmap* pOld = memDC.SelectObject(&m_icon);
            pDC->BitBlt(nLeft, 4, m_iconSize.cx, m_iconSize.cy, &memDC, 0, 0, SRCCOPY);
            // The icon has to leave the memory context again, because BuildIcon later deletes it
            // and GDI cannot delete a bitmap that is still selected.
            memDC.SelectObject(pOld);
        }
    }
    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldPen);
}

// Drops the pointers without deleting anything, as the bar owns neither object. The other methods
// test for null and then do nothing.
void CRFL_Bar_Race_RaceTrack::ForgetRacer()
{
    m_pRacer = nullptr;
    m_pRaceFile = nullptr;
}

BOOL CRFL_Bar_Race_RaceTrack::IsRacing() const
{
    return m_pRacer != nullptr && m_pRacer->IsRacing();
}

void CRFL_Bar_Race_RaceTrack::ShowContextMenu(CPoint ptScreen)
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    const CRFL_Document* pDocument = m_pRaceView != nullptr ? m_pRaceView->GetRaceDocument() : nullptr;
    if (pHost == nullptr || pDocument == nullptr || m_pRaceView == nullptr)
        return;
    // The commands come to this bar, whose racer they are about.
    if (m_pRaceView->IsMonitor())
        pHost->TrackContextMenu(MonitorMenu, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
    else if (m_pRaceView->IsRecall())
        pHost->TrackContextMenu(RecallMenu, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

void CRFL_Bar_Race_RaceTrack::OnLButtonDown(UINT, CPoint)
{
    Default();
    if (!m_bSelectionMode || m_pRacer == nullptr)
        return;
    m_pRacer->m_bSelected = !m_pRacer->m_bSelected;
    // The selected and unselected lanes differ in colour, so the icon is rebuilt and the full
    // background is asked for.
    BuildIcon();
    m_bFullPaint = TRUE;
    Invalidate(TRUE);
}

// The message map binds this one handler; OnDevicePacket is the step the live variant replaces,
// and here it ignores the packet.
LRESULT CRFL_Bar_Race_RaceTrack::OnCommPacket(WPARAM wParam, LPARAM lParam)
{
    OnDevicePacket(wParam, lParam);
    return 0;
}

LRESULT CRFL_Bar_Race_RaceTrack::OnDevicePacket(WPARAM, LPARAM)
{
    return 0;
}

void CRFL_Bar_Race_RaceTrack::OnDisqualify()
{
    Disqualify();
}

void CRFL_Bar_Race_RaceTrack::OnUpdateDisqualify(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pRacer != nullptr && !m_pRacer->m_bDisqualified && m_pRaceView != nullptr &&
                   m_pRaceView->IsMonitor());
}

void CRFL_Bar_Race_RaceTrack::OnExport()
{
    // Tested again here, because a race may have begun since the menu item was enabled.
    if (m_pRacer != nullptr && !IsRacing())
        m_pRacer->ExportPersonalRace(TRUE);
}

void CRFL_Bar_Race_RaceTrack::OnUpdateExport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pRacer != nullptr && !IsRacing());
}

// Supplies the number for one read-out; FALSE leaves the read-out's text as it is. The replay
// variant answers from the recorded series instead.
BOOL CRFL_Bar_Race_RaceTrack::ReadoutValue(const CMORFL_AnalyseModule& module, double& dValue) const
{
    dValue = module.m_dCurrentValue;
    return TRUE;
}

void CRFL_Bar_Race_RaceTrack::RefreshReadouts()
{
    if (m_pRacer == nullptr)
        return;
    const int nShown = ShownModules();
    for (int i = 0; i < nShown; ++i) {
        const CMORFL_AnalyseModule* pModule = m_pRacer->GetDisplayedModules()[i];
        CDigiStatic& readout = m_readouts[static_cast<size_t>(i)];
        double dValue = 0.0;
        if (pModule == nullptr || readout.GetSafeHwnd() == nullptr || !ReadoutValue(*pModule, dValue))
            continue;
        const CString strText = pModule->FormatValue(dValue);
        // An unchanged text is not set again, which spares the control needless work at each
        // position update.
        if (readout.GetText() != strText)
            readout.SetText(strText);
    }
}

void CRFL_Bar_Race_RaceTrack::DoPaint(CDC* pDC)
{
    UpdateRegion();
    if (m_bFullPaint)
        DrawBackground(pDC);
    // A partial paint is good for one time only: the handler that clears the flag affects the next
    // paint, and later ones, such as after the window was covered, are full again.
    m_bFullPaint = TRUE;
    DrawLane(pDC);
    RefreshReadouts();
    RefreshHover();
}

void CRFL_Bar_Race_RaceTrack::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                          INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Codes outside 10 to 10665 are of no concern to a track, nor is any code while it has no
    // window. The base class has had them by then.
    if (nCode < 10 || nCode > 10665 || m_hWnd == nullptr)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
        Invalidate(FALSE);
        break;
    case UPD_RACE_PARAMETERS_EDITED:
        // The modules are collected first, because the right margin depends on how many are shown.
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
        // Leaving selection mode clears the mark on the racer itself, so the icon must be rebuilt
        // in the unselected colour.
        if (m_pRacer != nullptr)
            m_pRacer->m_bSelected = FALSE;
        m_bSelectionMode = FALSE;
        BuildIcon();
        Invalidate(TRUE);
        break;
    case UPD_RACE_COLOURS_CHANGED:
    case UPD_RACE_ROW_HEIGHT_CHANGED:
        // The icon comes before the margin, which is computed from its size.
        BuildIcon();
        if (m_pRaceView != nullptr && m_pRaceView->m_nRowHeight > 0) {
            m_nFixedHeight = m_pRaceView->m_nRowHeight;
            m_pRaceView->m_nLeftMargin = m_nFixedHeight + IconSize() + 15;
        }
        Invalidate(TRUE);
        break;
    case UPD_RACE_POSITIONS:
        // Only the lane has changed, so the next paint leaves the background and the controls'
        // places alone.
        m_bFullPaint = FALSE;
        Invalidate(TRUE);
        break;
    case UPD_REPLAY_STARTED:
    case UPD_REPLAY_STOPPED:
    case UPD_RACE_RECALL_VIEW_READY:
        // -1 stands before the first sample, so the next replay step takes sample 0.
        m_nReplayIndex = -1;
        Invalidate(TRUE);
        break;
    case UPD_RACE_WINDOW_MOVED:
        // The sender decides through nValue1 whether the whole bar or just the lane is redrawn.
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

// ---- Live race -------------------------------------------------------------------

CRFL_Bar_Race_RaceTrack_Monitor::~CRFL_Bar_Race_RaceTrack_Monitor()
{
    // Another bar may have registered for the racer since; its registration must not be removed,
    // hence the comparison with this.
    if (m_pRacer != nullptr && m_pRacer->GetRaceValuesListener() == this)
        m_pRacer->SetRaceValuesListener(nullptr);
    // The base destructor calls its own CloseDevice, since this class's part is gone by then; the
    // connection therefore has to be closed here.
    CloseDevice();
}

void CRFL_Bar_Race_RaceTrack_Monitor::SetRacer(CMORFL* pRaceFile, CMORFL_Person* pRacer, CMOMVX_Device* pDevice,
                                               int nIndex)
{
    // Has to happen before the base call overwrites m_pRacer, or the former racer would keep
    // calling this bar.
    if (m_pRacer != nullptr && m_pRacer->GetRaceValuesListener() == this)
        m_pRacer->SetRaceValuesListener(nullptr);
    CRFL_Bar_Race_RaceTrack::SetRacer(pRaceFile, pRacer, pDevice, nIndex);
    if (m_pRacer != nullptr)
        m_pRacer->SetRaceValuesListener(this);
}

void CRFL_Bar_Race_RaceTrack_Monitor::ForgetRacer()
{
    // The listener is taken off while the racer is still known; the base call then clears the
    // pointer.
    if (m_pRacer != nullptr && m_pRacer->GetRaceValuesListener() == this)
        m_pRacer->SetRaceValuesListener(nullptr);
    CRFL_Bar_Race_RaceTrack::ForgetRacer();
}

BOOL CRFL_Bar_Race_RaceTrack_Monitor::IsModelA() const
{
    return m_pRaceFile != nullptr && m_pRaceFile->GetSubDeviceType().CompareNoCase("SDE_ZENTROVA") == 0;
}

BOOL CRFL_Bar_Race_RaceTrack_Monitor::IsConnected() const
{
    return CRFL_View::HasHolder(m_pRacer);
}

// Gives the racer a new communication helper and opens the bar's device through it. Without a
// racer, a device or the device list nothing happens.
void CRFL_Bar_Race_RaceTrack_Monitor::OpenDevice()
{
    if (m_pRacer == nullptr || m_pDevice == nullptr || g_pMOMVX_Devices == nullptr)
        return;
    // The racer's lock first, as the timing thread takes it before the
    // sends reach the device list.
    std::lock_guard<std::recursive_mutex> racerLock(m_pRacer->GetComHelperLock());
    CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
    // The former connection is closed before a new helper is built for the same racer.
    m_pRacer->CloseComHelper();
    auto pHelper = std::make_unique<CPersonComHelper>(m_pRacer);
    // SetComHelper takes the ownership, so a plain pointer is kept for the calls below.
    CPersonComHelper* pKept = pHelper.get();
    m_pRacer->SetComHelper(std::move(pHelper));
    // A disqualified racer gets a helper but no open connection.
    if (m_pRacer->m_bDisqualified)
        return;
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    if (pKept->GetHolder().Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, m_pRacer,
                                m_pDevice.get(), 1)) {
        if (CMorvexCommunication* pCommunication = pKept->GetHolder().GetCommunication())
            pCommunication->SetCheckDeviceAddress(false);
    }
}

void CRFL_Bar_Race_RaceTrack_Monitor::CloseDevice()
{
    if (m_pRacer != nullptr)
        m_pRacer->CloseComHelper();
}

BOOL CRFL_Bar_Race_RaceTrack_Monitor::Send(int nCommand, const BYTE* pPayload, int nLength, int nCopies)
{
    return CRFL_View::SendToRacer(m_pRacer, nCommand, pPayload, nLength, nCopies);
}

void CRFL_Bar_Race_RaceTrack_Monitor::StopBike()
{
    Send(StopCommand, nullptr, 0, IsModelA() ? kStopCopiesA : 1);
}

// Writes eleven bytes: the place, five for the racer's own distance and five for the one to
// compare with. With the leader at 1200 and the second at 1150, the racer at 1200 is sent 1200 and
// 1150, and one at 1100 is sent 1100 and 1200. The leader is recognised by an exactly equal
// distance, so racers tied for the lead are both sent the second's.
void CRFL_Bar_Race_RaceTrack_Monitor::EncodePosition(BYTE nPlace, double dDistance, double dLeader, double dSecond,
                                                     BYTE* pPayload)
{
    pPayload[0] = nPlace;
    // Both models read the distances as model A's type 6 floats: five
    // septets, byte order swapped.
    CCommunicationZentRova encoder;
    const float fOwn = static_cast<float>(dDistance);
    // The leader is told the second's distance, the others the leader's.
    const float fOther = static_cast<float>(dLeader == dDistance ? dSecond : dLeader);
    encoder.EncodeValue(6, pPayload + 1, &fOwn, TRUE);
    encoder.EncodeValue(6, pPayload + 6, &fOther, TRUE);
}

void CRFL_Bar_Race_RaceTrack_Monitor::SendPosition()
{
    if (m_pRacer == nullptr || m_pRaceView == nullptr || !IsConnected())
        return;
    BYTE payload[PositionPayload] = {};
    // The place travels as one byte, so just the low eight bits of the rank are sent.
    EncodePosition(static_cast<BYTE>(m_pRacer->m_nRank & 0xFF), m_pRacer->m_dCoveredDistance,
                   m_pRaceView->m_dLeaderDistance, m_pRaceView->m_dSecondDistance, payload);
    Send(PositionCommand, payload, PositionPayload, 1);
}

// Takes the racer out of the race, whether by menu, by the bike's own stop or because its device
// is deleted. The first test makes a repeated call do nothing.
void CRFL_Bar_Race_RaceTrack_Monitor::Disqualify()
{
    if (m_pRacer == nullptr || m_pRacer->m_bFinished || m_pRacer->m_bDisqualified)
        return;
    // The stop has to go out before CloseDevice takes the connection away.
    StopBike();
    m_pRacer->m_bDisqualified = TRUE;
    CloseDevice();
    m_pRacer->ResetModuleValues();
    m_pRacer->ResetRaceState();
    m_bFullPaint = TRUE;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    // Set after the reset and before the broadcast, so that receivers find the racer finished. The
    // trailing 1 tells this case from a regular finish, which CheckFinish reports without it.
    m_pRacer->m_bFinished = TRUE;
    BroadcastUpdate(FALSE, -1, -1, UPD_RACER_FINISHED, reinterpret_cast<INT_PTR>(m_pRacer), 1);
}

// Reached both when new values are taken and on the positions broadcast. The IsRacing test and
// m_bFinished, set below, belong together: a finished racer must not be reported twice.
BOOL CRFL_Bar_Race_RaceTrack_Monitor::CheckFinish()
{
    if (m_pRacer == nullptr || m_pRaceFile == nullptr || !m_pRacer->IsRacing())
        return FALSE;
    const double dRaceDistance = m_pRaceFile->m_dValue;
    const CMORFL_AnalyseModule* pDistance = m_pRacer->GetDistanceModule();
    // The larger of the two counts, because the module may be ahead of the covered distance. In a
    // race of 1000, a covered 996 and a module value of 1001.5 finish the racer, and the distance
    // is then set to exactly 1000.
    const double dCovered = std::max(m_pRacer->m_dCoveredDistance,
                                     pDistance != nullptr ? pDistance->m_dCurrentValue : 0.0);
    if (dCovered < dRaceDistance)
        return FALSE;
    // Read before the sending and painting below, so that their duration does not add to the
    // finish time.
    m_pRacer->m_nFinishCounter = CounterNow();
    if (m_pRaceView != nullptr) {
        m_pRacer->m_nStartCounter = m_pRaceView->GetRaceStartCounter();
        m_pRacer->m_nCounterFrequency = m_pRaceView->GetCounterFrequency();
    }
    m_pRacer->m_dCoveredDistance = dRaceDistance;
    m_pRacer->m_bFinished = TRUE;
    // The place follows from those already finished: with two in the list this racer is third. It
    // is worked out before the broadcast that announces this finish.
    const BYTE nPlace =
        static_cast<BYTE>(((m_pRaceView != nullptr ? static_cast<int>(m_pRaceView->GetFinished().size()) : 0) + 1) &
                          0xFF);
    // Sent while the connection is still open; CloseDevice follows.
    Send(PlaceCommand, &nPlace, 1, IsModelA() ? kPlaceCopiesA : 1);
    CloseDevice();
    if (m_hWnd != nullptr) {
        Invalidate(TRUE);
        // Paints at once, so the finished lane is on screen before the broadcast's receivers start
        // their work.
        UpdateWindow();
    }
    BroadcastUpdate(FALSE, -1, -1, UPD_RACER_FINISHED, reinterpret_cast<INT_PTR>(m_pRacer));
    return TRUE;
}

void CRFL_Bar_Race_RaceTrack_Monitor::OnRaceValuesTaken(CMORFL_Person& racer)
{
    if (&racer == m_pRacer)
        CheckFinish();
}

// The live time is the time module's current value; -1 says that there is no such module.
int CRFL_Bar_Race_RaceTrack_Monitor::FinishTime() const
{
    const CMORFL_AnalyseModule* pTime = m_pRacer != nullptr ? m_pRacer->GetTimeModule() : nullptr;
    return pTime != nullptr ? static_cast<int>(pTime->m_dCurrentValue) : -1;
}

LRESULT CRFL_Bar_Race_RaceTrack_Monitor::OnDevicePacket(WPARAM wParam, LPARAM)
{
    // wParam carries the address of a packet slot, not the packet itself.
    const auto* pSlot = reinterpret_cast<const CommPacketSlot*>(wParam);
    if (pSlot == nullptr || m_pRacer == nullptr)
        return 0;
    WORD nMessage = 0;
    {
        // The lock keeps the racer's communication in place while the slot is read. The block ends
        // before Disqualify is called, so the lock taken here is not held during its broadcast.
        std::lock_guard<std::recursive_mutex> lock(m_pRacer->GetComHelperLock());
        CMorvexCommunication* pCommunication = CRFL_View::RacerCommunication(m_pRacer);
        if (pCommunication == nullptr)
            return 0;
        // The workers may refill the slot while it is read.
        const std::uint32_t nSequence = pCommunication->BeginReadSlot(pSlot);
        if (nSequence == 0)
            return 0;
        nMessage = pSlot->words[2];
        // A failed end of the read means that the slot changed meanwhile, so the copied word is
        // dropped.
        if (!pCommunication->EndReadSlot(pSlot, nSequence))
            return 0;
    }
    // The bike stopped its racer.
    if (nMessage == StopCommand)
        Disqualify();
    return 0;
}

void CRFL_Bar_Race_RaceTrack_Monitor::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                                  INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_Bar_Race_RaceTrack::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode < 10 || nCode > 10665 || m_pRacer == nullptr)
        return;
    switch (nCode) {
    case UPD_DEVICE_DELETING: {
        const auto* pGone = reinterpret_cast<const CMOMVX_Device*>(nValue2);
        // Devices are matched by serial number, as the bar holds a device object of its own.
        if (pGone != nullptr && m_pDevice != nullptr && pGone->m_strSerialNumber == m_pDevice->m_strSerialNumber)
            Disqualify();
        break;
    }
    case UPD_RACE_START:
        OpenDevice();
        break;
    case UPD_RACE_IDLE_CHECK: {
        // Remembers who opened the connection: one that was already open for a race is used and
        // left open, one opened just for this check is closed again.
        const BOOL bOpenedHere = !IsConnected();
        if (bOpenedHere)
            OpenDevice();
        Send(IdleCheckCommand, nullptr, 0, 1);
        if (bOpenedHere)
            CloseDevice();
        break;
    }
    case UPD_RACE_RESET:
        // The mark must go before the next start, because OpenDevice does not connect a
        // disqualified racer.
        m_pRacer->m_bDisqualified = FALSE;
        m_pRacer->ResetRaceState();
        CloseDevice();
        break;
    case UPD_RACE_POSITIONS:
        // The distances were just taken from the modules.
        CheckFinish();
        break;
    case UPD_RACE_POSITIONS_SENT:
        SendPosition();
        break;
    case UPD_RACE_GO:
        // A disqualified racer stays finished and so does not join the race at the start signal.
        if (!m_pRacer->m_bDisqualified)
            m_pRacer->m_bFinished = FALSE;
        break;
    case UPD_RACE_STOPPED:
        m_pRacer->m_bDisqualified = FALSE;
        m_pRacer->ResetModuleValues();
        m_pRacer->ResetRaceState();
        // The bike is stopped before the connection closes; in the other order the command would
        // have no way out.
        StopBike();
        CloseDevice();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    case UPD_RACE_DOCUMENT_CLOSING:
        if (IsConnected()) {
            StopBike();
            m_pRacer->ResetModuleValues();
            m_pRacer->ResetRaceState();
            CloseDevice();
        }
        // Comes last, because the steps above still need the racer. Afterwards the destructor
        // finds a null pointer and leaves the racer alone, which may be gone by then.
        ForgetRacer();
        break;
    default:
        break;
    }
}

// ---- Replay ------------------------------------------------------------------------

int CRFL_Bar_Race_RaceTrack_Recall::FinishTime() const
{
    const CMORFL_AnalyseModule* pTime = m_pRacer != nullptr ? m_pRacer->GetTimeModule() : nullptr;
    if (pTime == nullptr || pTime->m_values.GetSize() == 0)
        return -1;
    // In a replay the finish time is the last recorded sample, whatever the current replay
    // position.
    return static_cast<int>(pTime->m_values[pTime->m_values.GetSize() - 1]);
}

// Moves the racer on by at most one sample, and returns TRUE if it did. With times 0, 10 and 20,
// index 0 and 15 elapsed, the call goes to index 1; the next one finds 20 still ahead and returns
// FALSE until the clock reaches it.
BOOL CRFL_Bar_Race_RaceTrack_Recall::ReplayStep()
{
    if (m_pRacer == nullptr || m_pRaceView == nullptr)
        return FALSE;
    CMORFL_AnalyseModule* pTime = m_pRacer->GetTimeModule();
    CMORFL_AnalyseModule* pDistance = m_pRacer->GetDistanceModule();
    if (pTime == nullptr || pDistance == nullptr)
        return FALSE;
    const INT_PTR nNext = static_cast<INT_PTR>(m_nReplayIndex) + 1;
    // Both series must hold the sample: a shorter one is not read past its end.
    if (nNext >= pTime->m_values.GetSize() || nNext >= pDistance->m_values.GetSize())
        return FALSE;
    if (static_cast<int>(pTime->m_values[nNext]) > m_pRaceView->m_nElapsedReplayTime.load())
        return FALSE;
    m_nReplayIndex = static_cast<int>(nNext);
    pTime->m_dCurrentValue = pTime->m_values[nNext];
    // A last sample beyond the finish is cut to the race distance, so the racer is not placed past
    // it.
    pDistance->m_dCurrentValue = std::min(pDistance->m_values[nNext], m_pRaceView->GetRaceDistance());
    m_pRacer->m_dCoveredDistance = pDistance->m_dCurrentValue;
    m_pRaceView->NoteReplayStep();
    m_bFullPaint = FALSE;
    // Comes after the covered distance is set, since that is what it compares.
    CheckReplayFinish();
    return TRUE;
}

BOOL CRFL_Bar_Race_RaceTrack_Recall::ReadoutValue(const CMORFL_AnalyseModule& module, double& dValue) const
{
    // Before the first step the read-outs show 0. Once running, a module with fewer samples than
    // the time series keeps its last text.
    if (m_nReplayIndex < 0) {
        dValue = 0.0;
        return TRUE;
    }
    if (m_nReplayIndex >= module.m_values.GetSize())
        return FALSE;
    dValue = module.m_values[m_nReplayIndex];
    return TRUE;
}

// The replay's counterpart of CheckFinish: no bike is told and no counter read, and its own code
// is broadcast, so live finish handling is not triggered.
void CRFL_Bar_Race_RaceTrack_Recall::CheckReplayFinish()
{
    if (m_pRacer == nullptr || m_pRaceFile == nullptr || !m_pRacer->IsRacing())
        return;
    const double dRaceDistance = m_pRaceFile->m_dValue;
    if (m_pRacer->m_dCoveredDistance < dRaceDistance)
        return;
    m_pRacer->m_dCoveredDistance = dRaceDistance;
    m_pRacer->m_bFinished = TRUE;
    BroadcastUpdate(FALSE, -1, -1, UPD_REPLAY_RACER_FINISHED, reinterpret_cast<INT_PTR>(m_pRacer));
}

void CRFL_Bar_Race_RaceTrack_Recall::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                                 INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_Bar_Race_RaceTrack::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (m_pRacer == nullptr)
        return;
    switch (nCode) {
    case UPD_REPLAY_TICK:
        // Ticks that still arrive after the race has stopped or finished move nothing.
        if (m_pRaceFile == nullptr || m_pRaceFile->TestRaceState(RACESTATE_STOPPED | RACESTATE_FINISHED))
            break;
        // A tick with the values 1 and 0 repaints without taking a step; any other repaints only
        // if a sample was due.
        if (nValue1 == 1 && nValue2 == 0) {
            if (m_hWnd != nullptr)
                Invalidate(TRUE);
        } else if (ReplayStep() && m_hWnd != nullptr) {
            Invalidate(TRUE);
        }
        break;
    case UPD_REPLAY_STARTED:
    case UPD_REPLAY_STOPPED:
        // The base call above has already put the index back to -1; clearing the values and the
        // race state here completes the return to the start.
        m_pRacer->ResetModuleValues();
        m_pRacer->ResetRaceState();
        break;
    case UPD_RACE_DOCUMENT_CLOSING:
        ForgetRacer();
        break;
    default:
        break;
    }
}
