#pragma once
// A row of slanted tabs along the bottom edge of its parent, like sheet
// tabs, with a small scroll bar at its left end to move the row when it is
// wider than the strip. Each tab has a label, a 32-bit value and a
// visibility flag; one tab is current.
//
// The strip tells its parent nothing itself: every message the message
// loop pre-translates for it or its scroll bar is sent on to the parent
// unchanged, and the parent calls CTab::OnLButtonDown with the same
// arguments and compares GetCurSel with its own selection. The strip hooks
// the parent's window procedure to follow its size (the parent's own
// procedure no longer gets WM_SIZE) and unhooks itself on WM_DESTROY.
//
// CTabIntervals and CTabProperties give the strip its font and its scroll
// bar; the base alone draws nothing.

#include "platform/afx/CScrollBar.h"
#include "platform/afx/CWnd.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/gdi/CGdiObject.h"

class CTab : public CWnd {
    DECLARE_DYNAMIC(CTab)
    DECLARE_MESSAGE_MAP()
public:
    // The strip's child id in its parent, and its scroll bar's in the strip.
    static constexpr UINT kStripId = 4096;
    static constexpr UINT kScrollBarId = 5277;

    CTab();
    ~CTab() override;

    using CWnd::Create;
    // A null rectangle takes GetTabRect(pParent).
    virtual BOOL Create(CWnd* pParent, const RECT* pRect, COLORREF crTab);

    virtual void DeleteAllItems();
    // nIndex -1 appends; another index inserts before that tab.
    virtual void InsertItem(int nIndex, LPCTSTR lpszLabel, DWORD dwData, int nVisible);
    // No current tab afterwards; the row scrolls back to its start.
    virtual void DeleteItem(int nIndex);
    virtual void Reset(BOOL bRepaint);
    // The index must be that of an existing tab.
    virtual void SetItemText(int nIndex, LPCTSTR lpszLabel);
    virtual void SetItemData(int nIndex, DWORD dwData);
    virtual DWORD GetItemData(int nIndex) const;
    virtual void SetItemVisible(int nIndex, int nVisible);
    virtual int GetItemCount() const;
    // No repaint.
    virtual void SetCurSel(int nIndex);
    virtual int GetCurSel() const;
    virtual int HitTestTab(int x, int y);
    // The first tab from nStart (0 when -1) with that value or label
    // (case ignored); -1 when none has it.
    virtual int FindItemData(DWORD dwData, int nStart);
    virtual int FindItemText(LPCTSTR lpszText, int nStart);
    virtual void ResetScroll();
    virtual void OnCreateStrip();
    virtual void Draw(CDC* pDC);
    // The tab at a client point, or -1; the widths are those of the last drawing.
    virtual int HitTest(int x, int y);
    // The parent's client area less all but its bottom scroll-thumb height.
    virtual void GetTabRect(LPRECT lpRect, CWnd* pParent);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A click in the tab area makes the hit tab current and repaints.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    static LRESULT ParentHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_nScrollOffset = 0;   // 0 or negative
    int m_nTotalWidth = 0;     // of the visible tabs, worked out by every drawing
    CFont m_font;
    CBrush m_brBlack;
    CBrush m_brWhite;
    CBrush m_brFace;
    CBrush m_brTab;
    RECT m_rcTabs{};
    CScrollBar m_wndScroll;
    CWnd* m_pParent = nullptr;
    int m_nCurSel = 0;
    CArray<int, int> m_visible;
    CArray<int, int> m_widths;
    CStringArray m_labels;
    CDWordArray m_data;
    WNDPROC m_pfnParentProc = nullptr;
};

// The strip of the intervals bar.
class CTabIntervals : public CTab {
    DECLARE_DYNAMIC(CTabIntervals)
public:
    void OnCreateStrip() override;
};

// The strip of the properties side view.
class CTabProperties : public CTab {
    DECLARE_DYNAMIC(CTabProperties)
public:
    void OnCreateStrip() override;
};
