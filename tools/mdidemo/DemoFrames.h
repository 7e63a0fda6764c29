#pragma once
// The demo's frames: the MDI main frame with its bars (a toolbar at the top,
// the input dialog bar at the bottom, sizing bars on the left and right and
// the status bar with a progress pane), and the document frame holding a
// static splitter with the drawing on top and the list below.

#include "tools/mdidemo/DemoBars.h"

#include "platform/afx/CDialogBar.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CSplitterWnd.h"
#include "platform/afx/CStatusBar.h"
#include "platform/afx/CToolBar.h"

class CDemoMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CDemoMainFrame)
    DECLARE_MESSAGE_MAP()
public:
    // The profile name the bars' state is kept under.
    static constexpr const char* kBarProfile = "Bars";
    // Count's steps and their period (the timer's milliseconds).
    static constexpr int kCountSteps = 10;
    static constexpr UINT kCountPeriod = 100;
    static constexpr UINT_PTR kCountTimer = 1;
    // The sizing bars' first size (before a saved one).
    static constexpr int kSideBarWidth = 170;

    CDemoMainFrame() = default;

    CToolBar& ToolBar() { return m_wndToolBar; }
    CStatusBar& StatusBar() { return m_wndStatusBar; }
    CDialogBar& InputBar() { return m_wndInputBar; }
    CDemoListBar& ShapesBar() { return m_wndShapesBar; }
    CDemoListBar& LogBar() { return m_wndLogBar; }

    // A line in the log bar.
    void Log(const CString& text);
    // Steps Count has made; -1 while it is not running.
    int CountStep() const { return m_nCountStep; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg LRESULT OnMenuCharMessage(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnTrace(UINT nID);
    afx_msg void OnCount();
    afx_msg void OnUpdateCount(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateBarMenu(CCmdUI* pCmdUI);
    afx_msg void OnAddNamed();
    afx_msg void OnUpdateAddNamed(CCmdUI* pCmdUI);

private:
    void SaveBars();
    void EndCount();

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CDialogBar m_wndInputBar;
    CDemoShapesBar m_wndShapesBar;
    CDemoListBar m_wndLogBar;
    int m_nCountStep = -1;
};

class CDemoChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CDemoChildFrame)
    DECLARE_MESSAGE_MAP()
public:
    // Share of the client the drawing row gets (percent); the list takes the rest.
    static constexpr int kTopRowPercent = 65;

    CDemoChildFrame() = default;

    CSplitterWnd& Splitter() { return m_wndSplitter; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnMdiActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnTrace(UINT nID);
    afx_msg void OnFrameOnly();

private:
    CSplitterWnd m_wndSplitter;
    bool m_bSplitterMade = false;
};

// ---- The colour swatches ----
// Turns the swatch commands of hMenu (and its pop-ups) into owner-drawn
// items whose data names the colour; the frame measures and draws them.
void DemoMakeSwatchesOwnerDrawn(HMENU hMenu);
// The colour index of a swatch item's data, -1 for other data.
int DemoSwatchIndex(ULONG_PTR itemData);
// A swatch item's size.
inline constexpr int kDemoSwatchItemWidth = 120;
inline constexpr int kDemoSwatchItemHeight = 20;
// The swatch inside the item (from its left and top edges).
inline constexpr RECT kDemoSwatchRect = {22, 3, 50, 17};
