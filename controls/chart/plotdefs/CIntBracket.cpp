/*
 * Turns the page's left press, mouse moves and release into a changed or new interval of the
 * session. A press either starts an edge drag in BeginEdgeDrag or leaves a pending sample in
 * StartNewInterval; Drag then handles the moves and EndDrag the release. During a drag the samples
 * change in a working copy, and EndDrag writes them to the session's interval and broadcasts the
 * change. A pending press becomes an interval on the first move to another sample and goes on as
 * an ordinary edge drag. The stored feedback x tells where the dragged bracket stands on the
 * window, so the next move can erase it there.
 */
#include "controls/chart/plotdefs/CIntBracket.h"

#include "controls/chart/plotdefs/CPFLSignalsPageAccess.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CWnd.h"
#include "platform/base/Resources.h"
#include "platform/base/Timing.h"
#include "platform/gdi/CRect.h"
#include "platform/user/Input.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"

#include <utility>

namespace {

// The main frame's small label font: MS Sans Serif 12, normal.
constexpr int SmallLabelFontIndex = 0;
// Auto-scroll starts this close to the page's left or right edge.
constexpr int ScrollZone = 50;
// Milliseconds of wait for each pixel between the mouse and the page's edge, so scrolling quickens
// towards the edge: 40 pixels away waits 120 ms, 10 pixels away 30 ms.
constexpr DWORD WaitPerPixel = 3;

IntBracketWaitFunction& WaitFunction()
{
    static IntBracketWaitFunction wait;
    return wait;
}

void WaitBeforeScroll(int nPixels)
{
    // Returns before the cast to DWORD, which would turn a negative distance into an enormous
    // wait.
    if (nPixels <= 0)
        return;
    const DWORD nMilliseconds = WaitPerPixel * static_cast<DWORD>(nPixels);
    if (WaitFunction())
        WaitFunction()(nMilliseconds);
    else
        Sleep(nMilliseconds);
}

} // namespace

void SetIntBracketWaitFunction(IntBracketWaitFunction wait)
{
    WaitFunction() = std::move(wait);
}

CIntBracket::CIntBracket(CPFLSignalsPageAccess* pPage) : m_pPage(pPage)
{
    CWnd* pWnd = pPage != nullptr ? pPage->GetPageWnd() : nullptr;
    if (pWnd != nullptr) {
        CDC* pDC = pWnd->GetDC();
        if (pDC != nullptr) {
            // The bitmap is made from the window's context, since a fresh memory context holds a
            // monochrome bitmap and would yield a monochrome patch. It is selected later, by the
            // first feedback draw.
            m_OffscreenDC.CreateCompatibleDC(pDC);
            m_BackupBitmap.CreateCompatibleBitmap(pDC, LabelPatchWidth, LabelPatchHeight);
            pWnd->ReleaseDC(pDC);
        }
    }
    ClearState();
}

CIntBracket::~CIntBracket()
{
    // The bitmap may still be selected: free the context first.
    m_OffscreenDC.DeleteDC();
    m_BackupBitmap.DeleteObject();
    delete m_pWorkingCopy;
}

// Ends whatever press or drag was going on. The working copy is not deleted here: it stays
// readable through GetWorkingCopy until the next edge hit replaces it or the destructor frees it.
// Arming is dropped too, so another edge drag needs SetArmed first.
void CIntBracket::ClearState()
{
    m_pInterval = nullptr;
    m_bDragging = FALSE;
    m_bArmed = FALSE;
    m_bNewPending = FALSE;
    m_bLabelSaved = FALSE;
    m_bStartEdge = FALSE;
    m_bCreated = FALSE;
    m_nLabelNumber = -1;
    m_nPressSample = -1;
    m_nFeedbackX = NoFeedback;
}

int CIntBracket::ClientRight() const
{
    CRect client(0, 0, 0, 0);
    if (m_pPage != nullptr)
        m_pPage->GetPageClientRect(&client);
    return client.right;
}

int CIntBracket::ClientBottom() const
{
    CRect client(0, 0, 0, 0);
    if (m_pPage != nullptr)
        m_pPage->GetPageClientRect(&client);
    return client.bottom;
}

