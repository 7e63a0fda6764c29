/*
 * Keeps a fixed number of cross cursors on a page and lets the mouse place and drag them.
 * BeginMove grabs a line under the point or takes the next free cursor, MoveTo redraws and stores
 * the position while the drag lasts, and EndMove closes the drag and broadcasts a change. The
 * three share the selected index, the drag mode and the moving flag, so MoveTo and EndMove do
 * nothing before a successful BeginMove. Draw paints the stored positions, and Reset takes all
 * cursors off again.
 */
#include "controls/chart/plotdefs/CCrossCursor.h"

#include "model/BroadcastUpdate.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/CDC.h"

namespace {

const CPoint kNotPlaced(-1, -1);

}  // namespace

CCrossCursor::CCrossCursor(int nCount, CWnd* pPage) : m_pPage(pPage), m_nCount(nCount)
{
    // The array must have its size first, because Reset walks it to mark each cursor as not
    // placed.
    m_positions.SetSize(nCount);
    Reset();
}

CCrossCursor::~CCrossCursor() = default;

BOOL CCrossCursor::BeginMove(int x, int y, BOOL bExistingOnly)
{
    if (!m_bEnabled)
        return FALSE;
    // Once the last cursor was placed or grabbed, the axis bars place none.
    if (!bExistingOnly && m_nSelected == m_nCount - 1)
        return FALSE;
    int nIndex = -1;
    // Tested before a new cursor is considered, so a click on an existing line grabs that line.
    m_nMode = HitTest(x, y, nIndex);
    if (m_nMode == MODE_NONE) {
        if (bExistingOnly)
            return FALSE;
        // Cursors fill up from index 0 and are only removed all together, so the number placed is
        // the next free index: with 0 and 1 placed, the new one is 2.
        nIndex = CountPlaced();
        m_nMode = MODE_BOTH;
        if (nIndex >= m_nCount)
            return FALSE;
    }
    m_nSelected = nIndex;
    m_ptStart = CPoint(x, y);
    m_bMoving = TRUE;
    return TRUE;
}

BOOL CCrossCursor::MoveTo(int nIndex, int x, int y)
{
    // An index of -1 keeps the cursor that BeginMove selected.
    if (nIndex != -1)
        m_nSelected = nIndex;
    if (m_nSelected < 0 || !m_bMoving)
        return FALSE;
    CPoint& pt = m_positions.ElementAt(m_nSelected);

    CDC* pDC = m_pPage->GetDC();
    CRect client;
    m_pPage->GetClientRect(&client);
    // Black XOR leaves the dashes as they are and the opaque white gaps
    // invert: the same line drawn twice gives the picture back.
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    CPen pen(PS_DASHDOT, 0, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const bool bVertical = m_nMode == MODE_VERTICAL || m_nMode == MODE_BOTH;
    const bool bHorizontal = m_nMode == MODE_HORIZONTAL || m_nMode == MODE_BOTH;
    if (bVertical) {
        // The first line wipes out the old position, the second draws the new one. A cursor not
        // yet placed stands at -1, outside the client area, so wiping it shows nothing.
        pDC->MoveTo(pt.x, client.top);
        pDC->LineTo(pt.x, client.bottom);
        pDC->MoveTo(x, client.top);
        pDC->LineTo(x, client.bottom);
        // Only the dragged axis is stored: a cursor at (50, 80) grabbed by its vertical line at
        // (50, 20) and moved to (70, 25) ends at (70, 80).
        pt.x = x;
    }
    if (bHorizontal) {
        pDC->MoveTo(client.left, pt.y);
        pDC->LineTo(client.right, pt.y);
        pDC->MoveTo(client.left, y);
        pDC->LineTo(client.right, y);
        pt.y = y;
    }
    // The pen must leave the DC before its destructor deletes it at the end of the method.
    pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
    m_pPage->ReleaseDC(pDC);
    return TRUE;
}

BOOL CCrossCursor::EndMove()
{
    if (m_nSelected < 0 || !m_bMoving)
        return FALSE;
    m_bMoving = FALSE;
    const CPoint& pt = m_positions.ElementAt(m_nSelected);
    // Only the dragged axes are compared. In a vertical drag the start point's y is wherever the
    // line was grabbed, for example 20 on a cursor at y 80, and says nothing about a move.
    BOOL bMoved = FALSE;
    switch (m_nMode) {
    case MODE_BOTH: bMoved = pt.x != m_ptStart.x || pt.y != m_ptStart.y; break;
    case MODE_VERTICAL: bMoved = pt.x != m_ptStart.x; break;
    case MODE_HORIZONTAL: bMoved = pt.y != m_ptStart.y; break;
    default: break;
    }
    if (bMoved)
        BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    // TRUE means that a drag was ended, even when the cursor is back where it started and nothing
    // was broadcast.
    return TRUE;
}

void CCrossCursor::Draw(CDC* pDC) const
{
    CRect client;
    m_pPage->GetClientRect(&client);
    CPen pen(PS_DOT, 0, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Cursors not placed are drawn too, but at -1 their lines fall outside the client area.
    for (INT_PTR i = 0; i < m_positions.GetSize(); ++i) {
        const CPoint& pt = m_positions[i];
        pDC->MoveTo(pt.x, client.top);
        pDC->LineTo(pt.x, client.bottom);
        pDC->MoveTo(client.left, pt.y);
        pDC->LineTo(client.right, pt.y);
    }
    pDC->SelectObject(pOldPen);
}

int CCrossCursor::HitTest(int x, int y, int& nIndex) const
{
    // A hit needs the exact pixel column or row, and the lowest index wins: with cursors at (50,
    // 80) and (60, 90), the point (60, 80) takes the horizontal line of cursor 0.
    for (INT_PTR i = 0; i < m_positions.GetSize(); ++i) {
        const CPoint& pt = m_positions[i];
        if (!IsPlaced(pt))
            continue;
        int nMode = MODE_NONE;
        if (pt.x == x && pt.y == y)
            nMode = MODE_BOTH;
        else if (pt.x == x)
            nMode = MODE_VERTICAL;
        else if (pt.y == y)
            nMode = MODE_HORIZONTAL;
        if (nMode != MODE_NONE) {
            nIndex = static_cast<int>(i);
            return nMode;
        }
    }
    nIndex = -1;
    return MODE_NONE;
}

void CCrossCursor::Reset()
{
    for (INT_PTR i = 0; i < m_positions.GetSize(); ++i)
        m_positions[i] = kNotPlaced;
    m_nSelected = -1;
    m_nMode = MODE_BOTH;
}

BOOL CCrossCursor::RemoveAll()
{
    // Reset leaves no selection, so a second call returns FALSE and does not repaint.
    if (m_nSelected < 0)
        return FALSE;
    Reset();
    m_pPage->InvalidateRect(nullptr, FALSE);
    return TRUE;
}

CPoint CCrossCursor::GetPosition(int nIndex) const
{
    // A cursor not placed gives (-1, -1).
    return m_positions.GetAt(nIndex);
}

BOOL CCrossCursor::AllPlaced(int n) const
{
    // Every index is read, so that one beyond the count raises.
    BOOL bAll = TRUE;
    for (int i = 0; i < n; ++i) {
        if (!IsPlaced(m_positions.GetAt(i)))
            bAll = FALSE;
    }
    return bAll;
}

int CCrossCursor::CountPlaced() const
{
    // BeginMove uses this count as the index of the next cursor to place.
    int n = 0;
    for (INT_PTR i = 0; i < m_positions.GetSize(); ++i)
        n += IsPlaced(m_positions[i]) ? 1 : 0;
    return n;
}
