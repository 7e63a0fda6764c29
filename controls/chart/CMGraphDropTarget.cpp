/*
 * Drag feedback and the drop itself run the same acceptance test, each reading the record afresh,
 * so no module pointer is kept between calls. Only a successful drop changes the graph.
 */
#include "controls/chart/CMGraphDropTarget.h"

#include "controls/chart/CMorvexGraph.h"
#include "session/CMOModule.h"

CMOModule* CMGraphDropTarget::AcceptedModule(COleDataObject* pDataObject, bool& bOwn) const
{
    bOwn = false;
    POINT values{0, 0};
    CMorvexControl* pSource = CMorvexControl::ReadDragRecord(pDataObject, &values);
    if (pSource == nullptr)
        return nullptr;
    // The own drag also returns null, so a caller has to look at bOwn before it takes null for a
    // refusal.
    if (pSource == &m_graph) {
        bOwn = true;
        return nullptr;
    }
    const int nTheme = m_graph.GetThemeId();
    if (values.x != CMorvexGraph::kModuleDragKind || (nTheme != 1 && nTheme != 2 && nTheme != 4))
        return nullptr;
    // Only a chart drags modules; it is asked which one, while it lives.
    const auto* pSourceGraph = dynamic_cast<const CMorvexGraph*>(pSource);
    CMOModule* pModule = pSourceGraph != nullptr ? pSourceGraph->GetDraggedModule() : nullptr;
    // Checking the graph's items here keeps a second drop of the same module from adding it twice.
    if (pModule == nullptr || m_graph.GetItems().ContainsModule(pModule))
        return nullptr;
    return pModule;
}

DROPEFFECT CMGraphDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CMGraphDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD, CPoint)
{
    bool bOwn = false;
    const bool bAccepted = AcceptedModule(pDataObject, bOwn) != nullptr;
    return bOwn || bAccepted ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}

BOOL CMGraphDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint)
{
    bool bOwn = false;
    CMOModule* pModule = AcceptedModule(pDataObject, bOwn);
    // Tested before the null check: the own drag counts as handled, though nothing is added.
    if (bOwn)
        return TRUE;
    if (pModule == nullptr)
        return FALSE;
    m_graph.AddModule(*pModule);
    return TRUE;
}
