#pragma once
// The owner-drawn dashboard tab strip: a row (or column) of tabs, each a
// text with an optional icon and the owner's id, exactly one of them
// selected. Another tab chosen with the mouse or the arrow keys posts
// WM_TAB_SELECTED (wParam the strip, lParam the tab's id) to the
// notification target; a clicked tab first posts WM_CTRL_COMMAND (the tab,
// its id) to the strip. Not to be confused with the bars' tab strip
// (CTab, CMorvexTabCtrl) beside it in this folder, which sits on the
// platform's tab control.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/tabs/CButtonArray.h"
#include "controls/tabs/CTabLayoutParams.h"

class CMorvexTab : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexTab)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13135;

    CMorvexTab();
    ~CMorvexTab() override;

    // Appends a tab (not laid out: UpdateTabs after filling).
    void AddTab(const CString& text, int nId);
    void RemoveAllTabs();
    // FALSE, with nothing done, when it is selected already. No message.
    BOOL SelectTab(int nIndex);
    // The last tab of the id becomes selected (-1 when none); no message.
    int SelectTabById(int nId);
    int GetSelectedIndex() const { return m_nSelected; }
    int GetTabCount() const { return m_buttons.GetCount(); }
    // -1 for an index outside the tabs.
    int GetTabId(int nIndex) const;
    CTabButton* GetTab(int nIndex) const { return m_buttons.GetTab(nIndex); }
    CTabButton* FindTab(int nId) const;
    // Lays out, copies the rectangles into the tabs, renders their looks.
    void UpdateTabs();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    int GetStyleWidth() const override { return static_cast<int>(m_layout.m_fDesignWidth); }
    int GetStyleHeight() const override { return static_cast<int>(m_layout.m_fDesignHeight); }
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    const CTabLayoutParams& GetLayoutParams() const { return m_layout; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnTabCommand(WPARAM wParam, LPARAM lParam);

private:
    void LoadStyle();
    void TrackLeave();
    // Every tab of the id selected, the index selected, told when it changed.
    void ChooseTab(int nIndex);
    int LastIndexOf(int nId) const;

    BOOL m_bHoverTracking = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    CButtonArray m_buttons;
    CTabLayoutParams m_layout;
    int m_nSelected = -1;
};
