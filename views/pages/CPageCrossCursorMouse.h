#pragma once
// The mouse over a recalled page's plot with its cross cursor, alike on the
// parameter graph, parameter XY-plot and polar pages: the properties pane's hover
// and measured values, and the mouse cursor over a cross.

#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CRect.h"

class CCrossCursor;
class CPropertiesPaneLink;
class CWnd;

class CPageCrossCursorMouse {
public:
    // Over the plot the pane shows the values under the point, and a cross
    // being dragged follows it with its measured values (the token names
    // the cross to the pane); off the plot the pane's hover is cleared.
    static void Move(CCrossCursor* pCross, CPropertiesPaneLink* pPane, const CRect& rcPlot, CPoint point,
                     CObject* pToken);
    // The cursor of the cross part under the point (a crossing, a vertical
    // or a horizontal line), the arrow elsewhere or without a cross.
    static void SetCursorAt(const CCrossCursor* pCross, CPoint point, UINT nCrossingId, UINT nVerticalId,
                            UINT nHorizontalId);
    // A right click on placed crosses takes them all away, and the pane's
    // measured values with them: TRUE when there were any.
    static BOOL RemovePlaced(CCrossCursor* pCross, CPropertiesPaneLink* pPane);
    // Where the mouse is, in the window's client coordinates.
    static CPoint CursorIn(const CWnd& wnd);
};
