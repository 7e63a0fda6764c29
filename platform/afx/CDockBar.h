#pragma once
// Docking: the four dock bars a frame makes in EnableDocking (one per side,
// each a control bar holding the docked bars in rows), the floating mini
// frame, the drag context that moves a bar between them, and the bar state
// kept in the application's profile.
//
// CFrameWnd's EnableDocking, DockControlBar, FloatControlBar, SaveBarState
// and LoadBarState are defined with these classes; the helpers at the end
// reach what the frame does not hold itself.

#include "platform/afx/CControlBar.h"
#include "platform/afx/CFrameWnd.h"

#include <vector>

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
    DECLARE_MESSAGE_MAP()
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // dwStyle: one CBRS_ALIGN_* side; nID AFX_IDW_DOCKBAR_*.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    BOOL IsDockBar() const override { return TRUE; }
    BOOL IsFloatingDockBar() const { return m_bFloating; }
    // Horizontal for the top and bottom (and floating) dock bars.
    BOOL IsHorz() const;

    // Takes pBar as a child. lpRect (screen) chooses the row and the place
    // in it (the row whose band holds the rectangle's top-left corner,
    // before the first bar that starts after it; past the rows: a new row
    // at that end); without it the bar starts a new last row.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes the bar out (its row goes when it was alone). FALSE when absent.
    BOOL RemoveControlBar(CControlBar* pBar);
    BOOL HasBar(const CControlBar* pBar) const;
    // Row and column of pBar; FALSE when it is not here.
    BOOL FindBar(const CControlBar* pBar, int& nRow, int& nCol) const;
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The live bars, row by row (rows left without a bar are dropped).
    std::vector<std::vector<CControlBar*>> GetRows() const;
    // The bars of pBar's row (empty when it is not here).
    std::vector<CControlBar*> GetRowBars(const CControlBar* pBar) const;
    // Where DockControlBar puts a bar at nRow (a new row when beyond), index nCol.
    void InsertBar(CControlBar* pBar, int nRow, int nCol, BOOL bNewRow);

    // Lays out the rows from the dock bar's top-left; the size is the
    // thickness across all visible rows (0 without one) and the full
    // available length when bStretch.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

    // The length RepositionBars offers this dock bar in its last layout.
    CRect m_rectLayout;
    BOOL m_bLayoutQuery = FALSE;

protected:
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    // The docked bars forget this dock bar before it goes.
    afx_msg void OnDestroy();

    BOOL m_bFloating;
    // Rows from the dock bar's top (or left) edge; bars in each row in
    // order. Handles, so a bar destroyed while docked is simply skipped.
    std::vector<std::vector<HWND>> m_rows;
    void Compact();
};

// The floating frame: a popup tool window with a small caption and a close
// box (which hides the bar), holding one floating dock bar. It destroys
// itself (and deletes itself, as frames do) once its last bar has left.
class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // The window (not yet shown) at no size; placed by RecalcLayout.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // Sizes the frame round its bar.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CDockBar m_wndDockBar;

protected:
    // The close box hides the bar (the frame goes when it is empty).
    afx_msg void OnClose();
    // A press on the caption drags the bar; a double click docks it again.
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnDestroyIfEmpty(WPARAM wParam, LPARAM lParam);

    CControlBar* GetBar() const;
    friend class CDockBar;
};

// Moves a bar: StartDrag tracks the mouse with the capture until the
// button is released (docks on the side under the pointer, else floats
// there) or Esc cancels; ToggleDocking floats a docked bar and docks a
// floating one where it was last.
class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext() = default;
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // pt: the press in screen coordinates.
    virtual void StartDrag(CPoint pt);
    virtual void ToggleDocking();

    // The side the bar would dock on with the pointer at pt (screen), 0 none.
    UINT DockBarIdAt(CPoint pt) const;

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    // Kept by dock and float so ToggleDocking and the bar state return there.
    CPoint m_ptMRUFloatPos{-1, -1};
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    BOOL m_bDragging = FALSE;

protected:
    // Where the drop of a drag at pt would go (docked side or float).
    void Move(CPoint pt);
    void EndDrag(CPoint pt);

    CPoint m_ptStart;     // the press
    CPoint m_ptLast;
    CRect m_rectStart;    // the bar's window at the press (screen)
    UINT m_uDropDockID = 0;
};

// ---- The frame's docking ----
// CFrameWnd::EnableDocking makes the dock bars of the sides in dwDockStyle
// in the order top, bottom, left, right (so the top and bottom ones span
// the frame's width), after the frame's existing bars.
// CFrameWnd::DockControlBar with nDockBarID 0 takes the side of the bar's
// own CBRS_ALIGN_* style, else the first side of that order that both the
// bar and the frame allow.
// CFrameWnd::FloatControlBar puts the bar in a mini frame with its
// top-left at point (screen); CBRS_ALIGN_TOP lays it out horizontally.
// CFrameWnd::SaveBarState/LoadBarState: per bar section "<profile>-Bar<n>"
// with BarID, SameID (which of the bars sharing that id), Visible, Docking
// (the dock bar id, 0 floating), Row, Column, or XPos, YPos and Horz when
// floating; "<profile>-Summary" with Bars. Loading restores what it finds
// for the frame's bars (unknown ids are skipped).

// The frame's dock bar nID (AFX_IDW_DOCKBAR_*), null when not enabled.
CDockBar* AfxGetDockBar(CFrameWnd* pFrame, UINT nDockBarID);
void AfxDockControlBar(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
// The mini frame class FloatControlBar makes for pFrame (a CMiniDockFrameWnd
// kind); null goes back to CMiniDockFrameWnd.
void AfxSetFloatingFrameClass(CFrameWnd* pFrame, CRuntimeClass* pClass);
// Every bar of the frame that is docked in its dock bars or floats.
std::vector<CControlBar*> AfxGetDockingBars(CFrameWnd* pFrame);
