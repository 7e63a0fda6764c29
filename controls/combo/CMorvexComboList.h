#pragma once
// The combo box's drop-down list: a framed panel of items (an optional
// picture and a text each) one below the other, the current one and the
// one under the pointer highlighted, with a horizontal and a vertical
// scroll bar where the items do not fit. It is a hidden child window of
// the combo box's parent: the combo box places it, draws it in its own
// foreground layer and relays the mouse to it while it holds the capture.
// A click on an item makes it current and posts WM_CTRL_ITEM_SELECTED
// (wParam the index, lParam this list) to the notification target, also
// when it was current already.
//
// The bars are sibling windows (hidden too) made at attachment, with this
// list as their notify window; the list sets their ranges, places, draws
// and feeds them.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/combo/CComboListLayoutParams.h"
#include "controls/combo/CMorvexComboListArray.h"
#include "controls/scrollbar/CScrollbarPair.h"

class CComboListItem;
class CMorvexScrollbar;

class CMorvexComboList : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexComboList)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13142;
    static constexpr const char* kCaption = "This is unused at this time";
    // The bars' line steps: pixels across, whole items down.
    static constexpr float kHorizontalLine = 5.0f;
    static constexpr float kVerticalLine = 1.0f;

    CMorvexComboList();
    ~CMorvexComboList() override;

    using CMorvexPresentationControl::MoveToRect;
    // Measures and lays out again; a bar at its end stays at its end.
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetDesignSizeByRatio(int nNumerator, int nDenominator) override;
    int GetStyleWidth() const override { return CComboListLayoutParams::kDesignSize; }
    int GetStyleHeight() const override { return CComboListLayoutParams::kDesignSize; }
    float GetStyleAspect() const override { return 1.0f; }
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    // Passes keys, the wheel and the mouse over a shown bar on to it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Items -------------------------------------------------------------------------
    int GetCount() const { return m_items.GetCount(); }
    // Takes the item; answers its index (-1 for none given).
    int AddItem(CComboListItem* pItem);
    // Every item goes, nothing is current or hovered, the bars start over.
    void RemoveAllItems();
    const CComboListItem* GetItem(int nIndex) const { return m_items.GetItem(nIndex); }
    // An index below -1 or not below the count becomes -1.
    void SetCurrent(int nIndex);
    int GetCurrent() const { return m_nCurrent; }
    int GetHover() const { return m_nHover; }
    ComboItemState GetItemState(int nIndex) const;

    // --- Bars and opener -------------------------------------------------------------
    void SetupScrollbars();
    // Off: the window never asks for WM_MOUSELEAVE (its opener posts it);
    // switching it off while tracking drops the hover.
    void SetLeaveTracking(BOOL bWanted);
    // The opener becomes the notification target; the configuration is
    // the opener's style with no settings, item, texts or sample content.
    void AttachToOwner(CMOMVX_ControlStyle* pStyle, CWnd* pOwner);

    // --- What tests and the opener look at -------------------------------------------
    const CComboListLayoutParams& GetLayoutParams() const { return m_layout; }
    const CMorvexComboListArray& GetItems() const { return m_items; }
    CMorvexScrollbar* GetHorizontalBar() const { return m_bars.GetHorizontal(); }
    CMorvexScrollbar* GetVerticalBar() const { return m_bars.GetVertical(); }
    BOOL IsHorizontalShown() const { return m_layout.m_bHorizontalShown; }
    BOOL IsVerticalShown() const { return m_layout.m_bVerticalShown; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnScrollChanged(WPARAM wParam, LPARAM lParam);

private:
    void TrackLeave();
    void AttachListStyle();
    void SetHover(int nIndex);
    // Both bars where the layout puts them, in the parent's coordinates.
    void PlaceBars(const RECT& rect, BOOL bRepaint);

    int m_nCurrent = -1;
    int m_nHover = -1;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    CMorvexComboListArray m_items;
    CComboListLayoutParams m_layout;
    CScrollbarPair m_bars;
};
