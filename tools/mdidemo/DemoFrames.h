#pragma once
// The demo's frames: the MDI main frame, and the document frame holding a
// static splitter with the drawing on top and the list below.

#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CSplitterWnd.h"

class CDemoMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CDemoMainFrame)
    DECLARE_MESSAGE_MAP()
public:
    CDemoMainFrame() = default;

protected:
    afx_msg BOOL OnTrace(UINT nID);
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
