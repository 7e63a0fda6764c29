#pragma once
// CControlBar: the base of the bars a frame lays out round its pane
// (toolbars, the status bar, dialog bars, dock bars, sizing bars). A bar
// takes its share of the frame's client area through WM_SIZEPARENT, is
// updated at idle through WM_IDLEUPDATECMDUI and paints itself in DoPaint.
// Bars register with their frame (CFrameWnd::m_listControlBars) while they
// exist, so the frame finds them by id and shows or hides them.

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CWnd.h"

class CFrameWnd;
class CDockBar;
class CDockContext;
class CDC;

// CalcDynamicLayout's nMode.
inline constexpr DWORD LM_STRETCH = 0x01;    // stretch to the frame's width/height
inline constexpr DWORD LM_HORZ = 0x02;       // horizontal, else vertical
inline constexpr DWORD LM_MRUWIDTH = 0x04;   // the most recently used width
inline constexpr DWORD LM_HORZDOCK = 0x08;   // docked at the top or bottom
inline constexpr DWORD LM_VERTDOCK = 0x10;   // docked at the left or right
inline constexpr DWORD LM_LENGTHY = 0x20;    // nLength is the height, else the width
inline constexpr DWORD LM_COMMIT = 0x40;     // remember the size as the MRU one

// Extended bar styles (CToolBar::CreateEx, CDialogBar, sizing bars).
inline constexpr DWORD CBRS_EX_STDCONTEXTMENU = 0x0001;
inline constexpr DWORD CBRS_EX_TOOLTIPS = 0x0002;
inline constexpr DWORD CBRS_EX_TRANSPARENT = 0x0004;
inline constexpr DWORD CBRS_EX_FLAT = 0x0008;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
    DECLARE_MESSAGE_MAP()
public:
    CControlBar();
    ~CControlBar() override;

    // ---- Attributes ----
    // The number of items (buttons, panes); 0 for bars without items.
    int GetCount() const { return m_nCount; }
    // The CBRS_* style (alignment, borders, tooltips, flyby, gripper, sizing).
    DWORD GetBarStyle() { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // Which sides the bar may dock on (CBRS_ALIGN_*, CBRS_FLOAT_MULTI); the
    // drag context is made by the docking code when a dock site exists.
    void EnableDocking(DWORD dwDockStyle);
    // The frame the bar docks in (its dock site), else its parent frame.
    CFrameWnd* GetDockingFrame() const;
    BOOL IsFloating() const;
    virtual BOOL IsVisible() const;
    virtual BOOL IsDockBar() const { return FALSE; }

    // ---- Layout ----
    // The size the bar takes: bStretch fills the frame's length, bHorz
    // along the top/bottom. The base: the borders only.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // nLength along the LM_LENGTHY axis, nMode LM_*. The base asks
    // CalcFixedLayout with LM_STRETCH and LM_HORZ.
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // rect shrunk by the borders (and the gripper when docked).
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;

    // ---- Update and paint ----
    // Runs the items' update handlers through pTarget's route.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Shows or hides at the next layout (the frame's delayed show).
    virtual void DelayShow(BOOL bShow);
    // Applies a delayed show/hide during layout; returns the new style bits.
    virtual DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);
    // The face, borders and gripper; derived bars draw their items on top.
    virtual void DoPaint(CDC* pDC);
    // Draws the CBRS_BORDER_* edges of rect and shrinks rect inside them.
    void DrawBorders(CDC* pDC, CRect& rect);
    // A raised double bar across the start of a docked bar with CBRS_GRIPPER.
    void DrawGripper(CDC* pDC, const CRect& rect);
    // Flyby text for a hit item (-1: the idle text). TRUE when shown.
    virtual BOOL SetStatusText(INT_PTR nHit);

    // ---- Overrides ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // ---- Implementation (the docking code reads and writes these) ----
    // Delete the C++ object when the window ends (dock bars, floating frames).
    BOOL m_bAutoDelete = FALSE;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 1;
    int m_cyBottomBorder = 1;
    int m_cxDefaultGap = 2;   // between bars in a dock row
    UINT m_nMRUWidth = 32767;
    int m_nCount = 0;
    void* m_pData = nullptr;   // the derived bar's item array

    enum StateFlags { delayHide = 1, delayShow = 2, tempHide = 4, statusSet = 8 };
    UINT m_nStateFlags = 0;

    DWORD m_dwStyle = 0;       // CBRS_*
    DWORD m_dwDockStyle = 0;   // sides allowed by EnableDocking
    CFrameWnd* m_pDockSite = nullptr;       // the frame that docks the bar
    CDockBar* m_pDockBar = nullptr;         // the dock bar holding it (null: not docked)
    CDockContext* m_pDockContext = nullptr; // drag support (owned; the docking code makes it)

    // The width of the gripper band when drawn.
    static constexpr int kGripperSize = 7;

protected:
    // The frame's bar list: added at WM_CREATE, removed at WM_DESTROY.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // The frame the bar registered with (kept to unregister after reparenting).
    CFrameWnd* m_pRegisteredFrame = nullptr;

    friend class CFrameWnd;
};