CMOPFL_Session* CIntBracket::Session() const
{
    return m_pPage != nullptr ? m_pPage->GetPageSession() : nullptr;
}

// --- Drawing -------------------------------------------------------------------------

void CIntBracket::DrawBracket(CDC* pDC, int x, int nNumber, BOOL bStartEdge) const
{
    if (pDC == nullptr)
        return;
    // For a client height of 400 the foot lies at 380 and the label's bottom stands on it, inside
    // the band from 360 to 400 that DrawDragFeedback saves.
    const int nFoot = ClientBottom() - 20;
    // The short strokes open the bracket towards the inside of the interval.
    const POINT start[] = {{x + 2, 5}, {x, 5}, {x, nFoot}, {x + 3, nFoot}};
    const POINT end[] = {{x - 2, 5}, {x, 5}, {x, nFoot}, {x - 3, nFoot}};
    pDC->Polyline(bStartEdge ? start : end, 4);

    CFont& font = SharedFonts[SmallLabelFontIndex];
    CFont* pOldFont = font.GetSafeHandle() != nullptr ? pDC->SelectObject(&font) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    // The end label is aligned right so that it grows to the left, into the interval, as the start
    // label grows to the right.
    pDC->SetTextAlign(bStartEdge ? TA_BOTTOM : TA_BOTTOM | TA_RIGHT);
    CString text;
    text.Format("%d", nNumber);
    pDC->TextOut(bStartEdge ? x + 4 : x - 4, nFoot, text);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// Lines and label vanish in different ways: drawing the lines a second time in XOR mode restores
// the pixels, but text ignores the drawing mode, so the label is covered with the saved patch.
// Erasing works at the stored feedback x and drawing at the x passed in, which then becomes the
// stored one.
BOOL CIntBracket::DrawDragFeedback(int x, int, int nWhat)
{
    if (!m_bDragging || m_pPage == nullptr)
        return FALSE;
    CWnd* pWnd = m_pPage->GetPageWnd();
    CDC* pDC = pWnd != nullptr ? pWnd->GetDC() : nullptr;
    if (pDC == nullptr)
        return FALSE;
    const int nPatchTop = ClientBottom() - LabelPatchHeight;
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&pen);

    if (nWhat & FeedbackErase) {
        // The shape that was drawn there: a swap of the edges since then
        // must not erase with the other bracket's strokes.
        DrawBracket(pDC, m_nFeedbackX, m_nLabelNumber, m_bFeedbackStartEdge);
        if (m_bLabelSaved)
            pDC->BitBlt(m_nFeedbackX - LabelPatchWidth / 2, nPatchTop, LabelPatchWidth, LabelPatchHeight,
                        &m_OffscreenDC, 0, 0, SRCCOPY);
    }
    if (nWhat & FeedbackDraw) {
        if (!m_bLabelSaved)
            m_OffscreenDC.SelectObject(&m_BackupBitmap);
        // The patch must be copied after the old bracket is erased and before the new one is
        // drawn, or a label would become part of the saved background.
        m_OffscreenDC.BitBlt(0, 0, LabelPatchWidth, LabelPatchHeight, pDC, x - LabelPatchWidth / 2, nPatchTop,
                             SRCCOPY);
        m_bLabelSaved = TRUE;
        DrawBracket(pDC, x, m_nLabelNumber, m_bStartEdge);
        m_bFeedbackStartEdge = m_bStartEdge;
    }

    m_nFeedbackX = x;
    pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
    pWnd->ReleaseDC(pDC);
    return TRUE;
}

// Draws without erasing: the page's paint has already removed the old bracket, so an erase would
// XOR its lines back in and copy an outdated patch over the new picture.
BOOL CIntBracket::RedrawDragFeedback()
{
    return DrawDragFeedback(m_nFeedbackX, 0, FeedbackDraw);
}

// --- Pressing ------------------------------------------------------------------------

