/*
 * Links mouse events on a plot to its cross cursor and the properties pane. The methods keep no
 * state of their own: cross, pane and plot rectangle come from the caller, and a null cross or
 * pane just drops its part of the work.
 */
#include "views/pages/CPageCrossCursorMouse.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CWnd.h"
#include "platform/base/Resources.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "views/documents/CPropertiesPaneLink.h"

void CPageCrossCursorMouse::Move(CCrossCursor* pCross, CPropertiesPaneLink* pPane, const CRect& rcPlot,
                                 CPoint point, CObject* pToken)
{
    // PtInRect leaves out the right and bottom edges, so a point on them counts as off the plot.
    if (!rcPlot.PtInRect(point)) {
        if (pPane != nullptr)
            pPane->ClearHover();
        return;
    }
    if (pPane != nullptr)
        pPane->UpdateCursorValues(point.x, point.y);
    // MoveTo does the dragging inside the condition. The pane is tested last so that the cross
    // moves without a pane too.
    if (pCross != nullptr && pCross->IsMoving() && pCross->MoveTo(-1, point.x, point.y) && pPane != nullptr)
        pPane->UpdateMeasuredValues(pToken);
}

void CPageCrossCursorMouse::SetCursorAt(const CCrossCursor* pCross, CPoint point, UINT nCrossingId, UINT nVerticalId,
                                        UINT nHorizontalId)
{
    UINT nCursor = 0;
    int nIndex = -1;
    switch (pCross != nullptr ? pCross->HitTest(point.x, point.y, nIndex) : CCrossCursor::MODE_NONE) {
    case CCrossCursor::MODE_BOTH: nCursor = nCrossingId; break;
    case CCrossCursor::MODE_VERTICAL: nCursor = nVerticalId; break;
    case CCrossCursor::MODE_HORIZONTAL: nCursor = nHorizontalId; break;
    default: break;
    }
    // A cursor missing from the resources falls back to the arrow, as no hit does.
    HCURSOR hCursor = nCursor != 0 ? ::LoadCursor(AfxGetResourceHandle(), AfxMakeIntResource(nCursor)) : nullptr;
    if (hCursor == nullptr)
        hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(hCursor);
}

BOOL CPageCrossCursorMouse::RemovePlaced(CCrossCursor* pCross, CPropertiesPaneLink* pPane)
{
    if (pCross == nullptr || pCross->CountPlaced() <= 0)
        return FALSE;
    // The capture taken by a left press is released below as well, so no drag goes on without its
    // cross.
    pCross->RemoveAll();
    if (pPane != nullptr)
        pPane->UpdateMeasuredValues(nullptr);
    ::ReleaseCapture();
    return TRUE;
}

CPoint CPageCrossCursorMouse::CursorIn(const CWnd& wnd)
{
    CPoint point;
    ::GetCursorPos(&point);
    wnd.ScreenToClient(&point);
    return point;
}
