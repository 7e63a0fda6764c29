#pragma once
// The intervals bar at the bottom of a recall frame: one tab per interval
// of the signals page's current session, the first standing for the whole
// session. A click makes the tab's interval current on every page; moving
// over the tabs marks the hovered interval on the signals page and shows
// it in the properties pane. Its context menu edits and comments the
// intervals and switches the brackets.

#include "controls/tabs/CTab.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"

#include <vector>

class CPFL_View_Signals;

// Commands of the bar's context menu.
enum : UINT {
    ID_INTERVALS_ADD = 2835,
    ID_INTERVALS_DELETE = 2836,
    ID_INTERVALS_DELETE_ALL = 2837,
    ID_INTERVALS_EDIT = 2838,
    ID_INTERVALS_COMMENT = 2840,
    ID_INTERVALS_SHOW_BRACKETS = 2841,
};

class CPFL_Bar_Intervals : public CPFL_Bar, public CIntervalsBarLink, public CEditorBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_Intervals)
    DECLARE_MESSAGE_MAP()
public:
    // The strip fills the bar (the bar is lower than a scroll thumb) and
    // hands its mouse messages on in the bar's client coordinates, so the
    // bar sees one set whether it holds the capture or not.
    class CStrip : public CTabIntervals {
    public:
        BOOL PreTranslateMessage(MSG* pMsg) override;
        void GetTabRect(LPRECT lpRect, CWnd* pParent) override;
    };

    CPFL_Bar_Intervals();
    ~CPFL_Bar_Intervals() override;

    BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    // Every page, while the strip is not made yet or holds more than the
    // whole-session tab.
    BOOL IsShownForPage(ULONGLONG nPage) override;
    // The first call makes the strip, fills it and selects the whole session.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnBarMouseMove(UINT nFlags, CPoint point) override;

    // --- CIntervalsBarLink ---
    int GetSelectedInterval() const override { return m_nSelectedTab; }
    int GetIntervalCount() const override { return m_nIntervalCount; }
    BOOL GetShowBrackets() const override { return m_bShowBrackets; }
    CMOPFL_Interval* GetIntervalAt(int nTab) const override;
    CMOPFL_Interval* GetSelectedIntervalObject() const override { return GetIntervalAt(m_nSelectedTab); }
    // Cancel puts the whole session back as it was before the editor opened.
    BOOL EditIntervals(int nMode) override;
    void CommentSelectedInterval() override;
    void ToggleBrackets() override;
    void RefillTabs(int nSelection, INT_PTR nValue, BOOL bNotify) override;

    // --- CEditorBarLink (the intervals editor) ---
    CMOPFL_Session* GetEditedSession() const override { return GetSession(); }
    CWnd* GetEditedView() const override;
    void RepaintEditedView() override;
    // Keeps the selected tab while it still exists, else the whole session.
    void RefreshEditorTabs() override;
    void RefillEditorTabsAndSelect(int nIndex) override { RefillTabs(nIndex, 1, TRUE); }

    void FillTabs();
    void AddTab(int nIndex, CMOPFL_Interval* pInterval);
    void RenumberTabs();
    // Makes tab n's interval current on the signals page; an index outside
    // the tabs changes nothing.
    void SelectInterval(int nTab, INT_PTR nValue, BOOL bNotify);
    void HoverTab(CPoint point);
    void HideHover();
    void CommentInterval(int nTab);

    CTab& GetTabs() { return m_tabs; }
    int GetHoverTab() const { return m_nHoverTab; }
    // The tab's rectangle in the bar's client coordinates (empty when the
    // tab is not drawn).
    CRect GetTabRectInBar(int nTab);

protected:
    void BindFrame(CMorvexCldFrm* pFrame);
    CPFL_View_Signals* GetSignalsPage() const;
    // The frame shows the bar for the page again (or hides it) and repaints its bars.
    void ShowAndRepaintBars();
    CMOPFL_Session* GetSession() const;
    CPoint BarToStrip(CPoint point) const;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnEdit();
    afx_msg void OnComment();
    afx_msg void OnShowBrackets();

    CStrip m_tabs;
    BOOL m_bTabsCreated = FALSE;
    BOOL m_bShowBrackets = TRUE;
    int m_nSelectedTab = -1;
    int m_nHoverTab = -1;
    int m_nIntervalCount = 0;
    // The interval of each tab, in tab order (the strip's own data is 32 bits).
    std::vector<CMOPFL_Interval*> m_intervals;
};

class CPFL_Bar_Intervals_Monitor : public CPFL_Bar_Intervals {
    DECLARE_DYNCREATE(CPFL_Bar_Intervals_Monitor)
public:
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame); }
};

class CPFL_Bar_Intervals_Recall : public CPFL_Bar_Intervals {
    DECLARE_DYNCREATE(CPFL_Bar_Intervals_Recall)
public:
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame); }
};
