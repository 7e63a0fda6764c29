#pragma once
// CStatusBar: the bar at the bottom of a frame with a row of panes. The
// ID_SEPARATOR pane is the message pane (WM_SETTEXT/WM_GETTEXT on the bar
// reach it, so the frame's SetMessageText and menu prompts land there); the
// other panes are indicators whose texts come from the string table and
// whose state comes from ON_UPDATE_COMMAND_UI at idle (CAPS, NUM and SCRL
// follow the key state by themselves).

#include "platform/afx/CControlBar.h"
#include "platform/base/CString.h"

#include <vector>

// Pane styles (the low bits are the classic status window's drawing styles).
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_OWNERDRAW = 0x1000;
inline constexpr UINT SBPS_DISABLED = 0x04000000;   // text not shown (an indicator that is off)
inline constexpr UINT SBPS_STRETCH = 0x08000000;    // takes the width the other panes leave

// CStatusBar::CreateEx's control style: the size grip at the right end.
inline constexpr DWORD SBARS_SIZEGRIP = 0x0100;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
    DECLARE_MESSAGE_MAP()
public:
    CStatusBar();
    ~CStatusBar() override;

    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    // dwCtrlStyle SBARS_SIZEGRIP: the grip shows while the frame is sizeable
    // and not maximised.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id; an id's text (and so the pane's width) comes from the
    // string table. An ID_SEPARATOR pane has no text and a quarter of the
    // screen; the first pane, when one, stretches and has no border. FALSE
    // when a string is missing (the panes are kept, with empty texts).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    // ---- Panes ----
    int CommandToIndex(UINT nIDFind) const;   // -1 when no pane has the id
    UINT GetItemID(int nIndex) const;
    // The pane's rectangle in the bar's client coordinates (empty when out of range).
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    // cxWidth is the width of the pane's text area.
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    // Whether the size grip is drawn now.
    BOOL HasSizeGrip() const;

    // ---- CControlBar ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

    // Told after the panes moved (the bar was sized or the panes changed),
    // so windows placed in a pane (the progress pane) follow.
    void SetPaneLayoutHook(void (*pfn)(CStatusBar* pBar, void* pContext), void* pContext);

protected:
    // The indicators' update: Enable shows or hides the text, SetCheck pops the pane out.
    friend class CStatusCmdUI;

    struct Pane {
        UINT nID = 0;
        UINT nStyle = SBPS_NORMAL;
        int cxText = 0;
        CString strText;
    };

    // Recomputes the panes' rectangles from the client width.
    void LayoutPanes();
    CRect GripRect() const;
    HFONT BarFont() const;
    int TextHeight() const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    std::vector<Pane> m_panes;
    std::vector<CRect> m_paneRects;
    DWORD m_dwCtrlStyle = 0;
    HFONT m_hFont = nullptr;
    // Size-grip tracking: the frame's size and the cursor when the press began.
    BOOL m_bTrackingGrip = FALSE;
    CPoint m_ptGripStart;
    CSize m_sizeFrameStart;
    void (*m_pfnLayoutHook)(CStatusBar*, void*) = nullptr;
    void* m_pLayoutContext = nullptr;
};