BOOL CIntBracket::BeginEdgeDrag(int x, int)
{
    if (!m_bArmed)
        return FALSE;
    m_nFeedbackX = NoFeedback;
    CMOPFL_Session* pSession = Session();
    int nEdge = 0;
    CMorvexObj* pHit = nullptr;
    // The whole-session interval's edges are only the fallback: another
    // interval's edge on the same pixel wins.
    const int nPosition =
        pSession != nullptr ? pSession->HitTestIntervalEdge(x, &nEdge, &pHit, TRUE, m_pPage->GetSelectedInterval())
                            : -1;
    auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pHit);
    // Position 0 and the -1 of a missing session start no drag.
    if (nPosition >= 1 && pInterval != nullptr) {
        delete m_pWorkingCopy;
        m_pWorkingCopy = dynamic_cast<CMOPFL_Interval*>(CloneObject(pInterval, FALSE, nullptr, FALSE, FALSE));
        if (m_pWorkingCopy != nullptr) {
            m_pInterval = pInterval;
            m_nLabelNumber = nPosition;
            m_bStartEdge = nEdge == 1;
            m_bDragging = TRUE;
            return TRUE;
        }
    }
    ClearState();
    return FALSE;
}

// Creates nothing yet: it keeps the sample under the press, and the moves that follow decide
// whether an interval comes of it. IsNewPending tells a started press from a refused one.
int CIntBracket::StartNewInterval(int x, int)
{
    if (m_pPage == nullptr)
        return 0;
    const int nCompare = m_pPage->CompareSampleToPlot(x);
    if (nCompare != 0)
        return nCompare;
    m_nPressSample = m_pPage->XToSample(x);
    m_bNewPending = TRUE;
    return m_nPressSample;
}

void CIntBracket::CreateInterval(int x, int y)
{
    CMOPFL_Session* pSession = Session();
    CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    if (pIntervals == nullptr)
        return;
    const int nSample = m_pPage->XToSample(x);
    // The press stays pending while the mouse remains on the sample it started from, so a plain
    // click makes no interval.
    if (nSample == m_nPressSample)
        return;
    auto* pInterval = dynamic_cast<CMOPFL_Interval*>(CreateObjectByTypeId(CMOPFL_Interval::TypeId));
    if (pInterval == nullptr)
        return;
    const int nId = pSession->GetMaxIntervalId() + 1;
    CMOII_PFL_Interval info(nId, pSession->GetMaxIntervalSort() + 1);
    pInterval->Init(&info);
    pInterval->m_nSessionID = pSession->m_nID;
    CString name;
    name.Format("Interval%d", nId);
    pInterval->SetName(name);
    // The end may lie before the start here: pressing at 500 and moving to 480 stores 500 and 480.
    // Drag puts the two in order when it moves the end edge, because 480 is below the fixed 500.
    pInterval->m_nStartSample = m_nPressSample;
    pInterval->m_nEndSample = nSample;
    pInterval->m_strComment.Empty();
    pIntervals->InsertChild(pInterval, -1, TRUE);

    CWnd* pWnd = m_pPage->GetPageWnd();
    if (pWnd != nullptr) {
        if (CDC* pDC = pWnd->GetDC()) {
            // The start bracket stays where it is while the end is dragged, so the drag feedback
            // does not draw it; it is put on the window here.
            DrawBracket(pDC, m_pPage->SampleToX(m_nPressSample), pIntervals->IndexOfChild(pInterval), TRUE);
            pWnd->ReleaseDC(pDC);
        }
    }

    // Dropping the pending flag keeps the next move from creating a second interval. Arming has to
    // follow, since ClearState disarms and BeginEdgeDrag refuses to start unarmed.
    ClearState();
    m_bArmed = TRUE;
    ::SetCursor(::LoadCursor(AfxGetResourceHandle(), AfxMakeIntResource(IntBracketEdgeCursorId)));
    if (pWnd != nullptr)
        pWnd->SetCapture();
    // Only an interval whose end is being dragged is announced on release;
    // one that lands at list position 0 is never dragged.
    m_bCreated = BeginEdgeDrag(x, y);
}

// --- Dragging ------------------------------------------------------------------------

