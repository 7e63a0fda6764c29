#pragma once
// The window a dashboard shows in: the items' controls are its children,
// made when the dashboard is given, and the dashboard takes the whole
// client area. It paints the dashboard (the root control draws its
// children), repaints when a control asks, and owns what the splitters
// report: a drag that ends re-lays the docked items and keeps the new size
// in the item's docking size, as one undoable step. After an undo or a
// redo the items are new objects, so their controls are made again.
//
// The dashboard belongs to its configuration tree; the window only holds
// the controls, and gives them back (deleted) when it shows another
// dashboard or closes. Whoever deletes the dashboard first lets the window
// show none (SetDashboard(nullptr)).
//
// The controls hand their context menus to the window's menu list; every
// mouse press in the window or its controls goes to those menus, so that
// an open menu closes when the press falls outside it.

#include "controls/menu/CMorvexMenuList.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CMOMVX_Dashboard;
class CMOMVX_DashboardItem;
class CMorvexSplitter;

class CMorvexDashboardWnd : public CWnd {
    DECLARE_DYNAMIC(CMorvexDashboardWnd)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kRunLayers = 0x1 | 0x2 | 0x4;

    CMorvexDashboardWnd();
    ~CMorvexDashboardWnd() override;

    // A child window of the parent (or a pop-up without one), rectangle in
    // the parent's client coordinates (screen for a pop-up).
    BOOL CreateHost(CWnd* pParent, const RECT& rect, UINT nID = 0);

    // Shows the dashboard: its items get their controls (design previews
    // with bSample), the dashboard is bound to this window and placed on
    // the client area. Null shows none. Answers the controls made.
    int SetDashboard(CMOMVX_Dashboard* pDashboard, BOOL bSample = FALSE);
    CMOMVX_Dashboard* GetDashboard() const { return m_pDashboard; }
    // Places the dashboard on the client area again.
    void Relayout();

    // The earlier (later) layout back, and the controls made for it; FALSE
    // when there is none to go back (forward) to.
    BOOL Undo();
    BOOL Redo();

    // The item whose splitter this is, or null.
    CMOMVX_DashboardItem* FindSplitterItem(const CMorvexSplitter* pSplitter) const;
    // The docking size a splitter at the position (from the start of the
    // split area) gives its item.
    static int DockedSizeAt(const CMOMVX_DashboardItem& item, const CMorvexSplitter& splitter, int nPosition);

    void SetLayers(UINT nLayers) { m_nLayers = nLayers; }
    void SetBackground(Gdiplus::ARGB color) { m_background = color; }
    // Clears the ground (but not where a visible control lays an opaque
    // one over it) and draws the dashboard, in client coordinates.
    void Render(Gdiplus::Graphics* pGraphics);
    std::unique_ptr<Gdiplus::Bitmap> RenderToBitmap();
    void RenderInto(Gdiplus::Bitmap& bitmap);

    const CMorvexMenuList& GetMenuList() const { return m_menus; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetPaintCount() const { return m_nPaints; }
    // Splitter drags that changed a docking size.
    int GetResizeCount() const { return m_nResizes; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnCtrlRedraw(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSplitterDrag(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSplitterDragEnd(WPARAM wParam, LPARAM lParam);

private:
    // Deletes every item's control and splitter (children first) and
    // unbinds the dashboard from them.
    void ReleaseControls();
    // Controls for items that have none, bound, placed; after a restore.
    int BuildControls();
    BOOL Restore(BOOL bUndo);

    CMOMVX_Dashboard* m_pDashboard = nullptr;
    CMorvexMenuList m_menus;
    BOOL m_bSample = FALSE;
    UINT m_nLayers = kRunLayers;
    Gdiplus::ARGB m_background = 0xFFF0F0F0;
    int m_nPaints = 0;
    int m_nResizes = 0;
};
