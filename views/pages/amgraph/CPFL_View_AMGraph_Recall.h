#pragma once
// The parameter graph of a stored file: it scrolls over all strokes,
// smooths the values by the filter setting, honours the graph's draw type
// and carries the cross cursor, whose marks the properties pane measures.

#include "views/pages/amgraph/CPFL_View_AMGraph.h"

class CPFL_View_AMGraph_Recall : public CPFL_View_AMGraph {
    DECLARE_DYNCREATE(CPFL_View_AMGraph_Recall)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD GraphPageBars = 0x1C0007;
    static constexpr int ContextSubMenu = 9;
    static constexpr UINT SetupPage = 2335;

    CPFL_View_AMGraph_Recall();

    // The first stroke the page shows.
    int FirstShownStroke() const { return m_nStrokeWidth > 0 ? m_nScrollPos * ScrollStep / m_nStrokeWidth : 0; }

    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void DrawData(CDC* pDC) override;
    void DrawLines(CDC* pDC) override;
    void DrawBars(CDC* pDC) override;
    void OnGraphSetup() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};
