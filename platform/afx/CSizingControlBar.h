#pragma once
// The resizable docking bar: a control bar with a size per orientation
// (docked along the top/bottom, docked at the left/right, floating) and a
// sizing edge on the side that faces the frame's pane (and between bars of
// one row) which the user drags. A single child window fills the client
// area (a view or a frame with a view). The sizes live in the profile.
//
// CSizingControlBarG adds a gripper band with a caption and a close button
// (hit test HTCLOSE) that hides the bar; CSizingControlBarCF the same with
// a caption bar filled in the active-caption colour.

#include "platform/afx/CControlBar.h"

// m_dwSCBStyle: which edges may be dragged; SCBS_SIZECHILD keeps the child
// window sized to the client.
inline constexpr DWORD SCBS_EDGELEFT = 0x00000001;
inline constexpr DWORD SCBS_EDGERIGHT = 0x00000002;
inline constexpr DWORD SCBS_EDGETOP = 0x00000004;
inline constexpr DWORD SCBS_EDGEBOTTOM = 0x00000008;
inline constexpr DWORD SCBS_EDGEALL = 0x0000000F;
inline constexpr DWORD SCBS_SHOWEDGES = 0x00000010;
inline constexpr DWORD SCBS_SIZECHILD = 0x00000020;

class CSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CSizingControlBar)
    DECLARE_MESSAGE_MAP()
public:
    CSizingControlBar();
    ~CSizingControlBar() override;

    // dwStyle mixes window styles and CBRS_* bar styles (the bar keeps the
    // CBRS_* part). The bar starts at sizeDefault in every orientation.
    virtual BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    virtual BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);

    // ---- Sizes ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    // The edge (HTLEFT, HTTOP, HTRIGHT, HTBOTTOM) the user may drag, its
    // rectangle in window coordinates; FALSE when the edge is not live.
    BOOL GetEdgeRect(CRect rcWnd, UINT nHitTest, CRect& rcEdge) const;

    // ---- State in the profile ----
    // Section "<profile>-SCBar-<id>": sizeHorzCX/CY, sizeVertCX/CY,
    // sizeFloatCX/CY. LoadState keeps the current sizes for values absent.
    virtual void LoadState(LPCTSTR lpszProfileName);
    virtual void SaveState(LPCTSTR lpszProfileName);
    // Every sizing bar docked or floating in pFrame's dock bars.
    static void GlobalLoadState(CFrameWnd* pFrame, LPCTSTR lpszProfileName);
    static void GlobalSaveState(CFrameWnd* pFrame, LPCTSTR lpszProfileName);

    // ---- The hosted child ----
    // The first child window (the view or frame the bar hosts); null none.
    CWnd* GetHostedWnd() const;

    // ---- Resize ----
    // The user's drag of an edge is over (or abandoned): the sizes of this
    // bar and of those it shares its row with are where they stay. Nothing
    // in the base.
    virtual void OnTrackEnd();

    // ---- Close ----
    // What the close button does: hides the bar through the dock site's
    // ShowControlBar. A derived bar notes the user's choice here first.
    virtual void OnCloseButton();

    DWORD m_dwSCBStyle = SCBS_EDGEALL | SCBS_SIZECHILD;
    CSize m_szHorz{200, 200};
    CSize m_szVert{200, 200};
    CSize m_szFloat{200, 200};
    CSize m_szMinHorz{33, 32};
    CSize m_szMinVert{33, 32};
    CSize m_szMinFloat{37, 32};
    int m_cxEdge = 5;   // the sizing edge's thickness
    BOOL m_bTracking = FALSE;
    UINT m_htEdge = 0;  // the edge being dragged

protected:
    // The bar's caption/gripper band inside the window: none in the base.
    virtual void NcCalcClient(LPRECT pRc, UINT nDockBarID);
    virtual void NcPaintGripper(CDC* pDC, const CRect& rcClient);
    virtual UINT NcHitTestExtra(CPoint ptWindow);   // HTNOWHERE when none
    // The dock bar id (AFX_IDW_DOCKBAR_*), 0 when floating or undocked.
    UINT GetDockBarID() const;
    // The edges that face the pane or a neighbour, for the current dock.
    DWORD LiveEdges() const;

    void StartTracking(UINT nHitTest, CPoint ptScreen);
    void StopTracking();
    void OnTrackUpdateSize(CPoint ptScreen);

    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    // The face only: the borders and gripper of docked bars are not drawn
    // in the client here (the sizing edges and the band are non-client).
    void DoPaint(CDC* pDC) override;
    // The row's sizing bars share out the length the dock bar offers.
    void NegotiateRow(BOOL bHorz);

    CPoint m_ptOld;       // the last tracked point (screen)
    CSize m_szOld;        // the bar's size at the press
    CSize m_szNeighbourOld;
    CSizingControlBar* m_pTrackNeighbour = nullptr;
    DWORD m_dwLastEdges = 0;   // the live edges the frame was last computed for
    BOOL m_bHasGripper = FALSE;
    BOOL m_bClosePressed = FALSE;
};

// With a gripper band (caption text on the band) and a close button.
class CSizingControlBarG : public CSizingControlBar {
    DECLARE_DYNAMIC(CSizingControlBarG)
public:
    CSizingControlBarG();
    // The close button in window coordinates.
    CRect CloseButtonRect() const;
    static constexpr int kGripperBand = 16;

protected:
    void NcCalcClient(LPRECT pRc, UINT nDockBarID) override;
    void NcPaintGripper(CDC* pDC, const CRect& rcClient) override;
    UINT NcHitTestExtra(CPoint ptWindow) override;
    // Along the top when docked left/right or floating, along the left at the top/bottom.
    BOOL GripperOnTop() const;

    COLORREF m_clrCaption;   // the band's fill (the face here)
    BOOL m_bCaptionText = FALSE;
};

// The caption band filled with the active-caption colour and its text.
class CSizingControlBarCF : public CSizingControlBarG {
    DECLARE_DYNAMIC(CSizingControlBarCF)
public:
    CSizingControlBarCF();
};
