#pragma once
// The drop target on a chart's window. It reads the controls' drag record
// and links the chart's own drag back onto it (nothing happens), or a
// module dragged out of another live chart onto a chart of theme 1, 2 or
// 4 that does not show it yet, which the drop adds. The module is asked of
// the live source chart; a record of another format, a short one, or one
// whose source control is gone is refused.

#include "platform/afx/COleDropTarget.h"

class CMorvexGraph;
class CMOModule;

class CMGraphDropTarget : public COleDropTarget {
public:
    explicit CMGraphDropTarget(CMorvexGraph& graph) : m_graph(graph) {}

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

private:
    // The module a drop would add, null when none; bOwn when the drag is
    // the chart's own.
    CMOModule* AcceptedModule(COleDataObject* pDataObject, bool& bOwn) const;

    CMorvexGraph& m_graph;
};
