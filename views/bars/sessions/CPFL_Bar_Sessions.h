#pragma once
// The thin bar at the top of a recall frame: one tab per session of the
// personal file (a click makes that session current for every page), and at
// its left the scroll bars of the page shown: on the signals page the
// zero-line offset and the time position, on the parameter-graph page the
// graph's position. Its commands add, delete, edit and comment sessions.

#include "controls/tabs/CSessionTab.h"
#include "platform/afx/CScrollBar.h"
#include "platform/afx/CStatic.h"
#include "platform/afx/CToolTipCtrl.h"
#include "platform/gdi/CGdiObject.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"

class CMOPFL_Session;
class CMorvexObj;
class CPFL_View_Signals;
struct NMHDR;

class CPFL_Bar_Sessions : public CPFL_Bar, public CSessionsBarLink, public CEditorBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_Sessions)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kOffsetScrollId = 1256;
    static constexpr UINT kTimeScrollId = 1531;
    static constexpr UINT kGraphScrollId = 1537;
    static constexpr UINT kSeparatorId = 8131;
    static constexpr UINT kTabsId = 1550;
    // Where the tabs start on the signals and the parameter-graph page.
    static constexpr int kSignalsTabsLeft = 123;
    static constexpr int kGraphTabsLeft = 90;
    static constexpr int kTabFontHeight = 9;
    // Sessions bar commands of the main frame's context menu.
    static constexpr UINT kCmdAdd = 2843;
    static constexpr UINT kCmdDelete = 2844;
    static constexpr UINT kCmdDeleteAll = 2845;
    static constexpr UINT kCmdEdit = 2846;
    static constexpr UINT kCmdComment = 2848;

    CPFL_Bar_Sessions();
    ~CPFL_Bar_Sessions() override;

    // Binds, attaches the template's controls, sets the time scroll bar
    // from the signals page and makes the tooltip.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    // Every page.
    BOOL IsShownForPage(ULONGLONG nPage) override;
    // The first call in a recall frame fills the tabs and selects the first.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    void RefillSessionTabs();
    // Makes tab n the current session; with bRefresh the intervals bar is
    // refilled (value, notified) and the bar, the time axis and the page
    // repaint.
    void SelectSession(int nIndex, BOOL bRefresh, INT_PTR nValue);
    // Places and shows the controls for the frame's page (after the first update).
    void Relayout();

    // The scroll rules of the bar's scroll bars: the new position for a
    // scroll code, the old one when the code is at its limit.
    static int ScrolledPosition(UINT nCode, UINT nThumb, int nPos, int nMin, int nMax);
    static int ScrolledOffset(UINT nCode, UINT nThumb, int nOffset);

    // --- CSessionsBarLink ---
    int GetCurrentSessionIndex() const override;
    CMOPFL_Session* GetCurrentSession() const override;
    int GetSessionTabCount() const override;
    BOOL HasSelectedSession() const override;
    void RefillAndSelect(int nIndex, INT_PTR nValue) override;
    BOOL EditSessions(int nMode) override;
    void CommentSession() override;

    // --- CEditorBarLink: the sessions editor's view of the bar ---
    CMOPFL_Session* GetEditedSession() const override { return GetCurrentSession(); }
    CWnd* GetEditedView() const override;
    void RepaintEditedView() override;
    // Keeps the current tab.
    void RefreshEditorTabs() override;
    void RefillEditorTabsAndSelect(int nIndex) override { RefillAndSelect(nIndex, 0); }

    CScrollBar& GetOffsetScrollBar() { return m_offsetScroll; }
    CScrollBar& GetTimeScrollBar() { return m_timeScroll; }
    CScrollBar& GetGraphScrollBar() { return m_graphScroll; }
    CSessionTab& GetTabs() { return m_tabs; }
    CToolTipCtrl& GetTooltip() { return m_tooltip; }
    CPFL_View_Signals* GetSignalsPage() const;

protected:
    // What the leaves bind: the frame and its signals page, and with
    // bGraphPage the parameter-graph page as the bar's page.
    void BindFrame(CMorvexCldFrm* pFrame, BOOL bGraphPage);
    // The sessions of the frame's file in tree order.
    CMorvexObj* GetFileObject() const;
    // One tool per tab: the session's name, start and length.
    void UpdateTabTips();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTabClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnTabSelChange(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnEdit();
    afx_msg void OnComment() { CommentSession(); }

private:
    CScrollBar m_offsetScroll;
    CScrollBar m_timeScroll;
    CScrollBar m_graphScroll;
    CStatic m_separator;
    CSessionTab m_tabs;
    CToolTipCtrl m_tooltip;
    CFont m_tabFont;
    int m_nTipCount = 0;
};

class CPFL_Bar_Sessions_Monitor : public CPFL_Bar_Sessions {
    DECLARE_DYNCREATE(CPFL_Bar_Sessions_Monitor)
public:
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame, FALSE); }
};

class CPFL_Bar_Sessions_Recall : public CPFL_Bar_Sessions {
    DECLARE_DYNCREATE(CPFL_Bar_Sessions_Recall)
public:
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame, TRUE); }
};