BOOL CIntBracket::AutoScroll(int x)
{
    const int nRight = ClientRight();
    BOOL bScrolled = FALSE;
    // Scrolling starts when the mouse moves outward inside the zone and goes on while it is held
    // still; moving back inward stops it. With a right edge of 800, going from 755 to 760 scrolls
    // at once, a further call at 760 waits 120 ms first, and 758 ends the scrolling.
    if (x > nRight - ScrollZone && (x > m_nLastX || (x == m_nLastX && m_bScrolling))) {
        // The captured mouse may be on or beyond the edge: no wait then.
        if (m_bScrolling)
            WaitBeforeScroll(nRight - x);
        m_bScrolling = TRUE;
        bScrolled = m_pPage->ScrollByKey(VK_RIGHT, FALSE);
    } else if (x < ScrollZone && (x < m_nLastX || (x == m_nLastX && m_bScrolling))) {
        if (m_bScrolling)
            WaitBeforeScroll(x);
        m_bScrolling = TRUE;
        bScrolled = m_pPage->ScrollByKey(VK_LEFT, FALSE);
    } else {
        m_bScrolling = FALSE;
    }
    m_nLastX = x;
    return bScrolled;
}

BOOL CIntBracket::Drag(int x, int y)
{
    // A successful creation sets m_bDragging, so this same move goes on as a drag of the new edge.
    if (m_bNewPending)
        CreateInterval(x, y);
    if (!m_bDragging || m_pWorkingCopy == nullptr)
        return FALSE;

    // Scrolling comes before x is turned into a sample, because it changes which sample lies under
    // x. Forgetting the feedback x after a scroll also gets a mouse held still past the equality
    // test below, so the edge moves on with the signals.
    const BOOL bScrolled = AutoScroll(x);
    if (bScrolled)
        m_nFeedbackX = NoFeedback; // the page repaints

    const int nCompare = m_pPage->CompareSampleToPlot(x);
    if (nCompare > 0)
        x = m_pPage->GetRangeEndX();
    else if (nCompare < 0)
        x = m_pPage->GetRangeStartX();
    if (x == m_nFeedbackX)
        return TRUE;

    // Past the other edge the two swap and the drag carries on with the other one.
    const int nSample = m_pPage->XToSample(x);
    // Dragging the start of 100 to 200 up to sample 250 passes the fixed 200, so the end becomes
    // the dragged edge and the copy holds 200 to 250. An equal sample does not swap.
    const int nFixed = m_bStartEdge ? m_pWorkingCopy->m_nEndSample : m_pWorkingCopy->m_nStartSample;
    if (m_bStartEdge ? nSample > nFixed : nSample < nFixed)
        m_bStartEdge = !m_bStartEdge;
    int nStart = m_bStartEdge ? nSample : nFixed;
    int nEnd = m_bStartEdge ? nFixed : nSample;
    m_pWorkingCopy->SetValueById(PFLINTERVAL_STARTSAMPLE, &nStart, TRUE);
    m_pWorkingCopy->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);

    if (bScrolled)
        m_nFeedbackX = x; // the page's repaint draws it there
    else
        DrawDragFeedback(x, y, FeedbackBoth);
    return TRUE;
}

// --- Releasing -----------------------------------------------------------------------

BOOL CIntBracket::EndDrag(int, int)
{
    if (m_bNewPending) {
        ClearState();
        return FALSE;
    }
    if (!m_bDragging)
        return FALSE;
    // A press on an edge without a move leaves the feedback x at NoFeedback, and the interval
    // stays as it was.
    if (m_nFeedbackX < 0 || m_pInterval == nullptr || m_pWorkingCopy == nullptr) {
        ClearState();
        return FALSE;
    }
    int nStart = m_pWorkingCopy->m_nStartSample;
    int nEnd = m_pWorkingCopy->m_nEndSample;
    // Just the two samples go back to the session's interval; other values changed in the copy are
    // not carried over.
    m_pInterval->SetValueById(PFLINTERVAL_STARTSAMPLE, &nStart, TRUE);
    m_pInterval->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
    if (m_bCreated) {
        // The intervals bar appends the new interval.
        BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_ADDED);
        m_bCreated = FALSE;
    } else {
        BroadcastUpdate(FALSE, 4, 0, UPD_INTERVALS_EDITED, reinterpret_cast<INT_PTR>(m_pInterval));
    }
    // Cleared after the broadcast, which needs m_pInterval; IsDragging still answers TRUE while
    // the broadcast runs.
    ClearState();
    return TRUE;
}
